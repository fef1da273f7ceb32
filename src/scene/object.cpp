#include "scene/object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frame.h"
#include "app/game_state.h"
#include "assets/registries.h"
#include "kit/font.h"
#include "scene/room.h"

namespace scene {

namespace {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};
using Quad = std::array<ScreenPoint, 4>;

// Which side of the line through a and b the point p lies on (sign only matters).
std::int64_t Cross(ScreenPoint a, ScreenPoint b, ScreenPoint p) {
    return std::int64_t(b.x - a.x) * (p.y - a.y) - std::int64_t(b.y - a.y) * (p.x - a.x);
}

bool StrictlySameSide(std::int64_t d1, std::int64_t d2) {
    return (d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0);
}

// Segments cross unless one lies strictly on one side of the other's line, so
// touching an end point or an edge counts as crossing.
bool SegmentsCross(ScreenPoint a, ScreenPoint b, ScreenPoint c, ScreenPoint d) {
    if (StrictlySameSide(Cross(a, b, c), Cross(a, b, d)))
        return false;
    if (StrictlySameSide(Cross(c, d, a), Cross(c, d, b)))
        return false;
    return true;
}

// Inside when the way from the point to the figure's centre crosses no edge;
// a point on an edge is outside.
bool InsideQuad(const Quad& quad, ScreenPoint p) {
    int sx = 0;
    int sy = 0;
    for (const auto& corner : quad) {
        sx += corner.x;
        sy += corner.y;
    }
    const ScreenPoint centre{sx / 4, sy / 4};
    for (int i = 0; i < 4; ++i) {
        if (SegmentsCross(p, centre, quad[i], quad[(i + 1) % 4]))
            return false;
    }
    return true;
}

void OutlineQuad(const Quad& quad, kit::Colour colour) {
    for (int i = 0; i < 4; ++i) {
        const auto& a = quad[i];
        const auto& b = quad[(i + 1) % 4];
        kit::DrawLine(a.x, a.y, b.x, b.y, colour);
    }
}

// The projected corners of a box, by the corner's offset signs.
class BoxCorners {
  public:
    BoxCorners(const Object& o, int baseX, int baseY) : o_(o), baseX_(baseX), baseY_(baseY) {}
    // sx, sz: -1 or +1 along x and z; top: the top face instead of the bottom.
    ScreenPoint at(int sx, int sz, bool top) const {
        const int x = o_.pos.x + sx * o_.size.x;
        const int z = o_.pos.z + sz * o_.size.z;
        const int y = o_.pos.y + (top ? o_.size.y : 0);
        return {ProjectX(baseX_, x, z), ProjectY(baseY_, x, y, z)};
    }
    Quad face(bool top) const {
        return {at(-1, -1, top), at(1, -1, top), at(1, 1, top), at(-1, 1, top)};
    }

  private:
    const Object& o_;
    int baseX_;
    int baseY_;
};

int PositiveGap(int a, int sa, int b, int sb) {
    const int gap = std::abs(a - b) - (sa + sb);
    return gap > 0 ? gap : 0;
}

}  // namespace

void Object::draw(int&, int&, int) {}

void Object::control(events::GameContext&) {}

bool Object::overlaps(const Object& other) const {
    if (&other == this)
        return false;
    const bool x = pos.x - size.x <= other.pos.x + other.size.x &&
                   pos.x + size.x >= other.pos.x - other.size.x;
    const bool y = pos.y <= other.pos.y + other.size.y && pos.y + size.y >= other.pos.y;
    const bool z = pos.z - size.z <= other.pos.z + other.size.z &&
                   pos.z + size.z >= other.pos.z - other.size.z;
    return x && y && z;
}

bool Object::isPlaceFree() const {
    if (stage == nullptr)
        return true;
    for (const auto& [key, object] : stage->objects) {
        if (object && overlaps(*object))
            return false;
    }
    return true;
}

bool Object::isNear(const Object& other) const {
    const int gaps = PositiveGap(pos.x, size.x, other.pos.x, other.size.x) +
                     PositiveGap(pos.y, size.y, other.pos.y, other.size.y) +
                     PositiveGap(pos.z, size.z, other.pos.z, other.size.z);
    return gaps < 20;
}

