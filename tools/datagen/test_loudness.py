"""The loudness meter against the reference figures: a 1 kHz sine at
-23 dBFS on both channels reads -23 LUFS at any sample rate, the gates
ignore silence and quiet passages, short-term windows follow the level."""
import array
import math
import pathlib
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import loudness  # noqa: E402
import sound_levels  # noqa: E402


def write_mono(path, samples, rate):
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(array.array("h", (int(round(x * 32767)) for x in samples)).tobytes())


def sine(dbfs, seconds, rate, frequency=1000.0):
    amplitude = 10 ** (dbfs / 20.0)
    return [amplitude * math.sin(2 * math.pi * frequency * i / rate) for i in range(int(seconds * rate))]


class MeterTest(unittest.TestCase):
    def test_a_sine_at_minus_23_dbfs_on_both_channels_reads_minus_23_lufs_at_any_rate(self):
        for rate in (22050, 44100, 48000):
            with self.subTest(rate=rate):
                tone = sine(-23.0, 5, rate)
                self.assertAlmostEqual(loudness.Meter([tone, tone], rate).integrated(), -23.0, delta=0.1)

    def test_silence_and_quiet_passages_are_gated_out(self):
        rate = 44100
        loud = sine(-20.0, 4, rate)
        cases = [("silence", [0.0] * (rate * 4)), ("40 dB under", sine(-60.0, 4, rate))]
        for name, quiet in cases:
            with self.subTest(name):
                signal = loud + quiet
                # Only the few blocks that straddle the change pull it down a little.
                self.assertAlmostEqual(loudness.Meter([signal, signal], rate).integrated(), -20.0, delta=0.2)
        self.assertEqual(loudness.Meter([[0.0] * rate] * 2, rate).integrated(), float("-inf"))

    def test_short_term_windows_follow_the_level_and_spans_choose_the_part(self):
        rate = 44100
        signal = sine(-30.0, 4, rate) + sine(-10.0, 4, rate)
        meter = loudness.Meter([signal, signal], rate)
        short = meter.short_term()
        self.assertAlmostEqual(short[0], -30.0, delta=0.1)
        self.assertAlmostEqual(short[-1], -10.0, delta=0.1)
        self.assertAlmostEqual(meter.integrated([(0, 40)]), -30.0, delta=0.1)
        self.assertAlmostEqual(meter.integrated([(45, 80)]), -10.0, delta=0.1)

    def test_a_mono_file_counts_as_played_on_both_sides(self):
        rate = 22050
        with tempfile.TemporaryDirectory() as scratch:
            path = pathlib.Path(scratch) / "tone.wav"
            write_mono(path, sine(-23.0, 3, rate), rate)
            self.assertAlmostEqual(loudness.measure_wav(path), -23.0, delta=0.1)

    def test_peak_and_samples_at_full_scale(self):
        peak, clipped = loudness.peak_and_clipped(array.array("h", [0, 1200, -32767, 32767, -32768, 5]))
        self.assertEqual((peak, clipped), (32768, 3))
        self.assertAlmostEqual(loudness.dbfs(16384), -6.02, delta=0.01)


class SoundLevelsTest(unittest.TestCase):
    def test_an_effect_off_its_level_or_without_one_is_reported(self):
        rate = 22050
        target = sound_levels.EFFECT_LUFS["bomb.wav"]
        cases = [("bomb.wav", target, False), ("bomb.wav", target - 2.0, True), ("new.wav", -20.0, True)]
        for name, level, reported in cases:
            with self.subTest(name=name, level=level), tempfile.TemporaryDirectory() as scratch:
                # A 1 kHz sine played on both sides reads its dBFS in LUFS.
                write_mono(pathlib.Path(scratch) / name, sine(level, 1, rate), rate)
                problems = sound_levels.check(scratch)
                self.assertEqual(any(name in p for p in problems), reported, problems)


if __name__ == "__main__":
    unittest.main()
