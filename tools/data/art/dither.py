"""Ordered dithering shared by the effect and cut-in pictures: the 4 x 4 Bayer
threshold matrix and soft dithered clouds built on it."""
from __future__ import annotations

import numpy as np

from .canvas import Canvas


BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def cloud(w: int, h: int, blobs, top_color, bottom_color, levels=(0.25, 0.5, 0.8)) -> Canvas:
    """A soft cloud from round blobs: a density field cut into a few alpha steps with an
    ordered dither between them, so it stays pixel-crisp and does not shimmer."""
    yy, xx = np.mgrid[0:h, 0:w].astype(float)
    dens = np.zeros((h, w))
    for cx, cy, rx, ry in blobs:
        dens += np.exp(-(((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2) * 2.0)
    dens = np.clip(dens, 0, 1.4) / 1.4
    thr = BAYER[yy.astype(int) % 4, xx.astype(int) % 4]
    alpha = np.zeros((h, w))
    steps = [0] + list(levels) + [1.01]
    for k, lv in enumerate(levels):
        lo, hi = steps[k], steps[k + 1]
        # Between two levels the dither decides; above the level the pixel is on.
        frac = np.clip((dens - lo) / (hi - lo), 0, 1)
        on = (dens >= hi) | (frac > thr)
        alpha = np.where(on & (dens > max(lo, 0.08)), (k + 1) / len(levels), alpha)
    t = (yy / max(1, h - 1))[..., None]
    rgb = (1 - t) * np.array(top_color[:3], float) + t * np.array(bottom_color[:3], float)
    rgb += (dens[..., None] - 0.5) * 30
    a = (alpha * 255).clip(0, 255)
    c = Canvas(w, h)
    c.set_array(np.dstack([np.clip(rgb, 0, 255), a]))
    return c
