"""Looping music and ambiences.

Every loop is built as one period of a circle: noise is filtered in the
frequency domain over exactly the loop's length, tones use whole numbers of
cycles per loop, and events that run past the end are folded back onto the
start. So the last sample leads into the first as smoothly as any other pair.
"""
import numpy as np

from . import dsp
from . import effects
from .dsp import samples


def _whole_cycles(freq: float, seconds: float) -> float:
    """The nearest frequency that fits a whole number of cycles in the loop."""
    return max(1, round(freq * seconds)) / seconds


def _periodic_wander(rng, n, speed_points):
    return dsp.smooth_random(rng, n, speed_points, circular=True)


def clock(rng):
    """A wall clock ticking once a second in a quiet room by day: tick and tock
    differ a little, the wooden case answers each with a dull knock and the room
    gives it a short tail. Under it runs the room's own tone, a soft wash of air
    with a faint mains hum, dark enough that the ticks stand clear above it."""
    seconds = 24.0
    n = samples(seconds)
    ticks = np.zeros(n)
    case = dsp.modes([420, 760, 1240], [0.18, 0.12, 0.08], [1, 0.6, 0.3], 0.3)
    room = dsp.room_response(rng, 0.45)
    for i in range(int(seconds)):
        pitch = 1.0 if i % 2 == 0 else 0.86
        freqs = np.array([3100, 4450, 5900, 7600]) * pitch
        escapement = dsp.modes(freqs, [0.048, 0.035, 0.024, 0.016], [1, 0.7, 0.45, 0.25], 0.1)
        hit = rng.standard_normal(samples(0.002)) * dsp.envelope(samples(0.002), 0.0001, 0.001)
        tick = dsp.pad_to(dsp.convolve(hit, escapement), 0.3)
        tick += 2.5 * dsp.pad_to(dsp.convolve(hit, case), 0.3)
        # A second, smaller click a few milliseconds on: the pallet landing.
        tick += 0.35 * dsp.pad_to(np.concatenate([np.zeros(samples(0.007)), tick]), 0.3)
        tick = dsp.reverberate(tick, room, 0.3)
        tick /= np.max(np.abs(tick))
        strength = (1.0 if i % 2 == 0 else 0.9) * (0.94 + 0.06 * rng.random())
        dsp.place(ticks, tick, i * 1.0 + 0.05, strength, wrap=True)
    # The room tone: noise falling toward the top, so it lies below the ticks'
    # metallic band, drifting gently; the hum has whole cycles per loop.
    air = dsp.band(dsp.coloured_noise(rng, n, -4.5, circular=True), 70, 2500, 2, circular=True)
    air /= np.std(air)
    air *= 0.8 + 0.2 * _periodic_wander(rng, n, 8)
    t = dsp.timeline(n)
    hum = sum(a * np.sin(2 * np.pi * _whole_cycles(100.0 * k, seconds) * t + 6.28 * rng.random())
              for k, a in ((1, 1.0), (2, 0.35), (3, 0.2)))
    hum /= np.std(hum)
    return ticks + 0.08 * (air + 0.12 * hum)


def heartbeat(rng):
    """A racing heartbeat heard from inside: a heavy lub, a softer dub."""
    beats = 8
    period = 0.6
    seconds = beats * period
    n = samples(seconds)
    out = np.zeros(n)
    for i in range(beats):
        for offset, strength, f0 in ((0.0, 1.0, 58.0), (0.17, 0.65, 72.0)):
            m = samples(0.25)
            t = dsp.timeline(m)
            freq = f0 * (1 + 0.6 * np.exp(-t / 0.02))
            # Driven hard, the thump grows overtones that small speakers can
            # still carry; the thud adds the dull slap of the valves.
            thump = np.tanh(2.5 * np.sin(dsp.phase_of(freq))) * dsp.envelope(m, 0.008, 0.16)
            thud = dsp.band(rng.standard_normal(m), 25, 400) * dsp.envelope(m, 0.004, 0.08)
            s = strength * (0.92 + 0.08 * rng.random())
            dsp.place(out, thump + 0.35 * thud, i * period + offset, s, wrap=True)
    blood = dsp.coloured_noise(rng, n, -6.0, circular=True)
    blood = dsp.band(blood, 20, 200, circular=True)
    pulse = 0.5 + 0.5 * np.cos(2 * np.pi * beats * dsp.timeline(n) / seconds)
    out = out / np.max(np.abs(out)) + 0.03 * blood / np.max(np.abs(blood)) * pulse
    return out


