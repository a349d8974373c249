/*
 * Prints the heading of a stiffness estimation and the load and displacement lines of its points,
 * and works out the next load factor when the estimation iterates towards a target deflection.
 * NEXT_TARGET_FACTOR takes the trials from the shared STIFFNESS_ESTIMATION_STATE, sorts them in
 * place and leaves the new factor there, while the printing functions get the point's values as
 * arguments. Several report lines are put together from partial writes, which END_REPORT_LINE must
 * close before the next line starts on that unit.
 */
#include "stiffness/point_estimation.h"

#include <cmath>
#include <initializer_list>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/units.h"
#include "stiffness/stiffness_tables.h"

namespace torva {

namespace {

// The LOAD and DISP unit rows of the heading.
void write_load_disp_units(int unit, bool three_d) {
  const std::string& f = stiffness_force_text();
  const std::string& l = stiffness_length_text();
  const std::string& dash = UNIT_LABELS.TIMES_SIGN;
  const std::string& rad = UNIT_LABELS.RADIANS;
  if (three_d) {
    // A moment column takes three texts (force, sign, length), so the six columns need twelve list
    // entries; the 2-D row, with two forces and one moment, needs five.
    UNIT_TABLE.write(unit, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X)",
                     {f, f, f, f, dash, l, f, dash, l, f, dash, l});
    UNIT_TABLE.write(unit, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A2,7X,6X,A3,6X,6X,A3,6X,6X,A3,6X)",
                     {l, l, l, rad, rad, rad});
  } else {
    UNIT_TABLE.write(unit, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X)", {f, f, f, dash, l});
    UNIT_TABLE.write(unit, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A3,6X)", {l, l, rad});
  }
}

// The nc values of a vector on the plot file, unconverted.
void plot_vector(int nc, const CapVector& v) {
  const int u = RESULTS_PLOT_FILE;
  WRITE_BLANKS(u, 7);
  for (int i = 1; i <= nc; ++i) {
    WRITE_REAL_FIELD(u, 18, 8, v(i));
    WRITE_BLANKS(u, 5);
  }
  END_REPORT_LINE(u);
}

// " LOAD" or " DISP" and the nc values, forces converted for printing.
void report_vector(int unit, const char* title, int nc, const CapVector& v, bool forces) {
  UNIT_TABLE.write(unit, title, {});
  // Moment components go through the same force conversion as the forces; their length part is not
  // converted.
  for (int i = 1; i <= nc; ++i) WRITE_REAL_FIELD(unit, 15, 5, forces ? CONVERT_FORCE_OUT(v(i)) : v(i));
  END_REPORT_LINE(unit);
}

}  // namespace

