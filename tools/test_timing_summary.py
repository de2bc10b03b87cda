"""The --timing summary: figures per part of the game from the columns the
header names, fragments only of the frames that drew, "-" where the device
could not count them, and a clear error for a damaged line."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import timing_summary  # noqa: E402

HEADER = "# frame start_us slept_us spun_us logic_us draw_us fragments part\n"


class SummaryTest(unittest.TestCase):
    def run_summary(self, text):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "run.timing"
            path.write_text(text)
            out, err = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                status = timing_summary.main([str(path)])
        return status, out.getvalue().splitlines(), err.getvalue()

    def test_fragments_per_part_count_only_drawn_frames(self):
        status, lines, _ = self.run_summary(
            HEADER
            + "0 0 0 0 100 200 1000 title\n"
            + "1 16667 0 0 100 0 0 title\n"
            + "2 33334 0 0 100 300 3000 title\n"
            + "3 50001 0 0 20000 400 500 stage1\n"
        )
        self.assertEqual(status, 0)
        self.assertIn("over_budget=1", lines[0])
        self.assertIn("fragments_mean=1500 fragments_p99=3000 fragments_max=3000", lines[0])
        self.assertEqual(
            lines[1],
            "title_frames=3 title_work_p99_us=400 title_work_max_us=400 title_interval_error_p99_us=0 "
            "title_over_budget=0 title_fragments_mean=2000 title_fragments_p99=3000 title_fragments_max=3000",
        )
        self.assertIn("stage1_work_max_us=20400 stage1_interval_error_p99_us=0 stage1_over_budget=1", lines[2])

    def test_a_part_run_twice_counts_no_interval_across_the_other(self):
        status, lines, _ = self.run_summary(
            HEADER
            + "0 0 0 0 100 200 - title\n"
            + "1 17667 0 0 100 200 - title\n"
            + "2 34334 0 0 100 200 - stage1\n"
            + "3 900000 0 0 100 200 - title\n"
        )
        self.assertEqual(status, 0)
        self.assertIn("interval_error_max_us=848999", lines[0])
        self.assertIn("title_frames=3 title_work_p99_us=300 title_work_max_us=300 title_interval_error_p99_us=1000 ",
                      lines[1])

    def test_uncounted_fragments_and_older_files(self):
        _, lines, _ = self.run_summary(HEADER + "0 0 0 0 100 200 - stage2\n")
        self.assertIn("stage2_fragments_mean=- stage2_fragments_p99=- stage2_fragments_max=-", lines[1])
        status, lines, _ = self.run_summary("# frame start_us slept_us spun_us logic_us draw_us\n0 0 0 0 1 2\n")
        self.assertEqual(status, 0)
        self.assertIn("all_frames=1", lines[1])

    def test_a_damaged_line_is_named(self):
        for text in (HEADER + "0 0 0 0 100\n", HEADER + "0 0 0 x 100 200 - title\n"):
            status, lines, err = self.run_summary(text)
            self.assertEqual(status, 1)
            self.assertEqual(lines, [])
            self.assertIn("run.timing:2:", err)


if __name__ == "__main__":
    unittest.main()
