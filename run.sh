#!/usr/bin/env bash
# Builds Zephyrdash and starts it. Extra arguments go to the game.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) it runs one minute of
# game time headless instead and saves a picture every ten seconds.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zephyrdash
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/zephyrdash "$@"
fi

frames_per_second=60
seconds=60
shots_every=10
folder=build/headless-run
mkdir -p "$folder"
rm -f "$folder"/*.png
args=(--headless --frames $((seconds * frames_per_second + 1)))
# The computer player plays when this build has one; otherwise the run shows
# the opening film and the title screen.
if build/zephyrdash --help | grep -q -- '--autopilot'; then
  args+=(--autopilot)
fi
for ((s = shots_every; s <= seconds; s += shots_every)); do
  args+=(--screenshot "$((s * frames_per_second)):$folder/$(printf '%02d' "$s")s.png")
done
echo "No display here: running ${seconds} s of game time headless (${args[*]:0:3} ...)."
build/zephyrdash "${args[@]}" "$@"
echo "Pictures of every ${shots_every} s of game time are in $(pwd)/$folder/"
echo "To play, run ./run.sh on a desktop (X11 or Wayland); ./run.sh --window plays in a window."
