#pragma once
// Night 2, found: a scene without the room, three pictures layered over the
// dark, her last words, and the retry prompt back to the second morning.

#include <vector>

#include "stage/stage.h"

namespace stories {

class Stage2Fatality : public stage::Stage {
  public:
    Stage2Fatality();

    void start(events::GameContext& screen) override;
    void update(events::GameContext& screen) override;
    void draw(events::GameContext& screen, bool explore, bool debug) override;

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // Where the sliding third layer stands `time` frames after it appeared,
    // as an offset from its resting place.
    static int ThirdLayerOffset(int time);

    // Stage flag 0: how many layers are shown (0 to 3).
    static constexpr int kStepFlag = 0;

    int firstCounter = 0;
    int secondCounter = 0;
    int thirdCounter = 0;
    int retryStage = 5;
};

}  // namespace stories
