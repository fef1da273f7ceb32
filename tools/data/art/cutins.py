"""The cut-ins that open every fatal ending: one close-up for each night's thing.

Drawn at half size (340 x 240) and doubled to 680 x 480, the size the game shows
beside its black bars. Each face is modelled as a height field (skull, brow,
sockets, cheekbones, a mouth cut into it), lit from one side and cut into a few
tones of a restrained palette, with an ordered dither only where one tone gives
way to the next, so the shading stays in clean pixel clusters. What is wrong
with each thing is in its build: a skull too long, eyes set unevenly, a mouth
that runs past where a mouth should stop, a face that hangs the wrong way up.
"""
from __future__ import annotations

import math
import random

import numpy as np

from .canvas import Canvas
from .dither import BAYER, cloud

W, H = 340, 240
YY, XX = np.mgrid[0:H, 0:W].astype(float)
THRESH = BAYER[np.mgrid[0:H, 0:W][0] % 4, np.mgrid[0:H, 0:W][1] % 4]


def _blur(a: np.ndarray, r: int) -> np.ndarray:
    """Box blur, three passes (close to a Gaussian), edges held."""
    out = a.astype(float)
    k = np.ones(2 * r + 1) / (2 * r + 1)
    for _ in range(3):
        p = np.pad(out, ((r, r), (0, 0)), mode="edge")
        out = np.apply_along_axis(lambda col: np.convolve(col, k, mode="valid"), 0, p)
        p = np.pad(out, ((0, 0), (r, r)), mode="edge")
        out = np.apply_along_axis(lambda row: np.convolve(row, k, mode="valid"), 1, p)
    return out


def _tones(light: np.ndarray, tones, hard=1.8) -> np.ndarray:
    """Light 0..1 cut into the tones. Flat bands of each tone, with an ordered
    dither only across the middle of each step, so shadows read as dithered
    without turning into single-pixel noise."""
    tones = np.asarray(tones, float)
    steps = len(tones) - 1
    v = np.clip(light, 0, 1) * steps
    base = np.floor(v)
    frac = np.clip((v - base - 0.5) * hard + 0.5, 0, 1)
    idx = (base + (frac > THRESH)).astype(int)
    return tones[np.clip(idx, 0, steps)]


def _gauss(u, v, cu, cv, su, sv):
    return np.exp(-(((u - cu) / su) ** 2 + ((v - cv) / sv) ** 2))


def _head(cx, cy, rx, ry, tilt, feats, lumps=0.0, seed=0):
    """A head as a height field. Returns the mask, the height in pixels and the
    head's own coordinates (u across, v down, -1..1). `feats` holds bumps and
    pits as (amplitude, u, v, width, height)."""
    dx, dy = XX - cx, YY - cy
    u = (dx * math.cos(tilt) + dy * math.sin(tilt)) / rx
    v = (-dx * math.sin(tilt) + dy * math.cos(tilt)) / ry
    theta = np.arctan2(v, u)
    rr = random.Random(seed)
    bound = 1.0 + lumps * sum(rr.uniform(0.02, 0.05) * np.sin(k * theta + rr.uniform(0, 6))
                              for k in (2, 3, 5, 7))
    r2 = (u * u + v * v) / (bound * bound)
    mask = r2 < 1.0
    h = np.sqrt(np.clip(1.0 - r2, 0, 1))
    for amp, fu, fv, su, sv in feats:
        h = h + amp * _gauss(u, v, fu, fv, su, sv)
    return mask, h * rx, u, v


def _light(height, mask, light, cavity=0.9, soft=4):
    """Diffuse light from the direction `light` (x right, y down, z out), with
    hollows darkened by how far they sink below their surroundings."""
    hh = np.where(mask, height, 0.0)
    gy, gx = np.gradient(_blur(hh, 1))
    lx, ly, lz = light
    n = math.sqrt(lx * lx + ly * ly + lz * lz)
    norm = np.sqrt(gx * gx + gy * gy + 1.0)
    lit = np.clip((-gx * lx - gy * ly + lz) / (norm * n), 0, 1)
    sunk = hh - _blur(hh, soft)
    return np.clip(lit + cavity * sunk / max(1.0, soft * 2.0), 0, 1)


def _background(cx, cy, sx, sy, strength, color) -> np.ndarray:
    """Black with a dithered glow of one colour behind the subject."""
    d = np.sqrt(((XX - cx) / sx) ** 2 + ((YY - cy) / sy) ** 2)
    v = np.clip(1.0 - d, 0, 1) ** 1.5 * strength
    q = np.floor(v * 5 + THRESH) / 5
    a = np.zeros((H, W, 4))
    a[:, :, :3] = q[..., None] * np.array(color, float)
    a[:, :, 3] = 255
    return a


def _vignette(a: np.ndarray, cx, cy, sx, sy, steps=4):
    d = np.sqrt(((XX - cx) / sx) ** 2 + ((YY - cy) / sy) ** 2)
    keep = np.floor(np.clip(1.3 - d, 0, 1) * steps + THRESH) / steps
    a[:, :, :3] *= np.clip(keep, 0, 1)[..., None]


def _almond(cx, cy, rx, top, bottom, tilt=0.0, droop=0.0):
    """Mask of an eye opening: a lens with its own top and bottom curves; droop
    pulls the outer corner down."""
    dx, dy = XX - cx, YY - cy
    x = dx * math.cos(tilt) + dy * math.sin(tilt)
    y = -dx * math.sin(tilt) + dy * math.cos(tilt)
    t = np.clip(x / rx, -1, 1)
    inside = np.abs(x) < rx
    shape = np.sqrt(np.clip(1 - t * t, 0, 1))
    y = y - droop * (t + 1) / 2
    return inside & (y > -top * shape) & (y < bottom * shape)


