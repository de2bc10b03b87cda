#!/usr/bin/env python3
"""Writes every file of data/, and the desktop icons in dist/icons/, from
the generator modules in this folder.

Each module named make_*.py defines generate(root), which writes its files
under root ("data/...", "dist/icons/..."). With --check the files are
generated into a scratch folder and compared byte for byte with the
committed ones, and the sounds' levels are measured against the ones they
are made to (sound_levels.py).
"""
import argparse
import filecmp
import importlib
import pathlib
import sys
import tempfile

import sound_levels

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent


def modules():
    sys.path.insert(0, str(HERE))
    return [importlib.import_module(p.stem) for p in sorted(HERE.glob("make_*.py"))]


def generate(root):
    for module in modules():
        module.generate(root)


def check():
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        generate(scratch)
        stale = []
        for made in sorted(scratch.rglob("*")):
            if made.is_file():
                relative = made.relative_to(scratch)
                committed = REPO / relative
                if not committed.is_file() or not filecmp.cmp(made, committed, shallow=False):
                    stale.append(str(relative))
        if stale:
            print("the generated files are out of date with tools/datagen; run tools/datagen/generate.py:")
            for name in stale:
                print("  " + name)
            return 1
        problems = sound_levels.check(scratch / "data" / "sound")
        if problems:
            print("sound levels drifted from tools/datagen/sound_levels.py:")
            for problem in problems:
                print("  " + problem)
            return 1
    print("data/ and dist/icons/ match tools/datagen, and the sounds their levels")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    if args.check:
        return check()
    generate(REPO)
    return 0


if __name__ == "__main__":
    sys.exit(main())
