/*
 * Prints stiffness matrices with their unit rows, writes them to the plot file, and reads a
 * numeric work file back into records. The report rows convert the force part of each term for
 * printing, while the plot block keeps the values as computed. Reading back closes and reopens the
 * unit, and a failure is reported through the status and the error detail together with an empty
 * list.
 */
#include "stiffness/stiffness_tables.h"

#include <algorithm>
#include <cstdlib>

#include "core/record_reader.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/state.h"
#include "model/units.h"
#include "torva/run_status.h"

namespace torva {

const std::string& stiffness_force_text() { return UNIT_LABELS.OUT_FORCE_SHORT; }
const std::string& stiffness_length_text() { return UNIT_LABELS.LENGTH_SHORT; }

void write_stiffness_unit_rows(int unit, int nd) {
  const std::string& f = stiffness_force_text();
  const std::string& l = stiffness_length_text();
  const std::string& per = UNIT_LABELS.PER_SIGN;
  const std::string& dash = UNIT_LABELS.TIMES_SIGN;
  const std::string& rad = UNIT_LABELS.RADIANS;
  if (nd == 3)
    UNIT_TABLE.write(unit, "(2X,'  DOF',3(I11,4X))", {1, 2, 3});
  else
    UNIT_TABLE.write(unit, "(2X,'  DOF',6(I11,4X))", {1, 2, 3, 4, 5, 6});
  const int translations = nd == 3 ? 2 : 3;
  for (int i = 1; i <= nd; ++i) {
    if (nd == 3 && i <= translations) {
      // Force rows divide by the movement of the column: a length for translations, radians for
      // the rotation.
      UNIT_TABLE.write(unit, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3)", {i, f, per, l, f, per, l, f, per, rad});
    } else if (nd == 3) {
      // In a moment row the length cancels in the translation columns (force times length over
      // length), which leaves a plain force there.
      UNIT_TABLE.write(unit, "(2X,I5,3X,6X,A3,12X,A3,8X,A3,A1,A2,A1,A3)", {i, f, f, f, dash, l, per, rad});
    } else if (i <= translations) {
      UNIT_TABLE.write(unit, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3,8X,A3,A1,A3,8X,A3,A1,A3)",
                       {i, f, per, l, f, per, l, f, per, l, f, per, rad, f, per, rad, f, per, rad});
    } else {
      UNIT_TABLE.write(unit, "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)",
                       {i, f, f, f, f, dash, l, per, rad, f, dash, l, per, rad, f, dash, l, per, rad});
    }
  }
}

void write_stiffness_rows(int unit, int nd, const Mat6& k) {
  if (nd == 3)
    UNIT_TABLE.write(unit, "(2X,'  DOF',3(I11,4X))", {1, 2, 3});
  else
    UNIT_TABLE.write(unit, "(2X,'  DOF',6(I11,4X))", {1, 2, 3, 4, 5, 6});
  for (int i = 1; i <= nd; ++i) {
    WRITE_BLANKS(unit, 2);
    WRITE_INT_FIELD(unit, 5, i);
    for (int j = 1; j <= nd; ++j) WRITE_REAL_FIELD(unit, 15, 5, CONVERT_FORCE_OUT(k(i, j)));
    END_REPORT_LINE(unit);
  }
}

void write_stiffness_plot_block(int nd, const Mat6& k) {
  const int u = RESULTS_PLOT_FILE;
  const auto value = [u](double x) {
    WRITE_REAL_FIELD(u, 18, 8, x);
    WRITE_BLANKS(u, 4);
  };
  // The same width as the row prefix below, 5 + 5 + 2 from the format and 2 blanks, so the
  // diagonal terms stand above the matrix columns.
  WRITE_BLANKS(u, 12 + 2);
  for (int i = 1; i <= nd; ++i) value(k(i, i));
  END_REPORT_LINE(u);
  for (int i = 1; i <= nd; ++i) {
    UNIT_TABLE.write(u, "(5X,I5,2X,$)", {i});
    WRITE_BLANKS(u, 2);
    for (int j = 1; j <= nd; ++j) value(k(i, j));
    END_REPORT_LINE(u);
  }
}

std::vector<ScratchRecord> read_scratch_records(int unit, int reals, int count, int& status) {
  std::vector<ScratchRecord> out;
  // Closed first, so that everything written to the unit is on the file before it is opened for
  // reading.
  UNIT_TABLE.close(unit);
  const std::string name = FILE_NAMES.of_unit(unit);
  // Drops the records read so far, so a caller gets no partial list from a damaged file. The text
  // passed in must begin with the quote that closes the file name.
  const auto fail = [&](const std::string& what) {
    status = STATUS_ESTIMATION_WORK_FILE_UNREADABLE;
    RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(unit)) + ": \"" + name + what;
    out.clear();
  };
  std::string why;
  if (!UNIT_TABLE.open_read(unit, name, &why)) {
    fail("\" cannot be read back: " + why);
    return out;
  }
  RecordReader* in = UNIT_TABLE.reader(unit);
  std::string line;
  // A file that ends before `count` records gives a shorter list and leaves the status alone, so
  // the length of the list tells how many were found.
  for (int k = 0; k < count && in != nullptr && in->read_text(256, line); ++k) {
    // One record, never running on to the next: the integer, then the reals
    // the record holds (at most `reals`).
    ScratchRecord r;
    const char* p = line.c_str();
    char* end = nullptr;
    const long number = std::strtol(p, &end, 10);
    if (end == p) {
      fail("\", line " + std::to_string(k + 1) + ": the record does not start with its number");
      break;
    }
    r.number = static_cast<int>(number);
    p = end;
    bool damaged = false;
    for (int i = 0; i < reals && i < 7; ++i) {
      const double v = std::strtod(p, &end);
      // With three reals asked for, "3 1.5 2.5" gives number 3 and two values, and the blank rest
      // is accepted; "3 1.5 x" is damaged because the x remains. Text after the last value asked
      // for is not examined.
      if (end == p) {
        // A record may hold fewer values (the second record of a freedom),
        // but what follows its last value is blank.
        damaged = std::any_of(p, line.c_str() + line.size(), [](char ch) { return ch != ' ' && ch != '\t'; });
        break;
      }
      r.values[i] = v;
      p = end;
    }
    if (damaged) {
      fail("\", line " + std::to_string(k + 1) + ": a value of the record does not read");
      break;
    }
    out.push_back(r);
  }
  // Also reached after a damaged record, since those cases only break out of the loop.
  UNIT_TABLE.close(unit);
  return out;
}

}  // namespace torva
