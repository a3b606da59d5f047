#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it on the bundled
# demo data.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

build="${KORVANE_BUILD_DIR:-$root/build}"
# The developer's cheat keyboard stays out of a player's build, also in a
# build folder once configured with it.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF \
  -DKORVANE_DEVTOOLS=OFF
cmake --build "$build" -j "$(nproc)"
cd "$build/bin"
exec ./cafe "$@"
