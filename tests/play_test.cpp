// End to end: the real application, headless, played by the autoplay driver
// from the title screen in a fresh working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_state.h"
#include "assets/save_data.h"
#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "scene/heroine.h"
#include "screens/mirelune.h"
#include "screens/stage_select.h"
#include "screens/title.h"
#include "stage/stage.h"
#include "stories/stage1_night.h"
#include "story_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = fs::path(MIRELUNE_SOURCE_DIR) / "tools" / "autoplay" / "scripts";
const fs::path kReview = fs::path(MIRELUNE_GAME_DIR).parent_path() / "review";

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = story_test::MakeTempFolder(std::string("play-") + info->name());
        fs::copy(fs::path(MIRELUNE_GAME_DIR) / "data", folder_ / "data",
                 fs::copy_options::recursive);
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
        const autoplay::ScriptResult result = autoplay::RunScript(driver, in, out, kReview.string());
        ASSERT_TRUE(result.ok) << name << ":" << result.line << ": " << result.message << "\n"
                               << driver.describe();
    }
    void step(const std::string& line) {
        std::ostringstream out;
        const std::string failure = autoplay::RunStep(driver, line, out, kReview.string());
        ASSERT_EQ(failure, "") << line << "\n" << driver.describe();
    }

    autoplay::Driver driver;
    fs::path folder_;
    fs::path previous_;
};

// A failed step ends the test: what follows depends on it.
#define PLAY(name) ASSERT_NO_FATAL_FAILURE(play(name))
#define STEP(line) ASSERT_NO_FATAL_FAILURE(step(line))

// One journey through the first day and night, so the slow parts (fades and
// mosaics) are played as few times as possible:
// the first morning, declining to hide, surviving in the closet, the day
// select, the morning again, found in the wall gap and retried, the laptop
// again, found in the bed gap and giving up.
TEST_F(PlayTest, FirstDayAndNightEveryWayRound) {
    {
        SCOPED_TRACE("the first morning, from the title screen to the night");
        PLAY("title-start.txt");
        PLAY("day1-opening.txt");
        PLAY("day1-laptop.txt");
        EXPECT_EQ(driver.stageName(), "Stage1Night");
        EXPECT_FALSE(fs::exists("save.dat")) << "nothing is saved before a night is survived";
    }
    {
        SCOPED_TRACE("\"やめる\" at a hiding prompt keeps the door rattling");
        STEP("click floor 60 150");
        STEP("until idle 300");
        auto* night = dynamic_cast<stories::Stage1Night*>(driver.stage());
        ASSERT_NE(night, nullptr);
        const scene::Vec3 standing = night->heroine()->pos;
        STEP("click object 8");
        STEP("choose 1");  // "やめる"
        STEP("until explore 100");
        const int tick = night->tick;
        STEP("frames 30");
        EXPECT_EQ(night->tick, tick + 30);
        STEP("expect stageflag 0 255");
        EXPECT_EQ(night->heroine()->pos, standing) << "she stays where she stood";
        EXPECT_EQ(night->hideObjectIndex, -1);
    }
    {
        SCOPED_TRACE("hidden in the closet she survives; day 2 opens");
        PLAY("night1-closet.txt");
        // A fresh title screen, whatever the night led to.
        app::RequestSwitch(std::make_unique<screens::Title>());
        STEP("frames 45");
        STEP("click 225 225");  // continue
        STEP("expect screen StageSelect");
        STEP("frames 45");
        STEP("screenshot night1/day-select.png");
        EXPECT_TRUE(screens::StageSelect::IsDayShown(1));
        EXPECT_TRUE(screens::StageSelect::IsDayShown(2));
        EXPECT_FALSE(screens::StageSelect::IsDayShown(3));
        STEP("click 175 125");  // day 1
        STEP("expect stage Stage1Daytime");
        PLAY("day1-opening.txt");
        PLAY("day1-laptop.txt");
    }
    {
        SCOPED_TRACE("found in the gap by the wall, then \"する\"");
        PLAY("night1-gap-wall.txt");
        STEP("choose 0");  // "する"
        STEP("until stage Stage1Daytime 400");
        STEP("until explore 400");
        STEP("expect heroine 135 0 34 2 1");
        EXPECT_EQ(driver.game()->heroinePicture, 7);
        STEP("screenshot night1/gap-wall-retried.png");
        PLAY("day1-laptop.txt");
    }
    {
        SCOPED_TRACE("found in the gap by the bed, then \"しない\"");
        PLAY("night1-gap-bed.txt");
        STEP("choose 1");  // "しない"
        STEP("frames 100");
        STEP("expect screen Mirelune");
        STEP("until screen Title 25");
        STEP("frames 45");
        STEP("screenshot night1/gap-bed-title.png");
    }
}

}  // namespace
