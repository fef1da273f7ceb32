// End to end with a game controller: the real application, headless, played
// with a pad plugged in as SDL's virtual controller. Its stick steers the
// pointer and its buttons click, through SDL's own controller events only:
// the title and its settings panel, a walk in the first morning (its opening
// fast-forwarded with a trigger) and hiding in the closet in the first night.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/frame.h"
#include "assets/registries.h"
#include "autoplay/driver.h"
#include "events/message_events.h"
#include "kit/testing.h"
#include "pad_support.h"
#include "play_support.h"
#include "program/application.h"
#include "scene/heroine.h"
#include "screens/settings_panel.h"
#include "stage/stage.h"

namespace {

using screens::SettingsPanel;

class PadPlayTest : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        kit::testing::UseDeviceInput(true);
        ASSERT_NO_FATAL_FAILURE(startGame(play_test::WithTestName("play-")));
        pad_ = std::make_unique<pad_test::VirtualPad>();
        ASSERT_TRUE(pad_->plugged()) << SDL_GetError();
        frame();
        ASSERT_NE(pad_->opened(), nullptr) << "the game opened the pad";
        ASSERT_NO_FATAL_FAILURE(pad_->trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, false));
        ASSERT_NO_FATAL_FAILURE(pad_->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false));
    }
    void TearDown() override {
        pad_.reset();
        kit::testing::UseDeviceInput(false);
        play_test::PlayFixture::TearDown();
    }

    void frame() { driver.runFrames(1); }

    // A press of `button` and its release: two frames, as a mouse click takes.
    void press(SDL_GameControllerButton button) {
        ASSERT_NO_FATAL_FAILURE(pad_->button(button, true));
        frame();
        ASSERT_NO_FATAL_FAILURE(pad_->button(button, false));
        frame();
    }

    void holdDpad(bool left, bool right, bool up, bool down) {
        ASSERT_NO_FATAL_FAILURE(pad_->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, left));
        ASSERT_NO_FATAL_FAILURE(pad_->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, right));
        ASSERT_NO_FATAL_FAILURE(pad_->button(SDL_CONTROLLER_BUTTON_DPAD_UP, up));
        ASSERT_NO_FATAL_FAILURE(pad_->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, down));
    }

    // Steers the pointer onto the picture pixel (x, y) as a player would: the
    // stick at full tilt while far, then let go and the d-pad, which starts
    // slow, for the last stretch; let go again whenever it went past.
    void pointTo(int x, int y) {
        pointTo([x, y](int* tx, int* ty) {
            *tx = x;
            *ty = y;
            return true;
        });
    }
    // The same toward a point that may move while the view scrolls.
    void pointTo(const std::function<bool(int*, int*)>& where) {
        bool nearBy = false;
        int lastDx = 0, lastDy = 0, x = 0, y = 0;
        for (int n = 0; n < 600; ++n) {
            ASSERT_TRUE(where(&x, &y));
            const int dx = x - app::mouseX, dy = y - app::mouseY;
            if (dx == 0 && dy == 0) {
                holdDpad(false, false, false, false);
                return;
            }
            const double distance = std::hypot(dx, dy);
            const bool passed = (lastDx * dx < 0) || (lastDy * dy < 0);
            lastDx = dx;
            lastDy = dy;
            if (!nearBy && distance > 60) {
                ASSERT_NO_FATAL_FAILURE(
                    pad_->axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<int>(32767 * dx / distance)));
                ASSERT_NO_FATAL_FAILURE(
                    pad_->axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<int>(32767 * dy / distance)));
            } else if (!nearBy || passed) {
                // Everything let go for a frame: the d-pad then starts slow.
                nearBy = true;
                ASSERT_NO_FATAL_FAILURE(pad_->axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
                ASSERT_NO_FATAL_FAILURE(pad_->axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
                holdDpad(false, false, false, false);
            } else {
                holdDpad(dx<0, dx> 0, dy<0, dy> 0);
            }
            frame();
        }
        FAIL() << "the pointer did not reach " << x << "," << y << ": it is at " << app::mouseX
               << "," << app::mouseY;
    }

    // Runs frames until `done`, moving messages on with A at a point where a
    // click does nothing else.
    bool until(const std::function<bool()>& done, int limit) {
        pointTo(autoplay::kNeutralX, autoplay::kNeutralY);
        for (int n = 0; n < limit; ++n) {
            if (done())
                return true;
            if (!driver.running())
                return false;
            if (driver.messageWaiting())
                press(SDL_CONTROLLER_BUTTON_A);
            else
                frame();
        }
        return done();
    }

    // Walks her to the floor point (x, 0, z) of the room.
    void walkTo(int x, int z) {
        stage::Stage* room = driver.stage();
        ASSERT_NE(room, nullptr);
        ASSERT_NO_FATAL_FAILURE(pointTo([&](int* px, int* py) {
            *px = scene::ProjectX(room->baseX, x, z);
            *py = scene::ProjectY(room->baseY, x, 0, z);
            return true;
        }));
        press(SDL_CONTROLLER_BUTTON_A);
        frame();  // she sets off in the frame after the click
        EXPECT_TRUE(driver.heroineWalking());
        ASSERT_TRUE(until([&] { return driver.exploreMode() && !driver.heroineWalking(); }, 300));
        const scene::Vec3 at = room->heroine()->pos;
        EXPECT_LE(std::abs(at.x - x), 2) << at.x;
        EXPECT_LE(std::abs(at.z - z), 2) << at.z;
    }

    // The frame last shown where the pointer's picture covers with its top
    // left at (x, y).
    static std::vector<long> PointerArea(int x, int y) {
        const assets::ImageRef& pointer = assets::commonImages[0];
        std::vector<long> pixels;
        for (int dy = 0; dy < pointer.height; ++dy) {
            for (int dx = 0; dx < pointer.width; ++dx)
                pixels.push_back(kit::testing::ReadPresentedPixel(x + dx, y + dy));
        }
        return pixels;
    }

    std::unique_ptr<pad_test::VirtualPad> pad_;
};

