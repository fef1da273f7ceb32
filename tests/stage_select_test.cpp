// The day select screen and the title screen's start and continue buttons.

#include "screens/stage_select.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/frame.h"
#include "app/game_state.h"
#include "assets/save_data.h"
#include "screens/mirelune.h"
#include "screens/title.h"
#include "stage/stage.h"
#include "stories/stage1_daytime.h"
#include "story_support.h"

namespace {

class DaySelectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        story_test::EnsureHeadlessKit();
        app::ResetFrameState();
        app::nextState.reset();
        // gameFlags is global; it is saved here and restored in TearDown so that the flags each
        // test writes do not leak into the others.
        savedFlags = assets::gameFlags;
        assets::gameFlags.clear();
    }
    void TearDown() override {
        app::nextState.reset();
        app::ResetFrameState();
        assets::gameFlags = savedFlags;
    }
    // One frame of `screen` with a click at (x, y).
    static void ClickOn(app::GameState& screen, int x, int y) {
        app::mouseX = x;
        app::mouseY = y;
        // A leftPress of 1 stands for the first frame of a press; the tests use 2 for a held
        // button, which the screens ignore.
        app::leftPress = 1;
        screen.update();
    }
    std::map<std::int32_t, std::uint8_t> savedFlags;
};

TEST_F(DaySelectTest, ShowsTheDaysWhoseFlagsAreSet) {
    assets::gameFlags = {{0, 255}, {2, 1}, {3, 0}};
    const bool expected[] = {true, true, false, true, false};
    for (int day = 1; day <= 5; ++day) {
        EXPECT_EQ(screens::StageSelect::IsDayShown(day), expected[day - 1]) << "day " << day;
    }

    // Day 3's hidden state is checked at three levels, IsDayShown, DayUnderPointer and a real
    // click, so a hidden day must be left out at each.
    app::mouseX = 560;  // day 3's button: not shown
    app::mouseY = 60;
    // A hidden day's button reads as 0, the same as empty space.
    EXPECT_EQ(screens::StageSelect::DayUnderPointer(), 0);
    app::mouseX = 110;
    app::mouseY = 250;
    EXPECT_EQ(screens::StageSelect::DayUnderPointer(), 4);
    app::mouseX = 475;
    app::mouseY = 200;
    EXPECT_EQ(screens::StageSelect::DayUnderPointer(), 2);

    screens::StageSelect select;
    ClickOn(select, 560, 60);
    EXPECT_FALSE(app::nextState) << "a hidden day does nothing";
}

TEST_F(DaySelectTest, ButtonAreasIncludeTheirBounds) {
    screens::StageSelect select;
    // Day 1's button reaches x = 250 inclusively: 251 misses here and 250 hits below, so its right
    // edge is compared with <=.
    ClickOn(select, 251, 200);
    EXPECT_FALSE(app::nextState) << "one pixel right of day 1";
    app::leftPress = 2;  // held, not a new click
    app::mouseX = 250;
    select.update();
    EXPECT_FALSE(app::nextState) << "only the first frame of a press counts";

    // Hitting day 1 makes a Mirelune state whose stage is a Stage1Daytime with retryFlag 0, the
    // first morning rather than a retry, with its opening events queued already.
    ClickOn(select, 250, 200);
    auto* game = dynamic_cast<screens::Mirelune*>(app::nextState.get());
    ASSERT_NE(game, nullptr);
    auto* morning = dynamic_cast<stories::Stage1Daytime*>(game->stage.get());
    ASSERT_NE(morning, nullptr);
    EXPECT_EQ(morning->retryFlag, 0);
    EXPECT_FALSE(game->events.isEmpty()) << "the opening is queued before the switch";
}

TEST_F(DaySelectTest, ReturnButtonGoesBackToTheTitle) {
    screens::StageSelect select;
    // The return button at the lower left switches to the title screen.
    ClickOn(select, 20, 410);
    EXPECT_NE(dynamic_cast<screens::Title*>(app::nextState.get()), nullptr);
}

TEST_F(DaySelectTest, TitleStartBeginsTheFirstMorningAndContinueOpensTheDaySelect) {
    screens::Title title;
    // The start button's corner is at (300, 150): one pixel right of it or one below misses, so
    // both of its far edges are inclusive.
    ClickOn(title, 301, 150);
    EXPECT_FALSE(app::nextState);
    ClickOn(title, 300, 151);
    EXPECT_FALSE(app::nextState);

    ClickOn(title, 300, 150);
    auto* game = dynamic_cast<screens::Mirelune*>(app::nextState.get());
    ASSERT_NE(game, nullptr);
    auto* morning = dynamic_cast<stories::Stage1Daytime*>(game->stage.get());
    ASSERT_NE(morning, nullptr);
    EXPECT_EQ(morning->retryFlag, 0);
    EXPECT_FALSE(game->events.isEmpty());

    // nextState is cleared so the continue click's result cannot be mistaken for the game state
    // left by start.
    app::nextState.reset();
    ClickOn(title, 150, 200);
    EXPECT_NE(dynamic_cast<screens::StageSelect*>(app::nextState.get()), nullptr);
}

}  // namespace
