#!/usr/bin/env bash
# Runs the shipped examples, the test inputs and the benchmark inputs through a
# host `torva` and keeps every report they write, so that two builds can be
# compared file by file (every printed number the same to the last digit).
#
# The lines that change from run to run (dates, times, the processor count of
# the machine) are blanked in the kept copies; every other byte is kept. Inputs
# whose load cases leave the thread count to the machine are also run with the
# count set to 1 and to 8, so a difference between thread counts shows too.
#
# usage: bash scripts/capture-reports.sh TORVA OUTDIR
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

exe="$(cd "$(dirname "${1:?usage: capture-reports.sh TORVA OUTDIR}")" && pwd)/$(basename "$1")"
out="${2:?usage: capture-reports.sh TORVA OUTDIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

inputs=("$here"/examples/*.inp "$here"/tests/fixtures/input/*.inp "$here"/bench/inputs/*.inp)
python3 "$here/bench/make-large-group.py" "$work/large-group-60.inp" --rows 60 --increments 100 --threads 0
inputs+=("$work/large-group-60.inp")

run_one() {  # input, label
  local in="$1" label="$2"
  local dir="$work/run-$label"
  rm -rf "$dir"
  local rc=0
  "$exe" "$in" --workdir "$dir" --quiet >/dev/null 2>&1 || rc=$?
  mkdir -p "$out/$label"
  echo "$rc" >"$out/$label/exit-status"
  for f in "$dir"/*; do
    [ -f "$f" ] || continue
    sed -E -e 's/[0-9]{1,2}[-/ ][A-Za-z0-9]{1,9}[-/ ,]+[0-9]{2,4}.*[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?.*$/<date>/' \
           -e '/Execution Time|processing :|Number Processors|Date: /s/.*/<time>/' \
      "$f" >"$out/$label/$(basename "$f")"
  done
}

for in in "${inputs[@]}"; do
  stem="$(basename "${in%.*}")"
  run_one "$in" "$stem"
  if grep -q '^0 0 0 1 1 100 100$' "$in"; then
    for t in 1 8; do
      sed "s/^0 0 0 1 1 100 100\$/0 0 $t 1 1 100 100/" "$in" >"$work/$stem-t$t.inp"
      run_one "$work/$stem-t$t.inp" "$stem-t$t"
    done
  fi
done
echo "kept the reports of $(ls "$out" | wc -l) runs in $out"
