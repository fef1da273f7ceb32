#pragma once
// The whole program as steps that main(), tests and tools can drive frame by frame.

namespace app {

// Opens the window, starts the kit and loads every shared asset, ending with
// the title screen as the current screen. Returns 0, or -1 when the kit could
// not be started (nothing is loaded then).
int StartUp();
// Frames run per frame shown while Ctrl (fast-forward) is held.
inline constexpr int kFastForwardFrames = 6;
// One iteration of the main loop: draw, fade, update, switch, overlay,
// present and wait for the next frame. While fast-forward is held, only every
// kFastForwardFrames-th frame is presented and waited for.
void RunFrame();
// Opens the settings panel over the current screen; the screen waits until
// the player closes it. F2 opens and closes it too.
void OpenSettings();
bool SettingsOpen();
// False once the end of the program has been requested.
bool IsRunning();
// Drops the screens, releases the shared assets and ends the kit.
void ShutDown();
// StartUp, frames until the end is requested, ShutDown. The exit code.
int RunGame();

}  // namespace app
