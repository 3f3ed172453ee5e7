#!/usr/bin/env python3
"""Writes the game's sound catalogue into content/audio/: the clips as small WAV files (mono,
16-bit, 16000 Hz) and the catalogue "audiodatabase.json" that the game reads at start-up.

The catalogue lists groups of entries. Each entry has its name in the group, its id (the group's
name in capitals, "_", the entry's name) and its clip file. The clips are synthesised: plucked
and bell-like tones with soft envelopes, chords for the jingles, short filtered noise for bumps
and steps, and a seamless looped tune for every music entry. Everything is computed (fixed seeds
for the noise), so running the script again gives the same bytes.

    python3 scripts/audio/generate_clips.py [OUTPUT_FOLDER]
"""

import json
import math
import os
import random
import struct
import sys
import wave

RATE = 16000
TAU = 2 * math.pi


def note(name):
    """Frequency of a note like 'A4', 'C#5' or 'Bb3'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semitone + (octave - 4) * 12) / 12)


# Timbres: the relative strengths of the first harmonics.
TIMBRES = {
    "sine": [1.0],
    "flute": [1.0, 0.25, 0.08],
    "marimba": [1.0, 0.0, 0.0, 0.35, 0.0, 0.0, 0.0, 0.0, 0.0, 0.12],
    "bell": [1.0, 0.45, 0.0, 0.3, 0.0, 0.18],
    "reed": [1.0, 0.6, 0.45, 0.3, 0.2, 0.12],
    "bass": [1.0, 0.5, 0.2],
}


def envelope(t, length, attack, decay, release):
    """The level t seconds into a sound of length seconds: up over attack, then fading away
    exponentially with decay (as a struck or plucked note does) when given, and down to nothing
    over the last release seconds."""
    level = min(1.0, t / attack) if attack > 0 else 1.0
    if decay:
        level *= math.exp(-t / decay)
    left = length - t
    if left < release:
        level *= left / release
    return level


class Track:
    """A mono buffer that tones and noises are added into. A looping track wraps what runs past
    its end round to its start, so the loop joins without a gap or a click."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def put(self, index, value):
        if index >= len(self.samples):
            if not self.loop:
                return
            index %= len(self.samples)
        self.samples[index] += value

    def tone(self, start, length, freq, volume=0.5, timbre="sine", attack=0.005, decay=None, release=0.05,
             freq_end=None, vibrato=0.0, vibrato_depth=0.03):
        """A tone from start for length seconds. decay (seconds) makes it fade away
        exponentially as a struck or plucked note does; release ends it softly."""
        harmonics = TIMBRES[timbre]
        first = int(start * RATE)
        count = int(length * RATE)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            f = freq if freq_end is None else freq * (freq_end / freq) ** (t / length)
            if vibrato:
                f *= 1 + vibrato_depth * math.sin(TAU * vibrato * t)
            phase += f / RATE
            level = envelope(t, length, attack, decay, release)
            value = 0.0
            for k, strength in enumerate(harmonics):
                if strength:
                    value += strength * math.sin(TAU * (k + 1) * phase)
            self.put(first + i, volume * level * value)

    def noise(self, start, length, volume=0.3, seed=1, smooth=0.0, attack=0.002, decay=None, release=0.03):
        """Noise from start on; smooth (0 to 1) takes the top off, darker as it nears 1."""
        rng = random.Random(seed)
        held = 0.0
        first = int(start * RATE)
        count = int(length * RATE)
        for i in range(count):
            t = i / RATE
            held = smooth * held + (1 - smooth) * rng.uniform(-1, 1)
            self.put(first + i, volume * envelope(t, length, attack, decay, release) * held)

    def chord(self, start, length, names, volume=0.3, timbre="bell", decay=0.4, release=0.1, spread=0.0):
        """The notes together, or rolled upwards spread seconds apart."""
        for k, name in enumerate(names):
            self.tone(start + k * spread, length - k * spread, note(name), volume / len(names) ** 0.5, timbre,
                      decay=decay, release=release)

    def write(self, path):
        peak = max(1e-9, max(abs(s) for s in self.samples))
        scale = min(1.0, 0.89 / peak)
        frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in self.samples)
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)


