// The table of stage numbers. Each story stage class adds its case here.
#include "stage/stage_factory.h"

#include "stories/stage1_daytime.h"
#include "stories/stage1_night.h"
#include "stories/stage2_daytime.h"
#include "stories/stage2_fatality.h"
#include "stories/stage2_night.h"

namespace stage {

// Stage1Daytime serves both day 1's morning numbers, 0 and 2, told apart by its argument; day 2
// repeats the pattern at 3 and 5. Only numbers 0 to 6 have cases here; every other number,
// including the rest below kStageCount, gives null.
std::unique_ptr<Stage> CreateStage(int number) {
    switch (number) {
        case 0:
            return std::make_unique<stories::Stage1Daytime>(0);
        case 1:
            return std::make_unique<stories::Stage1Night>();
        case 2:
            return std::make_unique<stories::Stage1Daytime>(1);
        case 3:
            return std::make_unique<stories::Stage2Daytime>(0);
        case 4:
            return std::make_unique<stories::Stage2Night>();
        case 5:
            return std::make_unique<stories::Stage2Daytime>(1);
        case 6:
            return std::make_unique<stories::Stage2Fatality>();
        default:
            return nullptr;
    }
}

}  // namespace stage
