#!/usr/bin/env bash
# Builds Zephyrdash with its tests and runs them all through CTest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_TESTS=ON -DZD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
cd build
# Whole-game runs play tens of thousands of frames through the software
# rasteriser: on a small machine one can take many minutes.
ctest --output-on-failure -j"$(nproc)" --timeout 2700
