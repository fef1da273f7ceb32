#pragma once
// Hooks for tests and tools that drive the game without a person: a virtual
// clock, scripted input and pixel read-back.

#include <string>

namespace kit::testing {

// Call before Init(): uses the dummy video and audio drivers, the software
// renderer, a virtual clock (sleeping advances it instantly) and scripted input
// instead of the real devices. Message boxes print to standard error.
void EnableHeadless();
// Back to real devices, clock and drivers (for tests of the real start-up).
void DisableHeadless();
bool IsHeadless();

// Headless, but input is read from SDL's event queue as from real devices:
// events a test pushes with SDL_PushEvent stand for the player's hands, and
// pointer positions are window coordinates. Off by default.
void UseDeviceInput(bool on);

// Headless, but on the real clock, in a real window with the real renderer:
// the scripted player plays at the game's own pace where it can be watched
// and its frames timed. Call before Init(). Off by default.
void UseRealClockAndWindow(bool on);

// Resizes the window as a player dragging its border would.
void ResizeWindow(int width, int height);
// The window's drawable size in pixels; false before Init.
bool WindowSize(int* width, int* height);

// Virtual clock control.
void AdvanceClockMs(int ms);

// Scripted input, read by the next snapshots.
void SetPointer(int x, int y);
void SetMouseButtons(int bits);
void SetKey(int scanCode, bool down);
// Makes the next PumpMessages() deliver a close request through the hook.
void RequestClose();

// Live handles of each kind, to check that what is loaded is also released.
struct HandleCounts {
    int graphics = 0;
    int workImages = 0;
    int masks = 0;
    int fonts = 0;
    int sounds = 0;
    int textFiles = 0;
    bool operator==(const HandleCounts&) const = default;
};
HandleCounts CountHandles();

// The bytes the pictures hold now (see the pictures' budget in kit_state.h),
// and a budget of `bytes` in place of the game's own; 0 restores it.
long long PictureBytes();
void SetPictureBudget(long long bytes);

// Writes the back buffer as last presented to a PNG file. Returns true on
// success; otherwise `why`, when given, says what failed.
bool SaveScreenshot(const std::string& path, std::string* why = nullptr);
// Reads a pixel of the frame last presented (0x00RRGGBB); -1 outside.
long ReadPresentedPixel(int x, int y);
// Reads a pixel of the window as last shown, scaled and letterboxed
// (0x00RRGGBB); -1 outside the window.
long ReadWindowPixel(int x, int y);
// Frames shown in the window since Init.
long PresentCount();

}  // namespace kit::testing
