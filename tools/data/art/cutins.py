"""The cut-ins that open every fatal ending: full-height close-ups in black and red.

Drawn at half size (340 x 240) and doubled to 680 x 480, the size the game shows
beside its black bars. Silhouettes are lit from behind by a red glow, so the
monster reads by its outline and its eyes rather than by detail.
"""
from __future__ import annotations

import math
import random

import numpy as np

from . import palette as P
from .canvas import Canvas
from .dither import BAYER, cloud

W, H = 340, 240
SIL = P.BEAST                 # the silhouette colour every shape is drawn in first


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


def _rim_light(c: Canvas, color, toward=(170, 120), width=2):
    """Back light: the outline of every silhouette catches the glow behind it, brighter
    where the glow is strong (near `toward`) and fading out toward the dark edges."""
    a = c.array()
    sil = np.all(a[:, :, :3] == np.array(SIL), axis=2)
    yy, xx = np.mgrid[0:H, 0:W]
    edge = np.zeros_like(sil)
    for k in range(1, width + 1):
        for dy, dx in ((0, k), (0, -k), (k, 0), (-k, 0)):
            ny = np.clip(yy + dy, 0, H - 1)
            nx = np.clip(xx + dx, 0, W - 1)
            ring = sil & ~sil[ny, nx]
            if k > 1:
                ring &= BAYER[yy % 4, xx % 4] < 0.5
            edge |= ring
    d = np.sqrt(((xx - toward[0]) / 170.0) ** 2 + ((yy - toward[1]) / 130.0) ** 2)
    strength = np.clip(1.15 - d, 0, 1)
    mix = np.array(SIL, float) + (np.array(color, float) - np.array(SIL, float)) * strength[..., None]
    a[edge, :3] = mix[edge].astype("uint8")
    c.set_array(a)


def _grain(c: Canvas, seed: int, amount=10):
    rng = np.random.default_rng(seed)
    a = c.array().astype(int)
    n = rng.integers(-amount, amount + 1, size=a.shape[:2])
    a[:, :, :3] = np.clip(a[:, :, :3] + n[..., None], 0, 255)
    c.set_array(a)


