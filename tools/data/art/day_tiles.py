"""The day-select pictures: one small scene for each day, read at a glance.

Each is drawn at 70 x 70 and shown doubled in the 140 x 140 opening of its frame. The
game shows them in grey until the pointer is over them, so every scene is built on a
difference of light (a lit thing in a dark room), not of hue alone.
"""
from __future__ import annotations

import math

import numpy as np

from . import palette as P
from .canvas import Canvas
from .dither import BAYER
from .figure import Pose, draw_girl, in_the_dark

SIZE = 70
DAY_NAMES = {"ja": ["一日目", "二日目", "三日目", "四日目", "五日目"],
             "en": ["Day 1", "Day 2", "Day 3", "Day 4", "Day 5"]}
# Rows under this are mostly covered by the day's name.
LABEL_TOP = 56

_YY, _XX = np.mgrid[0:SIZE, 0:SIZE]


def _backdrop(wall, floor, floor_y) -> np.ndarray:
    """A wall and a floor as a float RGB array, darker toward the edges."""
    rgb = np.zeros((SIZE, SIZE, 3))
    rgb[:floor_y] = wall
    rgb[floor_y:] = floor
    # Faint wallpaper stripes and floor boards.
    rgb[:floor_y][:, ::5] *= 0.86
    rgb[floor_y:][(_YY[floor_y:, 0] - floor_y) % 5 == 4] *= 0.8
    return rgb


def _light(rgb, cx, cy, rx, ry, color, strength=1.0, levels=4, where=None):
    """Adds a dithered pool of light around (cx, cy), in a few hard steps."""
    d = np.sqrt(((_XX - cx) / rx) ** 2 + ((_YY - cy) / ry) ** 2)
    glow = np.clip(1 - d, 0, 1) * strength
    q = np.floor(glow * levels + BAYER[_YY % 4, _XX % 4]) / levels
    if where is not None:
        q = q * where
    rgb += q[..., None] * np.array(color, float)


def _vignette(rgb, k=0.55):
    d = np.sqrt(((_XX - SIZE / 2) / (SIZE / 2)) ** 2 + ((_YY - SIZE / 2) / (SIZE / 2)) ** 2)
    rgb *= np.clip(1.2 - k * d, 0.25, 1)[..., None]


def _canvas(rgb) -> Canvas:
    c = Canvas(SIZE, SIZE)
    a = np.dstack([np.clip(rgb, 0, 255), np.full((SIZE, SIZE), 255.0)])
    c.set_array(a)
    return c


def _figure(pose: Pose, outfit: str, shade: float, rim, rim_side: str) -> Canvas:
    """Her figure in the dark: darkened, with a rim of light on the side it comes from."""
    fig = Canvas(SIZE, SIZE)
    draw_girl(fig, pose, outfit)
    return in_the_dark(fig, shade, rim, rim_side)


def _night_door() -> Canvas:
    """Day 1: the first night. She sits up on the floor of the dark room; the door rattles,
    light from the corridor comes under it, and two feet stand in that light."""
    floor_y = 46
    rgb = _backdrop((30, 28, 46), (22, 20, 32), floor_y)
    # The door and its frame.
    rgb[6:floor_y, 31:60] = (16, 14, 22)
    rgb[8:floor_y, 33:58] = (58, 44, 44)
    for x0, x1 in ((36, 43), (47, 54)):
        for y0, y1 in ((11, 24), (28, floor_y - 4)):
            rgb[y0:y1, x0:x1] = (48, 36, 38)
            rgb[y0, x0:x1] = (40, 30, 32)
            rgb[y0:y1, x0] = (40, 30, 32)
    # Corridor light under the door, falling across the floor toward her.
    under = np.zeros((SIZE, SIZE))
    spread = (_YY - floor_y).clip(0)
    under[(_YY >= floor_y) & (_XX >= 33 - spread * 0.9) & (_XX <= 57 + spread * 0.5)] = 1
    _light(rgb, 45, floor_y, 30, 22, (150, 110, 60), 1.3, where=under)
    rgb[floor_y - 1, 33:58] = (236, 196, 130)
    # Two feet standing behind the door cut the light.
    for x0 in (39, 48):
        rgb[floor_y - 1, x0:x0 + 5] = (20, 14, 16)
        below = _YY - floor_y
        band = (below >= 0) & (_XX >= x0 - below) & (_XX <= x0 + 4 - below * 0.2)
        rgb[band & (under > 0)] *= 0.35
    _vignette(rgb)
    c = _canvas(rgb)
    # The knob, turned, and the rattle about the door.
    c.rect(35, 29, 36, 30, (190, 170, 120))
    for y in (18, 30):
        c.line([(62, y), (64, y - 2)], (170, 160, 180))
        c.line([(62, y + 3), (65, y + 3)], (170, 160, 180))
        c.line([(28, y), (26, y - 2)], (170, 160, 180))
        c.line([(28, y + 3), (25, y + 3)], (170, 160, 180))
    # She has just woken on the floor, propped on an arm, and turns toward the door: drawn
    # facing left, then mirrored.
    pose = Pose(head=(55, 34), neck=(54, 41), hip=(52, 49),
                arms=[[(56, 42), (59, 47), (61, 51)], [(51, 42), (48, 46), (45, 49)]],
                legs=[[(52, 49), (43, 50), (35, 52)], [(52, 49), (44, 52), (36, 54)]],
                view="front", face="wide", hair=1.0, feet="left")
    c.paste(_figure(pose, "n", 0.6, (220, 176, 120), "left").mirrored(), 0, 0)
    return c