def _eye(a, cx, cy, rx, top, bottom, iris, look=(0, 0), sclera=(150, 140, 132),
         iris_col=(70, 40, 34), lid=(10, 6, 8), rim=(120, 30, 38), tilt=0.0, droop=0.0,
         shine=True, upside_down=False):
    """A wet eye in its opening: the white darkened under the upper lid, a small
    dull iris, a pupil shrunk to a point, a raw red lower rim. Upside down, the
    upper lid is at the bottom of the picture."""
    m = _almond(cx, cy, rx, top, bottom, tilt, droop)
    outer = _almond(cx, cy, rx + 2, top + 2, bottom + 1, tilt, droop)
    a[outer & ~m, :3] = lid
    sc = np.array(sclera, float)
    shade = np.clip((YY - (cy - top)) / max(1.0, top + bottom), 0, 1)
    if upside_down:
        shade = 1.0 - shade
    tones = np.array([sc * 0.35, sc * 0.62, sc * 0.85, sc])
    a[m, :3] = _tones(0.15 + 0.85 * shade, tones)[m]
    ix, iy = cx + look[0], cy + look[1]
    ir = (XX - ix) ** 2 + (YY - iy) ** 2
    ic = np.array(iris_col, float)
    irm = m & (ir <= iris * iris)
    a[irm, :3] = _tones(0.3 + 0.7 * shade, [ic * 0.45, ic * 0.8, ic])[irm]
    a[m & (ir <= (iris + 1) ** 2) & (ir > iris * iris), :3] = ic * 0.35
    pm = m & (ir <= max(1.0, iris * 0.28) ** 2)
    a[pm, :3] = (4, 2, 4)
    low = m & ~_almond(cx, cy + (1 if upside_down else -1), rx, top, bottom, tilt, droop)
    a[low, :3] = rim
    if shine:
        sx, sy = int(round(ix - iris * 0.5)), int(round(iy - iris * 0.5))
        if m[sy, sx]:
            a[sy, sx, :3] = (226, 222, 214)


def _to_px(cx, cy, rx, ry, tilt, u, v):
    x, y = u * rx, v * ry
    return (cx + x * math.cos(tilt) - y * math.sin(tilt),
            cy + x * math.sin(tilt) + y * math.cos(tilt))


def _rim(a, height, mask, side, color, strength=1.0):
    """Back light catching one side of a form: dithered, never a hard line."""
    gy, gx = np.gradient(_blur(np.where(mask, height, 0.0), 1))
    edge = np.clip(side * -gx / 3.0, 0, 1) * strength
    inner = mask.copy()
    for dy in (-6, 0, 6):
        for dx in (-6, 0, 6):
            inner &= np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
    q = mask & ~inner & (edge > THRESH * 0.9 + 0.05)
    col = np.array(color, float)
    a[q, :3] = a[q, :3] * 0.4 + col * 0.6 * np.clip(edge[q], 0.5, 1)[:, None] * 1.4


def _mouth_mask(u, v, half_u, centre, curve, open_, thin=0.008):
    """A mouth cut across a face: centre line v = centre - curve * u^2, opening
    widest in the middle and closing to the corners."""
    t = np.clip(u / half_u, -1, 1)
    line = centre - curve * u * u
    hw = open_ * np.sqrt(np.clip(1 - t * t, 0, 1)) + thin
    return (np.abs(u) < half_u) & (np.abs(v - line) < hw), line, hw


def _dilate(m: np.ndarray, r: int = 1) -> np.ndarray:
    """The mask grown by r pixels (a square), without wrapping at the edges."""
    p = np.pad(m, r, mode="edge")
    out = m.copy()
    for dy in range(2 * r + 1):
        for dx in range(2 * r + 1):
            out |= p[dy:dy + m.shape[0], dx:dx + m.shape[1]]
    return out


def _teeth(a, edge, inward, rng, width=(4.0, 7.0), length=(5.0, 10.0), missing=0.12,
           crowd=0.15, clip=None, light=1.0, tones=None, root=None, canines=0.0, wet=None):
    """Human teeth set along a gum: `edge` gives (x, y) of the gum line at a
    parameter s in 0..1 and `inward` the unit direction the teeth point there.
    Each tooth has its own width, length and lean; a few are missing (a dark
    socket in the gum) and a few crowd in, pushed out of the row over their
    neighbours. With `canines`, that share of them come to a point and run
    longer; with `wet`, the lit side of each catches a glint of that colour.
    Drawn back to front, each with a dark line round it so the row reads as
    separate teeth rather than a strip."""
    tones = tones or [(28, 24, 22), (66, 58, 48), (108, 100, 84), (150, 142, 120),
                      (188, 180, 158)]
    s, placed = 0.0, []
    while s < 1.0:
        w = rng.uniform(*width)
        x0, y0 = edge(s)
        x1, y1 = edge(min(1.0, s + 0.01))
        step = math.hypot(x1 - x0, y1 - y0) / 0.01 or 1.0
        s_mid = s + (w * 0.5) / step
        s += w / step * rng.uniform(0.82, 1.0)
        if s_mid > 1.0:
            break
        if rng.random() < missing:
            placed.append((s_mid, w, 0.0, 0.0, 0.0, True, 0.0))
            continue
        shove = rng.uniform(2.0, 4.0) if rng.random() < crowd else 0.0
        taper = 0.25
        ln = rng.uniform(*length)
        if canines and rng.random() < canines:
            taper, ln = 0.75, ln * 1.3
        placed.append((s_mid, w, ln, rng.uniform(-0.35, 0.35), shove, False, taper))
    # Crowded teeth go in front of the row, so they are drawn last.
    for s_mid, w, ln, lean, shove, gone, taper in sorted(placed, key=lambda t: t[4]):
        x, y = edge(s_mid)
        nx, ny = inward(s_mid)
        if gone:
            hole = (XX - x - nx * 1.5) ** 2 + (YY - y - ny * 1.5) ** 2 < (w * 0.4) ** 2
            a[hole, :3] = (20, 4, 8)
            continue
        c, sn = math.cos(lean), math.sin(lean)
        dx_, dy_ = nx * c - ny * sn, nx * sn + ny * c
        bx, by = x + nx * (shove - 2.0), y + ny * (shove - 2.0)
        along = (XX - bx) * dx_ + (YY - by) * dy_
        across = (XX - bx) * -dy_ + (YY - by) * dx_
        half = w / 2 * (1.0 - taper * np.clip(along / ln, 0, 1) ** 2)
        tip = np.clip(along - (ln - half), 0, None)
        m = (along > 0) & (along < ln) & ((across / half) ** 2 + (tip / half) ** 2 < 1)
        if clip is not None:
            m &= clip
        if not m.any():
            continue
        ring = _dilate(m) & ~m
        if clip is not None:
            ring &= clip
        a[ring, :3] = (14, 6, 8)
        lv = (0.95 - 0.55 * (across / half) ** 2 - 0.35 * np.clip(1 - along / 3.0, 0, 1)
              - 0.2 * np.clip(along / ln, 0, 1)) * light
        col = _tones(lv, tones)
        a[m, :3] = col[m]
        if wet is not None:
            shine = (m & (np.abs(across + half * 0.35) < 0.8) & (along > ln * 0.3)
                     & (along < ln * 0.6))
            a[shine, :3] = wet
        if root is not None:
            gum = m & (along < 2.2 + shove * 0.5)
            a[gum, :3] = root


