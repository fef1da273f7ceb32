"""The cut-ins that open every fatal ending: one close-up for each night's thing.

Drawn at half size (340 x 240) and doubled to 680 x 480, the size the game shows
beside its black bars. Forms are shaded in a few tones of a restrained palette
with an ordered dither between them; what is wrong with each face (a skull too
long, eyes set unevenly, pupils shrunk to points) carries the fear, not teeth.
"""
from __future__ import annotations

import math
import random

import numpy as np

from . import palette as P
from .canvas import Canvas
from .dither import BAYER, cloud

W, H = 340, 240


def _glow_background(cx=170, cy=120, strength=1.0, hue=(1.0, 0.1, 0.16)) -> Canvas:
    """Black with a dithered red glow behind the middle."""
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    d = np.sqrt(((xx - cx) / 170) ** 2 + ((yy - cy) / 130) ** 2)
    v = np.clip(1.0 - d, 0, 1) ** 1.6 * strength
    steps = 6
    q = np.floor(v * steps + BAYER[yy.astype(int) % 4, xx.astype(int) % 4]) / steps
    rgb = np.dstack([q * 150 * hue[0], q * 150 * hue[1], q * 150 * hue[2]])
    c = Canvas(W, H)
    c.set_array(np.dstack([rgb, np.full((H, W), 255)]))
    return c


def _grain(c: Canvas, seed: int, amount=10):
    rng = np.random.default_rng(seed)
    a = c.array().astype(int)
    n = rng.integers(-amount, amount + 1, size=a.shape[:2])
    a[:, :, :3] = np.clip(a[:, :, :3] + n[..., None], 0, 255)
    c.set_array(a)


# Skin of the things that come at night: near-black with a cold grey sheen,
# five tones from the deepest shadow to the highest light.
SKIN_TONES = np.array([(6, 4, 8), (18, 14, 22), (34, 30, 40), (58, 54, 66), (96, 92, 104)],
                      float)


def _dithered_tones(light: np.ndarray, tones: np.ndarray) -> np.ndarray:
    """Light values 0..1 cut into the tones with an ordered dither between steps."""
    h, w = light.shape
    yy, xx = np.mgrid[0:h, 0:w]
    steps = len(tones) - 1
    v = np.clip(light, 0, 1) * steps
    idx = np.floor(v + BAYER[yy % 4, xx % 4]).astype(int)
    return tones[np.clip(idx, 0, steps)]


def _lit_ellipsoid(cx, cy, rx, ry, tilt, light=(-0.55, -0.65, 0.52), lumps=0.0):
    """Mask and light (0..1) of an upright ellipsoid seen from the front,
    turned by `tilt` radians, lit from the upper left."""
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    dx, dy = xx - cx, yy - cy
    u = (dx * math.cos(tilt) + dy * math.sin(tilt)) / rx
    v = (-dx * math.sin(tilt) + dy * math.cos(tilt)) / ry
    r2 = u * u + v * v
    theta = np.arctan2(v, u)
    # a skull that is not quite round: lumps, a sunken temple, a long jaw
    bound = 1.0 + lumps * (0.07 * np.sin(3 * theta + 0.4) + 0.04 * np.sin(7 * theta + 1.3)
                           - 0.12 * np.exp(-((theta + 2.6) / 0.25) ** 2))
    inside = r2 < bound * bound
    nz = np.sqrt(np.clip(1.0 - r2 / (bound * bound), 0, 1))
    lx, ly, lz = light
    n = math.sqrt(lx * lx + ly * ly + lz * lz)
    lit = np.clip((u * lx + v * ly + nz * lz) / n, 0, 1)
    return inside, lit, u, v


