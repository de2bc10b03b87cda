#!/usr/bin/env bash
# Builds the libraries the browser build links, SDL2, SDL2_mixer (WAV only)
# and zlib, for WebAssembly from Debian's source packages, into
# BUILD_DIR/deps/prefix. The sources come through apt-get with a source list,
# state and cache of our own under BUILD_DIR/deps/apt, made from the
# machine's own apt sources with deb-src in place of deb: the system's apt
# setup is read, never changed. A library already in the prefix is kept, so
# a second build costs nothing here.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/web/build-deps.sh BUILD_DIR" >&2; exit 2; }
deps=$(realpath -m "$1")/deps
prefix=$deps/prefix
apt_dir=$deps/apt
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

# Source lists in either format; one-line "deb" entries become "deb-src",
# deb822 stanzas get "Types: deb-src".
source_lists() {
  local list
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/etc/sources.list"
  done
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] && sed 's/^Types:.*$/Types: deb-src/' "$list" >"$apt_dir/etc/sources.list.d/$(basename "$list")"
  done
  return 0
}

apt_options() {
  echo -o "Dir::Etc::SourceList=$apt_dir/etc/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/etc/sources.list.d" \
    -o "Dir::State=$apt_dir/state" -o "Dir::State::status=$apt_dir/state/status" -o "Dir::Cache=$apt_dir/cache" \
    -o "Dir::Etc::Preferences=$apt_dir/etc/preferences" -o "Dir::Etc::PreferencesParts=$apt_dir/etc/preferences.d" \
    -o "APT::Sandbox::User=root"
}

# Fetches and unpacks the source packages not yet unpacked under deps/src.
fetch_sources() {
  local wanted=() package
  for package in "$@"; do
    compgen -G "$deps/src/$package-[0-9]*/" >/dev/null || wanted+=("$package")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/etc/sources.list.d" "$apt_dir/etc/preferences.d" "$apt_dir/state/lists/partial" \
    "$apt_dir/cache/archives/partial" "$deps/src"
  touch "$apt_dir/state/status" "$apt_dir/etc/sources.list"
  source_lists
  local log=$deps/apt.log
  # shellcheck disable=SC2046
  if ! { apt-get $(apt_options) update && (cd "$deps/src" && apt-get $(apt_options) source "${wanted[@]}"); } \
      >"$log" 2>&1; then
    cat "$log" >&2
    echo "build-deps: fetching the sources of ${wanted[*]} failed (apt-get's output is above)" >&2
    exit 1
  fi
}

# Runs a build step with its output in a log, shown only when it fails.
quietly() {
  local name=$1; shift
  if ! "$@" >>"$deps/$name.log" 2>&1; then
    cat "$deps/$name.log" >&2
    echo "build-deps: building $name failed (its output is above)" >&2
    exit 1
  fi
}

build_zlib() {
  [ -f "$prefix/lib/libz.a" ] && return 0
  echo "building zlib for the browser"
  rm -rf "$deps/build/zlib" && mkdir -p "$deps/build"
  cp -a "$deps"/src/zlib-[0-9]*/ "$deps/build/zlib"
  (cd "$deps/build/zlib" &&
    quietly zlib emconfigure ./configure --static --prefix="$prefix" &&
    quietly zlib emmake make -j"$jobs" libz.a &&
    quietly zlib emmake make install)
}

build_cmake_library() {
  local name=$1 source=$2; shift 2
  echo "building $name for the browser"
  rm -rf "$deps/build/$name"
  quietly "$name" emcmake cmake -S "$source" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
  quietly "$name" cmake --build "$deps/build/$name" -j"$jobs"
  quietly "$name" cmake --install "$deps/build/$name"
}

build_sdl2() {
  [ -f "$prefix/lib/libSDL2.a" ] && return 0
  build_cmake_library SDL2 "$(echo "$deps"/src/libsdl2-[0-9]*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sdl2_mixer() {
  [ -f "$prefix/lib/libSDL2_mixer.a" ] && return 0
  build_cmake_library SDL2_mixer "$(echo "$deps"/src/libsdl2-mixer-[0-9]*/)" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

fetch_sources libsdl2 libsdl2-mixer zlib
build_zlib
build_sdl2
build_sdl2_mixer
