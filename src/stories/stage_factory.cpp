// The table of stage numbers. Each story stage class adds its case here.
#include "stage/stage_factory.h"

#include "stories/stage1_daytime.h"
#include "stories/stage1_night.h"
#include "stories/stage2_daytime.h"
#include "stories/stage2_fatality.h"
#include "stories/stage2_night.h"
#include "stories/stage3_daytime.h"
#include "stories/stage3_fatality.h"
#include "stories/stage3_night.h"
#include "stories/stage4_daytime.h"
#include "stories/stage4_night.h"
#include "stories/stage5_daytime.h"
#include "stories/stage5_fatality.h"
#include "stories/stage5_night.h"

namespace stage {

// Builds the stage for a number. Each story runs daytime(0), night, daytime(1), with a fatality
// stage after stories 2, 3 and 5, which numbers them 0 to 17 in that order. A daytime class's
// argument picks its first or second part. Stage5Night's retry and collapse numbers, 16 and 17,
// index this table.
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
        case 7:
            return std::make_unique<stories::Stage3Daytime>(0);
        case 8:
            return std::make_unique<stories::Stage3Night>();
        case 9:
            return std::make_unique<stories::Stage3Daytime>(1);
        case 10:
            return std::make_unique<stories::Stage3Fatality>();
        case 11:
            return std::make_unique<stories::Stage4Daytime>(0);
        case 12:
            return std::make_unique<stories::Stage4Night>();
        case 13:
            return std::make_unique<stories::Stage4Daytime>(1);
        case 14:
            return std::make_unique<stories::Stage5Daytime>(0);
        case 15:
            return std::make_unique<stories::Stage5Night>();
        case 16:
            return std::make_unique<stories::Stage5Daytime>(1);
        case 17:
            return std::make_unique<stories::Stage5Fatality>();
        // Any other number yields nullptr, so a caller must check the result before using it.
        default:
            return nullptr;
    }
}

}  // namespace stage
