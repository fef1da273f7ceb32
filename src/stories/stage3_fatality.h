#pragma once
// Night 3, caught: she comes to inside the thing that swallowed her.

#include <vector>

#include "stage/stage.h"

namespace stories {

class Stage3Fatality : public stage::Stage {
  public:
    Stage3Fatality();

    void start(events::GameContext& screen) override;

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();
};

}  // namespace stories
