#!/usr/bin/env bash
# Builds the fuzz targets (they live with the tests) and a sanitized game with clang's libFuzzer in
# build-fuzz/, then runs every target for SECONDS (in parallel) from a copy
# of its committed corpus. Fails on any crash, hang, leak or sanitizer report;
# the input that caused it is left in build-fuzz/runs/TARGET/artifacts/.
#   tools/fuzz.sh SECONDS
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
flags=-fsanitize=fuzzer-no-link,address,undefined
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_WERROR=OFF -DZD_TESTS=ON \
    -DZD_BENCH=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
targets=$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$(nproc)" --target zephyrdash $targets >/dev/null

pids=()
for target in $targets; do
    run=build-fuzz/runs/$target
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/artifacts"
    cp tests/fuzz/corpus/"$target"/* "$run/corpus/"
    (cd "$run" && SDL_AUDIODRIVER=dummy "../../tests/fuzz/$target" -max_total_time="$seconds" -timeout=30 \
        -rss_limit_mb=2560 -max_len=65536 -artifact_prefix=artifacts/ -print_final_stats=1 corpus \
        >log.txt 2>&1) &
    pids+=($!)
done
status=0
i=0
for target in $targets; do
    if wait "${pids[$i]}"; then
        echo "fuzz $target: $(grep -m1 '^Done' "build-fuzz/runs/$target/log.txt")"
    else
        echo "fuzz $target FAILED:" >&2
        grep -A20 -m1 'ERROR\|ALARM\|SUMMARY' "build-fuzz/runs/$target/log.txt" >&2 || tail -20 "build-fuzz/runs/$target/log.txt" >&2
        status=1
    fi
    i=$((i + 1))
done
exit $status