# --- board and animal sounds ----------------------------------------------------------------------

def bump(pitch, seed):
    """An animal running into something: a soft thump with a short burst of dull noise."""
    t = Track(0.3)
    t.tone(0, 0.28, 150 * pitch, 0.8, "sine", attack=0.002, decay=0.07, freq_end=70 * pitch)
    t.noise(0, 0.09, 0.35, seed=seed, smooth=0.8, decay=0.025)
    return t


def munch(seed, pitch):
    """Three crunchy bites."""
    t = Track(0.5)
    for k in range(3):
        t.noise(k * 0.14, 0.08, 0.6, seed=seed + k, smooth=0.45, decay=0.03)
        t.tone(k * 0.14, 0.07, 220 * pitch, 0.25, "sine", decay=0.02, freq_end=160 * pitch)
    return t


def steps(pitch, seed):
    """A few soft hoof steps."""
    t = Track(0.35)
    for k in range(3):
        t.noise(k * 0.1, 0.06, 0.4, seed=seed + k, smooth=0.9, decay=0.02)
        t.tone(k * 0.1, 0.06, 110 * pitch, 0.3, "sine", decay=0.02)
    return t


def moo(pitch):
    t = Track(0.9)
    t.tone(0, 0.85, 130 * pitch, 0.45, "reed", attack=0.12, release=0.3, freq_end=105 * pitch, vibrato=4.5)
    t.tone(0, 0.85, 260 * pitch, 0.08, "sine", attack=0.15, release=0.3, freq_end=210 * pitch)
    return t


def oink(pitch):
    t = Track(0.42)
    for k in range(2):
        t.tone(k * 0.18, 0.14, 330 * pitch, 0.4, "reed", attack=0.01, release=0.05, freq_end=250 * pitch)
        t.noise(k * 0.18, 0.12, 0.08, seed=40 + k, smooth=0.5, release=0.05)
    return t


def neigh(pitch):
    t = Track(0.8)
    t.tone(0, 0.75, 620 * pitch, 0.4, "flute", attack=0.04, release=0.25, freq_end=420 * pitch, vibrato=13,
           vibrato_depth=0.06)
    return t


def key_tap():
    t = Track(0.35)
    t.tone(0, 0.35, note("E6"), 0.4, "bell", decay=0.12)
    t.tone(0.06, 0.29, note("B6"), 0.25, "bell", decay=0.1)
    return t


def lock_open():
    t = Track(0.5)
    t.noise(0, 0.04, 0.5, seed=5, smooth=0.3, decay=0.01)
    t.chord(0.05, 0.45, ["C6", "E6", "G6"], 0.45, "bell", decay=0.15, spread=0.04)
    return t


def door_close():
    t = Track(0.35)
    t.tone(0, 0.33, 95, 0.8, "bass", attack=0.003, decay=0.09, freq_end=60)
    t.noise(0, 0.07, 0.4, seed=7, smooth=0.75, decay=0.02)
    return t


def ufo():
    """A warbling rise."""
    t = Track(0.9)
    phase = 0.0
    for i in range(int(0.88 * RATE)):
        x = i / RATE
        phase += (650 + 250 * math.sin(TAU * 7 * x) + 500 * x) / RATE
        level = min(1.0, x / 0.05) * min(1.0, (0.88 - x) / 0.25)
        t.put(i, 0.35 * level * (math.sin(TAU * phase) + 0.3 * math.sin(2 * TAU * phase)))
    return t


def fireworks():
    t = Track(1.2)
    t.tone(0, 0.35, 300, 0.25, "flute", attack=0.05, release=0.05, freq_end=1400)
    for k in range(8):
        t.noise(0.35 + k * 0.08, 0.12, 0.5 - k * 0.05, seed=20 + k, smooth=0.3, decay=0.03)
    t.chord(0.4, 0.8, ["G6", "C7", "E7"], 0.2, "bell", decay=0.2, spread=0.08)
    return t


