#!/usr/bin/env bash
# Every header under src/ stands on its own: it compiles as the only include of
# a translation unit (so it includes what it uses), and it never reaches itself
# through the headers it includes (a cycle makes the result depend on which
# header of the cycle a file happens to include first).
#
# CTest runs it (tests/CMakeLists.txt) with the build's compiler and flags:
#   check-headers.sh SOURCE_DIR COMPILER [FLAG...]
# By hand, from anywhere: scripts/check-headers.sh (the project's root, $CXX or
# g++, and the flags -std=c++20 -fopenmp -Wall -Wextra -Werror).
# It prints each fault and exits with 1 when there is any.
set -uo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
shift || true
if [ $# -gt 0 ]; then
  compiler="$1"
  shift
  flags=("$@")
else
  compiler="${CXX:-g++}"
  flags=(-std=c++20 -fopenmp -Wall -Wextra -Werror)
fi
cd "$root" || exit 2

mapfile -t headers < <(cd src && find . -name '*.h' | sed 's|^\./||' | LC_ALL=C sort)
if [ ${#headers[@]} -eq 0 ]; then
  echo "no headers under $root/src"
  exit 2
fi
faults=0

# The headers of src/ that a header includes, as paths from src/.
declare -A includes
for h in "${headers[@]}"; do
  list=""
  while IFS= read -r inc; do
    [ -f "src/$inc" ] && list+="$inc "
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "src/$h")
  includes[$h]="$list"
done

# Cycles: a header that reaches itself. The path printed is one way round.
for h in "${headers[@]}"; do
  declare -A seen=()
  declare -A parent=()
  queue=("$h")
  found=""
  while [ ${#queue[@]} -gt 0 ] && [ -z "$found" ]; do
    cur="${queue[0]}"
    queue=("${queue[@]:1}")
    for next in ${includes[$cur]}; do
      if [ "$next" = "$h" ]; then
        found="$cur"
        break
      fi
      if [ -z "${seen[$next]:-}" ]; then
        seen[$next]=1
        parent[$next]="$cur"
        queue+=("$next")
      fi
    done
  done
  if [ -n "$found" ]; then
    path="$h"
    node="$found"
    while [ "$node" != "$h" ]; do
      path="$node -> $path"
      node="${parent[$node]}"
    done
    echo "include cycle: $h -> $path"
    faults=$((faults + 1))
  fi
  unset seen parent
done

# Each header alone, several at once.
compile_one() {
  local h="$1"
  shift
  local out
  out="$(printf '#include "%s"\n' "$h" | "$@" -fsyntax-only -I src -I include -x c++ - 2>&1)"
  if [ $? -ne 0 ] || [ -n "$out" ]; then
    printf 'does not compile alone: src/%s\n%s\n' "$h" "$out"
    return 1
  fi
}
export -f compile_one
jobs="$(nproc 2>/dev/null || echo 2)"
if ! printf '%s\n' "${headers[@]}" |
     xargs -P "$jobs" -I{} bash -c 'compile_one "$@"' _ {} "$compiler" "${flags[@]}"; then
  faults=$((faults + 1))
fi

if [ "$faults" -ne 0 ]; then
  echo "FAILED: headers that do not stand on their own (see above)"
  exit 1
fi
echo "${#headers[@]} headers compile alone and include no cycle"
