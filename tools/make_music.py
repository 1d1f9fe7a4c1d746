#!/usr/bin/env python3
"""Composes the table's background music as standard MIDI files in sounds/.

Each tune is a small lounge-band arrangement: a chord progression written out
below, voiced for a comping instrument, a bass line that follows it (walking,
two-feel, bossa or waltz), soft drums, and a melody drawn from the chord and
key tones by a seeded random generator, so the files come out identical on
every run. A tune is an intro, the head played through, a second chorus on
another instrument, the head again and a held final chord.

    python3 tools/make_music.py [output-folder]

Only General MIDI programs are used, so any GM sound font plays the files.
"""

import os
import random
import struct
import sys

TICKS = 480  # per quarter note
DRUMS = 9    # the General MIDI percussion channel

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {  # intervals above the root, in the order a pianist voices them
    "maj7": (0, 4, 7, 11), "maj9": (0, 4, 7, 11, 14), "6": (0, 4, 7, 9),
    "m7": (0, 3, 7, 10), "m9": (0, 3, 7, 10, 14), "m6": (0, 3, 7, 9),
    "7": (0, 4, 7, 10), "9": (0, 4, 7, 10, 14), "13": (0, 4, 10, 14, 21),
    "m7b5": (0, 3, 6, 10), "7b9": (0, 4, 7, 10, 13), "": (0, 4, 7), "m": (0, 3, 7),
}
MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10, 11)  # natural minor with the leading tone


def parse_chord(symbol):
    root = NOTE_NAMES[symbol[0]]
    rest = symbol[1:]
    if rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    elif rest.startswith("#"):
        root, rest = root + 1, rest[1:]
    return root % 12, QUALITIES[rest]


# --------------------------------------------------------------------------
# A tune under construction: notes per channel, in beats


class Tune:
    def __init__(self, tempo, beats_per_bar):
        self.tempo = tempo
        self.beats = beats_per_bar
        self.notes = {}     # channel -> [(start beat, length, pitch, velocity)]
        self.programs = {}  # channel -> (program, volume, pan, reverb, chorus)

    def voice(self, channel, program, volume=100, pan=64, reverb=60, chorus=20):
        self.programs[channel] = (program, volume, pan, reverb, chorus)
        self.notes.setdefault(channel, [])

    def add(self, channel, start, length, pitch, velocity):
        pitch = max(0, min(127, pitch))
        velocity = max(1, min(127, int(velocity)))
        self.notes[channel].append((start, length, pitch, velocity))


def swung(beat, swing):
    """Delays an off-beat eighth to the last third of its beat."""
    whole = int(beat)
    if swing and abs(beat - whole - 0.5) < 1e-6:
        return whole + 2.0 / 3.0
    return beat


# --------------------------------------------------------------------------
# Parts


def comp(tune, ch, chords, first_bar, style, rng, low=52):
    """Voices each chord close above `low` and plays it in the style's rhythm."""
    for i, bar in enumerate(chords):
        at = (first_bar + i) * tune.beats
        per = tune.beats / len(bar)
        for j, symbol in enumerate(bar):
            root, shape = parse_chord(symbol)
            base = low + (root - low) % 12
            voicing = sorted(base + iv if iv < 12 else base + iv - 12 for iv in shape[1:])
            voicing = [p if p >= low else p + 12 for p in voicing]
            start = at + j * per
            if style == "pad":
                hits = [(0.0, per)]
            elif style == "swing":
                hits = [(0.0, 0.9), (1.5, 0.4)] if per >= 2 else [(0.0, per * 0.6)]
                if per == 4 and rng.random() < 0.5:
                    hits.append((3.5, 0.4))
            elif style == "bossa":
                pattern = [(0.0, 0.45), (1.5, 0.45), (3.0, 0.45)] if i % 2 == 0 else \
                          [(0.5, 0.45), (2.0, 0.45), (3.5, 0.4)]
                hits = [(s, d) for s, d in pattern if s < per] if per < 4 else pattern
            elif style == "waltz":
                hits = [(1.0, 0.8), (2.0, 0.8)]
            else:  # arpeggio
                hits = []
                step = 0.5
                notes = voicing + [voicing[0] + 12]
                for k in range(int(per / step)):
                    p = notes[k % len(notes)]
                    tune.add(ch, start + k * step, step * 1.8, p, 48 + rng.randint(-6, 6))
            for offset, length in hits:
                s = swung(start + offset, style == "swing")
                vel = 54 + rng.randint(-6, 6)
                for p in voicing:
                    tune.add(ch, s, length, p, vel)


