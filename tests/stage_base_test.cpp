// The stage base: map reading, object keys, setters, fade and the view's follow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/frame.h"
#include "assets/layout.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "scene_test_support.h"
#include "screens/mirelune.h"
#include "stage/stage_factory.h"
#include "story_support.h"

namespace {

using scene_test::AddBox;
using scene_test::Screen;

// Writes a map file with CR LF line ends into a scratch folder.
std::string WriteMap(const std::string& name, const std::string& body) {
    // One scratch folder for the whole run, removed when it ends.
    static const story_test::TempFolder folder("stage-test");
    // Each test passes its own file name, so files written by different tests in the shared folder
    // do not overwrite one another.
    const auto path = folder / name;
    // Binary mode stops the stream from translating line ends itself, so the file holds exactly
    // the CR LF pairs built below.
    std::ofstream out(path, std::ios::binary);
    std::string text;
    for (char c : body) {
        // Every LF gets a CR before it: "a\nb" is written as "a\r\nb".
        if (c == '\n')
            text += '\r';
        text += c;
    }
    out << text;
    return path.string();
}

// The tokens may be separated by tabs or runs of spaces, and a line's object type follows the
// picture's extension and name.
TEST(StageMap, ReadsObjectsInFileOrder) {
    const std::string path = WriteMap("objects.mls",
                                      "# a comment line\n"
                                      "OBJ obj-desk.png 1 2 3 4 5 6 7 8\n"
                                      "OBJ obj-desk.png 1 2 3 4 5 6 7\n"  // 9 tokens: ignored
                                      "OBJ\tobj-clock.anim  -10 0 -20\t1 2 3 4 5 REV\n"
                                      "OBJ obj-bed-1.png 0 0 0 9 9 9 9 9 rev\n"
                                      "OBJ obj-lamp.PNG 0 0 0 1 1 1 1 1 REVERSE\n"
                                      "obj obj-desk.png 1 2 3 4 5 6 7 8\n"  // wrong case
                                      "OBJ obj-chair.png 1 x 3 4 5 6 7 8\n"
                                      "BG\n"
                                      "\n");
    stage::Stage stage(path.c_str());
    // Four lines qualify: the 10-token desk, the clock, the bed and the lamp. The 9-token line,
    // lower-case "obj", the non-numeric "x", "BG" and the blank line make no object.
    ASSERT_EQ(stage.objects.size(), 4u);

    // Keys count the accepted lines from 0 in file order, so the rejected second line takes no
    // key.
    const scene::Object* desk = stage.findObject(0);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->type(), scene::kTypeImage);
    EXPECT_EQ(desk->pos, (scene::Vec3{1, 2, 3}));
    EXPECT_EQ(desk->size, (scene::Vec3{4, 5, 6}));
    EXPECT_EQ(desk->base, (scene::Vec2{7, 8}));
    EXPECT_FALSE(desk->turn);
    // Each object keeps a pointer back to the stage that read it.
    EXPECT_EQ(desk->stage, &stage);

    const scene::Object* clock = stage.findObject(1);
    EXPECT_EQ(clock->type(), scene::kTypeAnim);
    EXPECT_EQ(clock->pos, (scene::Vec3{-10, 0, -20}));
    EXPECT_TRUE(clock->turn);

    // The cast yields null unless the object really is a Bed, so the assertion guards the reads
    // below.
    const auto* bed = dynamic_cast<const scene::Bed*>(stage.findObject(2));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->type(), scene::kTypeBed);
    EXPECT_EQ(bed->bedState, 1);
    EXPECT_FALSE(bed->turn);  // "rev" is not "REV"

    const scene::Object* lamp = stage.findObject(3);
    EXPECT_EQ(lamp->type(), scene::kTypeAnim);  // ".PNG" is not ".png"
    EXPECT_FALSE(lamp->turn);

    EXPECT_EQ(stage.drawOrder.size(), 4u);
    // Every object enters the draw order, and with no background loaded its handle stays -1.
    EXPECT_EQ(stage.background.handle, -1);
}

