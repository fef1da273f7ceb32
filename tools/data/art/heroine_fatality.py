"""The heroine's own pictures for the fatal endings: choking in the gas, swallowed, seized."""
from __future__ import annotations

from pathlib import Path

import numpy as np

from . import palette as P
from .canvas import Canvas, save_sheet
from .figure import Pose, _limb, draw_girl
from .heroine import FOOT_X, FOOT_Y, kneeling, lying_back, render, standing


def _gas(c: Canvas, k: int):
    for j in range(6):
        x = (j * 17 + k * 3) % c.width
        y = 20 + (j * 11) % 30
        c.ellipse(x - 9, y - 5, x + 9, y + 5, (110, 118, 80, 70))


# The choking frames: 76 wide. While she chokes her feet are on (38, 58), the
# middle, so that drawn mirrored she keeps her place. Once she lies, the
# game goes back to her usual anchor (23, 45), which drawn mirrored falls on
# (52, 45) of the frame: the fallen figure lies between the two.
CHOKE_W, CHOKE_H = 76, 64
CHOKE_FEET = (38, 58)


def _hands_at_throat(p: Pose) -> Pose:
    nx, ny = p.neck
    p.arms = [[(nx + 4, ny + 1), (nx + 6, ny + 6), (nx + 1, ny - 1)],
              [(nx - 4, ny + 1), (nx - 6, ny + 5), (nx - 2, ny - 1)]]
    return p


def _fallen(t: int) -> Pose:
    """Fallen on her back, laid along the floor's slope: her feet on her usual
    anchor and her head up the floor to the frame's right, so that drawn
    either way round she lies beside where she stood, and a little up the
    floor, clear over the foul thing's shoulder when she fell behind it. The
    day's lying pose, turned round. `t` 0-6 twitches her."""
    tw = [0, 1, 0, 2, 0, 1, 0][t]
    flat = lying_back("pain" if t < 3 else "closed")
    flat.arms[1][2] = (flat.arms[1][2][0] - tw, flat.arms[1][2][1] + tw)
    flat.head = (flat.head[0], flat.head[1] - tw)
    feet_x = 2 * FOOT_X - 41

    def laid(pt):
        along = 2 * FOOT_X - pt[0] - feet_x
        return (FOOT_X + 1 + 0.9 * along, pt[1] - 0.45 * along)

    return Pose(head=laid(flat.head), neck=laid(flat.neck), hip=laid(flat.hip),
                arms=[[laid(q) for q in a] for a in flat.arms],
                legs=[[laid(q) for q in leg] for leg in flat.legs], view="front",
                face=flat.face, feet="right", lying=True)


def choking(k: int) -> Canvas:
    """Frames 0-4, played over and over while the gas overcomes her: hands at
    her throat she sways, her knees give, and she pushes herself up again.
    Frames 5-11, played over and over once she has fallen: on her back on the
    floor, twitching."""
    dx, dy = CHOKE_FEET[0] - FOOT_X, CHOKE_FEET[1] - FOOT_Y
    if k <= 4:
        if k == 0:
            pose = _hands_at_throat(standing("front", lean=-1, face="pain"))
        elif k == 1:
            pose = _hands_at_throat(standing("front", lean=-3, bob=2, face="pain"))
        elif k == 2:
            pose = _hands_at_throat(kneeling("pain"))
        elif k == 3:
            pose = kneeling("closed")
            pose.head = (pose.head[0] - 2, pose.head[1] + 2)
            # one hand down on the floor to hold herself up
            pose.arms[1] = [(19.5, 29), (16, 35), (14, 44)]
        else:
            pose = _hands_at_throat(standing("front", lean=-2, bob=3, face="pain"))
        shadow = CHOKE_FEET
        width = 9
    else:
        pose = _fallen(k - 5)
        dx = dy = 0
        shadow = (FOOT_X + 14, FOOT_Y - 7)
        width = 13
    c = Canvas(CHOKE_W, CHOKE_H)
    _gas(c, k)
    c.paste(render(pose, "n", size=(CHOKE_W, CHOKE_H), shadow=shadow, shadow_w=width,
                   offset=(dx, dy)), 0, 0)
    return c


