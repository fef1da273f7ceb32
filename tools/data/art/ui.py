"""The interface: pointer, marks, windows, title screen and day-select pictures."""
from __future__ import annotations

import math
from pathlib import Path

import numpy as np

from . import palette as P
from .canvas import Canvas, grid_canvas
from .effects import BAYER
from .figure import Pose, draw_girl


def marker() -> Canvas:
    """Where she is walking to: a flat ring lying on the floor (shown at double size)."""
    c = Canvas(13, 7)
    c.ellipse(0, 0, 12, 6, P.UI_RIM_DARK)
    c.ellipse(1, 1, 11, 5, P.UI_GLOW)
    c.draw.ellipse([3, 2, 9, 4], fill=(0, 0, 0, 0))
    return c


def hide_bubble() -> Canvas:
    """The peep-hole shown around her hiding pose (62 x 62, shown at double size): a dark
    rim and a dim see-through inside, so the room still shows faintly behind her."""
    c = Canvas(62, 62)
    c.circle(30.5, 30.5, 30.5, P.OUTLINE)
    c.circle(30.5, 30.5, 29.5, P.UI_RIM_DARK)
    c.draw.ellipse([2, 2, 59, 59], fill=(24, 20, 34, 200))
    c.circle(30.5, 30.5, 25.5, (40, 36, 56, 60))
    c.circle(30.5, 33.5, 18, (60, 54, 80, 50))
    c.ellipse(8, 7, 17, 12, (150, 140, 170, 90))
    return c


