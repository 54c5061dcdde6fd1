#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/sounds/.

Every sound is made from sine partials, envelopes and seeded noise, so running the script again
writes byte-identical files. All files are mono, 22050 Hz, 8-bit PCM WAV, which keeps the whole set
small enough to commit.

    tools/make_sounds.py            write the files
    tools/make_sounds.py --check    exit non-zero when a file on disk differs from what would be written
"""

import argparse
import math
import pathlib
import random
import sys
import wave

RATE = 22050
OUT_DIR = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"

# Equal-tempered pitches by name, A4 = 440 Hz.
_SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def pitch(name):
    """'C5', 'F#4', 'Bb3' -> frequency in Hz."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    semis = _SEMITONES[letter] + shift + 12 * (octave - 4)
    return 440.0 * 2.0 ** (semis / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(i, n, attack, release):
    """Linear attack, exponential-ish release to zero at the end of n samples."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    remaining = (n - i) / RATE
    r = min(1.0, remaining / release) if release > 0 else 1.0
    return a * r * r


def tone(freq, seconds, partials=((1, 1.0),), attack=0.01, release=0.1, decay=0.0,
         vibrato=0.0, glide_to=None):
    """A note of a few harmonic partials; decay is an exponential fall per second, glide_to an end
    frequency for a pitch sweep."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / max(1, n - 1))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        v = sum(amp * math.sin(k * phase) for k, amp in partials)
        v *= envelope(i, n, attack, release) * math.exp(-decay * t)
        out.append(v)
    return out


def noise(seconds, rng, attack=0.002, release=0.05, decay=0.0, smooth=0.0):
    """Seeded white noise, optionally low-passed by a one-pole filter (smooth 0..1)."""
    n = int(round(seconds * RATE))
    out = []
    last = 0.0
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        last = last * smooth + x * (1.0 - smooth)
        out.append(last * envelope(i, n, attack, release) * math.exp(-decay * i / RATE))
    return out


def mix_into(buf, part, start_seconds, gain=1.0, wrap=False):
    """Adds part into buf from start; with wrap, what runs past the end continues at the start
    (so a loop's last notes ring into its first beat without a seam)."""
    start = int(round(start_seconds * RATE))
    n = len(buf)
    for i, v in enumerate(part):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def normalise(buf, peak=0.85):
    top = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / top for v in buf]


def write_wav(path, samples, rng):
    """8-bit unsigned PCM with seeded triangular dither."""
    frames = bytearray()
    for v in samples:
        d = (rng.random() - rng.random()) / 127.0
        q = int(round((max(-1.0, min(1.0, v + d))) * 127.0)) + 128
        frames.append(max(0, min(255, q)))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# Instruments ------------------------------------------------------------------------------------

BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))
FLUTE = ((1, 1.0), (2, 0.15), (3, 0.05))
PLUCK = ((1, 1.0), (2, 0.4), (3, 0.15))
BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))


def victory():
    """A rising major fanfare ending on a held chord."""
    buf = silence(1.7)
    for k, (name, start, length) in enumerate(
            [("C5", 0.0, 0.16), ("E5", 0.16, 0.16), ("G5", 0.32, 0.16), ("C6", 0.48, 1.1)]):
        mix_into(buf, tone(pitch(name), length, BRASS, attack=0.01, release=0.25 if k == 3 else 0.05,
                           vibrato=0.004 if k == 3 else 0.0), start, 0.6)
    for name in ("C4", "G4", "E5"):
        mix_into(buf, tone(pitch(name), 1.1, FLUTE, attack=0.05, release=0.4), 0.48, 0.3)
    return normalise(buf)


def defeat():
    """A slow falling minor line, the last note sagging."""
    buf = silence(1.8)
    notes = [("G4", 0.0, 0.35), ("Eb4", 0.35, 0.35), ("C4", 0.7, 0.35)]
    for name, start, length in notes:
        mix_into(buf, tone(pitch(name), length, BRASS, attack=0.02, release=0.12), start, 0.6)
    mix_into(buf, tone(pitch("B3"), 0.75, BRASS, attack=0.02, release=0.4, vibrato=0.01,
                       glide_to=pitch("A3")), 1.05, 0.6)
    return normalise(buf)


def wave_horn():
    """Two blasts of a low horn: the monsters are coming."""
    buf = silence(1.3)
    horn = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.3), (6, 0.12))
    mix_into(buf, tone(pitch("D3"), 0.35, horn, attack=0.06, release=0.1, glide_to=pitch("E3")), 0.0)
    mix_into(buf, tone(pitch("E3"), 0.85, horn, attack=0.06, release=0.35, vibrato=0.006), 0.4)
    return normalise(buf)


def plant_dies(rng):
    """A soft crunch falling in pitch."""
    buf = silence(0.42)
    mix_into(buf, noise(0.25, rng, release=0.15, decay=8.0, smooth=0.6), 0.0, 0.5)
    mix_into(buf, tone(pitch("A4"), 0.4, PLUCK, attack=0.005, release=0.2, decay=4.0,
                       glide_to=pitch("A3")), 0.0, 0.7)
    return normalise(buf, 0.8)


