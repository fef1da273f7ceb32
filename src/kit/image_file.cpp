// Reading picture files safely into memory.
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "kit/kit_state.h"
#include "kit/text_file.h"

namespace kit::detail {

namespace {

// Larger pictures than this are refused before decoding: the game's biggest
// picture is a few screens wide, and a hostile header must not make us
// allocate gigabytes.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 32ull * 1024 * 1024;

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// Checks the size a PNG header announces. Other formats are left to the decoder.
bool PngSizeAcceptable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    unsigned char head[24] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < 8 || std::memcmp(head, kSignature, 8) != 0)
        return true;
    if (got < 24)
        return false;
    const std::uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && std::uint64_t(w) * h <= kMaxPixels;
}

}  // namespace

SDL_Surface* LoadImageSurface(const char* gamePath) {
    const std::string path = HostPath(gamePath);
    if (path.empty() || !PngSizeAcceptable(path))
        return nullptr;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* converted = nullptr;
    if (loaded->w > 0 && loaded->h > 0 && std::uint32_t(loaded->w) <= kMaxSide &&
        std::uint32_t(loaded->h) <= kMaxSide) {
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    SDL_FreeSurface(loaded);
    return converted;
}

}  // namespace kit::detail
