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

// The player's window choices. The picture keeps the size set above; the
// window shows it centred on black, as large as the scale mode allows.
inline constexpr int kMaxWindowScale = 16;
// Fit: the largest size of the picture's shape that fits the window, drawn
// sharp (enlarged by a whole multiple without smoothing, then brought to the
// final size smoothly, so every picture pixel stays an even, crisp block).
// Whole multiples: only whole multiples of the picture, pixel for pixel (in
// a window smaller than the picture, shrunk to fit). Before or after Init.
enum class ScaleMode { kFit, kWholeMultiples };
void SetScaleMode(ScaleMode mode);
ScaleMode GetScaleMode();
// The window opens at `scale` times the picture's size (1 to kMaxWindowScale),
// or the largest multiple that fits the desktop. Before Init only.
void SetWindowScale(int scale);
// Desktop fullscreen on or off, before or after Init. Alt+Enter and F11 toggle
// it while the game runs (handled by PumpMessages).
void SetFullscreen(bool on);
bool IsFullscreen();
// True once after Alt+Enter or F11 switched fullscreen in PumpMessages, so
// that the game can keep the switch as the player's setting.
bool TakeFullscreenKey();

// Opens the window and the renderer, the audio device (optional: without one
// the game stays silent) and the font system. Returns 0 on success, -1 on
// failure, including when there is no display and SDL could only offer a
// windowless video driver that nobody asked for (a message on standard error
// names the cause).
int Init();
// Frees every picture, font, sound and mask and closes the window.
void End();
bool IsInitialised();

// Called with the platform's message number when the window receives one.
// Message 16 is a close request (window close button, SIGINT, SIGTERM).
using MessageHook = int (*)(int message);
void SetMessageHook(MessageHook hook);
inline constexpr int kMessageClose = 16;

// Handles pending window events: close requests go to the hook, Alt+Enter and
// F11 toggle fullscreen. Returns non-zero when the window was destroyed or the
// kit failed. A close request with no hook installed counts as the window
// being closed. (The input snapshots read the devices' events themselves.)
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
