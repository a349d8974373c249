#!/usr/bin/env bash
# Times whole runs of the command-line host: the wall time and the peak memory
# (maximum resident set size) of the `torva` process, as /usr/bin/time reports
# them, on three inputs:
#
#   one-pile       bench/inputs/one-pile-soft-clay.inp: 2-D, one 24-in pipe pile,
#                  100 ft in 100 increments, in soft clay, 100 kips down and
#                  10 kips sideways at the cap (the pile of bench/llp_solver_bench.cpp)
#   two-pile-bent  examples/two-pile-bent.inp: 2-D, two load cases and a combination
#   flexible-cap   examples/flexible-cap-3d-si.inp: 3-D, nine shafts under a cap solved
#                  as a plate (not in the default list)
#   flexible-cap-N the same with the plate meshed in N x N elements, N = 6, 12, 24 or
#                  36 (not in the default list); written at run time into the work
#                  folder
#   large-1        the large input with a thread count of 1 (for --scaling)
#   large-3d       a 3-D rigid cap on 2500 single drilled shafts, one static load
#                  case in four steps (make-large-group.py --three-d; the input of
#                  bench/group_bench.cpp), the thread count of -t (not in the
#                  default list); it runs -l times
#   large          2500 pile rows of 100 increments, the capacity of the engine:
#                  a 2-D rigid cap, one static load case in four steps, the soil of
#                  the example; written at run time by bench/make-large-group.py
#                  into the work folder. The full solve is made (about 25 s on two
#                  processors); it runs fewer times than the others.
#
# It builds a Release engine and host into build-release/ (or $TORVA_BUILD_DIR),
# runs every case N times, each in a fresh working folder, and prints one line
# per case: runs, min/median/max wall time in ms, the median execution time the
# engine writes in its run-time log, the peak RSS in MB (the largest of the
# runs; 1 MB = 1024 KB) and the outcome. A run counts as failed when the host
# exits with a status other than 0 or its solution-status file holds no
# "ANALYSIS COMPLETED"; the script then exits with status 1.
#
# /usr/bin/time gives the elapsed time in hundredths of a second, so the wall
# times step by 10 ms. The host watches the engine in steps of 100 ms, so a
# process lasts at least that long and its wall time runs up to 100 ms past the
# engine's. Load cases with a thread count of 0 use all processors but two (see -t).
#
# With --against, a second build B is timed beside this one (A): an existing
# build folder holding `torva`, or a git revision, which is exported and built
# in Release into the work folder. Runs of A and B alternate; both read the same
# inputs, the ones of this tree.
#
# usage: bash bench/process-bench.sh [options]
#   -n N             runs of each case (default 5; $TORVA_BENCH_RUNS)
#   -l N             runs of the large case (default 2; $TORVA_BENCH_LARGE_RUNS)
#   -t N             processors for the load case of the large input (default 0:
#                    the engine's automatic count, all processors less two;
#                    with --scaling, all processors; $TORVA_BENCH_THREADS)
#   --cases LIST     comma-separated cases (default one-pile,two-pile-bent,large)
#   --scaling        the large case on 1 thread and on -t threads, -l runs of
#                    each, taking turns (cases large-1,large); prints how many
#                    times faster the second is: the ratio of the medians and
#                    the range of the ratios of the pairs
#   --against B      a build folder or a git revision to compare with
#   --no-build       use the build folder(s) as they are
#   --keep           keep the working folders of the runs
#   -h, --help       this text
#
# Environment: TORVA_BUILD_DIR (default build-release/), TORVA_BENCH_DIR (work
# folder, default <build>/process-bench).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TORVA_BUILD_DIR:-$here/build-release}"
runs="${TORVA_BENCH_RUNS:-5}"
large_runs="${TORVA_BENCH_LARGE_RUNS:-2}"
threads="${TORVA_BENCH_THREADS:-0}"
cases="one-pile,two-pile-bent,large"
against=""
do_build=1
keep=0
scaling=0

