#pragma once
// Pictures the scene objects share for the whole run, loaded by the start-up sequence.

namespace scene {

// The heroine's animation table (walk, sit, hide, ... in each outfit).
void LoadHeroineAnimations();
// The bed's three blanket pictures.
void LoadBedBlankets();
// Releases both at shutdown.
void ReleaseSceneAssets();

}  // namespace scene
