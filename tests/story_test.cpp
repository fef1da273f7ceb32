// The first day's stages: their lines, openings, answers and the door effect.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/message_events.h"
#include "kit/kit.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "screens/mirelune.h"
#include "stage/stage_factory.h"
#include "stories/stage1_daytime.h"
#include "stories/stage1_night.h"
#include "story_support.h"

namespace {

// Stage numbers 0 and 2 both build the daytime stage and differ only in retryFlag (0, then 1),
// while 1 builds the night stage with tick and pause at zero; each dynamic_cast returns nullptr if
// the factory built another type, so the ASSERT stops the test before the field reads.
TEST(Story, StageNumbersBuildTheFirstDay) {
    auto morning = stage::CreateStage(0);
    auto* first = dynamic_cast<stories::Stage1Daytime*>(morning.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->retryFlag, 0);

    auto retry = stage::CreateStage(2);
    auto* again = dynamic_cast<stories::Stage1Daytime*>(retry.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->retryFlag, 1);

    auto night = stage::CreateStage(1);
    auto* dark = dynamic_cast<stories::Stage1Night*>(night.get());
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->tick, 0);
    EXPECT_EQ(dark->pause, 0);
}

// Each frame is one screen->update(), so frame counts in these tests are counts of updates of the
// whole screen, events included.
class StoryScreenTest : public story_test::ScreenTest {
  protected:
    void runFrames(int count) {
        for (int n = 0; n < count; ++n)
            screen->update();
    }
};

TEST_F(StoryScreenTest, DaytimeAnswersEveryThingButTheClock) {
    // The raw pointer is kept before the stage is moved into the screen, which then owns it; the
    // stage calls below go through that pointer.
    auto owned = std::make_unique<stories::Stage1Daytime>(1);
    stories::Stage1Daytime* day = owned.get();
    screen->stage = std::move(owned);
    // Keys -1 to 20 cover both ends of the range: only 0 to 18 are investigable, and 13 is the one
    // key inside it that is not.
    for (int key = -1; key <= 20; ++key) {
        EXPECT_EQ(day->isInvestigable(key), key >= 0 && key <= 18 && key != 13) << key;
    }

    day->investigate(13, *screen);
    EXPECT_TRUE(screen->events.isEmpty());

    day->investigate(3, *screen);
    auto* message = onlyPending<ev::SetMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->subWindow);
    EXPECT_EQ(dynamic_cast<ev::SetSelection*>(message), nullptr);
    // Cancelling the front event and running the queue empties it, so the next onlyPending check
    // sees only the event the next investigation adds.
    screen->events.active().front()->cancelled = true;
    screen->events.run(*screen);

    // Key 12 asks a two-option question whose first branch holds events and whose second is empty,
    // so choosing the second option only closes the question.
    day->investigate(12, *screen);
    auto* question = onlyPending<ev::SetSelection>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->labels, (std::vector<std::string>{"見る", "やめておく"}));
    ASSERT_EQ(question->branches.size(), 2u);
    EXPECT_FALSE(question->branches[0].empty());
    EXPECT_TRUE(question->branches[1].empty()) << "leaving the laptop changes nothing";
}

TEST_F(StoryScreenTest, RetryMorningStartsStandingWithoutTheKnock) {
    // The retry morning goes through setStage and then 95 frames; an empty queue afterwards means
    // no opening events were queued during that time.
    screen->setStage(std::make_unique<stories::Stage1Daytime>(1));
    runFrames(95);
    EXPECT_TRUE(screen->events.isEmpty()) << "no knock, no mother, no tutorial";
    const scene::Heroine* her = screen->stage->heroine();
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->pos, (scene::Vec3{135, 0, 34}));
    EXPECT_EQ(her->direction, 2);
    EXPECT_EQ(her->state, 1);
    EXPECT_TRUE(her->outfitFlag);
    EXPECT_EQ(screen->heroinePicture, 7);
    EXPECT_EQ(screen->stage->baseAdjustSpeed, 7);
}

