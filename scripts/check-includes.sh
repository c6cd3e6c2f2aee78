#!/usr/bin/env bash
# The include rules of the layers (docs/engine.md), checked on every C++ file under a
# tree (the repository by default; `scripts/check-includes.sh DIR` for another tree):
#   - engine/ includes nothing of game/ or sdk/; sdk/ nothing of game/;
#   - a game/ folder includes no later folder (order below, as game/CMakeLists.txt);
#   - an engine module's internal/ headers are included only by that module's .cpp files,
#     its other internal/ headers and its own tests and benchmarks (tests/engine/MODULE,
#     bench/engine/MODULE); never by the module's public headers, which would hand them on;
#   - platform library headers (SDL, Box2D, SQLite, libcurl, Vorbis) appear only in the
#     engine's back-ends: its .cpp files and internal/ headers (tests and tools of
#     their own may use the libraries directly).
# Prints one line per broken rule ("file:line: rule") and fails when there is any.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

layers=(core profile audio remote gameplay services crosspromo ui flow)
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && echo "$i" && return; done
  echo -1
}

platform='^#include <(SDL[^>]*|box2d/[^>]*|sqlite3\.h|curl/[^>]*|vorbis/[^>]*|ogg/[^>]*)>'
broken=0
report() {
  echo "$1: $2"
  broken=$((broken + 1))
}

while IFS= read -r file; do
  file="${file#./}"
  top="${file%%/*}"
  rest="${file#*/}"
  folder="${rest%%/*}"
  # The engine module a file belongs to, for the internal/ rule: its own folder, or the
  # module its tests or benchmarks are of.
  module=""
  case "$file" in
    engine/*) module="$folder" ;;
    tests/engine/*/* | bench/engine/*/*)
      module="${rest#engine/}"
      module="${module%%/*}"
      ;;
  esac
  while IFS= read -r hit; do
    line="${hit%%:*}"
    text="${hit#*:}"
    where="$file:$line"
    if [[ "$text" =~ ^#include\ \"(engine|sdk|game)/([A-Za-z0-9_]+)/(internal/)?[^\"]*\" ]]; then
      to="${BASH_REMATCH[1]}"
      toFolder="${BASH_REMATCH[2]}"
      internal="${BASH_REMATCH[3]}"
      case "$top:$to" in
        engine:game | engine:sdk) report "$where" "engine includes $to/" ;;
        sdk:game) report "$where" "sdk includes game/" ;;
        game:game)
          from=$(rank "$folder")
          target=$(rank "$toFolder")
          if [ "$target" -lt 0 ]; then
            report "$where" "game/$toFolder is not a layer of game/CMakeLists.txt"
          elif [ "$from" -ge 0 ] && [ "$target" -gt "$from" ]; then
            report "$where" "game/$folder includes the later game/$toFolder"
          fi
          ;;
      esac
      if [ -n "$internal" ] && [ "$to" = engine ]; then
        if [ "$module" != "$toFolder" ]; then
          report "$where" "engine/$toFolder/internal/ is private to engine/$toFolder"
        elif [ "$top" = engine ] && [[ "$file" == *.h && "$file" != */internal/* ]]; then
          report "$where" "engine/$toFolder/internal/ included by a public header of the module"
        fi
      fi
    elif [[ "$text" =~ $platform ]]; then
      case "$top" in
        engine)
          if [[ "$file" == *.h && "$file" != */internal/* ]]; then
            report "$where" "platform header in an engine interface (move it to internal/ or the .cpp)"
          fi
          ;;
        game | sdk | app) report "$where" "platform header outside the engine's back-ends" ;;
      esac
    fi
  done < <(grep -nE '^#include ' "$file")
done < <(find engine sdk game app tests bench tools fuzz -path tests/tools/include-rules -prune -o \
  -type f \( -name '*.h' -o -name '*.cpp' \) -print 2>/dev/null | sort)

if [ "$broken" -gt 0 ]; then
  echo "check-includes: $broken broken include rule(s) under $root" >&2
  exit 1
fi
exit 0
