#pragma once
// The in-game screen: owns the current stage and the event queue, draws the
// room in its view with the heroine's picture and the talk window, and routes
// clicks while no script runs.

#include "app/game_state.h"
#include "assets/image_ref.h"
#include "events/game_context.h"

namespace screens {

// The stage, the event queue and the places of the view, the talk window and
// her picture are the game's context (events::GameContext), the part events
// and stage scripts act on.
class Mirelune : public app::GameState, public events::GameContext {
  public:
    Mirelune();
    ~Mirelune() override;

    void draw() override;
    void update() override;
    // Also ends what lingers of the old stage's captions.
    void setStage(std::unique_ptr<stage::Stage> next) override;
    // The screen's brightness fade, for the events.
    void startFade(app::Rgb target, int frames) override;
    void returnToTitle() override;

    assets::ImageRef mapWindow;
    assets::ImageRef talkWindow;

  private:
    // A click in explore mode: the cover action, the picture reaction or the room.
    void routeClick();
    void startCoverAction();
    void startPictureReaction();
};

}  // namespace screens
