#include "reports/pile_top_summary.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/parallel_items.h"
#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/line_writers.h"

namespace torva {

namespace {

// The work-file records of one pile group: R1 to R4 the pile-top values
// (displacements and forces in cap axes, then in pile axes), R5 and R6 the
// minima along the pile and their locations, R7 and R8 the maxima.
constexpr int kRecordsPerPile = 8;

// What one table reads and prints.
struct TableShape {
  int s = 1;
  int q = 1;
  bool three_d = false;
  int record = 1;  // the record of the values (R1 .. R8)
  int n = 0;       // values read per pile group
  int first = 1;   // first value printed (s = 1 or 2)
  bool along_piles() const { return s == 3; }
};

TableShape shape_of(int s, int q, bool three_d) {
  TableShape t;
  t.s = s;
  t.q = q;
  t.three_d = three_d;
  if (s == 3) {
    t.record = q == 1 ? 5 : 7;
    t.n = PROFILE_COLUMNS;
    return t;
  }
  t.record = (s == 1 ? 1 : 3) + (q == 1 ? 0 : 1);
  if (q == 3) {
    t.n = 7;
    t.first = 7;
  } else {
    t.n = three_d ? 6 : (q == 1 ? 3 : 4);
  }
  return t;
}

// ----------------------------------------------------------------- headings

// The column heading of a pile-top table; `wide` the summary file's form
// (first-column label and underline), otherwise the work file's (blanks).
void pile_top_heading(int unit, const TableShape& t, bool wide) {
  const UnitLabels& u = UNIT_LABELS;
  const std::string& l = u.LENGTH_SHORT;
  const std::string& r = u.RADIANS;
  const std::string& f = u.OUT_FORCE_SHORT;
  const std::string& x = u.TIMES_SIGN;
  const bool global = t.s == 1;
  std::string fmt;
  if (t.three_d) {
    const bool twelve = t.q == 2 && !global;  // the local reactions have a narrower first label
    fmt = wide ? (twelve ? "(/,5X,' PILE GROUP '," : "(/,5X,' PILE GROUP  ',")
               : (twelve ? "(5X,'            '," : "(5X,'             ',");
    if (t.q == 1)
      fmt += global ? "' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',A3,3X,'ROT. Z,',A3,2X"
                    : "' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,3X,'ROT. z,',A3,2X";
    else
      fmt += global ? "' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,1X,'MOM X,',A3,A1,A2,1X,'MOM Y,',A3,A1,A2,1X,"
                      "'MOM Z,',A3,A1,A2"
                    : "'  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,1X,'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,A2,1X,"
                      "'MOM z,',A3,A1,A2";
    fmt += wide ? ",/,6X,'**********',6(2X,'***********'))" : ",/,6X,'          ',6(2X,'***********'))";
    if (t.q == 1)
      UNIT_TABLE.write(unit, fmt, {l, l, l, r, r, r});
    else
      UNIT_TABLE.write(unit, fmt, {f, f, f, f, x, l, f, x, l, f, x, l});
    return;
  }
  fmt = wide ? "(/,6X,' PILE GROUP '," : "(6X,'            ',";
  const std::string first = wide ? "'**********'" : "'          '";
  if (t.q == 1) {
    fmt += global ? "' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'ROT. Z,',A3,2X"
                  : "' DISP. x,',A2,3X,'DISP. y,',A2,3X,'ROT. z,',A3,2X";
    fmt += ",/,7X," + first + ",3(2X,'***********'))";
    UNIT_TABLE.write(unit, fmt, {l, l, r});
  } else {
    fmt += global ? "' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'MOM Z,',A3,A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1"
                  : "'  AXIAL,',A3,3X,'LAT. y,',A3,3X,'MOM z,',A3,A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1";
    fmt += ",/,7X," + first +
           ",2X,'***********',2X,'***********',2X,'************',2X,'****************')";
    UNIT_TABLE.write(unit, fmt, {f, f, f, x, l, f, u.PER_SIGN, l, u.POWER_SIGN, u.DIGIT_TWO});
  }
}

void table_headings(const TableShape& t, const ColumnMask& mask) {
  const UnitLabels& u = UNIT_LABELS;
  const char* axes = t.s == 1 ? "GLOBAL" : "LOCAL";
  if (t.along_piles()) {
    UNIT_TABLE.write(SUMMARY_FILE,
                     t.q == 1 ? "(/,7X,'* MINIMUM VALUES AND LOCATIONS *')" : "(/,7X,'* MAXIMUM VALUES AND LOCATIONS *')",
                     {});
    WRITE_COLUMN_HEADINGS(1, mask);
    if (t.q == 1) WRITE_COLUMN_HEADINGS(2, mask);
    return;
  }
  if (t.q == 3) {
    UNIT_TABLE.write(SUMMARY_FILE,
                     "(/,5X,' PILE GROUP ',2X,'STRESS,',A3,A1,A2,A2,A1,/,6X,'**********',2X,'****************')",
                     {u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT, u.POWER_SIGN, u.DIGIT_TWO});
    return;
  }
  if (t.q == 1) {
    UNIT_TABLE.write(SUMMARY_FILE, "(7X,'* PILE TOP DISPLACEMENTS *')", {});
    UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/,7X,'* PILE TOP DISPLACEMENTS, ',A,' *')", {axes});
  } else {
    UNIT_TABLE.write(SUMMARY_FILE, "(/,7X,'* PILE TOP REACTIONS *')", {});
    UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/,7X,'* PILE TOP REACTIONS, ',A,' *')", {axes});
  }
  pile_top_heading(SUMMARY_FILE, t, true);
  pile_top_heading(CASE_SUMMARY_SCRATCH, t, false);
}

