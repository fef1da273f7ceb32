"""Makes the game's pictures and animations (all but rooms and furniture).

Everything is drawn by code at its final pixel size from the palette in
art/palette.py, plus a few hand-made pixel grids in content/art/.
"""
from __future__ import annotations

import subprocess
import sys
from pathlib import Path


def _have_pillow() -> bool:
    try:
        import numpy  # noqa: F401
        import PIL  # noqa: F401
    except ImportError:
        return False
    return True


def build(content_dir: Path, out_dir: Path) -> None:
    if not _have_pillow():
        # The build may run under a Python without Pillow; the system one has it.
        for python in ("/usr/bin/python3", "/bin/python3"):
            if Path(python).exists() and python != sys.executable:
                here = Path(__file__).resolve().parent
                subprocess.run([python, str(here / "build_data.py"), "--content",
                                str(content_dir), "--out", str(out_dir), "--only", "make_art"],
                               check=True)
                return
        raise RuntimeError("make_art needs Pillow and numpy (python3-pil, python3-numpy)")
    from art import check, effects, enemies, heroine, portraits, ui

    heroine.build(out_dir)
    enemies.build(out_dir)
    effects.build(out_dir)
    portraits.build(out_dir)
    ui.build(content_dir / "art", out_dir)
    check.run(out_dir)
