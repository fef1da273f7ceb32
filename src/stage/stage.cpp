/*
 * Holds the core stage engine: construction reads the map and sorts the draw order, and objects
 * live in the `objects` map by key, reached through findObject. The typed lookups check an
 * object's type tag before the dynamic_cast, and every setter silently does nothing for an absent
 * key or the wrong type. Each frame, update steps the fade, runs every object's control, re-sorts
 * by depth and eases the scroll base toward the focus object. draw then paints the doubled room
 * picture, the objects in drawOrder and the hide indicator under the stage's brightness, and adds
 * the explore marks after it.
 */
#include "stage/stage.h"

#include <cstdint>

#include "app/frame.h"
#include "assets/layout.h"
#include "kit/graphics.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"

namespace stage {

namespace {

// Floor of the square root, exact for every 64-bit square sum of two ints.
std::int64_t IntegerSqrt(std::int64_t n) {
    // Binary search over [0, 3037000499]; that upper end keeps mid * mid within int64 for every
    // mid tried. For example, n = 10 ends with low = 3, since 3 * 3 <= 10 < 4 * 4.
    if (n <= 0)
        return 0;
    std::int64_t low = 0;
    std::int64_t high = 3037000499;  // floor(sqrt(2^63 - 1))
    while (low < high) {
        // Rounding mid up makes `low = mid` shrink the range even when high = low + 1; rounding
        // down would loop forever there.
        const std::int64_t mid = low + (high - low + 1) / 2;
        if (mid * mid <= n) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

}  // namespace

// The map must be read before the sort, since rebuildDrawOrder takes its keys from `objects`.
Stage::Stage(const char* mapPath) {
    readMap(mapPath);
    rebuildDrawOrder();
    stageFlags.fill(0);
}

Stage::~Stage() {
    objects.clear();
    assets::DeleteImage(background);
}

void Stage::start(events::GameContext&) {}

bool Stage::isInvestigable(int) {
    return false;
}

void Stage::investigate(int, events::GameContext&) {}

// Null for an absent key; every helper below relies on this to ignore unknown keys.
scene::Object* Stage::findObject(int key) const {
    const auto it = objects.find(key);
    return it == objects.end() ? nullptr : it->second.get();
}

// A null object is ignored. Replacing a key destroys the old object. A brand-new key is not in
// drawOrder, so it is not drawn until the next rebuildDrawOrder.
void Stage::putObject(int key, std::unique_ptr<scene::Object> object) {
    if (!object)
        return;
    object->stage = this;
    objects[key] = std::move(object);
}

void Stage::eraseObject(int key) {
    if (objects.erase(key) == 0)
        return;
    // Only reached when the key existed, so drawOrder never keeps a key whose object is gone.
    std::erase(drawOrder, key);
}

void Stage::reloadBackground(const char* path) {
    assets::DeleteImage(background);
    background = assets::ImageRef{};
    background = assets::LoadImageRef(path);
}

scene::Heroine* Stage::heroine() const {
    scene::Object* object = findObject(scene::Heroine::kKey);
    // The type tag is checked before the cast, so an object under key 500 of another type gives
    // null.
    if (object == nullptr || object->type() != scene::kTypeHeroine)
        return nullptr;
    return dynamic_cast<scene::Heroine*>(object);
}

scene::Enemy* Stage::enemy(int key) const {
    scene::Object* object = findObject(key);
    if (object == nullptr || object->type() != scene::kTypeEnemy)
        return nullptr;
    return dynamic_cast<scene::Enemy*>(object);
}

namespace {

// The object under `key` when its type is `type` and it is of class T.
template <typename T>
T* FindOfType(const Stage& stage, int key, int type) {
    scene::Object* object = stage.findObject(key);
    if (object == nullptr || object->type() != type)
        return nullptr;
    return dynamic_cast<T*>(object);
}

}  // namespace

void Stage::setObjectPos(int key, int x, int y, int z) {
    if (scene::Object* object = findObject(key))
        object->pos = {x, y, z};
}

void Stage::setObjectSize(int key, int sx, int sy, int sz) {
    if (scene::Object* object = findObject(key))
        object->size = {sx, sy, sz};
}

void Stage::setObjectBase(int key, int bx, int by) {
    if (scene::Object* object = findObject(key))
        object->base = {bx, by};
}

void Stage::changeObjectImage(int key, const char* path) {
    if (auto* object = FindOfType<scene::ImageObject>(*this, key, scene::kTypeImage)) {
        object->changeImage(path);
    }
}

void Stage::changeObjectAnim(int key, const char* path) {
    if (auto* object = FindOfType<scene::AnimObject>(*this, key, scene::kTypeAnim)) {
        object->changeAnim(path);
    }
}

void Stage::setObjectAnimationFlag(int key, bool flag) {
    if (auto* object = FindOfType<scene::AnimObject>(*this, key, scene::kTypeAnim)) {
        object->animationFlag = flag;
    }
}

void Stage::setBedState(int key, int state) {
    if (auto* bed = FindOfType<scene::Bed>(*this, key, scene::kTypeBed))
        bed->bedState = state;
}

void Stage::moveEnemy(int key, int x, int z) {
    if (scene::Enemy* monster = enemy(key))
        monster->target = {x, z};
}

void Stage::setEnemyDirection(int key, int direction) {
    if (scene::Enemy* monster = enemy(key))
        monster->direction = direction;
}

void Stage::setEnemyDrawFlag(int key, bool flag) {
    if (scene::Enemy* monster = enemy(key))
        monster->drawFlag = flag;
}

void Stage::setEnemySpeed(int key, int speed) {
    if (scene::Enemy* monster = enemy(key))
        monster->speed = speed;
}

// frameCount restarts from 0 whenever the state is set, even when it is set to the same state
// again.
void Stage::setEnemyState(int key, int state) {
    if (scene::Enemy* monster = enemy(key)) {
        monster->state = state;
        monster->frameCount = 0;
    }
}

void Stage::setHeroineState(int state) {
    if (scene::Heroine* her = heroine())
        her->setState(state);
}

void Stage::setHeroineDirection(int direction) {
    if (scene::Heroine* her = heroine())
        her->direction = direction;
}

void Stage::setPutOffFlag(bool flag) {
    if (scene::Heroine* her = heroine())
        her->putOffFlag = flag;
}

// Control runs before the sort because it may move objects, and the base follows last so it tracks
// this frame's positions. (cx, cy) is the centre of the view rectangle.
void Stage::update(events::GameContext& screen) {
    stepFade();
    for (auto& [key, object] : objects)
        object->control(screen);
    rebuildDrawOrder();
    const int cx = assets::VIEW_PX + assets::VIEW_SX / 2;
    const int cy = assets::VIEW_PY + assets::VIEW_SY / 2;
    adjustBase(cx, cy, focusObjectIndex);
    app::AddDebugLine("base = (%d, %d)", baseX, baseY);
}

// (tx, ty) is where the base must sit for the object to show 20 pixels below (cx, cy). With speed
// 5 and an offset of (30, 40), dist is 50 and the base moves by (3, 4). An offset of (3, 4) has
// dist 5 <= 5, so the base snaps onto the target.
void Stage::adjustBase(int cx, int cy, int key) {
    const scene::Object* object = findObject(key);
    if (object == nullptr)
        return;
    const scene::Vec3& p = object->pos;
    const int tx = cx + 2 * (p.z - p.x);
    const int ty = cy + 20 + 2 * ((p.x + p.z) / 2 + p.y);
    const std::int64_t dx = tx - baseX;
    const std::int64_t dy = ty - baseY;
    const std::int64_t dist = IntegerSqrt(dx * dx + dy * dy);
    if (dist == 0)
        return;
    if (dist <= baseAdjustSpeed) {
        baseX = tx;
        baseY = ty;
        return;
    }
    baseX += static_cast<int>(baseAdjustSpeed * dx / dist);
    baseY += static_cast<int>(baseAdjustSpeed * dy / dist);
}

void Stage::drawPicture(events::GameContext&) {}

void Stage::drawHerHiding() {
    const scene::Heroine* her = heroine();
    // Drawn only while her state is 5, 6 or 7, the same states drawHideIndicator checks.
    if (her == nullptr || (her->state != 5 && her->state != 6 && her->state != 7))
        return;
    // Subtracting the shift from both x and z moves the pose toward the viewer.
    const int x = her->pos.x - herHidingShift;
    const int z = her->pos.z - herHidingShift;
    her->drawPose(scene::ProjectX(baseX, x, z), scene::ProjectY(baseY, x, her->pos.y, z), 2);
}

void Stage::draw(events::GameContext&, bool explore, bool debug) {
    // The stage's brightness covers the room, the objects and the hide indicator. It is popped
    // before the explore marks, so those marks keep full brightness.
    app::PushDrawBright(bright.r, bright.g, bright.b);

    // The base point is the middle of the room picture's bottom edge.
    assets::DrawImageScaled(background, baseX - 2 * (background.width / 2),
                            baseY - 2 * background.height, 2.0f);
    for (int key : drawOrder) {
        scene::Object* object = findObject(key);
        if (object == nullptr)
            continue;
        // Her hiding pose is drawn just before her hiding place, so the place's picture covers her
        // wherever it overlaps.
        if (key == hideObjectIndex && showHerHiding)
            drawHerHiding();
        int px = scene::ProjectX(baseX, object->pos.x, object->pos.z);
        int py = scene::ProjectY(baseY, object->pos.x, object->pos.y, object->pos.z);
        object->draw(px, py, 2);
        if (debug)
            object->drawOutline(px, py, kit::MakeColour(128, 128, 0));
    }
    drawHideIndicator();
    app::PopDrawBright();

    if (explore) {
        drawWalkTarget();
        drawReactionMarks();
    }
}

}  // namespace stage
