"""The heroine's portraits beside the room: 300 x 300, drawn at half size and doubled.

She is turned a little toward the room on the left; light from the upper left.
Expressions are built from eyes, brows, mouth and a few marks (tears, sweat, gloom).
"""
from __future__ import annotations

from dataclasses import dataclass
from pathlib import Path

import numpy as np

from . import palette as P
from .canvas import Canvas

S = 150                      # drawing size before doubling
HX, HY = 72, 60              # head centre


@dataclass
class Face:
    eyes: str = "open"       # open, half, closed, wide, shut, down, glazed, fear
    brows: str = "neutral"   # neutral, worried, raised, angry
    mouth: str = "small"     # small, smile, open, o, frown, grit, wobble
    blush: bool = False
    tears: bool = False
    sweat: bool = False
    gloom: bool = False      # dark shadow over the upper face
    pale: bool = False
    tremble: bool = False
    hand: str = ""           # "", mouth, eye, chest


EXPRESSIONS = {
    # night, cardigan on
    "pic-n01": ("n", Face(eyes="half", brows="neutral", mouth="small")),            # drowsy
    "pic-n02": ("n", Face(eyes="open", brows="worried", mouth="open")),             # calling out
    "pic-n03": ("n", Face(eyes="down", brows="worried", mouth="frown", tears=True)),  # sad
    "pic-n04": ("n", Face(eyes="open", brows="angry", mouth="frown", sweat=True)),  # resolved, tense
    "pic-n05": ("n", Face(eyes="fear", brows="worried", mouth="wobble", tears=True, gloom=True,
                          pale=True)),                                               # frightened
    # Shown while she hides, and still when she is found and killed: terror,
    # both hands pressed over her mouth to keep from making a sound.
    "pic-n06": ("n", Face(eyes="fear", brows="worried", mouth="small", tears=True, gloom=True,
                          pale=True, hand="mouth")),                                 # hiding
    "pic-n07": ("n", Face(eyes="fear", brows="raised", mouth="o", pale=True)),      # startled
    # day clothes
    "pic-p01": ("p", Face(eyes="open", brows="neutral", mouth="small")),            # calm
    "pic-p02": ("p", Face(eyes="closed", brows="neutral", mouth="smile", blush=True)),  # smile
    "pic-p03": ("p", Face(eyes="down", brows="worried", mouth="frown")),            # sad
    "pic-p04": ("p", Face(eyes="wide", brows="raised", mouth="o")),                 # surprised
    "pic-p05": ("p", Face(eyes="open", brows="worried", mouth="wobble", hand="mouth")),  # uneasy
    "pic-p06": ("p", Face(eyes="half", brows="worried", mouth="open")),             # tired, sleepy
    "pic-p07": ("p", Face(eyes="open", brows="raised", mouth="frown", blush=True)),  # flustered
    "pic-p08": ("p", Face(eyes="shut", brows="worried", mouth="grit", sweat=True, pale=True,
                          hand="eye")),                                            # dizzy, in pain
    # night, cardigan off
    "pic-u01": ("u", Face(eyes="wide", brows="raised", mouth="o", sweat=True)),     # startled
    "pic-u02": ("u", Face(eyes="fear", brows="angry", mouth="grit", sweat=True, tremble=True,
                          pale=True, hand="chest")),                               # bracing herself
    "pic-u03": ("u", Face(eyes="shut", brows="worried", mouth="grit", tears=True, pale=True,
                          gloom=True, hand="eye")),                                # eyes hurting
}


def _body(c: Canvas, outfit: str):
    # Day and night she wears the same jumper with its white round collar: at
    # night she has fallen asleep in it. "n" adds the cardigan over it.
    top, shade = P.DAY_TOP, P.DAY_TOP_SHADE
    c.ellipse(22, 104, 122, 170, top)
    c.rect(22, 136, 122, 150, top)
    c.poly([(96, 106), (112, 112), (121, 130), (122, 150), (100, 150), (97, 122)], shade)
    c.ellipse(52, 98, 72, 110, P.WHITE)
    c.ellipse(72, 98, 92, 110, (206, 200, 204))
    c.rect(71, 100, 73, 110, P.OUTLINE)
    if outfit != "p":
        # Slept in: the collar pressed crooked, the jumper creased.
        c.line([(56, 106), (64, 110)], (176, 170, 174))
        for x in range(44, 110, 14):
            c.line([(x, 118), (x + 5, 126)], shade)
    if outfit == "n":
        # The cardigan, open over the jumper.
        c.poly([(22, 150), (24, 124), (34, 110), (50, 105), (60, 104), (64, 150)], P.CARDIGAN)
        c.poly([(122, 150), (120, 124), (110, 110), (94, 105), (86, 104), (82, 150)],
               P.CARDIGAN_SHADE)
        c.line([(60, 104), (64, 150)], P.OUTLINE)
        c.line([(86, 104), (82, 150)], P.OUTLINE)
        for y in range(112, 150, 6):
            c.px(40, y, P.CARDIGAN_SHADE)
            c.px(46, y + 3, P.CARDIGAN_SHADE)


