// The cut-in, blood, bath and fatality-figure events.

#include "events/effects.h"

#include <gtest/gtest.h>

#include <memory>

#include "assets/registries.h"
#include "kit/kit.h"
#include "scene/picture_objects.h"
#include "scene_test_support.h"
#include "screens/mirelune.h"
#include "stage/stage.h"
#include "story_support.h"

namespace {

// Remembers the first queue step in which it ran.
class Probe : public events::Event {
  public:
    // Records the step only on its first run, so ranAt must start negative. The step is read
    // through a pointer, so it gives the loop's current count.
    explicit Probe(int* ranAt, const int* step) : ranAt_(ranAt), step_(step) {}
    void update(events::GameContext&) override {
        if (*ranAt_ < 0)
            *ranAt_ = *step_;
    }

  private:
    int* ranAt_;
    const int* step_;
};

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        story_test::EnsureHeadlessKit();
        screen = std::make_unique<screens::Mirelune>();
        screen->setStage(std::make_unique<stage::Stage>("data\\stages\\none.mls"));
    }
    std::unique_ptr<screens::Mirelune> screen;
};

// Step numbers start at 1. The sound must not play at step 5 and must play at step 6, checked only
// where an audio device exists. A 60-frame fade to black is set at step 41, and the queue is held
// until the Probe runs at step 111. The expected fade steps match each channel's distance to zero
// divided by 60 in whole numbers: 255 / 60 gives 4, while 200 / 60 and 100 / 60 give 3 and 1.
TEST_F(EffectsTest, CutInPlaysTheSoundFadesAndHoldsBackTheQueue) {
    const story_test::TempFolder folder("cut-in");
    story_test::WriteSilentWav(folder / "found.wav");
    const int sound = kit::LoadSound((folder / "found.wav").string().c_str(), 3);
    ASSERT_NE(sound, -1);
    // The original sound slot is kept so it can be put back at the end for later tests.
    const assets::SoundEntry saved = assets::sounds[2];
    assets::sounds[2] = {sound, 255};

    screen->bright = {255, 255, 255};
    screen->stage->bright = {200, 100, 0};
    int ranAt = -1;
    int step = 0;
    screen->events.push(std::make_unique<ev::EffectToFatality>(6));
    screen->events.push(std::make_unique<Probe>(&ranAt, &step));

    for (step = 1; step <= 111; ++step) {
        screen->events.run(*screen);
        if (step == 5) {
            EXPECT_FALSE(kit::IsSoundPlaying(sound));
        }
        if (step == 6 && kit::HasAudioDevice()) {
            EXPECT_TRUE(kit::IsSoundPlaying(sound));
        }
        if (step == 40) {
            EXPECT_EQ(screen->brightFrames, 0);
        }
        if (step == 41) {
            EXPECT_EQ(screen->brightFrames, 60);
            EXPECT_EQ(screen->brightStep, (app::Rgb{-4, -4, -4}));
            EXPECT_EQ(screen->stage->brightFrames, 60);
            EXPECT_EQ(screen->stage->brightStep, (app::Rgb{-3, -1, 0}));
            EXPECT_EQ(screen->stage->targetBright, (app::Rgb{0, 0, 0}));
        }
        if (step == 109) {
            EXPECT_FALSE(screen->events.active().empty());
        }
        if (step == 110) {
            EXPECT_EQ(ranAt, -1);
        }
    }
    EXPECT_EQ(ranAt, 111) << "the next event starts in the frame after the cut-in ends";
    EXPECT_TRUE(screen->events.isEmpty());

    kit::StopSound(sound);
    kit::DeleteSound(sound);
    assets::sounds[2] = saved;
}

// A white 100 x 100 picture stands in for common image 6, and that slot is restored at the end. At
// counter 8, only the strip below the black box shows the picture, and the picture starts at x 60,
// so x 30 stays black. At counter 10 the whole picture is shown.
TEST_F(EffectsTest, CutInIsUncoveredFromTheBottomRight) {
    // A white 100 x 100 cut-in picture drawn at (60, 0).
    const int work = kit::MakeWorkImage(100, 100);
    kit::FillWorkImage(work, 255, 255, 255, 255);
    const assets::ImageRef saved = assets::commonImages[6];
    assets::commonImages[6] = assets::MakeImageRef(kit::MakeGraphicFromWorkImage(work));
    kit::DeleteWorkImage(work);

    ev::EffectToFatality cutIn(6);
    cutIn.counter = 8;  // the black box still covers (0, 0)-(160, 96)
    kit::ClearDrawScreen();
    cutIn.draw(*screen);
    EXPECT_EQ(kit::ReadPixel(100, 50), 0x000000) << "under the shrinking box";
    EXPECT_EQ(kit::ReadPixel(100, 98), 0xffffff) << "picture below the box";
    EXPECT_EQ(kit::ReadPixel(30, 98), 0x000000) << "left of the picture";
    EXPECT_EQ(kit::ReadPixel(500, 300), 0x000000) << "the rest of the window is black";

    cutIn.counter = 10;
    kit::ClearDrawScreen();
    cutIn.draw(*screen);
    EXPECT_EQ(kit::ReadPixel(61, 1), 0xffffff) << "fully uncovered";

    assets::DeleteImage(assets::commonImages[6]);
    assets::commonImages[6] = saved;
}

