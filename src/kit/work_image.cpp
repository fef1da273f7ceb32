// Work images: pictures in memory that code composes pixel by pixel.
#include "kit/work_image.h"

#include <algorithm>

#include "kit/kit_state.h"

namespace kit {
using namespace detail;

namespace {

// Clamps each channel to 0..255 and packs alpha in the top byte, then red, green and blue; for
// example (r 300, g 0, b -5, a 128) gives 0x80FF0000.
std::uint32_t Pack(int r, int g, int b, int a) {
    return (std::uint32_t(std::clamp(a, 0, 255)) << 24) |
           (std::uint32_t(std::clamp(r, 0, 255)) << 16) |
           (std::uint32_t(std::clamp(g, 0, 255)) << 8) | std::uint32_t(std::clamp(b, 0, 255));
}

}  // namespace

// Rows are read one at a time as 32-bit pixels, stepping by the surface's pitch, which may be
// wider than width times four, into a tightly packed vector.
int LoadWorkImage(const char* path) {
    SDL_Surface* surface = LoadImageSurface(path);
    if (!surface)
        return -1;
    WorkImage image;
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        std::copy(row, row + image.width, image.pixels.begin() + y * image.width);
    }
    // The work image holds its own copy of the pixels, so the surface is freed before the handle
    // is returned.
    SDL_FreeSurface(surface);
    return S().workImages.Add(std::move(image));
}

// The budget counts four bytes per pixel in 64 bits, so a size such as 50000 by 50000 cannot
// overflow int; new pixels start at 0, which Pack's layout reads as transparent black.
int MakeWorkImage(int width, int height) {
    if (!PictureSizeAllowed(width, height) ||
        !PictureBudgetAllows(std::int64_t{width} * height * 4))
        return -1;
    WorkImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, 0u);
    return S().workImages.Add(std::move(image));
}

int GetWorkImageSize(int handle, int* width, int* height) {
    WorkImage* w = S().workImages.Get(handle);
    if (!w)
        return -1;
    // Either output pointer may be null to skip that value.
    if (width)
        *width = w->width;
    if (height)
        *height = w->height;
    return 0;
}

void FillWorkImage(int handle, int r, int g, int b, int a) {
    if (WorkImage* w = S().workImages.Get(handle)) {
        std::fill(w->pixels.begin(), w->pixels.end(), Pack(r, g, b, a));
    }
}

void CopyWorkImageRect(int src, int sx, int sy, int w, int h, int dst, int dx, int dy) {
    WorkImage* from = S().workImages.Get(src);
    WorkImage* to = S().workImages.Get(dst);
    if (!from || !to || w <= 0 || h <= 0)
        return;
    // Clip against the source, then against the destination, moving both corners together.
    if (sx < 0) {
        // Example: sx -3, w 10, dx 5 becomes sx 0, w 7, dx 8, so the columns that fell off the
        // left edge are dropped from both rectangles.
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    if (dx < 0) {
        w += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        h += dy;
        sy -= dy;
        dy = 0;
    }
    // After the left and top edges are clipped, the width and height are trimmed so that neither
    // rectangle runs past the right or bottom edge of its image.
    w = std::min({w, from->width - sx, to->width - dx});
    h = std::min({h, from->height - sy, to->height - dy});
    if (w <= 0 || h <= 0)
        return;
    // A copy within one image may overlap itself: go through a buffer.
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto begin = from->pixels.begin() + (sy + y) * from->width + sx;
        std::copy(begin, begin + w, rows.begin() + y * w);
    }
    for (int y = 0; y < h; ++y) {
        std::copy(rows.begin() + y * w, rows.begin() + (y + 1) * w,
                  to->pixels.begin() + (dy + y) * to->width + dx);
    }
}

int ReadWorkImagePixel(int handle, int x, int y, int* r, int* g, int* b, int* a) {
    WorkImage* w = S().workImages.Get(handle);
    if (!w || x < 0 || y < 0 || x >= w->width || y >= w->height)
        return -1;
    // Unpacks in the same layout Pack writes; returns 0 on success.
    const std::uint32_t p = w->pixels[y * w->width + x];
    if (r)
        *r = (p >> 16) & 0xff;
    if (g)
        *g = (p >> 8) & 0xff;
    if (b)
        *b = p & 0xff;
    if (a)
        *a = p >> 24;
    return 0;
}

void WriteWorkImagePixel(int handle, int x, int y, int r, int g, int b, int a) {
    WorkImage* w = S().workImages.Get(handle);
    // An unknown handle or an outside pixel is ignored without any signal.
    if (!w || x < 0 || y < 0 || x >= w->width || y >= w->height)
        return;
    w->pixels[y * w->width + x] = Pack(r, g, b, a);
}

int MakeGraphicFromWorkImage(int handle) {
    WorkImage* w = S().workImages.Get(handle);
    if (!w)
        return -1;
    // The row stride is width times four because the pixels have no padding; the work image stays
    // registered until DeleteWorkImage.
    return AddGraphic(w->pixels.data(), w->width, w->height, w->width * 4);
}

void DeleteWorkImage(int handle) {
    S().workImages.Take(handle);
}

}  // namespace kit
