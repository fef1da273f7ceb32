// The fourth day's stages: their lines, the alarms carried into the night,
// the creature, the rising noise and how each hiding place ends.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "assets/registries.h"
#include "events/effects.h"
#include "events/message_events.h"
#include "events/stage_events.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "screens/mirelune.h"
#include "stage/stage_factory.h"
#include "stories/stage4_daytime.h"
#include "stories/stage4_night.h"
#include "story_support.h"

namespace {

using stories::Stage4Daytime;
using stories::Stage4Night;

TEST(Day4Story, StageNumbersBuildTheFourthDay) {
    // Numbers 11 and 13 both build the fourth morning, and only 13 sets retryFlag. Number 12
    // builds the night, with noiseCounter starting at 0.
    for (auto [number, retry] : {std::pair{11, 0}, std::pair{13, 1}}) {
        auto built = stage::CreateStage(number);
        auto* day = dynamic_cast<Stage4Daytime*>(built.get());
        ASSERT_NE(day, nullptr) << number;
        EXPECT_EQ(day->retryFlag, retry) << number;
    }
    auto built = stage::CreateStage(12);
    auto* night = dynamic_cast<Stage4Night*>(built.get());
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->noiseCounter, 0);
}

class Day4ScreenTest : public story_test::ScreenTest {
  protected:
    void SetUp() override {
        // The base SetUp runs first. The sound entry at kNoise is then saved, because the night
        // rewrites its volume and TearDown puts it back.
        ScreenTest::SetUp();
        savedNoise = assets::sounds[kNoise];
    }
    void TearDown() override { assets::sounds[kNoise] = savedNoise; }

    // A new stage S(args) on the screen, with her in it.
    template <typename S, typename... Args>
    S* install(Args... args) {
        // The base install sets the stage on the screen. A Heroine is then put at key 500, so that
        // stage methods which move or read her have one to work on.
        S* stage = ScreenTest::install(std::make_unique<S>(args...));
        stage->putObject(500, std::make_unique<scene::Heroine>());
        return stage;
    }
    // Runs the queue, reading every message as it opens (its sub-window flag
    // is recorded) and dismissing it, until the queue is empty or a question
    // waits; the question is left in `question`.
    std::vector<bool> play(int limit = 5000) {
        // Messages are recorded and cancelled, so each one is recorded once. A question is checked
        // for before the message cast, because a question is also a message. The loop returns as
        // soon as a question runs, or when the queue empties or the frame limit passes. On those
        // two exits, `question` stays null.
        std::vector<bool> seen;
        question = nullptr;
        for (int n = 0; n < limit && !screen->events.isEmpty(); ++n) {
            screen->update();
            for (auto& event : screen->events.active()) {
                if (auto* ask = dynamic_cast<ev::SetSelection*>(event.get())) {
                    question = ask;
                    return seen;
                }
                auto* message = dynamic_cast<ev::SetMessage*>(event.get());
                if (message != nullptr && !message->cancelled) {
                    seen.push_back(message->subWindow);
                    message->cancelled = true;
                }
            }
        }
        return seen;
    }
    // Takes option `index` of the open question.
    void choose(std::size_t index) {
        // The option index must exist, since the branch is moved out of the question. Cancelling
        // the question and clearing the pointer keeps play from finding it again.
        ASSERT_NE(question, nullptr);
        ASSERT_LT(index, question->branches.size());
        events::EventList branch = std::move(question->branches[index]);
        question->cancelled = true;
        question = nullptr;
        screen->events.pushAll(std::move(branch));
    }

    // The sound entry whose volume the night changes.
    static constexpr int kNoise = 21;
    ev::SetSelection* question = nullptr;
    assets::SoundEntry savedNoise;
};

TEST_F(Day4ScreenTest, MorningOpeningGivesHerMotherNoSubWindow) {
    screen->setStage(std::make_unique<Stage4Daytime>(0));
    // There are ten lines. The third, fourth, sixth and seventh are not in the sub-window.
    const std::vector<bool> expected = {true,  true,  false, false, true,
                                        false, false, true,  true,  true};
    EXPECT_EQ(play(), expected);
    EXPECT_TRUE(screen->events.isEmpty());
    const scene::Heroine* her = screen->stage->heroine();
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->pos, (scene::Vec3{135, 0, 34}));
    EXPECT_EQ(her->state, 1);
    EXPECT_EQ(screen->heroinePicture, 7);
}

