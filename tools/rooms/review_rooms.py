#!/usr/bin/env python3
"""Composes each room as the game shows it (background, then the furniture
back to front, at double size) so the rooms can be looked at without the
game. Reads the built data folder; writes PNGs to --out (not committed).

    python3 tools/rooms/review_rooms.py --data build/game/data --out /tmp/rooms-review
"""
import argparse
import sys
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "data"))

from rooms.depth import draw_order  # noqa: E402
from rooms.world import Box  # noqa: E402


def read_map(path: Path):
    bg = None
    objects = []
    for line in path.read_bytes().decode("ascii").split("\r\n"):
        t = line.split()
        if len(t) >= 2 and t[0] == "BG":
            bg = t[1]
        elif len(t) >= 10 and t[0] == "OBJ":
            x, y, z, sx, sy, sz, bx, by = (int(v) for v in t[2:10])
            objects.append((t[1], Box(t[1], x, y, z, sx, sy, sz), (bx, by)))
    return bg, objects


def compose(data: Path, map_name: str, extra=(), blanket=None):
    bg_name, objects = read_map(data / "stages" / map_name)
    objects += list(extra)
    bg = Image.open(data / "images" / "map" / bg_name).convert("RGBA")
    w, h = bg.size
    margin = 40
    canvas = Image.new("RGBA", (2 * w + 2 * margin, 2 * h + 2 * margin), (0, 0, 0, 255))
    base_x, base_y = margin + 2 * (w // 2), margin + 2 * h
    canvas.alpha_composite(bg.resize((2 * w, 2 * h), Image.NEAREST), (margin, margin))
    for i in draw_order([o[1] for o in objects]):
        name, box, (bx, by) = objects[i]
        if name == "dummy.png":
            continue
        pic = Image.open(data / "images" / "object" / name).convert("RGBA")
        px = base_x + 2 * (box.x - box.z)
        py = base_y - 2 * ((box.x + box.z) // 2) - 2 * box.y
        big = pic.resize((2 * pic.width, 2 * pic.height), Image.NEAREST)
        canvas.alpha_composite(big, (px - 2 * bx, py - 2 * by))
        if name == "obj-bed-1.png" and blanket:
            bl = Image.open(data / "images" / "object" / blanket).convert("RGBA")
            off = -14 if blanket.endswith("2b.png") else -6
            cx, cy = px + 20, py + 2 * off
            canvas.alpha_composite(bl.resize((2 * bl.width, 2 * bl.height), Image.NEAREST),
                                   (cx - bl.width, cy - bl.height))
    return canvas


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for map_name in ("1.mls", "2.mls", "3.mls"):
        compose(args.data, map_name, blanket="obj-blanket-1.png").save(
            args.out / map_name.replace(".mls", ".png"))
    print("written to", args.out)


if __name__ == "__main__":
    main()