def monster_dies(rng):
    """A low wobbling groan with a thud."""
    buf = silence(0.55)
    mix_into(buf, tone(pitch("E3"), 0.55, ((1, 1.0), (2, 0.5), (3, 0.3)), attack=0.01,
                       release=0.25, vibrato=0.05, glide_to=pitch("A2")), 0.0, 0.7)
    mix_into(buf, noise(0.12, rng, release=0.08, decay=20.0, smooth=0.85), 0.0, 0.8)
    return normalise(buf, 0.8)


def button_press():
    """A short bright blip."""
    buf = tone(pitch("E6"), 0.08, BELL, attack=0.002, release=0.06, decay=25.0)
    return normalise(buf, 0.6)


def refused():
    """Two quick low buzzes: the card cannot be paid for."""
    buf = silence(0.22)
    buzz = ((1, 1.0), (2, 0.5), (3, 0.35), (5, 0.15))
    mix_into(buf, tone(pitch("A3"), 0.08, buzz, attack=0.003, release=0.03), 0.0, 0.6)
    mix_into(buf, tone(pitch("F3"), 0.11, buzz, attack=0.003, release=0.05), 0.1, 0.6)
    return normalise(buf, 0.6)


def meadow_music(rng):
    """Eight seconds at 120 beats a minute: C - F - G - C, a flute tune over plucked bass and a
    light shaker. Notes that ring past the end wrap to the start, so the loop has no seam."""
    beat = 0.5
    buf = silence(16 * beat)
    chords = [("C3", "E4", "G4"), ("F3", "A4", "C5"), ("G3", "B4", "D5"), ("C3", "E4", "G4")]
    for bar, (bass, third, fifth) in enumerate(chords):
        t0 = bar * 4 * beat
        for b in range(4):
            root = bass if b % 2 == 0 else bass[0] + str(int(bass[1]) + 1)
            mix_into(buf, tone(pitch(root), 0.45, PLUCK, attack=0.005, release=0.2, decay=3.0),
                     t0 + b * beat, 0.45, wrap=True)
        for b in (1, 3):
            for name in (third, fifth):
                mix_into(buf, tone(pitch(name), 0.25, PLUCK, attack=0.005, release=0.12,
                                   decay=6.0), t0 + b * beat, 0.14, wrap=True)
    melody = [
        ("E5", 0, 1), ("G5", 1, 1), ("C6", 2, 1.5), ("G5", 3.5, 0.5),
        ("A5", 4, 1), ("C6", 5, 0.5), ("A5", 5.5, 0.5), ("F5", 6, 2),
        ("G5", 8, 0.5), ("A5", 8.5, 0.5), ("B5", 9, 1), ("D6", 10, 1), ("B5", 11, 1),
        ("C6", 12, 1), ("G5", 13, 1), ("E5", 14, 1), ("C5", 15, 1),
    ]
    for name, start, length in melody:
        mix_into(buf, tone(pitch(name), length * beat, FLUTE, attack=0.02, release=0.12,
                           vibrato=0.003), start * beat, 0.4, wrap=True)
    for eighth in range(32):
        accent = 0.12 if eighth % 2 == 0 else 0.07
        mix_into(buf, noise(0.05, rng, release=0.04, decay=40.0), eighth * beat / 2, accent,
                 wrap=True)
    return normalise(buf, 0.8)


def sounds():
    """File name -> samples, in a fixed order with one noise generator per file."""
    return {
        "sfx_victory.wav": lambda rng: victory(),
        "sfx_defeat.wav": lambda rng: defeat(),
        "sfx_wave_start.wav": lambda rng: wave_horn(),
        "sfx_plant_dies.wav": plant_dies,
        "sfx_monster_dies.wav": monster_dies,
        "ui_press.wav": lambda rng: button_press(),
        "ui_refused.wav": lambda rng: refused(),
        "music_meadow.wav": meadow_music,
    }


def render(name, make, directory):
    seed = sum(name.encode())  # a fixed seed per file, independent of the order of the others
    samples = make(random.Random(seed))
    path = directory / name
    write_wav(path, samples, random.Random(seed + 1))
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    parser.add_argument("--out", type=pathlib.Path, default=OUT_DIR)
    args = parser.parse_args()

    if args.check:
        import tempfile
        with tempfile.TemporaryDirectory() as tmp:
            stale = []
            for name, make in sounds().items():
                fresh = render(name, make, pathlib.Path(tmp)).read_bytes()
                on_disk = args.out / name
                if not on_disk.exists() or on_disk.read_bytes() != fresh:
                    stale.append(name)
            for name in stale:
                print(f"{args.out / name}: differs from what tools/make_sounds.py writes")
            return 1 if stale else 0

    args.out.mkdir(parents=True, exist_ok=True)
    total = 0
    for name, make in sounds().items():
        path = render(name, make, args.out)
        size = path.stat().st_size
        total += size
        print(f"{path.relative_to(args.out.parent.parent) if args.out == OUT_DIR else path}"
              f"  {size // 1024} KB")
    print(f"total {total // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
