"""Shadows on the floor picture: a darkening along the foot of the walls and a
soft shadow under every piece of furniture standing on the floor, thrown a
little toward -x, away from the window in the right-hand wall. Drawn into the
room picture, so they stay put whatever happens to the furniture."""
from . import palette as C


def wall_shade(sh):
    s = sh.sheet
    for k, alpha in ((6, 22), (4, 26), (2, 34)):
        s.top(sh.wx - k, sh.wx, sh.zmin, sh.wz, 0, C.rgba(C.BLACK, alpha))
        s.top(sh.xmin, sh.wx - k, sh.wz - k, sh.wz, 0, C.rgba(C.BLACK, alpha))


def furniture_shadows(sh, room):
    s = sh.sheet
    for obj in room.objects:
        b = obj.box
        if obj.picture == "dummy.png" or b.y != 0 or b.sy < 6:
            continue
        x0, x1, z0, z1 = b.x - b.sx, b.x + b.sx, b.z - b.sz, b.z + b.sz
        reach = min(8, max(2, b.sy // 6))
        s.poly([(x0 - reach, 0, z0 - 1), (x1, 0, z0 - 1), (x1, 0, z1), (x0 - reach, 0, z1)],
               C.rgba(C.BLACK, 40))
        s.poly([(x0 - 1, 0, z0 - 1), (x1, 0, z0 - 1), (x1, 0, z1), (x0 - 1, 0, z1)],
               C.rgba(C.BLACK, 60))
