#!/usr/bin/env bash
# Builds the benchmarks with optimisation (no sanitizers) and runs them. The
# files and XML benchmarks end with the ratio against the bare libraries.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

build="${KORVANE_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF -DKORVANE_BENCH=ON
cmake --build "$build" -j "$(nproc)"
if [ $# -gt 0 ]; then
  benches=("$@")
else
  benches=(files_bench xml_bench ui_bench)
fi
for b in "${benches[@]}"; do
  echo "== $b"
  "$build/bin/$b"
done
