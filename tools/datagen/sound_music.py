"""The game's music, written for General MIDI. Each function returns a
Song; every piece is in 4/4 and ends on the bar where it loops back to its
start (most end on the dominant, which leads home)."""
from sound_midi import (CLAP, CLOSED_HAT, CRASH, DRUMS, KICK, LOW_TOM, MAJOR, MINOR,
                        OPEN_HAT, RIDE, SIDE_STICK, SIXTEENTH, SNARE, TAMBOURINE, Key, Song)

# General MIDI programs (numbered from 0)
PIANO, E_PIANO, HARP, STRINGS, STRINGS_2, SYNTH_STRINGS, TREMOLO = 0, 4, 46, 48, 49, 50, 44
CHOIR, TRUMPET, BRASS, FRENCH_HORN, TIMPANI = 52, 56, 61, 60, 47
FLUTE, OBOE, ACOUSTIC_BASS, FINGER_BASS, PICK_BASS, SYNTH_BASS_2 = 73, 68, 32, 33, 34, 39
OVERDRIVE, DISTORTION, SQUARE_LEAD, SAW_LEAD, WARM_PAD = 29, 30, 80, 81, 89


def bars(start, count):
    return range(start, start + count)


def title():
    """Mysterious and heroic: a horn theme under a lamp's swinging beams."""
    intro = ["i", "VI", "iv", "V"]
    a = ["i", "VI", "III", "VII", "i", "VI", "iv", "V"]
    b = ["VI", "VII", "i", "i", "iv", "v", "VI", "V"]
    song = Song(92, Key(62, MINOR), intro + a + b + a, seed=1, level=-4.3)
    song.part("horn", 0, FRENCH_HORN, 104, 58, 60)
    song.part("strings", 1, STRINGS_2, 84, 70, 70)
    song.part("harp", 2, HARP, 78, 40, 60)
    song.part("bass", 3, ACOUSTIC_BASS, 100, 64, 30)
    song.part("lead2", 4, STRINGS, 92, 80, 70)
    song.part("drums", DRUMS, 0, 92, 64, 40)
    theme = ("1:2 3:2 5:3 4:1 | 3:6 1:2 | 7,:2 1:2 3:2 5:2 | 4:4 2:4 |"
             " 5:2 6:1 5:1 3:2 5:2 | 1':6 7:2 | 6:2 5:2 4:2 3:2 | 2:3 1:1 7,#:2 5,:2")
    answer = ("3':4 2':2 1':2 | 7:4 2':4 | 1':6 5:2 | 3:4 r:4 |"
              " 4:2 6:2 1':4 | 7:2 1':2 2':4 | 3':4 1':4 | 2':4 7#:4")
    song.melody("horn", theme, 4, 92, octave=0)
    song.melody("lead2", answer, 12, 88, octave=0)
    song.melody("horn", theme, 20, 98, octave=0)
    song.melody("lead2", theme, 20, 70, octave=1)
    song.pad("strings", bars(0, 28), 62)
    song.arpeggio("harp", bars(0, 28), [0, 1, 2, 3, 4, 5, 4, 3], velocity=66, low=50)
    song.bass("bass", bars(0, 28), "R-------5---R---", 92)
    song.drums("drums", bars(0, 4), {LOW_TOM: "x.......x..x....", RIDE: "x...x...x...x..."}, 80)
    song.drums("drums", bars(4, 24), {KICK: "x.......x.......", SIDE_STICK: "....x.......x...",
                                       RIDE: "x.x.x.x.x.x.x.x.", LOW_TOM: "..............x."}, 84)
    for bar in (11, 19, 27):
        song.fill("drums", bar, 78)
    for bar in (4, 12, 20):
        song.hit("drums", bar, CRASH, 96)
    return song


