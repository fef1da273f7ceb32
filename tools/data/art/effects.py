"""Blood, gas, the bath, the cut-ins and the figures of the fatal endings."""
from __future__ import annotations

import math
import random
from pathlib import Path

import numpy as np

from . import enemies
from . import palette as P
from .canvas import Canvas, save_sheet
from .dither import BAYER, cloud
from .figure import Pose, _limb, draw_girl, finish


def _dither_disc(c: Canvas, cx, cy, rx, ry, color, density, rng):
    """A soft-edged blob made of scattered pixels, denser in the middle."""
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d <= 1 and rng.random() < density * (1 - d * 0.7):
                c.px(x, y, color)


# --- Blood over the portrait, the gas clouds, the quiet reaction -----------------------------

def _splat(c: Canvas, rng: random.Random, x, y, r, spray=(1.0, -0.5)):
    """An uneven splash: a clot of overlapping drops and a trail of droplets thrown along
    `spray`."""
    for _ in range(5):
        ox, oy = rng.uniform(-r * 0.6, r * 0.6), rng.uniform(-r * 0.6, r * 0.6)
        rr = rng.uniform(r * 0.4, r * 0.8)
        c.ellipse(x + ox - rr, y + oy - rr, x + ox + rr, y + oy + rr, P.BLOOD_DARK)
    c.ellipse(x - r * 0.4, y - r * 0.4, x + r * 0.3, y + r * 0.3, P.BLOOD)
    for k in range(rng.randint(3, 6)):
        t = rng.uniform(1.3, 2.8)
        dx = spray[0] * r * t + rng.uniform(-r * 0.5, r * 0.5)
        dy = spray[1] * r * t + rng.uniform(-r * 0.5, r * 0.5)
        size = max(0, int(r * 0.3 / t))
        c.rect(x + dx, y + dy, x + dx + size, y + dy + size, P.BLOOD_DARK if k % 2 else P.BLOOD)


def blood_frames():
    """Blood thrown across her picture by a slash, then running down it; no loop, the
    last frame stays."""
    rng = random.Random(7)
    n = 150
    splats = []
    # Along the slash: from lower left to upper right, bigger in the middle.
    for k in range(9):
        t = k / 8
        x = 18 + t * 114 + rng.uniform(-6, 6)
        y = 118 - t * 92 + rng.uniform(-8, 8)
        splats.append((x, y, 3 + 5 * math.sin(t * math.pi) + rng.uniform(0, 2)))
    for _ in range(7):
        splats.append((rng.uniform(10, 140), rng.uniform(10, 130), rng.uniform(1.5, 3)))
    drips = [(x, y + r * 0.5, rng.uniform(0.6, 1.0)) for x, y, r in splats if r > 4]
    # The blood stays on her picture: it is cut to the shape every portrait
    # shares (hair, face and shoulders), above the rows where the picture fades
    # out over the talk window.
    from .portraits import Face, portrait_small
    shape = np.ones((n, n), bool)
    for outfit in ("n", "u"):
        shape &= portrait_small(outfit, Face()).array()[:, :, 3] == 255
    shape[n - 18:, :] = False
    bottom = np.where(shape.any(axis=1))[0].max()
    frames = []
    for k in range(10):
        c = Canvas(n, n)
        if k == 0:
            # A red flash over the whole picture, thinning toward the edges.
            yy, xx = np.mgrid[0:n, 0:n]
            d = np.sqrt(((xx - 75) / 75.0) ** 2 + ((yy - 75) / 75.0) ** 2)
            on = BAYER[yy % 4, xx % 4] < np.clip(0.9 - d * 0.7, 0, 1)
            a = np.zeros((n, n, 4), np.uint8)
            a[on] = (170, 0, 16, 130)
            c.set_array(a)
        shown = splats[: 3 + k * 2] if k < 5 else splats
        srng = random.Random(11)
        for x, y, r in shown:
            _splat(c, srng, x, y, r * (0.7 if k == 0 else 1.0))
        if k >= 2:
            for x, y, speed in drips:
                end = min(bottom - 2, y + int((k - 1) * 7 * speed))
                c.rect(x - 1, y, x, end, P.BLOOD_DARK)
                c.rect(x - 1, y, x - 1, end, P.BLOOD)
                c.ellipse(x - 2, end - 1, x + 1, end + 2, P.BLOOD_DARK)
        a = c.array()
        a[~shape, 3] = 0
        c.set_array(a)
        frames.append(c.scaled(2))
    return frames, [2, 3, 3, 4, 5, 6, 8, 10, 12, 20]


def gas_frames():
    """A drifting puff of foul air; it swells and rolls over itself in six steps."""
    frames = []
    for k in range(6):
        ph = k / 6.0 * 2 * math.pi
        blobs = [(32 + 14 * math.cos(ph + j * 1.3), 20 + 6 * math.sin(ph + j * 1.7),
                  7 + 2 * math.sin(ph + j), 6 + math.cos(ph * 2 + j)) for j in range(7)]
        blobs.append((32, 21, 14, 8))
        frames.append(cloud(64, 40, blobs, (150, 150, 110), (90, 96, 62)))
    return frames, [8] * 6


