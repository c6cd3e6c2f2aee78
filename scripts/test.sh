#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as a normal build with
# warnings as errors, once under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== include rules and formatting"
bash scripts/check-includes.sh
bash scripts/check-format.sh

echo "== build (warnings as errors)"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOUT_WERROR=ON >/dev/null
cmake --build build/ci -j "$jobs"
echo "== tests"
ctest --test-dir build/ci --output-on-failure -j "$jobs"

echo "== build (address and undefined-behaviour sanitizers)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOUT_SANITIZE=ON -DSNOUT_WERROR=ON \
  -DSNOUT_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== build (thread sanitizer: the threaded modules, HTTP and the analytics store)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOUT_TSAN=ON -DSNOUT_WERROR=ON \
  -DSNOUT_BENCH=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target test_sdk
echo "== threaded tests under the thread sanitizer"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/test_sdk \
  --gtest_filter='HttpTest.*:AnalyticsServiceTest.*:RemoteConfigServiceTest.*'
