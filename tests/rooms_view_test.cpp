// The bedroom as the game draws it, with a solid stand-in of the heroine at
// each place where the scripts make her stand or sit while her lines play: no
// piece of furniture may cover most of her there.
#include <gtest/gtest.h>

#include <memory>

#include "app_temp_dir.h"
#include "kit/kit.h"
#include "scene/picture_objects.h"
#include "scene_test_support.h"
#include "stage/stage.h"

namespace {

// Her sprite frame: 46 x 50 pixels with the feet on (23, 45), shown at twice
// the size; the stand-in fills the whole frame.
constexpr int kFrameW = 46, kFrameH = 50;
constexpr long kStandIn = 0xff00ff;

struct Spot {
    int x, z;
    const char* when;
};

class RoomsView : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(scene_test::PlainHeadlessDrawing()); }

    // Share of the stand-in's pixels left visible at (x, z) in the map's room.
    static double VisibleShare(const char* map, int x, int z) {
        stage::Stage room(map);
        auto standIn = std::make_unique<scene::ImageObject>("data\\images\\object\\dummy.png");
        assets::DeleteImage(standIn->picture);
        standIn->picture = scene_test::SolidPicture(kFrameW, kFrameH, 255, 0, 255);
        standIn->pos = {x, 0, z};
        standIn->size = {5, 25, 5};
        standIn->base = {23, 45};
        room.putObject(600, std::move(standIn));
        room.rebuildDrawOrder();
        room.bright = {255, 255, 255};
        // Her feet at the middle of the screen, a little below.
        room.baseX = 400 - 2 * (x - z);
        room.baseY = 330 + (x + z);
        kit::ClearDrawScreen();
        room.draw(scene_test::Screen(), false, false);
        int seen = 0;
        for (int py = 330 - 2 * 45; py < 330 - 2 * 45 + 2 * kFrameH; ++py) {
            for (int px = 400 - 2 * 23; px < 400 - 2 * 23 + 2 * kFrameW; ++px)
                seen += kit::ReadPixel(px, py) == kStandIn ? 1 : 0;
        }
        return static_cast<double>(seen) / (4 * kFrameW * kFrameH);
    }

  private:
    testdir::InGameDir inGame_;
};

TEST_F(RoomsView, SheIsInSightWhereverTheScenesMakeHerSpeak) {
    struct Place {
        const char* map;
        Spot spot;
    };
    const Place places[] = {
        {"data\\stages\\1.mls", {50, 90, "waking at night"}},
        {"data\\stages\\1.mls", {60, 90, "getting up at night"}},
        {"data\\stages\\1.mls", {140, 34, "seated, first morning"}},
        {"data\\stages\\1.mls", {135, 34, "standing, first and fourth mornings"}},
        {"data\\stages\\1.mls", {115, 88, "at the laptop"}},
        {"data\\stages\\1.mls", {115, 87, "up from the laptop"}},
        {"data\\stages\\1.mls", {100, 87, "a few steps from the laptop"}},
        {"data\\stages\\1.mls", {102, 86, "third morning, by the laptop"}},
        {"data\\stages\\1.mls", {35, 140, "second and third mornings"}},
        {"data\\stages\\1.mls", {116, 131, "third morning, behind the table"}},
        {"data\\stages\\1.mls", {125, 156, "third morning, by the desk"}},
        {"data\\stages\\1.mls", {107, 134, "fourth morning"}},
        {"data\\stages\\1.mls", {135, 134, "fifth morning"}},
        {"data\\stages\\2.mls", {70, 120, "waking, third and fourth nights"}},
        {"data\\stages\\2.mls", {80, 120, "getting up, third and fourth nights"}},
        {"data\\stages\\3.mls", {124, 114, "waking, fifth night"}},
        {"data\\stages\\3.mls", {134, 114, "beside the eye, fifth night"}},
    };
    for (const Place& place : places) {
        EXPECT_GE(VisibleShare(place.map, place.spot.x, place.spot.z), 0.8)
            << place.map << ": " << place.spot.when << " at (" << place.spot.x << ", "
            << place.spot.z << ")";
    }
}

TEST_F(RoomsView, TheCheckSeesFurnitureInFront) {
    // Right behind the tall closet in the corner she must count as covered.
    EXPECT_LT(VisibleShare("data\\stages\\1.mls", 176, 44), 0.5);
}

// The two narrow gaps of the first nights: crouched there she is flanked on
// both sides, within a few units, by something drawn in the room (a piece of
// furniture or a front wall), not by open floor or an invisible edge.
TEST_F(RoomsView, EachGapIsANarrowSlotBetweenDrawnThings) {
    struct Gap {
        int x, z;
    };
    const Gap gaps[] = {{0, 25}, {147, 159}};
    constexpr int kHalf = 5, kSlack = 4;
    stage::Stage room("data\\stages\\1.mls");
    for (const Gap& gap : gaps) {
        bool left = false, right = false;
        for (const auto& [key, object] : room.objects) {
            auto* drawn = dynamic_cast<scene::ImageObject*>(object.get());
            if (drawn == nullptr || drawn->picture.width <= 1)
                continue;
            const auto& p = object->pos;
            const auto& s = object->size;
            if (p.z + s.z <= gap.z - kHalf || p.z - s.z >= gap.z + kHalf)
                continue;
            const int nearEdge = p.x + s.x, farEdge = p.x - s.x;
            left |= nearEdge <= gap.x - kHalf && nearEdge >= gap.x - kHalf - kSlack;
            right |= farEdge >= gap.x + kHalf && farEdge <= gap.x + kHalf + kSlack;
        }
        EXPECT_TRUE(left && right) << "gap at (" << gap.x << ", " << gap.z << ")";
    }
}

}  // namespace
