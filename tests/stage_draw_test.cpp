// Drawing a small room headless and reading its pixels back: the double-size
// projection and the back-to-front order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame.h"
#include "assets/registries.h"
#include "kit/kit.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "scene/startup_assets.h"
#include "scene_test_support.h"
#include "story_support.h"

namespace {

using scene_test::SolidPicture;

std::string WriteRoomMap() {
    // One scratch folder for the whole run, removed when it ends.
    static const story_test::TempFolder folder("draw-test");
    const auto path = folder / "room.mls";
    std::ofstream out(path, std::ios::binary);
    // Key 0 stands in front of key 1 (smaller x, same z band); key 2 is a
    // marker to check the projection of a raised point.
    out << "OBJ front.png 0 0 0 2 2 2 0 0\r\n"
           "OBJ back.png 20 0 0 2 2 2 0 0\r\n"
           "OBJ dot.png 10 5 4 1 1 1 0 0\r\n";
    return path.string();
}

void Repaint(stage::Stage& stage, int key, assets::ImageRef picture, scene::Vec2 base) {
    auto* object = dynamic_cast<scene::ImageObject*>(stage.findObject(key));
    ASSERT_NE(object, nullptr);
    assets::DeleteImage(object->picture);
    object->picture = picture;
    object->base = base;
}

class StageDraw : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(scene_test::PlainHeadlessDrawing()); }
};

