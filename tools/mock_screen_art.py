#!/usr/bin/env python3
"""Mock-ups of the in-game, title and day-select screens from the made pictures.

Usage: mock_screen_art.py DATA_DIR OUT_DIR
Lays the window pictures out as the game does (nine-slice frames, portrait,
talk window, sprites at double size) so the pictures can be judged together.
"""
import sys
from pathlib import Path

from PIL import Image


def nine(src: Image.Image, a: int, b: int) -> Image.Image:
    """The game's window builder: corners, tiled edges, centre lined up bottom-right."""
    W, H = src.size
    cw, ch = W // 3, H // 3
    cell = [src.crop(((i % 3) * cw, (i // 3) * ch, (i % 3) * cw + cw, (i // 3) * ch + ch))
            for i in range(9)]
    out = Image.new("RGBA", (a, b), (0, 0, 0, 0))
    out.paste(cell[0], (0, 0)); out.paste(cell[2], (a - cw, 0))
    out.paste(cell[6], (0, b - ch)); out.paste(cell[8], (a - cw, b - ch))
    x = cw
    while x < a - cw:
        w = cw if x < a - 2 * cw else a - cw - x
        for i, y in ((1, 0), (7, b - ch), (4, b - 2 * ch)):
            out.paste(cell[i].crop((0, 0, w, ch)), (x, y))
        x += cw
    y = ch
    while y < b - ch:
        h = ch if y < b - 2 * ch else b - ch - y
        for i, x2 in ((3, 0), (5, a - cw), (4, a - 2 * cw)):
            out.paste(cell[i].crop((0, 0, cw, h)), (x2, y))
        y += ch
    x = cw
    while x < a - 2 * cw:
        y = ch
        while y < b - 2 * ch:
            out.paste(cell[4], (x, y))
            y += ch
        x += cw
    return out


def frame(data, anim, k):
    lines = (data / "images" / anim).read_text().split()
    i = lines.index("IMGS")
    sheet = Image.open((data / "images" / anim).parent / lines[i + 1]).convert("RGBA")
    cw, ch, cols = int(lines[i + 2]), int(lines[i + 3]), int(lines[i + 4])
    return sheet.crop(((k % cols) * cw, (k // cols) * ch, (k % cols) * cw + cw,
                       (k // cols) * ch + ch))


def put_sprite(screen, img, px, py, base, mirror=False):
    if mirror:
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    big = img.resize((img.width * 2, img.height * 2), Image.NEAREST)
    screen.alpha_composite(big, (px - 2 * base[0], py - 2 * base[1]))


def main():
    data, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    common = data / "images" / "common"
    img = lambda p: Image.open(p).convert("RGBA")
    s = Image.new("RGBA", (800, 480), (0, 0, 0, 255))
    room = Image.new("RGBA", (400, 250), (44, 40, 52, 255))
    for k in range(0, 400, 20):
        for j in range(0, 250, 20):
            if (k + j) % 40 == 0:
                room.paste((50, 46, 60, 255), (k, j, k + 20, j + 20))
    s.paste(room, (50, 50))
    put_sprite(s, frame(data, "heroine/walk-n.anim", 1), 180, 230, (23, 45))
    put_sprite(s, frame(data, "heroine/walk-n.anim", 5), 250, 200, (23, 45), True)
    put_sprite(s, frame(data, "enemy/1.anim", 5), 350, 250, (37, 65))
    put_sprite(s, frame(data, "enemy/2.anim", 0), 110, 150, (30, 48))
    s.alpha_composite(img(common / "marker.png").resize((26, 14), Image.NEAREST), (240, 270))
    s.alpha_composite(img(common / "react-notice.png").resize((14, 22), Image.NEAREST), (300, 110))
    s.alpha_composite(nine(img(common / "map-window.png"), 400, 250), (50, 50))
    s.alpha_composite(img(data / "images" / "heroine" / "pic-n05.png"), (460, 50))
    s.alpha_composite(nine(img(common / "talk-window.png"), 500, 120), (50, 320))
    s.alpha_composite(img(common / "talk-window-sub.png"), (450, 311))
    s.alpha_composite(img(common / "cursor.png"), (300, 380))
    s.save(out / "ingame.png")

    t = Image.new("RGBA", (800, 480), (0, 0, 0, 255))
    t.alpha_composite(img(common / "title.png"), (400, 20))
    t.alpha_composite(img(common / "start-on.png"), (150, 100))
    t.alpha_composite(img(common / "continue-off.png"), (150, 200))
    t.alpha_composite(img(common / "quit-off.png"), (150, 300))
    t.save(out / "title.png")

    d = Image.new("RGBA", (800, 480), (0, 0, 0, 255))
    d.alpha_composite(img(common / "return-off.png"), (20, 410))
    fr = nine(img(common / "map-window.png"), 150, 150)
    for n in range(1, 6):
        x, y = 100 + ((n - 1) % 3) * 225, 50 + ((n - 1) // 3) * 190
        d.alpha_composite(fr, (x, y))
        pic = img(common / f"continue-{n}.png")
        if n != 2:
            pic = pic.convert("LA").convert("RGBA")
        d.alpha_composite(pic, (x + 5, y + 5))
    d.save(out / "select.png")

    f = Image.new("RGBA", (800, 480), (0, 0, 0, 255))
    f.alpha_composite(img(common / "cut-in-1.png"), (60, 0))
    f.save(out / "cutin.png")


if __name__ == "__main__":
    main()


def room_mock(data: Path, out: Path, extra, focus, name, bed_state=1, tint=None):
    """The room of 1.mls drawn as the stage does, with extra sprites put in it."""
    img = lambda p: Image.open(p).convert("RGBA")
    objs = []
    bg = None
    for line in (data / "stages" / "1.mls").read_text().splitlines():
        t = line.split()
        if not t or t[0].startswith("#"):
            continue
        if t[0] == "BG":
            bg = img(data / "images" / "map" / t[1])
        elif t[0] == "OBJ" and t[1] != "dummy.png":
            x, y, z = int(t[2]), int(t[3]), int(t[4])
            objs.append((x, y, z, img(data / "images" / "object" / t[1]),
                         (int(t[8]), int(t[9])), len(t) > 10, t[1]))
    objs += extra
    cx, cy = 50 + 200, 50 + 125
    fx, fy, fz = focus
    bx = cx + 2 * (fz - fx)
    by = cy + 20 + 2 * (int((fx + fz) / 2) + fy)
    view = Image.new("RGBA", (800, 480), (0, 0, 0, 255))
    if bg:
        big = bg.resize((bg.width * 2, bg.height * 2), Image.NEAREST)
        view.alpha_composite(big, (bx - 2 * (bg.width // 2), by - 2 * bg.height))
    for x, y, z, pic, base, mirror, nm in sorted(objs, key=lambda o: -(o[0] + o[2] - o[1])):
        px = bx + 2 * (x - z)
        py = by - 2 * y - 2 * int((x + z) / 2)
        put_sprite(view, pic, px, py, base, mirror)
        if nm == "obj-bed-1.png" and bed_state in (3, 4, 5):
            m = -1 if mirror else 1
            fr = frame(data, "heroine/wakeup-p.anim", bed_state - 3)
            if mirror:
                fr = fr.transpose(Image.FLIP_LEFT_RIGHT)
            big = fr.resize((fr.width * 2, fr.height * 2), Image.NEAREST)
            view.alpha_composite(big, (px - 18 * m - fr.width, py - 76 - fr.height))
            bl = img(data / "images" / "object" / "obj-blanket-1.png")
            if mirror:
                bl = bl.transpose(Image.FLIP_LEFT_RIGHT)
            big = bl.resize((bl.width * 2, bl.height * 2), Image.NEAREST)
            view.alpha_composite(big, (px + 20 * m - bl.width, py - 12 - bl.height))
    if tint:
        r, g, b = tint
        px_ = view.load()
        for yy in range(480):
            for xx in range(800):
                p = px_[xx, yy]
                px_[xx, yy] = (p[0] * r // 255, p[1] * g // 255, p[2] * b // 255, 255)
    s = Image.new("RGBA", (800, 480), (0, 0, 0, 255))
    s.paste(view.crop((50, 50, 450, 300)), (50, 50))
    common = data / "images" / "common"
    s.alpha_composite(nine(img(common / "map-window.png"), 400, 250), (50, 50))
    s.alpha_composite(img(data / "images" / "heroine" / "pic-n04.png"), (460, 50))
    s.alpha_composite(nine(img(common / "talk-window.png"), 500, 120), (50, 320))
    s.save(out / name)


def rooms(data: Path, out: Path):
    h = lambda a, k: frame(data, a, k)
    room_mock(data, out, [
        (60, 0, 90, h("heroine/walk-n.anim", 0), (23, 45), True, ""),
        (90, 0, 70, h("heroine/walk-pf.anim", 1), (23, 45), False, ""),
        (120, 0, 60, h("enemy/1.anim", 4), (37, 65), False, ""),
        (44, 0, 125, h("enemy/2.anim", 0), (30, 48), False, ""),
        (80, 0, 130, h("enemy/3-f.anim", 0), (32, 65), False, ""),
        (140, 0, 100, h("enemy/5-bf.anim", 0), (32, 70), False, ""),
        (100, 0, 30, h("enemy/4.anim", 0), (31, 59), False, ""),
    ], (90, 0, 90), "room1.png", bed_state=4)
    room_mock(data, out, [
        (87, 0, 61, h("fatality/1-a.anim", 0), (67, 100), False, ""),
    ], (87, 0, 61), "room_fatal.png", tint=(250, 130, 130))


if __name__ == "__main__" and len(sys.argv) > 3:
    rooms(Path(sys.argv[1]), Path(sys.argv[2]))
