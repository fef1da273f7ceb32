// The game started on data whose every picture is huge stays quick and small:
// pictures past what the game needs, or past the pictures' budget, read as
// missing instead of being decoded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_png_fixture.h"
#include "app_temp_dir.h"
#include "child_process.h"

namespace {

namespace fs = std::filesystem;

// A copy of the built data in `folder`/data: every picture is `picture`
// (hard links cost no space), every other file a link to the real one.
void MirrorDataWithPicture(const fs::path& folder, const fs::path& picture) {
    const fs::path data = fs::path(MIRELUNE_GAME_DIR) / "data";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const fs::path copy = folder / "data" / fs::relative(entry.path(), data);
        if (entry.is_directory())
            fs::create_directories(copy);
        else if (entry.path().extension() == ".png")
            fs::create_hard_link(picture, copy);
        else
            fs::create_symlink(entry.path(), copy);
    }
}

TEST(HugePictures, StartUpStaysWithinSecondsAndAFewHundredMegabytes) {
    const struct {
        int width, height;
    } cases[] = {
        {8192, 4096},  // far past what the game needs: refused from its header
        {1800, 2000},  // the most pixels allowed: decoded until the budget is spent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testdir::ScopedWorkDir dir;
        const fs::path picture = dir.path() / "huge.png";
        // Made in a child, so its pixels never weigh on this process.
        ASSERT_EQ(
            child::Run([&] { return pngfixture::WriteBlank(picture, c.width, c.height) ? 0 : 1; }),
            0);
        MirrorDataWithPicture(dir.path() / "game", picture);
        std::ofstream(dir.path() / "start.txt") << "until screen Title 5\nframes 60\n";
        const child::Outcome run = child::RunProgram(
            {MIRELUNE_GAME_DIR "/mirelune-autoplay", (dir.path() / "start.txt").string()},
            dir.path() / "game", dir.path() / "output.txt");
        EXPECT_EQ(run.exitCode, 0) << testdir::ReadFile(dir.path() / "output.txt");
        EXPECT_LT(run.seconds, 10);
        EXPECT_LT(run.maxResidentKb, 400 * 1024);
    }
}

}  // namespace
