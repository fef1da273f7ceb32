"""One-shot sound effects. Each recipe takes a seeded generator and returns a
mono float buffer; levels are set afterwards by the catalogue."""
import numpy as np

from . import dsp
from .dsp import RATE, samples


def _burst(rng, seconds, attack, decay, low=0.0, high=0.0):
    """A short shaped noise burst: the excitation of knocks and clicks."""
    n = samples(seconds)
    x = rng.standard_normal(n) * dsp.envelope(n, attack, decay)
    if low > 0 or high > 0:
        x = dsp.band(x, low, high)
    return x


def _door_body(rng, seconds=0.9, size=1.0):
    """Impulse response of a hollow-core wooden door: a short boom of the big
    panel and many dense, heavily damped modes above it. Wood loses its ring
    within tens of milliseconds, so nothing here sustains like a bar or a bell."""
    n = samples(seconds)
    t = dsp.timeline(n)
    out = np.zeros(n)
    # The panel's boom: a few low modes that die within about a tenth of a second.
    for f, decay, amp in ((95, 0.11, 1.0), (148, 0.08, 0.8), (215, 0.06, 0.6)):
        f = f / size * (1 + 0.03 * rng.standard_normal())
        out += amp * np.exp(-6.9078 * t / decay) * np.sin(2 * np.pi * f * t + 6.28 * rng.random())
    # The grain: dozens of close, quickly dying modes, heard as a dry knock.
    count = 48
    freqs = np.geomspace(260, 3800, count) / size * (1 + 0.06 * rng.standard_normal(count))
    decays = 0.045 * (260 / freqs) ** 0.5 * (0.6 + 0.8 * rng.random(count))
    amps = (0.5 + rng.random(count)) * (300 / freqs) ** 0.35 * 0.55
    out += dsp.modes(freqs, decays, amps, seconds, rng.random(count) * 6.28)
    # A breath of noise through the same short decay: the fibre of the wood.
    grain = dsp.band(rng.standard_normal(n), 300, 5000, 1) * np.exp(-t / 0.012)
    return out + 0.6 * grain


def _knuckle(rng, body, strength=1.0):
    """One knuckle rap: a hard, very short push on the door."""
    n = samples(0.006)
    push = np.sin(np.pi * np.arange(n) / n) ** 2
    hit = push + 0.4 * _burst(rng, 0.006, 0.0003, 0.003, 200, 6000)
    return dsp.convolve(hit * strength, body)


def knock_polite(rng):
    """Three calm knocks on the bedroom door (someone at the door by day)."""
    out = np.zeros(samples(1.0))
    for at, strength in ((0.01, 1.0), (0.25, 0.85), (0.47, 0.95)):
        body = _door_body(rng, 0.35)
        dsp.place(out, _knuckle(rng, body, strength), at)
    return dsp.fade(out, 0.001, 0.1)


def _hardware_clack(rng, strength=1.0, pitch=1.0):
    """A latch or bolt knocking in its keeper: small, thick steel parts, so a
    dull clack whose ring is gone in a few tens of milliseconds."""
    freqs = np.array([950, 1480, 2260, 3130, 4170]) * pitch * (1 + 0.05 * rng.standard_normal(5))
    body = dsp.modes(freqs, [0.035, 0.028, 0.02, 0.014, 0.01], [1, 0.8, 0.6, 0.4, 0.3], 0.06,
                     rng.random(5) * 6.28)
    hit = _burst(rng, 0.002, 0.0001, 0.001)
    click = _burst(rng, 0.004, 0.0001, 0.0015, 1500, 9000)
    return strength * (dsp.pad_to(dsp.convolve(hit, body), 0.06) + 0.25 * dsp.pad_to(click, 0.06))


