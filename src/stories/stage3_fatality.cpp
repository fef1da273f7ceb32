/*
 * Builds the night-three fatality scene as one scripted event chain. start creates the heroine at
 * the origin and records lighting, heartbeat music, six messages with waits and two heroine state
 * changes. It then appends the shared retry prompt and pushes the whole list onto the context's
 * event queue. Each add only records an event, and the queue plays them in the order they were
 * added. WrittenLines hands the same six messages to other code so they can be checked without
 * playing the scene.
 */
#include "stories/stage3_fatality.h"

#include <memory>

#include "events/character_events.h"
#include "events/effects.h"
#include "events/game_context.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "scene/heroine.h"
#include "stories/script.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: night 3, swallowed ---------------------------------------------

constexpr const char* kF1 = "$<FPC:2>う……ん……。";
constexpr const char* kF2 = "$<FPC:2>ここ……どこ……？$<N>暗くて……なんだか、ぬるぬるする……。";
constexpr const char* kF3 = "いや……まわりの壁が、動いてる……！？";
constexpr const char* kF4 = "くるしい……。$<N>だれか……だれか、たすけて……。";
constexpr const char* kF5 = "やだ……出して……！　ここから、出して……！";
constexpr const char* kF6 = "おかあ、さん……。";

constexpr const char* kMap = "data\\stages\\dummy.mls";
// Used both to add the heroine and to focus on her, so the two uses must stay equal or the focus
// points at nothing.
constexpr int kHeroineKey = 500;
constexpr int kRetryStage = 9;

}  // namespace

Stage3Fatality::Stage3Fatality() : stage::Stage(kMap) {}

void Stage3Fatality::start(events::GameContext& screen) {
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {0, 0, 0};
    heroine->state = 22;
    heroine->outfitFlag = false;
    heroine->putOffFlag = false;
    heroine->base = {78, 91};

    Script s;
    s.add<ev::AddObject>(std::move(heroine), kHeroineKey)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetHeroinePicture>(4)
        .add<ev::PlayMusic>(sound::kBgmHeartbeat)
        .add<ev::ChangeStageBright>(250, 160, 160, 80)
        .add<ev::ChangeBright>(255, 255, 255, 80)
        .add<ev::Wait>(100);
    s.add<ev::SetMessage>(screen, true, kF1)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, kF2)
        .add<ev::Wait>(90)
        .add<ev::SetMessage>(screen, true, kF3);
    // The walls close in.
    s.add<ev::SetHeroineState>(23)
        .add<ev::Wait>(60)
        .add<ev::SetMessage>(screen, true, kF4)
        .add<ev::SetMessage>(screen, true, kF5);
    s.add<ev::SetHeroineState>(24)
        .add<ev::Wait>(20)
        .add<ev::BloodEffect>(0)
        .add<ev::SetMessage>(screen, true, kF6)
        .add<ev::Wait>(60);
    // The retry prompt is built into its own list and appended last, so it only appears after the
    // final 60-frame wait; kRetryStage is the stage it offers to replay.
    EventList prompt;
    buildRetryPrompt(screen, prompt, kRetryStage);
    s.append(std::move(prompt));
    s.pushTo(screen.events);
}

// Must list every message used in start; a line added to the script but not here is left out of
// the layout checks.
std::vector<const char*> Stage3Fatality::WrittenLines() {
    return {kF1, kF2, kF3, kF4, kF5, kF6};
}

}  // namespace stories
