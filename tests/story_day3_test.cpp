// The third day's stages: their lines, stage numbers, answers, the breakfast
// carried into the night, and who the night's search finds.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app_temp_dir.h"
#include "assets/save_data.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/stage_events.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "screens/mirelune.h"
#include "stage/stage_factory.h"
#include "stories/stage3_daytime.h"
#include "stories/stage3_fatality.h"
#include "stories/stage3_night.h"
#include "stories/stage4_daytime.h"
#include "story_support.h"

namespace fs = std::filesystem;

namespace {

// Stage numbers 7 and 9 both build the third morning and differ only in retryFlag; 8 builds the
// night and 10 the fatality. For example, number 9 gives retryFlag 1 and number 7 gives 0.
TEST(Day3Story, StageNumbersBuildTheThirdDay) {
    for (int number : {7, 9}) {
        auto stage = stage::CreateStage(number);
        auto* morning = dynamic_cast<stories::Stage3Daytime*>(stage.get());
        ASSERT_NE(morning, nullptr) << number;
        EXPECT_EQ(morning->retryFlag, number == 9 ? 1 : 0);
    }
    // The built stage is a temporary, so it lives only until the end of this full expression,
    // which is long enough for the cast to be compared with null.
    EXPECT_NE(dynamic_cast<stories::Stage3Night*>(stage::CreateStage(8).get()), nullptr);
    EXPECT_NE(dynamic_cast<stories::Stage3Fatality*>(stage::CreateStage(10).get()), nullptr);
}

TEST(Day3Story, WhatEachStageLetsHerInvestigate) {
    stories::Stage3Daytime day(0);
    stories::Stage3Night night;
    stories::Stage3Fatality fatality;
    // Keys run from -1 to 101, one past each end of the object keys 0..18 and past the tray key
    // 100, so an off-by-one in either bound fails. The morning skips only 13, the night stops at
    // 17, and the fatality accepts no key at all.
    for (int key = -1; key <= 101; ++key) {
        EXPECT_EQ(day.isInvestigable(key), (key >= 0 && key <= 18 && key != 13) || key == 100)
            << key;
        EXPECT_EQ(night.isInvestigable(key), (key >= 0 && key <= 17) || key == 100) << key;
        EXPECT_FALSE(fatality.isInvestigable(key)) << key;
    }
}

// The in-game screen with a third-day stage, run frame by frame with the
// game's data as working folder (a temporary folder linking to it, so a
// saved flag lands there).
class Day3ScreenTest : public story_test::ScreenTest {
  protected:
    // The game data is linked into the temporary folder before the base SetUp runs. The global
    // flags are saved and then seeded with {0: 255, 1: 1}, because the stages write to them and
    // they outlive a test. nextState is cleared so that a request left over from an earlier test
    // cannot end a runToTheEnd at once.
    void SetUp() override {
        story_test::LinkGameData(work.path());
        savedFlags = assets::gameFlags;
        assets::gameFlags = {{0, 255}, {1, 1}};
        app::nextState.reset();
        ScreenTest::SetUp();
    }
    void TearDown() override {
        // The screen, and the stage it owns, are destroyed first, and only then are the global
        // request and the flags put back.
        screen.reset();
        app::nextState.reset();
        assets::gameFlags = savedFlags;
    }

