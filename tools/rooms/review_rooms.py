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


def anim_frame(data: Path, anim: str, index=0) -> Image.Image:
    """Frame `index` of a .anim file (IMGS sheets and IMG lines)."""
    path = data / "images" / anim
    frames = []
    for line in path.read_text().splitlines():
        t = line.split()
        if len(t) >= 7 and t[0] == "IMGS":
            sheet = Image.open(path.parent / t[1]).convert("RGBA")
            cw, ch, cols, rows, count = (int(v) for v in t[2:7])
            for k in range(count):
                c, r = k % cols, k // cols
                frames.append(sheet.crop((c * cw, r * ch, c * cw + cw, r * ch + ch)))
        elif len(t) >= 3 and t[0] == "IMG":
            frames.append(Image.open(path.parent / t[1]).convert("RGBA"))
    return frames[index]


# The girl as the scripts pose her in the day room: (anim, frame, x, y, z, mirrored).
DAY_POSES = [
    ("heroine/sit-pf.anim", 0, 140, 0, 34, True),     # seated at the bed's foot, day 1
    ("heroine/sit-pb-b.anim", 0, 115, 0, 88, True),   # at the laptop
    ("heroine/walk-pf.anim", 0, 60, 0, 120, False),   # standing
    ("heroine/eat-p.anim", 0, 125, 0, 156, True),     # eating, day 3
]


def compose(data: Path, map_name: str, extra=(), blanket=None, poses=()):
    bg_name, objects = read_map(data / "stages" / map_name)
    objects += list(extra)
    posed = {}
    for anim, index, x, y, z, mirrored in poses:
        try:
            frame = anim_frame(data, anim, index)
        except (OSError, IndexError):
            continue
        if mirrored:
            # mirrored inside the same rectangle: the anchor stays put
            frame = frame.transpose(Image.FLIP_LEFT_RIGHT)
        posed[len(objects)] = (frame, (23, 45))
        objects.append(("pose", Box("girl", x, y, z, 5, 25, 5), (23, 45)))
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
        if name == "pose":
            pic, (bx, by) = posed[i]
        else:
            pic = Image.open(data / "images" / "object" / name).convert("RGBA")
        px = base_x + 2 * (box.x - box.z)
        py = base_y - 2 * ((box.x + box.z) // 2) - 2 * box.y
        big = pic.resize((2 * pic.width, 2 * pic.height), Image.NEAREST)
        canvas.alpha_composite(big, (px - 2 * bx, py - 2 * by))
        if name == "obj-bed-1.png" and blanket:
            bl = Image.open(data / "images" / "object" / blanket).convert("RGBA")
            off = -14 if blanket.endswith("2b.png") else -6
            cx, cy = px + 20, py + 2 * off
            try:
                lying = anim_frame(data, "heroine/wakeup-p.anim", 0)
                canvas.alpha_composite(lying.resize((2 * lying.width, 2 * lying.height),
                                                    Image.NEAREST),
                                       (px - 18 - lying.width, py - 76 - lying.height))
            except (OSError, IndexError):
                pass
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
        compose(args.data, map_name, blanket="obj-blanket-1.png",
                poses=DAY_POSES if map_name == "1.mls" else ()).save(
            args.out / map_name.replace(".mls", ".png"))
    print("written to", args.out)


if __name__ == "__main__":
    main()