TEST_F(PadPlayTest, TitleAWalkAndHidingWithAPadOnly) {
    {
        SCOPED_TRACE("the title: the settings, then \"はじめから\"");
        ASSERT_TRUE(until([&] { return driver.screenName() == "Title"; }, 5));
        driver.runFrames(45);
        // Over the picture the game draws its own pointer where the pad puts
        // it, and hides the system's: the pointer's picture leaves a spot when
        // the pad moves it on (still over the button) and shows there again
        // when it comes back.
        ASSERT_NO_FATAL_FAILURE(pointTo(225, 125));
        frame();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        const std::vector<long> pointed = PointerArea(225, 125);
        ASSERT_NO_FATAL_FAILURE(pointTo(265, 135));
        frame();
        EXPECT_NE(PointerArea(225, 125), pointed);
        ASSERT_NO_FATAL_FAILURE(pointTo(225, 125));
        frame();
        EXPECT_EQ(PointerArea(225, 125), pointed);

        // Start opens the settings panel and closes it again; A on its
        // close row closes it too.
        press(SDL_CONTROLLER_BUTTON_START);
        EXPECT_TRUE(app::SettingsOpen());
        press(SDL_CONTROLLER_BUTTON_START);
        EXPECT_FALSE(app::SettingsOpen());
        press(SDL_CONTROLLER_BUTTON_START);
        ASSERT_TRUE(app::SettingsOpen());
        const SettingsPanel::Area close = SettingsPanel::rowArea(SettingsPanel::kClose);
        ASSERT_NO_FATAL_FAILURE(
            pointTo((close.left + close.right) / 2, (close.top + close.bottom) / 2));
        press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_FALSE(app::SettingsOpen());

        ASSERT_NO_FATAL_FAILURE(pointTo(225, 125));
        press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(driver.stageName(), "Stage1Daytime");
    }
    {
        SCOPED_TRACE("the opening, moved on with A, the right trigger fast-forwarding");
        ASSERT_NO_FATAL_FAILURE(pad_->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true));
        const long frames = driver.frame();
        const long shown = kit::testing::PresentCount();
        ASSERT_TRUE(until([&] { return driver.exploreMode(); }, 3000));
        const long ran = driver.frame() - frames;
        EXPECT_LE(kit::testing::PresentCount() - shown, ran / app::kFastForwardFrames + 2);
        ASSERT_NO_FATAL_FAILURE(pad_->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false));
        frame();
        const long shownAgain = kit::testing::PresentCount();
        driver.runFrames(10);
        EXPECT_EQ(kit::testing::PresentCount() - shownAgain, 10) << "let go, every frame shows";
    }
    {
        SCOPED_TRACE("a walk in the first morning");
        ASSERT_NO_FATAL_FAILURE(walkTo(130, 85));
    }
    {
        SCOPED_TRACE("on to the night by script");
        kit::testing::UseDeviceInput(false);
        PLAY("day1-laptop.txt");
        kit::testing::UseDeviceInput(true);
        ASSERT_EQ(driver.stageName(), "Stage1Night");
    }
    {
        SCOPED_TRACE("hiding in the closet");
        ASSERT_NO_FATAL_FAILURE(walkTo(60, 150));
        ASSERT_NO_FATAL_FAILURE(
            pointTo([&](int* x, int* y) { return driver.objectPoint(8, x, y); }));
        press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(until([&] { return driver.openChoice() != nullptr; }, 600));
        ev::SetSelection* choice = driver.openChoice();
        ASSERT_NE(choice, nullptr);
        ASSERT_NO_FATAL_FAILURE(pointTo(400, choice->labelTop(0) + 5));  // "隠れる"
        press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(until([&] { return driver.stage()->hideObjectIndex == 8; }, 600))
            << driver.describe();
    }
}

}  // namespace
