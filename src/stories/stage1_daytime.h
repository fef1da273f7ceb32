#pragma once
// Day 1, morning: she stays home from school; the day ends at the laptop.

#include <cstdint>
#include <vector>

#include "stage/stage.h"

namespace stories {

class Stage1Daytime : public stage::Stage {
  public:
    // retry: 1 when the morning restarts after being caught on night 1.
    explicit Stage1Daytime(std::uint8_t retry);

    void start(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // Every line written for this stage (not the tutorial), for layout checks.
    static std::vector<const char*> WrittenLines();

    std::uint8_t retryFlag;
};

}  // namespace stories
