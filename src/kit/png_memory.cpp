// PNG files made in memory, so that writing them out can be checked to the
// last byte (SDL_image's own file writing does not report every failure).
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "kit/kit_state.h"

namespace kit::detail {

namespace {

// A growing byte buffer behind SDL_RWops: data1 is the string, data2 the position.
std::string& Buffer(SDL_RWops* rw) {
    return *static_cast<std::string*>(rw->hidden.unknown.data1);
}
Sint64& Position(SDL_RWops* rw) {
    return *static_cast<Sint64*>(rw->hidden.unknown.data2);
}

Sint64 BufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(Buffer(rw).size());
}

Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    const Sint64 from = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Position(rw)
                                                : BufferSize(rw);
    if (from + offset < 0)
        return SDL_SetError("seek before the start");
    return Position(rw) = from + offset;
}

size_t BufferRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    std::string& buffer = Buffer(rw);
    const std::size_t bytes = size * count;
    const auto at = static_cast<std::size_t>(Position(rw));
    if (buffer.size() < at + bytes)
        buffer.resize(at + bytes);
    std::memcpy(buffer.data() + at, data, bytes);
    Position(rw) += static_cast<Sint64>(bytes);
    return count;
}

int BufferClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool EncodePng(SDL_Surface* surface, std::string* bytes) {
    bytes->clear();
    Sint64 position = 0;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return false;
    rw->size = BufferSize;
    rw->seek = BufferSeek;
    rw->read = BufferRead;
    rw->write = BufferWrite;
    rw->close = BufferClose;
    rw->hidden.unknown.data1 = bytes;
    rw->hidden.unknown.data2 = &position;
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

}  // namespace kit::detail
