#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs every test, the
# replay of the fuzz targets' seeds and fixed findings among them.
# CXX=clang++ tests with clang.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

# The compiler comes from CXX (GCC by default); each compiler builds into its
# own folder, so that the two never share a cache.
compiler="${CXX:-g++}"
case "$(basename "$compiler")" in
    clang*) default_build="$root/build-test-clang"; export CC="${CC:-clang}" ;;
    *) default_build="$root/build-test" ;;
esac
export CXX="$compiler"
build="${KORVANE_TEST_BUILD_DIR:-$default_build}"
jobs="$(nproc)"

# Each phase's time, printed at the end whether the run passes or not, so
# that every run shows where its time went.
phases=""
phase_start=$SECONDS
endPhase()
{
    phases="$phases $1 $((SECONDS - phase_start)) s,"
    phase_start=$SECONDS
}
printPhases()
{
    echo "Phases:${phases} total ${SECONDS} s"
}
trap printPhases EXIT

# The benchmarks are not built here: they measure, and scripts/bench.sh
# builds them optimised. The fuzz targets are, for the replay of their inputs.
# Line tables are all the sanitizers' reports need; full debug information
# would make the tree several times larger on a disk that may be small. The
# first level of optimisation, as the sanitizers advise: unoptimised, the
# standard library's templates and the sanitizers' checks of every local
# made the tests up to three times slower.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=OFF \
    -DKORVANE_WERROR=ON "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" "-DCMAKE_C_FLAGS_DEBUG=-g1 -O1"
endPhase configure
cmake --build "$build" -j "$jobs"
endPhase build
# Every test makes its temporary folders under one root of this build's,
# removed before and after the tests: a test stopped by its time limit, or a
# run stopped halfway, leaves nothing in the system's temporary folder. The
# root lets others in (each test's own folder is private), since the crash
# report's tests run a child without root's rights in theirs.
scratch="${TMPDIR:-/tmp}/korvane-tests-$(printf '%s' "$build" | cksum | cut -d' ' -f1)"
rm -rf "$scratch"
mkdir -p "$scratch"
chmod 0755 "$scratch"
removeScratch()
{
    rm -rf "$scratch"
    printPhases
}
trap removeScratch EXIT
cd "$build"
TMPDIR="$scratch" TEST_TMPDIR="$scratch" ctest --output-on-failure -j "$jobs"
endPhase test
