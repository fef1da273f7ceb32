#pragma once
// The in-game screen: owns the current stage and the event queue, draws the
// room in its view with the heroine's picture and the talk window, and routes
// clicks while no script runs.

#include <cstdint>
#include <memory>

#include "app/game_state.h"
#include "assets/image_ref.h"
#include "events/event.h"

namespace stage {
class Stage;
}

namespace screens {

class Mirelune : public app::GameState {
  public:
    Mirelune();
    ~Mirelune() override;

    void draw() override;
    void update() override;
    // Takes the stage, deletes the old one and calls the new one's start.
    // Events already queued stay and act on the new stage.
    void setStage(std::unique_ptr<stage::Stage> next);

    std::unique_ptr<stage::Stage> stage;
    events::EventQueue events;
    assets::ImageRef mapWindow;
    assets::ImageRef talkWindow;
    int VIEW_PX, VIEW_PY, VIEW_SX, VIEW_SY;
    int TEXT_PX, TEXT_PY, TEXT_SX, TEXT_SY;
    int PIC_PX, PIC_PY;
    int heroinePicture = 7;
    std::uint8_t mosaicLevel = 0;
    bool coverActionEnabled = false;

  private:
    // A click in explore mode: the cover action, the picture reaction or the room.
    void routeClick();
    void startCoverAction();
    void startPictureReaction();
};

}  // namespace screens
