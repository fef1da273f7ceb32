#pragma once
// Something on the other side of the bedroom door at night: knocks at random,
// the door picture jolts after each knock, and now and then the handle is
// tried against the lock. Shared by the nights that open this way.

namespace stage {
class Stage;
}

namespace stories {

// One frame of the rattling, run while the stage's flag 0 is set. `tick`
// counts the frames it has run; `pause` holds it still after the lock sound.
void RattleDoor(stage::Stage& stage, int& tick, int& pause);

}  // namespace stories