def cutin_tall() -> Canvas:
    """Night one: the thing from behind the door leans in far too close. Its
    head is too long, one eye socket sits lower and larger than the other, the
    pupils are pinpricks, and its jaw hangs open in a narrow dark slot that
    reaches down out of the picture."""
    c = _glow_background(cx=190, cy=80, strength=0.55)
    a = c.array().astype(float)
    # The head, tilted, lit coldly from the upper left, red from behind.
    head, lit, u, v = _lit_ellipsoid(176, 96, 66, 118, -0.16, lumps=1.0)
    # Hollow cheeks: darken bands under the cheekbones.
    lit = lit - 0.35 * np.exp(-(((np.abs(u) - 0.62) / 0.16) ** 2 + ((v - 0.18) / 0.22) ** 2))
    # Sockets: deep pits, the left one lower and larger.
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    sockets = [(146, 86, 19, 15), (210, 74, 14, 11)]
    pit = np.zeros((H, W), bool)
    for sx, sy, rx, ry in sockets:
        d = ((xx - sx) / rx) ** 2 + ((yy - sy) / ry) ** 2
        lit = lit - 0.45 * np.exp(-d * 1.2)
        pit |= d < 0.55
    tones = _dithered_tones(lit, SKIN_TONES)
    a[head, :3] = tones[head]
    a[pit & head, :3] = SKIN_TONES[0]
    # The back light catches the rim of the head on the right.
    edge = head & ~np.roll(head, -3, axis=1) & (xx > 176)
    a[edge, :3] = (128, 28, 40)
    edge2 = head & ~np.roll(head, -5, axis=1) & ~edge & (xx > 186) & (BAYER[yy.astype(int) % 4, xx.astype(int) % 4] < 0.5)
    a[edge2, :3] = (70, 16, 26)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    # Pinprick pupils, each with a faint red ring, looking straight out.
    for (sx, sy, rx, ry), dx in zip(sockets, (2, -1)):
        c.ellipse(sx + dx - 3, sy - 1, sx + dx + 3, sy + 5, (60, 8, 14))
        c.rect(sx + dx - 1, sy + 1, sx + dx + 1, sy + 3, P.BEAST_EYE)
        c.px(sx + dx, sy + 2, P.BEAST_EYE_GLOW)
    # Brow ridge and a cleft where a nose should be.
    c.line([(128, 66), (150, 62), (170, 66)], SKIN_TONES[3].astype(int).tolist(), 2)
    c.line([(196, 58), (214, 54), (228, 58)], SKIN_TONES[3].astype(int).tolist(), 2)
    c.line([(180, 100), (178, 124)], (6, 4, 8), 2)
    # The jaw hangs open: a narrow slot widening downward, wet gums inside,
    # strands stretched across it; no teeth, nothing to soften it.
    slot = [(168, 140), (188, 138), (198, 200), (204, 240), (150, 240), (160, 198)]
    c.poly(slot, (10, 2, 6))
    c.poly([(171, 146), (185, 144), (192, 196), (196, 240), (158, 240), (165, 196)], (44, 6, 14))
    c.poly([(173, 152), (183, 150), (188, 200), (190, 240), (166, 240), (170, 200)], (18, 2, 6))
    for y0, sag, x0, x1 in ((158, 5, 171, 184), (196, 9, 165, 190), (222, 6, 160, 193)):
        pts = [(x0 + (x1 - x0) * t / 8, y0 + sag * math.sin(math.pi * t / 8) + t * 0.4)
               for t in range(9)]
        c.line(pts, (150, 140, 150), 1)
    c.line([(168, 140), (160, 198), (150, 240)], (96, 90, 104), 1)
    _grain(c, 1, amount=8)
    return c


ROT_TONES = np.array([(10, 12, 8), (30, 34, 22), (54, 60, 38), (86, 92, 58), (124, 128, 84)],
                     float)


