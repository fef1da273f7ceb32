"""Small signal-processing kit for making the game's sounds from nothing.

Everything works on mono float64 arrays at RATE samples per second, values
roughly in -1..1. Filters come in two kinds: frequency-domain shaping through
the FFT (fast on long buffers, and circular, so a loop filtered this way wraps
without a seam) and a per-sample state-variable filter for sweeps on short
effects, where a moving cut-off matters more than speed.
"""
import math

import numpy as np

RATE = 44100


def samples(seconds: float) -> int:
    return int(round(seconds * RATE))


def timeline(n: int) -> np.ndarray:
    return np.arange(n) / RATE


def db(value: float) -> float:
    """Decibels to a linear amplitude factor."""
    return 10.0 ** (value / 20.0)


# ---------------------------------------------------------------------------
# Spectral shaping


def _freqs(n: int) -> np.ndarray:
    return np.fft.rfftfreq(n, 1.0 / RATE)


def bandpass_gain(f: np.ndarray, low: float, high: float, order: int = 2) -> np.ndarray:
    """Magnitude of a Butterworth-like band: 1 inside, rolling off outside.

    low <= 0 leaves the bottom open, high <= 0 leaves the top open.
    """
    g = np.ones_like(f)
    if low > 0:
        ratio = np.where(f > 0, low / np.maximum(f, 1e-9), 1e9)
        g = g / np.sqrt(1.0 + ratio ** (2 * order))
    if high > 0:
        g = g / np.sqrt(1.0 + (f / high) ** (2 * order))
    return g


def peak_gain(f: np.ndarray, centre: float, width: float, boost: float) -> np.ndarray:
    """A resonant bump (linear boost factor) of the given width in Hz."""
    return 1.0 + (boost - 1.0) / (1.0 + ((f - centre) / (0.5 * width)) ** 2)


def shape(x: np.ndarray, gain_of_freq, circular: bool = False) -> np.ndarray:
    """Filters x with the zero-phase magnitude response gain_of_freq(f).

    circular=True treats x as one period of a loop, so the result loops
    seamlessly. Otherwise x is padded so the filter's ringing does not wrap
    the end onto the start.
    """
    n = len(x)
    size = n if circular else 1 << int(math.ceil(math.log2(n + samples(0.2))))
    spectrum = np.fft.rfft(x, size)
    spectrum *= gain_of_freq(_freqs(size))
    return np.fft.irfft(spectrum, size)[:n]


def band(x, low, high, order=2, circular=False):
    return shape(x, lambda f: bandpass_gain(f, low, high, order), circular)


def coloured_noise(rng, n: int, slope_db_per_octave: float = 0.0, circular=False):
    """Noise whose power falls by the given slope: 0 white, -3 pink, -6 brown."""
    white = rng.standard_normal(n)
    exponent = slope_db_per_octave / (20.0 * math.log10(2.0))

    def tilt(f):
        g = np.where(f > 0, (np.maximum(f, 20.0) / 1000.0) ** exponent, 0.0)
        return g

    out = shape(white, tilt, circular)
    return out / (np.std(out) + 1e-12)


def convolve(x: np.ndarray, h: np.ndarray) -> np.ndarray:
    """Full linear convolution through the FFT."""
    size = 1 << int(math.ceil(math.log2(len(x) + len(h))))
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(h, size), size)
    return y[: len(x) + len(h) - 1]


# ---------------------------------------------------------------------------
# Time-domain filters for sweeps (pure Python per sample: keep them short)


def svf(x: np.ndarray, cutoff, q: float, mode: str = "band") -> np.ndarray:
    """State-variable filter with a per-sample cut-off (Hz array or scalar).

    mode: "low", "band" or "high". Stable for any cut-off below RATE / 2.
    """
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    g_all = np.tan(np.pi * np.clip(fc, 10.0, RATE * 0.45) / RATE).tolist()
    k = 1.0 / q
    xs = x.tolist()
    out = [0.0] * n
    ic1 = ic2 = 0.0
    want = {"low": 0, "band": 1, "high": 2}[mode]
    for i in range(n):
        g = g_all[i]
        a1 = 1.0 / (1.0 + g * (g + k))
        v3 = xs[i] - ic2
        v1 = a1 * ic1 + g * a1 * v3
        v2 = ic2 + g * v1
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if want == 0:
            out[i] = v2
        elif want == 1:
            out[i] = v1 * k
        else:
            out[i] = xs[i] - k * v1 - v2
    return np.array(out)


def one_pole_smooth(x: np.ndarray, seconds: float) -> np.ndarray:
    """Exponential smoothing (for control curves), vectorised by FFT."""
    n = len(x)
    tau = max(seconds * RATE, 1.0)
    h = np.exp(-np.arange(min(n, int(tau * 8) + 1)) / tau)
    h /= h.sum()
    return convolve(x, h)[:n]


# ---------------------------------------------------------------------------
# Sources


def modes(freqs, decays, amps, seconds: float, phases=None) -> np.ndarray:
    """Impulse response of a resonant body: a sum of decaying sinusoids.

    decays are the times (s) for each mode to fall by 60 dB.
    """
    t = timeline(samples(seconds))
    out = np.zeros_like(t)
    for i, (f, d, a) in enumerate(zip(freqs, decays, amps)):
        if f >= RATE / 2:
            continue
        phase = 0.0 if phases is None else phases[i]
        out += a * np.exp(-6.9078 * t / d) * np.sin(2 * np.pi * f * t + phase)
    return out


