"""Reading an input data file as the engine reads it (docs/input-format.md:
the sections in file order, list-directed records), for the measuring scripts
of bench/ (load-path.py, cap-balance.py). It reads what they need and skips
the rest; the echo of a run is the check that it read the file as the engine
did."""
import re


class Item:
    """One value of a data record: where it stands (0-based line, columns)
    and its text; `plain` is False for an empty value and for a value of an
    r*value repeat, which cannot be replaced in place."""

    def __init__(self, line, start, end, text, plain):
        self.line, self.start, self.end, self.text, self.plain = line, start, end, text, plain

    def number(self):
        try:
            return float(self.text.replace("D", "E").replace("d", "e")) if self.text else 0.0
        except ValueError:
            return 0.0


REPEAT = re.compile(r"^(\d+)\*(.*)$")


def split_values(text, line, pending_comma):
    """The values of one line of a list-directed record (docs/input-format.md,
    1.2): blanks, tabs or one comma between values, two commas around an empty
    value, r*value and r* repeats, quoted names, a slash that ends the record.
    Returns the items, whether a slash ended the record, and whether a comma
    waits for its value (it carries on to the next line of the record)."""
    items = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in " \t\r":
            i += 1
            continue
        if c == ",":
            if pending_comma:
                items.append(Item(line, i, i, "", False))
            pending_comma = True
            i += 1
            continue
        if c == "/":
            return items, True, False
        start = i
        if c in "'\"":
            i += 1
            while i < n:
                if text[i] == c:
                    if i + 1 < n and text[i + 1] == c:
                        i += 2
                        continue
                    i += 1
                    break
                i += 1
        else:
            while i < n and text[i] not in " \t\r,/":
                i += 1
        word = text[start:i]
        m = REPEAT.match(word) if c not in "'\"" else None
        if m:
            for _ in range(int(m.group(1))):
                items.append(Item(line, start, i, m.group(2), False))
        else:
            items.append(Item(line, start, i, word, True))
        pending_comma = False
    return items, False, pending_comma


class InputReader:
    """Reads the lines of an input file in the engine's order: whole lines
    (titles, headers, names) and data records of a known number of values."""

    def __init__(self, lines):
        self.lines = lines
        self.pos = 0

    def whole_line(self):
        if self.pos >= len(self.lines):
            raise EOFError("the file ends at line %d" % (self.pos + 1))
        self.pos += 1
        return self.lines[self.pos - 1]

    def record(self, count):
        """The `count` values of the next record (None for those a slash left
        unread), and the lines it spans (first, last)."""
        while self.pos < len(self.lines) and not self.lines[self.pos].strip():
            self.pos += 1
        first = self.pos
        items = []
        pending = True                  # a comma before the first value: an empty one
        while len(items) < count:
            if self.pos >= len(self.lines):
                raise EOFError("the file ends inside the record at line %d" % (first + 1))
            got, slash, pending = split_values(self.lines[self.pos], self.pos, pending)
            items += got
            self.pos += 1
            if slash:
                break
        items = items[:count] + [None] * (count - len(items))
        return items, first, self.pos - 1

    def values(self, count):
        return self.record(count)[0]

    def skip(self, records, count):
        for _ in range(max(0, records)):
            self.record(count)


def count_of(item):
    return int(item.number()) if item is not None else 0


def series(rd, label, found):
    """Reads the header, the count record and the envelope switches of the
    load cases or the combinations, then for each of them records a, b (kept
    in `found` as "LABEL n") and c, the name, and yields to the caller, who
    reads the rest of its records."""
    rd.whole_line()
    head = rd.values(5)
    if count_of(head[1]) > 0:
        rd.record(25)
    for k in range(1, max(0, count_of(head[0])) + 1):
        rd.record(7)
        items, first, last = rd.record(4)
        found["records_b"].append(("%s %d" % (label, k), items, first, last))
        rd.whole_line()
        yield k


