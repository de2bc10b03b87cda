#!/usr/bin/env bash
# A minute of game time without a display: the built-in pilot plays from the
# title on, a picture is saved every ten seconds, and one contact sheet shows
# them all. Ends with a line saying what the pilot reached.
#
# usage: headless_run.sh BUILD_DIR FOLDER [GAME OPTION]...
set -euo pipefail
build=$1
folder=$2
shift 2
frames_per_second=60
seconds=60
shots_every=10
mkdir -p "$folder"
rm -f "$folder"/*.png "$folder/trace.txt"
args=(--headless --autopilot --frames $((seconds * frames_per_second + 1)) --trace "$folder/trace.txt")
pictures=()
for ((s = shots_every; s <= seconds; s += shots_every)); do
  pictures+=("$folder/$(printf '%02d' "$s")s.png")
  args+=(--screenshot "$((s * frames_per_second)):${pictures[-1]}")
done
echo "No display here: the built-in pilot plays ${seconds} s of game time headless."
"$build/zephyrdash" "${args[@]}" "$@"
"$build/zephyrdash-contact-sheet" "$folder/contact-sheet.png" "${pictures[@]}"
# The trace's last line holds the scene, stage, score and lives of the last frame.
awk -v seconds="$seconds" '
  { for (i = 1; i <= NF; i++) { split($i, kv, "="); field[kv[1]] = kv[2] } }
  END {
    if (field["scene"] == 2)
      printf "After %d s the pilot is in stage %s with a score of %d and %d lives.\n",
             seconds, field["stage"], field["score"], field["lives"]
    else
      printf "After %d s the game is still in its %s.\n", seconds,
             field["scene"] == 0 ? "opening film" : "title screen"
  }' "$folder/trace.txt"
echo "Pictures of every ${shots_every} s of game time, and contact-sheet.png of them all, are in $(realpath "$folder")/"
