#!/usr/bin/env python3
"""Runs damaged copies of the shipped examples and the test fixtures through
the command-line host and looks for what must never happen: a crash, a run
that does not end, or an accepted run whose reports hold a number that is not
one (Infinity, NaN) or a field of asterisks (a number too wide for its field).

Each copy takes one to three damages, drawn from a random.Random(SEED):
  - a number replaced by an extreme or odd value (1D308, -1E308, 1E30, 1E-30,
    0, NaN, Inf, 1E400, a number with a thousands comma, a text), in 4 of 10
    such damages;
  - otherwise a number scaled by 1000, by 1/1000 or by -1;
  - a line deleted, doubled, or swapped with the next;
  - a line cut short.

With --range-ends each copy takes one damage only, a number pushed to the
ends of what a real input holds and beyond: 1E29, -1E29, 1E-29, -1E-29
(an integer: 2147483647, -2147483647, 99999999) in 4 of 10 copies, otherwise
the number times 1E3, 1E6, -1E3 or 1E-6 (an integer: 1E3, 1E6 or -1E3). When the engine refuses a copy with
status 113 and its run-time log (found through record 10 of the run's
Names.dat) names the range of that line's value ("at most X", "from A to B",
"at least X", "above X", "X or Y" ...), the same copy runs again with the
value at each end of the range (just inside an end that "above" or "below"
leaves out), so that the ends themselves are tried. These runs are counted
with the others; their damage says which end they try.

usage: python3 bench/fuzz-inputs.py TORVA [--count N] [--seed S] [--jobs J]
                                          [--timeout T] [--keep DIR]
                                          [--range-ends]

It prints the count of runs by exit status, the crashes (a run ended by a
signal: an abort, a segmentation fault), the runs stopped at the time limit,
and the accepted runs (not refused: exit 0, 200 or an analysis status below
100) whose reports hold Infinity, NaN or a field of asterisks beside a digit,
each with the damage that made it. It exits with 0: it measures, it does not test.
"""
import argparse
import concurrent.futures
import glob
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
NUMBER = re.compile(r"(?<![\w.'])[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?(?![\w.'])")
BAD_TEXT = re.compile(r"Infinity|\bNaN\b|\bnan\b|-?\binf\b", re.IGNORECASE)
STARS = re.compile(r"\*{3,}")
NUM = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?"
EXTREME_REALS = ["1E29", "-1E29", "1E-29", "-1E-29"]
EXTREME_INTEGERS = ["2147483647", "-2147483647", "99999999"]
SCALES = [1.0e3, 1.0e6, -1.0e3, 1.0e-6]
TINY = ["5E-324", "1E-320", "2.2250738585072014E-308", "1E-300", "1E-30", "-5E-324", "-1E-320",
        "-2.2250738585072014E-308", "-1E-300", "-1E-30", "1E29", "1E30", "-1E30"]
ODD = ["1D308", "-1E308", "1E30", "-1E30", "1E-30", "0", "0.0", "NaN", "Inf", "1E400", "-1E400", "1,000.0",
       "'text'", "1.0E", "--1"]


def damage(lines, rng):
    """A damaged copy of `lines` and what was done to it."""
    lines = list(lines)
    done = []
    for _ in range(rng.randint(1, 3)):
        kind = rng.random()
        k = rng.randrange(2, len(lines)) if len(lines) > 2 else 0
        if kind < 0.55:
            numbers = list(NUMBER.finditer(lines[k]))
            if not numbers:
                continue
            m = rng.choice(numbers)
            text = m.group(0)
            if rng.random() < 0.4:
                new = rng.choice(ODD)
            else:
                try:
                    value = float(text.replace("D", "E").replace("d", "e"))
                except ValueError:
                    continue
                new = repr(value * rng.choice([1000.0, 0.001, -1.0]))
            lines[k] = lines[k][: m.start()] + new + lines[k][m.end():]
            done.append(f"line {k + 1}: {text} -> {new}")
        elif kind < 0.7:
            done.append(f"line {k + 1} deleted")
            del lines[k]
        elif kind < 0.8:
            done.append(f"line {k + 1} doubled")
            lines.insert(k, lines[k])
        elif kind < 0.9 and k + 1 < len(lines):
            done.append(f"lines {k + 1} and {k + 2} swapped")
            lines[k], lines[k + 1] = lines[k + 1], lines[k]
        else:
            cut = rng.randrange(0, max(1, len(lines[k])))
            done.append(f"line {k + 1} cut at {cut}")
            lines[k] = lines[k][:cut]
    return lines, "; ".join(done) or "none"


def is_real_text(text):
    """A number written as a real: with a decimal point or an exponent."""
    return re.search(r"[.EeDd]", text) is not None


