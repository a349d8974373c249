#!/usr/bin/env python3
"""The balance of forces and moments of the rigid cap in every analysis of finished runs.

For each working folder given (or each folder below a folder given, such as a
capture of scripts/capture-reports.sh), reads the results-for-plotting file
(full precision, the program's internal units: lb and in, or kN and m), the
echo and the copy of the input file, and for every load
case and combination that printed TABLE L checks the cap's balance:

Forces. The pile-head forces of TABLE M in the global axes (in 2-D times the
number of piles of the row, from TABLE D of the echo) plus the printed passive
force of an embedded cap, against the equivalent concentrated load of TABLE L,
component by component (2-D: vertical and horizontal; 3-D: X, Y and Z).

Moments about the cap origin. Each pile head adds its head moments of TABLE M
in the global axes (2-D: the moment BM about Z; 3-D: the moments about X, Y
and Z) and the moment of its head forces about the origin, r x F with r the
head's (X, Y[, Z]) (2-D: M = X F_Y - Y F_X), times the piles of a 2-D row; the
passive force adds its moment, acting at the printed position X of its
resultant on the cap's axis (2-D: X P; 3-D: -X P_Z about Y, X P_Y about Z).
The sum is checked against the moments of TABLE L (2-D: one; 3-D: about X, Y
and Z). X points down, the axes are right-handed, the moments follow the
right-hand rule: the sign conventions of the input and of TABLE L.

Head coordinates. TABLE D of the echo prints them to 3 or 5 decimals, which
is not enough for a check to 1.0E-5; they are read, to the digit, from the
rows of the pile arrangement of the input file in the working folder (record
5 of Names.dat; read as the engine reads it, bench/torva_input.py), and taken
only where every row agrees with TABLE D to its printed digits (and in 2-D
its pile count). Otherwise the run's moments are not checked (counted in the
closing line).

The passive force acts on the cap against its horizontal movement: in 2-D it
is printed with its sign, in 3-D as magnitudes along Y and Z, which take the
sign of the printed cap displacement along each axis.

A flexible cap (a plate, "DEFLECTION OF FLEXIBLE PILE CAP AT PLATE NODES" in
the results-for-plotting file) is checked as a rigid one: the plate and the
pile heads hung on it stand in balance as a whole under the load of TABLE L
(the shipped flexible-cap example does to 2E-9).

Residuals are relative: the force residual to the largest force of TABLE L
(or, with no load, the largest pile-head force), the moment residual to the
larger of the largest moment of TABLE L and the largest force of TABLE L
times the group's lever arm (the largest distance of a pile head from the
origin); with neither, the largest head moment. An analysis balances when
both are within `--tol` (default 1.0E-5). Prints one line per analysis that
does not (or every analysis with --all) and a closing count; exits 1 when any
does not balance.

What no report lets one check, and is left out:
  - a 3-D cap as a member (an embedded cap on p-y springs, "USING EQUIVALENT
    LATERAL SPRING" in the echo): no report prints its force;
  - envelopes (their tables hold extremes of several analyses).

usage: python3 bench/cap-balance.py [--tol T] [--all] [--passive-only] DIR...
"""
import argparse
import glob
import math
import os
import re
import sys

sys.dont_write_bytecode = True                       # no __pycache__ in bench/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from torva_input import read_input  # noqa: E402

NUMBER = re.compile(r"[-+]?(?:\d+\.\d*|\.\d+|\d+)(?:[EeDd][-+]?\d+)?")
DECIMALS = re.compile(r"\.(\d*)")


def numbers(line):
    return [float(x.replace("D", "E").replace("d", "e")) for x in NUMBER.findall(line)]


def read_lines(path):
    try:
        with open(path, errors="replace") as f:
            return f.read().splitlines()
    except (OSError, TypeError):
        return []


# ---------------------------------------------------------------- the echo


