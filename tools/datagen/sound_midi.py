"""Standard MIDI File writing and the arranging helpers the pieces are
written with: scales and chords, a compact melody notation, and patterns
for bass, chords, arpeggios and drums. Times are in ticks, 480 a quarter."""
import struct

TICKS = 480  # per quarter note
SIXTEENTH = TICKS // 4

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]

DRUMS = 9  # channel 10
KICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, CRASH, RIDE = 36, 38, 39, 42, 46, 49, 51
LOW_TOM, MID_TOM, HIGH_TOM, TAMBOURINE, SIDE_STICK = 45, 47, 50, 54, 37


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


class Track:
    """Events of one track; note-offs sort before note-ons at the same tick."""

    def __init__(self, name):
        self.events = []
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + var_len(len(data)) + data))

    def tempo(self, tick, bpm):
        self.meta(tick, 0x51, struct.pack(">I", round(60_000_000 / bpm))[1:])

    def time_signature(self, tick, beats, unit=4):
        self.meta(tick, 0x58, bytes([beats, unit.bit_length() - 1, 24, 8]))

    def setup(self, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        self.events.append((0, 1, bytes([0xB0 | channel, 7, volume])))
        self.events.append((0, 1, bytes([0xB0 | channel, 10, pan])))
        self.events.append((0, 1, bytes([0xB0 | channel, 91, reverb])))
        self.events.append((0, 1, bytes([0xB0 | channel, 93, chorus])))
        if channel != DRUMS:
            self.events.append((0, 2, bytes([0xC0 | channel, program])))

    def note(self, tick, length, pitch, velocity, channel):
        if not 0 <= pitch <= 127 or length <= 0:
            raise ValueError("note %d of length %d" % (pitch, length))
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 3, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((tick + length, 2, bytes([0x80 | channel, pitch, 0])))

    def chunk(self, end):
        """The track's bytes, ending at `end` ticks (the loop point)."""
        data, now = bytearray(), 0
        for tick, _, message in sorted(self.events, key=lambda e: (e[0], e[1])):
            if tick > end or (tick == end and message[0] & 0xF0 == 0x90):
                raise ValueError("event past the end of the piece")
            data += var_len(tick - now) + message
            now = tick
        data += var_len(end - now) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write_smf(path, tracks, end):
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    data += b"".join(track.chunk(end) for track in tracks)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


class Key:
    """A tonic (MIDI note of the tonic in the middle octave) and a scale."""

    def __init__(self, tonic, scale):
        self.tonic, self.scale = tonic, scale

    def degree(self, step, octave=0):
        """Scale step 1..7 (and beyond) to a MIDI note."""
        index = step - 1
        return self.tonic + 12 * (octave + index // 7) + self.scale[index % 7]

    def chord(self, numeral):
        """Roman numeral to pitch classes above the tonic, root first: upper
        case major, lower case minor, a trailing o diminished, a trailing 7
        adds the minor seventh, a leading b lowers the root."""
        flat = numeral.startswith("b")
        text = numeral[1:] if flat else numeral
        seventh = text.endswith("7")
        text = text.rstrip("7")
        diminished = text.endswith("o")
        text = text.rstrip("o")
        upper = text.upper()
        root = self.scale[ROMANS.index(upper)] - (1 if flat else 0)
        tones = [root, root + (4 if text == upper else 3), root + (6 if diminished else 7)]
        if seventh:
            tones.append(root + 10)
        return tones


ROMANS = ["I", "II", "III", "IV", "V", "VI", "VII"]


def voice_chord(key, numeral, low=55, high=76):
    """The chord's tones placed in low..high, closest to the middle."""
    notes = []
    for pc in key.chord(numeral):
        pitch = key.tonic + pc
        while pitch < low:
            pitch += 12
        while pitch > high:
            pitch -= 12
        notes.append(pitch)
    return sorted(notes)


def bass_root(key, numeral, octave=-2):
    return key.tonic + key.chord(numeral)[0] % 12 + 12 * octave


def parse_melody(key, text, start, unit=SIXTEENTH, octave=1):
    """Melody notation: tokens 'step:length' (step 1-7 with ' or , for an
    octave up or down and # or b), 'r:length' for rest; lengths in units."""
    notes, tick = [], start
    for token in text.split():
        if token == "|":
            continue
        name, length = token.split(":")
        length = int(length) * unit
        if name != "r":
            shift = name.count("'") - name.count(",")
            accidental = name.count("#") - name.count("b")
            step = int(name.strip("',#b"))
            notes.append((tick, length, key.degree(step, octave + shift) + accidental))
        tick += length
    return notes, tick - start


def pattern_hits(pattern, start, step=SIXTEENTH):
    """'x' strikes (X accented) in a step string; returns (tick, accent)."""
    return [(start + i * step, ch == "X") for i, ch in enumerate(pattern) if ch in "xX"]


class Song:
    """A piece in 4/4 built bar by bar: parts on their own channels and
    tracks, a chord for each bar (or two, "i VI"), and the helpers that
    lay melody, chords, arpeggios, bass and drums over them."""

    def __init__(self, bpm, key, chords, seed, level=0.0, beats=4):
        """level: dB added to (or taken from) every part's volume, to balance the pieces."""
        import random
        self.key, self.chords, self.level = key, chords, level
        self.bar = TICKS * beats
        self.rng = random.Random(seed)
        self.conductor = Track("tempo")
        self.conductor.tempo(0, bpm)
        self.conductor.time_signature(0, beats)
        self.parts = {}

    def part(self, name, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        track = Track(name)
        volume = min(127, round(volume * 10 ** (self.level / 40.0)))
        track.setup(channel, program, volume, pan, reverb, chorus)
        self.parts[name] = (track, channel)

    def end(self):
        return self.bar * len(self.chords)

    def chord_at(self, tick):
        names = self.chords[tick // self.bar].split()
        half = (tick % self.bar) * len(names) // self.bar
        return names[half]

    def add(self, name, tick, length, pitch, velocity):
        """One note, cut at the loop point so that nothing hangs over it."""
        track, channel = self.parts[name]
        velocity += self.rng.randint(-5, 5)
        track.note(tick, min(length, self.end() - tick), pitch, velocity, channel)

    def melody(self, name, text, bar, velocity=96, octave=1, unit=SIXTEENTH * 2, legato=0.92):
        notes, length = parse_melody(self.key, text, bar * self.bar, unit, octave)
        for tick, duration, pitch in notes:
            accent = 8 if tick % TICKS == 0 else 0
            self.add(name, tick, max(30, int(duration * legato)), pitch, velocity + accent)
        return length // self.bar

    def pad(self, name, bars, velocity=70, low=55, high=74):
        for bar in bars:
            for half, numeral in enumerate(self.chords[bar].split()):
                count = len(self.chords[bar].split())
                start = bar * self.bar + half * self.bar // count
                for pitch in voice_chord(self.key, numeral, low, high):
                    self.add(name, start, self.bar // count - 10, pitch, velocity)

    def comp(self, name, bars, pattern, velocity=80, low=52, high=71, length=SIXTEENTH * 2, fifths=False):
        """Chord strikes on the x of a 16-step pattern; fifths plays root, fifth and octave."""
        for bar in bars:
            for tick, accent in pattern_hits(pattern, bar * self.bar):
                numeral = self.chord_at(tick)
                if fifths:
                    root = bass_root(self.key, numeral, -1)
                    pitches = [root, root + 7, root + 12]
                else:
                    pitches = voice_chord(self.key, numeral, low, high)
                for pitch in pitches:
                    self.add(name, tick, length - 10, pitch, velocity + (14 if accent else 0))

    def arpeggio(self, name, bars, order, step=SIXTEENTH * 2, velocity=70, low=57, octave_span=2):
        """Chord tones in `order` (indices into the chord spread over octaves), one per step."""
        for bar in bars:
            for k in range(self.bar // step):
                tick = bar * self.bar + k * step
                tones = voice_chord(self.key, self.chord_at(tick), low, low + 11)
                spread = [t + 12 * o for o in range(octave_span) for t in tones]
                pitch = spread[order[k % len(order)] % len(spread)]
                self.add(name, tick, step * 2, pitch, velocity + (10 if k % 4 == 0 else 0))

    def bass(self, name, bars, pattern, velocity=96, octave=-2):
        """16-step pattern: R root, 5 fifth, 8 octave, 3 third, 7 seventh, - hold, . rest."""
        intervals = {"R": 0, "5": 7, "8": 12, "3": None, "7": 10}
        for bar in bars:
            start = bar * self.bar
            steps = list(pattern)
            for i, ch in enumerate(steps):
                if ch not in intervals:
                    continue
                length = 1
                while i + length < len(steps) and steps[i + length] == "-":
                    length += 1
                tick = start + i * SIXTEENTH
                numeral = self.chord_at(tick)
                root = bass_root(self.key, numeral, octave)
                tones = self.key.chord(numeral)
                interval = tones[1] - tones[0] if ch == "3" else intervals[ch]
                self.add(name, tick, length * SIXTEENTH - 10, root + interval, velocity + (8 if i % 4 == 0 else 0))

    def drums(self, name, bars, kit, velocity=96):
        """kit: drum note -> 16-step pattern (X accented)."""
        for bar in bars:
            for note, pattern in kit.items():
                for tick, accent in pattern_hits(pattern, bar * self.bar):
                    self.add(name, tick, SIXTEENTH, note, velocity + (20 if accent else 0) - (15 if note in (CLOSED_HAT, RIDE) else 0))

    def fill(self, name, bar, velocity=90):
        """A drum fill over the second half of the bar, into the next phrase."""
        start = bar * self.bar + self.bar // 2
        notes = [SNARE, SNARE, HIGH_TOM, HIGH_TOM, MID_TOM, MID_TOM, LOW_TOM, LOW_TOM]
        for k, note in enumerate(notes):
            self.add(name, start + k * SIXTEENTH, SIXTEENTH, note, velocity + 3 * k)
        self.add(name, bar * self.bar, SIXTEENTH, KICK, velocity + 10)

    def hit(self, name, bar, note, velocity=110, beat=0):
        self.add(name, bar * self.bar + beat * TICKS, TICKS, note, velocity)

    def write(self, path):
        write_smf(path, [self.conductor] + [track for track, _ in self.parts.values()], self.end())
