"""Where the girl can walk in a room, and which things she can then examine.

Every floor point she can reach by walking along one axis at a time from her
starting point is found by a flood over her box; a thing can be examined when
one of those points stands near it (summed gaps below 20)."""
from collections import deque

from .world import WALKER_SIZES, Box

SX, SY, SZ = WALKER_SIZES["heroine"]


def reachable(obstacles: list, start: tuple, floor: tuple) -> set:
    xmin, xmax, zmin, zmax = floor

    def free(x, z):
        probe = Box("girl", x, 0, z, SX, SY, SZ)
        return not any(probe.overlaps(o) for o in obstacles)

    seen = {start}
    todo = deque([start])
    while todo:
        x, z = todo.popleft()
        for nx, nz in ((x + 1, z), (x - 1, z), (x, z + 1), (x, z - 1)):
            if (nx, nz) in seen or not (xmin - SX <= nx <= xmax + SX and zmin - SZ <= nz <= zmax + SZ):
                continue
            if free(nx, nz):
                seen.add((nx, nz))
                todo.append((nx, nz))
    return seen


def unreachable_things(room, extra: list, start: tuple, keys: list) -> list:
    """The keys among `keys` that she cannot get near from `start`."""
    obstacles = room.boxes() + extra
    spots = reachable(obstacles, start, room.floor)
    missing = []
    for key in keys:
        thing = room.objects[key].box
        if not any(Box("girl", x, 0, z, SX, SY, SZ).is_near(thing) for x, z in spots):
            missing.append(key)
    return missing