    // A fresh screen whose stage has played its opening (lines read away).
    template <typename S>
    S* startFresh(std::unique_ptr<S> stage, stories::EventList pendingBefore = {}) {
        // The events passed in are queued before the stage is set, so they run ahead of its
        // opening. This is how what one stage leaves in the queue reaches the next. The returned
        // pointer stays valid only while the screen still holds this stage.
        screen = std::make_unique<screens::Mirelune>();
        screen->events.pushAll(std::move(pendingBefore));
        S* raw = stage.get();
        screen->setStage(std::move(stage));
        // EXPECT is used here rather than ASSERT, because a fatal assertion cannot return from a
        // function that returns a value.
        EXPECT_TRUE(runUntil([&] { return screen->events.isEmpty(); }, 1000));
        return raw;
    }
    // A running question, or null.
    ev::SetSelection* openQuestion() {
        // Only events that are running are scanned, so a question still waiting in the queue is
        // not found.
        for (auto& event : screen->events.active()) {
            if (auto* question = dynamic_cast<ev::SetSelection*>(event.get()))
                return question;
        }
        return nullptr;
    }
    // Runs frames, reading every plain message away as it appears, until
    // `done` holds; false when `limit` frames pass first.
    template <typename Done>
    bool runUntil(Done done, int limit) {
        // Each frame runs one update, then marks running messages done, then tests `done`. A
        // predicate that already holds therefore still costs one frame.
        for (int frame = 0; frame < limit; ++frame) {
            screen->update();
            for (auto& event : screen->events.active()) {
                auto* message = dynamic_cast<ev::SetMessage*>(event.get());
                // Questions are themselves messages, so they are excluded here. That way they stay
                // open for the test to read and answer.
                if (message != nullptr && dynamic_cast<ev::SetSelection*>(message) == nullptr)
                    message->done = true;
            }
            if (done())
                return true;
        }
        return false;
    }
    // Runs `list` on the current stage until the stage is replaced or the
    // game asks for another screen; calls `watch` after every frame before.
    template <typename Watch>
    void runToTheEnd(stories::EventList list, Watch watch) {
        // The stage is recorded before the list is queued, so replacement is detected by comparing
        // pointers.
        const stage::Stage* before = screen->stage.get();
        screen->events.pushAll(std::move(list));
        const bool ended = runUntil(
            [&] {
                // Once the stage has changed, `watch` is no longer called. What it captured is
                // therefore the state on the last frame before the switch, and it never touches a
                // stage that has been replaced.
                if (screen->stage.get() != before || app::nextState)
                    return true;
                watch();
                return false;
            },
            6000);
        ASSERT_TRUE(ended) << "the sequence never left the stage";
    }

    // The temporary working folder, where a written save file lands.
    testdir::ScopedWorkDir work;
    // The global flags as they were before the test, restored in TearDown.
    std::map<std::int32_t, std::uint8_t> savedFlags;
};

TEST_F(Day3ScreenTest, MorningAsksAtTheTelevisionLaptopAndTray) {
    auto* day = install(std::make_unique<stories::Stage3Daytime>(1));
    // investigate only queues events and does not run them, so the queue is checked directly.
    day->investigate(13, *screen);
    EXPECT_TRUE(screen->events.isEmpty()) << "the wall clock does not react";

    for (int key : {0, 1, 9, 11, 17, 18}) {
        day->investigate(key, *screen);
        // Each plain reaction must be a single queued message, shown in the sub-window.
        auto* message = onlyPending<ev::SetMessage>();
        ASSERT_NE(message, nullptr) << key;
        EXPECT_EQ(dynamic_cast<ev::SetSelection*>(message), nullptr) << key;
        EXPECT_TRUE(message->subWindow) << key;
        // Clearing the queue lets the next key's reaction be the only event pending.
        dropActive();
    }

    struct Question {
        int key;
        std::vector<std::string> labels;
        // The number of events in the second (declining) branch.
        std::size_t declineEvents;
    };
    // Declining the television (10) or the laptop (12) queues nothing. Declining the tray (100)
    // queues one message.
    const Question questions[] = {
        {10, {"見る", "やめておく"}, 0},
        {12, {"見る", "やめておく"}, 0},
        {100, {"食べる", "食べない"}, 1},
    };
    for (const Question& q : questions) {
        day->investigate(q.key, *screen);
        auto* question = onlyPending<ev::SetSelection>();
        ASSERT_NE(question, nullptr) << q.key;
        EXPECT_EQ(question->labels, q.labels) << q.key;
        EXPECT_TRUE(question->subWindow) << q.key;
        ASSERT_EQ(question->branches.size(), 2u);
        EXPECT_FALSE(question->branches[0].empty());
        ASSERT_EQ(question->branches[1].size(), q.declineEvents) << q.key;
        if (q.declineEvents == 1) {
            EXPECT_NE(dynamic_cast<ev::SetMessage*>(question->branches[1][0].get()), nullptr)
                << "declining the tray is one line and leaves it there";
        }
        dropActive();
    }
}

TEST_F(Day3ScreenTest, RetryMorningStartsStandingByTheTray) {
    // The stage is set directly, without startFresh, so the 105 frames must end with nothing
    // queued at all.
    screen->setStage(std::make_unique<stories::Stage3Daytime>(1));
    for (int n = 0; n < 105; ++n)
        screen->update();
    EXPECT_TRUE(screen->events.isEmpty()) << "no knock, no mother, no nightmare";
    const scene::Heroine* her = screen->stage->heroine();
    ASSERT_NE(her, nullptr);
    // The retry places her at {35, 0, 140} facing 1, in state 1 with the outfit flag set, and puts
    // the tray at {118, 10, 117}.
    EXPECT_EQ(her->pos, (scene::Vec3{35, 0, 140}));
    EXPECT_EQ(her->direction, 1);
    EXPECT_EQ(her->state, 1);
    EXPECT_TRUE(her->outfitFlag);
    const scene::Object* tray = screen->stage->findObject(100);
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->pos, (scene::Vec3{118, 10, 117}));
    EXPECT_EQ(screen->heroinePicture, 7);
    EXPECT_EQ(screen->stage->baseAdjustSpeed, 7);
}