def phase_of(freq: np.ndarray) -> np.ndarray:
    """Running phase of a per-sample frequency curve."""
    return 2 * np.pi * np.cumsum(freq) / RATE


def smooth_random(rng, n: int, points: int, circular: bool = False) -> np.ndarray:
    """A slowly wandering curve in 0..1 through `points` random knots.

    circular=True makes it periodic over n samples (for loops).
    """
    if circular:
        spectrum = np.zeros(n // 2 + 1, dtype=complex)
        count = max(1, points // 2)
        spectrum[1 : count + 1] = (rng.standard_normal(count) + 1j * rng.standard_normal(count)) / (
            np.arange(1, count + 1)
        )
        curve = np.fft.irfft(spectrum, n)
    else:
        knots = rng.random(points + 1)
        curve = np.interp(np.linspace(0, points, n), np.arange(points + 1), knots)
        curve = one_pole_smooth(curve, (n / RATE) / points / 3)
    curve -= curve.min()
    return curve / (curve.max() + 1e-12)


# ---------------------------------------------------------------------------
# Envelopes and placement


def envelope(n: int, attack: float, decay: float, curve: float = 1.0) -> np.ndarray:
    """Raised-cosine attack of `attack` s, then an exponential decay to -60 dB
    after `decay` s."""
    t = timeline(n)
    a = np.ones(n)
    na = samples(attack)
    if na > 0:
        a[:na] = 0.5 - 0.5 * np.cos(np.pi * np.arange(na) / na)
    d = np.exp(-6.9078 * np.maximum(t - attack, 0.0) / max(decay, 1e-4))
    return a * d**curve


def fade(x: np.ndarray, fade_in: float = 0.002, fade_out: float = 0.01) -> np.ndarray:
    """Cosine fades at both ends so a sound starts and stops without a click."""
    y = x.copy()
    ni = min(samples(fade_in), len(y))
    no = min(samples(fade_out), len(y))
    if ni > 0:
        y[:ni] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(ni) / ni)
    if no > 0:
        y[len(y) - no :] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(no) / no)
    return y


def place(buffer: np.ndarray, sound: np.ndarray, at: float, gain: float = 1.0, wrap=False):
    """Adds sound into buffer starting at `at` seconds.

    wrap=True folds anything past the end back onto the start (loops);
    otherwise it is cut off.
    """
    start = samples(at)
    n = len(buffer)
    if wrap:
        idx = (start + np.arange(len(sound))) % n
        np.add.at(buffer, idx, gain * sound)
    else:
        end = min(n, start + len(sound))
        if end > start:
            buffer[start:end] += gain * sound[: end - start]
    return buffer


def pad_to(x: np.ndarray, seconds: float) -> np.ndarray:
    n = samples(seconds)
    if len(x) >= n:
        return x[:n]
    return np.concatenate([x, np.zeros(n - len(x))])


def soft_clip(x: np.ndarray, drive: float = 1.0) -> np.ndarray:
    return np.tanh(drive * x) / math.tanh(drive)


# ---------------------------------------------------------------------------
# Levels


def peak_dbfs(x: np.ndarray) -> float:
    return 20 * math.log10(max(float(np.max(np.abs(x))), 1e-12))


def rms_dbfs(x: np.ndarray) -> float:
    return 20 * math.log10(max(float(np.sqrt(np.mean(x * x))), 1e-12))


def trim_silence(x: np.ndarray, threshold_db: float = -70.0, lead_db: float = -50.0) -> np.ndarray:
    """Drops the silent tail after the last sample above threshold_db, and any
    lead-in quieter than lead_db, so a sound starts the moment it is played."""
    peak = np.max(np.abs(x))
    loud = np.nonzero(np.abs(x) > db(threshold_db) * peak)[0]
    if len(loud) == 0:
        return x
    audible = np.nonzero(np.abs(x) > db(lead_db) * peak)[0]
    start = max(0, audible[0] - samples(0.001))
    return x[start : min(len(x), loud[-1] + samples(0.01))]


# ---------------------------------------------------------------------------
# Space


def room_response(rng, rt60: float, seconds: float = None, damping: float = 3500.0,
                  reflections: int = 8, size: float = 1.0) -> np.ndarray:
    """Impulse response of a small furnished room: a few early reflections off
    walls and furniture, then a diffuse tail that loses its highs faster than its
    lows. Normalised to unit energy."""
    seconds = seconds or rt60 * 1.1
    n = samples(seconds)
    t = timeline(n)
    noise = rng.standard_normal(n)
    low = band(noise, 0, damping, 1) * np.exp(-6.9078 * t / rt60)
    high = band(noise, damping, 0, 1) * np.exp(-6.9078 * t / (rt60 * 0.35))
    tail = low + high
    onset = samples(0.012 * size)
    tail[:onset] *= np.linspace(0.0, 1.0, onset) ** 2
    for _ in range(reflections):
        at = samples((0.002 + 0.02 * rng.random()) * size)
        tail[at] += (0.5 + 0.5 * rng.random()) * (1 if rng.random() < 0.5 else -1) * 3.0
    return tail / np.sqrt(np.sum(tail * tail))


def reverberate(x: np.ndarray, response: np.ndarray, wet: float) -> np.ndarray:
    """Dry sound plus its reverberation; the result is longer by the tail."""
    y = convolve(x, response) * wet
    y[: len(x)] += x
    return y
