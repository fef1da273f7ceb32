#pragma once
// Night 1: something knocks at the door; she hides, and the monster searches.

#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage1Night : public stage::Stage {
  public:
    Stage1Night();

    void start(events::GameContext& screen) override;
    void update(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // The hiding sequence for one hiding place, from where it stands now.
    EventList hidingSequence(int key, events::GameContext& screen);

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // The door rattling while stage flag 0 is set.
    int tick = 0;
    int pause = 0;

  private:
    void runDoorEffect();
};

}  // namespace stories
