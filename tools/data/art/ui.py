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


# The windows' frame: dark lacquered wood with a cold glint, and its inner bevel.
WOOD, WOOD_DARK = (46, 36, 40), (26, 20, 26)
WOOD_GLINT, BEVEL_LIGHT = (104, 96, 120), (120, 112, 104)


def _wooden_frame(n: int, radius: int, grains, edge: int) -> Canvas:
    """An n x n frame: a black outline round the wood (corners of `radius`), grain
    lines at the depths `grains` running between `edge` pixels from the ends, the
    glint along the top and left, and the inner bevel just inside `edge`, dark above
    and left with a faint light edge below and right. The middle is left to the caller."""
    c = Canvas(n, n)
    c.draw.rounded_rectangle([0, 0, n - 1, n - 1], radius=radius, fill=P.OUTLINE + (255,))
    c.draw.rounded_rectangle([1, 1, n - 2, n - 2], radius=radius - 1, fill=WOOD + (255,))
    far = n - 1 - edge
    for k in grains:
        c.line([(edge, k), (far, k)], WOOD_DARK)
        c.line([(k, edge), (k, far)], WOOD_DARK)
        c.line([(edge, n - 1 - k), (far, n - 1 - k)], WOOD_DARK)
        c.line([(n - 1 - k, edge), (n - 1 - k, far)], WOOD_DARK)
    for k in range(edge, n - edge):
        c.px(k, 1, WOOD_GLINT)
        c.px(1, k, WOOD_GLINT)
    c.rect(edge + 1, edge + 1, far - 1, far - 1, WOOD_DARK)
    c.rect(edge + 2, edge + 2, far - 1, far - 1, BEVEL_LIGHT)
    return c


# The talk window's paper: a soft, slightly warm off-white. It has to be this
# light for the pale blue-grey of the tutorial and prompt lines to read (about
# 3:1; even pure white would give that ink only 4.3:1), and it stays short of
# white so that it does not glare out of a night room.
PAPER = (230, 225, 213)


def _paper_cell(size: int) -> np.ndarray:
    """One tile of paper with a faint fibre grain; it repeats without a seam."""
    rng = np.random.default_rng(1407)
    grain = rng.integers(-3, 4, (size, size))
    # a few darker fibres running across the sheet
    for _ in range(3):
        y = int(rng.integers(0, size))
        x0 = int(rng.integers(0, size))
        for k in range(int(rng.integers(4, 9))):
            grain[(y + k // 4) % size, (x0 + k) % size] -= 5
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
    c = _wooden_frame(n, 5, (3, 6), 6)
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
    c = _wooden_frame(n, 3, (3,), 4)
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


# The word on the tab that marks her own words.
TALK_SUB_WORDS = {"ja": "わたし", "en": "Me"}


def talk_sub(language: str = "ja") -> Canvas:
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
    c.text(30, 4, TALK_SUB_WORDS[language], 12, P.UI_TEXT)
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


BUTTON_WORDS = {
    "ja": {"start": "はじめから", "continue": "つづきから", "quit": "やめる", "settings": "設定",
           "back": "もどる"},
    "en": {"start": "New game", "continue": "Continue", "quit": "Quit", "settings": "Settings",
           "back": "Back"},
}


def build(content: Path, out: Path):
    common = out / "images" / "common"
    grid_canvas(content / "cursor.txt").save(common / "cursor.png")
    for name in ("react-notice", "react-question", "react-surprise"):
        grid_canvas(content / f"{name}.txt").save(common / f"{name}.png")
    marker().save(common / "marker.png")
    hide_bubble().save(common / "hide.png")
    talk_window().save(common / "talk-window.png")
    talk_sub().save(common / "talk-window-sub.png")
    talk_sub("en").save(common / "talk-window-sub-en.png")
    map_window().save(common / "map-window.png")
    map_mask().save(common / "map-mask.png")
    # The pictures with words in them, in Japanese and, named "-en", in English.
    for language, suffix in (("ja", ""), ("en", "-en")):
        words = BUTTON_WORDS[language]
        title_picture(language).save(common / f"title{suffix}.png")
        for name in ("start", "continue", "quit"):
            off, on = _button(words[name], False), _button(words[name], True)
            if name == "start":
                off, on = start_button(off), start_button(on)
            off.save(common / f"{name}-off{suffix}.png")
            on.save(common / f"{name}-on{suffix}.png")
        for name, file in (("settings", "settings"), ("back", "return")):
            _button(words[name], False, 110, 44).save(common / f"{file}-off{suffix}.png")
            _button(words[name], True, 110, 44).save(common / f"{file}-on{suffix}.png")
        for day in range(1, 6):
            day_picture(day, language).save(common / f"continue-{day}{suffix}.png")
