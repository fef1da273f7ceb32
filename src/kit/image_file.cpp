// Reading picture files safely into memory.
#include <SDL_image.h>

#include <cstring>

#include "kit/kit_state.h"
#include "kit/text_file.h"

namespace kit::detail {

namespace {

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// The largest picture the game ships is 1500 x 600 (900,000 pixels) and its
// largest picture file 56 KB. A picture file may announce four times that
// side and those pixels, no more: a bound far past any picture the game needs,
// whose decoding costs at most 29 MB for a moment.
constexpr std::uint32_t kMaxFileSide = 4 * 1500;
constexpr std::uint64_t kMaxFilePixels = 4 * 900'000;
// Any PNG within those bounds fits in this, even stored without compression
// (4 bytes a pixel and a little framing); a larger file is refused from its
// size, unread.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// The game's pictures are PNG files, whose size the header announces before a
// pixel is decoded. Other formats are not decoded at all: their decoders
// allocate whatever their headers claim (a damaged file once asked for
// petabytes), so they read as missing.
bool PngAcceptable(const std::string& bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return false;
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    // A picture larger than any the game needs, or one the pictures already
    // held leave no room for, is refused before decoding: a hostile header
    // must not make us allocate gigabytes.
    const std::uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
    const std::uint64_t pixels = std::uint64_t{w} * h;
    if (w == 0 || h == 0 || w > kMaxFileSide || h > kMaxFileSide || pixels > kMaxFilePixels ||
        !PictureBudgetAllows(static_cast<std::int64_t>(pixels) * kHeldBytesPerPixel))
        return false;
    // Every chunk must lie inside the file: the loader does not stop at the
    // file's end, so a chunk claiming a gigabyte (found by fuzzing) kept it
    // reading and inflating nothing for a minute.
    for (std::size_t at = 8; at < bytes.size();) {
        if (bytes.size() - at < 12)
            return false;
        const std::uint64_t length = BigEndian32(head + at);
        if (length > bytes.size() - at - 12)
            return false;
        if (std::memcmp(head + at + 4, "IEND", 4) == 0)
            break;
        at += 12 + length;
    }
    return true;
}

}  // namespace

SDL_Surface* LoadImageSurface(const char* gamePath) {
    const std::string path = HostPath(gamePath);
    // The file is read whole first: only a regular file of sane size is
    // decoded, and the decoder never touches a pipe or a device.
    std::string bytes;
    if (path.empty() || !ReadRegularFile(path, kMaxFileBytes, &bytes) || !PngAcceptable(bytes))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded)
        return nullptr;
    SDL_Surface* converted = nullptr;
    if (PictureSizeAllowed(loaded->w, loaded->h)) {
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    SDL_FreeSurface(loaded);
    return converted;
}

}  // namespace kit::detail
