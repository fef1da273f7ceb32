// One game per save folder: the second game to lock it is told why it may not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app_temp_dir.h"
#include "assets/save_lock.h"
#include "child_process.h"

namespace {

namespace fs = std::filesystem;

// A game in a child process, trying to lock the folder: 0 when it may play,
// 1 when it is refused with the message for a folder in use, 2 otherwise.
int SecondGame(const std::string& folder) {
    return child::Run([&] {
        std::string why;
        if (assets::LockSaveFolder(&why))
            return 0;
        return why == "Another Mirelune is already running in " + folder +
                           " and keeps its progress there. Close it before starting the game "
                           "again."
                   ? 1
                   : 2;
    });
}

TEST(SaveLock, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
    testdir::ScopedWorkDir dir;
    std::string why;
    ASSERT_TRUE(assets::LockSaveFolder(&why)) << why;
    EXPECT_TRUE(fs::is_regular_file("save.lock"));
    EXPECT_EQ(SecondGame(dir.path().string()), 1);
    assets::UnlockSaveFolder();
    EXPECT_EQ(SecondGame(dir.path().string()), 0);
}

TEST(SaveLock, ALinkOrOddFileAtTheLockIsRefusedUntouched) {
    const struct {
        const char* name;
        void (*plant)();
        const char* why;
    } cases[] = {
        {"link", [] { fs::create_symlink("victim", "save.lock"); }, "is a link"},
        {"dangling link", [] { fs::create_symlink("nowhere", "save.lock"); }, "is a link"},
        {"folder", [] { fs::create_directory("save.lock"); }, "is not a plain file"},
        {"pipe", [] { ::mkfifo("save.lock", 0600); }, "is not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testdir::ScopedWorkDir dir;
        testdir::WriteFile("victim", "victim");
        c.plant();
        std::string why;
        EXPECT_FALSE(assets::LockSaveFolder(&why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(testdir::ReadFile("victim"), "victim");
        EXPECT_FALSE(fs::exists("nowhere"));
    }
}

// Where nothing can be written, no game can save: the game runs, making nothing.
TEST(SaveLock, AFolderThatCannotBeWrittenRunsWithoutALockFile) {
    testdir::ScopedWorkDir dir;
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const int result = child::Run([] {
        if (!child::DropRoot())
            return 2;
        std::string why;
        return assets::LockSaveFolder(&why) ? 0 : 1;
    });
    fs::permissions(".", fs::perms::owner_all);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists("save.lock"));
}

}  // namespace
