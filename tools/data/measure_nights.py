"""Plays each night through the game and measures how its cues stand over the
music bed: the door or closet sound that announces the monster, and on night 4
the alarm clock's bell and the phone's alarm.

    python3 tools/data/measure_nights.py build/game [--nights 1,4] [--keep FOLDER]
    python3 tools/data/measure_nights.py --from FOLDER/night-4 4

For every night it makes a working folder (data linked to the built game's,
a save.dat with the earlier nights won), plays the night's morning and its
survival through mirelune-autoplay --sounds, and reads back the sound calls
and each sound's own track of the mix. The bed is every loop playing through
the night but the alarms. Levels are momentary loudness (400 ms blocks every
100 ms, both speakers, ITU-R BS.1770):

- an arrival: its loudest block, against the median of the bed's blocks in
  the 10 s around the moment it starts;
- an alarm: the median of its blocks over the 10 s from its start, against
  the bed's median over the same seconds;
- the night: the integrated loudness and the peak of the whole mix from the
  night's bed starting to its stopping.

"mix max" is the loudest block of the whole mix while the cue is judged.

With --check it exits 1 when an arrival stands less than 6 LU, or an alarm
less than 3 LU, over the bed."""
import csv
import os
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

from data_python import ensure_data_python

HERE = Path(__file__).resolve().parent
SCRIPTS = HERE.parent / "autoplay" / "scripts"

ARRIVAL_OVER_BED = 6.0
ALARM_OVER_BED = 3.0
AROUND = 5.0  # seconds either side of an arrival the bed is judged over
ALARM_SPAN = 10.0  # seconds from an alarm's start it is judged over

# save.dat with the nights before night N won: the number of flags, then each
# flag's number and value (night 1 saves 255, the others 1).
FLAGS = ["00000000ff", "0100000001", "0200000001", "0300000001"]

# Where the day select's button for day N is.
DAY_BUTTONS = {2: (400, 125), 3: (625, 125), 4: (110, 250), 5: (335, 250)}

NIGHTS = {
    1: {"scripts": ["title-start", "day1-opening", "day1-laptop", "night1-closet"],
        "bed": "bgm-night-1.wav", "arrival": "door-close.wav"},
    2: {"scripts": ["day2-main", "night2-survive"],
        "bed": "bgm-night-1.wav", "arrival": "door-close.wav"},
    3: {"scripts": ["day3-main", "night3-survive"],
        "bed": "bgm-night-2.mp3", "arrival": "wood.wav"},
    4: {"scripts": ["day4-main", "night4-survive"],
        "bed": "bgm-night-2.mp3", "arrival": "wood.wav",
        "alarms": ["bgm-bell.mp3", "bgm-phone.mp3"]},
    5: {"scripts": ["day5-main", "night5-ending"],
        "bed": "bgm-night-2.mp3", "arrival": "wood.wav"},
}


def save_bytes(night: int) -> bytes:
    won = night - 1
    return bytes.fromhex(f"{won:02x}000000" + "".join(FLAGS[:won]))


def open_day_script(day: int) -> str:
    x, y = DAY_BUTTONS[day]
    return "\n".join(["until screen Title 5", "frames 45", "click 225 225",
                      "expect screen StageSelect", "frames 45", f"click {x} {y}",
                      f"expect stage Stage{day}Daytime", ""])


def play(game: Path, night: int, folder: Path) -> Path:
    """Plays night `night` (its morning first) in `folder`; returns the folder
    of its sound calls and tracks."""
    folder.mkdir(parents=True, exist_ok=True)
    data = folder / "data"
    if not data.exists():
        os.symlink((game / "data").resolve(), data)
    (folder / "save.dat").unlink(missing_ok=True)
    scripts = [str(SCRIPTS / f"{name}.txt") for name in NIGHTS[night]["scripts"]]
    if night > 1:
        (folder / "save.dat").write_bytes(save_bytes(night))
        opener = folder / "open-day.txt"
        opener.write_text(open_day_script(night))
        scripts.insert(0, str(opener))
    sounds = folder / "sounds"
    run = subprocess.run([str(game / "mirelune-autoplay"), "--dir", str(folder),
                          "--shots", str(folder / "shots"), "--sounds", str(sounds), *scripts],
                         capture_output=True, text=True,
                         env={**os.environ, "SDL_VIDEODRIVER": "dummy",
                              "SDL_AUDIODRIVER": "dummy"})
    if run.returncode != 0:
        raise SystemExit(f"night {night} did not play through:\n{run.stderr}")
    return sounds


