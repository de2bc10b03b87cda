#!/usr/bin/env python3
"""Listening aid: renders every piece of music through FluidSynth (twice in a
row, to hear the loop point) and copies every effect, into a folder for
review, and prints each file's length, peak and integrated loudness.
Nothing here is committed; the game's files come from generate.py.

    tools/datagen/render_sounds.py [--out build/listen] [--soundfont FILE.sf2]
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile

import loudness

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
SOUNDFONTS = ["/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
              "/usr/share/sounds/sf2/TimGM6mb.sf2"]


def levels(path):
    """Seconds, peak dBFS and integrated loudness (LUFS) of a 16-bit WAV file."""
    pcm, channels, rate = loudness.read_wav(path)
    peak, _ = loudness.peak_and_clipped(pcm)
    return len(pcm) / channels / rate, loudness.dbfs(peak), loudness.measure_wav(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(REPO / "build" / "listen"))
    parser.add_argument("--soundfont", default=next((p for p in SOUNDFONTS if pathlib.Path(p).exists()), None))
    args = parser.parse_args()
    if not args.soundfont or not shutil.which("fluidsynth"):
        print("needs the fluidsynth program and a General MIDI soundfont (--soundfont)")
        return 1
    sys.path.insert(0, str(HERE))
    import make_sounds
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        make_sounds.generate(pathlib.Path(scratch))
        renders, targets = [], []
        for source in sorted((pathlib.Path(scratch) / "data" / "sound").iterdir()):
            target = out / (source.stem + (".wav" if source.suffix == ".wav" else "_x2.wav"))
            targets.append(target)
            if source.suffix == ".wav":
                shutil.copy(source, target)
            else:
                # Gain 1.2 is the game's synthesizer gain (platform/music/MidiSynth.cpp).
                command = ["fluidsynth", "-ni", "-q", "-g", "1.2", "-r", "44100", "-F", str(target),
                           args.soundfont, str(source), str(source)]
                renders.append(subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if any(render.wait() != 0 for render in renders):
            print("fluidsynth failed")
            return 1
        for target in targets:
            seconds, peak, lufs = levels(target)
            print("%-18s %6.2f s  peak %6.1f dBFS  %6.1f LUFS" % (target.name, seconds, peak, lufs))
    print("written to", out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
