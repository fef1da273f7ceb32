#pragma once
// Day 5, morning: the last morning. Nothing new to find; the day ends at the
// laptop with a headache and an early, dreaded sleep.

#include <cstdint>
#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage5Daytime : public stage::Stage {
  public:
    // retry: 1 when the morning restarts after being caught on night 5.
    explicit Stage5Daytime(std::uint8_t retry);

    void start(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    std::uint8_t retryFlag;
};

}  // namespace stories
