"""Makes the game's pictures and animations (all but rooms and furniture).

Everything is drawn by code at its final pixel size from the palette in
art/palette.py, plus a few hand-made pixel grids in content/art/.
"""
from __future__ import annotations

from pathlib import Path


def build(content_dir: Path, out_dir: Path) -> None:
    from art import check, cutins, effects, enemies, heroine, portraits, ui

    heroine.build(out_dir)
    enemies.build(out_dir)
    effects.build(out_dir)
    common = out_dir / "images" / "common"
    for i, make in enumerate(cutins.MAKERS, 1):
        make().scaled(2).save(common / f"cut-in-{i}.png")
    portraits.build(out_dir)
    ui.build(content_dir / "art", out_dir)
    check.run(out_dir)
