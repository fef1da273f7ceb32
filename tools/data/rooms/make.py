"""Builds the maps and every room, furniture and prop picture."""
import functools
import io
from pathlib import Path

from PIL import Image

from . import background, furniture as F
from .layout import Room, load_rooms
from .pictures import Drawing, crop_group, render_centred, render_raw
from .routes import check_routes
from .world import Box

from art.heroine import sitting_up_in_bed

# How each furniture picture of the maps is drawn: picture name -> list of
# (picture, painter) drawn from the same box and sharing one anchor.
MAP_PICTURES = {
    "obj-box-1.png": [("obj-box-1.png", F.cardboard_boxes)],
    "obj-box-2.png": [("obj-box-2.png", functools.partial(F.cardboard_boxes, torn=True))],
    "obj-box-3.png": [("obj-box-3.png", functools.partial(F.cardboard_boxes, torn=True))],
    "obj-door-1.png": [("obj-door-1.png", F.door)],
    "obj-door-2.png": [("obj-door-2.png", functools.partial(F.door, broken=True))],
    "obj-desk-1.png": [("obj-desk-1.png", F.desk)],
    "obj-desk-2.png": [("obj-desk-2.png", functools.partial(F.desk, wrecked=True))],
    "obj-bookshelf-1.png": [("obj-bookshelf-1.png", F.bookshelf)],
    "obj-bookshelf-2.png": [("obj-bookshelf-2.png", functools.partial(F.bookshelf, wrecked=True))],
    "obj-bookshelf-3.png": [("obj-bookshelf-3.png", functools.partial(F.bookshelf, wrecked=True))],
    "obj-chest-1.png": [("obj-chest-1.png", F.chest_of_drawers)],
    "obj-chest-2.png": [("obj-chest-2.png", functools.partial(F.chest_of_drawers, wrecked=True))],
    "obj-chest-3.png": [("obj-chest-3.png", functools.partial(F.chest_of_drawers, wrecked=True))],
    "obj-doll-1.png": [("obj-doll-1.png", F.doll)],
    "obj-doll-body.png": [("obj-doll-body.png", functools.partial(F.doll, part="body"))],
    "obj-doll-head.png": [("obj-doll-head.png", functools.partial(F.doll, part="head"))],
    "obj-table-1.png": [("obj-table-1.png", F.low_table)],
    "obj-table-2.png": [("obj-table-2.png", functools.partial(F.low_table, wrecked=True))],
    "obj-table-3.png": [("obj-table-3.png", functools.partial(F.low_table, wrecked=True))],
    "obj-cushion-1.png": [("obj-cushion-1.png", F.cushion)],
    "obj-cushion-2.png": [("obj-cushion-2.png", functools.partial(F.cushion, torn=True))],
    "obj-closet-1.png": [("obj-closet-1.png", functools.partial(F.closet, uniform=True))],
    "obj-closet-3.png": [("obj-closet-3.png", functools.partial(F.closet, front="-x"))],
    "obj-wall-left.png": [("obj-wall-left.png", F.front_wall)],
    "obj-wall-front.png": [("obj-wall-front.png", F.front_wall)],
    "obj-closet-hole.png": [("obj-closet-hole.png",
                             functools.partial(F.closet, front="x", wrecked=True))],
    "obj-closet-hole-3.png": [("obj-closet-hole-3.png",
                               functools.partial(F.closet, front="x", wrecked=True))],
    "obj-closet-close-2.png": [
        ("obj-closet-close-2.png", functools.partial(F.closet, wrecked=True)),
        ("obj-closet-close-2b.png", functools.partial(F.closet, state="ajar", wrecked=True)),
        ("obj-closet-close-2c.png", functools.partial(F.closet, state="open", wrecked=True)),
    ],
    "obj-tvstand-1.png": [("obj-tvstand-1.png", F.tv_stand)],
    "obj-tvstand-2.png": [("obj-tvstand-2.png", functools.partial(F.tv_stand, wrecked=True))],
    "obj-television-1.png": [
        ("obj-television-1.png", F.television),
        ("obj-television-1b.png", functools.partial(F.television, screen="ad")),
    ],
    "obj-television-2.png": [("obj-television-2.png",
                              functools.partial(F.television, wrecked=True))],
    "obj-bin-1.png": [("obj-bin-1.png", F.waste_bin)],
    "obj-bin-2.png": [("obj-bin-2.png", functools.partial(F.waste_bin, knocked=True))],
    "obj-pc-1.png": [("obj-pc-1.png", F.laptop_closed)],
    "obj-clock-1.png": [("obj-clock-1.png", F.wall_clock)],
    "obj-switch-1.png": [("obj-switch-1.png", F.light_switch)],
    "obj-satchel-1.png": [("obj-satchel-1.png", F.satchel)],
    "obj-bed-1.png": [("obj-bed-1.png", F.bed)],
    "obj-bed-2.png": [("obj-bed-2.png", F.torn_bed)],
    "obj-bed-3.png": [("obj-bed-3.png", functools.partial(F.torn_bed, rng_name="bed-3"))],
    "obj-phone.png": [("obj-phone.png", F.phone)],
}

