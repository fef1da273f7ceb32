"""A jointed drawing of the heroine, posed by a handful of points.

Every heroine sprite is the same little figure drawn from named joints, so
walk cycles, sitting, hiding and falling keep one look and one light.
"""
from __future__ import annotations

import math
from dataclasses import dataclass, field

import numpy as np

from . import palette as P
from .canvas import Canvas

OUTFITS = {
    # top, top shade, sleeve, sleeve shade, legs, legs shade, feet, lower garment
    "p": dict(top=P.DAY_TOP, top_s=P.DAY_TOP_SHADE, sleeve=P.DAY_TOP, sleeve_s=P.DAY_TOP_SHADE,
              leg=P.TIGHTS, leg_s=P.OUTLINE, foot=P.SHOES, skirt=True, cardigan=False),
    # At night she is still in the day's clothes (she fell asleep in them), with
    # the cardigan she pulled on over the jumper in the evening; "u" is the same
    # without the cardigan, which she takes off to cover the eye.
    "n": dict(top=P.DAY_TOP, top_s=P.DAY_TOP_SHADE, sleeve=P.CARDIGAN,
              sleeve_s=P.CARDIGAN_SHADE, leg=P.TIGHTS, leg_s=P.OUTLINE, foot=P.SOCKS, skirt=True,
              cardigan=True),
    "u": dict(top=P.DAY_TOP, top_s=P.DAY_TOP_SHADE, sleeve=P.DAY_TOP, sleeve_s=P.DAY_TOP_SHADE,
              leg=P.TIGHTS, leg_s=P.OUTLINE, foot=P.SOCKS, skirt=True, cardigan=False),
    # Pyjamas, for sleeping in her bed.
    "pj": dict(top=P.PJ, top_s=P.PJ_SHADE, sleeve=P.PJ, sleeve_s=P.PJ_SHADE,
               leg=P.PJ, leg_s=P.PJ_SHADE, foot=P.SOCKS, skirt=False, cardigan=False),
}


@dataclass
class Pose:
    head: tuple            # centre of the head
    neck: tuple            # top of the torso
    hip: tuple             # bottom of the torso
    arms: list             # [ [shoulder, elbow, hand], ... ] far arm first
    legs: list             # [ [hip, knee, ankle], ... ] far leg first
    view: str = "front"    # front: face to the lower left; back: hair to the viewer
    face: str = "calm"     # calm, closed, wide, pain, down
    feet: str = "left"     # which way the toes point: left, right, down, up
    hair: float = 1.0      # how far the long hair falls down the back (1 = to the waist)
    hair_dx: int = 0       # sway of the hair ends
    lying: bool = False    # hair spreads along the floor instead of down the back
    extras: list = field(default_factory=list)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def _mul(a, k):
    return (a[0] * k, a[1] * k)


def _unit(v):
    n = math.hypot(v[0], v[1]) or 1.0
    return (v[0] / n, v[1] / n)


def _perp(v):
    return (-v[1], v[0])


def _quad(a, b, wa, wb):
    """Four corners of a band from a to b, half width wa at a and wb at b."""
    d = _unit(_sub(b, a))
    n = _perp(d)
    return [_add(a, _mul(n, wa)), _add(b, _mul(n, wb)), _sub(b, _mul(n, wb)),
            _sub(a, _mul(n, wa))]


def _limb(c: Canvas, pts, color, width):
    pts = [tuple(map(round, p)) for p in pts]
    c.line(pts, color, width=width)
    r = width / 2.0
    for p in pts[1:]:
        c.ellipse(p[0] - r + 0.5, p[1] - r + 0.5, p[0] + r - 0.5, p[1] + r - 0.5, color)


