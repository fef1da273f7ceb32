// Filters that rewrite a picture's pixels in place.
#include <algorithm>
#include <cmath>

#include "kit/graphics.h"
#include "kit/kit_state.h"

namespace kit {
using namespace detail;

namespace {

// Pixel buffers kept between calls: the mosaic effect filters a whole screen
// every frame, and fresh allocations of that size cost more than the filtering.
std::vector<std::uint32_t>& Scratch(int which) {
    static std::vector<std::uint32_t> buffers[2];
    return buffers[which];
}

int Channel(std::uint32_t p, int shift) {
    return (p >> shift) & 0xff;
}

std::uint32_t Pack(int a, int r, int g, int b) {
    return (std::uint32_t(std::clamp(a, 0, 255)) << 24) |
           (std::uint32_t(std::clamp(r, 0, 255)) << 16) |
           (std::uint32_t(std::clamp(g, 0, 255)) << 8) | std::uint32_t(std::clamp(b, 0, 255));
}

// Fixed-point kernel weights: they sum to 1 << kWeightBits.
constexpr int kWeightBits = 14;

// Blurs along rows, then along columns, treating the four bytes of every pixel
// as separate channels. Each pass accumulates whole rows of weighted bytes, which
// keeps memory access sequential. Edges repeat their outermost pixel so borders
// do not darken. The weights are positive and sum to one, so no result exceeds 255.
void Blur(std::vector<std::uint32_t>& px, int w, int h, const std::vector<int>& kernel) {
    const int radius = static_cast<int>(kernel.size()) / 2;
    const int rowBytes = 4 * w;
    auto* bytes = reinterpret_cast<std::uint8_t*>(px.data());
    std::vector<std::uint8_t> padded(4 * (w + 2 * radius));
    std::vector<std::uint8_t> source(bytes, bytes + static_cast<std::size_t>(rowBytes) * h);
    std::vector<int> acc(rowBytes);
    constexpr int kHalf = 1 << (kWeightBits - 1);

    // Rows: `source` -> `bytes`.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &source[static_cast<std::size_t>(y) * rowBytes];
        for (int i = 0; i < radius; ++i) {
            std::copy(row, row + 4, &padded[4 * i]);
            std::copy(row + rowBytes - 4, row + rowBytes, &padded[4 * (w + radius + i)]);
        }
        std::copy(row, row + rowBytes, &padded[4 * radius]);
        std::fill(acc.begin(), acc.end(), kHalf);
        for (int k = 0; k <= 2 * radius; ++k) {
            const int weight = kernel[k];
            const std::uint8_t* taps = &padded[4 * k];
            for (int i = 0; i < rowBytes; ++i)
                acc[i] += weight * taps[i];
        }
        std::uint8_t* out = bytes + static_cast<std::size_t>(y) * rowBytes;
        for (int i = 0; i < rowBytes; ++i)
            out[i] = static_cast<std::uint8_t>(acc[i] >> kWeightBits);
    }

    // Columns: `bytes` -> `source`, then back.
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), kHalf);
        for (int k = 0; k <= 2 * radius; ++k) {
            const int weight = kernel[k];
            const int sy = std::clamp(y + k - radius, 0, h - 1);
            const std::uint8_t* taps = bytes + static_cast<std::size_t>(sy) * rowBytes;
            for (int i = 0; i < rowBytes; ++i)
                acc[i] += weight * taps[i];
        }
        std::uint8_t* out = &source[static_cast<std::size_t>(y) * rowBytes];
        for (int i = 0; i < rowBytes; ++i)
            out[i] = static_cast<std::uint8_t>(acc[i] >> kWeightBits);
    }
    std::copy(source.begin(), source.end(), bytes);
}

}  // namespace

void FilterMonochrome(int handle, int cb, int cr) {
    Graphic* g = S().graphics.Get(handle);
    std::vector<std::uint32_t>& px = Scratch(0);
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
    std::vector<double> weights(2 * radius + 1);
    double total = 0;
    for (int k = -radius; k <= radius; ++k) {
        weights[k + radius] = std::exp(-(k * k) / (2.0 * sigma * sigma));
        total += weights[k + radius];
    }
    // Rounded to fixed point; the centre takes the rounding error so the sum is exact.
    std::vector<int> kernel(weights.size());
    int sum = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        kernel[k] = static_cast<int>(std::lround(weights[k] / total * (1 << kWeightBits)));
        sum += kernel[k];
    }
    kernel[radius] += (1 << kWeightBits) - sum;
    std::vector<std::uint32_t>& px = Scratch(0);
    if (!ReadGraphic(*g, &px))
        return;
    Blur(px, g->width, g->height, kernel);
    WriteGraphic(*g, px);
}

void FilterReduce(int src, int dst, int factor) {
    Graphic* from = S().graphics.Get(src);
    Graphic* to = S().graphics.Get(dst);
    if (!from || !to || factor < 1) {
        return;
    }
    std::vector<std::uint32_t>& in = Scratch(0);
    std::vector<std::uint32_t>& out = Scratch(1);
    if (!ReadGraphic(*from, &in)) {
        return;
    }
    if (src == dst) {
        out.assign(in.begin(), in.end());
    } else if (!ReadGraphic(*to, &out)) {
        return;
    }
    // Each result pixel is the average of a factor x factor block.
    const int w = std::min(from->width / factor, to->width);
    const int h = std::min(from->height / factor, to->height);
    const int area = factor * factor;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int by = 0; by < factor; ++by) {
                const std::uint32_t* row = &in[(y * factor + by) * from->width + x * factor];
                for (int bx = 0; bx < factor; ++bx) {
                    const std::uint32_t p = row[bx];
                    a += p >> 24;
                    r += (p >> 16) & 0xff;
                    g += (p >> 8) & 0xff;
                    b += p & 0xff;
                }
            }
            out[y * to->width + x] = Pack(a / area, r / area, g / area, b / area);
        }
    }
    WriteGraphic(*to, out);
}

}  // namespace kit
