#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Extra arguments go to the game (see `snoutline --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNOUT_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target snoutline
exec build/release/app/snoutline "$@"
