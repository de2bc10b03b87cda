"""The game's sound effects, synthesized. Each function returns samples in
-1..1 at sound_wav.RATE; EFFECTS maps file names to them with their peak
level, so that frequent sounds (shots, hits) sit below the big ones."""
import math
import random

from sound_wav import (RATE, bandpass, echo, envelope, fade, highpass, lowpass, mix, multiply, noise,
                       normalize, periodic, samples, tone)


def pause():
    """Two soft bell blips, up a fifth."""
    def blip(freq, seconds):
        body = mix((1.0, tone(freq, seconds)), (0.3, tone(freq * 2, seconds)), (0.1, tone(freq * 3, seconds)))
        return multiply(body, envelope(seconds, 0.004, 18.0))
    return mix((1.0, blip(880.0, 0.3)), (1.0, [0.0] * samples(0.09) + blip(1318.5, 0.3)))


def shot():
    """A quick laser chirp, short enough to repeat every four frames."""
    seconds = 0.075
    body = tone(lambda t: 2200.0 * math.exp(-t * 22.0) + 500.0, seconds, "square")
    body = lowpass(body, 5000.0)
    return multiply(body, envelope(seconds, 0.002, 30.0))


def chip():
    """A shot glancing off armour: a metallic tick."""
    rng = random.Random(3)
    seconds = 0.09
    click = multiply(highpass(noise(rng, seconds), 2500.0), envelope(seconds, 0.001, 90.0))
    ring = mix((1.0, tone(2950.0, seconds)), (0.6, tone(4410.0, seconds)), (0.4, tone(6230.0, seconds)))
    return mix((0.8, click), (0.5, multiply(ring, envelope(seconds, 0.001, 45.0))))


def bomb():
    """An explosion: a falling thump under rumbling, darkening noise."""
    rng = random.Random(4)
    seconds = 1.6
    thump = tone(lambda t: 30.0 + 90.0 * math.exp(-t * 9.0), seconds)
    thump = multiply(thump, envelope(seconds, 0.003, 4.0))
    blast = lowpass(noise(rng, seconds), lambda t: 200.0 + 5000.0 * math.exp(-t * 6.0))
    blast = lowpass(blast, lambda t: 300.0 + 6000.0 * math.exp(-t * 5.0))
    blast = multiply(blast, envelope(seconds, 0.004, 2.6))
    crackle = multiply(highpass(noise(rng, seconds), 3000.0), envelope(seconds, 0.001, 14.0))
    return mix((1.0, thump), (2.6, blast), (0.25, crackle))


def bonus():
    """An item collected: a bright rising arpeggio."""
    out = []
    for k, freq in enumerate([1046.5, 1318.5, 1568.0, 2093.0]):
        seconds = 0.16 if k == 3 else 0.06
        note = mix((1.0, tone(freq, seconds, "triangle")), (0.25, tone(freq * 2, seconds)))
        out += multiply(note, envelope(seconds, 0.002, 14.0 if k == 3 else 8.0, 0.004))
    return echo(out, 0.07, 0.3, 0.25)


def start():
    """The game begins: a rising sweep into a bright major chord."""
    sweep = tone(lambda t: 300.0 * 2 ** (t * 6.0), 0.32, "saw")
    sweep = multiply(lowpass(sweep, 4000.0), envelope(0.32, 0.01, 0.0, 0.03))
    chord_seconds = 0.9
    chord = mix(*[(1.0, tone(f, chord_seconds, "saw")) for f in (523.25, 659.25, 783.99, 1046.5)])
    chord = lowpass(chord, lambda t: 800.0 + 5000.0 * math.exp(-t * 3.0))
    chord = multiply(chord, envelope(chord_seconds, 0.005, 3.5))
    return echo(mix((0.6, sweep), (0.35, [0.0] * samples(0.3) + chord)), 0.11, 0.25, 0.4)


