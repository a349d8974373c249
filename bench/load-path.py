#!/usr/bin/env python3
"""Measures how the load stepping of the engine follows the load path.

Each input is run three times through the command-line host, with the load
increment (item 3 of record b) of every load case and every load combination
set to 0.05, 0.25 and 1.0; the minimum increment and everything else stay as
given. The records are found by reading the input as the engine does
(docs/input-format.md: the sections in file order, list-directed records), and
each copy is written into the folder of its run, OUT/runs/STEM/inc-X/, which is
the run's working folder.

For every run the script keeps the host's exit status and wall time, and for
every analysis (load case or combination; the solution-status file is found
through record 11 of the run's Names.dat) its outcome: completed, at the
limit of the foundation with the percentage reached ("SOLUTION AT nn.nn % OF
THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"), partial without a verdict with
its percentage, or another outcome line; and the largest translation of the
cap at the origin in the state it reports (TABLE L of the results file,
record 7 of Names.dat: the vertical and horizontal displacements; the last
table of the analysis) divided by the largest diameter (width) of the cross
sections the piles use.

The report (printed and written to OUT/report.txt) gives, per first
increment, the counts of the outcomes and the analyses that are partial
without a verdict or end otherwise; the spread of the limit between the first
increments 0.05 and 0.25; the analyses that complete at 1.0 where 0.05 does
not (a jump to a far branch) or name another limit; the completions that move
the cap more than 10 pile diameters where a finer first increment names a
limit; the wall time of the runs that complete against those that do not;
and the exit statuses other than 0 and 200 and the runs stopped at the time
limit. The script exits with 0 whatever the runs give.

--compare-with PATH2 runs each input as it is (its own increments) through
the host of --torva and through PATH2 and lists the inputs whose report files
differ, byte for byte, but for the lines that differ between two runs of one
host (the date and time of the analysis, the processing and execution times),
separately for the inputs that complete with the first host and the others.

usage: load-path.py --torva PATH [--inputs DIR | --count N --seed S --mix M]
                    [--jobs J] [--timeout T] [--out DIR] [--keep]
                    [--increments A,B,C] [--compare-with PATH2]
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True                       # no __pycache__ in bench/
from torva_input import read_input  # noqa: E402
from torva_reports import end_message, label_order, names_record, read_labels  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
INCREMENTS = ("0.05", "0.25", "1.0")
SPREAD = 2.0            # points of per cent between two limits that differ
FAR = 10.0              # pile diameters of a cap movement called far

def with_increment(text, records_b, increment):
    """The input text with item 3 of every record b set to `increment`. A
    value written alone is replaced where it stands; a record whose item 3 is
    empty, in a repeat or left unread by a slash is written again on one line
    with its values spelt out."""
    lines = text.splitlines(keepends=True)
    for _, items, first, last in sorted(records_b, key=lambda r: -r[2]):
        item = items[2]
        if item is not None and item.plain:
            body = lines[item.line]
            lines[item.line] = body[:item.start] + increment + body[item.end:]
            continue
        words = [it.text if it is not None else "" for it in items[:2]] + [increment]
        if items[3] is not None:
            words.append(items[3].text)
        record = ",".join(words) if any(not w for w in words) else " ".join(words)
        if items[3] is None:
            record += " /"
        ending = "\r\n" if lines[last].endswith("\r\n") else "\n"
        lines[first:last + 1] = [record + ending]
    return "".join(lines)


# --- Reading the reports -------------------------------------------------------


def read_lines(path):
    if not path or not os.path.isfile(path):
        return []
    with open(path, errors="replace") as f:
        return f.read().splitlines()


STATUS_HEAD = re.compile(r"^\s*(LOAD CASE|LOAD COMB\.)\s*:\s*(\d+)\s*$")
OUTCOME = re.compile(r"^\s+(\d+)(?:\s+(.*\S))?\s*$")
PERCENT = re.compile(r"SOLUTION AT\s+([-+]?\d+(?:\.\d*)?)\s*%")


def analysis_key(kind, number):
    return ("CASE " if kind == "LOAD CASE" else "COMB. ") + number


def outcomes(path):
    """{analysis: (kind, percent, line)} from a solution-status file; kind is
    completed, limit, partial or other; the last outcome line of an analysis
    counts (that of its total load after the passes of a stiffness
    estimation); an analysis with a heading and no outcome line is "other"."""
    found = {}
    where = None
    for line in read_lines(path)[2:]:                # the heading and the title come first
        m = STATUS_HEAD.match(line)
        if m:
            where = analysis_key(m.group(1), m.group(2))
            found[where] = ("other", None, "(no outcome line)")
            continue
        if line.strip() and not line.startswith(" "):
            where = None                              # an envelope or a section heading
            continue
        m = OUTCOME.match(line)
        if not m or where is None:
            continue
        code = int(m.group(1))
        text = " ".join((m.group(2) or "").split())
        shown = ("%d %s" % (code, text)).strip()
        p = PERCENT.search(text)
        if code in (1, 5, 8, 10):
            found[where] = ("completed", 100.0, shown)
        elif code == 9:
            found.pop(where, None)                    # not analysed
        elif code == 2 and p:
            kind = "limit" if "FOUNDATION AT ITS LIMIT" in text else "partial"
            found[where] = (kind, float(p.group(1)), shown)
        else:
            found[where] = ("other", None, shown)
    return found


RESULTS_HEAD = re.compile(r"^\s+(LOAD CASE|LOAD COMB\.)\s*:\s*(\d+)\s*$")


def cap_translations(path):
    """{analysis: largest translation of the cap at the origin} from the
    last TABLE L of each analysis of a results file, in the units printed."""
    lines = read_lines(path)
    found = {}
    where = None
    for i, line in enumerate(lines):
        m = RESULTS_HEAD.match(line)
        if m:
            where = analysis_key(m.group(1), m.group(2))
            continue
        if "*****" in line and "LOAD CASES RESULTS" not in line \
                and "LOAD COMBINATIONS RESULTS" not in line:
            where = None                              # the envelopes and what follows
            continue
        if where is None or "DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN" not in line:
            continue
        for j in range(i + 1, min(i + 6, len(lines))):
            head = lines[j]
            if "VERTICAL" in head:
                columns = head.count("VERTICAL") + head.count("HORIZONTAL")
                row = next((l for l in lines[j + 1:j + 4] if l.strip()), "")
                values = []
                for word in row.split()[:columns]:
                    try:
                        values.append(abs(float(word)))
                    except ValueError:
                        values.append(float("inf"))   # a field of asterisks
                if values:
                    found[where] = max(values)
                break
    return found


# --- Running ---------------------------------------------------------------------

BULKY = (".debug-trace.txt", ".load-transfer.txt", ".results-plot.txt", ".curve-data.txt",
         ".work", ".py-plot.txt", ".curves.txt", ".stiffness-debug.txt")


def run_host(torva, inp, wd, limit):
    """Runs the host on `inp` in the working folder `wd`: (exit status,
    seconds, stopped at the time limit)."""
    start = time.monotonic()
    with open(os.path.join(wd, "host.txt"), "w") as out:
        try:
            rc = subprocess.run([torva, inp, "--workdir", wd, "--quiet"], stdout=out,
                                stderr=subprocess.STDOUT, timeout=limit).returncode
            timed_out = False
        except subprocess.TimeoutExpired:
            rc, timed_out = -9, True
    return rc, time.monotonic() - start, timed_out


def measure(job):
    """One run of the measurement: the copy of the input with its increment,
    the run, and what its reports say. The working folder of a run whose
    analyses all complete is removed, the bulky files of the others too,
    unless --keep."""
    torva, stem, text, units, diameter, inc, wd, limit, keep = job
    shutil.rmtree(wd, ignore_errors=True)
    os.makedirs(wd)
    inp = os.path.join(wd, stem + ".inp")
    with open(inp, "w", newline="") as f:
        f.write(text)
    rc, secs, timed_out = run_host(torva, inp, wd, limit)
    analyses = outcomes(names_record(wd, 11))
    moves = cap_translations(names_record(wd, 7))
    scale = 1000.0 if units == 2 else 1.0            # SI: displacements in m, widths in mm
    relative = {k: v * scale / diameter for k, v in moves.items()} if diameter else {}
    message = end_message(names_record(wd, 10))[0] if rc not in (0, 200) and not timed_out else ""
    if not keep:
        if rc == 0 and not timed_out:
            shutil.rmtree(wd, ignore_errors=True)
        else:
            for name in os.listdir(wd):
                if name.endswith(BULKY):
                    os.remove(os.path.join(wd, name))
    return {"stem": stem, "inc": inc, "rc": rc, "secs": secs, "timeout": timed_out,
            "analyses": analyses, "moves": relative, "message": message}


def run_all(jobs, count, what):
    results = []
    t0 = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=count) as pool:
        for n, r in enumerate(pool.map(what, jobs), 1):
            results.append(r)
            if n % 100 == 0 or n == len(jobs):
                print("  %d of %d runs, %.0f s" % (n, len(jobs), time.monotonic() - t0),
                      file=sys.stderr, flush=True)
    return results, time.monotonic() - t0


# --- The report ----------------------------------------------------------------------


def fmt_pct(outcome):
    if outcome is None:
        return "missing"
    kind, pct, _ = outcome
    if kind == "completed":
        return "completed"
    if kind in ("limit", "partial"):
        return "%s %.2f" % (kind, pct)
    return "other"


def moved(r, key):
    v = r["moves"].get(key) if r else None
    return "-" if v is None else ("%.3g D" % v if v != float("inf") else "*** D")


def file_verdict(r):
    """The worst outcome of a run's analyses: other, partial, limit or
    completed (a run stopped at the time limit or ended with an exit status
    other than 0 and 200 counts as other)."""
    if r["timeout"] or r["rc"] not in (0, 200) or not r["analyses"]:
        return "other"
    kinds = {k for k, _, _ in r["analyses"].values()}
    return next(k for k in ("other", "partial", "limit", "completed") if k in kinds or k == "completed")


def by_category(results, labels, inc, say):
    """Per label of categories.tsv, the files by the worst outcome of their
    analyses at one first increment."""
    table = {}
    for r in results:
        if r["inc"] != inc:
            continue
        for lab in labels.get(r["stem"] + ".inp", []):
            if lab.startswith(("units=", "rotated=")):
                continue
            row = table.setdefault(lab, {"completed": 0, "limit": 0, "partial": 0, "other": 0})
            row[file_verdict(r)] += 1

    def order(lab):
        return (lab.partition("=")[0],) + label_order(lab)

    say("FILES BY CATEGORY AT FIRST INCREMENT %s (the worst outcome of their analyses)" % inc)
    say("  %-26s %6s %9s %6s %8s %6s" % ("label", "files", "completed", "limit", "partial", "other"))
    for lab in sorted(table, key=order):
        row = table[lab]
        say("  %-26s %6d %9d %6d %8d %6d" % (lab, sum(row.values()), row["completed"], row["limit"],
                                             row["partial"], row["other"]))
    say("")


def report(results, incs, say, labels=None):
    by = {(r["stem"], r["inc"]): r for r in results}
    stems = sorted({r["stem"] for r in results})

    def outcome(stem, inc, key):
        r = by.get((stem, inc))
        return r["analyses"].get(key) if r else None

    keys = {}
    for r in results:
        keys.setdefault(r["stem"], set()).update(r["analyses"])
    order = lambda k: (0 if k.startswith("CASE") else 1, int(k.split()[-1]))

    say("OUTCOMES OF THE ANALYSES BY FIRST INCREMENT")
    say("  %-10s %9s %9s %9s %9s %9s" % ("increment", "analyses", "completed", "limit", "partial", "other"))
    for inc in incs:
        n = {"completed": 0, "limit": 0, "partial": 0, "other": 0}
        for r in results:
            if r["inc"] == inc:
                for kind, _, _ in r["analyses"].values():
                    n[kind] += 1
        say("  %-10s %9d %9d %9d %9d %9d" % (inc, sum(n.values()), n["completed"], n["limit"],
                                             n["partial"], n["other"]))
    say("  files by the worst outcome of their analyses (a time-out or an exit status other "
        "than 0 and 200: other):")
    for inc in incs:
        n = {"completed": 0, "limit": 0, "partial": 0, "other": 0}
        for r in results:
            if r["inc"] == inc:
                n[file_verdict(r)] += 1
        say("  %-10s %9d %9d %9d %9d %9d" % (inc, sum(n.values()), n["completed"], n["limit"],
                                             n["partial"], n["other"]))
    for inc in incs:
        rows = []
        for stem in stems:
            r = by.get((stem, inc))
            for key in sorted(r["analyses"] if r else [], key=order):
                kind, _, line = r["analyses"][key]
                if kind in ("partial", "other"):
                    rows.append("    %s.inp  %-8s %s" % (stem, key, line))
        say("  first increment %s, partial without a verdict or another outcome: %d" % (inc, len(rows)))
        for row in rows:
            say(row)
    say("")

    if labels:
        by_category(results, labels, "0.25" if "0.25" in incs else incs[0], say)
    fine, mid, coarse = incs[0], incs[min(1, len(incs) - 1)], incs[-1]

    def value(o):
        return None if o is None or o[0] == "other" else o[1]

    say("SPREAD OF THE LIMIT: FIRST INCREMENT %s AGAINST %s" % (fine, mid))
    say("  (analyses that name a limit at either; completed counts as 100 %%; "
        "* more than %g points apart)" % SPREAD)
    spread, apart, unclear = [], 0, 0
    for stem in stems:
        for key in sorted(keys.get(stem, ()), key=order):
            a, b = outcome(stem, fine, key), outcome(stem, mid, key)
            if not any(o is not None and o[0] == "limit" for o in (a, b)):
                continue
            va, vb = value(a), value(b)
            diff = abs(va - vb) if va is not None and vb is not None else None
            if diff is None:
                unclear += 1
            elif diff > SPREAD:
                apart += 1
            spread.append("  %s %s.inp  %-8s %-16s %-16s %s" % (
                "*" if diff is None or diff > SPREAD else " ", stem, key, fmt_pct(a), fmt_pct(b),
                "n/a" if diff is None else "%.2f" % diff))
    for row in spread:
        say(row)
    say("  analyses naming a limit: %d; more than %g points apart: %d; another outcome "
        "or none at one of them: %d" % (len(spread), SPREAD, apart, unclear))
    for row in spread:
        if row.startswith("  *"):
            say("  apart:" + row[3:])
    say("")

    say("FIRST INCREMENT %s AGAINST %s" % (coarse, fine))
    jumps, other_limit = [], []
    for stem in stems:
        for key in sorted(keys.get(stem, ()), key=order):
            a, c = outcome(stem, fine, key), outcome(stem, coarse, key)
            if c is None or a is None:
                continue
            if c[0] == "completed" and a[0] in ("limit", "partial"):
                jumps.append("    %s.inp  %-8s %-16s cap %s at %s; %s at %s" % (
                    stem, key, fmt_pct(a), moved(by.get((stem, coarse)), key), coarse,
                    moved(by.get((stem, fine)), key), fine))
            if c[0] == "limit" and value(a) is not None and abs(c[1] - a[1]) > SPREAD:
                other_limit.append("    %s.inp  %-8s %-16s at %s, %-16s at %s" % (
                    stem, key, fmt_pct(c), coarse, fmt_pct(a), fine))
    say("  completes at %s where %s names a limit or is partial (cap movement in pile "
        "diameters): %d" % (coarse, fine, len(jumps)))
    for row in jumps:
        say(row)
    say("  names a limit at %s more than %g points from %s: %d" % (coarse, SPREAD, fine, len(other_limit)))
    for row in other_limit:
        say(row)
    say("")

    say("COMPLETIONS MOVING THE CAP MORE THAN %g PILE DIAMETERS WHERE A FINER FIRST "
        "INCREMENT NAMES A LIMIT" % FAR)
    far = []
    for stem in stems:
        for key in sorted(keys.get(stem, ()), key=order):
            for i, inc in enumerate(incs):
                o = outcome(stem, inc, key)
                r = by.get((stem, inc))
                v = r["moves"].get(key) if r else None
                if o is None or o[0] != "completed" or v is None or v <= FAR:
                    continue
                finer = [(f, outcome(stem, f, key)) for f in incs[:i] if f in (fine, mid)]
                limits = [(f, o2) for f, o2 in finer if o2 is not None and o2[0] == "limit"]
                if limits:
                    far.append("    %s.inp  %-8s completes at %s, cap %s; %s" % (
                        stem, key, inc, moved(r, key),
                        "; ".join("%s at %s" % (fmt_pct(o2), f) for f, o2 in limits)))
    say("  %d" % len(far))
    for row in far:
        say(row)
    say("")

    say("WALL TIME OF THE RUNS (s): every analysis completed (exit 0) against some not "
        "completed (exit 200 or the time limit)")
    say("  %-10s %6s %9s %8s   %6s %9s %8s   %s" % ("increment", "runs", "total", "mean",
                                                    "runs", "total", "mean", "ratio of the means"))
    for inc in list(incs) + ["all"]:
        sel = [r for r in results if inc == "all" or r["inc"] == inc]
        good = [r["secs"] for r in sel if r["rc"] == 0 and not r["timeout"]]
        bad = [r["secs"] for r in sel if r["rc"] == 200 or r["timeout"]]
        mg = sum(good) / len(good) if good else 0.0
        mb = sum(bad) / len(bad) if bad else 0.0
        say("  %-10s %6d %9.1f %8.2f   %6d %9.1f %8.2f   %s" % (
            inc, len(good), sum(good), mg, len(bad), sum(bad), mb,
            "%.2f" % (mb / mg) if mg > 0 and bad else "-"))
    say("")

    say("EXIT STATUSES OTHER THAN 0 AND 200, AND TIME-OUTS")
    odd = [r for r in results if r["timeout"] or r["rc"] not in (0, 200)]
    if not odd:
        say("  none")
    for r in sorted(odd, key=lambda r: (r["stem"], r["inc"])):
        say("  %s.inp  increment %s  %s" % (
            r["stem"], r["inc"], "stopped at the time limit after %.0f s" % r["secs"]
            if r["timeout"] else "exit status %d: %s" % (r["rc"], r["message"])))


# --- Comparing two hosts ---------------------------------------------------------------

# The lines two runs of one host on one input write differently: the date and
# time of the analysis (echo, results, summary), and the run-time log's
# processing and execution times. The lock file holds the process id.
VARYING = re.compile(rb"^\s*(Date:\s.*Time:\s|(Serial|Paral\.|Print\.) processing :|Execution Time\s*:)")
NOT_REPORTS = ("torva.lock", "host.txt")


def report_files(wd):
    found = {}
    for name in sorted(os.listdir(wd)) if os.path.isdir(wd) else []:
        path = os.path.join(wd, name)
        if name in NOT_REPORTS or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            found[name] = [l for l in f.read().split(b"\n") if not VARYING.match(l)]
    return found


def compare_one(job):
    torva_a, torva_b, path, wd, limit, keep = job
    stem = os.path.splitext(os.path.basename(path))[0]
    runs = []
    for host, side in ((torva_a, "a"), (torva_b, "b")):
        d = os.path.join(wd, side)
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
        runs.append(run_host(host, path, d, limit))
    a, b = report_files(os.path.join(wd, "a")), report_files(os.path.join(wd, "b"))
    differ = sorted(n for n in set(a) | set(b) if a.get(n) != b.get(n))
    if runs[0][0] != runs[1][0] or runs[0][2] != runs[1][2]:
        differ.insert(0, "(exit status)")
    if not keep and not differ:
        shutil.rmtree(wd, ignore_errors=True)
    return {"stem": stem, "a": runs[0], "b": runs[1], "differ": differ}


def compare(args, files, out, say):
    torva_b = os.path.abspath(args.compare_with)
    jobs = [(args.torva, torva_b, p, os.path.join(out, "compare", os.path.splitext(os.path.basename(p))[0]),
             args.timeout, args.keep) for p in files]
    say("comparing %s with %s on %d inputs, %d at once, time limit %g s" % (
        args.torva, torva_b, len(files), args.jobs, args.timeout))
    results, elapsed = run_all(jobs, args.jobs, compare_one)
    say("")
    for title, sel in (("inputs that complete with the first host (exit 0)",
                        [r for r in results if r["a"][0] == 0 and not r["a"][2]]),
                       ("the other inputs", [r for r in results if r["a"][0] != 0 or r["a"][2]])):
        diff = [r for r in sel if r["differ"]]
        say("%s: %d, reports differ in %d" % (title.upper(), len(sel), len(diff)))
        for r in sorted(diff, key=lambda r: r["stem"]):
            say("  %s.inp  exit %d / %d  %s" % (r["stem"], r["a"][0], r["b"][0], " ".join(r["differ"])))
    say("")
    ta = sum(r["a"][1] for r in results)
    tb = sum(r["b"][1] for r in results)
    say("wall time: first host %.1f s, second host %.1f s; batch %.0f s" % (ta, tb, elapsed))
    say("(lines not compared: the date and time of the analysis, the processing and execution times)")


# --- Main --------------------------------------------------------------------------------


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--torva", required=True, help="the command-line host to run")
    ap.add_argument("--inputs", help="run the .inp files of this folder instead of generating")
    ap.add_argument("--count", type=int, default=60, help="inputs to generate (default 60)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the generator (default 1)")
    ap.add_argument("--mix", default="load-path", help="mix of the generator (default load-path)")
    ap.add_argument("--jobs", type=int, default=max(1, min(4, (os.cpu_count() or 2) // 2)),
                    help="runs at once (default: half the processors, at most 4)")
    ap.add_argument("--timeout", type=float, default=60.0, help="time limit of a run in s (default 60)")
    ap.add_argument("--out", help="work folder (default: a new folder under $TMPDIR)")
    ap.add_argument("--increments", default=",".join(INCREMENTS),
                    help="first increments, finest first (default 0.05,0.25,1.0)")
    ap.add_argument("--keep", action="store_true", help="keep every working folder whole")
    ap.add_argument("--compare-with", help="a second host: compare the reports of the two")
    args = ap.parse_args(argv)
    args.torva = os.path.abspath(args.torva)
    if not (os.path.isfile(args.torva) and os.access(args.torva, os.X_OK)):
        ap.error("%s is not an executable host" % args.torva)
    out = os.path.abspath(args.out or tempfile.mkdtemp(prefix="torva-load-path."))
    os.makedirs(out, exist_ok=True)
    if args.inputs:
        indir = os.path.abspath(args.inputs)
    else:
        indir = os.path.join(out, "inputs")
        shutil.rmtree(indir, ignore_errors=True)
        subprocess.run([sys.executable, os.path.join(HERE, "make-realistic-inputs.py"), indir,
                        "--count", str(args.count), "--seed", str(args.seed), "--mix", args.mix],
                       check=True)
    files = sorted(os.path.join(indir, n) for n in os.listdir(indir) if n.endswith(".inp"))
    if not files:
        ap.error("no .inp files in %s" % indir)

    text_out = []

    def say(line=""):
        print(line, flush=True)
        text_out.append(line)

    head = "%s, %s, nproc %d" % (datetime.datetime.now().strftime("%Y-%m-%d %H:%M"),
                                 os.uname().nodename, os.cpu_count() or 0)
    if args.compare_with:
        say(head)
        compare(args, files, out, say)
    else:
        incs = [s.strip() for s in args.increments.split(",") if s.strip()]
        jobs, unread = [], []
        for path in files:
            stem = os.path.splitext(os.path.basename(path))[0]
            with open(path, newline="", errors="replace") as f:
                text = f.read()
            try:
                found = read_input(text)
            except EOFError as e:
                unread.append("%s: %s" % (os.path.basename(path), e))
                continue
            for inc in incs:
                jobs.append((args.torva, stem, with_increment(text, found["records_b"], inc),
                             found["units"], found["diameter"], inc,
                             os.path.join(out, "runs", stem, "inc-" + inc), args.timeout, args.keep))
        print("running %d inputs at first increments %s with %s, %d at once, time limit %g s ..."
              % (len(files) - len(unread), " ".join(incs), args.torva, args.jobs, args.timeout),
              file=sys.stderr, flush=True)
        results, elapsed = run_all(jobs, args.jobs, measure)
        # The folders of the inputs whose runs were all removed, once no run
        # can still be making its working folder in them.
        for wd in {job[6] for job in jobs}:
            try:
                os.rmdir(os.path.dirname(wd))
            except OSError:
                pass
        say("load path measurement: %s" % head)
        say("host: %s" % args.torva)
        say("inputs: %s (%d files, %d runs, %d at once, time limit %g s, batch %.0f s)" % (
            indir, len(files), len(results), args.jobs, args.timeout, elapsed))
        for line in unread:
            say("  not read (no records b found): %s" % line)
        say("")
        report(results, incs, say, read_labels(indir))
        with open(os.path.join(out, "runs.json"), "w") as f:
            json.dump(results, f, indent=0)
    with open(os.path.join(out, "report.txt"), "w") as f:
        f.write("\n".join(text_out) + "\n")
    print("report: %s" % os.path.join(out, "report.txt"), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
