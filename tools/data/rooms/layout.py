"""Reads a room description (content/rooms/<name>.room).

A room file lists, one per line:
  background <picture>                 the BG picture under data/images/map/
  floor <xmin> <xmax> <zmin> <zmax>    the walkable floor
  wall <height>                        height of the two back walls
  object <role> <picture> x y z sx sy sz [base bx by] [rev]
                                        furniture, keyed 0, 1, 2 ... in file order
Text after '#' is a comment. The bounds of the floor become invisible boxes
written after the furniture, so the map keys of the furniture stay 0, 1, 2 ...
"""
from dataclasses import dataclass, field
from pathlib import Path
from typing import Optional

from .world import Box

BOUND_DEPTH = 80      # thickness of the invisible boxes around the floor
BOUND_HEIGHT = 80


@dataclass
class RoomObject:
    key: int
    role: str
    picture: str
    box: Box
    base: Optional[tuple] = None    # fixed anchor; None: the picture maker decides
    rev: bool = False


@dataclass
class Room:
    name: str
    background: str
    floor: tuple                    # xmin, xmax, zmin, zmax
    wall_height: int
    objects: list = field(default_factory=list)

    def by_role(self, role: str) -> RoomObject:
        for o in self.objects:
            if o.role == role:
                return o
        raise KeyError(role)

    def bounds(self) -> list:
        """Invisible boxes just outside the floor on all four sides."""
        xmin, xmax, zmin, zmax = self.floor
        d, far = BOUND_DEPTH, 300
        # Each box is written as centre and half extents; the floor edge it
        # guards is one unit inside it.
        return [
            Box("bound-left", xmin - 1 - d, 0, (zmin + zmax) // 2, d, BOUND_HEIGHT, far),
            Box("bound-front", (xmin + xmax) // 2, 0, zmin - 1 - d, far, BOUND_HEIGHT, d),
            Box("bound-right", xmax + 1 + d, 0, (zmin + zmax) // 2, d, BOUND_HEIGHT, far),
            Box("bound-back", (xmin + xmax) // 2, 0, zmax + 1 + d, far, BOUND_HEIGHT, d),
        ]

    def boxes(self) -> list:
        return [o.box for o in self.objects] + self.bounds()


def parse_room(path: Path) -> Room:
    room = Room(path.stem, "", (0, 0, 0, 0), 0)
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.split("#", 1)[0].split()
        if not line:
            continue
        kind, args = line[0], line[1:]
        if kind == "background":
            room.background = args[0]
        elif kind == "floor":
            room.floor = tuple(int(v) for v in args)
        elif kind == "wall":
            room.wall_height = int(args[0])
        elif kind == "object":
            role, picture = args[0], args[1]
            x, y, z, sx, sy, sz = (int(v) for v in args[2:8])
            rest = args[8:]
            base = None
            rev = False
            while rest:
                if rest[0] == "base":
                    base = (int(rest[1]), int(rest[2]))
                    rest = rest[3:]
                elif rest[0] == "rev":
                    rev = True
                    rest = rest[1:]
                else:
                    raise ValueError(f"{path}: unknown option {rest[0]}")
            key = len(room.objects)
            room.objects.append(RoomObject(key, role, picture, Box(role, x, y, z, sx, sy, sz),
                                           base, rev))
        else:
            raise ValueError(f"{path}: unknown line {raw!r}")
    return room


def load_rooms(content_dir: Path) -> dict:
    """All rooms by map file name ("1.mls" ...)."""
    rooms = {}
    for path in sorted((content_dir / "rooms").glob("*.room")):
        rooms[path.stem + ".mls"] = parse_room(path)
    return rooms