def knock_heavy(rng):
    """The thing at night hammering the door once: a fist blow that booms in
    the hollow door and shakes the latch in its keeper."""
    body = _door_body(rng, 0.6, size=1.25)
    n = samples(0.02)
    push = np.sin(np.pi * np.arange(n) / n) ** 1.5
    hit = push + 0.5 * _burst(rng, 0.02, 0.0005, 0.01, 60, 4000)
    out = np.zeros(samples(1.1))
    dsp.place(out, dsp.convolve(hit, body), 0.005)
    # The frame's thump under it.
    m = samples(0.25)
    t = dsp.timeline(m)
    thump = np.tanh(2.0 * np.sin(dsp.phase_of(70 * (1 + 0.5 * np.exp(-t / 0.015))))) * dsp.envelope(
        m, 0.002, 0.16)
    dsp.place(out, thump, 0.005, 0.5)
    # The latch chatters a few times as the door settles.
    for i in range(4):
        at = 0.02 + 0.045 * i + 0.01 * rng.random()
        dsp.place(out, _hardware_clack(rng, 0.22 * 0.6**i, 0.9 + 0.2 * rng.random()), at)
    return dsp.fade(out, 0.001, 0.15)


def _metal_click(rng, strength=1.0, pitch=1.0):
    """A small steel part clacking against another: bright, fast-dying modes."""
    freqs = np.array([2350, 3710, 5240, 6980, 8820]) * pitch * (1 + 0.03 * rng.standard_normal(5))
    body = dsp.modes(freqs, [0.05, 0.04, 0.03, 0.02, 0.015], [1, 0.8, 0.6, 0.4, 0.3], 0.08)
    hit = _burst(rng, 0.003, 0.0002, 0.0015)
    return strength * dsp.convolve(hit, body)


def door_locked(rng):
    """Someone trying a locked door: the lever handle is pushed down and the
    door jerked a few times; each jerk knocks the bolt against its keeper and
    the door against its frame."""
    out = np.zeros(samples(1.0))
    times = [0.02, 0.17, 0.29, 0.44, 0.56, 0.70]
    for i, at in enumerate(times):
        s = 0.8 + 0.3 * rng.random()
        body = _door_body(rng, 0.25, size=0.9)
        thud = _burst(rng, 0.008, 0.0005, 0.004, 80, 3000)
        dsp.place(out, dsp.convolve(thud, body), at, 0.5 * s)
        dsp.place(out, _hardware_clack(rng, s, 0.85 + 0.3 * rng.random()), at + 0.004)
        dsp.place(out, _hardware_clack(rng, 0.4 * s, 1.2), at + 0.016 + 0.01 * rng.random())
    # The handle's spring creaking under the hand.
    n = samples(0.7)
    t = dsp.timeline(n)
    squeak = np.sin(dsp.phase_of(1350 + 110 * np.sin(2 * np.pi * 7 * t))) * 0.04
    squeak *= dsp.envelope(n, 0.05, 0.6) * (0.5 + 0.5 * np.sin(2 * np.pi * 7.2 * t) ** 2)
    dsp.place(out, squeak, 0.03)
    return dsp.fade(out, 0.001, 0.1)


def _creak(rng, seconds, rate_low, rate_high, body_size=1.0, roughness=0.25, brightness=1.0,
           wander=6):
    """Wood or a hinge under strain: stick-slip friction. The surfaces catch and
    let go in a train of tiny slips whose rate wanders between rate_low and
    rate_high (the creak's pitch) and whose strength follows the pressure; each
    slip rings the body. Gaps where the pressure drops make it stutter."""
    n = samples(seconds)
    rate = rate_low + (rate_high - rate_low) * dsp.smooth_random(rng, n, wander)
    pressure = dsp.smooth_random(rng, n, wander * 2) ** 0.7
    pressure *= np.sin(np.pi * np.linspace(0, 1, n)) ** 0.5
    phase = np.cumsum(rate / RATE)
    slips = np.nonzero(np.diff(np.floor(phase)) > 0)[0]
    train = np.zeros(n)
    for i in slips:
        if rng.random() > 0.25 + 0.9 * pressure[i]:
            continue  # stuck: this slip never happens
        shift = int(rng.integers(0, max(1, int(roughness * RATE / rate[i]))))
        j = min(n - 1, i + shift)
        train[j] += pressure[i] * (0.7 + 0.3 * rng.random())
    freqs = np.array([310, 460, 725, 1020, 1480, 2100, 2900, 3800]) * brightness / body_size
    body = dsp.modes(freqs, [0.05, 0.045, 0.035, 0.03, 0.025, 0.02, 0.015, 0.01],
                     [1, 0.9, 0.8, 0.7, 0.55, 0.4, 0.3, 0.2], 0.1)
    return dsp.convolve(train, body)[:n]


