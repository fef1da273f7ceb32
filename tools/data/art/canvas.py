"""Small pixel-art drawing helpers shared by every picture of the game.

Pictures are RGBA numpy arrays (height, width, 4) drawn at their final pixel
size. Shapes are drawn without antialiasing so edges stay crisp when the game
scales sprites by two with nearest-neighbour filtering.
"""
from __future__ import annotations

from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .palette import OUTLINE

FONT_PATH = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"


class Canvas:
    """An RGBA picture with crisp drawing primitives."""

    def __init__(self, width: int, height: int, fill=(0, 0, 0, 0)):
        self.img = Image.new("RGBA", (width, height), tuple(_rgba(fill)))
        self.draw = ImageDraw.Draw(self.img)

    @property
    def width(self) -> int:
        return self.img.width

    @property
    def height(self) -> int:
        return self.img.height

    # Primitives: coordinates are inclusive pixel boxes, as PIL's. Opaque colours
    # replace what is there; translucent ones are laid over it (glows, steam, shadows).
    def _layer(self, color):
        rgba = _rgba(color)
        if rgba[3] == 255:
            return self.draw, None
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        return ImageDraw.Draw(layer), layer

    def _commit(self, layer):
        if layer is not None:
            self.img.alpha_composite(layer)

    def rect(self, x0, y0, x1, y1, color):
        if x1 < x0 or y1 < y0:
            return
        d, layer = self._layer(color)
        d.rectangle([x0, y0, x1, y1], fill=_rgba(color))
        self._commit(layer)

    def ellipse(self, x0, y0, x1, y1, color):
        if x1 < x0 or y1 < y0:
            return
        d, layer = self._layer(color)
        d.ellipse([x0, y0, x1, y1], fill=_rgba(color))
        self._commit(layer)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, color)

    def poly(self, points, color):
        d, layer = self._layer(color)
        d.polygon([tuple(p) for p in points], fill=_rgba(color))
        self._commit(layer)

    def line(self, points, color, width=1):
        d, layer = self._layer(color)
        d.line([tuple(p) for p in points], fill=_rgba(color), width=width)
        self._commit(layer)

    def px(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            rgba = _rgba(color)
            if rgba[3] < 255:
                under = self.img.getpixel((int(x), int(y)))
                dot = Image.new("RGBA", (1, 1), under)
                dot.alpha_composite(Image.new("RGBA", (1, 1), rgba))
                rgba = dot.getpixel((0, 0))
            self.img.putpixel((int(x), int(y)), rgba)

    def erase(self, x0, y0, x1, y1):
        self.draw.rectangle([x0, y0, x1, y1], fill=(0, 0, 0, 0))

    def paste(self, other: "Canvas", x: int, y: int):
        self.img.alpha_composite(other.img, (int(x), int(y)))

    def text(self, x, y, s, size, color, anchor="la"):
        font = ImageFont.truetype(FONT_PATH, size)
        # Mode "1" rendering keeps glyph edges hard, like the rest of the art.
        mask = Image.new("L", self.img.size, 0)
        d = ImageDraw.Draw(mask)
        d.fontmode = "1"
        d.text((x, y), s, font=font, fill=255, anchor=anchor)
        layer = Image.new("RGBA", self.img.size, _rgba(color))
        layer.putalpha(mask.point(lambda v: 255 if v >= 128 else 0))
        self.img.alpha_composite(layer)

    # Whole-picture passes.
    def array(self) -> np.ndarray:
        return np.array(self.img)

    def set_array(self, a: np.ndarray):
        self.img = Image.fromarray(a.astype(np.uint8), "RGBA")
        self.draw = ImageDraw.Draw(self.img)

    def outline(self, color=OUTLINE, diagonal=False):
        """Rings every opaque shape with a one-pixel line of `color`."""
        a = self.array()
        solid = a[:, :, 3] > 0
        ring = np.zeros_like(solid)
        shifts = [(0, 1), (0, -1), (1, 0), (-1, 0)]
        if diagonal:
            shifts += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for dy, dx in shifts:
            ring |= _shift(solid, dy, dx)
        ring &= ~solid
        a[ring] = _rgba(color)
        self.set_array(a)

    def mirrored(self) -> "Canvas":
        c = Canvas(self.width, self.height)
        c.img = self.img.transpose(Image.FLIP_LEFT_RIGHT)
        c.draw = ImageDraw.Draw(c.img)
        return c

    def copy(self) -> "Canvas":
        c = Canvas(self.width, self.height)
        c.img = self.img.copy()
        c.draw = ImageDraw.Draw(c.img)
        return c

    def scaled(self, factor: int) -> "Canvas":
        c = Canvas(self.width * factor, self.height * factor)
        c.img = self.img.resize((self.width * factor, self.height * factor), Image.NEAREST)
        c.draw = ImageDraw.Draw(c.img)
        return c

    def shifted(self, dx: int, dy: int) -> "Canvas":
        c = Canvas(self.width, self.height)
        c.img.paste(self.img, (dx, dy))
        return c

    def save(self, path: Path):
        path.parent.mkdir(parents=True, exist_ok=True)
        # No text chunks or timestamps: the same drawing gives the same bytes.
        self.img.save(path, format="PNG", optimize=False, compress_level=6)


def _rgba(color):
    if len(color) == 3:
        return (int(color[0]), int(color[1]), int(color[2]), 255)
    return tuple(int(c) for c in color)


def _shift(mask: np.ndarray, dy: int, dx: int) -> np.ndarray:
    out = np.zeros_like(mask)
    h, w = mask.shape
    ys = slice(max(dy, 0), h + min(dy, 0))
    yd = slice(max(-dy, 0), h + min(-dy, 0))
    xs = slice(max(dx, 0), w + min(dx, 0))
    xd = slice(max(-dx, 0), w + min(-dx, 0))
    out[ys, xs] = mask[yd, xd]
    return out


def shade_mix(c1, c2, t: float):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1[:3], c2[:3]))