// Numbers at the ends of the int range are kept to +-1000000, so sorting,
// picking and drawing the room stay defined; ordinary numbers are unchanged.
TEST(StageMap, ExtremeNumbersAreClampedToTheDocumentedRange) {
    // The stage is drawn below, so headless drawing must be ready first.
    ASSERT_TRUE(scene_test::PlainHeadlessDrawing());
    const std::string path =
        WriteMap("extreme.mls",
                 "OBJ obj-desk.png 2147483647 -2147483648 2147483647 2147483647 2147483647 "
                 "2147483647 -2147483648 2147483647\n"
                 "OBJ obj-desk.png -2147483648 2147483647 -2147483648 -2147483648 0 "
                 "2147483647 0 0\n"
                 "OBJ obj-desk.png 1000000 -999999 12 0 0 0 -5 7\n");
    auto stage = std::make_unique<stage::Stage>(path.c_str());
    ASSERT_EQ(stage->objects.size(), 3u);
    // 2147483647 is held to 1000000 and -2147483648 to -1000000 in every field: pos, size and base
    // alike.
    EXPECT_EQ(stage->findObject(0)->pos, (scene::Vec3{1000000, -1000000, 1000000}));
    EXPECT_EQ(stage->findObject(0)->size, (scene::Vec3{1000000, 1000000, 1000000}));
    EXPECT_EQ(stage->findObject(0)->base, (scene::Vec2{-1000000, 1000000}));
    EXPECT_EQ(stage->findObject(1)->size, (scene::Vec3{-1000000, 0, 1000000}));
    // Values already within +-1000000, such as -999999, pass through unchanged.
    EXPECT_EQ(stage->findObject(2)->pos, (scene::Vec3{1000000, -999999, 12}));
    EXPECT_EQ(stage->findObject(2)->base, (scene::Vec2{-5, 7}));
    // Sorting, picking and drawing with them does not trip the sanitizers.
    screens::Mirelune game;
    // The game takes ownership, so from here on the stage is reached only through game.stage.
    game.setStage(std::move(stage));
    for (int frame = 0; frame < 3; ++frame) {
        // The pointer moves one pixel each frame and clicks only on the second frame, so picking
        // runs against the clamped boxes as well as sorting and drawing.
        app::mouseX = 200 + frame;
        app::mouseY = 150;
        app::leftPress = frame == 1 ? 1 : 0;
        game.update();
        game.draw();
    }
    // The input values are shared globals and would leak into later tests if left set.
    app::leftPress = 0;
    EXPECT_EQ(game.stage->drawOrder.size(), 3u);
}

TEST(StageMap, AMissingFileGivesAnEmptyBlackRoom) {
    auto stage = scene_test::EmptyStage();
    EXPECT_TRUE(stage->objects.empty());
    EXPECT_TRUE(stage->drawOrder.empty());
    EXPECT_EQ(stage->background.handle, -1);
    EXPECT_EQ(stage->background.width, 0);
    // Besides having no objects, a new stage starts fully dark and hides nothing, moves the view 5
    // per step and follows key 0.
    EXPECT_EQ(stage->bright, (app::Rgb{0, 0, 0}));
    EXPECT_EQ(stage->hideObjectIndex, -1);
    EXPECT_EQ(stage->baseAdjustSpeed, 5);
    EXPECT_EQ(stage->focusObjectIndex, 0);
    for (auto flag : stage->stageFlags)
        EXPECT_EQ(flag, 0);
}

TEST(StageObjects, PutReplacesAndEraseRemovesEverywhere) {
    auto stage = scene_test::EmptyStage();
    AddBox(*stage, 4, {0, 0, 0}, {1, 1, 1});
    AddBox(*stage, 9, {50, 0, 0}, {1, 1, 1});
    stage->rebuildDrawOrder();
    // Key 9 at x = 50 lies behind key 4, so it is drawn first.
    EXPECT_EQ(stage->drawOrder, (std::vector<int>{9, 4}));

    // Putting under a key that is taken replaces the object there and sets its stage pointer.
    scene_test::Box* replacement = AddBox(*stage, 4, {90, 0, 0}, {1, 1, 1});
    EXPECT_EQ(stage->findObject(4), replacement);
    EXPECT_EQ(replacement->stage, stage.get());
    // Only a new sort changes the draw order.
    EXPECT_EQ(stage->drawOrder, (std::vector<int>{9, 4}));  // until the next sort

    stage->eraseObject(9);
    // Erasing a key that does not exist changes nothing.
    stage->eraseObject(12345);
    EXPECT_EQ(stage->findObject(9), nullptr);
    // Erasing also removes the key from the draw order.
    EXPECT_EQ(stage->drawOrder, (std::vector<int>{4}));
}

