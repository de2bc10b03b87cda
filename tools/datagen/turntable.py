#!/usr/bin/env python3
"""Renders every model of data/xfile at a few times into review sheets
(turntable_actors.png, _breaks, _scenery, _films) through the game's own
loader and device, headless. The pictures come from the model turntable
tests of the tools suite, so the project must be built first.

    tools/datagen/turntable.py [--build build] [--out folder]
"""
import argparse
import os
import pathlib
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent.parent


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(REPO / "build"), help="build folder (default: build)")
    parser.add_argument("--out", default=str(REPO / "build" / "turntable"), help="where the sheets go")
    args = parser.parse_args()
    binary = pathlib.Path(args.build) / "tests" / "tests_tools"
    if not binary.is_file():
        print("no %s: build the project first" % binary)
        return 1
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, ZD_TURNTABLE_DIR=str(out), SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    result = subprocess.run([str(binary), "--gtest_filter=ModelTurntableTest.*"], cwd=REPO, env=env)
    for sheet in sorted(out.glob("turntable_*.png")):
        print(sheet)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
