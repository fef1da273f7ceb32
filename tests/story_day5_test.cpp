// The fifth day: its lines, the stage numbers, the eye's gaze, the cover
// offer, the answers of the night and where each hiding place leads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_temp_dir.h"
#include "events/effects.h"
#include "events/message_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/stage_events.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "scene_test_support.h"
#include "screens/mirelune.h"
#include "stage/stage_factory.h"
#include "stories/stage5_daytime.h"
#include "stories/stage5_fatality.h"
#include "stories/stage5_night.h"
#include "story_support.h"

namespace {

using stories::Stage5Night;

// Stage numbers 14 and 16 both build the daytime stage, told apart only by retryFlag (0 for the
// first morning, 1 for the retry); 15 builds the night with its gaze count at zero and 17 builds
// the collapse scene.
TEST(StoryDay5, StageNumbersBuildTheLastDay) {
    auto morning = stage::CreateStage(14);
    auto* first = dynamic_cast<stories::Stage5Daytime*>(morning.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->retryFlag, 0);
    auto retry = stage::CreateStage(16);
    auto* again = dynamic_cast<stories::Stage5Daytime*>(retry.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->retryFlag, 1);
    auto night = stage::CreateStage(15);
    auto* dark = dynamic_cast<Stage5Night*>(night.get());
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->gazeCounter, 0);
    // The unique_ptr returned by CreateStage(17) lives until the end of the full expression, so
    // the cast is checked before the stage is destroyed.
    EXPECT_NE(dynamic_cast<stories::Stage5Fatality*>(stage::CreateStage(17).get()), nullptr);
}

// True when any event at the top level of `list` is a T; the branches held inside a selection are
// not searched, so callers must step into a branch themselves.
template <typename T>
bool Contains(const stories::EventList& list) {
    for (const auto& event : list)
        if (dynamic_cast<const T*>(event.get()) != nullptr)
            return true;
    return false;
}

// The first top-level event of type T, or null; the pointer stays valid only while `list` keeps
// that event.
template <typename T>
const T* FindFirst(const stories::EventList& list) {
    for (const auto& event : list)
        if (auto* found = dynamic_cast<const T*>(event.get()))
            return found;
    return nullptr;
}

class Day5Test : public story_test::ScreenTest {
  protected:
    // The night without its opening: the heroine at `her`, the eye on the wall.
    Stage5Night& night(scene::Vec3 her = {60, 0, 60}) {
        // The stage goes straight into the screen, so its opening never runs and the test places
        // the heroine and the eye itself.
        Stage5Night* made = install(std::make_unique<Stage5Night>());
        auto heroine = std::make_unique<scene::Heroine>();
        heroine->pos = her;
        made->putObject(scene::Heroine::kKey, std::move(heroine));
        auto eye = std::make_unique<scene::AnimObject>("data\\images\\enemy\\none.anim");
        // The cover tests rely on (145, 0, 128) counting as next to this eye and the default (60,
        // 0, 60) counting as far from it.
        eye->pos = {157, 0, 146};
        eye->size = {9, 37, 9};
        made->putObject(Stage5Night::kEyeKey, std::move(eye));
        return *made;
    }
    // Runs the queue, reading every message at once, until `done`.
    template <typename Done>
    void readMessagesUntil(Done done) {
        // The 1000-frame cap turns a script that never ends into a failed assertion below instead
        // of a hang.
        for (int frame = 0; frame < 1000 && !done(); ++frame) {
            screen->events.run(*screen);
            for (auto& event : screen->events.active()) {
                auto* message = dynamic_cast<ev::SetMessage*>(event.get());
                // SetSelection derives from SetMessage, so this second cast keeps questions from
                // being cancelled; only plain messages are skipped.
                if (message != nullptr && dynamic_cast<ev::SetSelection*>(message) == nullptr)
                    message->cancelled = true;
            }
        }
        ASSERT_TRUE(done());
    }
    void runScript() {
        readMessagesUntil([&] { return screen->events.isEmpty(); });
    }
};

