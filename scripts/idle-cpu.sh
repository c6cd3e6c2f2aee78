#!/usr/bin/env bash
# Measures what a still screen costs the machine: the windowed game on the main menu
# (a returning player's profile), then in level 1, each for a while untouched; prints
# the CPU of the whole process and of its main thread, in percent of one core.
# Without a display it starts a virtual one (Xvfb) with a window manager.
#   scripts/idle-cpu.sh [path/to/snoutline] [seconds per screen, default 10] [WxH window]
set -euo pipefail
exe=${1:-build/release/app/snoutline}
secs=${2:-10}
size=${3:-540x960}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:97
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi
unset SDL_VIDEODRIVER SDL_AUDIODRIVER  # a real window and device, as a player has

ticks() { awk '{print $14 + $15}' "$1"; }
sample() {  # pid label
    local p0 t0 p1 t1 hz
    hz=$(getconf CLK_TCK)
    p0=$(ticks /proc/$1/stat)
    t0=$(ticks /proc/$1/task/$1/stat)
    sleep "$secs"
    p1=$(ticks /proc/$1/stat)
    t1=$(ticks /proc/$1/task/$1/stat)
    echo "$2: process $(( (p1 - p0) * 100 / (hz * secs) ))%  main thread $(( (t1 - t0) * 100 / (hz * secs) ))%"
}
run() {  # label bestLevel
    local data=$work/$1
    mkdir -p "$data"
    sqlite3 "$data/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
        INSERT INTO prefs VALUES('bestLevel',$2),('curLevel',$2),('dailyLogin',7);"
    "$exe" --data-dir "$data" --size "$size" >/dev/null 2>&1 &
    local p=$!
    pids+=($p)
    sleep 12  # title, loading, the screen's entry animation
    sample $p "$1"
    kill $p
}
run "main menu (still)" 9
run "level 1 (still)" 1
