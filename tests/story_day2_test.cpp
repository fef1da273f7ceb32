// The second day's stages: their lines, answers by time of day, the gas and
// its drawing, how each hiding place ends, and the layered fatality scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/frame.h"
#include "assets/layout.h"
#include "assets/registries.h"
#include "events/character_events.h"
#include "events/effects.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/stage_events.h"
#include "kit/kit.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "scene_test_support.h"
#include "screens/mirelune.h"
#include "stage/stage_factory.h"
#include "stories/stage2_daytime.h"
#include "stories/stage2_fatality.h"
#include "stories/stage2_night.h"
#include "story_support.h"

namespace {

using scene_test::SolidPicture;

using stories::Stage2Daytime;
using stories::Stage2Fatality;
using stories::Stage2Night;

TEST(StoryDay2, StageNumbersBuildTheSecondDay) {
    // Numbers 3 and 5 both build the daytime stage, 5 being its retry with retryFlag 1; 4 is the
    // night, whose spawnTimer starts at 50, and 6 the fatality scene, which retries into 5.
    for (int number : {3, 5}) {
        auto stage = stage::CreateStage(number);
        auto* day = dynamic_cast<Stage2Daytime*>(stage.get());
        ASSERT_NE(day, nullptr) << number;
        EXPECT_EQ(day->retryFlag, number == 5 ? 1 : 0);
    }
    auto night = stage::CreateStage(4);
    auto* dark = dynamic_cast<Stage2Night*>(night.get());
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->spawnTimer, 50);
    EXPECT_EQ(dark->tick, 0);
    EXPECT_EQ(dark->pause, 0);
    auto found = stage::CreateStage(6);
    auto* fatality = dynamic_cast<Stage2Fatality*>(found.get());
    ASSERT_NE(fatality, nullptr);
    EXPECT_EQ(fatality->retryStage, 5);
}

TEST(StoryDay2, NightSeedsElevenCloudsAcrossTheRoom) {
    story_test::EnsureHeadlessKit();
    // Seeding before the constructor and again afterwards replays its draws, so the loop below
    // must take x, y and time for each cloud in the constructor's order or the values drift apart.
    kit::SeedRandom(1234);
    Stage2Night night;
    // The same draws again, in the order the constructor takes them.
    kit::SeedRandom(1234);
    ASSERT_EQ(night.gasClouds.size(), 11u);
    for (int n = 0; n < 11; ++n) {
        // Clouds are laid 100 apart from -500, so cloud 0 starts at -500 and cloud 10 at 500, each
        // shifted by its own draw.
        const int offset = -500 + 100 * n;
        const auto& cloud = night.gasClouds[n];
        EXPECT_EQ(cloud.x, offset + kit::Random(50)) << n;
        EXPECT_EQ(cloud.y, kit::Random(100)) << n;
        EXPECT_EQ(cloud.time, kit::Random(40)) << n;
    }
}

class Day2ScreenTest : public story_test::ScreenTest {
  protected:
    // The first waiting event after one queue step, when it is of type T.
    template <typename T>
    T* firstActive() {
        // One queue step makes the event that investigate just pushed active; the result is null
        // when nothing is active or the front event is of another type.
        screen->events.run(*screen);
        if (screen->events.active().empty())
            return nullptr;
        return dynamic_cast<T*>(screen->events.active().front().get());
    }
    // Events queued by one answer, then the queue emptied for the next.
    int answerLength(stage::Stage& stage, int key) {
        stage.investigate(key, *screen);
        // The count is taken before clearQueue, so each answer is measured alone and does not add
        // to the next.
        const int length = screen->events.pendingCount();
        clearQueue();
        return length;
    }
};

