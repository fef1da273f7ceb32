// End to end: the fourth day and night, played by the autoplay driver from
// the day select in a fresh working folder whose save has days 1 to 4 open.

#include <gtest/gtest.h>

#include <string>

#include "assets/registries.h"
#include "autoplay/driver.h"
#include "play_support.h"
#include "scene/picture_objects.h"
#include "stage/stage.h"
#include "stories/sounds.h"
#include "stories/stage4_daytime.h"

namespace {

using play_test::kThreeNightsWon;

class PlayDay4Test : public play_test::PlayFixture {
  protected:
    void SetUp() override { startGame(play_test::WithTestName("play4-"), kThreeNightsWon); }

    // The night's alarms: whether the phone (key 101) and the clock (100) came.
    void expectNightAlarms(bool phone, bool clock) {
        stage::Stage* night = driver.stage();
        ASSERT_NE(night, nullptr);
        EXPECT_EQ(dynamic_cast<scene::ImageObject*>(night->findObject(101)) != nullptr, phone);
        EXPECT_EQ(dynamic_cast<scene::AnimObject*>(night->findObject(100)) != nullptr, clock);
    }
    void expectRetryMorning() {
        auto* day = dynamic_cast<stories::Stage4Daytime*>(driver.stage());
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->retryFlag, 1);
    }
};

// Both alarms, yet the gap by the wall; retried, no alarm and the creature
// looked at twice; then giving up. Nothing is saved on the way.
TEST_F(PlayDay4Test, GapWithBothAlarmsThenTheCreature) {
    ASSERT_NO_FATAL_FAILURE(openDay(4));
    {
        SCOPED_TRACE("both alarms, hidden in the gap");
        PLAY("day4-main.txt");
        expectNightAlarms(true, true);
        PLAY("night4-gap.txt");
        STEP("choose 0");  // "する"
        STEP("until stage Stage4Daytime 400");
        expectRetryMorning();
    }
    {
        SCOPED_TRACE("no alarm, the creature twice");
        PLAY("day4-no-alarm.txt");
        expectNightAlarms(false, false);
        PLAY("night4-creature.txt");
        EXPECT_EQ(assets::sounds[21].volume, 50) << "the noise at its loudest";
        STEP("choose 1");  // "しない"
        STEP("until screen Title 400");
        STEP(std::string("expect file save.dat ") + kThreeNightsWon);
    }
}

// Only the phone's alarm, hidden under the bed without using it; retried,
// both alarms rung and set, hidden under the table: the night is survived.
TEST_F(PlayDay4Test, OneAlarmIsNotEnoughThenSurvival) {
    ASSERT_NO_FATAL_FAILURE(openDay(4));
    {
        SCOPED_TRACE("the phone's alarm only, hidden under the bed");
        PLAY("day4-one-alarm.txt");
        expectNightAlarms(true, false);
        PLAY("night4-no-alarms.txt");
        STEP("choose 0");  // "する"
        STEP("until stage Stage4Daytime 400");
        expectRetryMorning();
    }
    {
        SCOPED_TRACE("both alarms rung and set before hiding, with the captions on");
        STEP("captions on");
        play_test::CaptionWatch captions(driver);
        PLAY("day4-main.txt");
        PLAY("night4-survive.txt");
        STEP("expect flag 3 1");
        STEP("expect stage Stage5Daytime");
        STEP("until explore 3000");  // the last morning's opening
        // The alarms are captioned while they ring, go dark with the night's
        // fade, and nothing of them is shown in the morning.
        for (int sound : {stories::sound::kBgmBell, stories::sound::kBgmPhone}) {
            EXPECT_TRUE(captions.showed("Stage4Night", sound)) << sound;
            EXPECT_FALSE(captions.showed("Stage5Daytime", sound)) << sound;
        }
        EXPECT_GT(captions.dimFrames(), 0);
        EXPECT_EQ(captions.litOverTheFade(), 0);
    }
}

}  // namespace
