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

// A fade from the current value to `target` over `frames` frames. Each frame
// moves by (target - current) / frames rounded away from zero, never past the
// target, and the last frame lands on it: the fade is whole when its frames
// are spent (a truncated step fell short, 160 to 0 over 60 frames stopped at
// 40 and jumped to black one frame late).
struct BrightFade {
    Rgb bright{0, 0, 0};
    Rgb targetBright{0, 0, 0};
    Rgb brightStep{0, 0, 0};
    int brightFrames = 0;

    void startFade(Rgb target, int frames);
    // One fade frame: a step toward the target, or the target itself on the
    // fade's last frame and after it.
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
// Set by a screen that asks for the settings panel (the title's button); the
// main loop opens it over the screen once the screen's update is over.
extern bool settingsRequested;

// Replaces any pending screen; the switch happens at the end of the frame.
void RequestSwitch(std::unique_ptr<GameState> screen);

}  // namespace app
