"""The interface: pointer, marks, windows, title screen and day-select pictures."""
from __future__ import annotations

from pathlib import Path

import numpy as np

from . import palette as P
from .canvas import Canvas, grid_canvas
from .day_tiles import day_picture
from .figure import Pose, draw_girl
from .title_art import start_button, title_picture


def marker() -> Canvas:
    """Where she is walking to: a flat ring lying on the floor (shown at double size)."""
    c = Canvas(13, 7)
    c.ellipse(0, 0, 12, 6, P.UI_RIM_DARK)
    c.ellipse(1, 1, 11, 5, P.UI_GLOW)
    c.draw.ellipse([3, 2, 9, 4], fill=(0, 0, 0, 0))
    return c


def hide_bubble() -> Canvas:
    """The peep-hole shown around her hiding pose (62 x 62, shown at double size): a dark
    rim and a dim see-through inside, so the room still shows faintly behind her."""
    c = Canvas(62, 62)
    c.circle(30.5, 30.5, 30.5, P.OUTLINE)
    c.circle(30.5, 30.5, 29.5, P.UI_RIM_DARK)
    c.draw.ellipse([2, 2, 59, 59], fill=(24, 20, 34, 200))
    c.circle(30.5, 30.5, 25.5, (40, 36, 56, 60))
    c.circle(30.5, 33.5, 18, (60, 54, 80, 50))
    c.ellipse(8, 7, 17, 12, (150, 140, 170, 90))
    return c


