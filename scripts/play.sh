#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Extra arguments go to the game (see `./scripts/play.sh --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

help=false
for a in "$@"; do
    case "$a" in -h|--help) help=true ;; esac
done

if $help; then
    cat <<'USAGE'
usage: ./scripts/play.sh [game options]
  Installs what is missing (apt-get, as root or through sudo), builds the game in
  build/release and starts it in a window. F11: full screen; Escape: back.
  The game's options:
USAGE
fi

# Help needs no new packages, only the program that prints it.
if ! $help || [ ! -x build/release/app/snoutline ]; then
    $help || bash scripts/deps.sh
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNOUT_TESTS=OFF >/dev/null
    cmake --build build/release -j "$(nproc)" --target snoutline >/dev/null
fi
if $help; then
    build/release/app/snoutline --help | sed 's/^/  /'
    exit 0
fi
exec build/release/app/snoutline "$@"
