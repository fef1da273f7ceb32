// The player's settings file: read whatever is in it without harm, written
// whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "scoped_env.h"
#include "story_support.h"

namespace {

namespace fs = std::filesystem;
using app::Settings;
using kit::ScaleMode;

// Builds a Settings with all five fields given, for the expected values below.
Settings With(int music, int effects, ScaleMode scale, bool fullscreen, bool fast) {
    Settings s;
    s.musicVolume = music;
    s.effectsVolume = effects;
    s.scaleMode = scale;
    s.fullscreen = fullscreen;
    s.fastText = fast;
    return s;
}

TEST(AppSettings, FileTextIsReadLineByLineKeepingDefaultsForWhatItCannotTell) {
    const Settings defaults;
    struct Case {
        const char* name;
        std::string text;
        Settings want;
    };
    // Defaults show through partial files: music 70 alone leaves effects 100, scale kFit and both
    // flags false. Music 101 and effects -5 are refused while 0 is kept; overflowing numbers,
    // unknown words and booleans written 1 or YES are dropped line by line; the last of a repeated
    // key wins, and a good line among binary junk is still read.
    const Case cases[] = {
        {"empty", "", defaults},
        {"all set", "music = 40\neffects=0\nscale = integer\nfullscreen = yes\nfast-text = yes\n",
         With(40, 0, ScaleMode::kWholeMultiples, true, true)},
        {"Windows line ends and comments", "# kept\r\nmusic = 70\r\n\r\nfast-text = yes\r\n",
         With(70, 100, ScaleMode::kFit, false, true)},
        {"out of range and malformed values",
         "music = 101\neffects = -5\nscale = blurry\nfullscreen = 1\nfast-text = YES\n", defaults},
        {"numbers that overflow", "music = 99999999999999999999\n", defaults},
        {"unknown keys and lines without =", "volume = 3\nmusic\n= 20\nmusic 20\n", defaults},
        {"the last of a repeated key", "music = 10\nmusic = 30\n",
         With(30, 100, ScaleMode::kFit, false, false)},
        {"binary junk around a good line",
         std::string("\x89PNG\0\xff\n", 7) + "effects = 50\n" + std::string(300, '\xfe'),
         With(100, 50, ScaleMode::kFit, false, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::ParseSettings(c.text), c.want);
    }
    // Whatever FormatSettings writes, ParseSettings reads back unchanged, checked on a mix of
    // non-default values.
    const Settings odd = With(30, 80, ScaleMode::kWholeMultiples, true, false);
    EXPECT_EQ(app::ParseSettings(app::FormatSettings(odd)), odd);
}

// A missing file, an empty path, a folder, a file larger than allowed and the endless /dev/zero
// all give the defaults; the big file's first line is valid, so an oversized file is refused whole
// rather than read in part.
TEST(AppSettings, MissingOversizedAndOddFilesGiveTheDefaults) {
    const fs::path folder = story_test::MakeTempFolder("settings-read");
    EXPECT_EQ(app::ReadSettings((folder / "none.ini").string()), Settings{});
    EXPECT_EQ(app::ReadSettings(""), Settings{});
    EXPECT_EQ(app::ReadSettings(folder.string()), Settings{});  // a folder
    {
        std::ofstream big(folder / "big.ini");
        big << "music = 20\n" << std::string(100 * 1024, '#');
    }
    EXPECT_EQ(app::ReadSettings((folder / "big.ini").string()), Settings{});
    EXPECT_EQ(app::ReadSettings("/dev/zero"), Settings{});
    fs::remove_all(folder);
}

TEST(AppSettings, WritingReplacesTheFileWholeAndNeverThroughALink) {
    const fs::path folder = story_test::MakeTempFolder("settings-write");
    const fs::path file = folder / "new" / "settings.ini";
    const Settings first = With(20, 90, ScaleMode::kFit, true, true);
    ASSERT_TRUE(app::WriteSettings(file.string(), first));  // makes the folder
    EXPECT_EQ(app::ReadSettings(file.string()), first);

    // A link planted where the file goes is replaced, not written through.
    const fs::path elsewhere = folder / "elsewhere.txt";
    { std::ofstream(elsewhere) << "untouched"; }
    fs::remove(file);
    fs::create_symlink(elsewhere, file);
    const Settings second = With(60, 10, ScaleMode::kWholeMultiples, false, false);
    ASSERT_TRUE(app::WriteSettings(file.string(), second));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(app::ReadSettings(file.string()), second);
    std::ifstream kept(elsewhere);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "untouched");
    // Nothing is left beside it.
    int entries = 0;
    // Exactly one entry means the write left no temporary or backup file beside the settings file.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);

    // A folder that cannot be written: false, and the old file stays.
    if (::geteuid() != 0) {
        fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(app::WriteSettings(file.string(), first));
        // Write permission comes back before the old file is read and before remove_all needs to
        // delete it.
        fs::permissions(file.parent_path(), fs::perms::owner_all);
        EXPECT_EQ(app::ReadSettings(file.string()), second);
    }
    EXPECT_FALSE(app::WriteSettings("", first));
    // A path through /dev/null, which is not a folder, fails instead of being created.
    EXPECT_FALSE(app::WriteSettings("/dev/null/settings.ini", first));
    fs::remove_all(folder);
}

using testenv::ScopedEnv;

TEST(AppSettings, TheFileLivesInTheUsersConfigFolder) {
    // Both variables are wrapped in ScopedEnv before being changed here.
    ScopedEnv config("XDG_CONFIG_HOME"), home("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
    // An absolute XDG_CONFIG_HOME is used as the base, with mirelune/settings.ini under it;
    // otherwise HOME/.config is.
    EXPECT_EQ(app::DefaultSettingsPath(), "/tmp/conf/mirelune/settings.ini");
    setenv("XDG_CONFIG_HOME", "relative/conf", 1);  // not a valid base: ignored
    EXPECT_EQ(app::DefaultSettingsPath(), "/home/player/.config/mirelune/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(app::DefaultSettingsPath(), "/home/player/.config/mirelune/settings.ini");
    // With neither variable set there is no base, and the path comes back empty.
    unsetenv("HOME");
    EXPECT_EQ(app::DefaultSettingsPath(), "");
}

}  // namespace
