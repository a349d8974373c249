// The liquefied-sand p-y curve, soil type code 11: the empirical power law of
// fully liquefied sand, in metric form (p in kN/m, y in mm, depth z and width
// b in m), converted when the run is in English units:
//   Z1 = z + 1,  A = 3E-7 Z1^6.05,  B = 2.80 Z1^0.11,  C = 2.85 Z1^-0.41
//   pm(y) = A (B y)^C
//   Fd = 3.81 ln(b) + 5.6 for b >= 0.3 m, b / 0.3 below
//   p  = Fd min(pm(150 mm), 15 kN/m, pm(y), pm(b / 2))
// The curve takes the true depth (no equivalent depth), has no deflection
// floor (the modulus is p / y at every deflection) and no cap-level reaction.
// In solve mode the curve is read at the deflection divided by the group
// y-multiplier (at the deflection relative to the soil movement when the soil
// moves); a deflection of exactly 0 is read at the first default deflection,
// so that the modulus is the curve's secant there.
#include <algorithm>
#include <cmath>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/soil_lookup.h"
#include "model/units.h"
#include "soil/py_frame.h"

namespace torva {

namespace {

// The 17 default deflections in units of the limit deflection.
constexpr double kFractions[17] = {sp(0.0001f), sp(0.02f), sp(0.04f), sp(0.08f), sp(0.1f), sp(0.15f),
                                   sp(0.2f),    0.25,      sp(0.3f),  sp(0.4f),  0.5,      sp(0.6f),
                                   sp(0.7f),    sp(0.8f),  sp(0.9f),  1.0,       sp(1.1f)};

class LiquefiedSand : public PyModelDefaults<LiquefiedSand> {
 public:
  static constexpr int CURVE_CODE = 11;
  static constexpr bool USES_EQUIVALENT_DEPTH = false;
  static constexpr bool HAS_FLOOR = false;
  static constexpr bool WRITES_CAP_LEVEL_REACTION = false;
  static constexpr bool FRAME_POINT_HEADING = false;
  static constexpr const char* PLOT_ROW_FORMAT = "(7X,1P,2G20.8)";

  // The strength look-ups' values are not used, but a look-up beyond its
  // curve still stops the model.
  bool read_soil(const PyNodeState& n, int& status) {
    SOIL_STRENGTH_AT_DEPTH(n.x, status);
    if (status != 0) return false;
    AVG_STRENGTH_TO_DEPTH(n.x, status);
    gamma_ = AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    return status == 0;
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    english_ = GENERAL_OPTIONS.UNITS_SYSTEM == 1;
    const double zm = english_ ? sp(0.0254f) * n.z : n.z;
    const double bm = english_ ? sp(0.0254f) * n.b : n.b;
    const double z1 = zm + 1.0;
    a_ = sp(3.0e-7f) * std::pow(z1, sp(6.05f));
    b_ = sp(2.80f) * std::pow(z1, sp(0.11f));
    c_ = sp(2.85f) * std::pow(z1, -sp(0.41f));
    const double fd = bm >= sp(0.3f) ? sp(3.81f) * std::log(bm) + sp(5.6f) : bm / sp(0.3f);
    factor_ = (english_ ? sp(5.7143f) : 1.0) * fd;
    p150_ = metric_curve(150.0);
    pu_ = factor_ * std::min({p150_, 15.0, metric_curve(500.0 * bm)});
    y_lim_ = std::min(150.0, std::pow(15.0 / a_, 1.0 / c_) / b_) / 1000.0;
    if (english_) y_lim_ = y_lim_ * 1000.0 / sp(25.4f);
    return true;
  }

  // A trapezoid in pu over the layer's nodes, and the part of the layer below
  // its last node.
  void accumulate_integral(const PyNodeState& n, double& running) {
    const double pu_prev = pu_prev_;
    pu_prev_ = pu_;
    const int first = LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile);
    const int last = LAYER_NODE_RANGE.LAYER_LAST_NODE(n.layer, n.pile);
    if (n.node == first) return;
    running += 0.5 * n.h * (pu_prev + pu_);
    if (n.node == last)
      running += (SOIL_LAYER_TABLE.LAYER_BOTTOM(n.layer) - PILE_NODE_GEOMETRY.NODE_DEPTH(last, n.pile)) * pu_;
  }

  // In solve mode: the deflection over the group y-multiplier (relative to
  // the soil movement, as the frame found it, when the soil moves), and the
  // first default deflection in place of exactly 0.
  double evaluated_deflection(double y, const PyCallWords& w, double yg) const {
    if (!w.solve()) return y;
    if (!(w.stage == 0 && w.moving)) y = y / yg;
    return y == 0.0 ? default_deflection(1) : y;
  }

  double resistance(double y) const {
    const double y_mm = english_ ? sp(25.4f) * y : 1000.0 * y;
    return std::min(pu_, factor_ * std::min({p150_, 15.0, metric_curve(y_mm)}));
  }
  // The secant at the first default deflection (a printed deflection of 0).
  double initial_slope() const { return resistance(default_deflection(1)) / default_deflection(1); }

  double default_deflection(int k) const { return kFractions[k - 1] * y_lim_; }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    UNIT_TABLE.write(ECHO_FILE,
                     "(/,9X,'Depth below ground surface       = ',F12.3,1X,A2,/,9X,'Diameter                         "
                     "= ',F12.3,1X,A2,/,9X,'Gamma Avg                        = ',F12.5,1X,A3,A1,2A2,A1,/,9X,'Pu    "
                     "                           = ',F12.3,1X,A3,A1,A2,/,26X,'         y, ',A2,'            p, ',A3,"
                     "A1,A2,/,30X,'------------       -------------')",
                     {CONVERT_LENGTH_OUT(n.z), u.OUT_LENGTH_SHORT, CONVERT_DIMENSION_OUT(n.b), u.DIMENSION_SHORT,
                      CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(gamma_)), u.OUT_FORCE_SHORT, u.PER_SIGN,
                      u.OUT_LENGTH_SHORT, u.POWER_SIGN, u.DIGIT_THREE, CONVERT_FORCE_OUT(pu_), u.OUT_FORCE_SHORT,
                      u.PER_SIGN, u.LENGTH_SHORT, u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT});
  }

  void print_point_row(double y_out, double p_out) const {
    WRITE_BLANKS(ECHO_FILE, 27);
    WRITE_REAL_FIELD(ECHO_FILE, 14, 5, y_out);
    WRITE_REAL_FIELD(ECHO_FILE, 20, 5, CONVERT_FORCE_OUT(p_out));
    END_REPORT_LINE(ECHO_FILE);
    UNIT_TABLE.write(PLOT_OUTPUT_FILE, PLOT_ROW_FORMAT, {y_out, p_out});
  }

 private:
  // The metric curve at a deflection in millimetres, kN/m.
  double metric_curve(double y_mm) const { return a_ * std::pow(b_ * y_mm, c_); }

  double gamma_ = 0.0, a_ = 0.0, b_ = 0.0, c_ = 0.0, factor_ = 0.0, p150_ = 0.0, pu_ = 0.0, pu_prev_ = 0.0;
  double y_lim_ = 0.0;
  bool english_ = true;
};

}  // namespace

void PY_LIQUEFIED_SAND(const PyModelArgs& a) {
  // A case without load cycles counts one.
  if (load_shared_word(CASE_CONTROL.NO_OF_CYCLES) <= 0.0) store_shared_word(CASE_CONTROL.NO_OF_CYCLES, 1.0);
  LiquefiedSand model;
  run_py_frame(a, model);
}

}  // namespace torva
