// Monsters: walking at their speed, the search that ends by itself, frames.
#include <gtest/gtest.h>

#include <vector>

#include "scene/enemy.h"
#include "scene_test_support.h"

namespace {

using scene_test::Screen;

// Places a monster at (x, 0, z) with its target on that same spot, so it starts out standing. The
// stage owns it; the raw pointer returned is only for the test to use.
template <typename T>
T* AddEnemy(stage::Stage& stage, int key, int x, int z) {
    auto monster = std::make_unique<T>();
    monster->pos = {x, 0, z};
    monster->target = {x, z};
    T* raw = monster.get();
    stage.putObject(key, std::move(monster));
    return raw;
}

// Runs the given number of control ticks and records x after each one.
std::vector<int> WalkX(scene::Enemy& monster, int frames) {
    std::vector<int> xs;
    for (int i = 0; i < frames; ++i) {
        monster.control(Screen());
        xs.push_back(monster.pos.x);
    }
    return xs;
}

TEST(SceneEnemy, WalksAtItsSpeedWithoutPassingTheTarget) {
    struct Case {
        int speed, targetX;
        std::vector<int> xs;
    };
    // Each tick moves the monster by its speed but clamps at the target. With speed 2 and target 5
    // it goes 2, 4, then only 1 unit to 5, and stays there.
    const Case cases[] = {
        {1, 5, {1, 2, 3, 4, 5, 5}},
        {2, 5, {2, 4, 5, 5}},  // a single unit for the odd last step
        {2, 6, {2, 4, 6, 6}},
        {3, 4, {3, 4, 4}},  // lands on the target instead of passing it
    };
    for (const auto& c : cases) {
        auto stage = scene_test::EmptyStage();
        auto* monster = AddEnemy<scene::Enemy1>(*stage, 1000, 0, 0);
        monster->speed = c.speed;
        monster->target = {c.targetX, 0};
        EXPECT_EQ(WalkX(*monster, static_cast<int>(c.xs.size())), c.xs) << "speed " << c.speed;
        // Direction 3 goes with walking toward larger x. frameCount counts every tick, including
        // those spent standing on the target.
        EXPECT_EQ(monster->direction, 3);
        EXPECT_EQ(monster->frameCount, static_cast<int>(c.xs.size()));
    }
}

TEST(SceneEnemy, StopsWhereTheHeroineBlocksBothAxes) {
    auto stage = scene_test::EmptyStage();
    auto* monster = AddEnemy<scene::Enemy3>(*stage, 1000, 0, 0);  // spans x -6..6
    scene_test::AddBox(*stage, 500, {14, 0, 0}, {5, 25, 5});      // spans x 9..19
    monster->target = {30, 0};
    monster->control(Screen());  // at 2 it spans up to 8, clear of 9
    EXPECT_EQ(monster->pos.x, 2);
    // When blocked, the target is pulled back to the current position, and that is what stops the
    // walking.
    monster->control(Screen());  // at 4 it would reach 10: blocked, and z has nowhere to go
    EXPECT_EQ(monster->pos.x, 2);
    EXPECT_EQ(monster->target, (scene::FloorPoint{2, 0}));
    EXPECT_FALSE(monster->isMoving());
}

TEST(SceneEnemy, SearchEndsAfterTheSouthAnimation) {
    auto stage = scene_test::EmptyStage();
    auto* monster = AddEnemy<scene::Enemy1>(*stage, 1000, 0, 0);
    monster->searchSouth.addFrame(-1, 4);
    monster->searchSouth.addFrame(-1, 6);
    monster->searchWest.addFrame(-1, 30);  // longer, but the south one decides
    // The search is started through the stage by key, not on the monster itself.
    stage->setEnemyState(1000, 1);
    // The search lasts as long as the south animation's total of 4 + 6 = 10 frames. It stays in
    // state 1 for ticks 1 to 9, then the tenth tick returns it to state 0 with the count reset.
    for (int i = 1; i < 10; ++i) {
        monster->control(Screen());
        ASSERT_EQ(monster->state, 1) << "frame " << i;
        ASSERT_EQ(monster->frameCount, i);
    }
    monster->control(Screen());
    EXPECT_EQ(monster->state, 0);
    EXPECT_EQ(monster->frameCount, 0);
}

TEST(SceneEnemy, SearchShowsSouthForDirectionsOneAndThree) {
    scene::Enemy1 monster;
    monster.searchSouth.addFrame(-1, 10);
    monster.searchWest.addFrame(-1, 10);
    monster.state = 1;
    const assets::AnimationFrame* frame = nullptr;
    bool mirror = true;
    const struct {
        int direction;
        const assets::Animation* expected;
    } cases[] = {{1, &monster.searchSouth},
                 {3, &monster.searchSouth},
                 {0, &monster.searchWest},
                 {2, &monster.searchWest}};
    // Directions 1 and 3 give the south search animation and 0 and 2 the west one, and none of
    // these frames is mirrored.
    for (const auto& c : cases) {
        monster.getFrame(frame, mirror, c.direction, 3);
        EXPECT_EQ(frame, &c.expected->frames()[0]) << c.direction;
        EXPECT_FALSE(mirror);
    }
}

TEST(SceneEnemy, WalkFramesGroupByDirectionAndHoldTheFirstWhenStanding) {
    scene::Enemy1 monster;
    for (int i = 0; i < 16; ++i)
        monster.walk.addFrame(-1, 10);
    const auto& frames = monster.walk.frames();
    // Sixteen walk frames form four groups of four, stored in the direction order 1, 2, 0, 3.
    const struct { int direction, first; } groups[] = {{1, 0}, {2, 4}, {0, 8}, {3, 12}};
    const assets::AnimationFrame* frame = nullptr;
    bool mirror = true;
    for (const auto& g : groups) {
        monster.target = {0, 0};  // standing
        monster.getFrame(frame, mirror, g.direction, 25);
        EXPECT_EQ(frame, &frames[g.first]) << g.direction;
        EXPECT_FALSE(mirror);
        // At time 25, with 10-frame steps, the animation is at index 2 within the group.
        monster.target = {9, 0};  // moving: time 25 is the group's third frame
        monster.getFrame(frame, mirror, g.direction, 25);
        EXPECT_EQ(frame, &frames[g.first + 2]) << g.direction;
    }
}

TEST(SceneEnemy, OtherVariantsMirrorDirectionsZeroAndOne) {
    scene::Enemy5 monster;
    monster.front.addFrame(-1, 10);
    monster.front.addFrame(-1, 10);
    monster.back.addFrame(-1, 10);
    const assets::AnimationFrame* frame = nullptr;
    bool mirror = false;
    // For this variant, directions 1 and 2 use the front animation and 0 uses the back one.
    // Directions 0 and 1 come out mirrored.
    monster.getFrame(frame, mirror, 1, 15);  // standing: frame 0 whatever the time
    EXPECT_EQ(frame, &monster.front.frames()[0]);
    EXPECT_TRUE(mirror);
    monster.target = {4, 4};
    monster.getFrame(frame, mirror, 2, 15);
    EXPECT_EQ(frame, &monster.front.frames()[1]);
    EXPECT_FALSE(mirror);
    monster.getFrame(frame, mirror, 0, 15);
    EXPECT_EQ(frame, &monster.back.frames()[0]);
    EXPECT_TRUE(mirror);

    scene::Enemy3 eater;
    eater.eatBack.addFrame(-1, 10);
    eater.state = 1;
    // Enemy3 in state 1 facing direction 3 shows its eating-from-behind animation, unmirrored.
    eater.getFrame(frame, mirror, 3, 0);
    EXPECT_EQ(frame, &eater.eatBack.frames()[0]);
    EXPECT_FALSE(mirror);
}

}  // namespace
