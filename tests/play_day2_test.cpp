// End to end: the second day and night, played by the autoplay driver on the
// real application, headless, in a fresh working folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/captions.h"
#include "autoplay/driver.h"
#include "lang/catalogue.h"
#include "play_support.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "scoped_env.h"
#include "screens/captions_overlay.h"
#include "screens/mirelune.h"
#include "stage/stage.h"
#include "stories/sounds.h"
#include "stories/stage2_daytime.h"

namespace {

class PlayDay2 : public play_test::PlayFixture {
  protected:
    void SetUp() override { startGame(play_test::WithTestName("play2-")); }
};

// Day 2 opened by surviving night 1: its save file, and day 2 taken from the
// day select screen.
class PlayDay2FromSelect : public play_test::PlayFixture {
  protected:
    void SetUp() override { startGame(play_test::WithTestName("play2-"), play_test::kOneNightWon); }
};

// Each test starts its games itself.
class PlayDay2Sound : public play_test::PlayFixture {};

// Without a sound device (SDL_AUDIODRIVER names a driver that does not
// exist), day 2's knock is captioned on the very frames it is with one: a
// caption keeps the time of its sound on the game's clock.
TEST_F(PlayDay2Sound, TheKnockIsCaptionedAlikeWithoutASoundDevice) {
    std::vector<std::vector<std::string>> captionsByDevice;
    for (const char* device : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(device);
        testenv::ScopedEnv asked("SDL_AUDIODRIVER", device);
        ASSERT_NO_FATAL_FAILURE(
            startGame(play_test::WithTestName("play2-") + device, play_test::kOneNightWon));
        ASSERT_NO_FATAL_FAILURE(openDay(2));
        STEP("language en");
        STEP("captions on");
        std::vector<std::string> shown;  // a frame's captions, joined
        driver.watchFrames([&] {
            std::string frame;
            for (const std::string& line : screens::captions.lines())
                frame += line + "\n";
            shown.push_back(frame);
        });
        STEP("until message ひゃっ 3000");  // her start at the knock
        STEP("frames 90");
        driver.watchFrames(nullptr);
        const std::string knock =
            std::string(text::Translate(assets::FindCaption(stories::sound::kDoorKnock1)->text));
        EXPECT_NE(std::find(shown.begin(), shown.end(), knock + "\n"), shown.end());
        captionsByDevice.push_back(shown);
        finishGame();
    }
    EXPECT_EQ(captionsByDevice[0], captionsByDevice[1]);
}

// A language chosen once day 2 has begun, with its opening's lines already
// queued, is the one they show in: her start at the knock reads in English.
TEST_F(PlayDay2FromSelect, ALanguageChosenMidSceneReachesTheLinesAlreadyQueued) {
    ASSERT_NO_FATAL_FAILURE(openDay(2));
    ASSERT_GT(driver.game()->events.pendingCount(), 0) << "the opening is queued";
    STEP("language en");
    STEP("until message ひゃっ 3000");
    const std::string english(text::Translate(driver.messageSource()));
    EXPECT_NE(english, driver.messageSource());
    EXPECT_EQ(driver.messageText(), english);
}

// The retry of day 2: its morning without the nightmare or the bath.
void ExpectRetryMorning(autoplay::Driver& driver) {
    auto* day = dynamic_cast<stories::Stage2Daytime*>(driver.stage());
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->retryFlag, 1);
    const auto* bed = dynamic_cast<const scene::Bed*>(day->findObject(17));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->bedState, 2);
    EXPECT_EQ(day->stageFlags[0], 0);
    EXPECT_EQ(day->stageFlags[1], 0);
    EXPECT_EQ(day->findObject(100), nullptr);
}

// The main path from a new game: night 1 survived in the closet, day 2 with
// the pot lit, night 2 with the pot switched on, and the saved progress.
TEST_F(PlayDay2, SecondNightSurvivedFromANewGame) {
    PLAY("title-start.txt");
    PLAY("day1-opening.txt");
    PLAY("day1-laptop.txt");
    PLAY("night1-closet.txt");
    PLAY("day2-main.txt");
    const auto* pot = dynamic_cast<const scene::ImageObject*>(driver.stage()->findObject(100));
    ASSERT_NE(pot, nullptr) << "the lit pot is carried into the night";
    PLAY("night2-survive.txt");
    EXPECT_EQ(driver.stageName(), "Stage3Daytime") << "the third morning follows";
}

// Without the pot: found in the room (never the fatality scene), "する" gives
// the retry morning; then the foul thing looked at three times, and "しない".
TEST_F(PlayDay2FromSelect, WithoutThePotSheIsFoundInTheRoom) {
    ASSERT_NO_FATAL_FAILURE(openDay(2));
    STEP("frames 150");
    STEP("screenshot day2/01-waking.png");
    STEP("until event BathEffect 3000");
    STEP("frames 30");
    STEP("screenshot day2/02-bath-fading-in.png");
    STEP("frames 90");
    STEP("screenshot day2/03-bath.png");
    PLAY("day2-no-pot.txt");
    EXPECT_EQ(driver.stage()->findObject(100), nullptr) << "no pot was found";
    PLAY("night2-no-pot-closet.txt");
    STEP("choose 0");  // "する"
    STEP("until stage Stage2Daytime 400");
    STEP("until explore 400");
    STEP("expect heroine 35 0 140 1 1");
    ASSERT_NO_FATAL_FAILURE(ExpectRetryMorning(driver));
    STEP("screenshot day2/retry-morning.png");

    PLAY("day2-no-pot.txt");
    PLAY("night2-foul-thing.txt");
    STEP("choose 1");  // "しない"
    STEP("until screen Title 400");
}

// With the pot left unlit under the desk: the fatality scene, then "する";
// with it switched on in the gap by the wall: found after the first walk,
// and "する" again.
TEST_F(PlayDay2FromSelect, UnlitPotLeadsToTheFatalitySceneAndAGapIsStillFatal) {
    ASSERT_NO_FATAL_FAILURE(openDay(2));
    PLAY("day2-main.txt");
    PLAY("night2-unlit-desk.txt");
    STEP("choose 0");  // "する"
    STEP("until stage Stage2Daytime 400");
    STEP("until explore 400");
    ASSERT_NO_FATAL_FAILURE(ExpectRetryMorning(driver));

    PLAY("day2-main.txt");
    PLAY("night2-gap-on.txt");
    EXPECT_EQ(driver.stageName(), "Stage2Night");
    STEP("choose 0");  // "する"
    STEP("until stage Stage2Daytime 400");
    STEP("until explore 400");
    ASSERT_NO_FATAL_FAILURE(ExpectRetryMorning(driver));
}

}  // namespace
