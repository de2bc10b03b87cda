#!/usr/bin/env python3
"""Plays a whole headless game through SDL's disk audio driver and reports
its mix: the loudness of each piece of music as the game played it (and,
with --reference, against a standard rendering of the file), the music
against the effects in play, and the peak and the count of samples at full
scale of the whole mix.

Three runs of the same game go side by side: the whole mix, the music
alone and the effects alone (ZEPHYRDASH_MIX_SOLO). The game paces its
clock to the disk driver, so the sounds land at their frames; each run
notes where each piece starts (ZEPHYRDASH_MIX_MARKS). The disk driver runs
in real time; --speed 2 asks it for twice that, which holds only while the
machine keeps up (the game says so on stderr when it falls behind).

    tools/mix_report.py [--exe build/zephyrdash] [--out build/mix] [--speed N]
                        [--reference] [-- GAME OPTIONS...]

Without game options: the pilot's whole game, seed 7, hit checks off (F12).
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent
sys.path.insert(0, str(HERE / "datagen"))
import loudness  # noqa: E402

RATE = 44100
BUFFER_MS = 1024 * 1000.0 / RATE  # one mixer buffer
SEGMENT_FRAMES = int(RATE * loudness.SEGMENT)
PLAY_PIECES = ("stage1.mid", "stage2.mid", "boss.mid")
MUSIC_UNDER_EFFECTS_LIMIT = 4.0
PIECE_SPREAD_LIMIT = 1.5
PEAK_LIMIT_DBFS = -0.5
# A piece heard for less than this (the title between two games) is heard
# only in its opening bars, which say little of its loudness.
SHORTEST_COMPARED_SECONDS = 10.0
SYNTH_GAIN = 1.2  # the game's synthesizer gain (platform/music/MidiSynth.cpp)


def run_game(exe, data, out, solo, speed, options):
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(out / (solo + ".raw")),
               SDL_DISKAUDIODELAY=str(max(1, int(BUFFER_MS / speed))),
               ZEPHYRDASH_MIX_SOLO=solo, ZEPHYRDASH_MIX_MARKS=str(out / (solo + ".marks")))
    command = [str(exe), "--headless", "--data", str(data)] + options
    log = open(out / (solo + ".log"), "w")
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)


def piece_names(data):
    """CRC-32 of each music file to its name."""
    return {"%08x" % zlib.crc32(p.read_bytes()): p.name for p in sorted((data / "data" / "sound").glob("*.mid"))}


def read_marks(path, names):
    """[(first segment, piece name)] in the order the pieces started."""
    marks = []
    for line in path.read_text().split("\n"):
        if line.strip():
            frame, crc = line.split()
            marks.append((int(frame) // SEGMENT_FRAMES, names.get(crc, crc)))
    return marks


def spans_by_piece(marks, length):
    """Each piece's spans of segments, from its start to the next start."""
    spans = {}
    for i, (start, name) in enumerate(marks):
        end = marks[i + 1][0] if i + 1 < len(marks) else length
        spans.setdefault(name, []).append((start, end))
    return spans


def meter_of(raw):
    pcm = loudness.read_raw(raw)
    return pcm, loudness.pcm_meter(pcm, 2, RATE)