def door_open(rng):
    """The latch is turned, then the door swings open with a long hinge creak."""
    out = np.zeros(samples(2.0))
    dsp.place(out, _metal_click(rng, 0.45, 0.8), 0.02)
    dsp.place(out, _metal_click(rng, 0.3, 1.0), 0.09)
    dsp.place(out, _creak(rng, 1.4, 110, 340, 1.0, 0.12, 1.0, 7), 0.2, 0.9)
    air = dsp.band(rng.standard_normal(samples(1.2)), 80, 600) * dsp.envelope(samples(1.2), 0.4, 0.9)
    dsp.place(out, air, 0.3, 0.08)
    return dsp.fade(out, 0.001, 0.2)


def _unit(x: np.ndarray) -> np.ndarray:
    """x scaled to a peak of 1, so parts can be balanced by their gains."""
    return x / (np.max(np.abs(x)) + 1e-12)


def door_close(rng):
    """The door pushed shut: its hinges groan for most of a second, it meets
    the frame with a heavy thud, the latch falls and chatters in its keeper.
    The groan is held up close to the thud and the thud driven a little, so
    the close carries over the room's tone at night without a sharper attack."""
    out = np.zeros(samples(1.8))
    groan = 0.8
    dsp.place(out, _unit(_creak(rng, groan, 150, 260, 1.0, 0.12, 1.0, 3)), 0.0, 0.65)
    body = _door_body(rng, 0.9)
    n = samples(0.04)
    hit = rng.standard_normal(n) * dsp.envelope(n, 0.001, 0.02)
    hit = dsp.band(hit, 40, 2500)
    hit += 0.6 * np.sin(2 * np.pi * 75 * dsp.timeline(n)) * dsp.envelope(n, 0.002, 0.04)
    thud = dsp.pad_to(dsp.convolve(hit, body), 1.0)
    dsp.place(thud, 0.1 * _unit(_metal_click(rng, 0.8, 0.85)), 0.025)
    dsp.place(thud, 0.06 * _unit(_metal_click(rng, 0.5, 1.1)), 0.05)
    at = groan - 0.03
    dsp.place(out, _unit(thud), at)
    for i in range(6):
        chatter = _unit(_hardware_clack(rng, 1.0, 0.9 + 0.2 * rng.random()))
        dsp.place(out, chatter, at + 0.03 + 0.045 * i + 0.01 * rng.random(), 0.3 * 0.7**i)
    return dsp.fade(dsp.soft_clip(_unit(out), 1.5), 0.005, 0.2)


def wood(rng):
    """A wardrobe door forced open from inside: a long, dry groan of its
    hinges, a wooden knock as it swings against its stop and a smaller one
    as it bounces back."""
    out = np.zeros(samples(1.6))
    groan = 0.9
    dsp.place(out, _unit(_creak(rng, groan, 70, 190, 0.8, 0.3, 0.9, 4)), 0.0)
    body = dsp.modes([180, 395, 610, 980, 1530], [0.15, 0.1, 0.07, 0.05, 0.03],
                     [1, 0.8, 0.6, 0.4, 0.2], 0.4)
    for at, strength in ((groan - 0.07, 0.75), (groan + 0.12, 0.35)):
        knock = dsp.convolve(_burst(rng, 0.015, 0.0005, 0.008, 50, 4000), body)
        dsp.place(out, _unit(knock), at, strength)
    return dsp.fade(dsp.soft_clip(_unit(out), 1.5), 0.005, 0.2)


