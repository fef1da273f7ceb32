// A long play in a loop: title, day 1, found, retry, day 1, found, back to the
// title. Every kind of kit handle must be back at the same count each time the
// title shows, or some screen, stage or event keeps what it loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "kit/testing.h"
#include "story_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = fs::path(MIRELUNE_SOURCE_DIR) / "tools" / "autoplay" / "scripts";

std::string Describe(const kit::testing::HandleCounts& c) {
    std::ostringstream out;
    out << "graphics " << c.graphics << ", work images " << c.workImages << ", masks " << c.masks
        << ", fonts " << c.fonts << ", sounds " << c.sounds << ", text files " << c.textFiles;
    return out.str();
}

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = story_test::MakeTempFolder("soak");
        fs::copy(fs::path(MIRELUNE_GAME_DIR) / "data", folder_ / "data",
                 fs::copy_options::recursive);
        previous_ = fs::current_path();
        fs::current_path(folder_);
        ASSERT_TRUE(driver_.start());
    }
    void TearDown() override {
        driver_.stop();
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Runs script files and single steps; the screenshots they take stay in the folder.
    void run(const std::vector<std::string>& parts) {
        std::string script;
        for (const std::string& part : parts) {
            if (part.ends_with(".txt")) {
                std::ifstream in(kScripts / part);
                ASSERT_TRUE(in) << part;
                script += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
            } else {
                script += part + "\n";
            }
        }
        std::istringstream in(script);
        std::ostringstream out;
        const autoplay::ScriptResult result =
            autoplay::RunScript(driver_, in, out, (folder_ / "shots").string());
        ASSERT_TRUE(result.ok) << result.line << ": " << result.message << "\n"
                               << driver_.describe();
    }

    autoplay::Driver driver_;
    fs::path folder_;
    fs::path previous_;
};

TEST_F(SoakTest, HandlesReturnToTheSameCountEveryLoop) {
    ASSERT_NO_FATAL_FAILURE(run({"frames 45", "expect screen Title"}));
    const kit::testing::HandleCounts first = kit::testing::CountHandles();
    for (int loop = 1; loop <= 3; ++loop) {
        SCOPED_TRACE("loop " + std::to_string(loop));
        ASSERT_NO_FATAL_FAILURE(run({
            "title-start.txt",
            "day1-opening.txt",
            "day1-laptop.txt",
            "night1-gap-wall.txt",
            "choose 0",  // retry
            "until stage Stage1Daytime 400",
            "until explore 400",
            "day1-laptop.txt",
            "night1-gap-bed.txt",
            "choose 1",  // give up
            "until screen Title 200",
            "frames 45",
        }));
        const kit::testing::HandleCounts now = kit::testing::CountHandles();
        EXPECT_EQ(now, first) << "at the title: " << Describe(now)
                              << "\nat first: " << Describe(first);
    }
}

}  // namespace
