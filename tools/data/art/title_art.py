"""The title screen's pictures: one moonlit scene of her room, cut in two.

The screen draws title.png at (400, 20) and the three buttons down the left at x 150. So
that the left half is not bare black, the scene carries on to the left of the title picture
(the dark side of her room, where the door is) and that part is laid under the first button:
the start button's picture is drawn before the other two, at (150, 100), and reaches down
and right behind them. Its button face keeps the top-left 150 x 50, where the pointer
area is; the rest of the picture is the room and answers to nothing.
"""
from __future__ import annotations

import numpy as np

from . import palette as P
from .canvas import Canvas
from .dither import BAYER
from .figure import Pose, draw_girl, in_the_dark

# The whole scene at 1x, in screen pixels halved, from screen (150, 20).
SCENE_X, SCENE_Y = 150, 20
W, H = 315, 220
# Where title.png and the start picture sit on the screen.
TITLE_AT = (400, 20)
START_AT = (150, 100)
TITLE_SIZE = (380, 440)
START_SIZE = (250, 360)

WALL = (12, 10, 18)
FLOOR = (20, 16, 22)
FLOOR_Y = 160


def _window_side(s: Canvas, ox: int):
    """The window with the moon and what stands outside it, and her before it."""
    w, h = W, H
    yy, xx = np.mgrid[0:h, 0:w]
    wx0, wy0, wx1, wy1 = ox + 48, 58, ox + 142, 146
    s.rect(wx0 - 4, wy0 - 4, wx1 + 4, wy1 + 4, (30, 26, 34))
    mx, my = ox + 118, 80
    sky = Canvas(w, h)
    d = np.sqrt(((xx - mx) / 40.0) ** 2 + ((yy - my) / 40.0) ** 2)
    glow = np.clip(1 - d, 0, 1)
    q = np.floor(glow * 4 + BAYER[yy % 4, xx % 4]) / 4
    rgb = np.array((22, 26, 48), float) + q[..., None] * np.array((40, 42, 50), float)
    a = np.zeros((h, w))
    a[wy0:wy1 + 1, wx0:wx1 + 1] = 255
    sky.set_array(np.dstack([rgb, a]))
    s.paste(sky, 0, 0)
    for x, y in ((60, 70), (74, 64), (92, 90), (134, 120), (66, 110)):
        s.px(ox + x, y, (170, 170, 190))
    s.circle(mx, my, 11, (222, 218, 200))
    s.circle(mx - 5, my - 3, 10, (34, 38, 64))
    # Something tall and thin outside, with two red points for eyes.
    s.poly([(ox + 108, 146), (ox + 111, 118), (ox + 114, 110), (ox + 118, 110),
            (ox + 120, 118), (ox + 122, 146)], (8, 8, 14))
    s.ellipse(ox + 110, 102, ox + 121, 114, (8, 8, 14))
    s.line([(ox + 110, 103), (ox + 120, 103)], (40, 40, 60))
    s.px(ox + 113, 107, P.BEAST_EYE)
    s.px(ox + 117, 107, P.BEAST_EYE)
    # Window bars.
    s.rect(ox + 94, wy0, ox + 96, wy1, (30, 26, 34))
    s.rect(wx0, 100, wx1, 102, (30, 26, 34))
    # Curtains drawn half open, their folds catching the moon.
    for x0, x1, side in ((ox + 34, ox + 58, -1), (ox + 132, ox + 156, 1)):
        s.poly([(x0, 48), (x1, 48), (x1 - 4 * side, 160), (x0 - 2 * side, 164)], (70, 40, 46))
        for k in range(4):
            x = x0 + 3 + k * 6
            s.line([(x, 50), (x - side * 2, 160)], (96, 58, 62) if k % 2 else (52, 28, 34))
    s.rect(ox + 30, 44, ox + 160, 48, (40, 30, 30))
    # Moonlight lying across the floor toward her.
    light = Canvas(w, h)
    light.poly([(ox + 60, 160), (ox + 130, 160), (ox + 110, 214), (ox + 20, 214)],
               (120, 130, 170, 255))
    la = light.array()
    fade = ((yy - 160) / 54.0).clip(0, 1)
    keep = BAYER[yy % 4, xx % 4] < (0.55 - 0.4 * fade)
    la[~keep] = 0
    la[:, :, 3] = (la[:, :, 3] * 0.35).astype("uint8")
    light.set_array(la)
    s.paste(light, 0, 0)
    # She sits on the floor in the light, her back to us, looking up at the window.
    fig = Canvas(w, h)
    pose = Pose(head=(ox + 84, 168), neck=(ox + 85, 176), hip=(ox + 86, 186),
                arms=[[(ox + 80, 178), (ox + 78, 184), (ox + 82, 188)],
                      [(ox + 90, 178), (ox + 93, 184), (ox + 89, 188)]],
                legs=[], view="back", hair=1.2, feet="left")
    draw_girl(fig, pose, "n")
    # In the dark she is almost a silhouette: darkened, with a rim of moonlight on top.
    s.paste(in_the_dark(fig, 0.28, (120, 124, 150), "top", (6, 5, 8)), 0, 0)


