#!/usr/bin/env python3
"""Completion, balance and named limits of two hosts on a corpus of realistic inputs.

Writes the corpus with bench/make-realistic-inputs.py into OUT/inputs/, one
folder per set (the same files for the same --count and --seed):

  default         the default mix (general option 8 = 0)
  close           the close-spacing mix: options 1 to 4, half 2-D and half
                  3-D, in 3-D three quarters torque-dominated loads
  close-opt0      the close-spacing files with option 8 = 0 (their twins)
  default-vert    the default files with the vertical load alone
  close-vert      the close-spacing files with the vertical load alone

runs every input through host A and, when given, host B with
bench/robustness.sh (--jobs at once, a time limit of --timeout s per run),
and prints (and writes to OUT/report.txt):

  - the completion rates (a file completes when the host exits with 0), all
    and by every category of the inputs' labels, A and B side by side;
  - the balance of every completed analysis (an outcome of 1 or 10 in the
    solution-status file), forces and moments, with bench/cap-balance.py to
    --tol (default 1.0E-5): the count and every exception with its size;
  - the inputs that complete with A and not with B, and the reverse;
  - the named limits ("FOUNDATION AT ITS LIMIT") that moved by more than
    2 points of the load between A and B, or that one host names and the
    other does not.

The results of a host go to OUT/A/ (or OUT/B/): results.json (per input its
exit status, wall time, labels, and per analysis its outcome and balance),
the output of robustness.sh per set, and the working folder of every run,
cut to what the checks read (Names.dat, the input, the echo, the run-time
log, the solution-status file, and the results-for-plotting file without the
along-pile rows). `--a-results DIR` takes host A's results (and the inputs)
from the OUT of an earlier run instead of running A again, so that a new
host B is measured against saved figures:

    python3 bench/balance-corpus.py --a /work/base-bin/torva --out /work/corpus-base --jobs 4
    python3 bench/balance-corpus.py --a-results /work/corpus-base --b build/torva --out /tmp/corpus-b --jobs 4

It exits with 0 whatever the runs give: it measures, it does not test.
"""
import argparse
import collections
import json
import os
import re
import runpy
import shutil
import subprocess
import sys
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
from torva_reports import band, label_order, names_record, read_labels  # noqa: E402


def load_cap_balance():
    """The functions of cap-balance.py (its name is no module name)."""
    return types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "cap-balance.py")))


CAP = load_cap_balance()

# The sets of the corpus: name, mix, extra options of the generator, seed offset.
SETS = [
    ("default", "default", [], 0),
    ("close", "close-spacing", [], 1),
    ("close-opt0", "close-spacing", ["--force-option8", "0"], 1),
    ("default-vert", "default", ["--loads", "vertical"], 0),
    ("close-vert", "close-spacing", ["--loads", "vertical"], 1),
]
COMPLETED = {1, 10}
NOT_FAILURES = {1, 5, 8, 9, 10}
KEPT_SUFFIXES = (".echo.txt", ".runtime.log", ".solution-status.txt", ".results-plot.txt")
HEAD = re.compile(r"^\s*(LOAD CASE|LOAD COMB\.)\s*:\s*(\d+)")
OUTCOME = re.compile(r"^\s+(\d+)(?:\s+(.*\S))?\s*$")
LIMIT = re.compile(r"SOLUTION AT\s+([-+\d.]+)\s*%.*FOUNDATION AT ITS LIMIT")


def generate(out, count, seed):
    indir = os.path.join(out, "inputs")
    for name, mix, extra, offset in SETS:
        d = os.path.join(indir, name)
        if os.path.isfile(os.path.join(d, "categories.tsv")):
            continue
        subprocess.run([sys.executable, os.path.join(HERE, "make-realistic-inputs.py"), d, "--count", str(count),
                        "--seed", str(seed + offset), "--mix", mix] + extra, check=True)
    return indir


