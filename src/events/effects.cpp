/*
 * Implements the timed effects of a catastrophe and the bath scene, each driven by a counter that
 * its update advances, plus the event that puts a fatality figure into the room. EffectToFatality
 * plays a sound and starts fades at fixed counts while its draw covers the screen with the cut-in.
 * BloodEffect and BathEffect pick their picture through FrameWithoutLoop, and AddFatalityObject
 * builds a figure from the kFigures table and gives it to the stage.
 */
#include "events/effects.h"

#include <algorithm>

#include "app/frame.h"
#include "assets/registries.h"
#include "events/game_context.h"
#include "kit/graphics.h"
#include "scene/picture_objects.h"
#include "stage/stage.h"

namespace ev {

namespace {

constexpr int kFoundSound = 2;
constexpr int kSoundAt = 5;
constexpr int kFadeAt = 40;
constexpr int kFadeFrames = 60;
constexpr int kUncoverFrames = 10;
constexpr int kCutInX = 60;
// Index into assets::commonAnimations of the blood animation.
constexpr int kBloodAnimation = 0;

// One figure of the fatality table; -1 keeps the figure's default value.
struct FigureKind {
    const char* file;
    int sizeX, sizeY, sizeZ;
    int baseX, baseY;
    int posX, posY, posZ;
};

// Marks a field left at the figure's default. For size, base and pos only the first field of each
// group is tested, so a row sets a whole group or none of it.
constexpr int D = -1;
// One row per kind, in kind order; MakeFigure indexes it right after its range check, so the row
// count must stay at kKinds.
constexpr FigureKind kFigures[AddFatalityObject::kKinds] = {
    {"data\\images\\fatality\\1-a.anim", 11, 16, 11, 0, 100, D, D, D},  // base x by turn
    {"data\\images\\fatality\\2-a.anim", D, D, D, D, D, D, D, D},
    {"data\\images\\fatality\\2-b.anim", 9, 13, 8, 89, 121, D, D, D},
    {"data\\images\\fatality\\2-c.anim", 32, 14, 21, 71, 103, D, D, D},
    {"data\\images\\fatality\\2-d.anim", 10, 35, 10, 37, 65, D, D, D},
    {"data\\images\\fatality\\3-a.anim", 16, 47, 1, 72, 114, 71, 0, 159},
    {"data\\images\\fatality\\3-b.anim", D, D, D, D, D, D, D, D},
    {"data\\images\\fatality\\3-c.anim", D, D, D, D, D, D, D, D},
    {"data\\images\\fatality\\4-a.anim", D, D, D, D, D, D, D, D},
    {"data\\images\\fatality\\4-b.anim", 9, 13, 8, 89, 121, D, D, D},
    {"data\\images\\fatality\\4-c.anim", 32, 14, 21, 71, 103, D, D, D},
    {"data\\images\\fatality\\5-a.anim", 11, 16, 11, 32, 80, D, D, D},
    {"data\\images\\fatality\\5-b.anim", 11, 16, 11, 32, 80, D, D, D},
};

}  // namespace

// ---- EffectToFatality

void EffectToFatality::update(events::GameContext& screen) {
    // counter is incremented only at the end, so the first update sees 0 and the sound plays on
    // the sixth update.
    if (counter == kSoundAt)
        assets::PlaySoundIndex(kFoundSound);
    if (counter == kFadeAt) {
        // Plain fades: they have run out (frame 101) before the cut-in, which
        // hides the room all along, ends at frame 110.
        screen.startFade({0, 0, 0}, kFadeFrames);
        // The room fades only when a stage is present; the screen fade starts regardless.
        if (screen.stage)
            screen.stage->startFade({0, 0, 0}, kFadeFrames);
    }
    ++counter;
}

void EffectToFatality::draw(events::GameContext&) {
    const kit::Colour black = kit::MakeColour(0, 0, 0);
    // The whole 800 by 480 screen is blacked out first, so an out-of-range cut-in index leaves a
    // black screen.
    kit::DrawBox(0, 0, 800, 480, black, true);
    if (cutIn >= 0 && cutIn < static_cast<int>(assets::commonImages.size())) {
        assets::DrawImage(assets::commonImages[cutIn], kCutInX, 0);
    }
    // A black box shrinking toward the top-left corner uncovers the picture.
    if (counter < kUncoverFrames) {
        // Example: counter 4 leaves a 480 by 288 box, counter 9 an 80 by 48 one, and from counter
        // 10 on none is drawn.
        const int left = kUncoverFrames - counter;
        kit::DrawBox(0, 0, left * 800 / kUncoverFrames, left * 480 / kUncoverFrames, black, true);
    }
}

// ---- BloodEffect

const assets::AnimationFrame* FrameWithoutLoop(const assets::Animation& animation, int time) {
    const auto& frames = animation.frames();
    if (frames.empty())
        return nullptr;
    // Past the end the last frame holds instead of looping; negative times show the first frame.
    if (time >= animation.totalDuration())
        return &frames.back();
    int t = std::max(time, 0);
    // Example: with durations 5 and 5 and time 7, the first frame is skipped, t becomes 2, and the
    // second frame is returned.
    for (const auto& frame : frames) {
        if (t < frame.duration)
            return &frame;
        t -= frame.duration;
    }
    return &frames.back();
}

void BloodEffect::draw(events::GameContext& screen) {
    const auto& blood = assets::commonAnimations[kBloodAnimation];
    // The common animation slot may be empty, and nothing is drawn then.
    if (!blood)
        return;
    // counter starts at the value given to the constructor, so the blood can begin partway through
    // its animation.
    if (const assets::AnimationFrame* frame = FrameWithoutLoop(*blood, counter)) {
        assets::DrawImage(*frame, screen.PIC_PX, screen.PIC_PY);
    }
}

// ---- BathEffect

BathEffect::BathEffect() : animation("data\\images\\heroine\\bath.anim") {}

int BathEffect::AlphaAt(int t) {
    int alpha = 255;
    // Example: t 30 gives 127, t 60 to 180 gives 255, t 210 gives 127 and t 240 gives 0; later and
    // negative times clamp to 0.
    if (t < 60) {
        alpha = 255 * t / 60;
    } else if (t > 180) {
        alpha = 255 * (240 - t) / 60;
    }
    return std::clamp(alpha, 0, 255);
}

void BathEffect::draw(events::GameContext& screen) {
    int t = counter;
    const int total = animation.totalDuration();
    // The picture loops through the animation while the opacity follows the raw counter, so the
    // fade timing does not depend on the animation's length.
    if (total > 0 && t >= total)
        t %= total;
    const assets::AnimationFrame* frame = FrameWithoutLoop(animation, t);
    if (frame == nullptr)
        return;

    // Every push here is matched by the pop below, after the one draw.
    app::PushDrawBlendMode(kit::kBlendAlpha, AlphaAt(counter));
    // Drawn at twice its size, the frame spans 2 * width, so subtracting width centres it: a
    // 640-wide view at 0 and a 100-wide frame give x 220, covering 220 to 420 around 320.
    const int x = screen.VIEW_PX + screen.VIEW_SX / 2 - frame->width;
    const int y = screen.VIEW_PY + screen.VIEW_SY / 2 - frame->height;
    assets::DrawImageScaled(*frame, x, y, 2.0f);
    app::PopDrawBlendMode();
}

// ---- AddFatalityObject

std::unique_ptr<scene::AnimObject> AddFatalityObject::MakeFigure(int kind, bool turn) {
    // Kinds outside 0 to kKinds - 1 give null, which update skips.
    if (kind < 0 || kind >= kKinds)
        return nullptr;
    const FigureKind& k = kFigures[kind];
    auto figure = std::make_unique<scene::AnimObject>(k.file);
    if (k.sizeX != D)
        figure->size = {k.sizeX, k.sizeY, k.sizeZ};
    // Kind 0 takes its base x from the facing, 88 when turned and 67 otherwise; its table value is
    // not used.
    if (kind == 0) {
        figure->base = {turn ? 88 : 67, k.baseY};
    } else if (k.baseX != D) {
        figure->base = {k.baseX, k.baseY};
    }
    if (k.posX != D)
        figure->pos = {k.posX, k.posY, k.posZ};
    figure->turn = turn;
    return figure;
}

void AddFatalityObject::update(events::GameContext& screen) {
    if (!screen.stage)
        return;
    auto figure = MakeFigure(kind, turn);
    // Ownership of the figure passes to the stage under `key`.
    if (figure)
        screen.stage->putObject(key, std::move(figure));
}

}  // namespace ev
