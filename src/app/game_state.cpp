// The brightness fade every screen carries and the screen-switch globals.
#include "app/game_state.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace app {

std::unique_ptr<GameState> currentState;
std::unique_ptr<GameState> nextState;
bool quitRequested = false;
bool debugOverlay = false;
bool settingsRequested = false;

namespace {

// The per-frame step of a whole fade over `frames` (> 0) frames, rounded away
// from zero so that the frames given are enough.
int WholeStep(int from, int to, int frames) {
    const int distance = to - from;
    const int magnitude = (std::abs(distance) + frames - 1) / frames;
    return distance < 0 ? -magnitude : magnitude;
}

// `value` moved by `step`, stopping on `target`.
int StepToward(int value, int step, int target) {
    if (step > 0)
        return std::min(value + step, target);
    if (step < 0)
        return std::max(value + step, target);
    return value;
}

}  // namespace

void BrightFade::startFade(Rgb target, int frames) {
    targetBright = target;
    brightFrames = frames;
    wholeWithinFrames = false;
    if (frames > 0) {
        brightStep = {(target.r - bright.r) / frames, (target.g - bright.g) / frames,
                      (target.b - bright.b) / frames};
    } else {
        // Nothing to spread over: the next fade frame lands on the target.
        brightStep = {0, 0, 0};
    }
}

void BrightFade::startWholeFade(Rgb target, int frames) {
    startFade(target, frames);
    wholeWithinFrames = true;
    if (frames > 0) {
        brightStep = {WholeStep(bright.r, target.r, frames), WholeStep(bright.g, target.g, frames),
                      WholeStep(bright.b, target.b, frames)};
    }
}

void BrightFade::stepFade() {
    const int lastStepFrame = wholeWithinFrames ? 1 : 0;
    if (brightFrames <= lastStepFrame) {
        brightFrames = std::min(brightFrames, 0);
        bright = targetBright;
        return;
    }
    if (wholeWithinFrames) {
        bright.r = StepToward(bright.r, brightStep.r, targetBright.r);
        bright.g = StepToward(bright.g, brightStep.g, targetBright.g);
        bright.b = StepToward(bright.b, brightStep.b, targetBright.b);
    } else {
        bright.r += brightStep.r;
        bright.g += brightStep.g;
        bright.b += brightStep.b;
    }
    --brightFrames;
}

void RequestSwitch(std::unique_ptr<GameState> screen) {
    // A screen requested earlier in the same frame is dropped unseen.
    nextState.reset();
    nextState = std::move(screen);
}

}  // namespace app