def stage1():
    """Driving and bright: the first flight, square lead over chugging guitars."""
    intro = ["i", "i", "VI", "VII"]
    a = ["i", "VI", "III", "VII", "i", "VI", "VII", "V"]
    b = ["iv", "iv", "i", "i", "VI", "VII", "i", "V"]
    break_ = ["VI", "VII", "VI", "V"]
    song = Song(150, Key(64, MINOR), intro + a + a + b + break_ + a + ["VI", "VII", "iv", "V"], seed=2, level=-12.7)
    song.part("lead", 0, SQUARE_LEAD, 92, 64, 30, 20)
    song.part("guitar", 1, DISTORTION, 78, 40, 20)
    song.part("bass", 2, PICK_BASS, 104, 64, 10)
    song.part("pad", 3, SYNTH_STRINGS, 72, 88, 60)
    song.part("lead2", 4, OVERDRIVE, 80, 76, 40)
    song.part("drums", DRUMS, 0, 100, 64, 20)
    theme = ("5:2 5:1 6:1 5:2 3:2 | 3:3 2:1 1:2 2:2 | 3:2 5:2 7:3 6:1 | 7:6 r:2 |"
             " 1':2 7:1 1':1 7:2 5:2 | 6:3 5:1 3:2 5:2 | 2:3 1:1 2:2 4:2 | 5:4 2:2 7#,:2")
    bridge = ("4:4 6:4 | 1':4 6:2 4:2 | 5:6 3:2 | 1:8 |"
              " 6:2 5:2 3:4 | 4:2 5:2 6:2 7:2 | 1':4 5:4 | 5:4 7#:4")
    song.melody("lead", theme, 4, 96)
    song.melody("lead", theme, 12, 100)
    song.melody("lead2", theme, 12, 84, octave=0)
    song.melody("lead", bridge, 20, 96)
    song.melody("lead", theme, 32, 104)
    song.melody("lead2", theme, 32, 84, octave=0)
    song.comp("guitar", bars(0, 44), "x.x.x.x.x.x.x.x.", 84, fifths=True, length=SIXTEENTH * 2)
    song.bass("bass", bars(0, 28), "R.R.R.R.R.R.5.8.", 96)
    song.bass("bass", bars(28, 4), "R-------R---5---", 96)
    song.bass("bass", bars(32, 12), "R.R.R.R.R.R.5.8.", 100)
    song.pad("pad", bars(20, 12), 64)
    song.pad("pad", bars(40, 4), 64)
    rock = {KICK: "x.......x.x.....", SNARE: "....x.......x...", CLOSED_HAT: "x.x.x.x.x.x.x.x."}
    song.drums("drums", bars(0, 2), {CLOSED_HAT: "x.x.x.x.x.x.x.x.", KICK: "x.......x......."}, 90)
    song.drums("drums", bars(2, 26), rock, 96)
    song.drums("drums", bars(28, 4), {KICK: "x.........x.....", SNARE: "........x.......", RIDE: "x...x...x...x..."}, 90)
    song.drums("drums", bars(32, 12), {**rock, OPEN_HAT: "..x...x...x...x."}, 100)
    for bar in (3, 11, 19, 27, 31, 39, 43):
        song.fill("drums", bar, 92)
    for bar in (4, 12, 20, 32, 40):
        song.hit("drums", bar, CRASH, 104)
    return song


def stage2():
    """Soaring and syncopated: over the clouds, a saw lead on a dance beat."""
    intro = ["i", "IV", "i", "IV"]
    a = ["i", "IV", "i", "IV", "VI", "VII", "i", "v"]
    b = ["IV", "IV", "VI", "VII", "i", "i", "IV", "v"]
    song = Song(136, Key(69, MINOR), intro + a + b + a + ["VI", "VII", "VI", "VII"] + b, seed=3, level=-15.7)
    song.part("lead", 0, SAW_LEAD, 88, 64, 50, 30)
    song.part("keys", 1, E_PIANO, 84, 44, 50)
    song.part("pad", 2, WARM_PAD, 80, 84, 70)
    song.part("bass", 3, SYNTH_BASS_2, 100, 64, 10)
    song.part("drums", DRUMS, 0, 100, 64, 30)
    theme = ("5:3 1':3 7:2 | 1':3 6#:3 4:2 | 3:3 5:3 1':2 | 2':4 1':2 6#:2 |"
             " 3':3 1':3 6:2 | 7:3 2':3 4':2 | 3':4 2':2 1':2 | 7:4 5:4")
    chorus = ("6#:2 1':2 4':4 | 2':2 1':2 6#:4 | 1':6 3':2 | 2':8 |"
              " 3':3 2':3 1':2 | 5:8 | 6#:3 1':3 2':2 | 5:4 7:4")
    song.melody("lead", theme, 4, 96, octave=0)
    song.melody("lead", chorus, 12, 100, octave=0)
    song.melody("lead", theme, 20, 100, octave=0)
    song.melody("lead", chorus, 32, 104, octave=0)
    song.melody("keys", chorus, 32, 70, octave=0)
    song.comp("keys", bars(0, 32), "..x..x....x..x..", 80)
    song.pad("pad", bars(0, 40), 66)
    song.bass("bass", bars(0, 28), "R..R..R.R..R.5.8", 98)
    song.bass("bass", bars(28, 4), "R-------5-------", 96)
    song.bass("bass", bars(32, 8), "R..R..R.R..R.5.8", 100)
    dance = {KICK: "x...x...x...x...", CLAP: "....x.......x...", CLOSED_HAT: "xxxxxxxxxxxxxxxx",
             OPEN_HAT: "..x...x...x...x."}
    song.drums("drums", bars(0, 4), {KICK: "x...x...x...x...", CLOSED_HAT: "..x...x...x...x."}, 92)
    song.drums("drums", bars(4, 24), dance, 94)
    song.drums("drums", bars(28, 4), {TAMBOURINE: "x.x.x.x.x.x.x.x.", KICK: "x.........x....."}, 86)
    song.drums("drums", bars(32, 8), dance, 98)
    for bar in (11, 19, 27, 31, 39):
        song.fill("drums", bar, 90)
    for bar in (4, 12, 20, 32):
        song.hit("drums", bar, CRASH, 104)
    return song


