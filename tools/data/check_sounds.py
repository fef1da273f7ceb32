#!/usr/bin/env python3
"""Checks the made sound files: each decodes, is not silent, does not clip, and
loops wrap without a jump. Prints length, peak and RMS of each, and the
loudness of each as a file and as the game plays it, by kind.

    python3 tools/data/check_sounds.py build/game/data/sounds
"""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import make_sound  # noqa: E402
from data_python import ensure_data_python  # noqa: E402


def main() -> int:
    ensure_data_python()
    from sound import checks, encode

    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("build/game/data/sounds")
    failures = []
    measured = []
    for entry in make_sound.load_catalogue(HERE.parent.parent / "content"):
        path = folder / entry["file"]
        try:
            x = encode.read_sound(path)
        except Exception as error:  # any decoding failure is a finding
            failures.append(f"{entry['file']}: cannot be read ({error})")
            continue
        loop = bool(entry.get("loop"))
        extra = f"  wrap {checks.wrap_jump(x):.3f}" if loop else ""
        print(f"{entry['file']:20s} {checks.figures(x)}{extra}")
        failures += checks.problems(entry["file"], x, loop)
        measured.append(checks.measure(entry, x))
    print(checks.loudness_report(measured))
    failures += checks.mix_problems(measured)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
