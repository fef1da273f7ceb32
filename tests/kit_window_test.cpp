// The window around the picture: scaling, letterboxing, fullscreen, the
// pointer mapped back to the picture, input read when the snapshot is taken,
// and refusing to start without a display. Input comes from SDL events pushed
// here, as the devices would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "kit/kit.h"
#include "scoped_env.h"
#include "sdl_input_support.h"

namespace {

using input_test::PushButton;
using input_test::PushKey;
using input_test::PushMotion;

struct Point {
    int x, y;
};

class KitWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        kit::testing::UseDeviceInput(true);
        ASSERT_EQ(kit::Init(), 0);
    }
    void TearDown() override {
        kit::End();
        kit::testing::UseDeviceInput(false);
        kit::SetFullscreen(false);
        kit::SetScaleMode(kit::ScaleMode::kFit);
    }

    // Four coloured quarters with single marked pixels at the corners and inside.
    static void DrawPattern() {
        kit::DrawBox(0, 0, 400, 240, kit::MakeColour(200, 0, 0), true);
        kit::DrawBox(400, 0, 800, 240, kit::MakeColour(0, 200, 0), true);
        kit::DrawBox(0, 240, 400, 480, kit::MakeColour(0, 0, 200), true);
        kit::DrawBox(400, 240, 800, 480, kit::MakeColour(90, 90, 90), true);
        for (const Point& p : kMarks)
            kit::DrawBox(p.x, p.y, p.x + 1, p.y + 1, kit::MakeColour(255, 255, 0), true);
    }
    static std::vector<long> PresentedSamples() {
        std::vector<long> out;
        for (int y = 0; y < 480; y += 7)
            for (int x = 0; x < 800; x += 9)
                out.push_back(kit::testing::ReadPresentedPixel(x, y));
        for (const Point& p : kMarks)
            out.push_back(kit::testing::ReadPresentedPixel(p.x, p.y));
        return out;
    }
    static Point Pointer() {
        Point p{-12345, -12345};
        EXPECT_EQ(kit::GetPointerPosition(&p.x, &p.y), 0);
        return p;
    }

    // The window resized to w x h, and the pattern drawn and shown in it.
    static void ShowPatternInWindow(int w, int h) {
        kit::testing::ResizeWindow(w, h);
        EXPECT_EQ(kit::PumpMessages(), 0);
        DrawPattern();
        ASSERT_EQ(kit::Present(), 0);
    }

    static constexpr Point kMarks[] = {{0, 0},     {799, 0},  {0, 479},
                                       {799, 479}, {123, 45}, {401, 239}};
};

TEST_F(KitWindowTest, ResizedWindowScalesByWholeMultiplesAndMapsThePointerBack) {
    kit::SetScaleMode(kit::ScaleMode::kWholeMultiples);
    DrawPattern();
    ASSERT_EQ(kit::Present(), 0);
    const std::vector<long> before = PresentedSamples();

    struct Case {
        int windowW, windowH;
        int left, top, scale;  // where the picture lands and how large
    };
    const Case cases[] = {
        {800, 480, 0, 0, 1},      {1700, 1000, 50, 20, 2}, {2400, 1500, 0, 30, 3},
        {1000, 700, 100, 110, 1}, {1600, 960, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH));
        ASSERT_NO_FATAL_FAILURE(ShowPatternInWindow(c.windowW, c.windowH));
        // The game's own picture is untouched by the window around it.
        EXPECT_EQ(PresentedSamples(), before);

        int w = 0, h = 0;
        ASSERT_TRUE(kit::testing::WindowSize(&w, &h));
        ASSERT_EQ(w, c.windowW);
        ASSERT_EQ(h, c.windowH);
        // Every marked pixel fills its whole block, and the bars are black.
        for (const Point& p : kMarks) {
            const int x0 = c.left + p.x * c.scale, y0 = c.top + p.y * c.scale;
            for (int dy = 0; dy < c.scale; ++dy)
                for (int dx = 0; dx < c.scale; ++dx)
                    EXPECT_EQ(kit::testing::ReadWindowPixel(x0 + dx, y0 + dy), 0xffff00)
                        << p.x << "," << p.y;
        }
        if (c.left > 0) {
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left - 1, c.top + 10), 0);
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + 800 * c.scale, c.top + 10), 0);
        }
        if (c.top > 0) {
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + 10, c.top - 1), 0);
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + 10, c.top + 480 * c.scale), 0);
        }

        // Any point of a pixel's block is that pixel; beside the picture is outside it.
        for (const Point& p : kMarks) {
            PushMotion(c.left + p.x * c.scale + c.scale - 1, c.top + p.y * c.scale);
            const Point got = Pointer();
            EXPECT_EQ(got.x, p.x);
            EXPECT_EQ(got.y, p.y);
        }
        if (c.left > 0) {
            PushMotion(c.left - 1, c.top + 5);
            EXPECT_EQ(Pointer().x, -1);
            PushMotion(c.left + 800 * c.scale, c.top + 5);
            EXPECT_EQ(Pointer().x, 800);
        }
        if (c.top > 0) {
            PushMotion(c.left + 5, c.top - 1);
            EXPECT_EQ(Pointer().y, -1);
        }
    }
}

