#!/usr/bin/env python3
"""Synthesises the table's wave cues into the sounds/ folder.

Every cue is built from shaped noise and soft tones, so the files can be
regenerated at any time and come out identical: each cue draws from its own
random generator with a fixed seed, and changing one cue leaves the others
byte for byte the same.

    python3 tools/make_sounds.py [output-folder]

The table plays these waves synchronously and waits for each to end, so the
card and chip cues are kept short and every file is trimmed of silence.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK_DBFS = -3.0
TWO_PI = 2.0 * math.pi


# --------------------------------------------------------------------------
# Building blocks


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(dest, src, at_seconds, gain=1.0):
    """Adds src into dest starting at a time, growing dest when needed."""
    start = samples(at_seconds)
    end = start + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += v * gain


def white(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def _biquad_coeffs(kind, freq, q):
    w0 = TWO_PI * min(freq, RATE * 0.45) / RATE
    cw = math.cos(w0)
    alpha = math.sin(w0) / (2.0 * q)
    if kind == "bp":  # 0 dB at the centre
        b = (alpha, 0.0, -alpha)
    elif kind == "lp":
        b = ((1.0 - cw) / 2.0, 1.0 - cw, (1.0 - cw) / 2.0)
    elif kind == "hp":
        b = ((1.0 + cw) / 2.0, -(1.0 + cw), (1.0 + cw) / 2.0)
    else:
        raise ValueError(kind)
    a0 = 1.0 + alpha
    return (b[0] / a0, b[1] / a0, b[2] / a0, -2.0 * cw / a0, (1.0 - alpha) / a0)


def biquad(x, kind, freq, q=0.707):
    """RBJ biquad; freq may be a number or a function of time in seconds
    (a sweep), in which case the coefficients follow it every few samples."""
    sweep = callable(freq)
    b0, b1, b2, a1, a2 = _biquad_coeffs(kind, freq(0.0) if sweep else freq, q)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        if sweep and i % 16 == 0:
            b0, b1, b2, a1, a2 = _biquad_coeffs(kind, freq(i / RATE), q)
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def envelope(n, attack, decay, hold=0.0):
    """Raised-cosine attack, optional hold, then exponential decay (time
    constant `decay` in seconds)."""
    na = max(1, samples(attack))
    nh = samples(hold)
    env = [0.0] * n
    for i in range(n):
        if i < na:
            env[i] = 0.5 - 0.5 * math.cos(math.pi * i / na)
        elif i < na + nh:
            env[i] = 1.0
        else:
            env[i] = math.exp(-(i - na - nh) / (decay * RATE))
    return env


def shaped(x, env):
    return [a * b for a, b in zip(x, env)]


def noise_burst(rng, length, kind, freq, q, attack, decay, hold=0.0):
    """A filtered noise burst: the basic papery sound of a card."""
    n = samples(length)
    raw = biquad(white(rng, length), kind, freq, q)
    return shaped(raw, envelope(n, attack, decay, hold))


def partial(freq, length, attack, decay, phase=0.0, bend=None):
    """One sine partial; bend(t) gives a pitch factor for glides."""
    n = samples(length)
    env = envelope(n, attack, decay)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        f = freq * (bend(i / RATE) if bend else 1.0)
        out[i] = math.sin(ph) * env[i]
        ph += TWO_PI * f / RATE
    return out


def soft_tone(freq, length, attack, decay, harmonics, bend=None):
    """A soft tone built from a few harmonics; harmonics is a list of
    (multiple, level, decay factor) so upper partials can fade sooner."""
    out = [0.0] * samples(length)
    for mult, level, decay_factor in harmonics:
        if freq * mult >= RATE * 0.45:
            continue
        p = partial(freq * mult, length, attack, decay * decay_factor, bend=bend)
        for i, v in enumerate(p):
            out[i] += v * level
    return out


def room(x, taps, tone=3000.0, tail=0.2):
    """A short reverb tail from a few delayed, darkened copies."""
    wet = biquad(x, "lp", tone, 0.6)
    out = list(x) + [0.0] * samples(tail)
    for delay, gain in taps:
        d = samples(delay)
        for i, v in enumerate(wet):
            if i + d < len(out):
                out[i + d] += v * gain
    return out


# --------------------------------------------------------------------------
# Finishing: DC removal, trimming, level and fades


def dc_block(x, r=0.995):
    out = [0.0] * len(x)
    px = py = 0.0
    for i, v in enumerate(x):
        py = v - px + r * py
        px = v
        out[i] = py
    mean = sum(out) / len(out)
    return [v - mean for v in out]


def finish(x, fade_in=0.0015, fade_out=0.012, trim_db=-54.0, max_len=None):
    x = dc_block(x)
    peak = max(abs(v) for v in x)
    floor = peak * 10.0 ** (trim_db / 20.0)
    first = next(i for i, v in enumerate(x) if abs(v) > floor)
    last = len(x) - next(i for i, v in enumerate(reversed(x)) if abs(v) > floor)
    x = x[first:last]
    if max_len is not None:
        x = x[: samples(max_len)]
    n_in, n_out = samples(fade_in), samples(fade_out)
    for i in range(min(n_in, len(x))):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(x))):
        x[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    x[0] = x[-1] = 0.0
    gain = 10.0 ** (PEAK_DBFS / 20.0) / max(abs(v) for v in x)
    return [v * gain for v in x]


def write_wav(path, x):
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0))))) for v in x
    )
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# --------------------------------------------------------------------------
# The cues


def card_place():
    """A card sliding in and settling on the felt: a brief rising whoosh
    followed by a soft, damped papery slap."""
    rng = random.Random(1101)
    out = []
    swoosh_len = 0.045
    swoosh = biquad(
        white(rng, swoosh_len), "bp", lambda t: 1400.0 + 1800.0 * t / swoosh_len, 0.9
    )
    n = len(swoosh)
    mix_into(out, [v * (i / n) ** 2 for i, v in enumerate(swoosh)], 0.0, 0.4)
    slap_at = swoosh_len - 0.002
    mix_into(out, noise_burst(rng, 0.14, "bp", 1900.0, 0.7, 0.0012, 0.019), slap_at)
    mix_into(out, noise_burst(rng, 0.09, "lp", 800.0, 0.7, 0.0015, 0.010), slap_at, 0.45)
    mix_into(out, partial(150.0, 0.06, 0.002, 0.010), slap_at, 0.10)
    out = biquad(out, "lp", 6500.0, 0.707)  # felt swallows the top end
    return finish(out, trim_db=-50.0, max_len=0.150)


def card_flip():
    """The hole card turned over: a crisp edge snap, a quick flap of air,
    and a light tap as it lands face up."""
    rng = random.Random(2202)
    out = []
    mix_into(out, noise_burst(rng, 0.03, "hp", 3200.0, 0.8, 0.0005, 0.003), 0.0, 0.55)
    mix_into(out, noise_burst(rng, 0.04, "bp", 5200.0, 2.0, 0.0005, 0.004), 0.0, 0.45)
    flap_len = 0.104
    flap = biquad(
        white(rng, flap_len), "bp", lambda t: 3000.0 - 1500.0 * t / flap_len, 1.1
    )
    n = len(flap)
    flap = [v * math.sin(math.pi * i / n) ** 2 for i, v in enumerate(flap)]
    mix_into(out, flap, 0.004, 0.34)
    mix_into(out, noise_burst(rng, 0.06, "bp", 2100.0, 0.9, 0.0008, 0.010), 0.104, 0.5)
    mix_into(out, partial(190.0, 0.04, 0.0015, 0.007), 0.104, 0.08)
    out = biquad(out, "lp", 8500.0, 0.707)  # crisp, but no hiss on top
    return finish(out, fade_in=0.0008, trim_db=-50.0, max_len=0.155)


def card_shuffle():
    """A riffle of the shoe: a train of quick card flicks whose pace and
    pitch speed up and then settle, over a faint rustle, closed by the two
    halves squaring up."""
    rng = random.Random(3303)
    riffle_end = 1.03
    out = silence(1.25)

    # Flick times: slow at the thumb's first release, fast in the middle,
    # easing off as the last cards drop.
    def interval(u):
        if u < 0.3:
            base = 0.030 - (0.030 - 0.012) * (u / 0.3)
        elif u < 0.8:
            base = 0.012 + 0.004 * (u - 0.3) / 0.5
        else:
            base = 0.016 + 0.012 * (u - 0.8) / 0.2
        return base * rng.uniform(0.78, 1.22)

    times = []
    t = 0.02
    while t < riffle_end:
        times.append(t)
        t += interval(t / riffle_end)

    for t in times:
        u = t / riffle_end
        pitch = 1800.0 + 2000.0 * min(1.0, u / 0.35) - 500.0 * max(0.0, u - 0.35)
        centre = pitch * rng.uniform(0.85, 1.18)
        level = min(1.0, 0.35 + u * 3.0) * rng.uniform(0.6, 1.0)
        flick = noise_burst(
            rng, 0.022, "bp", centre, rng.uniform(1.4, 2.4), 0.0004, rng.uniform(0.0025, 0.0045)
        )
        body = noise_burst(rng, 0.03, "bp", centre * 0.42, 1.2, 0.0006, 0.006)
        mix_into(out, flick, t, level)
        mix_into(out, body, t, level * 0.35)

    # The rustle of cards rubbing, following the density of the riffle.
    bed = biquad(white(rng, riffle_end + 0.04), "bp", 2600.0, 0.7)
    for i in range(len(bed)):
        u = i / len(bed)
        bed[i] *= 0.10 * math.sin(math.pi * u) ** 0.7
    mix_into(out, bed, 0.02)

    # Squaring up: a short whoosh as the halves slide together, then a tap.
    sq_len = 0.13
    sq = biquad(white(rng, sq_len), "bp", lambda tt: 1700.0 - 800.0 * tt / sq_len, 0.9)
    n = len(sq)
    sq = [v * math.sin(math.pi * i / n) ** 1.5 for i, v in enumerate(sq)]
    mix_into(out, sq, riffle_end, 0.30)
    tap_at = riffle_end + 0.11
    mix_into(out, noise_burst(rng, 0.1, "bp", 1600.0, 0.8, 0.0012, 0.015), tap_at, 0.65)
    mix_into(out, noise_burst(rng, 0.08, "lp", 600.0, 0.7, 0.0015, 0.009), tap_at, 0.4)
    out = biquad(out, "lp", 7500.0, 0.707)
    return finish(out, trim_db=-50.0, max_len=1.22)


# Plate-like mode ratios of a small clay chip; they are not harmonic, which is
# what keeps the click from sounding like a beep.
CHIP_MODES = [(1.00, 1.00, 0.040), (1.47, 0.70, 0.028), (2.09, 0.45, 0.018),
              (2.56, 0.32, 0.013), (2.93, 0.22, 0.009)]


def chip_click(rng, base, strength):
    out = []
    mix_into(out, noise_burst(rng, 0.02, "hp", 2500.0, 0.8, 0.0002, 0.0012), 0.0, 0.9)
    mix_into(out, noise_burst(rng, 0.03, "bp", 1000.0, 1.0, 0.0003, 0.004), 0.0, 0.35)
    # The struck chip and the one beneath it ring at slightly different pitches.
    for f0, level in ((base, 0.55), (base * rng.uniform(1.05, 1.08), 0.30)):
        for ratio, amp, decay in CHIP_MODES:
            f = f0 * ratio
            if f > RATE * 0.43:
                continue
            p = partial(f, 0.2, 0.0003, decay * rng.uniform(0.85, 1.15),
                        phase=rng.uniform(0.0, TWO_PI))
            mix_into(out, p, 0.0, amp * level)
    return [v * strength for v in out]


def chips():
    """Chips set on a stack: three bright clicks, each with a short ring."""
    rng = random.Random(4404)
    out = []
    for at, strength in ((0.0, 0.85), (0.075, 1.0), (0.14, 0.55)):
        at += rng.uniform(-0.006, 0.006) if at else 0.0
        base = rng.uniform(2700.0, 3300.0)
        mix_into(out, chip_click(rng, base, strength), at)
    out = room(out, [(0.011, 0.18), (0.019, 0.12), (0.029, 0.08)], tone=5000.0, tail=0.05)
    return finish(out, fade_in=0.0005, fade_out=0.02, trim_db=-50.0, max_len=0.36)


def note(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# A warm sine with a touch of its second and third harmonics.
SOFT = [(1, 1.0, 1.0), (2, 0.22, 0.6), (3, 0.06, 0.4)]
# Triangle-like: odd harmonics only, falling off fast; mellow for losing.
MELLOW = [(1, 1.0, 1.0), (2, 0.08, 0.7), (3, 0.11, 0.6), (5, 0.04, 0.5)]

REVERB = [(0.031, 0.30), (0.047, 0.24), (0.071, 0.18), (0.097, 0.13), (0.131, 0.09),
          (0.173, 0.06)]


def win():
    """A bright rising major arpeggio ending on the octave."""
    out = []
    steps = [(72, 0.000, 0.11), (76, 0.085, 0.11), (79, 0.170, 0.12), (84, 0.255, 0.17)]
    for midi, at, decay in steps:
        tone = soft_tone(note(midi), 0.7, 0.006, decay, SOFT)
        mix_into(out, tone, at, 1.0 if midi < 84 else 1.15)
    out = room(out, REVERB, tone=3500.0, tail=0.2)
    return finish(out, fade_in=0.003, fade_out=0.12, trim_db=-48.0, max_len=0.92)


def lose():
    """A gentle falling minor phrase whose last note sags a little."""
    out = []
    steps = [(67, 0.00, 0.14), (63, 0.20, 0.14), (60, 0.40, 0.22)]
    for midi, at, decay in steps:
        sag = None
        if midi == 60:
            sag = lambda t: 2.0 ** (-0.35 * min(t, 0.4) / 0.4 / 12.0)  # noqa: E731
        tone = soft_tone(note(midi), 0.6, 0.018, decay, MELLOW, bend=sag)
        mix_into(out, tone, at)
    out = biquad(out, "lp", 2500.0, 0.6)
    out = room(out, REVERB, tone=2200.0, tail=0.2)
    return finish(out, fade_in=0.004, fade_out=0.14, trim_db=-48.0, max_len=0.95)


def err():
    """A soft, low 'uh-uh': two short hummed buzzes, the second lower."""
    rng = random.Random(7707)
    out = []
    buzz_harmonics = [(k, 1.0 / k, 1.0) for k in range(1, 13)]
    for freq, at, length, level in ((196.0, 0.0, 0.14, 1.0), (165.0, 0.2, 0.17, 0.9)):
        n = samples(length)
        tone = [0.0] * n
        for mult, amp, _ in buzz_harmonics:
            f = freq * mult
            if f > 2600.0:
                break
            ph = rng.uniform(0.0, TWO_PI)
            for i in range(n):
                tone[i] += amp * math.sin(ph)
                # A slight wobble keeps the hum from sounding machine-made.
                ph += TWO_PI * f * (1.0 + 0.004 * math.sin(TWO_PI * 5.5 * i / RATE)) / RATE
        # Shape like a hummed vowel: formants near an 'uh' rather than a raw buzz.
        voiced = [a + 0.6 * b + 0.25 * c for a, b, c in zip(
            biquad(tone, "lp", 500.0, 0.7),
            biquad(tone, "bp", 650.0, 2.5),
            biquad(tone, "bp", 1200.0, 3.0))]
        na, nr = samples(0.022), samples(0.05)
        for i in range(n):
            g = 1.0
            if i < na:
                g = 0.5 - 0.5 * math.cos(math.pi * i / na)
            elif i >= n - nr:
                g = 0.5 + 0.5 * math.cos(math.pi * (i - (n - nr)) / nr)
            voiced[i] *= g * level
        mix_into(out, voiced, at)
    out = room(out, [(0.023, 0.16), (0.041, 0.10), (0.063, 0.06)], tone=1500.0, tail=0.05)
    return finish(out, fade_in=0.004, fade_out=0.03, trim_db=-48.0, max_len=0.42)


CUES = [
    ("cardplac.wav", card_place),
    ("cardshuf.wav", card_shuffle),
    ("cardflip.wav", card_flip),
    ("chips.wav", chips),
    ("win.wav", win),
    ("Lose.wav", lose),
    ("err.wav", err),
]


# The tones carry more energy than the card sounds at the same peak: they sit lower, so a win
# does not shout over the cards.
TRIM_DB = {"win.wav": -4.0, "Lose.wav": -5.0, "err.wav": -5.0}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, os.pardir, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in CUES:
        gain = 10.0 ** (TRIM_DB.get(name, 0.0) / 20.0)
        data = [v * gain for v in make()]
        write_wav(os.path.join(folder, name), data)
        print("%-13s %6.3f s" % (name, len(data) / RATE))


if __name__ == "__main__":
    main()
