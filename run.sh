#!/usr/bin/env bash
# Builds Zephyrdash and starts it. Extra arguments go to the game.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the built-in pilot plays
# one minute of game time headless instead, with a picture every ten seconds.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zephyrdash zephyrdash-contact-sheet
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/zephyrdash "$@"
fi

tools/headless_run.sh build build/headless-run "$@"
echo "To play, run ./run.sh on a desktop (X11 or Wayland); ./run.sh --window plays in a window."