def outcomes(path):
    """{label: [(code, text), ...]} of a solution-status file, labels as
    cap-balance.py writes them ("LOAD CASE : 1"); envelopes left out."""
    found = collections.OrderedDict()
    where = None
    try:
        with open(path, errors="replace") as f:
            lines = f.read().splitlines()
    except (OSError, TypeError):
        return found
    for line in lines[2:]:
        m = HEAD.match(line)
        if m:
            where = "%s : %d" % (m.group(1), int(m.group(2)))
            found.setdefault(where, [])
            continue
        if line.strip() and not line.startswith(" "):
            where = None
            continue
        m = OUTCOME.match(line)
        if m and where is not None:
            found[where].append((int(m.group(1)), " ".join((m.group(2) or "").split())))
    return found


def trim_plot(path):
    """The results-for-plotting file without the along-pile rows."""
    with open(path, errors="replace") as f:
        lines = f.read().splitlines()
    kept = []
    skipping = False
    for line in lines:
        s = line.strip()
        if s.startswith("* EFFECTS FOR LATERALLY LOADED PILE"):
            skipping = True
            continue
        if skipping and (s.startswith("*") or s.startswith("LOAD ")):
            skipping = False
        if not skipping:
            kept.append(line)
    with open(path, "w") as f:
        f.write("\n".join(kept) + "\n")


def prune(wd):
    """Cuts a working folder to what the checks read."""
    inp = names_record(wd, 5)
    keep = {"Names.dat", os.path.basename(inp) if inp else ""}
    for name in os.listdir(wd):
        path = os.path.join(wd, name)
        if name in keep or name.endswith(KEPT_SUFFIXES):
            if name.endswith(".results-plot.txt"):
                trim_plot(path)
            continue
        if os.path.isdir(path):
            shutil.rmtree(path, ignore_errors=True)
        else:
            os.remove(path)


def analyse_run(wd, tol):
    """Per analysis of a working folder: label, outcome code and text, the
    limit named (per cent or None), completed, and the balance of a completed
    one (force and moment residuals relative, or why not checked)."""
    outs = outcomes(names_record(wd, 11))
    balance = {}
    member = False
    try:
        checked = CAP.check_run(wd)
    except Exception as e:  # a report the script cannot read is listed, not fatal
        checked = []
        balance["*"] = "not read: %s" % e
    if checked is None:
        member = True
        checked = []
    for r in checked:
        balance[r["label"]] = r
    result = []
    for label, lines in outs.items():
        codes = [c for c, _ in lines]
        failing = [(c, t) for c, t in lines if c not in NOT_FAILURES]
        first = failing[0] if failing else (lines[0] if lines else (0, ""))
        limit = None
        for _c, t in lines:
            m = LIMIT.search(t)
            if m:
                limit = float(m.group(1))
        a = {"label": label, "code": first[0], "text": first[1], "limit": limit,
             "completed": bool(codes) and not failing and any(c in COMPLETED for c in codes)}
        if a["completed"]:
            r = balance.get(label)
            if member:
                a["why"] = "3-D cap as a member"
            elif r is None:
                a["why"] = "no TABLE L and TABLE M in the results-for-plotting file"
            else:
                fr, mr = CAP.describe(r)
                a["force"] = fr
                a["moment"] = mr
                if mr is None:
                    a["why"] = "moments not checked: " + r["why"]
                a["unbalanced"] = fr > tol or (mr is not None and mr > tol)
        result.append(a)
    return result


