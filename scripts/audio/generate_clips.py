#!/usr/bin/env python3
"""Writes the game's sounds as small WAV files (mono, 16-bit, 22050 Hz) into content/audio/.

One file per audio id, named "<ID>.wav": short synthesised tones for the sound effects and
seamless loops for the home and gameplay music. Everything is computed (a fixed seed for the
noise), so running the script again gives the same bytes.

    python3 scripts/audio/generate_clips.py [OUTPUT_FOLDER]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def note(name):
    """Frequency of a note like 'A4' or 'C#5'."""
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


def wave_value(shape, phase):
    phase %= 1.0
    if shape == "sine":
        return math.sin(TAU * phase)
    if shape == "square":
        return 1.0 if phase < 0.5 else -1.0
    if shape == "triangle":
        return 4 * phase - 1 if phase < 0.5 else 3 - 4 * phase
    if shape == "saw":
        return 2 * phase - 1
    raise ValueError(shape)


def envelope(t, length, attack, release):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


class Track:
    """A mono buffer that tones and noises are added into."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(round(seconds * RATE))

    def add(self, start, length, attack, release, value):
        """Adds value(t) under an envelope from start on, t counting seconds from start."""
        first = int(start * RATE)
        for i in range(int(length * RATE)):
            index = first + i
            if index >= len(self.samples):
                break
            t = i / RATE
            self.samples[index] += envelope(t, length, attack, release) * value(t)

    def tone(self, start, length, freq, volume=0.5, shape="sine", freq_end=None, vibrato=0.0,
             attack=0.005, release=0.05):
        phase = [0.0]

        def value(t):
            f = freq if freq_end is None else freq + (freq_end - freq) * (t / length)
            if vibrato:
                f *= 1 + 0.03 * math.sin(TAU * vibrato * t)
            phase[0] += f / RATE
            return volume * wave_value(shape, phase[0])

        self.add(start, length, attack, release, value)

    def noise(self, start, length, volume=0.3, seed=1, smooth=0.0, attack=0.002, release=0.05):
        rng = random.Random(seed)
        held = [0.0]

        def value(_t):
            held[0] = smooth * held[0] + (1 - smooth) * rng.uniform(-1, 1)
            return volume * held[0]

        self.add(start, length, attack, release, value)

    def write(self, path):
        peak = max(1e-9, max(abs(s) for s in self.samples))
        scale = min(1.0, 0.89 / peak)
        frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in self.samples)
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)


# --- sound effects ------------------------------------------------------------------------------

def collide(pitch):
    t = Track(0.3)
    t.tone(0, 0.25, 110 * pitch, 0.7, "sine", freq_end=60 * pitch, release=0.15)
    t.noise(0, 0.08, 0.4, seed=3, smooth=0.6)
    return t


def eat(seed):
    t = Track(0.45)
    for k in range(3):
        t.noise(k * 0.13, 0.07, 0.5, seed=seed + k, smooth=0.3, release=0.04)
    return t


def move(pitch):
    t = Track(0.3)
    t.noise(0, 0.28, 0.35, seed=11, smooth=0.85, attack=0.1, release=0.15)
    t.tone(0, 0.28, 300 * pitch, 0.12, "sine", freq_end=500 * pitch, attack=0.05, release=0.15)
    return t


def moo(pitch):
    t = Track(0.9)
    t.tone(0, 0.85, 120 * pitch, 0.5, "saw", freq_end=100 * pitch, vibrato=5, attack=0.1, release=0.3)
    t.tone(0, 0.85, 240 * pitch, 0.15, "sine", freq_end=200 * pitch, attack=0.1, release=0.3)
    return t


def oink(pitch):
    t = Track(0.45)
    for k in range(2):
        t.tone(k * 0.2, 0.15, 320 * pitch, 0.45, "square", freq_end=220 * pitch, release=0.05)
    return t


def neigh(pitch):
    t = Track(0.8)
    t.tone(0, 0.75, 700 * pitch, 0.45, "triangle", freq_end=450 * pitch, vibrato=14, attack=0.05, release=0.25)
    return t


def ding(freq, length=0.25, volume=0.5):
    t = Track(length)
    t.tone(0, length, freq, volume, "sine", release=length * 0.8)
    t.tone(0, length, freq * 2, volume * 0.3, "sine", release=length * 0.6)
    return t


def notes(sequence, step, length=None, shape="triangle", volume=0.45, tail=0.2):
    total = step * len(sequence) + tail
    t = Track(total)
    for k, name in enumerate(sequence):
        if name:
            t.tone(k * step, length or step * 1.5, note(name), volume, shape, release=0.1)
    return t


def lock_open():
    t = Track(0.4)
    t.noise(0, 0.03, 0.5, seed=5)
    t.tone(0.05, 0.3, note("E6"), 0.4, "sine", release=0.25)
    t.tone(0.12, 0.25, note("B6"), 0.3, "sine", release=0.2)
    return t


def door_close():
    t = Track(0.35)
    t.tone(0, 0.3, 90, 0.7, "square", freq_end=55, release=0.2)
    t.noise(0, 0.05, 0.5, seed=7, smooth=0.5)
    return t


def ufo():
    t = Track(0.9)
    phase = [0.0]

    def warble(x):
        phase[0] += (700 + 300 * math.sin(TAU * 6 * x) + 400 * x) / RATE
        return 0.4 * math.sin(TAU * phase[0])

    t.add(0, 0.85, 0.05, 0.2, warble)
    return t


def fireworks():
    t = Track(1.2)
    t.tone(0, 0.35, 300, 0.3, "sine", freq_end=1200, attack=0.05, release=0.05)
    for k in range(10):
        t.noise(0.35 + k * 0.07, 0.05, 0.45 - k * 0.03, seed=20 + k, smooth=0.2, release=0.03)
    return t


