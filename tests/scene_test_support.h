#pragma once
// Shared pieces of the scene and stage tests: a screen to pass to control(),
// a stage without a map, and plain boxes.

#include <memory>

#include "scene/object.h"
#include "screens/mirelune.h"
#include "stage/stage.h"

namespace scene_test {

// One in-game screen for the whole test run (objects only pass it along).
screens::Mirelune& Screen();

// Starts the headless kit if it is not running and draws to the back buffer at full
// brightness with no blending. False when the kit cannot start.
bool PlainHeadlessDrawing();

// A stage with no room picture and no objects.
inline std::unique_ptr<stage::Stage> EmptyStage() {
    return std::make_unique<stage::Stage>("data\\stages\\no-such-map.mls");
}

class Box : public scene::Object {
  public:
    Box(scene::Vec3 p, scene::Vec3 s) {
        pos = p;
        size = s;
    }
    int type() const override { return scene::kTypeImage; }
};

// Puts a box into the stage and gives it back.
inline Box* AddBox(stage::Stage& stage, int key, scene::Vec3 p, scene::Vec3 s) {
    auto box = std::make_unique<Box>(p, s);
    Box* raw = box.get();
    stage.putObject(key, std::move(box));
    return raw;
}

}  // namespace scene_test