// At night the ordinary keys 0 to 18 (still without 13) and the two gap keys 1500 and 2000 are
// investigable, while 19, 500, 1000 and 2500 are not.
TEST_F(StoryScreenTest, NightOffersHidingInFurnitureAndGaps) {
    auto owned = std::make_unique<stories::Stage1Night>();
    stories::Stage1Night* night = owned.get();
    screen->stage = std::move(owned);
    for (int key : {1500, 2000, 0, 18})
        EXPECT_TRUE(night->isInvestigable(key)) << key;
    for (int key : {13, 19, 500, 1000, 2500})
        EXPECT_FALSE(night->isInvestigable(key)) << key;

    // Furniture keys and both gap keys ask the same hide-or-leave question, whose second branch is
    // empty; the cancel-and-run step clears it before the next key.
    for (int key : {0, 2, 6, 8, 16, 17, 1500, 2000}) {
        night->investigate(key, *screen);
        auto* question = onlyPending<ev::SetSelection>();
        ASSERT_NE(question, nullptr) << key;
        EXPECT_EQ(question->labels, (std::vector<std::string>{"隠れる", "やめる"}));
        EXPECT_TRUE(question->branches.at(1).empty());
        screen->events.active().front()->cancelled = true;
        screen->events.run(*screen);
    }
    // These furniture keys only show a message instead of offering a hiding place.
    for (int key : {1, 3, 14, 18}) {
        night->investigate(key, *screen);
        EXPECT_NE(onlyPending<ev::SetMessage>(), nullptr) << key;
        screen->events.active().front()->cancelled = true;
        screen->events.run(*screen);
    }
    night->investigate(13, *screen);
    EXPECT_TRUE(screen->events.isEmpty());
}

TEST_F(StoryScreenTest, HidingPlaceIsTakenFromWhereItStoodAtThePrompt) {
    auto owned = std::make_unique<stories::Stage1Night>();
    stories::Stage1Night* night = owned.get();
    screen->stage = std::move(owned);
    auto closet = std::make_unique<scene::ImageObject>("data\\images\\object\\none.png");
    closet->pos = {70, 0, 80};
    night->putObject(8, std::move(closet));
    // A heroine is put in as object 500; heroine() finds her there after the sequence runs.
    night->putObject(500, std::make_unique<scene::Heroine>());

    // The sequence is built while the closet stands at (70, 0, 80); moving the closet afterwards
    // must not change where she goes, so the target position is fixed when the events are made.
    stories::EventList hide = night->hidingSequence(8, *screen);
    night->findObject(8)->pos = {10, 0, 10};  // moved after the prompt appeared
    for (auto& event : hide)
        screen->events.push(std::move(event));
    // After 62 frames the queued sequence has put her at the closet's old position, in state 7
    // facing direction 1, with hideObjectIndex recording key 8.
    runFrames(62);
    const scene::Heroine* her = night->heroine();
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->pos, (scene::Vec3{70, 0, 80}));
    EXPECT_EQ(her->state, 7);
    EXPECT_EQ(her->direction, 1);
    EXPECT_EQ(night->hideObjectIndex, 8);
}

TEST_F(StoryScreenTest, DoorRattlesAfterEachKnockUntilTheFlagIsCleared) {
    auto owned = std::make_unique<stories::Stage1Night>();
    stories::Stage1Night* night = owned.get();
    screen->stage = std::move(owned);
    night->putObject(1, std::make_unique<scene::ImageObject>("data\\images\\object\\none.png"));
    scene::Object* door = night->findObject(1);
    door->base = {10, 10};

    // With stageFlags[0] at 0 an update neither moves the door nor advances tick.
    night->update(*screen);
    EXPECT_EQ(door->base, (scene::Vec2{10, 10})) << "still while the flag is 0";
    EXPECT_EQ(night->tick, 0);

    night->stageFlags[0] = 255;
    // Door bases for ticks 1 to 4 in turn; the fourth repeats the third, so the rattle has stopped
    // by then.
    const scene::Vec2 expected[] = {{37, 60}, {38, 61}, {39, 62}, {39, 62}};
    for (const scene::Vec2& base : expected) {
        night->update(*screen);
        EXPECT_EQ(door->base, base) << "tick " << night->tick;
    }
    EXPECT_EQ(night->tick, 4);

    // A pause of 15 keeps the door where it was set, yet tick still rises by one per update (4 +
    // 15 = 19) while pause counts down to 0.
    night->pause = 15;
    door->base = {1, 1};
    for (int n = 0; n < 15; ++n)
        night->update(*screen);
    EXPECT_EQ(door->base, (scene::Vec2{1, 1})) << "no knock or rattle during a pause";
    EXPECT_EQ(night->tick, 19);
    EXPECT_EQ(night->pause, 0);

    // Clearing the flag stops tick as well as the door.
    night->stageFlags[0] = 0;
    night->update(*screen);
    EXPECT_EQ(night->tick, 19);
    EXPECT_EQ(door->base, (scene::Vec2{1, 1}));
}

}  // namespace