def bass(tune, ch, chords, first_bar, style, rng):
    flat = [(first_bar + i, j, len(bar), s) for i, bar in enumerate(chords)
            for j, s in enumerate(bar)]
    for n, (bar, j, count, symbol) in enumerate(flat):
        root, shape = parse_chord(symbol)
        r = 36 + (root - 36) % 12  # E1 up to D#2
        if r < 40:
            r += 12
        fifth = r + 7 if r + 7 <= 55 else r - 5
        third = r + shape[1]
        per = tune.beats / count
        start = bar * tune.beats + j * per
        nxt = flat[n + 1][3] if n + 1 < len(flat) else symbol
        nroot = parse_chord(nxt)[0]
        target = 36 + (nroot - 36) % 12
        if target < 40:
            target += 12
        vel = 84 + rng.randint(-6, 6)
        if style == "walking":
            line = [r, third if rng.random() < 0.5 else fifth, fifth, target + rng.choice((-1, 1))]
            line = line[:int(per)]
            if per == 2:
                line = [r, target + rng.choice((-1, 1))]
            for k, p in enumerate(line):
                tune.add(ch, start + k, 0.9, p, vel - (6 if k % 2 else 0))
        elif style == "two":
            tune.add(ch, start, min(per, 2) * 0.95, r, vel)
            if per >= 4:
                tune.add(ch, start + 2, 1.9, fifth if rng.random() < 0.7 else third, vel - 6)
        elif style == "bossa":
            for off, length, p in ((0, 1.4, r), (1.5, 0.45, fifth), (2, 1.4, fifth),
                                   (3.5, 0.45, r)):
                if off < per:
                    tune.add(ch, start + off, length, p, vel - (8 if off % 1 else 0))
        elif style == "waltz":
            tune.add(ch, start, 0.95, r, vel)
            tune.add(ch, start + 2, 0.9, fifth, vel - 10)
        else:  # ballad: long roots
            tune.add(ch, start, per * 0.95, r, vel - 6)


def drums(tune, first_bar, bars, style, rng):
    for b in range(first_bar, first_bar + bars):
        at = b * tune.beats
        if style == "swing":
            for beat in range(4):
                tune.add(DRUMS, at + beat, 0.3, 51, 46 + rng.randint(-5, 5))  # ride
                if beat in (1, 3):
                    tune.add(DRUMS, at + beat + 2 / 3, 0.2, 51, 34 + rng.randint(-4, 4))
                    tune.add(DRUMS, at + beat, 0.2, 44, 40)  # pedal hi-hat
            tune.add(DRUMS, at, 0.3, 35, 36)
            if rng.random() < 0.3:
                tune.add(DRUMS, at + 3 + 2 / 3, 0.2, 38, 24)  # a brush accent
        elif style == "bossa":
            for e in range(8):
                tune.add(DRUMS, at + e / 2, 0.2, 42, 34 + (6 if e % 2 == 0 else 0))
            for s in ((0, 1.5, 3) if b % 2 == 0 else (1, 2.5)):
                tune.add(DRUMS, at + s, 0.2, 37, 44)  # side stick
            tune.add(DRUMS, at, 0.3, 35, 44)
            tune.add(DRUMS, at + 2.5, 0.3, 35, 34)
        elif style == "waltz":
            tune.add(DRUMS, at, 0.3, 51, 44)
            tune.add(DRUMS, at + 1, 0.3, 51, 34)
            tune.add(DRUMS, at + 2, 0.3, 51, 36)
            tune.add(DRUMS, at + 1, 0.2, 44, 30)
        elif style == "ballad":
            for beat in range(tune.beats):
                tune.add(DRUMS, at + beat, 0.5, 59, 28 + rng.randint(-3, 3))  # ride 2, soft