usage() { sed -n '/^# usage:/,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; }
die() { echo "process-bench: $*" >&2; exit 2; }

while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="${2:?}"; shift 2 ;;
    -l) large_runs="${2:?}"; shift 2 ;;
    -t) threads="${2:?}"; shift 2 ;;
    --cases) cases="${2:?}"; shift 2 ;;
    --scaling) scaling=1; cases="large-1,large"; shift ;;
    --against) against="${2:?}"; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --keep) keep=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; die "unknown argument: $1" ;;
  esac
done
for v in "$runs" "$large_runs" "$threads"; do
  [[ "$v" =~ ^[0-9]+$ ]] || die "not a whole number: $v"
done
if [ "$runs" -lt 1 ] || [ "$large_runs" -lt 1 ]; then die "a case needs at least one run"; fi
if [ "$scaling" = 1 ] && [ "$threads" = 0 ]; then threads="$(nproc)"; fi

build="$(mkdir -p "$build" && cd "$build" && pwd)"
work="${TORVA_BENCH_DIR:-$build/process-bench}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

# The inputs.
mkdir -p "$work/inputs"
large_input="$work/inputs/large-group-2500.inp"
declare -A input case_runs
input[one-pile]="$here/bench/inputs/one-pile-soft-clay.inp"
input[two-pile-bent]="$here/examples/two-pile-bent.inp"
input[flexible-cap]="$here/examples/flexible-cap-3d-si.inp"
input[large]="$large_input"
input[large-1]="$work/inputs/large-group-2500-t1.inp"
input[large-3d]="$work/inputs/large-group-3d-2500.inp"
for n in 6 12 24 36; do
  input[flexible-cap-$n]="$work/inputs/flexible-cap-$n.inp"
done
IFS=',' read -r -a case_list <<<"$cases"
for c in "${case_list[@]}"; do
  [ -n "${input[$c]:-}" ] || die "unknown case: $c (one-pile, two-pile-bent, flexible-cap, flexible-cap-N, large-1, large, large-3d)"
  case_runs[$c]="$runs"
done

[ -x /usr/bin/time ] || bash "$here/scripts/install-deps.sh" --process-bench
command -v python3 >/dev/null || die "python3 is needed to write the large input"

# Builds the Release engine and host of source tree $1 into $2, with its log in $2/build.log.
build_tree() {
  local src="$1" dir="$2"
  echo "building $dir (Release) ..."
  mkdir -p "$dir"
  if ! TORVA_BUILD_DIR="$dir" bash "$src/scripts/build.sh" \
      -DCMAKE_BUILD_TYPE=Release -DTORVA_BUILD_TESTS=OFF >"$dir/build.log" 2>&1; then
    tail -n 30 "$dir/build.log" >&2
    die "the build of $dir failed (log: $dir/build.log)"
  fi
}

if [ "$do_build" = 1 ]; then
  bash "$here/scripts/install-deps.sh" --process-bench
  build_tree "$here" "$build"
fi
[ -x "$build/torva" ] || die "no host in $build (build it or drop --no-build)"

# The second build, when asked for.
b_exe=""
b_label=""
if [ -n "$against" ]; then
  if [ -d "$against" ]; then
    b_exe="$(cd "$against" && pwd)/torva"
    b_label="$against"
  else
    rev="$(git -C "$here" rev-parse --verify --quiet "$against^{commit}")" || die "neither a build folder nor a git revision: $against"
    short="${rev:0:10}"
    b_src="$work/rev-$short/src"
    b_build="$work/rev-$short/build"
    if [ ! -f "$b_src/CMakeLists.txt" ]; then
      rm -rf "$b_src"
      mkdir -p "$b_src"
      git -C "$here" archive "$rev" | tar -x -C "$b_src"
    fi
    if [ "$do_build" = 1 ] || [ ! -x "$b_build/torva" ]; then build_tree "$b_src" "$b_build"; fi
    b_exe="$b_build/torva"
    b_label="$against ($short)"
  fi
  [ -x "$b_exe" ] || die "no host at $b_exe"
fi

# The large inputs.
if [ -n "${case_runs[large]:-}" ]; then
  python3 "$here/bench/make-large-group.py" "$large_input" --rows 2500 --increments 100 --threads "$threads"
  case_runs[large]="$large_runs"