def read_input(text):
    """What the measuring scripts need of an input: the units system (general
    option 1) and the analysis type (option 2, "dim"), and for every load case
    and combination ("CASE n", "COMB. n") its record b (the items and the
    lines it spans); then the rows of the pile arrangement ("rows",
    arrangement()) and the largest diameter of the cross sections the piles
    use (each None when the file cannot be read that far). Raises EOFError
    when the records b cannot be found."""
    rd = InputReader(text.splitlines())
    rd.whole_line()
    rd.whole_line()
    rd.whole_line()                                  # GENERAL OPTIONS
    opts = [count_of(v) for v in rd.values(21)]
    if opts[7] in (3, 4):
        rd.record(2)
    rd.whole_line()                                  # PILE CAP
    cap = rd.values(6)
    if count_of(cap[5]) == 1:
        for _ in range(max(0, count_of(rd.values(1)[0]))):
            rd.skip(count_of(rd.values(1)[0]), 1)
    if opts[2] > 1:
        rd.record(6)
    if opts[3] > 0:
        rd.record(6)
    found = {"units": opts[0], "dim": opts[1], "records_b": [], "rows": None, "diameter": None}

    for _ in series(rd, "CASE", found):               # LOAD CASES
        point = count_of(rd.values(8)[7])
        rd.record(9)
        rd.record(1)
        rd.record(25)
        rd.skip(count_of(rd.values(1)[0]), 9)        # concentrated loads
        rd.skip(count_of(rd.values(1)[0]), 9)        # distributed-load items
        rd.skip(count_of(rd.values(1)[0]), 1)        # stiffness list
        if point == 1:
            rd.record(6)
            rd.record(6)
            rd.record(6)
            rd.record(3)
    for _ in series(rd, "COMB.", found):              # LOAD COMBINATIONS
        components = count_of(rd.values(3)[2])
        rd.record(8)
        rd.record(1)
        rd.record(25)
        rd.record(1)
        rd.skip(components, 2)
    try:
        found["rows"] = arrangement(rd, opts[1])
        found["diameter"] = largest_diameter(rd)
    except EOFError:
        pass
    return found


def arrangement(rd, dim):
    """Reads on from the distributed-load sets through the pile arrangement
    and returns its rows, each a dict of the number of piles (1 in 3-D) and
    the head coordinates X, Y, Z as the file gives them (ft or m; Z 0 in
    2-D); an empty list when the analysis type has no rows."""
    rd.whole_line()                                  # DISTRIBUTED LOAD SETS
    for _ in range(max(0, count_of(rd.values(1)[0]))):
        rd.skip(count_of(rd.values(1)[0]), 2)
    rd.whole_line()                                  # ARRANGEMENT OF PILE GROUPS
    rows = []
    if dim in (2, 3):
        sizes = (7, 5, 4) if dim == 2 else (10, 7, 7)
        for _ in range(max(0, count_of(rd.values(1)[0]))):
            first = rd.values(sizes[0])
            rd.record(sizes[1])
            head = [v.number() if v is not None else 0.0 for v in rd.values(sizes[2])]
            rows.append({"piles": count_of(first[1]) if dim == 2 else 1,
                         "x": head[0], "y": head[1], "z": head[2] if dim == 3 else 0.0})
    return rows


def largest_diameter(rd):
    """Reads on from the pile properties to the cross sections and returns
    the largest diameter (value 1, and value 19 at the bottom of a tapered
    section) of the sections the property sets use."""
    rd.whole_line()                                  # PILE GEOMETRY AND PROPERTIES
    used = set()
    for _ in range(max(0, count_of(rd.values(1)[0]))):
        sections = count_of(rd.values(2)[1])
        rd.record(3)
        for _ in range(max(0, sections)):
            used.add(count_of(rd.values(3)[2]))
    rd.whole_line()                                  # PILE CROSS SECTIONS
    widths = {}
    for k in range(1, max(0, count_of(rd.values(1)[0])) + 1):
        nonlinear = count_of(rd.values(4)[3])
        rd.record(1)                                 # name
        if nonlinear == 0:
            top = rd.values(8)[0]
            taper = count_of(rd.values(11)[10])
            sizes = [top.number() if top else 0.0]
            if taper != 0:
                bottom = rd.values(8)[0]
                sizes.append(bottom.number() if bottom else 0.0)
                rd.record(10)
            rd.record(5)
            rd.record(1)
        else:
            top = rd.values(8)[0]
            sizes = [top.number() if top else 0.0]
            rd.record(11)
            rd.record(10)
            rd.record(1)
            rd.skip(count_of(rd.values(11)[4]), 2)   # bars
            rd.record(10)
            rd.skip(count_of(rd.values(10)[4]), 2)   # strands
            rd.skip(count_of(rd.values(5)[0]), 1)    # extra list
            rd.record(11)
        widths[k] = max(sizes)
    chosen = [widths[k] for k in used if k in widths] or list(widths.values())
    return max(chosen) if chosen else None
