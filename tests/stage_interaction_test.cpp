// Clicking the room: investigate what is near and under the pointer, or walk.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame.h"
#include "assets/layout.h"
#include "kit/kit.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "scene_test_support.h"

namespace {

using scene_test::AddBox;
using scene_test::Screen;

// A room in which the listed keys react and investigations are recorded.
class ReactingStage : public stage::Stage {
  public:
    explicit ReactingStage(std::vector<int> reacting)
        : Stage("data\\stages\\no-such-map.mls"), reacting_(std::move(reacting)) {}
    bool isInvestigable(int key) override {
        for (int k : reacting_) {
            if (k == key)
                return true;
        }
        return false;
    }
    void investigate(int key, events::GameContext&) override { investigated.push_back(key); }

    std::vector<int> investigated;

  private:
    std::vector<int> reacting_;
};

class StageInteraction : public ::testing::Test {
  protected:
    void SetUp() override {
        assets::ResetLayoutSettings();
        app::leftPress = 1;
        app::rightPress = 0;
        Screen().events = events::EventQueue();
    }
    void TearDown() override {
        app::leftPress = 0;
        Screen().events = events::EventQueue();
        Screen().setStage(nullptr);
    }
    // Installs a reacting room with the heroine at the origin, its base on the
    // view's centre.
    ReactingStage& Install(std::vector<int> reacting) {
        auto room = std::make_unique<ReactingStage>(std::move(reacting));
        ReactingStage& raw = *room;
        raw.baseX = assets::VIEW_PX + assets::VIEW_SX / 2;
        raw.baseY = assets::VIEW_PY + assets::VIEW_SY / 2;
        auto her = std::make_unique<scene::Heroine>();
        her_ = her.get();
        raw.putObject(scene::Heroine::kKey, std::move(her));
        Screen().setStage(std::move(room));
        return raw;
    }
    // Points at the middle of the object's projected box.
    void PointAtMiddle(const stage::Stage& room, const scene::Object& object) {
        app::mouseX = scene::ProjectX(room.baseX, object.pos.x, object.pos.z);
        app::mouseY = scene::ProjectY(room.baseY, object.pos.x, object.pos.y + object.size.y / 2,
                                      object.pos.z);
    }

    scene::Heroine* her_ = nullptr;
};

TEST_F(StageInteraction, FloorPointInvertsTheProjection) {
    ReactingStage room({});
    room.baseX = 400;
    room.baseY = 300;
    struct Case {
        int x, z;
    };
    for (const Case c : {Case{0, 0}, Case{10, 4}, Case{-6, 20}, Case{30, -8}}) {
        const int mx = scene::ProjectX(400, c.x, c.z);
        const int my = scene::ProjectY(300, c.x, 0, c.z);
        EXPECT_EQ(room.floorPointAt(mx, my), (scene::FloorPoint{c.x, c.z})) << c.x << ", " << c.z;
    }
    // Every division truncates toward zero: h = 1 / 2 = 0, x = (0 - 3) / 2 = -1,
    // z = -((3 + 0) / 2) = -1.
    EXPECT_EQ(room.floorPointAt(401, 303), (scene::FloorPoint{-1, -1}));
}

TEST_F(StageInteraction, AFarObjectMakesHerWalkAndPlaysTheWalkingSound) {
    ReactingStage& room = Install({3});
    AddBox(room, 3, {40, 0, 0}, {5, 10, 5});  // x gap 30: too far to reach
    PointAtMiddle(room, *room.findObject(3));
    ASSERT_TRUE(room.findObject(3)->isUnderPoint(room.baseX, room.baseY));

    EXPECT_EQ(room.clickRoom(Screen()), 0);
    EXPECT_TRUE(room.investigated.empty());
    ASSERT_EQ(Screen().events.pendingCount(), 1);
    Screen().events.run(Screen());
    EXPECT_TRUE(Screen().events.isEmpty());
    EXPECT_EQ(her_->state, 2);
    EXPECT_EQ(her_->target, room.floorPointAt(app::mouseX, app::mouseY));
}

TEST_F(StageInteraction, ANearObjectIsInvestigatedAndSheTurnsToIt) {
    ReactingStage& room = Install({3});
    AddBox(room, 3, {20, 0, 0}, {10, 10, 10});  // x gap 5
    her_->walkTo(-30, 0);
    PointAtMiddle(room, *room.findObject(3));
    EXPECT_EQ(room.clickRoom(Screen()), 1);
    EXPECT_EQ(room.investigated, std::vector<int>{3});
    EXPECT_TRUE(Screen().events.isEmpty());
    EXPECT_EQ(her_->state, 1);
    EXPECT_EQ(her_->target, (scene::FloorPoint{0, 0}));
    EXPECT_EQ(her_->direction, 3);
}

// A picture of w x h with its left `opaqueColumns` columns opaque, the rest
// transparent.
int HalfDrawnGraphic(int w, int h, int opaqueColumns) {
    const int work = kit::MakeWorkImage(w, h);
    kit::FillWorkImage(work, 0, 0, 0, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < opaqueColumns; ++x)
            kit::WriteWorkImagePixel(work, x, y, 200, 40, 40, 255);
    }
    const int handle = kit::MakeGraphicFromWorkImage(work);
    kit::DeleteWorkImage(work);
    return handle;
}