def _tick(rng, pitch=1.0, strength=1.0):
    """A single soft tap of a small plastic button."""
    freqs = np.array([1800, 2900, 4300, 6100]) * pitch
    body = dsp.modes(freqs, [0.025, 0.018, 0.012, 0.008], [1, 0.7, 0.5, 0.3], 0.05)
    return strength * dsp.convolve(_burst(rng, 0.002, 0.0001, 0.001), body)


def select_floor(rng):
    """Clicking the floor: a soft, low, wooden tap that does not tire the ear."""
    n = samples(0.12)
    t = dsp.timeline(n)
    tone = np.sin(dsp.phase_of(520 * np.exp(-t / 0.03) + 380)) * dsp.envelope(n, 0.001, 0.06)
    body = dsp.modes([640, 1230, 2010], [0.05, 0.03, 0.02], [1, 0.5, 0.3], 0.08)
    tap = dsp.convolve(_burst(rng, 0.004, 0.0002, 0.002, 200, 5000), body)
    out = 0.7 * tone + 0.6 * dsp.pad_to(tap, 0.12)
    return dsp.fade(out, 0.0005, 0.02)


def select_button(rng):
    """Pressing a button or picking an answer: a small glassy chime over a
    click, clear but hushed."""
    n = samples(0.35)
    t = dsp.timeline(n)
    chime = np.zeros(n)
    for f, a in ((1318.5, 1.0), (1318.5 * 2.01, 0.35), (1975.5, 0.45), (1975.5 * 2.76, 0.12)):
        chime += a * np.sin(2 * np.pi * f * t)
    chime *= dsp.envelope(n, 0.002, 0.3, 1.2)
    click = dsp.pad_to(_tick(rng, 1.1, 0.6), 0.35)
    return dsp.fade(0.5 * chime + click, 0.0005, 0.05)


def switch_on(rng):
    """A wall rocker switch: the rocker's snap and the spring's tiny echo."""
    out = np.zeros(samples(0.2))
    dsp.place(out, _tick(rng, 0.8, 1.0), 0.0)
    dsp.place(out, _metal_click(rng, 0.4, 1.4), 0.006)
    plate = dsp.modes([420, 980, 1600], [0.04, 0.03, 0.02], [1, 0.6, 0.3], 0.06)
    dsp.place(out, dsp.convolve(_burst(rng, 0.004, 0.0002, 0.002), plate), 0.004, 0.8)
    dsp.place(out, _tick(rng, 0.95, 0.25), 0.028)
    return dsp.fade(out, 0.0003, 0.04)


def put_down(rng):
    """Setting a small ceramic pot on the desk: a soft thud and a faint clink."""
    out = np.zeros(samples(0.6))
    desk = dsp.modes([150, 230, 410, 690], [0.12, 0.09, 0.06, 0.04], [1, 0.8, 0.5, 0.3], 0.3)
    dsp.place(out, dsp.convolve(_burst(rng, 0.012, 0.002, 0.006, 40, 1500), desk), 0.0, 1.0)
    pot = dsp.modes([1870, 3320, 5110], [0.25, 0.18, 0.1], [1, 0.5, 0.3], 0.3)
    dsp.place(out, dsp.convolve(_burst(rng, 0.002, 0.0001, 0.001), pot), 0.006, 0.25)
    dsp.place(out, dsp.convolve(_burst(rng, 0.006, 0.001, 0.003, 60, 1500), desk), 0.07, 0.3)
    return dsp.fade(out, 0.001, 0.1)


