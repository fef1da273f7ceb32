#pragma once
// The captions of the sounds that tell the story, shown in the room view's
// corner while they play (and a little after, so a short knock can be read),
// when the player has asked for them.

#include <array>
#include <tuple>

#include "assets/registries.h"

namespace screens {

class CaptionsOverlay {
  public:
    // Once a frame: notes which captioned sounds are playing.
    void update();
    void draw() const;

    // Frames a caption stays after its sound has stopped.
    static constexpr int kLingerFrames = 45;

  private:
    // Per sound of the table: frames left to show its caption.
    std::array<int, std::tuple_size_v<decltype(assets::sounds)>> shown_{};
};

}  // namespace screens
