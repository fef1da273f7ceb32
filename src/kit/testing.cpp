// Hooks that let tests and tools run the game without a person or a screen.
#include "kit/testing.h"

#include <vector>

#include "kit/file_write.h"
#include "kit/kit_state.h"

namespace kit::detail {

namespace {
// The three flags are plain globals read at call time; deviceInput and realClockAndWindow only
// change anything while headless is set.
bool headless = false;
bool deviceInput = false;
bool realClockAndWindow = false;
}  // namespace

bool Headless() {
    return headless;
}

// True only for a headless run without the real clock: Init then forces the dummy drivers and
// NowMs reads the virtual clock.
bool VirtualClockAndDummyDrivers() {
    return headless && !realClockAndWindow;
}

// Real devices unless headless; a headless run reads scripted input unless deviceInput is on. For
// example headless with deviceInput off gives false.
bool DeviceInputOn() {
    return !headless || deviceInput;
}

}  // namespace kit::detail

namespace kit::testing {
using namespace kit::detail;

// Only sets the flag; Init reads it when choosing drivers, so it takes effect only if called
// before Init.
void EnableHeadless() {
    headless = true;
}

bool IsHeadless() {
    return headless;
}

void DisableHeadless() {
    headless = false;
}

void ResizeWindow(int width, int height) {
    // Does nothing before Init or after End, while there is no window.
    if (SDL_Window* w = S().window)
        SDL_SetWindowSize(w, width, height);
}

bool WindowSize(int* width, int* height) {
    State& s = S();
    if (!s.window)
        return false;
    SDL_GetWindowSizeInPixels(s.window, width, height);
    return true;
}

void UseDeviceInput(bool on) {
    deviceInput = on;
}

void UseRealClockAndWindow(bool on) {
    realClockAndWindow = on;
}

// Zero and negative steps are ignored, so the virtual clock never runs backwards.
void AdvanceClockMs(int ms) {
    if (ms > 0)
        VirtualClock() += ms;
}

void SetPointer(int x, int y) {
    Scripted().pointerX = x;
    Scripted().pointerY = y;
}

void SetMouseButtons(int bits) {
    Scripted().buttons = bits;
}

void SetKey(int scanCode, bool down) {
    // Scan codes outside 0..255 are dropped rather than written past the array.
    if (scanCode >= 0 && scanCode < 256)
        Scripted().keys[scanCode] = down ? 1 : 0;
}

// PumpMessages clears this flag and hands the request to the hook, or closes the window without
// one.
void RequestClose() {
    S().closeRequested = true;
}

HandleCounts CountHandles() {
    const State& s = S();
    return {s.graphics.Count(), s.workImages.Count(), s.masks.Count(),
            s.fonts.Count(),    s.sounds.Count(),     s.textFiles.Count()};
}

long long PictureBytes() {
    return LivePictureBytes();
}

void SetPictureBudget(long long bytes) {
    // Any value of zero or less restores kPictureBudgetBytes.
    PictureBudget() = bytes > 0 ? bytes : kPictureBudgetBytes;
}

bool SaveScreenshot(const std::string& path, std::string* why) {
    State& s = S();
    const auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!s.initialised)
        return fail("the kit has not started");
    // Reads the copy that Present keeps, which survives the game clearing the back buffer.
    const int w = Config().width, h = Config().height;
    // The cast comes before the multiplication so the pixel count is computed in size_t.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (!ReadTexture(s.presented, SDL_Rect{0, 0, w, h}, pixels.data()))
        return fail("the frame cannot be read back");
    for (auto& p : pixels)
        p |= 0xff000000u;  // the window shows no transparency
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return fail("out of memory");
    std::string png;
    const bool encoded = EncodePng(surface, &png);
    // The surface only wraps `pixels`; it is freed here, before the vector goes out of scope.
    SDL_FreeSurface(surface);
    if (!encoded)
        return fail("the frame cannot be encoded as PNG");
    return WriteWholeFile(path, png, why);
}

long ReadPresentedPixel(int x, int y) {
    State& s = S();
    if (!s.initialised || x < 0 || y < 0 || x >= Config().width || y >= Config().height)
        return -1;
    std::uint32_t p = 0;
    if (!ReadTexture(s.presented, SDL_Rect{x, y, 1, 1}, &p))
        return -1;
    // Drops the alpha byte: 0xff336699 becomes 0x336699.
    return static_cast<long>(p & 0xffffffu);
}

}  // namespace kit::testing

namespace kit::testing {

long ReadWindowPixel(int x, int y) {
    State& s = S();
    if (!s.initialised)
        return -1;
    int w = 0, h = 0;
    // Bounds come from the window's drawable pixels, not the game's size as in ReadPresentedPixel.
    SDL_GetWindowSizeInPixels(s.window, &w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return -1;
    std::uint32_t p = 0;
    // Reads from the window itself rather than the draw target; RebindDrawTarget then restores the
    // game's target whether or not the read succeeded.
    BindTarget(nullptr);
    const SDL_Rect one{x, y, 1, 1};
    const bool ok = SDL_RenderReadPixels(s.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4) == 0;
    RebindDrawTarget();
    return ok ? static_cast<long>(p & 0xffffffu) : -1;
}

long PresentCount() {
    return S().presentCount;
}

}  // namespace kit::testing