def thunder():
    """A thunderclap: a sharp crack, then rolling rumble."""
    rng = random.Random(7)
    seconds = 3.2
    crack = multiply(highpass(noise(rng, seconds), 800.0), envelope(seconds, 0.002, 9.0))
    rumble = lowpass(lowpass(noise(rng, seconds), 180.0), 260.0)
    swells = [1.0 - 0.5 * math.cos(2 * math.pi * t) for t in
              (i / RATE * (1.3 + 0.4 * math.sin(i / RATE * 2.1)) for i in range(samples(seconds)))]
    rumble = multiply(multiply(rumble, swells), envelope(seconds, 0.05, 1.1, 0.4))
    return mix((0.35, crack), (9.0, rumble))


def kasoku():
    """Acceleration: an engine tone and a whoosh rising together."""
    rng = random.Random(8)
    seconds = 1.3
    rise = lambda t: 1.0 - math.exp(-t * 2.5)
    engine = tone(lambda t: 110.0 + 330.0 * rise(t), seconds, "saw")
    engine = lowpass(engine, lambda t: 400.0 + 2500.0 * rise(t))
    whoosh = bandpass(noise(rng, seconds), lambda t: 400.0 + 3500.0 * rise(t), 2.5)
    level = envelope(seconds, 0.25, 0.0, 0.45)
    return multiply(mix((0.5, engine), (1.0, whoosh)), level)


def horn():
    """A two-tone alarm horn for the opening film; two seconds that repeat seamlessly."""
    seconds = 2.0  # whole cycles of every frequency below fit in the loop
    def voice(base):
        return tone(lambda t: base * (1.0 + 0.26 * smooth_step(t)), seconds, "saw", whole_cycles=True)
    def smooth_step(t):
        # The pitch glides between the low and the high tone each half second.
        p = (t % 1.0) * 2.0
        return 0.5 - 0.5 * math.cos(math.pi * min(1.0, p * 4.0)) if p < 1.0 else \
            0.5 + 0.5 * math.cos(math.pi * min(1.0, (p - 1.0) * 4.0))
    body = mix((1.0, voice(330.0)), (0.7, voice(332.0)))
    return periodic(lambda s: lowpass(lowpass(s, 1800.0), 2400.0), body)


def voice():
    """Radio chatter: a murmur of vowels through a narrow band, 1.6 s that repeat seamlessly."""
    rng = random.Random(11)
    seconds = 1.6
    syllables = 8  # the pitch and vowel contours repeat with the loop
    pitch = [rng.uniform(150.0, 200.0) for _ in range(syllables)]
    vowels = [rng.choice([(730, 1090), (270, 2290), (530, 1840), (570, 840), (300, 870)]) for _ in range(syllables)]
    def at(values, t):
        x = (t / seconds * syllables) % syllables
        k = int(x)
        frac = x - k
        blend = 0.5 - 0.5 * math.cos(math.pi * frac)
        a, b = values[k], values[(k + 1) % syllables]
        if isinstance(a, tuple):
            return tuple(p + (q - p) * blend for p, q in zip(a, b))
        return a + (b - a) * blend
    buzz = tone(lambda t: at(pitch, t), seconds, "saw", whole_cycles=True)
    n = len(buzz)
    gate = [0.35 + 0.65 * math.sin(math.pi * ((i / n * syllables) % 1.0)) ** 2 for i in range(n)]
    def shape(s):
        f1 = bandpass(s, lambda t: at(vowels, t % seconds)[0], 6.0)
        f2 = bandpass(s, lambda t: at(vowels, t % seconds)[1], 8.0)
        return bandpass(mix((1.0, f1), (0.6, f2)), 1500.0, 0.9)
    hiss = highpass(noise(rng, seconds), 3000.0)
    return mix((1.0, periodic(shape, multiply(buzz, gate))), (0.05, periodic(lambda s: s, hiss)))


def jet():
    """A jet engine: roaring noise and a turbine whine, 2 s that repeat seamlessly."""
    rng = random.Random(12)
    seconds = 2.0
    roar = periodic(lambda s: lowpass(lowpass(s, 900.0), 1400.0), noise(rng, seconds))
    hiss = periodic(lambda s: bandpass(s, 3500.0, 1.5), noise(rng, seconds))
    whine = tone(lambda t: 2100.0 + 15.0 * math.sin(2 * math.pi * t), seconds, whole_cycles=True)
    throb = [1.0 + 0.15 * math.sin(2 * math.pi * 3.0 * i / RATE) for i in range(samples(seconds))]
    return multiply(mix((3.0, roar), (0.5, hiss), (0.05, whine)), throb)