def _aroma_gas() -> Canvas:
    """Day 2: the lit aroma pot on the low table keeps a round of clean air about it while
    the foul gas rolls in from the thing standing in the dark."""
    floor_y = 40
    rgb = _backdrop((34, 30, 40), (28, 24, 30), floor_y)
    # The thing: a hunched, lumpy shape in the right-hand corner.
    thing = np.zeros((SIZE, SIZE), bool)
    for cx, cy, rx, ry in ((54, 30, 11, 14), (49, 20, 7, 7), (60, 22, 6, 8), (56, 42, 13, 7)):
        thing |= ((_XX - cx) / rx) ** 2 + ((_YY - cy) / ry) ** 2 <= 1
    rgb[thing] = P.ROT_DARK
    rim = thing & ~np.roll(thing, 1, axis=1)
    rgb[rim] = P.ROT_LIGHT
    # The gas: sick green clouds in dithered steps, thinning toward the pot.
    gas = np.zeros((SIZE, SIZE))
    for cx, cy, r in ((58, 30, 26), (44, 14, 16), (40, 46, 14), (66, 50, 20), (30, 8, 12)):
        gas += np.clip(1 - np.sqrt((_XX - cx) ** 2 + (_YY - cy) ** 2) / r, 0, 1)
    pot_x, pot_y = 20, 38
    clear = np.sqrt((_XX - pot_x) ** 2 + ((_YY - pot_y) * 1.2) ** 2)
    gas *= np.clip((clear - 14) / 8, 0, 1)
    gas = np.clip(gas, 0, 1)
    q = np.floor(gas * 3 + BAYER[_YY % 4, _XX % 4]) / 3
    rgb = rgb * (1 - 0.55 * q[..., None]) + q[..., None] * np.array((92, 112, 60)) * 0.75
    # The pot's warm light.
    _light(rgb, pot_x, pot_y - 2, 20, 17, (130, 90, 50), 1.2)
    # The low table.
    rgb[42:45, 4:37] = (92, 66, 50)
    rgb[45:47, 4:37] = (58, 42, 34)
    rgb[47:56, 6:8] = (48, 34, 28)
    rgb[47:56, 33:35] = (48, 34, 28)
    # Two eyes in the thing.
    rgb[19, 47] = rgb[19, 51] = P.BEAST_EYE
    _vignette(rgb, 0.45)
    c = _canvas(rgb)
    # The pot: a round ceramic body, a lid, a small flame window.
    c.ellipse(13, 30, 27, 42, (214, 196, 170))
    c.ellipse(15, 31, 22, 36, (240, 228, 208))
    c.rect(16, 27, 24, 30, (180, 160, 140))
    c.rect(18, 25, 22, 27, (150, 130, 112))
    c.ellipse(17, 36, 23, 41, (120, 60, 30))
    c.rect(19, 37, 21, 40, (255, 190, 90))
    c.px(20, 38, (255, 240, 190))
    # Its thread of scented steam, curling up.
    for k in range(9):
        c.px(20 + int(round(2.2 * math.sin(k * 0.8))), 23 - 2 * k, (222, 214, 204))
    return c


