// The table of stage numbers. Each story stage class adds its case here.
#include "stage/stage_factory.h"

#include "stories/stage1_daytime.h"
#include "stories/stage1_night.h"
#include "stories/stage4_daytime.h"
#include "stories/stage4_night.h"

namespace stage {

std::unique_ptr<Stage> CreateStage(int number) {
    switch (number) {
        case 0:
            return std::make_unique<stories::Stage1Daytime>(0);
        case 1:
            return std::make_unique<stories::Stage1Night>();
        case 2:
            return std::make_unique<stories::Stage1Daytime>(1);
        case 11:
            return std::make_unique<stories::Stage4Daytime>(0);
        case 12:
            return std::make_unique<stories::Stage4Night>();
        case 13:
            return std::make_unique<stories::Stage4Daytime>(1);
        default:
            return nullptr;
    }
}

}  // namespace stage
