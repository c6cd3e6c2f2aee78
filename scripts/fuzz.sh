#!/usr/bin/env bash
# Runs every fuzz target (fuzz/*Fuzz.cpp) for a bounded time with libFuzzer:
#   scripts/fuzz.sh [SECONDS]      (default 60 s per target)
# New inputs collect in build/fuzz/corpus/<Target>, crashes in build/fuzz/crashes/.
# A crash found here goes into fuzz/corpus/<Target>/ once fixed, so the tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
seconds=${1:-60}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOUT_FUZZ=ON \
  -DSNOUT_TESTS=OFF -DSNOUT_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzzers
mkdir -p build/fuzz/crashes
failed=()
for src in fuzz/*Fuzz.cpp; do
  name=$(basename "$src" Fuzz.cpp)
  lower=$(echo "$name" | tr '[:upper:]' '[:lower:]')
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  echo "== $name (${seconds} s)"
  # -max_len: room for nested documents well past the parser's depth limit.
  if ! "build/fuzz/fuzz/fuzz_$lower" -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=2048 \
      -timeout=20 -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$name-" \
      "$work" "fuzz/corpus/$name" 2>"build/fuzz/$name.log"; then
    failed+=("$name")
    tail -40 "build/fuzz/$name.log"
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build/fuzz/$name.log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: crashes in ${failed[*]} (inputs in build/fuzz/crashes/)" >&2
  exit 1
fi
echo "fuzz: no crash"