bool Object::isUnderPoint(int baseX, int baseY) const {
    const BoxCorners corners(*this, baseX, baseY);
    const ScreenPoint pointer{app::mouseX, app::mouseY};

    int left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (int sx : {-1, 1}) {
        for (int sz : {-1, 1}) {
            for (bool upper : {false, true}) {
                const ScreenPoint p = corners.at(sx, sz, upper);
                if (first || p.x < left)
                    left = p.x;
                if (first || p.x > right)
                    right = p.x;
                if (first || p.y < top)
                    top = p.y;
                if (first || p.y > bottom)
                    bottom = p.y;
                first = false;
            }
        }
    }
    const Quad bounds{ScreenPoint{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    if (app::debugOverlay)
        OutlineQuad(bounds, kit::MakeColour(0, 0, 255));
    if (!InsideQuad(bounds, pointer))
        return false;

    // The leftmost and rightmost corners of the hexagon, bottom and top.
    const Quad side{corners.at(-1, 1, false), corners.at(1, -1, false), corners.at(1, -1, true),
                    corners.at(-1, 1, true)};
    for (const Quad& quad : {corners.face(true), corners.face(false), side}) {
        if (InsideQuad(quad, pointer)) {
            if (app::debugOverlay)
                OutlineQuad(quad, kit::MakeColour(255, 0, 0));
            return true;
        }
    }
    return false;
}

void Object::drawOutline(int screenX, int screenY, kit::Colour colour) const {
    // The scroll position that puts `pos` on the given point.
    const int baseX = screenX - 2 * (pos.x - pos.z);
    const int baseY = screenY + 2 * ((pos.x + pos.z) / 2) + 2 * pos.y;
    const BoxCorners c(*this, baseX, baseY);
    auto line = [&](ScreenPoint a, ScreenPoint b) { kit::DrawLine(a.x, a.y, b.x, b.y, colour); };

    OutlineQuad(c.face(true), colour);
    // The three vertical edges seen from the front: left, front and right corners.
    line(c.at(-1, 1, false), c.at(-1, 1, true));
    line(c.at(-1, -1, false), c.at(-1, -1, true));
    line(c.at(1, -1, false), c.at(1, -1, true));
    // The two bottom edges that meet at the front corner.
    line(c.at(-1, 1, false), c.at(-1, -1, false));
    line(c.at(-1, -1, false), c.at(1, -1, false));

    char label[32];
    std::snprintf(label, sizeof label, "dist=%d", depthValue());
    const int font = assets::fonts[2];
    const ScreenPoint anchor = c.at(1, -1, false);
    const int width = kit::TextWidth(label, static_cast<int>(std::strlen(label)), font);
    const kit::Colour white = kit::MakeColour(255, 255, 255);
    kit::DrawText(anchor.x - width / 2, anchor.y, label, white, font, white);
}

PictureAtPoint Object::pictureUnderPoint(int, int) const {
    return PictureAtPoint::kNone;
}

PictureAtPoint AnchoredPictureAt(int handle, int px, int py, Vec2 anchor, bool mirror, int mx,
                                 int my) {
    int width = 0, height = 0;
    if (kit::GetGraphicSize(handle, &width, &height) != 0 || (width <= 1 && height <= 1))
        return PictureAtPoint::kNone;
    // At double size the picture's top-left corner lies twice the anchor
    // left of and above the point; a mirrored picture fills the same place.
    const int left = px - 2 * anchor.x;
    const int top = py - 2 * anchor.y;
    if (mx < left || my < top)
        return PictureAtPoint::kClear;
    int x = (mx - left) / 2;
    const int y = (my - top) / 2;
    if (mirror)
        x = width - 1 - x;
    const int alpha = kit::GraphicAlphaAt(handle, x, y);
    if (alpha < 0)
        return PictureAtPoint::kNone;
    return alpha >= kShownAlpha ? PictureAtPoint::kShown : PictureAtPoint::kClear;
}

void DrawAnchored(int handle, int width, int height, int px, int py, Vec2 anchor, int zoom,
                  bool mirror) {
    if (zoom < 1 || handle < 0)
        return;
    if (zoom == 1) {
        if (mirror) {
            kit::DrawGraphicMirrored(px - anchor.x, py - anchor.y, handle, true);
        } else {
            kit::DrawGraphic(px - anchor.x, py - anchor.y, handle, true);
        }
        return;
    }
    kit::DrawGraphicRotated(px - zoom * anchor.x + width, py - zoom * anchor.y + height, zoom, 0.0,
                            handle, true, mirror);
}

}  // namespace scene
