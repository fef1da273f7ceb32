/*
 * Exercises each scripted event against a fresh in-game screen by pushing one event at a time and
 * running the screen's event queue once. The fixture gives the screen a stage that holds one
 * object of each kind the tests address, and the tests read those objects back through the stage's
 * key lookup. The tests check that object events touch only matching kinds, that a replaced
 * heroine or stage becomes the target of later events, and that brightness, flag, title and sound
 * events leave the expected state. Shared state that a test touches, such as the next application
 * state, the game flags and sound slot 19, is reset or restored at the end of that test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app_temp_dir.h"
#include "assets/save_data.h"
#include "events/character_events.h"
#include "events/object_events.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "events_test_support.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "screens/title.h"
#include "stage/stage.h"
#include "story_support.h"

namespace {

using events_test::ScreenTest;

class EventCatalogue : public ScreenTest {
  protected:
    // Keys 1, 2, 3 and 1000 hold a picture, an animation, a bed and an enemy. The tests rely on
    // both the keys and the kinds, so changing either here means changing their expectations.
    void SetUp() override {
        ScreenTest::SetUp();
        screen->setStage(std::make_unique<stage::Stage>("data\\stages\\no-such-map.mls"));
        // The screen owns the stage, so this pointer does not own it and stays valid only until a
        // stage change replaces the stage.
        room = screen->stage.get();
        room->putObject(1, std::make_unique<scene::ImageObject>("data\\images\\object\\none.png"));
        room->putObject(2, std::make_unique<scene::AnimObject>("data\\images\\object\\none.anim"));
        room->putObject(3, std::make_unique<scene::Bed>());
        room->putObject(1000, std::make_unique<scene::Enemy5>());
    }
    // Pushes the event and runs one queue step, so an instant event has already taken effect when
    // this returns.
    void run(std::unique_ptr<events::Event> event) {
        screen->events.push(std::move(event));
        screen->events.run(*screen);
    }
    template <typename T>
    T& object(int key) {
        // The key must be present and must hold a T, because the reference form of dynamic_cast
        // throws std::bad_cast when the kinds do not match.
        return dynamic_cast<T&>(*room->findObject(key));
    }

    stage::Stage* room = nullptr;
};

TEST_F(EventCatalogue, ObjectEventsActOnlyOnTheirKindOfObject) {
    // Each pair sends the event first to an object of the wrong kind, which must stay untouched,
    // and then to the right one.
    run(std::make_unique<ev::SetObjectAnimationFlag>(1, false));  // a picture: ignored
    run(std::make_unique<ev::SetObjectAnimationFlag>(2, false));
    EXPECT_FALSE(object<scene::AnimObject>(2).animationFlag);

    run(std::make_unique<ev::SetBedState>(1, 4));  // ignored
    run(std::make_unique<ev::SetBedState>(3, 4));
    EXPECT_EQ(object<scene::Bed>(3).bedState, 4);

    run(std::make_unique<ev::SetEnemySpeed>(3, 9));  // the bed: ignored
    run(std::make_unique<ev::SetEnemySpeed>(1000, 9));
    EXPECT_EQ(object<scene::Enemy>(1000).speed, 9);
    // A non-zero frame count here lets the check below show that changing the enemy state restarts
    // its frame counter.
    object<scene::Enemy>(1000).frameCount = 12;
    run(std::make_unique<ev::SetEnemyState>(1000, 4));
    EXPECT_EQ(object<scene::Enemy>(1000).state, 4);
    EXPECT_EQ(object<scene::Enemy>(1000).frameCount, 0);

    // Position, size and anchor go to any kind; absent keys are ignored.
    run(std::make_unique<ev::SetObjectPos>(3, 10, 2, 30));
    run(std::make_unique<ev::SetObjectSize>(1000, 9, 37, 9));
    run(std::make_unique<ev::SetObjectBase>(1, 31, 59));
    // Key 77 holds nothing, and the event must neither fail nor create an object there.
    run(std::make_unique<ev::SetObjectPos>(77, 1, 1, 1));
    EXPECT_EQ(object<scene::Bed>(3).pos, (scene::Vec3{10, 2, 30}));
    EXPECT_EQ(object<scene::Enemy>(1000).size, (scene::Vec3{9, 37, 9}));
    EXPECT_EQ(object<scene::ImageObject>(1).base, (scene::Vec2{31, 59}));
    EXPECT_EQ(room->findObject(77), nullptr);

    run(std::make_unique<ev::EraseObject>(2));
    EXPECT_EQ(room->findObject(2), nullptr);
}

TEST_F(EventCatalogue, AddingAHeroineReplacesTheOneThere) {
    run(std::make_unique<ev::AddObject>(std::make_unique<scene::Heroine>(), 500));
    scene::Object* first = room->findObject(500);
    ASSERT_NE(first, nullptr);
    auto second = std::make_unique<scene::Heroine>();
    scene::Object* raw = second.get();
    // The same key 500 is used again, so the stage must hold the newer heroine afterwards. The
    // heroine events below reach it through the stage's heroine lookup.
    run(std::make_unique<ev::AddObject>(std::move(second), 500));
    EXPECT_EQ(room->findObject(500), raw);
    run(std::make_unique<ev::SetPutOffFlag>(true));
    run(std::make_unique<ev::SetHeroineDirection>(2));
    EXPECT_TRUE(room->heroine()->putOffFlag);
    EXPECT_EQ(room->heroine()->direction, 2);
}

TEST_F(EventCatalogue, StageFieldsAndUnknownStageNumbers) {
    run(std::make_unique<ev::SetStageFlag>(15, 7));
    // No such flag exists, so the event changes nothing, and only flag 15 is checked.
    run(std::make_unique<ev::SetStageFlag>(16, 9));  // no such flag: ignored
    run(std::make_unique<ev::SetHideObjectIndex>(3));
    run(std::make_unique<ev::SetFocusObjectIndex>(1000));
    run(std::make_unique<ev::SetStageBaseAdjustSpeed>(100));
    EXPECT_EQ(room->stageFlags[15], 7);
    EXPECT_EQ(room->hideObjectIndex, 3);
    EXPECT_EQ(room->focusObjectIndex, 1000);
    EXPECT_EQ(room->baseAdjustSpeed, 100);
}

TEST_F(EventCatalogue, AStageNumberWithNoSceneGoesBackToTheTitle) {
    // Cleared first so that the check below sees only the state this event requests.
    app::nextState.reset();
    run(std::make_unique<ev::SetStage>(99));
    // The unknown stage number leaves the current stage installed and requests a title screen
    // instead.
    EXPECT_EQ(screen->stage.get(), room);
    EXPECT_NE(dynamic_cast<screens::Title*>(app::nextState.get()), nullptr);
    app::nextState.reset();
}

// Stands in for SetStage with a stage number: installs a given stage the same way.
class InstallStage : public events::Event {
  public:
    explicit InstallStage(std::unique_ptr<stage::Stage> next) : next_(std::move(next)) {}
    // Moves the stage into the screen through setStage, the same call SetUp uses, so next_ is
    // empty after the first update.
    void update(events::GameContext& screen) override { screen.setStage(std::move(next_)); }

  private:
    std::unique_ptr<stage::Stage> next_;
};

TEST_F(EventCatalogue, EventsAfterAStageChangeActOnTheNewStage) {
    auto next = std::make_unique<stage::Stage>("data\\stages\\no-such-map.mls");
    stage::Stage* raw = next.get();
    // Both events go in before a single run, so the flag event executes after the swap within the
    // same step. It must therefore reach the new stage and not the one room still points at.
    screen->events.push(std::make_unique<InstallStage>(std::move(next)));
    screen->events.push(std::make_unique<ev::SetStageFlag>(4, 1));
    screen->events.run(*screen);
    ASSERT_EQ(screen->stage.get(), raw);
    EXPECT_EQ(raw->stageFlags[4], 1);
}

TEST_F(EventCatalogue, BrightnessFadesOfRoomAndScreen) {
    run(std::make_unique<ev::ChangeStageBright>(255, 255, 255, 60));
    EXPECT_EQ(room->brightStep, (app::Rgb{5, 5, 5}));
    EXPECT_EQ(room->brightFrames, 60);
    run(std::make_unique<ev::ChangeBright>(100, 100, 100, 10));
    screen->stepFade();
    screen->stepFade();
    // From a brightness of 20, reaching 0 in 4 frames takes a step of (0 - 20) / 4 = -5. This
    // shows the new fade starts from the current value rather than from the old target.
    run(std::make_unique<ev::ChangeBright>(0, 0, 0, 4));  // overrides from where it is
    EXPECT_EQ(screen->bright, (app::Rgb{20, 20, 20}));
    EXPECT_EQ(screen->brightStep, (app::Rgb{-5, -5, -5}));
    run(std::make_unique<ev::SetHeroinePicture>(16));
    EXPECT_EQ(screen->heroinePicture, 16);
}

TEST_F(EventCatalogue, SettingAGameFlagWritesTheSaveFileEveryTime) {
    // Runs in a scoped working directory so that save.dat is created there.
    testdir::ScopedWorkDir dir;
    assets::gameFlags.clear();
    run(std::make_unique<ev::SetGameFlag>(2, 1));
    EXPECT_EQ(assets::gameFlags[2], 1);
    ASSERT_TRUE(std::filesystem::exists("save.dat"));
    std::filesystem::remove("save.dat");
    // The flag value is still 1, yet the file must be written again after its removal, so saving
    // does not depend on the value changing.
    run(std::make_unique<ev::SetGameFlag>(2, 1));
    EXPECT_TRUE(std::filesystem::exists("save.dat"));
    assets::gameFlags.clear();
}

TEST_F(EventCatalogue, ReturnTitleAsksForANewTitleScreen) {
    app::nextState.reset();
    run(std::make_unique<ev::ReturnTitle>());
    EXPECT_NE(dynamic_cast<screens::Title*>(app::nextState.get()), nullptr);
    app::nextState.reset();
}

TEST_F(EventCatalogue, ScriptSoundsRestartWhileOtherPlaysOverlap) {
    if (!kit::HasAudioDevice())
        GTEST_SKIP() << "no audio device";
    const story_test::TempFolder folder("restart");
    story_test::WriteSilentWav(folder / "long.wav");
    const int handle = kit::LoadSound((folder / "long.wav").string().c_str(), 3);
    ASSERT_NE(handle, -1);
    // Slot 19 is borrowed for the test sound and restored at the end, because the sound table is
    // shared by all tests.
    const assets::SoundEntry saved = assets::sounds[19];
    assets::sounds[19] = {handle, 70};

    struct Case {
        const char* how;
        std::function<void()> play;
        int buffers;  // playing after the second start
    };
    // The buffers value is the expected playing count after a second start. Script events stop and
    // restart the sound, while playing by index directly adds an overlapping buffer.
    const Case cases[] = {
        {"PlaySoundA", [&] { run(std::make_unique<ev::PlaySoundA>(19)); }, 1},
        {"PlayMusic", [&] { run(std::make_unique<ev::PlayMusic>(19)); }, 1},
        {"a click", [] { assets::PlaySoundIndex(19); }, 2},
    };
    for (const Case& c : cases) {
        c.play();
        EXPECT_EQ(kit::PlayingBuffers(handle), 1) << c.how;
        c.play();
        EXPECT_EQ(kit::PlayingBuffers(handle), c.buffers) << c.how;
        // Stopping between cases gives each case the same starting count of one playing buffer.
        kit::StopSound(handle);
    }
    assets::sounds[19] = saved;
    kit::DeleteSound(handle);
}

}  // namespace