def _hollow(w: int, h: int, cx: float, cy: float, rx: float, ry: float, phase: float):
    """A ribbed, wet hollow shaded by distance from its middle; black outside."""
    yy, xx = np.mgrid[0:h, 0:w].astype(float)
    dx, dy = (xx - cx) / rx, (yy - cy) / ry
    d = np.sqrt(dx * dx + dy * dy)
    ang = np.arctan2(dy, dx)
    # Rings of muscle seen down a gullet: dark in the depth, lit nearer the viewer.
    ribs = 0.5 + 0.5 * np.sin(d * 17 - phase * 2 + 0.7 * np.sin(ang * 3 + phase))
    light = np.exp(-((d - 0.72) / 0.32) ** 2) * (0.45 + 0.55 * ribs)
    # Wet highlights on the upper-left of each fold.
    shine = (ribs > 0.94) & (d < 0.98) & (d > 0.4) & (dx + dy < -0.3)
    dark, mid, hi = (np.array(P.FLESH_DARK, float), np.array(P.FLESH, float),
                     np.array(P.FLESH_LIGHT, float))
    t = light[..., None]
    rgb = np.where(t < 0.5, (1 - t * 2) * np.array((14, 4, 8), float) + t * 2 * dark,
                   (2 - t * 2) * dark + (t * 2 - 1) * mid)
    rgb[shine] = hi
    # Quantise to a few levels so it reads as pixel art, not a smooth gradient.
    rgb = (rgb // 12) * 12
    a = np.full((h, w), 255.0)
    fade = np.clip((1.25 - d) / 0.25, 0, 1)
    a *= fade
    bayer = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0
    a = np.where(a / 255.0 > bayer[yy.astype(int) % 4, xx.astype(int) % 4], 255, 0)
    out = np.dstack([rgb, a]).astype(np.uint8)
    return out


def swallowed(k: int, squeeze: int) -> Canvas:
    """Curled up inside a dark, wet hollow whose ribbed walls close in on her.
    She lies at the anchor (78, 91), which the view centres on, so the hollow
    is drawn round that point and fits the rows the view shows above it."""
    w, h = 156, 144
    c = Canvas(w, h)
    cx, cy = 78, 81
    rx, ry = 74 - squeeze * 7, 44 - squeeze * 5
    c.set_array(_hollow(w, h, cx, cy, rx, ry, k * 0.6))
    oy = 6
    pose = Pose(head=(cx - 14, cy + oy), neck=(cx - 8, cy + oy + 3), hip=(cx + 6, cy + oy + 5),
                arms=[[(cx - 6, cy + oy + 2), (cx - 4, cy + oy + 8), (cx - 12, cy + oy + 9)],
                      [(cx - 8, cy + oy + 5), (cx - 14, cy + oy + 10), (cx - 18, cy + oy + 7)]],
                legs=[[(cx + 6, cy + oy + 5), (cx, cy + oy - 1), (cx - 4, cy + oy + 7)],
                      [(cx + 7, cy + oy + 7), (cx + 1, cy + oy + 3), (cx - 2, cy + oy + 10)]],
                view="front", face="wide" if squeeze < 2 else "pain", feet="left", lying=True)
    fig = Canvas(w, h)
    draw_girl(fig, pose, "n")
    fig.outline()
    if squeeze >= 2:
        # The walls fold over her: only part of her still shows.
        a = fig.array()
        a[:, : cx - 20 + 5 * (squeeze - 2), 3] = 0
        a[: cy + oy - 4 + 2 * squeeze, :, 3] = 0
        fig.set_array(a)
    c.paste(fig, 0, 0)
    # Slime strands hang from the roof and drip.
    for j in range(6):
        x = cx - 46 + j * 18
        top = cy - int(ry * 0.8)
        c.line([(x, top), (x, top + 6 + (k * 3 + j * 5) % 12)], (176, 120, 124))
    return c


def seized(k: int, bleeding: bool) -> Canvas:
    """Her arm caught by a black hand from the floor, pulling her down."""
    c = Canvas(70, 58)
    fx, fy = 35, 52
    pull = [0, 2, 1, 3][k]
    pose = Pose(head=(fx - 4 + pull, 20 + pull), neck=(fx - 2 + pull, 28 + pull),
                hip=(fx, 38 + pull // 2),
                arms=[[(fx + 2 + pull, 29 + pull), (fx + 8, 36), (fx + 14, 44)],
                      [(fx - 6 + pull, 29 + pull), (fx - 10, 32), (fx - 10, 26 + pull)]],
                legs=[[(fx + 1, 38), (fx + 5, 45), (fx + 4, fy - 1)],
                      [(fx - 2, 38), (fx - 4, 45), (fx - 6, fy - 1)]],
                view="front", face="wide" if not bleeding else "pain", feet="left")
    fig = Canvas(70, 58)
    draw_girl(fig, pose, "n")
    fig.outline()
    c.ellipse(fx - 14, fy - 2, fx + 26, fy + 3, (0, 0, 0, 90))
    c.paste(fig, 0, 0)
    hand = Canvas(70, 58)
    _limb(hand, [(fx + 28, fy), (fx + 22, 48), (fx + 15, 44)], P.BEAST, 4)
    for j in (-2, 0, 2):
        hand.line([(fx + 15, 44), (fx + 12, 42 + j)], P.BEAST_MID)
    hand.outline(P.BLACK)
    c.paste(hand, 0, 0)
    if bleeding:
        for j in range(k + 2):
            c.px(fx + 13 - j, 46 + j * 2, P.BLOOD)
        c.ellipse(fx + 4, fy - 1, fx + 18, fy + 2, P.BLOOD_DARK)
    return c


def build(fat: Path):
    save_sheet(fat, "2-a", [choking(k) for k in range(12)],
               [6, 8, 10, 8, 30, 10, 4, 12, 4, 20, 6, 30], cols=6)
    save_sheet(fat, "3-c", [swallowed(k, 0) for k in range(3)], [12, 12, 12])
    save_sheet(fat, "3-b", [swallowed(k, 1 if k < 6 else 2 + (k % 2)) for k in range(12)],
               [10] * 12, cols=6)
    save_sheet(fat, "4-a-a", [seized(k, False) for k in range(4)], [6, 6, 6, 6])
    save_sheet(fat, "4-a-b", [seized(k, True) for k in range(4)], [8, 8, 8, 8])