def _wind(rng, n, seconds, low, high, gusts):
    """Wind round the house: band-limited noise whose loudness and colour
    drift in slow gusts that repeat with the loop."""
    out = np.zeros(n)
    centres = np.geomspace(low, high, 4)
    for c in centres:
        layer = dsp.band(rng.standard_normal(n), c / 1.4, c * 1.4, 2, circular=True)
        layer /= np.std(layer) + 1e-12
        out += layer * _periodic_wander(rng, n, gusts) ** 2
    return out / (np.std(out) + 1e-12)


def _howl(rng, n, low, high, voices=6, gusts=8):
    """Wind whistling through a gap: narrow bands of noise that take turns, so
    the whistle's pitch seems to slide up and down with the gusts."""
    out = np.zeros(n)
    for c in np.geomspace(low, high, voices):
        layer = dsp.band(rng.standard_normal(n), c / 1.06, c * 1.06, 2, circular=True)
        layer /= np.std(layer) + 1e-12
        out += layer * _periodic_wander(rng, n, gusts) ** 4
    return out / (np.std(out) + 1e-12)


def _drone(rng, n, seconds, roots, spread=0.004, harmonics=6):
    """Slow-beating low tones, each a few detuned voices, whole cycles per loop."""
    t = dsp.timeline(n)
    out = np.zeros(n)
    for root in roots:
        for detune in (-spread, 0.0, spread):
            f = _whole_cycles(root * (1 + detune), seconds)
            ph = 2 * np.pi * f * t + 6.28 * rng.random()
            voice = sum(np.sin(k * ph) / k**1.5 for k in range(1, harmonics + 1))
            out += voice * (0.3 + 0.7 * _periodic_wander(rng, n, 6))
    return out / (np.std(out) + 1e-12)


def night_one(rng):
    """The first nights: wind at the window, a low unsettled hum, and the
    house settling now and then."""
    seconds = 24.0
    n = samples(seconds)
    wind = _wind(rng, n, seconds, 250, 1400, 10)
    rumble = dsp.band(dsp.coloured_noise(rng, n, -6.0, True), 25, 140, 2, circular=True)
    rumble /= np.std(rumble)
    drone = _drone(rng, n, seconds, [55.0, 58.27, 82.4], 0.003, 5)
    drone = dsp.band(drone, 30, 600, circular=True)
    howl = _howl(rng, n, 420, 900)
    out = 0.45 * wind + 0.22 * rumble + 0.35 * drone + 0.25 * howl
    for at, size in ((5.3, 1.1), (14.8, 0.9), (21.1, 1.3)):
        creak = effects._creak(rng, 1.1, 35, 90, size, 0.4, 0.7, 4)
        dsp.place(out, creak / np.max(np.abs(creak)), at, 4.0, wrap=True)
    return out


def night_two(rng):
    """The later nights: a deeper, heavier dark, a slow swelling cluster and a
    far-off metal groan, as if the house itself were breathing."""
    seconds = 30.0
    n = samples(seconds)
    t = dsp.timeline(n)
    rumble = dsp.band(dsp.coloured_noise(rng, n, -6.0, True), 20, 110, 2, circular=True)
    rumble /= np.std(rumble)
    breath = 0.55 + 0.45 * np.sin(2 * np.pi * _whole_cycles(0.125, seconds) * t) ** 2
    drone = _drone(rng, n, seconds, [41.2, 43.65, 61.7, 87.3], 0.005, 7)
    drone = dsp.band(drone, 25, 500, circular=True)
    air = _wind(rng, n, seconds, 150, 700, 6)
    out = 0.3 * rumble * breath + 0.45 * drone + 0.25 * air
    for at, base in ((7.0, 196.0), (19.5, 233.1)):
        m = samples(4.0)
        u = np.linspace(0, 1, m)
        f = base * (1 - 0.06 * u) * (1 + 0.01 * np.sin(2 * np.pi * 0.7 * dsp.timeline(m)))
        groan = sum(a * np.sin(dsp.phase_of(f * r)) for r, a in ((1, 1.0), (2.76, 0.5), (5.4, 0.25)))
        groan *= np.sin(np.pi * u) ** 2
        groan = dsp.band(groan, 100, 1500)
        dsp.place(out, groan, at, 1.2, wrap=True)
    return out


