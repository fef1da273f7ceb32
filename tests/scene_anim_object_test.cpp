// Animated props: paused on their first frame, restarting when resumed.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "scene/picture_objects.h"
#include "scene_test_support.h"

namespace {

TEST(SceneAnimObject, PausedShowsTheFirstFrameAndResumesFromIt) {
    ASSERT_TRUE(scene_test::PlainHeadlessDrawing());

    scene::AnimObject prop("data\\images\\object\\no-such.anim");
    // The two frames are added by hand: red for 5 frames, then green for 5.
    prop.animation->addFrame(scene_test::SolidGraphic(2, 2, 255, 0, 0), 5);
    prop.animation->addFrame(scene_test::SolidGraphic(2, 2, 0, 255, 0), 5);
    auto shownAt = [&prop]() {
        kit::ClearDrawScreen();
        int x = 100, y = 100;
        prop.draw(x, y, 2);  // anchor (0, 0): the frame covers 100..103
        return kit::ReadPixel(101, 101);
    };

    // After 7 ticks the count falls in the second 5-frame span (5 to 9), so green shows.
    for (int i = 0; i < 7; ++i)
        prop.control(scene_test::Screen());
    EXPECT_EQ(prop.frameCount, 7);
    EXPECT_EQ(shownAt(), 0x00ff00);

    // With animationFlag cleared, draw shows frame 0 whatever the count, and the next tick resets
    // the count to 0.
    prop.animationFlag = false;
    EXPECT_EQ(shownAt(), 0xff0000);  // paused: the first frame, whatever the count
    prop.control(scene_test::Screen());
    EXPECT_EQ(prop.frameCount, 0);

    prop.animationFlag = true;
    // Four ticks after resuming keep the count within the first span (0 to 4), so red shows again.
    for (int i = 0; i < 4; ++i)
        prop.control(scene_test::Screen());
    EXPECT_EQ(prop.frameCount, 4);
    EXPECT_EQ(shownAt(), 0xff0000);
}

}  // namespace
