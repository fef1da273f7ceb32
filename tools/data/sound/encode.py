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


# A loop is encoded with this much of its own end before it and of its start
# after it, so the encoder codes the seam in the middle of continuous sound;
# the info frame is then told to drop them as if they were encoder delay and
# padding, and a gapless decoder gives back exactly one period.
LOOP_OVERLAP = 1152


def write_mp3(path: Path, x: np.ndarray, loop: bool = False) -> None:
    source_samples = np.concatenate([x[-LOOP_OVERLAP:], x, x[:LOOP_OVERLAP]]) if loop else x
    with tempfile.TemporaryDirectory() as tmp:
        source = Path(tmp) / "source.wav"
        write_wav(source, source_samples)
        subprocess.run([lame_path(), *LAME_OPTIONS, str(source), str(path)], check=True)
    if loop:
        data = bytearray(path.read_bytes())
        widen_gapless_trim(data, LOOP_OVERLAP, LOOP_OVERLAP)
        path.write_bytes(bytes(data))


def _crc16(data: bytes) -> int:
    """The info tag's checksum: CRC-16 with the reversed polynomial 0xA001."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def _info_tag(data: bytes) -> int:
    """Offset of the encoder's extension in the first frame's info block."""
    at = data.find(b"Info", 0, 64)
    if at < 0:
        raise ValueError("no info frame")
    flags = int.from_bytes(data[at + 4 : at + 8], "big")
    offset = at + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(
        flags & 8)
    if data[offset : offset + 4] != b"LAME":
        raise ValueError("no encoder tag")
    return offset


def gapless_trim(data: bytes) -> tuple:
    """(delay, padding) in samples as the info tag gives them."""
    tag = _info_tag(data)
    b = data[tag + 21 : tag + 24]
    return (b[0] << 4) | (b[1] >> 4), ((b[1] & 0x0F) << 8) | b[2]


def widen_gapless_trim(data: bytearray, more_delay: int, more_padding: int) -> None:
    """Adds to the delay and padding the decoder drops, and re-signs the tag."""
    tag = _info_tag(data)
    delay, padding = gapless_trim(data)
    delay += more_delay
    padding += more_padding
    if delay > 0xFFF or padding > 0xFFF:
        raise ValueError(f"gapless trim out of range: delay {delay}, padding {padding}")
    data[tag + 21 : tag + 24] = bytes([delay >> 4, ((delay & 0x0F) << 4) | (padding >> 8),
                                       padding & 0xFF])
    data[tag + 34 : tag + 36] = _crc16(bytes(data[: tag + 34])).to_bytes(2, "big")


def read_mp3(path: Path) -> np.ndarray:
    """Decodes an MP3 with lame, which drops the encoder's delay and padding."""
    with tempfile.TemporaryDirectory() as tmp:
        decoded = Path(tmp) / "decoded.wav"
        subprocess.run([lame_path(), "--silent", "--decode", str(path), str(decoded)], check=True)
        return read_wav(decoded)


def read_sound(path: Path) -> np.ndarray:
    return read_mp3(path) if path.suffix == ".mp3" else read_wav(path)