TEST_F(Day5Test, GazeWarnsThenCollapsesCountingOnlyIdleUncoveredFrames) {
    Stage5Night& dark = night();
    // A long Wait stands for a running script: with it queued, 1000 updates must add nothing to
    // the gaze count.
    screen->events.push(std::make_unique<ev::Wait>(5000));
    for (int n = 0; n < 1000; ++n)
        dark.update(*screen);
    EXPECT_EQ(dark.gazeCounter, 0) << "no gaze while a script runs";
    clearQueue();

    // Each idle, uncovered update adds one, so 900 updates reach 900 and nothing is queued yet.
    for (int n = 0; n < 900; ++n)
        dark.update(*screen);
    EXPECT_EQ(dark.gazeCounter, 900);
    EXPECT_TRUE(screen->events.isEmpty()) << "900 frames are still bearable";
    // The 901st update sees the count at the limit: it sets the gaze flag to 1, resets the count
    // and queues two events.
    dark.update(*screen);
    EXPECT_EQ(dark.stageFlags[Stage5Night::kGazeFlag], 1);
    EXPECT_EQ(dark.gazeCounter, 0) << "the warning starts the count again";
    EXPECT_EQ(screen->events.pendingCount(), 2) << "her eyes hurt, and a pause";
    // Those two events are still pending, so these 50 updates count nothing.
    for (int n = 0; n < 50; ++n)
        dark.update(*screen);
    EXPECT_EQ(dark.gazeCounter, 0) << "not while she speaks";
    clearQueue();

    for (int n = 0; n < 900; ++n)
        dark.update(*screen);
    EXPECT_TRUE(screen->events.isEmpty());
    // The second time the limit is reached, the flag goes to 2 and three events are queued; the
    // last of them replaces the stage.
    dark.update(*screen);
    EXPECT_EQ(dark.stageFlags[Stage5Night::kGazeFlag], 2);
    EXPECT_EQ(screen->events.pendingCount(), 3) << "a groan, a pause and the switch";
    readMessagesUntil([&] { return screen->stage.get() != &dark; });
    EXPECT_NE(dynamic_cast<stories::Stage5Fatality*>(screen->stage.get()), nullptr);
}

// Collapsing right beside the eye must not leave its cover offer behind for
// the scene that follows, nor for the morning after the retry.
TEST_F(Day5Test, CoverOfferEndsWithTheNight) {
    // The heroine stands at the near point with two looks and the gaze count already at the limit,
    // so a single update both offers the cover and starts the collapse.
    Stage5Night& dark = night({145, 0, 128});
    dark.stageFlags[Stage5Night::kLookFlag] = 2;
    dark.stageFlags[Stage5Night::kGazeFlag] = 1;
    dark.gazeCounter = Stage5Night::kGazeLimit;
    dark.update(*screen);
    ASSERT_TRUE(screen->coverActionEnabled);
    ASSERT_EQ(dark.stageFlags[Stage5Night::kGazeFlag], 2);
    readMessagesUntil([&] { return screen->stage.get() != &dark; });
    EXPECT_FALSE(screen->coverActionEnabled);
    // The flag is set by hand here so the test can show that installing the retry morning (stage
    // 16) clears it too, not only leaving the night.
    screen->coverActionEnabled = true;
    screen->setStage(stage::CreateStage(16));
    EXPECT_FALSE(screen->coverActionEnabled);
}

TEST_F(Day5Test, CoveredEyeNeverCounts) {
    Stage5Night& dark = night();
    dark.heroine()->putOffFlag = true;
    // 2000 frames is more than twice the limit, yet with her eyes covered nothing counts and
    // nothing is queued.
    for (int n = 0; n < 2000; ++n)
        dark.update(*screen);
    EXPECT_EQ(dark.gazeCounter, 0);
    EXPECT_TRUE(screen->events.isEmpty());
}

TEST_F(Day5Test, CoverIsOfferedOnlyNextToTheEyeAfterTwoLooksWhileUncovered) {
    const scene::Vec3 near{145, 0, 128};
    const scene::Vec3 far{60, 0, 60};
    struct Case {
        int looks;
        scene::Vec3 where;
        bool covered;
        bool eye;
        bool offered;
    };
    // The first row meets every condition; each later row breaks exactly one: a single look,
    // standing far, covered, or no eye object.
    const Case cases[] = {
        {2, near, false, true, true}, {1, near, false, true, false},  {2, far, false, true, false},
        {2, near, true, true, false}, {2, near, false, false, false},
    };
    for (const Case& c : cases) {
        // Each row installs a fresh night, so no row sees the flags or objects left by the last
        // one.
        Stage5Night& dark = night(c.where);
        dark.stageFlags[Stage5Night::kLookFlag] = static_cast<std::uint8_t>(c.looks);
        dark.heroine()->putOffFlag = c.covered;
        if (!c.eye)
            dark.eraseObject(Stage5Night::kEyeKey);
        // The flag starts opposite to the expected result, so a row passes only if update itself
        // writes the value.
        screen->coverActionEnabled = !c.offered;
        dark.update(*screen);
        EXPECT_EQ(screen->coverActionEnabled, c.offered)
            << "looks " << c.looks << " at (" << c.where.x << ", " << c.where.z << ") covered "
            << c.covered << " eye " << c.eye;
    }
}

