// End to end: the third day and night in the real application, headless,
// played by the autoplay driver from the day select with days 1 to 3 open.

#include <gtest/gtest.h>

#include <string>

#include "autoplay/driver.h"
#include "play_support.h"
#include "scene/heroine.h"
#include "screens/mirelune.h"
#include "stage/stage.h"
#include "stories/stage3_daytime.h"

namespace {

class Day3PlayTest : public play_test::PlayFixture {
  protected:
    void SetUp() override { startGame("play-day3", play_test::kTwoNightsWon); }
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
        step(std::string("expect file save.dat ") + play_test::kTwoNightsWon);
    }
};

// One journey through the third day and night, so the slow parts are played
// as few times as possible: the morning and the television, the closed
// closet and a retry, the breakfast, found under the table and a retry, then
// the laptop and a night survived under the table.
TEST_F(Day3PlayTest, ThirdDayAndNightEveryWayRound) {
    {
        SCOPED_TRACE("the day select opens the third morning");
        ASSERT_NO_FATAL_FAILURE(openDay(3));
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
