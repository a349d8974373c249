#!/usr/bin/env bash
# Runs the shipped examples, the test inputs and the benchmark inputs through a
# host `torva` and keeps every report they write, so that two builds can be
# compared file by file (every printed number the same to the last digit).
#
# The lines that change from run to run (dates, times, the processor count of
# the machine) are blanked in the kept copies; every other byte is kept. Inputs
# whose load cases leave the thread count to the machine are also run with the
# count set to 1 and to 8, so a difference between thread counts shows too.
# Each `--with DIR` adds the input files of DIR (generated inputs, a folder of
# inputs that once failed); their reports are kept under the folder's name.
# The runs go `-j N` at a time (default: the processor count).
#
# usage: bash scripts/capture-reports.sh [--with DIR]... [-j N] TORVA OUTDIR
#        bash scripts/capture-reports.sh --compare DIR_A DIR_B
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--compare" ]; then
  a="${2:?}"; b="${3:?}"
  bad=0
  while IFS= read -r f; do
    if ! cmp -s "$a/$f" "$b/$f"; then echo "differs: $f"; bad=1; fi
  done < <(cd "$a" && find . -type f | sort)
  while IFS= read -r f; do
    [ -e "$a/$f" ] || { echo "only in $b: $f"; bad=1; }
  done < <(cd "$b" && find . -type f | sort)
  [ "$bad" = 0 ] && echo "all $(cd "$a" && find . -type f | wc -l) files identical"
  exit "$bad"
fi

extra=()
jobs="$(nproc 2>/dev/null || echo 2)"
while [ $# -gt 2 ]; do
  case "$1" in
    --with) extra+=("$(cd "${2:?}" && pwd)"); shift 2 ;;
    -j) jobs="${2:?}"; shift 2 ;;
    *) break ;;
  esac
done
exe="$(cd "$(dirname "${1:?usage: capture-reports.sh TORVA OUTDIR}")" && pwd)/$(basename "$1")"
out="${2:?usage: capture-reports.sh TORVA OUTDIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One line per run: the input and the label its reports are kept under.
list="$work/runs.txt"
: >"$list"
add() {  # input, label
  printf '%s\t%s\n' "$1" "$2" >>"$list"
}
python3 "$here/bench/make-large-group.py" "$work/large-group-60.inp" --rows 60 --increments 100 --threads 0
for in in "$here"/examples/*.inp "$here"/tests/fixtures/input/*.inp "$here"/bench/inputs/*.inp "$work/large-group-60.inp"; do
  stem="$(basename "${in%.*}")"
  add "$in" "$stem"
  if grep -q '^0 0 0 1 1 100 100$' "$in"; then
    for t in 1 8; do
      sed "s/^0 0 0 1 1 100 100\$/0 0 $t 1 1 100 100/" "$in" >"$work/$stem-t$t.inp"
      add "$work/$stem-t$t.inp" "$stem-t$t"
    done
  fi
done
for dir in "$here"/tests/fixtures/*/; do
  name="$(basename "$dir")"
  [ "$name" = input ] && continue
  for in in "$dir"*.inp; do [ -e "$in" ] && add "$in" "fixtures-$name/$(basename "${in%.*}")"; done
done
for dir in "${extra[@]}"; do
  for in in "$dir"/*.inp; do [ -e "$in" ] && add "$in" "$(basename "$dir")/$(basename "${in%.*}")"; done
done

run_one() {  # input, label
  local in="$1" label="$2" exe="$3" work="$4" out="$5"
  local dir="$work/run-${label//\//-}"
  rm -rf "$dir"
  local rc=0
  "$exe" "$in" --workdir "$dir" --quiet >/dev/null 2>&1 || rc=$?
  mkdir -p "$out/$label"
  echo "$rc" >"$out/$label/exit-status"
  for f in "$dir"/*; do
    [ -f "$f" ] || continue
    [ "$(basename "$f")" = torva.lock ] && continue  # the host's lock: its process number
    sed -E -e 's/[0-9]{1,2}[-/ ][A-Za-z0-9]{1,9}[-/ ,]+[0-9]{2,4}.*[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?.*$/<date>/' \
           -e '/Execution Time|processing :|Number Processors|Date: /s/.*/<time>/' \
      "$f" >"$out/$label/$(basename "$f")"
  done
  rm -rf "$dir"
}
export -f run_one
tr '\n' '\0' <"$list" | xargs -0 -P "$jobs" -I{} bash -c \
  'IFS=$'"'"'\t'"'"' read -r in label <<<"$1"; run_one "$in" "$label" "$2" "$3" "$4"' _ {} "$exe" "$work" "$out"
echo "kept the reports of $(wc -l <"$list") runs in $out"