def echo_table_d(echo):
    """TABLE D of the echo: {'three_d', 'counts' (piles per row; 1 in 3-D),
    'coords' (X, Y, Z per row in the printed length unit), 'resolution' (half
    a unit of the last printed digit of each row), 'to_internal' (12 for
    feet, 1 for metres), 'member' (the embedded cap is a member)}; None when
    the echo has no TABLE D."""
    lines = read_lines(echo)
    text = "\n".join(lines)
    out = {"three_d": False, "counts": [], "coords": [], "resolution": [], "to_internal": 1.0,
           "member": "USING EQUIVALENT LATERAL SPRING" in text}
    start = None
    for i, line in enumerate(lines):
        if "ARRANGEMENT OF PILE GROUPS" in line and "TABLE D" in line:
            start = i
            break
    if start is None:
        return None
    j = start + 1
    while j < len(lines) and not lines[j].strip():
        j += 1
    if j >= len(lines):
        return None
    out["three_d"] = "CONNECTY" in lines[j]
    j += 1
    while j < len(lines) and lines[j].strip():
        fields = lines[j].split()
        out["counts"].append(1 if out["three_d"] else int(fields[2]))
        j += 1
    while j < len(lines) and not lines[j].strip():
        j += 1
    if j >= len(lines):
        return None
    heading = lines[j]
    out["to_internal"] = 12.0 if re.search(r"\bFT\b", heading) else 1.0
    j += 1
    while j < len(lines) and lines[j].strip():
        fields = lines[j].split()
        vals = fields[1:4] if out["three_d"] else fields[1:3]
        coords = [float(v) for v in vals]
        if not out["three_d"]:
            coords.append(0.0)
        digits = min(len(m.group(1)) for m in (DECIMALS.search(v) for v in vals) if m) if vals else 0
        out["coords"].append(coords)
        out["resolution"].append(0.5 * 10.0 ** (-digits))
        j += 1
    if len(out["coords"]) != len(out["counts"]):
        return None
    return out


# ------------------------------------------------------------ the input file


def input_head_coords(inp, table):
    """The head coordinates (X, Y, Z, internal units) of every row, read from
    the pile arrangement of the input file (bench/torva_input.py) and checked
    against TABLE D to its printed digits and pile counts; None when they
    cannot be read or do not agree."""
    try:
        with open(inp, errors="replace") as f:
            rows = read_input(f.read())["rows"]
    except (OSError, TypeError, EOFError, ValueError, IndexError):
        return None
    if not rows or len(rows) != len(table["coords"]):
        return None
    coords = [[r["x"], r["y"], r["z"]] for r in rows]
    if not table["three_d"] and [r["piles"] for r in rows] != table["counts"]:
        return None
    agree = all(abs(a - b) <= 1.001 * res + 1e-9
                for c, e, res in zip(coords, table["coords"], table["resolution"])
                for a, b in zip(c, e))
    if not agree:
        return None
    return [[v * table["to_internal"] for v in c] for c in coords]


# ------------------------------------------------ the results-for-plotting file


def analyses(plot):
    """The analyses of a results-for-plotting file: dicts of label, load,
    displacement ('disp'), passive line or None, the global pile-top lines per
    pile group, and whether the cap is flexible (plate nodes printed).
    Envelopes are left out."""
    lines = read_lines(plot)
    out = []
    label = None
    cur = None
    i = 0
    while i < len(lines):
        s = lines[i].strip()
        if s.startswith("LOAD CASE :") or s.startswith("LOAD COMB. :"):
            label = " ".join(s.split())
            cur = None
        elif s.startswith("LOAD CASE ENV") or s.startswith("LOAD COMB. ENV"):
            label = None
            cur = None
        elif "* TABLE L *" in s and label is not None:
            cur = {"label": label, "load": None, "disp": None, "passive": None, "piles": [], "flexible": False}
            out.append(cur)
        elif cur is not None and i + 1 < len(lines):
            if s == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *":
                cur["load"] = numbers(lines[i + 1])
                i += 1
            elif s == "* DISPLACEMENT OF PILE CAP AT ORIGIN *":
                cur["disp"] = numbers(lines[i + 1])
                i += 1
            elif s == "* PASSIVE RESISTANCE IN PILE CAP *":
                cur["passive"] = numbers(lines[i + 1])
                i += 1
            elif s == "* PILE TOP DISP. AND REACT. GLOBAL":
                cur["piles"].append(numbers(lines[i + 1]))
                i += 1
            elif s == "* DEFLECTION OF FLEXIBLE PILE CAP AT PLATE NODES *":
                cur["flexible"] = True
        i += 1
    return out


# ------------------------------------------------------------------ a run


def cross(r, f):
    return [r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]]


