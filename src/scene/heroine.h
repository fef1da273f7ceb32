#pragma once
// The girl the player guides, held by every stage under key 500.

#include "assets/image_ref.h"
#include "scene/object.h"

namespace scene {

// Directions shared by the heroine and the monsters.
enum Direction : int {
    kTowardPlusZ = 0,   // up-left on screen, back view mirrored
    kTowardMinusZ = 1,  // down-right, front view mirrored
    kTowardMinusX = 2,  // down-left, front view
    kTowardPlusX = 3,   // up-right, back view
};
inline bool IsFrontView(int direction) {
    return direction == 1 || direction == 2;
}
inline bool IsMirroredView(int direction) {
    return direction == 0 || direction == 1;
}

// Which animation of the heroine table a pose uses and which frames loop:
// first -1 means the whole animation, last -1 up to its last frame.
struct HeroineFrameChoice {
    int entry = -1;
    int first = -1;
    int last = -1;
};
HeroineFrameChoice ChooseHeroineFrames(int state, int direction, bool outfitFlag, bool putOffFlag);
// The picture shown for a pose at `time`; handle -1 when there is none.
assets::ImageRef heroineFrame(int state, int direction, bool outfitFlag, bool putOffFlag, int time);
// The picture anchor a pose uses.
Vec2 HeroineBaseForState(int state);

// One walking step toward `target` along one axis, trying the axis with less
// left to go first and sliding to the other when blocked. The step is `speed`
// units, never more than what remains on that axis. When both axes are
// blocked the target becomes the walker's own position.
void TakeWalkStep(Object& walker, FloorPoint& target, int& direction, int speed);

class Heroine : public Object {
  public:
    static constexpr int kKey = 500;

    Heroine();

    int type() const override { return kTypeHeroine; }
    void draw(int& screenX, int& screenY, int zoom) override;
    // Draws her present pose as `draw` would, hidden or not.
    void drawPose(int screenX, int screenY, int zoom) const;
    void control(events::GameContext& screen) override;

    void setState(int s);
    void walkTo(int x, int z);
    void stop();
    void faceTowards(const Object& object);
    // Hidden or replaced: she is not drawn in these states.
    bool isHiddenState() const { return state == 0 || state == 5 || state == 6 || state == 7; }

    int state = 1;
    int direction = 1;
    bool outfitFlag = true;  // true: the "-p" pictures, false: the "-n" ones
    bool putOffFlag = false;
    FloorPoint target;
};

}  // namespace scene