TEST_F(Day5Test, LookingAtTheEyeTwiceSendsHerLookingForACloth) {
    Stage5Night& dark = night();
    // The look flag goes 1, then 2, and then stays at 2 on the third look.
    for (int expected : {1, 2, 2}) {
        dark.investigate(Stage5Night::kEyeKey, *screen);
        runScript();
        EXPECT_EQ(dark.stageFlags[Stage5Night::kLookFlag], expected);
    }
    // Looking for a cloth: the table tells of its carpet before its prompt,
    // the cushion too; the bed still offers its hiding place.
    dark.investigate(7, *screen);
    EXPECT_EQ(screen->events.pendingCount(), 2);
    clearQueue();
    dark.investigate(12, *screen);
    EXPECT_EQ(screen->events.pendingCount(), 2);
    clearQueue();

    dark.heroine()->putOffFlag = true;
    // While covered, looking at the eye queues a single event and leaves the look count at 2.
    dark.investigate(Stage5Night::kEyeKey, *screen);
    EXPECT_EQ(screen->events.pendingCount(), 1) << "covered: one line";
    runScript();
    EXPECT_EQ(dark.stageFlags[Stage5Night::kLookFlag], 2);
}

TEST_F(Day5Test, NightAnswers) {
    Stage5Night& dark = night();
    // Investigable keys are 0 to 16 plus 100, 101 and 1000; the scan from -1 to 1002 also checks
    // the edges just outside each range.
    for (int key = -1; key <= 1002; ++key) {
        const bool expected = (key >= 0 && key <= 16) || key == 100 || key == 101 || key == 1000;
        ASSERT_EQ(dark.isInvestigable(key), expected) << key;
    }
    struct Answer {
        int key;
        const char* label;  // nullptr: a plain message
    };
    const Answer answers[] = {{0, "下に隠れる"}, {3, "下に隠れる"}, {7, "下に隠れる"},
                              {6, "中に隠れる"}, {8, "中に隠れる"}, {16, "間に隠れる"},
                              {14, nullptr},     {12, nullptr},     {15, nullptr}};
    for (const Answer& answer : answers) {
        dark.investigate(answer.key, *screen);
        // Each answer is exactly one event, shown in the sub-window; hiding places ask a question
        // whose second, empty branch leaves everything as it was.
        ASSERT_EQ(screen->events.pendingCount(), 1) << answer.key;
        screen->events.run(*screen);
        auto* message = dynamic_cast<ev::SetMessage*>(screen->events.active().front().get());
        ASSERT_NE(message, nullptr) << answer.key;
        EXPECT_TRUE(message->subWindow);
        auto* question = dynamic_cast<ev::SetSelection*>(message);
        if (answer.label == nullptr) {
            EXPECT_EQ(question, nullptr) << answer.key;
        } else {
            ASSERT_NE(question, nullptr) << answer.key;
            EXPECT_EQ(question->labels, (std::vector<std::string>{answer.label, "やめる"}));
            EXPECT_TRUE(question->branches.at(1).empty());
        }
        clearQueue();
    }
    // Keys 100 and 101 count as investigable, yet investigating them tonight queues nothing.
    for (int key : {100, 101}) {
        dark.investigate(key, *screen);
        EXPECT_TRUE(screen->events.isEmpty()) << key << " does not exist tonight";
    }
}

