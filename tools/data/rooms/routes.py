"""The route table (content/routes/routes.txt) and its check against the rooms:
every scripted walk is replayed with the game's walking rule, and a walker
that a box stops on its way is reported."""
import copy
from dataclasses import dataclass, field
from pathlib import Path
from typing import Optional

from .layout import Room
from .world import WALKER_SIZES, Box, Walker

GIRL_SIZE = WALKER_SIZES["heroine"]
WALKER_KINDS = {"girl": "heroine", "monster1": "enemy1", "monster3": "enemy3",
                "monster5": "enemy5"}


@dataclass
class Leg:
    x: int
    z: int
    frames: Optional[int]           # None: no limit (a message waits for a click)
    speed: int
    stop: Optional[tuple] = None    # the planned stopping point, if any


@dataclass
class Route:
    name: str
    map: str = ""
    walker: str = ""
    start: tuple = (0, 0)
    props: list = field(default_factory=list)
    girl: Optional[tuple] = None    # ("hide", key) or ("at", x, y, z)
    legs: list = field(default_factory=list)


def parse_routes(path: Path):
    props = {}
    routes = {}
    current = None
    speed = 2
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        kind, args = words[0], words[1:]
        where = f"{path.name}:{number}"
        if kind == "prop":
            x, y, z, sx, sy, sz = (int(v) for v in args[1:7])
            props[args[0]] = Box(args[0], x, y, z, sx, sy, sz)
            continue
        if kind == "route":
            current = Route(args[0])
            routes[current.name] = current
            speed = 2
            continue
        if current is None:
            raise ValueError(f"{where}: {kind} outside a route")
        if kind == "like":
            source = routes[args[0]]
            name = current.name
            current.__dict__.update(copy.deepcopy(source.__dict__))
            current.name = name
        elif kind == "map":
            current.map = args[0]
        elif kind == "walker":
            current.walker = WALKER_KINDS[args[0]]
            current.start = (int(args[1]), int(args[2]))
        elif kind == "with":
            for name in args:
                if name not in props:
                    raise ValueError(f"{where}: unknown prop {name}")
            current.props = list(args)
        elif kind == "hide":
            current.girl = ("hide", int(args[0]))
        elif kind == "girl":
            current.girl = ("at", int(args[0]), int(args[1]), int(args[2]))
        elif kind == "speed":
            speed = int(args[0])
        elif kind == "go":
            frames = None if args[2] == "-" else int(args[2])
            stop = None
            if len(args) > 3:
                if args[3] != "stop":
                    raise ValueError(f"{where}: expected 'stop'")
                stop = (int(args[4]), int(args[5]))
            current.legs.append(Leg(int(args[0]), int(args[1]), frames, speed, stop))
        else:
            raise ValueError(f"{where}: unknown line {raw!r}")
    return props, routes


def obstacles(route: Route, room: Room, props: dict) -> list:
    boxes = room.boxes() + [props[name] for name in route.props]
    if route.girl is not None:
        if route.girl[0] == "hide":
            place = room.objects[route.girl[1]].box
            x, y, z = place.x, place.y, place.z
        else:
            x, y, z = route.girl[1:]
        boxes.append(Box("girl", x, y, z, *GIRL_SIZE))
    return boxes


def run_route(route: Route, room: Room, props: dict) -> list:
    """Replays the route; returns its problems (empty when it walks clean)."""
    size = WALKER_SIZES[route.walker]
    walker = Walker(Box(route.walker, route.start[0], 0, route.start[1], *size), 2)
    others = obstacles(route, room, props)
    problems = []
    if not walker.free(others):
        hit = [o.name for o in others if walker.box.overlaps(o)]
        problems.append(f"starts inside {', '.join(hit)}")
        return problems
    for leg in route.legs:
        walker.speed = leg.speed
        walker.target = (leg.x, leg.z)
        frames = 0
        limit = leg.frames if leg.frames is not None else 10000
        while (walker.box.x, walker.box.z) != (leg.x, leg.z) and frames < limit:
            walker.step(others)
            frames += 1
            if walker.target != (leg.x, leg.z):
                break
        here = (walker.box.x, walker.box.z)
        if leg.stop is not None:
            if here != leg.stop:
                problems.append(f"to ({leg.x}, {leg.z}): planned stop at {leg.stop}, "
                                f"but at {here}")
            continue
        if walker.target != (leg.x, leg.z):
            hit = []
            for dx, dz in ((2, 0), (-2, 0), (0, 2), (0, -2), (1, 0), (-1, 0), (0, 1), (0, -1)):
                probe = copy.copy(walker.box)
                probe.x += dx
                probe.z += dz
                hit += [o.name for o in others if probe.overlaps(o) and o.name not in hit]
            problems.append(f"to ({leg.x}, {leg.z}): stopped at {here} by {', '.join(hit)}")
            # Carry on from where the script would have it stand.
        elif here != (leg.x, leg.z) and leg.frames is None:
            problems.append(f"to ({leg.x}, {leg.z}): never arrived")
    return problems


def check_routes(rooms: dict, routes_path: Path) -> list:
    props, routes = parse_routes(routes_path)
    problems = []
    for route in routes.values():
        if route.map not in rooms:
            problems.append(f"{route.name}: no map {route.map}")
            continue
        for p in run_route(route, rooms[route.map], props):
            problems.append(f"{route.name}: {p}")
    return problems
