#!/usr/bin/env bash
# The include-rule script must reject this small tree with exactly the broken rules in
# expected.txt (each rule once, and no complaint about the files that keep the rules:
# tree/game/ui/Fine.cpp, a module's own internal/ headers, tests and benchmarks).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out=$(bash "$here/../../../scripts/check-includes.sh" "$here/tree" 2>/dev/null)
rc=$?
if [ "$rc" -ne 1 ]; then
  echo "check-includes accepted the broken tree (exit $rc)" >&2
  exit 1
fi
diff -u "$here/expected.txt" <(printf '%s\n' "$out")
