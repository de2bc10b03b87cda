#!/usr/bin/env bash
# The game on an X display that goes away while it plays (the X server ends):
# the game says so and ends at once, instead of waiting on the lost
# connection for ever.
#
# usage: lost_display_test.sh GAME        exit 77: Xvfb is missing
set -uo pipefail
game=$(realpath "$1")
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is missing (tools/install-deps.sh --test installs it)"; exit 77; }
work=$(mktemp -d)
trap 'kill "$xvfb_pid" "$game_pid" 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -1 "$work/display")
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
DISPLAY=$display "$game" --window --fps60 --frames 100000 --trace "$work/trace.txt" 2>"$work/stderr" &
game_pid=$!
for _ in $(seq 300); do [ -s "$work/trace.txt" ] && break; sleep 0.1; done
kill "$xvfb_pid"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAIL: the game still runs 10 s after its display went away"
  exit 1
fi
wait "$game_pid"
status=$?
if [ "$status" = 1 ] && grep -q "the connection to the display was lost" "$work/stderr"; then
  echo "ok: the game ended with status 1, saying its display was lost"
  exit 0
fi
echo "FAIL: status $status; stderr: $(head -c 300 "$work/stderr")"
exit 1
