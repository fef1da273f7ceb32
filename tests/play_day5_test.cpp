// End to end, the last day: the real application, headless, played by the
// autoplay driver from the day select with days 1 to 4 already won.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "play_support.h"
#include "scene/object.h"
#include "screens/stage_select.h"
#include "stage/stage.h"
#include "stories/sounds.h"

namespace {

using play_test::kFiveNightsWon;
using play_test::kFourNightsWon;

class PlayDay5Test : public play_test::PlayFixture {
  protected:
    void SetUp() override { startGame("play-day5", kFourNightsWon); }
};

// One journey through the last day, so its long morning is played as few
// times as possible: hiding with the eye uncovered and retrying, standing in
// its gaze until she collapses and retrying, then covering it: the ending.
TEST_F(PlayDay5Test, LastDayEveryWayRound) {
    {
        SCOPED_TRACE("the day select opens day 5; its morning leads into the night");
        ASSERT_NO_FATAL_FAILURE(openDay(5));
        STEP("frames 240");
        STEP("screenshot day5/01-waking.png");
        PLAY("day5-main.txt");
    }
    {
        SCOPED_TRACE("the check the scripts make on the eye fails when it is cut off");
        stage::Stage* night = driver.stage();
        ASSERT_NE(night, nullptr);
        const scene::Object* eye = night->findObject(1000);
        ASSERT_NE(eye, nullptr);
        const scene::Vec3 at = eye->pos;
        struct Case {
            std::string line;
            int raise;            // the eye lifted off its place by this much
            std::string failure;  // part of the failure; "" when the step holds
        };
        const Case cases[] = {
            {"expect inview 1000", 0, ""},
            {"expect inview 1000", 40, "beyond the room's view"},
            {"expect inview 4242", 0, "object 4242 shows nothing"},
            {"until message 壁に 5", 0, "not reached within 5 frames"},
        };
        for (const Case& c : cases) {
            night->setObjectPos(1000, at.x, at.y + c.raise, at.z);
            std::ostringstream out;
            const std::string failure = autoplay::RunStep(driver, c.line, out);
            if (c.failure.empty()) {
                EXPECT_EQ(failure, "") << c.line;
            } else {
                EXPECT_NE(failure.find(c.failure), std::string::npos) << c.line << ": " << failure;
            }
        }
        night->setObjectPos(1000, at.x, at.y, at.z);
    }
    {
        SCOPED_TRACE("hiding uncovered: warned, back out, then found; retry");
        PLAY("night5-uncovered.txt");
        STEP("choose 0");  // "する"
        STEP("until stage Stage5Daytime 400");
        STEP("until explore 400");
        STEP("expect heroine 135 0 134 2 1");
        STEP("expect file save.dat " + std::string(kFourNightsWon));
        PLAY("day5-main.txt");
    }
    {
        SCOPED_TRACE("the eye's gaze: a warning, the collapse scene, retry; captions on");
        STEP("captions on");
        play_test::CaptionWatch captions(driver);
        PLAY("night5-gaze.txt");
        // The heartbeat is captioned in the collapse scene, goes dark with the
        // screen once "する" is chosen, and is gone from the morning again.
        EXPECT_TRUE(captions.showed("Stage5Fatality", stories::sound::kBgmHeartbeat));
        EXPECT_FALSE(captions.showed("Stage5Daytime", stories::sound::kBgmHeartbeat));
        EXPECT_GT(captions.dimFrames(), 0);
        EXPECT_EQ(captions.litOverTheFade(), 0);
        STEP("captions off");
        STEP("expect file save.dat " + std::string(kFourNightsWon));
        PLAY("day5-main.txt");
    }
    {
        SCOPED_TRACE("the eye covered, hidden under the table: the end of the story");
        PLAY("night5-ending.txt");
        STEP("expect file save.dat " + std::string(kFiveNightsWon));
        STEP("click 225 225");  // continue
        STEP("expect screen StageSelect");
        for (int day = 1; day <= 5; ++day)
            EXPECT_TRUE(screens::StageSelect::IsDayShown(day)) << day;
        STEP("frames 45");
        STEP("screenshot night5/day-select.png");
    }
    std::cout << "[ day 5 ] " << driver.frame() << " frames\n";
}

}  // namespace