def nine_slice(cell: int, rim: int, fill, transparent_middle=False) -> Canvas:
    """A 3 x 3 cell window source: rounded rim in the border cells, fill in the middle."""
    n = cell * 3
    c = Canvas(n, n)
    inset = 1
    c.draw.rounded_rectangle([inset, inset, n - 1 - inset, n - 1 - inset], radius=rim + 2,
                             fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([inset + 1, inset + 1, n - 2 - inset, n - 2 - inset],
                             radius=rim + 1, fill=P.UI_RIM + (255,))
    c.draw.rounded_rectangle([inset + 2, inset + 2, n - 3 - inset, n - 3 - inset], radius=rim,
                             fill=P.UI_RIM_DARK + (255,))
    inner = inset + 3
    c.draw.rounded_rectangle([inner, inner, n - 1 - inner, n - 1 - inner], radius=max(0, rim - 1),
                             fill=P.OUTLINE + (255,))
    a = c.array()
    lo, hi = inner + 1, n - 1 - inner - 1
    if transparent_middle:
        a[lo:hi + 1, lo:hi + 1] = 0
    else:
        a[lo:hi + 1, lo:hi + 1] = fill
    c.set_array(a)
    # A faint top-left highlight along the rim.
    for k in range(rim + 2, n - rim - 2):
        c.px(k, inset + 1, P.UI_GLOW)
        c.px(inset + 1, k, P.UI_GLOW)
    return c


# The talk window's paper: a dim, slightly warm grey, dark enough not to glare
# out of a night room, light enough that the dark blue ink stands out well.
PAPER = (176, 168, 156)


def _paper_cell(size: int) -> np.ndarray:
    """One tile of paper with a faint fibre grain; it repeats without a seam."""
    rng = np.random.default_rng(1407)
    grain = rng.integers(-5, 6, (size, size))
    # a few darker fibres running across the sheet
    for _ in range(3):
        y = int(rng.integers(0, size))
        x0 = int(rng.integers(0, size))
        for k in range(int(rng.integers(4, 9))):
            grain[(y + k // 4) % size, (x0 + k) % size] -= 8
    a = np.zeros((size, size, 4), np.uint8)
    for ch in range(3):
        a[:, :, ch] = np.clip(PAPER[ch] + grain, 0, 255)
    a[:, :, 3] = 255
    return a


def talk_window() -> Canvas:
    """A sheet of dim paper in a frame of dark lacquered wood: a black outline,
    the wood with a cold glint along its top and left, a thin inner bevel, and
    small brass pins at the corners. Only the centre cell is paper, tiled."""
    cell = 16
    n = cell * 3
    c = Canvas(n, n)
    wood, wood_dark, glint = (46, 36, 40), (26, 20, 26), (104, 96, 120)
    c.draw.rounded_rectangle([0, 0, n - 1, n - 1], radius=5, fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([1, 1, n - 2, n - 2], radius=4, fill=wood + (255,))
    # grain lines in the wood
    for k in (3, 6):
        c.line([(6, k), (n - 7, k)], wood_dark)
        c.line([(k, 6), (k, n - 7)], wood_dark)
        c.line([(6, n - 1 - k), (n - 7, n - 1 - k)], wood_dark)
        c.line([(n - 1 - k, 6), (n - 1 - k, n - 7)], wood_dark)
    for k in range(6, n - 6):
        c.px(k, 1, glint)
        c.px(1, k, glint)
    # the inner bevel: dark above and left, a faint light edge below and right
    c.rect(7, 7, n - 8, n - 8, wood_dark)
    c.rect(8, 8, n - 8, n - 8, (120, 112, 104))
    a = c.array()
    paper = _paper_cell(cell)
    a[9:n - 8, 9:n - 8] = np.tile(paper, (3, 3, 1))[9:n - 8, 9:n - 8]
    a[cell:2 * cell, cell:2 * cell] = paper
    c.set_array(a)
    # the paper darkens a little toward the frame
    for k in range(9, n - 8):
        for edge in ((k, 9), (9, k)):
            r, g, b, al = c.array()[edge[1], edge[0]]
            c.px(edge[0], edge[1], (int(r * 0.86), int(g * 0.86), int(b * 0.86)))
    for x, y in ((3, 3), (n - 5, 3), (3, n - 5), (n - 5, n - 5)):
        c.rect(x, y, x + 1, y + 1, (150, 124, 70))
        c.px(x, y, (210, 184, 120))
    return c


def map_window() -> Canvas:
    """The frame around the room view and the day pictures, in the same dark
    lacquered wood as the talk window, with brass pins at the corners; the
    inside stays see-through."""
    cell = 10
    n = cell * 3
    c = Canvas(n, n)
    wood, wood_dark, glint = (46, 36, 40), (26, 20, 26), (104, 96, 120)
    c.draw.rounded_rectangle([0, 0, n - 1, n - 1], radius=3, fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([1, 1, n - 2, n - 2], radius=2, fill=wood + (255,))
    for k in (3,):
        c.line([(4, k), (n - 5, k)], wood_dark)
        c.line([(k, 4), (k, n - 5)], wood_dark)
        c.line([(4, n - 1 - k), (n - 5, n - 1 - k)], wood_dark)
        c.line([(n - 1 - k, 4), (n - 1 - k, n - 5)], wood_dark)
    for k in range(4, n - 4):
        c.px(k, 1, glint)
        c.px(1, k, glint)
    c.rect(5, 5, n - 6, n - 6, wood_dark)
    c.rect(6, 6, n - 6, n - 6, (120, 112, 104))
    a = c.array()
    a[7:n - 6, 7:n - 6] = 0
    c.set_array(a)
    for x, y in ((2, 2), (n - 3, 2), (2, n - 3), (n - 3, n - 3)):
        c.px(x, y, (190, 160, 96))
    return c


def map_mask() -> Canvas:
    """Black where the day picture may show (inside the frame), white elsewhere."""
    c = Canvas(15, 15, (255, 255, 255, 255))
    c.rect(5, 5, 9, 9, (0, 0, 0, 255))
    return c


def talk_sub() -> Canvas:
    """The little tab on the talk window that marks her own words: her face in a frame."""
    c = Canvas(96, 22)
    c.draw.rounded_rectangle([0, 0, 95, 21], radius=5, fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([1, 1, 94, 20], radius=4, fill=P.UI_RIM + (255,))
    c.draw.rounded_rectangle([2, 2, 93, 19], radius=3, fill=(30, 28, 44, 255))
    # Her head whole inside the tag: the frame cuts only her neck, never her face.
    face = Canvas(24, 22)
    pose = Pose(head=(12, 10), neck=(12, 19), hip=(12, 27), arms=[], legs=[], face="calm")
    draw_girl(face, pose, "n")
    face.outline()
    a = face.array()
    a[19:, :, :] = 0
    face.set_array(a)
    c.paste(face, 4, 1)
    c.text(30, 4, "わたし", 12, P.UI_TEXT)
    for k in range(3):
        c.px(78 + 4 * k, 13, P.UI_RIM)
    return c


def _button(label: str, on: bool, w=150, h=50) -> Canvas:
    c = Canvas(w, h)
    if on:
        c.draw.rounded_rectangle([0, 4, w - 1, h - 5], radius=8, fill=(70, 20, 34, 230))
        c.draw.rounded_rectangle([2, 6, w - 3, h - 7], radius=7, outline=P.UI_ACCENT + (255,))
    else:
        c.draw.rounded_rectangle([0, 4, w - 1, h - 5], radius=8, fill=(20, 18, 30, 200))
        c.draw.rounded_rectangle([2, 6, w - 3, h - 7], radius=7, outline=P.UI_RIM_DARK + (255,))
    color = P.UI_GLOW if on else P.UI_RIM
    shadow = Canvas(w, h)
    shadow.text(w // 2 + 1, h // 2 + 1, label, 20, (0, 0, 0), anchor="mm")
    c.paste(shadow, 0, 0)
    c.text(w // 2, h // 2, label, 20, color, anchor="mm")
    if on:
        c.poly([(10, h // 2 - 4), (16, h // 2), (10, h // 2 + 4)], P.UI_ACCENT)
    return c


def build(content: Path, out: Path):
    common = out / "images" / "common"
    grid_canvas(content / "cursor.txt").save(common / "cursor.png")
    for name in ("react-notice", "react-question", "react-surprise"):
        grid_canvas(content / f"{name}.txt").save(common / f"{name}.png")
    marker().save(common / "marker.png")
    hide_bubble().save(common / "hide.png")
    talk_window().save(common / "talk-window.png")
    talk_sub().save(common / "talk-window-sub.png")
    map_window().save(common / "map-window.png")
    map_mask().save(common / "map-mask.png")
    title_picture().save(common / "title.png")
    for name, label in (("start", "はじめから"), ("continue", "つづきから"), ("quit", "やめる")):
        off, on = _button(label, False), _button(label, True)
        if name == "start":
            off, on = start_button(off), start_button(on)
        off.save(common / f"{name}-off.png")
        on.save(common / f"{name}-on.png")
    _button("もどる", False, 110, 44).save(common / "return-off.png")
    _button("もどる", True, 110, 44).save(common / "return-on.png")
    for day in range(1, 6):
        day_picture(day).save(common / f"continue-{day}.png")