def scale_pool(key, minor, chord_root, chord_shape, low, high):
    """The notes a melody may use over a chord: chord tones and the key's tones that do not
    rub a semitone against them."""
    tones = {(chord_root + iv) % 12 for iv in chord_shape}
    key_tones = {(key + d) % 12 for d in (MINOR if minor else MAJOR)}
    allowed = set(tones)
    for t in key_tones:
        if all(min((t - c) % 12, (c - t) % 12) != 1 for c in tones):
            allowed.add(t)
    return [p for p in range(low, high + 1) if p % 12 in allowed], \
           [p for p in range(low, high + 1) if p % 12 in tones]


RHYTHMS_4 = [  # (start, length) within a bar of four beats
    [(0, 1.5), (1.5, 0.5), (2, 2)],
    [(0, 1), (1, 1), (2, 1.5), (3.5, 0.5)],
    [(0.5, 1), (1.5, 0.5), (2, 1), (3, 1)],
    [(0, 3), (3, 0.5), (3.5, 0.5)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 1.5)],
    [(1, 1), (2, 1), (3, 1)],
]
RHYTHMS_4_BUSY = [
    [(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 0.5), (3.5, 0.5)],
    [(0.5, 0.5), (1, 0.5), (1.5, 1), (2.5, 0.5), (3, 1)],
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 0.5), (2.5, 0.5), (3, 1)],
]
RHYTHMS_3 = [
    [(0, 2), (2, 1)], [(0, 1), (1, 1), (2, 1)], [(0, 1.5), (1.5, 0.5), (2, 1)], [(0, 3)],
]


def phrase(tune, chords, key, minor, low, high, rng, busy=False, start_pitch=None):
    """A melody over `chords` (a list of bars): (bar offset, start, length, pitch) tuples."""
    notes = []
    pitch = start_pitch or (low + high) // 2
    bars = len(chords)
    for i, bar in enumerate(chords):
        if tune.beats == 3:
            pool = RHYTHMS_3
        else:
            pool = RHYTHMS_4_BUSY if busy and rng.random() < 0.7 else RHYTHMS_4
        rhythm = rng.choice(pool)
        if i == bars - 1:  # a phrase ends on a long note
            rhythm = [(0, tune.beats - 0.5)]
        elif i % 4 == 3 and not busy:
            rhythm = [(0, 1), (1, tune.beats - 1)] if rng.random() < 0.5 else [(0, tune.beats)]
        for start, length in rhythm:
            idx = min(int(start * len(bar) / tune.beats), len(bar) - 1)
            root, shape = parse_chord(bar[idx])
            scale, chord_tones = scale_pool(key, minor, root, shape, low, high)
            strong = start == int(start) and (int(start) % 2 == 0 or length >= 1.5)
            choices = chord_tones if strong or i == bars - 1 else scale
            if i == bars - 1:
                choices = [p for p in chord_tones if (p - root) % 12 in (0, 4, 3, 7)] or choices
            # A step or a small leap from the last note, drifting back towards the middle.
            drift = 1 if pitch < (low + high) // 2 - 4 else -1 if pitch > (low + high) // 2 + 4 else 0
            want = pitch + rng.choice((-4, -2, -1, 1, 2, 3)) + drift * 2
            pitch = min(choices, key=lambda p: (abs(p - want), rng.random()))
            notes.append((i, start, length, pitch))
    return notes


def play_melody(tune, ch, notes, first_bar, swing, base_vel, rng):
    for bar, start, length, pitch in notes:
        s = swung((first_bar + bar) * tune.beats + start, swing)
        tune.add(ch, s, length * 0.92, pitch, base_vel + rng.randint(-8, 6))


# --------------------------------------------------------------------------
# The tunes