// Alpha climbs over 60 counts, so 30 gives 255 * 30 / 60 = 127. It holds at 255 until 180, then
// falls to 0 at 240, so 200 gives 255 * 40 / 60 = 170. The effect counts as finished only from 241
// on.
TEST(Effects, BathFadesInHoldsAndFadesOut) {
    struct Case {
        int counter;
        int alpha;
    };
    for (const Case c : {Case{0, 0},
                         {30, 127},
                         {59, 250},
                         {60, 255},
                         {180, 255},
                         {200, 170},
                         {240, 0},
                         {241, 0}}) {
        EXPECT_EQ(ev::BathEffect::AlphaAt(c.counter), c.alpha) << "counter " << c.counter;
    }
    ev::BathEffect bath;
    bath.counter = 240;
    EXPECT_FALSE(bath.isFinished());
    bath.counter = 241;
    EXPECT_TRUE(bath.isFinished());
    EXPECT_TRUE(bath.canStartNext());
}

// Over black, the white frame's blue channel equals the opacity it was drawn with, within 1. The
// small box drawn afterwards shows that full opacity is restored after the effect.
TEST_F(EffectsTest, BathIsDrawnWithItsFadingOpacity) {
    // One white frame over a black screen: the pixel read back is the opacity.
    ev::BathEffect bath;
    bath.animation.release();
    bath.animation.addFrame(scene_test::SolidGraphic(20, 20, 255, 255, 255), 300);

    const int cx = screen->VIEW_PX + screen->VIEW_SX / 2;
    const int cy = screen->VIEW_PY + screen->VIEW_SY / 2;
    struct Case {
        int counter;
        int grey;
    };
    for (const Case c : {Case{0, 0}, {30, 127}, {120, 255}, {200, 170}, {240, 0}}) {
        bath.counter = c.counter;
        kit::ClearDrawScreen();
        bath.draw(*screen);
        const long pixel = kit::ReadPixel(cx, cy);
        EXPECT_NEAR(pixel & 0xff, c.grey, 1) << "counter " << c.counter;
        // Whatever is drawn after the effect is opaque again.
        kit::DrawBox(0, 0, 4, 4, kit::MakeColour(255, 255, 255), true);
        EXPECT_EQ(kit::ReadPixel(1, 1), 0xffffff) << "counter " << c.counter;
    }
}

// With three 10-tick frames, time 30 and anything later stays on the last frame instead of
// wrapping back to the start. An empty animation gives nullptr. A blood effect lets the next event
// start at once, but counts as finished only when cancelled.
TEST(Effects, BloodHoldsOnItsLastFrame) {
    assets::Animation blood;
    blood.addFrame(-1, 10);
    blood.addFrame(-1, 10);
    blood.addFrame(-1, 10);
    const auto& frames = blood.frames();
    struct Case {
        int time;
        int frame;
    };
    for (const Case c : {Case{0, 0}, {9, 0}, {10, 1}, {26, 2}, {29, 2}, {30, 2}, {500, 2}}) {
        EXPECT_EQ(ev::FrameWithoutLoop(blood, c.time), &frames[c.frame]) << "time " << c.time;
    }
    EXPECT_EQ(ev::FrameWithoutLoop(assets::Animation(), 5), nullptr);

    ev::BloodEffect effect(26);
    EXPECT_TRUE(effect.canStartNext());
    EXPECT_FALSE(effect.isFinished());
    effect.cancelled = true;
    EXPECT_TRUE(effect.isFinished());
}

// Turned and straight figures of kind 0 differ in base x, 88 against 67. Kind 5 carries its own
// position, kind 1 keeps the defaults, and kinds 13 and -1 give no figure. Through the queue, the
// second figure with id 2500 replaces the first and is tied to the screen's stage, while kind 13
// adds nothing under 2501.
TEST_F(EffectsTest, FatalityFigureTakesItsKindAndReplacesTheOldOne) {
    auto turned = ev::AddFatalityObject::MakeFigure(0, true);
    auto straight = ev::AddFatalityObject::MakeFigure(0, false);
    ASSERT_TRUE(turned && straight);
    EXPECT_EQ(turned->base, (scene::Vec2{88, 100}));
    EXPECT_EQ(straight->base, (scene::Vec2{67, 100}));
    EXPECT_EQ(turned->size, (scene::Vec3{11, 16, 11}));
    EXPECT_TRUE(turned->turn);

    auto placed = ev::AddFatalityObject::MakeFigure(5, false);
    EXPECT_EQ(placed->pos, (scene::Vec3{71, 0, 159}));
    auto plain = ev::AddFatalityObject::MakeFigure(1, false);
    EXPECT_EQ(plain->size, (scene::Vec3{10, 10, 10})) << "defaults kept";
    EXPECT_EQ(ev::AddFatalityObject::MakeFigure(13, false), nullptr);
    EXPECT_EQ(ev::AddFatalityObject::MakeFigure(-1, false), nullptr);

    screen->events.push(std::make_unique<ev::AddFatalityObject>(2500, 0, true));
    screen->events.push(std::make_unique<ev::AddFatalityObject>(2500, 2, false));
    screen->events.push(std::make_unique<ev::AddFatalityObject>(2501, 13, false));
    screen->events.run(*screen);
    const scene::Object* figure = screen->stage->findObject(2500);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->base, (scene::Vec2{89, 121})) << "only the second figure is left";
    EXPECT_EQ(figure->stage, screen->stage.get());
    EXPECT_EQ(screen->stage->findObject(2501), nullptr);
}

}  // namespace