TEST_F(Day4ScreenTest, RetryMorningSkipsEveryLine) {
    screen->setStage(std::make_unique<Stage4Daytime>(1));
    // The retry queues no line at all, yet it still gives her state 1 and a base adjust speed of
    // 7.
    EXPECT_TRUE(play().empty());
    EXPECT_EQ(screen->stage->baseAdjustSpeed, 7);
    ASSERT_NE(screen->stage->heroine(), nullptr);
    EXPECT_EQ(screen->stage->heroine()->state, 1);
}

TEST_F(Day4ScreenTest, DaytimeReactsToTheRoomAndTheClockButNotTheWallClock) {
    Stage4Daytime* day = install<Stage4Daytime>(0);
    for (int key = -1; key <= 102; ++key) {
        // The morning accepts the same keys as the third morning: 0..18 without 13, plus 100.
        const bool expected = (key >= 0 && key <= 18 && key != 13) || key == 100;
        EXPECT_EQ(day->isInvestigable(key), expected) << key;
    }
    day->investigate(13, *screen);
    EXPECT_TRUE(screen->events.isEmpty());
    day->investigate(10, *screen);
    EXPECT_EQ(play(), std::vector<bool>{true}) << "the television is a plain message today";
    EXPECT_EQ(question, nullptr);
}

TEST_F(Day4ScreenTest, PhoneAlarmIsOnFromTheClickAndThenTheMailShows) {
    Stage4Daytime* day = install<Stage4Daytime>(0);
    day->investigate(18, *screen);
    // The flag is set by investigate itself, before play runs any event.
    EXPECT_EQ(day->stageFlags[Stage4Daytime::kPhoneAlarmFlag], 1) << "before any event ran";
    EXPECT_EQ(play(), (std::vector<bool>{true, true, true, true}));

    for (int again = 0; again < 2; ++again) {
        day->investigate(18, *screen);
        // On the second and later clicks, the three lines are the same each time, and the middle
        // one is not in the sub-window.
        EXPECT_EQ(play(), (std::vector<bool>{true, false, true})) << "startled, the mail, silence";
        EXPECT_EQ(screen->heroinePicture, 7);
    }
}