def run_host(name, torva, out, indir, jobs, timeout, tol):
    """Runs every set through a host; returns {input key: record} and the wall time."""
    hostdir = os.path.join(out, name)
    os.makedirs(hostdir, exist_ok=True)
    records = collections.OrderedDict()
    t0 = time.time()
    for setname, _mix, _extra, _offset in SETS:
        setdir = os.path.join(indir, setname)
        work = os.path.join(hostdir, setname)
        with open(os.path.join(hostdir, setname + ".robustness.txt"), "w") as log:
            subprocess.run(["bash", os.path.join(HERE, "robustness.sh"), "--torva", torva, "--inputs", setdir,
                            "--out", work, "--keep", "--jobs", str(jobs), "--timeout", str(timeout)],
                           stdout=log, stderr=subprocess.STDOUT, check=True)
        labels = read_labels(setdir)
        runs = os.path.join(work, "runs")
        for rcfile in sorted(f for f in os.listdir(runs) if f.endswith(".rc")):
            with open(os.path.join(runs, rcfile)) as f:
                stem, rc, secs, timed_out = f.read().split("\t")
            wd = os.path.join(runs, stem)
            rec = {"set": setname, "file": stem + ".inp", "rc": int(rc), "secs": float(secs),
                   "timeout": timed_out.strip() == "1", "labels": labels.get(stem + ".inp", []),
                   "analyses": analyse_run(wd, tol) if os.path.isdir(wd) else []}
            rec["completed"] = rec["rc"] == 0 and not rec["timeout"]
            records["%s/%s" % (setname, rec["file"])] = rec
            if os.path.isdir(wd):
                prune(wd)
            host_txt = os.path.join(runs, stem + ".host.txt")
            if os.path.isfile(host_txt):
                os.remove(host_txt)
    elapsed = time.time() - t0
    with open(os.path.join(hostdir, "results.json"), "w") as f:
        json.dump({"host": torva, "elapsed": elapsed, "tol": tol, "records": records}, f, indent=0)
    return records, elapsed


def categories(rec):
    """The categories of an input: all, its set, its labels (the pile counts
    in bands); the default mix's labels, which name no option 8 and no kind
    of loads, get option8=0 and loads=ordinary."""
    labs = [band(l) for l in rec["labels"] if not l.startswith("drawn-option8=")]
    if not any(l.startswith("option8=") for l in labs):
        labs.append("option8=0")
    if not any(l.startswith("loads=") for l in labs):
        labs.append("loads=ordinary")
    return ["all", "set=" + rec["set"]] + labs


def rate(c, n):
    return "%5d / %-5d %6.2f %%" % (c, n, 100.0 * c / n) if n else "%21s" % "-"


def completion_table(hosts, p):
    """Completion rates by category, the hosts side by side."""
    order = collections.OrderedDict()
    counts = [collections.defaultdict(lambda: [0, 0]) for _ in hosts]
    for h, (_name, recs) in enumerate(hosts):
        for rec in recs.values():
            for cat in categories(rec):
                order.setdefault(cat.partition("=")[0], collections.OrderedDict())[cat] = True
                counts[h][cat][0] += rec["completed"]
                counts[h][cat][1] += 1

    p("COMPLETION RATES (files whose host exits with 0)")
    p("  %-26s %s" % ("", "   ".join("%-21s" % name for name, _ in hosts)))
    for _k, cats in order.items():
        for cat in sorted(cats, key=label_order):
            p("  %-26s %s" % (cat, "   ".join(rate(*counts[h][cat]) for h in range(len(hosts)))))


def balance_section(name, recs, tol, p):
    checked = moments = unbalanced = 0
    skipped = collections.Counter()
    bad = []
    analyses = completed = 0
    for key, rec in recs.items():
        for a in rec["analyses"]:
            analyses += 1
            if not a["completed"]:
                continue
            completed += 1
            if "force" not in a:
                skipped[a.get("why", "?")] += 1
                continue
            checked += 1
            if a.get("moment") is not None:
                moments += 1
            elif a.get("why"):
                skipped[a["why"]] += 1
            if a["force"] > tol or (a.get("moment") is not None and a["moment"] > tol):
                unbalanced += 1
                bad.append((key, a))
    p("BALANCE OF THE COMPLETED ANALYSES, host %s (tolerance %.1E, relative)" % (name, tol))
    p("  %d analyses, %d completed; %d checked in forces (%d in moments too), %d balanced, %d not balanced"
      % (analyses, completed, checked, moments, checked - unbalanced, unbalanced))
    for why, n in skipped.most_common():
        p("  %5d not fully checked: %s" % (n, why))
    for key, a in sorted(bad, key=lambda x: -max(x[1]["force"], x[1]["moment"] or 0.0)):
        labs = " ".join(l for l in recs[key]["labels"]
                        if l.split("=")[0] in ("dim", "piles", "soil", "cap", "option8", "loads", "cyclic"))
        p("  UNBALANCED %-40s %-16s forces %.2E  moments %s   %s" % (
            key, a["label"], a["force"], "%.2E" % a["moment"] if a.get("moment") is not None else "-", labs))


