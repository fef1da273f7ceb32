// The bed: its blanket by state and the heroine lying in it, mirrored with it.
#include <gtest/gtest.h>

#include <utility>

#include "kit/kit.h"
#include "scene/picture_objects.h"
#include "scene/startup_assets.h"
#include "scene_test_support.h"

namespace {

using scene_test::SolidGraphic;

constexpr std::int64_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kWhite = 0xffffff;

// Swaps test pictures into the shared tables and puts the loaded ones back after.
class SceneBed : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene_test::PlainHeadlessDrawing());
        savedBlankets_ = scene::bedBlankets;
        savedWakeup_ = std::move(scene::heroineAnimations[scene::kWakeupOutfitEntry]);
        scene::bedBlankets[scene::kBlanket1] = assets::MakeImageRef(SolidGraphic(2, 2, 0, 0, 255));
        scene::bedBlankets[scene::kBlanket2] =
            assets::MakeImageRef(SolidGraphic(2, 2, 255, 255, 255));
        scene::bedBlankets[scene::kBlanket2b] = assets::ImageRef{};
        // Her still at time 0 is red, at 10 green, at 20 red again.
        auto wakeup = std::make_unique<assets::Animation>();
        wakeup->addFrame(SolidGraphic(2, 2, 255, 0, 0), 10);
        wakeup->addFrame(SolidGraphic(2, 2, 0, 255, 0), 10);
        scene::heroineAnimations[scene::kWakeupOutfitEntry] = std::move(wakeup);
    }
    void TearDown() override {
        for (auto& blanket : scene::bedBlankets)
            assets::DeleteImage(blanket);
        scene::bedBlankets = savedBlankets_;
        scene::heroineAnimations[scene::kWakeupOutfitEntry] = std::move(savedWakeup_);
    }
    static void DrawAt(scene::Bed& bed, int x, int y) {
        kit::ClearDrawScreen();
        bed.draw(x, y, 2);
    }

    std::array<assets::ImageRef, 3> savedBlankets_;
    std::unique_ptr<assets::Animation> savedWakeup_;
};

TEST_F(SceneBed, BlanketAndSleeperSitOnEitherSideOfTheAnchor) {
    scene::Bed bed;
    bed.bedState = 4;
    bed.frameCount = 7;  // her still depends on the bed state only
    DrawAt(bed, 300, 200);
    // Blanket 1 centred at (300 + 20, 200 - 12): 318..321 x 186..189.
    EXPECT_EQ(kit::ReadPixel(318, 186), kBlue);
    EXPECT_EQ(kit::ReadPixel(321, 189), kBlue);
    EXPECT_EQ(kit::ReadPixel(322, 189), 0);
    // Her frame at time 10 centred at (300 - 18, 200 - 76): 280..283 x 122..125.
    EXPECT_EQ(kit::ReadPixel(280, 122), kGreen);
    EXPECT_EQ(kit::ReadPixel(283, 125), kGreen);

    bed.turn = true;
    DrawAt(bed, 300, 200);
    EXPECT_EQ(kit::ReadPixel(278, 186), kBlue);  // the blanket 10 picture pixels left
    EXPECT_EQ(kit::ReadPixel(281, 189), kBlue);
    EXPECT_EQ(kit::ReadPixel(316, 122), kGreen);  // she lies 9 to the right
    EXPECT_EQ(kit::ReadPixel(319, 125), kGreen);
    EXPECT_EQ(kit::ReadPixel(280, 122), 0);
}

TEST_F(SceneBed, StateChoosesWhatIsShown) {
    struct Case {
        int state;
        std::int64_t blanket;  // at the unmirrored blanket spot
        std::int64_t sleeper;  // at the unmirrored sleeper spot
    };
    const Case cases[] = {
        {0, 0, 0},         // an empty bed: nothing more
        {1, kBlue, 0},     // as the map leaves it
        {2, kWhite, 0},    // after she got up
        {3, kBlue, kRed},  // time 0
        {5, kBlue, kRed},  // time 20 wraps onto the first frame
        {9, kBlue, 0},     // any other state shows blanket 1
    };
    for (const auto& c : cases) {
        scene::Bed bed;
        bed.bedState = c.state;
        DrawAt(bed, 300, 200);
        EXPECT_EQ(kit::ReadPixel(319, 187), c.blanket) << "state " << c.state;
        EXPECT_EQ(kit::ReadPixel(281, 123), c.sleeper) << "state " << c.state;
    }
}

}  // namespace