def boss():
    """Dark and relentless: a fast ostinato, brass stabs and timpani."""
    intro = ["i", "i", "VI", "V"]
    a = ["i", "i", "VI", "V", "i", "i", "iv", "V"]
    b = ["iv", "iv", "i", "i", "VI", "VI", "V", "V"]
    c = ["i", "VI", "iv", "V", "i", "VI", "iv", "V"]
    song = Song(168, Key(60, MINOR), intro + a + a + b + a + c + ["VI", "VI", "V", "V"], seed=4, level=-5.4)
    song.part("brass", 0, BRASS, 100, 58, 40)
    song.part("strings", 1, TREMOLO, 84, 72, 50)
    song.part("guitar", 2, DISTORTION, 84, 40, 30)
    song.part("bass", 3, PICK_BASS, 104, 64, 10)
    song.part("timpani", 4, TIMPANI, 100, 64, 50)
    song.part("choir", 5, CHOIR, 76, 90, 80)
    song.part("drums", DRUMS, 0, 104, 64, 20)
    theme = ("1':2 1':1 1':1 7#:2 1':2 | 3':3 2':1 1':2 5:2 | 6:3 5:1 6:2 1':2 | 7#:4 5:4 |"
             " 5':2 4':1 3':1 2':2 1':2 | 3':4 5:4 | 4':2 3':2 1':2 6:2 | 7#:3 1':1 2':4")
    lament = "6:4 1':4 | 4':6 3':2 | 5:4 3:4 | 1:8 | 3':4 1':4 | 6:4 3:4 | 7#,:4 2:4 | 5:8"
    song.melody("brass", theme, 4, 100, octave=0)
    song.melody("guitar", theme, 12, 92, octave=0)
    song.melody("strings", lament, 20, 96, octave=1, legato=1.0)
    song.melody("brass", theme, 28, 104, octave=0)
    song.melody("guitar", theme, 28, 80, octave=1)
    song.melody("choir", theme, 36, 84, octave=0, legato=1.0)
    song.pad("strings", list(bars(0, 20)) + list(bars(28, 20)), 70, 55, 72)
    song.comp("brass", list(bars(20, 8)) + list(bars(44, 4)), "X.....x.....x...", 92)
    song.bass("bass", bars(0, 48), "RR8RRR8R5R8RRR8R", 94)
    for bar in range(48):
        song.hit("timpani", bar, 48 + song.key.chord(song.chords[bar])[0] % 12, 100)
    drive = {KICK: "x.x...x.x.x...x.", SNARE: "....x.......x...", CLOSED_HAT: "x.x.x.x.x.x.x.x."}
    song.drums("drums", bars(0, 4), {KICK: "x...x...x...x...", LOW_TOM: "......x.......xx"}, 96)
    song.drums("drums", bars(4, 32), drive, 100)
    song.drums("drums", bars(36, 8), {KICK: "x.......x.......", SNARE: "........x.......", RIDE: "x.x.x.x.x.x.x.x."}, 96)
    song.drums("drums", bars(44, 4), {**drive, SNARE: "....x.......xxxx"}, 104)
    for bar in (11, 19, 27, 35, 43, 47):
        song.fill("drums", bar, 96)
    for bar in (4, 12, 20, 28, 36, 44):
        song.hit("drums", bar, CRASH, 110)
    return song


