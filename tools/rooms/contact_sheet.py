#!/usr/bin/env python3
"""Lays every object picture side by side, enlarged, with its anchor marked,
for looking at them closely. Output is not committed.

    python3 tools/rooms/contact_sheet.py --data build/game/data --out /tmp/objects.png
"""
import argparse
from pathlib import Path

from PIL import Image, ImageDraw


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--scale", type=int, default=3)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    anchors = {}
    for mls in (args.data / "stages").glob("*.mls"):
        for line in mls.read_text().splitlines():
            t = line.split()
            if len(t) >= 10 and t[0] == "OBJ":
                anchors[t[1]] = (int(t[8]), int(t[9]))
    files = sorted(p for p in (args.data / "images" / "object").glob("*.png")
                   if args.only in p.name)
    k = args.scale
    cells = []
    for p in files:
        im = Image.open(p).convert("RGBA")
        cells.append((p.name, im.resize((im.width * k, im.height * k), Image.NEAREST)))
    width = 1400
    x = y = 0
    row_h = 0
    placed = []
    for name, im in cells:
        if x + im.width + 8 > width:
            x, y, row_h = 0, y + row_h + 16, 0
        placed.append((name, im, x, y))
        x += im.width + 8
        row_h = max(row_h, im.height)
    sheet = Image.new("RGBA", (width, y + row_h + 16), (60, 60, 70, 255))
    d = ImageDraw.Draw(sheet)
    for name, im, x, y in placed:
        sheet.alpha_composite(im, (x, y + 12))
        d.text((x, y), name.replace("obj-", "").replace(".png", ""), fill=(255, 255, 255))
        if name in anchors:
            ax, ay = anchors[name]
            d.rectangle([x + ax * k, y + 12 + ay * k, x + ax * k + k - 1, y + 12 + ay * k + k - 1],
                        outline=(255, 0, 255))
    sheet.save(args.out)


if __name__ == "__main__":
    main()
