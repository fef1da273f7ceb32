// Nine-slice window pictures and masks, tiled from a small source picture.
#include "assets/window_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "kit/mask.h"
#include "kit/work_image.h"

namespace assets {

// This flag mirrors the kit's mask-screen state, which lets SetMaskDrawing skip calls that would
// change nothing.
bool maskDrawingOn = false;

namespace {

// A source picture loaded as a work image and cut into its 3 x 3 grid.
struct Source {
    int image = -1;
    int width = 0;
    int height = 0;
    int cellW = 0;
    int cellH = 0;

    // Each cell is a third of its side, rounded down. Example: a 50 x 31 picture gives 16 x 10
    // cells, so BuildWindowImage never uses its last 2 columns or last row.
    explicit Source(const char* path) {
        image = kit::LoadWorkImage(path);
        if (image < 0)
            return;
        if (kit::GetWorkImageSize(image, &width, &height) != 0)
            width = height = 0;
        cellW = width / 3;
        cellH = height / 3;
    }
    ~Source() { kit::DeleteWorkImage(image); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // A picture too small to hold a cell would tile forever; treat it as missing.
    bool usable() const { return image >= 0 && cellW > 0 && cellH > 0; }
};

// Work images deleted when the builder returns, whatever path it takes.
class WorkImages {
  public:
    ~WorkImages() {
        for (int image : images_)
            kit::DeleteWorkImage(image);
    }
    // Only handles that were made are remembered for deletion. A failed make hands its negative
    // value back to the caller.
    int make(int width, int height) {
        const int image = kit::MakeWorkImage(width, height);
        if (image >= 0)
            images_.push_back(image);
        return image;
    }

