"""Quality checks shared by the build and the standalone checker."""
import math

import numpy as np

from . import dsp, loudness


def wrap_jump(x: np.ndarray) -> float:
    """How far the step from the last sample to the first stands out among the
    loop's ordinary sample-to-sample steps (1.0 = as large as the biggest)."""
    steps = np.abs(np.diff(x))
    return float(abs(x[0] - x[-1]) / (np.max(steps) + 1e-12))


def edge_level(x: np.ndarray) -> float:
    """The larger of the first and last sample, as a fraction of the peak."""
    return float(max(abs(x[0]), abs(x[-1])) / (np.max(np.abs(x)) + 1e-12))


def problems(name: str, x: np.ndarray, loop: bool) -> list:
    found = []
    if len(x) == 0:
        return [f"{name}: empty"]
    peak = dsp.peak_dbfs(x)
    if peak < -30:
        found.append(f"{name}: nearly silent (peak {peak:.1f} dBFS)")
    if peak > -0.1:
        found.append(f"{name}: clips (peak {peak:.2f} dBFS)")
    if loop:
        if wrap_jump(x) > 0.5:
            found.append(f"{name}: audible jump at the loop point ({wrap_jump(x):.2f})")
    elif edge_level(x) > 0.01:
        found.append(f"{name}: starts or ends abruptly ({edge_level(x):.3f} of peak)")
    return found


def figures(x: np.ndarray) -> str:
    return (f"{len(x) / dsp.RATE:6.2f} s  peak {dsp.peak_dbfs(x):6.1f} dBFS  "
            f"rms {dsp.rms_dbfs(x):6.1f} dBFS")


# ---------------------------------------------------------------------------
# Loudness by kind and in the game's mix

# The game plays a file at a volume 0..255; the kit turns it into the mixer's
# 0..128 as 128 * sqrt(volume / 255), rounded (at least 1 for any non-zero
# volume), a linear gain, and the mono files come out on both speakers, which a
# loudness meter hears as 3 dB more.
STEREO_DB = 10 * math.log10(2.0)

# Where the mix should sit in the game, and how far the stings stand above
# the music beds.
MUSIC_IN_GAME = (-22.5, -18.5)
STING_OVER_MUSIC = (6.0, 10.0)


def game_gain_db(volume: int) -> float:
    volume = max(0, min(255, volume))
    mixer = max(1, round(128 * math.sqrt(volume / 255))) if volume else 0
    return (20 * math.log10(mixer / 128.0) if mixer > 0 else -120.0) + STEREO_DB


def measure(entry: dict, x: np.ndarray) -> dict:
    loop = bool(entry.get("loop"))
    lufs, momentary = loudness.levels(x, loop)
    return {
        "file": entry["file"], "kind": entry.get("kind", "effect"),
        "volume": entry.get("volume", 70), "lufs": lufs, "momentary": momentary,
        "peak": dsp.peak_dbfs(x),
        "game": lufs + game_gain_db(entry.get("volume", 70)),
    }


def loudness_report(measured: list) -> str:
    lines = ["sound                kind      file LUFS  max 400ms  peak dBFS  volume  in game LUFS"
             + ("  limited dB" if any("limited" in m for m in measured) else "")]
    for m in measured:
        limited = f"  {m['limited']:10.1f}" if "limited" in m else ""
        lines.append(f"{m['file']:20s} {m['kind']:9s} {m['lufs']:9.1f}  {m['momentary']:9.1f}  "
                     f"{m['peak']:9.1f}  {m['volume']:6d}  {m['game']:12.1f}{limited}")
    for kind in ("music", "ambience", "effect", "sting"):
        games = [m["game"] for m in measured if m["kind"] == kind]
        if games:
            lines.append(f"  {kind:9s} in game {min(games):6.1f} .. {max(games):6.1f} LUFS")
    return "\n".join(lines)


def mix_problems(measured: list) -> list:
    found = []
    music = [m["game"] for m in measured if m["kind"] == "music"]
    for m in measured:
        if m["kind"] == "music" and not MUSIC_IN_GAME[0] <= m["game"] <= MUSIC_IN_GAME[1]:
            found.append(f"{m['file']}: music bed at {m['game']:.1f} LUFS in the game, "
                         f"outside {MUSIC_IN_GAME[0]} .. {MUSIC_IN_GAME[1]}")
        if m["kind"] == "sting" and music:
            over = m["game"] - max(music)
            if not STING_OVER_MUSIC[0] <= over <= STING_OVER_MUSIC[1]:
                found.append(f"{m['file']}: {over:.1f} dB over the loudest music bed, "
                             f"outside {STING_OVER_MUSIC[0]} .. {STING_OVER_MUSIC[1]}")
        if m["peak"] > -0.1:
            found.append(f"{m['file']}: clips (peak {m['peak']:.2f} dBFS)")
    return found
