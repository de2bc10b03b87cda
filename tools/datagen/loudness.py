"""A loudness meter after EBU R128 (ITU-R BS.1770): K-weighting, 400 ms
blocks every 100 ms, the absolute gate at -70 LUFS and the relative gate
10 LU under the ungated level; short-term loudness over 3 s windows. Also
the sample peak and the count of samples at full scale. Standard library
only; reads 16-bit PCM WAV files or raw 16-bit little-endian interleaved
samples."""
import array
import math
import sys
import wave

SEGMENT = 0.1  # seconds; blocks are 4 segments, short-term windows 30
FULL_SCALE = 32767
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def k_weighting(rate):
    """The two biquads (b0, b1, b2, a1, a2) of the K-weighting at `rate`,
    from their analogue shelf and high-pass."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1.0 + k / q + k * k
    highpass = (1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return shelf, highpass


def segment_energies(samples, rate, scale=1.0):
    """Mean square of the K-weighted signal in each 100 ms segment (the last,
    partial segment is dropped); samples times scale in -1..1."""
    (b0, b1, b2, a1, a2), (c0, c1, c2, d1, d2) = k_weighting(rate)
    b0, b1, b2 = b0 * scale, b1 * scale, b2 * scale
    length = int(round(rate * SEGMENT))
    energies, total, count = [], 0.0, 0
    x1 = x2 = y1 = y2 = z1 = z2 = 0.0
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        z = c0 * y + c1 * y1 + c2 * y2 - d1 * z1 - d2 * z2
        x2, x1, y2, y1, z2, z1 = x1, x, y1, y, z1, z
        total += z * z
        count += 1
        if count == length:
            energies.append(total / length)
            total, count = 0.0, 0
    return energies


def to_lufs(energy):
    return -0.691 + 10.0 * math.log10(energy) if energy > 0 else float("-inf")


class Meter:
    """The per-segment energies of one recording (channels summed), from
    which integrated and short-term loudness follow. Channels: sequences of
    samples, which times scale lie in -1..1."""

    def __init__(self, channels, rate, scale=1.0):
        per_channel = [segment_energies(channel, rate, scale) for channel in channels]
        self.energies = [sum(values) for values in zip(*per_channel)]

    def windows(self, segments, spans=None):
        """Mean energies of windows `segments` long, one every segment, lying
        wholly inside one of the spans (start, end) of segments; all by default."""
        out = []
        for start, end in spans or [(0, len(self.energies))]:
            energies = self.energies[max(0, start):end]
            running = sum(energies[:segments - 1])
            for i in range(segments - 1, len(energies)):
                running += energies[i]
                out.append(running / segments)
                running -= energies[i - segments + 1]
        return out

    def integrated(self, spans=None):
        """Gated loudness in LUFS of the spans (all by default)."""
        blocks = [e for e in self.windows(4, spans) if to_lufs(e) > ABSOLUTE_GATE]
        if not blocks:
            return float("-inf")
        gate = to_lufs(sum(blocks) / len(blocks)) + RELATIVE_GATE
        gated = [e for e in blocks if to_lufs(e) > gate]
        return to_lufs(sum(gated) / len(gated))

    def short_term(self, spans=None):
        """Short-term loudness (LUFS) of every 3 s window inside the spans."""
        return [to_lufs(e) for e in self.windows(30, spans)]


def peak_and_clipped(pcm):
    """Largest magnitude and count of samples at full scale, of 16-bit samples."""
    peak = max((abs(x) for x in pcm), default=0)
    clipped = sum(1 for x in pcm if x >= FULL_SCALE or x <= -FULL_SCALE)
    return peak, clipped


def dbfs(peak):
    return 20.0 * math.log10(peak / 32768.0) if peak > 0 else float("-inf")


def read_raw(path, channels=2):
    """Raw 16-bit little-endian interleaved samples (what SDL's disk audio driver writes)."""
    pcm = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    pcm.frombytes(data[:len(data) // (2 * channels) * 2 * channels])
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm


def read_wav(path):
    """(16-bit samples interleaved, channels, rate) of a PCM WAV file."""
    with wave.open(str(path), "rb") as f:
        if f.getsampwidth() != 2:
            raise ValueError("%s: not 16-bit PCM" % path)
        channels, rate = f.getnchannels(), f.getframerate()
        pcm = array.array("h", f.readframes(f.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm, channels, rate


PCM_SCALE = 1.0 / 32768.0


def pcm_meter(pcm, channels, rate):
    """The meter of interleaved 16-bit samples."""
    return Meter([pcm[c::channels] for c in range(channels)], rate, PCM_SCALE)


def measure_wav(path):
    """Integrated loudness of a WAV file; a mono file counts as played on both
    sides, as the game's mixer plays it, and a sound shorter than one 400 ms
    block counts as that block with silence after it."""
    pcm, channels, rate = read_wav(path)
    block = int(round(rate * SEGMENT)) * 4 * channels
    if len(pcm) < block:
        pcm.extend([0] * (block - len(pcm)))
    meter = pcm_meter(pcm, channels, rate)
    if channels == 1:
        meter.energies = [2.0 * e for e in meter.energies]
    return meter.integrated()


def percentile(values, share):
    """The value `share` (0..1) of the way up the sorted values."""
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else float("-inf")
