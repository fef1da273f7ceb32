// Box geometry of scene objects: overlap, nearness and the pointer test.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/game_state.h"
#include "scene/object.h"

namespace {

class Box : public scene::Object {
  public:
    Box(scene::Vec3 p, scene::Vec3 s) {
        pos = p;
        size = s;
    }
    int type() const override { return scene::kTypeImage; }
};

struct PairCase {
    const char* name;
    scene::Vec3 aPos, aSize, bPos, bSize;
    bool expected;
};

TEST(SceneGeometry, OverlapsCountsTouchingFaces) {
    const PairCase cases[] = {
        {"faces touch on x", {0, 0, 0}, {10, 10, 10}, {20, 0, 0}, {10, 10, 10}, true},
        {"one unit apart on x", {0, 0, 0}, {10, 10, 10}, {21, 0, 0}, {10, 10, 10}, false},
        {"faces touch on z", {0, 0, 0}, {10, 10, 10}, {0, 0, -20}, {10, 10, 10}, true},
        {"one unit apart on z", {0, 0, 0}, {10, 10, 10}, {0, 0, -21}, {10, 10, 10}, false},
        {"stacked, touching", {0, 0, 0}, {10, 10, 10}, {0, 10, 0}, {10, 10, 10}, true},
        {"stacked, one apart", {0, 0, 0}, {10, 10, 10}, {0, 11, 0}, {10, 10, 10}, false},
        {"inside", {0, 0, 0}, {10, 10, 10}, {2, 2, 2}, {1, 1, 1}, true},
    };
    for (const auto& c : cases) {
        Box a(c.aPos, c.aSize);
        Box b(c.bPos, c.bSize);
        EXPECT_EQ(a.overlaps(b), c.expected) << c.name;
        EXPECT_EQ(b.overlaps(a), c.expected) << c.name << " (reversed)";
    }
}

TEST(SceneGeometry, NothingOverlapsItself) {
    Box a({0, 0, 0}, {10, 10, 10});
    EXPECT_FALSE(a.overlaps(a));
    Box twin({0, 0, 0}, {10, 10, 10});
    EXPECT_TRUE(a.overlaps(twin));
}

TEST(SceneGeometry, NearWhenSummedGapsBelowTwenty) {
    // a spans x -5..5, y 0..25 (counted as |dy| - (25 + sy)), z -5..5.
    const PairCase cases[] = {
        {"x gap 19", {0, 0, 0}, {5, 25, 5}, {29, 0, 0}, {5, 25, 5}, true},
        {"x gap 20", {0, 0, 0}, {5, 25, 5}, {30, 0, 0}, {5, 25, 5}, false},
        {"x 10 + z 9", {0, 0, 0}, {5, 25, 5}, {20, 0, 19}, {5, 25, 5}, true},
        {"x 10 + z 10", {0, 0, 0}, {5, 25, 5}, {20, 0, 20}, {5, 25, 5}, false},
        {"y gap 19", {0, 0, 0}, {5, 5, 5}, {0, 29, 0}, {5, 5, 5}, true},
        {"y gap 20", {0, 0, 0}, {5, 5, 5}, {0, 30, 0}, {5, 5, 5}, false},
        {"overlap counts no gap", {0, 0, 0}, {5, 25, 5}, {3, 0, 29}, {5, 25, 5}, true},
    };
    for (const auto& c : cases) {
        Box a(c.aPos, c.aSize);
        Box b(c.bPos, c.bSize);
        EXPECT_EQ(a.isNear(b), c.expected) << c.name;
    }
}

TEST(SceneGeometry, UnderPointInsideTheHexagonOnlyNotOnItsEdges) {
    // Box at the origin, 10 each way, scroll (400, 300): the hexagon has its
    // corners at (400,320) (360,300) (360,280) (400,260) (440,280) (440,300).
    Box box({0, 0, 0}, {10, 10, 10});
    struct PointCase {
        int x, y;
        bool expected;
    };
    const PointCase cases[] = {
        {400, 290, true},   // middle
        {439, 290, true},   // inside the vertical band near the right edge
        {440, 290, false},  // on the right edge
        {441, 290, false},  // just right of it
        {400, 319, true},   // just above the bottom corner
        {400, 320, false},  // the bottom corner
        {380, 309, true},   // just above the lower-left edge
        {380, 310, false},  // on the lower-left edge
        {380, 315, false},  // inside the bounding rectangle, outside the hexagon
        {420, 263, false},  // outside near the top-right edge
        {420, 271, true},   // inside the top face
    };
    app::debugOverlay = false;
    for (const auto& c : cases) {
        app::mouseX = c.x;
        app::mouseY = c.y;
        EXPECT_EQ(box.isUnderPoint(400, 300), c.expected) << c.x << ", " << c.y;
    }
}

TEST(SceneGeometry, ProjectionTruncatesTowardZero) {
    EXPECT_EQ(scene::ProjectX(100, 3, 1), 104);
    EXPECT_EQ(scene::ProjectY(100, 3, 0, 0), 98);    // (3 + 0) / 2 = 1
    EXPECT_EQ(scene::ProjectY(100, -3, 0, 0), 102);  // (-3) / 2 = -1, not -2
    EXPECT_EQ(scene::ProjectY(100, 0, 5, 0), 90);
}

TEST(SceneGeometry, DepthValueIsTheDistanceLabel) {
    Box box({7, 3, 11}, {1, 1, 1});
    EXPECT_EQ(box.depthValue(), 7 + 11 - 3 + 100);
}

}  // namespace