def silent_frames():
    frames = []
    for k in range(4):
        c = Canvas(18, 12)
        c.ellipse(0, 0, 17, 11, P.UI_RIM)
        c.ellipse(1, 1, 16, 10, P.UI_DARK)
        for d in range(min(k, 3)):
            c.rect(4 + 4 * d, 6, 5 + 4 * d, 7, P.UI_TEXT)
        frames.append(c)
    return frames, [12, 12, 12, 30]


# --- The bath -------------------------------------------------------------------------------

def bath_frames():
    """Her bath: tiles, the tub, her head and bare shoulders, hair on the water, steam."""
    frames = []
    for k in range(4):
        c = Canvas(150, 100)
        c.rect(0, 0, 149, 99, (54, 66, 78))
        for y in range(0, 62, 10):
            c.line([(0, y), (149, y)], (42, 52, 62))
        for x in range(0, 150, 10):
            c.line([(x, 0), (x, 61)], (42, 52, 62))
        c.rect(0, 62, 149, 99, (40, 48, 58))
        c.ellipse(14, 48, 136, 96, (176, 180, 186))
        c.ellipse(20, 52, 130, 84, (92, 128, 150))
        c.ellipse(24, 58, 126, 84, (110, 146, 168))
        fig = Canvas(150, 100)
        # Bare shoulders and the back of her head, seen from behind.
        fig.ellipse(58, 54, 90, 68, P.SKIN)
        fig.ellipse(78, 56, 90, 66, P.SKIN_SHADE)
        fig.ellipse(64, 34, 84, 56, P.HAIR)
        fig.ellipse(66, 36, 76, 44, P.HAIR_LIGHT)
        fig.px(69, 38, P.HAIR_SHINE)
        fig.px(70, 38, P.HAIR_SHINE)
        fig.rect(66, 50, 82, 60, P.HAIR)
        a = fig.array()
        a[62:, :, :] = 0
        fig.set_array(a)
        fig.outline()
        c.paste(fig, 0, 0)
        # The water line, her hair spreading on it, small ripples moving out.
        c.rect(50, 62, 98, 63, (110, 146, 168))
        for j in range(3):
            r = 20 + ((k * 4 + j * 9) % 24)
            c.line([(74 - r, 64 + j), (74 - r + 6, 64 + j)], (170, 200, 214))
            c.line([(74 + r - 6, 65 - j % 2), (74 + r, 65 - j % 2)], (170, 200, 214))
        ph = k / 4.0 * 2 * math.pi
        steam = cloud(150, 60, [(30 + 20 * j + 6 * math.sin(ph + j), 40 - 12 * ((j + k) % 3),
                                 12, 9) for j in range(6)],
                      (230, 234, 240), (200, 210, 220), levels=(0.3, 0.6, 0.9))
        a = steam.array()
        a[:, :, 3] = (a[:, :, 3] * 0.5).astype("uint8")
        steam.set_array(a)
        c.paste(steam, 0, 0)
        frames.append(c)
    return frames, [12, 12, 12, 12]


# --- Figures of the fatal endings, standing in the room --------------------------------------

def _girl_hanging(c: Canvas, hx, hy, kick):
    pose = Pose(head=(hx, hy), neck=(hx + 1, hy + 8), hip=(hx + 2, hy + 18),
                arms=[[(hx + 5, hy + 9), (hx + 6, hy + 15), (hx + 5, hy + 20)],
                      [(hx - 3, hy + 9), (hx - 6, hy + 4), (hx - 4, hy - 2)]],
                legs=[[(hx + 3, hy + 18), (hx + 4 + kick, hy + 25), (hx + 4 + kick, hy + 31)],
                      [(hx, hy + 18), (hx - 1 - kick, hy + 25), (hx - 2 - kick, hy + 31)]],
                view="front", face="pain", feet="down", hair=0.9, hair_dx=kick)
    draw_girl(c, pose, "n")


