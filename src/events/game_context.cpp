// The in-game state every event and stage script acts on.
#include "events/game_context.h"

#include "assets/layout.h"
#include "stage/stage.h"

namespace events {

GameContext::GameContext()
    : VIEW_PX(assets::VIEW_PX),
      VIEW_PY(assets::VIEW_PY),
      VIEW_SX(assets::VIEW_SX),
      VIEW_SY(assets::VIEW_SY),
      TEXT_PX(assets::TEXT_PX),
      TEXT_PY(assets::TEXT_PY),
      TEXT_SX(assets::TEXT_SX),
      TEXT_SY(assets::TEXT_SY),
      PIC_PX(assets::PIC_PX),
      PIC_PY(assets::PIC_PY) {}

GameContext::~GameContext() = default;

void GameContext::setStage(std::unique_ptr<stage::Stage> next) {
    // The cover offer belongs to the stage that makes it (the last night, which
    // renews it every frame); it must not outlive that stage into the next.
    coverActionEnabled = false;
    stage = std::move(next);
    if (stage)
        stage->start(*this);
}

}  // namespace events