def arrange(spec):
    rng = random.Random(spec["seed"])
    tune = Tune(spec["tempo"], spec["beats"])
    lead, second, comp_ch, pad_ch, bass_ch = 0, 1, 2, 3, 4
    tune.voice(lead, spec["lead"], 100, 70, 70, 20)
    tune.voice(second, spec["second"], 96, 50, 70, 30)
    tune.voice(comp_ch, spec["comp"], 84, 58, 60, 30)
    tune.voice(bass_ch, spec["bass"], 108, 64, 30, 0)
    if spec.get("pad") is not None:
        tune.voice(pad_ch, spec["pad"], 60, 80, 80, 40)
    if spec["drums"]:
        tune.voice(DRUMS, 0, 76, 64, 50, 0)

    sections = spec["form"]  # e.g. "AABA"
    body = [bar for name in sections for bar in spec["sections"][name]]
    intro = spec["intro"]
    key, minor = parse_chord(spec["key"])[0], spec["key"].endswith("m")
    low, high = spec["range"]

    # The head: one phrase per section letter, repeated where the letter repeats.
    themes = {}
    start_pitch = None
    for name in dict.fromkeys(sections):
        themes[name] = phrase(tune, spec["sections"][name], key, minor, low, high, rng,
                              start_pitch=start_pitch)
        start_pitch = themes[name][-1][3]

    def head(first_bar, ch, vel):
        bar = first_bar
        for name in sections:
            play_melody(tune, ch, themes[name], bar, spec["swing"], vel, rng)
            bar += len(spec["sections"][name])

    def chorus(first_bar, melody):
        comp(tune, comp_ch, body, first_bar, spec["comp_style"], rng, spec.get("comp_low", 52))
        if spec.get("pad") is not None:
            comp(tune, pad_ch, body, first_bar, "pad", rng, 55)
        bass(tune, bass_ch, body, first_bar, spec["bass_style"], rng)
        if spec["drums"]:
            drums(tune, first_bar, len(body), spec["drums"], rng)
        melody(first_bar)

    bar = 0
    comp(tune, comp_ch, intro, bar, spec["comp_style"], rng, spec.get("comp_low", 52))
    bass(tune, bass_ch, intro, bar, spec["bass_style"], rng)
    if spec["drums"]:
        drums(tune, bar, len(intro), spec["drums"], rng)
    bar += len(intro)

    for turn in range(spec["choruses"]):
        if turn == 1:
            # The second voice takes a chorus of its own, a little busier.
            def solo(first):
                at = first
                for name in sections:
                    line = phrase(tune, spec["sections"][name], key, minor, low - 3, high - 3,
                                  rng, busy=True)
                    play_melody(tune, second, line, at, spec["swing"], 78, rng)
                    at += len(spec["sections"][name])
            chorus(bar, solo)
        else:
            chorus(bar, lambda first: head(first, lead, 84))
        bar += len(body)

    # A long form comes back for its last sections only.
    if spec.get("outro"):
        out_bars = [b for name in spec["outro"] for b in spec["sections"][name]]
        def head_out(first):
            at = first
            for name in spec["outro"]:
                play_melody(tune, lead, themes[name], at, spec["swing"], 84, rng)
                at += len(spec["sections"][name])
        comp(tune, comp_ch, out_bars, bar, spec["comp_style"], rng, spec.get("comp_low", 52))
        bass(tune, bass_ch, out_bars, bar, spec["bass_style"], rng)
        if spec["drums"]:
            drums(tune, bar, len(out_bars), spec["drums"], rng)
        head_out(bar)
        bar += len(out_bars)

    # The ending: the tonic held with the melody on its root.
    tonic = [[spec["final"]]] * 2
    root, shape = parse_chord(spec["final"])
    end = bar * tune.beats
    for p in sorted(52 + (root - 52) % 12 + iv for iv in shape[1:]):
        tune.add(comp_ch, end, tune.beats * 2, p, 50)
    if spec.get("pad") is not None:
        comp(tune, pad_ch, tonic[:1], bar, "pad", rng, 55)
    r = 36 + (root - 36) % 12
    tune.add(bass_ch, end, tune.beats * 2, r if r >= 40 else r + 12, 80)
    tune.add(lead, end, tune.beats * 2, max(p for p in range(low, high) if p % 12 == root), 72)
    if spec["drums"]:
        tune.add(DRUMS, end, 2, 49 if spec["drums"] != "ballad" else 59, 40)
    return tune


