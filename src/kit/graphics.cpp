// Pictures: loading, drawing, lines and boxes, and the draw state.
#include "kit/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "kit/kit_state.h"

namespace kit {
using namespace detail;

namespace detail {

int AddGraphic(const std::uint32_t* pixels, int w, int h, int pitch) {
    State& s = S();
    if (!s.renderer || !pixels || !PictureSizeAllowed(w, h) ||
        !PictureBudgetAllows(std::int64_t{w} * h * kHeldBytesPerPixel))
        return -1;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(s.renderer, &info) == 0 &&
        ((info.max_texture_width > 0 && w > info.max_texture_width) ||
         (info.max_texture_height > 0 && h > info.max_texture_height))) {
        return -1;
    }
    SDL_Texture* t = NewTargetTexture(w, h, 0);
    if (!t)
        return -1;
    const SDL_Rect all{0, 0, w, h};
    if (SDL_UpdateTexture(t, &all, pixels, pitch) != 0) {
        SDL_DestroyTexture(t);
        return -1;
    }
    Graphic g{t, w, h, true};
    g.alpha.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < w; ++x)
            g.alpha[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    const int handle = s.graphics.Add(std::move(g));
    if (handle < 0)
        SDL_DestroyTexture(t);
    return handle;
}

bool ReadGraphic(const Graphic& g, std::vector<std::uint32_t>* pixels) {
    pixels->resize(static_cast<std::size_t>(g.width) * g.height);
    return ReadTexture(g.texture, SDL_Rect{0, 0, g.width, g.height}, pixels->data());
}

bool WriteGraphic(Graphic& g, const std::vector<std::uint32_t>& pixels) {
    DropDoubled(g);
    g.alpha.clear();
    return WriteTexture(g.texture, SDL_Rect{0, 0, g.width, g.height}, pixels.data());
}

void DropDoubled(Graphic& g) {
    if (g.doubled)
        SDL_DestroyTexture(g.doubled);
    if (g.partial)
        SDL_DestroyTexture(g.partial);
    g.doubled = nullptr;
    g.partial = nullptr;
    g.doubleRefused = false;
    g.drawnDoubled = false;
}

}  // namespace detail

Colour MakeColour(int r, int g, int b) {
    return (Colour(r & 0xff) << 16) | (Colour(g & 0xff) << 8) | Colour(b & 0xff);
}

int LoadGraphic(const char* path) {
    if (!S().initialised)
        return -1;
    SDL_Surface* surface = LoadImageSurface(path);
    if (!surface)
        return -1;
    const int handle = AddGraphic(static_cast<const std::uint32_t*>(surface->pixels), surface->w,
                                  surface->h, surface->pitch);
    SDL_FreeSurface(surface);
    return handle;
}

int LoadDivGraphic(const char* path, int count, int columns, int rows, int cellW, int cellH,
                   int* out) {
    if (!out || count <= 0)
        return -1;
    std::fill(out, out + count, -1);
    if (!S().initialised || columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0)
        return -1;
    SDL_Surface* surface = LoadImageSurface(path);
    if (!surface)
        return -1;
    // Every cell must lie inside the picture, or nothing is loaded. The grid is
    // measured in 64 bits: a damaged file's numbers must not wrap into a grid
    // that seems to fit.
    const std::int64_t lastRow = (count - 1) / columns;
    const std::int64_t usedColumns = std::min(count, columns);
    bool ok = count <= std::int64_t{columns} * rows && usedColumns * cellW <= surface->w &&
              (lastRow + 1) * cellH <= surface->h;
    for (int i = 0; ok && i < count; ++i) {
        const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
        const std::size_t x = static_cast<std::size_t>(i % columns) * cellW;
        const std::size_t y = static_cast<std::size_t>(i / columns) * cellH;
        const auto* cell = reinterpret_cast<const std::uint32_t*>(
            base + y * static_cast<std::size_t>(surface->pitch) + x * 4);
        out[i] = AddGraphic(cell, cellW, cellH, surface->pitch);
        ok = out[i] >= 0;
    }
    SDL_FreeSurface(surface);
    if (!ok) {
        for (int i = 0; i < count; ++i) {
            DeleteGraphic(out[i]);
            out[i] = -1;
        }
        return -1;
    }
    return 0;
}