def _door_side(s: Canvas):
    """The dark side of the room: wallpaper, the clock at midnight, and her door standing
    a finger's width open, with a red light behind it and a hand round its edge."""
    yy, xx = np.mgrid[0:H, 0:W]
    a = s.array().astype(float)
    # Wallpaper: faint diamonds, brighter toward the window.
    reach = np.clip((xx - 10) / 150.0, 0, 1)
    paper = ((xx + yy) % 8 == 0) | ((xx - yy) % 8 == 0)
    wall = (yy < FLOOR_Y) & (xx < 140)
    a[wall & paper, :3] += (6 + 8 * reach[wall & paper])[..., None]
    # Floor boards running away from us.
    floor = (yy > FLOOR_Y) & (xx < 140)
    seam = floor & ((xx * 2 + (yy - FLOOR_Y)) % 18 == 0)
    a[seam, :3] *= 0.7
    s.set_array(a)
    # The door, its frame and panels.
    x0, x1, top = 80, 114, 84
    s.rect(x0 - 3, top - 3, x1 + 3, FLOOR_Y, (30, 24, 28))
    s.rect(x0, top, x1, FLOOR_Y, (46, 34, 36))
    for py0, py1 in ((top + 6, top + 30), (top + 36, FLOOR_Y - 6)):
        for px0, px1 in ((x0 + 5, x0 + 15), (x0 + 19, x1 - 5)):
            s.rect(px0, py0, px1, py1, (38, 28, 30))
            s.line([(px0, py1), (px1, py1)], (60, 46, 46))
    s.rect(x0 + 3, 124, x0 + 4, 126, (130, 110, 90))
    # The gap on the latch side: a red light behind it, and an eye low in the dark.
    s.rect(x0 - 3, top - 2, x0, FLOOR_Y, (10, 4, 8))
    s.line([(x0 - 2, top + 4), (x0 - 2, FLOOR_Y)], (120, 24, 30))
    s.px(x0 - 2, 102, (236, 226, 210))
    s.px(x0 - 2, 103, P.BEAST_EYE)
    spill = Canvas(W, H)
    spill.poly([(x0 - 4, FLOOR_Y + 1), (x0 + 1, FLOOR_Y + 1), (x0 - 14, H - 1), (x0 - 40, H - 1)],
               (150, 30, 36, 255))
    sa = spill.array()
    fade = ((yy - FLOOR_Y) / 60.0).clip(0, 1)
    keep = BAYER[yy % 4, xx % 4] < (0.5 - 0.45 * fade)
    sa[~keep] = 0
    sa[:, :, 3] = (sa[:, :, 3] * 0.45).astype("uint8")
    spill.set_array(sa)
    s.paste(spill, 0, 0)
    # Four long pale fingers curled round the door's edge, lit from above.
    for y, length in ((110, 7), (113, 9), (116, 9), (119, 7)):
        s.line([(x0 - 2, y), (x0 + length - 3, y)], (172, 166, 178))
        s.line([(x0 - 2, y + 1), (x0 + length - 3, y + 1)], (104, 98, 114))
        s.px(x0 + length - 2, y, (206, 176, 176))
        s.px(x0 + length - 2, y + 1, (150, 120, 124))
        s.px(x0 + 1, y, (136, 130, 144))
    # The wall clock above the door: both hands at twelve.
    cx, cy = 97, 66
    s.circle(cx, cy, 8, (30, 24, 28))
    s.circle(cx, cy, 7, (70, 56, 50))
    s.circle(cx, cy, 5, (150, 144, 150))
    for dx, dy in ((0, -4), (4, 0), (0, 4), (-4, 0)):
        s.px(cx + dx, cy + dy, (60, 50, 56))
    s.line([(cx, cy), (cx, cy - 4)], P.BLACK)
    s.line([(cx, cy), (cx + 1, cy - 3)], P.BLACK)