def first_failure(rec):
    if rec["timeout"]:
        return "timeout"
    for a in rec["analyses"]:
        if not a["completed"]:
            return "%s: %d %s" % (a["label"], a["code"], a["text"])
    return "exit status %d" % rec["rc"]


def compare(a_name, a, b_name, b, p):
    keys = [k for k in a if k in b]
    for (one, x), (other, y) in (((a_name, a), (b_name, b)), ((b_name, b), (a_name, a))):
        p("COMPLETES WITH %s AND NOT WITH %s" % (one, other))
        only = [k for k in keys if x[k]["completed"] and not y[k]["completed"]]
        for k in only:
            p("  %-40s %s: %s" % (k, other, first_failure(y[k])))
        p("  %d inputs" % len(only))
        p("")
    p("NAMED LIMITS THAT MOVED BY MORE THAN 2 POINTS, OR THAT ONE HOST NAMES AND THE OTHER NOT")
    moved = 0
    for k in keys:
        bl = {x["label"]: x for x in b[k]["analyses"]}
        for x in a[k]["analyses"]:
            y = bl.get(x["label"])
            if y is None:
                continue
            la, lb = x["limit"], y["limit"]
            if la is None and lb is None:
                continue
            if la is not None and lb is not None and abs(la - lb) <= 2.0:
                continue
            moved += 1

            def show(z):
                return ("limit at %.2f %%" % z["limit"]) if z["limit"] is not None else \
                    ("completed" if z["completed"] else "%d %s" % (z["code"], z["text"]))
            p("  %-40s %-16s %s: %s   %s: %s" % (k, x["label"], a_name, show(x), b_name, show(y)))
    p("  %d analyses" % moved)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--a", help="host A (the command-line host torva)")
    ap.add_argument("--b", help="host B")
    ap.add_argument("--a-results", help="take host A's results and the inputs from this earlier OUT")
    ap.add_argument("--out", required=True)
    ap.add_argument("--count", type=int, default=420, help="inputs of each of the 5 sets (default 420)")
    ap.add_argument("--seed", type=int, default=62)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=int, default=300)
    ap.add_argument("--tol", type=float, default=1.0e-5)
    args = ap.parse_args()
    if not args.a and not args.a_results:
        ap.error("give --a TORVA or --a-results DIR")
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    if args.a_results:
        saved = os.path.abspath(args.a_results)
        indir = os.path.join(saved, "inputs")
        with open(os.path.join(saved, "A", "results.json")) as f:
            data = json.load(f)
        a_recs, a_elapsed, a_host = data["records"], data["elapsed"], data["host"] + " (saved in %s)" % saved
    else:
        indir = generate(out, args.count, args.seed)
        a_host = os.path.abspath(args.a)
        a_recs, a_elapsed = run_host("A", a_host, out, indir, args.jobs, args.timeout, args.tol)
    hosts = [("A", a_recs)]
    b_elapsed = None
    if args.b:
        b_recs, b_elapsed = run_host("B", os.path.abspath(args.b), out, indir, args.jobs, args.timeout, args.tol)
        hosts.append(("B", b_recs))

    lines = []

    def p(s=""):
        print(s)
        lines.append(s)

    p("host A: %s  (%d inputs, %.0f s)" % (a_host, len(a_recs), a_elapsed))
    if args.b:
        p("host B: %s  (%d inputs, %.0f s, %d at once)" % (os.path.abspath(args.b), len(hosts[1][1]), b_elapsed,
                                                          args.jobs))
    p("inputs: %s" % indir)
    p("")
    completion_table(hosts, p)
    for name, recs in hosts:
        p("")
        balance_section(name, recs, args.tol, p)
    if args.b:
        p("")
        compare("A", a_recs, "B", hosts[1][1], p)
    with open(os.path.join(out, "report.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
