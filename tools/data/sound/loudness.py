"""Loudness as listeners hear it, after ITU-R BS.1770: K-weighting (a high
shelf that adds about 4 dB above 2 kHz and a high-pass that drops the lowest
bass), mean square in 400 ms blocks that overlap by three quarters, and two
gates (blocks quieter than -70 LUFS, then blocks more than 10 LU below the
ungated level, are left out).

The two K-weighting filters are second-order IIR sections. Their coefficients
are derived here for any sample rate from the analogue prototype (corner
frequency, gain and Q); at 48 kHz they match the values the recommendation
tabulates. They are applied through the FFT with their exact complex
response, so no per-sample loop is needed; a loop is filtered as the circle it
is played as.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from .dsp import RATE

# Analogue prototypes of the two stages.
SHELF_HZ, SHELF_GAIN_DB, SHELF_Q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
HIGHPASS_HZ, HIGHPASS_Q = 38.13547087602444, 0.5003270373238773

ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
SILENT = -120.0


def k_weighting_sections(rate: int = RATE):
    """The two biquads as ((b0, b1, b2), (1, a1, a2)) pairs: shelf, then high-pass."""
    k = math.tan(math.pi * SHELF_HZ / rate)
    vh = 10.0 ** (SHELF_GAIN_DB / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / SHELF_Q + k * k
    shelf = ((vh + vb * k / SHELF_Q + k * k) / a0, 2.0 * (k * k - vh) / a0,
             (vh - vb * k / SHELF_Q + k * k) / a0), \
        (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / SHELF_Q + k * k) / a0)
    k = math.tan(math.pi * HIGHPASS_HZ / rate)
    a0 = 1.0 + k / HIGHPASS_Q + k * k
    highpass = (1.0, -2.0, 1.0), (1.0, 2.0 * (k * k - 1.0) / a0,
                                  (1.0 - k / HIGHPASS_Q + k * k) / a0)
    return shelf, highpass


def _response(sections, size: int) -> np.ndarray:
    z = np.exp(-2j * np.pi * np.arange(size // 2 + 1) / size)  # z^-1 on the FFT grid
    h = np.ones(size // 2 + 1, dtype=complex)
    for b, a in sections:
        h *= (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)
    return h


@functools.lru_cache(maxsize=4)
def _k_response(size: int, rate: int) -> np.ndarray:
    """The K-weighting response on an FFT grid of `size`, made once per size:
    setting a level measures the same length of sound again and again."""
    h = _response(k_weighting_sections(rate), size)
    h.flags.writeable = False
    return h


def k_weight(x: np.ndarray, loop: bool = False, rate: int = RATE) -> np.ndarray:
    """x through the K-weighting filters. A one-shot is padded so the filters'
    ringing does not wrap onto its start; a loop is filtered circularly."""
    n = len(x)
    size = n if loop else 1 << int(math.ceil(math.log2(n + rate // 2)))
    y = np.fft.irfft(np.fft.rfft(x, size) * _k_response(size, rate), size)
    return y[:n]


def block_powers(weighted: np.ndarray, loop: bool = False, rate: int = RATE) -> np.ndarray:
    """Mean square of every 400 ms block, one block every 100 ms. A loop wraps
    round; a one-shot shorter than a block counts as one block of its own length
    padded with silence, so a short sound still has a level."""
    block, hop = int(0.4 * rate), int(0.1 * rate)
    e = weighted * weighted
    if loop:
        e = np.concatenate([e, e[:block]])
        starts = range(0, len(weighted), hop)
    else:
        if len(e) < block:
            e = np.concatenate([e, np.zeros(block - len(e))])
        starts = range(0, len(e) - block + 1, hop)
    c = np.concatenate([[0.0], np.cumsum(e)])
    return np.array([(c[s + block] - c[s]) / block for s in starts])


def _lufs(power: float) -> float:
    return -0.691 + 10.0 * math.log10(power) if power > 0 else SILENT


def integrated(x: np.ndarray, loop: bool = False, rate: int = RATE) -> float:
    """Integrated loudness in LUFS of a mono signal (heard on both speakers, as
    the game plays its mono files; a mono signal counts once)."""
    return gated(block_powers(k_weight(x, loop, rate), loop, rate))


def gated(powers: np.ndarray) -> float:
    """Integrated loudness of block powers (summed over channels): the mean of
    the blocks that pass the absolute and then the relative gate."""
    loud = powers[[_lufs(p) > ABSOLUTE_GATE for p in powers]]
    if len(loud) == 0:
        return SILENT
    gate = _lufs(float(np.mean(loud))) + RELATIVE_GATE
    kept = loud[[_lufs(p) > gate for p in loud]]
    return _lufs(float(np.mean(kept)))


def channel_powers(channels, rate: int = RATE) -> np.ndarray:
    """Block powers of a recording with several channels (a list of arrays):
    each channel K-weighted, the channels' powers added, as the recommendation
    weighs left and right."""
    return sum(block_powers(k_weight(c, False, rate), False, rate) for c in channels)


def loudest(powers: np.ndarray) -> float:
    """The loudest of the blocks, in LUFS: how loud a sound's peak moment is."""
    return _lufs(float(np.max(powers))) if len(powers) else SILENT


