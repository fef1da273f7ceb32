#!/usr/bin/env python3
"""The layer check refuses each kind of include the table of layers does not
allow: each fault below, planted in a copy of src/ (or of the table), must make
`check_layers.py check` fail and name it, with the file and line for an
include, while the copy as it is passes.

    layer_check_test.py CHECK_LAYERS_PY SRC_DIR ARCHITECTURE_MD
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def append_line(src, file, line):
    """Appends `line` to `file` of the copy; gives the place the check must name."""
    path = src / file
    text = path.read_text(encoding="utf-8")
    path.write_text(text + line + "\n", encoding="utf-8")
    return f"{path}:{text.count(chr(10)) + 1}: includes"


def upward(src, table):
    return [append_line(src, "stage/stage.cpp", '#include "screens/mirelune.h"'),
            "screens/ is above stage/"]


def across(src, table):
    return [append_line(src, "stories/script.h", '#include "screens/title.h"'),
            "stories/ may include only"]


def sdl_outside_kit(src, table):
    return [append_line(src, "app/frame.cpp", "#include <SDL.h>"), "(SDL)"]


def system_header_in_game_code(src, table):
    return [append_line(src, "assets/save_data.cpp", "#include <unistd.h>"), "(system)"]


def folder_not_in_table(src, table):
    (src / "extra").mkdir()
    (src / "extra" / "helper.h").write_text("#pragma once\n")
    return [f"{src / 'extra'}/: a folder the table",
            append_line(src, "scene/object.h", '#include "extra/helper.h"'),
            "extra/ is not in the table"]


def row_missing(src, table):
    rows = table.read_text(encoding="utf-8").splitlines()
    table.write_text("\n".join(r for r in rows if not r.startswith("| `program/`")) + "\n",
                     encoding="utf-8")
    return [f"{src / 'program'}/: a folder the table", "program/ is not in the table"]


CASES = [upward, across, sdl_outside_kit, system_header_in_game_code, folder_not_in_table,
         row_missing]


def main(tool, src_dir, table_path):
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for plant in [None] + CASES:
            src = Path(folder) / "src"
            table = Path(folder) / "architecture.md"
            shutil.rmtree(src, ignore_errors=True)
            shutil.copytree(src_dir, src)
            shutil.copy(table_path, table)
            want = plant(src, table) if plant else []
            run = subprocess.run([sys.executable, tool, "check", str(src), str(table)],
                                 capture_output=True, text=True)
            if plant is None and run.returncode != 0:
                print(f"the unchanged copy fails:\n{run.stderr}")
                return 1
            if plant and (run.returncode == 0 or not all(w in run.stderr for w in want)):
                print(f"{plant.__name__}: check gave {run.returncode}, expected a fault "
                      f"naming {want}:\n{run.stderr}")
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
