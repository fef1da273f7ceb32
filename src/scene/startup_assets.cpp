/*
 * Loads and frees the pictures that scene objects share for the whole run: the heroine's 28-entry
 * animation table and the bed's three blanket pictures. Both live in arrays at namespace scope,
 * declared in the header. The load functions fill these arrays in place, so they must run before
 * any object reads an entry. ReleaseSceneAssets undoes both, leaving every animation slot null.
 */
#include "scene/startup_assets.h"

#include <string>

namespace scene {

std::array<std::unique_ptr<assets::Animation>, kHeroineAnimationCount> heroineAnimations;
std::array<assets::ImageRef, 3> bedBlankets;

namespace {

// In table order; the first 23 live with her pictures, the rest with the
// fatality pictures.
constexpr const char* kHeroineAnimationFiles[kHeroineAnimationCount] = {
    "walk-n.anim",  "walk-pf.anim",   "walk-pb.anim",    "walk-u.anim",     "sit-nf.anim",
    "sit-nb.anim",  "sit-pf.anim",    "sit-pb-a.anim",   "sit-pb-b.anim",   "hide-n1.anim",
    "hide-n2.anim", "hide-u1.anim",   "hide-u2.anim",    "pickup-n.anim",   "pickup-p.anim",
    "look.anim",    "recoil-n.anim",  "wakeup-n-a.anim", "wakeup-n-b.anim", "wakeup-p.anim",
    "eat-p.anim",   "eat-p-rev.anim", "down-p.anim",     "2-a.anim",        "3-c.anim",
    "3-b.anim",     "4-a-a.anim",     "4-a-b.anim",
};
constexpr int kFirstFatalityEntry = 23;

}  // namespace

void LoadHeroineAnimations() {
    for (int i = 0; i < kHeroineAnimationCount; ++i) {
        // Entries 0..22 come from the heroine folder and 23..27 from the fatality folder. For
        // example, i = 23 builds data\\images\\fatality\\2-a.anim.
        std::string path =
            i < kFirstFatalityEntry ? "data\\images\\heroine\\" : "data\\images\\fatality\\";
        path += kHeroineAnimationFiles[i];
        heroineAnimations[i] = std::make_unique<assets::Animation>(path.c_str());
    }
}

void LoadBedBlankets() {
    bedBlankets[kBlanket1] = assets::LoadImageRef("data\\images\\object\\obj-blanket-1.png");
    bedBlankets[kBlanket2] = assets::LoadImageRef("data\\images\\object\\obj-blanket-2.png");
    bedBlankets[kBlanket2b] = assets::LoadImageRef("data\\images\\object\\obj-blanket-2b.png");
}

void ReleaseSceneAssets() {
    for (auto& animation : heroineAnimations) {
        // A slot that was never loaded stays null, skips release and is only reset.
        if (animation)
            animation->release();
        animation.reset();
    }
    for (auto& blanket : bedBlankets)
        assets::DeleteImage(blanket);
}

}  // namespace scene
