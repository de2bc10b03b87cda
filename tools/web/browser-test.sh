#!/usr/bin/env bash
# The web lane's test: builds the browser version with ./web.sh --build, then
# plays it in headless Chromium against the native program NATIVE_EXE
# (tests/web/browser_test.mjs). Its npm packages come with
# tools/install-deps.sh --test.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/web/browser-test.sh NATIVE_EXE" >&2; exit 2; }
native=$(realpath "$1")
cd "$(dirname "$0")/../.."
./web.sh --build >/dev/null
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  echo "browser-test: puppeteer-core is not installed (tools/install-deps.sh --test installs it)" >&2
  exit 1
fi
exec node tests/web/browser_test.mjs build-web "$native" "$PWD"
