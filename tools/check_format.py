#!/usr/bin/env python3
"""Fails when a C++ file of the tree is not laid out as .clang-format says.

usage: check_format.py SOURCE_DIR   (exit 77: clang-format is not installed)
"""
import os
import shutil
import subprocess
import sys

FOLDERS = ("app", "framework", "graphics", "audio", "gameplay", "scenes", "platform", "tests", "bench")


def sources(top):
    for folder in FOLDERS:
        for root, _, files in os.walk(os.path.join(top, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(root, name)


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else "."
    tool = shutil.which("clang-format")
    if tool is None:
        print("clang-format not found: format check skipped")
        return 77
    files = list(sources(top))
    result = subprocess.run([tool, "--dry-run", "--Werror", "--style=file", *files],
                            cwd=top, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stdout.write(result.stderr)
        print("not formatted: run clang-format -i on the files named above")
        return 1
    print(f"{len(files)} files formatted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
