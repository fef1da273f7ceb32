"""Draws the game's application icon at the sizes desktops look for.

    draw_icons.py --out FOLDER
    draw_icons.py --ico FILE

writes FOLDER/hicolor/NxN/apps/org.mirelune.Mirelune.png for N in 16, 32, 48,
64, 128 and 256, or a Windows icon file holding the same sizes. The icon is
drawn once at 16 x 16 and enlarged by whole multiples, so every size shows the
same pixels.
"""

import argparse
import pathlib

from PIL import Image

APP_ID = "org.mirelune.Mirelune"
SIZES = (16, 32, 48, 64, 128, 256)

# Her window at night: the moon in the upper pane, and in the lower one a
# shape with red eyes looking in.
PIXELS = [
    "################",
    "#......w..mmm..#",
    "#......w.mmss..#",
    "#......w.ms....#",
    "#......w.ms....#",
    "#......w.mmss..#",
    "#......w..mmm..#",
    "#wwwwwwwwwwwwww#",
    "#......w.......#",
    "#..kkk.w.......#",
    "#.kkkkkw.......#",
    "#.krkrkw.......#",
    "#.kkkkkw.......#",
    "#..kkk.w.......#",
    "#kkkkkkw.......#",
    "################",
]

COLOURS = {
    "#": (18, 14, 26, 255),  # the edge
    ".": (36, 30, 54, 255),  # the night sky
    "w": (70, 52, 48, 255),  # the window frame
    "m": (226, 216, 184, 255),  # moonlight
    "s": (150, 142, 118, 255),  # the moon's shaded side
    "k": (8, 6, 11, 255),  # the shape outside
    "r": (190, 36, 44, 255),  # its eyes
}


def draw_base():
    base = Image.new("RGBA", (16, 16))
    for y, row in enumerate(PIXELS):
        assert len(row) == 16, row
        for x, key in enumerate(row):
            base.putpixel((x, y), COLOURS[key])
    return base


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    target = parser.add_mutually_exclusive_group(required=True)
    target.add_argument("--out", type=pathlib.Path)
    target.add_argument("--ico", type=pathlib.Path)
    args = parser.parse_args()
    base = draw_base()
    if args.ico:
        # Each size given as drawn, so none is resampled smooth.
        pictures = [base.resize((size, size), Image.NEAREST) for size in SIZES]
        args.ico.parent.mkdir(parents=True, exist_ok=True)
        pictures[-1].save(
            args.ico, sizes=[p.size for p in pictures], append_images=pictures[:-1]
        )
        return
    for size in SIZES:
        folder = args.out / "hicolor" / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        picture = base.resize((size, size), Image.NEAREST)
        picture.save(folder / f"{APP_ID}.png", optimize=False)


if __name__ == "__main__":
    main()
