"""Checks the made pictures against what the game reads from them.

Run at the end of the build: a missing file, a wrong frame count or a sprite
whose feet are off its anchor stops the build instead of showing up in play.
"""
from __future__ import annotations

from pathlib import Path

import numpy as np
from PIL import Image

# .anim files and the number of frames the game's frame ranges need.
ANIMS = {
    "common/blood": None, "common/react-silent": None, "common/gus": None,
    "heroine/walk-n": 8, "heroine/walk-pf": 4, "heroine/walk-pb": 4, "heroine/walk-u": 8,
    "heroine/sit-nf": None, "heroine/sit-nb": None, "heroine/sit-pf": None,
    "heroine/sit-pb-a": None, "heroine/sit-pb-b": None, "heroine/hide-n1": None,
    "heroine/hide-n2": None, "heroine/hide-u1": None, "heroine/hide-u2": None,
    "heroine/pickup-n": 6, "heroine/pickup-p": 6, "heroine/look": None,
    "heroine/recoil-n": None, "heroine/wakeup-n-a": None, "heroine/wakeup-n-b": None,
    "heroine/wakeup-p": 3, "heroine/eat-p": 6, "heroine/eat-p-rev": 4, "heroine/down-p": 4,
    "heroine/bath": None,
    "fatality/2-a": 12, "fatality/3-c": None, "fatality/3-b": 12, "fatality/4-a-a": None,
    "fatality/4-a-b": None, "fatality/1-a": None, "fatality/2-b": None, "fatality/2-c": None,
    "fatality/2-d": None, "fatality/3-a": None, "fatality/4-a": None, "fatality/4-b": None,
    "fatality/4-c": None, "fatality/5-a": None, "fatality/5-b": None, "fatality/2-e-a": None,
    "fatality/2-e-b": None, "fatality/2-e-c": None, "fatality/5-c-1": None,
    "enemy/1": 16, "enemy/1-search-west": None, "enemy/1-search-south": None, "enemy/3-f": None,
    "enemy/3-b": None, "enemy/3-eat-f": None, "enemy/3-eat-b": None, "enemy/5-bf": None,
    "enemy/5-bb": None, "enemy/2": None, "enemy/4": None, "enemy/5-a": None,
    "enemy/5-a-2": None,
}

PICTURES = (
    ["common/" + n for n in (
        "cursor", "marker", "react-notice", "react-question", "react-surprise", "hide",
        "cut-in-1", "cut-in-2", "cut-in-3", "cut-in-4", "cut-in-5", "talk-window-sub",
        "talk-window", "map-window", "map-mask", "title", "start-on", "start-off",
        "continue-on", "continue-off", "quit-on", "quit-off", "return-on", "return-off",
        "continue-1", "continue-2", "continue-3", "continue-4", "continue-5")]
    + ["fatality/5-c-2", "fatality/5-c-3"]
    + [f"heroine/pic-n0{i}" for i in range(1, 8)]
    + [f"heroine/pic-p0{i}" for i in range(1, 9)]
    + [f"heroine/pic-u0{i}" for i in range(1, 4)])

# Sprites whose anchor is the feet: (cell size, anchor) the drawing must agree with.
ANCHORED = {"heroine/walk-n": (23, 45), "heroine/walk-pf": (23, 45), "heroine/walk-u": (23, 45),
            "enemy/1": (37, 65), "enemy/3-f": (32, 65), "enemy/5-bf": (32, 70)}

# Frames drawn on another anchor than the rest of their animation: night two's
# choking frames are drawn on (38, 58) while she chokes, and once she lies the
# game draws them on her usual anchor (23, 45) again. The feet of each range of
# frames stand on the row of its anchor.
FEET_ROWS = {"fatality/2-a": ((range(0, 5), 58), (range(5, 12), 45))}


