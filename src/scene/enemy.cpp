/*
 * Gives the night monsters their per-frame movement and their pictures. Enemy::control walks the
 * monster one step toward `target` using the heroine's walking rule, then counts the frame.
 * Enemy::draw asks the virtual getFrame for a frame and a mirror flag, then draws that frame
 * anchored on `base`. The base getFrame returns no frame, so a plain Enemy draws nothing. Each
 * subclass loads its animations in its constructor, releases them in its destructor and picks
 * frames from `state`, `direction` and whether it is still moving; nothing is drawn until
 * `drawFlag` is set.
 */
#include "scene/enemy.h"

#include "scene/heroine.h"

namespace scene {

namespace {

// Plays the whole animation, with the frame count as its time.
const assets::AnimationFrame* FrameAt(const assets::Animation& animation, int time) {
    return animation.frameAt(static_cast<std::uint32_t>(time));
}

}  // namespace

void Enemy::control(events::GameContext&) {
    // When both axes are blocked, TakeWalkStep sets `target` to `pos`, so isMoving turns false and
    // the monster stays where it is.
    if (isMoving())
        TakeWalkStep(*this, target, direction, speed);
    // Counts every frame, moving or not; the subclasses pass time 0 instead while standing.
    ++frameCount;
}

void Enemy::getFrame(const assets::AnimationFrame*& out, bool& mirror, int, int) const {
    out = nullptr;
    mirror = false;
}

void Enemy::draw(int& screenX, int& screenY, int zoom) {
    if (!drawFlag)
        return;
    const assets::AnimationFrame* frame = nullptr;
    bool mirror = false;
    getFrame(frame, mirror, direction, frameCount);
    // No frame, as from the base getFrame, means nothing is drawn this frame.
    if (frame == nullptr)
        return;
    DrawAnchored(frame->handle, frame->width, frame->height, screenX, screenY, base, zoom, mirror);
}

Enemy1::Enemy1()
    : walk("data\\images\\enemy\\1.anim"),
      searchWest("data\\images\\enemy\\1-search-west.anim"),
      searchSouth("data\\images\\enemy\\1-search-south.anim") {
    // Half extents of 3 in x and z and a height of 20; `base` is the picture pixel that sits on
    // the projected position.
    size = {3, 20, 3};
    base = {37, 65};
}

Enemy1::~Enemy1() {
    walk.release();
    searchWest.release();
    searchSouth.release();
}

void Enemy1::control(events::GameContext& screen) {
    Enemy::control(screen);
    // The search plays once, always for the length of the south animation.
    if (state == 1 && frameCount >= searchSouth.totalDuration()) {
        // The walk restarts from time 0 once the search has run its length.
        state = 0;
        frameCount = 0;
    }
}

void Enemy1::getFrame(const assets::AnimationFrame*& out, bool& mirror, int dir, int time) const {
    mirror = false;
    if (state == 1) {
        // Directions 1 and 3 use the south search and 0 and 2 the west one; the search is never
        // mirrored.
        out = FrameAt(dir == 1 || dir == 3 ? searchSouth : searchWest, time);
        return;
    }
    // Four walking frames per direction, in the order 1, 2, 0, 3.
    int group = 0;
    switch (dir) {
        case 2:
            group = 4;
            break;
        case 0:
            group = 8;
            break;
        case 3:
            group = 12;
            break;
        default:
            group = 0;
            break;
    }
    // Moving loops the group's four frames, for example direction 2 loops frames 4 to 7. Standing
    // shows only the group's first frame, because time is 0.
    const int last = isMoving() ? group + 4 : group + 1;
    out = walk.frameAt(static_cast<std::uint32_t>(isMoving() ? time : 0), group, last);
}

Enemy3::Enemy3()
    : front("data\\images\\enemy\\3-f.anim"),
      back("data\\images\\enemy\\3-b.anim"),
      eatFront("data\\images\\enemy\\3-eat-f.anim"),
      eatBack("data\\images\\enemy\\3-eat-b.anim") {
    size = {6, 25, 6};
    base = {32, 65};
}

Enemy3::~Enemy3() {
    front.release();
    back.release();
    eatFront.release();
    eatBack.release();
}

void Enemy3::getFrame(const assets::AnimationFrame*& out, bool& mirror, int dir, int time) const {
    // Directions 0 and 1 mirror the front and back pictures, so two files cover all four
    // directions.
    mirror = IsMirroredView(dir);
    // Any nonzero state eats, and the eating animation runs on the frame count even while the
    // monster stands still.
    if (state != 0) {
        out = FrameAt(IsFrontView(dir) ? eatFront : eatBack, time);
        return;
    }
    // A monster standing still holds the first frame of its walk.
    out = FrameAt(IsFrontView(dir) ? front : back, isMoving() ? time : 0);
}

Enemy5::Enemy5() : front("data\\images\\enemy\\5-bf.anim"), back("data\\images\\enemy\\5-bb.anim") {
    size = {15, 40, 15};
    base = {32, 70};
}

Enemy5::~Enemy5() {
    front.release();
    back.release();
}

// Like Enemy3 without an eating pose: `state` is not read.
void Enemy5::getFrame(const assets::AnimationFrame*& out, bool& mirror, int dir, int time) const {
    mirror = IsMirroredView(dir);
    out = FrameAt(IsFrontView(dir) ? front : back, isMoving() ? time : 0);
}

}  // namespace scene
