// A long play in a loop: title, day 1, found in the night, then either retry
// (and back to the title from the morning) or give up (the game goes back to
// the title). Every kind of kit handle must be back at the same count each time
// the title shows, or some screen, stage or event keeps what it loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "kit/testing.h"
#include "screens/title.h"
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
        story_test::LinkGameData(folder_);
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
    const std::vector<std::string> toTheNight = {"title-start.txt", "day1-opening.txt",
                                                 "day1-laptop.txt", "night1-gap-wall.txt"};
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retried" : "gave up");
        std::vector<std::string> steps = toTheNight;
        if (retry) {
            steps.insert(steps.end(),
                         {"choose 0", "until stage Stage1Daytime 400", "until explore 400"});
        } else {
            steps.insert(steps.end(), {"choose 1", "until screen Title 200"});
        }
        ASSERT_NO_FATAL_FAILURE(run(steps));
        if (retry)
            app::RequestSwitch(std::make_unique<screens::Title>());
        ASSERT_NO_FATAL_FAILURE(run({"frames 45", "expect screen Title"}));
        const kit::testing::HandleCounts now = kit::testing::CountHandles();
        EXPECT_EQ(now, first) << "at the title: " << Describe(now)
                              << "\nat first: " << Describe(first);
    }
}

}  // namespace
