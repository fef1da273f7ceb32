// End to end: the third day and night in the real application, headless,
// played by the autoplay driver from the day select with days 1 to 3 open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "scene/heroine.h"
#include "screens/mirelune.h"
#include "stage/stage.h"
#include "stories/stage3_daytime.h"
#include "story_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = fs::path(MIRELUNE_SOURCE_DIR) / "tools" / "autoplay" / "scripts";
const fs::path kReview = fs::path(MIRELUNE_GAME_DIR).parent_path() / "review";

// save.dat after nights 1 and 2: flag 0 = 255, flag 1 = 1.
const std::string kTwoNightsSaved("\x02\0\0\0\0\0\0\0\xff\x01\0\0\0\x01", 14);

class Day3PlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = story_test::MakeTempFolder("play-day3");
        fs::create_directory_symlink(fs::path(MIRELUNE_GAME_DIR) / "data", folder_ / "data");
        std::ofstream(folder_ / "save.dat", std::ios::binary) << kTwoNightsSaved;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        ASSERT_TRUE(driver.start());
    }
    void TearDown() override {
        driver.stop();
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Runs a script of tools/autoplay/scripts; screenshots go to build/review.
    void play(const std::string& name) {
        std::ifstream in(kScripts / name);
        ASSERT_TRUE(in) << name;
        std::ostringstream out;
        const autoplay::ScriptResult result =
            autoplay::RunScript(driver, in, out, kReview.string());
        ASSERT_TRUE(result.ok) << name << ":" << result.line << ": " << result.message << "\n"
                               << driver.describe();
    }
    void step(const std::string& line) {
        std::ostringstream out;
        const std::string failure = autoplay::RunStep(driver, line, out, kReview.string());
        ASSERT_EQ(failure, "") << line << "\n" << driver.describe();
    }
    bool trayOnTheTable() const { return driver.stage()->findObject(100) != nullptr; }
    // "する" at the retry prompt: the morning again, standing by the tray.
    void retryTheMorning() {
        step("choose 0");
        step("until stage Stage3Daytime 400");
        auto* morning = dynamic_cast<stories::Stage3Daytime*>(driver.stage());
        ASSERT_NE(morning, nullptr);
        EXPECT_EQ(morning->retryFlag, 1);
        step("until explore 400");
        step("expect heroine 35 0 140 1 1");
        EXPECT_TRUE(trayOnTheTable());
        step("expect file save.dat 0200000000000000ff0100000001");
    }

    autoplay::Driver driver;
    fs::path folder_;
    fs::path previous_;
};

#define PLAY(name) ASSERT_NO_FATAL_FAILURE(play(name))
#define STEP(line) ASSERT_NO_FATAL_FAILURE(step(line))

// One journey through the third day and night, so the slow parts are played
// as few times as possible: the morning and the television, the closed
// closet and a retry, the breakfast, found under the table and a retry, then
// the laptop and a night survived under the table.
TEST_F(Day3PlayTest, ThirdDayAndNightEveryWayRound) {
    {
        SCOPED_TRACE("the day select opens the third morning");
        STEP("until screen Title 5");
        STEP("frames 45");
        STEP("click 225 225");  // continue
        STEP("expect screen StageSelect");
        STEP("frames 45");
        STEP("click 625 125");  // day 3
        STEP("expect stage Stage3Daytime");
        auto* morning = dynamic_cast<stories::Stage3Daytime*>(driver.stage());
        ASSERT_NE(morning, nullptr);
        EXPECT_EQ(morning->retryFlag, 0);
    }
    {
        SCOPED_TRACE("the nightmare, her mother, the tray; the television");
        PLAY("day3-main.txt");
        STEP("expect stage Stage3Night");
        STEP("expect stageflag 0 0");
        EXPECT_TRUE(trayOnTheTable()) << "she did not eat: the night has its tray";
    }
    {
        SCOPED_TRACE("the closed closet, then \"する\"");
        PLAY("night3-closed-closet.txt");
        ASSERT_NO_FATAL_FAILURE(retryTheMorning());
    }
    {
        SCOPED_TRACE("the breakfast eaten");
        PLAY("day3-breakfast.txt");
        STEP("expect stageflag 0 1");
        EXPECT_FALSE(trayOnTheTable()) << "the morning's last events took the night's tray away";
    }
    {
        SCOPED_TRACE("found under the table after eating, then \"する\"");
        PLAY("night3-found-table.txt");
        STEP("expect stage Stage3Fatality");
        ASSERT_NO_FATAL_FAILURE(retryTheMorning());
    }
    {
        SCOPED_TRACE("the laptop, then under the table with the tray there");
        PLAY("day3-laptop.txt");
        STEP("expect stageflag 0 0");
        EXPECT_TRUE(trayOnTheTable());
        STEP("expect noflag 2");
        PLAY("night3-survive.txt");
        STEP("expect stage Stage4Daytime");
    }
}

}  // namespace
