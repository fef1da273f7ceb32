"""The game's back-to-front order of boxes (for composing review pictures)."""


def compare_depth(a, b):
    ox = a.x - a.sx < b.x + b.sx and b.x - b.sx < a.x + a.sx
    oz = a.z - a.sz < b.z + b.sz and b.z - b.sz < a.z + a.sz
    oy = a.y < b.y + b.sy and b.y < a.y + a.sy
    if ox != oz:
        if oz:
            return 1 if a.x > b.x else -1
        return 1 if a.z > b.z else -1
    if not ox:
        if (a.x > b.x) != (a.z > b.z):
            return 0
        return 1 if a.x > b.x else -1
    if not oy:
        return 1 if a.y < b.y else -1

    def half(v):
        return int(v / 2)
    px = half(a.sx + b.sx) - abs(a.x - b.x)
    py = half(a.sy + b.sy) - abs((a.y + half(a.sy)) - (b.y + half(b.sy)))
    pz = half(a.sz + b.sz) - abs(a.z - b.z)
    if py >= px and px <= pz:
        return 1 if a.x > b.x else -1
    if py < px and py <= pz:
        return 1 if a.y < b.y else -1
    return 1 if a.z > b.z else -1


def _sort(boxes, keys, start, end):
    if end - start < 2:
        return
    pivot = keys[(start + end) // 2]
    behind, front, undecided = [], [], []
    for k in keys[start:end]:
        if k == pivot:
            continue
        r = compare_depth(boxes[k], boxes[pivot])
        (behind if r == 1 else front if r == -1 else undecided).append(k)
    rest = []
    for u in undecided:
        if any(compare_depth(boxes[u], boxes[g]) == 1 for g in behind):
            behind.append(u)
        elif any(compare_depth(boxes[u], boxes[f]) == -1 for f in front):
            front.append(u)
        else:
            rest.append(u)
    keys[start:end] = behind + rest + [pivot] + front
    p = start + len(behind) + len(rest)
    s = p + 1 if p == start else p
    _sort(boxes, keys, start, s)
    _sort(boxes, keys, s, end)


def draw_order(boxes):
    keys = list(range(len(boxes)))
    _sort(boxes, keys, 0, len(keys))
    return keys