def levels(x: np.ndarray, loop: bool = False, rate: int = RATE):
    """(integrated, loudest 400 ms block) of x in LUFS, from one pass of the meter:
    how loud a sound is as a whole and at its peak moment."""
    powers = block_powers(k_weight(x, loop, rate), loop, rate)
    return gated(powers), loudest(powers)


# ---------------------------------------------------------------------------
# Setting levels


def _running_min(a: np.ndarray, radius: int) -> np.ndarray:
    """The minimum of a[n - radius .. n + radius] for every n (edges padded
    with 1, the limiter's 'no reduction'), in linear time: block-wise prefix
    and suffix minima (van Herk / Gil-Werman)."""
    w = 2 * radius + 1
    n = len(a)
    blocks = -(-(n + 2 * radius) // w)
    padded = np.ones(blocks * w + w)
    padded[radius : radius + n] = a
    rows = padded[: blocks * w].reshape(blocks, w)
    prefix = np.minimum.accumulate(rows, axis=1).ravel()
    suffix = np.minimum.accumulate(rows[:, ::-1], axis=1)[:, ::-1].ravel()
    prefix = np.concatenate([prefix, np.ones(w)])
    idx = np.arange(n)
    return np.minimum(suffix[idx], prefix[idx + w - 1])


def limit(x: np.ndarray, ceiling_db: float, loop: bool = False,
          seconds: float = 0.004) -> np.ndarray:
    """A look-ahead peak limiter: the gain needed to keep each sample under the
    ceiling is spread over `seconds` either side of it, so no sample exceeds the
    ceiling and the gain never jumps. A loop is limited round its circle."""
    ceiling = 10.0 ** (ceiling_db / 20.0)
    radius = max(1, int(seconds * RATE))
    pad = 2 * radius
    src = np.concatenate([x[-pad:], x, x[:pad]]) if loop and len(x) > pad else x
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(src), 1e-12))
    floor = _running_min(need, radius)
    # A moving average no wider than the minimum's reach keeps every sample's
    # gain at or below what it needs.
    kernel = np.hanning(radius + 2)[1:-1]
    kernel /= kernel.sum()
    gain = np.convolve(np.concatenate([np.ones(radius), floor, np.ones(radius)]), kernel, "same")
    gain = gain[radius : radius + len(src)]
    y = src * gain
    if src is not x:
        y = y[pad : pad + len(x)]
    return np.clip(y, -ceiling, ceiling)


def set_loudness(x: np.ndarray, target_lufs: float, ceiling_db: float = -1.0,
                 loop: bool = False, most_limiting_db: float = 6.0):
    """Scales x toward the integrated loudness target, limiting peaks to the
    ceiling. Limiting costs loudness, so the gain is corrected a few times; but
    the limiter may take at most `most_limiting_db` off the highest peak, so a
    sparse or spiky sound keeps its attack and stays below a target it could
    reach only by being crushed. Returns the result and the dB the limiter took
    off the highest peak."""
    peak_db = 20.0 * math.log10(max(float(np.max(np.abs(x))), 1e-12))
    most_gain = ceiling_db - peak_db + most_limiting_db
    gain_db = min(most_gain, target_lufs - integrated(x, loop))
    y = x
    for _ in range(12):
        y = limit(x * 10.0 ** (gain_db / 20.0), ceiling_db, loop)
        miss = target_lufs - integrated(y, loop)
        if abs(miss) < 0.05 or (miss > 0 and gain_db >= most_gain):
            break
        gain_db = min(most_gain, gain_db + miss)
    return y, max(0.0, peak_db + gain_db - ceiling_db)


def calibration_problems() -> list:
    """The meter against the recommendation's own figures: the filter
    coefficients it tabulates for 48 kHz, and a 1 kHz sine at -20 dBFS, which
    reads -23.0 LUFS. An empty list when the meter is right."""
    found = []
    shelf, highpass = k_weighting_sections(48000)
    tabulated = ((1.53512485958697, -2.69169618940638, 1.19839281085285),
                 (1.0, -1.69065929318241, 0.73248077421585),
                 (1.0, -2.0, 1.0), (1.0, -1.99004745483398, 0.99007225036621))
    for got, want in zip((*shelf, *highpass), tabulated):
        if max(abs(g - w) for g, w in zip(got, want)) > 1e-8:
            found.append(f"loudness meter: K-weighting {got} differs from {want}")
    sine = 0.1 * np.sin(2 * np.pi * 1000.0 * np.arange(5 * RATE) / RATE)
    level = integrated(sine)
    if abs(level + 23.0) > 0.05:
        found.append(f"loudness meter: a -20 dBFS 1 kHz sine reads {level:.2f} LUFS, not -23.0")
    return found
