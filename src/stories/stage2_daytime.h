#pragma once
// Day 2: she wakes from a nightmare, bathes, and spends the day at the
// laptop; in the evening a television advert reminds her of the aroma pot in
// her desk, and the day ends when she goes to bed, with or without it.

#include <cstdint>
#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage2Daytime : public stage::Stage {
  public:
    // retry: 1 when the morning restarts after being caught on night 2.
    explicit Stage2Daytime(std::uint8_t retry);

    void start(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // Going to bed: built when the bed asks, so the lit pot is carried into
    // the night only when it had been found by then.
    EventList bedtimeSequence(events::GameContext& screen);

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // Stage flags of this day.
    static constexpr int kEveningFlag = 0;
    static constexpr int kPotLitFlag = 1;
    // The aroma pot's key once found, by day and into the night.
    static constexpr int kPotKey = 100;

    std::uint8_t retryFlag;
};

}  // namespace stories