def _fade_edges(s: Canvas):
    """Dissolves the scene into the screen's black, along the outline the two pictures
    make together, and slowly toward the left-hand side."""
    tx0, tx1 = (TITLE_AT[0] - SCENE_X) // 2, (TITLE_AT[0] + TITLE_SIZE[0] - SCENE_X) // 2
    ty0, ty1 = (TITLE_AT[1] - SCENE_Y) // 2, (TITLE_AT[1] + TITLE_SIZE[1] - SCENE_Y) // 2
    sx1 = (START_AT[0] + START_SIZE[0] - SCENE_X) // 2
    sy0, sy1 = (START_AT[1] - SCENE_Y) // 2, (START_AT[1] + START_SIZE[1] - SCENE_Y) // 2
    inside = np.zeros((H, W), bool)
    inside[ty0:ty1, tx0:tx1] = True
    inside[sy0:sy1, 0:sx1] = True
    # Steps inward from the outline, up to the width of the fade.
    dist = np.zeros((H, W))
    core = inside.copy()
    for _ in range(14):
        dist += core
        grown = np.zeros_like(core)
        grown[1:-1, 1:-1] = (core[1:-1, 1:-1] & core[:-2, 1:-1] & core[2:, 1:-1]
                             & core[1:-1, :-2] & core[1:-1, 2:])
        core = grown
    yy, xx = np.mgrid[0:H, 0:W]
    # The door side also darkens slowly upward, less so as it nears the window side.
    upward = np.clip((yy - sy0) / 20.0 + 3 * np.clip((xx - (tx0 - 30)) / 30.0, 0, 1), 0, 1)
    strength = np.minimum.reduce([dist / 14.0, np.clip(xx / 60.0, 0, 1), upward])
    a = s.array()
    a[~(strength > BAYER[yy % 4, xx % 4]), 3] = 0
    s.set_array(a)


def _scene() -> Canvas:
    """The whole scene at double size, faded at its edges."""
    s = Canvas(W, H, WALL + (255,))
    s.rect(0, FLOOR_Y, W - 1, H - 1, FLOOR)
    s.line([(0, FLOOR_Y), (W - 1, FLOOR_Y)], (30, 24, 30))
    _door_side(s)
    _window_side(s, (TITLE_AT[0] - SCENE_X) // 2)
    _fade_edges(s)
    return s.scaled(2)


def _cut(scene: Canvas, at, size) -> Canvas:
    x, y = at[0] - SCENE_X, at[1] - SCENE_Y
    c = Canvas(*size)
    c.img.paste(scene.img.crop((x, y, x + size[0], y + size[1])), (0, 0))
    return c


SUBTITLES = {"ja": "― 五日間の夜 ―", "en": "— Five Days in the Dark —"}


def title_picture(language: str = "ja") -> Canvas:
    """title.png: the window side of the scene, with the name in blocky letters above."""
    c = _cut(_scene(), TITLE_AT, TITLE_SIZE)
    w = TITLE_SIZE[0] // 2
    # The name in chunky letters: drawn small without smoothing, then doubled.
    name = Canvas(w, 40)
    name.text(w // 2 + 1, 17, "Mirelune", 26, P.BLOOD_DARK, anchor="mm")
    name.text(w // 2, 16, "Mirelune", 26, P.UI_GLOW, anchor="mm")
    c.paste(name.scaled(2), 0, 0)
    c.text(w + 1, 73, SUBTITLES[language], 18, (0, 0, 0), anchor="mm")
    c.text(w, 72, SUBTITLES[language], 18, P.UI_ACCENT, anchor="mm")
    return c


def start_button(face: Canvas) -> Canvas:
    """The start button's picture: its face over the door side of the scene."""
    c = _cut(_scene(), START_AT, START_SIZE)
    c.paste(face, 0, 0)
    return c
