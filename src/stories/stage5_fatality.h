#pragma once
// Night 5, lost to the eye: a short scene without a room, an animation and
// then a still picture in the middle of the view, and the retry prompt.

#include <vector>

#include "stage/stage.h"

namespace stories {

class Stage5Fatality : public stage::Stage {
  public:
    Stage5Fatality();

    void start(screens::Mirelune& screen) override;
    void update(screens::Mirelune& screen) override;
    void draw(screens::Mirelune& screen, bool explore, bool debug) override;

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // Frames since the stage was made; the animation's clock.
    int frameCounter = 0;

    // Stage flag 0: 1 shows the animation, 2 the still picture.
    static constexpr int kSceneFlag = 0;
};

}  // namespace stories