TEST_F(Day4ScreenTest, BoxGivesTheClockOnceAndSetsItsFlagAtTheEnd) {
    Stage4Daytime* day = install<Stage4Daytime>(0);
    day->investigate(0, *screen);
    // The clock flag stays 0 while the box sequence is only queued. It becomes 1 after the four
    // lines have played.
    EXPECT_EQ(day->stageFlags[Stage4Daytime::kClockAlarmFlag], 0) << "only when it is set";
    EXPECT_EQ(play(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(day->stageFlags[Stage4Daytime::kClockAlarmFlag], 1);
    auto* clock = dynamic_cast<scene::ImageObject*>(day->findObject(100));
    ASSERT_NE(clock, nullptr);
    // The clock is placed at {107, 10, 115}, and she is moved to {107, 0, 134}.
    EXPECT_EQ(clock->pos, (scene::Vec3{107, 10, 115}));
    EXPECT_EQ(day->heroine()->pos, (scene::Vec3{107, 0, 134}));

    day->investigate(0, *screen);
    EXPECT_EQ(play(), std::vector<bool>{true}) << "the empty box: one message";
    // Opening the box again leaves the very same clock object, not a new one.
    EXPECT_EQ(dynamic_cast<scene::ImageObject*>(day->findObject(100)), clock);
}

// The alarms set by day are the objects the night starts with.
TEST_F(Day4ScreenTest, LaptopCarriesThePreparedAlarmsIntoTheNight) {
    struct Case {
        bool phone, clock;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "phone " << c.phone << " clock " << c.clock);
        // A fresh screen for each case, so no stage or question from the case before remains.
        screen = std::make_unique<screens::Mirelune>();
        Stage4Daytime* day = install<Stage4Daytime>(0);
        day->stageFlags[Stage4Daytime::kPhoneAlarmFlag] = c.phone;
        day->stageFlags[Stage4Daytime::kClockAlarmFlag] = c.clock;
        day->investigate(12, *screen);
        play();
        ASSERT_NE(question, nullptr);
        // Declining the laptop queues nothing. Accepting it ends the day.
        EXPECT_EQ(question->labels, (std::vector<std::string>{"見る", "やめておく"}));
        EXPECT_TRUE(question->branches.at(1).empty());
        choose(0);
        // Her resolve to stay up comes first; without an alarm, the headache,
        // the bed and the prayer.
        const std::vector<bool> lines = play();
        // For example, with the phone alarm alone, at least one line is spoken; with no alarm, at
        // least four.
        const std::size_t spoken = (c.phone || c.clock) ? 1 : 4;
        ASSERT_GE(lines.size(), spoken);
        auto* night = dynamic_cast<Stage4Night*>(screen->stage.get());
        ASSERT_NE(night, nullptr);
        EXPECT_TRUE(screen->events.isEmpty());
        // The phone alarm becomes image object 101 and the clock becomes animated object 100. The
        // creature, 1001, is there in every case.
        auto* phone = dynamic_cast<scene::ImageObject*>(night->findObject(101));
        EXPECT_EQ(phone != nullptr, c.phone);
        if (phone) {
            EXPECT_EQ(phone->pos, (scene::Vec3{135, 21, 164}));
        }
        auto* clock = dynamic_cast<scene::AnimObject*>(night->findObject(100));
        EXPECT_EQ(clock != nullptr, c.clock);
        if (clock) {
            EXPECT_EQ(clock->pos, (scene::Vec3{88, 10, 92}));
            EXPECT_FALSE(clock->animationFlag) << "silent until she rings it";
        }
        ASSERT_NE(night->findObject(1001), nullptr);
    }
}

TEST_F(Day4ScreenTest, NightReactsToItsRoomTheAlarmsAndTheCreature) {
    Stage4Night* night = install<Stage4Night>();
    // The room's keys, both alarms and the creature react. Keys such as 17, 18, her own 500 and
    // 2500 do not.
    for (int key : {0, 8, 14, 16, 100, 101, 1001})
        EXPECT_TRUE(night->isInvestigable(key)) << key;
    for (int key : {-1, 17, 18, 102, 500, 1000, 2500}) {
        EXPECT_FALSE(night->isInvestigable(key)) << key;
    }
}

TEST_F(Day4ScreenTest, AlarmChoicesAreOfferedUntilUsed) {
    struct Case {
        int key;
        int flag;
        const char* label;
    };
    for (const Case c : {Case{100, Stage4Night::kBellFlag, "アラームを鳴らす"},
                         Case{101, Stage4Night::kPhoneFlag, "アラームをセットする"}}) {
        SCOPED_TRACE(c.key);
        Stage4Night* night = install<Stage4Night>();
        // The night from install starts with no alarms, so a clock is placed at 100 by hand to be
        // investigated.
        night->putObject(100, std::make_unique<scene::AnimObject>("data\\images\\none.anim"));
        night->investigate(c.key, *screen);
        play();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->labels, (std::vector<std::string>{c.label, "やめる"}));
        choose(1);
        play();
        // Declining leaves the flag at 0. Accepting sets it to 1. After that, investigating again
        // gives a single plain message instead of the question.
        EXPECT_EQ(night->stageFlags[c.flag], 0) << "\"やめる\" changes nothing";

        night->investigate(c.key, *screen);
        play();
        choose(0);
        play();
        EXPECT_EQ(night->stageFlags[c.flag], 1);
        night->investigate(c.key, *screen);
        EXPECT_EQ(play(), std::vector<bool>{true});
        EXPECT_EQ(question, nullptr) << "a plain message once used";
    }
    // After the loop, the last night still holds its clock at 100 as an animated object.
    auto* clock = dynamic_cast<scene::AnimObject*>(screen->stage->findObject(100));
    ASSERT_NE(clock, nullptr);
}

