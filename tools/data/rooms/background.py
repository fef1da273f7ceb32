"""The room pictures: floor and the two back walls, drawn in the same
projection as the furniture, with the world origin at the middle of the
picture's bottom edge (where the game puts it)."""
import math
import random

from PIL import Image

from . import palette as C
from .paint import LEFT, RIGHT, Sheet, mix, shade
from .shadows import furniture_shadows, wall_shade

E = C.EDGE


class Shell:
    def __init__(self, room, night):
        self.room = room
        self.night = night
        xmin, xmax, zmin, zmax = room.floor
        self.xmin, self.xmax, self.zmin, self.zmax = xmin, xmax, zmin, zmax
        self.wx, self.wz = xmax + 1, zmax + 1          # the wall planes
        half = max(abs(xmin - self.wz), abs(self.wx - zmin)) + 4
        self.width = 2 * half
        self.height = (self.wx + self.wz) // 2 + room.wall_height + 6
        self.sheet = Sheet(self.width, self.height, (0, 0, 0), (half, self.height))


def _floor(sh, rng):
    s = sh.sheet
    base = C.FLOOR_NIGHT if sh.night else C.FLOOR_DAY
    x0, x1, z0, z1 = sh.xmin, sh.wx, sh.zmin, sh.wz
    s.top(x0, x1, z0, z1, 0, C.rgba(base))
    # boards run along x; their joints are staggered
    z = z0
    while z < z1:
        s.line((x0, 0, z), (x1, 0, z), C.rgba(shade(base, 0.78)))
        tone = shade(base, 0.94 + 0.1 * rng.random())
        s.top(x0, x1, z + 0.5, min(z + 6, z1), 0, tone)
        x = x0 + rng.randint(0, 30)
        while x < x1:
            s.line((x, 0, z), (x, 0, min(z + 6, z1)), C.rgba(shade(base, 0.8)))
            x += rng.randint(28, 48)
        z += 6
    # the cut edges of the floor toward the viewer
    s.left(x0, z0, z1, -3, 0, C.rgba(shade(C.WOOD_DARK, 0.5)))
    s.right(z0, x0, x1, -3, 0, C.rgba(shade(C.WOOD_DARK, 0.7)))
    s.line((x0, 0, z0), (x0, 0, z1), E)
    s.line((x0, 0, z0), (x1, 0, z0), E)


def _walls(sh):
    s = sh.sheet
    h = sh.room.wall_height
    wall = C.WALL_NIGHT if sh.night else C.WALL_DAY
    # right-hand wall (plane x = wx, seen from -x) and left-hand wall (z = wz)
    s.left(sh.wx, sh.zmin, sh.wz, 0, h, C.rgba(shade(wall, 0.78)))
    s.right(sh.wz, sh.xmin, sh.wx, 0, h, C.rgba(shade(wall, 0.92)))
    # wallpaper: faint vertical stripes
    for z in range(sh.zmin + 4, sh.wz, 8):
        s.left(sh.wx, z, z + 1, 0, h, C.rgba(shade(wall, 0.74)))
    for x in range(sh.xmin + 4, sh.wx, 8):
        s.right(sh.wz, x, x + 1, 0, h, C.rgba(shade(wall, 0.87)))
    # skirting boards and the top edges of the walls
    s.left(sh.wx, sh.zmin, sh.wz, 0, 3, C.rgba(shade(C.SKIRTING, LEFT * 1.3)))
    s.right(sh.wz, sh.xmin, sh.wx, 0, 3, C.rgba(shade(C.SKIRTING, RIGHT * 1.2)))
    s.top(sh.wx, sh.wx + 3, sh.zmin, sh.wz + 3, h, C.rgba(shade(wall, 0.5)))
    s.top(sh.xmin, sh.wx + 3, sh.wz, sh.wz + 3, h, C.rgba(shade(wall, 0.5)))
    s.line((sh.wx, 0, sh.wz), (sh.wx, h, sh.wz), C.rgba(shade(wall, 0.6)))
    s.line((sh.wx, h, sh.zmin), (sh.wx, h, sh.wz), E)
    s.line((sh.xmin, h, sh.wz), (sh.wx, h, sh.wz), E)
    s.left(sh.wx, sh.zmin, sh.zmin + 0.5, 0, h, E)
    s.right(sh.wz, sh.xmin, sh.xmin + 0.5, 0, h, E)