// Fit: the picture fills the window as far as its shape allows, and the
// pointer maps back to the picture's pixels exactly.
TEST_F(KitWindowTest, FitFillsTheWindowKeepingTheShapeAndMapsThePointerBack) {
    ASSERT_EQ(kit::GetScaleMode(), kit::ScaleMode::kFit);  // the default
    struct Case {
        int windowW, windowH;
        int left, top, width, height;
    };
    const Case cases[] = {
        {1600, 900, 50, 0, 1500, 900},   {1200, 720, 0, 0, 1200, 720},
        {1600, 960, 0, 0, 1600, 960},    {1366, 768, 43, 0, 1280, 768},
        {1000, 1000, 0, 200, 1000, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH));
        ASSERT_NO_FATAL_FAILURE(ShowPatternInWindow(c.windowW, c.windowH));
        // Black beside the picture, the picture's own colours inside its edges.
        if (c.left > 0) {
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left - 1, c.top + 50), 0);
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + c.width, c.top + 50), 0);
        }
        if (c.top > 0) {
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + 50, c.top - 1), 0);
            EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + 50, c.top + c.height), 0);
        }
        EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + 20, c.top + 20), 0xc80000);
        EXPECT_EQ(kit::testing::ReadWindowPixel(c.left + c.width - 20, c.top + c.height - 20),
                  0x5a5a5a);
        // Every window pixel of the picture is the picture pixel it shows.
        for (const Point& p : kMarks) {
            const int wx = c.left + static_cast<int>((p.x + 0.5) * c.width / 800);
            const int wy = c.top + static_cast<int>((p.y + 0.5) * c.height / 480);
            PushMotion(wx, wy);
            const Point got = Pointer();
            EXPECT_EQ(got.x, p.x);
            EXPECT_EQ(got.y, p.y);
        }
        PushMotion(c.left - 1, c.top + c.height / 2);
        EXPECT_LT(Pointer().x, 0);
        PushMotion(c.left + c.width, c.top + c.height / 2);
        EXPECT_GE(Pointer().x, 800);
    }
}

// Fit draws sharp: at a whole multiple every window pixel is a picture pixel
// unchanged; between multiples each picture pixel covers its share of the
// window evenly (1.5 window pixels at 1.5 times), with no smear wider than
// one window pixel on either side.
TEST_F(KitWindowTest, FitKeepsPixelsCrispAndEven) {
    ASSERT_NO_FATAL_FAILURE(ShowPatternInWindow(1600, 960));
    for (int y = 0; y < 960; y += 37) {
        for (int x = 0; x < 1600; x += 13) {
            const long want = kit::ReadPixel(x / 2, y / 2);
            ASSERT_EQ(kit::testing::ReadWindowPixel(x, y), want) << x << "," << y;
        }
    }

    kit::testing::ResizeWindow(1200, 720);
    EXPECT_EQ(kit::PumpMessages(), 0);
    for (int column = 300; column < 308; ++column) {
        SCOPED_TRACE(column);
        kit::ClearDrawScreen();
        kit::DrawBox(column, 0, column + 1, 480, kit::MakeColour(255, 255, 255), true);
        ASSERT_EQ(kit::Present(), 0);
        double covered = 0;
        int touched = 0;
        for (int x = 430; x < 480; ++x) {
            const long grey = kit::testing::ReadWindowPixel(x, 360) & 0xff;
            covered += grey / 255.0;
            touched += grey > 0;
        }
        EXPECT_NEAR(covered, 1.5, 0.1);
        EXPECT_LE(touched, 3);
    }
}

