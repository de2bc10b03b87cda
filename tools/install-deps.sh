#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need,
# only those that are missing. Run by ./run.sh and ./test.sh.
set -euo pipefail
# The dialog draws its Japanese texts with SDL2_ttf in a font found through
# fontconfig.
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev libsdl2-ttf-dev
  libfontconfig-dev libepoxy-dev libstb-dev zlib1g-dev libgtest-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 fonts-ipafont-gothic timgm6mb-soundfont python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
