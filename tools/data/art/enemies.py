"""The three searching monsters, the foul thing, the crouching creature and the eye."""
from __future__ import annotations

import math
import random
from pathlib import Path

from . import palette as P
from .canvas import Canvas, save_sheet
from .figure import _limb


def _glow_eye(c: Canvas, x, y, big=False):
    c.px(x, y, P.BEAST_EYE_GLOW)
    c.px(x + 1, y, P.BEAST_EYE)
    if big:
        c.px(x, y + 1, P.BEAST_EYE)
        c.px(x + 1, y + 1, P.BLOOD)


def _finish(c: Canvas, shadow=None, sw=10):
    c.outline(P.BLACK)
    if shadow is None:
        return c
    out = Canvas(c.width, c.height)
    out.ellipse(shadow[0] - sw, shadow[1] - 3, shadow[0] + sw, shadow[1] + 3, (0, 0, 0, 90))
    out.paste(c, 0, 0)
    return out


# --- The tall one (nights 1, 2 and 4) ---------------------------------------------------------

def tall_one(view: str, phase: int, moving=True, look=0, reach=0) -> Canvas:
    """A gaunt, stooped figure with arms to its knees; faces the lower left (front) or upper
    right (back). phase 0..3 is the walk cycle; look turns the head, reach lifts an arm."""
    c = Canvas(74, 72)
    fx, fy = 37, 65
    s = [0, 1, 0, -1][phase] if moving else 0
    bob = [0, 1, 0, 1][phase] if moving else 0
    d = -1 if view == "front" else 1           # walking direction on screen, in x
    hip = (fx, 38 + bob)
    neck = (fx + 3 * d, 16 + bob)
    head = (fx + 5 * d + look, 11 + bob)
    legs = [[(hip[0] + 2, hip[1]), (fx + 3 - 3 * d * s, 52), (fx + 3 - 5 * d * s, fy - 1)],
            [(hip[0] - 2, hip[1]), (fx - 3 + 3 * d * s, 52), (fx - 3 + 5 * d * s, fy)]]
    sway = 3 * s
    arms = [[(neck[0] + 5, neck[1] + 3), (fx + 10 - d * sway, 33 + bob),
             (fx + 9 - d * sway * 1.5, 50 + bob - reach * 14)],
            [(neck[0] - 5, neck[1] + 3), (fx - 10 + d * sway, 33 + bob),
             (fx - 10 + d * sway * 1.5, 50 + bob)]]
    for leg in legs:
        _limb(c, leg, P.BEAST_MID, 4)
        c.rect(leg[-1][0] - 3, leg[-1][1] - 1, leg[-1][0] + 2, leg[-1][1], P.BEAST)
    # Ribbed torso, narrow at the waist, bent forward.
    c.poly([(neck[0] - 7, neck[1] + 2), (neck[0] + 7, neck[1] + 2), (hip[0] + 5, hip[1]),
            (hip[0] - 5, hip[1])], P.BEAST)
    c.poly([(neck[0] - 6, neck[1] + 3), (neck[0] - 2, neck[1] + 3), (hip[0] - 2, hip[1] - 1),
            (hip[0] - 4, hip[1] - 1)], P.BEAST_MID)
    if view == "front":
        for k in range(3):
            y = neck[1] + 8 + 4 * k
            c.line([(neck[0] - 4 + k, y), (neck[0] + 3 - k, y + 1)], P.BEAST_EDGE)
    else:
        c.line([(neck[0], neck[1] + 3), (hip[0], hip[1] - 2)], P.BEAST_EDGE)
    for arm in arms:
        _limb(c, arm, P.BEAST_MID, 3)
        hx, hy = map(round, arm[-1])
        for k in (-2, 0, 2):
            c.line([(hx, hy), (hx + k, hy + 5)], P.BEAST)
    # Small head on a long neck, light catching its left side.
    c.line([neck, head], P.BEAST, width=4)
    c.ellipse(head[0] - 6, head[1] - 7, head[0] + 6, head[1] + 6, P.BEAST)
    c.ellipse(head[0] - 5, head[1] - 6, head[0] - 1, head[1] - 1, P.BEAST_MID)
    if view == "front":
        ex = head[0] - 3 + look
        _glow_eye(c, ex - 1, head[1] - 1)
        _glow_eye(c, ex + 3, head[1] - 1)
        c.line([(ex - 1, head[1] + 3), (ex + 4, head[1] + 3)], P.BLOOD_DARK)
        c.px(ex + 1, head[1] + 4, P.BLOOD_DARK)
    return _finish(c, (fx, fy), 12)