TEST_F(KitWindowTest, WindowSmallerThanThePictureShowsAllOfItShrunk) {
    ASSERT_NO_FATAL_FAILURE(ShowPatternInWindow(400, 400));
    // 400 x 240 centred: bars of 80 above and below.
    EXPECT_EQ(kit::testing::ReadWindowPixel(100, 79), 0);
    EXPECT_EQ(kit::testing::ReadWindowPixel(100, 100), 0xc80000);
    EXPECT_EQ(kit::testing::ReadWindowPixel(300, 300), 0x5a5a5a);
    EXPECT_EQ(kit::testing::ReadWindowPixel(100, 320), 0);
    // Window pixel (200, 200) shows picture pixels 400 and 401 across, 240 and
    // 241 down; the pointer there is on the one under its middle.
    PushMotion(200, 200);
    const Point mid = Pointer();
    EXPECT_EQ(mid.x, 401);
    EXPECT_EQ(mid.y, 241);
    PushMotion(10, 70);
    EXPECT_LT(Pointer().y, 0);
}

TEST_F(KitWindowTest, F11AndAltEnterToggleDesktopFullscreen) {
    kit::SetScaleMode(kit::ScaleMode::kWholeMultiples);
    ASSERT_FALSE(kit::IsFullscreen());
    PushKey(SDL_SCANCODE_F11, true);
    EXPECT_EQ(kit::PumpMessages(), 0);
    ASSERT_TRUE(kit::IsFullscreen());
    int w = 0, h = 0;
    ASSERT_TRUE(kit::testing::WindowSize(&w, &h));
    EXPECT_GE(w, 800);
    EXPECT_GE(h, 480);
    // Fullscreen is a window as large as the desktop: the same rules apply.
    const int scale = std::min(w / 800, h / 480);
    const int left = (w - 800 * scale) / 2, top = (h - 480 * scale) / 2;
    DrawPattern();
    ASSERT_EQ(kit::Present(), 0);
    EXPECT_EQ(kit::testing::ReadWindowPixel(left + 123 * scale, top + 45 * scale), 0xffff00);
    PushMotion(left + 123 * scale, top + 45 * scale);
    const Point p = Pointer();
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, 45);

    // Held keys repeat without toggling again; Enter alone does nothing.
    PushKey(SDL_SCANCODE_F11, true, KMOD_NONE, true);
    PushKey(SDL_SCANCODE_F11, false);
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, false);
    EXPECT_EQ(kit::PumpMessages(), 0);
    EXPECT_TRUE(kit::IsFullscreen());

    PushKey(SDL_SCANCODE_LALT, true, KMOD_LALT);
    PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    EXPECT_EQ(kit::PumpMessages(), 0);
    EXPECT_FALSE(kit::IsFullscreen());
    ASSERT_TRUE(kit::testing::WindowSize(&w, &h));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
}

std::vector<std::string> hookLog;
int LogHook(int message) {
    char keys[256];
    kit::GetKeyboardState(keys);
    hookLog.push_back("close " + std::to_string(message) + (keys[kit::kKeyF1] ? " F1 down" : ""));
    return 0;
}

TEST_F(KitWindowTest, SnapshotsSeeWhatHappenedSinceTheLastFrame) {
    app::ResetFrameState();
    hookLog.clear();
    kit::SetMessageHook(LogHook);
    // Pressed while the game slept after the last frame: seen by this frame's
    // snapshot, not one frame later.
    PushKey(SDL_SCANCODE_F1, true);
    PushMotion(300, 200);
    PushButton(SDL_BUTTON_LEFT, true, 310, 210);
    app::WaitFrame();
    EXPECT_EQ(app::keyCount[kit::kKeyF1], 1);
    EXPECT_EQ(app::leftPress, 1);
    EXPECT_EQ(app::rightPress, -1);  // never pressed: falls from 0
    EXPECT_EQ(app::mouseX, 310);
    EXPECT_EQ(app::mouseY, 210);
    EXPECT_TRUE(hookLog.empty());

    // A close request read by a snapshot still reaches the hook only when the
    // window messages are handled, after the keyboard and the pointer.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    PushButton(SDL_BUTTON_LEFT, false, 310, 210);
    char keys[256];
    kit::GetKeyboardState(keys);
    EXPECT_TRUE(hookLog.empty());
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, -1);
    EXPECT_EQ(app::keyCount[kit::kKeyF1], 2);
    EXPECT_EQ(hookLog, std::vector<std::string>{"close 16 F1 down"});
    kit::SetMessageHook(nullptr);
    app::ResetFrameState();
}

