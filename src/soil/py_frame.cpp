/*
 * Turns the global control tables into the values the node walk works with, and writes the printed
 * and plotted forms of a curve. The walk takes one snapshot from py_call_words and passes it to
 * the multiplier and deflection helpers, while the point count is read afresh from
 * PY_CURVE_OUTPUT. In print mode the depth record goes out before the point rows.
 */
#include "soil/py_frame.h"

#include <cmath>

#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/case_control.h"
#include "model/line_writers.h"
#include "model/units.h"

namespace torva {

int py_loading_type() { return CASE_CONTROL.LOADING_TYPE; }

PyCallWords py_call_words() {
  PyCallWords w;
  w.stage = RUN_CONTROL.PY_CURVE_STAGE;
  w.print = RUN_CONTROL.PY_PRINT_FLAG == 1;
  // Plot mode needs print mode: with PY_PRINT_FLAG 0 and PY_PLOT_FLAG 1 both words are false.
  w.plot = w.print && RUN_CONTROL.PY_PLOT_FLAG == 1;
  w.cap_option = GENERAL_OPTIONS.CAP_OPTION;
  w.loading = py_loading_type();
  w.depth_factors = GENERAL_OPTIONS.DEPTH_FACTOR_SWITCH == 1;
  w.moving = SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT >= 1;
  w.tol = RUN_CONSTANTS.DEFLECTION_TOLERANCE;
  return w;
}

PyDepthFactors py_depth_factors(const PyCallWords& w, int pile, double x) {
  PyDepthFactors f;
  if (!w.depth_factors) return f;
  int set = 0;
  PY_MULTIPLIERS_AT_DEPTH(pile, set, x, f.pd, f.yd);
  f.apply = set > 0;
  // The look-up had pd and yd by reference, so they are put back to 1 when it leaves set at 0.
  if (!f.apply) {
    f.pd = 1.0;
    f.yd = 1.0;
  }
  return f;
}

double py_given_deflection(const PyCallWords& w, int k) {
  if (w.plot) return CURVE_DATA_STATE.PLOT_DEFLECTIONS(k);
  return PY_CURVE_REQUESTS.REQUEST_DEFLECTIONS(k, PY_CURVE_OUTPUT.PY_CURVE_INDEX);
}

int py_curve_point_count() {
  const int n = PY_CURVE_OUTPUT.PY_POINT_COUNT;
  // The walk tests the same 0 to choose default_deflection(k), so both places must agree on its
  // meaning.
  return n == 0 ? PY_DEFAULT_POINT_COUNT : n;
}

void py_print_point_heading() { py_print_point_heading("(/,37X,'Y,',A2,13X,'P,',A3,A1,A2)"); }

void py_print_point_heading(const char* format) {
  const UnitLabels& u = UNIT_LABELS;
  // The labels fill the A fields in order, so a model's layout must take y's length first, then
  // p's force, sign and length.
  UNIT_TABLE.write(ECHO_FILE, format, {u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT});
}

void py_print_point_row(double y_out, double p_out, const char* plot_format) {
  WRITE_BLANKS(ECHO_FILE, 21);
  WRITE_REAL_FIELD(ECHO_FILE, 20, 5, y_out);
  WRITE_REAL_FIELD(ECHO_FILE, 20, 5, CONVERT_FORCE_OUT(p_out));
  END_REPORT_LINE(ECHO_FILE);
  // The plot file gets p_out as passed; only the echo has the converted force.
  UNIT_TABLE.write(PLOT_OUTPUT_FILE, plot_format, {y_out, p_out});
}

void py_print_eq_depth(double zeq) {
  UNIT_TABLE.write(ECHO_FILE, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {CONVERT_LENGTH_OUT(zeq), UNIT_LABELS.OUT_LENGTH_SHORT});
}

void py_print_floor_warning(double es0) {
  UNIT_TABLE.write(ECHO_FILE,
                   "(/,29X,'**** WARNING ****',/,5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM',/,5X,"
                   "'USED A SOIL MODULUS OF ',E12.4)",
                   {es0});
}

void py_write_warning(const char* format, std::initializer_list<int> units) {
  for (int unit : units) PILE_MESSAGES.write(unit, format, {});
}

void py_print_plot_depth(double x) { UNIT_TABLE.write_list(PLOT_OUTPUT_FILE, {x}); }

}  // namespace torva
