/*
 * Tests the kit's text-file reader, which hands out int handles: OpenTextFile, then ReadTextLine
 * for each line, TextFileAtEnd to test for the end, and CloseTextFile. Lines end only at CRLF; a
 * lone LF or CR stays inside the line, and a line is capped at 255 bytes without cutting a UTF-8
 * character in two. The tests also cover backslash paths, bad and stale handles, linear reading
 * time, and refusing anything but regular files of sane size.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_temp_dir.h"
#include "kit_fixture.h"

namespace {

// Reads until the handle reports its end or a read fails, then checks that one more read fails
// too.
std::vector<std::string> ReadAll(const std::string& path) {
    std::vector<std::string> lines;
    const int f = kit::OpenTextFile(path.c_str());
    EXPECT_GE(f, 0);
    std::string line;
    while (!kit::TextFileAtEnd(f)) {
        if (!kit::ReadTextLine(f, &line))
            break;
        lines.push_back(line);
    }
    EXPECT_FALSE(kit::ReadTextLine(f, &line));
    kit::CloseTextFile(f);
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class KitTextFileTest : public KitTest {};

TEST_F(KitTextFileTest, SplitsLinesByTheDataRules) {
    const std::string a255(255, 'a');
    const std::string j = "\xE3\x81\x82";  // one three-byte character
    // 84 characters fill 252 bytes; two ASCII bytes later a character straddles the limit.
    std::string j84;
    for (int i = 0; i < 84; ++i)
        j84 += j;
    // For the UTF-8 case, 252 bytes of characters plus "ab" make 254; the next three-byte
    // character would reach 257, so the line stops at 254 and the character starts the next line.
    // For the 256-byte case, 255 "a" bytes plus "bc" make 257 bytes, so the first line takes the
    // 255 and "bc" follows.
    const std::vector<LineCase> cases = {
        {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
        {"last line without crlf", "one\r\ntwo", {"one", "two"}},
        {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"lone lf belongs to the line", "a\nb\r\nc", {"a\nb", "c"}},
        {"lone cr belongs to the line", "a\rb\r\n", {"a\rb"}},
        {"exactly 255 bytes is one line", a255 + "\r\nz\r\n", {a255, "z"}},
        {"256 bytes continue on the next line", a255 + "bc\r\nz", {a255, "bc", "z"}},
        {"utf-8 never split", j84 + "ab" + j + "\r\n", {j84 + "ab", j}},
        {"empty file", "", {}},
    };
    for (const LineCase& c : cases) {
        const std::string path = WriteTempFile("kit_lines.txt", c.bytes);
        EXPECT_EQ(ReadAll(path), c.lines) << c.name;
    }
}

TEST_F(KitTextFileTest, MissingFileAndBadHandlesAreHarmless) {
    EXPECT_EQ(kit::OpenTextFile("no\\such\\file.txt"), -1);
    std::string line = "kept";
    // A failed read leaves the caller's string untouched.
    EXPECT_FALSE(kit::ReadTextLine(-1, &line));
    EXPECT_EQ(line, "kept");
    // An invalid handle counts as already at its end, so a read loop on it ends at once.
    EXPECT_TRUE(kit::TextFileAtEnd(-1));
    kit::CloseTextFile(-1);

    const int f = kit::OpenTextFile(WriteTempFile("kit_stale.txt", "x\r\n").c_str());
    kit::CloseTextFile(f);
    EXPECT_FALSE(kit::ReadTextLine(f, &line));  // stale handle
    // Closing a handle a second time does nothing.
    kit::CloseTextFile(f);
}

TEST_F(KitTextFileTest, ConvertsBackslashPaths) {
    // HostPath turns each backslash into a slash and leaves the rest of the path as it is.
    EXPECT_EQ(kit::HostPath("data\\info\\setup.txt"), "data/info/setup.txt");
    const std::string dir = ::testing::TempDir();
    WriteTempFile("kit_bs.txt", "ok\r\n");
    std::string gamePath = dir + "kit_bs.txt";
    // The game writes its paths with backslashes.
    for (char& ch : gamePath) {
        if (ch == '/')
            ch = '\\';
    }
    EXPECT_EQ(ReadAll(kit::HostPath(gamePath.c_str())), std::vector<std::string>{"ok"});
    // OpenTextFile takes the backslash form directly, without a separate HostPath call.
    const int f = kit::OpenTextFile(gamePath.c_str());
    EXPECT_GE(f, 0);
    kit::CloseTextFile(f);
}

// A file without line ends is read in runs of 255 bytes; finding each run's
// end must not scan the rest of the file (that cost 8 s for 16 MB).
TEST_F(KitTextFileTest, ALongFileWithoutLineEndsReadsInLinearTime) {
    const std::size_t size = 15 * 1024 * 1024;
    const std::string path = WriteTempFile("kit_one_line.txt", std::string(size, 'x'));
    const auto start = std::chrono::steady_clock::now();
    const int f = kit::OpenTextFile(path.c_str());
    ASSERT_GE(f, 0);
    std::string line;
    std::size_t lines = 0, bytes = 0;
    while (kit::ReadTextLine(f, &line)) {
        ++lines;
        bytes += line.size();
    }
    kit::CloseTextFile(f);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(bytes, size);
    // Each line is a full run of 255 bytes except the last: 15 MiB is 15,728,640 bytes, which
    // makes 61,680 full lines and one of 240, so 61,681, the rounded-up quotient.
    EXPECT_EQ(lines, (size + 254) / 255);
    // A reader that rescanned the remaining file for every run would take far longer than this
    // limit.
    EXPECT_LT(spent, std::chrono::seconds(2));
    std::remove(path.c_str());
}

// Only regular files of sane size are read: a device would be read forever,
// a pipe blocks without a writer, a huge file would fill memory.
TEST_F(KitTextFileTest, OnlyRegularFilesOfSaneSizeOpen) {
    testdir::ScopedWorkDir folder;
    // The link's target is a device, so what is refused here is judged by the target rather than
    // the link.
    std::filesystem::create_symlink("/dev/zero", "zero.txt");
    ASSERT_EQ(mkfifo("fifo.txt", 0600), 0);
    std::filesystem::create_directory("folder.txt");
    { std::ofstream("huge.txt"); }
    // Refused at 17 MiB, while the 15 MiB file in the linear-time test opens.
    std::filesystem::resize_file("huge.txt", 17 * 1024 * 1024);  // sparse: costs no disk
    WriteTempFile("kit_ok.txt", "ok\r\n");
    // A link to a regular file opens, so links are followed to their target.
    std::filesystem::create_symlink(::testing::TempDir() + "kit_ok.txt", "link.txt");
    const struct {
        const char* path;
        bool opens;
    } cases[] = {{"zero.txt", false},
                 {"fifo.txt", false},
                 {"folder.txt", false},
                 {"huge.txt", false},
                 {"link.txt", true}};
    for (const auto& c : cases) {
        const int f = kit::OpenTextFile(c.path);
        EXPECT_EQ(f >= 0, c.opens) << c.path;
        // Failed opens return -1, and closing -1 does nothing.
        kit::CloseTextFile(f);
    }
}

}  // namespace