def _limb(a, pts, radii, tones, light, outline=(6, 4, 8), nail=None, knuckle=0.25):
    """A finger (or any jointed limb) as a chain of rounded segments with a
    swelling at each joint: lit as a height field, cut into tones, with a dark
    line round it so it stands off whatever it lies over."""
    h = np.zeros((H, W))
    for (x0, y0), (x1, y1), r0, r1 in zip(pts, pts[1:], radii, radii[1:]):
        sx, sy = x1 - x0, y1 - y0
        ln2 = max(1e-6, sx * sx + sy * sy)
        t = np.clip(((XX - x0) * sx + (YY - y0) * sy) / ln2, 0, 1)
        r = r0 + (r1 - r0) * t
        d2 = (XX - x0 - t * sx) ** 2 + (YY - y0 - t * sy) ** 2
        h = np.maximum(h, np.sqrt(np.clip(r * r - d2, 0, None)))
    for (x, y), r in list(zip(pts, radii))[1:-1]:
        h = h + knuckle * r * np.exp(-((XX - x) ** 2 + (YY - y) ** 2) / (r * r))
    m = h > 0.3
    a[_dilate(m) & ~m, :3] = outline
    lit = _light(h, m, light, cavity=0.5, soft=2)
    a[m, :3] = _tones(lit, tones)[m]
    if nail is not None:
        (x0, y0), (x1, y1) = pts[-2], pts[-1]
        ln = math.hypot(x1 - x0, y1 - y0) or 1.0
        ux, uy = (x1 - x0) / ln, (y1 - y0) / ln
        r = radii[-1]
        cx_, cy_ = x1 - ux * r * 0.9, y1 - uy * r * 0.9
        along = (XX - cx_) * ux + (YY - cy_) * uy
        across = (XX - cx_) * -uy + (YY - cy_) * ux
        nm = m & ((along / (r * 1.3)) ** 2 + (across / (r * 0.75)) ** 2 < 1)
        a[nm, :3] = nail
    return m


def _erode(m: np.ndarray, r: int = 1) -> np.ndarray:
    return ~_dilate(~m, r)


def _rim_path(mask: np.ndarray, side: str, trim: float = 0.1, smooth: int = 4):
    """The edge of an opening on one side ("top", "bottom", "left", "right") as
    a path for `_teeth`: the outermost pixels of each column (or row), smoothed,
    with the ends trimmed where the edge turns the corner, and a direction
    pointing into the opening, leaning toward its middle."""
    ys, xs = np.nonzero(mask)
    across = side in ("top", "bottom")
    keys = xs if across else ys
    vals = ys if across else xs
    lo, hi = int(keys.min()), int(keys.max())
    span = hi - lo
    lo, hi = int(lo + span * trim), int(hi - span * trim)
    ks = np.arange(lo, hi + 1)
    pick = np.max if side in ("bottom", "right") else np.min
    rim = np.array([float(pick(vals[keys == k])) if (keys == k).any() else np.nan for k in ks])
    good = ~np.isnan(rim)
    rim = np.interp(ks, ks[good], rim[good])
    rim = np.convolve(np.pad(rim, smooth, mode="edge"), np.ones(2 * smooth + 1) / (2 * smooth + 1),
                      mode="valid")
    into = -1.0 if side in ("bottom", "right") else 1.0
    mid = (lo + hi) / 2.0

    def edge(s):
        k = lo + s * (hi - lo)
        r = float(np.interp(k, ks, rim))
        return (k, r) if across else (r, k)

    def inward(s):
        k = lo + s * (hi - lo)
        lean = (mid - k) / max(1.0, hi - lo) * 0.8
        n = math.hypot(lean, 1.0)
        return (lean / n, into / n) if across else (into / n, lean / n)

    return edge, inward


SKIN = [(6, 6, 10), (18, 17, 24), (34, 33, 42), (56, 55, 64), (88, 86, 94), (132, 128, 130)]


def cutin_tall() -> Canvas:
    """Night one: the thing from behind the door leans in sideways, far too close.
    Its skull is too long, the left eye sits lower and larger than the right,
    both pupils are pinpricks, and its grin runs past the cheeks almost to the
    ears, a row of too many small human teeth in it. Lit from below."""
    a = _background(236, 70, 140, 120, 0.7, (110, 16, 26))
    cx, cy, rx, ry, tilt = 168, 118, 74, 150, -0.28
    feats = [
        (0.10, -0.34, -0.32, 0.26, 0.07), (0.10, 0.34, -0.36, 0.24, 0.07),  # brow
        (-0.42, -0.37, -0.13, 0.22, 0.14), (-0.32, 0.36, -0.21, 0.17, 0.10),  # sockets
        (0.16, -0.56, 0.06, 0.18, 0.08), (0.16, 0.56, 0.02, 0.18, 0.08),  # cheekbones
        (-0.24, -0.52, 0.30, 0.18, 0.16), (-0.24, 0.52, 0.28, 0.18, 0.16),  # hollows
        (-0.18, -0.86, -0.36, 0.14, 0.2), (-0.18, 0.86, -0.36, 0.14, 0.2),  # temples
        (0.14, 0.0, 0.02, 0.06, 0.15), (-0.10, -0.05, 0.16, 0.035, 0.025),  # nose
        (-0.10, 0.05, 0.16, 0.035, 0.025), (0.06, 0.0, 0.62, 0.3, 0.1),  # chin
    ]
    mask, h, u, v = _head(cx, cy, rx, ry, tilt, feats, lumps=1.0, seed=11)
    lit = _light(h, mask, (-0.45, 0.75, 0.55))
    a[mask, :3] = _tones(lit * 1.05, SKIN)[mask]
    _rim(a, h, mask, 1, (150, 28, 40))
    # The grin, far too wide: dark wet inside, gums, and small flat teeth.
    mouth, line, hw = _mouth_mask(u, v, 0.8, 0.43, 0.2, 0.05)
    mouth &= mask
    a[mouth, :3] = _tones(np.clip(0.6 - np.abs(u) * 0.7, 0, 1), [(6, 2, 4), (30, 6, 12),
                                                              (58, 12, 20)])[mouth]
    gum_top = mouth & (v < line - hw * 0.25)
    gum_bot = mouth & (v > line + hw * 0.35)
    a[gum_top | gum_bot, :3] = (74, 18, 28)
    pitch = 0.07
    slot = np.mod(u + 0.8, pitch) / pitch
    tooth = (slot > 0.18) & (slot < 0.92)
    upper = mouth & tooth & (v < line - hw * 0.05) & (v > line - hw * 0.55)
    lower = mouth & tooth & (v > line + hw * 0.2) & (v < line + hw * 0.6)
    tcol = _tones(np.clip(0.95 - np.abs(u) * 0.9, 0, 1), [(40, 36, 30), (92, 86, 72),
                                                          (146, 138, 116)])
    a[upper | lower, :3] = tcol[upper | lower]
    # Lips drawn back: a lit ridge under the mouth, a dark crease above it.
    under = mask & ~mouth & (np.abs(u) < 0.82) & (v > line + hw) & (v < line + hw + 0.025)
    a[under, :3] = np.maximum(a[under, :3], (92, 86, 94))
    over = mask & ~mouth & (np.abs(u) < 0.84) & (v < line - hw) & (v > line - hw - 0.02)
    a[over, :3] = (10, 8, 12)
    # Eyes: the left one lower and bigger, both too wide open.
    for eu, ev, erx, top, bot, look in ((-0.37, -0.1, 13, 8, 9, (3, 1)),
                                        (0.36, -0.2, 9, 6, 6, (-1, 1))):
        ex, ey = _to_px(cx, cy, rx, ry, tilt, eu, ev)
        _eye(a, ex, ey, erx, top, bot, 4 if erx > 10 else 3, look, sclera=(132, 120, 110),
             iris_col=(96, 40, 34), tilt=tilt)
    _vignette(a, 176, 120, 220, 160)
    c = Canvas(W, H)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    return c