def draw_girl(c: Canvas, pose: Pose, outfit: str):
    o = OUTFITS[outfit]
    hx, hy = pose.head
    down = _unit(_sub(pose.hip, pose.neck))
    hair_end = _add(pose.neck, _mul(_sub(pose.hip, pose.neck), 0.85 * pose.hair))
    hair_end = (hair_end[0] + pose.hair_dx, hair_end[1])

    def back_hair():
        if pose.lying:
            # Spread out on the floor on the far side of the head.
            c.ellipse(hx - 9, hy - 6, hx + 9, hy + 5, P.HAIR)
            return
        top_l, top_r = (hx - 8, hy), (hx + 8, hy)
        end_l = _add(hair_end, (-6, 0))
        end_r = _add(hair_end, (6, 0))
        c.poly([top_l, top_r, end_r, (hair_end[0], hair_end[1] + 2), end_l], P.HAIR)
        c.ellipse(hx - 8, hy - 8, hx + 8, hy + 7, P.HAIR)

    def legs():
        for i, leg in enumerate(pose.legs):
            col = o["leg"] if i == len(pose.legs) - 1 else _darker(o["leg"])
            _limb(c, leg, col, 3)
            ax, ay = map(round, leg[-1])
            foot = o["foot"]
            if pose.feet == "left":
                c.rect(ax - 2, ay - 1, ax + 1, ay + 1, foot)
            elif pose.feet == "right":
                c.rect(ax - 1, ay - 1, ax + 2, ay + 1, foot)
            elif pose.feet == "up":
                c.rect(ax - 1, ay - 2, ax + 1, ay + 1, foot)
            else:
                c.rect(ax - 1, ay - 1, ax + 1, ay + 2, foot)
            if not o["skirt"]:
                # Pyjama cuffs end above the socks.
                c.px(ax - 1, ay - 2, o["leg_s"])

    def torso():
        neck, hip = pose.neck, pose.hip
        body = _quad(neck, hip, 5, 4.5)
        c.poly(body, o["top"])
        # Shade on the side away from the light (the viewer's right).
        sh = _quad(_add(neck, _mul(_perp(down), -3)), _add(hip, _mul(_perp(down), -3)), 2, 1.5)
        c.poly(sh, o["top_s"])
        if o["skirt"]:
            if pose.lying:
                # Lying down the skirt follows the body.
                waist = _add(hip, _mul(down, -2))
                hem = _add(hip, _mul(down, 6))
                c.poly(_quad(waist, hem, 5, 7.5), P.DAY_SKIRT)
            elif hip[1] >= 38:
                # Sitting or crouching: the skirt spreads round her on the floor.
                c.ellipse(hip[0] - 8, hip[1] - 4, hip[0] + 8, hip[1] + 3, P.DAY_SKIRT)
                c.ellipse(hip[0] + 1, hip[1] - 2, hip[0] + 8, hip[1] + 3, P.DAY_SKIRT_SHADE)
            else:
                # Standing or bending, it hangs straight down from the waist.
                waist = _add(hip, _mul(down, -2))
                hem = (waist[0], waist[1] + 8)
                c.poly([(waist[0] - 5, waist[1]), (waist[0] + 5, waist[1]),
                        (hem[0] + 7, hem[1]), (hem[0] - 7, hem[1])], P.DAY_SKIRT)
                c.poly([(waist[0] + 2, waist[1]), (waist[0] + 5, waist[1]),
                        (hem[0] + 7, hem[1]), (hem[0] + 3, hem[1])], P.DAY_SKIRT_SHADE)
        else:
            c.poly(_quad(hip, _add(hip, _mul(down, 3)), 4.5, 5), o["leg"])
        if o["cardigan"]:
            # The open cardigan: two panels over the top, to below the hip.
            n = _perp(down)
            for side in (1, -1):
                a = _add(neck, _mul(n, 3.2 * side))
                b = _add(hip, _mul(down, 2.5))
                b = _add(b, _mul(n, 3.6 * side))
                c.poly(_quad(a, b, 1.9, 2.2),
                       P.CARDIGAN if (side == 1) == (pose.view == "front") else P.CARDIGAN_SHADE)
            if pose.view == "back":
                c.poly(_quad(neck, _add(hip, _mul(down, 2.5)), 5, 5), P.CARDIGAN)
                c.poly(_quad(_add(neck, _mul(n, -3)), _add(_add(hip, _mul(down, 2.5)), _mul(n, -3)),
                             2, 2), P.CARDIGAN_SHADE)

    def arms():
        for i, arm in enumerate(pose.arms):
            col = o["sleeve"] if i == len(pose.arms) - 1 else o["sleeve_s"]
            _limb(c, arm[:-1] + [_lerp(arm[-2], arm[-1], 0.7)], col, 3)
            x, y = map(round, arm[-1])
            c.rect(x - 1, y - 1, x, y, P.SKIN)

    def head():
        c.ellipse(hx - 7, hy - 7, hx + 7, hy + 7, P.SKIN)
        if pose.view == "back":
            c.ellipse(hx - 8, hy - 8, hx + 8, hy + 8, P.HAIR)
            c.ellipse(hx - 6, hy - 7, hx + 1, hy - 3, P.HAIR_LIGHT)
            c.px(hx - 4, hy - 6, P.HAIR_SHINE)
            c.px(hx - 3, hy - 6, P.HAIR_SHINE)
            return
        # Shade the far cheek, then the hair cap and the bangs over the brow.
        c.ellipse(hx + 5, hy - 2, hx + 7, hy + 6, P.SKIN_SHADE)
        c.ellipse(hx - 8, hy - 9, hx + 8, hy - 1, P.HAIR)
        for bx, by in ((-6, -1), (-3, -1), (0, -2), (3, -1), (6, 0)):
            c.rect(hx + bx - 1, hy + by - 2, hx + bx + 1, hy + by, P.HAIR)
        # Side locks frame the face and fall over the shoulders.
        c.rect(hx - 8, hy - 3, hx - 7, hy + 9, P.HAIR)
        c.rect(hx + 7, hy - 3, hx + 8, hy + 10, P.HAIR)
        c.ellipse(hx - 5, hy - 8, hx + 1, hy - 5, P.HAIR_LIGHT)
        c.px(hx - 3, hy - 7, P.HAIR_SHINE)
        c.px(hx - 2, hy - 7, P.HAIR_SHINE)
        _face(c, hx, hy, pose.face)

    if pose.view == "front":
        back_hair()
        legs()
        torso()
        if pose.arms:
            arms_list = pose.arms
            pose.arms = arms_list[:1]
            arms()
            pose.arms = arms_list
        head()
        if len(pose.arms) > 1:
            saved = pose.arms
            pose.arms = saved[1:]
            arms()
            pose.arms = saved
    else:
        legs()
        torso()
        arms()
        head()
        if not pose.lying:
            back_hair_over_back(c, pose, hair_end)
    for extra in pose.extras:
        extra(c)


