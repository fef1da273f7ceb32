// The window, the renderer, start-up and shut-down, and frame presentation.
#include "kit/window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/input.h"
#include "kit/kit_state.h"
#include "kit/system.h"
#include "kit/testing.h"

namespace kit {
using namespace detail;

void SetWindowTitle(const char* utf8Title) {
    Config().title = utf8Title ? utf8Title : "";
    if (S().window)
        SDL_SetWindowTitle(S().window, Config().title.c_str());
}

void SetWindowedMode(bool windowed) {
    Config().windowed = windowed;
}

// SDL keeps running and drawing while the window is in the background, so
// there is nothing to switch.
void SetRunWhileInactive(bool) {}

void SetGraphicsMode(int width, int height, int, int) {
    if (S().initialised || width <= 0 || height <= 0)
        return;
    Config().width = width;
    Config().height = height;
}

void SetWindowScale(int scale) {
    if (S().initialised)
        return;
    Config().windowScale = std::clamp(scale, 1, kMaxWindowScale);
}

void SetFullscreen(bool on) {
    Config().fullscreen = on;
    State& s = S();
    SDL_Window* w = s.window;
    if (!w || on == IsFullscreen())
        return;
    if (on) {
        SDL_GetWindowSize(w, &s.windowedW, &s.windowedH);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(w, 0);
        // Back to the window the player had, whether or not the platform
        // remembers it.
        if (s.windowedW > 0 && s.windowedH > 0)
            SDL_SetWindowSize(w, s.windowedW, s.windowedH);
    }
}

void SetScaleMode(ScaleMode mode) {
    Config().scaleMode = mode;
}

ScaleMode GetScaleMode() {
    return Config().scaleMode;
}

bool TakeFullscreenKey() {
    State& s = S();
    const bool toggled = s.fullscreenToggledByKey;
    s.fullscreenToggledByKey = false;
    return toggled;
}

bool IsFullscreen() {
    if (SDL_Window* w = S().window)
        return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return Config().fullscreen;
}

namespace detail {

bool DriverAskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked)
        return false;
    std::string list = asked;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, comma - start).c_str(), driver) == 0)
            return true;
        start = comma + 1;
    }
    return false;
}

}  // namespace detail

namespace {

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    if (!VirtualClockAndDummyDrivers()) {
        SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (r)
            return r;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

void Fail(const char* what) {
    std::fprintf(stderr, "kit: %s: %s\n", what, SDL_GetError());
#if defined(_WIN32)
    // A Windows program has no console to print to: the player sees a box.
    const std::string text =
        std::string("The game cannot start: no ") + what + ": " + SDL_GetError();
    MessageBox("Mirelune", text.c_str());
#endif
    End();
}

// SDL falls back to a video driver without a screen when it finds no display.
// Unless someone asked for that on purpose, the game would run unseen: that is
// a failed start.
bool WindowlessByAccident() {
    if (Headless())
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    if (DriverAskedFor(driver))
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "kit: no display to open the window on (DISPLAY is %s%s%s, WAYLAND_DISPLAY is "
                 "%s%s%s); SDL could only offer its windowless \"%s\" video driver. Start the "
                 "game inside a graphical session, or set SDL_VIDEODRIVER=%s to run it without a "
                 "window on purpose.\n",
                 x11 ? "\"" : "", x11 ? x11 : "unset", x11 ? "\" and not usable" : "",
                 wayland ? "\"" : "", wayland ? wayland : "unset",
                 wayland ? "\" and not usable" : "", driver, driver);
    return true;
}

// The largest window multiple that fits the desktop's usable area.
int FittingScale(int wanted) {
    const Settings& c = Config();
    SDL_Rect usable{};
    if (wanted <= 1 || SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return std::max(1, wanted);
    int scale = wanted;
    while (scale > 1 && (c.width * scale > usable.w || c.height * scale > usable.h))
        --scale;
    return scale;
}

}  // namespace

int Init() {
    State& s = S();
    if (s.initialised)
        return 0;
    if (VirtualClockAndDummyDrivers()) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Pixel art is drawn at twice its size: never smooth it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // In a browser the game lets the page run once a frame (LetTheBrowserRun),
    // not SDL at every present as well.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kit: SDL_Init: %s\n", SDL_GetError());
        return -1;
    }
    s.initialised = true;
    if (WindowlessByAccident()) {
        End();
        return -1;
    }
    const Settings& c = Config();
    // The picture keeps its size; the window around it may grow and shrink.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (!c.windowed || c.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int scale = FittingScale(c.windowScale);
    s.window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                c.width * scale, c.height * scale, flags);
    if (!s.window) {
        Fail("window");
        return -1;
    }
    s.renderer = CreateRenderer(s.window);
    if (!s.renderer) {
        Fail("renderer");
        return -1;
    }
    SDL_RendererInfo info{};
    s.softwareRenderer =
        SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    s.backBuffer = NewTargetTexture(c.width, c.height, 0xff000000u);
    s.presented = NewTargetTexture(c.width, c.height, 0xff000000u);
    if (!s.backBuffer || !s.presented) {
        Fail("back buffer");
        return -1;
    }
    s.drawTarget = kBackBuffer;
    BindTarget(s.backBuffer);

    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        Fail("fonts");
        return -1;
    }
    OpenAudio();
    OpenPads();
    s.startTicks = SDL_GetTicks64();
    VirtualClock() = 0;
    return 0;
}

