#pragma once
// Per-frame services shared by every screen: frame pacing, the input state,
// the draw-state stacks, the debug overlay and the error box.

#include <string>
#include <vector>

namespace app {

inline constexpr int targetFps = 30;

// Input state, written only by WaitFrame.
extern int mouseX;
extern int mouseY;
// Press counters: 1 on the first frame of a press, growing while held,
// -1 on the frame of release and falling after it.
extern int leftPress;
extern int rightPress;
// Frames each key (by scan code) has been held; 0 when up.
extern int keyCount[256];

// Sleeps to the 33 ms frame budget, polls input, pumps window messages, clears
// the back buffer, checks the quit conditions and clears the debug lines. A
// frame that is not shown (fast-forward) is not paced: no sleep and no frame
// rate sample, and the next shown frame waits out the rest of the budget.
void WaitFrame(bool pace = true);
// The latest frame-rate sample, or targetFps before the first one.
int GetFps();

// The counter rule shared by both buttons.
int NextPressCount(int counter, bool down);

// Draw-state stacks: a push sets the kit's draw brightness (or blend mode) to
// the record and keeps it; a pop removes the top and sets the kit back to the
// record below, or to the default (full brightness, no blending) when none is
// left. Drawing code never sets these kit states by hand, so a pushed state is
// always the one in force.
void PushDrawBright(int r, int g, int b);
void PopDrawBright();
void PushDrawBlendMode(int mode, int param);
void PopDrawBlendMode();

// Appends a printf-style line (cut to 255 characters) to the debug overlay.
void AddDebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DrawDebugLines();
// The lines added since the last WaitFrame.
const std::vector<std::string>& DebugLines();

// Shows the "Error" box with `message` and requests the end of the program.
void ShowError(const char* message);

// Resets every frame-service global to its start-up value (for tests).
void ResetFrameState();

}  // namespace app