TEST_F(Day2ScreenTest, DaytimeAnswersChangeWithTheEveningAndThePot) {
    Stage2Daytime* day = install(std::make_unique<Stage2Daytime>(0));
    // The loop runs one past each end, so -1, 19 and 101 are checked as not investigable along
    // with 13.
    for (int key = -1; key <= 101; ++key) {
        const bool expected = (key >= 0 && key <= 18 && key != 13) || key == 100;
        EXPECT_EQ(day->isInvestigable(key), expected) << key;
    }

    struct Case {
        int key;
        bool evening, potLit;
        int length;  // events queued
        const char* what;
    };
    const Case cases[] = {
        {2, false, false, 1, "desk by day: its text only"},
        {2, true, true, 1, "desk once the pot is lit: its text only"},
        {10, false, false, 1, "television by day: it is off"},
        {10, true, false, 7, "the advert, then her thoughts about the pot"},
        {10, true, true, 2, "the advert alone once the pot is lit"},
        {12, true, false, 1, "the laptop in the evening: its text"},
        {17, false, false, 1, "the bed by day: not yet"},
        {13, true, false, 0, "the wall clock says nothing"},
    };
    for (const Case& c : cases) {
        // stageFlags[0] marks the evening and stageFlags[1] the lit pot; both are set for each
        // case so no case inherits the one before.
        day->stageFlags[0] = c.evening;
        day->stageFlags[1] = c.potLit;
        // For example, the television in the evening queues 7 events with the pot unlit but 2 once
        // it is lit, because her thoughts about the pot drop out.
        EXPECT_EQ(answerLength(*day, c.key), c.length) << c.what;
    }

    // In the evening, before the pot: the desk leads on to finding it.
    day->stageFlags[0] = 1;
    day->stageFlags[1] = 0;
    // Only a lower bound: the desk's evening answer must be longer than its one-line text,
    // whatever its exact length.
    EXPECT_GT(answerLength(*day, 2), 1);

    day->investigate(17, *screen);
    auto* bed = firstActive<ev::SetSelection>();
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->labels, (std::vector<std::string>{"寝る", "まだ寝ない"}));
    // The second choice has an empty branch, so declining leaves nothing queued.
    EXPECT_TRUE(bed->branches.at(1).empty());
}

// "見る" at the laptop: the day passes at the laptop in the dark and light of
// two fades, and the evening comes with the advert on the television.
TEST_F(Day2ScreenTest, TheLaptopSpendsTheDayInTheScriptsOrder) {
    Stage2Daytime* day = install(std::make_unique<Stage2Daytime>(0));
    // Branch 0 of the prompt is the script of the first choice; its event types are compared in
    // order, grouped below by step only for reading.
    day->investigate(12, *screen);
    auto* prompt = firstActive<ev::SetSelection>();
    ASSERT_NE(prompt, nullptr);
    const std::type_index bright = typeid(ev::ChangeStageBright), wait = typeid(ev::Wait),
                          pos = typeid(ev::SetObjectPos), state = typeid(ev::SetHeroineState),
                          facing = typeid(ev::SetHeroineDirection),
                          image = typeid(ev::ChangeObjectImage), size = typeid(ev::SetObjectSize),
                          anchor = typeid(ev::SetObjectBase), line = typeid(ev::SetMessage);
    const std::vector<std::vector<std::type_index>> steps = {
        {bright, wait, typeid(ev::SetStageBaseAdjustSpeed)},        // into the dark
        {pos, state, facing},                                       // she sits at it
        {image, pos, size, anchor, wait},                           // the laptop open
        {bright, wait, bright, wait},                               // the day goes by
        {image, bright, wait},                                      // the advert is on
        {line, wait, line, wait},                                   // so late already
        {image, pos, size, anchor},                                 // the laptop shut
        {state, pos, wait, facing, typeid(ev::MoveHeroine), wait},  // she gets up
        {typeid(ev::SetStageFlag)},                                 // evening
    };
    std::vector<std::type_index> script;
    for (const auto& step : steps)
        script.insert(script.end(), step.begin(), step.end());
    EXPECT_EQ(scene_test::TypesOf(prompt->branches.at(0)), script);
}

TEST_F(Day2ScreenTest, OnlyALitPotIsCarriedToBed) {
    Stage2Daytime* day = install(std::make_unique<Stage2Daytime>(0));
    day->stageFlags[0] = 1;
    for (bool lit : {false, true}) {
        day->stageFlags[1] = lit;
        // bedtimeSequence returns its events without queuing them, so the list's tail can be
        // checked directly.
        stories::EventList list = day->bedtimeSequence(*screen);
        ASSERT_GE(list.size(), 2u);
        // The switch comes last, or just before the pot that follows it in.
        const auto* last = list.back().get();
        const auto* beforeLast = list[list.size() - 2].get();
        // With the pot lit, AddObject is appended after SetStage, so the pot is added only after
        // the stage switch.
        if (lit) {
            EXPECT_NE(dynamic_cast<const ev::AddObject*>(last), nullptr);
            EXPECT_NE(dynamic_cast<const ev::SetStage*>(beforeLast), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<const ev::SetStage*>(last), nullptr);
        }
    }
}

