// End to end, the whole story in one run: a new game from the title screen,
// every day and night on its surviving branch, up to the ending and back to
// the title, whose day select then offers all five days. It is played once in
// each of the game's languages (in English with the captions on); the fixture
// checks that no line shows in the other.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "play_support.h"
#include "screens/stage_select.h"

namespace {

class PlayStoryTest : public play_test::PlayFixture,
                      public testing::WithParamInterface<const char*> {};

TEST_P(PlayStoryTest, FromANewGameToTheEnding) {
    const std::string language = GetParam();
    ASSERT_NO_FATAL_FAILURE(startGame("play-story-" + language));
    ASSERT_NO_FATAL_FAILURE(step("language " + language));
    if (language != "ja") {
        ASSERT_NO_FATAL_FAILURE(step("captions on"));
    }
    const char* chain[] = {
        "title-start.txt", "day1-opening.txt",   "day1-laptop.txt", "night1-closet.txt",
        "day2-main.txt",   "night2-survive.txt", "day3-main.txt",   "night3-survive.txt",
        "day4-main.txt",   "night4-survive.txt", "day5-main.txt",   "night5-ending.txt",
    };
    for (const char* script : chain) {
        SCOPED_TRACE(script);
        ASSERT_NO_FATAL_FAILURE(play(script));
    }
    ASSERT_NO_FATAL_FAILURE(step("expect screen Title"));
    ASSERT_NO_FATAL_FAILURE(step(std::string("expect file save.dat ") + play_test::kFiveNightsWon));
    ASSERT_NO_FATAL_FAILURE(step("frames 45"));
    ASSERT_NO_FATAL_FAILURE(step("click 225 225"));  // continue
    ASSERT_NO_FATAL_FAILURE(step("expect screen StageSelect"));
    for (int day = 1; day <= 5; ++day)
        EXPECT_TRUE(screens::StageSelect::IsDayShown(day)) << day;
    std::printf("the whole story in %s took %ld frames\n", language.c_str(), driver.frame());
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, PlayStoryTest, testing::Values("ja", "en"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