def cutin_gas() -> Canvas:
    """Night two: it comes out of the foul haze. The same long skull as on the
    first night, but rotting: the skin gone the colour of the gas, opened in
    dark sores across the cheek, the eyes dull yellow points, black fluid
    running from the chin; curls of the haze drift across its face."""
    c = _glow_background(cx=150, cy=110, strength=0.35, hue=(0.5, 0.55, 0.25))
    back = cloud(W, H, [(50 + 60 * k, 60 + 60 * (k % 3), 60, 40) for k in range(6)],
                 (96, 104, 58), (50, 56, 32), levels=(0.3, 0.55, 0.8))
    ba = back.array()
    ba[:, :, 3] = (ba[:, :, 3] * 0.55).astype("uint8")
    back.set_array(ba)
    c.paste(back, 0, 0)
    a = c.array().astype(float)
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    head, lit, u, v = _lit_ellipsoid(150, 104, 58, 108, 0.42, light=(0.6, -0.6, 0.5), lumps=1.0)
    sr = np.random.default_rng(77)
    sores = np.zeros((H, W), bool)
    for _ in range(9):
        sx, sy = 120 + sr.uniform(-30, 40), 90 + sr.uniform(-20, 70)
        r = sr.uniform(3, 8)
        d = ((xx - sx) ** 2 + (yy - sy) ** 2) / (r * r)
        lit = lit - 0.3 * np.exp(-d)
        sores |= d < 0.35
    sockets = [(124, 80, 15, 10), (176, 100, 12, 9)]
    pit = np.zeros((H, W), bool)
    for sx, sy, rx, ry in sockets:
        d = ((xx - sx) / rx) ** 2 + ((yy - sy) / ry) ** 2
        lit = lit - 0.5 * np.exp(-d * 1.3)
        pit |= d < 0.5
    tones = _dithered_tones(lit, ROT_TONES)
    a[head, :3] = tones[head]
    a[(sores | pit) & head, :3] = (12, 6, 8)
    edge = (head & ~np.roll(head, 3, axis=1) & (xx < 150) & (yy < 150)
            & (BAYER[yy.astype(int) % 4, xx.astype(int) % 4] < 0.7))
    a[edge, :3] = (120, 126, 80)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    for sx, sy, _, _ in sockets:
        c.rect(sx - 1, sy, sx + 1, sy + 2, (206, 186, 80))
        c.px(sx, sy + 1, (255, 240, 150))
    # A lipless mouth, sagging open, and what runs out of it.
    c.poly([(150, 150), (186, 160), (190, 172), (150, 168)], (8, 4, 6))
    c.line([(152, 152), (186, 161)], (70, 74, 46))
    dr = random.Random(5)
    for k in range(6):
        x = 150 + k * 7 + dr.randint(-2, 2)
        y0 = 166 + k
        c.line([(x, y0), (x + dr.randint(-2, 2), y0 + dr.randint(20, 70))], (8, 6, 8), 2)
    # Curls of haze drifting across the face and in front of everything.
    front = cloud(W, H, [(30 + 70 * k, 170 + 30 * (k % 2), 70, 30) for k in range(5)]
                  + [(210, 70, 50, 22), (90, 130, 40, 16)],
                  (120, 126, 74), (68, 74, 42), levels=(0.35, 0.6, 0.85))
    fa = front.array()
    fa[:, :, 3] = (fa[:, :, 3] * 0.55).astype("uint8")
    front.set_array(fa)
    c.paste(front, 0, 0)
    _grain(c, 2, amount=8)
    return c


