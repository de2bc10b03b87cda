#!/usr/bin/env bash
# Builds Zephyrdash with its tests and runs them all through CTest, the unit
# lane first; with clang at hand, also a one-minute run of every fuzz target
# and a short soak of the built-in pilot under the address, leak and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_TESTS=ON -DZD_BENCH=ON -DZD_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
# The unit lane first: a broken unit fails the run before the long parts start.
(cd build && ctest -L unit --output-on-failure -j"$(nproc)")
proof=0
# The soak plays about two whole games: the pilot loses the first after some
# 12,700 frames and is back in play well before the run ends.
soak_frames=25000
if command -v clang >/dev/null && command -v clang++ >/dev/null; then
    tools/fuzz.sh 60 || proof=1
    tools/soak.sh build-fuzz/zephyrdash $soak_frames 60 || proof=1
else
    echo "clang not found: no fuzz runs; soak without sanitizers"
    tools/soak.sh build/zephyrdash $soak_frames 60 || proof=1
fi
cd build
# Whole-game runs play tens of thousands of frames through the software
# rasteriser: on a small machine one can take many minutes.
ctest -LE unit --output-on-failure -j"$(nproc)" --timeout 2700
if [ "$proof" -ne 0 ]; then
    echo "A fuzz run or the soak failed (see above)." >&2
    exit 1
fi
