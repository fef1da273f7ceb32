// Game controllers: what each button and stick stands for, presses taken
// frame by frame as the mouse's are, the pointer moved with acceleration and
// kept on the picture, and pads plugged in and pulled out while the game runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "kit/kit.h"
#include "pad_support.h"
#include "sdl_input_support.h"

namespace {

using input_test::PushMotion;
using pad_test::PushPadAxis;
using pad_test::PushPadButton;
using pad_test::PushPadDevice;

constexpr SDL_JoystickID kPad = 7;

// The pointer's speed in picture pixels on the `frame`-th frame (from 0) a
// stick is held at full tilt: 1, then half a pixel more each frame, up to 14.
double Speed(int frame) {
    return std::min(14.0, 1.0 + 0.5 * frame);
}

class KitGamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        kit::testing::UseDeviceInput(true);
        ASSERT_EQ(kit::Init(), 0);
        app::ResetFrameState();
        app::quitRequested = false;
    }
    void TearDown() override {
        kit::End();
        kit::testing::UseDeviceInput(false);
        kit::SetScaleMode(kit::ScaleMode::kFit);
        app::ResetFrameState();
        app::quitRequested = false;
    }

    // Every key counter that is not zero, as "scan code=count".
    static std::vector<std::string> KeysDown() {
        std::vector<std::string> down;
        for (int i = 0; i < 256; ++i) {
            if (app::keyCount[i] != 0)
                down.push_back(std::to_string(i) + "=" + std::to_string(app::keyCount[i]));
        }
        return down;
    }
};

// One input of a pad: a button pressed, or an axis moved to `value` (and back
// to 0 to let go).
struct PadInput {
    bool isAxis;
    int which;  // SDL_GameControllerButton or SDL_GameControllerAxis
    int value;
    void push(bool down) const {
        if (isAxis)
            PushPadAxis(kPad, static_cast<SDL_GameControllerAxis>(which), down ? value : 0);
        else
            PushPadButton(kPad, static_cast<SDL_GameControllerButton>(which), down);
    }
};

constexpr PadInput Button(SDL_GameControllerButton b) {
    return {false, b, 0};
}
constexpr PadInput Axis(SDL_GameControllerAxis a, int value) {
    return {true, a, value};
}

struct MappingCase {
    const char* name;
    PadInput input;
    bool left, right;  // mouse buttons it holds
    int key;           // the key it holds, 0 for none
};

const MappingCase kMapping[] = {
    {"A", Button(SDL_CONTROLLER_BUTTON_A), true, false, 0},
    {"X", Button(SDL_CONTROLLER_BUTTON_X), false, true, 0},
    {"left shoulder", Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), false, true, 0},
    {"Start", Button(SDL_CONTROLLER_BUTTON_START), false, false, kit::kKeyF2},
    {"right trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000), false, false,
     kit::kKeyLeftCtrl},
    {"left trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), false, false, kit::kKeyLeftCtrl},
    {"right stick right", Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), false, false, kit::kKeyLeftCtrl},
    {"right stick up", Axis(SDL_CONTROLLER_AXIS_RIGHTY, -20000), false, false, kit::kKeyLeftCtrl},
    {"right stick pressed in", Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK), false, false,
     kit::kKeyLeftCtrl},
    // Touched lightly, a trigger or the right stick does nothing.
    {"right trigger touched", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000), false, false, 0},
    {"right stick nudged", Axis(SDL_CONTROLLER_AXIS_RIGHTX, -9000), false, false, 0},
    // B never stands for Escape: a pad cannot quit the game by accident.
    {"B", Button(SDL_CONTROLLER_BUTTON_B), false, false, 0},
    {"Y", Button(SDL_CONTROLLER_BUTTON_Y), false, false, 0},
    {"Back", Button(SDL_CONTROLLER_BUTTON_BACK), false, false, 0},
    {"Guide", Button(SDL_CONTROLLER_BUTTON_GUIDE), false, false, 0},
    {"right shoulder", Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), false, false, 0},
    {"left stick pressed in", Button(SDL_CONTROLLER_BUTTON_LEFTSTICK), false, false, 0},
};

