/*
 * Moves the heroine and picks her pictures, and supplies the step rule the monsters share.
 * TakeWalkStep moves a walker one axis at a time and keeps a move only where isPlaceFree allows
 * it. Heroine::control calls it while she is in walking state 2 and drops her to standing state 1
 * when she arrives. ChooseHeroineFrames maps a state, a direction and the two flags to an entry of
 * heroineAnimations and a frame range; heroineFrame turns that choice into a picture.
 * HeroineBaseForState gives the anchor that the state setters store, and setState, walkTo, stop
 * and arrival each reset frameCount.
 */
#include "scene/heroine.h"

#include <cstdlib>

#include "app/frame.h"
#include "scene/startup_assets.h"

namespace scene {

namespace {

constexpr Vec2 kStandardBase{23, 45};

// Tries `amount` units along x (or z); keeps the move only where nothing is in the way.
bool TryAxisStep(Object& walker, bool alongX, int amount, int& direction) {
    // Moves first and tests afterwards, so isPlaceFree sees the walker in its new place.
    int& coordinate = alongX ? walker.pos.x : walker.pos.z;
    coordinate += amount;
    if (walker.isPlaceFree()) {
        if (alongX) {
            // The direction follows the sign of the step: -2 along x gives kTowardMinusX.
            direction = amount > 0 ? kTowardPlusX : kTowardMinusX;
        } else {
            direction = amount > 0 ? kTowardPlusZ : kTowardMinusZ;
        }
        return true;
    }
    // Undoes the move exactly, so a blocked try leaves the position unchanged.
    coordinate -= amount;
    return false;
}

// The signed step on one axis: never further than what remains.
int AxisStep(int remaining, int speed) {
    // With remaining -7 and speed 2 the step is -2; with remaining 1 it is 1, so the walker lands
    // exactly on the target.
    const int distance = std::abs(remaining);
    const int length = distance < speed ? distance : speed;
    return remaining > 0 ? length : -length;
}

}  // namespace

void TakeWalkStep(Object& walker, FloorPoint& target, int& direction, int speed) {
    const int dx = target.x - walker.pos.x;
    const int dz = target.z - walker.pos.z;
    if (dx == 0 && dz == 0)
        return;
    const int adx = std::abs(dx);
    const int adz = std::abs(dz);
    const int stepX = AxisStep(dx, speed);
    const int stepZ = AxisStep(dz, speed);

    // The axis with less left to go moves first; a blocked axis slides to the other.
    if (adx > 0 && (adx < adz || dz == 0)) {
        // Reached when x has strictly less left than z, or when z has none left. For dx=3 and
        // dz=10, x moves first; with equal distances, z moves first.
        if (TryAxisStep(walker, true, stepX, direction))
            return;
    }
    // Z is tried when x was not chosen or was blocked.
    if (adz > 0 && TryAxisStep(walker, false, stepZ, direction))
        return;
    // Reached when z has nothing left or is blocked; x is the slide for a blocked z.
    if (adx > 0 && TryAxisStep(walker, true, stepX, direction))
        return;
    // Both ways blocked: give up where she stands.
    target = {walker.pos.x, walker.pos.z};
}

HeroineFrameChoice ChooseHeroineFrames(int state, int direction, bool outfit, bool putOff) {
    const bool front = IsFrontView(direction);
    switch (state) {
        case 0:
        case 1:
        case 2: {
            // States 0 to 2 share one set of pictures: state 1 stands on a single frame, while 0
            // and 2 loop.
            const bool standing = state == 1;
            // In the outfit, the front view is entry 1 and the back view entry 2. Standing shows
            // frame 0 only, and walking plays the whole file.
            if (outfit)
                return {front ? 1 : 2, standing ? 0 : -1, standing ? 1 : -1};
            // One file holds both views: four front frames, then four back.
            const int entry = putOff ? 3 : 0;
            // Example: without the outfit, not put off, back view and walking gives entry 0,
            // frames 4 to 7; standing gives frame 4 alone.
            const int first = front ? 0 : 4;
            return {entry, first, standing ? first + 1 : first + 4};
        }
        case 3:
        case 5:
            if (outfit)
                return {front ? 6 : 7};
            if (putOff)
                return {11};
            return {front ? 4 : 5};
        // Differs from states 3 and 5 only in using entry 8 for the outfit's back view.
        case 4:
            if (outfit)
                return {front ? 6 : 8};
            return {front ? 4 : 5};
        case 6:
            return {putOff ? 11 : 9};
        case 7:
            return {putOff ? 12 : 10};
        case 8:
            return {15};
        case 9:
            // The front view loops frames 0 to 2 and the back view frames 3 to 5.
            return {outfit ? 14 : 13, front ? 0 : 3, front ? 3 : 6};
        case 10:
            return {16};
        case 11:
            return {outfit ? 19 : 17, 0, 1};
        case 12:
            return {outfit ? 19 : 17};
        case 13:
            return {outfit ? 19 : 18};
        case 14:
            // Paired states split one animation into ranges: 14 plays frames 0 to 3 of entry 20,
            // and 15 plays frames 4 and 5.
            return {20, 0, 4};
        case 15:
            return {20, 4, 6};
        case 16:
            return {21, 0, 1};
        case 17:
            return {21, 1, 4};
        case 18:
            return {22};
        case 19:
            return {22, 2, -1};
        case 20:
            return {23, 0, 5};
        case 21:
            return {23, 5, 12};
        case 22:
            return {24};
        case 23:
            return {25, 0, 6};
        case 24:
            return {25, 6, 12};
        case 25:
            return {26};
        case 26:
            return {27};
        default:
            // An unknown state leaves entry -1, which heroineFrame turns into no picture.
            return {};
    }
}

assets::ImageRef heroineFrame(int state, int direction, bool outfit, bool putOff, int time) {
    const HeroineFrameChoice choice = ChooseHeroineFrames(state, direction, outfit, putOff);
    if (choice.entry < 0 || choice.entry >= kHeroineAnimationCount)
        return {};
    const auto& animation = heroineAnimations[choice.entry];
    // An empty slot of the table also gives no picture.
    if (!animation)
        return {};
    const auto t = static_cast<std::uint32_t>(time);
    const assets::AnimationFrame* frame = nullptr;
    if (choice.first < 0) {
        frame = animation->frameAt(t);
    } else {
        const int count = static_cast<int>(animation->frames().size());
        // A last of -1 becomes the frame count: state 19 plays entry 22 from frame 2 to its end.
        const int last = choice.last < 0 ? count : choice.last;
        frame = animation->frameAt(t, choice.first, last);
    }
    if (frame == nullptr)
        return {};
    // Returns a copy of the frame's ImageRef part: its handle and size.
    return static_cast<const assets::ImageRef&>(*frame);
}

Vec2 HeroineBaseForState(int state) {
    // These poses use pictures of other sizes, so they need their own anchors.
    if (state == 8)
        return {25, 52};
    if (state >= 22 && state <= 24)
        return {78, 91};
    if (state == 25 || state == 26)
        return {35, 52};
    return kStandardBase;
}

Heroine::Heroine() {
    size = {5, 25, 5};
    base = kStandardBase;
}

// Setting the anchor together with the state keeps the picture aligned in the new pose.
void Heroine::setState(int s) {
    state = s;
    frameCount = 0;
    base = HeroineBaseForState(s);
}

// Whether the point can be reached is settled step by step in control.
void Heroine::walkTo(int x, int z) {
    target = {x, z};
    state = 2;
    frameCount = 0;
    base = kStandardBase;
}

void Heroine::stop() {
    // With `target` on her own position, a later walk step would not move her.
    target = {pos.x, pos.z};
    state = 1;
    frameCount = 0;
    base = kStandardBase;
}

void Heroine::faceTowards(const Object& object) {
    const int dx = object.pos.x - pos.x;
    const int dz = object.pos.z - pos.z;
    // On a tie, the x axis decides; when both differences are 0 she faces kTowardMinusX.
    if (std::abs(dx) < std::abs(dz)) {
        direction = dz <= 0 ? kTowardMinusZ : kTowardPlusZ;
    } else {
        direction = dx > 0 ? kTowardPlusX : kTowardMinusX;
    }
}

void Heroine::control(events::GameContext&) {
    if (stage == nullptr)
        app::ShowError("Heroine::control(): stage pointer is null.");
    app::AddDebugLine("Heroine Pos = (%d, %d, %d)", pos.x, pos.y, pos.z);
    app::AddDebugLine("Heroine State = %d", state);
    // She walks only in state 2 and on a stage, always at speed 2.
    if (stage != nullptr && state == 2) {
        TakeWalkStep(*this, target, direction, 2);
        // Also true when TakeWalkStep gave up and moved `target` onto her, so a fully blocked walk
        // ends in standing.
        if (pos.x == target.x && pos.z == target.z) {
            state = 1;
            frameCount = 0;
            base = kStandardBase;
        }
    }
    ++frameCount;
}

void Heroine::draw(int& screenX, int& screenY, int zoom) {
    // States 0, 5, 6 and 7 draw nothing here; drawPose still draws them.
    if (!isHiddenState())
        drawPose(screenX, screenY, zoom);
}

void Heroine::drawPose(int screenX, int screenY, int zoom) const {
    const assets::ImageRef frame =
        heroineFrame(state, direction, outfitFlag, putOffFlag, frameCount);
    DrawAnchored(frame.handle, frame.width, frame.height, screenX, screenY, base, zoom,
                 IsMirroredView(direction));
}

}  // namespace scene