int GetGraphicSize(int handle, int* width, int* height) {
    Graphic* g = S().graphics.Get(handle);
    if (!g)
        return -1;
    if (width)
        *width = g->width;
    if (height)
        *height = g->height;
    return 0;
}

int GraphicAlphaAt(int handle, int x, int y) {
    const Graphic* g = S().graphics.Get(handle);
    if (!g || g->alpha.empty())
        return -1;
    if (x < 0 || y < 0 || x >= g->width || y >= g->height)
        return 0;
    return g->alpha[static_cast<std::size_t>(y) * g->width + x];
}

void DeleteGraphic(int handle) {
    State& s = S();
    if (!s.graphics.Get(handle))
        return;
    if (s.drawTarget == handle)
        SetDrawTarget(kBackBuffer);
    auto g = s.graphics.Take(handle);
    DropDoubled(*g);
    SDL_DestroyTexture(g->texture);
}

int MakeScreen(int width, int height, bool withAlpha) {
    State& s = S();
    if (!s.initialised || !PictureSizeAllowed(width, height) ||
        !PictureBudgetAllows(std::int64_t{width} * height * 4))
        return -1;
    SDL_Texture* t = NewTargetTexture(width, height, withAlpha ? 0u : 0xff000000u);
    if (!t)
        return -1;
    const int handle = s.graphics.Add(Graphic{t, width, height, withAlpha});
    if (handle < 0)
        SDL_DestroyTexture(t);
    return handle;
}

namespace {

// Coordinates further than this from the target never show; drawing clamps or
// drops them before any arithmetic that could overflow.
constexpr std::int64_t kFar = 1 << 24;
// Lines with an end further out than this are cut to the target (see DrawLine).
constexpr std::int64_t kLineFar = 1 << 15;
// The largest destination side a scaled picture is drawn to (see Copy).
constexpr std::int64_t kMaxScratch = 1 << 15;

// A coordinate clamped to +-kFar; a box's corners moved so keep the part that shows.
std::int64_t Near(std::int64_t v) {
    return std::clamp(v, -kFar, kFar);
}

// The blend state set by the game overrides the plain drawing mode `mode`: alpha and add
// blending both use the parameter as opacity. Returns the opacity to draw with.
Uint8 ApplyBlendMode(const State& s, SDL_BlendMode* mode) {
    if (s.blendMode == kBlendAlpha) {
        *mode = SDL_BLENDMODE_BLEND;
        return static_cast<Uint8>(s.blendParam);
    }
    if (s.blendMode == kBlendAdd) {
        *mode = SDL_BLENDMODE_ADD;
        return static_cast<Uint8>(s.blendParam);
    }
    return 255;
}

// Applies brightness, opacity and blending to a texture about to be drawn.
void ApplyDrawState(SDL_Texture* t, bool transparent) {
    const State& s = S();
    SDL_SetTextureColorMod(t, s.brightR, s.brightG, s.brightB);
    SDL_BlendMode mode = transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    const Uint8 alpha = ApplyBlendMode(s, &mode);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, mode);
}

// The picture to draw, with the draw state applied; null when it cannot be drawn.
SDL_Texture* Prepare(int handle, bool transparent, Graphic** out = nullptr) {
    State& s = S();
    Graphic* g = s.graphics.Get(handle);
    if (!g || !s.renderer)
        return nullptr;
    // A picture cannot be drawn onto itself.
    if (handle == s.drawTarget)
        return nullptr;
    ApplyDrawState(g->texture, transparent);
    if (out)
        *out = g;
    return g->texture;
}

