"""Reading the files of a host's working folder, for the measuring scripts of
bench/ (robustness.sh, load-path.py)."""
import os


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