TUNES = [
    {
        "name": "Echoes", "seed": 11, "tempo": 76, "beats": 4, "key": "F", "swing": False,
        "lead": 11, "second": 4, "comp": 4, "pad": 89, "bass": 35,  # vibes, e-piano, pad
        "comp_style": "arpeggio", "bass_style": "ballad", "drums": "ballad",
        "range": (65, 84), "final": "Fmaj9", "choruses": 2, "form": "AB",
        "intro": [["Fmaj7"], ["Bbmaj7"], ["Fmaj7"], ["C9"]],
        "sections": {
            "A": [["Fmaj7"], ["Dm9"], ["Gm7"], ["C9"], ["Am7"], ["D7b9"], ["Gm7"], ["C7"]],
            "B": [["Bbmaj7"], ["Bbm6"], ["Am7"], ["D9"], ["Gm7"], ["C9"], ["Fmaj7"], ["Fmaj7"]],
        },
    },
    {
        "name": "Velvet Lounge", "seed": 23, "tempo": 120, "beats": 4, "key": "Bb", "swing": True,
        "lead": 66, "second": 0, "comp": 0, "pad": None, "bass": 32,  # tenor sax, piano
        "comp_style": "swing", "bass_style": "walking", "drums": "swing",
        "range": (58, 77), "final": "Bb6", "choruses": 2, "form": "AABA", "outro": "BA",
        "intro": [["Cm7", "F7"], ["Bbmaj7", "G7"], ["Cm7", "F7"], ["Bb6"]],
        "sections": {
            "A": [["Bbmaj7"], ["G7"], ["Cm7"], ["F7"], ["Dm7"], ["G7"], ["Cm7", "F7"], ["Bb6"]],
            "B": [["Fm7"], ["Bb7"], ["Ebmaj7"], ["Ebm6"], ["Dm7"], ["G7"], ["Cm7"], ["F7"]],
        },
    },
    {
        "name": "Midnight Felt", "seed": 37, "tempo": 128, "beats": 4, "key": "Dm", "swing": False,
        "lead": 73, "second": 11, "comp": 24, "pad": 48, "bass": 32,  # flute, vibes, nylon
        "comp_style": "bossa", "bass_style": "bossa", "drums": "bossa", "comp_low": 50,
        "range": (64, 84), "final": "Dm9", "choruses": 3, "form": "AB",
        "intro": [["Dm9"], ["Dm9"], ["Em7b5"], ["A7b9"]],
        "sections": {
            "A": [["Dm9"], ["Dm6"], ["Em7b5"], ["A7b9"], ["Dm9"], ["Gm7"], ["C7"], ["Fmaj7"]],
            "B": [["Bbmaj7"], ["Gm7"], ["Em7b5"], ["A7"], ["Dm7"], ["G9"], ["Em7b5"], ["A7b9"]],
        },
    },
    {
        "name": "Silver Dollar", "seed": 41, "tempo": 126, "beats": 4, "key": "Eb", "swing": True,
        "lead": 11, "second": 26, "comp": 26, "pad": None, "bass": 32,  # vibes, jazz guitar
        "comp_style": "swing", "bass_style": "walking", "drums": "swing",
        "range": (63, 82), "final": "Ebmaj9", "choruses": 2, "form": "AABA", "outro": "BA",
        "intro": [["Fm7"], ["Bb7"], ["Ebmaj7"], ["Bb7"]],
        "sections": {
            "A": [["Ebmaj7"], ["Cm7"], ["Fm7"], ["Bb7"], ["Gm7"], ["C7"], ["Fm7", "Bb7"],
                  ["Ebmaj7"]],
            "B": [["Abmaj7"], ["Abm6"], ["Gm7"], ["C7"], ["Fm7"], ["Bb7"], ["Fm7"], ["Bb7"]],
        },
    },
    {
        "name": "Last Call", "seed": 53, "tempo": 66, "beats": 4, "key": "Ab", "swing": False,
        "lead": 59, "second": 71, "comp": 0, "pad": 48, "bass": 32,  # muted trumpet, clarinet
        "comp_style": "arpeggio", "bass_style": "ballad", "drums": "ballad",
        "range": (63, 80), "final": "Abmaj9", "choruses": 2, "form": "AB",
        "intro": [["Abmaj7"], ["Dbmaj7"], ["Abmaj7"], ["Eb9"]],
        "sections": {
            "A": [["Abmaj7"], ["Fm9"], ["Bbm7"], ["Eb7"], ["Cm7"], ["F7b9"], ["Bbm7"], ["Eb9"]],
            "B": [["Dbmaj7"], ["Dbm6"], ["Cm7"], ["F9"], ["Bbm7"], ["Eb9"], ["Abmaj7"], ["Eb7"]],
        },
    },
    {
        "name": "High Roller", "seed": 67, "tempo": 138, "beats": 4, "key": "C", "swing": True,
        "lead": 71, "second": 56, "comp": 17, "pad": None, "bass": 32,  # clarinet, trumpet, organ
        "comp_style": "swing", "bass_style": "walking", "drums": "swing",
        "range": (62, 81), "final": "C6", "choruses": 2, "form": "AABA", "outro": "BA",
        "intro": [["Dm7", "G7"], ["C6", "A7"], ["Dm7", "G7"], ["C6"]],
        "sections": {
            "A": [["C6"], ["A7"], ["Dm7"], ["G7"], ["Em7"], ["A7"], ["Dm7", "G7"], ["C6"]],
            "B": [["E7"], ["E7"], ["A7"], ["A7"], ["D7"], ["D7"], ["Dm7"], ["G7"]],
        },
    },
    {
        "name": "Lucky Seven Waltz", "seed": 79, "tempo": 120, "beats": 3, "key": "G",
        "swing": False, "lead": 0, "second": 11, "comp": 0, "pad": 49, "bass": 32,
        "comp_style": "waltz", "bass_style": "waltz", "drums": "waltz",  # piano, vibes
        "range": (67, 86), "final": "Gmaj7", "choruses": 3, "form": "AB",
        "intro": [["Gmaj7"], ["Em7"], ["Am7"], ["D7"]],
        "sections": {
            "A": [["Gmaj7"], ["Em7"], ["Am7"], ["D7"], ["Bm7"], ["E7"], ["Am7"], ["D7"],
                  ["Gmaj7"], ["G7"], ["Cmaj7"], ["Cm6"], ["Bm7"], ["E7"], ["Am7"], ["D7"]],
            "B": [["Cmaj7"], ["Cm6"], ["Bm7"], ["E7"], ["Am7"], ["D7"], ["Gmaj7"], ["D7"]],
        },
    },
]