// A tap: the press and the release both arrive between two frames, as a
// touchpad's tap-to-click or a quick key press sends them.
TEST_F(KitWindowTest, TapsBetweenTwoFramesCountAsOnePressAtThePressPoint) {
    app::ResetFrameState();
    app::WaitFrame();
    ASSERT_EQ(app::leftPress, -1);

    struct Button {
        Uint8 sdl;
        int* counter;
    };
    for (const Button& b :
         {Button{SDL_BUTTON_LEFT, &app::leftPress}, Button{SDL_BUTTON_RIGHT, &app::rightPress}}) {
        SCOPED_TRACE(b.sdl);
        PushMotion(100, 100);
        PushButton(b.sdl, true, 222, 111);
        PushButton(b.sdl, false, 222, 111);
        PushMotion(500, 400);  // the pointer moves on before the frame
        app::WaitFrame();
        EXPECT_EQ(*b.counter, 1);
        EXPECT_EQ(app::mouseX, 222);
        EXPECT_EQ(app::mouseY, 111);
        app::WaitFrame();
        EXPECT_EQ(*b.counter, -1);
        EXPECT_EQ(app::mouseX, 500);  // once the press was taken, the pointer is live again
        EXPECT_EQ(app::mouseY, 400);
        app::WaitFrame();
        EXPECT_EQ(*b.counter, -2);
    }

    for (SDL_Scancode code : {SDL_SCANCODE_F1, SDL_SCANCODE_F11, SDL_SCANCODE_LCTRL}) {
        const int pc = code == SDL_SCANCODE_F1    ? kit::kKeyF1
                       : code == SDL_SCANCODE_F11 ? kit::kKeyF11
                                                  : kit::kKeyLeftCtrl;
        PushKey(code, true);
        PushKey(code, false);
        app::WaitFrame();
        EXPECT_EQ(app::keyCount[pc], 1) << pc;
        app::WaitFrame();
        EXPECT_EQ(app::keyCount[pc], 0) << pc;
    }
    kit::SetFullscreen(false);

    // Holding still counts frame by frame.
    PushButton(SDL_BUTTON_LEFT, true, 10, 10);
    app::WaitFrame();
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, 2);
    PushButton(SDL_BUTTON_LEFT, false, 10, 10);
    app::WaitFrame();
    EXPECT_EQ(app::leftPress, -1);

    app::quitRequested = false;
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    app::WaitFrame();
    EXPECT_TRUE(app::quitRequested);
    app::quitRequested = false;
    app::ResetFrameState();
}

using testenv::ScopedEnv;

TEST(KitStart, WithoutADisplayTheKitRefusesToStartUnlessAskedToRunWindowless) {
    ScopedEnv driver("SDL_VIDEODRIVER"), x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // What SDL itself falls back to here; a machine with a console display
    // (KMS) really has a screen, and then there is nothing to refuse.
    ASSERT_EQ(SDL_VideoInit(nullptr), 0) << SDL_GetError();
    const std::string fallback = SDL_GetCurrentVideoDriver();
    SDL_VideoQuit();
    SDL_Quit();
    if (fallback != "offscreen" && fallback != "dummy")
        GTEST_SKIP() << "SDL found the display driver " << fallback;

    kit::testing::DisableHeadless();
    ::testing::internal::CaptureStderr();
    const int result = kit::Init();
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(kit::IsInitialised());
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
    EXPECT_NE(message.find("DISPLAY is unset"), std::string::npos) << message;
    EXPECT_NE(message.find(fallback), std::string::npos) << message;

    // Asked for by name, the windowless driver is a choice, not a failure.
    setenv("SDL_VIDEODRIVER", fallback.c_str(), 1);
    EXPECT_EQ(kit::Init(), 0);
    kit::End();
    kit::testing::EnableHeadless();
}

}  // namespace