def _window(sh, z0, z1, y0, y1, moon, closed=False):
    """A window in the right-hand wall with its curtains. In her room they are
    drawn shut (she keeps the world out), so it looks the same at any hour of
    the day, of an evening or by night; in the wrecked room they hang half
    open and the moon throws the panes onto the floor."""
    s = sh.sheet
    x = sh.wx
    frame = C.CREAM if not sh.night else mix(C.CREAM, C.GREY_DARK, 0.4)
    glass = mix(C.MOON, C.BLUE, 0.55) if moon else (176, 180, 170)
    s.left(x, z0 - 1, z1 + 1, y0 - 1, y1 + 1, C.rgba(shade(frame, LEFT * 1.2)))
    s.left(x, z0, z1, y0, y1, C.rgba(glass))
    mid = (z0 + z1) / 2
    s.left(x, mid - 0.5, mid + 0.5, y0, y1, C.rgba(shade(frame, LEFT * 1.2)))
    s.left(x, z0, z1, (y0 + y1) / 2, (y0 + y1) / 2 + 0.7, C.rgba(shade(frame, LEFT * 1.2)))
    if moon:
        # the moon low in the upper pane and a few clouds
        s.left(x, z0 + 4, z0 + 7, y1 - 7, y1 - 4, C.rgba(C.MOON))
        s.left(x, z1 - 10, z1 - 2, y1 - 5, y1 - 4, C.rgba(mix(glass, C.MOON, 0.4)))
    curtain = (104, 70, 72) if not sh.night else (70, 56, 64)
    if closed:
        # two heavy curtains meeting in the middle, hanging in folds, their
        # hems a little apart at the foot where they fall over the sill
        halves = ((z0 - 4, mid - 0.5), (mid + 0.5, z1 + 4))
    else:
        # curtains drawn half across
        halves = ((z0 - 4, z0 + 5), (z1 - 5, z1 + 4))
    for c0, c1 in halves:
        s.left(x - 1, c0, c1, y0 - 6, y1 + 4, C.rgba(shade(curtain, LEFT * 1.4)))
        for k in range(int(c0) + 2, int(c1), 3):
            s.left(x - 1, k, k + 1, y0 - 6, y1 + 4, C.rgba(shade(curtain, LEFT * 1.05)))
    if closed:
        # where they meet: a deep fold, and the hems parted at the foot
        s.left(x - 1, mid - 0.5, mid + 0.5, y0 - 6, y1 + 4, C.rgba(shade(curtain, LEFT * 0.8)))
        s.poly([(x - 1, y0 - 6, mid - 1.5), (x - 1, y0 - 6, mid + 1.5), (x - 1, y0 + 2, mid)],
               C.rgba(shade(curtain, LEFT * 0.8)))
    s.left(x - 1, z0 - 5, z1 + 5, y1 + 4, y1 + 6, C.rgba(shade(C.WOOD_DARK, LEFT * 1.3)))
    if moon:
        # cold moonlight falling in at about 45 degrees down and toward -x
        light = C.rgba(C.MOON, 46)
        patch = []
        for zz, yy in ((z0 + 0.5, y0), (mid - 1, y0), (mid - 1, y1), (z0 + 0.5, y1)):
            patch.append((x - yy, 0, zz))
        s.poly(patch, light)
        patch = [(x - yy, 0, zz) for zz, yy in ((mid + 1, y0), (z1 - 0.5, y0), (z1 - 0.5, y1),
                                                (mid + 1, y1))]
        s.poly(patch, light)


def _rug(sh, x0, x1, z0, z1, torn=False):
    s = sh.sheet
    col = C.RUG if not sh.night else mix(C.RUG, C.GREY_DARK, 0.4)
    s.top(x0, x1, z0, z1, 0, C.rgba(shade(col, 0.95)))
    s.top(x0 + 2, x1 - 2, z0 + 2, z1 - 2, 0, C.rgba(shade(col, 1.12)))
    s.top(x0 + 4, x1 - 4, z0 + 4, z1 - 4, 0, C.rgba(shade(col, 0.95)))
    if torn:
        s.poly([(x0 + 10, 0, z0), (x0 + 16, 0, z0 + 9), (x0 + 22, 0, z0)],
               C.rgba(C.FLOOR_NIGHT))
        s.line((x1 - 8, 0, z0 + 6), (x1 - 16, 0, z1 - 6), C.rgba(C.BLACK))


def _poster(sh, x0, x1, y0, y1, colours, torn=False):
    s = sh.sheet
    z = sh.wz - 0.2
    s.right(z, x0, x1, y0, y1, C.rgba(colours[0]))
    s.right(z, x0 + 1, x1 - 1, y0 + 1, y1 - 1, C.rgba(colours[1]))
    s.right(z, x0 + 3, x1 - 3, y0 + (y1 - y0) * 0.45, y1 - 3, C.rgba(colours[2]))
    if torn:
        s.poly([(x0 + 4, y0, z), (x1, y0, z), (x1, y0 + 9, z)], C.rgba(shade(C.WALL_NIGHT, 0.85)))


