// Back-to-front order of the room's boxes.
#include <gtest/gtest.h>

#include <vector>

#include "scene_test_support.h"

namespace {

using scene::Vec3;
using scene_test::AddBox;
using scene_test::Box;

struct DepthCase {
    const char* name;
    Vec3 aPos, aSize, bPos, bSize;
    int expected;
};

TEST(StageDepth, ComparesBoxes) {
    const DepthCase cases[] = {
        {"only z overlaps: larger x is behind", {30, 0, 0}, {5, 10, 5}, {0, 0, 2}, {5, 10, 5}, 1},
        {"only z overlaps: smaller x is in front",
         {0, 0, 2},
         {5, 10, 5},
         {30, 0, 0},
         {5, 10, 5},
         -1},
        {"only x overlaps: larger z is behind", {0, 0, 30}, {5, 10, 5}, {2, 0, 0}, {5, 10, 5}, 1},
        {"touching faces do not overlap", {10, 0, 0}, {5, 10, 5}, {0, 0, 0}, {5, 10, 5}, 1},
        {"diagonal, both further", {30, 0, 30}, {5, 10, 5}, {0, 0, 0}, {5, 10, 5}, 1},
        {"diagonal, crossed: unorderable", {30, 0, 0}, {5, 10, 5}, {0, 0, 30}, {5, 10, 5}, 0},
        {"stacked, touching: lower first", {0, 0, 0}, {5, 10, 5}, {1, 10, 1}, {5, 10, 5}, 1},
        {"stacked, touching: upper last", {1, 10, 1}, {5, 10, 5}, {0, 0, 0}, {5, 10, 5}, -1},
        {"stacked apart", {0, 20, 0}, {5, 10, 5}, {0, 0, 0}, {5, 10, 5}, -1},
        // Intersecting: px = 5 - 2 = 3, pz = 5 - 2 = 3, py = 10: x decides.
        {"equal x and z penetration", {0, 0, 0}, {5, 10, 5}, {2, 0, -2}, {5, 10, 5}, -1},
        // px = 5 - 1 = 4, pz = 5 - 3 = 2, py = 10: z decides.
        {"least along z", {1, 0, 3}, {5, 10, 5}, {0, 0, 0}, {5, 10, 5}, 1},
        // px = 10, pz = 10, py = 20 / 2 - |(8 + 5) - (0 + 5)| = 2: y decides.
        {"least along y", {0, 8, 0}, {10, 10, 10}, {0, 0, 0}, {10, 10, 10}, -1},
    };
    for (const auto& c : cases) {
        Box a(c.aPos, c.aSize);
        Box b(c.bPos, c.bSize);
        EXPECT_EQ(stage::compareDepth(a, b), c.expected) << c.name;
    }
}

std::vector<int> SortedKeys(const std::vector<std::pair<Vec3, Vec3>>& boxes) {
    auto stage = scene_test::EmptyStage();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        AddBox(*stage, static_cast<int>(i), boxes[i].first, boxes[i].second);
    }
    stage->rebuildDrawOrder();
    return stage->drawOrder;
}

TEST(StageDepth, SortsSmallRooms) {
    EXPECT_EQ(SortedKeys({}), std::vector<int>{});
    EXPECT_EQ(SortedKeys({{{0, 0, 0}, {1, 1, 1}}}), std::vector<int>{0});
    // Two keys that compare as 0 keep their key order, whichever way round.
    EXPECT_EQ(SortedKeys({{{30, 0, 0}, {5, 10, 5}}, {{0, 0, 30}, {5, 10, 5}}}),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(SortedKeys({{{0, 0, 30}, {5, 10, 5}}, {{30, 0, 0}, {5, 10, 5}}}),
              (std::vector<int>{0, 1}));
    // A plain row along x: the furthest first.
    EXPECT_EQ(
        SortedKeys({{{0, 0, 0}, {2, 5, 2}}, {{10, 0, 0}, {2, 5, 2}}, {{20, 0, 0}, {2, 5, 2}}}),
        (std::vector<int>{2, 1, 0}));
}

TEST(StageDepth, ResolvesUnorderedPairsThroughTheirNeighbours) {
    // Pivot is key 2. Keys 0 and 1 cannot be ordered against it, key 3 is
    // behind it. Key 0 cannot be ordered against key 3 either and stays beside
    // the pivot; key 1 is behind key 3 and joins the behind side: 3, 1, 0, 2.
    // The left part then sorts around key 1 to 1, 3, 0.
    const std::vector<std::pair<Vec3, Vec3>> boxes = {
        {{21, 0, 8}, {6, 10, 6}},
        {{19, 0, 12}, {3, 10, 3}},
        {{3, 0, 24}, {3, 10, 1}},
        {{8, 0, 20}, {3, 10, 6}},
    };
    EXPECT_EQ(SortedKeys(boxes), (std::vector<int>{1, 3, 0, 2}));
}

TEST(StageDepth, CopesWithACycle) {
    // 1 is behind 0, 0 is behind 2, and 2 is behind 1: no order satisfies all.
    const std::vector<std::pair<Vec3, Vec3>> boxes = {
        {{15, 0, 12}, {3, 10, 3}},
        {{10, 0, 16}, {8, 10, 3}},
        {{7, 0, 19}, {2, 10, 6}},
    };
    Box a(boxes[0].first, boxes[0].second);
    Box b(boxes[1].first, boxes[1].second);
    Box c(boxes[2].first, boxes[2].second);
    ASSERT_EQ(stage::compareDepth(b, a), 1);
    ASSERT_EQ(stage::compareDepth(a, c), 1);
    ASSERT_EQ(stage::compareDepth(c, b), 1);
    // Pivot 1: key 0 is in front of it, key 2 behind it.
    EXPECT_EQ(SortedKeys(boxes), (std::vector<int>{2, 1, 0}));
}

}  // namespace
