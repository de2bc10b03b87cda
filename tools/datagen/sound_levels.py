"""The levels the sound files are made to, and their measurement. Every
piece of music has the same integrated loudness when FluidSynth renders it
with the Fluid R3 General MIDI soundfont (at its default gain), so no piece
jumps out when the next one starts; each effect keeps its own loudness, set
by its peak in sound_effects. generate.py --check measures the files
against these figures and fails when one drifts.

The balance holds for that soundfont only: another one voices the
instruments at other levels (the small TimGM6mb plays the synthesizer
leads and guitars far quieter and the piano far louder)."""
import os
import pathlib
import shutil
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor

import loudness

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RENDER_RATE = 44100

MUSIC_LUFS = -32.5
MUSIC_TOLERANCE = 0.75  # so any two pieces are within 1.5 LU of each other
EFFECT_TOLERANCE = 0.5
EFFECT_LUFS = {
    "pause.wav": -18.4,
    "shot.wav": -26.1,
    "chip.wav": -30.2,
    "bomb.wav": -19.5,
    "bonus.wav": -16.2,
    "start.wav": -17.2,
    "thunder.wav": -19.6,
    "kasoku.wav": -15.1,
    "horn.wav": -19.5,
    "voice.wav": -20.1,
    "jet.wav": -19.6,
    "blaster.wav": -17.2,
    "close.wav": -23.3,
    "syakin.wav": -18.0,
}


def render_and_measure(midi):
    """Integrated loudness of one MIDI file as FluidSynth renders it."""
    with tempfile.TemporaryDirectory() as scratch:
        target = pathlib.Path(scratch) / "render.wav"
        subprocess.run(["fluidsynth", "-ni", "-q", "-r", str(RENDER_RATE), "-F", str(target), SOUNDFONT, str(midi)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return loudness.measure_wav(target)


def measure(folder):
    """(name, measured LUFS, target LUFS, tolerance) of every sound in folder."""
    folder = pathlib.Path(folder)
    pieces = sorted(folder.glob("*.mid"))
    effects = sorted(folder.glob("*.wav"))
    with ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        music = list(pool.map(render_and_measure, pieces))
        sounds = list(pool.map(loudness.measure_wav, effects))
    rows = [(p.name, level, MUSIC_LUFS, MUSIC_TOLERANCE) for p, level in zip(pieces, music)]
    rows += [(e.name, level, EFFECT_LUFS.get(e.name), EFFECT_TOLERANCE) for e, level in zip(effects, sounds)]
    return rows


def check(folder):
    """The problems with the levels of the sounds in folder, as lines of text."""
    if not shutil.which("fluidsynth") or not os.path.exists(SOUNDFONT):
        return ["cannot measure the music: needs the fluidsynth program and %s" % SOUNDFONT]
    problems = []
    for name, level, target, tolerance in measure(folder):
        if target is None:
            problems.append("%s: no level is set for it in sound_levels.py" % name)
        elif abs(level - target) > tolerance:
            problems.append("%s: %.2f LUFS, made to be %.1f (within %.2f)" % (name, level, target, tolerance))
    return problems
