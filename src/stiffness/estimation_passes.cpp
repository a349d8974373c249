/*
 * Opens the pass of one cap freedom in a flexibility estimation and decides whether it gets
 * solved. A freedom with no applied force is settled here instead, by notes and records for each
 * level that stand in for the solution.
 */
#include "stiffness/estimation_passes.h"

#include <cmath>

#include "core/unit_table.h"
#include "group/estimation_outputs.h"
#include "model/files.h"
#include "model/line_writers.h"

namespace torva {

void START_ESTIMATION_DOF(int mode, int d, int analysis_type, int n, int ndof, const CapVector& base_load, int& skip) {
  skip = 0;
  if (mode != 2 || d < 1 || d > ndof) return;
  static constexpr const char* kForces[] = {"FORCE X", "FORCE Y", "FORCE Z", "MOMENT X", "MOMENT Y", "MOMENT Z"};
  // In 2-D the third freedom is the rotation about Z, so d = 3 must read MOMENT Z and not FORCE Z.
  const char* force = (analysis_type == 2 && d == 3) ? kForces[5] : kForces[d - 1];
  for (int u : {RESULTS_FILE, SUMMARY_FILE}) {
    UNIT_TABLE.write_record(u, "");
    UNIT_TABLE.write(u, "(5X,'DOF   : ',I1,' (',A,')')", {d, force});
  }
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(5X,'CAP FLEX., ',I1,', ',A)", {d, force});
  if (std::fabs(base_load(d)) >= sp(1.0e-12f)) return;

  write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,'             DOF NOT CONSIDERED',' SINCE APPLIED FORCE AT CAP IS ZERO')");
  for (int k = 1; k <= n; ++k) {
    UNIT_TABLE.write(SOLUTION_STATUS_FILE, "(6X,'DOF : ',I5,' POINT : ',I5)", {d, k});
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO");
  }
  // The unit vector of the freedom at every level: the cap stiffness report
  // reads it as a freedom that was not estimated.
  for (int k = 1; k <= n; ++k) {
    write_unit_vector_record(k, d, ndof);
    // The negative level number marks the plot row as unsolved, and its single value is 0.0.
    UNIT_TABLE.write(RESULTS_PLOT_FILE, "(5X,I5,2X,$)", {-k});
    WRITE_BLANKS(RESULTS_PLOT_FILE, 2);
    WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, 0.0);
    END_REPORT_LINE(RESULTS_PLOT_FILE);
  }
  skip = 1;
}

}  // namespace torva
