#!/usr/bin/env bash
# The game on a real X display under a window manager (Xvfb and openbox):
# the start-up dialog (closed through the window manager, its names, class,
# icon and place, its language: Japanese for a Japanese locale with a face
# for it, English otherwise), the game window's class and icon, and the
# mouse pointer at start. Screenshots of the screen go to OUT_DIR.
#
# usage: desktop_test.sh GAME OUT_DIR        exit 77: a tool is missing
set -uo pipefail
game=$(realpath "$1")
out=$2
for tool in xvfb-run Xvfb openbox xdotool wmctrl xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (tools/install-deps.sh --test installs it)"
    exit 77
  fi
done
if [ -z "${ZD_DESKTOP_DISPLAY:-}" ]; then
  exec env ZD_DESKTOP_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

mkdir -p "$out"
work=$(mktemp -d)
openbox >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill $openbox_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER=dummy
unset LC_ALL LC_MESSAGES
app_id=io.github.zephyrdash.Zephyrdash
# The player's own settings, high score and pictures stay untouched.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_PICTURES_DIR=$work/pictures
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Starts the game with the given options, ended after two minutes at the
# latest; sets game_pid.
start_game() {
  "$game" "$@" >"$work/stdout" 2>"$work/stderr" &
  game_pid=$!
  (sleep 120; kill "$game_pid" 2>/dev/null) &
  watchdog_pid=$!
}
# The game's first window, once it is mapped; empty when none came within
# a minute.
game_window() {
  local id
  for _ in $(seq 600); do
    # Read whole: a reader that stops at the first line would fail the pipe.
    id=$(xdotool search --pid "$game_pid" 2>/dev/null)
    id=${id%%$'\n'*}
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
}
# Waits for the game's end; sets status.
wait_game() {
  wait "$game_pid"
  status=$?
  kill "$watchdog_pid" 2>/dev/null
}
property() { xprop -id "$1" "$2" | sed 's/^[^=]*= //'; }
screenshot() { command -v convert >/dev/null && xwd -root -silent | convert xwd:- "$out/$1.png"; }
# The window's class names its desktop entry, and its icon is sharp at 64
# pixels or more; $2 names the window in the messages.
check_class_and_icon() {
  [ "$(property "$1" WM_CLASS)" = "\"$app_id\", \"$app_id\"" ] &&
    pass "the $2's class is the desktop entry's id" || fail "the $2's class: $(property "$1" WM_CLASS)"
  local size
  size=$(xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p')
  [ "${size:-0}" -ge 64 ] && pass "the $2 has the game's icon at $size pixels" ||
    fail "the $2's icon is ${size:-missing} pixels"
}

# -- The dialog, closed through the window manager after choosing 30 FPS:
# the game starts in 30 FPS mode.
LANG=ja_JP.UTF-8 start_game --window --frames 30 --trace "$work/trace.txt"
dialog=$(game_window)
if [ -z "$dialog" ]; then
  fail "no dialog window"
else
  screenshot dialog-japanese
  legacy=$(xprop -id "$dialog" WM_NAME)
  [ "$(property "$dialog" WM_NAME)" = "$(property "$dialog" _NET_WM_NAME)" ] &&
    [ "$(property "$dialog" _NET_WM_NAME)" = '"ZephyrdashX Ver0.51 コンフィグ"' ] &&
    pass "the legacy and the UTF-8 window names agree" || fail "window names: $legacy"
  check_class_and_icon "$dialog" dialog
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  if [ $((X + WIDTH / 2 - 512)) -ge -2 ] && [ $((X + WIDTH / 2 - 512)) -le 2 ] &&
     [ $((Y + HEIGHT / 2 - 384)) -ge -2 ] && [ $((Y + HEIGHT / 2 - 384)) -le 2 ]; then
    pass "the dialog is centred"
  else
    fail "the dialog sits at $X,$Y (${WIDTH}x$HEIGHT) on a 1024x768 screen"
  fi
  xdotool windowactivate --sync "$dialog" key Down Down
  sleep 0.3
  wmctrl -i -c "$dialog"
fi
wait_game
frames=$(wc -l <"$work/trace.txt" 2>/dev/null || echo 0)
if [ "$status" = 0 ] && [ "$frames" = 30 ] && [[ $(head -1 "$work/trace.txt") == *" fps60=0 "* ]]; then
  pass "closing the dialog through the window manager starts the game with the checked mode"
else
  fail "after the window manager closed the dialog: status $status, $frames frames, $(head -c 60 "$work/trace.txt" 2>/dev/null)"
fi

# -- In an English locale the dialog speaks English, a Japanese face or not.
LANG=en_US.UTF-8 start_game --window --frames 1
dialog=$(game_window)
if [ -z "$dialog" ]; then
  fail "no dialog window in an English locale"
else
  screenshot dialog-english-locale
  [ "$(property "$dialog" WM_NAME)" = '"ZephyrdashX Ver0.51 Config"' ] && pass "the English locale's dialog" ||
    fail "in an English locale: $(xprop -id "$dialog" WM_NAME)"
  xdotool windowactivate --sync "$dialog" key Return
fi
wait_game
[ "$status" = 0 ] || fail "the English locale's game ended with status $status"

# -- Without a Japanese face the dialog speaks English in a Japanese locale.
mkdir -p "$work/fonts"
cat >"$work/fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fonts/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
LANG=ja_JP.UTF-8 FONTCONFIG_FILE="$work/fonts/fonts.conf" start_game --window --frames 1
dialog=$(game_window)
if [ -z "$dialog" ]; then
  fail "no dialog window without a Japanese face"
else
  screenshot dialog-english
  [ "$(property "$dialog" WM_NAME)" = '"ZephyrdashX Ver0.51 Config"' ] && pass "the English dialog" ||
    fail "without a Japanese face: $(xprop -id "$dialog" WM_NAME)"
  xdotool windowactivate --sync "$dialog" key Return
fi
wait_game
[ "$status" = 0 ] || fail "the English dialog's game ended with status $status"

# -- The pointer stays where it is beside a window, and goes to the corner
# only in full screen, where it is hidden. Read while the game runs (at its
# end the window manager may move it again); then the game's window is
# closed through the window manager, which ends the game.
for mode in window fullscreen; do
  xdotool mousemove 500 400
  if [ $mode = window ]; then start_game --window --fps60; else start_game --fps60; fi
  window=$(game_window)
  sleep 0.5
  eval "$(xdotool getmouselocation --shell)"
  [ $mode = fullscreen ] && screenshot game-fullscreen
  [ $mode = window ] && [ -n "$window" ] && check_class_and_icon "$window" "game window"
  [ -n "$window" ] && wmctrl -i -c "$window"
  wait_game
  expected="500,400"
  [ $mode = fullscreen ] && expected="0,0"
  if [ -n "$window" ] && [ "$status" = 0 ] && [ "$X,$Y" = "$expected" ]; then
    pass "in $mode mode the pointer is at $expected after the start"
  else
    fail "in $mode mode: window '${window}', status $status, pointer at $X,$Y instead of $expected"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures desktop checks failed"
  exit 1
fi
echo "every desktop check passed; screenshots in $out"