# --------------------------------------------------------------------------
# Standard MIDI file writing


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body


def track(events):
    """events: (tick, order, bytes); order sorts note-offs before note-ons at one tick."""
    out = bytearray()
    last = 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        out += varlen(tick - last) + data
        last = tick
    out += varlen(0) + b"\xff\x2f\x00"
    return bytes(out)


def meta_text(kind, text):
    raw = text.encode("ascii")
    return bytes([0xFF, kind]) + varlen(len(raw)) + raw


def to_midi(tune, name):
    tracks = []
    tempo = int(round(60_000_000 / tune.tempo))
    conductor = [
        (0, 0, meta_text(0x03, name)),
        (0, 1, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
        (0, 2, bytes([0xFF, 0x58, 0x04, tune.beats, 2, 24, 8])),
    ]
    tracks.append(track(conductor))
    for ch in sorted(tune.notes):
        program, volume, pan, reverb, chorus = tune.programs[ch]
        ev = [(0, 0, bytes([0xB0 | ch, 7, volume])), (0, 0, bytes([0xB0 | ch, 10, pan])),
              (0, 0, bytes([0xB0 | ch, 91, reverb])), (0, 0, bytes([0xB0 | ch, 93, chorus]))]
        if ch != DRUMS:
            ev.append((0, 1, bytes([0xC0 | ch, program])))
        for start, length, pitch, vel in tune.notes[ch]:
            on = int(round(start * TICKS)) + 1  # after the set-up events at tick 0
            off = max(on + 1, int(round((start + length) * TICKS)))
            ev.append((on, 3, bytes([0x90 | ch, pitch, vel])))
            ev.append((off, 2, bytes([0x80 | ch, pitch, 0])))
        tracks.append(track(ev))
    header = chunk(b"MThd", struct.pack(">HHH", 1, len(tracks), TICKS))
    return header + b"".join(chunk(b"MTrk", t) for t in tracks)


def seconds(tune):
    last = max(s + l for notes in tune.notes.values() for s, l, _, _ in notes)
    return last * 60.0 / tune.tempo


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "sounds")
    os.makedirs(out, exist_ok=True)
    for spec in TUNES:
        tune = arrange(spec)
        path = os.path.join(out, spec["name"] + ".mid")
        with open(path, "wb") as f:
            f.write(to_midi(tune, spec["name"]))
        print(f"{path}: {seconds(tune):.0f} s")


if __name__ == "__main__":
    main()
