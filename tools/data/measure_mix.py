"""Measures a recording of the game's sound (a 16-bit WAV, such as SDL's disk
audio driver or mirelune-autoplay --mix writes): its integrated loudness, its
loudest 400 ms, its peak and how much of it runs at full scale.

    python3 tools/data/measure_mix.py day1.wav [--raw CHANNELS RATE]

--raw reads headerless 16-bit little-endian samples, as the disk audio driver
writes them."""
import sys
import wave
from pathlib import Path

from data_python import ensure_data_python

HERE = Path(__file__).resolve().parent


def read(path: str, raw=None):
    import numpy as np

    if raw:
        channels, rate = raw
        data = np.fromfile(path, dtype="<i2")
    else:
        with wave.open(path, "rb") as f:
            if f.getsampwidth() != 2:
                raise SystemExit(f"{path}: not 16-bit")
            channels, rate = f.getnchannels(), f.getframerate()
            data = np.frombuffer(f.readframes(f.getnframes()), dtype="<i2")
    data = data[: len(data) // channels * channels].reshape(-1, channels)
    return [data[:, c].astype(float) / 32768.0 for c in range(channels)], rate, data


def main() -> None:
    ensure_data_python()
    sys.path.insert(0, str(HERE))
    import numpy as np

    from sound import loudness

    args = sys.argv[1:]
    raw = None
    if "--raw" in args:
        at = args.index("--raw")
        raw = (int(args[at + 1]), int(args[at + 2]))
        del args[at : at + 3]
    if len(args) != 1:
        raise SystemExit(__doc__)
    channels, rate, data = read(args[0], raw)
    powers = loudness.channel_powers(channels, rate)
    whole = loudness.gated(powers)
    loudest = loudness.loudest(powers)
    peak = max(float(np.max(np.abs(c))) for c in channels)
    full = int(np.count_nonzero((data == 32767) | (data == -32768)))
    print(f"{args[0]}: {len(channels[0]) / rate:.1f} s, integrated {whole:.1f} LUFS, "
          f"loudest 400 ms {loudest:.1f} LUFS, peak {20 * np.log10(max(peak, 1e-12)):.1f} dBFS, "
          f"{full} samples at full scale")


if __name__ == "__main__":
    main()