TEST_F(Day2ScreenTest, RetryMorningStartsStandingByTheMadeBed) {
    // The constructor argument 1 selects the retry morning; 105 updates give the opening time to
    // run, and an empty queue afterwards shows none was played.
    screen->setStage(std::make_unique<Stage2Daytime>(1));
    for (int n = 0; n < 105; ++n)
        screen->update();
    EXPECT_TRUE(screen->events.isEmpty()) << "no nightmare, no knock, no bath";
    const scene::Heroine* her = screen->stage->heroine();
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->pos, (scene::Vec3{35, 0, 140}));
    EXPECT_EQ(her->state, 1);
    EXPECT_EQ(her->direction, 1);
    EXPECT_EQ(screen->heroinePicture, 7);
    // Both stage flags start cleared: it is daytime and the pot is unlit.
    EXPECT_EQ(screen->stage->stageFlags[0], 0);
    EXPECT_EQ(screen->stage->stageFlags[1], 0);
}

TEST_F(Day2ScreenTest, NightReactsToThePotAndTheFoulThing) {
    Stage2Night* night = install(std::make_unique<Stage2Night>());
    // Keys 1100, 1500 and 2000 react alongside the room's own keys; 13, 19, 500, 1000 and 2500 do
    // not.
    for (int key : {0, 12, 14, 18, 100, 1100, 1500, 2000})
        EXPECT_TRUE(night->isInvestigable(key)) << key;
    for (int key : {-1, 13, 19, 500, 1000, 2500})
        EXPECT_FALSE(night->isInvestigable(key)) << key;

    night->investigate(100, *screen);
    auto* pot = firstActive<ev::SetSelection>();
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->labels, (std::vector<std::string>{"スイッチを入れる", "やめておく"}));
    EXPECT_FALSE(pot->branches.at(0).empty());
    EXPECT_TRUE(pot->branches.at(1).empty());
    clearQueue();

    // With stageFlags[1] set, the pot answers with a message instead of the switch prompt.
    night->stageFlags[1] = 1;
    night->investigate(100, *screen);
    auto* glow = firstActive<ev::SetMessage>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(dynamic_cast<ev::SetSelection*>(glow), nullptr) << "once on, it only glows";
    clearQueue();

    // Two looks only count; the third overcomes her even with the pot on.
    for (int look = 1; look <= 2; ++look) {
        night->investigate(1100, *screen);
        // Cancelling every active event and stepping until the queue is empty finishes a look
        // without playing it; stageFlags[2] then counts looks, 1 then 2.
        while (!screen->events.isEmpty()) {
            for (auto& event : screen->events.active())
                event->cancelled = true;
            screen->events.run(*screen);
        }
        EXPECT_EQ(night->stageFlags[2], look);
    }
    // The third look is measured with answerLength, which also clears the queue it filled.
    EXPECT_GT(answerLength(*night, 1100), 10) << "the third look ends the night";
}

// How a night's hiding sequence ends, read from the events it is made of.
enum class Ending { Survives, FoundOnTheSearch, FoundInTheRoom, FatalityScene };

// A SetGameFlag anywhere means survival and outranks the rest; otherwise an AddFatalityObject
// means she is found, split by whether a SetEnemySpeed also appears, and with neither the list
// leads to the fatality scene.
Ending EndingOf(const stories::EventList& list) {
    bool saves = false, figure = false, slowed = false;
    for (const auto& event : list) {
        saves |= dynamic_cast<const ev::SetGameFlag*>(event.get()) != nullptr;
        figure |= dynamic_cast<const ev::AddFatalityObject*>(event.get()) != nullptr;
        slowed |= dynamic_cast<const ev::SetEnemySpeed*>(event.get()) != nullptr;
    }
    if (saves)
        return Ending::Survives;
    if (figure)
        return slowed ? Ending::FoundInTheRoom : Ending::FoundOnTheSearch;
    return Ending::FatalityScene;
}

