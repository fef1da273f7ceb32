#pragma once
// The top-level screens and the application globals that switch between them.

#include <memory>

namespace app {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// A fade from the current value to `target` over `frames` frames, stepping by
// (target - current) / frames with truncating division and landing exactly.
struct BrightFade {
    Rgb bright{0, 0, 0};
    Rgb targetBright{0, 0, 0};
    Rgb brightStep{0, 0, 0};
    int brightFrames = 0;

    void startFade(Rgb target, int frames);
    // One fade frame: land on the target when no frames are left, else step.
    void stepFade();
};

class GameState : public BrightFade {
  public:
    virtual ~GameState() = default;
    virtual void draw() = 0;
    virtual void update() = 0;
};

extern std::unique_ptr<GameState> currentState;
extern std::unique_ptr<GameState> nextState;
extern bool quitRequested;
extern bool debugOverlay;

// Replaces any pending screen; the switch happens at the end of the frame.
void RequestSwitch(std::unique_ptr<GameState> screen);

}  // namespace app
