// Checked file writing: every failure is reported, and a failed replacement
// leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app_temp_dir.h"
#include "kit/file_write.h"

namespace {

TEST(KitFileWrite, WholeFileWritesReportEveryFailure) {
    testdir::ScopedWorkDir dir;
    // A named pipe with no reader; the pipe case below expects the write to come back with a
    // reason rather than wait for one.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    std::filesystem::create_directory("folder");
    const struct {
        const char* path;
        const char* why;  // part of the reason; "" when the write succeeds
    } cases[] = {
        {"shot.png", ""},
        {"/dev/full", "No space left on device"},
        {"pipe", "cannot open pipe"},
        {"folder", "Is a directory"},
        {"missing/shot.png", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string why;
        // A case expects success exactly when its reason is empty, so the return value is checked
        // against that. The other cases cover a full device, a pipe, a directory and a missing
        // parent folder.
        EXPECT_EQ(kit::WriteWholeFile(c.path, "bytes", &why), c.why[0] == '\0') << c.path;
        // An empty reason is found at position 0 of any string, so the success case is checked
        // only by its return value.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
    }
    // Only the successful case leaves a file with the written bytes.
    EXPECT_EQ(testdir::ReadFile("shot.png"), "bytes");
}

TEST(KitFileWrite, AFailedReplacementLeavesNothingBeside) {
    testdir::ScopedWorkDir dir;
    std::filesystem::create_directory("taken");
    std::string why;
    EXPECT_FALSE(kit::ReplaceFile("taken", "bytes", &why));
    EXPECT_NE(why.find("cannot write taken"), std::string::npos) << why;
    // With no parent folder there is nowhere to put a new file, so this fails before anything is
    // written.
    EXPECT_FALSE(kit::ReplaceFile("missing/file", "bytes", &why));
    EXPECT_NE(why.find("cannot make a new file beside missing/file"), std::string::npos) << why;
    // Counting the folder's entries checks that neither failure left a file beside its target.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++entries;
    // Only the "taken" directory remains.
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(kit::ReplaceFile("taken/file", "bytes"));
    EXPECT_EQ(testdir::ReadFile("taken/file"), "bytes");
}

}  // namespace
