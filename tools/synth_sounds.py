#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into assets/audio/.

Standard library only, fixed random seed, so every run writes identical files.
Effects: 44.1 kHz 16-bit mono. Music: 22.05 kHz 16-bit mono, a seamless loop
(note tails that run past the end are wrapped to the start).
Every file is normalised to a peak of -3 dBFS, well clear of clipping.
"""
import math
import os
import random
import struct
import wave

RATE = 44100
MUSIC_RATE = 22050
PEAK = 10 ** (-3 / 20)
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'audio')
rng = random.Random(20261223)


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


def buf(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def add(dst, src, at=0.0, gain=1.0, rate=RATE, wrap=False):
    start = int(at * rate)
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += v * gain


def tone(freq, dur, rate=RATE, attack=0.005, decay=0.3, partials=((1, 1.0),), sweep=None, vibrato=0.0):
    """Additive tone with exponential decay; sweep = end frequency for a glide."""
    out = []
    ph = [0.0] * len(partials)
    n = int(dur * rate)
    for i in range(n):
        t = i / rate
        f = freq if sweep is None else freq * (sweep / freq) ** (t / dur)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        rise = min(1.0, t / attack)
        s = 0.0
        for k, (mul, amp) in enumerate(partials):
            ph[k] += 2 * math.pi * f * mul / rate
            # upper partials die away sooner, as on a real struck or plucked body
            s += amp * math.sin(ph[k]) * math.exp(-t * max(1.0, mul) ** 0.6 / decay)
        out.append(s * rise)
    return out


def bell(freq, dur, rate=RATE, decay=0.35):
    # slightly inharmonic partials give a music-box / glockenspiel ring
    return tone(freq, dur, rate, attack=0.002, decay=decay, partials=((1, 1.0), (2.76, 0.35), (5.4, 0.12), (2, 0.2)))


def noise(dur, rate=RATE, decay=0.05, lowpass=0.3, attack=0.001):
    out, y = [], 0.0
    for i in range(int(dur * rate)):
        t = i / rate
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * min(1.0, t / attack) * math.exp(-t / decay))
    return out


def fade(samples, rate=RATE, ms=6):
    n = min(len(samples) // 2, int(rate * ms / 1000))
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def normalise(samples, peak=PEAK):
    m = max(abs(v) for v in samples) or 1.0
    return [v * peak / m for v in samples]


def save(name, samples, rate=RATE, raw=False):
    if not raw:
        samples = fade(samples, rate)
    samples = normalise(samples)
    os.makedirs(OUT_DIR, exist_ok=True)
    with wave.open(os.path.join(OUT_DIR, name), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b''.join(struct.pack('<h', int(round(v * 32767))) for v in samples))


# ---------------- effects ----------------

def button_click():
    s = buf(0.09)
    add(s, tone(1400, 0.08, decay=0.018, sweep=700, partials=((1, 1), (2, 0.3))))
    add(s, noise(0.02, decay=0.004, lowpass=0.6), gain=0.3)
    return s


def rose_collect():
    s = buf(0.55)
    add(s, bell(note(84), 0.5, decay=0.18))
    add(s, bell(note(88), 0.45, decay=0.2), at=0.06, gain=0.8)
    add(s, bell(note(91), 0.4, decay=0.2), at=0.11, gain=0.5)
    return s


def win():
    s = buf(2.2)
    for k, n in enumerate((72, 76, 79, 84, 88)):
        add(s, bell(note(n), 1.2, decay=0.5), at=k * 0.11, gain=0.8)
    for n in (72, 76, 79, 84):
        add(s, tone(note(n), 1.6, attack=0.25, decay=0.7, partials=((1, 1), (2, 0.15))), at=0.55, gain=0.35)
    for k in range(10):
        add(s, bell(note(96 + (k % 5) * 2), 0.3, decay=0.08), at=0.6 + k * 0.09 + rng.uniform(0, 0.03), gain=0.15)
    return s


def finish_chime():
    # Rising sparkle over a warm major chord, higher and quicker than the fanfare that
    # follows it with the popup.
    s = buf(1.6)
    # Its own generator, so adding it changed none of the other clips.
    sparkle = random.Random(20261224)
    for k, n in enumerate((79, 83, 86, 91, 95, 98)):
        add(s, bell(note(n), 0.9, decay=0.28), at=k * 0.055, gain=0.7 - k * 0.05)
    for n in (67, 71, 74):
        add(s, tone(note(n), 1.2, attack=0.04, decay=0.45, partials=((1, 1), (2, 0.3), (3, 0.1))), at=0.02, gain=0.3)
    for k in range(14):
        add(s, bell(note(100 + (k * 5) % 9), 0.2, decay=0.05), at=0.3 + k * 0.06 + sparkle.uniform(0, 0.02), gain=0.12)
    return s


def clock_collect():
    s = buf(0.8)
    for k in range(2):
        add(s, tone(2400 if k == 0 else 1800, 0.04, decay=0.008, partials=((1, 1), (1.5, 0.4))), at=k * 0.14)
    add(s, tone(500, 0.5, attack=0.08, decay=0.3, sweep=1500, partials=((1, 1), (2, 0.25))), at=0.26, gain=0.6)
    add(s, bell(note(93), 0.3, decay=0.12), at=0.62, gain=0.35)
    return s


def bubble_collect():
    s = buf(0.55)
    for k, (f0, f1) in enumerate(((260, 700), (360, 900), (480, 1200))):
        add(s, tone(f0, 0.12, attack=0.004, decay=0.05, sweep=f1), at=k * 0.1, gain=0.9 - 0.2 * k)
    add(s, bell(note(88), 0.3, decay=0.12), at=0.3, gain=0.3)
    return s


def bubble_break():
    s = buf(0.4)
    add(s, noise(0.12, decay=0.02, lowpass=0.8), gain=0.9)
    add(s, tone(1800, 0.2, attack=0.002, decay=0.05, sweep=500), gain=0.5)
    for k in range(5):
        add(s, tone(2000 + 500 * k, 0.06, decay=0.02), at=0.04 + k * 0.035 + rng.uniform(0, 0.01), gain=0.15)
    return s


def teapot_collect():
    s = buf(0.9)
    add(s, noise(0.85, decay=0.35, lowpass=0.5, attack=0.15), gain=0.25)
    add(s, tone(1500, 0.8, attack=0.12, decay=0.4, sweep=2300, vibrato=0.012, partials=((1, 1), (2, 0.1))), gain=0.6)
    return s


def umbrella_collect():
    s = buf(0.9)
    add(s, noise(0.35, decay=0.12, lowpass=0.08, attack=0.08), gain=1.2)
    for n in (67, 71, 74, 79):
        add(s, tone(note(n), 0.8, attack=0.06, decay=0.3, partials=((1, 1), (2, 0.2), (3, 0.05))), at=0.1, gain=0.3)
    add(s, bell(note(86), 0.4, decay=0.15), at=0.18, gain=0.25)
    return s


def card_hit():
    s = buf(0.45)
    add(s, noise(0.1, decay=0.025, lowpass=0.35), gain=1.0)
    add(s, tone(320, 0.4, attack=0.003, decay=0.12, sweep=110, partials=((1, 1), (3, 0.33), (5, 0.2))), gain=0.7)
    return s


def life_lost():
    s = buf(1.0)
    for k, n in enumerate((76, 72, 69)):
        add(s, tone(note(n), 0.5, attack=0.01, decay=0.25, partials=((1, 1), (3, 0.11), (5, 0.04)), vibrato=0.006), at=k * 0.18, gain=0.8)
    return s


def life_gained():
    s = buf(0.75)
    for k, n in enumerate((72, 76, 79, 84)):
        add(s, bell(note(n), 0.5, decay=0.2), at=k * 0.07, gain=0.7)
    add(s, tone(note(84), 0.5, attack=0.05, decay=0.25), at=0.21, gain=0.25)
    return s


def combo_ready():
    s = buf(0.9)
    for k, n in enumerate((72, 74, 76, 79, 81, 84, 86, 88)):
        add(s, bell(note(n), 0.4, decay=0.14), at=k * 0.045, gain=0.55 + 0.05 * k)
    add(s, bell(note(91), 0.5, decay=0.25), at=0.38, gain=0.6)
    return s


# ---------------- music ----------------

def music_loop():
    bpm = 100
    beat = 60 / bpm
    bars = 8
    length = bars * 4 * beat          # 19.2 s
    r = MUSIC_RATE
    s = buf(length, r)
    # Cmaj7 | Am7 | Fmaj7 | G6 | Cmaj7 | Em7 | Fmaj7 | Gsus4-G
    chords = [(48, 52, 55, 59), (45, 52, 55, 60), (41, 53, 57, 60), (43, 55, 59, 64),
              (48, 52, 55, 59), (40, 55, 59, 62), (41, 53, 57, 64), (43, 55, 60, 62)]
    pattern = (1, 2, 3, 2, 3, 4, 3, 2)   # music-box arpeggio, eighth notes
    for b, ch in enumerate(chords):
        t0 = b * 4 * beat
        top = list(ch[1:]) + [ch[1] + 12]
        tones = [ch[0] + 12] + top
        for k, idx in enumerate(pattern):
            n = tones[idx % len(tones)] + 12
            add(s, bell(note(n), 1.6, rate=r, decay=0.55), at=t0 + k * beat / 2, gain=0.28 + (0.06 if k == 0 else 0), rate=r, wrap=True)
        # soft pad, slow attack, crossing the bar line into the next chord
        for n in ch[1:]:
            add(s, tone(note(n), 4 * beat + 1.0, rate=r, attack=0.9, decay=2.2, partials=((1, 1), (2, 0.12), (1.003, 0.6))),
                at=t0, gain=0.07, rate=r, wrap=True)
        add(s, tone(note(ch[0]), 4 * beat, rate=r, attack=0.05, decay=1.0, partials=((1, 1), (2, 0.3))), at=t0, gain=0.16, rate=r, wrap=True)
    # a gentle melody, two phrases
    melody = [(0, 76, 2), (2, 79, 1), (3, 77, 1), (4, 76, 3), (8, 72, 2), (10, 74, 1), (11, 76, 1), (12, 74, 4),
              (16, 76, 2), (18, 79, 1), (19, 83, 1), (20, 81, 3), (24, 77, 2), (26, 76, 1), (27, 74, 1), (28, 72, 4)]
    for start, n, d in melody:
        add(s, bell(note(n + 12), 2.0, rate=r, decay=0.3 + 0.15 * d), at=start * beat, gain=0.22, rate=r, wrap=True)
    return s


EFFECTS = {
    'ButtonClick.wav': button_click, 'RoseCollect.wav': rose_collect, 'Win.wav': win,
    'ClockCollect.wav': clock_collect, 'BubbleCollect.wav': bubble_collect, 'BubbleBreak.wav': bubble_break,
    'TeapotCollect.wav': teapot_collect, 'UmbrellaCollect.wav': umbrella_collect, 'CardHit.wav': card_hit,
    'LifeLost.wav': life_lost, 'LifeGained.wav': life_gained, 'ComboReady.wav': combo_ready,
    'FinishChime.wav': finish_chime,
}


def main():
    for name, fn in EFFECTS.items():
        save(name, fn())
    # raw: no fade, so the loop stays seamless
    save('music_loop.wav', music_loop(), MUSIC_RATE, raw=True)


if __name__ == '__main__':
    main()
