// Back-to-front order of the room's boxes. The projection makes some pairs
// unorderable by themselves and the order is not transitive, so the sort is a
// partition sort that parks undecided keys next to the pivot.
#include <cstdlib>

#include "stage/stage.h"

namespace stage {

namespace {

bool Overlap(int a, int sa, int b, int sb) {
    return a - sa < b + sb && b - sb < a + sa;
}

int BehindIf(bool aIsBehind) {
    return aIsBehind ? 1 : -1;
}

}  // namespace

int compareDepth(const scene::Object& a, const scene::Object& b) {
    const scene::Vec3& ap = a.pos;
    const scene::Vec3& as = a.size;
    const scene::Vec3& bp = b.pos;
    const scene::Vec3& bs = b.size;
    const bool overlapX = Overlap(ap.x, as.x, bp.x, bs.x);
    const bool overlapZ = Overlap(ap.z, as.z, bp.z, bs.z);
    const bool overlapY = ap.y < bp.y + bs.y && bp.y < ap.y + as.y;

    if (overlapZ && !overlapX)
        return BehindIf(ap.x > bp.x);
    if (overlapX && !overlapZ)
        return BehindIf(ap.z > bp.z);
    if (!overlapX && !overlapZ) {
        // Diagonal neighbours: one further along x, the other along z.
        if ((ap.x > bp.x) != (ap.z > bp.z))
            return 0;
        return BehindIf(ap.x > bp.x);
    }
    // The footprints overlap: the lower box first unless they intersect.
    if (!overlapY)
        return BehindIf(ap.y < bp.y);

    // Intersecting boxes part along the axis of least penetration.
    const int px = (as.x + bs.x) / 2 - std::abs(ap.x - bp.x);
    const int py = (as.y + bs.y) / 2 - std::abs((ap.y + as.y / 2) - (bp.y + bs.y / 2));
    const int pz = (as.z + bs.z) / 2 - std::abs(ap.z - bp.z);
    if (py >= px && px <= pz)
        return BehindIf(ap.x > bp.x);
    if (py < px && py <= pz)
        return BehindIf(ap.y < bp.y);
    return BehindIf(ap.z > bp.z);
}

void SortByDepth(const std::map<int, std::unique_ptr<scene::Object>>& objects,
                 std::vector<int>& keys, int start, int end) {
    if (end - start < 2)
        return;
    auto object = [&](int key) -> const scene::Object& { return *objects.at(key); };

    const int pivotIndex = (start + end) / 2;
    const int pivot = keys[pivotIndex];
    std::vector<int> behind;
    std::vector<int> front;
    std::vector<int> undecided;
    for (int i = start; i < end; ++i) {
        if (i == pivotIndex)
            continue;
        const int result = compareDepth(object(keys[i]), object(pivot));
        if (result == 1) {
            behind.push_back(keys[i]);
        } else if (result == -1) {
            front.push_back(keys[i]);
        } else {
            undecided.push_back(keys[i]);
        }
    }

    // An undecided key joins a side when it orders against any key already there.
    std::vector<int> remaining;
    for (int u : undecided) {
        bool placed = false;
        for (std::size_t g = 0; g < behind.size() && !placed; ++g) {
            if (compareDepth(object(u), object(behind[g])) == 1) {
                behind.push_back(u);
                placed = true;
            }
        }
        for (std::size_t f = 0; f < front.size() && !placed; ++f) {
            if (compareDepth(object(u), object(front[f])) == -1) {
                front.push_back(u);
                placed = true;
            }
        }
        if (!placed)
            remaining.push_back(u);
    }

    int i = start;
    for (int key : behind)
        keys[i++] = key;
    for (int key : remaining)
        keys[i++] = key;
    const int p = i;
    keys[i++] = pivot;
    for (int key : front)
        keys[i++] = key;

    const int split = p == start ? p + 1 : p;
    SortByDepth(objects, keys, start, split);
    SortByDepth(objects, keys, split, end);
}

void Stage::rebuildDrawOrder() {
    drawOrder.clear();
    for (const auto& [key, object] : objects)
        drawOrder.push_back(key);
    SortByDepth(objects, drawOrder, 0, static_cast<int>(drawOrder.size()));
}

}  // namespace stage