// What the pointer designates is what is drawn under it: over a thing's box
// but on a transparent part of its picture, the click is on the floor and she
// walks; a marker with no picture to show is designated by its box alone.
TEST_F(StageInteraction, ThingsAreDesignatedWhereTheirPictureShows) {
    ASSERT_TRUE(scene_test::PlainHeadlessDrawing());
    struct Case {
        const char* name;
        bool mirrored;
        int pointerDx;  // from the anchor, in screen pixels
        bool marker;
        bool investigated;
    };
    const Case cases[] = {
        {"on the drawn half", false, -12, false, true},
        {"on the empty half", false, 12, false, false},
        {"mirrored, on the empty half", true, -12, false, false},
        {"mirrored, on the drawn half", true, 12, false, true},
        {"a marker", false, 12, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactingStage& room = Install({3});
        auto thing = std::make_unique<scene::ImageObject>("data\\images\\none.png");
        thing->pos = {20, 0, 0};
        thing->size = {10, 10, 10};
        thing->base = {10, 19};
        thing->turn = c.mirrored;
        thing->picture = assets::MakeImageRef(c.marker ? HalfDrawnGraphic(1, 1, 0)
                                                       : HalfDrawnGraphic(20, 20, 10));
        scene::Object& placed = *thing;
        room.putObject(3, std::move(thing));
        app::mouseX = scene::ProjectX(room.baseX, 20, 0) + c.pointerDx;
        app::mouseY = scene::ProjectY(room.baseY, 20, 0, 0) - 10;
        ASSERT_TRUE(placed.isUnderPoint(room.baseX, room.baseY));

        EXPECT_EQ(room.clickRoom(Screen()), c.investigated ? 1 : 0);
        EXPECT_EQ(room.investigated.empty(), !c.investigated);
        EXPECT_EQ(Screen().events.pendingCount(), c.investigated ? 0 : 1);
        Screen().events = events::EventQueue();
    }
}

// A thing is designated wherever its picture is drawn, also beyond its box
// (a picture may reach past its box), and where two pictures overlap
// the one drawn on top decides, as the player sees it, though the one behind
// is nearer by the pick score. Markers keep the pick score (the test below).
TEST_F(StageInteraction, ThePictureDrawnOnTopUnderThePointerIsLookedAt) {
    ASSERT_TRUE(scene_test::PlainHeadlessDrawing());
    struct Case {
        const char* name;
        std::vector<int> drawOrder;  // back to front
        int pointerDy;               // above thing 3's anchor, in screen pixels
        bool overBox3;
        int looked;
    };
    // Thing 3 (score 20 + 100) lies flat: its box is 2 high, its picture 20.
    // Thing 7 (score 25 + 100) stands over the same place with its own picture.
    const Case cases[] = {
        {"3 alone, its picture above its box", {3}, 30, false, 3},
        {"7 drawn on top of 3", {3, 7}, 10, true, 7},
        {"3 drawn on top of 7", {7, 3}, 10, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactingStage& room = Install({3, 7});
        for (int key : c.drawOrder) {
            auto thing = std::make_unique<scene::ImageObject>("data\\images\\none.png");
            thing->pos = key == 3 ? scene::Vec3{20, 0, 0} : scene::Vec3{25, 0, 0};
            thing->size = key == 3 ? scene::Vec3{10, 2, 10} : scene::Vec3{10, 10, 10};
            thing->base = key == 3 ? scene::Vec2{10, 19} : scene::Vec2{12, 19};
            thing->picture = assets::MakeImageRef(HalfDrawnGraphic(20, 20, 20));
            room.putObject(key, std::move(thing));
        }
        room.drawOrder = c.drawOrder;
        app::mouseX = scene::ProjectX(room.baseX, 20, 0);
        app::mouseY = scene::ProjectY(room.baseY, 20, 0, 0) - c.pointerDy;
        EXPECT_EQ(room.findObject(3)->isUnderPoint(room.baseX, room.baseY), c.overBox3);
        EXPECT_EQ(room.clickedKey(her_), c.looked);
        EXPECT_EQ(room.clickRoom(Screen()), 1);
        EXPECT_EQ(room.investigated, std::vector<int>{c.looked});
    }
}

TEST_F(StageInteraction, NothingIsInvestigatedWithoutAFreshClick) {
    ReactingStage& room = Install({3});
    AddBox(room, 3, {20, 0, 0}, {10, 10, 10});
    PointAtMiddle(room, *room.findObject(3));
    app::leftPress = 2;  // held from the frame before
    EXPECT_EQ(room.investigateAtPointer(Screen()), nullptr);
    EXPECT_TRUE(room.investigated.empty());
}

TEST_F(StageInteraction, NearestToTheViewerWinsAndTiesGoToTheLowerKey) {
    struct Case {
        scene::Vec3 lowKeyPos, highKeyPos;
        int winner;
    };
    // Scores x + z - y: 20 and 20 (tie), 20 and 15, 20 and 25.
    const Case cases[] = {
        {{20, 0, 0}, {25, 5, 0}, 3}, {{20, 0, 0}, {20, 5, 0}, 7}, {{20, 0, 0}, {25, 0, 0}, 3}};
    for (const auto& c : cases) {
        ReactingStage& room = Install({3, 7});
        AddBox(room, 7, c.highKeyPos, {10, 10, 10});
        AddBox(room, 3, c.lowKeyPos, {10, 10, 10});
        PointAtMiddle(room, *room.findObject(3));
        ASSERT_TRUE(room.findObject(7)->isUnderPoint(room.baseX, room.baseY));
        EXPECT_EQ(room.clickRoom(Screen()), 1);
        EXPECT_EQ(room.investigated, std::vector<int>{c.winner});
    }
}

TEST_F(StageInteraction, OnlyClicksStrictlyInsideTheViewWalk) {
    struct Case {
        int x, y;
        bool walks;
    };
    const int left = assets::VIEW_PX, top = assets::VIEW_PY;
    const int right = assets::VIEW_PX + assets::VIEW_SX, bottom = assets::VIEW_PY + assets::VIEW_SY;
    const Case cases[] = {{left, top + 50, false},       {left + 1, top + 50, true},
                          {right, top + 50, false},      {right - 1, top + 50, true},
                          {left + 50, top, false},       {left + 50, bottom, false},
                          {left + 50, bottom - 1, true}, {2, 2, false}};
    for (const auto& c : cases) {
        ReactingStage& room = Install({});
        app::mouseX = c.x;
        app::mouseY = c.y;
        EXPECT_EQ(room.clickRoom(Screen()), 0);
        EXPECT_EQ(Screen().events.isEmpty(), !c.walks) << c.x << ", " << c.y;
        Screen().events = events::EventQueue();
    }
}

TEST_F(StageInteraction, WithoutHerNothingHappensToHer) {
    ReactingStage room({3});
    AddBox(room, 3, {0, 0, 0}, {10, 10, 10});
    room.moveHeroine(5, 5);
    room.stopHeroine();
    room.faceHeroineTowards(*room.findObject(3));
    PointAtMiddle(room, *room.findObject(3));
    EXPECT_EQ(room.investigateAtPointer(Screen()), nullptr);
    EXPECT_EQ(room.heroine(), nullptr);
}

}  // namespace
