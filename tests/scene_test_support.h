#pragma once
// Shared pieces of the scene and stage tests: a screen to pass to control(),
// solid pictures, a stage without a map, and plain boxes.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "assets/image_ref.h"
#include "events/event.h"
#include "kit/kit.h"
#include "scene/object.h"
#include "screens/mirelune.h"
#include "stage/stage.h"

namespace scene_test {

// One in-game screen for the whole test run (objects only pass it along).
screens::Mirelune& Screen();

// Starts the headless kit if it is not running and draws to the back buffer at full
// brightness with no blending. False when the kit cannot start.
bool PlainHeadlessDrawing();

// A graphic of one solid colour made in memory; its handle.
inline int SolidGraphic(int w, int h, int r, int g, int b) {
    const int work = kit::MakeWorkImage(w, h);
    kit::FillWorkImage(work, r, g, b, 255);
    const int handle = kit::MakeGraphicFromWorkImage(work);
    kit::DeleteWorkImage(work);
    return handle;
}

// The same, as a picture.
inline assets::ImageRef SolidPicture(int w, int h, int r, int g, int b) {
    return assets::MakeImageRef(SolidGraphic(w, h, r, g, b));
}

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

// The classes of a list of events, in order.
inline std::vector<std::type_index> TypesOf(const events::EventList& list) {
    std::vector<std::type_index> types;
    for (const auto& event : list) {
        const events::Event& one = *event;
        types.emplace_back(typeid(one));
    }
    return types;
}

}  // namespace scene_test
