// The brightness fade every screen carries and the screen-switch globals.
#include "app/game_state.h"

#include <utility>

namespace app {

std::unique_ptr<GameState> currentState;
std::unique_ptr<GameState> nextState;
bool quitRequested = false;
bool debugOverlay = false;

void BrightFade::startFade(Rgb target, int frames) {
    targetBright = target;
    brightFrames = frames;
    if (frames > 0) {
        brightStep = {(target.r - bright.r) / frames, (target.g - bright.g) / frames,
                      (target.b - bright.b) / frames};
    } else {
        // Nothing to spread over: the next fade frame lands on the target.
        brightStep = {0, 0, 0};
    }
}

void BrightFade::stepFade() {
    if (brightFrames <= 0) {
        bright = targetBright;
        return;
    }
    bright.r += brightStep.r;
    bright.g += brightStep.g;
    bright.b += brightStep.b;
    --brightFrames;
}

void RequestSwitch(std::unique_ptr<GameState> screen) {
    // A screen requested earlier in the same frame is dropped unseen.
    nextState.reset();
    nextState = std::move(screen);
}

}  // namespace app