fi
if [ -n "${case_runs[large-3d]:-}" ]; then
  python3 "$here/bench/make-large-group.py" "${input[large-3d]}" --rows 2500 --three-d --threads "$threads"
  case_runs[large-3d]="$large_runs"
fi
if [ -n "${case_runs[large-1]:-}" ]; then
  python3 "$here/bench/make-large-group.py" "${input[large-1]}" --rows 2500 --increments 100 --threads 1
  case_runs[large-1]="$large_runs"
fi

# The flexible caps of other meshes: the example with its mesh divisions changed.
for n in 6 12 24 36; do
  if [ -n "${case_runs[flexible-cap-$n]:-}" ]; then
    sed "s/^0.0 0.0 6 6 2.5743E7 0.2\$/0.0 0.0 $n $n 2.5743E7 0.2/" "${input[flexible-cap]}" >"${input[flexible-cap-$n]}"
    grep -q "^0.0 0.0 $n $n 2.5743E7 0.2\$" "${input[flexible-cap-$n]}" || die "the mesh record of ${input[flexible-cap]} has changed"
  fi
done

# The execution time the engine wrote in run-time log $1, in ms (empty when none).
engine_ms() {
  awk '/Execution Time/ {
         t = 0
         for (i = 1; i <= NF; ++i) {
           if ($i == "hr") t += $(i-1) * 3600000
           else if ($i == "min") t += $(i-1) * 60000
           else if ($i == "sec") t += $(i-1) * 1000
           else if ($i == "ms") t += $(i-1)
         }
         last = t; seen = 1
       }
       END { if (seen) print last }' "$1" 2>/dev/null || true
}

# One run of host $1 on case $2, build tag $3: appends "wall_ms rss_kb engine_ms exit completed"
# to $work/<tag>-<case>.runs.
run_once() {
  local exe="$1" c="$2" tag="$3"
  local in="${input[$c]}"
  local stem; stem="$(basename "${in%.*}")"
  local dir="$work/run-$tag-$c"
  rm -rf "$dir"
  local rc=0
  /usr/bin/time -f '%e %M' -o "$work/$tag-$c.time" \
    "$exe" "$in" --workdir "$dir" --quiet >"$work/$tag-$c.out" 2>&1 || rc=$?
  local e m
  read -r e m < <(tail -n 1 "$work/$tag-$c.time" 2>/dev/null) || true
  local completed=0
  grep -q "ANALYSIS COMPLETED" "$dir/$stem.solution-status.txt" 2>/dev/null && completed=1
  local eng; eng="$(engine_ms "$dir/$stem.runtime.log")"
  echo "$(awk -v e="$e" 'BEGIN { printf "%d", e * 1000 + 0.5 }') $m ${eng:--1} $rc $completed" >>"$work/$tag-$c.runs"
  if [ "$rc" != 0 ] || [ "$completed" != 1 ]; then
    echo "process-bench: $tag $c: exit $rc$([ "$completed" = 1 ] || echo ', no ANALYSIS COMPLETED'); see $work/$tag-$c.out and $dir" >&2
  elif [ "$keep" = 0 ]; then
    rm -rf "$dir"
  fi
}

tags=(A)
[ -n "$b_exe" ] && tags+=(B)
declare -A exe_of=([A]="$build/torva" [B]="$b_exe")
for c in "${case_list[@]}"; do
  for t in "${tags[@]}"; do rm -f "$work/$t-$c.runs"; done
done
if [ "$scaling" = 1 ]; then
  # The two thread counts take turns, so that the machine's drift falls on both.
  echo "running large-1 and large: $large_runs pair(s)$([ -n "$b_exe" ] && echo ' of A and of B') ..."
  for ((i = 1; i <= large_runs; ++i)); do
    for c in "${case_list[@]}"; do
      for t in "${tags[@]}"; do run_once "${exe_of[$t]}" "$c" "$t"; done
    done
  done