TEST_F(StageDraw, ProjectsAtDoubleSizeAndDrawsBackToFront) {
    const std::string map = WriteRoomMap();
    stage::Stage stage(map.c_str());
    ASSERT_EQ(stage.objects.size(), 3u);
    Repaint(stage, 0, SolidPicture(30, 20, 255, 0, 255), {0, 0});
    Repaint(stage, 1, SolidPicture(30, 20, 255, 255, 0), {0, 0});
    Repaint(stage, 2, SolidPicture(2, 2, 0, 0, 255), {1, 2});
    stage.background = SolidPicture(4, 3, 0, 200, 0);
    stage.baseX = 200;
    stage.baseY = 100;
    stage.bright = {255, 255, 255};
    stage.rebuildDrawOrder();
    // The dot cannot be ordered against the back box alone; the front box comes last.
    ASSERT_EQ(stage.drawOrder, (std::vector<int>{2, 1, 0}));

    kit::ClearDrawScreen();
    stage.draw(scene_test::Screen(), false, false);

    const std::int64_t black = 0x000000, green = 0x00c800, magenta = 0xff00ff, yellow = 0xffff00,
                       blue = 0x0000ff;
    struct Probe {
        int x, y;
        std::int64_t colour;
        const char* what;
    };
    const Probe probes[] = {
        // Background 4 x 3 doubled, the middle of its bottom edge on the base.
        {196, 94, green, "background top-left"},
        {203, 99, green, "background bottom-right"},
        {195, 94, black, "left of the background"},
        {204, 99, black, "right of the background"},
        {196, 100, black, "below the background"},
        // Key 1 at (20, 0, 0) projects to (240, 80); 60 x 40 from there.
        {240, 80, yellow, "back box corner"},
        {299, 119, yellow, "back box far corner"},
        {239, 80, black, "left of the back box"},
        // Key 0 at the origin projects onto the base; drawn last, on top.
        {200, 100, magenta, "front box corner"},
        {259, 139, magenta, "front box far corner"},
        {250, 110, magenta, "where the two boxes overlap"},
        // Key 2 at (10, 5, 4): (200 + 2 * 6, 100 - 2 * 7 - 2 * 5) = (212, 76);
        // its anchor pixel (1, 2) lands there, so it spans 210..213, 72..75.
        {210, 72, blue, "raised dot top-left"},
        {213, 75, blue, "raised dot bottom-right"},
        {214, 75, black, "right of the dot"},
        {213, 76, black, "below the dot"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(kit::ReadPixel(p.x, p.y), p.colour) << p.what;
}

TEST_F(StageDraw, ANewStageDrawsBlack) {
    const std::string map = WriteRoomMap();
    stage::Stage stage(map.c_str());
    Repaint(stage, 0, SolidPicture(30, 20, 255, 255, 255), {0, 0});
    stage.baseX = 200;
    stage.baseY = 100;
    kit::ClearDrawScreen();
    stage.draw(scene_test::Screen(), false, false);
    EXPECT_EQ(kit::ReadPixel(210, 110), 0);
}

TEST_F(StageDraw, HiddenHeroineShowsOnlyUnderThePointerAndTheWalkTargetIsMarked) {
    const auto savedCommon = assets::commonImages;
    auto savedHide = std::move(scene::heroineAnimations[9]);
    assets::commonImages[1] = SolidPicture(2, 2, 255, 0, 0);  // walking target
    assets::commonImages[5] = SolidPicture(4, 4, 0, 0, 255);  // hiding indicator
    auto hide = std::make_unique<assets::Animation>();
    hide->addFrame(SolidPicture(2, 2, 0, 255, 0).handle, 10);
    scene::heroineAnimations[9] = std::move(hide);

    auto room = scene_test::EmptyStage();
    room->baseX = 200;
    room->baseY = 100;
    room->bright = {255, 255, 255};
    scene_test::AddBox(*room, 0, {0, 0, 0}, {10, 10, 10});
    auto her = std::make_unique<scene::Heroine>();
    scene::Heroine* heroine = her.get();
    room->putObject(scene::Heroine::kKey, std::move(her));
    heroine->pos = {30, 0, 0};
    heroine->setState(6);
    room->hideObjectIndex = 0;
    room->rebuildDrawOrder();

    // Pointer away from the hiding place: nothing tells where she is.
    app::mouseX = 700;
    app::mouseY = 400;
    kit::ClearDrawScreen();
    room->draw(scene_test::Screen(), true, false);
    EXPECT_EQ(kit::ReadPixel(138, 38), 0);
    EXPECT_EQ(kit::ReadPixel(198, 98), 0);

    // Over it: the indicator's corner 62 pixels up and left of the place, and
    // her hiding frame centred on the place.
    app::mouseX = 200;
    app::mouseY = 90;
    kit::ClearDrawScreen();
    room->draw(scene_test::Screen(), true, false);
    EXPECT_EQ(kit::ReadPixel(138, 38), 0x0000ff);
    EXPECT_EQ(kit::ReadPixel(145, 45), 0x0000ff);
    EXPECT_EQ(kit::ReadPixel(146, 45), 0);
    EXPECT_EQ(kit::ReadPixel(198, 98), 0x00ff00);
    EXPECT_EQ(kit::ReadPixel(201, 101), 0x00ff00);
    EXPECT_EQ(kit::ReadPixel(202, 101), 0);

    // Walking toward (40, 0): the marker's bottom middle on (280, 60).
    heroine->walkTo(40, 0);
    kit::ClearDrawScreen();
    room->draw(scene_test::Screen(), true, false);
    EXPECT_EQ(kit::ReadPixel(278, 56), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(281, 59), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(281, 60), 0);
    // Not while a script runs.
    kit::ClearDrawScreen();
    room->draw(scene_test::Screen(), false, false);
    EXPECT_EQ(kit::ReadPixel(278, 56), 0);

    assets::DeleteImage(assets::commonImages[1]);
    assets::DeleteImage(assets::commonImages[5]);
    assets::commonImages = savedCommon;
    scene::heroineAnimations[9] = std::move(savedHide);
}

// Shown in her hiding place, she is drawn just before the place (which covers
// her where its picture lies over her), moved toward the viewer by the shift;
// not shown, nothing of her is drawn there.
TEST_F(StageDraw, HerHidingPoseIsDrawnUnderHerPlaceWhenShown) {
    auto savedHide = std::move(scene::heroineAnimations[9]);
    auto hide = std::make_unique<assets::Animation>();
    hide->addFrame(SolidPicture(8, 8, 0, 255, 0).handle, 10);
    scene::heroineAnimations[9] = std::move(hide);

    auto room = scene_test::EmptyStage();
    room->baseX = 200;
    room->baseY = 200;
    room->bright = {255, 255, 255};
    auto place = std::make_unique<scene::ImageObject>("data\\images\\object\\dummy.png");
    assets::DeleteImage(place->picture);
    place->picture = SolidPicture(6, 3, 255, 0, 0);
    place->pos = {30, 0, 30};
    place->size = {5, 5, 5};
    place->base = {3, 3};
    room->putObject(0, std::move(place));
    auto her = std::make_unique<scene::Heroine>();
    scene::Heroine* heroine = her.get();
    room->putObject(scene::Heroine::kKey, std::move(her));
    heroine->pos = {30, 0, 30};
    heroine->setState(6);
    heroine->base = {4, 4};
    room->hideObjectIndex = 0;
    room->rebuildDrawOrder();
    app::mouseX = 700;
    app::mouseY = 400;

    // The place's floor point is (200, 140): its red covers (194..205,
    // 134..139); her green frame, unshifted, (192..207, 132..147).
    struct Case {
        bool shown;
        int shift;
        int x, y;
        long colour;
    };
    const Case cases[] = {
        {false, 0, 200, 143, 0},       {false, 0, 193, 133, 0},       {true, 0, 200, 143, 0x00ff00},
        {true, 0, 193, 133, 0x00ff00}, {true, 0, 200, 136, 0xff0000}, {true, 4, 193, 133, 0},
        {true, 4, 193, 141, 0x00ff00}, {true, 4, 200, 154, 0x00ff00}, {true, 4, 200, 136, 0xff0000},
    };
    for (const Case& c : cases) {
        room->showHerHiding = c.shown;
        room->herHidingShift = c.shift;
        kit::ClearDrawScreen();
        room->draw(scene_test::Screen(), false, false);
        EXPECT_EQ(kit::ReadPixel(c.x, c.y), c.colour)
            << (c.shown ? "shown" : "not shown") << ", shift " << c.shift << " at (" << c.x << ", "
            << c.y << ")";
    }
    scene::heroineAnimations[9] = std::move(savedHide);
}

// A room in which every object but the heroine reacts.
class AllReactStage : public stage::Stage {
  public:
    AllReactStage() : Stage("data\\stages\\no-such-map.mls") {}
    bool isInvestigable(int key) override { return key != scene::Heroine::kKey; }
};

TEST_F(StageDraw, MarksShowTheHoveredObjectAndPulseForAllWhileRightIsHeld) {
    const auto savedCommon = assets::commonImages;
    assets::commonImages[2] = SolidPicture(2, 2, 255, 0, 0);
    AllReactStage room;
    room.baseX = 200;
    room.baseY = 100;
    room.bright = {255, 255, 255};
    room.putObject(scene::Heroine::kKey, std::make_unique<scene::Heroine>());
    scene_test::AddBox(room, 3, {20, 0, 0}, {10, 10, 10});  // near her
    scene_test::AddBox(room, 4, {0, 0, 60}, {5, 10, 5});    // far away
    room.rebuildDrawOrder();
    app::mouseX = 240;  // over key 3
    app::mouseY = 70;
    app::rightPress = 0;

    // Key 3's mark: centred over it, its bottom at mid-height: 238..241 x 66..69.
    kit::ClearDrawScreen();
    room.draw(scene_test::Screen(), true, false);
    EXPECT_EQ(kit::ReadPixel(238, 66), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(241, 69), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(241, 70), 0);
    EXPECT_EQ(kit::ReadPixel(78, 26), 0);  // the far one only with the right button

    app::rightPress = 16;  // alpha 199
    kit::ClearDrawScreen();
    room.draw(scene_test::Screen(), true, false);
    const std::int64_t faint = kit::ReadPixel(78, 26);
    EXPECT_GE(faint >> 16, 195);
    EXPECT_LE(faint >> 16, 203);
    EXPECT_EQ(faint & 0xffff, 0);
    EXPECT_EQ(kit::ReadPixel(238, 66), 0xff0000);

    app::rightPress = 0;
    assets::DeleteImage(assets::commonImages[2]);
    assets::commonImages = savedCommon;
}

}  // namespace
