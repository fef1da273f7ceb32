#pragma once
// Day 3, morning: she wakes from a nightmare feeling sick; her mother leaves a
// breakfast tray. The day ends at the television, the laptop or the breakfast.

#include <cstdint>
#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage3Daytime : public stage::Stage {
  public:
    // retry: 1 when the morning restarts after being caught on night 3.
    explicit Stage3Daytime(std::uint8_t retry);

    void start(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // The three ways the day ends; each runs on to the night.
    static EventList TelevisionSequence(events::GameContext& screen);
    static EventList LaptopSequence(events::GameContext& screen);
    static EventList BreakfastSequence(events::GameContext& screen);

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    std::uint8_t retryFlag;
};

}  // namespace stories
