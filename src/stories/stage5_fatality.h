#pragma once
// Night 5, lost to the eye: a short scene without a room, an animation and
// then a still picture in the middle of the view, and the retry prompt. With
// the still picture, her own picture beside the room shows her blinded, for
// the blood thrown at it to land on.

#include <vector>

#include "assets/image_ref.h"
#include "stage/stage.h"

namespace stories {

class Stage5Fatality : public stage::Stage {
  public:
    Stage5Fatality();
    ~Stage5Fatality() override;

    void start(events::GameContext& screen) override;
    void update(events::GameContext& screen) override;
    void draw(events::GameContext& screen, bool explore, bool debug) override;
    void drawPicture(events::GameContext& screen) override;

    // How opaque her blinded picture is drawn: 0 before the still picture,
    // then rising to full by the time the blood is thrown, and staying so.
    int pictureAlpha() const;

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // Frames since the stage was made; the animation's clock.
    int frameCounter = 0;
    // Frames since the still picture came.
    int stillFrames = 0;
    // Her picture beside the room, blinded.
    assets::ImageRef blinded;

    // Stage flag 0: 1 shows the animation, 2 the still picture.
    static constexpr int kSceneFlag = 0;
};

}  // namespace stories
