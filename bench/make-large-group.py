#!/usr/bin/env python3
"""Writes the input data file of the large case of bench/process-bench.sh.

A 2-D rigid cap on ROWS pile rows (2500 by default, the most the engine holds)
of two 16-in square prestressed concrete piles each, 60 ft long and cut into
INCREMENTS increments (100 by default, the most a pile holds), every other row
battered 1H:4V, in the soil of examples/two-pile-bent.inp (soft clay over sand).
One static load case at the cap: per row 150 kips down and 10 kips sideways,
20 ft above the pile heads. Vertical rows share generated load-settlement
curve 1 and battered rows curve 2.

--step sets the first load factor step of the case (record b, 0.25 by default:
the load in four steps); --scale multiplies the load (record e). A single small
load step is --step 2.0 --scale 0.01: the whole cap and every pile row are
evaluated, at one hundredth of the load, in one step.

--three-d writes the 3-D input of bench/group_bench.cpp instead: ROWS single
1.2-m drilled shafts on a square grid at 3.6 m under a rigid cap, in the soil
of examples/group-3d-si.inp, one static load case in four steps (--increments,
--step and --scale do not apply).

Usage: make-large-group.py OUTPUT [--rows N] [--increments N] [--threads N]
                           [--step F] [--scale F] [--three-d]
"""
import argparse
import sys


def case_end_to_arrangement(w, cap_load, groups):
    """The rest of the load case (its one cap load record), no combinations, no
    distributed loads, and the head of the arrangement of GROUPS pile groups."""
    for line in ("0", "25*1", "1", cap_load, "0", "0", "LOAD COMBINATIONS", "0 0 0 0 0",
                 "DISTRIBUTED LOAD SETS", "0", "ARRANGEMENT OF PILE GROUPS", f"{groups}"):
        w(line)


def input_text(rows, increments, threads, step, scale):
    out = []
    w = out.append
    w(f"2-D RIGID CAP ON {rows} PILE ROWS OF {increments} INCREMENTS, SOFT CLAY OVER SAND")
    w("LARGE BENCHMARK INPUT, ENGLISH UNITS (FT, IN, LB), FORCES PRINTED IN KIPS")
    w("GENERAL OPTIONS")
    w("1 2 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0")
    w("PILE CAP")
    w("12.0 30.0 4.0 0.0 0.0 0")
    w("LOAD CASES")
    w("1 0 0 0 0")
    w(f"0 0 {threads} 1 1 100 100")
    w(f"1.0E-5 1.0E-5 {step!r} 0.01")
    w("VERTICAL AND HORIZONTAL LOAD ON EVERY ROW (STATIC)")
    w("0 0 0 0 0 0 0 0")
    w(f"0 1 {scale!r} 0 0.0 0.0 0 0 0")
    case_end_to_arrangement(w, f"{150000.0 * rows:.1f} {10000.0 * rows:.1f} 0.0 0.0 0.0 0.0 -20.0 0.0 0.0", rows)
    for r in range(rows):
        battered = r % 2 == 1
        # Rows 3.5 ft apart, centred on the cap origin.
        y = 3.5 * (r - (rows - 1) / 2.0)
        w(f"2 2 1 0 0 0 {2 if battered else 1}")
        w(f"0.0 5.0 1.0 1.0 1.0")
        w(f"0.0 {y:.2f} {14.04 if battered else 0.0} 6.0")
    w("PILE GEOMETRY AND PROPERTIES")
    w("1")
    w("1 1")
    w(f"{increments} 60.0 1")
    w("0.0 60.0 1")
    w("PILE CROSS SECTIONS")
    w("1")
    w("1 0 0 0")
    w("'16-IN SQUARE PRESTRESSED CONCRETE PILE'")
    w("16.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0")
    w("1.84E6 256.0 5461.3 5461.3 0.0 1.70E10 1.8E6 5.0E4 4.415E6 0.0 0")
    w("0 0 0.0 0 0")
    w("'NONE'")
    w("SOIL LAYERS")
    w("3")
    w("1 1")
    w("6.0 20.0")
    w("2 9")
    w("45.0 300.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0")
    w("45.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0")
    w("2 4")
    w("20.0 45.0")
    w("2 9")
    w("57.0 0.0 32.0 55.0 0.0 0.0 0.0 0.0 0.0")
    w("57.0 0.0 33.0 65.0 0.0 0.0 0.0 0.0 0.0")
    w("3 4")
    w("45.0 80.0")
    w("2 9")
    w("64.0 0.0 36.0 95.0 0.0 0.0 0.0 0.0 0.0")
    w("64.0 0.0 38.0 120.0 0.0 0.0 0.0 0.0 0.0")
    w("GENERATED LOAD-SETTLEMENT CURVES")
    w("2" if rows > 1 else "1")
    w("1")
    if rows > 1:
        w("2")
    w("MOMENT-CURVATURE CURVES OF CROSS SECTIONS")
    w("0")
    return "\n".join(out) + "\n"