def fanfare(sequence, step, final_chord, timbre="marimba", volume=0.5):
    """A short run of notes landing on a held chord."""
    total = step * len(sequence) + 0.7
    t = Track(total)
    for k, name in enumerate(sequence):
        t.tone(k * step, step * 2, note(name), volume, timbre, decay=0.18, release=0.05)
    t.chord(step * len(sequence), 0.7, final_chord, volume, "bell", decay=0.3)
    return t


def sad_fall():
    t = Track(1.25)
    for k, name in enumerate(["G4", "F#4", "F4", "E4"]):
        t.tone(k * 0.2, 0.35 if k < 3 else 0.6, note(name), 0.45, "reed", attack=0.02, release=0.15,
               vibrato=5 if k == 3 else 0)
    return t


def sparkle():
    t = Track(1.0)
    for k, name in enumerate(["C6", "G6", "E6", "C7", "G6", "E7"]):
        t.tone(k * 0.08, 0.5, note(name), 0.35, "bell", decay=0.15)
    t.noise(0, 0.3, 0.08, seed=60, smooth=0.1, decay=0.1)
    return t


def tap():
    t = Track(0.08)
    t.tone(0, 0.08, 1400, 0.5, "marimba", attack=0.001, decay=0.015, release=0.02)
    return t


# --- music loops -----------------------------------------------------------------------------------
# Two bars of 4/4 at 120 beats a minute: sixteen eighth notes, 4 s. Each loop wraps its notes'
# tails round to its start, so it plays on without a seam; the two home layers have the same
# length and play together.

EIGHTH = 0.25
STEPS = 16


def loop_track(voices):
    t = Track(STEPS * EIGHTH, loop=True)
    for timbre, volume, decay, sequence in voices:
        for k, name in enumerate(sequence):
            if name:
                t.tone(k * EIGHTH, EIGHTH * 3, note(name), volume, timbre, attack=0.008, decay=decay, release=0.1)
    return t


def pad_track(t, chords, volume):
    """A soft held chord per half bar."""
    for k, name_set in enumerate(chords):
        for name in name_set:
            t.tone(k * 4 * EIGHTH, 4 * EIGHTH, note(name), volume, "flute", attack=0.15, release=0.3)


def home_music_1():
    # Bass, a soft chord pad and a little counter-tune: C - Am - F - G.
    t = loop_track([
        ("bass", 0.5, 0.3, ["C3", None, "G2", None, "A2", None, "E2", None,
                            "F2", None, "C3", None, "G2", None, "B2", None]),
        ("marimba", 0.18, 0.2, [None, "E4", None, "G4", None, "C5", None, "A4",
                                None, "F4", None, "A4", None, "D5", None, "B4"]),
    ])
    pad_track(t, [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]], 0.05)
    return t


def home_music_2():
    # The tune over the first layer's chords.
    return loop_track([
        ("bell", 0.32, 0.35, ["G5", None, "E5", "G5", "A5", None, "G5", "E5",
                              "F5", None, "A5", "G5", "D5", None, None, None]),
    ])


def gameplay_music(variant):
    if variant == 1:
        # A bouncy tune in A minor: Am - F - C - G.
        bass = ["A2", None, "A2", "E3", "F2", None, "F2", "C3", "C3", None, "C3", "G2", "G2", None, "G2", "D3"]
        lead = ["E5", "C5", "A4", "C5", "F5", "E5", "C5", None, "E5", "G5", "E5", "C5", "D5", "B4", "G4", None]
        chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]]
    else:
        # A lighter one in D major: D - Bm - G - A.
        bass = ["D3", None, "A2", None, "B2", None, "F#2", None, "G2", None, "D3", None, "A2", None, "E3", None]
        lead = ["F#5", "A5", "F#5", "D5", "B4", "D5", "F#5", None, "G5", "B5", "G5", "D5", "E5", "C#5", "A4", None]
        chords = [["D4", "F#4", "A4"], ["B3", "D4", "F#4"], ["G3", "B3", "D4"], ["A3", "C#4", "E4"]]
    t = loop_track([("bass", 0.4, 0.2, bass), ("marimba", 0.28, 0.18, lead)])
    pad_track(t, chords, 0.04)
    return t