def blaster():
    """A heavy blaster bolt: a punchy falling zap with a little echo."""
    rng = random.Random(13)
    seconds = 0.28
    zap = tone(lambda t: 1400.0 * math.exp(-t * 14.0) + 180.0, seconds, "saw")
    zap = lowpass(zap, lambda t: 6000.0 * math.exp(-t * 8.0) + 400.0)
    zap = multiply(zap, envelope(seconds, 0.002, 9.0))
    snap = multiply(highpass(noise(rng, 0.03), 2000.0), envelope(0.03, 0.001, 120.0))
    return echo(mix((1.0, zap), (0.4, snap)), 0.06, 0.25, 0.15)


def close():
    """A hatch slamming shut: a hiss, a low thud and a metal clank."""
    rng = random.Random(14)
    seconds = 0.8
    hiss = bandpass(noise(rng, 0.18), lambda t: 3000.0 - 8000.0 * t, 1.2)
    hiss = multiply(hiss, envelope(0.18, 0.08, 0.0, 0.04))
    thud = multiply(tone(lambda t: 55.0 + 60.0 * math.exp(-t * 30.0), seconds), envelope(seconds, 0.002, 9.0))
    partials = [(1.0, 410.0), (0.7, 1130.0), (0.5, 1870.0), (0.3, 2780.0)]
    clank = mix(*[(g, tone(f, seconds)) for g, f in partials])
    clank = multiply(clank, envelope(seconds, 0.001, 11.0))
    knock = multiply(lowpass(noise(rng, seconds), 1500.0), envelope(seconds, 0.001, 40.0))
    slam = mix((1.2, thud), (0.45, clank), (1.5, knock))
    return mix((0.5, hiss), (1.0, [0.0] * samples(0.16) + slam))


def syakin():
    """The emblem lands: a swish and then a bright metallic ring."""
    rng = random.Random(15)
    seconds = 2.2
    swish = bandpass(noise(rng, 0.12), lambda t: 2000.0 + 40000.0 * t, 2.0)
    swish = multiply(swish, envelope(0.12, 0.09, 0.0, 0.02))
    base = 1180.0
    ratios = [(1.0, 1.0, 2.2), (2.756, 0.6, 3.0), (5.404, 0.35, 4.5), (8.933, 0.2, 6.0), (1.003, 0.5, 2.0)]
    ring = mix(*[(g, multiply(tone(base * r, seconds), envelope(seconds, 0.001, d))) for r, g, d in ratios])
    strike = multiply(highpass(noise(rng, seconds), 4000.0), envelope(seconds, 0.001, 60.0))
    return mix((0.35, swish), (1.0, [0.0] * samples(0.1) + mix((1.0, ring), (0.5, strike))))


# name: (maker, peak in dBFS, seamless loop)
EFFECTS = {
    "pause.wav": (pause, -9.0, False),
    "shot.wav": (shot, -17.0, False),
    "chip.wav": (chip, -14.0, False),
    "bomb.wav": (bomb, -5.0, False),
    "bonus.wav": (bonus, -10.0, False),
    "start.wav": (start, -6.0, False),
    "thunder.wav": (thunder, -5.0, False),
    "kasoku.wav": (kasoku, -9.0, False),
    "horn.wav": (horn, -14.0, True),
    "voice.wav": (voice, -10.0, True),
    "jet.wav": (jet, -11.0, True),
    "blaster.wav": (blaster, -8.0, False),
    "close.wav": (close, -6.0, False),
    "syakin.wav": (syakin, -5.0, False),
}


def render(name):
    maker, peak_db, loops = EFFECTS[name]
    signal = maker()
    if not loops:
        signal = fade(signal)
    return normalize(signal, peak_db)
