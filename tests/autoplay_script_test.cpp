// Script steps that need no running game: comparing a file's bytes, and the
// bounds of what is read as a script.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "story_support.h"

namespace {

TEST(AutoplayScript, ExpectFileComparesPlainFilesAndFailsOnAnythingElse) {
    const auto folder = story_test::MakeTempFolder("expect-file");
    {
        std::ofstream out(folder / "save.dat", std::ios::binary);
        out.write("\x01\xff", 2);
    }
    std::filesystem::create_directories(folder / "a-folder");
    const std::string file = (folder / "save.dat").string();
    const std::string dir = (folder / "a-folder").string();

    struct Case {
        std::string line;
        std::string failure;  // "" when the step holds
    };
    const Case cases[] = {
        {"expect file " + file + " 01ff", ""},
        {"expect file " + file + " 01FF", ""},
        {"expect file " + file + " 0100", file + " holds 01ff"},
        {"expect file " + dir + " 00", dir + " is not a file"},
        {"expect file " + (folder / "none").string() + " 00",
         "no file " + (folder / "none").string()},
        {"expect file " + file, "expected: expect file PATH HEX"},
    };
    autoplay::Driver driver;  // never started: the step reads only the file
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(autoplay::RunStep(driver, c.line, out), c.failure) << c.line;
    }
    std::filesystem::remove_all(folder);
}

// A line or a script far longer than any script is refused where it passes
// the bound, without reading on: standard input may have no end.
TEST(AutoplayScript, OverlongLinesAndScriptsFailWhereTheyPassTheBound) {
    const std::string comment = "# " + std::string(997, '.') + "\n";  // 1000 bytes
    std::string longScript;
    for (int i = 0; i < 1100; ++i)
        longScript += comment;
    const struct {
        std::string script;
        int line;
        std::string message;
    } cases[] = {
        {comment + comment, 0, ""},
        {comment + "#" + std::string(5000, 'x') + "\n", 2, "a line longer than 4096 bytes"},
        {"#" + std::string(10 * 1024 * 1024, 'x'), 1, "a line longer than 4096 bytes"},
        {longScript, 1049, "a script longer than 1048576 bytes"},
    };
    autoplay::Driver driver;  // never started: comments run no step
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::ostringstream out;
        const autoplay::ScriptResult result = autoplay::RunScript(driver, in, out);
        EXPECT_EQ(result.ok, c.line == 0);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.message, c.message);
    }
}

}  // namespace