// The software renderer enlarges a picture pixel by pixel on every draw, which
// is most of a headless frame's cost; the room and its figures are all drawn
// at twice their size. Such pictures are enlarged once, on their second draw
// at that size, and then copied as they are. (A picture drawn enlarged only
// once, like the mosaic's screen made afresh each frame, would pay for a copy
// nobody uses; the plain enlargement is cheaper for it.) Partly transparent
// pixels are kept apart: SDL blends those with slightly different rounding
// when it copies unscaled, so they are still drawn enlarged, from a picture
// holding only them, cut to the box around them. Every drawn pixel comes from
// exactly one of the two, so the result is the same, pixel for pixel.
bool MakeDoubled(Graphic& g) {
    // The copies (four times the pixels, and once more for the partly
    // transparent ones) count against the pictures' budget; without them the
    // picture is drawn the slower way.
    if (!PictureBudgetAllows(std::int64_t{g.width} * g.height * 20))
        return false;
    std::vector<std::uint32_t> pixels;
    if (!ReadGraphic(g, &pixels))
        return false;
    const int w = g.width, h = g.height;
    std::vector<std::uint32_t> doubled(static_cast<std::size_t>(w) * h * 4);
    std::vector<std::uint32_t> partial(pixels.size(), 0);
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = pixels[static_cast<std::size_t>(y) * w + x];
            const std::uint32_t alpha = p >> 24;
            if (alpha != 0 && alpha != 255) {
                partial[static_cast<std::size_t>(y) * w + x] = p;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                p = 0;
            }
            std::uint32_t* row = &doubled[static_cast<std::size_t>(2 * y) * 2 * w + 2 * x];
            row[0] = row[1] = row[2 * w] = row[2 * w + 1] = p;
        }
    }
    SDL_Texture* d = NewTargetTexture(2 * w, 2 * h, 0);
    if (!d || !WriteTexture(d, SDL_Rect{0, 0, 2 * w, 2 * h}, doubled.data())) {
        SDL_DestroyTexture(d);
        return false;
    }
    SDL_Texture* part = nullptr;
    if (right >= 0) {
        part = NewTargetTexture(w, h, 0);
        if (!part || !WriteTexture(part, SDL_Rect{0, 0, w, h}, partial.data())) {
            SDL_DestroyTexture(d);
            SDL_DestroyTexture(part);
            return false;
        }
        g.partialBox = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    }
    g.doubled = d;
    g.partial = part;
    return true;
}

Graphic* Doubled(Graphic& g) {
    if (!S().softwareRenderer || g.doubleRefused)
        return nullptr;
    if (!g.doubled) {
        if (!g.drawnDoubled) {
            g.drawnDoubled = true;
            return nullptr;
        }
        if (!MakeDoubled(g)) {
            g.doubleRefused = true;
            return nullptr;
        }
    }
    return &g;
}

void SetDrawColour(Colour colour) {
    State& s = S();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    const Uint8 alpha = ApplyBlendMode(s, &mode);
    SDL_SetRenderDrawBlendMode(s.renderer, mode);
    SDL_SetRenderDrawColor(s.renderer, Bright((colour >> 16) & 0xff, s.brightR),
                           Bright((colour >> 8) & 0xff, s.brightG),
                           Bright(colour & 0xff, s.brightB), alpha);
}

// Cuts an unflipped whole-number enlargement down to the source pixels that
// reach the draw target, so the destination stays about the target's size.
// Whole source pixels are kept, so every pixel lands exactly where it did.
// False when nothing shows.
bool ClipEnlargement(SDL_Rect& src, SDL_Rect& dst) {
    if (src.w <= 0 || src.h <= 0 || dst.w % src.w != 0 || dst.h % src.h != 0)
        return true;
    const int fx = dst.w / src.w;
    const int fy = dst.h / src.h;
    int targetW = 0, targetH = 0;
    TargetSize(&targetW, &targetH);
    // Source columns [c0, c1) and rows [r0, r1) that touch [0, target).
    const auto first = [](int origin, int factor) {
        return origin >= 0 ? 0 : static_cast<int>(-std::int64_t{origin} / factor);
    };
    const auto last = [](int origin, int factor, int extent, int count) {
        const long reach = static_cast<long>(extent) - origin;
        if (reach <= 0)
            return 0;
        return static_cast<int>(std::min<long>(count, (reach + factor - 1) / factor));
    };
    const int c0 = first(dst.x, fx), c1 = last(dst.x, fx, targetW, src.w);
    const int r0 = first(dst.y, fy), r1 = last(dst.y, fy, targetH, src.h);
    if (c1 <= c0 || r1 <= r0)
        return false;
    dst = {dst.x + c0 * fx, dst.y + r0 * fy, (c1 - c0) * fx, (r1 - r0) * fy};
    src = {src.x + c0, src.y + r0, c1 - c0, r1 - r0};
    return true;
}

