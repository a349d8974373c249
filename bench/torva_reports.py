"""Reading the files of a host's working folder and the labels of generated
inputs, for the measuring scripts of bench/ (robustness.sh, load-path.py,
balance-corpus.py)."""
import os
import re


def names_record(wd, record):
    """The path of the file that record `record` (1-based) of the working
    folder's Names.dat names, or None."""
    try:
        with open(os.path.join(wd, "Names.dat"), errors="replace") as f:
            lines = f.read().splitlines()
        return os.path.join(wd, lines[record - 1].strip())
    except (OSError, IndexError):
        return None


def end_message(log):
    """The message of the run status at the end of the run-time log and the
    line of detail after it (file, line, item), each "" when missing."""
    if not log or not os.path.isfile(log):
        return "", ""
    with open(log, errors="replace") as f:
        lines = [l.strip() for l in f.read().splitlines()]
    skip = ("Execution Time", "Number Processors", "Serial", "Paral", "Print")
    for i in range(len(lines) - 1, -1, -1):
        if "ERROR IN ANALYSIS" in lines[i]:
            rest = [l for l in lines[i + 1:] if l and not l.startswith(skip)]
            return (rest[0] if rest else ""), (rest[1] if len(rest) > 1 else "")
    rest = [l for l in lines if l and not l.startswith(skip)]
    return (rest[-1] if rest else ""), ""


def read_labels(indir):
    """{file: [labels]} of the inputs' categories.tsv (bench/make-realistic-inputs.py),
    empty when there is none."""
    labels = {}
    try:
        with open(os.path.join(indir, "categories.tsv")) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) > 1:
                    labels[parts[0]] = [p for p in parts[1:] if p]
    except OSError:
        pass
    return labels


def band(label):
    """A label as the rates group it: the pile counts in bands 2-4, 5-8 and 9-16."""
    key, _, value = label.partition("=")
    if key == "piles" and value.isdigit():
        n = int(value)
        return "piles=" + ("2-4" if n <= 4 else "5-8" if n <= 8 else "9-16")
    return label


def label_order(label):
    """The sort key of the labels of one key: numbers in their order first."""
    v = label.partition("=")[2]
    m = re.match(r"(\d+)", v)
    return (0, int(m.group(1)), v) if m else (1, 0, v)