def static_noise(rng):
    """Radio-like static: hiss with a hum under it and crackling specks."""
    seconds = 6.0
    n = samples(seconds)
    t = dsp.timeline(n)
    hiss = dsp.band(rng.standard_normal(n), 250, 9000, 1, circular=True)
    hiss /= np.std(hiss)
    hiss *= 0.8 + 0.2 * _periodic_wander(rng, n, 30)
    crackle = np.zeros(n)
    specks = rng.random(n) < 0.0015
    crackle[specks] = rng.standard_normal(int(specks.sum())) * 6
    crackle = dsp.band(crackle, 800, 9000, 1, circular=True)
    hum = sum(np.sin(2 * np.pi * _whole_cycles(50 * k, seconds) * t) / k for k in (1, 2, 3, 5))
    out = hiss + crackle + 0.4 * hum
    return out


def alarm_bell(rng):
    """A twin-bell alarm clock: the hammer rattling between two bells in a
    long burst, then a breath of silence before the next."""
    seconds = 2.0
    n = samples(seconds)
    out = np.zeros(n)
    ratios = np.array([1.0, 2.32, 4.25, 6.63, 9.38])
    bells = []
    for f0 in (1580.0, 1710.0):
        bells.append(dsp.modes(f0 * ratios, [0.9, 0.6, 0.35, 0.2, 0.12],
                               [1, 0.55, 0.35, 0.2, 0.1], 1.0))
    strikes = 26
    rate = 19.0
    for i in range(strikes):
        hit = rng.standard_normal(samples(0.002)) * dsp.envelope(samples(0.002), 0.0001, 0.001)
        ring = dsp.convolve(hit, bells[i % 2])
        # The hammer also buzzes against its stop: a dull clack.
        clack = dsp.band(rng.standard_normal(samples(0.01)), 300, 3000) * dsp.envelope(
            samples(0.01), 0.0005, 0.006)
        dsp.place(out, ring * (0.85 + 0.15 * rng.random()), 0.01 + i / rate, wrap=True)
        dsp.place(out, clack, 0.01 + i / rate, 0.4, wrap=True)
    # Damp the ringing before the gap so the pause is a real silence.
    t = dsp.timeline(n)
    stop = 0.01 + strikes / rate
    out *= np.where(t < stop, 1.0, np.exp(-(t - stop) / 0.08))
    return dsp.fade(out, 0.0, 0.02)


def phone_ring(rng):
    """A mobile phone's alarm melody from a small, tinny speaker, with a short
    pause before it repeats."""
    seconds = 3.0
    n = samples(seconds)
    out = np.zeros(n)
    step = 0.15
    # An original little figure in E minor, twice, the second time answered.
    melody = [76, 83, 79, 83, 88, 83, 79, 83, 76, 83, 79, 83, 86, 84, 83, None]
    for i, note in enumerate(melody):
        if note is None:
            continue
        f = 440.0 * 2 ** ((note - 69) / 12)
        m = samples(step * 0.95)
        t = dsp.timeline(m)
        # A hollow, reedy tone (odd harmonics, kept below the Nyquist limit)
        # with a short metallic ping on the attack, as cheap phone synths have.
        tone = sum(np.sin(2 * np.pi * k * f * t) / k**1.2 for k in range(1, 16, 2) if k * f < 12000)
        tone += 0.6 * np.sin(2 * np.pi * 2.76 * f * t) * np.exp(-t / 0.03)
        tone *= dsp.envelope(m, 0.003, 0.35)
        tone = dsp.fade(tone, 0.003, 0.01)
        dsp.place(out, tone, i * step, 1.0)
    # A phone speaker: no bass, a nasal bump, a dull top.
    out = dsp.shape(out, lambda f: dsp.bandpass_gain(f, 600, 6000, 2) * dsp.peak_gain(f, 2200, 900, 2.0))
    return dsp.fade(out, 0.0, 0.02)