// -------------------------------------------------------------------- rows

// One pile group's values as a table reads them from its records.
struct PileRow {
  int pile = 0;
  SummaryValues values;
  SummaryValues places;  // along the piles: the locations
  std::string place_text;  // along the piles: "x(FT)" or its kin
};

void parse_values(const TableShape& t, std::string_view rec, PileRow& row) {
  if (t.along_piles()) {
    row.pile = read_int_field(rec, 1, 9);
    for (int k = 1; k <= PROFILE_COLUMNS; ++k) row.values(k) = read_real_field(rec, 14 + 14 * (k - 1), 12, 5);
  } else if (t.three_d) {
    row.pile = read_int_field(rec, 6, 6);
    for (int k = 1; k <= t.n; ++k) row.values(k) = read_real_field(rec, 16 + 14 * (k - 1), 14, 4);
  } else {
    row.pile = read_int_field(rec, 6, 6);
    for (int k = 1; k <= t.n; ++k) row.values(k) = read_real_field(rec, 18 + 14 * (k - 1), 12, 4);
  }
}

void parse_places(std::string_view rec, PileRow& row) {
  row.place_text = rec.size() >= 10 ? std::string(rec.substr(5, 5)) : std::string(5, ' ');
  row.place_text.resize(5, ' ');
  for (int k = 1; k <= PROFILE_COLUMNS; ++k) row.places(k) = read_real_field(rec, 15 + 14 * (k - 1), 11, 4);
}

