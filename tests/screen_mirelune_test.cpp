/*
 * Tests the in-game screen: the layout it copies when it is built, how clicks beside the room
 * queue the cover action or the picture reaction, the one-frame event mode after a walking click,
 * the reaction's temporary face, mosaic bounds and drawing. freshScreen gives each case a new
 * screen with a new stage, and clickAt holds the left button for exactly one update.
 */
#include <gtest/gtest.h>

#include "events/message_events.h"
#include "events/screen_events.h"
#include "events_test_support.h"
#include "screens/heroine_reactions.h"
#include "stage/stage.h"

namespace {

using events_test::ScreenTest;

class MireluneScreen : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        freshScreen();
    }
    void freshScreen() {
        screen = std::make_unique<screens::Mirelune>();
        screen->setStage(std::make_unique<stage::Stage>("data\\stages\\no-such-map.mls"));
    }
    // The button is released after the single update so that later updates do not see it still
    // held.
    void clickAt(int x, int y) {
        app::mouseX = x;
        app::mouseY = y;
        app::leftPress = 1;
        screen->update();
        app::leftPress = 0;
    }
};

TEST_F(MireluneScreen, CopiesTheLayoutAtConstruction) {
    EXPECT_EQ(screen->VIEW_PX, 50);
    EXPECT_EQ(screen->VIEW_SY, 250);
    EXPECT_EQ(screen->TEXT_PY, 320);
    EXPECT_EQ(screen->PIC_PX, 460);
    EXPECT_EQ(screen->heroinePicture, 7);
    EXPECT_EQ(screen->mosaicLevel, 0);
    EXPECT_FALSE(screen->coverActionEnabled);
    EXPECT_EQ(screen->bright, (app::Rgb{0, 0, 0}));
}

TEST_F(MireluneScreen, ClicksBesideTheRoomGoToTheCoverActionOrThePictureReaction) {
    // Offsets from the picture's corner; the cover action queues 13 events, the reaction 3.
    struct Case {
        bool cover;
        int dx, dy;
        int queued;
    };
    // Without the cover action, the reaction's edges are inclusive: dx 160 and dy 270 still react,
    // while 161 or 271 do not, and dx 50 misses. With the cover action on, dx from 50 through 200
    // and dy up to 300 queue it, while 39 and 201 do not.
    const Case cases[] = {
        {false, 50, 230, 0},  {false, 100, 230, 3}, {false, 80, 220, 3}, {false, 160, 270, 3},
        {false, 161, 270, 0}, {false, 100, 271, 0}, {true, 50, 230, 13}, {true, 100, 230, 13},
        {true, 200, 300, 13}, {true, 201, 300, 0},  {true, 39, 230, 0},
    };
    for (const Case& c : cases) {
        freshScreen();
        screen->coverActionEnabled = c.cover;
        clickAt(screen->PIC_PX + c.dx, screen->PIC_PY + c.dy);
        EXPECT_EQ(screen->events.pendingCount(), c.queued) << c.cover << " " << c.dx << "," << c.dy;
    }
}

TEST_F(MireluneScreen, ClicksDoNothingWhileEventsRun) {
    clickAt(screen->PIC_PX + 100, screen->PIC_PY + 230);
    ASSERT_EQ(screen->events.pendingCount(), 3);
    clickAt(screen->PIC_PX + 100, screen->PIC_PY + 230);
    // The picture changed and the message is up; no second reaction was queued.
    EXPECT_EQ(screen->events.pendingCount(), 1);
    EXPECT_EQ(screen->events.active().size(), 1u);
}

// The walking click queues one order. The next update runs it in event mode, and with the queue
// empty again the screen is back in explore mode and takes clicks.
TEST_F(MireluneScreen, AWalkingClickGivesEventModeForOneFrame) {
    clickAt(200, 150);  // the floor inside the view
    EXPECT_EQ(screen->events.pendingCount(), 1);
    screen->update();  // event mode: the walk order runs
    EXPECT_TRUE(screen->events.isEmpty());
    clickAt(200, 150);  // explore mode again: the next click is taken
    EXPECT_EQ(screen->events.pendingCount(), 1);
}

