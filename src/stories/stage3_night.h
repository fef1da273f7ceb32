#pragma once
// Night 3: she wakes in a wrecked room; a thing comes out of the closed closet
// and tears the hiding places apart one after another.

#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage3Night : public stage::Stage {
  public:
    Stage3Night();

    void start(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // The hiding sequence for one hiding place, from where the place stands
    // and whether she ate the breakfast (stage flag 0) at this moment.
    EventList hidingSequence(int key, events::GameContext& screen);
    // Opening the closed closet: caught at once, then the retry prompt.
    EventList closedClosetSequence(events::GameContext& screen);

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();
};

}  // namespace stories
