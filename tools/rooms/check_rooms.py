#!/usr/bin/env python3
"""Checks the rooms: every scripted walk of content/routes/routes.txt, and that
the girl can walk up to every thing she may examine in each stage.

    python3 tools/rooms/check_rooms.py [--content content]
"""
import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "data"))

from rooms.layout import load_rooms  # noqa: E402
from rooms.reach import unreachable_things  # noqa: E402
from rooms.routes import check_routes, parse_routes  # noqa: E402

# What each stage lets her examine, where she starts, and what its script adds.
STAGES = [
    ("days", "1.mls", (135, 34), [], list(range(0, 13)) + list(range(14, 19))),
    ("nights 1-2", "1.mls", (60, 90), ["gap1500", "gap2000", "foul"],
     list(range(0, 13)) + list(range(14, 19))),
    ("night 3", "2.mls", (80, 120), ["traynight"], list(range(0, 18))),
    ("night 4", "2.mls", (80, 120), ["creature", "phonenight", "clocknight"],
     list(range(0, 17))),
    ("night 5", "3.mls", (134, 114), ["eye"], list(range(0, 17))),
]


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", type=Path, default=HERE.parent.parent / "content")
    args = parser.parse_args()
    rooms = load_rooms(args.content)
    routes_path = args.content / "routes" / "routes.txt"
    problems = check_routes(rooms, routes_path)
    props, routes = parse_routes(routes_path)
    for name, map_name, start, extra, keys in STAGES:
        room = rooms[map_name]
        missing = unreachable_things(room, [props[p] for p in extra], start, keys)
        for key in missing:
            problems.append(f"{name}: cannot get near {key} {room.objects[key].role}")
    for p in problems:
        print(p)
    print(f"{len(routes)} routes, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
