#!/usr/bin/env python3
"""Spectrogram pictures of the made sounds, for reviewing them by eye.

    python3 tools/data/sound/spectrogram.py build/game/data/sounds review/spectra [NAME-PART]

Writes one PNG a file and all.png with every one stacked. Each shows the
level envelope on top (peak and 50 ms RMS, in dBFS) and, below it, the
spectrum over time on a logarithmic frequency axis from 30 Hz to 20 kHz with
lines at 100 Hz, 1 kHz and 10 kHz; colour runs from -90 dBFS (black) to
0 dBFS (white). Loops are shown twice over, so the seam sits in the middle.
"""
import sys
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

from sound.dsp import RATE  # noqa: E402 (found through the path set just above)

HEIGHT, ENVELOPE = 220, 60
LOW, HIGH = 30.0, 20000.0
FLOOR = -90.0


def _palette(v: np.ndarray) -> np.ndarray:
    """0..1 to black, deep blue, red, orange, pale yellow, white."""
    stops = np.array([[0, 0, 0], [30, 20, 90], [170, 30, 60], [240, 130, 20], [250, 230, 120],
                      [255, 255, 255]], float)
    pos = np.clip(v, 0, 1) * (len(stops) - 1)
    i = np.minimum(pos.astype(int), len(stops) - 2)
    f = (pos - i)[..., None]
    return (stops[i] * (1 - f) + stops[i + 1] * f).astype(np.uint8)


def picture(x: np.ndarray, loop: bool = False, width: int = 900):
    from PIL import Image

    if loop:
        x = np.concatenate([x, x])
    size, hop = 2048, max(64, len(x) // width)
    padded = np.concatenate([np.zeros(size // 2), x, np.zeros(size)])
    starts = np.arange(0, len(x), hop)
    window = np.hanning(size)
    frames = np.stack([padded[s : s + size] * window for s in starts])
    power = np.abs(np.fft.rfft(frames, axis=1)) ** 2 / (np.sum(window) ** 2 / 4)
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    rows = np.geomspace(HIGH, LOW, HEIGHT)  # top row is the highest
    level = 10 * np.log10(np.maximum(power, 1e-20))
    image = np.stack([np.interp(rows, freqs, col) for col in level], axis=1)
    rgb = _palette((image - FLOOR) / -FLOOR)
    for f in (100.0, 1000.0, 10000.0):
        r = int(np.argmin(np.abs(rows - f)))
        rgb[r, ::4] = (90, 200, 90)
    # The level envelope above it.
    env = np.zeros((ENVELOPE, len(starts), 3), np.uint8) + 16
    for c, s in enumerate(starts):
        part = x[s : s + hop]
        if len(part) == 0:
            continue
        peak = 20 * np.log10(max(np.max(np.abs(part)), 1e-9))
        rms = 20 * np.log10(max(np.sqrt(np.mean(part * part)), 1e-9))
        for value, colour in ((peak, (60, 60, 100)), (rms, (240, 240, 240))):
            top = int(np.clip(-value / 60.0, 0, 1) * (ENVELOPE - 1))
            env[top:, c] = np.maximum(env[top:, c], np.array(colour, np.uint8))
    if loop:
        rgb[:, len(starts) // 2] = (0, 255, 255)
        env[:, len(starts) // 2] = (0, 255, 255)
    return Image.fromarray(np.concatenate([env, rgb], axis=0))


def main() -> int:
    from data_python import ensure_data_python

    ensure_data_python()
    from PIL import Image, ImageDraw

    from sound import encode
    import make_sound

    folder, out = Path(sys.argv[1]), Path(sys.argv[2])
    only = sys.argv[3] if len(sys.argv) > 3 else ""
    out.mkdir(parents=True, exist_ok=True)
    catalogue = make_sound.load_catalogue(HERE.parent.parent.parent / "content")
    loops = {e["file"]: bool(e.get("loop")) for e in catalogue}
    shots = []
    for path in sorted(folder.iterdir()):
        if path.suffix not in (".wav", ".mp3") or only not in path.name:
            continue
        shot = picture(encode.read_sound(path), loops.get(path.name, False))
        ImageDraw.Draw(shot).text((4, 2), path.name, fill=(255, 255, 0))
        shot.save(out / (path.stem + ".png"))
        shots.append(shot)
    if shots:
        sheet = Image.new("RGB", (max(s.width for s in shots), sum(s.height + 4 for s in shots)))
        y = 0
        for s in shots:
            sheet.paste(s, (0, y))
            y += s.height + 4
        sheet.save(out / "all.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