// Each button held for three frames and let go reads as the mouse button or
// key it stands for, counted as the mouse's and keyboard's are; nothing else
// is pressed and the pointer stays put.
TEST_F(KitGamepadTest, ButtonsTriggersAndRightStickStandForMouseButtonsAndKeys) {
    PushMotion(321, 123);
    app::WaitFrame();
    app::WaitFrame();
    for (const MappingCase& c : kMapping) {
        SCOPED_TRACE(c.name);
        c.input.push(true);
        for (int frame = 1; frame <= 3; ++frame) {
            app::WaitFrame();
            if (c.left)
                EXPECT_EQ(app::leftPress, frame);
            else
                EXPECT_LT(app::leftPress, 0);
            if (c.right)
                EXPECT_EQ(app::rightPress, frame);
            else
                EXPECT_LT(app::rightPress, 0);
            const std::vector<std::string> keys =
                c.key
                    ? std::vector<std::string>{std::to_string(c.key) + "=" + std::to_string(frame)}
                    : std::vector<std::string>{};
            EXPECT_EQ(KeysDown(), keys);
        }
        c.input.push(false);
        app::WaitFrame();
        EXPECT_EQ(app::leftPress, c.left ? -1 : app::leftPress);
        EXPECT_EQ(app::rightPress, c.right ? -1 : app::rightPress);
        EXPECT_LT(app::leftPress, 0);
        EXPECT_LT(app::rightPress, 0);
        EXPECT_EQ(KeysDown(), std::vector<std::string>{});
        EXPECT_EQ(app::mouseX, 321);
        EXPECT_EQ(app::mouseY, 123);
        EXPECT_FALSE(app::quitRequested);
    }
}

// Pressed and let go between two frames, a pad's press still counts once, at
// the point where it was made, as a mouse tap does.
TEST_F(KitGamepadTest, TapsBetweenTwoFramesCountOnceWherePressed) {
    struct Tap {
        const char* name;
        PadInput input;
        int* counter;  // the mouse counter, or null for a key
        int key;
    };
    const Tap taps[] = {
        {"A", Button(SDL_CONTROLLER_BUTTON_A), &app::leftPress, 0},
        {"X", Button(SDL_CONTROLLER_BUTTON_X), &app::rightPress, 0},
        {"left shoulder", Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), &app::rightPress, 0},
        {"Start", Button(SDL_CONTROLLER_BUTTON_START), nullptr, kit::kKeyF2},
        {"right trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), nullptr,
         kit::kKeyLeftCtrl},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.name);
        PushMotion(222, 111);
        t.input.push(true);
        t.input.push(false);
        PushMotion(500, 400);  // the pointer moves on before the frame
        app::WaitFrame();
        if (t.counter) {
            EXPECT_EQ(*t.counter, 1);
            EXPECT_EQ(app::mouseX, 222);
            EXPECT_EQ(app::mouseY, 111);
        } else {
            EXPECT_EQ(app::keyCount[t.key], 1);
        }
        app::WaitFrame();
        if (t.counter) {
            EXPECT_EQ(*t.counter, -1);
            EXPECT_EQ(app::mouseX, 500);
        } else {
            EXPECT_EQ(app::keyCount[t.key], 0);
        }
    }
}

// Two pads and the mouse hold the same button: it stays down until the last
// of them lets go, and a pad pulled out lets go of what it held.
TEST_F(KitGamepadTest, EachPadHoldsItsOwnButtonsUntilReleasedOrPulledOut) {
    constexpr SDL_JoystickID kOther = 9;
    PushPadButton(kPad, SDL_CONTROLLER_BUTTON_A, true);
    PushPadButton(kOther, SDL_CONTROLLER_BUTTON_A, true);
    PushPadAxis(kOther, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, 1);
    EXPECT_EQ(app::keyCount[kit::kKeyLeftCtrl], 1);

    PushPadButton(kPad, SDL_CONTROLLER_BUTTON_A, false);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, 2);

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    ASSERT_EQ(SDL_PushEvent(&mouse), 1);
    PushPadDevice(SDL_CONTROLLERDEVICEREMOVED, kOther);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, 3) << "the mouse still holds it";
    EXPECT_EQ(app::keyCount[kit::kKeyLeftCtrl], 0) << "gone with the pad";

    mouse.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&mouse), 1);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, -1);
    // The pad that was pulled out sends nothing more; its old state is gone.
    PushPadButton(kOther, SDL_CONTROLLER_BUTTON_A, false);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, -2);
}

