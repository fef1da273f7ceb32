// Script steps that need no running game: comparing a file's bytes.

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

}  // namespace
