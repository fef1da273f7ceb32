#!/usr/bin/env python3
"""Makes the game's data folder from the sources in content/.

Each module tools/data/make_*.py contributes one family of files through a
function build(content_dir: Path, out_dir: Path). Modules run in name order and
must be deterministic: the same sources give the same bytes.
"""
import argparse
import importlib
import sys
from pathlib import Path


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--only", help="run only the module with this name (make_xxx)")
    args = parser.parse_args()
    here = Path(__file__).resolve().parent
    sys.path.insert(0, str(here))
    from data_python import ensure_data_python

    ensure_data_python()
    args.out.mkdir(parents=True, exist_ok=True)
    for module_path in sorted(here.glob("make_*.py")):
        name = module_path.stem
        if args.only and name != args.only:
            continue
        module = importlib.import_module(name)
        module.build(args.content, args.out)


if __name__ == "__main__":
    main()
