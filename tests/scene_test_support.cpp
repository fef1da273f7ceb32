/*
 * Keeps one shared in-game screen for the tests and sets up the headless kit for plain drawing.
 */
#include "scene_test_support.h"

#include "kit/kit.h"

namespace scene_test {

screens::Mirelune& Screen() {
    // Made on the first call and never deleted, so every test gets the same screen and it is never
    // torn down.
    static screens::Mirelune* screen = new screens::Mirelune();
    return *screen;
}

bool PlainHeadlessDrawing() {
    if (!kit::IsInitialised()) {
        kit::testing::EnableHeadless();
        if (kit::Init() != 0)
            return false;
    }
    kit::SetDrawTarget(kit::kBackBuffer);
    kit::SetDrawBright(255, 255, 255);
    kit::SetDrawBlendMode(kit::kBlendNone, 255);
    return true;
}

}  // namespace scene_test