void CopyTexture(SDL_Texture* t, SDL_Rect src, SDL_Rect dst, SDL_RendererFlip flip);

void Copy(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int handle,
          bool transparent, SDL_RendererFlip flip) {
    Graphic* g = nullptr;
    SDL_Texture* t = Prepare(handle, transparent, &g);
    if (!t || w <= 0 || h <= 0)
        return;
    // Whatever the numbers, a picture wholly off the target draws nothing;
    // what is left has corners within a few target sizes of it, so the
    // rectangle below and SDL's own arithmetic on it cannot overflow.
    int targetW = 0, targetH = 0;
    TargetSize(&targetW, &targetH);
    if (x >= targetW || y >= targetH || x + w <= 0 || y + h <= 0 || w > kFar || h > kFar ||
        x < -kFar || y < -kFar)
        return;
    SDL_Rect src{0, 0, g->width, g->height};
    SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                 static_cast<int>(h)};
    // Drawing without blending copies partly transparent pixels as they are;
    // their clear stand-ins in the enlarged copy would overwrite them.
    const bool blends = transparent || S().blendMode != kBlendNone;
    if (w == 2 * g->width && h == 2 * g->height && Doubled(*g) && (blends || !g->partial)) {
        ApplyDrawState(g->doubled, transparent);
        const SDL_Texture* part = g->partial;
        const SDL_Rect box = g->partialBox;
        const int pictureW = g->width;
        CopyTexture(g->doubled, SDL_Rect{0, 0, dst.w, dst.h}, dst, flip);
        if (part) {
            ApplyDrawState(g->partial, transparent);
            const int boxX = flip & SDL_FLIP_HORIZONTAL ? pictureW - box.x - box.w : box.x;
            const int boxY = flip & SDL_FLIP_VERTICAL ? dst.h / 2 - box.y - box.h : box.y;
            CopyTexture(g->partial, box,
                        SDL_Rect{dst.x + 2 * boxX, dst.y + 2 * boxY, 2 * box.w, 2 * box.h}, flip);
        }
        return;
    }
    CopyTexture(t, src, dst, flip);
}

void CopyTexture(SDL_Texture* t, SDL_Rect src, SDL_Rect dst, SDL_RendererFlip flip) {
    if (flip != SDL_FLIP_NONE) {
        if (dst.w > kMaxScratch || dst.h > kMaxScratch)
            return;
        MaskedDraw mask(dst);
        SDL_RenderCopyEx(S().renderer, t, &src, &dst, 0.0, nullptr, flip);
        return;
    }
    // The software renderer scales a destination that pokes out of the target
    // through a scratch surface of the whole destination's size: the mosaic's
    // eightfold 800 x 480 screen cost a 98 MB buffer and about 0.4 s a frame.
    if (!ClipEnlargement(src, dst))
        return;
    // An enlargement that could not be cut down to the target would need a
    // scratch surface of absurd size; it is not drawn.
    if (dst.w > kMaxScratch || dst.h > kMaxScratch)
        return;
    MaskedDraw mask(dst);
    SDL_RenderCopy(S().renderer, t, &src, &dst);
}

}  // namespace

void DrawGraphic(int x, int y, int handle, bool transparent) {
    if (Graphic* g = S().graphics.Get(handle)) {
        Copy(x, y, g->width, g->height, handle, transparent, SDL_FLIP_NONE);
    }
}

void DrawGraphicMirrored(int x, int y, int handle, bool transparent) {
    if (Graphic* g = S().graphics.Get(handle)) {
        Copy(x, y, g->width, g->height, handle, transparent, SDL_FLIP_HORIZONTAL);
    }
}

void DrawGraphicStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    // Reversed corners mirror the picture.
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    Copy(x1, y1, std::int64_t{x2} - x1, std::int64_t{y2} - y1, handle, transparent,
         static_cast<SDL_RendererFlip>(flip));
}