TEST_F(Day5Test, OnlyHidingCoveredOutsideTheGapEndsTheStory) {
    for (int key : {0, 3, 6, 7, 8, 16}) {
        for (bool covered : {false, true}) {
            SCOPED_TRACE("key " + std::to_string(key) + (covered ? " covered" : " uncovered"));
            Stage5Night& dark = night();
            dark.heroine()->putOffFlag = covered;
            stories::EventList choice = dark.hidingChoice(key, *screen);
            const stories::EventList* search = &choice;
            // Uncovered, the choice is a Wait followed by a full-window warning; the real outcome
            // sits in its first branch, which is why the search moves there (Contains does not
            // look into branches).
            if (!covered) {
                // One more warning first, and a way back.
                ASSERT_EQ(choice.size(), 2u);
                EXPECT_NE(dynamic_cast<ev::Wait*>(choice[0].get()), nullptr);
                auto* warning = dynamic_cast<ev::SetSelection*>(choice[1].get());
                ASSERT_NE(warning, nullptr);
                EXPECT_FALSE(warning->subWindow);
                EXPECT_EQ(warning->labels, (std::vector<std::string>{"それでも隠れる", "やめる"}));
                EXPECT_TRUE(warning->branches.at(1).empty());
                search = &warning->branches.at(0);
            }
            // Only covered hiding outside key 16 survives: key 6 covered ends in ReturnTitle after
            // a SetGameFlag; key 16 covered gives cut-in 10 with figure kind 12, and any uncovered
            // place gives kind 11.
            const bool survives = covered && key != 16;
            EXPECT_EQ(Contains<ev::ReturnTitle>(*search), survives);
            EXPECT_EQ(Contains<ev::SetGameFlag>(*search), survives);
            const auto* cutIn = FindFirst<ev::EffectToFatality>(*search);
            const auto* figure = FindFirst<ev::AddFatalityObject>(*search);
            if (survives) {
                EXPECT_EQ(cutIn, nullptr);
                EXPECT_EQ(dynamic_cast<ev::ReturnTitle*>(search->back().get()),
                          search->back().get());
            } else {
                ASSERT_NE(cutIn, nullptr);
                EXPECT_EQ(cutIn->cutIn, 10);
                ASSERT_NE(figure, nullptr);
                EXPECT_EQ(figure->kind, covered ? 12 : 11);
                auto* retry = dynamic_cast<ev::SetSelection*>(search->back().get());
                ASSERT_NE(retry, nullptr) << "ends in the retry prompt";
                EXPECT_EQ(retry->labels, (std::vector<std::string>{"する", "しない"}));
            }
        }
    }
}

// When the searcher has gone and the view comes back to her, she shows where
// she hides under the low table, drawn toward the viewer to show from under its
// front; not while she is searched for, nor inside the box or the closet.
TEST_F(Day5Test, AfterTheSearchSheShowsFromUnderTheTable) {
    struct Case {
        int place;
        int focus;
        bool shown;
    };
    // She shows only under the table (7) while the view is on her: a focus on the monster, the box
    // (6), the closet (8) or no place at all (-1) keep her hidden.
    const Case cases[] = {
        {7, scene::Heroine::kKey, true},   {7, Stage5Night::kMonsterKey, false},
        {6, scene::Heroine::kKey, false},  {8, scene::Heroine::kKey, false},
        {-1, scene::Heroine::kKey, false},
    };
    for (const Case& c : cases) {
        Stage5Night& dark = night();
        dark.hideObjectIndex = c.place;
        dark.focusObjectIndex = c.focus;
        dark.update(*screen);
        EXPECT_EQ(dark.showHerHiding, c.shown) << "place " << c.place << " focus " << c.focus;
        if (c.shown) {
            // A positive shift draws her toward the viewer, so she shows from under the table's
            // front.
            EXPECT_GT(dark.herHidingShift, 0);
        }
    }
}

// When the eye's gaze has blinded her, her picture beside the room comes out
// of the dark with the eye's still picture: it is there in full when the blood
// is thrown at it, and stays up to the retry question.
TEST_F(Day5Test, TheCollapseShowsHerBlindedPictureForTheBlood) {
    testdir::InGameDir inGame;
    auto* collapse = install(std::make_unique<stories::Stage5Fatality>());
    // The blinded picture is loaded when the scene is built, before start runs.
    ASSERT_NE(collapse->blinded.handle, -1);
    collapse->start(*screen);
    bool shownEarly = false;
    int atBlood = -1;
    const auto question = [&]() -> ev::SetSelection* {
        for (auto& event : screen->events.active()) {
            if (auto* open = dynamic_cast<ev::SetSelection*>(event.get()))
                return open;
        }
        return nullptr;
    };
    // The scene is driven for up to 2000 frames until a question is active; plain messages are
    // skipped along the way.
    for (int frame = 0; frame < 2000 && question() == nullptr; ++frame) {
        screen->update();
        for (auto& event : screen->events.active()) {
            auto* message = dynamic_cast<ev::SetMessage*>(event.get());
            if (message != nullptr && dynamic_cast<ev::SetSelection*>(message) == nullptr)
                message->cancelled = true;
            // Only the first BloodEffect records the alpha, so the value taken is the one at the
            // moment the blood is thrown.
            if (atBlood < 0 && dynamic_cast<ev::BloodEffect*>(event.get()) != nullptr)
                atBlood = collapse->pictureAlpha();
        }
        // Any alpha above zero before the scene flag reaches 2 counts as showing the picture too
        // early.
        if (collapse->stageFlags[stories::Stage5Fatality::kSceneFlag] != 2)
            shownEarly |= collapse->pictureAlpha() > 0;
    }
    ASSERT_NE(question(), nullptr);
    EXPECT_FALSE(shownEarly) << "not while her hands are over her eyes in the view";
    EXPECT_EQ(atBlood, 255);
    EXPECT_EQ(collapse->pictureAlpha(), 255);

    // Drawn in her picture's place: a quarter of it at least is not black.
    ASSERT_TRUE(scene_test::PlainHeadlessDrawing());
    kit::ClearDrawScreen();
    collapse->drawPicture(*screen);
    int lit = 0;
    for (int y = screen->PIC_PY; y < screen->PIC_PY + 300; ++y) {
        for (int x = screen->PIC_PX; x < screen->PIC_PX + 300; ++x)
            lit += kit::ReadPixel(x, y) != 0;
    }
    // Of the 300 by 300 area, 90000 pixels, at least 22500 must be lit.
    EXPECT_GE(lit, 300 * 300 / 4);
}

