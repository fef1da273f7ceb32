// Shared state of the platform layer and the helpers every part uses.
#include "kit/kit_state.h"

#include <algorithm>

namespace kit::detail {

State& S() {
    // Never destroyed: tables of the game that are global objects may still
    // release pictures from their destructors at exit, after every
    // function-local static is gone; the kit's state must outlive them.
    static State& state = *new State;
    return state;
}

Settings& Config() {
    static Settings settings;
    return settings;
}

std::int64_t& VirtualClock() {
    static std::int64_t ms = 0;
    return ms;
}

ScriptedInput& Scripted() {
    static ScriptedInput input;
    return input;
}

std::mt19937& RandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int Bright(int value, int bright) {
    return std::clamp(value, 0, 255) * bright / 255;
}

SDL_Texture* TargetTexture() {
    State& s = S();
    if (s.drawTarget == kBackBuffer)
        return s.backBuffer;
    Graphic* g = s.graphics.Get(s.drawTarget);
    return g ? g->texture : nullptr;
}

void TargetSize(int* w, int* h) {
    State& s = S();
    *w = 0;
    *h = 0;
    if (s.drawTarget == kBackBuffer) {
        *w = Config().width;
        *h = Config().height;
    } else if (Graphic* g = s.graphics.Get(s.drawTarget)) {
        *w = g->width;
        *h = g->height;
    }
}

void BindTarget(SDL_Texture* texture) {
    SDL_SetRenderTarget(S().renderer, texture);
}

void RebindDrawTarget() {
    BindTarget(TargetTexture());
}

bool ReadTexture(SDL_Texture* texture, const SDL_Rect& area, std::uint32_t* out) {
    State& s = S();
    if (!s.renderer || !texture || area.w <= 0 || area.h <= 0)
        return false;
    BindTarget(texture);
    const bool ok =
        SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_ARGB8888, out, area.w * 4) == 0;
    RebindDrawTarget();
    return ok;
}

bool WriteTexture(SDL_Texture* texture, const SDL_Rect& area, const std::uint32_t* pixels) {
    if (!texture || area.w <= 0 || area.h <= 0)
        return false;
    return SDL_UpdateTexture(texture, &area, pixels, area.w * 4) == 0;
}

SDL_Texture* NewTargetTexture(int w, int h, std::uint32_t fill) {
    State& s = S();
    if (!s.renderer || w <= 0 || h <= 0)
        return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t)
        return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    BindTarget(t);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, (fill >> 16) & 0xff, (fill >> 8) & 0xff, fill & 0xff,
                           fill >> 24);
    SDL_RenderClear(s.renderer);
    RebindDrawTarget();
    return t;
}

namespace {

// What a masked drawing covered before it ran. Drawings never nest, so one
// buffer, kept between calls, serves them all.
std::vector<std::uint32_t>& Before() {
    static std::vector<std::uint32_t> pixels;
    return pixels;
}

}  // namespace

MaskedDraw::MaskedDraw(SDL_Rect area) {
    Begin(area);
}

MaskedDraw::MaskedDraw() {
    int w, h;
    TargetSize(&w, &h);
    Begin(SDL_Rect{0, 0, w, h});
}

void MaskedDraw::Begin(SDL_Rect area) {
    State& s = S();
    if (!s.useMask || s.maskScreen.empty())
        return;
    int w, h;
    TargetSize(&w, &h);
    // The mask screen covers the window; drawing off it is left alone.
    w = std::min(w, Config().width);
    h = std::min(h, Config().height);
    const SDL_Rect bounds{0, 0, w, h};
    if (!SDL_IntersectRect(&area, &bounds, &area_))
        return;
    Before().resize(static_cast<std::size_t>(area_.w) * area_.h);
    active_ = ReadTexture(TargetTexture(), area_, Before().data());
}

MaskedDraw::~MaskedDraw() {
    if (!active_)
        return;
    State& s = S();
    static std::vector<std::uint32_t> after;  // reused: masked drawing happens every frame
    after.resize(Before().size());
    SDL_Texture* target = TargetTexture();
    if (!ReadTexture(target, area_, after.data()))
        return;
    const int screenW = Config().width;
    for (int y = 0; y < area_.h; ++y) {
        const std::uint8_t* maskRow = &s.maskScreen[(area_.y + y) * screenW + area_.x];
        for (int x = 0; x < area_.w; ++x) {
            if (maskRow[x] != 0)
                after[y * area_.w + x] = Before()[y * area_.w + x];
        }
    }
    WriteTexture(target, area_, after.data());
}

}  // namespace kit::detail
