#!/usr/bin/env python3
"""Makes the farm's cue samples and its three music tracks into assets/audio.

Everything is synthesised here (plain Python, no third-party modules) and finished with sox: filters,
a little room reverb, level and the Ogg Vorbis encoding of the music. The output is deterministic for a
given sox, so running it again changes nothing that matters. Needs `sox` with `libsox-fmt-all` (or at
least its Ogg Vorbis format); the game itself only needs the committed files.

    tools/audio/make_sounds.py [output folder, default assets/audio]

Cues are short, soft and low in the high register so that a burst of them stays pleasant. The music is
calm pentatonic writing on a mellow electric-piano voice over slow pads; each track is rendered a little
longer than its loop, and its tail (notes and reverb ringing on) is mixed back onto its start, so the
loop seam has no click and no gap.
"""

import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 44100
MUSIC_RATE = 22050


def silence(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def add(buf, start, samples):
    end = min(len(buf), start + len(samples))
    for i in range(start, end):
        buf[i] += samples[i - start]


def env_exp(n, rate, attack, decay):
    a = max(1, int(attack * rate))
    return [(i / a) if i < a else math.exp(-(i - a) / (decay * rate)) for i in range(n)]


def tone(freq, seconds, rate=RATE, attack=0.004, decay=0.2, harmonics=((1, 1.0),), glide=0.0, gain=1.0):
    """A note of a few sine partials under an exponential envelope; `glide` bends the pitch up by that
    factor over the first 60 ms (the 'pop' of a harvest)."""
    n = int(seconds * rate)
    env = env_exp(n, rate, attack, decay)
    out = [0.0] * n
    for mult, amp in harmonics:
        phase = 0.0
        for i in range(n):
            f = freq * mult
            if glide:
                f *= 1.0 + glide * min(1.0, i / (0.06 * rate))
            phase += 2 * math.pi * f / rate
            # upper partials die faster, as on a struck bar
            out[i] += amp * math.sin(phase) * (env[i] ** mult)
    return [s * gain for s in out]


def noise(seconds, rng, rate=RATE, color=0.0):
    """White noise, or smoother towards `color` 1 (a one-pole low-pass)."""
    out, last = [], 0.0
    for _ in range(int(seconds * rate)):
        last = color * last + (1 - color) * rng.uniform(-1, 1)
        out.append(last)
    return out


def write_wav(path, samples, rate=RATE):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    data = array.array("h", (int(max(-1.0, min(1.0, s * scale)) * 32767) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
        return [s / 32768.0 for s in data], w.getframerate()


def sox(*args):
    subprocess.run(["sox", *args], check=True)


def finish_cue(dry, out_path, effects, level_db):
    """Filters and level through sox; the cue ends faded to silence, 16-bit mono."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "dry.wav")
        write_wav(raw, dry)
        sox(raw, "-b", "16", "-r", "22050", out_path, "gain", "-6", *effects, "norm", str(level_db))


def note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    pitch = names[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((pitch - 9) / 12 + (octave - 4))


# ---------------------------------------------------------------- cues

def make_cues(out, rng):
    # till: a soft earthy thump of the hoe, low filtered noise with a little body
    body = tone(95, 0.22, attack=0.002, decay=0.05, harmonics=((1, 1.0), (2, 0.3)))
    dirt = noise(0.22, rng, color=0.6)
    dirt = [d * math.exp(-i / (0.035 * RATE)) for i, d in enumerate(dirt)]
    till = [b * 0.8 + d * 0.7 for b, d in zip(body, dirt)]
    finish_cue(till, f"{out}/till.wav", ["lowpass", "1800", "fade", "0", "0.22", "0.05"], -3)

    # plant: a little wooden pluck, like a seed pressed into soft soil
    plant = tone(note("G4"), 0.3, attack=0.002, decay=0.06, harmonics=((1, 1.0), (2, 0.4), (3, 0.15)))
    plant = [p + d * 0.25 for p, d in zip(plant, noise(0.3, rng, color=0.8))]
    finish_cue(plant, f"{out}/plant.wav", ["lowpass", "3000", "fade", "0", "0.3", "0.08"], -4)

    # harvest: a round "pop" that glides up; the game raises its pitch with the produce's quality
    pop = tone(note("C5"), 0.28, attack=0.003, decay=0.07, harmonics=((1, 1.0), (2, 0.25)), glide=0.5)
    finish_cue(pop, f"{out}/harvest.wav", ["lowpass", "4000", "reverb", "20", "50", "30",
                                           "fade", "0", "0.28", "0.06"], -3)

    # mature: a small two-bell sparkle
    bell = [0.0] * int(0.9 * RATE)
    for i, (n, t) in enumerate((("E6", 0.0), ("B6", 0.09), ("E7", 0.18))):
        add(bell, int(t * RATE), tone(note(n), 0.6, attack=0.003, decay=0.18 - 0.03 * i,
                                      harmonics=((1, 1.0), (2.76, 0.12)), gain=1.0 - 0.25 * i))
    finish_cue(bell, f"{out}/mature.wav", ["lowpass", "7000", "reverb", "35", "50", "60",
                                           "fade", "0", "0.9", "0.2"], -6)

    # buy: a two-note coin
    coin = [0.0] * int(0.5 * RATE)
    add(coin, 0, tone(note("B5"), 0.3, attack=0.002, decay=0.05, harmonics=((1, 1.0), (3, 0.1))))
    add(coin, int(0.07 * RATE), tone(note("E6"), 0.43, attack=0.002, decay=0.14, harmonics=((1, 1.0), (3, 0.1))))
    finish_cue(coin, f"{out}/buy.wav", ["lowpass", "6500", "reverb", "20", "50", "40",
                                        "fade", "0", "0.5", "0.12"], -5)

    # denied: a soft low "uh-uh", two falling muted notes
    no = [0.0] * int(0.36 * RATE)
    harm = ((1, 1.0), (2, 0.35), (3, 0.2))
    add(no, 0, tone(note("E3"), 0.16, attack=0.006, decay=0.06, harmonics=harm))
    add(no, int(0.14 * RATE), tone(note("C3"), 0.22, attack=0.006, decay=0.08, harmonics=harm))
    finish_cue(no, f"{out}/denied.wav", ["lowpass", "1400", "fade", "0", "0.36", "0.08"], -5)

    # expand: a warm rising arpeggio for the big moments
    arp = [0.0] * int(1.6 * RATE)
    for i, n in enumerate(("C5", "E5", "G5", "C6", "E6")):
        add(arp, int(i * 0.085 * RATE), tone(note(n), 1.2, attack=0.004, decay=0.3,
                                             harmonics=((1, 1.0), (2, 0.2), (4, 0.05)), gain=0.8))
    finish_cue(arp, f"{out}/expand.wav", ["lowpass", "6000", "reverb", "45", "50", "70",
                                          "fade", "0", "1.6", "0.3"], -4)

    # water: a gentle trickle from the can; a seamless 1.2 s loop (its end crossfades into its start)
    length, over = 1.2, 0.2
    n, m = int(length * RATE), int(over * RATE)
    hiss = noise(length + over + 0.01, rng, color=0.3)
    drops = [0.0] * len(hiss)
    for _ in range(40):
        start = rng.randrange(0, n + m - 2000)
        add(drops, start, tone(rng.uniform(900, 2200), 0.04, attack=0.001, decay=0.008,
                               gain=rng.uniform(0.2, 0.5)))
    flow = [h * 0.5 * (1 + 0.15 * math.sin(2 * math.pi * 3.1 * i / RATE)) + d
            for i, (h, d) in enumerate(zip(hiss, drops))]
    loop = flow[:n]
    for i in range(m):  # the tail, faded out, over the start, faded in
        w = i / m
        loop[i] = flow[i] * w + flow[n + i] * (1 - w)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "dry.wav")
        write_wav(raw, loop)
        # band-limited so it reads as water, not static; no fades, it loops
        sox(raw, "-b", "16", "-r", "22050", f"{out}/water.wav", "highpass", "700", "lowpass", "5000", "norm", "-8")


# ---------------------------------------------------------------- music

def epiano(freq, seconds, rate, gain):
    return tone(freq, seconds, rate, attack=0.01, decay=0.55, gain=gain,
                harmonics=((1, 1.0), (2, 0.28), (3, 0.06), (4.01, 0.03)))


def pad(freqs, seconds, rate, gain):
    n = int(seconds * rate)
    out = [0.0] * n
    fade = int(0.8 * rate)
    for f in freqs:
        phase, phase2 = 0.0, 0.0
        for i in range(n):
            phase += 2 * math.pi * f / rate
            phase2 += 2 * math.pi * f * 1.003 / rate  # a slight detune for warmth
            out[i] += math.sin(phase) + 0.5 * math.sin(phase2)
    for i in range(n):
        e = min(1.0, i / fade, (n - i) / fade)
        out[i] *= gain * e / len(freqs)
    return out


def track(seed, key_root, chords, beats_per_chord, bpm, bars):
    """A loop of `bars` chord changes: pads under a slow wandering pentatonic melody."""
    rng = random.Random(seed)
    rate = MUSIC_RATE
    beat = 60.0 / bpm
    length = bars * beats_per_chord * beat
    tail = 3.0
    buf = [0.0] * int((length + tail) * rate)
    scale = [0, 2, 4, 7, 9]
    root = note(key_root)
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        t0 = bar * beats_per_chord * beat
        add(buf, int(t0 * rate), pad([root * 2 ** (s / 12) / 2 for s in chord],
                                     beats_per_chord * beat + 0.8, rate, 0.18))
        add(buf, int(t0 * rate), epiano(root * 2 ** (chord[0] / 12) / 4, 2.5, rate, 0.25))  # bass
        # melody: a few notes per bar, on beats and half beats, mostly stepwise
        degree = rng.randrange(5, 10)
        t = 0.0
        while t < beats_per_chord:
            if rng.random() < 0.72:
                degree = max(3, min(12, degree + rng.choice((-2, -1, -1, 1, 1, 2))))
                semis = 12 * (degree // 5) + scale[degree % 5]
                add(buf, int((t0 + t * beat) * rate), epiano(root * 2 ** (semis / 12) / 2, 2.2, rate,
                                                            rng.uniform(0.16, 0.24)))
            t += rng.choice((1.0, 1.0, 0.5, 1.5))
    return buf, length


def make_music(out, index, tune):
    dry, length = track(**tune)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "dry.wav")
        wet = os.path.join(tmp, "wet.wav")
        looped = os.path.join(tmp, "loop.wav")
        write_wav(raw, dry, MUSIC_RATE)
        sox(raw, wet, "gain", "-8", "lowpass", "5000", "reverb", "50", "50", "80", "norm", "-3")
        samples, rate = read_wav(wet)
        n = int(length * rate)
        loop = samples[:n]
        for i in range(n, len(samples)):  # what rings on past the end belongs to the start
            loop[i - n] += samples[i]
        write_wav(looped, loop, rate)
        sox(looped, "-C", "0", f"{out}/music_{index}.ogg", "norm", "-4")


MUSIC = [
    dict(seed=11, key_root="C4", chords=[(0, 4, 7), (9, 12, 16), (5, 9, 12), (7, 11, 14)],
         beats_per_chord=4, bpm=76, bars=8),
    dict(seed=23, key_root="F3", chords=[(0, 4, 7, 11), (2, 5, 9), (7, 11, 14), (0, 4, 9)],
         beats_per_chord=4, bpm=70, bars=8),
    dict(seed=37, key_root="G3", chords=[(0, 4, 7), (5, 9, 12), (-3, 0, 4), (5, 9, 14)],
         beats_per_chord=4, bpm=82, bars=10),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "audio")
    os.makedirs(out, exist_ok=True)
    make_cues(out, random.Random(5))
    for i, tune in enumerate(MUSIC, start=1):
        make_music(out, i, tune)


if __name__ == "__main__":
    main()
