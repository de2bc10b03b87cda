#!/usr/bin/env python3
"""Fails when a game source includes a header from a folder above its own.

Includes run downward only: platform/ <- framework/ <- graphics/, audio/ <- gameplay/ <- scenes/
<- app/. The one upward include allowed is the header through which the game controller lends
its common texture, score and lives to the layers below it.

  check_layers.py [ROOT]     check the tree at ROOT (default: the source tree)
  check_layers.py --self-test
"""
import os
import re
import sys
import tempfile

RANK = {'platform': 0, 'framework': 1, 'graphics': 2, 'audio': 2, 'gameplay': 3, 'scenes': 4, 'app': 5}
ALLOWED = {'scenes/CGameCommon.h'}
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def upward_includes(root):
    found = []
    for folder, rank in RANK.items():
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(directory, name)
                with open(path, errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        target = RANK.get(header.split('/')[0])
                        if target is not None and target > rank and header not in ALLOWED:
                            found.append(f'{os.path.relpath(path, root)}:{number}: includes {header}')
    return found


def self_test():
    cases = [
        ('graphics/A.cpp', '#include "scenes/CGame.h"\n', True),
        ('platform/d3d/B.cpp', '#include "framework/CCharacter.h"\n', True),
        ('gameplay/C.h', '  #  include "app/WinMain.h"\n', True),
        ('gameplay/D.cpp', '#include "scenes/CGameCommon.h"\n', False),
        ('scenes/E.cpp', '#include "gameplay/CPlayer.h"\n#include "d3d/d3d8.h"\n', False),
        ('graphics/F.cpp', '#include "audio/SoundBank.h"\n', False),
    ]
    failures = 0
    for path, text, upward in cases:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.dirname(os.path.join(root, path)))
            with open(os.path.join(root, path), 'w') as source:
                source.write(text)
            if bool(upward_includes(root)) != upward:
                print(f'self-test: {path} with {text.strip()!r} should {"" if upward else "not "}be reported')
                failures += 1
    return failures


def main(argv):
    if argv[1:] == ['--self-test']:
        return 1 if self_test() else 0
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    found = upward_includes(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
