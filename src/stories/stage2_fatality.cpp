/*
 * Plays the scene of being caught on night 2 over a placeholder map. `start` queues her lines,
 * heartbeat music and two slash sounds, and raises stage flag `kStepFlag` to 1, 2 and then 3 at
 * fixed points before appending the retry prompt for `retryStage`. Each update, `update` advances
 * one counter for every layer the flag has reached. `draw` reads the same flag to show up to three
 * common animations around the view centre at double scale. Each layer is timed by its own
 * counter, so it plays from its first frame when it appears.
 */
#include "stories/stage2_fatality.h"

#include <memory>

#include "assets/layout.h"
#include "assets/registries.h"
#include "events/effects.h"
#include "events/game_context.h"
#include "events/message_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "stories/script.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: night 2, found ----------------------------------------------------

constexpr const char* kLine1 = "$<FPC:2>いや……こないで……。";
constexpr const char* kLine2 = "$<FPC:2>いやっ……はなして……！$<N>だれか……だれか、たすけて……！";
constexpr const char* kLine3 = "あ……あぁ……。";
constexpr const char* kLine4 = "いたい……いたいよぉ……。";
constexpr const char* kLine5 = "おかあ、さん……。$<N>……たす、けて……。";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\dummy.mls";
constexpr int kFirstLayer = 2;
constexpr int kSecondLayer = 3;
constexpr int kThirdLayer = 4;
constexpr int kNoPicture = 18;
// The third layer slides in over 72 frames at 6 per frame, so it starts 432 to the left of where
// it comes to rest.
constexpr int kSlideFrames = 72;
constexpr int kSlideStep = 6;

// Draws nothing when the registry slot for `entry` is empty or no frame is returned for `time`.
// Otherwise the frame is drawn at double scale with its corner at (x, y).
void DrawLayer(int entry, int time, int x, int y) {
    const auto& animation = assets::commonAnimations[entry];
    if (!animation)
        return;
    if (const assets::AnimationFrame* frame = ev::FrameWithoutLoop(*animation, time)) {
        assets::DrawImageScaled(*frame, x, y, 2.0f);
    }
}

}  // namespace

Stage2Fatality::Stage2Fatality() : stage::Stage(kMap) {}

// Example: time 0 gives 6 × (0 − 72) = −432; time 36 gives −216; time 72 gives 0. Any later time
// stays at 0.
int Stage2Fatality::ThirdLayerOffset(int time) {
    return time <= kSlideFrames ? kSlideStep * (time - kSlideFrames) : 0;
}

void Stage2Fatality::start(events::GameContext& screen) {
    Script s;
    s.add<ev::SetHeroinePicture>(kNoPicture)
        .add<ev::PlayMusic>(sound::kBgmHeartbeat)
        .add<ev::ChangeStageBright>(250, 160, 160, 80)
        .add<ev::ChangeBright>(255, 255, 255, 80)
        .add<ev::Wait>(100);
    s.add<ev::SetMessage>(screen, false, kLine1)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kLine2)
        .add<ev::Wait>(40)
        .add<ev::PlaySoundA>(sound::kSlash)
        .add<ev::Wait>(20)
        .add<ev::SetStageFlag>(kStepFlag, 1)
        .add<ev::Wait>(30);
    s.add<ev::SetMessage>(screen, false, kLine3)
        .add<ev::Wait>(60)
        .add<ev::SetMessage>(screen, false, kLine4)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, false, kLine5)
        .add<ev::Wait>(10)
        .add<ev::PlaySoundA>(sound::kSlash)
        .add<ev::Wait>(20)
        .add<ev::SetStageFlag>(kStepFlag, 2)
        .add<ev::Wait>(130)
        .add<ev::SetStageFlag>(kStepFlag, 3)
        .add<ev::Wait>(120);
    EventList prompt;
    // The retry prompt goes to `retryStage` (5 unless changed) and is appended after the last
    // wait, so it appears only once all three layers are showing.
    buildRetryPrompt(screen, prompt, retryStage);
    s.append(std::move(prompt));
    s.pushTo(screen.events);
}

void Stage2Fatality::update(events::GameContext&) {
    // The tests are cumulative: at step 3 all three counters advance, and each counter starts only
    // once its step is reached.
    const int step = stageFlags[kStepFlag];
    if (step >= 1)
        ++firstCounter;
    if (step >= 2)
        ++secondCounter;
    if (step >= 3)
        ++thirdCounter;
}

void Stage2Fatality::draw(events::GameContext&, bool, bool) {
    const int step = stageFlags[kStepFlag];
    const int cx = assets::VIEW_PX + assets::VIEW_SX / 2;
    const int cy = assets::VIEW_PY + assets::VIEW_SY / 2;
    // The second layer is drawn before the first, so the first lies over it. The third is drawn
    // last, on top, with x shifted by its slide offset.
    if (step >= 2)
        DrawLayer(kSecondLayer, secondCounter, cx - 100, cy - 100);
    if (step >= 1)
        DrawLayer(kFirstLayer, firstCounter, cx - 90, cy - 100);
    if (step >= 3)
        DrawLayer(kThirdLayer, thirdCounter, cx - 70 + ThirdLayerOffset(thirdCounter), cy - 30);
}

std::vector<const char*> Stage2Fatality::WrittenLines() {
    return {kLine1, kLine2, kLine3, kLine4, kLine5};
}

}  // namespace stories
