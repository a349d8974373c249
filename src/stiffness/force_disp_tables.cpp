/*
 * Prints the two tables of one estimation pass from its work file: the applied force with the cap
 * displacements at each point, then the flexibilities. WRITE_FORCE_DISP_TABLES reads all records
 * first and walks through the points twice, once per table. The first table goes to the results
 * file with a matching row in the plot file, the second to the results and summary files. Headings
 * and rows are laid out separately, so a width changed in one must be changed in the other.
 */
#include "stiffness/force_disp_tables.h"

#include <vector>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/units.h"
#include "stiffness/stiffness_tables.h"

namespace torva {

namespace {

// Table 1's heading: the force (or moment) of the pass and the displacements.
void force_heading(bool three_d, bool moment) {
  const std::string& f = stiffness_force_text();
  const std::string& l = stiffness_length_text();
  const std::string& dash = UNIT_LABELS.TIMES_SIGN;
  const std::string& rad = UNIT_LABELS.RADIANS;
  const int u = RESULTS_FILE;
  if (three_d) {
    // This tail closes the parenthesis that the two 3-D formats below open, and its leading slash
    // puts the displacement titles on a second line.
    const std::string second =
        "/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X,'DISP Z,',A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,"
        "1X,5X,'ROT Z,',A3)";
    if (moment)
      UNIT_TABLE.write(u, "(/,5X,'    N',2X,'MOMENT,',A3,A1,A2," + second, {f, dash, l, l, l, l, rad, rad, rad});
    else
      UNIT_TABLE.write(u, "(/,5X,'    N',5X,'FORCE,',A3,1X," + second, {f, l, l, l, rad, rad, rad});
  } else if (moment) {
    UNIT_TABLE.write(u,
                     "(/,5X,'    N',5X,'MOMENT,',A3,A1,A2,3X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,"
                     "'ROTATION Z,',A3)",
                     {f, dash, l, l, l, rad});
  } else {
    UNIT_TABLE.write(u, "(/,5X,'    N',7X,'FORCE,',A3,5X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,'ROTATION Z,',A3)",
                     {f, l, l, rad});
  }
}

// Table 2's titles S<i><d> and their units on `unit`.
void flexibility_heading(int u, bool three_d, int d) {
  const std::string& f = stiffness_force_text();
  const std::string& l = stiffness_length_text();
  const std::string& per = UNIT_LABELS.PER_SIGN;
  const std::string& dash = UNIT_LABELS.TIMES_SIGN;
  const std::string& rad = UNIT_LABELS.RADIANS;
  const bool moment = three_d ? d >= 4 : d >= 3;
  if (three_d)
    UNIT_TABLE.write(u, "(/,5X,'    N',6(9X,A1,I1,I1,3X))",
                     {"S", 1, d, "S", 2, d, "S", 3, d, "S", 4, d, "S", 5, d, "S", 6, d});
  else
    UNIT_TABLE.write(u, "(/,5X,'    N',2X,3(9X,A1,I1,I1,6X))", {"S", 1, d, "S", 2, d, "S", 3, d});
  // A flexibility is displacement over load: under a moment the divisor is length times force, and
  // columns 4 to 6 have radians on top instead of length.
  if (three_d && moment) {
    UNIT_TABLE.write(u,
                     "(1X,'       ',1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A3,A1,A2,A1,"
                     "A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)",
                     {l,   per, l, dash, f, l,   per, l, dash, f, l,   per, l, dash, f,
                      rad, per, l, dash, f, rad, per, l, dash, f, rad, per, l, dash, f});
  } else if (three_d) {
    UNIT_TABLE.write(u,
                     "(1X,'       ',1X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1,A3,2X,6X,"
                     "A3,A1,A3)",
                     {l, per, f, l, per, f, l, per, f, rad, per, f, rad, per, f, rad, per, f});
  } else if (moment) {
    UNIT_TABLE.write(u, "(5X,'     ',5X,4X,A2,A1,A2,A1,A3,9X,A2,A1,A2,A1,A3,8X,A3,A1,A2,A1,A3,8X)",
                     {l, per, l, dash, f, l, per, l, dash, f, rad, per, l, dash, f});
  } else {
    UNIT_TABLE.write(u, "(5X,'     ',5X,5X,A2,A1,A3,7X,5X,A2,A1,A3,7X,4X,A3,A1,A3,7X)",
                     {l, per, f, l, per, f, rad, per, f});
  }
}

// Values in the row layout of the dimension: 3-D width 15 without gaps, 2-D
// width 14 followed by 4 blanks.
void row_values(int u, bool three_d, const double* v, int k, double scale(double)) {
  for (int i = 0; i < k; ++i) {
    WRITE_REAL_FIELD(u, three_d ? 15 : 14, 5, scale(v[i]));
    if (!three_d) WRITE_BLANKS(u, 4);
  }
}
double as_is(double x) { return x; }

// The start of a row: 3-D 5 blanks and the number (I5); 2-D (5X,I5,2X) and 5 blanks.
void row_start(int u, bool three_d, int n) {
  if (three_d) {
    WRITE_BLANKS(u, 5);
    WRITE_INT_FIELD(u, 5, n);
  } else {
    UNIT_TABLE.write(u, "(5X,I5,2X,$)", {n});
    WRITE_BLANKS(u, 5);
  }
}

}  // namespace

void WRITE_FORCE_DISP_TABLES(int mode, int pass_dof, int points, int analysis_type, int ndof, int& open_flag,
                             int& status) {
  if (mode != 2) return;
  const bool three_d = analysis_type != 2;
  const int d = pass_dof;
  // The layout follows analysis_type but the value count follows ndof; the two must agree (type 2
  // with 3, otherwise 6) or the rows will not fit their headings.
  const int k = ndof == 3 ? 3 : 6;
  // Two records per point; a point whose records are missing is shown as one
  // without a solution.
  const std::vector<ScratchRecord> records = read_scratch_records(DOF_RESULTS_SCRATCH, k + 1, 2 * points, status);
  open_flag = 0;
  if (status != 0) return;
  const auto record = [&](int point, int line) {
    const std::size_t at = static_cast<std::size_t>(2 * (point - 1) + line - 1);
    if (at < records.size()) return records[at];
    ScratchRecord missing;
    missing.number = -point;
    return missing;
  };

  force_heading(three_d, three_d ? d >= 4 : d >= 3);
  for (int p = 1; p <= points; ++p) {
    const ScratchRecord r = record(p, 1);
    // The first record of a point holds the force and then k displacements, which is why k + 1
    // values are read per record.
    const double f = r.values[0];
    const double* u = r.values + 1;
    if (r.number <= 0) {
      UNIT_TABLE.write(RESULTS_FILE, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')", {-r.number});
    } else {
      row_start(RESULTS_FILE, three_d, r.number);
      WRITE_REAL_FIELD(RESULTS_FILE, three_d ? 15 : 14, 5, CONVERT_FORCE_OUT(f));
      END_REPORT_LINE(RESULTS_FILE);
      // In 3-D the 10 blanks equal the 5 + 5 columns of row_start, so the displacements on this
      // second line begin under the force.
      WRITE_BLANKS(RESULTS_FILE, three_d ? 10 : 29);
      row_values(RESULTS_FILE, three_d, u, k, as_is);
      END_REPORT_LINE(RESULTS_FILE);
    }
    const int plot = RESULTS_PLOT_FILE;
    // Plot rows are written for unsolved points too, recognisable by a number of 0 or below, and
    // the force stays in the engine's unit.
    UNIT_TABLE.write(plot, "(5X,I5,2X,$)", {r.number});
    WRITE_BLANKS(plot, 2);
    WRITE_REAL_FIELD(plot, 18, 8, f);
    WRITE_BLANKS(plot, 4);
    // The displacement of the pass's own freedom comes right after the force, as a ready
    // load-displacement pair, and appears again among the k values.
    WRITE_REAL_FIELD(plot, 18, 8, d >= 1 && d <= k ? u[d - 1] : 0.0);
    WRITE_BLANKS(plot, 4);
    for (int i = 0; i < k; ++i) {
      WRITE_REAL_FIELD(plot, 18, 8, u[i]);
      WRITE_BLANKS(plot, 4);
    }
    END_REPORT_LINE(plot);
  }

  for (int unit : {RESULTS_FILE, SUMMARY_FILE}) flexibility_heading(unit, three_d, d);
  for (int p = 1; p <= points; ++p) {
    const ScratchRecord first = record(p, 1);
    const ScratchRecord s = record(p, 2);
    for (int unit : {RESULTS_FILE, SUMMARY_FILE}) {
      if (first.number <= 0 || s.number <= 0) {
        UNIT_TABLE.write(unit, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')", {p});
        continue;
      }
      row_start(unit, three_d, p);
      // The force is in the denominator here, hence the inward conversion: where it turns 1
      // printed unit into 1000 engine units, 2.0E-6 per engine unit prints as 2.0E-3.
      row_values(unit, three_d, s.values, k, CONVERT_FORCE_IN);
      END_REPORT_LINE(unit);
    }
  }
}

}  // namespace torva
