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

usage: python3 bench/fuzz-inputs.py TORVA [--count N] [--seed S] [--jobs J]
                                          [--timeout T] [--keep DIR]

It prints the count of runs by exit status, the crashes (a run ended by a
signal: an abort, a segmentation fault), the runs stopped at the time limit, and the accepted runs (exit 0 or 200) whose
reports hold Infinity, NaN or a field of asterisks beside a digit, each with
the damage that made it. It exits with 0: it measures, it does not test.
"""
import argparse
import concurrent.futures
import glob
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
NUMBER = re.compile(r"(?<![\w.'])[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?(?![\w.'])")
BAD_TEXT = re.compile(r"Infinity|\bNaN\b|\bnan\b|-?\binf\b", re.IGNORECASE)
STARS = re.compile(r"\*{3,}")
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
    faults = report_faults(folder) if status in (0, 200) else []
    return path, status, faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("torva")
    ap.add_argument("--count", type=int, default=5000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=float, default=120.0)
    ap.add_argument("--keep", help="keep the damaged inputs and the runs here")
    a = ap.parse_args()
    torva = os.path.abspath(a.torva)
    sources = sorted(glob.glob(os.path.join(ROOT, "examples", "*.inp")) +
                     glob.glob(os.path.join(ROOT, "tests", "fixtures", "input", "*.inp")))
    rng = random.Random(a.seed)
    work = a.keep or tempfile.mkdtemp(prefix="torva-fuzz.")
    os.makedirs(work, exist_ok=True)
    jobs, what = [], {}
    texts = {s: open(s).read().split("\n") for s in sources}
    for i in range(a.count):
        source = rng.choice(sources)
        lines, done = damage(texts[source], rng)
        path = os.path.join(work, f"fuzz-{i:05d}-{os.path.basename(source)}")
        with open(path, "w") as f:
            f.write("\n".join(lines))
        what[path] = f"{os.path.basename(source)}: {done}"
        jobs.append((torva, path, os.path.join(work, "runs"), a.timeout))
    counts, crashes, timeouts, bad = {}, [], [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for path, status, faults in pool.map(run_one, jobs):
            counts[status] = counts.get(status, 0) + 1
            if status == "timeout":
                timeouts.append(path)
            elif status < 0:
                crashes.append((path, status))
            if faults:
                bad.append((path, faults))
            run_folder = os.path.join(work, "runs", os.path.basename(path)[:-4])
            failed = status == "timeout" or status < 0 or faults
            if not a.keep and not failed:
                shutil.rmtree(run_folder, ignore_errors=True)
    print(f"{a.count} damaged copies of {len(sources)} inputs (seed {a.seed}), {a.jobs} at once")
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
