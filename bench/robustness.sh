#!/usr/bin/env bash
# Measures how often the engine completes its analyses on realistic inputs.
#
# It writes COUNT random realistic input files with bench/make-realistic-inputs.py
# (or takes the .inp files of an existing folder, --inputs), runs each through
# the command-line host in parallel with a time limit, and prints:
#   - the completion rate, overall and by each category label of the inputs
#     (categories.tsv of the input folder; the pile counts in bands 2-4, 5-8
#     and 9-16): completed / total and per cent;
#   - the failure reasons: the outcome lines of the solution-status file that
#     are not a completion (1 or 10; 5, 8 and 9 are not counted either), by
#     their text with the percentage of "SOLUTION AT ..." left out, counted by
#     analyses and by files; exit statuses other than 0 and 200 with the
#     message that ends the run-time log; runs stopped at the time limit;
#   - each failing file with its first outcome line that is not a completion
#     (or its exit status) and its labels;
#   - the total and mean wall time of the completing and of the failing runs.
# A run completes when the host exits with status 0 (every analysis completed).
# The solution-status file and the run-time log are found through records 11
# and 10 of the run's Names.dat.
#
# The report is also written to OUT/report.txt. The working folders of the
# runs that complete are removed unless --keep is given; those of the failing
# runs stay in OUT/runs/. The script exits with 0 whatever the runs give: it
# measures, it does not test.
#
# usage: bash bench/robustness.sh [options]
#   --torva PATH     the host to run; without it a Release engine and host are
#                    built into build-release/ first
#   --count N        inputs to generate (default 320)
#   --seed S         seed of the generator (default 1)
#   --inputs DIR     run the .inp files of DIR instead of generating
#                    (DIR/categories.tsv, when present, gives their labels)
#   --jobs J         runs at once (default: half the processors, at least 1)
#   --timeout T      time limit of one run in seconds (default 300)
#   --out DIR        work folder (default: a new folder under ${TMPDIR:-/tmp})
#   --keep           keep the working folders of the completing runs too
#   -h, --help       this text
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
torva=""
count=320
seed=1
inputs=""
procs="$(nproc 2>/dev/null || echo 2)"
jobs=$(( procs / 2 ))
(( jobs >= 1 )) || jobs=1
limit=300
out=""
keep=0

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; }

while (( $# > 0 )); do
  case "$1" in
    --torva) torva="$2"; shift 2 ;;
    --count) count="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --inputs) inputs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --timeout) limit="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "robustness.sh: unknown argument $1" >&2; usage >&2; exit 2 ;;
  esac
done

if [[ -z "$torva" ]]; then
  echo "building a Release engine and host into build-release/ ..."
  (cd "$here" && cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTORVA_BUILD_TESTS=OFF >/dev/null \
     && cmake --build build-release -j "$procs" >/dev/null)
  torva="$here/build-release/torva"
fi
if [[ ! -x "$torva" ]]; then
  echo "robustness.sh: $torva is not an executable host" >&2
  exit 2
fi
torva="$(cd "$(dirname "$torva")" && pwd)/$(basename "$torva")"

if [[ -z "$out" ]]; then
  out="$(mktemp -d "${TMPDIR:-/tmp}/torva-robustness.XXXXXX")"
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"

if [[ -n "$inputs" ]]; then
  indir="$(cd "$inputs" && pwd)"
else
  indir="$out/inputs"
  rm -rf "$indir"
  python3 "$here/bench/make-realistic-inputs.py" "$indir" --count "$count" --seed "$seed"
fi

runs="$out/runs"
rm -rf "$runs"
mkdir -p "$runs"

# One run: the host's exit status and the wall time go to RUNS/STEM.rc
# (stem, status, seconds, 1 when stopped at the time limit).
run_one() {
  local f="$1" stem wd start end rc timed_out
  stem="$(basename "$f" .inp)"
  wd="$runs/$stem"
  start="$(date +%s.%N)"
  rc=0
  timeout -k 10 "$limit" "$torva" "$f" --workdir "$wd" --quiet >"$runs/$stem.host.txt" 2>&1 || rc=$?
  end="$(date +%s.%N)"
  timed_out=0
  if [[ $rc -eq 124 || $rc -eq 137 ]]; then
    timed_out=1
  fi
  printf '%s\t%s\t%s\t%s\n' "$stem" "$rc" "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')" \
    "$timed_out" >"$runs/$stem.rc"
  return 0
}
export -f run_one
export torva limit runs