// The left stick and the d-pad move the pointer a little on the first frame
// and faster each frame held, up to a top speed, in picture pixels whatever
// the window's size; let go, the next push starts slow again.
TEST_F(KitGamepadTest, StickAndDpadMoveThePointerFasterTheLongerHeld) {
    struct Direction {
        const char* name;
        PadInput input;
        int dx, dy;
    };
    const Direction directions[] = {
        {"stick right", Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), 1, 0},
        {"stick up", Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), 0, -1},
        {"d-pad left", Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), -1, 0},
        {"d-pad down", Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 0, 1},
    };
    for (const int scale : {1, 2}) {
        kit::testing::ResizeWindow(800 * scale, 480 * scale);
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(scale) + "x");
            // Start far enough from the edge it moves toward.
            const int startX = d.dx > 0 ? 100 : 700, startY = d.dy > 0 ? 40 : 440;
            PushMotion(startX * scale, startY * scale);
            app::WaitFrame();
            ASSERT_EQ(app::mouseX, startX);
            ASSERT_EQ(app::mouseY, startY);
            // Along the axis it moves on: where it starts and which way.
            const int start = d.dx != 0 ? startX : startY;
            const int sign = d.dx + d.dy;
            for (int round = 0; round < 2; ++round) {
                d.input.push(true);
                double distance = 0;  // in picture pixels, from `start`
                std::vector<int> steps;
                int last = 0;
                for (int frame = 0; frame < 23; ++frame) {
                    app::WaitFrame();
                    distance += Speed(frame);
                    // On the window pixel it reached, which shows this picture pixel.
                    const double window = std::floor((start + sign * distance) * scale);
                    const int want = static_cast<int>(std::floor((2 * window + 1) / (2 * scale)));
                    EXPECT_EQ(d.dx != 0 ? app::mouseX : app::mouseY, want) << "frame " << frame;
                    // Straight along its direction.
                    EXPECT_EQ(d.dx != 0 ? app::mouseY : app::mouseX, d.dx != 0 ? startY : startX);
                    const int moved = ((d.dx != 0 ? app::mouseX : app::mouseY) - start) * sign;
                    steps.push_back(moved - last);
                    last = moved;
                }
                EXPECT_LE(steps.front(), 1);
                EXPECT_GE(steps.back(), 11);
                d.input.push(false);
                app::WaitFrame();
                EXPECT_EQ(((d.dx != 0 ? app::mouseX : app::mouseY) - start) * sign, last)
                    << "let go, it stops";
                // Back to the start for the second round, which begins slow
                // again, from the very pixel the mouse put it on.
                PushMotion(startX * scale, startY * scale);
                app::WaitFrame();
            }
        }
    }
}

// Near its centre the left stick moves nothing; tilted part way it moves
// slower than at full tilt; the top speed stays the top speed along a
// diagonal.
TEST_F(KitGamepadTest, StickHasADeadZoneAndMovesByHowFarItIsTilted) {
    struct Tilt {
        int x, y;
        double minX, maxX, minY, maxY;  // distance after 30 frames
    };
    // At full tilt 30 frames go 1 + 1.5 + ... + 13.5 (26 frames) + 4 x 14 = 244.5.
    const Tilt tilts[] = {
        {5000, -5000, 0, 0, 0, 0},           // inside the dead zone
        {7800, 0, 0, 0, 0, 0},               //
        {32767, 0, 243, 246, 0, 0},          // full tilt
        {20000, 0, 50, 65, 0, 0},            // part way: a quarter of full tilt's speed
        {23170, 23170, 165, 176, 165, 176},  // diagonal at full tilt: 244.5 / sqrt(2)
    };
    for (const Tilt& t : tilts) {
        SCOPED_TRACE(std::to_string(t.x) + "," + std::to_string(t.y));
        PushMotion(200, 300);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, t.x);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, -t.y);
        for (int frame = 0; frame < 30; ++frame)
            app::WaitFrame();
        EXPECT_GE(app::mouseX - 200, t.minX);
        EXPECT_LE(app::mouseX - 200, t.maxX);
        EXPECT_GE(300 - app::mouseY, t.minY);
        EXPECT_LE(300 - app::mouseY, t.maxY);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, 0);
        app::WaitFrame();
    }
}

