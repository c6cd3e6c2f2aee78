#!/usr/bin/env bash
# Every C++ file of the repository is formatted with its .clang-format (clang-format -i
# fixes a file); names the files that are not and fails.
set -uo pipefail
cd "$(dirname "$0")/.."
out=$(git ls-files -z '*.h' '*.cpp' | xargs -0 -n 40 -P 4 clang-format --dry-run --Werror 2>&1 >/dev/null)
if [ -n "$out" ]; then
  printf '%s\n' "$out" | grep -oE '^[^:]+\.(h|cpp):' | sort -u | sed 's/:$//; s/^/not formatted: /' >&2
  echo "check-format: run clang-format -i on the files above" >&2
  exit 1
fi