def cloth_rustle(rng, seconds=0.9, moves=((0.0, 0.35, 1.0), (0.3, 0.5, 0.8))):
    """Fabric sliding over fabric: bursts of crackly noise whose grain follows
    how fast the cloth moves."""
    n = samples(seconds)
    out = np.zeros(n)
    for start, length, strength in moves:
        m = samples(length)
        t = np.linspace(0, 1, m)
        speed = np.sin(np.pi * t) ** 1.5 * (0.6 + 0.4 * dsp.smooth_random(rng, m, 8))
        # Fibres catching and letting go give sparse crackles; the sliding
        # itself is a softer hiss under them.
        grains = rng.standard_normal(m) * (rng.random(m) < 0.01 + 0.12 * speed) * 2.5
        hiss = rng.standard_normal(m) * 0.3
        x = (grains + hiss) * speed * strength
        x = dsp.band(x, 1200, 8000, 1) + 0.3 * dsp.band(x, 250, 1200, 1)
        dsp.place(out, x, start)
    return dsp.fade(out, 0.01, 0.05)


def put_off(rng):
    """Slipping off a cardigan: two sweeps of knit sliding off the arms."""
    return cloth_rustle(rng, 1.0, ((0.0, 0.45, 1.0), (0.35, 0.55, 0.85), (0.8, 0.18, 0.4)))


def tighten(rng):
    """Cloth or rope pulled taut: a squeezing creak of fibres that stops short.
    Played over and over at quickening pace, so it is brief."""
    n = samples(0.4)
    out = _creak(rng, 0.32, 260, 520, 0.6, 0.4, 1.6, 3) * 0.9
    fibres = cloth_rustle(rng, 0.3, ((0.0, 0.3, 0.7),))
    out = dsp.pad_to(out, 0.4) + dsp.pad_to(fibres, 0.4)
    t = dsp.timeline(n)
    strain = np.sin(dsp.phase_of(np.linspace(140, 210, n))) * dsp.envelope(n, 0.08, 0.3) * 0.25
    return dsp.fade(out + strain * (t < 0.33), 0.01, 0.06)


def _cracks(rng, seconds, count, low=400, high=7000):
    """Sharp dry fractures scattered over `seconds`."""
    n = samples(seconds)
    out = np.zeros(n)
    for _ in range(count):
        at = rng.random() * seconds * 0.9
        m = samples(0.015)
        c = rng.standard_normal(m) * dsp.envelope(m, 0.0002, 0.004 + 0.008 * rng.random())
        dsp.place(out, c, at, 0.4 + 0.6 * rng.random())
    return dsp.band(out, low, high)


def crush(rng):
    """Something hard giving way under great force: a wet thud, then cracking."""
    out = np.zeros(samples(1.2))
    n = samples(0.3)
    t = dsp.timeline(n)
    thud = np.sin(dsp.phase_of(40 + 70 * np.exp(-t / 0.04))) * dsp.envelope(n, 0.002, 0.25)
    dsp.place(out, thud, 0.0, 1.0)
    dsp.place(out, _cracks(rng, 0.5, 40), 0.01, 1.6)
    wet = dsp.band(rng.standard_normal(samples(0.5)), 150, 1200) * dsp.envelope(samples(0.5), 0.01, 0.4)
    wet *= 0.5 + 0.5 * (rng.random(samples(0.5)) < 0.2)
    dsp.place(out, wet, 0.05, 0.5)
    dsp.place(out, _cracks(rng, 0.4, 12, 300, 4000), 0.45, 0.7)
    return dsp.fade(dsp.soft_clip(out / np.max(np.abs(out)), 1.3), 0.001, 0.2)


def _wet_squelch(rng, seconds, centre):
    n = samples(seconds)
    x = rng.standard_normal(n) * dsp.envelope(n, 0.005, seconds)
    cutoff = centre * (1.6 - 0.8 * np.linspace(0, 1, n))
    return dsp.svf(x, cutoff, 6.0, "band")