void End() {
    State& s = S();
    if (!s.initialised)
        return;
    // The player asked to stop: silence and the window go first, the slower
    // release of the sound device comes after.
    SilenceAudio();
    ClosePads();
    ReleaseFonts();
    s.graphics.ForEach([](int, Graphic& g) {
        SDL_DestroyTexture(g.texture);
        DropDoubled(g);
    });
    s.graphics.Clear();
    s.workImages.Clear();
    s.masks.Clear();
    s.textFiles.Clear();
    if (s.backBuffer)
        SDL_DestroyTexture(s.backBuffer);
    if (s.presented)
        SDL_DestroyTexture(s.presented);
    if (s.enlarged)
        SDL_DestroyTexture(s.enlarged);
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.window)
        SDL_DestroyWindow(s.window);
    ReleaseSounds();
    CloseAudio();
    if (TTF_WasInit())
        TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    s = State{};
}

bool IsInitialised() {
    return S().initialised;
}

void SetMessageHook(MessageHook hook) {
    S().hook = hook;
}

namespace {

// A close request goes to the hook, which decides what the game does. Without
// a hook the request closes the window, as a plain window would.
void DeliverClose() {
    State& s = S();
    if (s.hook) {
        s.hook(kMessageClose);
    } else {
        s.windowGone = true;
    }
}

void ReadEvent(const SDL_Event& e) {
    State& s = S();
    DeviceInput& d = s.device;
    switch (e.type) {
        case SDL_QUIT:  // SDL turns SIGINT and SIGTERM into this too
            s.closePending = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                s.closePending = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode code = e.key.keysym.scancode;
            const bool down = e.type == SDL_KEYDOWN;
            if (code >= 0 && code < SDL_NUM_SCANCODES) {
                d.keys[code] = down ? 1 : 0;
                if (down)
                    d.keysPressed[code] = 1;
            }
            const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
            if (down && !e.key.repeat &&
                (code == SDL_SCANCODE_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0))) {
                s.fullscreenTogglePending = !s.fullscreenTogglePending;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            d.windowX = e.motion.x;
            d.windowY = e.motion.y;
            d.padRestX = 0;
            d.padRestY = 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int bit = e.button.button == SDL_BUTTON_LEFT    ? kMouseLeft
                            : e.button.button == SDL_BUTTON_RIGHT ? kMouseRight
                                                                  : 0;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (d.buttonsPressed == 0) {
                    d.pressX = e.button.x;
                    d.pressY = e.button.y;
                }
                d.buttons |= bit;
                d.buttonsPressed |= bit;
            } else {
                d.buttons &= ~bit;
            }
            d.windowX = e.button.x;
            d.windowY = e.button.y;
            d.padRestX = 0;
            d.padRestY = 0;
            break;
        }
        default:
            ReadPadEvent(e);
            break;
    }
}

}  // namespace

int PumpMessages() {
    State& s = S();
    if (!s.initialised)
        return -1;
    LetTheBrowserRun();
    DrainEvents();
    if (s.fullscreenTogglePending) {
        s.fullscreenTogglePending = false;
        SetFullscreen(!IsFullscreen());
        s.fullscreenToggledByKey = true;
    }
    if (s.closePending) {
        s.closePending = false;
        DeliverClose();
    }
    if (s.closeRequested) {
        s.closeRequested = false;
        DeliverClose();
    }
    return s.windowGone ? -1 : 0;
}

int SetDrawTarget(int target) {
    State& s = S();
    if (!s.initialised)
        return -1;
    Graphic* picture = target == kBackBuffer ? nullptr : s.graphics.Get(target);
    if (target != kBackBuffer && !picture)
        return -1;
    // Drawing is about to change the picture: its enlarged copy and the
    // alpha it was loaded with are stale.
    if (picture) {
        DropDoubled(*picture);
        picture->alpha.clear();
    }
    s.drawTarget = target;
    RebindDrawTarget();
    return 0;
}

int GetDrawTarget() {
    return S().drawTarget;
}

int ClearDrawScreen() {
    State& s = S();
    if (!s.initialised || !TargetTexture())
        return -1;
    bool transparent = false;
    if (Graphic* g = s.graphics.Get(s.drawTarget))
        transparent = g->withAlpha;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, transparent ? 0 : 255);
    return SDL_RenderClear(s.renderer) == 0 ? 0 : -1;
}