def _eye(c: Canvas, x, y, rx, ry, pupil_w=2):
    c.ellipse(x - rx - 1, y - ry - 1, x + rx + 1, y + ry + 1, P.BLOOD_DARK)
    c.ellipse(x - rx, y - ry, x + rx, y + ry, P.BEAST_EYE)
    c.ellipse(x - rx + 3, y - ry + 2, x + rx - 3, y + ry - 2, P.BEAST_EYE_GLOW)
    c.rect(x - pupil_w // 2, y - ry + 1, x + pupil_w // 2, y + ry - 1, P.BLACK)


def _finger_hand(c: Canvas, wrist, angle, length, spread=0.25, width=5):
    """A long hand of thin jointed fingers, drawn in the silhouette colour."""
    wx, wy = wrist
    for k in range(5):
        a = angle + (k - 2) * spread
        mid = (wx + math.cos(a) * length * 0.55, wy + math.sin(a) * length * 0.55)
        bend = a + 0.25 * (1 if k < 2 else -1)
        tip = (mid[0] + math.cos(bend) * length * 0.5, mid[1] + math.sin(bend) * length * 0.5)
        c.line([(wx, wy), mid, tip], SIL, width=max(2, width - abs(k - 2)))


def cutin_tall() -> Canvas:
    """Night one: its head fills the frame, grinning; long fingers close from both sides."""
    c = _glow_background()
    c.ellipse(96, 14, 244, 236, SIL)
    c.poly([(130, 200), (210, 200), (230, 240), (110, 240)], SIL)
    _finger_hand(c, (40, 240), -1.2, 120)
    _finger_hand(c, (300, 240), -1.95, 120)
    _rim_light(c, (150, 40, 56), toward=(170, 120), width=3)
    # The grin: a long thin cut with crooked teeth.
    c.poly([(118, 168), (170, 176), (224, 160), (214, 172), (170, 186), (126, 176)], P.BLOOD_DARK)
    rng = random.Random(8)
    for x in range(124, 218, 6):
        top = 168 + int(8 * math.sin((x - 118) / 100 * math.pi))
        c.poly([(x, top), (x + 5, top), (x + 2, top + rng.randint(4, 8))], (210, 200, 184))
    _eye(c, 134, 110, 12, 6)
    _eye(c, 204, 108, 12, 6)
    _grain(c, 1)
    return c


def cutin_gas() -> Canvas:
    """Night two: a stooping figure in a haze of foul air, a hand stretched at the viewer."""
    c = _glow_background(strength=0.8)
    haze = cloud(W, H, [(60 + 50 * k, 70 + 70 * (k % 3), 50, 34) for k in range(6)],
                 (110, 118, 70), (60, 66, 40), levels=(0.3, 0.55, 0.8))
    a = haze.array()
    a[:, :, 3] = (a[:, :, 3] * 0.7).astype("uint8")
    haze.set_array(a)
    c.paste(haze, 0, 0)
    c.ellipse(146, 34, 196, 86, SIL)
    c.poly([(132, 88), (210, 84), (236, 240), (110, 240)], SIL)
    c.line([(204, 104), (248, 140), (282, 152)], SIL, width=9)
    _finger_hand(c, (282, 152), -0.1, 50, spread=0.3, width=4)
    _rim_light(c, (130, 60, 60), toward=(170, 150), width=2)
    _eye(c, 162, 60, 5, 3, 1)
    _eye(c, 182, 60, 5, 3, 1)
    front = cloud(W, H, [(40 + 80 * k, 210 - 20 * (k % 2), 60, 26) for k in range(5)],
                  (120, 126, 80), (70, 76, 46), levels=(0.35, 0.6, 0.85))
    a = front.array()
    a[:, :, 3] = (a[:, :, 3] * 0.6).astype("uint8")
    front.set_array(a)
    c.paste(front, 0, 0)
    _grain(c, 2)
    return c


def cutin_crawler() -> Canvas:
    """Night four: it hangs over the viewer upside down, hair falling, hands on the edges."""
    c = _glow_background(cy=150)
    # Body bent double above the frame; the head hangs in the middle.
    c.poly([(110, 0), (230, 0), (214, 70), (126, 70)], SIL)
    c.ellipse(116, 56, 224, 176, SIL)
    for k in range(18):
        x = 118 + k * 6
        c.line([(x, 150), (x + (k % 3 - 1) * 3, 196 + (k * 7) % 30)], SIL, width=3)
    _finger_hand(c, (60, 0), 1.6, 90, spread=0.2)
    _finger_hand(c, (280, 0), 1.55, 90, spread=0.2)
    c.line([(120, 10), (60, 0)], SIL, width=10)
    c.line([(220, 10), (280, 0)], SIL, width=10)
    _rim_light(c, (150, 40, 56), toward=(170, 220), width=3)
    # Upside down: the mouth above the eyes.
    c.poly([(140, 86), (200, 86), (190, 98), (150, 98)], P.BLOOD_DARK)
    c.line([(146, 90), (194, 90)], (200, 190, 176))
    _eye(c, 146, 124, 10, 5)
    _eye(c, 194, 124, 10, 5)
    _grain(c, 3)
    return c


def cutin_maw() -> Canvas:
    """Night three: an open mouth from edge to edge, teeth closing in, dark within."""
    c = _glow_background(strength=0.6)
    c.ellipse(-60, -30, 400, 270, SIL)
    c.ellipse(24, 36, 316, 204, P.FLESH_DARK)
    c.ellipse(40, 52, 300, 188, P.BLOOD_DARK)
    yy, xx = np.mgrid[0:H, 0:W]
    a = c.array()
    d = np.sqrt(((xx - 170) / 110.0) ** 2 + ((yy - 120) / 52.0) ** 2)
    inner = d < 1
    a[inner, :3] = (a[inner, :3] * np.clip(d[inner] ** 2, 0, 1)[..., None]).astype("uint8")
    c.set_array(a)
    rng = random.Random(4)
    for k in range(13):
        x = 34 + k * 21
        top = 40 + abs(6 - k) * 5
        c.poly([(x, top), (x + 21, top + 2), (x + 9 + rng.randint(-3, 3), top + 36 - abs(6 - k))],
               (214, 206, 190))
        c.line([(x + 2, top + 1), (x + 9, top + 30 - abs(6 - k))], (240, 234, 222))
        bot = 200 - abs(6 - k) * 5
        c.poly([(x, bot), (x + 21, bot - 2), (x + 11 + rng.randint(-3, 3), bot - 30)],
               (176, 166, 150))
    for _ in range(24):
        x, y = rng.randint(70, 270), rng.randint(76, 110)
        c.line([(x, y), (x, y + rng.randint(6, 30))], (150, 110, 110))
    _grain(c, 4)
    return c


def cutin_veil() -> Canvas:
    """Night five: the veiled one bends close; its single slit of an eye opens."""
    c = _glow_background()
    c.poly([(170, 10), (320, 240), (20, 240)], SIL)
    c.ellipse(118, 0, 222, 124, SIL)
    _rim_light(c, (150, 40, 56), toward=(170, 150), width=3)
    for k in range(7):
        x = 60 + k * 37
        c.line([(x, 240), (x + 6, 200 - (k % 3) * 20)], P.BEAST_MID, width=2)
    # Pale hands reaching out of the veil toward the viewer.
    for wx, ang in ((96, -0.7), (248, -2.45)):
        c.line([(wx - 30 * math.cos(ang), 240), (wx, 190)], (130, 120, 130), width=6)
        for k in range(4):
            a = ang + (k - 1.5) * 0.22
            c.line([(wx, 190), (wx + math.cos(a) * 30, 190 + math.sin(a) * 30)],
                   (170, 160, 170), width=2)
    c.ellipse(160, 36, 180, 100, P.BLOOD_DARK)
    c.ellipse(163, 40, 177, 96, P.BEAST_EYE)
    c.ellipse(166, 48, 174, 88, P.BEAST_EYE_GLOW)
    c.rect(169, 52, 171, 84, P.BLACK)
    _grain(c, 5)
    return c


MAKERS = (cutin_tall, cutin_gas, cutin_crawler, cutin_maw, cutin_veil)
