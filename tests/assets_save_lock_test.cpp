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

TEST(SaveLock, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
    testdir::ScopedWorkDir dir;
    assets::SaveFolderLock first, second;
    std::string why;
    ASSERT_TRUE(first.acquire(&why)) << why;
    EXPECT_TRUE(fs::is_regular_file("save.lock"));
    // Locks of one process on two opened files shut each other out as
    // another process's would.
    EXPECT_FALSE(second.acquire(&why));
    EXPECT_EQ(why, "Another Mirelune is already running in " + dir.path().string() +
                       " and keeps its progress there. Close it before starting the game again.");
    EXPECT_EQ(child::Run([] {
                  assets::SaveFolderLock other;
                  std::string ignored;
                  return other.acquire(&ignored) ? 0 : 1;
              }),
              1);
    first.release();
    EXPECT_TRUE(second.acquire(&why)) << why;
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
        assets::SaveFolderLock lock;
        std::string why;
        EXPECT_FALSE(lock.acquire(&why));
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
        assets::SaveFolderLock lock;
        std::string why;
        return lock.acquire(&why) ? 0 : 1;
    });
    fs::permissions(".", fs::perms::owner_all);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists("save.lock"));
}

}  // namespace
