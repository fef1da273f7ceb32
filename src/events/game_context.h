#pragma once
// The game's context: the part of the in-game screen that events, stage
// scripts and the talk window act on. The in-game screen (screens::Mirelune)
// is the one game's context there is; what runs inside it sees this much of
// it, so the events and the stages need not know the screens.

#include <cstdint>
#include <memory>

#include "app/game_state.h"
#include "events/event.h"

namespace stage {
class Stage;
}

namespace events {

class GameContext {
  public:
    // The view, the talk window and the heroine's picture where the layout
    // settings put them.
    GameContext();
    virtual ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // Takes the stage, deletes the old one and calls the new one's start.
    // Events already queued stay and act on the new stage.
    virtual void setStage(std::unique_ptr<stage::Stage> next);
    // The screen's own brightness fade (the stage has one of its own).
    virtual void startFade(app::Rgb target, int frames) = 0;
    // Leaves the game for the title screen at the end of the frame.
    virtual void returnToTitle() = 0;

    std::unique_ptr<stage::Stage> stage;
    EventQueue events;
    int VIEW_PX, VIEW_PY, VIEW_SX, VIEW_SY;
    int TEXT_PX, TEXT_PY, TEXT_SX, TEXT_SY;
    int PIC_PX, PIC_PY;
    int heroinePicture = 7;
    std::uint8_t mosaicLevel = 0;
    bool coverActionEnabled = false;
};

}  // namespace events
