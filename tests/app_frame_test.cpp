/*
 * Checks the frame-level helpers: the two fade kinds of app::BrightFade, the pushed blend and
 * bright draw states, the per-frame press counter, the debug text lines, the frame rate before any
 * sample, and the dropping of a pending screen switch. Each fade test sets bright, starts a fade
 * with startFade or startWholeFade, reads the brightStep it chose, then calls stepFade once per
 * frame and checks bright.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "kit_fixture.h"

namespace {

// A screen's fade steps by (target - current) / frames truncated toward zero
// for each of its frames, and stands on the target from the frame after.
TEST(AppFade, ScreenFadeStepsByTheTruncatedQuotientAndLandsAfterItsFrames) {
    struct Case {
        const char* name;
        app::Rgb from, to;
        int frames;
        app::Rgb step;
    };
    // Title fade-in is 255 / 40 = 6.375, truncated to 6, so bright reads 240 after frame 40 and
    // 255 on frame 41; -255 / 60 = -4.25 truncates toward zero to -4; in the last case 20 / 30
    // gives 0, so nothing moves for 30 frames.
    const Case cases[] = {
        {"title fade-in", {0, 0, 0}, {255, 255, 255}, 40, {6, 6, 6}},
        {"cut-in to black", {255, 255, 255}, {0, 0, 0}, 60, {-4, -4, -4}},
        {"red tint to black", {250, 130, 130}, {0, 0, 0}, 60, {-4, -2, -2}},
        {"mixed channels", {0, 100, 200}, {10, 90, 200}, 3, {3, -3, 0}},
        {"shorter than its frames", {0, 0, 0}, {20, 0, 0}, 30, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::BrightFade fade;
        fade.bright = c.from;
        fade.startFade(c.to, c.frames);
        EXPECT_EQ(fade.brightStep, c.step);
        for (int frame = 1; frame <= c.frames; ++frame) {
            fade.stepFade();
            // ASSERT stops the case at the first frame off the straight line, so one bad step is
            // not reported again for every later frame.
            ASSERT_EQ(fade.bright,
                      (app::Rgb{c.from.r + frame * c.step.r, c.from.g + frame * c.step.g,
                                c.from.b + frame * c.step.b}))
                << "frame " << frame;
        }
        // The frame after the last lands on the target, however far short the truncated steps left
        // it; the second check shows it stays there.
        for (int frame = c.frames + 1; frame <= c.frames + 2; ++frame) {
            fade.stepFade();
            EXPECT_EQ(fade.bright, c.to) << "frame " << frame;
        }
    }
}

// The room's fade is whole when its frames are spent: after exactly `frames`
// steps it stands on the target, and every step before moves toward it by the
// same amount (the last may be shorter), never past it.
TEST(AppFade, WholeFadeReachesItsTargetWithinTheFramesGiven) {
    struct Case {
        const char* name;
        app::Rgb from, to;
        int frames;
        app::Rgb step;
    };
    // These steps are the quotient's size rounded up whenever it leaves a remainder: 255 / 40 =
    // 6.375 gives 7, 5 / 90 gives 1, while 240 / 60 = 4 divides exactly and stays 4.
    const Case cases[] = {
        {"up from black", {0, 0, 0}, {255, 255, 255}, 40, {7, 7, 7}},
        {"down to black", {160, 160, 170}, {0, 0, 0}, 60, {-3, -3, -3}},
        {"mixed channels", {0, 100, 200}, {10, 90, 200}, 3, {4, -4, 0}},
        {"long and slight", {250, 130, 130}, {255, 255, 255}, 90, {1, 2, 2}},
        {"short", {255, 255, 255}, {0, 0, 0}, 1, {-255, -255, -255}},
        {"even split", {0, 0, 0}, {240, 120, 60}, 60, {4, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::BrightFade fade;
        fade.bright = c.from;
        fade.startWholeFade(c.to, c.frames);
        EXPECT_EQ(fade.brightStep, c.step);
        app::Rgb previous = c.from;
        // A frame before the last may move by the full step or already sit on the target: up from
        // black, 7 * 37 = 259 would pass 255, so frame 37 stops at 255.
        for (int frame = 1; frame < c.frames; ++frame) {
            fade.stepFade();
            const auto moved = [&](int before, int now, int step, int target) {
                return now == before + step || now == target;
            };
            ASSERT_TRUE(moved(previous.r, fade.bright.r, c.step.r, c.to.r) &&
                        moved(previous.g, fade.bright.g, c.step.g, c.to.g) &&
                        moved(previous.b, fade.bright.b, c.step.b, c.to.b))
                << "frame " << frame;
            previous = fade.bright;
        }
        fade.stepFade();
        EXPECT_EQ(fade.bright, c.to) << "after " << c.frames << " frames";
        fade.stepFade();
        EXPECT_EQ(fade.bright, c.to);
    }
}

// Zero and negative frame counts leave brightStep at zero and bright at its default black until
// the next stepFade, which jumps straight to the target.
TEST(AppFade, WithoutFramesEitherFadeLandsOnTheNextStep) {
    for (bool whole : {false, true}) {
        for (int frames : {0, -5}) {
            SCOPED_TRACE(testing::Message() << (whole ? "whole" : "screen") << ", " << frames);
            app::BrightFade fade;
            if (whole)
                fade.startWholeFade({255, 0, 0}, frames);
            else
                fade.startFade({255, 0, 0}, frames);
            EXPECT_EQ(fade.brightStep, (app::Rgb{0, 0, 0}));
            EXPECT_EQ(fade.bright, (app::Rgb{0, 0, 0}));
            fade.stepFade();
            EXPECT_EQ(fade.bright, (app::Rgb{255, 0, 0}));
        }
    }
}

// A step rounded up reaches the target before the frames run out and then
// holds there instead of overshooting.
TEST(AppFade, WholeFadeHoldsOnTheTargetOnceReached) {
    app::BrightFade fade;
    fade.bright = {160, 160, 160};
    // The step is -3 (160 / 60 = 2.67 rounded up); 53 steps leave 1, so the 54th would reach -2
    // and is held at 0 instead.
    fade.startWholeFade({0, 0, 0}, 60);
    for (int frame = 1; frame <= 54; ++frame)
        fade.stepFade();
    EXPECT_EQ(fade.bright, (app::Rgb{0, 0, 0}));
    for (int frame = 55; frame <= 60; ++frame) {
        fade.stepFade();
        EXPECT_EQ(fade.bright, (app::Rgb{0, 0, 0})) << frame;
    }
}

// A screen fade started over a whole one of the same owner is a plain one.
TEST(AppFade, EachFadeStepsByItsOwnArithmetic) {
    app::BrightFade fade;
    fade.startWholeFade({255, 255, 255}, 40);
    fade.stepFade();
    EXPECT_EQ(fade.bright, (app::Rgb{7, 7, 7}));
    // startFade takes bright where the whole fade left it: (255 - 7) / 40 = 6.2 truncates to 6, so
    // 40 steps reach 7 + 240 = 247 and only the 41st lands on 255.
    fade.startFade({255, 255, 255}, 40);
    EXPECT_EQ(fade.brightStep, (app::Rgb{6, 6, 6}));
    for (int frame = 1; frame <= 40; ++frame)
        fade.stepFade();
    EXPECT_EQ(fade.bright, (app::Rgb{247, 247, 247}));
    fade.stepFade();
    EXPECT_EQ(fade.bright, (app::Rgb{255, 255, 255}));
}

// What a pushed draw state does to a white box drawn over black, read back
// as its grey level.
class AppDrawStack : public KitTest {
  protected:
    // Draws the white box afresh and reads one pixel inside it; only the low byte is kept, and the
    // tests keep all channels equal so that byte stands for the grey.
    static long Grey() {
        kit::ClearDrawScreen();
        kit::DrawBox(0, 0, 8, 8, kit::MakeColour(255, 255, 255), true);
        return kit::ReadPixel(2, 2) & 0xff;
    }
};

// Alpha 127 over black gives about 127, the tolerance of 1 allowing for rounding in the blend;
// each pop must bring back the level pushed below it.
TEST_F(AppDrawStack, PushesTakeEffectAndPopsRestoreTheStateBelow) {
    app::PushDrawBlendMode(kit::kBlendAlpha, 127);
    EXPECT_NEAR(Grey(), 127, 1);
    app::PushDrawBlendMode(kit::kBlendAlpha, 64);
    EXPECT_NEAR(Grey(), 64, 1);
    app::PopDrawBlendMode();
    EXPECT_NEAR(Grey(), 127, 1);
    app::PopDrawBlendMode();
    EXPECT_EQ(Grey(), 255);
    app::PopDrawBlendMode();  // popping an empty stack keeps the default
    EXPECT_EQ(Grey(), 255);

    app::PushDrawBright(100, 100, 100);
    EXPECT_NEAR(Grey(), 100, 1);
    app::PushDrawBright(200, 200, 200);
    EXPECT_NEAR(Grey(), 200, 1);
    app::PopDrawBright();
    EXPECT_NEAR(Grey(), 100, 1);
    app::PopDrawBright();
    EXPECT_EQ(Grey(), 255);
}

TEST(AppInput, PressCounterOverPressHoldAndRelease) {
    // Held for three frames, released for three, pressed again.
    const bool down[] = {false, true, true, true, false, false, false, true, true, false};
    // A positive count is frames held, a negative one frames released; each change of state
    // restarts at 1 or -1, and starting from 0 with the key up gives -1.
    const int expected[] = {-1, 1, 2, 3, -1, -2, -3, 1, 2, -1};
    int counter = 0;
    for (std::size_t i = 0; i < std::size(down); ++i) {
        counter = app::NextPressCount(counter, down[i]);
        EXPECT_EQ(counter, expected[i]) << "frame " << i;
    }
    EXPECT_EQ(app::NextPressCount(0, true), 1);
    // At the int limits the count stays put instead of wrapping to the other sign.
    EXPECT_EQ(app::NextPressCount(INT32_MIN, false), INT32_MIN);
    EXPECT_EQ(app::NextPressCount(INT32_MAX, true), INT32_MAX);
}

TEST(AppDebug, LinesAreFormattedAndCut) {
    app::ResetFrameState();
    app::AddDebugLine("FPS = %d", 30);
    // 300 characters are formatted, but the stored line is cut to 255.
    app::AddDebugLine("%s", std::string(300, 'x').c_str());
    ASSERT_EQ(app::DebugLines().size(), 2u);
    EXPECT_EQ(app::DebugLines()[0], "FPS = 30");
    EXPECT_EQ(app::DebugLines()[1], std::string(255, 'x'));
    app::ResetFrameState();
    EXPECT_TRUE(app::DebugLines().empty());
}

TEST(AppFps, TargetBeforeAnySample) {
    app::ResetFrameState();
    // With no frame timed yet the reported rate is 30.
    EXPECT_EQ(app::GetFps(), 30);
}

// A screen that records its own destruction.
class Marker : public app::GameState {
  public:
    Marker(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Marker() override { log_.push_back("destroyed " + name_); }
    void draw() override {}
    void update() override {}

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(AppSwitch, SecondRequestDropsTheFirst) {
    std::vector<std::string> log;
    app::RequestSwitch(std::make_unique<Marker>(log, "first"));
    // A second request destroys the pending first screen at once rather than keeping both.
    app::RequestSwitch(std::make_unique<Marker>(log, "second"));
    EXPECT_EQ(log, std::vector<std::string>{"destroyed first"});
    // nextState holds the second Marker, which writes to the local log when destroyed; resetting
    // it here does so while log still lives.
    app::nextState.reset();
}

}  // namespace