def set_tiny(lines, rng):
    """A copy of `lines` with one real number (two in 1 of 4 copies) set to a
    draw of TINY (--tiny), what was done, and where the last one stands (as
    push_to_extreme says it) for the runs at the ends of its range."""
    lines = list(lines)
    done = []
    where = None
    for _ in range(2 if rng.random() < 0.25 else 1):
        for _ in range(50):
            k = rng.randrange(2, len(lines)) if len(lines) > 2 else 0
            numbers = list(NUMBER.finditer(lines[k]))
            reals = [n for n, m in enumerate(numbers, 1) if is_real_text(m.group(0))]
            if reals:
                break
        else:
            continue
        item = rng.choice(reals)
        m = numbers[item - 1]
        new = rng.choice(TINY)
        done.append(f"line {k + 1}, item {item}: {m.group(0)} -> {new}")
        lines[k] = lines[k][: m.start()] + new + lines[k][m.end():]
        where = (k, m.start(), m.start() + len(new), m.group(0))
    return lines, "; ".join(done) or "none", where


def accepted(status):
    """A run the engine did not refuse: every analysis completed (0), some did
    not (200), or an analysis status (below 100) ended it."""
    return status != "timeout" and (status == 200 or 0 <= status < 100)


def is_integer_text(text):
    return re.fullmatch(r"[-+]?\d+", text) is not None


def number_text(value, integer):
    """`value` as a damage writes it: an integer field keeps an integer."""
    if integer or (value.is_integer() and abs(value) < 1.0e15):
        return str(int(value)) if abs(value) < 1.0e18 else repr(value)
    return repr(value)


def push_to_extreme(lines, rng):
    """A copy of `lines` with one number pushed to an extreme (--range-ends):
    the copy, what was done, and where (the line index, the span, the value
    written) for the runs at the ends of its range."""
    lines = list(lines)
    for _ in range(20):
        k = rng.randrange(2, len(lines)) if len(lines) > 2 else 0
        numbers = list(NUMBER.finditer(lines[k]))
        if numbers:
            break
    else:
        return lines, "none", None
    m = rng.choice(numbers)
    text = m.group(0)
    integer = is_integer_text(text)
    value = float(text.replace("D", "E").replace("d", "e"))
    # An integer field reads no real: an integer keeps to integers.
    if rng.random() < 0.4 or value == 0.0:
        new = rng.choice(EXTREME_INTEGERS if integer else EXTREME_REALS)
    else:
        new = number_text(value * rng.choice(SCALES[:3] if integer else SCALES), integer)
    lines[k] = lines[k][: m.start()] + new + lines[k][m.end():]
    return lines, f"line {k + 1}: {text} -> {new}", (k, m.start(), m.start() + len(new), text)


REFUSAL = re.compile(r", line (\d+)\b.*?: item \d+, .* (\S+): it must be (.*)$")


def refused_range(folder, line, written):
    """The range the run-time log of a run refused with 113 names for the
    value written at `line` (1-based): a list of (value, note), or []."""
    try:
        with open(os.path.join(folder, "Names.dat")) as f:
            names = f.read().split("\n")
        with open(os.path.join(folder, names[9].strip()), errors="replace") as f:
            log = f.read().split("\n")
    except (OSError, IndexError):
        return []
    for text in log:
        m = REFUSAL.search(text.strip())
        if not m:
            continue
        try:
            shown = float(m.group(2))
        except ValueError:
            return []
        # A record may run over several lines: the log names the line it starts on.
        if not (line - 10 <= int(m.group(1)) <= line) or not math.isclose(shown, written, rel_tol=1e-9):
            return []
        return range_ends(m.group(3))
    return []


def range_ends(allowed):
    """The ends of a range as the refusal says it: each end as (value, note),
    an end the range leaves out ("above", "below") moved just inside it."""
    # The notes in brackets hold numbers of their own.
    text = " ".join(re.sub(r"\([^)]*\)", "", allowed).split())
    ends = []
    codes = re.fullmatch(rf"\s*({NUM}) or ({NUM})\s*", text)
    if codes:
        return [(float(codes.group(1)), "code"), (float(codes.group(2)), "code")]
    low = re.search(rf"(?:at least|from) ({NUM})|({NUM}) or above", text)
    low_out = re.search(rf"(?<!or )above ({NUM})", text)
    high = re.search(rf"at most ({NUM})(?: in magnitude)?|to ({NUM})", text)
    high_out = re.search(rf"below ({NUM})", text)
    lo = float(next(g for g in low.groups() if g)) if low else None
    hi = float(next(g for g in high.groups() if g)) if high else None
    if high and "in magnitude" in high.group(0):
        lo = -hi
    if lo is not None:
        ends.append((lo, "lowest"))
    if hi is not None:
        ends.append((hi, "highest"))
    if low_out:
        v = float(low_out.group(1))
        ends.append((v + max(abs(v) * 1.0e-6, 1.0e-6), "just above the lowest"))
    if high_out:
        v = float(high_out.group(1))
        ends.append((v - max(abs(v) * 1.0e-6, 1.0e-6), "just below the highest"))
    return ends


def report_faults(folder):
    """The report lines of a finished run that hold a non-number or stars beside a digit."""
    faults = []
    for path in glob.glob(os.path.join(folder, "*")):
        if not os.path.isfile(path) or path.endswith((".inp", ".dat", ".work", ".stop", ".status", ".mc.txt")):
            continue
        try:
            with open(path, errors="replace") as f:
                for n, line in enumerate(f, 1):
                    # A name is text as the input gives it (a damage may write NaN in it).
                    if "NAME" in line:
                        continue
                    if BAD_TEXT.search(line) or (STARS.search(line) and re.search(r"\d", line)):
                        faults.append(f"{os.path.basename(path)}:{n}: {line.strip()[:100]}")
                        break
        except OSError:
            pass
    return faults


