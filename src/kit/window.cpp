// The window, the renderer, start-up and shut-down, and frame presentation.
#include "kit/window.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kit/kit_state.h"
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

namespace {

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    if (!Headless()) {
        SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (r)
            return r;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

void Fail(const char* what) {
    std::fprintf(stderr, "kit: %s: %s\n", what, SDL_GetError());
    End();
}

}  // namespace

int Init() {
    State& s = S();
    if (s.initialised)
        return 0;
    if (Headless()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Pixel art is drawn at twice its size: never smooth it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kit: SDL_Init: %s\n", SDL_GetError());
        return -1;
    }
    s.initialised = true;
    const Settings& c = Config();
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!c.windowed && !Headless())
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                c.width, c.height, flags);
    if (!s.window) {
        Fail("window");
        return -1;
    }
    s.renderer = CreateRenderer(s.window);
    if (!s.renderer) {
        Fail("renderer");
        return -1;
    }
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
    FcInit();
    OpenAudio();
    s.startTicks = SDL_GetTicks64();
    VirtualClock() = 0;
    return 0;
}

void End() {
    State& s = S();
    if (!s.initialised)
        return;
    ReleaseFonts();
    ReleaseSounds();
    CloseAudio();
    s.graphics.ForEach([](int, Graphic& g) { SDL_DestroyTexture(g.texture); });
    s.graphics.Clear();
    s.workImages.Clear();
    s.masks.Clear();
    s.textFiles.Clear();
    if (s.backBuffer)
        SDL_DestroyTexture(s.backBuffer);
    if (s.presented)
        SDL_DestroyTexture(s.presented);
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.window)
        SDL_DestroyWindow(s.window);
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

}  // namespace

int PumpMessages() {
    State& s = S();
    if (!s.initialised)
        return -1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // SDL turns SIGINT and SIGTERM into SDL_QUIT, so they arrive here too.
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            DeliverClose();
        }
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
    if (target != kBackBuffer && !s.graphics.Get(target))
        return -1;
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

// Where the back buffer lands in the window: the largest whole-number scale
// that fits, centred (1:1 in the normal 800 x 480 window).
SDL_Rect OutputRect() {
    const Settings& c = Config();
    int ww = c.width, wh = c.height;
    SDL_GetRendererOutputSize(S().renderer, &ww, &wh);
    int scale = std::max(1, std::min(ww / c.width, wh / c.height));
    const int w = c.width * scale, h = c.height * scale;
    return SDL_Rect{(ww - w) / 2, (wh - h) / 2, w, h};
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
    const SDL_Rect out = OutputRect();
    SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, &out);
    SDL_RenderPresent(s.renderer);
    SDL_SetTextureBlendMode(s.backBuffer, SDL_BLENDMODE_BLEND);
    RebindDrawTarget();
    return 0;
}

void ShowSystemPointer(bool show) {
    if (S().initialised)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace kit

namespace kit::detail {

// Maps a window position to back-buffer pixels (identity in the normal window).
void WindowToGame(int* x, int* y) {
    State& s = S();
    if (!s.renderer)
        return;
    const SDL_Rect out = OutputRect();
    const int scale = std::max(1, out.w / Config().width);
    *x = (*x - out.x) / scale;
    *y = (*y - out.y) / scale;
}

}  // namespace kit::detail