# Props the scripts add, with the boxes and anchors the scripts give them.
PROPS = [
    ("obj-pc-2.png", Box("laptop-open", 114, 12, 101, 5, 2, 5), (17, 19), F.laptop_open),
    ("obj-aroma-off.png", Box("pot", 117, 10, 115, 3, 8, 3), (6, 12), F.aroma_pot),
    ("obj-aroma-on.png", Box("pot", 117, 10, 115, 3, 8, 3), (6, 12),
     functools.partial(F.aroma_pot, lit=True)),
    ("obj-dish1.png", Box("tray", 118, 10, 117, 5, 5, 5), (12, 9), F.breakfast),
    ("obj-dish2.png", Box("tray", 118, 10, 117, 5, 5, 5), (12, 9),
     functools.partial(F.breakfast, stage=2)),
    ("obj-dish3.png", Box("tray", 118, 10, 117, 5, 5, 5), (12, 9),
     functools.partial(F.breakfast, stage=3)),
    ("obj-dish-night.png", Box("tray", 97, 10, 90, 5, 5, 5), (14, 11), F.night_tray),
    ("obj-clock-2-a.png", Box("clock", 107, 10, 115, 2, 8, 5), (40, 43), F.alarm_clock),
    ("obj-leavings-1.png", Box("remains", 0, 0, 0, 12, 4, 12), (38, 38),
     functools.partial(F.debris, kind=1)),
    ("obj-leavings-2.png", Box("remains", 0, 0, 0, 12, 4, 12), (38, 38),
     functools.partial(F.debris, kind=2)),
]

# The ringing alarm clock of night 4: still on its first frame, shaking after.
CLOCK_ANIM = "obj-clock-2.anim"
CLOCK_BOX = Box("clock", 88, 10, 92, 2, 8, 5)
CLOCK_BASE = (40, 43)
CLOCK_FRAMES = [(0, 4), (1, 3), (2, 3), (3, 3), (2, 3), (1, 3)]

# The bed's blankets, centred by the bed 10 pixels right of its position and
# 6 pixels above it (14 for the lifted blanket).
# The game draws her waking pictures centred 9 pixels left of the bed's
# position and 38 above it.
WAKING_CENTRE = (-9, -38)
BLANKETS = [("obj-blanket-1.png", "1", (10, -6)), ("obj-blanket-2.png", "2", (10, -6)),
            ("obj-blanket-2b.png", "2b", (10, -14))]


def _save(image: Image.Image, path: Path) -> None:
    """Writes a PNG whose bytes depend only on the pixels."""
    path.parent.mkdir(parents=True, exist_ok=True)
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", optimize=False, compress_level=9)
    data = buffer.getvalue()
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def _write_text(path: Path, lines) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("ascii")
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def _same_shape(a: Box, b: Box) -> bool:
    """A picture is drawn relative to its box's position, so one picture fits
    every box of the same size."""
    return (a.sx, a.sy, a.sz) == (b.sx, b.sy, b.sz)