// Each end of the morning runs on into the night; only the eaten breakfast
// reaches it: the night learns she ate, and its tray is gone. The laptop is
// closed and put back where it stood before she lies down.
TEST_F(Day3ScreenTest, OnlyTheEatenBreakfastReachesTheNight) {
    struct End {
        const char* name;
        // Each sequence is built from the screen passed as the game context.
        stories::EventList (*sequence)(events::GameContext&);
        bool ate;
    };
    const End ends[] = {
        {"television", &stories::Stage3Daytime::TelevisionSequence, false},
        {"laptop", &stories::Stage3Daytime::LaptopSequence, false},
        {"breakfast", &stories::Stage3Daytime::BreakfastSequence, true},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        // A fresh screen and morning each time, so that one end cannot leak into the next.
        const stage::Stage* day = startFresh(std::make_unique<stories::Stage3Daytime>(1));
        scene::Vec3 laptopPos, laptopSize;
        scene::Vec2 laptopBase;
        // -1 is a value no frame ever sets, so if `watch` never ran, the check on it fails.
        int heroineState = -1;
        runToTheEnd(end.sequence(*screen), [&] {
            // This is read every frame while the morning is still on screen. After the run, the
            // values are those from the frame just before the night took over.
            const scene::Object* laptop = day->findObject(12);
            // An ASSERT inside the lambda returns from the lambda only, not from the test.
            ASSERT_NE(laptop, nullptr);
            laptopPos = laptop->pos;
            laptopSize = laptop->size;
            laptopBase = laptop->base;
            heroineState = day->heroine()->state;
        });
        EXPECT_EQ(laptopPos, (scene::Vec3{117, 10, 102}));
        EXPECT_EQ(laptopSize, (scene::Vec3{6, 2, 5}));
        EXPECT_EQ(laptopBase, (scene::Vec2{10, 7}));
        EXPECT_EQ(heroineState, 0) << "she is in bed when the night comes";

        auto* night = dynamic_cast<stories::Stage3Night*>(screen->stage.get());
        ASSERT_NE(night, nullptr);
        // The night places her a few frames after it starts, so up to 5 frames are allowed before
        // she is read.
        ASSERT_TRUE(runUntil([&] { return night->heroine() != nullptr; }, 5));
        // For example, the breakfast end leaves stage flag 0 at 1 and no object 100, while the
        // television end leaves the flag at 0 and keeps the tray.
        EXPECT_EQ(night->stageFlags[0], end.ate ? 1 : 0);
        EXPECT_EQ(night->findObject(100) == nullptr, end.ate);
    }
}

TEST_F(Day3ScreenTest, NightOffersEachPlaceItsOwnWayToHide) {
    auto* night = startFresh(std::make_unique<stories::Stage3Night>());

    // The places that ask before hiding, each with its own first label. The second label is always
    // "やめる".
    const std::map<int, std::string> places = {
        {0, "下に隠れる"}, {3, "下に隠れる"},  {6, "中に隠れる"},  {7, "下に隠れる"},
        {8, "中に隠れる"}, {16, "間に隠れる"}, {17, "間に隠れる"},
    };
    for (const auto& [key, label] : places) {
        night->investigate(key, *screen);
        auto* question = onlyPending<ev::SetSelection>();
        ASSERT_NE(question, nullptr) << key;
        EXPECT_EQ(question->labels, (std::vector<std::string>{label, "やめる"})) << key;
        EXPECT_TRUE(question->subWindow);
        ASSERT_EQ(question->branches.size(), 2u);
        EXPECT_TRUE(question->branches[1].empty()) << "\"やめる\" changes nothing";
        dropActive();
    }
    // These keys answer with one plain message. Key 18 queues nothing, and key 14 walks her off at
    // once.
    for (int key : {1, 2, 4, 5, 9, 10, 11, 12, 13, 15, 100}) {
        night->investigate(key, *screen);
        auto* message = onlyPending<ev::SetMessage>();
        ASSERT_NE(message, nullptr) << key;
        EXPECT_EQ(dynamic_cast<ev::SetSelection*>(message), nullptr) << key;
        dropActive();
    }
    night->investigate(18, *screen);
    EXPECT_TRUE(screen->events.isEmpty());

    // The closed closet asks nothing: she walks up to it at once.
    night->investigate(14, *screen);
    // The queue is run once without a frame, so her walking state (2) and her target {76, 159} can
    // be seen before she moves.
    screen->events.run(*screen);
    EXPECT_EQ(night->heroine()->state, 2);
    EXPECT_EQ(night->heroine()->target, (scene::FloorPoint{76, 159}));
    // Object 2500 appearing marks the closet taking her, and her state then drops to 0.
    ASSERT_TRUE(runUntil([&] { return night->findObject(2500) != nullptr; }, 200));
    EXPECT_EQ(night->heroine()->state, 0) << "taken into the closet";
    // After the closet, the retry question opens, allowing up to 600 frames.
    ASSERT_TRUE(runUntil([&] { return openQuestion() != nullptr; }, 600));
    ev::SetSelection* retry = openQuestion();
    EXPECT_EQ(retry->labels, (std::vector<std::string>{"する", "しない"}));
}

