"""Makes data/sounds/: every effect and music loop of the game, synthesised from
the recipes in sound/ as listed in content/sound/catalogue.json."""
import importlib
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def render(entry):
    """Synthesises one catalogue entry and sets its level; returns the samples
    and how many dB the limiter took off its highest peak."""
    import numpy as np

    from sound import dsp, loudness

    module_name, function_name = entry["recipe"].split(".")
    recipe = getattr(importlib.import_module(f"sound.{module_name}"), function_name)
    x = recipe(np.random.default_rng(entry["seed"]))
    if "room" in entry:
        # The room's own randomness is kept apart from the recipe's, so trying a
        # different space does not change the sound itself.
        rt60, wet = entry["room"]
        response = dsp.room_response(np.random.default_rng(entry["seed"] + 10000), rt60)
        x = dsp.reverberate(x, response, wet)
    # No offset and nothing below hearing: it would only eat headroom.
    loop = bool(entry.get("loop"))
    x = dsp.band(x, 20.0, 0.0, 2, circular=loop)
    if not loop:
        x = dsp.fade(dsp.trim_silence(x), 0.0005, 0.005)
        if entry["file"].endswith(".mp3"):
            # MP3 coding smears a sound up to a granule (13 ms) before it
            # starts; a little silence in front keeps that smear from being
            # the first thing played.
            x = np.concatenate([np.zeros(dsp.samples(0.02)), x])
    # MP3 coding overshoots a little, so MP3 files keep one more dB of headroom.
    ceiling = entry.get("ceiling", -2.0 if entry["file"].endswith(".mp3") else -1.0)
    return loudness.set_loudness(x, entry["lufs"], ceiling, loop,
                                 entry.get("limit", 6.0))


def load_catalogue(content_dir: Path) -> list:
    with open(content_dir / "sound" / "catalogue.json", encoding="utf-8") as f:
        return json.load(f)["sounds"]


def build(content_dir: Path, out_dir: Path) -> None:
    if str(HERE) not in sys.path:
        sys.path.insert(0, str(HERE))
    from sound import checks, encode

    target = out_dir / "sounds"
    target.mkdir(parents=True, exist_ok=True)
    from sound import loudness

    failures = loudness.calibration_problems()
    entries = load_catalogue(content_dir)
    measured = []
    for entry in entries:
        x, limited = render(entry)
        failures += checks.problems(entry["file"], x, bool(entry.get("loop")))
        measured.append(checks.measure(entry, x))
        measured[-1]["limited"] = limited
        path = target / entry["file"]
        if path.suffix == ".mp3":
            encode.write_mp3(path, x, bool(entry.get("loop")))
        else:
            encode.write_wav(path, x)
    print(checks.loudness_report(measured))
    failures += checks.mix_problems(measured)
    if failures:
        raise RuntimeError("sound checks failed:\n  " + "\n  ".join(failures))


if __name__ == "__main__":
    build(Path(sys.argv[1]), Path(sys.argv[2]))