def input_text_3d(groups, threads):
    """The 3-D input of bench/group_bench.cpp: GROUPS single 1.2-m drilled
    shafts on a square grid at 3.6 m under a rigid cap, in the soil of
    examples/group-3d-si.inp; one static load case of 2500 kN down and
    62.5 kN sideways per shaft in four steps."""
    scale = groups / 4.0
    side = 1
    while side * side < groups:
        side += 1
    out = [f"3-D GROUP OF {groups} DRILLED SHAFTS, SAND, STIFF CLAY, DENSE SAND",
           "BENCHMARK INPUT, SI UNITS (KN, M, MM)",
           "GENERAL OPTIONS", "2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0",
           "PILE CAP", "6.0 6.0 1.8 0.0 0.0 0",
           "LOAD CASES", "1 0 0 0 0", f"0 0 {threads} 1 1 100 100", "1.0E-5 1.0E-6 0.25 0.01",
           "VERTICAL AND HORIZONTAL LOAD (STATIC)", "0 0 0 0 0 0 0 0", "2 4 1.0 0 0.0 0.0 0 0 0"]
    w = out.append
    case_end_to_arrangement(w, f"{10000.0 * scale!r} {250.0 * scale!r} 0.0 0.0 0.0 0.0 -6.0 0.0 0.0", groups)
    for g in range(groups):
        y = 3.6 * (g % side - (side - 1) / 2.0)
        z = 3.6 * (g // side - (side - 1) / 2.0)
        w("2 2 1 0 0 0 0 0 1 1")
        w("0.0 0.0 0.4 1.0 0.4 1.0 1.0")
        w(f"0.0 {y!r} {z!r} 0.0 90.0 0.0 0.0")
    w("PILE GEOMETRY AND PROPERTIES")
    w("1")
    w("1 1")
    w("80 20.0 2")
    w("0.0 20.0 1")
    w("PILE CROSS SECTIONS")
    w("1")
    w("1 0 0 0")
    w("'1200-MM REINFORCED CONCRETE DRILLED SHAFT'")
    w("1200.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0")
    w("1.0726E7 1130973.0 1.0179E11 1.0179E11 0.0 2.1836E6 2100.0 1500.0 2.5743E7 0.0 0")
    w("0 0 0.0 0 0")
    w("'NONE'")
    w("SOIL LAYERS")
    w("3")
    for line in ("1 4", "0.0 4.0", "2 9",
                 "18.0 0.0 30.0 13600.0 0.0 0.0 0.0 0.0 0.0",
                 "18.0 0.0 32.0 22000.0 0.0 0.0 0.0 0.0 0.0",
                 "2 3", "4.0 12.0", "2 9",
                 "9.0 75.0 0.0 0.0 0.0 0.007 0.0 0.0 0.0",
                 "9.0 110.0 0.0 0.0 0.0 0.005 0.0 0.0 0.0",
                 "3 4", "12.0 30.0", "2 9",
                 "10.0 0.0 36.0 26000.0 0.0 0.0 0.0 0.0 0.0",
                 "10.0 0.0 38.0 32500.0 0.0 0.0 0.0 0.0 0.0"):
        w(line)
    w("GENERATED LOAD-SETTLEMENT CURVES")
    w("1")
    w("1")
    w("GENERATED TORQUE-ROTATION CURVES")
    w("1")
    w("1")
    w("MOMENT-CURVATURE CURVES OF CROSS SECTIONS")
    w("0")
    return "\n".join(out) + "\n"


def main(argv):
    p = argparse.ArgumentParser(description="Write the large input of the process bench (2-D, or 3-D with --three-d).")
    p.add_argument("output")
    p.add_argument("--rows", type=int, default=2500)
    p.add_argument("--increments", type=int, default=100)
    p.add_argument("--threads", type=int, default=0, help="processors of the load case; 0 automatic")
    p.add_argument("--step", type=float, default=0.25, help="first load factor step")
    p.add_argument("--scale", type=float, default=1.0, help="scale factor of the load case")
    p.add_argument("--three-d", action="store_true",
                   help="the 3-D input of bench/group_bench.cpp instead: --rows single drilled shafts on a grid")
    a = p.parse_args(argv)
    if a.rows < 1 or a.increments < 1:
        p.error("--rows and --increments must be at least 1")
    with open(a.output, "w", encoding="ascii", newline="\n") as f:
        f.write(input_text_3d(a.rows, a.threads) if a.three_d
                else input_text(a.rows, a.increments, a.threads, a.step, a.scale))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
