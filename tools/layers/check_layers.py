#!/usr/bin/env python3
"""Fails when the game's folders include each other out of order.

Includes run downward only: platform/ <- framework/ <- graphics/, audio/ <- gameplay/ <- scenes/
<- app/. An include is resolved as the compiler would (next to the including file, then from the
source tree, then from platform/include), so a relative path such as "../scenes/CGame.h" counts
as scenes/. It fails on an include of a higher folder, on any cycle between folders (graphics/
and audio/ share a rank but may not include each other both ways), and on a game source that
includes one of the platform's own headers instead of one from platform/include.

  check_layers.py [ROOT]           check the tree at ROOT (default: the source tree)
  check_layers.py --graph [ROOT]   print how many includes run between each pair of folders
  check_layers.py --self-test
"""
import os
import re
import sys
import tempfile

RANK = {'platform': 0, 'framework': 1, 'graphics': 2, 'audio': 2, 'gameplay': 3, 'scenes': 4, 'app': 5}
PUBLIC = os.path.join('platform', 'include')
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def folder_of(relative):
    return relative.split(os.sep)[0]


def resolve(root, source, header):
    """The included file's path relative to root, or None when it is outside the game's folders."""
    bases = [os.path.dirname(os.path.join(root, source)), root, os.path.join(root, PUBLIC)]
    # The platform's own include folder: for its files, and to catch a game file reaching for a
    # private header (which its include folders would not find) by the platform's own path.
    if not header.startswith('..'):
        bases.append(os.path.join(root, 'platform'))
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(candidate):
            relative = os.path.relpath(candidate, root)
            return relative if folder_of(relative) in RANK else None
    return None


def includes(root):
    """Every include of one game folder's file into another folder: (source, line, header, target)."""
    found = []
    for folder in RANK:
        for directory, _, files in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                source = os.path.relpath(os.path.join(directory, name), root)
                with open(os.path.join(root, source), errors='replace') as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        target = match and resolve(root, source, match.group(1))
                        if target:
                            found.append((source, number, match.group(1), target))
    return found


def edges(found):
    counts = {}
    for source, _, _, target in found:
        pair = (folder_of(source), folder_of(target))
        if pair[0] != pair[1]:
            counts[pair] = counts.get(pair, 0) + 1
    return counts


def cycles(counts):
    """The groups of folders that reach each other through their includes (Tarjan's components)."""
    graph = {folder: sorted(b for a, b in counts if a == folder) for folder in RANK}
    index, low, stack, groups = {}, {}, [], []

    def visit(folder):
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        for nxt in graph[folder]:
            if nxt not in index:
                visit(nxt)
                low[folder] = min(low[folder], low[nxt])
            elif nxt in stack:
                low[folder] = min(low[folder], index[nxt])
        if low[folder] == index[folder]:
            group = []
            while not group or group[-1] != folder:
                group.append(stack.pop())
            if len(group) > 1:
                groups.append(sorted(group))

    for folder in RANK:
        if folder not in index:
            visit(folder)
    return groups


def problems(root):
    found = includes(root)
    reported = []
    for source, number, header, target in found:
        where = f'{source}:{number}: includes {header}'
        above = folder_of(source) != 'platform'
        if RANK[folder_of(target)] > RANK[folder_of(source)]:
            reported.append(f'{where}, which is in {folder_of(target)}/, above {folder_of(source)}/')
        elif above and folder_of(target) == 'platform' and not target.startswith(PUBLIC + os.sep):
            reported.append(f'{where}, one of the platform\'s own headers outside {PUBLIC}/')
    for group in cycles(edges(found)):
        reported.append('these folders include each other in a cycle: ' + ', '.join(f'{f}/' for f in group))
    return reported


def graph_table(root):
    counts = edges(includes(root))
    lines = ['from        to          includes']
    for (source, target), count in sorted(counts.items(), key=lambda item: (RANK[item[0][0]], item[0])):
        lines.append(f'{source + "/":<11} {target + "/":<11} {count}')
    return lines


def self_test():
    # Each case: the files of a scratch tree (an included file that is not listed is made empty)
    # and whether the check must fail on it.
    cases = [
        ({'framework/Scratch.cpp': '#include "scenes/CGameCommon.h"\n'}, True),
        ({'framework/Scratch.cpp': '#include "../scenes/CGame.h"\n'}, True),
        ({'graphics/A.cpp': '#include "scenes/CGame.h"\n'}, True),
        ({'platform/d3d/B.cpp': '#include "framework/CCharacter.h"\n'}, True),
        ({'gameplay/C.h': '  #  include "app/WinMain.h"\n'}, True),
        ({'framework/D.cpp': '#include "d3d/Direct3DDevice8.h"\n'}, True),
        ({'framework/D.cpp': '#include "platform/d3d/Direct3DDevice8.h"\n'}, True),
        ({'framework/D.cpp': '#include "platform/include/d3d/d3d8.h"\n'}, False),
        ({'scenes/E.cpp': '#include "gameplay/CPlayer.h"\n#include "d3d/d3d8.h"\n'}, False),
        ({'graphics/F.cpp': '#include "audio/SoundBank.h"\n'}, False),
        ({'graphics/F.cpp': '#include "audio/SoundBank.h"\n', 'audio/G.cpp': '#include "../graphics/CFont.h"\n'},
         True),
        ({'platform/d3d/H.cpp': '#include "d3d/Direct3DDevice8.h"\n#include "d3d/d3d8.h"\n'}, False),
        ({'scenes/I.cpp': '#include "CGame.h"\n'}, False),
    ]
    made = ['scenes/CGameCommon.h', 'scenes/CGame.h', 'framework/CCharacter.h', 'app/WinMain.h',
            'platform/d3d/Direct3DDevice8.h', 'platform/include/d3d/d3d8.h', 'gameplay/CPlayer.h',
            'audio/SoundBank.h', 'graphics/CFont.h']
    failures = 0
    for files, fails in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in [(path, '') for path in made] + list(files.items()):
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), 'w') as source:
                    source.write(text)
            if bool(problems(root)) != fails:
                print(f'self-test: {files} should {"" if fails else "not "}be reported')
                failures += 1
    return failures


def main(argv):
    if argv[1:] == ['--self-test']:
        return 1 if self_test() else 0
    graph = argv[1:2] == ['--graph']
    rest = argv[2:] if graph else argv[1:]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    if graph:
        print('\n'.join(graph_table(root)))
        return 0
    reported = problems(root)
    for line in reported:
        print(line)
    return 1 if reported else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