def _breakfast_wreck() -> Canvas:
    """Day 3: the breakfast tray on the table, a bowl of something dark red, and behind it
    the room torn open in the night: gashed walls and the closet's black gap."""
    floor_y = 38
    rgb = _backdrop((70, 66, 66), (52, 46, 44), floor_y)
    # Cold morning light from the upper left.
    _light(rgb, 6, 4, 50, 40, (40, 44, 56), 1.0)
    # Torn wallpaper: bare patches of plaster.
    for x0, y0, x1, y1 in ((4, 6, 14, 20), (50, 2, 60, 12)):
        rgb[y0:y1, x0:x1] = (96, 92, 86)
        rgb[y1, x0:x1] = (36, 32, 32)
    # The closet on the right, its door hanging open on black.
    rgb[4:floor_y, 56:70] = (60, 46, 40)
    rgb[6:floor_y, 58:66] = (6, 4, 8)
    rgb[20, 61] = rgb[20, 63] = P.BEAST_EYE
    _vignette(rgb, 0.5)
    c = _canvas(rgb)
    # Claw gashes across the wall, three by three.
    for x0, y0 in ((22, 4), (38, 12)):
        for k in range(3):
            c.line([(x0 + 4 * k, y0), (x0 + 4 * k + 6, y0 + 18)], (24, 18, 20))
            c.line([(x0 + 4 * k + 1, y0), (x0 + 4 * k + 7, y0 + 18)], (110, 100, 96))
    # The table seen from above at a slant, and the tray on it.
    c.poly([(2, 46), (14, 34), (68, 34), (62, 46)], (74, 54, 42))
    c.poly([(2, 46), (62, 46), (62, 49), (2, 49)], (46, 34, 28))
    c.poly([(10, 45), (19, 36), (58, 36), (53, 45)], (150, 140, 124))
    c.poly([(12, 44), (20, 37), (56, 37), (51, 44)], (190, 180, 160))
    # The bowl, full of something dark red, and a spoon beside it.
    c.ellipse(20, 37, 34, 44, (230, 226, 216))
    c.ellipse(22, 38, 32, 42, P.BLOOD_DARK)
    c.ellipse(24, 38, 29, 40, P.BLOOD)
    c.px(25, 38, P.BLOOD_LIGHT)
    c.line([(37, 42), (44, 38)], (170, 170, 178))
    c.ellipse(44, 37, 47, 39, (170, 170, 178))
    # A cup, and a red run over the tray's edge.
    c.ellipse(46, 39, 52, 43, (210, 204, 196))
    c.ellipse(47, 40, 51, 41, (90, 30, 30))
    c.line([(29, 45), (29, 51)], P.BLOOD)
    c.line([(30, 45), (30, 48)], P.BLOOD)
    c.px(29, 53, P.BLOOD)
    return c


def _alarm_phone() -> Canvas:
    """Day 4: the bell alarm clock rings on the floor beside her phone's lit screen, and
    in the dark above them stands the one the noise must drive away."""
    floor_y = 30
    rgb = _backdrop((22, 22, 34), (26, 22, 30), floor_y)
    # The phone's cold glow on the floor.
    _light(rgb, 50, 46, 22, 14, (50, 80, 110), 1.2)
    # The tall one in the dark, faint against the wall, with red eyes.
    body = np.zeros((SIZE, SIZE), bool)
    body |= ((_XX - 52) / 6.0) ** 2 + ((_YY - 9) / 6.5) ** 2 <= 1
    body |= (_YY >= 13) & (_YY <= 40) & (np.abs(_XX - 52) <= 4 + (_YY - 13) * 0.3)
    rgb[body] = P.BEAST
    edge = body & ~np.roll(body, -1, axis=1)
    rgb[edge] = P.BEAST_EDGE
    rgb[8, 50] = rgb[8, 54] = P.BEAST_EYE
    rgb[9, 50] = rgb[9, 54] = P.BEAST_EYE_GLOW
    _vignette(rgb, 0.5)
    c = _canvas(rgb)
    # The clock: two bells, a hammer between them, a round face, two feet.
    cx, cy = 21, 40
    c.circle(cx - 8, cy - 12, 4, (170, 150, 96))
    c.circle(cx + 8, cy - 12, 4, (170, 150, 96))
    c.circle(cx - 9, cy - 13, 1, (230, 214, 160))
    c.circle(cx + 7, cy - 13, 1, (230, 214, 160))
    c.rect(cx - 1, cy - 16, cx + 1, cy - 10, (120, 110, 90))
    c.rect(cx - 2, cy - 17, cx + 2, cy - 16, (120, 110, 90))
    c.line([(cx - 7, cy + 8), (cx - 9, cy + 12)], (120, 106, 70), 2)
    c.line([(cx + 7, cy + 8), (cx + 9, cy + 12)], (120, 106, 70), 2)
    c.circle(cx, cy, 10, (150, 40, 44))
    c.circle(cx, cy, 8, (232, 226, 208))
    for k in range(12):
        ang = k * math.pi / 6
        c.px(cx + round(6.5 * math.sin(ang)), cy - round(6.5 * math.cos(ang)), (120, 110, 100))
    c.line([(cx, cy), (cx, cy - 5)], P.BLACK)
    c.line([(cx, cy), (cx + 4, cy + 2)], P.BLACK)
    c.px(cx - 3, cy - 4, (255, 255, 250))
    # It rings: shakes drawn either side of the bells.
    for s in (-1, 1):
        x = cx + s * 15
        c.line([(x, cy - 16), (x + 2 * s, cy - 13)], (230, 220, 190))
        c.line([(x + s, cy - 10), (x + 4 * s, cy - 10)], (230, 220, 190))
        c.line([(x, cy - 6), (x + 2 * s, cy - 8)], (230, 220, 190))
    # The phone lying on the floor, its screen lit.
    c.poly([(38, 48), (54, 40), (62, 44), (46, 52)], (30, 30, 38))
    c.poly([(40, 47), (54, 41), (60, 44), (46, 50)], (150, 200, 230))
    c.poly([(44, 47), (53, 43), (56, 44), (47, 48)], (220, 240, 250))
    for x, y in ((42, 40), (40, 37), (60, 36), (63, 38)):
        c.px(x, y, (170, 210, 240))
    return c


