/*
 * Stages night 5's death scene on a dummy map that has no room. The stage flag kSceneFlag carries
 * the queued script's progress to the drawing code: while it is 1, draw plays the animation timed
 * by frameCounter, and once start's events set it to 2, draw shows the still picture and update
 * counts stillFrames. drawPicture fades the blinded image in from stillFrames, so its timing
 * follows the queued waits between setting flag 2 and the blood. The stage loads the blinded
 * picture when it is constructed and deletes it in its destructor.
 */
#include "stories/stage5_fatality.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/frame.h"
#include "assets/animation.h"
#include "assets/layout.h"
#include "assets/registries.h"
#include "events/effects.h"
#include "events/game_context.h"
#include "events/message_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "kit/graphics.h"
#include "stories/script.h"
#include "stories/sounds.h"

namespace stories {

namespace {

constexpr const char* kLine1 = "$<FPC:2>あ……あぁ……っ。";
constexpr const char* kLine2 = "$<FPC:2>目が……あつい……。なにも、見えない……。";
constexpr const char* kLine3 = "$<FPC:2>……お父、さん……。";

constexpr const char* kMap = "data\\stages\\dummy.mls";
constexpr const char* kBlindedPicture = "data\\images\\fatality\\5-c-3.png";
constexpr int kAnimation = 5;  // 5-c-1.anim
constexpr int kPicture = 11;   // 5-c-2.png
constexpr int kNoPicture = 18;
constexpr int kRetryStage = 16;
// Her blinded picture comes out of the dark in the frames between the still
// picture and the blood thrown at it.
constexpr int kPictureFadeFrames = 30;

}  // namespace

// The blinded picture is loaded once here and belongs to this stage until the destructor releases
// it.
Stage5Fatality::Stage5Fatality()
    : stage::Stage(kMap), blinded(assets::LoadImageRef(kBlindedPicture)) {}

Stage5Fatality::~Stage5Fatality() {
    assets::DeleteImage(blinded);
}

void Stage5Fatality::start(events::GameContext& screen) {
    Script s;
    s.add<ev::SetHeroinePicture>(kNoPicture)
        .add<ev::PlayMusic>(sound::kBgmHeartbeat)
        .add<ev::ChangeBright>(255, 255, 255, 80)
        .add<ev::ChangeStageBright>(250, 160, 160, 80)
        .add<ev::Wait>(100);
    // Flag 1 switches draw to the animation. Both lines are shown while it plays.
    s.add<ev::SetStageFlag>(kSceneFlag, 1)
        .add<ev::SetMessage>(screen, false, kLine1)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kLine2)
        .add<ev::Wait>(40);
    // In the dark, the animation gives way to the picture.
    s.add<ev::ChangeStageBright>(0, 0, 0, 50)
        .add<ev::Wait>(50)
        .add<ev::SetStageFlag>(kSceneFlag, 2)
        .add<ev::ChangeStageBright>(250, 160, 160, 40)
        .add<ev::Wait>(30)
        .add<ev::BloodEffect>(0)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kLine3)
        .add<ev::Wait>(30);
    EventList prompt;
    buildRetryPrompt(screen, prompt, kRetryStage);
    s.append(std::move(prompt));
    s.pushTo(screen.events);
}

// Each frame steps the brightness fade and advances the animation clock. stillFrames starts
// counting only once flag 2 is set.
void Stage5Fatality::update(events::GameContext&) {
    stepFade();
    ++frameCounter;
    if (stageFlags[kSceneFlag] == 2)
        ++stillFrames;
}

// Example: 15 frames give 15×255/30 = 127, and 30 or more give 255, which is fully opaque.
int Stage5Fatality::pictureAlpha() const {
    return std::min(255, stillFrames * 255 / kPictureFadeFrames);
}

// Both images are drawn around the centre of the view, using the stage's current brightness, which
// is pushed and then popped again.
void Stage5Fatality::draw(events::GameContext&, bool, bool) {
    const int cx = assets::VIEW_PX + assets::VIEW_SX / 2;
    const int cy = assets::VIEW_PY + assets::VIEW_SY / 2;
    kit::SetDrawBright(bright.r, bright.g, bright.b);
    app::PushDrawBright(bright.r, bright.g, bright.b);
    if (stageFlags[kSceneFlag] == 1) {
        const auto& animation = assets::commonAnimations[kAnimation];
        // The animation frame comes from frameCounter, which counts from the start of the stage.
        // If the animation or the frame is missing, nothing is drawn.
        const assets::AnimationFrame* frame =
            animation ? animation->frameAt(static_cast<std::uint32_t>(frameCounter)) : nullptr;
        if (frame != nullptr)
            assets::DrawImage(*frame, cx - 96, cy - 120);
    } else if (stageFlags[kSceneFlag] == 2) {
        assets::DrawImage(assets::commonImages[kPicture], cx - 270, cy - 196);
    }
    app::PopDrawBright();
}

void Stage5Fatality::drawPicture(events::GameContext& screen) {
    const int alpha = pictureAlpha();
    // Before flag 2, the alpha is 0 and the blinded picture is skipped entirely.
    if (alpha <= 0)
        return;
    app::PushDrawBlendMode(kit::kBlendAlpha, alpha);
    assets::DrawImage(blinded, screen.PIC_PX, screen.PIC_PY);
    app::PopDrawBlendMode();
}

// Returns her three lines from the scene.
std::vector<const char*> Stage5Fatality::WrittenLines() {
    return {kLine1, kLine2, kLine3};
}

}  // namespace stories
