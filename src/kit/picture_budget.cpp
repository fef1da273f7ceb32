// How much memory the pictures hold, and the budget they must stay within.
#include "kit/kit_state.h"

namespace kit::detail {

namespace {

// Counts 4 bytes a pixel plus the alpha buffer's size: a 100x50 graphic with an empty alpha is
// 20000 bytes, 100000 when doubled, and 120000 when also partial.
std::int64_t GraphicBytes(const Graphic& g) {
    const std::int64_t pixels = std::int64_t{g.width} * g.height;
    std::int64_t bytes = pixels * 4 + static_cast<std::int64_t>(g.alpha.size());
    if (g.doubled)
        bytes += pixels * 16;
    if (g.partial)
        bytes += pixels * 4;
    return bytes;
}

}  // namespace

// Returned by reference, so callers can change the budget; it starts at kPictureBudgetBytes.
std::int64_t& PictureBudget() {
    static std::int64_t bytes = kPictureBudgetBytes;
    return bytes;
}

std::int64_t LivePictureBytes() {
    State& s = S();
    std::int64_t bytes = 0;
    s.graphics.ForEach([&](int, const Graphic& g) { bytes += GraphicBytes(g); });
    s.workImages.ForEach(
        [&](int, const WorkImage& w) { bytes += static_cast<std::int64_t>(w.pixels.size()) * 4; });
    return bytes;
}

// A negative request is refused, and the live total is summed anew on each call.
bool PictureBudgetAllows(std::int64_t moreBytes) {
    return moreBytes >= 0 && LivePictureBytes() + moreBytes <= PictureBudget();
}

}  // namespace kit::detail
