// Placeholder until the scene objects land.
#include "scene/startup_assets.h"

namespace scene {
void LoadHeroineAnimations() {}
void LoadBedBlankets() {}
void ReleaseSceneAssets() {}
}  // namespace scene
