#!/usr/bin/env python3
"""The contact sheet of the generated pictures, for looking at them closely.

Every object picture comes first, with its anchor from the map files marked;
then every animation cut into its frames in order (the durations under each);
then every other picture whole. All are enlarged on a grey ground so
transparency shows. Output is not committed.

    python3 tools/rooms/contact_sheet.py --data build/game/data --out /tmp/sheet.png
        [--only NAME-PART] [--scale N]

How the pictures look together on screen is shown by the game itself:
`room_shots` for the rooms and the autoplay tool's screenshots for scenes.
"""
import argparse
from pathlib import Path

from PIL import Image, ImageDraw

WIDTH = 1600
GROUND = (60, 60, 70, 255)
CELL_GROUND = (92, 88, 96, 255)


def object_anchors(data: Path) -> dict:
    anchors = {}
    for mls in (data / "stages").glob("*.mls"):
        for line in mls.read_text(errors="replace").splitlines():
            t = line.split()
            if len(t) >= 10 and t[0] == "OBJ":
                anchors[t[1]] = (int(t[8]), int(t[9]))
    return anchors


def anim_frames(path: Path):
    """The frames of an .anim file as (picture or None, duration), and the
    picture files it cuts them from."""
    frames, times, used = [], [], set()
    for line in path.read_text(errors="replace").splitlines():
        t = line.split()
        try:
            if len(t) >= 7 and t[0] == "IMGS":
                cw, ch, cols, rows, count = map(int, t[2:7])
                if min(cw, ch, cols, rows, count) <= 0:
                    continue
                sheet_path = path.parent / t[1]
                used.add(sheet_path.resolve())
                sheet = Image.open(sheet_path).convert("RGBA") if sheet_path.exists() else None
                for i in range(min(count, 1000)):
                    cell = None
                    if sheet is not None and i < cols * rows:
                        x, y = (i % cols) * cw, (i // cols) * ch
                        cell = sheet.crop((x, y, x + cw, y + ch))
                    frames.append([cell, 10])
            elif len(t) >= 3 and t[0] == "IMG":
                picture = path.parent / t[1]
                used.add(picture.resolve())
                image = Image.open(picture).convert("RGBA") if picture.exists() else None
                frames.append([image, int(t[2])])
            elif len(t) >= 2 and t[0] == "TIME":
                times.append(int(t[1]))
        except ValueError:
            continue
    for k, duration in enumerate(times[: len(frames)]):
        frames[k][1] = duration
    return frames, used


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--scale", type=int, default=2)
    parser.add_argument("--only", default="", help="only files whose path contains this")
    args = parser.parse_args()
    data, k = args.data, args.scale
    anchors = object_anchors(data)

    # Rows of labelled cells: (title, [(picture, caption, anchor)]).
    groups = []
    objects = sorted(p for p in (data / "images" / "object").glob("*.png") if args.only in str(p))
    if objects:
        groups.append(("object pictures (anchor in magenta)",
                       [(Image.open(p).convert("RGBA"), p.stem.replace("obj-", ""),
                         anchors.get(p.name)) for p in objects]))
    cut = set()
    for anim in sorted(data.rglob("*.anim")):
        frames, used = anim_frames(anim)
        cut |= used
        if args.only not in str(anim):
            continue
        cells = [(f or Image.new("RGBA", (8, 8)), f"{i}: {d}" + ("" if f else " (none)"), None)
                 for i, (f, d) in enumerate(frames)]
        groups.append((str(anim.relative_to(data)), cells))
    rest = [p for p in sorted((data / "images").rglob("*.png"))
            if args.only in str(p) and p.resolve() not in cut
            and p.parent.name not in ("object", "map")]
    if rest:
        groups.append(("other pictures",
                       [(Image.open(p).convert("RGBA"), str(p.relative_to(data / "images")), None)
                        for p in rest]))

    # Lay the cells out in rows, each group starting on a new row under its title.
    placed, y = [], 0
    for title, cells in groups:
        placed.append(("title", title, 4, y))
        y += 16
        x, row_h = 4, 0
        for image, caption, anchor in cells:
            big = image.resize((image.width * k, image.height * k), Image.NEAREST)
            room = max(big.width, 6 * len(caption))  # the caption is never overdrawn
            if x + room > WIDTH and x > 4:
                x, y, row_h = 4, y + row_h + 16, 0
            placed.append(("cell", (big, caption, anchor), x, y))
            x += room + 8
            row_h = max(row_h, big.height)
        y += row_h + 24
    sheet = Image.new("RGBA", (WIDTH, max(y, 1)), GROUND)
    draw = ImageDraw.Draw(sheet)
    for kind, item, x, top in placed:
        if kind == "title":
            draw.text((x, top), item, fill=(255, 230, 90, 255))
            continue
        big, caption, anchor = item
        ground = Image.new("RGBA", big.size, CELL_GROUND)
        ground.alpha_composite(big)
        sheet.paste(ground, (x, top + 12))
        draw.text((x, top), caption, fill=(255, 255, 255, 255))
        if anchor:
            ax, ay = anchor[0] * k + x, anchor[1] * k + top + 12
            draw.rectangle([ax, ay, ax + k - 1, ay + k - 1], outline=(255, 0, 255, 255))
    args.out.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(args.out)


if __name__ == "__main__":
    main()