TEST_F(Day2ScreenTest, EachHidingPlaceEndsByThePot) {
    enum Pot { On, Unlit, Absent };
    const Ending S = Ending::Survives, G = Ending::FoundOnTheSearch, R = Ending::FoundInTheRoom,
                 F = Ending::FatalityScene;
    struct Case {
        int key;
        Ending on, unlit, absent;
    };
    const Case cases[] = {
        {0, S, R, R},  {2, S, F, R},  {6, S, F, R},    {8, S, F, R},
        {16, S, R, R}, {17, S, R, R}, {1500, G, F, R}, {2000, G, F, R},
    };
    for (Pot pot : {On, Unlit, Absent}) {
        // Each pot state gets a fresh night so flags do not carry over; On and Unlit put an image
        // object at key 100 and Absent does not.
        auto night = std::make_unique<Stage2Night>();
        if (pot != Absent) {
            night->putObject(
                100, std::make_unique<scene::ImageObject>("data\\images\\object\\none.png"));
        }
        night->stageFlags[1] = pot == On;
        for (const Case& c : cases) {
            const Ending expected = pot == On ? c.on : pot == Unlit ? c.unlit : c.absent;
            EXPECT_EQ(EndingOf(night->hidingSequence(c.key, *screen)), expected)
                << "key " << c.key << ", pot " << pot;
        }
    }
}

TEST_F(Day2ScreenTest, GasIsDrawnAtItsAlphaOnlyWhileThePotIsOff) {
    ASSERT_TRUE(scene_test::PlainHeadlessDrawing());
    Stage2Night* night = install(std::make_unique<Stage2Night>());
    // Objects, draw order and background are removed so that only the gas reaches the cleared
    // screen.
    night->objects.clear();  // only the gas, over black
    night->drawOrder.clear();
    assets::DeleteImage(night->background);
    night->gasAnimation.release();
    // The gas animation is replaced by one solid 3 x 2 frame, so each drawn pixel's colour is
    // known.
    night->gasAnimation.addFrame(SolidPicture(3, 2, 200, 100, 250).handle, 10);
    // The cloud is {x, y, time} = {-40, 30, 0}, so its top-left lands at (300 - 40, 200 - 30) =
    // (260, 170).
    night->gasClouds = {{-40, 30, 0}};
    night->baseX = 300;
    night->baseY = 200;
    night->bright = {255, 255, 255};

    auto drawn = [&](int x, int y) {
        kit::ClearDrawScreen();
        night->draw(*screen, false, false);
        return kit::ReadPixel(x, y);
    };
    // Top-left at (baseX + x, baseY - y), twice the picture's size.
    const int left = 300 - 40, top = 200 - 30;
    const std::int64_t seen = drawn(left, top);
    auto channel = [](std::int64_t colour, int shift) {
        return static_cast<int>((colour >> shift) & 0xff);
    };
    // Over black, drawing at kGasAlpha scales each channel by kGasAlpha / 255; the tolerance of 2
    // allows for rounding in the blend.
    EXPECT_NEAR(channel(seen, 16), 200 * Stage2Night::kGasAlpha / 255, 2);
    EXPECT_NEAR(channel(seen, 8), 100 * Stage2Night::kGasAlpha / 255, 2);
    EXPECT_NEAR(channel(seen, 0), 250 * Stage2Night::kGasAlpha / 255, 2);
    // Doubled, the 3 x 2 frame covers 6 x 4 pixels: offsets 5 and 3 are inside it, 6 and 4 just
    // outside.
    EXPECT_NE(drawn(left + 5, top + 3), 0) << "stretched to twice its size";
    EXPECT_EQ(drawn(left + 6, top), 0);
    EXPECT_EQ(drawn(left, top + 4), 0);

    night->bright = {140, 100, 140};
    // The colour is unchanged after bright is lowered, so the gas is not multiplied by the room's
    // brightness.
    EXPECT_EQ(drawn(left, top), seen) << "the haze does not dim with the room";

    night->stageFlags[1] = 1;
    EXPECT_EQ(drawn(left, top), 0) << "not drawn once the pot is on";
}

