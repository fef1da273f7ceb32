#pragma once
// Window, back buffer and frame presentation.
//
// The kit owns one window and one renderer. Game code draws to the current draw
// target (the back buffer unless an off-screen picture has been selected) and
// presents once per frame.

namespace kit {

// Settings that must be given before Init().
void SetWindowTitle(const char* utf8Title);
void SetWindowedMode(bool windowed);
void SetRunWhileInactive(bool on);
void SetGraphicsMode(int width, int height, int colourBits, int refreshRate);

// Opens the window and the renderer, the audio device (optional: without one
// the game stays silent) and the font system. Returns 0 on success, -1 on failure.
int Init();
// Frees every picture, font, sound and mask and closes the window.
void End();
bool IsInitialised();

// Called with the platform's message number when the window receives one.
// Message 16 is a close request (window close button, SIGINT, SIGTERM).
using MessageHook = int (*)(int message);
void SetMessageHook(MessageHook hook);
inline constexpr int kMessageClose = 16;

// Pumps pending window and input events; returns non-zero when the window was
// destroyed or the kit failed. A close request with no hook installed counts
// as the window being closed.
int PumpMessages();

// The back buffer as a draw target handle.
inline constexpr int kBackBuffer = -2;
// Makes `target` (kBackBuffer or an off-screen picture from MakeScreen) the
// draw target. Returns 0 on success.
int SetDrawTarget(int target);
int GetDrawTarget();

// Clears the current draw target to black. Returns 0 on success.
int ClearDrawScreen();
// Shows the back buffer in the window.
int Present();

// Shows or hides the system mouse pointer over the window.
void ShowSystemPointer(bool show);

}  // namespace kit
