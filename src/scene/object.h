#pragma once
// Everything that stands in a room: an axis-aligned box in the world with a
// picture anchored to the box's projected position.
//
// World axes: x and z lie on the floor, y points up. `pos` is the centre of the
// box in x and z and its bottom in y; `size` holds the half extents in x and z
// and the full height in y. All bounds are inclusive.

#include <cstdint>

#include "kit/graphics.h"

namespace events {
class GameContext;
}

namespace scene {

class Room;

struct Vec3 {
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const Vec3&) const = default;
};

struct Vec2 {
    int x = 0;
    int y = 0;
    bool operator==(const Vec2&) const = default;
};

// A point on the floor, the target of a walker.
struct FloorPoint {
    int x = 0;
    int z = 0;
    bool operator==(const FloorPoint&) const = default;
};

// What `type()` answers; stage operations that act on one kind of object
// check it before touching the object.
enum ObjectType : int {
    kTypeImage = 1,
    kTypeAnim = 2,
    kTypeBed = 3,
    kTypeHeroine = 4,
    kTypeEnemy = 5,
};

// The room's dimetric projection at double size; (x + z) / 2 truncates toward zero.
inline int ProjectX(int baseX, int x, int z) {
    return baseX + 2 * (x - z);
}
inline int ProjectY(int baseY, int x, int y, int z) {
    return baseY - 2 * ((x + z) / 2) - 2 * y;
}

enum class PictureAtPoint { kNone, kShown, kClear };

class Object {
  public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual int type() const = 0;
    // Draws the picture with its anchor on the screen point. Zoom below 1 draws nothing.
    virtual void draw(int& screenX, int& screenY, int zoom);
    // Once per frame, called by the stage in ascending key order.
    virtual void control(events::GameContext& screen);

    // The boxes meet on every axis, touching included; never with itself.
    bool overlaps(const Object& other) const;
    // Overlaps no object of its stage (true when it has no stage).
    bool isPlaceFree() const;
    // The summed positive gaps between the two boxes are below 20.
    bool isNear(const Object& other) const;
    // Whether the pointer lies on the projected box for the given scroll position.
    bool isUnderPoint(int baseX, int baseY) const;
    // What the object's picture shows under the pointer: kShown on one of its
    // opaque pixels, kClear on a transparent one or beside it, kNone when it
    // has no picture of its own to ask (invisible markers, figures drawn
    // otherwise): for those the box alone counts.
    virtual PictureAtPoint pictureUnderPoint(int baseX, int baseY) const;
    // Debug drawing: the box's visible edges and its depth label.
    void drawOutline(int screenX, int screenY, kit::Colour colour) const;
    // x + z - y + 100: smaller is nearer the viewer.
    int depthValue() const { return pos.x + pos.z - pos.y + 100; }

    int frameCount = 0;
    Vec3 pos;
    Vec3 size{10, 10, 10};
    Vec2 base;
    bool turn = false;
    // The room it stands in (its stage), or null.
    Room* stage = nullptr;
};

// Draws a picture of width x height so that its anchor pixel `anchor` lands on
// (px, py): unscaled at zoom 1, scaled by the zoom about its centre otherwise.
void DrawAnchored(int handle, int width, int height, int px, int py, Vec2 anchor, int zoom,
                  bool mirror);
// A pixel at least this opaque shows the picture's thing; fainter ones are
// shadows, glows and edges the pointer passes through.
inline constexpr int kShownAlpha = 128;
// What the picture drawn so at the room's double size shows at the screen
// point (mx, my); kNone when its pixels cannot be told.
PictureAtPoint AnchoredPictureAt(int handle, int px, int py, Vec2 anchor, bool mirror, int mx,
                                 int my);

}  // namespace scene
