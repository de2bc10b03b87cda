#!/usr/bin/env python3
"""Sums up a --timing file: how evenly the frames started, how many went
over their budget, and how much of the waiting was spun rather than slept.

usage: timing_summary.py FILE [--skip N]
  --skip N   leave out the first N frames (start-up, the first loads)
"""
import argparse
import sys

INTERVAL_US = 16667


def read_frames(path):
    frames = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            if len(fields) != 6:
                raise ValueError(f"{path}:{number}: expected 6 fields, found {len(fields)}")
            frames.append([int(v) for v in fields])
    return frames


def percentile(values, share):
    """Nearest rank; 0 without values."""
    if not values:
        return 0
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * share // 100))
    return ordered[int(rank) - 1]


def summarise(frames):
    starts = [f[1] for f in frames]
    errors = [abs((b - a) - INTERVAL_US) for a, b in zip(starts, starts[1:])]
    slept = sum(f[2] for f in frames)
    spun = sum(f[3] for f in frames)
    over = sum(1 for f in frames if f[4] + f[5] > INTERVAL_US)
    count = len(frames)
    return {
        "frames": count,
        "interval_error_p50_us": percentile(errors, 50),
        "interval_error_p99_us": percentile(errors, 99),
        "interval_error_max_us": max(errors, default=0),
        "over_budget": over,
        "spin_share": spun / (slept + spun) if slept + spun else 0.0,
        "spin_mean_us": spun / count if count else 0.0,
        "spin_max_us": max((f[3] for f in frames), default=0),
        "work_max_us": max((f[4] + f[5] for f in frames), default=0),
    }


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
    figures = summarise(frames)
    print(" ".join(f"{k}={v:.3f}" if isinstance(v, float) else f"{k}={v}" for k, v in figures.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