def stage3():
    """Warm and reflective: the closing picture, a flute over piano and strings."""
    a = ["I", "V", "vi", "IV", "I", "V", "IV", "V"]
    b = ["vi", "IV", "I", "V", "vi", "IV", "ii", "V"]
    song = Song(84, Key(65, MAJOR), ["I", "IV"] + a + b + a, seed=5, level=-3.0)
    song.part("flute", 0, FLUTE, 96, 60, 70)
    song.part("oboe", 1, OBOE, 90, 70, 70)
    song.part("piano", 2, PIANO, 82, 50, 60)
    song.part("strings", 3, STRINGS, 76, 80, 80)
    song.part("bass", 4, ACOUSTIC_BASS, 96, 64, 40)
    song.part("drums", DRUMS, 0, 80, 64, 50)
    theme = ("3:3 2:1 1:2 5:2 | 2:4 7,:2 5,:2 | 6,:2 1:2 3:4 | 4:3 3:1 2:2 1:2 |"
             " 5:3 6:1 5:2 3:2 | 2:3 3:1 2:2 7,:2 | 1:2 2:2 4:2 6:2 | 5:6 r:2")
    middle = ("6:4 5:2 3:2 | 4:4 6:4 | 5:6 3:2 | 2:8 |"
              " 1':4 7:2 6:2 | 6:3 5:1 4:4 | 4:4 2:4 | 7,:4 2:4")
    song.melody("flute", theme, 2, 90)
    song.melody("oboe", middle, 10, 88, octave=0)
    song.melody("flute", theme, 18, 96)
    song.arpeggio("piano", bars(0, 26), [0, 2, 4, 5, 3, 4, 2, 1], velocity=62, low=53)
    song.pad("strings", bars(2, 24), 58, 53, 70)
    song.bass("bass", bars(0, 26), "R-------5-------", 88)
    song.drums("drums", bars(2, 24), {KICK: "x.......x.......", SIDE_STICK: "....x.......x...",
                                       RIDE: "x..x..x.x..x..x."}, 72)
    for bar in (2, 10, 18):
        song.hit("drums", bar, CRASH, 80)
    return song


def clear():
    """A short victory fanfare that rounds back to its start."""
    song = Song(140, Key(58, MAJOR), ["I", "IV", "V", "I", "IV", "V7", "I", "V"], seed=6, level=-5.8)
    song.part("trumpet", 0, TRUMPET, 104, 60, 50)
    song.part("brass", 1, BRASS, 88, 72, 50)
    song.part("strings", 2, STRINGS, 76, 84, 60)
    song.part("bass", 3, FINGER_BASS, 100, 64, 20)
    song.part("timpani", 4, TIMPANI, 96, 64, 50)
    song.part("drums", DRUMS, 0, 96, 64, 30)
    fanfare = ("5,:1 1:1 3:1 5:5 | 6:2 5:2 4:2 6:2 | 5:3 4:1 2:2 7,:2 | 1':8 |"
               " 1':2 6:2 4:2 6:2 | 7:2 5:2 2:2 4:2 | 3:2 5:2 1':4 | 2':4 7:4")
    song.melody("trumpet", fanfare, 0, 104)
    song.comp("brass", bars(0, 8), "X.....x...x.....", 88)
    song.pad("strings", bars(0, 8), 66, 58, 77)
    song.bass("bass", bars(0, 8), "R...R...5...R...", 96)
    for bar in range(8):
        song.hit("timpani", bar, 34 + song.key.chord(song.chords[bar].split()[0])[0] % 12, 100)
    song.drums("drums", bars(0, 8), {SNARE: "x.xxx.x.x.xxx.x.", KICK: "x.......x.......", CRASH: "x..............."}, 92)
    return song


def gameover():
    """Slow and sorrowful: a few bars of piano and strings that fade into themselves."""
    song = Song(66, Key(62, MINOR), ["i", "VI", "iv", "V"], seed=7, level=4.0)
    song.part("piano", 0, PIANO, 100, 58, 70)
    song.part("strings", 1, STRINGS, 80, 74, 80)
    song.part("bass", 2, ACOUSTIC_BASS, 90, 64, 50)
    song.part("drums", DRUMS, 0, 70, 64, 60)
    song.melody("piano", "5:4 4:2 3:2 | 3:4 2:2 1:2 | 4:4 6:2 4:2 | 2:4 7#,:4", 0, 94)
    song.arpeggio("piano", bars(0, 4), [0, 1, 2, 1], step=SIXTEENTH * 4, velocity=60, low=50, octave_span=1)
    song.pad("strings", bars(0, 4), 67, 53, 70)
    song.bass("bass", bars(0, 4), "R---------------", 94)
    song.drums("drums", bars(0, 4), {KICK: "x.......x.......", RIDE: "........x......."}, 78)
    return song


PIECES = {
    "title.mid": title,
    "stage1.mid": stage1,
    "stage2.mid": stage2,
    "boss.mid": boss,
    "stage3.mid": stage3,
    "clear.mid": clear,
    "gameover.mid": gameover,
}
