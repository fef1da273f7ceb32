#pragma once
// Night 2: the door again, and a foul thing in the room giving off a gas
// that leads the monster to her. The aroma pot, if she brought it, can be
// switched on to cover the smell.

#include <vector>

#include "assets/animation.h"
#include "stage/stage.h"
#include "stories/script.h"

namespace stories {

class Stage2Night : public stage::Stage {
  public:
    // A drifting puff of gas, in pixels from the room's scroll position.
    struct GasCloud {
        int x;
        int y;
        int time;
    };

    Stage2Night();

    void start(events::GameContext& screen) override;
    void update(events::GameContext& screen) override;
    void draw(events::GameContext& screen, bool explore, bool debug) override;
    bool isInvestigable(int key) override;
    void investigate(int key, events::GameContext& screen) override;

    // The hiding sequence for one hiding place, from the room as it is now.
    EventList hidingSequence(int key, events::GameContext& screen);

    // Every line written for this stage, for layout checks.
    static std::vector<const char*> WrittenLines();

    // Stage flags of this night.
    static constexpr int kDoorFlag = 0;
    static constexpr int kPotOnFlag = 1;
    static constexpr int kLooksFlag = 2;
    // Keys of what this night adds to the room.
    static constexpr int kPotKey = 100;
    static constexpr int kFoulThingKey = 1100;
    // Opacity of the gas while the pot is off.
    static constexpr int kGasAlpha = 120;

    assets::Animation gasAnimation;
    std::vector<GasCloud> gasClouds;
    int spawnTimer = 50;
    // The door rattling while stage flag 0 is set.
    int tick = 0;
    int pause = 0;
};

}  // namespace stories