def _growl(rng, seconds, pitch=65.0):
    """A throaty rumble: an irregular pulse train from the vocal folds, shaped
    by the wide, low resonances of a big throat."""
    n = samples(seconds)
    rate = pitch * (1 + 0.12 * (dsp.smooth_random(rng, n, 12) - 0.5))
    phase = np.cumsum(rate / RATE)
    pulses = np.zeros(n)
    edges = np.nonzero(np.diff(np.floor(phase)) > 0)[0]
    pulses[edges] = 0.6 + 0.4 * rng.random(len(edges))
    pulses += 0.15 * rng.standard_normal(n) * (rng.random(n) < 0.3)
    throat = dsp.shape(pulses, lambda f: dsp.bandpass_gain(f, 60, 1800, 1)
                       * dsp.peak_gain(f, 320, 120, 6.0) * dsp.peak_gain(f, 780, 200, 3.0))
    return throat / (np.max(np.abs(throat)) + 1e-12)


def eat(rng):
    """Something large tearing into food: uneven bites that crunch and squelch,
    the odd hard crack, and a low growl of pleasure under it all."""
    seconds = 2.4
    out = np.zeros(samples(seconds))
    at = 0.0
    while at < 2.0:
        bite = 0.6 + 0.4 * rng.random()
        dsp.place(out, _cracks(rng, 0.1 + 0.08 * rng.random(), int(rng.integers(4, 14)), 700, 6500),
                  at, 0.8 * bite)
        dsp.place(out, _wet_squelch(rng, 0.12 + 0.1 * rng.random(), 350 + 450 * rng.random()),
                  at + 0.02 + 0.05 * rng.random(), 2.5 * bite)
        if rng.random() < 0.3:
            dsp.place(out, _cracks(rng, 0.04, 3, 300, 3000), at + 0.06, 1.4)
        at += 0.18 + 0.22 * rng.random()
    n = len(out)
    growl = _growl(rng, seconds, 58.0) * dsp.envelope(n, 0.4, 3.0)
    growl *= 0.5 + 0.5 * dsp.smooth_random(rng, n, 8)
    return dsp.fade(out + 0.3 * growl, 0.01, 0.3)


def swallow(rng):
    """A deep gulp: the throat closes, a bolus slides down, a wet release."""
    out = np.zeros(samples(1.1))
    n = samples(0.35)
    t = dsp.timeline(n)
    gulp = np.sin(dsp.phase_of(210 * np.exp(-t / 0.12) + 70)) * dsp.envelope(n, 0.01, 0.3)
    dsp.place(out, gulp, 0.12, 1.0)
    dsp.place(out, _wet_squelch(rng, 0.18, 700), 0.08, 2.0)
    dsp.place(out, _wet_squelch(rng, 0.25, 320), 0.3, 2.5)
    m = samples(0.6)
    slide = dsp.band(rng.standard_normal(m), 60, 400) * dsp.envelope(m, 0.05, 0.5)
    dsp.place(out, slide, 0.35, 0.4)
    return dsp.fade(out, 0.005, 0.2)