TEST_F(MireluneScreen, ThePictureReactionShowsAFaceAndRestoresThePicture) {
    struct Case {
        int before, during;
    };
    // The pairs mark group edges: pictures 0 and 6 show 6, 7 and 14 show 13, and 15 and 18 show
    // 15.
    for (const Case c :
         {Case{0, 6}, Case{6, 6}, Case{7, 13}, Case{14, 13}, Case{15, 15}, Case{18, 15}}) {
        EXPECT_EQ(screens::ReactionPicture(c.before), c.during) << c.before;
    }
    screen->heroinePicture = 18;
    clickAt(screen->PIC_PX + 100, screen->PIC_PY + 230);
    screen->update();
    EXPECT_EQ(screen->heroinePicture, 15);
    // The button is pressed every other frame to get through the message line. The loop is capped
    // at 30 frames, so a reaction that never ends fails the checks below instead of hanging.
    for (int frame = 0; frame < 30 && !screen->events.isEmpty(); ++frame) {
        app::leftPress = frame % 2 ? 1 : 0;  // read the line
        screen->update();
    }
    app::leftPress = 0;
    EXPECT_TRUE(screen->events.isEmpty());
    EXPECT_EQ(screen->heroinePicture, 18);
}

TEST_F(MireluneScreen, MosaicLevelsOutsideZeroToThreeAreIgnored) {
    struct Case {
        int level;
        int expected;
    };
    // An out-of-range level keeps the level that was already set, which is why 4 and -1 both leave
    // 3.
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{3, 3}, Case{4, 3}, Case{-1, 3}}) {
        ev::SetMosaic(c.level).update(*screen);
        EXPECT_EQ(screen->mosaicLevel, c.expected) << c.level;
    }
}

TEST_F(MireluneScreen, DrawsFramesPictureAndBlackOutsideTheView) {
    // Picture 7 is the screen's starting picture. The blue box painted first makes it visible
    // whether draw() blackens the area outside the view.
    assets::heroinePictures[7] = assets::MakeImageRef(SolidGraphic(10, 10, 0xff00ff00));
    kit::ClearDrawScreen();
    kit::DrawBox(0, 0, 800, 480, kit::MakeColour(0, 0, 255), true);
    screen->draw();
    EXPECT_EQ(kit::ReadPixel(460, 50), 0x00ff00);  // the heroine picture
    EXPECT_EQ(kit::ReadPixel(10, 10), 0);          // outside the view
    // With picture 18 selected, the same spot reads 0, so the green came only from picture 7's
    // image.
    screen->heroinePicture = 18;
    screen->draw();
    EXPECT_EQ(kit::ReadPixel(460, 50), 0);
    assets::DeleteImage(assets::heroinePictures[7]);
}

TEST_F(MireluneScreen, MosaicCoarsensTheWholeFrame) {
    assets::heroinePictures[7] = assets::MakeImageRef(SolidGraphic(16, 16, 0xff00ff00));
    // Takes the green byte out of a 0xRRGGBB pixel.
    auto greenAt = [](int x, int y) { return (kit::ReadPixel(x, y) >> 8) & 0xff; };
    kit::ClearDrawScreen();
    screen->draw();
    // x 455 is 5 pixels left of the picture's corner at 460, and x 468 is inside it.
    EXPECT_EQ(greenAt(455, 58), 0);  // sharp edge without the mosaic
    screen->mosaicLevel = 2;
    kit::ClearDrawScreen();
    screen->draw();
    // The mosaic must leave the draw target back on the back buffer.
    EXPECT_EQ(kit::GetDrawTarget(), kit::kBackBuffer);
    EXPECT_GT(greenAt(455, 58), 0);  // blurred past the edge
    EXPECT_LT(greenAt(468, 58), 255);
    assets::DeleteImage(assets::heroinePictures[7]);
}

}  // namespace
