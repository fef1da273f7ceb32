#pragma once
// The captions of the sounds that tell the story, shown in the room view's
// corner while they play (and a little after, so a short knock can be read),
// when the player has asked for them. They belong to the scene: drawn under
// the screen's brightness, they go dark with it, and what lingers of a scene
// goes when it ends.

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "assets/registries.h"

namespace screens {

class CaptionsOverlay {
  public:
    // Once a frame: notes which captioned sounds are playing.
    void update();
    // The lines to show now, top to bottom, in the game's language.
    std::vector<std::string> lines() const;
    // Draws them with the drawing brightness in force.
    void draw() const;
    // Another stage or screen takes over: the lingering captions go (a sound
    // still heard shows again from the next update).
    void endScene();

    // Frames a caption stays after its sound has stopped.
    static constexpr int kLingerFrames = 45;

  private:
    // Per sound of the table: frames left to show its caption.
    std::array<int, std::tuple_size_v<decltype(assets::sounds)>> shown_{};
};

// The captions the frame loop updates and draws.
extern CaptionsOverlay captions;

}  // namespace screens