def balance(a, three_d, counts, coords):
    """The residuals of one analysis: (force residual list, force scale,
    moment residual list or None, moment scale). `coords` None: no moments."""
    load = a["load"]
    nf = 3 if three_d else 2
    first = 6 if three_d else 3  # the first force of a pile-top line
    forces = [0.0] * nf
    moments = [0.0] * (3 if three_d else 1)
    arm = 0.0
    for k, row in enumerate(a["piles"]):
        n = 1 if three_d or k >= len(counts) else counts[k]
        f = row[first:first + nf]
        for c in range(nf):
            forces[c] += n * f[c]
        if coords is None or k >= len(coords):
            continue
        x, y, z = coords[k]
        arm = max(arm, math.sqrt(x * x + y * y + z * z))
        if three_d:
            m = cross((x, y, z), f)
            for c in range(3):
                moments[c] += m[c] + row[first + 3 + c]
        else:
            moments[0] += n * (x * f[1] - y * f[0] + row[first + 2])
    p = a["passive"]
    disp = a["disp"]
    if p is not None:
        if three_d:
            py = p[0] * (1.0 if disp[1] >= 0.0 else -1.0)
            pz = p[1] * (1.0 if disp[2] >= 0.0 else -1.0)
            xp = p[2] if len(p) > 2 else 0.0
            forces[1] += py
            forces[2] += pz
            moments[1] += -xp * pz
            moments[2] += xp * py
        else:
            xp = p[1] if len(p) > 1 else 0.0
            forces[1] += p[0]
            moments[0] += xp * p[0]
    largest_f = max(abs(v) for v in load[:nf])
    force_scale = largest_f or max(abs(v) for row in a["piles"] for v in row[first:first + nf])
    force_res = [load[c] - forces[c] for c in range(nf)]
    if coords is None:
        return force_res, force_scale, None, 0.0
    load_m = load[3:6] if three_d else load[2:3]
    moment_scale = max(max(abs(v) for v in load_m), largest_f * arm)
    if moment_scale == 0.0:
        moment_scale = max(abs(v) for row in a["piles"]
                           for v in (row[first + 3:first + 6] if three_d else row[first + 2:first + 3]))
    moment_res = [load_m[c] - moments[c] for c in range(len(load_m))]
    return force_res, force_scale, moment_res, moment_scale


def check_run(wd):
    """The analyses of a working folder, each a dict: label, force and moment
    residuals and scales ('moment_res' None where moments are not checked,
    with 'why'), passive. None for a 3-D run whose cap is a member."""
    plots = glob.glob(os.path.join(wd, "*.results-plot.txt"))
    if not plots:
        return []
    stem = plots[0][:-len(".results-plot.txt")]
    table = echo_table_d(stem + ".echo.txt") or {"three_d": None, "counts": [], "coords": [], "member": False}
    coords = None
    why = ""
    if table["three_d"] is not None:
        inp = None
        names = read_lines(os.path.join(wd, "Names.dat"))
        if len(names) > 4:
            inp = os.path.join(wd, names[4].strip())
        coords = input_head_coords(inp, table)
        if coords is None:
            why = "head coordinates not read"
    else:
        why = "no TABLE D in the echo"
    results = []
    for a in analyses(plots[0]):
        load, disp = a["load"], a["disp"]
        if load is None or disp is None or not a["piles"]:
            continue
        three_d = len(load) == 6
        if three_d and table["member"]:
            return None
        fr, fs, mr, ms = balance(a, three_d, table["counts"] if not three_d else [], coords)
        results.append({"label": a["label"], "force_res": fr, "force_scale": fs, "moment_res": mr,
                        "moment_scale": ms, "passive": a["passive"] is not None, "flexible": a["flexible"],
                        "why": why})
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


def relative(res, scale):
    worst = max(abs(r) for r in res)
    return worst / scale if scale > 0 else (0.0 if worst == 0 else math.inf)


def describe(r):
    """(force relative residual, moment relative residual or None)."""
    fr = relative(r["force_res"], r["force_scale"])
    mr = None if r["moment_res"] is None else relative(r["moment_res"], r["moment_scale"])
    return fr, mr


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--tol", type=float, default=1.0e-5)
    ap.add_argument("--all", action="store_true", help="print every analysis")
    ap.add_argument("--passive-only", action="store_true", help="only analyses that print a passive force")
    ap.add_argument("dirs", nargs="+")
    args = ap.parse_args()
    checked = failed = runs = members = no_moments = 0
    for wd in run_folders(args.dirs):
        results = check_run(wd)
        if results is None:
            members += 1
            continue
        counted = False
        for r in results:
            if args.passive_only and not r["passive"]:
                continue
            if not counted:
                runs += 1
                counted = True
            checked += 1
            fr, mr = describe(r)
            no_moments += mr is None
            bad = fr > args.tol or (mr is not None and mr > args.tol)
            failed += bad
            if bad or args.all:
                moment = "moments %.3E %s" % (mr, " ".join("%.4E" % v for v in r["moment_res"])) if mr is not None \
                    else "moments not checked (%s)" % r["why"]
                print("%s  %s: %s\n      forces %.3E %s; %s%s" % (
                    "UNBALANCED" if bad else "balanced  ", os.path.relpath(wd), r["label"], fr,
                    " ".join("%.4E" % v for v in r["force_res"]), moment,
                    (" (passive)" if r["passive"] else "") + (" (flexible cap)" if r["flexible"] else "")))
    print("%d analyses in %d runs checked in forces and moments, %d balanced, %d not balanced "
          "(relative residuals: forces to the largest load force, moments to the largest load moment or "
          "load force x lever arm; tolerance %.1E); %d analyses with forces only; "
          "%d runs with the cap as a member not checked" %
          (checked, runs, checked - failed, failed, args.tol, no_moments, members))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
