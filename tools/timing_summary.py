#!/usr/bin/env python3
"""Sums up a --timing file: how evenly the frames started, how many went
over their budget, how much of the waiting was spun rather than slept, and
per part of the game (start, opening, load-title, title, loading, load-stage1,
stage1, ...) the frames' work, how evenly they started, how many went over
and the fragments they shaded.

usage: timing_summary.py FILE [--skip N]
  --skip N   leave out the first N frames (start-up, the first loads)
"""
import argparse
import sys

INTERVAL_US = 16667
TIMES = ("frame", "start_us", "slept_us", "spun_us", "logic_us", "draw_us")


def read_frames(path):
    """One dict per frame line, keyed by the names of the header line."""
    names = list(TIMES)
    frames = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#"):
                names = line[1:].split()
                continue
            if not line.strip():
                continue
            fields = line.split()
            if len(fields) != len(names):
                raise ValueError(f"{path}:{number}: expected {len(names)} fields, found {len(fields)}")
            frame = dict(zip(names, fields))
            try:
                for name in TIMES:
                    frame[name] = int(frame[name])
                if "fragments" in frame:
                    frame["fragments"] = None if frame["fragments"] == "-" else int(frame["fragments"])
            except (KeyError, ValueError) as error:
                raise ValueError(f"{path}:{number}: bad field {error}") from None
            frames.append(frame)
    return frames


def percentile(values, share):
    """Nearest rank; 0 without values."""
    if not values:
        return 0
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * share // 100))
    return ordered[int(rank) - 1]


def work(frame):
    return frame["logic_us"] + frame["draw_us"]


def interval_errors(frames):
    """How far each frame started from one interval after the frame just
    before it, where both are in `frames` (a part may run more than once)."""
    return [abs((b["start_us"] - a["start_us"]) - INTERVAL_US)
            for a, b in zip(frames, frames[1:]) if b["frame"] == a["frame"] + 1]


def over_budget(frames):
    return sum(1 for f in frames if work(f) > INTERVAL_US)


def summarise(frames):
    errors = interval_errors(frames)
    slept = sum(f["slept_us"] for f in frames)
    spun = sum(f["spun_us"] for f in frames)
    count = len(frames)
    return {
        "frames": count,
        "interval_error_p50_us": percentile(errors, 50),
        "interval_error_p99_us": percentile(errors, 99),
        "interval_error_max_us": max(errors, default=0),
        "over_budget": over_budget(frames),
        "spin_share": spun / (slept + spun) if slept + spun else 0.0,
        "spin_mean_us": spun / count if count else 0.0,
        "spin_max_us": max((f["spun_us"] for f in frames), default=0),
        "work_max_us": max((work(f) for f in frames), default=0),
        **fragment_figures(frames),
    }


def fragment_figures(frames):
    """Mean, p99 and maximum of the fragments of the frames that drew; "-" where none were counted."""
    counted = [f["fragments"] for f in frames if f.get("fragments") is not None and f["draw_us"] > 0]
    if not counted:
        return {"fragments_mean": "-", "fragments_p99": "-", "fragments_max": "-"}
    return {
        "fragments_mean": round(sum(counted) / len(counted)),
        "fragments_p99": percentile(counted, 99),
        "fragments_max": max(counted),
    }


def summarise_part(frames):
    works = [work(f) for f in frames]
    figures = {
        "frames": len(frames),
        "work_p99_us": percentile(works, 99),
        "work_max_us": max(works, default=0),
        "interval_error_p99_us": percentile(interval_errors(frames), 99),
        "over_budget": over_budget(frames),
    }
    figures.update(fragment_figures(frames))
    return figures


def parts(frames):
    """The frames of each part, in the order the parts first ran."""
    grouped = {}
    for frame in frames:
        grouped.setdefault(frame.get("part", "all"), []).append(frame)
    return grouped


def line(figures, prefix=""):
    return " ".join(f"{prefix}{k}={v:.3f}" if isinstance(v, float) else f"{prefix}{k}={v}"
                    for k, v in figures.items())


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("--skip", type=int, default=0)
    args = parser.parse_args(argv)
    try:
        frames = read_frames(args.file)[args.skip:]
    except (OSError, ValueError) as error:
        print(f"timing_summary: {error}", file=sys.stderr)
        return 1
    print(line(summarise(frames)))
    for part, part_frames in parts(frames).items():
        print(line(summarise_part(part_frames), part + "_"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
