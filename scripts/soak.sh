#!/usr/bin/env bash
# Kill-anywhere soak of the real game (docs/profile.md, "Soak"):
#   scripts/soak.sh [KILLS]      (default 200)
# Plays the level solutions back to back headless from the profile's best level,
# kills the game with SIGKILL at a random moment, and after every kill checks the
# profile: SQLite's integrity check, and that best level and coins never went back
# below what the event log had shown (the "level" lines carry the stored progress).
# When the last level is reached the profile starts over. Prints one line of figures;
# exits 1 when any check failed. Not part of the test command: it takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# SNOUT_EXE: an executable already built (otherwise build/soak is built).
exe=${SNOUT_EXE:-}
if [ -z "$exe" ]; then
  cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOUT_TESTS=OFF >/dev/null
  cmake --build build/soak -j "$(nproc)" --target snoutline >/dev/null
  exe=build/soak/app/snoutline
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/snout-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
# No adverts fill: an interstitial would wait for an answer the script does not give.
sed 's/^{/{"adSandbox": {"fillRate": 0},/' assets/Settings/services.json >"$work/settings.json"
levels=50
# The template each level plays, from the built-in map (the soak fetches no remote map).
mapfile -t templates < <(grep -o '"prefab": *[0-9]*' assets/Settings/LevelDatas.json | grep -o '[0-9]*$')

stored() {  # key default
  local v=""
  [ -f "$data/prefs.db" ] && v=$(sqlite3 -readonly "$data/prefs.db" "SELECT value FROM prefs WHERE key='$1'" 2>/dev/null || true)
  echo "${v:-$2}"
}
shown_max() {  # the largest value of a "level" line member in a log; 0 without one
  local v
  v=$({ grep -o "\"$1\":-\?[0-9]*" "$2" 2>/dev/null || true; } | cut -d: -f2 | sort -n | tail -1)
  echo "${v:-0}"
}

script_from() {  # the run's script, starting at best level $1 with $2 wins toward the skin offer
  local best=$1 wins=$2 out=$3
  {
    echo '{"network": "on"}'
    # From level 7 on the game opens on the main menu, after the title and the fill.
    if [ "$best" -gt 6 ]; then
      echo '{"wait": 9.5}'
      echo '{"click": "Game/Canvas/Menus/MainMenu/PlayBtn"}'
    fi
    echo '{"until": "LoadLevel", "timeout": 20}'
    for ((level = best; level <= levels; ++level)); do
      # The solutions are timed from the level's first frame.
      echo '{"wait": 0}'
      cat "assets/Levels/Level${templates[level - 1]}.solution.jsonl"
      echo '{"wait": 4}'
      wins=$((wins + 1))
      if [ "$wins" -ge 5 ]; then  # every fifth win offers a skin; its skip shows 3.5 s later
        wins=0
        echo '{"wait": 4}'
        echo '{"click": "Game/Canvas/Menus/TrySkinMenu/SkipBtn"}'
        echo '{"wait": 1}'
      fi
      [ "$level" -eq "$levels" ] && break
      echo '{"click": "Game/Canvas/Menus/WinMenu/Buttons/NextBtn"}'
      echo '{"until": "LoadLevel", "timeout": 5}'
    done
  } >"$out"
}

fresh_profile() {  # the daily bonus claimed, the decor tutorial seen, the game rated: nothing covers a button
  rm -rf "$data"
  mkdir -p "$data"
  sqlite3 "$data/prefs.db" "PRAGMA journal_mode=WAL;
    CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
    INSERT INTO prefs VALUES('dailyLogin', 1), ('lastTimeOpen', '12/31/2099 00:00:00'), ('FirstShowTutDecor', 1), ('rate', 1);" \
    >/dev/null
}

start=$(date +%s)
fresh_profile
best_seen=1 coin_seen=0 rounds=0 bad_integrity=0 went_back=0 skipped=0
k=0 runs=0
while [ "$k" -lt "$kills" ]; do
  runs=$((runs + 1))
  best=$(stored bestLevel 1)
  if [ "$best" -gt "$levels" ]; then  # all played: start over
    fresh_profile
    best=1 best_seen=1 coin_seen=0 rounds=$((rounds + 1))
  fi
  script_from "$best" "$(stored winLevel 0)" "$work/run.jsonl"
  log=$work/events.jsonl
  rm -f "$log"
  "$exe" --headless --script "$work/run.jsonl" --settings "$work/settings.json" --data-dir "$data" \
    --event-log "$log" 2>/dev/null &
  pid=$!
  # Anywhere from start-up to the last level (a whole profile plays in a few seconds).
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + (r % 1500) / 1000.0 }')"
  if kill -9 "$pid" 2>/dev/null; then
    k=$((k + 1))
    wait "$pid" 2>/dev/null || true
  else
    wait "$pid" 2>/dev/null || true
    # Ended by itself without progress: a solution that no longer wins in the full
    # game. Skip that level as the game's own skip would, so the soak goes on.
    if [ "$(stored bestLevel 1)" -eq "$best" ] && [ "$best" -le "$levels" ]; then
      sqlite3 "$data/prefs.db" "UPDATE prefs SET value = $((best + 1)) WHERE key = 'bestLevel'" >/dev/null
      skipped=$((skipped + 1))
    fi
  fi

  if [ -f "$data/prefs.db" ]; then
    verdict=$(sqlite3 -readonly "$data/prefs.db" "PRAGMA integrity_check" 2>&1 || true)
    if [ "$verdict" != "ok" ]; then
      bad_integrity=$((bad_integrity + 1))
      echo "run $runs: integrity check: $verdict" >&2
    fi
  fi
  log_best=$(shown_max bestLevel "$log")
  log_coin=$(shown_max coin "$log")
  [ "$log_best" -gt "$best_seen" ] && best_seen=$log_best
  [ "$log_coin" -gt "$coin_seen" ] && coin_seen=$log_coin
  now_best=$(stored bestLevel 1)
  now_coin=$(stored coin 0)
  if [ "$now_best" -lt "$best_seen" ] || [ "$now_coin" -lt "$coin_seen" ]; then
    went_back=$((went_back + 1))
    echo "run $runs: the store holds best level $now_best and $now_coin coins; the log had shown $best_seen and $coin_seen" >&2
  fi
done
secs=$(($(date +%s) - start))
echo "soak: $k kills in $runs runs, ${secs} s, $bad_integrity failed integrity checks, $went_back times progress went back," \
  "best level $(stored bestLevel 1), $(stored coin 0) coins, $rounds profiles played through, $skipped levels skipped"
[ "$bad_integrity" -eq 0 ] && [ "$went_back" -eq 0 ]
