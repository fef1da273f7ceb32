// What a click on the room does: a stage operation, written here with the
// walk it queues.
#include "app/frame.h"
#include "assets/layout.h"
#include "assets/registries.h"
#include "events/character_events.h"
#include "events/game_context.h"
#include "stage/stage.h"

namespace stage {

namespace {

constexpr int kWalkClickSound = 0;
constexpr int kInvestigateClickSound = 1;

bool StrictlyInsideView(int x, int y) {
    return assets::VIEW_PX < x && x < assets::VIEW_PX + assets::VIEW_SX && assets::VIEW_PY < y &&
           y < assets::VIEW_PY + assets::VIEW_SY;
}

}  // namespace

int Stage::clickRoom(events::GameContext& screen) {
    if (investigateAtPointer(screen) != nullptr) {
        assets::PlaySoundIndex(kInvestigateClickSound);
        return kInvestigateClickSound;
    }
    assets::PlaySoundIndex(kWalkClickSound);
    if (StrictlyInsideView(app::mouseX, app::mouseY)) {
        const scene::FloorPoint p = floorPointAt(app::mouseX, app::mouseY);
        screen.events.push(std::make_unique<ev::MoveHeroine>(p.x, p.z));
    }
    return kWalkClickSound;
}

}  // namespace stage