def _hair_back(c: Canvas):
    c.ellipse(36, 16, 110, 96, P.HAIR)
    c.poly([(38, 60), (108, 60), (118, 150), (26, 150)], P.HAIR)
    # A few strands catching the light down the long hair behind her shoulders.
    for x0, x1, y1 in ((36, 28, 148), (40, 33, 150), (108, 115, 146), (111, 118, 150)):
        c.line([(x0, 70), (x1, y1)], P.HAIR_LIGHT)


def _head(c: Canvas, pale: bool):
    skin = (226, 214, 212) if pale else P.SKIN
    shade = (186, 170, 178) if pale else P.SKIN_SHADE
    c.rect(64, 84, 80, 104, shade)
    c.ellipse(46, 28, 98, 92, skin)
    c.poly([(50, 74), (94, 74), (84, 92), (70, 99), (56, 90)], skin)
    # Far cheek and jaw in shade; a shadow under the chin on the neck.
    c.poly([(90, 56), (98, 60), (96, 78), (84, 92), (86, 74)], shade)
    c.poly([(64, 98), (80, 96), (80, 102), (64, 104)], P.SKIN_DEEP if not pale else shade)
    return skin, shade


def _hair_front(c: Canvas):
    # The crown, with a band of light across it.
    c.ellipse(40, 14, 106, 60, P.HAIR)
    c.ellipse(50, 20, 88, 34, P.HAIR_LIGHT)
    c.ellipse(54, 22, 72, 28, P.HAIR_SHINE)
    c.ellipse(46, 26, 100, 40, P.HAIR)
    # Bangs: uneven points falling over the brow.
    tips = [(44, 58), (50, 52), (55, 58), (61, 50), (66, 56), (72, 48), (78, 55), (84, 49),
            (90, 56), (96, 51), (101, 60)]
    c.poly([(40, 36), (106, 36)] + tips[::-1], P.HAIR)
    # Side locks over the shoulders in front.
    c.poly([(40, 40), (48, 44), (48, 90), (44, 118), (36, 124), (38, 90)], P.HAIR)
    c.poly([(98, 42), (106, 40), (110, 92), (112, 120), (102, 112), (100, 80)], P.HAIR)
    c.line([(44, 60), (42, 110)], P.HAIR_LIGHT)
    c.line([(104, 60), (106, 104)], P.HAIR_LIGHT)


def _rim(c: Canvas):
    """A line of cold light along the upper-left edge of the hair, so she stands out
    from the dark behind her."""
    a = c.array()
    solid = a[:, :, 3] > 0
    hair = np.all(a[:, :, :3] == np.array(P.HAIR), axis=2)
    edge = hair & ~np.roll(solid, 1, axis=1) | hair & ~np.roll(solid, 1, axis=0)
    yy, xx = np.mgrid[0:S, 0:S]
    edge &= (xx < 76) & (yy < 120)
    a[edge, :3] = P.HAIR_SHINE
    c.set_array(a)


def _eye(c: Canvas, x: int, y: int, kind: str, far: bool):
    w = 9 if far else 11
    x0, x1 = x - w // 2, x - w // 2 + w - 1
    if kind in ("closed", "shut"):
        if kind == "closed":
            c.line([(x0, y + 4), (x0 + 3, y + 6), (x1 - 3, y + 6), (x1, y + 4)], P.EYE, 2)
        else:
            c.line([(x0, y + 1), (x1, y + 5)] if not far else [(x1, y + 1), (x0, y + 5)],
                   P.EYE, 2)
            c.line([(x0, y + 8), (x1, y + 5)] if not far else [(x1, y + 8), (x0, y + 5)],
                   P.EYE, 2)
        return
    if kind == "fear":
        _fear_eye(c, x, y, w, far)
        return
    top = {"open": y, "wide": y - 2, "half": y + 4, "down": y + 3, "glazed": y}[kind]
    bottom = y + 11
    c.ellipse(x0, top, x1, bottom, P.WHITE)
    iris_w = 7 if not far else 6
    if kind == "wide":
        iris_w -= 2
    ix = x - 1 if not far else x - 1
    iy = y + (3 if kind != "down" else 5)
    c.ellipse(ix - iris_w // 2, max(top, iy - 1), ix - iris_w // 2 + iris_w - 1, bottom,
              (70, 44, 62))
    c.ellipse(ix - iris_w // 2 + 1, max(top, iy + 2), ix - iris_w // 2 + iris_w - 2, bottom - 1,
              P.EYE if kind != "glazed" else (90, 70, 84))
    if kind != "glazed":
        c.rect(ix - iris_w // 2 + 1, max(top + 1, iy), ix - iris_w // 2 + 2, max(top + 1, iy) + 1,
               P.WHITE)
        c.px(ix + 1, bottom - 2, (150, 110, 140))
    # Upper lid: a heavy lash line.
    c.line([(x0 - 1, top + 1), (x0 + 2, top - 1), (x1 - 1, top - 1), (x1 + 1, top + 1)], P.EYE, 2)
    if kind == "half":
        c.rect(x0, top - 1, x1, top + 1, P.EYE)
    c.line([(x0 + 2, bottom + 1), (x1 - 2, bottom + 1)], P.SKIN_DEEP)


