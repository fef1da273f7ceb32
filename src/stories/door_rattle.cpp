/*
 * Runs one frame of the door's rattle, and only while the stage's door flag is nonzero. A random
 * lock sound freezes the door for 15 frames, and random knocks restart a small jolt of its anchor.
 */
#include "stories/door_rattle.h"

#include "assets/registries.h"
#include "kit/system.h"
#include "scene/object.h"
#include "stage/stage.h"
#include "stories/sounds.h"

namespace stories {

namespace {
constexpr int kDoorKey = 1;
constexpr int kDoorFlag = 0;
}  // namespace

void RattleDoor(stage::Stage& stage, int& tick, int& pause) {
    if (stage.stageFlags[kDoorFlag] == 0)
        return;
    if (tick % 60 == 59 && kit::Random(10) < 3) {
        assets::PlaySoundIndex(sound::kDoorLocked);
        pause = 15;
    }
    if (pause != 0) {
        --pause;
        ++tick;
        return;
    }
    scene::Object* door = stage.findObject(kDoorKey);
    // A knock resets the anchor to {37,60}. It then steps to {38,61} and {39,62}, and holds at x
    // 39 until the next knock. tick 0 always knocks.
    const int c = tick % 4;
    if (door != nullptr) {
        if (c != 0) {
            if (door->base.x != 39)
                door->base = {37 + c, 60 + c};
        } else if (kit::Random(10) < 2 || tick == 0) {
            assets::PlaySoundIndex(sound::kDoorKnock2);
            door->base = {37, 60};
        }
    }
    ++tick;
}

}  // namespace stories
