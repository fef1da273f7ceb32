// The heroine: poses, walking one axis at a time, and turning.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "scene/heroine.h"
#include "scene_test_support.h"

namespace {

using scene::Heroine;
using scene_test::AddBox;
using scene_test::Screen;

// Hands the heroine to the stage under Heroine::kKey, so the stage owns her from then on. The raw
// pointer is taken before the move, since `her` is empty afterwards, and stays valid only while
// the stage lives.
Heroine* AddHeroine(stage::Stage& stage, int x, int z) {
    auto her = std::make_unique<Heroine>();
    her->pos = {x, 0, z};
    Heroine* raw = her.get();
    stage.putObject(Heroine::kKey, std::move(her));
    return raw;
}

// From (10, 10) to (13, 20) the gaps are 3 in x and 10 in z, so x is walked first. No step is
// longer than 2. Direction 3 means she is moving along +x and 0 means along +z; state 2 is walking
// and 1 is standing.
TEST(SceneHeroine, WalksTheShorterAxisFirstFrameByFrame) {
    auto stage = scene_test::EmptyStage();
    Heroine* her = AddHeroine(*stage, 10, 10);
    her->walkTo(13, 20);
    struct Step {
        int x, z, state, direction;
    };
    // x has 3 to go against z's 10: x moves 2 then 1, then z in steps of 2;
    // she arrives with the last step and stands from that same frame.
    const Step steps[] = {{12, 10, 2, 3}, {13, 10, 2, 3}, {13, 12, 2, 0}, {13, 14, 2, 0},
                          {13, 16, 2, 0}, {13, 18, 2, 0}, {13, 20, 1, 0}};
    int frame = 0;
    for (const auto& s : steps) {
        her->control(Screen());
        ++frame;
        EXPECT_EQ(her->pos.x, s.x) << "frame " << frame;
        EXPECT_EQ(her->pos.z, s.z) << "frame " << frame;
        EXPECT_EQ(her->state, s.state) << "frame " << frame;
        EXPECT_EQ(her->direction, s.direction) << "frame " << frame;
    }
    // Standing began on the last frame of the loop. The pose change reset frameCount, and that
    // frame was then counted once. One more frame with nothing to walk to leaves her in place and
    // makes the count 2.
    EXPECT_EQ(her->frameCount, 1);
    her->control(Screen());
    EXPECT_EQ(her->pos, (scene::Vec3{13, 0, 20}));
    EXPECT_EQ(her->frameCount, 2);
}

// The walk has no z part, so once x is blocked there is no other axis to try.
TEST(SceneHeroine, GivesUpAtOnceWhenHerOnlyAxisIsBlocked) {
    auto stage = scene_test::EmptyStage();
    Heroine* her = AddHeroine(*stage, 0, 0);
    // She spans x -5..5; a step of 2 would touch the wall's face at x = 7.
    AddBox(*stage, 0, {12, 0, 0}, {5, 30, 30});
    her->walkTo(10, 0);
    her->control(Screen());
    EXPECT_EQ(her->pos, (scene::Vec3{0, 0, 0}));
    // Her target is set to the point where she stands, so later frames do not try the blocked step
    // again.
    EXPECT_EQ(her->target, (scene::FloorPoint{0, 0}));
    EXPECT_EQ(her->state, 1);
    EXPECT_EQ(her->frameCount, 1);
}

// x is the shorter gap (3 against 20), so it is tried first. The wall refuses it, and on that same
// frame she takes a step of 2 along z instead, still walking.
TEST(SceneHeroine, SlidesAlongTheOtherAxisWhenBlocked) {
    auto stage = scene_test::EmptyStage();
    Heroine* her = AddHeroine(*stage, 0, 0);
    AddBox(*stage, 0, {12, 0, 0}, {5, 30, 5});  // blocks x, z is free
    her->walkTo(3, 20);
    her->control(Screen());
    EXPECT_EQ(her->pos, (scene::Vec3{0, 0, 2}));
    EXPECT_EQ(her->direction, 0);
    EXPECT_EQ(her->state, 2);
}

// The globally shared quit flag is cleared before the call and again after it, so no other test
// sees the value this one set. A heroine with no stage asks to quit, does not move, and still
// counts the frame.
TEST(SceneHeroine, ReportsAMissingStageAndStaysPut) {
    Heroine her;
    her.walkTo(10, 10);
    app::quitRequested = false;
    her.control(Screen());
    EXPECT_TRUE(app::quitRequested);
    EXPECT_EQ(her.pos, (scene::Vec3{0, 0, 0}));
    EXPECT_EQ(her.frameCount, 1);
    app::quitRequested = false;
}

TEST(SceneHeroine, StateSetsTheAnchorAndWalkingResetsIt) {
    struct Case {
        int state;
        scene::Vec2 base;
    };
    const Case cases[] = {{1, {23, 45}},  {8, {25, 52}},  {21, {23, 45}}, {22, {78, 91}},
                          {24, {78, 91}}, {25, {35, 52}}, {26, {35, 52}}};
    for (const auto& c : cases) {
        Heroine her;
        // frameCount starts at 9 so that setState's reset to 0 can be seen.
        her.frameCount = 9;
        her.setState(c.state);
        EXPECT_EQ(her.base, c.base) << c.state;
        EXPECT_EQ(her.frameCount, 0);
    }
    // State 8 moves the anchor to {25, 52}. Both walkTo and stop bring it back to {23, 45}, the
    // anchor of state 1. stop also sets the target to her own floor point (x, z).
    Heroine her;
    her.setState(8);
    her.walkTo(4, 5);
    EXPECT_EQ(her.base, (scene::Vec2{23, 45}));
    EXPECT_EQ(her.state, 2);
    her.setState(8);
    her.pos = {7, 0, 9};
    her.stop();
    EXPECT_EQ(her.base, (scene::Vec2{23, 45}));
    EXPECT_EQ(her.target, (scene::FloorPoint{7, 9}));
    EXPECT_EQ(her.state, 1);
}

// The heroine stands at the origin, so the box position is the offset. The larger of |dx| and |dz|
// picks the axis, and a tie goes to x. On x, 3 faces +x and 2 covers everything else, so (0, 0)
// gives 2 and (3, 3) gives 3.
TEST(SceneHeroine, FacesTheLongerAxisAndXOnTies) {
    struct Case {
        int dx, dz, direction;
    };
    const Case cases[] = {{1, 5, 0},  {1, -5, 1}, {0, 0, 2}, {3, 3, 3},
                          {-3, 3, 2}, {5, -1, 3}, {-5, 1, 2}};
    for (const auto& c : cases) {
        Heroine her;
        scene_test::Box thing({c.dx, 0, c.dz}, {1, 1, 1});
        her.faceTowards(thing);
        EXPECT_EQ(her.direction, c.direction) << c.dx << ", " << c.dz;
    }
}

TEST(SceneHeroine, PosesPickTheirAnimationAndFrames) {
    struct Case {
        int state, direction;
        bool outfit, putOff;
        scene::HeroineFrameChoice expected;
    };
    // In each expected triple the fields are entry, first and last. -1 leaves that part open: {-1,
    // -1, -1} for state 27 means no animation was found.
    const Case cases[] = {
        {1, 1, true, false, {1, 0, 1}},    // standing, front picture set
        {1, 0, true, false, {2, 0, 1}},    // standing, back
        {2, 2, true, false, {1, -1, -1}},  // walking, whole animation
        {1, 2, false, true, {3, 0, 1}},    // no outfit, put-off: front frame 0 ...
        {1, 3, false, true, {3, 4, 5}},    // ... and back frame 4
        {2, 3, false, false, {0, 4, 8}},   {3, 1, false, true, {11, -1, -1}},
        {3, 0, true, true, {7, -1, -1}},  // the outfit flag is asked first
        {4, 3, true, false, {8, -1, -1}},  {6, 1, false, false, {9, -1, -1}},
        {7, 1, false, true, {12, -1, -1}}, {9, 0, false, false, {13, 3, 6}},
        {11, 1, false, false, {17, 0, 1}}, {13, 1, true, false, {19, -1, -1}},
        {19, 1, true, false, {22, 2, -1}}, {21, 1, true, false, {23, 5, 12}},
        {24, 1, true, false, {25, 6, 12}}, {27, 1, true, false, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        // The outfit and put-off flags only change the choice for some states; state 3 shows that
        // the outfit flag wins when both are set.
        const auto got = scene::ChooseHeroineFrames(c.state, c.direction, c.outfit, c.putOff);
        EXPECT_EQ(got.entry, c.expected.entry) << "state " << c.state;
        EXPECT_EQ(got.first, c.expected.first) << "state " << c.state;
        EXPECT_EQ(got.last, c.expected.last) << "state " << c.state;
    }
}

}  // namespace