namespace {

// The whole multiple the fit mode enlarges the frame by on its way to `out`:
// the next one up, so that the smooth step only ever shrinks a little.
int EnlargingMultiple(const SDL_Rect& out) {
    const Settings& c = Config();
    return std::max((out.w + c.width - 1) / c.width, (out.h + c.height - 1) / c.height);
}

// Draws the back buffer into `out` in the window.
void ShowFrame(const SDL_Rect& out) {
    State& s = S();
    const Settings& c = Config();
    const bool wholeMultiple =
        out.w % c.width == 0 && out.h % c.height == 0 && out.w / c.width == out.h / c.height;
    if (c.scaleMode == ScaleMode::kWholeMultiples || wholeMultiple) {
        SDL_SetTextureScaleMode(s.backBuffer, SDL_ScaleModeNearest);
        SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, &out);
        return;
    }
    if (out.w < c.width) {
        // Smaller than the picture: shrink it smoothly.
        SDL_SetTextureScaleMode(s.backBuffer, SDL_ScaleModeLinear);
        SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, &out);
        SDL_SetTextureScaleMode(s.backBuffer, SDL_ScaleModeNearest);
        return;
    }
    const int multiple = EnlargingMultiple(out);
    if (!s.enlarged || s.enlargedScale != multiple) {
        if (s.enlarged)
            SDL_DestroyTexture(s.enlarged);
        s.enlarged = NewTargetTexture(c.width * multiple, c.height * multiple, 0xff000000u);
        s.enlargedScale = s.enlarged ? multiple : 0;
        BindTarget(nullptr);
    }
    if (!s.enlarged) {
        SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, &out);
        return;
    }
    BindTarget(s.enlarged);
    SDL_SetTextureScaleMode(s.backBuffer, SDL_ScaleModeNearest);
    SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, nullptr);
    BindTarget(nullptr);
    SDL_SetTextureBlendMode(s.enlarged, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(s.enlarged, SDL_ScaleModeLinear);
    SDL_RenderCopy(s.renderer, s.enlarged, nullptr, &out);
}

}  // namespace

int Present() {
    State& s = S();
    if (!s.initialised)
        return -1;
    SDL_SetTextureBlendMode(s.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(s.backBuffer, 255, 255, 255);
    SDL_SetTextureAlphaMod(s.backBuffer, 255);
    // Keep a copy of the frame for read-back: the game clears the back buffer
    // right after presenting.
    BindTarget(s.presented);
    SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, nullptr);
    BindTarget(nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    ShowFrame(OutputRect());
    SDL_RenderPresent(s.renderer);
    SDL_SetTextureBlendMode(s.backBuffer, SDL_BLENDMODE_BLEND);
    RebindDrawTarget();
    ++s.presentCount;
    return 0;
}

void ShowSystemPointer(bool show) {
    if (S().initialised)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace kit

namespace kit::detail {

namespace {

// Division rounding toward minus infinity, so that a point just left of or
// above the picture maps outside it.
int FloorDiv(long a, long b) {
    const long q = a / b;
    return static_cast<int>((a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q);
}

}  // namespace

// The picture is centred on black. Fit: the largest size of its shape that
// the window holds. Whole multiples: the largest whole multiple that fits; a
// window smaller than the picture shows it shrunk to the largest size of the
// same shape.
SDL_Rect OutputRect() {
    const Settings& c = Config();
    int ww = c.width, wh = c.height;
    // In pixels, whatever the renderer is drawing into at the moment.
    if (S().window)
        SDL_GetWindowSizeInPixels(S().window, &ww, &wh);
    int w = c.width, h = c.height;
    if (c.scaleMode == ScaleMode::kWholeMultiples && ww >= c.width && wh >= c.height) {
        const int scale = std::min(ww / c.width, wh / c.height);
        w = c.width * scale;
        h = c.height * scale;
    } else if (static_cast<long>(ww) * c.height <= static_cast<long>(wh) * c.width) {
        w = std::max(1, ww);
        h = std::max(1, static_cast<int>(static_cast<long>(ww) * c.height / c.width));
    } else {
        h = std::max(1, wh);
        w = std::max(1, static_cast<int>(static_cast<long>(wh) * c.width / c.height));
    }
    return SDL_Rect{(ww - w) / 2, (wh - h) / 2, w, h};
}

void WindowToGame(int* x, int* y) {
    State& s = S();
    if (!s.renderer || !s.window)
        return;
    // Window coordinates to drawable pixels (they differ on high-density screens).
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(s.window, &winW, &winH);
    SDL_GetWindowSizeInPixels(s.window, &outW, &outH);
    long px = *x, py = *y;
    if (winW > 0 && winH > 0 && outW > 0 && outH > 0) {
        px = FloorDiv(px * outW, winW);
        py = FloorDiv(py * outH, winH);
    }
    // A window pixel stands for the picture pixel under its middle.
    const SDL_Rect out = OutputRect();
    const Settings& c = Config();
    *x = FloorDiv((2 * (px - out.x) + 1) * c.width, 2L * out.w);
    *y = FloorDiv((2 * (py - out.y) + 1) * c.height, 2L * out.h);
}

void DrainEvents() {
    if (!S().initialised)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        ReadEvent(e);
}

}  // namespace kit::detail