def read_anim(path: Path):
    """Frames of an .anim as (picture, box) pairs, following the game's IMGS/IMG/TIME rules."""
    frames, times = [], []
    for line in path.read_bytes().decode("ascii").split("\r\n"):
        t = line.split()
        if len(t) >= 7 and t[0] == "IMGS":
            cw, ch, cols, rows, n = map(int, t[2:7])
            assert min(cw, ch, cols, rows, n) > 0, path
            assert n <= cols * rows, path
            for i in range(n):
                frames.append((path.parent / t[1], ((i % cols) * cw, (i // cols) * ch, cw, ch)))
        elif len(t) >= 3 and t[0] == "IMG":
            frames.append((path.parent / t[1], None))
        elif len(t) >= 2 and t[0] == "TIME":
            times.append(int(t[1]))
    return frames, times


# Figures the view centres on (its focus point sits 20 pixels below the middle of the
# 250-pixel-high view): only about 72 rows above the floor point can be seen.
FOCUSED = {"fatality/1-a": (67, 100), "fatality/2-b": (89, 121), "fatality/2-c": (71, 103),
           "fatality/2-d": (37, 65), "fatality/4-b": (89, 121), "fatality/4-c": (71, 103),
           "fatality/3-a": (72, 114), "fatality/5-a": (32, 80), "fatality/5-b": (32, 80),
           "fatality/3-b": (78, 91), "fatality/3-c": (78, 91)}
VISIBLE_ROWS_ABOVE = 72

# Sprites the game may draw mirrored about their own middle while keeping the same anchor
# x: the anchor must sit in the middle of the frame or the mirrored sprite jumps sideways.
# The kneeling-over figure of night one gets anchor 67 or, mirrored, 88: so 155 wide.
MIRRORED_WIDTH = {
    **{f"heroine/{n}": 46 for n in (
        "walk-n", "walk-pf", "walk-pb", "walk-u", "sit-nf", "sit-nb", "sit-pf", "sit-pb-a",
        "sit-pb-b", "hide-n1", "hide-n2", "hide-u1", "hide-u2", "pickup-n", "pickup-p",
        "recoil-n", "wakeup-n-a", "wakeup-n-b", "wakeup-p", "eat-p", "eat-p-rev", "down-p")},
    "heroine/look": 50, "fatality/2-a": 76, "fatality/3-b": 156, "fatality/3-c": 156,
    "fatality/4-a-a": 70, "fatality/4-a-b": 70, "fatality/1-a": 67 + 88,
    "enemy/3-f": 64, "enemy/3-b": 64, "enemy/3-eat-f": 64, "enemy/3-eat-b": 64,
    "enemy/5-bf": 64, "enemy/5-bb": 64,
}


def run(out: Path) -> None:
    images = out / "images"
    for name, count in ANIMS.items():
        path = images / f"{name}.anim"
        assert path.exists(), f"missing {path}"
        raw = path.read_bytes()
        assert b"\n" not in raw.replace(b"\r\n", b""), f"{path}: lines must end in CR LF"
        frames, times = read_anim(path)
        assert frames, f"{path}: no frames"
        assert len(times) == len(frames), f"{path}: {len(times)} times for {len(frames)} frames"
        assert all(t > 0 for t in times), f"{path}: a frame with no time"
        if count is not None:
            assert len(frames) == count, f"{path}: {len(frames)} frames, the game needs {count}"
        for pic, box in frames:
            with Image.open(pic) as im:
                if box:
                    x, y, w, h = box
                    assert x + w <= im.width and y + h <= im.height, f"{path}: cell off sheet"
                    cell = np.array(im.convert("RGBA").crop((x, y, x + w, y + h)))
                    assert cell[:, :, 3].any(), f"{path}: an empty frame"
        if name in ANCHORED:
            ax, ay = ANCHORED[name]
            for pic, (x, y, w, h) in frames:
                cell = np.array(Image.open(pic).convert("RGBA").crop((x, y, x + w, y + h)))
                solid = np.nonzero(cell[:, :, 3] == 255)
                lowest = solid[0].max()
                assert abs(lowest - ay) <= 2, f"{path}: feet at row {lowest}, anchor {ay}"
                assert abs(np.median(solid[1]) - ax) <= 8, f"{path}: figure far off its anchor"
    for name, ranges in FEET_ROWS.items():
        frames, _ = read_anim(images / f"{name}.anim")
        for indices, row in ranges:
            for i in indices:
                pic, (x, y, w, h) = frames[i]
                cell = np.array(Image.open(pic).convert("RGBA").crop((x, y, x + w, y + h)))
                lowest = np.nonzero(cell[:, :, 3] == 255)[0].max()
                assert abs(lowest - row) <= 2, f"{name}: frame {i}: feet on row {lowest}, not {row}"
    for name, (ax, ay) in FOCUSED.items():
        frames, _ = read_anim(images / f"{name}.anim")
        for pic, (x, y, w, h) in frames:
            cell = np.array(Image.open(pic).convert("RGBA").crop((x, y, x + w, y + h)))
            rows = np.nonzero(cell[:, :, 3].any(axis=1))[0]
            assert rows.min() >= ay - VISIBLE_ROWS_ABOVE, f"{name}: top cut off by the view"
    for name, width in MIRRORED_WIDTH.items():
        frames, _ = read_anim(images / f"{name}.anim")
        assert all(box[2] == width for _, box in frames), f"{name}: frames must be {width} wide"
    for name in PICTURES:
        path = images / f"{name}.png"
        assert path.exists(), f"missing {path}"
        with Image.open(path) as im:
            assert np.array(im.convert("RGBA"))[:, :, 3].any(), f"{path}: empty"
    _check_layout(images)


def _check_layout(images: Path) -> None:
    # Portraits at (460, 50) must cover the picture-reaction area and stay inside the window.
    for path in sorted((images / "heroine").glob("pic-*.png")):
        with Image.open(path) as im:
            assert 460 + im.width <= 800 and 50 + im.height <= 480, f"{path}: too large"
            a = np.array(im.convert("RGBA"))
            assert a[220:271, 80:161, 3].all(), f"{path}: reaction area not on the picture"
    with Image.open(images / "common" / "hide.png") as im:
        assert im.size == (62, 62), "hide.png is drawn around a 62 x 62 centre"
    cutins = []
    for i in range(1, 6):
        with Image.open(images / "common" / f"cut-in-{i}.png") as im:
            assert im.width + 60 <= 800 and im.height <= 480, f"cut-in-{i} leaves the window"
            a = np.array(im.convert("RGBA"))
        # A flash of a second has to read: deep blacks and a lit subject, in a
        # small set of tones rather than a smear of noise.
        luma = a[:, :, :3].astype(float) @ [0.299, 0.587, 0.114]
        assert np.percentile(luma, 5) < 12 and np.percentile(luma, 99) > 80, \
            f"cut-in-{i} lacks contrast"
        # Colours counted as one 32-bit number a pixel: sorting whole rows of
        # four bytes instead takes seconds per picture.
        colours = np.unique(np.ascontiguousarray(a).view(np.uint32))
        assert len(colours) <= 1024, f"cut-in-{i}: too many colours"
        cutins.append(a[:, :, :3].astype(float))
    for i in range(5):
        for j in range(i):
            if cutins[i].shape == cutins[j].shape:
                assert np.abs(cutins[i] - cutins[j]).mean() > 8, \
                    f"cut-in-{i + 1} looks like cut-in-{j + 1}"
    # The day mask's opening is pure black and lines up with the 5-pixel frame.
    mask = np.array(Image.open(images / "common" / "map-mask.png").convert("RGB"))
    h, w = mask.shape[:2]
    cw, ch = w // 3, h // 3
    assert not mask[ch:2 * ch, cw:2 * cw].any(), "map-mask opening must be pure black"
    assert mask[0, 0].all(), "map-mask border must not be black"
    for i in range(1, 6):
        with Image.open(images / "common" / f"continue-{i}.png") as im:
            assert im.size == (140, 140), "day pictures fill the 150 x 150 frame's opening"
