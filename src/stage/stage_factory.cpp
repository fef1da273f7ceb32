// The table of stage numbers. Each story stage class adds its case here.
#include "stage/stage_factory.h"

namespace stage {

std::unique_ptr<Stage> CreateStage(int number) {
    switch (number) {
        // Story stages register here, e.g.
        //   case 0: return std::make_unique<stories::Stage1Daytime>(0);
        //   case 2: return std::make_unique<stories::Stage1Daytime>(1);
        default:
            return nullptr;
    }
}

}  // namespace stage
