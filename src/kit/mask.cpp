// Masks and the mask screen that limits where drawing lands.
#include "kit/mask.h"

#include <algorithm>

#include "kit/kit_state.h"

namespace kit {
using namespace detail;

int MakeMask(int width, int height, const std::uint8_t* bytes) {
    // Refuses empty or oversized masks before allocating; the bound also keeps width * height from
    // overflowing.
    if (!PictureSizeAllowed(width, height))
        return -1;
    Mask m;
    m.width = width;
    m.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * height;
    if (bytes) {
        // Copies exactly width * height bytes, so the caller must supply that many; null bytes
        // give an all-zero mask.
        m.bytes.assign(bytes, bytes + size);
    } else {
        m.bytes.assign(size, 0);
    }
    return S().masks.Add(std::move(m));
}

int GetMaskSize(int handle, int* width, int* height) {
    Mask* m = S().masks.Get(handle);
    if (!m)
        return -1;
    if (width)
        *width = m->width;
    if (height)
        *height = m->height;
    return 0;
}

void DeleteMask(int handle) {
    // A stale or -1 handle finds nothing and is ignored.
    S().masks.Take(handle);
}

void CreateMaskScreen() {
    State& s = S();
    if (s.maskScreen.empty()) {
        // Made only once, at the configured picture size; later calls keep its contents.
        s.maskScreen.assign(static_cast<std::size_t>(Config().width) * Config().height, 0);
    }
}

void SetUseMaskScreen(bool on) {
    // Switching masking on before the screen exists creates it, so the switch
    // never silently does nothing.
    if (on)
        CreateMaskScreen();
    S().useMask = on;
}

void DrawMask(int x, int y, int handle, bool transparent) {
    State& s = S();
    Mask* m = s.masks.Get(handle);
    // Drawing a mask before the mask screen exists does nothing.
    if (!m || s.maskScreen.empty())
        return;
    const int screenW = Config().width, screenH = Config().height;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // Clips to the screen: a 100-wide mask at x = -30 gives x0 = 0 and x1 = 70, copying from mask
    // column 30.
    const int x1 = std::min(screenW, x + m->width), y1 = std::min(screenH, y + m->height);
    for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* from = &m->bytes[(sy - y) * m->width + (x0 - x)];
        std::uint8_t* to = &s.maskScreen[sy * screenW + x0];
        for (int i = 0; i < x1 - x0; ++i) {
            if (!transparent || from[i] != 0)
                to[i] = from[i];
        }
    }
}

void FillMaskScreen(int value) {
    State& s = S();
    if (s.maskScreen.empty())
        return;
    // The value is cut to a byte, so 256 fills with 0.
    std::fill(s.maskScreen.begin(), s.maskScreen.end(), static_cast<std::uint8_t>(value));
}

}  // namespace kit
