#!/usr/bin/env bash
# Soak run: the built-in pilot plays headless for many frames, cycling through
# games (game overs with the hit checks on, clears while F12 has them off),
# and resident memory is sampled as it goes.
#   tools/soak.sh EXE FRAMES [SAMPLE_SECONDS] [OUT_DIR]
# F12 switches the hit checks every SOAK_F12_EVERY frames (default 30000).
# The game runs in 30 FPS mode: the logic runs every frame, every second one
# is drawn, which about halves the time a frame takes.
# Fails when the game exits with an error or writes anything on stderr (with a
# sanitizer build that includes every error and leak report).
set -euo pipefail
exe=$1
frames=$2
interval=${3:-30}
out=${4:-$(mktemp -d /tmp/zd_soak.XXXXXX)}
mkdir -p "$out"
cd "$(dirname "$0")/.."

every=${SOAK_F12_EVERY:-30000}
script=$out/input.txt
: >"$script"
for ((f = every; f < frames; f += every)); do echo "$f F12" >>"$script"; done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
# Mesa's software driver is unloaded when the GL context goes, and the leak
# check then counts its last two small blocks as lost; kept loaded, they are not.
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
# A gcc sanitizer build links its runtime as a library, which must come first.
asan=$(ldd "$exe" | awk '/libasan/ {print $3}')
preload=""
[ -f "$dri" ] && preload="${asan:+$asan }$dri"
start=$(date +%s)
LD_PRELOAD=$preload "$exe" --headless --fps30 --seed 7 --autopilot --input "$script" --frames "$frames" --trace "$out/trace.txt" \
    >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

sample() {
    local rss frame
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    frame=$(tail -n 1 "$out/trace.txt" 2>/dev/null | cut -d' ' -f1 || true)
    [ -n "$rss" ] && echo "t=$(($(date +%s) - start))s $frame rss_kb=$rss" | tee -a "$out/rss.txt"
}
while kill -0 "$pid" 2>/dev/null; do
    sample
    for ((i = 0; i < interval && i < 1000000; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 1
    done
done
status=0
wait "$pid" || status=$?

# Games: every return from the game to the title ends one.
games=$(awk '{split($2, s, "="); if (last == 2 && s[2] == 1) n++; last = s[2]} END {print n + 0}' "$out/trace.txt")
overs=$(grep -c ' state=32 ' "$out/trace.txt" || true)
clears=$(awk '/ stage=3 / {if (!in3) n++; in3 = 1; next} {in3 = 0} END {print n + 0}' "$out/trace.txt")
echo "soak frames=$(wc -l <"$out/trace.txt") seconds=$(($(date +%s) - start)) games=$games game_overs=$overs closing_pictures=$clears exit=$status stderr_bytes=$(wc -c <"$out/stderr.txt") out=$out"
if [ "$status" -ne 0 ] || [ -s "$out/stderr.txt" ]; then
    head -c 4000 "$out/stderr.txt" >&2
    exit 1
fi