void WRITE_ESTIMATION_HEADER(int method, int analysis_type) {
  const bool three_d = analysis_type != 2;
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  write_to({RESULTS_PLOT_FILE}, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  write_to({RUNTIME_FILE}, "(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  UNIT_TABLE.flush(RUNTIME_FILE);
  write_to({RESULTS_FILE, SUMMARY_FILE},
           method == 0 ? "(5X,'- BASED ON TOTAL APPLIED LOAD  ')" : "(5X,'- BASED ON TARGET DEFLECTION   ')");
  UNIT_TABLE.write(RESULTS_FILE, "(/,4X,'UNITS, LOAD AND DISP')", {});
  write_load_disp_units(RESULTS_FILE, three_d);
  write_load_disp_units(SUMMARY_FILE, three_d);
  for (int u : {RESULTS_FILE, SUMMARY_FILE}) {
    UNIT_TABLE.write(u, "(/,4X,'UNITS, STIFFNESS')", {});
    write_stiffness_unit_rows(u, three_d ? 6 : 3);
  }
}

bool NEXT_TARGET_FACTOR() {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const int n = est.TARGET_HISTORY_COUNT;
  if (n == 0) {
    est.ESTIMATION_FACTOR = 0.0;
    return true;
  }
  if (n < 2 || n > MAX_TARGET_HISTORY) return false;
  auto& d = est.TARGET_DISP_HISTORY;
  auto& f = est.TARGET_FACTOR_HISTORY;
  // The newest pair to its place in ascending factor order.
  for (int k = 1; k <= n - 1; ++k) {
    // The insertion relies on the first n - 1 trials being in order already. With factors 0, 1, 2
    // and a newest 1.5, k stops at 3, the 2 moves to place 4 and 1.5 takes place 3, each
    // displacement moving with its factor. A newest factor equal to an older one stays behind it.
    if (f(k) > f(n)) {
      const double dn = d(n), fn = f(n);
      for (int j = n; j > k; --j) {
        d(j) = d(j - 1);
        f(j) = f(j - 1);
      }
      d(k) = dn;
      f(k) = fn;
      break;
    }
  }
  // The bracket is searched along the direction the displacement grows in
  // with the factor: a target in the negative direction (a cap pushed the
  // other way) is bracketed like its mirror image.
  const double s = d(n) >= d(1) ? 1.0 : -1.0;
  const double t = est.TARGET_DEFLECTION;
  int hi = 2;
  // A target at or before the first trial extrapolates through the first two trials, one at or
  // beyond the last through the last two.
  if (s * d(1) >= s * t) {
    hi = 2;
  } else if (s * t >= s * d(n)) {
    hi = n;
  } else {
    // Stops at the first trial that reaches the target. Displacements 0, 2, 6 at factors 0, 1, 2
    // with target 4 give hi = 3 and the factor 1 + (4 - 2) * 1 / 4 = 1.5; with all displacements
    // and the target negated, s = -1 leads to the same pair and factor.
    for (hi = 2; hi < n && s * d(hi) < s * t; ++hi) {
    }
  }
  const int lo = hi - 1;
  // Equal displacements would make the divisor below zero. The history stays sorted even when the
  // function returns false from here on.
  if (d(hi) == d(lo)) return false;
  const double factor = f(lo) + (t - d(lo)) * (f(hi) - f(lo)) / (d(hi) - d(lo));
  if (!std::isfinite(factor)) return false;
  est.ESTIMATION_FACTOR = factor;
  return true;
}

void WRITE_TARGET_DEFLECTION(int unit, int n, int analysis_type, double computed, double target,
                             const FArray<double, MAX_STIFFNESS_LEVELS>& levels) {
  // The entries after the n point factors describe the target: n + 1 is nonzero when there is one,
  // n + 2 holds its freedom number. The size test comes first so that neither read runs past the
  // list.
  if (n + 2 > MAX_STIFFNESS_LEVELS || levels(n + 1) == 0.0) return;
  const bool three_d = analysis_type != 2;
  const int t = static_cast<int>(levels(n + 2));
  static constexpr const char* kNames[] = {"  DISPLACEMENT X,", "  DISPLACEMENT Y,", "  DISPLACEMENT Z,",
                                           "      ROTATION X,", "      ROTATION Y,", "      ROTATION Z,"};
  const std::string& l = stiffness_length_text();
  // Freedom 3 is Z displacement in 3-D but the rotation in 2-D, where it takes the ROTATION Z name
  // and no length unit.
  const bool translation = t == 1 || t == 2 || (t == 3 && three_d);
  if (t >= 1 && t <= 6) {
    const char* name = (t == 3 && !three_d) ? kNames[5] : kNames[t - 1];
    UNIT_TABLE.write(unit, "(5X,A,$)", {name});
    WRITE_TEXT_RAW(unit, "  TARGET =");
    WRITE_REAL_FIELD(unit, 13, 5, target);
    if (translation) WRITE_TEXT_RAW(unit, " " + l);
  }
  WRITE_TEXT_RAW(unit, " , COMPUTED =");
  WRITE_REAL_FIELD(unit, 13, 5, computed);
  if (t < 3 || (t == 3 && three_d)) WRITE_TEXT_RAW(unit, " " + l);
  END_REPORT_LINE(unit);
}

void WRITE_POINT_LOAD_DISP(int n, int analysis_type, int point, double factor, double computed, double target,
                           const FArray<double, MAX_STIFFNESS_LEVELS>& levels, const CapVector& load,
                           const CapVector& displacement) {
  const int nc = analysis_type == 2 ? 3 : 6;
  UNIT_TABLE.write(SUMMARY_FILE, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {point, factor});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)", {point, factor});
  for (int u : {RESULTS_FILE, SUMMARY_FILE}) WRITE_TARGET_DEFLECTION(u, n, analysis_type, computed, target, levels);
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')", {});
  plot_vector(nc, load);
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')", {});
  plot_vector(nc, displacement);
  for (int u : {RESULTS_FILE, SUMMARY_FILE}) {
    report_vector(u, "(2X,' LOAD',$)", nc, load, true);
    report_vector(u, "(2X,' DISP',$)", nc, displacement, false);
  }
}

}  // namespace torva
