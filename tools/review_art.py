#!/usr/bin/env python3
"""Contact sheet of the game's pictures and animation frames, for looking at by eye.

Usage: review_art.py DATA_DIR OUT_PNG [name-filter]
Every .anim is cut into its frames (IMGS/IMG lines), every other .png shown whole,
all at twice their size on a grey checker so transparency shows.
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw


def anim_frames(path: Path):
    frames = []
    for line in path.read_text().splitlines():
        t = line.split()
        if len(t) >= 7 and t[0] == "IMGS":
            sheet = Image.open(path.parent / t[1]).convert("RGBA")
            cw, ch, cols, rows, n = map(int, t[2:7])
            for i in range(n):
                x, y = (i % cols) * cw, (i // cols) * ch
                frames.append(sheet.crop((x, y, x + cw, y + ch)))
        elif len(t) >= 3 and t[0] == "IMG":
            frames.append(Image.open(path.parent / t[1]).convert("RGBA"))
    return frames


def main():
    data, out = Path(sys.argv[1]), Path(sys.argv[2])
    filt = sys.argv[3] if len(sys.argv) > 3 else ""
    scale = int(sys.argv[4]) if len(sys.argv) > 4 else 2
    items = []
    sheets = set()
    for anim in sorted(data.rglob("*.anim")):
        if filt not in str(anim):
            continue
        fr = anim_frames(anim)
        items.append((str(anim.relative_to(data)), fr))
        for line in anim.read_text().splitlines():
            t = line.split()
            if t and t[0] in ("IMGS", "IMG"):
                sheets.add((anim.parent / t[1]).resolve())
    for png in sorted(data.rglob("*.png")):
        if filt not in str(png) or png.resolve() in sheets or "/map/" in str(png) or "/object/" in str(png):
            continue
        items.append((str(png.relative_to(data)), [Image.open(png).convert("RGBA")]))
    rows = []
    width = 1600
    for name, frames in items:
        x, h = 0, 0
        row = []
        for f in frames:
            f2 = f.resize((f.width * scale, f.height * scale), Image.NEAREST)
            if x + f2.width > width and row:
                rows.append((name, row, h))
                name, row, x, h = "", [], 0, 0
            row.append((x, f2))
            x += f2.width + 4
            h = max(h, f2.height)
        rows.append((name, row, h))
    total = max(1, sum(h + 16 for _, _, h in rows))
    sheet = Image.new("RGBA", (width, total), (60, 60, 66, 255))
    d = ImageDraw.Draw(sheet)
    y = 0
    for name, row, h in rows:
        d.text((2, y + 2), name, fill=(255, 255, 0, 255))
        for x, f in row:
            bg = Image.new("RGBA", f.size, (92, 88, 96, 255))
            bg.alpha_composite(f)
            sheet.paste(bg, (x, y + 14))
        y += h + 16
    sheet.save(out)


if __name__ == "__main__":
    main()