def nine_slice(cell: int, rim: int, fill, transparent_middle=False) -> Canvas:
    """A 3 x 3 cell window source: rounded rim in the border cells, fill in the middle."""
    n = cell * 3
    c = Canvas(n, n)
    inset = 1
    c.draw.rounded_rectangle([inset, inset, n - 1 - inset, n - 1 - inset], radius=rim + 2,
                             fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([inset + 1, inset + 1, n - 2 - inset, n - 2 - inset],
                             radius=rim + 1, fill=P.UI_RIM + (255,))
    c.draw.rounded_rectangle([inset + 2, inset + 2, n - 3 - inset, n - 3 - inset], radius=rim,
                             fill=P.UI_RIM_DARK + (255,))
    inner = inset + 3
    c.draw.rounded_rectangle([inner, inner, n - 1 - inner, n - 1 - inner], radius=max(0, rim - 1),
                             fill=P.OUTLINE + (255,))
    a = c.array()
    lo, hi = inner + 1, n - 1 - inner - 1
    if transparent_middle:
        a[lo:hi + 1, lo:hi + 1] = 0
    else:
        a[lo:hi + 1, lo:hi + 1] = fill
    c.set_array(a)
    # A faint top-left highlight along the rim.
    for k in range(rim + 2, n - rim - 2):
        c.px(k, inset + 1, P.UI_GLOW)
        c.px(inset + 1, k, P.UI_GLOW)
    return c


# The talk window's paper: a dim, slightly warm grey, dark enough not to glare
# out of a night room, light enough that the dark blue ink stands out well.
PAPER = (176, 168, 156)


def _paper_cell(size: int) -> np.ndarray:
    """One tile of paper with a faint fibre grain; it repeats without a seam."""
    rng = np.random.default_rng(1407)
    grain = rng.integers(-5, 6, (size, size))
    # a few darker fibres running across the sheet
    for _ in range(3):
        y = int(rng.integers(0, size))
        x0 = int(rng.integers(0, size))
        for k in range(int(rng.integers(4, 9))):
            grain[(y + k // 4) % size, (x0 + k) % size] -= 8
    a = np.zeros((size, size, 4), np.uint8)
    for ch in range(3):
        a[:, :, ch] = np.clip(PAPER[ch] + grain, 0, 255)
    a[:, :, 3] = 255
    return a


def talk_window() -> Canvas:
    """A sheet of dim paper in a frame of dark lacquered wood: a black outline,
    the wood with a cold glint along its top and left, a thin inner bevel, and
    small brass pins at the corners. Only the centre cell is paper, tiled."""
    cell = 16
    n = cell * 3
    c = Canvas(n, n)
    wood, wood_dark, glint = (46, 36, 40), (26, 20, 26), (104, 96, 120)
    c.draw.rounded_rectangle([0, 0, n - 1, n - 1], radius=5, fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([1, 1, n - 2, n - 2], radius=4, fill=wood + (255,))
    # grain lines in the wood
    for k in (3, 6):
        c.line([(6, k), (n - 7, k)], wood_dark)
        c.line([(k, 6), (k, n - 7)], wood_dark)
        c.line([(6, n - 1 - k), (n - 7, n - 1 - k)], wood_dark)
        c.line([(n - 1 - k, 6), (n - 1 - k, n - 7)], wood_dark)
    for k in range(6, n - 6):
        c.px(k, 1, glint)
        c.px(1, k, glint)
    # the inner bevel: dark above and left, a faint light edge below and right
    c.rect(7, 7, n - 8, n - 8, wood_dark)
    c.rect(8, 8, n - 8, n - 8, (120, 112, 104))
    a = c.array()
    paper = _paper_cell(cell)
    a[9:n - 8, 9:n - 8] = np.tile(paper, (3, 3, 1))[9:n - 8, 9:n - 8]
    a[cell:2 * cell, cell:2 * cell] = paper
    c.set_array(a)
    # the paper darkens a little toward the frame
    for k in range(9, n - 8):
        for edge in ((k, 9), (9, k)):
            r, g, b, al = c.array()[edge[1], edge[0]]
            c.px(edge[0], edge[1], (int(r * 0.86), int(g * 0.86), int(b * 0.86)))
    for x, y in ((3, 3), (n - 5, 3), (3, n - 5), (n - 5, n - 5)):
        c.rect(x, y, x + 1, y + 1, (150, 124, 70))
        c.px(x, y, (210, 184, 120))
    return c


def map_window() -> Canvas:
    """The frame around the room view and the day pictures, in the same dark
    lacquered wood as the talk window, with brass pins at the corners; the
    inside stays see-through."""
    cell = 10
    n = cell * 3
    c = Canvas(n, n)
    wood, wood_dark, glint = (46, 36, 40), (26, 20, 26), (104, 96, 120)
    c.draw.rounded_rectangle([0, 0, n - 1, n - 1], radius=3, fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([1, 1, n - 2, n - 2], radius=2, fill=wood + (255,))
    for k in (3,):
        c.line([(4, k), (n - 5, k)], wood_dark)
        c.line([(k, 4), (k, n - 5)], wood_dark)
        c.line([(4, n - 1 - k), (n - 5, n - 1 - k)], wood_dark)
        c.line([(n - 1 - k, 4), (n - 1 - k, n - 5)], wood_dark)
    for k in range(4, n - 4):
        c.px(k, 1, glint)
        c.px(1, k, glint)
    c.rect(5, 5, n - 6, n - 6, wood_dark)
    c.rect(6, 6, n - 6, n - 6, (120, 112, 104))
    a = c.array()
    a[7:n - 6, 7:n - 6] = 0
    c.set_array(a)
    for x, y in ((2, 2), (n - 3, 2), (2, n - 3), (n - 3, n - 3)):
        c.px(x, y, (190, 160, 96))
    return c


def map_mask() -> Canvas:
    """Black where the day picture may show (inside the frame), white elsewhere."""
    c = Canvas(15, 15, (255, 255, 255, 255))
    c.rect(5, 5, 9, 9, (0, 0, 0, 255))
    return c


def talk_sub() -> Canvas:
    """The little tab on the talk window that marks her own words: her face in a frame."""
    c = Canvas(96, 22)
    c.draw.rounded_rectangle([0, 0, 95, 21], radius=5, fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([1, 1, 94, 20], radius=4, fill=P.UI_RIM + (255,))
    c.draw.rounded_rectangle([2, 2, 93, 19], radius=3, fill=(30, 28, 44, 255))
    # Her head whole inside the tag: the frame cuts only her neck, never her face.
    face = Canvas(24, 22)
    pose = Pose(head=(12, 10), neck=(12, 19), hip=(12, 27), arms=[], legs=[], face="calm")
    draw_girl(face, pose, "n")
    face.outline()
    a = face.array()
    a[19:, :, :] = 0
    face.set_array(a)
    c.paste(face, 4, 1)
    c.text(30, 4, "わたし", 12, P.UI_TEXT)
    for k in range(3):
        c.px(78 + 4 * k, 13, P.UI_RIM)
    return c


def _button(label: str, on: bool, w=150, h=50) -> Canvas:
    c = Canvas(w, h)
    if on:
        c.draw.rounded_rectangle([0, 4, w - 1, h - 5], radius=8, fill=(70, 20, 34, 230))
        c.draw.rounded_rectangle([2, 6, w - 3, h - 7], radius=7, outline=P.UI_ACCENT + (255,))
    else:
        c.draw.rounded_rectangle([0, 4, w - 1, h - 5], radius=8, fill=(20, 18, 30, 200))
        c.draw.rounded_rectangle([2, 6, w - 3, h - 7], radius=7, outline=P.UI_RIM_DARK + (255,))
    color = P.UI_GLOW if on else P.UI_RIM
    shadow = Canvas(w, h)
    shadow.text(w // 2 + 1, h // 2 + 1, label, 20, (0, 0, 0), anchor="mm")
    c.paste(shadow, 0, 0)
    c.text(w // 2, h // 2, label, 20, color, anchor="mm")
    if on:
        c.poly([(10, h // 2 - 4), (16, h // 2), (10, h // 2 + 4)], P.UI_ACCENT)
    return c


def title_picture() -> Canvas:
    """The title: her dark room by moonlight, she sits facing the window; something tall
    stands outside it. The name in blocky letters above."""
    w, h = 190, 220
    s = Canvas(w, h, (12, 10, 18, 255))
    yy, xx = np.mgrid[0:h, 0:w]
    # Window frame, night sky with a dithered glow round the moon, a few stars.
    wx0, wy0, wx1, wy1 = 48, 58, 142, 146
    s.rect(wx0 - 4, wy0 - 4, wx1 + 4, wy1 + 4, (30, 26, 34))
    sky = Canvas(w, h)
    d = np.sqrt(((xx - 118) / 40.0) ** 2 + ((yy - 80) / 40.0) ** 2)
    glow = np.clip(1 - d, 0, 1)
    q = np.floor(glow * 4 + BAYER[yy % 4, xx % 4]) / 4
    base = np.array((22, 26, 48), float)
    rgb = base + q[..., None] * np.array((40, 42, 50), float)
    a = np.zeros((h, w))
    a[wy0:wy1 + 1, wx0:wx1 + 1] = 255
    sky.set_array(np.dstack([rgb, a]))
    s.paste(sky, 0, 0)
    for x, y in ((60, 70), (74, 64), (92, 90), (134, 120), (66, 110)):
        s.px(x, y, (170, 170, 190))
    s.circle(118, 80, 11, (222, 218, 200))
    s.circle(113, 77, 10, (34, 38, 64))
    # Something tall and thin outside, with two red points for eyes.
    s.poly([(108, 146), (111, 118), (114, 110), (118, 110), (120, 118), (122, 146)], (8, 8, 14))
    s.ellipse(110, 102, 121, 114, (8, 8, 14))
    s.line([(110, 103), (120, 103)], (40, 40, 60))
    s.px(113, 107, P.BEAST_EYE)
    s.px(117, 107, P.BEAST_EYE)
    # Window bars.
    s.rect(94, wy0, 96, wy1, (30, 26, 34))
    s.rect(wx0, 100, wx1, 102, (30, 26, 34))
    # Curtains drawn half open, their folds catching the moon.
    for x0, x1, side in ((34, 58, -1), (132, 156, 1)):
        s.poly([(x0, 48), (x1, 48), (x1 - 4 * side, 160), (x0 - 2 * side, 164)], (70, 40, 46))
        for k in range(4):
            x = x0 + 3 + k * 6
            s.line([(x, 50), (x - side * 2, 160)], (96, 58, 62) if k % 2 else (52, 28, 34))
    s.rect(30, 44, 160, 48, (40, 30, 30))
    # Moonlight lying across the floor toward her.
    light = Canvas(w, h)
    light.poly([(60, 160), (130, 160), (110, 214), (20, 214)], (120, 130, 170, 255))
    la = light.array()
    fade = ((yy - 160) / 54.0).clip(0, 1)
    keep = BAYER[yy % 4, xx % 4] < (0.55 - 0.4 * fade)
    la[~keep] = 0
    la[:, :, 3] = (la[:, :, 3] * 0.35).astype("uint8")
    light.set_array(la)
    s.rect(0, 160, w - 1, h - 1, (20, 16, 22))
    s.line([(0, 160), (w - 1, 160)], (30, 24, 30))
    s.paste(light, 0, 0)
    # She sits on the floor in the light, her back to us, looking up at the window.
    fig = Canvas(w, h)
    pose = Pose(head=(84, 168), neck=(85, 176), hip=(86, 186),
                arms=[[(80, 178), (78, 184), (82, 188)], [(90, 178), (93, 184), (89, 188)]],
                legs=[], view="back", hair=1.2, feet="left")
    draw_girl(fig, pose, "n")
    fa = fig.array()
    solid = fa[:, :, 3] > 0
    # In the dark she is almost a silhouette: darken her, keep a rim of moonlight on top.
    fa[solid, :3] = (fa[solid, :3] * 0.28).astype("uint8")
    top = solid & ~np.roll(solid, 1, axis=0)
    fa[top, :3] = (120, 124, 150)
    fig.set_array(fa)
    fig.outline((6, 5, 8))
    s.paste(fig, 0, 0)
    # Fade the picture's edges into the black of the screen.
    a = s.array()
    dist = np.minimum.reduce([xx, yy, w - 1 - xx, h - 1 - yy]).astype(float)
    keep = (dist / 14.0) > BAYER[yy % 4, xx % 4]
    a[~keep, 3] = 0
    s.set_array(a)
    c = s.scaled(2)
    # The name in chunky letters: drawn small without smoothing, then doubled.
    name = Canvas(w, 40)
    name.text(w // 2 + 1, 17, "Mirelune", 26, P.BLOOD_DARK, anchor="mm")
    name.text(w // 2, 16, "Mirelune", 26, P.UI_GLOW, anchor="mm")
    c.paste(name.scaled(2), 0, 0)
    c.text(w + 1, 73, "― 五日間の夜 ―", 18, (0, 0, 0), anchor="mm")
    c.text(w, 72, "― 五日間の夜 ―", 18, P.UI_ACCENT, anchor="mm")
    return c


DAY_NAMES = ["一日目", "二日目", "三日目", "四日目", "五日目"]

WALL_L = (138, 129, 114)
WALL_R = (117, 109, 97)
FLOOR = (99, 76, 57)
FLOOR_DARK = (81, 62, 47)
WRECK_L = (96, 92, 90)
WRECK_R = (81, 78, 76)
WRECK_FLOOR = (73, 63, 57)


def _room_corner(s: Canvas, wrecked: bool):
    """The corner of her room seen from above, in the colours of the room itself."""
    wl, wr, fl, fd = ((WRECK_L, WRECK_R, WRECK_FLOOR, (58, 50, 45)) if wrecked
                      else (WALL_L, WALL_R, FLOOR, FLOOR_DARK))
    # Floor boards first, running along the right-hand wall; the walls cover their ends.
    s.poly([(-1, 58), (35, 40), (71, 58), (35, 76)], fl)
    for k in range(-12, 14):
        x = 35 + 5 * k
        s.line([(x - 40, 40 - 20 + 2.5 * k + 20), (x + 40, 40 + 20 + 2.5 * k + 20)], fd)
    s.poly([(-1, 22), (35, 4), (35, 40), (-1, 58)], wl)
    s.poly([(35, 4), (71, 22), (71, 58), (35, 40)], wr)
    for x in range(3, 35, 4):
        top = 22 - (x + 1) / 2
        s.line([(x, top + 1), (x, top + 35)], _dim(wl, 0.9))
    for x in range(39, 71, 4):
        top = 4 + (x - 35) / 2
        s.line([(x, top + 1), (x, top + 35)], _dim(wr, 0.9))
    s.line([(35, 4), (35, 40)], _dim(wr, 0.6))
    s.line([(-1, 58), (35, 40), (71, 58)], _dim(fd, 0.6))
    if wrecked:
        for x0, y0 in ((10, 30), (16, 28), (50, 30)):
            s.line([(x0, y0), (x0 + 4, y0 + 14)], (50, 40, 40))
            s.line([(x0 + 2, y0), (x0 + 6, y0 + 14)], (50, 40, 40))


def _dim(col, k):
    return tuple(int(v * k) for v in col[:3])


def _darken(c: Canvas, k: float, tint=(1.0, 1.0, 1.0)):
    a = c.array().astype(float)
    for i in range(3):
        a[:, :, i] *= k * tint[i]
    # Darker toward the edges, as if lit by one lamp.
    h, w = a.shape[:2]
    yy, xx = np.mgrid[0:h, 0:w]
    d = np.sqrt(((xx - w / 2) / (w / 2)) ** 2 + ((yy - h / 2) / (h / 2)) ** 2)
    a[:, :, :3] *= np.clip(1.25 - 0.55 * d, 0.3, 1)[..., None]
    c.set_array(np.clip(a, 0, 255))


def day_picture(day: int) -> Canvas:
    """140 x 140: the corner of her room as each day leaves it, with the day's name."""
    s = Canvas(70, 80, (0, 0, 0, 255))
    _room_corner(s, wrecked=day >= 3)
    if day == 1:     # the laptop on the low table, its screen still lit
        s.poly([(18, 52), (34, 44), (50, 52), (34, 60)], (110, 84, 64))
        s.poly([(18, 52), (34, 60), (34, 63), (18, 55)], (80, 60, 46))
        s.poly([(28, 50), (36, 46), (42, 49), (34, 53)], (50, 50, 60))
        s.poly([(36, 46), (42, 49), (42, 40), (36, 37)], (60, 60, 70))
        s.poly([(37, 46), (41, 48), (41, 41), (37, 39)], (170, 210, 226))
        s.ellipse(24, 30, 52, 58, (150, 200, 220, 40))
    elif day == 2:   # the aroma pot, a thread of smoke rising
        s.ellipse(28, 46, 40, 56, (200, 180, 160))
        s.ellipse(29, 47, 34, 51, (230, 214, 196))
        s.rect(32, 42, 36, 46, (170, 150, 130))
        for k in range(8):
            s.px(34 + int(2 * math.sin(k * 0.9)), 40 - 3 * k, (214, 214, 226))
        s.ellipse(20, 20, 48, 50, (240, 200, 160, 30))
    elif day == 3:   # the doll's head on the floor, apart from its body
        s.circle(26, 52, 5, (224, 210, 200))
        s.rect(21, 46, 31, 49, (120, 60, 40))
        s.px(24, 52, P.BLACK)
        s.px(28, 52, P.BLACK)
        s.poly([(40, 50), (48, 46), (52, 50), (44, 55)], (150, 60, 70))
        s.line([(30, 57), (38, 58)], P.BLOOD)
    elif day == 4:   # the alarm clock and the phone, side by side
        s.circle(26, 48, 6, (170, 160, 140))
        s.circle(26, 48, 4, (230, 226, 214))
        s.line([(26, 48), (26, 45)], P.BLACK)
        s.line([(26, 48), (28, 49)], P.BLACK)
        s.rect(22, 41, 23, 42, (170, 160, 140))
        s.rect(29, 41, 30, 42, (170, 160, 140))
        s.poly([(38, 52), (44, 49), (48, 51), (42, 54)], (50, 50, 60))
        s.poly([(39, 52), (44, 50), (47, 51), (42, 53)], (120, 170, 200))
        # Something crouching in the far corner.
        s.ellipse(52, 34, 62, 40, P.BEAST)
        s.px(53, 36, P.BEAST_EYE)
    else:            # the eye open in the wall
        s.ellipse(42, 14, 64, 30, P.FLESH_DARK)
        s.ellipse(44, 17, 62, 27, (210, 196, 190))
        s.circle(53, 22, 4, P.BLOOD)
        s.circle(53, 22, 2, P.BLACK)
        s.line([(51, 28), (51, 40)], P.BLOOD)
    s.outline()
    _darken(s, [1.0, 0.9, 0.75, 0.7, 0.62][day - 1],
            tint=[(1, 1, 1), (1, 0.98, 0.96), (0.95, 0.95, 1.05), (0.95, 0.95, 1.05),
                  (1.08, 0.9, 0.9)][day - 1])
    # Look a little lower into the room, so the floor shows above the name.
    view = Canvas(70, 70)
    view.img.paste(s.img.crop((0, 8, 70, 78)), (0, 0))
    c = view.scaled(2)
    c.rect(0, 108, 139, 139, (0, 0, 0, 170))
    c.text(71, 125, DAY_NAMES[day - 1], 20, (0, 0, 0), anchor="mm")
    c.text(70, 124, DAY_NAMES[day - 1], 20, P.UI_TEXT, anchor="mm")
    return c


def build(content: Path, out: Path):
    common = out / "images" / "common"
    grid_canvas(content / "cursor.txt").save(common / "cursor.png")
    for name in ("react-notice", "react-question", "react-surprise"):
        grid_canvas(content / f"{name}.txt").save(common / f"{name}.png")
    marker().save(common / "marker.png")
    hide_bubble().save(common / "hide.png")
    talk_window().save(common / "talk-window.png")
    talk_sub().save(common / "talk-window-sub.png")
    map_window().save(common / "map-window.png")
    map_mask().save(common / "map-mask.png")
    title_picture().save(common / "title.png")
    for name, label in (("start", "はじめから"), ("continue", "つづきから"), ("quit", "やめる")):
        _button(label, False).save(common / f"{name}-off.png")
        _button(label, True).save(common / f"{name}-on.png")
    _button("もどる", False, 110, 44).save(common / "return-off.png")
    _button("もどる", True, 110, 44).save(common / "return-on.png")
    for day in range(1, 6):
        day_picture(day).save(common / f"continue-{day}.png")