# --- the catalogue -----------------------------------------------------------------------------------
# Groups in the order the game indexes them, each with its entries in authoring order.

GROUPS = [
    ("GamePlay_Animal_Cow", [
        ("Collide", lambda: bump(1.0, 3)),
        ("Eat", lambda: munch(100, 1.0)),
        ("Sound_1", lambda: moo(1.0)),
        ("Sound_2", lambda: moo(0.9)),
        ("Sound_3", lambda: moo(1.12)),
        ("Move", lambda: steps(0.9, 11)),
    ]),
    ("GamePlay_Animal_Horse", [
        ("Collide", lambda: bump(1.2, 13)),
        ("Eat", lambda: munch(200, 1.2)),
        ("Sound_1", lambda: neigh(1.0)),
        ("Move", lambda: steps(1.1, 21)),
    ]),
    ("GamePlay_Animal_Pig", [
        ("Collide", lambda: bump(1.45, 23)),
        ("Eat", lambda: munch(300, 1.4)),
        ("Move", lambda: steps(1.3, 31)),
        ("Sound_2", lambda: oink(1.0)),
        ("Sound_3", lambda: oink(0.9)),
        ("Sound_4", lambda: oink(1.1)),
        ("Sound_5", lambda: oink(1.2)),
        ("Sound_6", lambda: oink(0.8)),
    ]),
    ("GamePlay_General", [
        ("KeyTap", key_tap),
        ("LockOpen", lock_open),
        ("DoorClose", door_close),
        ("Win", lambda: fanfare(["C5", "E5", "G5"], 0.12, ["C5", "E5", "G5", "C6"])),
        ("Lose", sad_fall),
        ("UFO", ufo),
        ("Sound_Win_Animal", lambda: fanfare(["G4", "C5", "E5", "G5", "E5"], 0.1, ["G4", "C5", "E5", "C6"],
                                             timbre="bell", volume=0.4)),
        ("Sound_Phao_Hoa", fireworks),
    ]),
    ("GamePlay_Music", [
        ("1", lambda: gameplay_music(1)),
        ("2", lambda: gameplay_music(2)),
    ]),
    ("General", [
        ("Tap", tap),
        ("ChestReached", lambda: fanfare(["E5", "G5"], 0.09, ["E5", "G5", "B5"], timbre="bell", volume=0.4)),
        ("ChestOpen", sparkle),
        ("RewardedItem", lambda: fanfare(["C6"], 0.1, ["C6", "G6"], timbre="bell", volume=0.4)),
    ]),
    ("HomeScene_Music", [
        ("1", home_music_1),
        ("2", home_music_2),
    ]),
]


def combined_id(group_name, audio_name):
    return group_name.upper() + "_" + audio_name


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "audio")
    os.makedirs(folder, exist_ok=True)
    groups = []
    written = 0
    for group_name, entries in GROUPS:
        settings = []
        for audio_name, make in entries:
            audio_id = combined_id(group_name, audio_name)
            make().write(os.path.join(folder, audio_id + ".wav"))
            written += 1
            settings.append({"_audioName": audio_name, "_ID": audio_id, "_audioClip": "audio/" + audio_id + ".wav"})
        groups.append({"_groupName": group_name, "_audioClipSettings": settings})
    with open(os.path.join(folder, "audiodatabase.json"), "w") as out:
        json.dump({"_audioDatabaseByGroups": groups}, out, indent=2)
        out.write("\n")
    print("wrote %d clips and the catalogue to %s" % (written, os.path.normpath(folder)))


if __name__ == "__main__":
    main()
