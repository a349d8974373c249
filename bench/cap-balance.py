#!/usr/bin/env python3
"""The force balance of the rigid cap in every analysis of finished runs.

For each working folder given (or each folder below a folder given, such as a
capture of scripts/capture-reports.sh), reads the results-for-plotting file
(full precision, the program's internal units) and the echo, and for every
load case and combination that printed TABLE L sums the pile-head forces of
TABLE M in the global axes (in 2-D times the number of piles of the row, from
TABLE D of the echo) and the printed passive force of an embedded cap, and
compares the sum with the equivalent concentrated load of TABLE L, component
by component (2-D: vertical and horizontal; 3-D: X, Y and Z).

The passive force acts on the cap against its horizontal movement: in 2-D it
is printed with its sign, in 3-D as magnitudes along Y and Z, which take the
sign of the printed cap displacement along each axis.

An analysis balances when every component's residual is within `--tol`
(default 1.0E-5) times the largest force of TABLE L. Prints one line per
analysis that does not (or every analysis with --all) and a closing count;
exits 1 when any does not balance.

usage: python3 bench/cap-balance.py [--tol T] [--all] [--passive-only] DIR...
"""
import argparse
import glob
import os
import re
import sys

NUMBER = re.compile(r"[-+]?(?:\d+\.\d*|\.\d+|\d+)(?:[EeDd][-+]?\d+)?")


def numbers(line):
    return [float(x.replace("D", "E").replace("d", "e")) for x in NUMBER.findall(line)]


def pile_counts(echo):
    """The number of piles of every pile group of a 2-D echo (TABLE D), in
    group order; empty when the echo has no such column (3-D)."""
    counts = []
    try:
        with open(echo, errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return counts
    for i, line in enumerate(lines):
        if "ARRANGEMENT OF PILE GROUPS" not in line:
            continue
        j = i + 1
        while j < len(lines) and not lines[j].strip():
            j += 1
        if j >= len(lines) or "NO OF PILE" not in lines[j]:
            return counts
        j += 1
        while j < len(lines) and lines[j].strip():
            fields = lines[j].split()
            counts.append(int(fields[2]))
            j += 1
        return counts
    return counts


def analyses(plot):
    """The analyses of a results-for-plotting file: (label, load, displacement,
    passive or None, [global pile-top line numbers per pile group])."""
    with open(plot, errors="replace") as f:
        lines = f.read().splitlines()
    out = []
    label = None
    cur = None
    i = 0
    while i < len(lines):
        line = lines[i]
        s = line.strip()
        if s.startswith("LOAD CASE :") or s.startswith("LOAD COMB. :"):
            label = " ".join(s.split())
        elif "* TABLE L *" in s:
            cur = {"label": label, "load": None, "disp": None, "passive": None, "piles": []}
            out.append(cur)
        elif cur is not None and s == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *":
            cur["load"] = numbers(lines[i + 1])
            i += 1
        elif cur is not None and s == "* DISPLACEMENT OF PILE CAP AT ORIGIN *":
            cur["disp"] = numbers(lines[i + 1])
            i += 1
        elif cur is not None and s == "* PASSIVE RESISTANCE IN PILE CAP *":
            cur["passive"] = numbers(lines[i + 1])
            i += 1
        elif cur is not None and s == "* PILE TOP DISP. AND REACT. GLOBAL":
            cur["piles"].append(numbers(lines[i + 1]))
            i += 1
        i += 1
    return out


def cap_member(echo):
    """Whether the echo says the embedded cap is a member (an equivalent
    lateral spring), whose force on a 3-D cap no report prints."""
    try:
        with open(echo, errors="replace") as f:
            return "USING EQUIVALENT LATERAL SPRING" in f.read()
    except OSError:
        return False


def check_run(wd, tol):
    """Per analysis (label, residuals, limit, passive printed, largest load);
    None for a 3-D run whose cap is a member."""
    plots = glob.glob(os.path.join(wd, "*.results-plot.txt"))
    if not plots:
        return []
    echoes = glob.glob(os.path.join(wd, "*.echo.txt"))
    member = bool(echoes) and cap_member(echoes[0])
    counts = pile_counts(echoes[0]) if echoes else []
    results = []
    for a in analyses(plots[0]):
        load, disp = a["load"], a["disp"]
        if load is None or disp is None or not a["piles"]:
            continue
        three_d = len(load) == 6
        if three_d and member:
            return None
        nf = 3 if three_d else 2  # force components
        first = 6 if three_d else 3  # the first force of a pile-top line
        total = [0.0] * nf
        for k, row in enumerate(a["piles"]):
            forces = row[first:first + nf]
            n = 1 if three_d or k >= len(counts) else counts[k]
            for c in range(nf):
                total[c] += n * forces[c]
        p = a["passive"]
        if p is not None:
            if three_d:
                total[1] += p[0] * (1.0 if disp[1] >= 0.0 else -1.0)
                total[2] += p[1] * (1.0 if disp[2] >= 0.0 else -1.0)
            else:
                total[1] += p[0]
        # A load of zero is measured against the largest pile-head force.
        largest = max(abs(x) for x in load[:nf]) or max(abs(x) for row in a["piles"] for x in row[first:first + nf])
        residual = [load[c] - total[c] for c in range(nf)]
        results.append((a["label"], residual, tol * largest, p is not None, largest))
    return results


def run_folders(paths):
    """Every working folder: a folder with a results-for-plotting file, or the
    folders below a folder given that have one."""
    found = []
    for p in paths:
        if glob.glob(os.path.join(p, "*.results-plot.txt")):
            found.append(p)
            continue
        for root, _dirs, files in os.walk(p):
            if any(f.endswith(".results-plot.txt") for f in files):
                found.append(root)
    return sorted(found)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--tol", type=float, default=1.0e-5)
    ap.add_argument("--all", action="store_true", help="print every analysis")
    ap.add_argument("--passive-only", action="store_true", help="only analyses that print a passive force")
    ap.add_argument("dirs", nargs="+")
    args = ap.parse_args()
    checked = failed = runs = members = 0
    for wd in run_folders(args.dirs):
        results = check_run(wd, args.tol)
        if results is None:
            members += 1
            continue
        counted = False
        for label, residual, limit, passive, largest in results:
            if args.passive_only and not passive:
                continue
            if not counted:
                runs += 1
                counted = True
            checked += 1
            worst = max(abs(r) for r in residual)
            bad = worst > limit
            failed += bad
            if bad or args.all:
                print("%s  %s: %s residual %s, %.3E of the largest load%s" % (
                    "UNBALANCED" if bad else "balanced  ", os.path.relpath(wd), label,
                    " ".join("%.4E" % r for r in residual), worst / largest if largest > 0 else 0.0,
                    " (passive)" if passive else ""))
    print("%d analyses in %d runs checked, %d balanced, %d not balanced (%d runs with the cap as a member not checked)" %
          (checked, runs, checked - failed, failed, members))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
