#pragma once
// Pictures the scene objects share for the whole run, loaded by the start-up sequence.

#include <array>
#include <memory>

#include "assets/animation.h"
#include "assets/image_ref.h"

namespace scene {

inline constexpr int kHeroineAnimationCount = 28;
// Entry of the table the bed shows while she lies in it.
inline constexpr int kWakeupOutfitEntry = 19;

// The heroine's animation table (walk, sit, hide, ... in each outfit); an
// entry is null until loaded.
extern std::array<std::unique_ptr<assets::Animation>, kHeroineAnimationCount> heroineAnimations;

enum BlanketIndex { kBlanket1 = 0, kBlanket2 = 1, kBlanket2b = 2 };
// The bed's three blanket pictures.
extern std::array<assets::ImageRef, 3> bedBlankets;

void LoadHeroineAnimations();
void LoadBedBlankets();
// Releases both at shutdown.
void ReleaseSceneAssets();

}  // namespace scene
