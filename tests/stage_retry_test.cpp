// The prompt that ends every fatality: fade, silence, then "retry?".
#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "events/message_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "scene_test_support.h"

namespace {

using scene_test::Screen;
using scene_test::TypesOf;

TEST(StageRetry, PromptFadesSilencesAndAsks) {
    auto room = scene_test::EmptyStage();
    events::EventList list;
    // The Wait pushed before the call checks that buildRetryPrompt appends after what the list
    // already holds instead of clearing it.
    list.push_back(std::make_unique<ev::Wait>(1));  // the caller's own events stay first
    room->buildRetryPrompt(Screen(), list, 5);

    // StopMusic comes three times in a row in the prompt and in each branch, and the test pins
    // that count.
    const std::type_index stopMusic = typeid(ev::StopMusic);
    EXPECT_EQ(TypesOf(list), (std::vector<std::type_index>{
                                 typeid(ev::Wait), typeid(ev::ChangeStageBright), typeid(ev::Wait),
                                 stopMusic, stopMusic, stopMusic, typeid(ev::SetSelection)}));

    // The selection must be the last event, so it is read from list.back(); branch 0 belongs to
    // the first label and branch 1 to the second.
    const auto* choice = dynamic_cast<const ev::SetSelection*>(list.back().get());
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->subWindow);
    EXPECT_EQ(choice->labels, (std::vector<std::string>{"する", "しない"}));
    ASSERT_EQ(choice->branches.size(), 2u);
    EXPECT_EQ(TypesOf(choice->branches[0]),
              (std::vector<std::type_index>{typeid(ev::ChangeBright), typeid(ev::Wait), stopMusic,
                                            stopMusic, stopMusic, typeid(ev::ClearEvents),
                                            typeid(ev::SetStage)}));
    EXPECT_EQ(TypesOf(choice->branches[1]),
              (std::vector<std::type_index>{typeid(ev::ChangeBright), typeid(ev::Wait), stopMusic,
                                            stopMusic, stopMusic, typeid(ev::ReturnTitle)}));
}

TEST(StageRetry, TheRoomFadesOutOverNinetyFramesAndTheWaitLastsAsLong) {
    auto room = scene_test::EmptyStage();
    // bright and targetBright start equal, so the fade in list[0] begins from a settled, known
    // value.
    room->bright = {180, 90, 0};
    room->targetBright = room->bright;
    stage::Stage& current = *room;
    // The fade event is updated against Screen(), so the room must be its stage for the changes to
    // land on `current`, which keeps a reference after ownership moves.
    Screen().setStage(std::move(room));
    events::EventList list;
    current.buildRetryPrompt(Screen(), list, 5);

    list[0]->update(Screen());  // the stage fade starts from the current brightness
    EXPECT_EQ(current.targetBright, (app::Rgb{0, 0, 0}));
    // Each channel's step reaches zero in 90 frames: 180 / 90 = 2 and 90 / 90 = 1, negative
    // because the room darkens, and 0 for the already dark blue.
    EXPECT_EQ(current.brightStep, (app::Rgb{-2, -1, 0}));
    EXPECT_EQ(current.brightFrames, 90);

    int frames = 0;
    // Counting updates until the wait reports finished gives 90, the same as brightFrames, so the
    // question comes only after the fade ends.
    while (!list[1]->isFinished()) {
        list[1]->update(Screen());
        ++frames;
    }
    EXPECT_EQ(frames, 90);
    // Detaches the room so later tests on the shared Screen() start without it.
    Screen().setStage(nullptr);
}

}  // namespace
