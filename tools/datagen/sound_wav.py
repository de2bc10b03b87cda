"""Small signal toolkit for the game's sound effects: oscillators, noise,
filters, envelopes and a 16-bit PCM WAV writer. Pure Python, deterministic:
noise comes from seeded generators only."""
import math
import struct

RATE = 22050


def samples(seconds):
    return int(round(seconds * RATE))


def tone(freq, seconds, shape="sine", phase=0.0, whole_cycles=False):
    """An oscillator; freq is a number or a function of the time in seconds.
    whole_cycles bends the pitch slightly so that the sound holds a whole
    number of cycles, for loops that repeat without a seam."""
    n = samples(seconds)
    freqs = [freq(i / RATE) if callable(freq) else freq for i in range(n)]
    if whole_cycles:
        total = sum(freqs) / RATE
        freqs = [f * max(1, round(total)) / total for f in freqs]
    out = []
    for f in freqs:
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            out.append(math.sin(2 * math.pi * p))
        elif shape == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        elif shape == "saw":
            out.append(2.0 * p - 1.0)
        else:  # triangle
            out.append(4.0 * abs(p - 0.5) - 1.0)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def lowpass(signal, cutoff):
    """One-pole low-pass; cutoff in Hz, a number or a function of time."""
    out, y = [], 0.0
    for i, x in enumerate(signal):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-2.0 * math.pi * min(c, RATE * 0.45) / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(signal, cutoff):
    low = lowpass(signal, cutoff)
    return [x - l for x, l in zip(signal, low)]


def bandpass(signal, centre, q=4.0):
    """Resonant band-pass (state-variable filter); centre may vary with time."""
    out, low, band = [], 0.0, 0.0
    damping = 1.0 / q
    for i, x in enumerate(signal):
        c = centre(i / RATE) if callable(centre) else centre
        f = 2.0 * math.sin(math.pi * min(c, RATE * 0.2) / RATE)
        high = x - low - damping * band
        band += f * high
        low += f * band
        out.append(band)
    return out


def envelope(seconds, attack, decay_rate=0.0, release=0.0):
    """Linear attack, exponential decay (per second) and a linear release at the end."""
    n = samples(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        level = min(1.0, t / attack) if attack > 0 else 1.0
        level *= math.exp(-decay_rate * t)
        if release > 0 and t > seconds - release:
            level *= max(0.0, (seconds - t) / release)
        out.append(level)
    return out


def multiply(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*parts):
    """Sums (gain, signal) pairs; the result is as long as the longest."""
    n = max(len(signal) for _, signal in parts)
    out = [0.0] * n
    for gain, signal in parts:
        for i, x in enumerate(signal):
            out[i] += gain * x
    return out


def echo(signal, seconds, feedback, tail_seconds):
    """A feedback echo with room for its tail, for a little space around dry sounds."""
    d = samples(seconds)
    out = list(signal) + [0.0] * samples(tail_seconds)
    for i in range(d, len(out)):
        out[i] += feedback * out[i - d]
    return out


def fade(signal, fade_in=0.003, fade_out=0.01):
    """Short ramps at both ends so that a sound starts and stops without a click."""
    out = list(signal)
    n_in, n_out = samples(fade_in), samples(fade_out)
    for i in range(min(n_in, len(out))):
        out[i] *= i / n_in
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= i / n_out
    return out


def normalize(signal, peak_db):
    peak = max(abs(x) for x in signal) or 1.0
    gain = 10 ** (peak_db / 20.0) / peak
    return [x * gain for x in signal]


def periodic(process, source):
    """Runs a filter chain over two copies of a source and keeps the second,
    so the filters' state at the loop point matches: a seamless loop."""
    n = len(source)
    return process(source + source)[n:]


def write_wav(path, signal):
    """16-bit PCM mono at RATE, clipped to full scale."""
    data = bytearray()
    for x in signal:
        data += struct.pack("<h", max(-32767, min(32767, int(round(x * 32767)))))
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(header + bytes(data))