def slash(rng):
    """A blade through the air and into flesh: a short swish, then a hard cut
    with a low thwack under it, the tear of the wound and a spatter."""
    out = np.zeros(samples(0.8))
    n = samples(0.07)
    u = np.linspace(0, 1, n)
    swish = rng.standard_normal(n) * u**2
    swish = dsp.svf(swish, 1500 + 6000 * u, 2.5, "band")
    dsp.place(out, swish, 0.0, 0.8)
    hit = 0.07
    # The cut: a crack of broadband noise that starts at once.
    m = samples(0.08)
    crack = dsp.band(rng.standard_normal(m), 400, 14000, 1) * dsp.envelope(m, 0.0003, 0.05)
    dsp.place(out, crack, hit, 1.2)
    # The thwack of the blow in the body, driven so it carries on small speakers.
    m = samples(0.3)
    t = dsp.timeline(m)
    thwack = np.tanh(3.0 * np.sin(dsp.phase_of(48 + 90 * np.exp(-t / 0.025)))) * dsp.envelope(
        m, 0.001, 0.22)
    dsp.place(out, thwack, hit, 0.8)
    # The tear: bright noise that rips in fast pulses.
    m = samples(0.45)
    t = dsp.timeline(m)
    rip = dsp.band(rng.standard_normal(m), 1800, 9000, 2) * dsp.envelope(m, 0.002, 1.5)
    rip *= 0.4 + 0.6 * (np.sin(2 * np.pi * 38 * t) > 0.2)
    dsp.place(out, rip, hit + 0.01, 1.8)
    dsp.place(out, _wet_squelch(rng, 0.45, 600), hit + 0.01, 3.0)
    for i in range(9):
        drop = _wet_squelch(rng, 0.05, 900 + 900 * rng.random())
        dsp.place(out, drop, 0.2 + 0.35 * rng.random(), 1.0 * (1 - i / 12))
    return dsp.fade(dsp.soft_clip(out / np.max(np.abs(out)), 3.0), 0.002, 0.2)


def be_found(rng):
    """The moment she is found: everything at once. A crack and a falling
    sub-bass boom for the hit, a clashing low string cluster for the body and
    a bowed-metal screech on top, all starting in the same few milliseconds."""
    seconds = 2.6
    n = samples(seconds)
    t = dsp.timeline(n)
    stab = np.zeros(n)
    # A cluster of minor seconds and a tritone, in low and middle registers.
    notes = [55.0, 58.3, 77.8, 110.0, 116.5, 155.6, 220.0, 233.1, 311.1]
    for f in notes:
        for detune in (-0.008, 0.0, 0.009):
            ff = f * (1 + detune + 0.002 * rng.standard_normal())
            vib = 1 + 0.006 * np.sin(2 * np.pi * (5.5 + rng.random()) * t + 6.28 * rng.random())
            ph = dsp.phase_of(ff * vib)
            saw = sum(np.sin(k * ph) / k for k in range(1, 12) if k * ff < 10000)
            stab += saw / np.sqrt(f / 55)
    stab = dsp.band(stab, 40, 7000) / np.max(np.abs(stab))
    # It hits at full strength and holds for most of a second before it dies.
    hold = np.where(t < 0.9, 1.0 - 0.35 * t / 0.9, 0.65 * np.exp(-(t - 0.9) / 0.35))
    stab *= dsp.envelope(n, 0.004, 10.0) * hold
    # The hit.
    crack = dsp.band(rng.standard_normal(n), 300, 15000, 1) * dsp.envelope(n, 0.0003, 0.12)
    boom = np.tanh(2.5 * np.sin(dsp.phase_of(34 + 110 * np.exp(-t / 0.05)))) * dsp.envelope(
        n, 0.002, 1.6)
    # Bowed metal: inharmonic partials high up, scraped with noise and shaking.
    screech = np.zeros(n)
    base = 2900 + 700 * np.exp(-t / 0.4) + 80 * np.sin(2 * np.pi * 11 * t)
    for ratio, amp in ((1.0, 1.0), (1.37, 0.7), (1.93, 0.5), (2.61, 0.35)):
        screech += amp * np.sin(dsp.phase_of(base * ratio))
    scrape = dsp.band(rng.standard_normal(n), 2500, 11000, 2)
    screech = (screech / 2.5 + 0.35 * scrape) * dsp.envelope(n, 0.006, 10.0) * hold
    out = 1.0 * stab + 0.55 * boom + 0.8 * crack + 0.7 * screech
    return dsp.fade(dsp.soft_clip(out / np.max(np.abs(out)), 2.2), 0.0005, 0.3)