  private:
    std::vector<int> images_;
};

// A window can be a few times the 800 x 480 screen at most; a size past this
// (from a damaged settings file, say) is treated like a missing picture
// instead of allocating gigabytes.
constexpr int kMaxWindowSide = 4096;
// The limit is 4 Mi pixels. Example: 2048 x 2048 passes, but 4096 x 2048 does not.
constexpr std::int64_t kMaxWindowPixels = 4 * 1024 * 1024;

bool SizeAllowed(int a, int b) {
    return a > 0 && b > 0 && a <= kMaxWindowSide && b <= kMaxWindowSide &&
           std::int64_t{a} * b <= kMaxWindowPixels;
}

}  // namespace

ImageRef BuildWindowImage(const char* path, int a, int b) {
    // A size that is not allowed gives an empty record with handle -1.
    if (!SizeAllowed(a, b))
        return ImageRef{};
    WorkImages work;
    std::array<int, 9> cells;
    int cw = 0;
    int ch = 0;
    {
        Source source(path);
        if (!source.usable())
            return ImageRef{};
        cw = source.cellW;
        ch = source.cellH;
        for (int i = 0; i < 9; ++i) {
            // Cell i comes from row i / 3 and column i % 3: 4 is the middle, 1 and 7 the top and
            // bottom edges, 3 and 5 the sides.
            cells[i] = work.make(cw, ch);
            kit::CopyWorkImageRect(source.image, (i % 3) * cw, (i / 3) * ch, cw, ch, cells[i], 0,
                                   0);
        }
    }
    const int result = work.make(a, b);
    if (result < 0)
        return ImageRef{};
    auto put = [&](int cell, int w, int h, int x, int y) {
        kit::CopyWorkImageRect(cells[cell], 0, 0, w, h, result, x, y);
    };

    put(0, cw, ch, 0, 0);
    put(2, cw, ch, a - cw, 0);
    put(6, cw, ch, 0, b - ch);
    put(8, cw, ch, a - cw, b - ch);
    // The top and bottom strips tile cells 1 and 7, and the last piece is cut to fit. Example: a =
    // 100 and cw = 16 place full pieces at 16, 32, 48 and 64, then a 4-wide piece at 80.
    for (int x = cw; x < a - cw; x += cw) {
        const int w = x >= a - 2 * cw ? a - cw - x : cw;
        put(1, w, ch, x, 0);
        put(7, w, ch, x, b - ch);
        // This also fills the last interior row (y = b - 2*ch) with middle cells, the row the
        // nested loop below stops short of.
        put(4, w, ch, x, b - 2 * ch);
    }
    for (int y = ch; y < b - ch; y += ch) {
        const int h = y >= b - 2 * ch ? b - ch - y : ch;
        put(3, cw, h, 0, y);
        put(5, cw, h, a - cw, y);
        put(4, cw, h, a - 2 * cw, y);
    }
    // The interior loop stops before the last row and column, which the strip loops already filled
    // with cut pieces of cell 4.
    for (int x = cw; x < a - 2 * cw; x += cw) {
        for (int y = ch; y < b - 2 * ch; y += ch)
            put(4, cw, ch, x, y);
    }
    // The composed work image becomes a drawable graphic, and its size is read from that graphic.
    // `work` then frees every work image.
    return MakeImageRef(kit::MakeGraphicFromWorkImage(result));
}

MaskRef BuildWindowMask(const char* path, int a, int b) {
    WorkImages work;
    MaskRef mask;
    if (!SizeAllowed(a, b))
        return mask;
    // The buffer starts zero-filled, so any failure below leaves an all-0 mask.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(a) * b, 0);
    {
        Source source(path);
        const int result = source.usable() ? work.make(a, b) : -1;
        if (result >= 0) {
            const int W = source.width;
            const int H = source.height;
            const int cw = source.cellW;
            const int ch = source.cellH;
            // Unlike BuildWindowImage, the mask copies straight from the source, taking the right
            // and bottom corners from its true edges and clipping each piece with min.
            auto copy = [&](int sx, int sy, int w, int h, int dx, int dy) {
                kit::CopyWorkImageRect(source.image, sx, sy, w, h, result, dx, dy);
            };
            // The image is filled white first, so any pixel no copy reaches reads as 255.
            kit::FillWorkImage(result, 255, 255, 255, 255);
            copy(0, 0, cw, ch, 0, 0);
            copy(W - cw, 0, cw, ch, a - cw, 0);
            copy(0, H - ch, cw, ch, 0, b - ch);
            copy(W - cw, H - ch, cw, ch, a - cw, b - ch);
            for (int x = cw; x < a - cw; x += cw) {
                const int w = std::min(cw, a - cw - x);
                copy(cw, 0, w, ch, x, 0);
                copy(cw, H - ch, w, ch, x, b - ch);
            }
            for (int y = ch; y < b - ch; y += ch) {
                const int h = std::min(ch, b - ch - y);
                copy(0, ch, cw, h, 0, y);
                copy(W - cw, ch, cw, h, a - cw, y);
            }
            for (int x = cw; x < a - cw; x += cw) {
                const int w = std::min(cw, a - cw - x);
                for (int y = ch; y < b - ch; y += ch) {
                    copy(cw, ch, w, std::min(ch, b - ch - y), x, y);
                }
            }
            for (int y = 0; y < b; ++y) {
                for (int x = 0; x < a; ++x) {
                    int r = 0, g = 0, bl = 0, al = 0;
                    kit::ReadWorkImagePixel(result, x, y, &r, &g, &bl, &al);
                    // Only colour decides the mask byte, and alpha is ignored. Example: (0, 0, 0,
                    // 255) gives 0, while (1, 0, 0, 0) gives 255.
                    bytes[static_cast<std::size_t>(y) * a + x] = (r | g | bl) != 0 ? 255 : 0;
                }
            }
        }
        // Without a usable source the mask stays all 0: it lets everything through.
    }
    mask.handle = kit::MakeMask(a, b, bytes.data());
    // A size query that fails keeps the handle but sets the size to 0 x 0.
    if (mask.handle >= 0 && kit::GetMaskSize(mask.handle, &mask.width, &mask.height) != 0) {
        mask.width = mask.height = 0;
    }
    return mask;
}

void SetMaskDrawing(bool on) {
    // A call with the current value does nothing, so the mask screen is created only when drawing
    // goes from off to on.
    if (on == maskDrawingOn)
        return;
    if (on)
        kit::CreateMaskScreen();
    kit::SetUseMaskScreen(on);
    maskDrawingOn = on;
}

}  // namespace assets
