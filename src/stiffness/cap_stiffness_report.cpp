/*
 * Turns the flexibility columns in the point results work file into pile cap stiffness matrices,
 * level by level, and prints them. WRITE_CAP_STIFFNESS reads the records of all freedoms once,
 * prints the unit rows, then has level_stiffness assemble and invert the matrix of each level and
 * hands the result to the 3- or 6-freedom writer. The unit rows and the matrix writers branch on
 * the same diagonal switch and have to stay in step.
 */
#include "stiffness/cap_stiffness_report.h"

#include <string>
#include <vector>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/small_algebra.h"
#include "model/units.h"
#include "stiffness/stiffness_tables.h"

namespace torva {

namespace {

// The units of the 3-freedom report: the full matrix or its diagonal.
void units_3(int u, bool uncoupled) {
  const std::string& f = stiffness_force_text();
  const std::string& l = stiffness_length_text();
  const std::string& per = UNIT_LABELS.PER_SIGN;
  const std::string& dash = UNIT_LABELS.TIMES_SIGN;
  const std::string& rad = UNIT_LABELS.RADIANS;
  // On the diagonal K11 and K22 are force per length and K33 is moment per radian, so just the
  // third unit carries the extra length.
  if (uncoupled) {
    UNIT_TABLE.write(u, "(5X,'     ',3X,3(7X,'K',I1,I1,8X))", {1, 1, 2, 2, 3, 3});
    UNIT_TABLE.write(u, "(18X,A3,A1,A2,12X,A3,A1,A2,10X,A3,A1,A2,A1,A3)", {f, per, l, f, per, l, f, dash, l, per, rad});
    return;
  }
  UNIT_TABLE.write(u, "(5X,' DOF ',4X,3(I9,9X))", {1, 2, 3});
  for (int i = 1; i <= 2; ++i)
    UNIT_TABLE.write(u, "(5X,I5,4X,4X,A3,A1,A2,12X,A3,A1,A2,13X,A3,A1,A3)", {i, f, per, l, f, per, l, f, per, rad});
  // Row 3 is a moment: divided by a displacement, force times length over length leaves plain
  // force, and the rotation column alone keeps force times length per radian.
  UNIT_TABLE.write(u, "(5X,I5,4X,6X,A3,15X,A3,11X,A3,A1,A2,A1,A3)", {3, f, f, f, dash, l, per, rad});
}

// The units of the 6-freedom report.
void units_6(int u, bool uncoupled) {
  if (!uncoupled) {
    write_stiffness_unit_rows(u, 6);
    return;
  }
  const std::string& f = stiffness_force_text();
  const std::string& l = stiffness_length_text();
  const std::string& per = UNIT_LABELS.PER_SIGN;
  const std::string& dash = UNIT_LABELS.TIMES_SIGN;
  const std::string& rad = UNIT_LABELS.RADIANS;
  UNIT_TABLE.write(u, "(2X,5X,6(9X,'K',I1,I1,3X))", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
  UNIT_TABLE.write(u, "(11X,3X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,7X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)",
                   {f, per, l, f, per, l, f, per, l, f, dash, l, per, rad, f, dash, l, per, rad, f, dash, l, per, rad});
}

// The matrix of one level on `u`, converted for printing.
void matrix_3(int u, bool uncoupled, const Mat6& k) {
  const auto value = [u](double x) {
    // A value takes 14 + 4 = 18 columns, the pitch of the headings' 3(I9,9X) and
    // 3(7X,'K',I1,I1,8X). Only the force unit is converted here, so the caller passes values in
    // the engine's force unit.
    WRITE_REAL_FIELD(u, 14, 5, CONVERT_FORCE_OUT(x));
    WRITE_BLANKS(u, 4);
  };
  if (uncoupled) {
    UNIT_TABLE.write(u, "(5X,'     ',3X,3(7X,'K',I1,I1,8X))", {1, 1, 2, 2, 3, 3});
    UNIT_TABLE.write(u, "(5X,5X,2X,$)", {});
    WRITE_BLANKS(u, 12);
    for (int i = 1; i <= 3; ++i) value(k(i, i));
    END_REPORT_LINE(u);
    return;
  }
  UNIT_TABLE.write(u, "(5X,' DOF ',4X,3(I9,9X))", {1, 2, 3});
  for (int i = 1; i <= 3; ++i) {
    UNIT_TABLE.write(u, "(5X,I5,2X,$)", {i});
    WRITE_BLANKS(u, 2);
    for (int j = 1; j <= 3; ++j) value(k(i, j));
    END_REPORT_LINE(u);
  }
}

void matrix_6(int u, bool uncoupled, const Mat6& k) {
  if (!uncoupled) {
    write_stiffness_rows(u, 6, k);
    return;
  }
  UNIT_TABLE.write(u, "(2X,5X,6(9X,'K',I1,I1,3X))", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
  WRITE_BLANKS(u, 7);
  for (int i = 1; i <= 6; ++i) WRITE_REAL_FIELD(u, 15, 5, CONVERT_FORCE_OUT(k(i, i)));
  END_REPORT_LINE(u);
}

// The warning naming the freedoms that were not estimated at the level.
void not_estimated_warning(int nd, const FArray<int, 6>& flagged) {
  std::string list;
  // The last flagged freedom is found first because it gets a blank where the others get a comma:
  // freedoms 2 and 5 give 'K22, K55'. A label has one digit per index, enough for nd up to 6.
  int last = 0;
  for (int d = 1; d <= nd; ++d)
    if (flagged(d) != 0) last = d;
  for (int d = 1; d <= nd; ++d) {
    if (flagged(d) == 0) continue;
    const char label[6] = {'K', static_cast<char>('0' + d), static_cast<char>('0' + d), d == last ? ' ' : ',', ' ',
                           '\0'};
    list.append(label);
  }
  for (int u : {SUMMARY_FILE, RESULTS_FILE}) {
    UNIT_TABLE.write(u, "(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',A)", {list});
    UNIT_TABLE.write(u,
                     "(5X,'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP ',"
                     "'OR APPLIED FORCE AT CAP IS ZERO',/,5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)",
                     {});
  }
}

}  // namespace

bool level_stiffness(const ScratchRecord* records, int count, int n, int ndof, int k, bool uncoupled,
                     FArray2<double, 6, 6>& stiffness, FArray<int, 6>& flagged) {
  Mat6 g;
  flagged.clear();
  for (int d = 1; d <= ndof; ++d) {
    // The record of freedom d at level k. One numbered 0 or below (the unit
    // vector of a level that gave no flexibility) or missing is a freedom
    // that was not estimated: its unit vector, flagged.
    const int at = (d - 1) * n + k - 1;
    // Records run freedom after freedom, n to each: with n = 4, freedom 2 at level 3 is index 1 *
    // 4 + 2 = 6.
    double v[6] = {};
    if (at < count && records[at].number > 0) {
      for (int i = 0; i < ndof; ++i) v[i] = records[at].values[i];
    } else {
      v[d - 1] = 1.0;
      flagged(d) = 1;
    }
    // A unit column stays a unit column through the inversion, because G times e_d = e_d also
    // gives the inverse times e_d = e_d. A freedom not estimated therefore ends with 1.0 on its
    // diagonal even in a coupled matrix.
    if (uncoupled)
      g(d, d) = v[d - 1];
    else
      for (int i = 1; i <= ndof; ++i) g(i, d) = v[i - 1];
  }
  int singular = 0;
  INVERT_MATRIX(g, ndof, singular);
  stiffness.clear();
  // A singular matrix leaves stiffness cleared, but flagged is already filled in.
  if (singular != 0) return false;
  for (int j = 1; j <= ndof; ++j)
    for (int i = 1; i <= ndof; ++i) stiffness(i, j) = g(i, j);
  return true;
}

void WRITE_CAP_STIFFNESS(int report_switch, int uncoupled, int n, int ndof, int /*rows*/,
                         const FArray<double, MAX_STIFFNESS_LEVELS>& levels, int& status) {
  if (report_switch != 1) return;
  const bool six = ndof != 3;
  // Any ndof but 3 is handled as 6, and nd also sets the values per record, so it has to agree
  // with how the records were written.
  const int nd = six ? 6 : 3;
  const bool diagonal = uncoupled == 1;
  const int levels_read = n > 0 ? n : 0;
  const std::vector<ScratchRecord> records =
      read_scratch_records(POINT_RESULTS_SCRATCH, nd, nd * levels_read, status);
  if (status != 0) return;
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  write_to({RESULTS_PLOT_FILE, RUNTIME_FILE}, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  UNIT_TABLE.flush(RUNTIME_FILE);
  for (int u : {RESULTS_FILE, SUMMARY_FILE}) {
    UNIT_TABLE.write(u, "(/,4X,'UNITS')", {});
    if (six)
      units_6(u, diagonal);
    else
      units_3(u, diagonal);
  }
  // The loop stops at MAX_STIFFNESS_LEVELS, the extent of levels, while n itself is passed on
  // unclipped because it is the stride between the freedoms' records.
  for (int k = 1; k <= n && k <= MAX_STIFFNESS_LEVELS; ++k) {
    Mat6 stiffness;
    FArray<int, 6> flagged;
    const bool regular =
        level_stiffness(records.data(), static_cast<int>(records.size()), n, nd, k, diagonal, stiffness, flagged);
    write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {k, levels(k)});
    UNIT_TABLE.write(RESULTS_PLOT_FILE, "(4X,'   N:',I5,'  FACTOR :',F10.4)", {k, levels(k)});
    if (!regular) {
      // No stiffness is printed from a matrix the inversion could not finish.
      write_to({RESULTS_FILE, SUMMARY_FILE, RESULTS_PLOT_FILE},
               "(5X,'WARNING : THE FLEXIBILITY MATRIX OF THIS LEVEL IS SINGULAR: NO STIFFNESS')");
      continue;
    }
    if (six) write_stiffness_plot_block(nd, stiffness);
    // The reports print forces in the printed unit, the plot file in the
    // engine's: the placeholder of a freedom not estimated prints as 1.0 in
    // both, so only the printed copy is scaled against the force unit.
    Mat6 printed = stiffness;
    bool any = false;
    for (int d = 1; d <= nd; ++d) {
      if (flagged(d) == 0) continue;
      any = true;
      // The matrix writers scale by CONVERT_FORCE_OUT. With a factor of 0.001 the placeholder
      // prints as 1.0 * 1000 * 0.001 = 1.0; with factors of 0.1 and above it is left as it is.
      if (CONVERT_FORCE_OUT(1.0) < 0.1) printed(d, d) *= 1000.0;
    }
    for (int u : {RESULTS_FILE, SUMMARY_FILE}) {
      if (six)
        matrix_6(u, diagonal, printed);
      else
        matrix_3(u, diagonal, printed);
    }
    if (any) not_estimated_warning(nd, flagged);
    if (!six) write_stiffness_plot_block(nd, stiffness);
  }
}

}  // namespace torva