def back_hair_over_back(c: Canvas, pose: Pose, hair_end):
    hx, hy = pose.head
    top_l, top_r = (hx - 7, hy + 2), (hx + 7, hy + 2)
    c.poly([top_l, top_r, _add(hair_end, (5, 0)), (hair_end[0], hair_end[1] + 2),
            _add(hair_end, (-5, 0))], P.HAIR)
    c.line([(hx - 2, hy + 3), (hair_end[0] - 2, hair_end[1] - 1)], P.HAIR_LIGHT)
    c.ellipse(hx - 8, hy - 8, hx + 8, hy + 7, P.HAIR)
    c.ellipse(hx - 6, hy - 7, hx + 1, hy - 3, P.HAIR_LIGHT)
    c.px(hx - 4, hy - 6, P.HAIR_SHINE)
    c.px(hx - 3, hy - 6, P.HAIR_SHINE)


def _face(c: Canvas, hx, hy, face):
    # Eyes two pixels wide, the near one (viewer's left) a little larger.
    ex1, ex2, ey = hx - 5, hx + 1, hy
    if face in ("closed", "pain", "down"):
        for ex in (ex1, ex2):
            c.rect(ex, ey + 2, ex + 1, ey + 2, P.EYE)
        if face == "pain":
            c.px(ex1, ey, P.EYE)
            c.px(ex2 + 1, ey, P.EYE)
            c.rect(hx - 3, hy + 5, hx - 1, hy + 5, P.MOUTH)
    elif face == "wide":
        for ex in (ex1, ex2):
            c.rect(ex, ey, ex + 1, ey + 2, P.WHITE)
            c.px(ex, ey + 1, P.EYE)
        c.rect(hx - 2, hy + 4, hx - 1, hy + 5, P.MOUTH)
    else:
        for ex in (ex1, ex2):
            c.rect(ex, ey, ex + 1, ey + 2, P.EYE)
            c.px(ex, ey, P.EYE_LIGHT)
        c.px(hx - 2, hy + 5, P.MOUTH)
    if face in ("calm", "closed"):
        c.px(ex1 - 1, ey + 4, P.BLUSH)
        c.px(ex2 + 2, ey + 4, P.BLUSH)


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def _darker(col):
    return tuple(max(0, int(v * 0.8)) for v in col[:3])


def finish(c: Canvas, shadow_at=None, shadow_w=8):
    """Outlines the figure and puts a soft floor shadow under it."""
    c.outline()
    if shadow_at is None:
        return c
    out = Canvas(c.width, c.height)
    x, y = shadow_at
    out.ellipse(x - shadow_w, y - 2, x + shadow_w, y + 2, (0, 0, 0, 70))
    out.paste(c, 0, 0)
    return out


def in_the_dark(fig: Canvas, shade: float, rim, rim_side: str = "top", outline=P.BLACK) -> Canvas:
    """A drawn figure as it shows in a dark room: darkened to `shade`, with a rim
    of light the colour `rim` on the side it comes from ("top", "left" or
    "right"), then outlined."""
    a = fig.array()
    solid = a[:, :, 3] > 0
    a[solid, :3] = (a[solid, :3] * shade).astype("uint8")
    axis, step = {"top": (0, 1), "right": (1, -1), "left": (1, 1)}[rim_side]
    edge = solid & ~np.roll(solid, step, axis=axis)
    a[edge, :3] = rim
    fig.set_array(a)
    fig.outline(outline)
    return fig
