#pragma once
// Day 4, morning: after another nightmare she looks for a way to stay awake.
// The alarm clock from the box and the phone's alarm go with her into the night.

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace scene {
class ImageObject;
class AnimObject;
}  // namespace scene

namespace stories {

class Stage4Daytime : public stage::Stage {
  public:
    // Stage flags: the phone's alarm is on; the alarm clock is found and set.
    static constexpr int kPhoneAlarmFlag = 0;
    static constexpr int kClockAlarmFlag = 1;

    // retry: 1 when the morning restarts after being caught on night 4.
    explicit Stage4Daytime(std::uint8_t retry);

    void start(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // The alarm clock taken out of the box, standing on the table.
    static std::unique_ptr<scene::ImageObject> MakeClock();
    // What the night finds of the day's preparations.
    static std::unique_ptr<scene::ImageObject> MakeNightPhone();
    static std::unique_ptr<scene::AnimObject> MakeNightClock();

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    std::uint8_t retryFlag;

  private:
    EventList boxSequence(events::GameContext& screen);
    EventList phoneSequence(events::GameContext& screen);
    EventList laptopSequence(events::GameContext& screen);
};

}  // namespace stories
