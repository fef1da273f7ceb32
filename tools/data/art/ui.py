"""The interface: pointer, marks, windows, title screen and day-select pictures."""
from __future__ import annotations

import math
from pathlib import Path

import numpy as np

from . import palette as P
from .canvas import Canvas, grid_canvas
from .effects import BAYER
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


def talk_window() -> Canvas:
    """Messages are written in dark ink, so the talk window is a dim sheet of paper rather
    than a dark pane: the text stays readable while the rest of the screen stays dark."""
    return nine_slice(16, 4, P.UI_PAPER)


def map_window() -> Canvas:
    """The frame around the room view and the day pictures: the inside stays see-through."""
    return nine_slice(10, 2, (0, 0, 0, 0), transparent_middle=True)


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
    face = Canvas(24, 22)
    pose = Pose(head=(12, 13), neck=(12, 22), hip=(12, 30), arms=[], legs=[], face="calm")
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
