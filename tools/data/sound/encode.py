"""Writing sounds to disk: 16-bit PCM WAV, and MP3 through the lame encoder."""
import shutil
import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

from .dsp import RATE

# Fixed encoder settings so the same samples always give the same bytes: constant
# bit rate, mono, no replay-gain scan and no ID3 tag. lame still writes its info
# frame, which tells decoders how much start delay and end padding to drop.
LAME_OPTIONS = ["--silent", "-b", "128", "-m", "m", "-q", "2", "--noreplaygain"]


def to_pcm16(x: np.ndarray) -> np.ndarray:
    return np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")


def write_wav(path: Path, x: np.ndarray) -> None:
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm16(x).tobytes())


def read_wav(path: Path) -> np.ndarray:
    """Reads a 16-bit PCM WAV as floats in -1..1 (first channel)."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit PCM")
        if w.getframerate() != RATE:
            raise ValueError(f"{path}: rate {w.getframerate()}, expected {RATE}")
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data[::channels].astype(np.float64) / 32768.0


def lame_path() -> str:
    found = shutil.which("lame")
    if not found:
        raise RuntimeError("the lame encoder is needed to make the MP3 sounds (Debian package lame)")
    return found


def write_mp3(path: Path, x: np.ndarray) -> None:
    with tempfile.TemporaryDirectory() as tmp:
        source = Path(tmp) / "source.wav"
        write_wav(source, x)
        subprocess.run([lame_path(), *LAME_OPTIONS, str(source), str(path)], check=True)


def read_mp3(path: Path) -> np.ndarray:
    """Decodes an MP3 with lame, which drops the encoder's delay and padding."""
    with tempfile.TemporaryDirectory() as tmp:
        decoded = Path(tmp) / "decoded.wav"
        subprocess.run([lame_path(), "--silent", "--decode", str(path), str(decoded)], check=True)
        return read_wav(decoded)


def read_sound(path: Path) -> np.ndarray:
    return read_mp3(path) if path.suffix == ".mp3" else read_wav(path)