void write_row(const TableShape& t, const PileRow& row, const ColumnMask& mask) {
  const int u = SUMMARY_FILE;
  if (t.along_piles()) {
    WRITE_BLANKS(u, 1);
    WRITE_INT_FIELD(u, 8, row.pile);
    WRITE_BLANKS(u, 1);
    for (int c = 1; c <= PROFILE_COLUMNS; ++c)
      if (mask(c) > 0) WRITE_REAL_FIELD(u, 12, 4, row.values(c));
    END_REPORT_LINE(u);
    UNIT_TABLE.write(u, "(5X,A5,$)", {row.place_text});
    for (int c = 1; c <= PROFILE_COLUMNS; ++c)
      if (mask(c) > 0) WRITE_REAL_FIELD(u, 12, 4, row.places(c));
    END_REPORT_LINE(u);
  } else if (t.three_d) {
    WRITE_BLANKS(u, 5);
    WRITE_INT_FIELD(u, 6, row.pile);
    WRITE_BLANKS(u, 5);
    for (int k = t.first; k <= t.n; ++k) WRITE_REAL_FIELD(u, 13, 4, row.values(k));
    END_REPORT_LINE(u);
  } else {
    WRITE_BLANKS(u, 7);
    WRITE_INT_FIELD(u, 6, row.pile);
    WRITE_BLANKS(u, 6);
    for (int k = 1; k <= t.n; ++k) {
      WRITE_REAL_FIELD(u, 11, 4, row.values(k));
      WRITE_BLANKS(u, 2);
    }
    END_REPORT_LINE(u);
  }
}

// ----------------------------------------------------------- closing lines

struct Extremes {
  SummaryValues min, max;
  SummaryPiles pile_of_min, pile_of_max;
};

void pile_numbers(int unit, const char* fmt, const SummaryPiles& piles, int first, int n) {
  std::vector<ff::Item> items;
  for (int k = first; k <= n; ++k) items.emplace_back(piles(k));
  UNIT_TABLE.write(unit, fmt, items);
}

void closing_lines(int unit, const TableShape& t, const Extremes& e, const ColumnMask& mask) {
  if (t.along_piles()) {
    const bool minima = t.q == 1;
    UNIT_TABLE.write(unit, minima ? "(6X,'Min.',$)" : "(6X,'Max.',$)", {});
    for (int c = 1; c <= PROFILE_COLUMNS; ++c)
      if (mask(c) > 0) WRITE_REAL_FIELD(unit, 12, 4, minima ? e.min(c) : e.max(c));
    END_REPORT_LINE(unit);
    UNIT_TABLE.write(unit, "(3X,'Pile N.  ',$)", {});
    for (int c = 1; c <= PROFILE_COLUMNS; ++c) {
      if (mask(c) <= 0) continue;
      WRITE_INT_FIELD(unit, 6, minima ? e.pile_of_min(c) : e.pile_of_max(c));
      WRITE_BLANKS(unit, 6);
    }
    END_REPORT_LINE(unit);
    return;
  }
  for (const bool minima : {true, false}) {
    const SummaryValues& v = minima ? e.min : e.max;
    if (t.three_d) {
      UNIT_TABLE.write(unit, minima ? "(5X,'  MINIMUM  ',$)" : "(5X,'  MAXIMUM  ',$)", {});
      for (int k = t.first; k <= t.n; ++k) WRITE_REAL_FIELD(unit, 13, 4, v(k));
      END_REPORT_LINE(unit);
      pile_numbers(unit, "(5X,'  Pile N. ',4X,6(I6,7X),I7)", minima ? e.pile_of_min : e.pile_of_max, t.first, t.n);
    } else {
      UNIT_TABLE.write(unit, minima ? "(7X,'  MINIMUM ',$)" : "(7X,'  MAXIMUM ',$)", {});
      WRITE_BLANKS(unit, 2);
      for (int k = 1; k <= t.n; ++k) {
        WRITE_REAL_FIELD(unit, 11, 4, v(k));
        WRITE_BLANKS(unit, 2);
      }
      END_REPORT_LINE(unit);
      pile_numbers(unit, "(7X,'  Pile G. ',2X,6(I6,7X),I8)", minima ? e.pile_of_min : e.pile_of_max, 1, t.n);
    }
  }
}

// ------------------------------------------------------------------- table

