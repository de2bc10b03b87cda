#!/usr/bin/env bash
# Builds the browser version of Zephyrdash into build-web/ (zephyrdash.html
# with its .js, .wasm and .data) and serves it on 127.0.0.1; --build only
# builds. Installs what is missing first: emscripten and the other Debian
# packages, then SDL2, SDL2_mixer and zlib built for the browser from
# Debian's source packages (kept in build-web/deps between builds).
set -euo pipefail
cd "$(dirname "$0")"
build_only=0
case "${1:-}" in
  --build) build_only=1 ;;
  "") ;;
  *) echo "usage: ./web.sh [--build]" >&2; exit 2 ;;
esac
tools/install-deps.sh --web
# emscripten's JavaScript tools find their modules through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
tools/web/build-deps.sh build-web
# FluidSynth for the browser, at the version the lock file pins; kept while
# the lock file is unchanged.
synth=build-web/synth
if ! cmp -s platform/web/synth/package-lock.json "$synth/package-lock.json" ||
   [ ! -d "$synth/node_modules/js-synthesizer" ]; then
  mkdir -p "$synth"
  cp platform/web/synth/package.json platform/web/synth/package-lock.json "$synth/"
  (cd "$synth" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DZD_WERROR=ON \
    -DZD_WEB_PREFIX="$PWD/build-web/deps/prefix" -DSTB_INCLUDE_DIR=/usr/include/stb >/dev/null
fi
cmake --build build-web -j"$(nproc)"
[ "$build_only" -eq 1 ] && exit 0
exec python3 tools/web/serve.py build-web "${ZD_WEB_PORT:-8080}"