def sparkle():
    t = Track(0.9)
    for k, name in enumerate(["C6", "G6", "E6", "C7", "G6", "E7"]):
        t.tone(k * 0.1, 0.35, note(name), 0.3, "sine", release=0.3)
    return t


def tap():
    t = Track(0.07)
    t.tone(0, 0.06, 1800, 0.5, "sine", freq_end=1200, attack=0.001, release=0.05)
    return t


# --- music loops ----------------------------------------------------------------------------------
# Eight beats at 120 beats a minute: 4 seconds, every note ending inside the loop, so the loop
# joins without a click.

BEAT = 0.5


def loop_track(voices):
    t = Track(8 * BEAT)
    for shape, volume, sequence in voices:
        for k, name in enumerate(sequence):
            if name:
                t.tone(k * BEAT, BEAT * 0.95, note(name), volume, shape, attack=0.01, release=0.15)
    return t


def home_music_1():
    # Bass and chords.
    bass = ["C3", "C3", "A2", "A2", "F2", "F2", "G2", "G2"]
    chord_low = ["E4", "E4", "C4", "C4", "A3", "A3", "B3", "B3"]
    chord_high = ["G4", "G4", "E4", "E4", "C4", "C4", "D4", "D4"]
    return loop_track([("triangle", 0.35, bass), ("sine", 0.15, chord_low), ("sine", 0.15, chord_high)])


def home_music_2():
    # The melody over the same chords; it plays together with the first loop.
    melody = ["G5", "E5", "A5", "G5", "F5", "A5", "G5", None]
    return loop_track([("triangle", 0.25, melody)])


def gameplay_music(variant):
    if variant == 1:
        bass = ["A2", "E3", "A2", "E3", "D3", "A3", "E3", "B2"]
        lead = ["A4", "C5", "E5", "C5", "D5", "F5", "E5", "B4"]
    else:
        bass = ["D3", "A3", "F3", "A3", "G3", "D3", "A2", "E3"]
        lead = ["F4", "A4", "D5", "A4", "B4", "D5", "C#5", "E5"]
    return loop_track([("square", 0.12, bass), ("triangle", 0.22, lead)])


def clips():
    return {
        "GAMEPLAY_ANIMAL_COW_Collide": collide(1.0),
        "GAMEPLAY_ANIMAL_COW_Eat": eat(100),
        "GAMEPLAY_ANIMAL_COW_Sound_1": moo(1.0),
        "GAMEPLAY_ANIMAL_COW_Sound_2": moo(0.9),
        "GAMEPLAY_ANIMAL_COW_Sound_3": moo(1.12),
        "GAMEPLAY_ANIMAL_COW_Move": move(0.8),
        "GAMEPLAY_ANIMAL_HORSE_Collide": collide(1.2),
        "GAMEPLAY_ANIMAL_HORSE_Eat": eat(200),
        "GAMEPLAY_ANIMAL_HORSE_Sound_1": neigh(1.0),
        "GAMEPLAY_ANIMAL_HORSE_Move": move(1.0),
        "GAMEPLAY_ANIMAL_PIG_Collide": collide(1.5),
        "GAMEPLAY_ANIMAL_PIG_Eat": eat(300),
        "GAMEPLAY_ANIMAL_PIG_Move": move(1.3),
        "GAMEPLAY_ANIMAL_PIG_Sound_2": oink(1.0),
        "GAMEPLAY_ANIMAL_PIG_Sound_3": oink(0.9),
        "GAMEPLAY_ANIMAL_PIG_Sound_4": oink(1.1),
        "GAMEPLAY_ANIMAL_PIG_Sound_5": oink(1.2),
        "GAMEPLAY_ANIMAL_PIG_Sound_6": oink(0.8),
        "GAMEPLAY_GENERAL_KeyTap": ding(note("E6"), 0.2),
        "GAMEPLAY_GENERAL_LockOpen": lock_open(),
        "GAMEPLAY_GENERAL_DoorClose": door_close(),
        "GAMEPLAY_GENERAL_Win": notes(["C5", "E5", "G5", "C6"], 0.15, shape="triangle"),
        "GAMEPLAY_GENERAL_Lose": notes(["G4", "F4", "D4", "C4"], 0.2, shape="triangle"),
        "GAMEPLAY_GENERAL_UFO": ufo(),
        "GAMEPLAY_GENERAL_Sound_Win_Animal": notes(["G4", "C5", "E5", "G5", "E5", "C6"], 0.12, shape="square",
                                                   volume=0.25),
        "GAMEPLAY_GENERAL_Sound_Phao_Hoa": fireworks(),
        "GAMEPLAY_MUSIC_1": gameplay_music(1),
        "GAMEPLAY_MUSIC_2": gameplay_music(2),
        "GENERAL_Tap": tap(),
        "GENERAL_ChestReached": notes(["E5", "G5", "B5"], 0.1, shape="sine"),
        "GENERAL_ChestOpen": sparkle(),
        "GENERAL_RewardedItem": notes(["C6", "G6"], 0.12, shape="sine"),
        "HOMESCENE_MUSIC_1": home_music_1(),
        "HOMESCENE_MUSIC_2": home_music_2(),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "audio")
    os.makedirs(folder, exist_ok=True)
    table = clips()
    for audio_id, track in sorted(table.items()):
        track.write(os.path.join(folder, audio_id + ".wav"))
    print("wrote %d clips to %s" % (len(table), os.path.normpath(folder)))


if __name__ == "__main__":
    main()