def cutin_crawler() -> Canvas:
    """Night four: it hangs head down from the ceiling right above the viewer.
    The face is upside down, chin at the top, the eyes below a thin cut of a
    mouth; its long black hair falls straight down past them to the floor."""
    c = _glow_background(cx=170, cy=200, strength=0.45)
    a = c.array().astype(float)
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    # The neck comes down from the dark above; the head hangs upside down.
    head, lit, u, v = _lit_ellipsoid(170, 70, 52, 90, math.pi + 0.08,
                                     light=(-0.5, 0.7, 0.5), lumps=1.0)
    sockets = [(146, 104, 13, 11), (194, 100, 13, 11)]
    pit = np.zeros((H, W), bool)
    for sx, sy, rx, ry in sockets:
        d = ((xx - sx) / rx) ** 2 + ((yy - sy) / ry) ** 2
        lit = lit - 0.5 * np.exp(-d * 1.2)
        pit |= d < 0.5
    tones = _dithered_tones(lit, SKIN_TONES)
    a[head, :3] = tones[head]
    a[pit & head, :3] = SKIN_TONES[0]
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    # Whites showing all round a pinprick, the lower lids (now above) red.
    for sx, sy, _, _ in sockets:
        c.ellipse(sx - 6, sy - 2, sx + 6, sy + 3, (118, 110, 108))
        c.ellipse(sx - 6, sy, sx + 6, sy + 3, (92, 84, 84))
        c.rect(sx - 1, sy, sx + 1, sy + 1, (120, 24, 30))
        c.px(sx, sy, (2, 0, 2))
        c.line([(sx - 5, sy - 3), (sx + 5, sy - 3)], (120, 30, 40))
    # The mouth above the eyes: a thin upturned cut, which is a frown the right
    # way up and a smile this way.
    c.line([(148, 60), (160, 56), (180, 56), (192, 60)], (10, 2, 6), 2)
    c.line([(154, 58), (186, 58)], (80, 16, 24))
    # Hair from the crown at the bottom of the head, straight down.
    hr = random.Random(9)
    for k in range(70):
        x0 = 124 + k * 1.35 + hr.uniform(-1, 1)
        y0 = 132 + 24 * math.sin(math.pi * (x0 - 124) / 94)
        x1 = x0 + hr.uniform(-10, 10) + (x0 - 170) * 0.5
        c.line([(x0, y0), ((x0 + x1) / 2, y0 + 40), (x1, 240)],
               (6, 4, 8) if k % 3 else (30, 24, 34), 1)
    _grain(c, 3, amount=8)
    return c


