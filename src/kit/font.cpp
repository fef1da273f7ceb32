// Fonts: drawing and measuring text.
#include "kit/font.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/face_lookup.h"
#include "kit/kit_state.h"

namespace kit {
using namespace detail;

namespace {

// Destroys both textures of every cached text and empties the map. The TTF fonts stay open, so
// Rendered can fill the cache again.
void FreeCached(Font& f) {
    for (auto& [text, cached] : f.cache) {
        if (cached.fill)
            SDL_DestroyTexture(cached.fill);
        if (cached.edge)
            SDL_DestroyTexture(cached.edge);
    }
    f.cache.clear();
}

// The cache goes first, then both TTF fonts. The pointers are left as they were, so each Font is
// freed once and then dropped, as ReleaseFonts and DeleteFont do.
void FreeFont(Font& f) {
    FreeCached(f);
    if (f.font)
        TTF_CloseFont(f.font);
    if (f.outline)
        TTF_CloseFont(f.outline);
}

// Keeps the per-font text cache bounded; typing effects add a new prefix each step.
constexpr std::size_t kMaxCachedTexts = 512;

// Renders in white so that Blit can tint one texture to any colour through colour modulation. `w`
// and `h` are written only when the texture was made.
SDL_Texture* RenderWhite(TTF_Font* font, const std::string& text, int* w, int* h) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(S().renderer, surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        if (w)
            *w = surface->w;
        if (h)
            *h = surface->h;
    }
    SDL_FreeSurface(surface);
    return t;
}

// The cache is keyed by the exact text. At 512 entries the whole cache is emptied rather than one
// entry dropped, so any pointer returned earlier is no longer valid. Gives null when the fill
// texture cannot be made.
const CachedText* Rendered(Font& f, const std::string& text) {
    auto it = f.cache.find(text);
    if (it != f.cache.end())
        return &it->second;
    if (f.cache.size() >= kMaxCachedTexts)
        FreeCached(f);
    CachedText c;
    c.fill = RenderWhite(f.font, text, &c.width, &c.height);
    if (!c.fill)
        return nullptr;
    if (f.outline)
        c.edge = RenderWhite(f.outline, text, nullptr, nullptr);
    return &f.cache.emplace(text, c).first->second;
}

// Each colour channel is scaled by the screen brightness through Bright. Alpha is the blend
// parameter unless blending is off, and additive blending maps to SDL's add mode.
void Blit(SDL_Texture* t, int x, int y, Colour colour) {
    State& s = S();
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_SetTextureColorMod(t, Bright((colour >> 16) & 0xff, s.brightR),
                           Bright((colour >> 8) & 0xff, s.brightG),
                           Bright(colour & 0xff, s.brightB));
    SDL_SetTextureAlphaMod(t, s.blendMode == kBlendNone ? 255 : s.blendParam);
    SDL_SetTextureBlendMode(t, s.blendMode == kBlendAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{x, y, w, h};
    MaskedDraw mask(dst);
    SDL_RenderCopy(s.renderer, t, nullptr, &dst);
}

// The longest prefix of at most `bytes` bytes that ends on a character boundary.
std::string Prefix(const char* text, int bytes) {
    // A cut that lands on a continuation byte (10xxxxxx) steps back to the character's lead byte.
    // For "aあ" (61 E3 81 82) with `bytes` 2, n starts at 2, and text[2] is 0x81, so n becomes 1
    // and the result is "a". A negative `bytes` gives an empty string.
    const std::size_t length = std::strlen(text);
    std::size_t n = std::min<std::size_t>(length, static_cast<std::size_t>(std::max(bytes, 0)));
    while (n > 0 && n < length && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return std::string(text, n);
}

}  // namespace

namespace detail {

// Resetting the default handle makes DefaultFont create a fresh font on its next call.
void ReleaseFonts() {
    State& s = S();
    s.fonts.ForEach([](int, Font& f) { FreeFont(f); });
    s.fonts.Clear();
    s.defaultFont = -1;
}

}  // namespace detail

namespace {

// The story face's size is the height of its character cell, ascent plus descent, and that
// cell is one and a half em (2048 units per em, 3072 units of cell). Whatever file stands in
// for it is opened at the same em, so lines measure and wrap as the talk window was laid out.
bool IsStoryFace(const char* face) {
    return face && (std::strcmp(face, "メイリオ") == 0 || std::strcmp(face, "Meiryo") == 0);
}

int EmPixels(const char* face, int cellSize) {
    // Rounds cell × 2/3 to the nearest pixel. For a cell of 25: (51200 + 1536) / 3072 = 17. Other
    // faces take `cellSize` as their em unchanged.
    return IsStoryFace(face) ? (cellSize * 2048 + 1536) / 3072 : cellSize;
}

}  // namespace

// Returns -1 when the kit is not initialised, no face file is found, or the file will not open. A
// size of 0 or less becomes 16, and a thickness of 7 or more selects bold. Edged types open a
// second copy of the face with a one-pixel outline.
int CreateFont(const char* face, int size, int thickness, int type) {
    State& s = S();
    if (!s.initialised || !TTF_WasInit())
        return -1;
    FaceFile file;
    if (!FindFace(face, &file))
        return -1;
    if (size <= 0)
        size = 16;
    size = std::max(1, EmPixels(face, size));
    Font f;
    f.font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!f.font)
        return -1;
    const int style = thickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    TTF_SetFontStyle(f.font, style);
    if (type == kFontEdged || type == kFontAntialiasedEdged) {
        f.edgeSize = 1;
        f.outline = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
        if (f.outline) {
            TTF_SetFontStyle(f.outline, style);
            TTF_SetFontOutline(f.outline, f.edgeSize);
        }
    }
    const int handle = s.fonts.Add(std::move(f));
    if (handle < 0)
        FreeFont(f);
    return handle;
}

// Forgets the default handle when that font is the one deleted, so DefaultFont does not hand out a
// dead handle.
void DeleteFont(int handle) {
    State& s = S();
    if (handle == s.defaultFont)
        s.defaultFont = -1;
    if (auto f = s.fonts.Take(handle))
        FreeFont(*f);
}

// Creates the default font lazily. If creation fails it returns -1 and tries again on the next
// call.
int DefaultFont() {
    State& s = S();
    if (!s.fonts.Get(s.defaultFont))
        s.defaultFont = CreateFont(nullptr, 16, 6, kFontAntialiased);
    return s.defaultFont;
}

// The edge is drawn before the fill so the fill covers the inner part of the outline.
void DrawText(int x, int y, const char* text, Colour colour, int font, Colour edgeColour) {
    State& s = S();
    Font* f = s.fonts.Get(font);
    if (!f || !text || !*text || !s.renderer)
        return;
    const CachedText* c = Rendered(*f, text);
    if (!c)
        return;
    // The outline glyphs are larger by the edge on every side.
    if (c->edge)
        Blit(c->edge, x - f->edgeSize, y - f->edgeSize, edgeColour);
    Blit(c->fill, x, y, colour);
}

// Measures only the first `byteLength` bytes, cut back to a character boundary. Returns 0 for an
// unknown font, empty text or a measuring error.
int TextWidth(const char* text, int byteLength, int font) {
    Font* f = S().fonts.Get(font);
    if (!f || !text)
        return 0;
    const std::string prefix = Prefix(text, byteLength);
    if (prefix.empty())
        return 0;
    int w = 0;
    if (TTF_SizeUTF8(f->font, prefix.c_str(), &w, nullptr) != 0)
        return 0;
    return w;
}

// Gives 0 for an unknown handle.
int FontHeight(int font) {
    Font* f = S().fonts.Get(font);
    return f ? TTF_FontHeight(f->font) : 0;
}

}  // namespace kit