// However long the stick is held, the pointer stays on the picture, also
// where the window shows black beside it; a pointer the mouse left on the
// black comes onto the picture at the first push. There A clicks the picture
// pixel the pointer is on, as the mouse does, and the mouse takes over again
// where it is moved.
TEST_F(KitGamepadTest, PointerStaysOnThePictureAndClicksWhereItShows) {
    struct Window {
        int w, h;
        kit::ScaleMode mode;
        int left, top, right, bottom;  // the picture's window pixels, edges included
    };
    const Window windows[] = {
        {800, 480, kit::ScaleMode::kFit, 0, 0, 799, 479},
        {1000, 1000, kit::ScaleMode::kFit, 0, 200, 999, 799},
        {1700, 1000, kit::ScaleMode::kWholeMultiples, 50, 20, 1649, 979},
        {1366, 768, kit::ScaleMode::kFit, 43, 0, 1322, 767},
    };
    struct Push {
        int x, y;
        int wantX, wantY;  // the picture pixel it ends on
    };
    const Push pushes[] = {
        {-32768, -32768, 0, 0},
        {32767, 0, 799, 0},
        {0, 32767, 799, 479},
        {-32768, 0, 0, 479},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.w) + " x " + std::to_string(w.h));
        kit::SetScaleMode(w.mode);
        kit::testing::ResizeWindow(w.w, w.h);
        // On the black beside the picture (or at its corner when there is none).
        PushMotion(std::max(0, w.left - 10), std::max(0, w.top - 10));
        app::WaitFrame();
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 9000);
        app::WaitFrame();
        EXPECT_GE(app::mouseX, 0);
        EXPECT_EQ(app::mouseY, 0);
        for (const Push& p : pushes) {
            PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, p.x);
            PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, p.y);
            for (int frame = 0; frame < 90; ++frame) {
                app::WaitFrame();
                ASSERT_GE(app::mouseX, 0);
                ASSERT_LE(app::mouseX, 799);
                ASSERT_GE(app::mouseY, 0);
                ASSERT_LE(app::mouseY, 479);
            }
            EXPECT_EQ(app::mouseX, p.wantX);
            EXPECT_EQ(app::mouseY, p.wantY);
        }
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, 0);

        // A press made while the stick sets off is where the pointer showed.
        app::WaitFrame();
        const int shownX = app::mouseX, shownY = app::mouseY;
        PushPadButton(kPad, SDL_CONTROLLER_BUTTON_A, true);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
        app::WaitFrame();
        EXPECT_EQ(app::leftPress, 1);
        EXPECT_EQ(app::mouseX, shownX);
        EXPECT_EQ(app::mouseY, shownY);
        PushPadButton(kPad, SDL_CONTROLLER_BUTTON_A, false);
        app::WaitFrame();
        app::WaitFrame();
        EXPECT_EQ(app::leftPress, -2);
        EXPECT_GT(app::mouseX, shownX);
        EXPECT_LT(app::mouseY, shownY);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        PushPadAxis(kPad, SDL_CONTROLLER_AXIS_LEFTY, 0);

        PushMotion(w.left + (w.right - w.left) / 2, w.top + (w.bottom - w.top) / 2);
        app::WaitFrame();
        EXPECT_NEAR(app::mouseX, 400, 1);
        EXPECT_NEAR(app::mouseY, 240, 1);
        app::WaitFrame();
    }
}

// A pad plugged in before the game starts is opened with the kit; one
// plugged in while it runs is opened at the next snapshot and closed when
// pulled out, letting go of what it held. A device SDL has no controller
// layout for is left alone.
class KitGamepadPlugTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        kit::testing::UseDeviceInput(true);
        app::ResetFrameState();
    }
    void TearDown() override {
        kit::End();
        kit::testing::UseDeviceInput(false);
        app::ResetFrameState();
    }
};

TEST_F(KitGamepadPlugTest, PadsArePickedUpAndLetGoWhileTheGameRuns) {
    // SDL's virtual controllers need its joystick part running before the
    // kit starts it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    pad_test::VirtualPad early;
    ASSERT_TRUE(early.plugged()) << SDL_GetError();
    ASSERT_EQ(kit::Init(), 0);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);  // the kit keeps its own
    EXPECT_NE(early.opened(), nullptr) << "opened at start";

    pad_test::VirtualPad late;
    ASSERT_TRUE(late.plugged()) << SDL_GetError();
    EXPECT_EQ(late.opened(), nullptr);
    app::WaitFrame();
    ASSERT_NE(late.opened(), nullptr) << "opened once the snapshot saw it arrive";

    pad_test::VirtualPad stranger(SDL_JOYSTICK_TYPE_UNKNOWN);
    ASSERT_TRUE(stranger.plugged());
    // Even when told it is a controller, the kit asks SDL first.
    PushPadDevice(SDL_CONTROLLERDEVICEADDED, stranger.index());
    app::WaitFrame();
    EXPECT_EQ(stranger.opened(), nullptr);

    // Through SDL's own controller events: A on the late pad, the stick of
    // the early one.
    app::WaitFrame();
    const int x0 = app::mouseX;
    late.button(SDL_CONTROLLER_BUTTON_A, true);
    early.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, 1);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, 2);
    EXPECT_GT(app::mouseX, x0);

    late.unplug();
    early.unplug();
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, -1) << "pulled out while held";
    EXPECT_EQ(late.opened(), nullptr) << "closed";
    EXPECT_EQ(early.opened(), nullptr) << "closed";
    const int x1 = app::mouseX;
    app::WaitFrame();
    EXPECT_EQ(app::mouseX, x1) << "its stick no longer moves the pointer";
}

}  // namespace
