#!/usr/bin/env bash
# Builds Zephyrdash and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_TESTS=OFF -DZD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zephyrdash
exec build/zephyrdash "$@"