ROT = [(8, 10, 6), (22, 26, 16), (40, 46, 28), (64, 70, 42), (96, 100, 62), (134, 134, 90)]


def _haze(a, blobs, top, bottom, levels, alpha, seed=0):
    cl = cloud(W, H, blobs, top, bottom, levels=levels).array().astype(float)
    k = cl[:, :, 3:4] / 255.0 * alpha
    a[:, :, :3] = a[:, :, :3] * (1 - k) + cl[:, :, :3] * k


def cutin_gas() -> Canvas:
    """Night two: it comes out of the foul haze, the same long skull as on the
    first night but gone soft with rot. The jaw has dropped far lower than a
    jaw can, the right socket is empty, the skin has opened in sores across the
    cheek, and black fluid runs from the mouth; the haze curls across it all."""
    a = _background(150, 110, 190, 150, 0.5, (70, 80, 40))
    _haze(a, [(50 + 60 * k, 60 + 60 * (k % 3), 60, 40) for k in range(6)],
          (80, 88, 48), (40, 46, 26), (0.3, 0.55, 0.8), 0.5)
    cx, cy, rx, ry, tilt = 164, 100, 70, 135, 0.16
    rng = random.Random(7)
    sores = [(rng.uniform(-0.7, -0.1), rng.uniform(-0.1, 0.5), rng.uniform(0.05, 0.1))
             for _ in range(6)] + [(0.5, 0.25, 0.09), (0.2, -0.55, 0.08)]
    feats = [
        (0.08, -0.34, -0.36, 0.26, 0.07), (0.08, 0.34, -0.34, 0.24, 0.07),
        (-0.36, -0.35, -0.16, 0.18, 0.11), (-0.55, 0.35, -0.14, 0.2, 0.13),
        (0.14, -0.56, 0.02, 0.18, 0.08), (0.14, 0.56, 0.02, 0.18, 0.08),
        (-0.3, -0.5, 0.3, 0.2, 0.2), (-0.3, 0.5, 0.3, 0.2, 0.2),
        (-0.2, 0.0, 0.08, 0.07, 0.08),  # the nose rotted away to a hole
    ] + [(-0.16, su, sv, r, r * 0.7) for su, sv, r in sores]
    mask, h, u, v = _head(cx, cy, rx, ry, tilt, feats, lumps=0.7, seed=5)
    lit = _light(h, mask, (0.55, -0.5, 0.6))
    a[mask, :3] = _tones(lit * 0.85, ROT)[mask]
    _rim(a, h, mask, -1, (110, 120, 72), 0.5)
    for su, sv, r in sores:
        m = mask & (((u - su) / r) ** 2 + ((v - sv) / (r * 0.7)) ** 2 < 0.3)
        a[m, :3] = (40, 10, 14)
        m2 = mask & (((u - su) / r) ** 2 + ((v - sv) / (r * 0.7)) ** 2 < 0.12)
        a[m2, :3] = (10, 4, 6)
    nose = mask & (((u) / 0.05) ** 2 + ((v - 0.08) / 0.05) ** 2 < 1)
    a[nose, :3] = (6, 4, 4)
    # The jaw has dropped far lower than a jaw can: a long dark opening with a
    # few stumps of teeth on the upper gum and a wet lower lip at the bottom.
    jag = 0.012 * np.sin(v * 60) + 0.01 * np.sin(v * 23 + 1)
    t = np.clip((v - 0.3) / 0.5, 0, 1)
    width = 0.05 + 0.2 * np.sin(math.pi * np.clip(t, 0, 1)) ** 0.7
    mouth = mask & (v > 0.3) & (v < 0.8) & (np.abs(u - 0.04) < width + jag)
    a[mouth, :3] = _tones(np.clip(0.45 - (v - 0.3) * 1.2, 0, 1), [(4, 2, 2), (20, 8, 8),
                                                                   (40, 14, 14)])[mouth]
    lip = (mask & ~mouth & (v > 0.62) & (v < 0.86) & (np.abs(u - 0.04) < width + 0.04)
           & np.roll(mouth, 3, axis=0))
    a[lip, :3] = (78, 30, 30)
    tr = random.Random(3)
    for k in range(3):
        su = -0.06 + k * 0.09 + tr.uniform(-0.01, 0.01)
        stump = mouth & (np.abs(u - su) < 0.014) & (v < 0.33 + tr.uniform(0.0, 0.03))
        a[stump, :3] = (84, 80, 56) if k % 2 else (62, 60, 42)
    # Black fluid running from the lower lip down the chin.
    dr = random.Random(5)
    for k in range(4):
        x0, y0 = _to_px(cx, cy, rx, ry, tilt, dr.uniform(-0.1, 0.2), 0.82)
        for j in range(dr.randint(16, 40)):
            x, y = int(x0 + math.sin(j * 0.15 + k)), int(y0 + j)
            if 0 <= y < H and 0 <= x < W - 1 and mask[y, x]:
                a[y, x:x + 2, :3] = (10, 8, 8)
    # The left eye: a dull yellow point in a pit; the right socket empty but
    # for one wet glint deep inside.
    ex, ey = _to_px(cx, cy, rx, ry, tilt, -0.35, -0.15)
    _eye(a, ex, ey, 11, 6, 7, 2, (2, 1), sclera=(104, 100, 66), iris_col=(150, 124, 44),
         tilt=tilt, rim=(90, 40, 30), lid=(16, 14, 8), shine=False)
    sx, sy = _to_px(cx, cy, rx, ry, tilt, 0.35, -0.13)
    pit = mask & ((XX - sx) ** 2 / 120 + (YY - sy) ** 2 / 70 < 1)
    a[pit, :3] = (6, 5, 4)
    a[int(sy) + 1, int(sx) - 2, :3] = (160, 150, 90)
    _haze(a, [(30 + 70 * k, 180 + 30 * (k % 2), 70, 28) for k in range(5)]
          + [(230, 70, 50, 20), (80, 120, 44, 16)],
          (112, 120, 70), (60, 66, 38), (0.35, 0.6, 0.85), 0.5)
    _vignette(a, 164, 120, 220, 160)
    c = Canvas(W, H)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    return c