def write_anim(path: Path, sheet_name: str, cell_w: int, cell_h: int, cols: int, rows: int,
               times: list[int]):
    """Writes an .anim text (CR LF lines) for one sprite sheet and its frame times."""
    lines = [f"IMGS {sheet_name} {cell_w} {cell_h} {cols} {rows} {len(times)}"]
    lines += [f"TIME {t}" for t in times]
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


def save_sheet(folder: Path, name: str, frames: list[Canvas], times: list[int], cols=None):
    """Saves frames as `<name>.png` sheet plus `<name>.anim` beside it."""
    assert frames and len(frames) == len(times)
    w, h = frames[0].width, frames[0].height
    for f in frames:
        assert (f.width, f.height) == (w, h), name
    n = len(frames)
    if cols is None:
        cols = n if n * w <= 2048 else max(1, 2048 // w)
    rows = (n + cols - 1) // cols
    sheet = Canvas(cols * w, rows * h)
    for i, f in enumerate(frames):
        sheet.img.paste(f.img, ((i % cols) * w, (i // cols) * h))
    sheet.save(folder / f"{name}.png")
    write_anim(folder / f"{name}.anim", f"{name}.png", w, h, cols, rows, times)


def read_grid(path: Path) -> tuple[dict, list[str]]:
    """Reads a palette-indexed text grid: `key = r g b [a]` lines, a blank line, then rows."""
    text = path.read_text(encoding="utf-8").splitlines()
    colors = {}
    rows = []
    in_rows = False
    for line in text:
        if line.startswith("#"):
            continue
        if not in_rows:
            if not line.strip():
                if colors:
                    in_rows = True
                continue
            key, _, value = line.partition("=")
            colors[key.strip()] = tuple(int(v) for v in value.split())
        elif line.strip():
            rows.append(line.rstrip())
    return colors, rows


def grid_canvas(path: Path) -> Canvas:
    colors, rows = read_grid(path)
    w = max(len(r) for r in rows)
    c = Canvas(w, len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in colors:
                c.px(x, y, colors[ch])
    return c