// The records of the work file the result tables have just written, read
// once for all the tables of a summary: kRecordsPerPile per pile group, for
// the pile groups whose records are all there (`piles`). The records are
// views into the file's text, which the reader holds.
struct WorkRecords {
  RecordReader reader;
  std::vector<std::string_view> records;
  int piles = 0;
  std::string_view of(int pile, int r) const {
    return records[static_cast<std::size_t>((pile - 1) * kRecordsPerPile + r - 1)];
  }
};

void read_work_records(int npiles, WorkRecords& w) {
  const int unit = PILE_RESULTS_SCRATCH;
  UNIT_TABLE.close(unit);
  const std::string path = FILE_NAMES.of_unit(unit);
  std::string why;
  if (path.empty() || !RecordReader::open(path, path, w.reader, why)) return;
  w.records.reserve(static_cast<std::size_t>(std::max(npiles, 0)) * kRecordsPerPile);
  std::string_view rec;
  for (int k = 1; k <= npiles; ++k) {
    for (int r = 1; r <= kRecordsPerPile; ++r) {
      if (!w.reader.read_view(rec)) return;
      w.records.push_back(rec);
    }
    w.piles = k;
  }
}

// One table of the summary. The pile groups' rows are read and formatted side
// by side, each into text of its own, then written and entered into the
// extremes in pile order: the file is that of rows written one by one.
// The rows of one table and their text, room kept from table to table.
struct TableWork {
  std::vector<PileRow> rows;
  std::vector<UnitCapture> text;
  explicit TableWork(int piles) : rows(static_cast<std::size_t>(piles)), text(static_cast<std::size_t>(piles)) {}
};

void write_table(int s, int q, bool three_d, int npiles, const ColumnMask& mask, const WorkRecords& work,
                 TableWork& table) {
  const TableShape t = shape_of(s, q, three_d);
  table_headings(t, mask);

  const int read = work.piles;
  std::vector<PileRow>& rows = table.rows;
  std::vector<UnitCapture>& text = table.text;
  for (UnitCapture& c : text) c.clear();
  parallel_items(pile_loop_team(three_d, read), read, [&](int k) {
    PileRow& row = rows[static_cast<std::size_t>(k - 1)];
    parse_values(t, work.of(k, t.record), row);
    if (t.along_piles()) parse_places(work.of(k, t.record + 1), row);
    UnitTable::Capturing capturing(text[static_cast<std::size_t>(k - 1)]);
    write_row(t, row, mask);
  });
  Extremes e;
  for (int k = 1; k <= read; ++k) {
    UNIT_TABLE.replay(text[static_cast<std::size_t>(k - 1)]);
    UPDATE_EXTREMES_AT_PILE(k, t.n, e.pile_of_min, e.pile_of_max, rows[static_cast<std::size_t>(k - 1)].values, e.min,
                            e.max);
  }
  // The work file is written by the result tables just before; should it
  // still come back short, the table says so instead of printing extremes
  // of piles it never read.
  if (read < npiles) {
    UNIT_TABLE.write(SUMMARY_FILE,
                     "(/,5X,'**** WARNING ****',/,5X,'THE PILE RESULTS WORK FILE ENDS BEFORE PILE GROUP ',I6)",
                     {read + 1});
  }

  UNIT_TABLE.write_record(SUMMARY_FILE, "");
  if (read == 0) return;
  closing_lines(SUMMARY_FILE, t, e, mask);
  if (!(s == 2 && q == 3)) closing_lines(CASE_SUMMARY_SCRATCH, t, e, mask);
}