mapfile -t files < <(find "$indir" -maxdepth 1 -name '*.inp' -type f | sort)
if (( ${#files[@]} == 0 )); then
  echo "robustness.sh: no .inp files in $indir" >&2
  exit 2
fi
echo "running ${#files[@]} inputs of $indir with $torva, $jobs at once, time limit $limit s ..."
t0="$(date +%s.%N)"
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} || true
t1="$(date +%s.%N)"
elapsed="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')"

python3 - "$indir" "$runs" "$elapsed" "$limit" "$keep" "$torva" "$here/bench" <<'PY' | tee "$out/report.txt"
import collections
import os
import re
import shutil
import sys

indir, runs, elapsed, limit, keep, torva, bench = sys.argv[1:8]
sys.path.insert(0, bench)
sys.dont_write_bytecode = True
from torva_reports import band, end_message, label_order, names_record, read_labels  # noqa: E402
keep = keep == "1"
COMPLETED = {1, 10}
NOT_FAILURES = {1, 5, 8, 9, 10}

labels = read_labels(indir)

OUTCOME = re.compile(r"^\s+(\d+)(?:\s+(.*\S))?\s*$")
HEAD = re.compile(r"^\s*(LOAD CASE|LOAD COMB\.)\s*:\s*(\d+)")


def outcomes(path):
    """(analysis, code, text) for each outcome line of a solution-status file."""
    found = []
    if not path or not os.path.isfile(path):
        return found
    with open(path, errors="replace") as f:
        lines = f.read().splitlines()
    where = ""
    for line in lines[2:]:            # the heading and the title come first
        m = HEAD.match(line)
        if m:
            where = ("CASE " if m.group(1) == "LOAD CASE" else "COMB. ") + m.group(2)
            continue
        if line.strip() and not line.startswith(" "):
            where = line.strip()      # an envelope or a section heading
            continue
        m = OUTCOME.match(line)
        if m:
            code = int(m.group(1))
            text = " ".join((m.group(2) or "").split())
            found.append((where, code, text))
    return found


def plain(code, text):
    text = re.sub(r"[-+]?\d+(?:\.\d*)?\s*%", "nn.nn %", text)
    return ("%d %s" % (code, text)).strip()


results = []
for name in sorted(os.listdir(runs)):
    if not name.endswith(".rc"):
        continue
    with open(os.path.join(runs, name)) as f:
        stem, rc, secs, timed_out = f.read().split("\t")
    rc, secs, timed_out = int(rc), float(secs), timed_out.strip() == "1"
    wd = os.path.join(runs, stem)
    outs = outcomes(names_record(wd, 11))
    completed = rc == 0 and not timed_out
    first = None
    reason = None
    if timed_out:
        first = reason = "timeout after %s s" % limit
    elif rc not in (0, 200):
        msg, detail = end_message(names_record(wd, 10))
        reason = "exit status %d%s" % (rc, (": " + msg) if msg else "")
        first = reason + ((" / " + detail) if detail else "")
    else:
        for where, code, text in outs:
            if code not in NOT_FAILURES:
                first = "%s: %s" % (where, ("%d %s" % (code, text)).strip())
                break
        if first is None and not completed:
            first = "exit status %d without a failing outcome line" % rc
    results.append({"file": stem + ".inp", "rc": rc, "secs": secs, "timeout": timed_out,
                    "completed": completed, "outs": outs, "first": first, "reason": reason})
    if completed and not keep:
        shutil.rmtree(wd, ignore_errors=True)
        try:
            os.remove(os.path.join(runs, stem + ".host.txt"))
        except OSError:
            pass

total = len(results)
done = sum(r["completed"] for r in results)


def rate(c, n):
    return "%4d / %-4d %6.1f %%" % (c, n, 100.0 * c / n if n else 0.0)


print()
print("host: %s" % torva)
print("inputs: %s (%d files)" % (indir, total))
print()
print("COMPLETION RATE")
print("  %-28s %s" % ("all", rate(done, total)))

if labels:
    groups = collections.OrderedDict()
    for r in results:
        for lab in labels.get(r["file"], ["(no labels)"]):
            lab = band(lab)
            key = lab.partition("=")[0]
            groups.setdefault(key, collections.OrderedDict()).setdefault(lab, [0, 0])
            groups[key][lab][0] += r["completed"]
            groups[key][lab][1] += 1

    for key, labs in groups.items():
        for lab in sorted(labs, key=label_order):
            c, n = labs[lab]
            print("  %-28s %s" % (lab, rate(c, n)))
else:
    print("  (no categories.tsv in the input folder: no rates by category)")

print()
print("FAILURE REASONS (analyses / files)")
by_analyses = collections.Counter()
by_files = collections.Counter()
for r in results:
    if r["reason"]:                   # a timeout or an exit status other than 0 and 200
        by_analyses[r["reason"]] += 1
        by_files[r["reason"]] += 1
        continue
    seen = set()
    for where, code, text in r["outs"]:
        if code in NOT_FAILURES:
            continue
        p = plain(code, text)
        by_analyses[p] += 1
        if p not in seen:
            by_files[p] += 1
            seen.add(p)
    if not r["completed"] and not seen:
        p = "exit status %d without a failing outcome line" % r["rc"]
        by_analyses[p] += 1
        by_files[p] += 1
if not by_analyses:
    print("  none")
for reason, n in by_analyses.most_common():
    print("  %5d / %-5d %s" % (n, by_files[reason], reason))

print()
print("FAILING FILES")
failing = [r for r in results if not r["completed"]]
if not failing:
    print("  none")
for r in failing:
    labs = " ".join(l for l in labels.get(r["file"], []) if not l.startswith(("units=", "capmember=no")))
    print("  %s  %s" % (r["file"], r["first"]))
    if labs:
        print("      %s" % labs)

print()
print("WALL TIME (s)")
for title, sel in (("completing", [r for r in results if r["completed"]]), ("failing", failing)):
    t = sum(r["secs"] for r in sel)
    mean = t / len(sel) if sel else 0.0
    print("  %-11s runs %4d   total %9.1f   mean %7.2f" % (title, len(sel), t, mean))
print("  batch (all runs, in parallel): %s" % elapsed)
PY
echo "report: $out/report.txt; failing runs kept in $runs"
exit 0