def _fear_eye(c: Canvas, x: int, y: int, w: int, far: bool):
    """Eyes opened as wide as they go: white all round a small iris, the pupil
    shrunk to a point, the lower lid red and wet."""
    x0, x1 = x - w // 2 - 1, x - w // 2 + w
    top, bottom = y - 3, y + 12
    c.ellipse(x0, top, x1, bottom, P.WHITE)
    # veins of strain at the corners
    c.px(x0 + 1, y + 5, (214, 170, 170))
    c.px(x1 - 1, y + 6, (214, 170, 170))
    iw = 4 if not far else 3
    ix = x - 2 + (1 if far else 0)
    iy = y + 2
    c.ellipse(ix, iy, ix + iw, iy + iw + 1, (96, 62, 84))
    c.ellipse(ix + 1, iy + 1, ix + iw - 1, iy + iw, P.EYE)
    c.px(ix + iw // 2, iy + (iw + 1) // 2, (12, 6, 12))
    c.px(ix + 1, iy + 1, P.WHITE)
    # thin, raised upper lid; the lower lid reddened and brimming
    c.line([(x0 - 1, top + 2), (x0 + 2, top), (x1 - 1, top), (x1 + 1, top + 2)], P.EYE, 1)
    c.line([(x0 + 1, bottom + 1), (x1 - 1, bottom + 1)], (190, 110, 116))
    c.line([(x0 + 2, bottom), (x1 - 2, bottom)], (176, 210, 236))
    # a shadow of sleeplessness under the eye
    c.line([(x0 + 2, bottom + 3), (x1 - 2, bottom + 3)], (196, 168, 184))


def _brows(c: Canvas, kind: str):
    for x, far in ((59, False), (83, True)):
        d = -1 if far else 1
        if kind == "worried":
            pts = [(x - 5 * d, 50), (x + 4 * d, 46)]
        elif kind == "raised":
            pts = [(x - 5, 45), (x, 43), (x + 5, 45)]
        elif kind == "angry":
            pts = [(x - 5 * d, 47), (x + 4 * d, 51)]
        else:
            pts = [(x - 5, 49), (x + 4, 48)]
        c.line(pts, P.HAIR_LIGHT, 2)


def _mouth(c: Canvas, kind: str):
    x, y = 69, 86
    if kind == "smile":
        c.line([(x - 4, y - 1), (x - 1, y + 1), (x + 3, y + 1), (x + 5, y - 1)], P.MOUTH, 1)
    elif kind == "open":
        c.ellipse(x - 3, y - 1, x + 3, y + 3, P.MOUTH)
        c.rect(x - 1, y + 2, x + 1, y + 2, (200, 120, 126))
    elif kind == "o":
        c.ellipse(x - 3, y - 2, x + 2, y + 4, P.OUTLINE)
        c.ellipse(x - 2, y - 1, x + 1, y + 3, P.MOUTH)
    elif kind == "frown":
        c.line([(x - 4, y + 1), (x - 1, y - 1), (x + 3, y - 1), (x + 5, y + 1)], P.MOUTH, 1)
    elif kind == "grit":
        c.rect(x - 5, y - 1, x + 5, y + 2, P.OUTLINE)
        c.rect(x - 4, y, x + 4, y + 1, P.WHITE)
        c.line([(x - 4, y), (x + 4, y + 1)], (170, 160, 160))
    elif kind == "wobble":
        c.line([(x - 4, y), (x - 2, y - 1), (x, y), (x + 2, y - 1), (x + 4, y)], P.MOUTH, 1)
    else:
        c.line([(x - 2, y), (x + 2, y)], P.MOUTH, 1)


def _marks(c: Canvas, f: Face):
    if f.blush:
        for x in (52, 84):
            c.ellipse(x - 5, 76, x + 5, 80, (230, 150, 156))
            for k in range(3):
                c.line([(x - 3 + 3 * k, 76), (x - 4 + 3 * k, 79)], (210, 110, 120))
    if f.tears:
        for x, y in ((54, 78), (86, 78)):
            c.line([(x, y), (x - 1, y + 10)], (150, 190, 230), 2)
            c.px(x - 1, y + 11, (190, 220, 240))
    if f.sweat:
        c.poly([(100, 50), (97, 57), (100, 60), (103, 57)], (170, 210, 236))
        c.px(99, 56, P.WHITE)


def _gloom(c: Canvas):
    """Darkens the upper face toward the brow and hatches it, as fear drains her colour."""
    a = c.array()
    face = Canvas(S, S)
    face.ellipse(46, 28, 98, 92, (255, 255, 255))
    inside = face.array()[:, :, 3] > 0
    for y in range(40, 72):
        k = 0.6 * (72 - y) / 32 + 0.1
        row = inside[y]
        a[y, row, :3] = (a[y, row, :3] * (1 - k)).astype("uint8")
    c.set_array(a)
    for x in range(50, 96, 4):
        c.line([(x, 50), (x, 56 + (x % 8))], (52, 36, 60))


def _hand(c: Canvas, kind: str, skin, shade, sleeve):
    if kind == "mouth":
        c.ellipse(58, 84, 80, 104, skin)
        c.line([(62, 88), (62, 100)], shade)
        c.line([(67, 86), (67, 100)], shade)
        c.line([(72, 86), (72, 100)], shade)
        c.poly([(60, 100), (80, 100), (84, 130), (62, 130)], sleeve)
    elif kind == "eye":
        c.ellipse(78, 52, 100, 76, skin)
        for k in range(4):
            c.line([(81 + k * 5, 54), (81 + k * 5, 70)], shade)
        c.poly([(86, 74), (100, 72), (112, 110), (96, 112)], sleeve)
    elif kind == "both_eyes":
        # Forearms rise from below, fingers spread flat over both eyes.
        for (hx0, hy0), (ex, ey), lean in (((56, 62), (44, 150), -1), ((86, 61), (102, 150), 1)):
            c.poly([(hx0 - 5, hy0 + 10), (hx0 + 5, hy0 + 10), (ex + 7, ey), (ex - 7, ey)],
                   sleeve)
            c.ellipse(hx0 - 8, hy0 + 2, hx0 + 8, hy0 + 14, skin)
            for k in range(4):
                fx0 = hx0 - 8 + k * 4 + lean
                c.draw.rounded_rectangle([fx0, hy0 - 10 + abs(k - 1.5) * 2, fx0 + 3, hy0 + 6],
                                         radius=1, fill=skin + (255,))
                c.line([(fx0 + 3, hy0 - 6 + abs(k - 1.5) * 2), (fx0 + 3, hy0 + 5)], shade)
    elif kind == "chest":
        c.ellipse(60, 116, 82, 134, skin)
        for k in range(4):
            c.line([(63 + k * 5, 118), (62 + k * 5, 130)], shade)
        c.poly([(76, 128), (84, 120), (102, 142), (92, 150)], sleeve)


def _fade_bottom(c: Canvas, rows: int = 14):
    """Ordered dither into transparency over the last rows (kept crisp at double size)."""
    a = c.array()
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    for k in range(rows):
        y = S - rows + k
        level = (k + 1) * 16 // (rows + 1)
        for x in range(S):
            if bayer[y % 4][x % 4] < level:
                a[y, x, 3] = 0
    c.set_array(a)


def portrait(outfit: str, f: Face) -> Canvas:
    return portrait_small(outfit, f).scaled(2)


def portrait_small(outfit: str, f: Face) -> Canvas:
    """The portrait at its drawing size, before doubling."""
    c = Canvas(S, S)
    _hair_back(c)
    _body(c, outfit)
    skin, shade = _head(c, f.pale)
    _eye(c, 58, 60, f.eyes, far=False)
    _eye(c, 83, 60, f.eyes, far=True)
    c.px(67, 78, P.SKIN_DEEP)
    c.px(68, 79, P.SKIN_DEEP)
    _mouth(c, f.mouth)
    if f.gloom:
        _gloom(c)
    _hair_front(c)
    _rim(c)
    _brows(c, f.brows)
    _marks(c, f)
    if f.hand:
        sleeve = {"p": P.DAY_TOP_SHADE, "n": P.CARDIGAN_SHADE, "u": P.PJ_SHADE}[outfit]
        _hand(c, f.hand, skin, shade, sleeve)
    c.outline()
    _fade_bottom(c)
    if f.tremble:
        for x, y in ((22, 40), (122, 36), (24, 70), (126, 66)):
            c.line([(x, y), (x + 3, y + 6)], P.UI_RIM_DARK)
            c.line([(x + 4, y), (x + 7, y + 6)], P.UI_RIM_DARK)
    return c


def build(out: Path):
    hero = out / "images" / "heroine"
    for name, (outfit, face) in EXPRESSIONS.items():
        portrait(outfit, face).save(hero / f"{name}.png")
