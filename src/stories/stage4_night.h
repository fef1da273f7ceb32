#pragma once
// Night 4: a still creature stands in the wrecked room and a low noise fills
// it. Only the alarms set before hiding draw the searching monster away.

#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage4Night : public stage::Stage {
  public:
    // Stage flags: looks at the creature (0, 1, 2); the clock rings; the
    // phone's alarm is set.
    static constexpr int kCreatureFlag = 0;
    static constexpr int kBellFlag = 1;
    static constexpr int kPhoneFlag = 2;

    Stage4Night();

    void start(events::GameContext& screen) override;
    void update(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // The hiding sequence for one place, from the flags and positions as
    // they are now.
    EventList hidingSequence(int key, events::GameContext& screen);

    // The noise's volume after `counter` frames of the rising noise.
    static int NoiseVolume(int counter);

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // Frames since the creature was looked at the second time.
    int noiseCounter = 0;

  private:
    void raiseNoise();
};

}  // namespace stories
