#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz/), and runs them several at once.
#
#   bash scripts/fuzz.sh                 every target for 60 seconds
#   bash scripts/fuzz.sh pack 3600       one target for an hour
#   bash scripts/fuzz.sh all 600         every target for ten minutes
#
# Each input may take 2 GB and 10 seconds. New inputs go to
# build-fuzz/corpus/<target> (the committed seeds in fuzz/corpus/ are only
# read); a fault leaves its input in build-fuzz/artifacts/<target>/ and the
# run's log in build-fuzz/logs/<target>.log. Once mended, copy the input into
# fuzz/findings/<target>/ so that the test run replays it.
# KORVANE_FUZZ_JOBS: targets at once (default 4); KORVANE_FUZZ_RUNS: stop each
# target after that many inputs instead of at the time limit.
#
# AddressSanitizer keeps freed memory out of use for a while to catch late
# uses of it: 256 MB by default, which at thousands of inputs a second has
# nearly every allocation take fresh pages, and made the loaders several
# times slower. 64 MB still spans many inputs; ASAN_OPTIONS may say otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

which="${1:-all}"
seconds="${2:-60}"
jobs="${KORVANE_FUZZ_JOBS:-4}"
runs="${KORVANE_FUZZ_RUNS:-}"

bash scripts/install-deps.sh

build="${KORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
targets=()
if [ "$which" = "all" ]; then
    for f in fuzz/*.cpp; do
        name="$(basename "$f" .cpp)"
        [ "$name" = "replay_main" ] || targets+=("$name")
    done
else
    [ -f "fuzz/$which.cpp" ] || { echo "no fuzz target '$which'" >&2; exit 2; }
    targets=("$which")
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# One limit a run: the number of inputs when KORVANE_FUZZ_RUNS is set, else
# the seconds.
if [ -n "$runs" ]; then
    limit="-runs=$runs"
else
    limit="-max_total_time=$seconds"
fi

# The targets that run each input in a process forked from a level built once
# (fuzz/input_process.h) cannot have the fuzzer's memory-watch thread beside
# them; a single allocation is bounded instead, and the level, whose memory
# the watch would see, does not grow.
forking=" save "

run_one() {
    local t="$1"
    local memory="-rss_limit_mb=2048"
    [[ "$forking" == *" $t "* ]] && memory="-rss_limit_mb=0 -malloc_limit_mb=2048"
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$build/logs"
    # shellcheck disable=SC2086
    if "$build/bin/fuzz_$t" $memory -timeout=10 "$limit" \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
        "$build/corpus/$t" "$root/fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1; then
        echo "$t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$') inputs, no finding"
    else
        echo "$t: FINDING, see $build/logs/$t.log and $build/artifacts/$t/"
        return 1
    fi
}
export -f run_one
export build root limit forking

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || status=1
exit $status