def reference_loudness(data, spans, gain):
    """Each piece's integrated loudness as FluidSynth renders its file with the
    default soundfont at the game's synthesizer gain, over the same stretches
    the game played of it: from its start, as long as each time it played
    (three plays in a row stand for its repeats)."""
    soundfont = "/usr/share/sounds/sf2/default-GM.sf2"
    if not shutil.which("fluidsynth") or not os.path.exists(soundfont):
        print("(no reference: needs the fluidsynth program and %s)" % soundfont)
        return {}
    out = {}
    with tempfile.TemporaryDirectory() as scratch:
        for name, played in spans.items():
            if not name.endswith(".mid"):
                continue  # a piece the data folder does not hold
            target = pathlib.Path(scratch) / (name + ".wav")
            source = str(data / "data" / "sound" / name)
            subprocess.run(["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", str(RATE), "-F", str(target),
                            soundfont, source, source, source],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            pcm, channels, rate = loudness.read_wav(target)
            out[name] = loudness.pcm_meter(pcm, channels, rate).integrated([(0, end - start) for start, end in played])
    return out


def report(out, data, with_reference):
    names = piece_names(data)
    failures = []
    for log in sorted(out.glob("*.log")):
        for line in log.read_text(errors="replace").split("\n"):
            if "fell behind" in line:
                print("%s: %s (when that is large, try a lower --speed)" % (log.stem, line))
    mix_pcm, _ = meter_of(out / "all.raw")
    peak, clipped = loudness.peak_and_clipped(mix_pcm)
    print("whole mix: %.1f s, peak %.2f dBFS, %d samples at full scale" %
          (len(mix_pcm) / 2 / RATE, loudness.dbfs(peak), clipped))
    if clipped or loudness.dbfs(peak) > PEAK_LIMIT_DBFS:
        failures.append("the mix reaches full scale or passes %.1f dBFS" % PEAK_LIMIT_DBFS)

    _, music = meter_of(out / "music.raw")
    _, effects = meter_of(out / "effects.raw")
    music_spans = spans_by_piece(read_marks(out / "music.marks", names), len(music.energies))
    effect_spans = spans_by_piece(read_marks(out / "effects.marks", names), len(effects.energies))
    reference = reference_loudness(data, music_spans, SYNTH_GAIN) if with_reference else {}
    levels = {}
    print("\npiece          heard (s)   in game (LUFS)   file (LUFS)   game - file")
    for name in sorted(music_spans):
        heard = sum(end - start for start, end in music_spans[name]) * loudness.SEGMENT
        level = music.integrated(music_spans[name])
        if heard >= SHORTEST_COMPARED_SECONDS:
            levels[name] = level
        line = "%-14s %9.1f   %14.2f" % (name, heard, level)
        if name in reference:
            line += "   %11.2f   %+9.2f" % (reference[name], level - reference[name])
            if abs(level - reference[name]) > 1.0:
                failures.append("%s plays %.1f dB off its file" % (name, level - reference[name]))
        print(line)
    compared = [v for v in levels.values() if v > float("-inf")]
    if compared:
        print("spread: %.2f LU from the quietest piece heard %d s or more to the loudest" %
              (max(compared) - min(compared), SHORTEST_COMPARED_SECONDS))
        if max(compared) - min(compared) > PIECE_SPREAD_LIMIT:
            failures.append("the pieces are more than %.1f LU apart" % PIECE_SPREAD_LIMIT)

    play_music = [s for n in PLAY_PIECES for s in music_spans.get(n, [])]
    play_effects = [s for n in PLAY_PIECES for s in effect_spans.get(n, [])]
    music_level = music.integrated(play_music)
    short = [v for v in effects.short_term(play_effects) if v > loudness.ABSOLUTE_GATE]
    median, loud = loudness.percentile(short, 0.5), loudness.percentile(short, 0.9)
    print("\nin play: music %.2f LUFS; effects short-term median %.2f LUFS, 90th percentile %.2f LUFS" %
          (music_level, median, loud))
    print("music against the effects: %+.2f dB (median), %+.2f dB (90th percentile)" %
          (music_level - median, music_level - loud))
    if music_level - median < -MUSIC_UNDER_EFFECTS_LIMIT:
        failures.append("the music sits more than %.1f dB under the effects" % MUSIC_UNDER_EFFECTS_LIMIT)
    for failure in failures:
        print("OUT OF BOUNDS: " + failure)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=str(REPO / "build" / "zephyrdash"))
    parser.add_argument("--data", default=str(REPO))
    parser.add_argument("--out", default=str(REPO / "build" / "mix"))
    parser.add_argument("--speed", type=float, default=1.0)
    parser.add_argument("--reference", action="store_true", help="also render each piece with fluidsynth")
    parser.add_argument("--report-only", action="store_true", help="measure the captures already in --out")
    parser.add_argument("options", nargs="*", help="game options (after --)")
    args = parser.parse_args()
    out, data = pathlib.Path(args.out), pathlib.Path(args.data)
    out.mkdir(parents=True, exist_ok=True)
    if not args.report_only:
        options = args.options
        if not options:
            (out / "f12.txt").write_text("0 F12\n")
            options = ["--seed", "7", "--autopilot", "--fps60", "--input", str(out / "f12.txt"), "--frames", "33000"]
        games = [run_game(args.exe, data, out, solo, args.speed, options) for solo in ("all", "music", "effects")]
        if any(game.wait() != 0 for game in games):
            print("a game run failed; see the logs in", out)
            return 1
    return report(out, data, args.reference)


if __name__ == "__main__":
    sys.exit(main())