TEST_F(Day2ScreenTest, GasDriftsAndIsRenewedWithoutPilingUp) {
    Stage2Night* night = install(std::make_unique<Stage2Night>());
    night->stageFlags[1] = 1;  // moving and spawning go on while it is not drawn
    // Each update moves a cloud 2 left and adds 1 to its time: -297 becomes -299, then -301, past
    // -300, and is removed, while the other goes from 0 to -2 to -4.
    night->gasClouds = {{-297, 5, 7}, {0, 0, 0}};
    night->update(*screen);
    ASSERT_EQ(night->gasClouds.size(), 2u);
    EXPECT_EQ(night->gasClouds[0].x, -299);
    EXPECT_EQ(night->gasClouds[0].time, 8);
    night->update(*screen);
    ASSERT_EQ(night->gasClouds.size(), 1u) << "gone once past -300";
    EXPECT_EQ(night->gasClouds[0].x, -4);

    // spawnTimer falls by one per update: 50 less 2 updates less 47 more is 1, and the next update
    // adds a cloud and resets it to 50.
    for (int n = 0; n < 47; ++n)
        night->update(*screen);
    EXPECT_EQ(night->spawnTimer, 1);
    night->update(*screen);
    ASSERT_EQ(night->gasClouds.size(), 2u);
    const auto& fresh = night->gasClouds.back();
    EXPECT_GE(fresh.x, 500);
    EXPECT_LE(fresh.x, 550);
    EXPECT_GE(fresh.y, 0);
    EXPECT_LE(fresh.y, 400);
    EXPECT_GE(fresh.time, 0);
    EXPECT_LE(fresh.time, 80);
    EXPECT_EQ(night->spawnTimer, 50);

    // A cloud spawned at x up to 550 needs (550 + 300) / 2 = 425 frames to pass -300, and one
    // arrives every 50, so at most 9 coexist over the 3000 frames.
    std::size_t most = 0;
    for (int n = 0; n < 3000; ++n) {
        night->update(*screen);
        most = std::max(most, night->gasClouds.size());
    }
    EXPECT_LE(most, 9u) << "one new cloud every 50 frames, each gone within about 425";
}

TEST_F(Day2ScreenTest, FatalityLayersStackAndTheLastSlidesIn) {
    ASSERT_TRUE(scene_test::PlainHeadlessDrawing());
    Stage2Fatality* scene = install(std::make_unique<Stage2Fatality>());
    // Slots 2 to 4 of commonAnimations become solid 20 x 20 red, green and blue layers, so each
    // layer is told by its colour; the originals are kept and put back at the end.
    std::unique_ptr<assets::Animation> saved[3];
    const int colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int n = 0; n < 3; ++n) {
        saved[n] = std::move(assets::commonAnimations[2 + n]);
        auto layer = std::make_unique<assets::Animation>();
        layer->addFrame(SolidPicture(20, 20, colours[n][0], colours[n][1], colours[n][2]).handle,
                        5);
        assets::commonAnimations[2 + n] = std::move(layer);
    }
    const int cx = assets::VIEW_PX + assets::VIEW_SX / 2;
    const int cy = assets::VIEW_PY + assets::VIEW_SY / 2;
    auto drawn = [&](int x, int y) {
        kit::ClearDrawScreen();
        scene->draw(*screen, false, false);
        return kit::ReadPixel(x, y);
    };

    EXPECT_EQ(drawn(cx - 80, cy - 90), 0) << "black before the first step";
    scene->update(*screen);
    // While stageFlags[0] is still 0, an update leaves firstCounter at 0.
    EXPECT_EQ(scene->firstCounter, 0);

    // stageFlags[0] = 3 brings in all three layers; 60 updates later the first two are in place
    // and the third is still moving.
    scene->stageFlags[0] = 3;
    for (int n = 0; n < 60; ++n)
        scene->update(*screen);
    // The first layer (at cx - 90) covers the second (at cx - 100) where they meet.
    EXPECT_EQ(drawn(cx - 95, cy - 90), 0x00ff00);
    EXPECT_EQ(drawn(cx - 85, cy - 90), 0xff0000);
    // The third is still on its way in from the left, 6 pixels a frame.
    EXPECT_EQ(drawn(cx - 70 - 6 * 12, cy - 30), 0x0000ff);
    EXPECT_NE(drawn(cx - 40, cy - 30), 0x0000ff);
    for (int n = 0; n < 20; ++n)
        scene->update(*screen);
    EXPECT_EQ(drawn(cx - 70, cy - 30), 0x0000ff) << "at rest after 72 frames";
    // At rest the blue layer runs from cx - 70 to at least cx - 31, 40 pixels, and cx - 71 is
    // outside it.
    EXPECT_EQ(drawn(cx - 31, cy - 30), 0x0000ff);
    EXPECT_NE(drawn(cx - 71, cy - 30), 0x0000ff);

    // The original animations go back so later tests see the shared slots unchanged.
    for (int n = 0; n < 3; ++n)
        assets::commonAnimations[2 + n] = std::move(saved[n]);
}

}  // namespace
