#!/usr/bin/env bash
# Installs the Debian packages that building and playing need, and with
# --test also those the tests use; only the missing ones, quietly: one
# "installing: ..." line, and the package manager's own output only when it
# fails. With --web, what the browser build needs: emscripten, the tools that
# fetch and unpack Debian's source packages, Node.js and npm, and Chromium
# for its test. Run by ./run.sh, with --test by ./test.sh (the tests build
# and play the browser version too) and with --web by ./web.sh.
set -euo pipefail
# The dialog draws its Japanese texts with SDL2_ttf in a font found through
# fontconfig; libx11-dev lets it write its legacy window name right. The
# music is balanced on the Fluid R3 soundfont, which the game then finds as
# the default.
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libsdl2-ttf-dev
  libfontconfig-dev libx11-dev libepoxy-dev libstb-dev zlib1g-dev
  libgl1-mesa-dri libegl-mesa0 fonts-ipafont-gothic fonts-dejavu-core timgm6mb-soundfont
  fluid-soundfont-gm)
# GoogleTest and Google Benchmark; clang-format for the layout check; Python 3 and the fluidsynth program
# (which renders the music for its loudness) for the content check; the
# validators of the installed desktop files and manual page; an X server,
# a window manager and the tools that drive and read them for the desktop
# test.
test_packages=(libgtest-dev libbenchmark-dev python3 clang-format fluidsynth appstream desktop-file-utils groff-base
  xvfb xauth openbox xdotool wmctrl x11-utils x11-apps)
# The browser build compiles its music against FluidSynth's headers and ships the
# TimGM6mb soundfont.
web_packages=(emscripten dpkg-dev xz-utils nodejs python3 chromium libfluidsynth-dev timgm6mb-soundfont)
# A Node.js from elsewhere may bring its own npm, which Debian's would break.
command -v npm >/dev/null || web_packages+=(npm)
case "${1:-}" in
  --test) packages+=("${test_packages[@]}" "${web_packages[@]}") ;;
  --web) packages=(build-essential cmake libstb-dev "${web_packages[@]}") ;;
  "") ;;
  *) echo "usage: tools/install-deps.sh [--test|--web]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = 'install ok installed' ] || missing+=("$p")
done
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if [ ${#missing[@]} -ne 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  if ! { "${sudo_cmd[@]}" apt-get update -qq &&
         "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps: installing ${missing[*]} failed (the package manager's output is above)" >&2
    exit 1
  fi
fi
# The browser test's npm packages, as its lock file pins them.
browser_test=$(dirname "$0")/../tests/web
if [ "${1:-}" = --test ] && [ ! -d "$browser_test/node_modules/puppeteer-core" ]; then
  echo "installing: the browser test's npm packages"
  if ! npm ci --prefix "$browser_test" --no-audit --no-fund >"$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps: npm ci in tests/web failed (its output is above)" >&2
    exit 1
  fi
fi