def _eye_wall() -> Canvas:
    """Day 5: the wall of the wrecked room has split, and an eye as long as her arm looks
    out of it; she stands below, small, looking up."""
    rgb = _backdrop((64, 50, 52), (40, 32, 34), 52)
    _vignette(rgb, 0.5)
    # The split in the wall: raw flesh round the lids.
    ex, ey = 36, 24
    lid = (np.abs(_XX - ex) / 27.0) ** 1.4 + (np.abs(_YY - ey) / 13.0) ** 1.4 <= 1
    lid &= np.abs(_YY - ey) <= 13 * np.sqrt(np.clip(1 - ((_XX - ex) / 27.0) ** 2, 0, 1))
    rgb[lid] = P.FLESH_DARK
    opening = (((_XX - ex) / 23.0) ** 2 + ((_YY - ey) / 9.5) ** 2 <= 1) & lid
    # Veins crawling out over the wallpaper.
    c0 = _canvas(rgb)
    veins = [((ex - 24, ey), (4, ey - 8), (0, ey - 14)), ((ex - 22, ey + 4), (6, ey + 16)),
             ((ex + 22, ey - 5), (62, ey - 16), (69, ey - 20)), ((ex + 24, ey + 3), (70, ey + 8)),
             ((ex - 6, ey - 11), (ex - 10, 0)), ((ex + 8, ey - 11), (ex + 14, 0)),
             ((ex + 10, ey + 11), (ex + 18, 44))]
    for v in veins:
        c0.line(list(v), P.FLESH)
    rgb = c0.array()[:, :, :3].astype(float)
    rgb[lid & ~opening] = P.FLESH_DARK
    ring = lid & ~opening & (np.roll(opening, 1, 0) | np.roll(opening, -1, 0))
    rgb[ring] = P.FLESH
    # The white of the eye, shaded under the upper lid.
    white = np.array((216, 204, 196), float)
    rgb[opening] = white
    shade = opening & (_YY < ey - 4)
    rgb[shade] = white * 0.72
    c = _canvas(rgb)
    # Bloodshot threads toward the iris.
    for x0, y0, x1, y1 in ((ex - 20, ey, ex - 9, ey + 1), (ex - 18, ey + 4, ex - 9, ey + 3),
                           (ex + 19, ey - 2, ex + 9, ey), (ex + 17, ey + 5, ex + 9, ey + 3)):
        c.line([(x0, y0), (x1, y1)], (180, 70, 70))
    # The iris looks down at her, the pupil shrunk to a slit.
    ix, iy = ex - 2, ey + 1
    c.circle(ix, iy, 8, P.BLOOD_DARK)
    c.circle(ix, iy, 7, P.BLOOD)
    c.circle(ix - 1, iy - 1, 4, P.BLOOD_LIGHT)
    c.rect(ix - 1, iy - 6, ix + 1, iy + 6, P.BLACK)
    c.px(ix - 4, iy - 3, (255, 230, 220))
    # A red tear down the wall.
    c.line([(ex - 6, ey + 13), (ex - 6, 50)], P.BLOOD)
    c.px(ex - 6, 52, P.BLOOD)
    # Her, small at the bottom, looking up at it.
    pose = Pose(head=(12, 35), neck=(12, 41), hip=(12, 49),
                arms=[[(9, 42), (8, 47), (9, 50)], [(15, 42), (16, 47), (15, 50)]],
                legs=[[(11, 49), (11, 53), (11, 57)], [(13, 49), (13, 53), (13, 57)]],
                view="back", hair=0.6)
    c.paste(_figure(pose, "n", 0.6, (210, 150, 150), "top"), 0, 0)
    return c


SCENES = [_night_door, _aroma_gas, _breakfast_wreck, _alarm_phone, _eye_wall]


def day_picture(day: int, language: str = "ja") -> Canvas:
    """140 x 140: the day's scene, doubled, with the day's name along its foot."""
    c = SCENES[day - 1]().scaled(2)
    c.rect(0, 112, 139, 139, (0, 0, 0, 170))
    name = DAY_NAMES[language][day - 1]
    c.text(71, 127, name, 20, (0, 0, 0), anchor="mm")
    c.text(70, 126, name, 20, P.UI_TEXT, anchor="mm")
    return c
