// End to end: the real application, headless, played by the autoplay driver
// from the title screen in a fresh working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "assets/save_data.h"
#include "autoplay/driver.h"
#include "play_support.h"
#include "scene/heroine.h"
#include "screens/mirelune.h"
#include "screens/stage_select.h"
#include "screens/title.h"
#include "stage/stage.h"
#include "stories/stage1_night.h"

namespace fs = std::filesystem;

namespace {

class PlayTest : public play_test::PlayFixture {
  protected:
    void SetUp() override { startGame(play_test::WithTestName("play-")); }
};

// One journey through the first day and night, so the slow parts (fades and
// mosaics) are played as few times as possible:
// the first morning, declining to hide, surviving in the closet, the day
// select, the morning again, found in the wall gap and retried, the laptop
// again, found in the bed gap and giving up.
TEST_F(PlayTest, FirstDayAndNightEveryWayRound) {
    {
        SCOPED_TRACE("the first morning, from the title screen to the night");
        PLAY("title-start.txt");
        PLAY("day1-opening.txt");
        PLAY("day1-laptop.txt");
        EXPECT_EQ(driver.stageName(), "Stage1Night");
        EXPECT_FALSE(fs::exists("save.dat")) << "nothing is saved before a night is survived";
    }
    {
        SCOPED_TRACE("\"やめる\" at a hiding prompt keeps the door rattling");
        STEP("click floor 60 150");
        STEP("until idle 300");
        auto* night = dynamic_cast<stories::Stage1Night*>(driver.stage());
        ASSERT_NE(night, nullptr);
        const scene::Vec3 standing = night->heroine()->pos;
        STEP("click object 8");
        STEP("choose 1");  // "やめる"
        STEP("until explore 100");
        const int tick = night->tick;
        STEP("frames 30");
        EXPECT_EQ(night->tick, tick + 30);
        STEP("expect stageflag 0 255");
        EXPECT_EQ(night->heroine()->pos, standing) << "she stays where she stood";
        EXPECT_EQ(night->hideObjectIndex, -1);
    }
    {
        SCOPED_TRACE("hidden in the closet she survives; day 2 opens");
        PLAY("night1-closet.txt");
        // A fresh title screen, whatever the night led to.
        app::RequestSwitch(std::make_unique<screens::Title>());
        STEP("frames 45");
        STEP("click 225 225");  // continue
        STEP("expect screen StageSelect");
        STEP("frames 45");
        STEP("screenshot night1/day-select.png");
        EXPECT_TRUE(screens::StageSelect::IsDayShown(1));
        EXPECT_TRUE(screens::StageSelect::IsDayShown(2));
        EXPECT_FALSE(screens::StageSelect::IsDayShown(3));
        STEP("click 175 125");  // day 1
        STEP("expect stage Stage1Daytime");
        PLAY("day1-opening.txt");
        PLAY("day1-laptop.txt");
    }
    {
        SCOPED_TRACE("found in the gap by the wall, then \"する\"");
        PLAY("night1-gap-wall.txt");
        STEP("choose 0");  // "する"
        STEP("until stage Stage1Daytime 400");
        STEP("until explore 400");
        STEP("expect heroine 135 0 34 2 1");
        EXPECT_EQ(driver.game()->heroinePicture, 7);
        STEP("screenshot night1/gap-wall-retried.png");
        PLAY("day1-laptop.txt");
    }
    {
        SCOPED_TRACE("found in the gap by the bed, then \"しない\"");
        PLAY("night1-gap-bed.txt");
        STEP("choose 1");  // "しない"
        STEP("frames 100");
        STEP("expect screen Mirelune");
        STEP("until screen Title 25");
        STEP("frames 45");
        STEP("screenshot night1/gap-bed-title.png");
    }
}

// The check every play runs on where figures stand reports a figure put
// inside a thing, her vanishing from a lit room with nothing to show her, and
// her slipping into a hiding place while the room is lit.
TEST_F(PlayTest, PlacementWatchReportsFiguresInThingsAndAVanishedHeroine) {
    PLAY("title-start.txt");
    PLAY("day1-opening.txt");
    stage::Stage* room = driver.stage();
    ASSERT_NE(room, nullptr);
    scene::Heroine* her = room->heroine();
    ASSERT_NE(her, nullptr);
    ASSERT_TRUE(driver.placementFaults().empty());
    const scene::Vec3 was = her->pos;

    const scene::Object* table = room->findObject(6);
    ASSERT_NE(table, nullptr);
    room->setObjectPos(500, table->pos.x, 0, table->pos.z);
    STEP("frames 1");
    ASSERT_FALSE(driver.placementFaults().empty());
    EXPECT_NE(driver.placementFaults()[0].find("500 at (115, 0, 110) stands in 6"),
              std::string::npos)
        << driver.placementFaults()[0];

    room->setObjectPos(500, was.x, was.y, was.z);
    driver.watchPlacements();  // starts afresh
    room->setHeroineState(0);
    STEP("frames 1");
    ASSERT_EQ(driver.placementFaults().size(), 1u);
    EXPECT_NE(driver.placementFaults()[0].find("she is not drawn"), std::string::npos);

    room->setHeroineState(1);
    driver.watchPlacements();
    STEP("frames 1");
    room->setHeroineState(6);  // hidden under something, in full light
    STEP("frames 1");
    ASSERT_EQ(driver.placementFaults().size(), 1u);
    EXPECT_NE(driver.placementFaults()[0].find("slips into her hiding place"), std::string::npos);

    room->setHeroineState(1);
    driver.watchPlacements();
}

// Where the laptop's picture is drawn on the first morning (on the table, its
// outline a pixel past its own box), a click looks at the laptop, not at the
// table under it: at every point of its picture, from each side of the table
// she can reach it from; and a real click there asks the laptop's question.
TEST_F(PlayTest, AClickOnTheLaptopsPictureLooksAtTheLaptop) {
    constexpr int kLaptop = 12;
    PLAY("title-start.txt");
    PLAY("day1-opening.txt");
    // Where she stands beside the table (x 100 to 130, z 95 to 125), within
    // reach of the laptop on it.
    struct Side {
        const char* name;
        int x, z;
    };
    const Side sides[] = {
        {"front", 129, 89}, {"left", 94, 110}, {"back", 115, 131}, {"right", 136, 110}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        driver.stage()->setObjectPos(scene::Heroine::kKey, side.x, 0, side.z);
        STEP("frames 120");  // the view follows her and settles
        stage::Stage* room = driver.stage();
        const scene::Object* laptop = room->findObject(kLaptop);
        ASSERT_NE(laptop, nullptr);
        ASSERT_TRUE(room->heroine()->isNear(*laptop)) << driver.describe();
        const auto area = driver.shownArea(kLaptop);
        ASSERT_TRUE(area.has_value());

        const int pressBefore = app::leftPress;
        int drawn = 0;
        int topX = 0, topY = 0;        // the picture's first drawn point from the top
        std::map<int, int> elsewhere;  // what else was looked at (-1: nothing), how often
        for (int y = area->top; y <= area->bottom; ++y) {
            for (int x = area->left; x <= area->right; ++x) {
                app::mouseX = x;
                app::mouseY = y;
                if (laptop->pictureUnderPoint(room->baseX, room->baseY) !=
                    scene::PictureAtPoint::kShown)
                    continue;
                if (drawn++ == 0) {
                    topX = x;
                    topY = y;
                }
                app::leftPress = 1;
                const scene::Object* looked = room->investigateAtPointer(*driver.game());
                driver.game()->events = events::EventQueue();
                if (looked == laptop)
                    continue;
                int key = -1;
                for (const auto& [k, object] : room->objects)
                    key = object.get() == looked ? k : key;
                ++elsewhere[key];
            }
        }
        app::leftPress = pressBefore;
        EXPECT_GT(drawn, 0);
        for (const auto& [key, points] : elsewhere)
            ADD_FAILURE() << points << " of " << drawn << " points looked at " << key;

        // The top of its outline, just past the laptop's box: the game's own click.
        driver.click(topX, topY);
        ASSERT_TRUE(driver.runUntil([&] { return driver.messageWaiting() || driver.exploreMode(); },
                                    120, false));
        // Its question (the table answers with a plain message).
        const bool asked = driver.eventActive("SetSelection");
        EXPECT_TRUE(asked) << "looked at: \"" << driver.messageSource() << "\"";
        if (asked) {
            STEP("choose 1");  // "やめておく"
        }
        STEP("until idle 300");
    }
}

}  // namespace