def read_calls(sounds: Path) -> list:
    with open(sounds / "calls.tsv", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    for row in rows:
        row["ms"] = int(row["ms"])
    return rows


def read_track(sounds: Path, file: str, first_ms: int, last_ms: int):
    """The sound's own track from first_ms to last_ms on the game's clock, as
    float channels, and its rate; None when the sound did not play."""
    import numpy as np

    path = sounds / Path(file).with_suffix(".wav").name
    if not path.exists():
        return None
    with wave.open(str(path), "rb") as f:
        channels, rate = f.getnchannels(), f.getframerate()
        first, last = first_ms * rate // 1000, last_ms * rate // 1000
        f.setpos(min(first, f.getnframes()))
        data = np.frombuffer(f.readframes(max(0, last - first)), dtype="<i2")
    data = data.reshape(-1, channels).astype(float) / 32768.0
    out = np.zeros((last - first, channels))
    out[: len(data)] = data
    return out, rate


class Night:
    """One night's tracks between its bed's start and stop, and their meters."""

    def __init__(self, sounds: Path, bed: str, alarms: list):
        import numpy as np

        from sound import loudness

        self.calls = read_calls(sounds)
        self.loudness = loudness
        starts = [c["ms"] for c in self.calls if c["file"] == bed and c["call"] == "loop"]
        if not starts:
            raise SystemExit(f"{sounds}: the bed {bed} never started")
        self.start = starts[-1]
        halts = [c["ms"] for c in self.calls
                 if c["file"] == bed and c["call"] == "halt" and c["ms"] > self.start]
        self.stop = halts[0] if halts else max(c["ms"] for c in self.calls)
        played = {c["file"] for c in self.calls if c["file"] != "-"}
        looped = {c["file"] for c in self.calls
                  if c["call"] == "loop" and c["ms"] >= self.start}
        self.rate = None
        self.tracks = {}
        for file in played:
            got = read_track(sounds, file, self.start, self.stop)
            if got is not None:
                self.tracks[file], self.rate = got
        self.bed_files = sorted(f for f in looped if f not in alarms and f in self.tracks)
        self.bed = sum(self.tracks[f] for f in self.bed_files)
        self.mix = sum(self.tracks.values())
        self.np = np

    @staticmethod
    def _frame(ms: int, rate: int) -> int:
        return ms * rate // 1000

    def blocks(self, x):
        """Momentary loudness of every 400 ms block (one every 100 ms) of a
        stereo track, in LUFS."""
        powers = self.loudness.channel_powers([x[:, c] for c in range(x.shape[1])], self.rate)
        return powers, -0.691 + 10 * self.np.log10(self.np.maximum(powers, 1e-20))

    def integrated(self) -> float:
        powers, _ = self.blocks(self.mix)
        return self.loudness.gated(powers)

    def block_range(self, t0: float, t1: float, count: int):
        """Indices of the blocks that start at or after t0 s and end by t1 s
        (seconds from the bed's start)."""
        first = max(0, int(self.np.ceil(t0 / 0.1)))
        last = min(count, int((t1 - 0.4) / 0.1) + 1)
        return slice(first, max(first + 1, last))

    def plays(self, file: str, call: str):
        return [c["ms"] for c in self.calls
                if c["file"] == file and c["call"] == call and self.start <= c["ms"] < self.stop]

    def cue(self, file: str, call: str, span: float, judge) -> dict:
        """The first play of `file` in the night: its level and the bed's."""
        at = self.plays(file, call)
        if not at or file not in self.tracks:
            return None
        t = (at[0] - self.start) / 1000.0
        _, own = self.blocks(self.tracks[file])
        _, bed = self.blocks(self.bed)
        _, mix = self.blocks(self.mix)
        if call == "play":
            length = self._length(file, at[0])
            cue_blocks = self.block_range(t, t + max(length, 0.4), len(own))
            bed_blocks = self.block_range(t - AROUND, t + AROUND, len(bed))
        else:
            cue_blocks = self.block_range(t, t + span, len(own))
            bed_blocks = cue_blocks
        level = judge(own[cue_blocks])
        under = float(self.np.median(bed[bed_blocks]))
        return {"file": file, "at": t, "level": level, "bed": under, "over": level - under,
                "mix": float(self.np.max(mix[cue_blocks]))}

    def _length(self, file: str, ms: int) -> float:
        """How long the one-shot that started at `ms` sounds in its track: up
        to the first tenth of a second of silence."""
        x = self.tracks[file][self._frame(ms - self.start, self.rate):]
        silent = self.np.all(x == 0, axis=1).astype(int)
        gap = int(0.1 * self.rate)
        runs = self.np.convolve(silent, self.np.ones(gap, dtype=int), "valid")
        quiet = self.np.nonzero(runs == gap)[0]
        return (quiet[0] if len(quiet) else len(x)) / self.rate


def measure(sounds: Path, night: int) -> dict:
    plan = NIGHTS[night]
    n = Night(sounds, plan["bed"], plan.get("alarms", []))
    peak = float(n.np.max(n.np.abs(n.mix)))
    result = {"night": night, "integrated": n.integrated(), "bed": n.bed_files,
              "peak": 20 * n.np.log10(max(peak, 1e-12)),
              "seconds": (n.stop - n.start) / 1000.0, "cues": []}
    arrival = n.cue(plan["arrival"], "play", 0.0, lambda b: float(n.np.max(b)))
    if arrival is None:
        raise SystemExit(f"night {night}: {plan['arrival']} did not play")
    arrival["need"] = ARRIVAL_OVER_BED
    result["cues"].append(arrival)
    for alarm in plan.get("alarms", []):
        cue = n.cue(alarm, "loop", ALARM_SPAN, lambda b: float(n.np.median(b)))
        if cue is None:
            raise SystemExit(f"night {night}: {alarm} did not ring")
        cue["need"] = ALARM_OVER_BED
        result["cues"].append(cue)
    return result


def report(results: list) -> bool:
    print("night  cue                at s   cue LUFS  bed median  over bed  need   "
          "mix max | the night: integrated, peak, bed")
    ok = True
    for r in results:
        for i, c in enumerate(r["cues"]):
            held = c["over"] >= c["need"]
            ok &= held
            tail = (f" | {r['integrated']:6.1f} LUFS over {r['seconds']:.0f} s, peak "
                    f"{r['peak']:5.1f} dBFS, {' + '.join(r['bed'])}") if i == 0 else ""
            print(f"{r['night']:5d}  {c['file']:17s} {c['at']:6.1f}  {c['level']:8.1f}  "
                  f"{c['bed']:10.1f}  {c['over']:+8.1f}  {c['need']:4.0f}{' ' if held else '!'} "
                  f"{c['mix']:8.1f}{tail}")
    return ok


def main() -> int:
    ensure_data_python()
    sys.path.insert(0, str(HERE))
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if len(args) == 3 and args[0] == "--from":
        results = [measure(Path(args[1]), int(args[2]))]
        return 0 if report(results) or not check else 1
    nights = list(NIGHTS)
    keep = None
    if "--nights" in args:
        at = args.index("--nights")
        nights = [int(n) for n in args[at + 1].split(",")]
        del args[at : at + 2]
    if "--keep" in args:
        at = args.index("--keep")
        keep = Path(args[at + 1])
        del args[at : at + 2]
    if len(args) != 1:
        raise SystemExit(__doc__)
    game = Path(args[0])
    with tempfile.TemporaryDirectory(prefix="mirelune-nights-") as scratch:
        root = keep or Path(scratch)
        results = [measure(play(game, night, root / f"night-{night}"), night)
                   for night in nights]
    return 0 if report(results) or not check else 1


if __name__ == "__main__":
    sys.exit(main())