def furniture_pictures(rooms: dict):
    """Draws the pictures the maps name. Returns {picture: (image, anchor)}."""
    drawn = {}
    used_by = {}
    for room in rooms.values():
        for obj in room.objects:
            if obj.picture == "dummy.png":
                continue
            if obj.picture in used_by:
                if not _same_shape(used_by[obj.picture], obj.box):
                    raise ValueError(f"{obj.picture} is shown on boxes of two sizes")
                continue
            used_by[obj.picture] = obj.box
            group = MAP_PICTURES[obj.picture]
            images = [render_raw(Drawing(obj.box, painter)) for _, painter in group]
            cut, anchor = crop_group(images, obj.base)
            for (name, _), image in zip(group, cut):
                drawn[name] = (image, anchor)
    return drawn


def prop_pictures():
    drawn = {}
    for name, box, base, painter in PROPS:
        [image], anchor = crop_group([render_raw(Drawing(box, painter))], base)
        drawn[name] = (image, anchor)
    frames = [render_raw(Drawing(CLOCK_BOX, functools.partial(F.alarm_clock, phase=p)))
              for p, _ in CLOCK_FRAMES]
    cut, _ = crop_group(frames, CLOCK_BASE)
    for i, image in enumerate(cut):
        drawn[f"obj-clock-2-{i}.png"] = (image, CLOCK_BASE)
    return drawn


def blanket_pictures(day_room: Room):
    bed = day_room.by_role("bed").box
    drawn = {}
    for name, state, offset in BLANKETS:
        drawing = Drawing(bed, functools.partial(F.blanket, state=state))
        # While the lifted blanket shows, the game draws no girl: she sits up
        # in it, where the waking pictures showed her lying.
        under = (sitting_up_in_bed().img, WAKING_CENTRE) if state == "2b" else None
        drawn[name] = render_centred(drawing, offset, under)
    return drawn


def map_lines(room: Room, anchors: dict):
    lines = [f"# Mirelune stage map: {room.name}",
             "# OBJ picture x y z size-x size-y size-z anchor-x anchor-y [REV]",
             f"BG {room.background}"]
    for obj in room.objects:
        b = obj.box
        if obj.picture == "dummy.png":
            ax, ay = obj.base or (0, 0)
        else:
            ax, ay = anchors[obj.picture]
        line = f"OBJ {obj.picture} {b.x} {b.y} {b.z} {b.sx} {b.sy} {b.sz} {ax} {ay}"
        if obj.rev:
            line += " REV"
        lines.append(line)
    lines.append("# the edges of the floor")
    for b in room.bounds():
        lines.append(f"OBJ dummy.png {b.x} {b.y} {b.z} {b.sx} {b.sy} {b.sz} 0 0")
    return lines


def build_all(content_dir: Path, out_dir: Path) -> None:
    rooms = load_rooms(content_dir)
    problems = check_routes(rooms, content_dir / "routes" / "routes.txt")
    if problems:
        raise RuntimeError("rooms: scripted walks blocked:\n  " + "\n  ".join(problems))

    objects_dir = out_dir / "images" / "object"
    pictures = furniture_pictures(rooms)
    pictures.update(prop_pictures())
    for name, (image, _) in pictures.items():
        _save(image, objects_dir / name)
    for name, image in blanket_pictures(rooms["1.mls"]).items():
        _save(image, objects_dir / name)
    _save(Image.new("RGBA", (1, 1), (0, 0, 0, 0)), objects_dir / "dummy.png")
    _write_text(objects_dir / CLOCK_ANIM,
                [f"IMG obj-clock-2-{i}.png {frames}" for i, (_, frames) in enumerate(CLOCK_FRAMES)])

    anchors = {name: anchor for name, (_, anchor) in pictures.items()}
    for map_name, room in rooms.items():
        _write_text(out_dir / "stages" / map_name, map_lines(room, anchors))
    _write_text(out_dir / "stages" / "dummy.mls", ["# An empty stage: no room, no furniture."])

    map_dir = out_dir / "images" / "map"
    _save(background.day_room(rooms["1.mls"]), map_dir / "1.png")
    _save(background.night_room(rooms["2.mls"], "2"), map_dir / "2.png")
    _save(background.night_room(rooms["3.mls"], "3"), map_dir / "3.png")
    _save(background.night_room(rooms["3.mls"], "3-b"), map_dir / "3-b.png")
