#!/usr/bin/env bash
# Builds the benchmarks with optimisation (no sanitizers) and runs them. The
# files and XML benchmarks end with the ratio against the bare libraries.
# Name benchmark programs to run only those (for example path_bench, the cell
# grid's path solver against a textbook A*); arguments after "--" go to each.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

build="${KORVANE_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF -DKORVANE_BENCH=ON
cmake --build "$build" -j "$(nproc)"
benches=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  benches+=("$1")
  shift
done
[ "${1:-}" = "--" ] && shift
if [ ${#benches[@]} -eq 0 ]; then
  benches=(files_bench xml_bench ui_bench)
fi
for b in "${benches[@]}"; do
  if [ ! -x "$build/bin/$b" ]; then
    echo "no benchmark program named $b in $build/bin" >&2
    exit 1
  fi
  echo "== $b"
  "$build/bin/$b" "$@"
done
