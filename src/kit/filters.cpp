// Filters that rewrite a picture's pixels in place.
#include <algorithm>
#include <cmath>

#include "kit/graphics.h"
#include "kit/kit_state.h"

namespace kit {
using namespace detail;

namespace {

int Channel(std::uint32_t p, int shift) {
    return (p >> shift) & 0xff;
}

std::uint32_t Pack(int a, int r, int g, int b) {
    return (std::uint32_t(std::clamp(a, 0, 255)) << 24) |
           (std::uint32_t(std::clamp(r, 0, 255)) << 16) |
           (std::uint32_t(std::clamp(g, 0, 255)) << 8) | std::uint32_t(std::clamp(b, 0, 255));
}

// One pass of a normalised 1-D kernel along rows (step 1) or columns (step width).
void BlurPass(std::vector<std::uint32_t>& px, int w, int h, const std::vector<double>& kernel,
              bool vertical) {
    const int radius = static_cast<int>(kernel.size()) / 2;
    const int length = vertical ? h : w, lines = vertical ? w : h;
    std::vector<std::uint32_t> line(length);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::uint32_t& { return vertical ? px[i * w + l] : px[l * w + i]; };
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        for (int i = 0; i < length; ++i) {
            double sum[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                // Edges repeat their outermost pixel so borders do not darken.
                const std::uint32_t p = line[std::clamp(i + k, 0, length - 1)];
                const double weight = kernel[k + radius];
                for (int c = 0; c < 4; ++c)
                    sum[c] += weight * Channel(p, 24 - 8 * c);
            }
            at(i) =
                Pack(static_cast<int>(std::lround(sum[0])), static_cast<int>(std::lround(sum[1])),
                     static_cast<int>(std::lround(sum[2])), static_cast<int>(std::lround(sum[3])));
        }
    }
}

}  // namespace

void FilterMonochrome(int handle, int cb, int cr) {
    Graphic* g = S().graphics.Get(handle);
    std::vector<std::uint32_t> px;
    if (!g || !ReadGraphic(*g, &px))
        return;
    cb = std::clamp(cb, -255, 255);
    cr = std::clamp(cr, -255, 255);
    for (auto& p : px) {
        const int r = Channel(p, 16), gr = Channel(p, 8), b = Channel(p, 0);
        // Luma (BT.601), then tinted by the colour-difference values.
        const double y = 0.299 * r + 0.587 * gr + 0.114 * b;
        p = Pack(Channel(p, 24), static_cast<int>(std::lround(y + 1.402 * cr)),
                 static_cast<int>(std::lround(y - 0.344136 * cb - 0.714136 * cr)),
                 static_cast<int>(std::lround(y + 1.772 * cb)));
    }
    WriteGraphic(*g, px);
}

void FilterGaussianBlur(int handle, int width, int strength) {
    Graphic* g = S().graphics.Get(handle);
    if (!g || strength <= 0)
        return;
    // Strength 100 is a standard deviation of one pixel; `width` is the kernel's
    // extent in pixels and bounds how far a pixel spreads.
    const double sigma = std::min(strength, 1400) / 100.0;
    const int radius = std::clamp(std::max(width, 2) / 2, 1, 32);
    std::vector<double> kernel(2 * radius + 1);
    double total = 0;
    for (int k = -radius; k <= radius; ++k) {
        kernel[k + radius] = std::exp(-(k * k) / (2.0 * sigma * sigma));
        total += kernel[k + radius];
    }
    for (double& k : kernel)
        k /= total;
    std::vector<std::uint32_t> px;
    if (!ReadGraphic(*g, &px))
        return;
    BlurPass(px, g->width, g->height, kernel, false);
    BlurPass(px, g->width, g->height, kernel, true);
    WriteGraphic(*g, px);
}

void FilterReduce(int src, int dst, int factor) {
    Graphic* from = S().graphics.Get(src);
    Graphic* to = S().graphics.Get(dst);
    if (!from || !to || factor < 1)
        return;
    std::vector<std::uint32_t> in, out;
    if (!ReadGraphic(*from, &in) || !ReadGraphic(*to, &out))
        return;
    // Each result pixel is the average of a factor x factor block.
    const int w = std::min(from->width / factor, to->width);
    const int h = std::min(from->height / factor, to->height);
    const int area = factor * factor;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int by = 0; by < factor; ++by) {
                const std::uint32_t* row = &in[(y * factor + by) * from->width + x * factor];
                for (int bx = 0; bx < factor; ++bx) {
                    for (int c = 0; c < 4; ++c)
                        sum[c] += Channel(row[bx], 24 - 8 * c);
                }
            }
            out[y * to->width + x] =
                Pack(sum[0] / area, sum[1] / area, sum[2] / area, sum[3] / area);
        }
    }
    WriteGraphic(*to, out);
}

}  // namespace kit