PALE = [(4, 4, 8), (14, 13, 20), (30, 29, 38), (54, 53, 62), (88, 86, 94), (128, 124, 128),
        (172, 166, 162)]


def cutin_crawler() -> Canvas:
    """Night four: it hangs head down out of the ceiling, its face a hand's
    breadth from yours. Upside down, chin at the top: the jaw hangs open far
    past where a jaw stops, the eyes are set too far apart, one rolled back to
    the white and the other fixed on you. Long fingers hook over the edge of
    the ceiling boards on both sides, and the hair falls from the crown down
    out of the picture."""
    a = _background(170, 150, 220, 130, 0.45, (96, 14, 22))
    # The ceiling: a dark board edge across the top, the gap it came through.
    board = YY < 9 + 1.5 * np.sin(XX * 0.05)
    a[board, :3] = _tones(0.35 + 0.25 * (YY / 9.0) + 0.05 * np.sin(XX * 0.7), PALE[:4])[board]
    a[(YY >= 8) & (YY < 11) & ~board, :3] = (6, 4, 6)
    cx, cy, rx, ry, tilt = 170, 150, 102, 140, math.pi + 0.05
    feats = [
        (0.10, -0.42, -0.34, 0.28, 0.07), (0.10, 0.42, -0.34, 0.28, 0.07),  # brow
        (-0.40, -0.47, -0.14, 0.2, 0.13), (-0.44, 0.47, -0.14, 0.2, 0.13),  # sockets
        (0.18, -0.64, 0.08, 0.16, 0.08), (0.18, 0.64, 0.08, 0.16, 0.08),  # cheekbones
        (-0.26, -0.52, 0.38, 0.2, 0.2), (-0.26, 0.52, 0.38, 0.2, 0.2),  # hollows
        (0.16, 0.0, 0.02, 0.06, 0.13), (-0.22, -0.06, 0.15, 0.03, 0.02),  # nose, nostrils
        (-0.22, 0.06, 0.15, 0.03, 0.02),
    ] + [(-0.03, 0.0, -0.42 - 0.07 * k, 0.42, 0.012) for k in range(3)]  # furrows
    mask, h, u, v = _head(cx, cy, rx, ry, tilt, feats, lumps=0.7, seed=3)
    # The jaw hangs on past the chin: the head runs on up into the gap.
    jaw = (np.abs(u) < 0.5 * np.sqrt(np.clip(1.35 - v, 0, 1))) & (v > 0.6) & (YY >= 9)
    h = np.where(jaw & ~mask, 0.35 * rx * np.sqrt(np.clip(1 - (u / 0.5) ** 2, 0, 1)), h)
    mask = mask | jaw
    lit = _light(h, mask, (-0.3, 0.85, 0.5), cavity=1.2)
    # Light from below: the forehead (nearest the floor) bright, the chin dim.
    lit = lit * np.clip(1.15 - 0.5 * np.clip(v, 0, 1.3), 0, 1.2)
    a[mask, :3] = _tones(lit * 1.05, PALE)[mask]
    a[mask & _dilate(~mask) & (YY > 10), :3] = (4, 4, 8)
    _rim(a, h, mask, 1, (150, 26, 40), 0.8)
    # The jaw hangs open far too far: a tall hole from under the nose almost
    # to the ceiling, its throat black.
    t = np.clip((v - 0.22) / 0.8, 0, 1)
    half = 0.05 + 0.24 * np.sin(math.pi * t) ** 0.4 + 0.012 * np.sin(v * 40)
    mouth = mask & (v > 0.22) & (v < 1.02) & (np.abs(u - 0.02 * np.sin(v * 7)) < half)
    lips = mask & ~mouth & _dilate(mouth, 2)
    a[lips, :3] = _tones(np.clip(0.55 - 0.5 * (v - 0.5), 0, 1),
                         [(30, 10, 16), (64, 28, 36), (100, 56, 62)])[lips]
    deep = np.clip(1.0 - np.abs(u) / np.maximum(half, 0.05), 0, 1) * np.sin(math.pi * t)
    a[mouth, :3] = _tones(np.clip(0.6 - deep * 0.9, 0, 1),
                          [(2, 0, 2), (16, 4, 8), (42, 10, 18), (72, 20, 30)])[mouth]
    gumline = mouth & ~_erode(mouth, 3)
    a[gumline, :3] = (96, 36, 48)
    # Upper teeth along the bottom of the hole (by the nose), lower teeth
    # along its top (by the chin), crooked, uneven, a few gone.
    tr = random.Random(12)
    for side in ("bottom", "top"):
        edge, inward = _rim_path(mouth, side, 0.2)
        _teeth(a, edge, inward, tr, width=(5.0, 9.0), length=(7.0, 13.0), clip=mouth,
               root=(96, 36, 48))
    # Spit: strings hanging from the lower jaw, one thread sagging across.
    sr = random.Random(5)
    ys, xs = np.nonzero(mouth)
    spit = np.zeros((H, W), bool)
    for k in range(2):
        x0 = cx - 10 + k * 22 + sr.uniform(-3, 3)
        y0 = int(ys[xs == int(x0)].min()) + 8
        for j in range(sr.randint(20, 44)):
            x = int(x0 + 3 * math.sin(j * 0.11 + k * 2) + j * 0.06 * (k * 2 - 1))
            spit[y0 + j, x] = True
        spit[y0 + j - 1:y0 + j + 2, x] = True
    yb = int(ys.max()) - 26
    row = xs[ys == yb]
    for x in range(int(row.min()) + 2, int(row.max()) - 1):
        f = (x - row.min()) / max(1, row.max() - row.min())
        spit[int(yb + 9 * math.sin(math.pi * f)), x] = True
    spit &= mouth & (a[:, :, 0] < 70)
    a[spit, :3] = (110, 100, 108)
    glint = spit & (THRESH > 0.8)
    a[glint, :3] = (206, 200, 200)
    # The eyes, set too far apart: the left rolled back to the white, the
    # right wide and fixed, pupil a point.
    for eu, ev, erx, top, bot, iris, look in ((-0.52, -0.12, 17, 9, 9, 5, (0, 10)),
                                               (0.52, -0.1, 15, 10, 10, 4, (-2, 1))):
        ex, ey = _to_px(cx, cy, rx, ry, tilt, eu, ev)
        _eye(a, ex, ey, erx, top, bot, iris, look, sclera=(176, 168, 156),
             iris_col=(40, 30, 30), rim=(140, 28, 40), tilt=tilt, shine=eu > 0,
             upside_down=True)
    # Hair from the crown, at the bottom: a black mass falling straight down
    # from the hairline and, behind the head, from both its sides; heavy
    # clumps, each with a dull sheen down its middle.
    hr = random.Random(9)
    dx = (np.arange(W, dtype=float) - cx) / rx
    hairline = cy + 58 + 12 * np.cos(np.clip(dx, -1, 1) * math.pi / 2) ** 0.5
    side = cy - 14 + 40 * np.clip(np.abs(dx) - 1.0, 0, 1)
    ramp = np.clip((np.abs(dx) - 0.66) / 0.3, 0, 1)
    blend = ramp * ramp * (3 - 2 * ramp)
    start = hairline + (side - hairline) * blend
    start = start + np.array([hr.uniform(-3, 5) for _ in range(W // 3 + 1)]).repeat(3)[:W]
    start = np.convolve(np.pad(start, 2, mode="edge"), np.ones(5) / 5, mode="valid")
    spread = np.clip((YY - cy) / 110.0, 0, 1)
    halfw = rx * 1.16 + 26 * spread
    xw = XX - cx + 3 * np.sin(YY * 0.035 + XX * 0.02) + (XX - cx) * spread * 0.12
    clump = np.floor(xw / 8.0).astype(int)
    f = np.mod(xw, 8.0) / 8.0
    base = np.array([hr.uniform(0.3, 1.0) for _ in range(120)])[np.clip(clump + 60, 0, 119)]
    hair = (YY > start[None, :]) & (np.abs(XX - cx) < halfw)
    sheen = (base * (1 - (2 * f - 1) ** 2) * (0.95 - 0.4 * spread)
             - 0.45 * np.clip(np.abs(XX - cx) / halfw - 0.75, 0, 1))
    a[hair, :3] = _tones(np.clip(sheen, 0, 1), [(3, 2, 5), (10, 8, 14), (24, 22, 32),
                                                 (44, 40, 56), (70, 66, 82)])[hair]
    # Wet strands cling to the face, up over the brow and one eye: each a
    # clump thick at the hairline and thinning to a thread.
    for k, (x0, bend) in enumerate(((cx - 62, 0.3), (cx - 18, -0.3),
                                    (cx + 26, 0.8), (cx + 60, -0.4))):
        y0 = int(start[int(x0)]) + 4
        n = hr.randint(50, 100)
        for j in range(n):
            x = x0 + bend * j * 0.35 + 3 * math.sin(j * 0.07 + k)
            y = y0 - j
            if y < 0 or not mask[y, int(x)]:
                break
            w = 4.0 * (1 - j / n) + 0.8
            xl, xr = int(round(x - w / 2)), int(round(x + w / 2))
            a[y, xl:xr + 1, :3] = (4, 3, 8)
            if xr - xl >= 3 and (y + k) % 5:
                a[y, xl + 1, :3] = (40, 36, 50)
    # Hands hooked over the board edge: knuckles at the edge, long fingers
    # hanging down with a joint too many, nails black.
    fr = random.Random(21)
    for hx, lean in ((58, -1), (284, 1)):
        _limb(a, [(hx - 30, 2), (hx + 26, 6)], [10.0, 9.0], PALE[1:], (-0.3, 0.85, 0.5),
              knuckle=0.0)
        for k in range(4):
            x0 = hx + lean * (k * 15 - 22) + fr.uniform(-2, 2)
            pts = [(x0, 4 + k % 2 * 2)]
            ang = math.pi / 2 + lean * (0.3 - k * 0.14) + fr.uniform(-0.1, 0.1)
            for seg, ln in enumerate((20, 18, 15, 12)):
                x, y = pts[-1]
                pts.append((x + math.cos(ang) * ln, y + math.sin(ang) * ln))
                ang += lean * fr.uniform(0.25, 0.5) * (1 if seg % 2 else -0.7)
            _limb(a, pts, [7.2, 6.4, 5.6, 5.0, 4.2], PALE[1:], (-0.3, 0.85, 0.5),
                  nail=(26, 18, 22), knuckle=0.35)
    _vignette(a, 170, 120, 240, 170)
    c = Canvas(W, H)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    return c


FLESH = [(12, 8, 10), (30, 22, 26), (52, 40, 44), (80, 66, 66), (116, 98, 94), (152, 134, 126)]


def cutin_maw() -> Canvas:
    """Night three: what came out of the closet, filling the doorway. A swollen
    body in rolls of grey skin, split from the throat to below the picture by a
    mouth that is its whole front: thick wet lips, gums set with crooked human
    teeth of every size, ropes of spit, and a throat that goes down into black.
    Above it, far too small, a face with its eyes shut, as if it were asleep."""
    a = np.zeros((H, W, 4))
    a[:, :, 3] = 255
    # The open closet: door edges on both sides, a little light on the wood.
    wood = [(10, 8, 8), (24, 20, 18), (40, 34, 30), (60, 52, 44)]
    for x0, x1, lit_side in ((0, 46, 1), (294, 340, -1)):
        grain = 0.05 * np.sin(YY * 0.11 + XX * 0.9)
        lv = 0.45 + grain + lit_side * (XX - (x0 + x1) / 2) / 120.0 - YY / 900.0
        band = (XX >= x0) & (XX < x1)
        a[band, :3] = _tones(lv, wood)[band]
    for x in (44, 45, 294, 295):
        a[:, x, :3] = (8, 6, 6)
    # The body, from the dark at the back of the closet.
    feats = [(0.14, -0.6, 0.05, 0.3, 0.14), (0.12, 0.62, 0.2, 0.3, 0.16),
             (0.12, -0.5, 0.45, 0.3, 0.14), (0.1, 0.5, 0.6, 0.3, 0.14),
             (0.1, 0.0, -0.55, 0.5, 0.15)]
    cx, cy, rx, ry = 170, 170, 126, 160
    mask, h, u, v = _head(cx, cy, rx, ry, 0.0, feats, lumps=0.9, seed=8)
    # Rolls of fat: creases that sag toward the sides, broken by the mouth.
    for cv, side, depth in ((-0.12, -1, 9), (0.02, 1, 8), (0.3, -1, 10), (0.42, 1, 8),
                            (0.7, -1, 9), (-0.3, 1, 5)):
        cl = cv + 0.16 * u * u + 0.02 * np.sin(u * 9 + cv * 20)
        reach = np.clip(side * u / 0.9, 0, 1) ** 0.6
        h = h - depth * reach * np.exp(-((v - cl) / 0.03) ** 2)
    # The mouth runs down the front, opened wide: a lens from under the small
    # face to the bottom of the picture, its edge pulled out of true.
    line = 0.03 * np.sin(v * 5 + 0.5)
    t = np.clip((v + 0.5) / 1.04, 0, 1)
    hw = (0.44 * np.sin(math.pi * t) ** 0.55 + 0.015 * np.sin(v * 23) + 0.012 * np.sin(v * 51 + 1)
          - 0.03 * (u < line))
    d = np.abs(u - line) - hw
    open_ = mask & (d < 0) & (v > -0.5)
    # Thick lips rolled outward round it.
    lip_d = np.clip(d, 0, None)
    h = h + np.where(mask & (v > -0.56), 11 * np.exp(-((lip_d - 0.045) / 0.035) ** 2), 0)
    lit = _light(h, mask, (-0.85, -0.35, 0.42), cavity=1.4)
    lit = lit * np.clip(1.0 - 0.5 * np.clip(v + 0.1, 0, 1.5)
                        - 0.5 * np.clip(np.abs(u) - 0.45, 0, 1), 0.15, 1)
    a[mask, :3] = _tones(lit * 0.82, FLESH)[mask]
    lips = mask & ~open_ & (lip_d < 0.085) & (v > -0.56)
    lip_tones = [(14, 6, 10), (34, 14, 20), (56, 26, 32), (84, 42, 48), (114, 66, 68)]
    a[lips, :3] = _tones(lit * 0.95, lip_tones)[lips]
    # Wet shine in broken streaks along the crest of the lips on the lit side.
    wet = lips & (np.abs(lip_d - 0.035) < 0.009) & (lit > 0.45) & (np.sin(v * 37 + u * 11) > 0.35)
    a[wet, :3] = (168, 146, 146)
    # Inside: gums at the rim, then ridged wet flesh sinking to a black throat.
    depth = np.clip(-d / np.maximum(hw, 0.04), 0, 1)
    folds = (np.sin(depth * 26 - v * 3) > 0.55) * (1 - depth)
    inner = np.clip(0.72 - 0.85 * depth + 0.4 * folds - 0.15 * np.clip(v, 0, 1), 0, 1)
    a[open_, :3] = _tones(inner, [(2, 0, 2), (14, 3, 6), (34, 8, 14), (60, 16, 24),
                                  (90, 30, 40)])[open_]
    gullet = open_ & ((((u - line) / 0.1) ** 2 + ((v - 0.12) / 0.2) ** 2) < 1)
    a[gullet, :3] = (0, 0, 0)
    rim = open_ & ~_erode(open_, 5)
    gl = np.clip(lit * 1.3, 0, 1)
    a[rim, :3] = _tones(gl, [(50, 12, 20), (84, 28, 38), (118, 50, 60)])[rim]
    # Human teeth set in both gums, pointing in across the gap: every one
    # its own size and lean, some pointed, some gone, some crowded in.
    tr = random.Random(6)
    for side, light in (("left", 1.0), ("right", 0.8)):
        edge, inward = _rim_path(open_, side, 0.04, smooth=3)
        _teeth(a, edge, inward, tr, width=(6.0, 13.0), length=(8.0, 17.0), missing=0.14,
               crowd=0.2, clip=open_, light=light, root=(84, 28, 38), canines=0.2,
               tones=[(26, 20, 16), (64, 54, 42), (110, 98, 78), (152, 140, 114),
                      (192, 182, 156)], wet=(224, 220, 204))
    # Spit in ropes across the gap: thick and pale where it leaves the teeth,
    # sagging and thinning toward the middle, with an unbroken wet shine on
    # top (a dotted one reads as a chain).
    sr = random.Random(4)
    ys, xs = np.nonzero(open_)
    for k, y0 in enumerate((112 + sr.randint(0, 8), 176 + sr.randint(0, 10))):
        row = xs[ys == y0]
        x0, x1 = int(row.min()) + 6, int(row.max()) - 6
        sag = sr.uniform(16, 26)
        f = np.clip((XX - x0) / max(1, x1 - x0), 0, 1)
        bend = np.sin(math.pi * f)
        mid = y0 + sag * bend + 1.5 * np.sin(XX * 0.21 + 2 * k) * bend
        thick = 4.4 - 2.2 * bend + 0.5 * np.sin(XX * 0.43 + k)
        rope = open_ & (XX >= x0) & (XX <= x1) & (np.abs(YY - mid) < thick / 2 + 0.3)
        a[rope, :3] = a[rope, :3] * 0.3 + np.array([118, 102, 106]) * 0.7
        top = rope & ~np.roll(rope, 1, axis=0) & (bend < 0.9)
        a[top, :3] = (176, 164, 164)
    # The small face on top, eyes closed, sunk between the first rolls.
    hx, hy = 170, 22
    feats_h = [(-0.2, -0.35, -0.05, 0.2, 0.12), (-0.2, 0.35, -0.05, 0.2, 0.12),
               (0.12, 0.0, 0.1, 0.08, 0.2)]
    hm, hh, hu, hv = _head(hx, hy, 22, 28, 0.05, feats_h, seed=2)
    dd = np.sqrt(((XX - hx) / 44.0) ** 2 + ((YY - hy - 4) / 46.0) ** 2)
    shade = np.floor(np.clip(dd, 0, 1) * 3 + THRESH) / 3
    a[mask & ~hm, :3] *= (0.35 + 0.65 * np.clip(shade, 0, 1))[mask & ~hm][:, None]
    hl = _light(hh, hm, (-0.85, -0.35, 0.42))
    a[hm, :3] = _tones(hl * 1.05, FLESH)[hm]
    for eu in (-0.35, 0.35):
        ex, ey = hx + eu * 22, hy - 2
        a[int(ey), int(ex - 4):int(ex + 5), :3] = (14, 8, 10)
        a[int(ey) + 1, int(ex - 3):int(ex + 4), :3] = (60, 48, 50)
    a[hy + 12, hx - 3:hx + 4, :3] = (20, 10, 12)
    _rim(a, h, mask & (YY > 40), 1, (90, 80, 86), 0.7)
    _vignette(a, 170, 120, 230, 170)
    c = Canvas(W, H)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    return c


PLASTER = [(10, 10, 12), (26, 26, 28), (44, 43, 44), (66, 64, 62), (92, 88, 84), (120, 114, 106)]


def cutin_veil() -> Canvas:
    """Night five: the eye in the wall, close enough to fill the picture. The
    plaster has split and puckered round it into lids of skin; the white is
    yellowed and veined, the iris small and rolled down toward you under a lid
    that does not close, the pupil a point. A dark tear runs down the wall."""
    rng = np.random.default_rng(55)
    # The wall as a height field: rough plaster, bulging where the thing
    # pushes through, lifted into fleshy folds round the opening.
    ex, ey, erx = 176, 108, 104
    t = np.clip((XX - ex) / erx, -1, 1)
    shape = np.sqrt(np.clip(1 - t * t, 0, 1))
    dv = (YY - ey) / np.maximum(shape, 0.05)
    top, bottom = 44.0, 40.0
    inside = (np.abs(XX - ex) < erx) & (dv > -top) & (dv < bottom)
    ring = np.sqrt(((XX - ex) / (erx + 26)) ** 2 + ((YY - ey) / 78.0) ** 2)
    hgt = 10 * np.exp(-((ring - 0.7) / 0.35) ** 2) + _blur(rng.normal(0, 2.2, (H, W)), 1)
    # Folds: creases parallel to the lids.
    for k, off in enumerate((9, 21)):
        for sgn, rim in ((-1, top), (1, bottom)):
            wob = 2.5 * np.sin(XX * 0.09 + k * 2 + sgn) + 1.5 * np.sin(XX * 0.23 + k)
            crease = np.abs(YY - ey - sgn * (rim + off + wob) * shape) < 1.4
            hgt = hgt - 3.0 * (crease & (np.abs(XX - ex) < erx * (0.9 - 0.2 * k)))
    hgt = hgt + 6 * (~inside) * (shape > 0.2) * np.exp(-((dv - (-top - 6) * (dv < 0) - (bottom + 6) *
                                           (dv >= 0)) / 8) ** 2)
    every = np.ones((H, W), bool)
    lit = _light(hgt, every, (-0.35, -0.8, 0.5), cavity=1.0, soft=3)
    lit = lit * np.clip(1.1 - YY / 320.0 - np.abs(XX - 170) / 600.0, 0.25, 1)
    a = np.zeros((H, W, 4))
    a[:, :, 3] = 255
    a[:, :, :3] = _tones(lit * 0.95, PLASTER)
    # Skin of the lids tinted toward flesh near the opening.
    near = ~inside & (ring < 0.95)
    warm = np.array([1.12, 0.92, 0.9])
    a[near, :3] = np.minimum(a[near, :3] * warm, 255)
    # Cracks running out from the split.
    cr = random.Random(12)
    for k in range(12):
        ang = cr.uniform(0, 2 * math.pi)
        x, y = ex + math.cos(ang) * (erx + 20), ey + math.sin(ang) * 62
        for _ in range(cr.randint(4, 8)):
            ang += cr.uniform(-0.5, 0.5)
            step = cr.uniform(5, 12)
            for s in range(int(step)):
                xi, yi = int(x + math.cos(ang) * s), int(y + math.sin(ang) * s)
                if 0 <= xi < W and 0 <= yi < H:
                    a[yi, xi, :3] = (12, 11, 12)
                    if yi + 1 < H:
                        a[yi + 1, xi, :3] = np.minimum(a[yi + 1, xi, :3] + 18, 255)
            x, y = x + math.cos(ang) * step, y + math.sin(ang) * step
    # The eye itself: a ball shaded round, the upper lid's shadow across it.
    ball_h = np.sqrt(np.clip(1 - ((XX - ex) / (erx * 1.1)) ** 2 - ((YY - ey) / 70.0) ** 2,
                             0, 1))
    bl = np.clip(0.05 + 0.95 * ball_h ** 1.6 - np.clip((ey - 18 - YY) / 30.0, 0, 0.6)
                 - 0.35 * np.exp(-((dv + top) / 10) ** 2), 0, 1)
    sclera = [(26, 20, 20), (56, 46, 42), (88, 78, 66), (118, 108, 92), (142, 132, 112)]
    a[inside, :3] = _tones(bl, sclera)[inside]
    vr = random.Random(21)
    for k in range(18):
        side = -1 if k % 2 else 1
        x, y = ex + side * vr.uniform(70, 100), ey + vr.uniform(-24, 24)
        for _ in range(5):
            nx, ny = x - side * vr.uniform(5, 12), y + vr.uniform(-5, 5)
            for s in range(12):
                xi = int(x + (nx - x) * s / 12)
                yi = int(y + (ny - y) * s / 12)
                if inside[yi, xi]:
                    a[yi, xi, :3] = (130, 36, 40) if k % 3 else (96, 24, 30)
            x, y = nx, ny
    # Iris rolled down and to the left, toward whoever is below it.
    ix, iy, ir = 150, 130, 19
    d2 = (XX - ix) ** 2 + (YY - iy) ** 2
    ang = np.arctan2(YY - iy, XX - ix)
    fib = 0.12 * np.sin(ang * 23) + 0.08 * np.sin(ang * 41 + 1)
    il = np.clip(0.75 - np.sqrt(d2) / ir * 0.5 + fib - np.clip((iy - 10 - YY) / 20, 0, 0.5),
                 0, 1)
    iris = inside & (d2 <= ir * ir)
    a[iris, :3] = _tones(il, [(20, 10, 10), (52, 26, 20), (84, 44, 30), (112, 64, 40)])[iris]
    a[inside & (d2 > ir * ir) & (d2 <= (ir + 2) ** 2), :3] = (26, 16, 14)
    a[inside & (d2 <= 4), :3] = (4, 2, 4)
    a[iris & (np.abs(XX - (ix - 8)) < 1.5) & (np.abs(YY - (iy - 9)) < 1), :3] = (190, 184, 172)
    # The lids' wet rims and the shadow of the upper lid over the ball.
    rim_low = inside & (dv > bottom - 3)
    a[rim_low, :3] = (120, 40, 44)
    rim_top = inside & (dv < -top + 5)
    a[rim_top, :3] = (16, 8, 10)
    # A dark tear from the inner corner, down the wall.
    x = ex - erx + 18
    y = ey + bottom * math.sqrt(1 - ((x - ex) / erx) ** 2) + 2
    for k in range(int(H - y)):
        xi = int(x + math.sin(k * 0.07) * 1.5)
        yi = int(y + k)
        w = 3 if k < 60 else 2
        a[yi, xi:xi + w, :3] = (46, 8, 12) if k % 17 else (70, 14, 18)
    _vignette(a, 170, 112, 240, 170)
    c = Canvas(W, H)
    c.set_array(np.clip(a, 0, 255).astype("uint8"))
    return c


MAKERS = (cutin_tall, cutin_gas, cutin_crawler, cutin_maw, cutin_veil)