void DrawGraphicRotated(int cx, int cy, double scale, double angle, int handle, bool transparent,
                        bool mirrored) {
    Graphic* g = nullptr;
    SDL_Texture* t = Prepare(handle, transparent, &g);
    if (!t || !(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle))
        return;
    if (scale == 2.0 && angle == 0.0) {
        // Upright at twice the size: the same pixels as a plain enlargement.
        Copy(cx - g->width, cy - g->height, 2 * g->width, 2 * g->height, handle, transparent,
             mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    const float w = static_cast<float>(g->width * scale), h = static_cast<float>(g->height * scale);
    const SDL_FRect dst{cx - w / 2.0f, cy - h / 2.0f, w, h};
    MaskedDraw mask;
    SDL_RenderCopyExF(S().renderer, t, nullptr, &dst, angle * 180.0 / std::numbers::pi, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void DrawLine(int x1, int y1, int x2, int y2, Colour colour) {
    State& s = S();
    if (!s.renderer)
        return;
    // A line reaching far off the target is first cut to the part over the
    // target and a pixel around it (the same line), so nothing downstream
    // overflows or walks millions of points that never show. Lines of
    // ordinary length are passed on exactly as given.
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)}) > double(kLineFar)) {
        int targetW = 0, targetH = 0;
        TargetSize(&targetW, &targetH);
        double t0 = 0.0, t1 = 1.0;
        const double dx = bx - ax, dy = by - ay;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {ax + 2.0, targetW + 1.0 - ax, ay + 2.0, targetH + 1.0 - ay};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0)
                    return;
                continue;
            }
            const double r = q[i] / p[i];
            if (p[i] < 0.0) {
                t0 = std::max(t0, r);
            } else {
                t1 = std::min(t1, r);
            }
        }
        if (t0 > t1)
            return;
        const double cx1 = ax + t0 * dx, cy1 = ay + t0 * dy;
        const double cx2 = ax + t1 * dx, cy2 = ay + t1 * dy;
        ax = cx1;
        ay = cy1;
        bx = cx2;
        by = cy2;
    }
    const int lx1 = static_cast<int>(std::lround(ax)), ly1 = static_cast<int>(std::lround(ay));
    const int lx2 = static_cast<int>(std::lround(bx)), ly2 = static_cast<int>(std::lround(by));
    SetDrawColour(colour);
    MaskedDraw mask(SDL_Rect{std::min(lx1, lx2), std::min(ly1, ly2), std::abs(lx2 - lx1) + 1,
                             std::abs(ly2 - ly1) + 1});
    SDL_RenderDrawLine(s.renderer, lx1, ly1, lx2, ly2);
}

void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    State& s = S();
    if (!s.renderer)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 == x1 || y2 == y1)
        return;
    SetDrawColour(colour);
    // Corners far off the target are pulled in; the outline of a box that big
    // lies off the target on those sides anyway.
    const std::int64_t left = Near(x1), top = Near(y1), right = Near(x2), bottom = Near(y2);
    const SDL_Rect box{static_cast<int>(left), static_cast<int>(top),
                       static_cast<int>(right - left), static_cast<int>(bottom - top)};
    if (box.w == 0 || box.h == 0)
        return;
    MaskedDraw mask(box);
    if (filled) {
        SDL_RenderFillRect(s.renderer, &box);
    } else {
        SDL_RenderDrawRect(s.renderer, &box);
    }
}

void SetDrawBright(int r, int g, int b) {
    State& s = S();
    s.brightR = std::clamp(r, 0, 255);
    s.brightG = std::clamp(g, 0, 255);
    s.brightB = std::clamp(b, 0, 255);
}

void SetDrawBlendMode(int mode, int param) {
    State& s = S();
    s.blendMode = (mode == kBlendAlpha || mode == kBlendAdd) ? mode : kBlendNone;
    s.blendParam = std::clamp(param, 0, 255);
}

std::int64_t ReadPixel(int x, int y) {
    int w, h;
    TargetSize(&w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return -1;
    std::uint32_t p = 0;
    if (!ReadTexture(TargetTexture(), SDL_Rect{x, y, 1, 1}, &p))
        return -1;
    return p & 0xffffffu;
}

}  // namespace kit