def cutin_maw() -> Canvas:
    """Night three: the closed closet, seen from a hand's breadth away. Its two
    doors have parted by a finger's width, and in the dark of the crack a slice
    of a grey face is pressed against the gap: one eye, wide open, pinprick
    pupil, wet red lower lid, and a few black hairs caught in the door."""
    c = Canvas(W, H)
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    # The doors: pale wood in the dark, lit from the crack outward a little.
    wood = np.array([(14, 12, 12), (30, 26, 24), (52, 46, 40), (80, 72, 62), (112, 102, 88)],
                    float)
    grain = 0.06 * np.sin(xx * 0.9 + np.sin(yy * 0.05) * 3)
    light = 0.62 - np.abs(xx - 168) / 420.0 - np.abs(yy - 110) / 520.0 + grain
    door = _dithered_tones(light, wood)
    a = np.zeros((H, W, 4), float)
    a[:, :, :3] = door
    a[:, :, 3] = 255
    # Panel mouldings on each door and the scratches of something inside.
    for x0, x1 in ((30, 140), (196, 310)):
        for y0, y1 in ((18, 104), (126, 226)):
            a[y0:y1, x0:x0 + 2, :3] *= 0.55
            a[y0:y0 + 2, x0:x1, :3] *= 0.55
            a[y0:y1, x1 - 2:x1, :3] = np.minimum(a[y0:y1, x1 - 2:x1, :3] * 1.25, 255)
            a[y1 - 2:y1, x0:x1, :3] = np.minimum(a[y1 - 2:y1, x0:x1, :3] * 1.25, 255)
    rng = np.random.default_rng(33)
    for _ in range(9):
        x = int(rng.integers(120, 150))
        y = int(rng.integers(120, 200))
        for k in range(int(rng.integers(14, 30))):
            a[min(H - 1, y + k), max(0, x - k // 3), :3] = (20, 14, 14)
    # The crack: black, widening toward the middle.
    half = 3 + 7 * np.exp(-((yy - 100) / 70.0) ** 2)
    crack = np.abs(xx - 168) < half
    a[crack, :3] = (4, 3, 5)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    # The face in the crack: grey skin, only as wide as the gap lets it show.
    face = Canvas(W, H)
    fa = face.array().astype(float)
    head, lit, u, v = _lit_ellipsoid(170, 106, 40, 64, 0.05, light=(0.4, -0.5, 0.75))
    tones = _dithered_tones(lit * 0.9, np.array([(20, 18, 22), (50, 48, 54), (86, 84, 88),
                                                 (128, 124, 124), (168, 162, 158)], float))
    shown = head & crack
    fa[shown, :3] = tones[shown]
    fa[shown, 3] = 255
    face.set_array(np.clip(fa, 0, 255).astype("uint8"))
    c.paste(face, 0, 0)
    # One eye in the gap, far too wide: white all round, a pinprick pupil.
    ex, ey = 169, 92
    c.ellipse(ex - 9, ey - 7, ex + 9, ey + 8, (14, 10, 12))
    c.ellipse(ex - 8, ey - 6, ex + 8, ey + 7, (196, 188, 180))
    c.ellipse(ex - 8, ey - 6, ex + 8, ey - 3, (150, 142, 138))
    c.ellipse(ex - 4, ey - 3, ex + 3, ey + 4, (60, 44, 40))
    c.ellipse(ex - 3, ey - 2, ex + 2, ey + 3, (92, 70, 58))
    c.px(ex - 1, ey, (2, 0, 2))
    c.px(ex - 3, ey - 2, (220, 214, 206))
    c.line([(ex - 7, ey + 7), (ex + 7, ey + 7)], (150, 40, 48))
    for k, d in ((-7, 1), (6, -1)):
        c.line([(ex + k, ey), (ex + k + 2 * d, ey + 1), (ex + k + 3 * d, ey - 1)], (160, 60, 66))
    # The cheek below, and the corner of a mouth pulled too far down.
    c.line([(162, 140), (166, 150), (171, 162)], (12, 6, 8), 2)
    c.line([(166, 150), (168, 156)], (90, 20, 28))
    # Hair caught in the door, hanging out of the crack on both sides.
    hr = random.Random(3)
    for k in range(11):
        x = 160 + hr.randint(-2, 18)
        y0 = 40 + hr.randint(0, 140)
        side = -1 if x < 168 else 1
        pts = [(x, y0)]
        for j in range(1, 6):
            pts.append((x + side * j * hr.uniform(1.5, 3.5), y0 + j * hr.uniform(5, 9)))
        c.line(pts, (10, 8, 12), 1)
    # Dark shadow gathered at the frame's edges.
    a = c.array().astype(float)
    d = np.sqrt(((xx - 168) / 200.0) ** 2 + ((yy - 110) / 150.0) ** 2)
    keep = np.clip(1.25 - d, 0, 1)
    steps = np.floor(keep * 5 + BAYER[yy.astype(int) % 4, xx.astype(int) % 4]) / 5
    a[:, :, :3] *= np.clip(steps, 0, 1)[..., None]
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    _grain(c, 4, amount=7)
    return c


def cutin_veil() -> Canvas:
    """Night five: the eye in the wall, close enough to fill the picture. The
    plaster has split open round it like lips; the white is grey and veined,
    the iris a dull rust, the pupil shrunk to a point, and it is looking at you."""
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    # Cracked plaster, a cold light from above.
    plaster = np.array([(10, 10, 12), (30, 30, 32), (54, 52, 52), (82, 78, 76), (112, 106, 100)],
                       float)
    rng = np.random.default_rng(55)
    noise = rng.normal(0, 0.05, (H, W))
    light = 0.78 - yy / 420.0 - np.abs(xx - 170) / 520.0 + noise
    a = np.zeros((H, W, 4), float)
    a[:, :, :3] = _dithered_tones(light, plaster)
    a[:, :, 3] = 255
    c = Canvas(W, H)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    cr = random.Random(12)
    for k in range(14):
        ang = cr.uniform(0, 2 * math.pi)
        x, y = 170 + math.cos(ang) * 92, 118 + math.sin(ang) * 54
        pts = [(x, y)]
        for _ in range(cr.randint(3, 6)):
            ang += cr.uniform(-0.6, 0.6)
            x, y = x + math.cos(ang) * cr.uniform(8, 20), y + math.sin(ang) * cr.uniform(6, 14)
            pts.append((x, y))
        c.line(pts, (16, 14, 16), 1)
    # The split in the wall: torn edges, dark flesh inside.
    def almond(cx, cy, rx, top, bottom, jag, seed):
        jr = random.Random(seed)
        pts = []
        for k in range(49):
            t = k / 48
            x = cx - rx + 2 * rx * t
            h = math.sin(math.pi * t) ** 0.8
            pts.append((x, cy - top * h + jr.uniform(-jag, jag)))
        for k in range(48, -1, -1):
            t = k / 48
            x = cx - rx + 2 * rx * t
            h = math.sin(math.pi * t) ** 0.9
            pts.append((x, cy + bottom * h + jr.uniform(-jag, jag)))
        return pts

    c.poly(almond(172, 122, 116, 58, 52, 3.0, 1), (20, 6, 10))
    c.poly(almond(172, 121, 104, 48, 44, 1.5, 2), (86, 24, 34))
    # The eyeball: grey-white, shaded round, bloodshot toward the corners.
    ball = Canvas(W, H)
    head, lit, u, v = _lit_ellipsoid(172, 121, 98, 46, 0.0, light=(-0.3, -0.7, 0.65))
    whites = np.array([(60, 50, 54), (118, 106, 106), (168, 158, 152), (200, 192, 184),
                       (222, 216, 208)], float)
    ba = ball.array().astype(float)
    tone = _dithered_tones(lit, whites)
    inner = np.zeros((H, W), bool)
    from PIL import Image, ImageDraw
    m = Image.new("L", (W, H), 0)
    ImageDraw.Draw(m).polygon(almond(172, 121, 96, 40, 38, 0.0, 3), fill=255)
    inner = np.array(m) > 0
    ba[inner, :3] = tone[inner]
    ba[inner, 3] = 255
    ball.set_array(np.clip(ba, 0, 255).astype("uint8"))
    c.paste(ball, 0, 0)
    vr = random.Random(21)
    for k in range(16):
        side = -1 if k % 2 else 1
        x = 172 + side * vr.uniform(60, 92)
        y = 121 + vr.uniform(-18, 18)
        pts = [(x, y)]
        for _ in range(4):
            x -= side * vr.uniform(5, 11)
            y += vr.uniform(-4, 4)
            pts.append((x, y))
        c.line(pts, (150, 40, 48) if k % 3 else (110, 24, 34), 1)
    # Iris and pupil, turned a little toward the viewer's left.
    ix, iy = 164, 120
    c.ellipse(ix - 31, iy - 31, ix + 31, iy + 31, (26, 10, 12))
    c.ellipse(ix - 29, iy - 29, ix + 29, iy + 29, (96, 40, 30))
    ir = random.Random(8)
    for k in range(60):
        ang = ir.uniform(0, 2 * math.pi)
        r0, r1 = ir.uniform(7, 12), ir.uniform(18, 28)
        col = ((132, 62, 40), (70, 26, 22), (110, 50, 34))[k % 3]
        c.line([(ix + math.cos(ang) * r0, iy + math.sin(ang) * r0),
                (ix + math.cos(ang + 0.1) * r1, iy + math.sin(ang + 0.1) * r1)], col, 1)
    c.ellipse(ix - 5, iy - 5, ix + 5, iy + 5, (56, 20, 18))
    c.ellipse(ix - 2, iy - 2, ix + 2, iy + 2, (2, 0, 2))
    c.rect(ix - 16, iy - 18, ix - 12, iy - 15, (232, 226, 220))
    # The lid's shadow across the top of the ball, and wet along the lower rim.
    a = c.array().astype(float)
    shade = (inner & (yy < 94 + (np.abs(xx - 170) / 4.0))
             & (BAYER[yy.astype(int) % 4, xx.astype(int) % 4] < 0.6))
    a[shade, :3] *= 0.45
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    c.line([(110, 150), (140, 157), (172, 159), (204, 157), (234, 150)], (190, 200, 210), 1)
    _grain(c, 5, amount=7)
    return c


MAKERS = (cutin_tall, cutin_gas, cutin_crawler, cutin_maw, cutin_veil)
