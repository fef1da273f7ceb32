// Tests that start the kit once and leave it running for the rest of the
// program (the story and scene helpers do) get it ended when every test has
// run, with the shared tables it holds pictures for, as the game's shutdown does.
#include <gtest/gtest.h>

#include "assets/registries.h"
#include "kit/kit.h"
#include "scene/startup_assets.h"
#include "text/element_factory.h"

namespace {

class EndTheKit : public ::testing::Environment {
  public:
    void TearDown() override {
        if (!kit::IsInitialised())
            return;
        assets::optionalObjectKeys.clear();
        assets::ReleaseCommonAnimations();
        scene::ReleaseSceneAssets();
        kit::End();
    }
};

[[maybe_unused]] ::testing::Environment* const kEndTheKit =
    ::testing::AddGlobalTestEnvironment(new EndTheKit);

}  // namespace
