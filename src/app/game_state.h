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

// A fade from the current value to `target` over `frames` frames.
//
// A screen's fade steps by (target - current) / frames, truncated toward
// zero, while its frames last, and stands on the target from the frame after
// (0 to 255 over 40 frames shows 6, 12, ... 240, then 255).
//
// The room's fade (`startWholeFade`) is whole when its frames are spent: the
// scripts put her into a hiding place the moment a fade to black has run its
// frames, and a truncated step fell short (160 to 0 over 60 frames stood at
// 40 then), so she was seen slipping in. It steps by the same quotient
// rounded away from zero, never past the target, and its last frame lands on
// the target.
struct BrightFade {
    Rgb bright{0, 0, 0};
    Rgb targetBright{0, 0, 0};
    Rgb brightStep{0, 0, 0};
    int brightFrames = 0;
    bool wholeWithinFrames = false;

    void startFade(Rgb target, int frames);
    void startWholeFade(Rgb target, int frames);
    // One fade frame: a step toward the target, or the target itself once
    // the fade's frames are spent (a whole fade: on its last frame).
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