def tall_walk():
    # Direction order of the file: 1 (front, mirrored), 2 (front), 0 (back, mirrored), 3 (back).
    front = [tall_one("front", k) for k in range(4)]
    back = [tall_one("back", k) for k in range(4)]
    return [f.mirrored() for f in front] + front + [b.mirrored() for b in back] + back


def tall_search(mirror: bool):
    frames = []
    looks = [0, -1, -2, -2, -1, 0, 1, 2, 2, 1, 0, 0]
    reach = [0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0]
    for k, (lk, r) in enumerate(zip(looks, reach)):
        f = tall_one("front", 0, moving=False, look=lk, reach=r)
        frames.append(f.mirrored() if mirror else f)
    return frames, [8] * len(frames)


# --- The eater (night 3) ----------------------------------------------------------------------

def eater(view: str, phase: int, moving=True, bite=0) -> Canvas:
    """A swollen body on short legs with a mouth that splits its whole front."""
    c = Canvas(64, 70)
    fx, fy = 32, 65
    s = [0, 1, 0, -1][phase] if moving else 0
    bob = [0, 1, 0, 1][phase] if moving else 0
    d = -1 if view == "front" else 1
    for k, off in enumerate((-7, 7)):
        step = 3 * s * (1 if k else -1) * d
        _limb(c, [(fx + off, 50 + bob), (fx + off + step, 58), (fx + off + step, fy - 3)],
              P.FLESH_DARK, 5)
        c.rect(fx + off + step - 4, fy - 2, fx + off + step + 2, fy - 1, P.FLESH_DARK)
    body = (fx + 2 * d, 34 + bob)
    c.ellipse(body[0] - 19, body[1] - 24, body[0] + 19, body[1] + 20, P.BEAST_MID)
    c.ellipse(body[0] - 17, body[1] - 22, body[0] + 8, body[1] + 4, P.BEAST_EDGE)
    c.ellipse(body[0] - 15, body[1] - 20, body[0] + 10, body[1] + 10, P.BEAST_MID)
    # Stubby arms hanging from the sides.
    for side in (-1, 1):
        _limb(c, [(body[0] + 17 * side, body[1] - 4), (body[0] + 21 * side, body[1] + 6),
                  (body[0] + 19 * side, body[1] + 14 + bob)], P.BEAST_MID, 4)
    if view == "front":
        gape = 1 + 3 * bite
        mx = body[0] - 3
        # A ragged split down the whole belly, wet red inside, crooked teeth along it.
        lip = [(mx - 2, body[1] - 16), (mx - 7 - gape, body[1] - 6), (mx - 8 - gape, body[1] + 4),
               (mx - 5 - gape, body[1] + 12), (mx, body[1] + 16), (mx + 5 + gape, body[1] + 11),
               (mx + 7 + gape, body[1] + 2), (mx + 5 + gape, body[1] - 8)]
        c.poly(lip, P.BLOOD_DARK)
        inner = [((x - mx) * 0.6 + mx, (y - body[1]) * 0.8 + body[1]) for x, y in lip]
        c.poly(inner, P.BLACK)
        rng = random.Random(21)
        for k in range(9):
            y = body[1] - 12 + k * 3
            ln = rng.randint(2, 4)
            side = -1 if k % 2 else 1
            edge = [p for p in lip if (p[0] - mx) * side > 0]
            ex = mx + side * (5 + gape - abs(y - body[1]) // 5)
            c.line([(ex, y), (ex - side * ln, y + 1)], (206, 196, 170))
        c.line([(mx - 1, body[1] - 2), (mx - 1, body[1] + 8 + bite)], (140, 20, 30))
        _glow_eye(c, body[0] - 12, body[1] - 18)
        _glow_eye(c, body[0] + 7, body[1] - 19)
        _glow_eye(c, body[0] - 2, body[1] - 22)
    else:
        for k in range(4):
            c.line([(body[0] - 10 + 5 * k, body[1] - 18), (body[0] - 12 + 5 * k, body[1] + 14)],
                   P.BEAST)
    return _finish(c, (fx, fy), 16)


def eater_eat(view: str):
    frames = []
    for k, bite in enumerate((0, 1, 2, 1)):
        frames.append(eater(view, 0, moving=False, bite=bite) if view == "front"
                      else _chew_back(bite))
    return frames, [6, 5, 8, 5]


def _chew_back(bite: int) -> Canvas:
    f = eater("back", 1 if bite == 2 else 0, moving=True)
    return f


# --- The veiled one (night 5) -----------------------------------------------------------------

def veiled(view: str, phase: int) -> Canvas:
    """A tall shape under a black veil that drags on the floor, one long arm forward."""
    c = Canvas(64, 76)
    fx, fy = 32, 70
    d = -1 if view == "front" else 1
    wav = [0, 1, 2, 1][phase]
    top = (fx + 3 * d, 6)
    # The veil: a tall cone with a ragged hem that ripples while it glides.
    hem = []
    for k in range(11):
        x = fx - 17 + k * 3.4
        y = fy - (2 if (k + wav) % 2 else 0) - (1 if (k + wav) % 3 == 0 else 0)
        hem.append((x, y))
    c.poly([(top[0] - 5, top[1] + 8), (top[0] + 5, top[1] + 8)] + hem[::-1], P.BEAST)
    c.poly([(top[0] - 4, top[1] + 10), (top[0] - 1, top[1] + 10), (fx - 8, fy - 4),
            (fx - 15, fy - 2)], P.BEAST_MID)
    c.ellipse(top[0] - 7, top[1], top[0] + 7, top[1] + 16, P.BEAST)
    c.ellipse(top[0] - 6, top[1] + 1, top[0] - 1, top[1] + 8, P.BEAST_MID)
    for k in range(4):
        x = fx - 12 + 8 * k + wav
        c.line([(x, 30), (x - 1 + (k % 2) * 2, fy - 3)], P.BEAST_EDGE if k == 0 else P.BEAST_MID)
    # A thin pale arm reaching out of the veil.
    ax = fx + 12 * d
    _limb(c, [(fx + 6 * d, 28), (ax, 36 - wav), (ax + 6 * d, 40 - wav)], (150, 140, 150), 2)
    for k in (-1, 0, 1):
        c.line([(ax + 6 * d, 40 - wav), (ax + 9 * d, 41 - wav + 2 * k)], (170, 160, 170))
    if view == "front":
        # One vertical slit of an eye where a face would be.
        ex = top[0] - 2
        c.rect(ex, top[1] + 6, ex + 1, top[1] + 11, P.BEAST_EYE)
        c.px(ex, top[1] + 8, P.BEAST_EYE_GLOW)
    return _finish(c, (fx, fy), 18)


# --- The foul thing (night 2), the crouching creature (night 4), the eye (night 5) -----------

def foul_thing(phase: int) -> Canvas:
    """A bloated, rotting shape that stands slumped in its own ooze: a drooping head
    with lank hair, arms hanging to the floor, ribs through the rot, flies about it."""
    rng = random.Random(3)
    c = Canvas(60, 52)
    fx, fy = 30, 48
    sw = [0, 1, 2, 1][phase]
    c.ellipse(fx - 27, fy - 5, fx + 27, fy + 3, (34, 32, 20))
    c.ellipse(fx - 20, fy - 4, fx + 16, fy + 1, (50, 46, 28))
    # The sagging body: wide and low, narrowing to hunched shoulders.
    pts = []
    for k in range(20):
        t = k / 19
        ang = math.pi * t
        rx = 18 + rng.randint(-2, 2) + sw // 2
        ry = 30 + rng.randint(-2, 2) + sw
        y = fy - 2 - math.sin(ang) * ry
        x = fx - math.cos(ang) * rx * (1.0 - 0.35 * math.sin(ang) ** 4)
        pts.append((x, y))
    c.poly(pts, (56, 56, 36))
    c.poly([(x * 0.85 + fx * 0.15 - 3, y * 0.9 + fy * 0.1) for x, y in pts[:11]], (72, 70, 44))
    # Arms hanging down to the ooze.
    for side in (-1, 1):
        _limb(c, [(fx + 15 * side, fy - 24 - sw), (fx + 19 * side, fy - 12), (fx + 17 * side, fy - 2)],
              (64, 62, 40), 4)
        for k in (-1, 0, 1):
            c.line([(fx + 17 * side, fy - 2), (fx + 17 * side + k * 2, fy + 1)], (40, 38, 26))
    # The head, fallen forward onto the chest, jaw hanging.
    hx, hy = fx - 3, fy - 28 - sw
    c.ellipse(hx - 7, hy - 7, hx + 7, hy + 7, (90, 86, 62))
    c.ellipse(hx - 6, hy - 6, hx + 1, hy, (110, 104, 76))
    c.ellipse(hx - 5, hy - 1, hx - 2, hy + 2, P.BLACK)
    c.ellipse(hx + 1, hy - 2, hx + 4, hy + 1, P.BLACK)
    c.px(hx - 4, hy, P.BEAST_EYE)
    c.poly([(hx - 3, hy + 4), (hx + 2, hy + 4), (hx + 1, hy + 10 + sw), (hx - 2, hy + 9 + sw)],
           (30, 14, 18))
    for k in range(3):
        c.px(hx - 2 + 2 * k, hy + 5, (196, 186, 150))
    for k in range(6):
        x = hx - 6 + 2.5 * k
        c.line([(x, hy - 7), (x - 1 + k % 2, hy + 5 + (k * 5) % 9)], P.HAIR)
    # Ribs through the rot, sores weeping down its front.
    for k in range(3):
        y = fy - 18 + 4 * k
        c.line([(fx + 2, y), (fx + 8, y - 2), (fx + 12, y + 1)], (170, 160, 126))
    for k, (bx, by) in enumerate(((-12, -12), (10, -24), (-4, -8), (14, -8))):
        c.px(fx + bx, fy + by, P.BLOOD_DARK)
        c.px(fx + bx + 1, fy + by, (120, 30, 30))
        c.line([(fx + bx, fy + by + 1), (fx + bx, fy + by + 2 + (phase + k) % 4)], (40, 40, 24))
    c.outline(P.BLACK)
    for k in range(4):
        ang = phase * 1.6 + k * 1.7
        c.px(fx + int(20 * math.cos(ang)), fy - 38 + int(6 * math.sin(ang * 1.3)), P.BLACK)
    return c


def creature(phase: int) -> Canvas:
    """A starved thing on all fours; its head jerks."""
    c = Canvas(62, 64)
    fx, fy = 31, 59
    jerk = [0, 2, -1, 0][phase]
    back = 34
    for k, (x0, x1) in enumerate(((fx + 10, fx + 15), (fx + 4, fx + 8), (fx - 10, fx - 16),
                                   (fx - 4, fx - 8))):
        _limb(c, [(x0, back + 2), (x1, back + 12), (x1 - (2 if k < 2 else -2), fy - k % 2)],
              P.BEAST_MID if k % 2 else P.BEAST, 3)
    c.ellipse(fx - 16, back - 8, fx + 16, back + 6, P.BEAST)
    for k in range(5):
        c.px(fx - 8 + 4 * k, back - 8, P.BEAST_EDGE)
    hx, hy = fx - 18 + jerk, back - 4 + abs(jerk)
    c.line([(fx - 12, back - 2), (hx, hy)], P.BEAST, width=4)
    c.ellipse(hx - 7, hy - 6, hx + 5, hy + 6, P.BEAST)
    c.ellipse(hx - 6, hy - 5, hx - 2, hy - 1, P.BEAST_MID)
    _glow_eye(c, hx - 5, hy - 1, big=True)
    _glow_eye(c, hx - 1, hy - 1)
    c.line([(hx - 6, hy + 3), (hx + 1, hy + 4)], P.BLOOD_DARK)
    # Long hair-like strands from its back.
    for k in range(4):
        x = fx - 10 + 6 * k
        c.line([(x, back - 6), (x + 3, back - 14 - (phase + k) % 3)], P.BEAST_MID)
    return _finish(c, (fx, fy), 18)


# Where the eye opens in its picture (anchored at (31, 59), the floor point under
# it). When she first sees it the view, which follows her, shows only the lowest
# rows of that wall: the eye lies flat and low enough to be whole there, above the
# skirting board, and off to the right where the wall comes lower on the screen.
EYE_X, EYE_Y = 39, 28


def wall_eye(phase: int, covered=False) -> Canvas:
    """A huge eye opened in the wall; covered, her cardigan hangs over it."""
    c = Canvas(62, 64)
    cx, cy = EYE_X, EYE_Y
    if covered:
        twitch = phase % 2
        c.ellipse(cx - 21, cy - 8, cx + 21, cy + 8, P.FLESH_DARK)
        c.poly([(cx - 18, cy - 9 + twitch), (cx + 18, cy - 9), (cx + 16, cy + 12),
                (cx + 6, cy + 9 + twitch), (cx - 6, cy + 13), (cx - 16, cy + 10)], P.CARDIGAN)
        c.poly([(cx + 8, cy - 9), (cx + 18, cy - 9), (cx + 16, cy + 12), (cx + 6, cy + 9)],
               P.CARDIGAN_SHADE)
        for k in range(4):
            c.line([(cx - 14 + 8 * k, cy - 8), (cx - 13 + 8 * k, cy + 9)], P.CARDIGAN_SHADE)
        c.line([(cx - 6, cy + 13), (cx - 6, cy + 16 + twitch)], P.BLOOD)
        return _finish(c)
    open_ = [3, 6, 7, 7, 7, 6, 3, 1][phase]
    look = [0, 0, -3, -3, 3, 3, 0, 0][phase]
    c.ellipse(cx - 21, cy - 9, cx + 21, cy + 9, P.FLESH_DARK)
    c.ellipse(cx - 19, cy - 7, cx + 19, cy + 7, P.FLESH)
    if open_ > 1:
        c.ellipse(cx - 16, cy - open_, cx + 16, cy + open_, (220, 206, 200))
        c.ellipse(cx - 16, cy - open_ + 3, cx + 16, cy + open_, (190, 170, 168))
        r = min(6, open_)
        c.ellipse(cx + look - 7, cy - r, cx + look + 7, cy + r, P.BLOOD)
        c.ellipse(cx + look - 4, cy - min(4, r), cx + look + 4, cy + min(4, r), P.BLACK)
        c.px(cx + look - 2, cy - 2, P.WHITE)
        for k in (-1, 1):
            c.line([(cx + 11 * k, cy - 1), (cx + 14 * k, cy + 1)], P.BLOOD_LIGHT)
    else:
        c.line([(cx - 16, cy), (cx + 16, cy)], P.BLACK)
    # Tears of blood run down the wall toward the floor.
    c.line([(cx - 4, cy + 8), (cx - 4, cy + 15 + phase % 3)], P.BLOOD)
    c.line([(cx + 7, cy + 7), (cx + 7, cy + 12)], P.BLOOD_DARK)
    return _finish(c)


def build(out: Path):
    enemy = out / "images" / "enemy"
    save_sheet(enemy, "1", tall_walk(), [6] * 16, cols=4)
    frames, times = tall_search(False)
    save_sheet(enemy, "1-search-west", frames, times)
    frames, times = tall_search(True)
    save_sheet(enemy, "1-search-south", frames, times)
    save_sheet(enemy, "3-f", [eater("front", k) for k in range(4)], [7] * 4)
    save_sheet(enemy, "3-b", [eater("back", k) for k in range(4)], [7] * 4)
    for view, name in (("front", "3-eat-f"), ("back", "3-eat-b")):
        frames, times = eater_eat(view)
        save_sheet(enemy, name, frames, times)
    save_sheet(enemy, "5-bf", [veiled("front", k) for k in range(4)], [8] * 4)
    save_sheet(enemy, "5-bb", [veiled("back", k) for k in range(4)], [8] * 4)
    save_sheet(enemy, "2", [foul_thing(k) for k in range(4)], [10, 8, 12, 8])
    save_sheet(enemy, "4", [creature(k) for k in range(4)], [40, 3, 5, 30])
    save_sheet(enemy, "5-a", [wall_eye(k) for k in range(8)], [20, 30, 25, 40, 25, 40, 6, 4])
    save_sheet(enemy, "5-a-2", [wall_eye(k, covered=True) for k in range(2)], [50, 6])