else
  for c in "${case_list[@]}"; do
    n="${case_runs[$c]}"
    echo "running $c: $n run(s)$([ -n "$b_exe" ] && echo ' of A and of B, alternating') ..."
    for ((i = 1; i <= n; ++i)); do
      for t in "${tags[@]}"; do run_once "${exe_of[$t]}" "$c" "$t"; done
    done
  done
fi

# The table.
echo
echo "A: $build/torva"
[ -n "$b_exe" ] && echo "B: $b_label"
echo "$(nproc) processors; wall and engine times in ms; peak RSS in MB"
echo
failed=0
tagw=0
[ -n "$b_exe" ] && tagw=6
printf "%-14s %-${tagw}s%4s %9s %9s %9s %9s %9s  %s\n" case "$([ -n "$b_exe" ] && echo build)" runs min median max engine "peak MB" outcome
for c in "${case_list[@]}"; do
  a_median=""
  for t in "${tags[@]}"; do
    f="$work/$t-$c.runs"
    line="$(sort -n -k1,1 "$f" | awk -v tag="$([ -n "$b_exe" ] && echo "$t")" -v tagw="$tagw" -v c="$c" -v a_median="$a_median" '
      { wall[NR] = $1; if ($2 > rss) rss = $2; eng[NR] = $3; if ($4 != 0) bad[$4] = 1; if ($5 != 1) incomplete = 1 }
      END {
        n = NR
        med = (n % 2) ? wall[(n + 1) / 2] : (wall[n / 2] + wall[n / 2 + 1]) / 2
        # engine times, sorted on their own
        m = 0
        for (i = 1; i <= n; ++i) if (eng[i] >= 0) e[++m] = eng[i]
        for (i = 2; i <= m; ++i) { v = e[i]; for (j = i - 1; j >= 1 && e[j] > v; --j) e[j + 1] = e[j]; e[j + 1] = v }
        emed = m == 0 ? "-" : sprintf("%d", (m % 2) ? e[(m + 1) / 2] : (e[m / 2] + e[m / 2 + 1]) / 2)
        out = ""
        for (s in bad) out = out (out == "" ? "" : ",") "exit " s
        if (out == "") out = "exit 0"
        if (incomplete) out = out ", not completed"
        if (a_median != "" && a_median > 0) out = out sprintf("  (median %.2fx A)", med / a_median)
        printf "%-14s %-" tagw "s%4d %9d %9d %9d %9s %9.1f  %s|%d\n", c, tag, n, wall[1], med, wall[n], emed, rss / 1024, out, med
      }')"
    printf '%s\n' "${line%|*}"
    [ "$t" = A ] && a_median="${line##*|}"
    grep -q -v ' 0 1$' "$f" && failed=1
  done
done
echo
if [ "$scaling" = 1 ]; then
  # Wall times of the pairs in run order: 1 thread against the large case's threads.
  for t in "${tags[@]}"; do
    paste -d ' ' <(cut -d ' ' -f1 "$work/$t-large-1.runs") <(cut -d ' ' -f1 "$work/$t-large.runs") | awk -v tag="$t" -v th="$threads" '
      $1 > 0 && $2 > 0 { one[++n] = $1; many[n] = $2; r[n] = $1 / $2 }
      function median(a, n,   i, j, v, b) {
        for (i = 1; i <= n; ++i) b[i] = a[i]
        for (i = 2; i <= n; ++i) { v = b[i]; for (j = i - 1; j >= 1 && b[j] > v; --j) b[j + 1] = b[j]; b[j + 1] = v }
        return (n % 2) ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
      }
      END {
        if (n == 0) { print "scaling " tag ": no pair of runs"; exit }
        lo = r[1]; hi = r[1]
        for (i = 2; i <= n; ++i) { if (r[i] < lo) lo = r[i]; if (r[i] > hi) hi = r[i] }
        printf "scaling %s: 1 thread median %d ms, %s median %d ms: %.2f times (pairs %.2f to %.2f, %d pairs)\n",
               tag, median(one, n), th " threads", median(many, n), median(one, n) / median(many, n), lo, hi, n
      }'
  done
  echo
fi
if [ "$failed" != 0 ]; then
  echo "process-bench: a run failed (its working folder is kept under $work)" >&2
  exit 1
fi