TEST(StageObjects, SettersActOnlyOnTheirType) {
    auto stage = scene_test::EmptyStage();
    stage->putObject(1, std::make_unique<scene::Bed>());
    stage->putObject(1000, std::make_unique<scene::Enemy5>());
    stage->putObject(500, std::make_unique<scene::Heroine>());
    AddBox(*stage, 7, {0, 0, 0}, {1, 1, 1});

    stage->setBedState(1, 4);
    // Key 7 is a plain box, so the bed setter leaves it alone and key 1 alone gets state 4.
    stage->setBedState(7, 4);  // a plain box: nothing
    EXPECT_EQ(dynamic_cast<scene::Bed*>(stage->findObject(1))->bedState, 4);

    // Calls aimed at an object of the wrong type must neither fail nor change it.
    stage->setObjectAnimationFlag(1, false);                        // the bed is no animation
    stage->changeObjectImage(1, "data\\images\\object\\none.png");  // nor a plain picture
    stage->moveEnemy(1, 5, 5);
    stage->setEnemyState(500, 3);
    // No key is passed here: the setter reaches the heroine under her own key.
    stage->setHeroineState(8);
    EXPECT_EQ(stage->heroine()->state, 8);

    auto* monster = stage->enemy(1000);
    ASSERT_NE(monster, nullptr);
    // The odd frame count shows whether one of the setters below resets it to 0.
    monster->frameCount = 17;
    stage->moveEnemy(1000, 30, -4);
    stage->setEnemyDirection(1000, 2);
    stage->setEnemyDrawFlag(1000, true);
    stage->setEnemySpeed(1000, 1);
    stage->setEnemyState(1000, 1);
    EXPECT_EQ(monster->target, (scene::FloorPoint{30, -4}));
    EXPECT_EQ(monster->direction, 2);
    EXPECT_TRUE(monster->drawFlag);
    EXPECT_EQ(monster->speed, 1);
    EXPECT_EQ(monster->state, 1);
    EXPECT_EQ(monster->frameCount, 0);
    // The enemy lookup gives null both for a key holding another type and for a missing key.
    EXPECT_EQ(stage->enemy(500), nullptr);
    EXPECT_EQ(stage->enemy(4242), nullptr);

    stage->setObjectPos(7, 1, 2, 3);
    stage->setObjectSize(7, 4, 5, 6);
    stage->setObjectBase(7, 7, 8);
    // An unknown key is ignored.
    stage->setObjectPos(4242, 1, 2, 3);
    const scene::Object* box = stage->findObject(7);
    EXPECT_EQ(box->pos, (scene::Vec3{1, 2, 3}));
    EXPECT_EQ(box->size, (scene::Vec3{4, 5, 6}));
    EXPECT_EQ(box->base, (scene::Vec2{7, 8}));
}

TEST(StageView, BaseMovesFiveFiveThenTwo) {
    auto stage = scene_test::EmptyStage();
    AddBox(*stage, 0, {0, 0, 0}, {1, 1, 1});
    // The box's target base for centre (100, 100) is (100, 120); start 12 to its left.
    stage->baseX = 88;
    stage->baseY = 120;
    // The gap is 12: steps of 5 take x from 88 to 93 and then 98, the last 2 are covered at once,
    // and after that the base stays at the target.
    const int expected[] = {93, 98, 100, 100};
    for (int x : expected) {
        stage->adjustBase(100, 100, 0);
        EXPECT_EQ(stage->baseX, x);
        EXPECT_EQ(stage->baseY, 120);
    }
}

// Each step multiplies by the speed before dividing by the distance, so small offsets are not
// truncated to a zero step.
TEST(StageView, BaseStepsMultiplyBeforeDividing) {
    auto stage = scene_test::EmptyStage();
    AddBox(*stage, 3, {0, 0, 0}, {1, 1, 1});
    // dx = 7, dy = -9: dist = trunc(sqrt(130)) = 11; 5 * 7 / 11 = 3, 5 * -9 / 11 = -4.
    stage->baseX = 93;
    stage->baseY = 129;
    stage->adjustBase(100, 100, 3);
    EXPECT_EQ(stage->baseX, 96);
    EXPECT_EQ(stage->baseY, 125);
    // No object under the key: the view stays.
    stage->adjustBase(0, 0, 99);
    EXPECT_EQ(stage->baseX, 96);
}

TEST(StageView, UpdateFadesFollowsAndSorts) {
    // The layout is reset so that the view constants below have their default values.
    assets::ResetLayoutSettings();
    auto stage = scene_test::EmptyStage();
    AddBox(*stage, 0, {0, 0, 0}, {1, 1, 1});
    AddBox(*stage, 1, {40, 0, 0}, {1, 1, 1});
    // The huge speed lets the base reach its target in a single update.
    stage->baseAdjustSpeed = 100000;
    // Over 60 frames the test expects steps of 5 and 1 per frame with each channel held at its
    // target: {5, 0, 1} after one frame, {250, 0, 30} after 50 and {255, 0, 30} after 60.
    stage->startWholeFade({255, 0, 30}, 60);
    stage->update(Screen());
    EXPECT_EQ(stage->bright, (app::Rgb{5, 0, 1}));
    // The update also sorts the draw order: key 1 at x = 40 lies behind key 0.
    EXPECT_EQ(stage->drawOrder, (std::vector<int>{1, 0}));
    // The base follows key 0 to the middle of the view, 20 lower in y, the same offset as in the
    // test of steps of 5.
    const int cx = assets::VIEW_PX + assets::VIEW_SX / 2;
    const int cy = assets::VIEW_PY + assets::VIEW_SY / 2;
    EXPECT_EQ(stage->baseX, cx);
    EXPECT_EQ(stage->baseY, cy + 20);
    for (int i = 1; i < 50; ++i)
        stage->update(Screen());
    EXPECT_EQ(stage->bright, (app::Rgb{250, 0, 30}));
    for (int i = 50; i < 60; ++i)
        stage->update(Screen());
    EXPECT_EQ(stage->bright, (app::Rgb{255, 0, 30}));
}

TEST(StageNumbers, NumbersOutsideTheTableMakeNothing) {
    // No stage is made for a number below 0 or for one at the stage count or above.
    EXPECT_EQ(stage::CreateStage(-1), nullptr);
    EXPECT_EQ(stage::CreateStage(stage::kStageCount), nullptr);
}

}  // namespace