def run_one(args):
    torva, path, work, timeout = args
    folder = os.path.join(work, os.path.basename(path)[:-4])
    try:
        p = subprocess.run([torva, path, "--workdir", folder, "--quiet"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=timeout)
        status = p.returncode
    except subprocess.TimeoutExpired:
        status = "timeout"
    faults = report_faults(folder) if accepted(status) else []
    return path, status, faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("torva")
    ap.add_argument("--count", type=int, default=5000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=float, default=120.0)
    ap.add_argument("--keep", help="keep the damaged inputs and the runs here")
    ap.add_argument("--range-ends", action="store_true",
                    help="push one number to an extreme; where it is refused, try the ends of its range")
    ap.add_argument("--tiny", action="store_true",
                    help="set a real number to a denormal, the smallest normal double, 1E-300 ... or a huge value")
    a = ap.parse_args()
    torva = os.path.abspath(a.torva)
    sources = sorted(glob.glob(os.path.join(ROOT, "examples", "*.inp")) +
                     glob.glob(os.path.join(ROOT, "tests", "fixtures", "input", "*.inp")))
    rng = random.Random(a.seed)
    work = a.keep or tempfile.mkdtemp(prefix="torva-fuzz.")
    os.makedirs(work, exist_ok=True)
    runs = os.path.join(work, "runs")
    jobs, what, pushed = [], {}, {}
    texts = {s: open(s).read().split("\n") for s in sources}

    def write(path, lines, done):
        with open(path, "w") as f:
            f.write("\n".join(lines))
        what[path] = done
        jobs.append((torva, path, runs, a.timeout))

    for i in range(a.count):
        source = rng.choice(sources)
        if a.range_ends:
            lines, done, where = push_to_extreme(texts[source], rng)
        elif a.tiny:
            lines, done, where = set_tiny(texts[source], rng)
        else:
            lines, done, where = *damage(texts[source], rng), None
        path = os.path.join(work, f"fuzz-{i:05d}-{os.path.basename(source)}")
        write(path, lines, f"{os.path.basename(source)}: {done}")
        if where is not None:
            pushed[path] = (lines, where)

    counts, crashes, timeouts, bad = {}, [], [], []
    started = time.monotonic()

    def run_all(batch):
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            for path, status, faults in pool.map(run_one, batch):
                counts[status] = counts.get(status, 0) + 1
                if status == "timeout":
                    timeouts.append(path)
                elif status < 0:
                    crashes.append((path, status))
                if faults:
                    bad.append((path, faults))
                yield path, status, faults

    def clean(path, status, faults):
        run_folder = os.path.join(runs, os.path.basename(path)[:-4])
        failed = status == "timeout" or status < 0 or faults
        if not a.keep and not failed:
            shutil.rmtree(run_folder, ignore_errors=True)

    first = list(jobs)
    jobs.clear()
    ends_tried = 0
    for path, status, faults in run_all(first):
        if status == 113 and path in pushed:
            lines, (k, start, end, original) = pushed[path]
            written = float(lines[k][start:end].replace("D", "E").replace("d", "e"))
            folder = os.path.join(runs, os.path.basename(path)[:-4])
            for n, (value, note) in enumerate(refused_range(folder, k + 1, written), 1):
                new = number_text(value, is_integer_text(original))
                copy = list(lines)
                copy[k] = copy[k][:start] + new + copy[k][end:]
                stem = os.path.basename(path)[:-4]
                write(os.path.join(work, f"{stem[:10]}-end{n}{stem[10:]}.inp"), copy,
                      f"{what[path]}; then {new} ({note} end of the range)")
                ends_tried += 1
        clean(path, status, faults)
    for path, status, faults in run_all(jobs):
        clean(path, status, faults)
    elapsed = time.monotonic() - started

    total = a.count + ends_tried
    print(f"{total} damaged copies of {len(sources)} inputs (seed {a.seed}), {a.jobs} at once, "
          f"{elapsed:.0f} s" + (f": {a.count} pushed to an extreme, {ends_tried} at the ends of a range"
                                 if a.range_ends else ""))
    print("exit statuses: " + ", ".join(f"{k}: {v}" for k, v in sorted(counts.items(), key=lambda kv: str(kv[0]))))
    print(f"crashes: {len(crashes)}")
    for path, status in crashes:
        print(f"  {status}  {what[path]}  ({path})")
    print(f"stopped at the time limit: {len(timeouts)}")
    for path in timeouts:
        print(f"  {what[path]}  ({path})")
    print(f"accepted runs with Infinity, NaN or asterisks: {len(bad)}")
    for path, faults in bad:
        print(f"  {what[path]}  ({path})")
        for fault in faults[:3]:
            print(f"      {fault}")
    print(f"work folder: {work}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
