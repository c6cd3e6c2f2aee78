#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test run), then prints one table of
# every figure beside its aim (scripts/bench_report.py). Extra arguments go to every
# benchmark program, e.g. --benchmark_filter=Level. BENCH_REPS repetitions (default 5);
# the table shows their medians. BENCH_JOBS build jobs (default: every CPU).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNOUT_TESTS=OFF -DSNOUT_BENCH=ON >/dev/null
cmake --build build/bench -j "${BENCH_JOBS:-$(nproc)}" >&2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The draw benchmarks open real windows: without a display, a virtual X server of our own.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  exec {xfd}<> <(:)
  Xvfb -displayfd "$xfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null' EXIT
  read -r -t 10 -u "$xfd" shown && export DISPLAY=":$shown"
fi
results=build/bench/results
rm -rf "$results" && mkdir -p "$results"
# Headless to the still main menu: the title, the loading fill, then a while at the menu.
echo '{"wait": 14}' >"$results/menu.jsonl"
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name" >&2
  "$b" --benchmark_repetitions="${BENCH_REPS:-5}" --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" >&2
done
python3 scripts/bench_report.py "$results" build/bench/app/snoutline "$PWD/assets"
