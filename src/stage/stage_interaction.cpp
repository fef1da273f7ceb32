// The stage's side of exploring: what the pointer designates, walking and
// turning the heroine, and the marks drawn over the room.
#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "assets/layout.h"
#include "assets/registries.h"
#include "kit/graphics.h"
#include "scene/heroine.h"
#include "stage/stage.h"

namespace stage {

namespace {

constexpr int kMarkerImage = 1;
constexpr int kReactionImage = 2;
constexpr int kHideImage = 5;

// Double size with the top-left corner at (x, y).
void DrawDoubled(const assets::ImageRef& image, int x, int y) {
    assets::DrawImageScaled(image, x, y, 2.0f);
}

}  // namespace

void Stage::moveHeroine(int x, int z) {
    if (scene::Heroine* her = heroine())
        her->walkTo(x, z);
}

void Stage::stopHeroine() {
    if (scene::Heroine* her = heroine())
        her->stop();
}

void Stage::faceHeroineTowards(const scene::Object& object) {
    if (scene::Heroine* her = heroine())
        her->faceTowards(object);
}

scene::FloorPoint Stage::floorPointAt(int mx, int my) const {
    const int h = (mx - baseX) / 2;
    const int v = my - baseY;
    return {(h - v) / 2, -((v + h) / 2)};
}

bool Stage::pictureHere(const scene::Object& object) const {
    // Outside the view the frame covers the room.
    const bool inView =
        assets::VIEW_PX < app::mouseX && app::mouseX < assets::VIEW_PX + assets::VIEW_SX &&
        assets::VIEW_PY < app::mouseY && app::mouseY < assets::VIEW_PY + assets::VIEW_SY;
    return inView && object.pictureUnderPoint(baseX, baseY) == scene::PictureAtPoint::kShown;
}

bool Stage::pointsAt(const scene::Object& object) const {
    // What is seen under the pointer is what it points at: a thing wherever
    // its picture is drawn, also where the picture reaches past its box (the
    // laptop's outline lies over the table's box), and the floor seen around
    // a thing is floor. A marker has its box.
    switch (object.pictureUnderPoint(baseX, baseY)) {
        case scene::PictureAtPoint::kShown:
            return pictureHere(object);
        case scene::PictureAtPoint::kClear:
            return false;
        case scene::PictureAtPoint::kNone:
            break;
    }
    return object.isUnderPoint(baseX, baseY);
}

bool Stage::reactsHere(int key, const scene::Object& object, const scene::Heroine* her) {
    return isInvestigable(key) && (her == nullptr || her->isNear(object)) && pointsAt(object);
}

int Stage::pictureOnTopKey(const scene::Heroine* her) {
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        const scene::Object* object = findObject(*it);
        if (object != nullptr && pictureHere(*object) && reactsHere(*it, *object, her))
            return *it;
    }
    return -1;
}

int Stage::clickedKey(const scene::Heroine* her) {
    // A picture drawn under the pointer decides: the thing seen there is the
    // thing looked at, as its hover mark shows, though a thing behind it
    // (the table under the laptop) may be nearer by the pick score.
    if (const int key = pictureOnTopKey(her); key >= 0)
        return key;
    // Only markers here: the nearest to the viewer; on a tie the lower key stays.
    int winnerKey = -1;
    const scene::Object* winner = nullptr;
    for (const auto& [key, object] : objects) {
        if (!reactsHere(key, *object, her))
            continue;
        if (winner == nullptr || object->depthValue() < winner->depthValue()) {
            winner = object.get();
            winnerKey = key;
        }
    }
    return winnerKey;
}

scene::Object* Stage::investigateAtPointer(events::GameContext& screen) {
    scene::Heroine* her = heroine();
    if (her == nullptr || app::leftPress != 1)
        return nullptr;
    const int key = clickedKey(her);
    scene::Object* winner = findObject(key);
    if (winner == nullptr)
        return nullptr;
    stopHeroine();
    faceHeroineTowards(*winner);
    investigate(key, screen);
    return winner;
}

void Stage::drawWalkTarget() {
    const scene::Heroine* her = heroine();
    if (her == nullptr || her->state != 2)
        return;
    if (her->target.x == her->pos.x && her->target.z == her->pos.z)
        return;
    const assets::ImageRef& marker = assets::commonImages[kMarkerImage];
    const int tx = her->target.x;
    const int tz = her->target.z;
    DrawDoubled(marker, scene::ProjectX(baseX, tx, tz) - marker.width,
                scene::ProjectY(baseY, tx, 0, tz) - 2 * marker.height);
}

namespace {

// Centred over the object, its bottom at the object's mid-height.
void DrawReactionMark(const scene::Object& object, int baseX, int baseY) {
    const assets::ImageRef& mark = assets::commonImages[kReactionImage];
    const scene::Vec3& p = object.pos;
    DrawDoubled(mark, scene::ProjectX(baseX, p.x, p.z) - mark.width,
                scene::ProjectY(baseY, p.x, p.y, p.z) - 2 * (object.size.y / 2) - 2 * mark.height);
}

}  // namespace

int ReactionPulseAlpha(int heldFrames) {
    const double value = std::trunc((std::sin(heldFrames / 10.0) + 1.0) * 100.0);
    return std::clamp(static_cast<int>(value), 0, 255);
}

void Stage::drawReactionMarks() {
    scene::Heroine* her = heroine();
    if (her == nullptr)
        return;

    // The front-most reacting object under the pointer: a picture drawn
    // there first, as a click chooses; else the front-most marker.
    int hovered = pictureOnTopKey(her);
    for (auto it = drawOrder.rbegin(); hovered < 0 && it != drawOrder.rend(); ++it) {
        const scene::Object* object = findObject(*it);
        if (object != nullptr && reactsHere(*it, *object, her))
            hovered = *it;
    }
    const bool anyHovered = hovered >= 0;
    if (const scene::Object* object = findObject(hovered))
        DrawReactionMark(*object, baseX, baseY);

    // Holding the right button reveals every reacting object, pulsing.
    if (app::rightPress <= 0)
        return;
    const int alpha = ReactionPulseAlpha(app::rightPress);
    app::PushDrawBlendMode(kit::kBlendAlpha, alpha);
    for (int key : drawOrder) {
        if (anyHovered && key == hovered)
            continue;
        const scene::Object* object = findObject(key);
        if (object != nullptr && isInvestigable(key))
            DrawReactionMark(*object, baseX, baseY);
    }
    app::PopDrawBlendMode();
}

void Stage::drawHideIndicator() {
    if (hideObjectIndex == -1)
        return;
    const scene::Heroine* her = heroine();
    const scene::Object* place = findObject(hideObjectIndex);
    if (her == nullptr || place == nullptr)
        return;
    if (her->state != 5 && her->state != 6 && her->state != 7)
        return;
    if (!place->isUnderPoint(baseX, baseY))
        return;

    const int px = scene::ProjectX(baseX, place->pos.x, place->pos.z);
    const int py = scene::ProjectY(baseY, place->pos.x, place->pos.y, place->pos.z);
    DrawDoubled(assets::commonImages[kHideImage], px - 62, py - 62);
    const assets::ImageRef frame = scene::heroineFrame(her->state, her->direction, her->outfitFlag,
                                                       her->putOffFlag, her->frameCount);
    DrawDoubled(frame, px - frame.width, py - frame.height);
}

}  // namespace stage