def fatal_grab(phase: int, night: int = 1) -> Canvas:
    """The tall one has pulled her out of her hiding place and holds her up."""
    c = Canvas(155, 104)
    fx, fy = 67, 100
    kick = [0, 2, -1, 1][phase]
    body = Canvas(155, 104)
    # The monster, leaning over her; all of it stays within the 70 rows above the floor
    # point that the view shows when it centres on the figure.
    hip = (fx + 8, 74)
    neck = (fx + 2, 46)
    head = (fx - 6, 40)
    for off in (-4, 4):
        _limb(body, [(hip[0] + off, hip[1]), (hip[0] + off * 2, 88), (hip[0] + off * 2, fy)],
              P.BEAST_MID, 5)
    body.poly([(neck[0] - 10, neck[1]), (neck[0] + 10, neck[1]), (hip[0] + 6, hip[1]),
               (hip[0] - 6, hip[1])], P.BEAST)
    body.poly([(neck[0] - 9, neck[1] + 2), (neck[0] - 4, neck[1] + 2), (hip[0] - 3, hip[1]),
               (hip[0] - 5, hip[1])], P.BEAST_MID)
    _limb(body, [(neck[0] + 8, neck[1] + 4), (fx + 20, 66), (fx + 18, 82)], P.BEAST_MID, 4)
    _limb(body, [(neck[0] - 8, neck[1] + 4), (fx - 18, 46), (fx - 26, 43 + kick // 2)],
          P.BEAST_MID, 4)
    body.line([neck, head], P.BEAST, width=6)
    body.ellipse(head[0] - 9, head[1] - 10, head[0] + 8, head[1] + 8, P.BEAST)
    body.ellipse(head[0] - 8, head[1] - 9, head[0] - 2, head[1] - 3, P.BEAST_MID)
    for ex in (head[0] - 6, head[0] - 1):
        body.px(ex, head[1], P.BEAST_EYE_GLOW)
        body.px(ex + 1, head[1], P.BEAST_EYE)
    body.line([(head[0] - 7, head[1] + 4), (head[0] + 1, head[1] + 5)], P.BLOOD)
    body.outline(P.BLACK)
    c.ellipse(fx - 26, fy - 4, fx + 30, fy + 3, (0, 0, 0, 100))
    c.paste(body, 0, 0)
    girl = Canvas(155, 104)
    _girl_hanging(girl, fx - 32, 43 + kick // 2, kick)
    girl.outline()
    c.paste(girl, 0, 0)
    # Drops falling to the floor under her.
    for k in range(3):
        y = 80 + ((phase * 7 + k * 9) % 18)
        c.rect(fx - 30 + k * 3, y, fx - 30 + k * 3, y + 1, P.BLOOD)
    c.ellipse(fx - 38, fy - 3, fx - 22, fy + 1, P.BLOOD_DARK)
    return c


def fatal_box(phase: int, torn: bool) -> Canvas:
    """The cardboard box crushed in, the tall one's arm buried in it to the shoulder."""
    c = Canvas(178, 126)
    fx, fy = 89, 121
    box = (139, 118, 84) if not torn else (112, 92, 66)
    box_s = (104, 86, 60) if not torn else (82, 66, 48)
    # An isometric box with its lid torn open.
    c.poly([(fx - 34, fy - 18), (fx, fy), (fx, fy - 26), (fx - 34, fy - 44)], box_s)
    c.poly([(fx, fy), (fx + 34, fy - 18), (fx + 34, fy - 44), (fx, fy - 26)], box)
    c.poly([(fx - 34, fy - 44), (fx, fy - 26), (fx + 34, fy - 44), (fx, fy - 62)], (30, 22, 20))
    c.poly([(fx - 34, fy - 44), (fx - 44, fy - 58), (fx - 12, fy - 70), (fx, fy - 62)], box)
    c.poly([(fx + 34, fy - 44), (fx + 48, fy - 54), (fx + 20, fy - 68), (fx, fy - 62)], box_s)
    c.outline()
    mon = Canvas(178, 126)
    sway = [0, 1, 2, 1][phase]
    hip = (fx + 34, 86)
    neck = (fx + 12, 64 + sway)
    for off in (-4, 6):
        _limb(mon, [(hip[0] + off, hip[1]), (hip[0] + off + 6, 96), (hip[0] + off + 10, 104)],
              P.BEAST_MID, 5)
    mon.poly([(neck[0] - 9, neck[1]), (neck[0] + 11, neck[1] - 2), (hip[0] + 7, hip[1]),
              (hip[0] - 5, hip[1])], P.BEAST)
    _limb(mon, [(neck[0] - 4, neck[1] + 6), (fx - 4, 66 + sway), (fx - 6, 80)], P.BEAST, 5)
    mon.ellipse(neck[0] - 18, neck[1] - 14, neck[0] - 2, neck[1] + 2, P.BEAST)
    mon.px(neck[0] - 14, neck[1] - 6, P.BEAST_EYE_GLOW)
    mon.px(neck[0] - 9, neck[1] - 6, P.BEAST_EYE_GLOW)
    mon.outline(P.BLACK)
    c.paste(mon, 0, 0)
    # Her hand hangs over the rim; red seeps down the side.
    c.rect(fx - 22, fy - 48, fx - 19, fy - 44, P.SKIN)
    c.line([(fx - 21, fy - 44), (fx - 21, fy - 40 + phase)], P.SKIN_SHADE)
    for k, x in enumerate((fx - 12, fx - 4, fx + 8)):
        c.line([(x, fy - 26 + abs(x - fx) // 2), (x, fy - 14 + 3 * ((phase + k) % 3))], P.BLOOD)
    c.ellipse(fx - 20, fy - 2, fx + 24, fy + 4, P.BLOOD_DARK)
    return c


def fatal_bed(phase: int, torn: bool) -> Canvas:
    """The bed: the tall one kneels on it, dragging something from underneath."""
    c = Canvas(142, 108)
    fx, fy = 71, 103
    frame = (96, 72, 60) if not torn else (70, 52, 44)
    sheet = (190, 186, 196) if not torn else (140, 128, 134)
    c.poly([(fx - 60, fy - 30), (fx - 10, fy - 5), (fx - 10, fy - 16), (fx - 60, fy - 41)], frame)
    c.poly([(fx - 10, fy - 5), (fx + 50, fy - 35), (fx + 50, fy - 46), (fx - 10, fy - 16)],
           (120, 90, 74) if not torn else (86, 64, 52))
    c.poly([(fx - 60, fy - 41), (fx - 10, fy - 16), (fx + 50, fy - 46), (fx, fy - 71)], sheet)
    if torn:
        for k in range(4):
            c.line([(fx - 30 + 12 * k, fy - 48 + 3 * k), (fx - 20 + 12 * k, fy - 30 + 3 * k)],
                   (60, 40, 44), width=2)
    c.outline()
    mon = Canvas(142, 108)
    sway = [0, 1, 2, 1][phase]
    neck = (fx + 10, 46 + sway)
    hip = (fx + 22, 66)
    mon.poly([(neck[0] - 10, neck[1]), (neck[0] + 10, neck[1]), (hip[0] + 6, hip[1]),
              (hip[0] - 6, hip[1])], P.BEAST)
    for off in (-5, 5):
        _limb(mon, [(hip[0] + off, hip[1]), (hip[0] + off - 8, hip[1] + 10),
                    (hip[0] + off + 4, hip[1] + 16)], P.BEAST_MID, 5)
    _limb(mon, [(neck[0] - 6, neck[1] + 6), (fx - 20, 60), (fx - 34, 84 + sway)], P.BEAST, 5)
    _limb(mon, [(neck[0] + 6, neck[1] + 6), (fx + 30, 60), (fx + 36, 72)], P.BEAST_MID, 4)
    mon.ellipse(neck[0] - 16, neck[1] - 14, neck[0], neck[1] + 2, P.BEAST)
    mon.px(neck[0] - 12, neck[1] - 6, P.BEAST_EYE_GLOW)
    mon.px(neck[0] - 7, neck[1] - 6, P.BEAST_EYE_GLOW)
    mon.outline(P.BLACK)
    c.paste(mon, 0, 0)
    # Her hand and long hair spill out from under the bed into the claw's reach.
    c.ellipse(fx - 46, fy - 14, fx - 30, fy - 6, P.HAIR)
    c.rect(fx - 38, fy - 8, fx - 36, fy - 6, P.SKIN)
    c.ellipse(fx - 50, fy - 6, fx - 16, fy + 2, P.BLOOD_DARK)
    return c


def fatal_closet_gap(phase: int) -> Canvas:
    """Hunched over her in a corner, its back to the room; only her feet show."""
    c = Canvas(74, 70)
    fx, fy = 37, 65
    heave = [0, 1, 2, 1][phase]
    legs = Canvas(74, 70)
    _limb(legs, [(fx - 10, fy - 6), (fx - 16, fy - 3), (fx - 22, fy - 1)], P.PJ, 3)
    _limb(legs, [(fx - 9, fy - 3), (fx - 14, fy), (fx - 20, fy + 2)], P.PJ_SHADE, 3)
    legs.rect(fx - 25, fy - 2, fx - 22, fy, P.SOCKS)
    legs.outline()
    c.ellipse(fx - 22, fy - 4, fx + 18, fy + 3, P.BLOOD_DARK)
    c.paste(legs, 0, 0)
    m = Canvas(74, 70)
    m.ellipse(fx - 14, 18 + heave, fx + 18, fy - 4, P.BEAST)
    m.ellipse(fx - 8, 22 + heave, fx + 4, 40 + heave, P.BEAST_MID)
    for k in range(5):
        m.px(fx - 6 + 4 * k, 20 + heave + abs(2 - k), P.BEAST_EDGE)
    m.ellipse(fx + 6, 10 + heave, fx + 20, 26 + heave, P.BEAST)
    _limb(m, [(fx - 10, 34), (fx - 20, 46), (fx - 16, 56)], P.BEAST, 4)
    m.outline(P.BLACK)
    c.paste(m, 0, 0)
    return c


def fatal_closet_burst(phase: int) -> Canvas:
    """The eater bursting out through the closet doors, her legs kicking from its mouth."""
    c = Canvas(144, 118)
    fx, fy = 72, 114
    door = (96, 74, 62)
    swing = [0, 2, 1, 3][phase]
    # A door flung open toward the room.
    c.poly([(fx - 28, fy - 66), (fx - 42 - swing, fy - 60), (fx - 42 - swing, fy - 6),
            (fx - 28, fy - 10)], door)
    c.line([(fx - 38 - swing, fy - 36), (fx - 38 - swing, fy - 32)], (180, 160, 120))
    c.outline()
    bite = [0, 1, 2, 1][phase]
    e = Canvas(144, 118)
    body = (fx + 4, 79)
    e.ellipse(body[0] - 26, body[1] - 34, body[0] + 26, body[1] + 30, P.BEAST_MID)
    e.ellipse(body[0] - 22, body[1] - 30, body[0] + 6, body[1] - 4, P.BEAST_EDGE)
    e.ellipse(body[0] - 20, body[1] - 28, body[0] + 10, body[1] + 8, P.BEAST_MID)
    e.ellipse(body[0] - 12, body[1] - 14 - bite, body[0] + 8, body[1] + 16 + bite, P.BLOOD_DARK)
    e.ellipse(body[0] - 8, body[1] - 10 - bite, body[0] + 4, body[1] + 12 + bite, P.BLACK)
    rng = random.Random(4)
    for k in range(-10, 14, 3):
        ln = rng.randint(2, 4)
        e.line([(body[0] - 10, body[1] + k), (body[0] - 10 + ln, body[1] + k + 1)],
               (214, 206, 190))
        e.line([(body[0] + 6, body[1] + k + 1), (body[0] + 6 - ln, body[1] + k + 2)],
               (190, 180, 166))
    for ex, ey in ((-14, -22), (4, -24), (-4, -27)):
        e.px(body[0] + ex, body[1] + ey, P.BEAST_EYE_GLOW)
        e.px(body[0] + ex + 1, body[1] + ey, P.BEAST_EYE)
    e.outline(P.BLACK)
    c.paste(e, 0, 0)
    legs = Canvas(144, 118)
    kick = [0, 2, 1, -1][phase]
    _limb(legs, [(body[0] - 4, body[1] + 8), (body[0] - 14, body[1] + 18 + kick),
                 (body[0] - 24, body[1] + 26 + kick)], P.PJ, 3)
    _limb(legs, [(body[0] - 2, body[1] + 10), (body[0] - 9, body[1] + 22 - kick),
                 (body[0] - 14, body[1] + 32 - kick)], P.PJ_SHADE, 3)
    legs.rect(body[0] - 27, body[1] + 25 + kick, body[0] - 24, body[1] + 27 + kick, P.SOCKS)
    legs.outline()
    c.paste(legs, 0, 0)
    for k in range(4):
        y = body[1] + 30 + (phase * 5 + k * 7) % 8
        c.px(body[0] - 8 + k * 4, y, P.BLOOD)
    return c


def fatal_veil(phase: int, gap: bool) -> Canvas:
    """The veiled one has wound its cloth round her and lifts her off the floor:
    her head, shoulders, one arm and her legs show between black coils that
    tighten and ease in turn while blood runs out of them. Found uncovered she
    still wears her cardigan; caught in the gap (the eye covered with it) she
    is in her jumper, bent under a tighter wrap, her free arm hanging. All of
    it stays within the rows the view shows above the floor point when it
    centres on the figure."""
    c = Canvas(64, 84)
    fx, fy = 32, 80
    squeeze = [0, 1, 2, 1][phase]
    lift = 1 if squeeze == 2 else 0
    # The veiled one stands behind her on the right: a hood bent over her head
    # and the black cone of its veil down to the floor.
    v = Canvas(64, 84)
    top = (41, 13)
    v.poly([(top[0] - 6, top[1] + 12), (top[0] + 7, top[1] + 12), (fx + 26, fy),
            (fx - 1, fy)], P.BEAST)
    v.poly([(top[0] - 5, top[1] + 14), (top[0] - 1, top[1] + 14), (fx + 5, fy - 2),
            (fx, fy - 1)], P.BEAST_MID)
    for k in range(3):
        x = fx + 10 + 5 * k
        v.line([(x - 3, 36), (x, fy - 2)], P.BEAST_MID)
    v.ellipse(top[0] - 8, top[1], top[0] + 8, top[1] + 17, P.BEAST)
    v.ellipse(top[0] - 7, top[1] + 1, top[0] - 2, top[1] + 8, P.BEAST_MID)
    # Its one slit of an eye, open wide, close over her face.
    v.rect(top[0] - 4, top[1] + 7, top[0] - 3, top[1] + 13, P.BEAST_EYE)
    v.px(top[0] - 4, top[1] + 9, P.BEAST_EYE_GLOW)
    v.outline(P.BLACK)
    c.ellipse(fx - 22, fy - 3, fx + 26, fy + 3, (0, 0, 0, 100))
    # Blood on the floor under her feet.
    c.ellipse(fx - 18, fy - 3, fx + 2, fy + 1, P.BLOOD_DARK)
    c.ellipse(fx - 13, fy - 2, fx - 5, fy, P.BLOOD)
    c.paste(v, 0, 0)

    # Her, lifted: the feet hang a few pixels over the floor.
    nx, hipx = 24, 25
    if gap:
        hx, hy = 21 + squeeze // 2, 34 + lift
        arms = [[(27, 44 + lift), (30, 50), (28, 55)],
                [(19, 44 + lift), (15, 52), (14, 60 + squeeze)]]
        face = "closed" if squeeze == 2 else "pain"
        kick = [0, 0, 1, 0][phase]
    else:
        hx, hy = 21 - squeeze // 2, 33 - lift
        arms = [[(27, 44 - lift), (30, 50), (28, 55)],
                [(19, 43 - lift), (12, 39 - squeeze), (8, 33 - 2 * squeeze)]]
        face = "wide" if squeeze == 0 else "pain"
        kick = [0, 2, -1, 1][phase]
    hip_y = 56 - lift
    pose = Pose(head=(hx, hy), neck=(nx, 42 - lift), hip=(hipx, hip_y),
                arms=arms,
                legs=[[(hipx + 1, hip_y), (hipx + 2 + kick, 65), (hipx + 1 + kick, 73 - lift)],
                      [(hipx - 1, hip_y), (hipx - 3 - kick, 66), (hipx - 2 - kick, 74 - lift)]],
                view="front", face=face, feet="down", hair=0.9, hair_dx=-1)
    girl = Canvas(64, 84)
    draw_girl(girl, pose, "u" if gap else "n")
    if face == "pain":
        # Her mouth open on a cry she has no breath for.
        girl.rect(hx - 3, hy + 4, hx - 2, hy + 6, P.MOUTH)
        girl.px(hx - 3, hy + 6, (70, 30, 40))
    girl.outline()
    c.paste(girl, 0, 0)

    # The coils: bands of the veil wound round her from under the arms to the
    # hips, out of the cone behind her; the gaps between them close as they
    # tighten.
    coils = Canvas(64, 84)
    y = 46 if not gap else 44
    bands = 3 if not gap else 4
    for k in range(bands):
        band = 3 + (1 if squeeze == 2 else 0)
        w = 8 - (1 if squeeze else 0)
        cx = hipx + (k % 2)
        slant = 2 if k % 2 else -2
        coils.poly([(cx - w - 1, y + slant), (fx + 4, y - slant - 1),
                    (fx + 4, y - slant + band), (cx - w - 1, y + slant + band)],
                   P.BEAST if k % 2 else P.BEAST_MID)
        coils.line([(cx - w, y + slant), (fx + 3, y - slant - 1)], P.BEAST_EDGE)
        y += band + (2 - squeeze if not gap else 1 - squeeze // 2)
    coils.outline(P.BLACK)
    c.paste(coils, 0, 0)

    # Blood squeezed out under the coils, running down her legs and dripping;
    # a drop at her chin when the wrap is tightest.
    for k, x in enumerate((hipx - 3, hipx + 2)):
        run = 3 + (phase * 5 + k * 7) % 8
        c.line([(x, y), (x, y + run)], P.BLOOD)
        c.px(x, y + run + 1, P.BLOOD_DARK)
        # Between her feet and the floor, falling into the pool.
        c.px(x - 1 + 2 * k, fy - 2 - (phase + 2 * k) % 3, P.BLOOD)
    c.px(hipx - 7, y - 2, P.BLOOD_LIGHT)
    c.px(hipx + 5, y - 6, P.BLOOD_LIGHT)
    if squeeze == 2:
        c.px(hx - 2, hy + 7, P.BLOOD)
        c.px(hx - 2, hy + 8, P.BLOOD_DARK)
    return c


def fatal_small(phase: int) -> Canvas:
    """A hand reaching out of the dark toward the floor (anchored at its top left)."""
    c = Canvas(40, 30)
    _limb(c, [(0, 0), (14, 10 + phase), (26, 20)], P.BEAST, 4)
    for k in (-1, 0, 1):
        c.line([(26, 20), (31, 24 + 2 * k)], P.BEAST_MID)
    c.outline(P.BLACK)
    return c


# --- The cut-scene of night two and the eye of night five ------------------------------------

def layered_scene():
    """Three layers: a looming head (back), claw wounds (front), her fallen shape (slides in)."""
    head = []
    for k in range(6):
        # Rising out of the dark: a red glow behind, the head and shoulders back-lit.
        c = Canvas(100, 100)
        yy, xx = np.mgrid[0:100, 0:100]
        d = np.sqrt(((xx - 36) / 50.0) ** 2 + ((yy - 44) / 50.0) ** 2)
        glow = np.clip(0.8 - d, 0, 1) * min(1.0, 0.3 + k * 0.15)
        on = BAYER[yy % 4, xx % 4] < glow * 1.6
        a = np.zeros((100, 100, 4), np.uint8)
        a[on] = (90, 8, 18, 255)
        c.set_array(a)
        rise = 6 - k
        c.poly([(4, 100), (14, 66 + rise), (30, 58 + rise), (46, 58 + rise), (64, 70 + rise),
                (74, 100)], P.BEAST)
        c.line([(34, 62 + rise), (36, 46 + rise)], P.BEAST, width=7)
        c.ellipse(22, 18 + rise, 50, 50 + rise, P.BEAST)
        sil = np.all(c.array()[:, :, :3] == np.array(P.BEAST), axis=2)
        arr = c.array()
        edge = sil & ~np.roll(sil, 1, axis=1)
        edge |= sil & ~np.roll(sil, 1, axis=0)
        arr[edge, :3] = (120, 30, 44)
        c.set_array(arr)
        op = min(3, k)
        for ex in (30, 42):
            c.rect(ex - 2, 32 + rise - op // 2, ex + 2, 32 + rise + op // 2, P.BEAST_EYE)
            c.px(ex, 32 + rise, P.BEAST_EYE_GLOW)
        c.line([(28, 42 + rise), (44, 41 + rise)], P.BLOOD_DARK)
        head.append(c)
    wounds = []
    for k in range(6):
        c = Canvas(90, 100)
        grow = min(1.0, (k + 1) / 3)
        for j in range(3):
            # On the right of the picture, clear of the eyes behind.
            x0, y0 = 40 + j * 12, 8 + j * 4
            x1, y1 = x0 + 28 * grow, y0 + 84 * grow
            c.line([(x0, y0), (x1, y1)], P.BLOOD_DARK, width=6)
            c.line([(x0, y0), (x1, y1)], P.BLOOD, width=3)
            c.line([(x0 + 1, y0), (x0 + 1 + 40 * grow * 0.6, y0 + 80 * grow * 0.6)],
                   P.BLOOD_LIGHT)
            if k >= 3:
                for d in range(k - 2):
                    c.rect(x1 - 2, y1 + 2 + d * 3, x1 - 1, y1 + 3 + d * 3, P.BLOOD)
        wounds.append(c)
    fallen = []
    for k in range(4):
        c = Canvas(70, 50)
        c.ellipse(4, 32, 66 + k, 46, P.BLOOD_DARK)
        fig = Canvas(70, 50)
        pose = Pose(head=(16, 30), neck=(23, 33), hip=(38, 35),
                    arms=[[(24, 32), (30, 30), (36, 33)], [(23, 36), (14, 40), (6, 39)]],
                    legs=[[(38, 35), (48, 35), (58, 37)], [(38, 36), (47, 39), (57, 40)]],
                    view="front", face="closed", feet="up", lying=True)
        draw_girl(fig, pose, "n")
        fig.outline()
        c.paste(fig, 0, 0)
        fallen.append(c)
    return ((head, [8, 8, 8, 8, 8, 60]), (wounds, [2, 2, 2, 6, 8, 60]),
            (fallen, [20, 20, 20, 60]))


def eyes_hurt():
    """Her face up close, both hands pressed over her eyes, red running from under them.
    She never took her cardigan off to cover the eye: its sleeves show."""
    from .portraits import Face, portrait_small
    frames = []
    for k in range(3):
        face = Face(eyes="shut", brows="worried", mouth="grit", pale=True, gloom=True,
                    hand="both_eyes")
        full = portrait_small("n", face)
        shake = [0, 1, -1][k]
        crop = Canvas(96, 120)
        crop.img.paste(full.img.crop((24 - shake, 12, 120 - shake, 132)), (0, 0))
        # Red seeping from under her palms, down her cheeks.
        for j, x in enumerate((26, 38, 56, 68)):
            top = 64
            crop.line([(x - shake, top), (x - shake, top + 10 + 5 * ((k + j) % 3))], P.BLOOD, 2)
            crop.px(x - shake, top + 12 + 5 * ((k + j) % 3), P.BLOOD_DARK)
        frames.append(crop.scaled(2))
    return frames, [3, 3, 3]


def blinded_portrait() -> Canvas:
    """Her picture beside the room once the eye has burnt hers out: the lids
    shut, red running from under them down her cheeks, her mouth slack. The
    blood thrown at her picture as she falls lands on this."""
    from .portraits import Face, portrait_small
    c = portrait_small("n", Face(eyes="shut", brows="worried", mouth="open", pale=True,
                                 gloom=True))
    for x, bottom in ((57, 96), (61, 88), (82, 94), (86, 86)):
        c.line([(x, 67), (x - 1 if x < 70 else x + 1, bottom)], P.BLOOD, 2)
        c.px(x if x < 70 else x + 1, bottom + 1, P.BLOOD_DARK)
    for x in (55, 84):
        c.rect(x, 66, x + 6, 67, P.BLOOD_DARK)
    return c.scaled(2)


def eye_close_up() -> Canvas:
    """The eye filling the view: veined white, a striated red iris, her small shape
    caught in the pupil."""
    w, h = 270, 196
    cx, cy = 135, 98
    yy, xx = np.mgrid[0:h, 0:w].astype(float)
    c = Canvas(w, h, (0, 0, 0, 255))
    c.ellipse(cx - 124, cy - 74, cx + 124, cy + 74, P.FLESH_DARK)
    c.ellipse(cx - 118, cy - 64, cx + 118, cy + 64, P.FLESH)
    # The white, shaded toward the lids.
    white = ((xx - cx) / 110) ** 2 + ((yy - cy) / 56) ** 2 < 1
    shade = np.clip(np.abs(yy - cy) / 56.0, 0, 1) ** 2
    lvl = np.floor(shade * 3 + BAYER[yy.astype(int) % 4, xx.astype(int) % 4]) / 3
    a = c.array()
    col = np.array((214, 200, 194), float) * (1 - 0.35 * lvl[..., None])
    a[white, :3] = col[white].astype("uint8")
    c.set_array(a)
    # Branching veins creeping in from the corners.
    rng = random.Random(9)

    def vein(x, y, ang, length, width):
        for _ in range(int(length)):
            nx, ny = x + math.cos(ang) * 2, y + math.sin(ang) * 2
            c.line([(x, y), (nx, ny)], P.BLOOD if width > 1 else P.BLOOD_LIGHT, width=width)
            x, y = nx, ny
            ang += rng.uniform(-0.35, 0.35)
            if rng.random() < 0.08 and length > 6:
                vein(x, y, ang + rng.choice((-0.8, 0.8)), length * 0.5, 1)
            if ((x - cx) / 50) ** 2 + ((y - cy) / 50) ** 2 < 1:
                break

    for k in range(12):
        side = -1 if k % 2 else 1
        y0 = cy + rng.uniform(-40, 40)
        x0 = cx + side * math.sqrt(max(0.0, 1 - ((y0 - cy) / 56) ** 2)) * 108
        vein(x0, y0, math.atan2(cy - y0, cx - x0) + rng.uniform(-0.3, 0.3), 22, 2 if k < 4 else 1)
    # The iris: rings and rays of red, dark at the rim.
    r = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
    ang = np.arctan2(yy - cy, xx - cx)
    iris = r < 48
    rays = 0.5 + 0.5 * np.sin(ang * 40 + np.sin(ang * 7) * 2)
    t = np.clip((r - 28) / 20, 0, 1)
    v = 0.55 + 0.35 * rays - 0.45 * t ** 2
    q = np.floor(v * 4 + BAYER[yy.astype(int) % 4, xx.astype(int) % 4]) / 4
    icol = np.dstack([60 + 150 * q, 6 + 20 * q, 14 + 20 * q])
    a = c.array()
    a[iris, :3] = icol[iris].astype("uint8")
    a[r < 30, :3] = (8, 6, 10)
    c.set_array(a)
    # Her reflection: a small girl with long hair, standing in the black.
    c.ellipse(cx - 4, cy - 14, cx + 4, cy - 6, (80, 70, 84))
    c.poly([(cx - 5, cy - 8), (cx + 5, cy - 8), (cx + 6, cy + 10), (cx - 6, cy + 10)],
           (80, 70, 84))
    c.rect(cx - 3, cy + 10, cx - 2, cy + 16, (80, 70, 84))
    c.rect(cx + 2, cy + 10, cx + 3, cy + 16, (80, 70, 84))
    # A wet gleam, and the upper lid's shadow.
    c.ellipse(cx - 24, cy - 26, cx - 14, cy - 18, (236, 230, 230))
    c.ellipse(cx + 16, cy + 14, cx + 20, cy + 18, (180, 160, 160))
    return c.scaled(2)


def build(out: Path):
    common = out / "images" / "common"
    fat = out / "images" / "fatality"
    heroine = out / "images" / "heroine"
    frames, times = blood_frames()
    save_sheet(common, "blood", frames, times, cols=5)
    frames, times = gas_frames()
    save_sheet(common, "gus", frames, times)
    frames, times = silent_frames()
    save_sheet(common, "react-silent", frames, times)
    frames, times = bath_frames()
    save_sheet(heroine, "bath", frames, times)

    save_sheet(fat, "1-a", [fatal_grab(k) for k in range(4)], [10, 6, 8, 6])
    save_sheet(fat, "2-b", [fatal_box(k, False) for k in range(4)], [10, 8, 10, 8])
    save_sheet(fat, "4-b", [fatal_box(k, True) for k in range(4)], [10, 8, 10, 8])
    save_sheet(fat, "2-c", [fatal_bed(k, False) for k in range(4)], [10, 8, 10, 8])
    save_sheet(fat, "4-c", [fatal_bed(k, True) for k in range(4)], [10, 8, 10, 8])
    save_sheet(fat, "2-d", [fatal_closet_gap(k) for k in range(4)], [12, 8, 12, 8])
    save_sheet(fat, "3-a", [fatal_closet_burst(k) for k in range(4)], [6, 6, 6, 6])
    save_sheet(fat, "4-a", [fatal_small(k) for k in range(2)], [20, 20])
    save_sheet(fat, "5-a", [fatal_veil(k, False) for k in range(4)], [20, 20, 20, 20])
    save_sheet(fat, "5-b", [fatal_veil(k, True) for k in range(4)], [20, 20, 20, 20])
    (head, ht), (wounds, wt), (fallen, ft) = layered_scene()
    save_sheet(fat, "2-e-a", wounds, wt)
    save_sheet(fat, "2-e-b", head, ht)
    save_sheet(fat, "2-e-c", fallen, ft)
    frames, times = eyes_hurt()
    save_sheet(fat, "5-c-1", frames, times)
    eye_close_up().save(fat / "5-c-2.png")
    blinded_portrait().save(fat / "5-c-3.png")