def _scratches(sh, rng, count, on_x_wall, zone):
    s = sh.sheet
    a, b, ylo, yhi = zone
    for _ in range(count):
        p = rng.uniform(a, b)
        y = rng.uniform(ylo, yhi)
        for k in range(3):
            if on_x_wall:
                s.line((sh.wx, y + k * 1.5, p + k * 2), (sh.wx, y - 8 + k * 1.5, p + 4 + k * 2),
                       C.rgba(C.BLACK, 170))
            else:
                s.line((p + k * 2, y + k * 1.5, sh.wz), (p + 4 + k * 2, y - 8 + k * 1.5, sh.wz),
                       C.rgba(C.BLACK, 170))


def _stain(sh, cx, cz, r, colour, alpha, seed):
    rng = random.Random(seed)
    pts = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        rr = r * rng.uniform(0.6, 1.2)
        pts.append((cx + rr * math.cos(a), 0, cz + rr * math.sin(a)))
    sh.sheet.poly(pts, C.rgba(colour, alpha))


def _glow(sh, z, y, radius, colour):
    """A red glow spreading on the right-hand wall (behind the eye), kept on that
    wall: cut at the corner and at the floor."""
    s = sh.sheet
    for k in range(6, 0, -1):
        r = radius * k / 6
        pts = [(sh.wx - 0.1, max(0.0, y + r * 0.8 * math.sin(2 * math.pi * i / 20)),
                min(sh.wz - 0.1, z + r * math.cos(2 * math.pi * i / 20))) for i in range(20)]
        s.poly(pts, C.rgba(colour, 18))


def _litter(sh, rng):
    """Torn paper, a sock and dark drag marks on the night floor."""
    s = sh.sheet
    for _ in range(14):
        x = rng.uniform(30, 150)
        z = rng.uniform(20, 150)
        w, d = rng.uniform(2, 4), rng.uniform(1.5, 3)
        tone = rng.choice([(172, 168, 156), (150, 146, 136), (120, 112, 104)])
        s.top(x, x + w, z, z + d, 0, C.rgba(tone, 230))
    for _ in range(3):
        x = rng.uniform(40, 130)
        z = rng.uniform(30, 140)
        for k in range(4):
            s.line((x + k * 1.5, 0, z), (x + 12 + k * 1.5, 0, z + 18), C.rgba(C.BLACK, 90))
    s.top(58, 62, 44, 46, 0, C.rgba((150, 60, 70)))


def day_room(room) -> Image.Image:
    """Her bedroom, the curtains drawn."""
    sh = Shell(room, night=False)
    rng = random.Random("floor-1")
    _walls(sh)
    _window(sh, 50, 80, 30, 54, moon=False, closed=True)
    _poster(sh, 92, 108, 34, 54, [(60, 60, 70), (130, 140, 160), (90, 110, 140)])
    _poster(sh, 48, 58, 40, 52, [(70, 60, 60), (170, 160, 140), (150, 110, 100)])
    _floor(sh, rng)
    _rug(sh, 88, 142, 84, 136)
    wall_shade(sh)
    furniture_shadows(sh, room)
    return sh.sheet.image


def night_room(room, variant) -> Image.Image:
    """The wrecked room: the same shell, darker, with the moon at the window,
    scratches, stains and a torn poster; variant "3" has the red glow where the
    eye watches, "3-b" the same room after the eye has been covered."""
    sh = Shell(room, night=True)
    rng = random.Random("floor-" + variant)
    _walls(sh)
    _window(sh, 50, 80, 30, 54, moon=True)
    _poster(sh, 92, 108, 34, 54, [(40, 40, 46), (90, 96, 110), (60, 74, 96)], torn=True)
    _scratches(sh, rng, 5, True, (100, 140, 10, 50))
    _scratches(sh, rng, 4, False, (100, 150, 20, 58))
    if variant == "3":
        # Centred on the eye as it shows on this wall (its picture lies over the
        # wall point (wx, 14, 158)).
        _glow(sh, 158, 14, 24, (200, 30, 40))
    _floor(sh, rng)
    _rug(sh, 80, 132, 70, 118, torn=True)
    wall_shade(sh)
    furniture_shadows(sh, room)
    _stain(sh, 60, 60, 8, C.BLOOD, 150, "stain-a")
    _stain(sh, 130, 140, 5, C.BLOOD, 120, "stain-b")
    _stain(sh, 90, 30, 4, C.BLACK, 120, "stain-c")
    _litter(sh, random.Random("litter-" + variant))
    # footprints leading from the closed closet
    for i in range(6):
        fx, fz = 70 - i * 3, 166 - i * 9
        sh.sheet.top(fx, fx + 2, fz, fz + 3, 0, C.rgba(C.BLOOD, 110))
    return sh.sheet.image