// Where she hides and whether she ate decide what the thing tears apart, in
// which order, and whether she lives; a place torn apart is left as scraps
// (base 38, 38) or vanishes (keeping its base).
TEST_F(Day3ScreenTest, TheSearchWrecksPlacesInOrderAndFindsHerByTheTable) {
    struct Case {
        int key;
        bool ate;
        // The keys whose picture changed, in the order they changed.
        std::vector<int> wrecked;  // in order; 100 is the tray eaten
        bool survives;
    };
    // The tray (100) can only end such a list when she did not eat, because otherwise it is
    // already gone.
    const std::vector<int> throughTheTable = {6, 8, 100};
    const std::vector<int> throughTheDoll = {6, 8, 7, 5, 4, 2, 9};
    // Places 16 and 6 are fatal with nothing wrecked, and place 8 wrecks only 6. Places 7, 17, 3
    // and 0 are survived only without breakfast, where each goes 6, 8 and then the tray. After
    // breakfast, the table (7) stops at {6, 8} while 17 and 3 run on to 9, and 0 goes further to 3
    // and 1.
    const Case cases[] = {
        {16, false, {}, false},
        {16, true, {}, false},
        {6, false, {}, false},
        {6, true, {}, false},
        {8, false, {6}, false},
        {8, true, {6}, false},
        {7, false, throughTheTable, true},
        {7, true, {6, 8}, false},
        {17, false, throughTheTable, true},
        {17, true, throughTheDoll, false},
        {3, false, throughTheTable, true},
        {3, true, throughTheDoll, false},
        {0, false, throughTheTable, true},
        {0, true, {6, 8, 7, 5, 4, 2, 9, 3, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "place " << c.key << (c.ate ? ", ate" : ""));
        // Each case resets the global request and flags, so a survived case cannot carry flag 2 or
        // a request into the next.
        app::nextState.reset();
        assets::gameFlags = {{0, 255}, {1, 1}};
        // What the eaten breakfast leaves behind in the queue for the night.
        stories::EventList leftOver;
        if (c.ate) {
            leftOver.push_back(std::make_unique<ev::SetStageFlag>(0, 1));
            leftOver.push_back(std::make_unique<ev::EraseObject>(100));
        }
        auto* night = startFresh(std::make_unique<stories::Stage3Night>(), std::move(leftOver));
        ASSERT_EQ(night->findObject(100) == nullptr, c.ate);
        std::map<int, scene::Vec2> baseBefore, baseAfter;
        std::map<int, int> picture;
        // Keys 0..13 must all be image objects. Their base and picture handle are recorded before
        // the search begins.
        for (int key = 0; key <= 13; ++key) {
            auto* thing = dynamic_cast<scene::ImageObject*>(night->findObject(key));
            ASSERT_NE(thing, nullptr) << key;
            baseBefore[key] = thing->base;
            picture[key] = thing->picture.handle;
        }
        if (!c.ate)
            picture[100] =
                dynamic_cast<scene::ImageObject*>(night->findObject(100))->picture.handle;

        std::vector<int> wrecked;
        // A place counts as wrecked whenever its picture handle changes. The handle is then
        // updated, so each change is counted once. If two changes fell in the same frame, they
        // would be listed in ascending key order, because a map is iterated that way.
        runToTheEnd(night->hidingSequence(c.key, *screen), [&] {
            for (auto& [key, handle] : picture) {
                auto* thing = dynamic_cast<scene::ImageObject*>(night->findObject(key));
                // An object that has vanished is skipped, so its entry in baseAfter keeps the
                // value it had on the last frame it was seen.
                if (thing == nullptr)
                    continue;
                baseAfter[key] = thing->base;
                if (thing->picture.handle == handle)
                    continue;
                handle = thing->picture.handle;
                wrecked.push_back(key);
            }
        });
        EXPECT_EQ(wrecked, c.wrecked);  // the night stage is gone from here on
        for (int key : wrecked) {
            if (key == 100)
                continue;
            // Keys 5 and 9 vanish and keep their base. Every other wrecked place becomes scraps.
            // For example, key 6 ends with base {38, 38}.
            const bool vanishes = key == 5 || key == 9;
            EXPECT_EQ(baseAfter[key], vanishes ? baseBefore[key] : (scene::Vec2{38, 38})) << key;
        }
        // Surviving moves on to the fourth morning, sets game flag 2 and writes save.dat into the
        // working folder. The file is removed so that the next survived case is compared against a
        // file it wrote itself.
        if (c.survives) {
            EXPECT_NE(dynamic_cast<stories::Stage4Daytime*>(screen->stage.get()), nullptr)
                << "the fourth morning follows";
            EXPECT_EQ(assets::gameFlags[2], 1);
            EXPECT_EQ(testdir::ReadFile("save.dat"),
                      std::string("\x03\0\0\0\0\0\0\0\xff\x01\0\0\0\x01\x02\0\0\0\x01", 19));
            fs::remove("save.dat");
        } else {
            // A fatal end moves on to the fatality stage and never sets game flag 2.
            EXPECT_NE(dynamic_cast<stories::Stage3Fatality*>(screen->stage.get()), nullptr);
            EXPECT_FALSE(assets::gameFlags.contains(2));
        }
    }
}

// The hiding place is taken from where it stood when she chose it.
TEST_F(Day3ScreenTest, SheHidesWhereThePlaceStoodAtThePrompt) {
    auto* night = startFresh(std::make_unique<stories::Stage3Night>());
    const scene::Vec3 table = night->findObject(7)->pos;
    // The sequence is built while the table stands where it always does. The table is then moved
    // before the sequence runs.
    stories::EventList hide = night->hidingSequence(7, *screen);
    night->findObject(7)->pos = {10, 0, 10};
    screen->events.pushAll(std::move(hide));
    // She ends at the table's old position, in state 6 facing 2, which shows the position was
    // taken when the sequence was built.
    ASSERT_TRUE(runUntil([&] { return night->hideObjectIndex == 7; }, 200));
    const scene::Heroine* her = night->heroine();
    EXPECT_EQ(her->pos, table);
    EXPECT_EQ(her->state, 6);
    EXPECT_EQ(her->direction, 2);
}

TEST_F(Day3ScreenTest, FatalityShowsHerAloneThenAsksToRetryTheMorning) {
    screen->setStage(std::make_unique<stories::Stage3Fatality>());
    const stage::Stage* fatality = screen->stage.get();
    // The fatality places her within a few frames: at the origin, with both flags clear, base {78,
    // 91}, and as the only object on the stage.
    ASSERT_TRUE(runUntil([&] { return screen->stage->heroine() != nullptr; }, 5));
    const scene::Heroine* her = screen->stage->heroine();
    EXPECT_EQ(her->pos, (scene::Vec3{0, 0, 0}));
    EXPECT_FALSE(her->outfitFlag);
    EXPECT_FALSE(her->putOffFlag);
    EXPECT_EQ(her->base, (scene::Vec2{78, 91}));
    EXPECT_EQ(screen->stage->objects.size(), 1u) << "nothing but her";

    ASSERT_TRUE(runUntil(
        [&] {
            // Her base is checked on every frame until the question opens, so it must hold for the
            // whole scene and not only at the start.
            EXPECT_EQ(screen->stage->heroine()->base, (scene::Vec2{78, 91}));
            return openQuestion() != nullptr;
        },
        1500));
    ev::SetSelection* retry = openQuestion();
    EXPECT_EQ(her->state, 24);
    EXPECT_EQ(retry->labels, (std::vector<std::string>{"する", "しない"}));
    // This picks the first option by hand. Its events are moved into the queue, the branches are
    // emptied and the question is marked chosen. The result is a new morning with retryFlag 1.
    screen->events.pushAll(std::move(retry->branches[0]));  // "する"
    retry->branches.clear();
    retry->chosen = true;
    ASSERT_TRUE(runUntil([&] { return screen->stage.get() != fatality; }, 400));
    auto* morning = dynamic_cast<stories::Stage3Daytime*>(screen->stage.get());
    ASSERT_NE(morning, nullptr);
    EXPECT_EQ(morning->retryFlag, 1);
}

}  // namespace
