// The prompt that ends every fatality: fade out, silence, "retry?". A stage
// operation, written here with the events it builds.
#include "events/message_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "stage/stage.h"

namespace stage {

namespace {

// Fade to black, wait, silence the night's music, then leave.
events::EventList LeavingFatality(std::unique_ptr<events::Event> last, bool clear) {
    events::EventList list;
    list.push_back(std::make_unique<ev::ChangeBright>(0, 0, 0, 90));
    list.push_back(std::make_unique<ev::Wait>(120));
    for (int sound : {18, 19, 20})
        list.push_back(std::make_unique<ev::StopMusic>(sound));
    if (clear)
        list.push_back(std::make_unique<ev::ClearEvents>());
    list.push_back(std::move(last));
    return list;
}

}  // namespace

void Stage::buildRetryPrompt(events::GameContext& screen, EventList& list, int retryStage) {
    list.push_back(std::make_unique<ev::ChangeStageBright>(0, 0, 0, 90));
    list.push_back(std::make_unique<ev::Wait>(90));
    for (int sound : {21, 22, 23})
        list.push_back(std::make_unique<ev::StopMusic>(sound));
    list.push_back(
        ev::ChoiceBuilder(screen, false, "$<COLOR:120,120,150>〔リトライしますか？〕")
            .option("する", LeavingFatality(std::make_unique<ev::SetStage>(retryStage), true))
            .option("しない", LeavingFatality(std::make_unique<ev::ReturnTitle>(), false))
            .build());
}

}  // namespace stage
