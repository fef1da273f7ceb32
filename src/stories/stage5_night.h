#pragma once
// Night 5: an eye on the wall watches her while she moves about. Covered, it
// lets her hide from the last searcher and live to see the morning.

#include <vector>

#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage5Night : public stage::Stage {
  public:
    Stage5Night();

    void start(events::GameContext& screen) override;
    void update(events::GameContext& screen) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // What choosing to hide at `key` runs, as things stand now: the search
    // itself when the eye is covered, else one last warning first.
    EventList hidingChoice(int key, events::GameContext& screen);
    // The search itself, with her hidden at `key`.
    EventList searchSequence(int key, events::GameContext& screen);

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // Frames she has spent in plain view of the eye since the last warning.
    int gazeCounter = 0;

    static constexpr int kEyeKey = 1000;
    static constexpr int kMonsterKey = 1001;
    // Stage flag 0: looks at the eye (2: she looks for a cloth).
    static constexpr int kLookFlag = 0;
    // Stage flag 1: 0 nothing yet, 1 warned, 2 collapsing.
    static constexpr int kGazeFlag = 1;
    static constexpr int kGazeLimit = 900;

  private:
    // Whether her cover-up hangs over the eye.
    bool covered() const;
    void watchHer(events::GameContext& screen);
};

}  // namespace stories