TEST_F(Day5Test, ThePlaceIsTakenFromWhereItStoodWhenChosen) {
    Stage5Night& dark = night();
    dark.heroine()->putOffFlag = true;
    auto box = std::make_unique<scene::ImageObject>("data\\images\\object\\none.png");
    box->pos = {21, 0, 11};
    dark.putObject(6, std::move(box));
    // The choice is built while the box stands at (21, 0, 11); moving it afterwards shows that the
    // target position is fixed when the events are made.
    stories::EventList hide = dark.hidingChoice(6, *screen);
    dark.findObject(6)->pos = {90, 0, 90};
    // Moving the events out leaves the entries in `hide` null, so `hide` is not read again.
    for (auto& event : hide)
        screen->events.push(std::move(event));
    // After 62 frames she is at the box's old position in state 5, facing direction 0, with the
    // box recorded as her hiding place.
    for (int n = 0; n < 62; ++n)
        screen->update();
    const scene::Heroine* her = dark.heroine();
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->pos, (scene::Vec3{21, 0, 11}));
    EXPECT_EQ(her->state, 5);
    EXPECT_EQ(her->direction, 0);
    EXPECT_EQ(dark.hideObjectIndex, 6);
}

TEST_F(Day5Test, MorningAndRetryStartAtOnePlaceFacingDifferentWays) {
    struct Case {
        std::uint8_t retry;
        int direction;
        int state;
    };
    // Both mornings start at (135, 0, 134) in the outfit; the first faces direction 0 in state 0,
    // the retry faces direction 2 in state 1.
    for (const Case c : {Case{0, 0, 0}, Case{1, 2, 1}}) {
        screen->setStage(std::make_unique<stories::Stage5Daytime>(c.retry));
        screen->update();
        const scene::Heroine* her = screen->stage->heroine();
        ASSERT_NE(her, nullptr);
        EXPECT_EQ(her->pos, (scene::Vec3{135, 0, 134}));
        EXPECT_EQ(her->direction, c.direction);
        EXPECT_EQ(her->state, c.state);
        EXPECT_TRUE(her->outfitFlag);
        clearQueue();
    }
    auto* day = dynamic_cast<stories::Stage5Daytime*>(screen->stage.get());
    ASSERT_NE(day, nullptr);
    // By day, keys 0 to 18 except 13 are investigable, plus 100.
    for (int key = -1; key <= 101; ++key)
        ASSERT_EQ(day->isInvestigable(key), (key >= 0 && key <= 18 && key != 13) || key == 100)
            << key;
    // Key 13 is not investigable, and key 100 is investigable but queues nothing; both leave the
    // queue empty.
    for (int key : {13, 100}) {
        day->investigate(key, *screen);
        EXPECT_TRUE(screen->events.isEmpty()) << key;
    }
    day->investigate(12, *screen);
    screen->events.run(*screen);
    auto* question = dynamic_cast<ev::SetSelection*>(screen->events.active().front().get());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->labels, (std::vector<std::string>{"見る", "やめておく"}));
    ASSERT_FALSE(question->branches.at(0).empty());
    // The first answer's branch ends in SetStage, so choosing it moves on from the morning to the
    // next stage.
    auto* last = dynamic_cast<ev::SetStage*>(question->branches[0].back().get());
    EXPECT_NE(last, nullptr) << "the laptop leads into the night";
}

}  // namespace
