"""The heroine's own pictures for the fatal endings: choking in the gas, swallowed, seized."""
from __future__ import annotations

from pathlib import Path

import numpy as np

from . import palette as P
from .canvas import Canvas, save_sheet
from .figure import Pose, _limb, draw_girl, finish


def _gas(c: Canvas, k: int):
    for j in range(6):
        x = (j * 17 + k * 3) % c.width
        y = 20 + (j * 11) % 30
        c.ellipse(x - 9, y - 5, x + 9, y + 5, (110, 118, 80, 70))


def choking(k: int) -> Canvas:
    """Frames 0-4: hands at her throat, sinking and falling; 5-11: lying, twitching."""
    c = Canvas(76, 64)
    fx, fy = 38, 58
    if k <= 4:
        drop = [0, 2, 6, 11, 15][k]
        lean = [0, -1, -3, -6, -10][k]
        head = (fx + lean, 26 + drop)
        neck = (fx + lean // 2, 34 + drop)
        hip = (fx + 1, 44 + drop // 2)
        knee_y = min(fy - 2, 51 + drop // 2)
        legs = [[(fx + 2, hip[1]), (fx + 3 - drop // 4, knee_y), (fx + 2, fy - 1)],
                [(fx - 1, hip[1]), (fx - 2 - drop // 3, knee_y), (fx - 2, fy - 1)]]
        arms = [[(neck[0] + 4, neck[1] + 1), (neck[0] + 5, neck[1] + 5), (head[0] + 1, head[1] + 8)],
                [(neck[0] - 4, neck[1] + 1), (neck[0] - 6, neck[1] + 4), (head[0] - 3, head[1] + 8)]]
        pose = Pose(head, neck, hip, arms, legs, view="front", face="pain", feet="left")
    else:
        tw = [0, 1, 0, 2, 0, 1, 0][k - 5]
        pose = Pose(head=(16, 48 - tw), neck=(23, 51), hip=(37, 52),
                    arms=[[(24, 50), (26, 46), (22, 45)], [(23, 53), (16, 56 + tw), (10, 55)]],
                    legs=[[(37, 52), (46, 51), (55, 53 - tw)], [(37, 53), (45, 55), (54, 56)]],
                    view="front", face="closed" if k > 7 else "pain", feet="up", lying=True)
    _gas(c, k)
    fig = Canvas(76, 64)
    draw_girl(fig, pose, "n")
    fig.outline()
    c.ellipse(fx - 16, fy - 2, fx + 16, fy + 2, (0, 0, 0, 80))
    c.paste(fig, 0, 0)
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
