#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test, the replay of the fuzz
# targets' seeds and fixed findings among them. CXX=clang++ tests with clang.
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
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=ON
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs"