TEST_F(Day4ScreenTest, NoiseSwellsOnlyAfterTheSecondLook) {
    // The volume starts at 5, rises 2 per count and stops at 50. For example, 5 + 2 × 22 = 49, and
    // at 23 the sum of 51 is held at 50. INT_MAX also gives 50.
    EXPECT_EQ(Stage4Night::NoiseVolume(0), 5);
    EXPECT_EQ(Stage4Night::NoiseVolume(22), 49);
    EXPECT_EQ(Stage4Night::NoiseVolume(23), 50);
    EXPECT_EQ(Stage4Night::NoiseVolume(INT_MAX), 50);

    Stage4Night* night = install<Stage4Night>();
    assets::sounds[kNoise].volume = 5;
    // With the creature flag at 1, the updates leave both the counter and the volume unchanged.
    night->stageFlags[Stage4Night::kCreatureFlag] = 1;
    for (int n = 0; n < 10; ++n)
        night->update(*screen);
    EXPECT_EQ(night->noiseCounter, 0);
    EXPECT_EQ(assets::sounds[kNoise].volume, 5);

    night->stageFlags[Stage4Night::kCreatureFlag] = 2;
    for (int n = 0; n < 30; ++n) {
        night->update(*screen);
        // The volume on frame n follows the count before that frame's step. For example, frame 0
        // gives 5 and frame 23 gives 50, and from then on it stays at 50.
        EXPECT_EQ(assets::sounds[kNoise].volume, std::min(5 + 2 * n, 50)) << "frame " << n;
    }
    EXPECT_EQ(night->noiseCounter, 30);
    // A counter already at INT_MAX is held there by the next update, and the volume stays at 50.
    night->noiseCounter = INT_MAX;
    night->update(*screen);
    EXPECT_EQ(night->noiseCounter, INT_MAX) << "the counter never wraps";
    EXPECT_EQ(assets::sounds[kNoise].volume, 50);
}

TEST_F(Day4ScreenTest, TheCreatureIsFatalTheSecondTime) {
    Stage4Night* night = install<Stage4Night>();
    night->investigate(1001, *screen);
    // The first look plays two sub-window lines, sets the creature flag to 1 and queues nothing
    // more.
    EXPECT_EQ(play(), (std::vector<bool>{true, true}));
    EXPECT_EQ(night->stageFlags[Stage4Night::kCreatureFlag], 1);
    EXPECT_TRUE(screen->events.isEmpty()) << "the first look is harmless";

    night->investigate(1001, *screen);
    play();
    EXPECT_EQ(night->stageFlags[Stage4Night::kCreatureFlag], 2);
    ASSERT_NE(question, nullptr) << "the retry prompt";
    EXPECT_EQ(question->labels, (std::vector<std::string>{"する", "しない"}));
    EXPECT_EQ(night->heroine()->state, 26);
    // The noise rose on each frame between the second look and the retry prompt, so the counter
    // has passed 160 by then.
    EXPECT_GT(night->noiseCounter, 160) << "the noise has been rising since the second look";
}

// Where she hides and which alarms she set decide the night.
TEST_F(Day4ScreenTest, OutcomeOfEveryPlaceWithAndWithoutTheAlarms) {
    struct Found {
        // `kind` and `turn` are the fields expected on the figure added when she is found at
        // `key`.
        int key, kind;
        bool turn;
    };
    const Found figures[] = {{0, 10, false}, {3, 0, true},  {6, 9, false},
                             {7, 0, false},  {8, 4, false}, {16, 0, false}};
    for (int bell = 0; bell <= 1; ++bell) {
        for (int phone = 0; phone <= 1; ++phone) {
            for (const Found& place : figures) {
                SCOPED_TRACE(testing::Message()
                             << "key " << place.key << " bell " << bell << " phone " << phone);
                Stage4Night* night = install<Stage4Night>();
                night->stageFlags[Stage4Night::kBellFlag] = bell;
                night->stageFlags[Stage4Night::kPhoneFlag] = phone;
                // Only the built sequence is examined; it is never run. `figure` ends as the last
                // figure added, and `saved` is true when any game flag is set.
                const stories::EventList sequence = night->hidingSequence(place.key, *screen);
                const ev::AddFatalityObject* figure = nullptr;
                bool saved = false;
                for (const auto& event : sequence) {
                    if (auto* add = dynamic_cast<const ev::AddFatalityObject*>(event.get())) {
                        figure = add;
                    }
                    saved = saved || dynamic_cast<const ev::SetGameFlag*>(event.get()) != nullptr;
                }
                // She survives only with both the bell and the phone set, and never under key 16.
                // For example, key 16 with both alarms still adds a figure of kind 0 without a
                // turn.
                const bool survives = bell && phone && place.key != 16;
                EXPECT_EQ(saved, survives);
                ASSERT_EQ(figure == nullptr, survives);
                if (figure == nullptr)
                    continue;
                EXPECT_EQ(figure->kind, place.kind);
                EXPECT_EQ(figure->turn, place.turn);
            }
        }
    }
}

}  // namespace
