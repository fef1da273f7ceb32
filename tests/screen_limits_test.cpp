// Screens and stages with the game's own data: each gives back every picture,
// sound and font it took when it is destroyed, and settings at the ends of the
// int range neither overflow nor make the in-game screen allocate without bound.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "app_temp_dir.h"
#include "assets/layout.h"
#include "events/message_events.h"
#include "kit/kit.h"
#include "program/application.h"
#include "screens/mirelune.h"
#include "screens/stage_select.h"
#include "screens/title.h"
#include "stage/stage.h"
#include "stage/stage_factory.h"

namespace {

// Each test starts the app headless with the game data. Afterwards it shuts the app down and
// resets the layout settings and frame globals, so one case's layout lines or mouse state do not
// leak into the next.
class WithGameData : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        ASSERT_EQ(app::StartUp(), 0);
    }
    void TearDown() override {
        app::ShutDown();
        assets::ResetLayoutSettings();
        app::ResetFrameState();
    }
    // A few frames of the screen, clicking now and then.
    static void Play(app::GameState& screen, int frames) {
        for (int f = 0; f < frames; ++f) {
            // `*` and `%` bind before `+`, so for frame 20 x is 100 + 740 % 600 = 240. The left
            // button is pressed on frames 4, 9, 14 and so on.
            app::mouseX = 100 + 37 * f % 600;
            app::mouseY = 100 + 23 * f % 300;
            app::leftPress = f % 5 == 4 ? 1 : 0;
            screen.draw();
            screen.update();
        }
        // Releases the button and drops any screen switch a click asked for, so the next case
        // starts with nothing pending.
        app::leftPress = 0;
        app::nextState.reset();
    }
    testdir::InGameDir inGame_;
};

TEST_F(WithGameData, EveryScreenAndStageReleasesWhatItLoads) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<app::GameState>()> make;
    };
    std::vector<Case> cases = {
        {"title", [] { return std::make_unique<screens::Title>(); }},
        {"day select", [] { return std::make_unique<screens::StageSelect>(); }},
    };
    // Stage numbers 0 through 17 are probed, and a number for which CreateStage gives nothing is
    // skipped. The stage built by the probe is thrown away at once; the case's lambda builds a
    // fresh one.
    for (int number = 0; number < 18; ++number) {
        if (!stage::CreateStage(number))
            continue;
        cases.push_back({"stage " + std::to_string(number), [number] {
                             auto game = std::make_unique<screens::Mirelune>();
                             game->setStage(stage::CreateStage(number));
                             return game;
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handle counts are taken before the screen is made and again after its block closes,
        // so its destructor has run. Any difference means a resource that the screen or its stage
        // kept.
        const kit::testing::HandleCounts before = kit::testing::CountHandles();
        {
            std::unique_ptr<app::GameState> screen = c.make();
            Play(*screen, 40);
        }
        const kit::testing::HandleCounts after = kit::testing::CountHandles();
        EXPECT_EQ(after.graphics, before.graphics);
        EXPECT_EQ(after.workImages, before.workImages);
        EXPECT_EQ(after.masks, before.masks);
        EXPECT_EQ(after.fonts, before.fonts);
        EXPECT_EQ(after.sounds, before.sounds);
        EXPECT_EQ(after.textFiles, before.textFiles);
    }
}

TEST_F(WithGameData, SettingsAtTheEndsOfTheIntRangeAreClampedAndBounded) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool mapWindow, talkWindow;
    };
    // The extreme cases check that parsing and clamping int-range values neither overflow nor go
    // past kLayoutLimit. The window cases put the size bound between TEXT-SX 4096, which still
    // gets a window, and 4097, which does not.
    const Case cases[] = {
        {"largest values",
         {"VIEW-PX : 2147483647", "VIEW-PY : 2147483647", "VIEW-SX : 2147483647",
          "VIEW-SY : 2147483647", "TEXT-PX : 2147483647", "TEXT-PY : 2147483647",
          "TEXT-SX : 2147483647", "TEXT-SY : 2147483647", "PIC-PX : 2147483647",
          "PIC-PY : 2147483647"},
         false,
         false},
        {"smallest values",
         {"VIEW-PX : -2147483648", "VIEW-PY : -2147483648", "VIEW-SX : -2147483648",
          "VIEW-SY : -2147483648", "TEXT-PX : -2147483648", "TEXT-PY : -2147483648",
          "TEXT-SX : -2147483648", "TEXT-SY : -2147483648", "PIC-PX : -2147483648",
          "PIC-PY : -2147483648"},
         false,
         false},
        // 16384 x 16384 windows once cost over 3 GB; past the bound they count as missing.
        {"huge windows", {"VIEW-SX : 16384", "VIEW-SY : 16384", "TEXT-SX : 4097"}, false, false},
        {"large but sane windows",
         {"VIEW-SX : 2000", "VIEW-SY : 1000", "TEXT-SX : 4096"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets::ResetLayoutSettings();
        assets::ApplyLayoutLines(c.lines);
        // Only four of the ten layout values are sampled; each must end up inside ±kLayoutLimit.
        for (int value : {assets::VIEW_PX, assets::VIEW_SY, assets::TEXT_SX, assets::PIC_PY}) {
            EXPECT_LE(value, assets::kLayoutLimit);
            EXPECT_GE(value, -assets::kLayoutLimit);
        }
        screens::Mirelune game;
        // A window's handle is negative when it was not made. The screen has to cope with that
        // while it draws the message below.
        EXPECT_EQ(game.mapWindow.handle >= 0, c.mapWindow);
        EXPECT_EQ(game.talkWindow.handle >= 0, c.talkWindow);
        game.setStage(stage::CreateStage(0));
        // A queued message makes the text window's drawing run during play, using the clamped
        // layout.
        game.events.push(std::make_unique<ev::SetMessage>(game, true, "あいう"));
        Play(game, 12);
    }
}

}  // namespace