void write_summary(bool three_d, int npiles, const ColumnMask& mask) {
  WorkRecords work;
  read_work_records(npiles, work);
  TableWork table(work.piles);
  UNIT_TABLE.write(SUMMARY_FILE,
                   "(/,/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,'---------------------------------------',/)",
                   {});
  write_table(1, 1, three_d, npiles, mask, work, table);
  write_table(1, 2, three_d, npiles, mask, work, table);
  UNIT_TABLE.write(SUMMARY_FILE,
                   "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,'---------------------------------------',/)",
                   {});
  write_table(2, 1, three_d, npiles, mask, work, table);
  write_table(2, 2, three_d, npiles, mask, work, table);
  if (three_d) write_table(2, 3, three_d, npiles, mask, work, table);
  write_to({SUMMARY_FILE, CASE_SUMMARY_SCRATCH}, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
  write_table(3, 1, three_d, npiles, mask, work, table);
  write_table(3, 2, three_d, npiles, mask, work, table);
}

// One table alone, from the work file.
void write_single_table(int s, int q, bool three_d, int npiles, const ColumnMask& mask) {
  WorkRecords work;
  read_work_records(npiles, work);
  TableWork table(work.piles);
  write_table(s, q, three_d, npiles, mask, work, table);
}

// The characters of a field without its blanks.
std::string field_text(std::string_view record, int first, int width) {
  std::string s;
  const std::size_t from = static_cast<std::size_t>(first > 1 ? first - 1 : 0);
  for (std::size_t i = from; i < from + static_cast<std::size_t>(width) && i < record.size(); ++i)
    if (record[i] != ' ') s += record[i];
  return s;
}

}  // namespace

void UPDATE_EXTREMES_AT_PILE(int k, int n, SummaryPiles& pile_of_min, SummaryPiles& pile_of_max,
                             const SummaryValues& values, SummaryValues& min, SummaryValues& max) {
  for (int i = 1; i <= n; ++i) {
    if (k == 1) {
      min(i) = max(i) = values(i);
      pile_of_min(i) = pile_of_max(i) = 1;
    }
    if (values(i) > max(i)) {
      max(i) = values(i);
      pile_of_max(i) = k;
    }
    if (values(i) < min(i)) {
      min(i) = values(i);
      pile_of_min(i) = k;
    }
  }
}

double read_real_field(std::string_view record, int first, int width, int decimals) {
  const std::string s = field_text(record, first, width);
  if (s.empty()) return 0.0;
  // Mantissa: sign, digits and at most one point; then the exponent.
  std::size_t i = 0;
  std::string digits;
  if (s[i] == '+' || s[i] == '-') digits += s[i++];
  bool point = false;
  bool any_digit = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits += s[i];
      any_digit = true;
    } else if (s[i] == '.' && !point) {
      digits += s[i];
      point = true;
    } else {
      break;
    }
  }
  long exponent = 0;
  bool ok = any_digit;
  if (ok && i < s.size()) {
    const char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') ++i;
    char* end = nullptr;
    const std::string tail = s.substr(i);
    errno = 0;
    exponent = std::strtol(tail.c_str(), &end, 10);
    ok = !tail.empty() && end != nullptr && *end == '\0' && errno == 0 && (tail[0] != '+' || tail.size() > 1) &&
         (tail[0] != '-' || tail.size() > 1);
  }
  if (!ok) {
    // Not a number the formatter writes for a finite value (NaN, Infinity,
    // asterisks of an overflowing field): what strtod makes of it, else NaN.
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return (end != nullptr && *end == '\0') ? v : std::nan("");
  }
  if (!point) exponent -= decimals;
  const std::string text = digits + "e" + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

int read_int_field(std::string_view record, int first, int width) {
  const std::string s = field_text(record, first, width);
  if (s.empty()) return 0;
  return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

void WRITE_PILE_TOP_TABLE_2D(int s, int q, int npiles, const ColumnMask& mask) {
  write_single_table(s, q, false, npiles, mask);
}
void WRITE_PILE_TOP_TABLE_3D(int s, int q, int npiles, const ColumnMask& mask) {
  write_single_table(s, q, true, npiles, mask);
}
void WRITE_PILE_TOP_SUMMARY_2D(int npiles, const ColumnMask& mask) { write_summary(false, npiles, mask); }
void WRITE_PILE_TOP_SUMMARY_3D(int npiles, const ColumnMask& mask) { write_summary(true, npiles, mask); }

}  // namespace torva
