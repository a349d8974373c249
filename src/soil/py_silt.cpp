// The silt (cohesive-frictional soil) p-y curve, soil type code 7.
//
// The resistance has a frictional part Puf, the smaller of the wedge and the
// flow resistance of sand, and a cohesive part
//   Puc = c b min(gamma z / c + 3 + 0.5 z' / b, 9)      (0 without cohesion)
// and the curve has the four branches of sand with its own values
//   pk = A Puf,  pm = 1.5 Puf + Puc
//   p = kz y                   y <= yk                    (kz = k z')
//   p = C y^(1/n)              yk < y <= ym
//   p = pm + m (y - ym)        ym < y <= yu               (ym = b/60, yu = 3b/80)
//   p = pk                     y > yu
// never above kz y, with m = (pk - pm) / (yu - ym), n = pm / (|m| ym),
// C = pm / ym^(1/n), yk = (C / kz)^(n / (n - 1)).
//
// A friction angle of 0 stops the model: status 29 at the layer's first node
// (the slope of the ground, 0, is not below it), 28 at the others.
#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/soil_lookup.h"
#include "model/units.h"
#include "soil/py_frame.h"
#include "soil/py_sand_family.h"
#include "soil/soil_defaults.h"
#include "torva/run_status.h"

namespace torva {

namespace {

constexpr const char* kZeroFrictionWarning =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE FRICTION ANGLE IS 0 FOR SILT ACCORING "
    "TO THE INPUT',/,7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";
constexpr const char* kSlopeWarning =
    "(/,/,7X,'WARNING-------The Angle of the slope can not',/,7X,'              be greater than the internal  ',/,"
    "7X,'              friction angle of the silt.   ',/)";

class Silt : public PyModelDefaults<Silt> {
 public:
  static constexpr int CURVE_CODE = 7;
  static constexpr bool FRAME_POINT_HEADING = false;
  static constexpr bool PLOT_MODE_DEPTH_RECORD = true;
  static constexpr const char* PLOT_ROW_FORMAT = "(1P,2(2X,G15.8))";

  bool read_soil(const PyNodeState& n, int& status) {
    if (!read_gamma_c_phi(n.x, status, gamma_, c_, phi_)) return false;
    if (n.node != LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile) && phi_ < 1.0e-10) {
      py_write_warning(kZeroFrictionWarning, {ECHO_FILE, RUNTIME_FILE});
      status = STATUS_SILT_ZERO_FRICTION_ANGLE;
      return false;
    }
    // The ground is level: the friction angle must exceed a slope of 0.
    const double cos_phi = std::cos(phi_);
    if (1.0 - cos_phi * cos_phi < sp(1.0e-10f)) {
      py_write_warning(kSlopeWarning, {RUNTIME_FILE, ECHO_FILE});
      status = STATUS_SILT_SLOPE_ABOVE_FRICTION;
      return false;
    }
    wedge_ = SandWedge(phi_, load_shared_word(RUN_CONSTANTS.PI_VALUE), sp(0.4f));
    return true;
  }

  bool layer_top_is_deep_enough(const PyNodeState& n) const {
    return wedge_.wedge(gamma_, n.z, n.z, n.b) > wedge_.flow(gamma_, n.z, n.b);
  }

  void equivalent_depth(const PyNodeState& n) const {
    EQUIVALENT_DEPTH(n.pile, n.layer, n.prop_set, wedge_.equivalent_depth_soil(n.b, c_, gamma_, n.z));
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    const PyCallWords& w = *n.words;
    double k = SOIL_K_AT_DEPTH(n.x);
    if (k <= 0.0) DEFAULT_K_SILT(gamma_, c_, phi_, k, GENERAL_OPTIONS.UNITS_SYSTEM, w.loading);
    puf_ = std::min(wedge_.wedge(gamma_, n.z, n.zeq, n.b), wedge_.flow(gamma_, n.z, n.b));
    puc_ = 0.0;
    if (c_ > 0.0) {
      const double np = gamma_ * n.z / c_ + 3.0 + 0.5 * n.zeq / n.b;
      puc_ = np < 9.0 ? np * c_ * n.b : 9.0 * c_ * n.b;
    }
    const double x_eq = PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(n.pile) + n.zeq;
    const bool static_loading = w.loading == 1;
    a_ = COEF_TABLE_AT_DEPTH(n.pile, n.prop_set, x_eq, static_loading ? sand_a_static() : sand_a_cyclic(),
                             sand_coef_abscissae());
    b_ = COEF_TABLE_AT_DEPTH(n.pile, n.prop_set, x_eq, static_loading ? sand_b_static() : sand_b_cyclic(),
                             sand_coef_abscissae());
    s_.kz = k * n.zeq;
    s_.pk = a_ * puf_;
    s_.pm = 1.5 * puf_ + puc_;
    s_.form(n.b, n.zeq);
    return true;
  }

  // A trapezoid in pk over the layer's nodes and the part of the layer below
  // its last node; in layer 1 the soil above the pile head as -0.5 pk ground,
  // or, with the ground well below the head, the whole layer as
  // 0.5 (3 c b + pk) times its thickness.
  void accumulate_integral(const PyNodeState& n, double& running) {
    const SoilLayerTable& soil = SOIL_LAYER_TABLE;
    const double pk = s_.pk;
    const double pk_prev = pk_prev_;
    pk_prev_ = pk;
    if (n.layer == 1 && n.ground < -sp(1.0e-5f)) {
      running = 0.5 * (3.0 * c_ * n.b + pk) * (soil.LAYER_BOTTOM(1) - soil.LAYER_TOP(1));
      return;
    }
    if (n.layer == 1 && n.ground <= 0.0 && running <= 0.0) running = -0.5 * pk * n.ground;
    const int first = LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile);
    const int last = LAYER_NODE_RANGE.LAYER_LAST_NODE(n.layer, n.pile);
    if (!(n.node == first && n.layer > 1)) running += 0.5 * n.h * (pk_prev + pk);
    if (n.node == last) running += (soil.LAYER_BOTTOM(n.layer) - PILE_NODE_GEOMETRY.NODE_DEPTH(last, n.pile)) * pk;
  }

  double resistance(double y) const {
    double p = s_.pk;
    if (y <= s_.yk) {
      p = s_.kz * y;
    } else if (y <= s_.ym) {
      p = s_.parabola(y);
    } else if (y <= s_.yu) {
      p = s_.pm + s_.m * (y - s_.ym);
    }
    return std::min(p, s_.kz * y);
  }
  double es0() const { return s_.kz; }

  // Steps from yk (from ym / 10 when the initial line never meets the parabola).
  double default_deflection(int k) const {
    const double y1 = std::isfinite(s_.yk) ? s_.yk : s_.ym / 10.0;
    return s_.default_deflection(k, y1);
  }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    const double phi_degrees = phi_ * 180.0 / load_shared_word(RUN_CONSTANTS.PI_VALUE);
    UNIT_TABLE.write(ECHO_FILE,
                     "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Puf',/,7X,A2,8X,"
                     "A2,12X,A3,A1,A2,A2,A1,22X,A3,A1,A2,4X,A3,A1,A2,/,2F10.2,F10.1,E10.3,2F10.2,2E10.3)",
                     {u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.OUT_LENGTH_SHORT,
                      u.POWER_SIGN, u.DIGIT_THREE, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT, u.OUT_FORCE_SHORT,
                      u.PER_SIGN, u.LENGTH_SHORT, CONVERT_LENGTH_OUT(n.z), CONVERT_DIMENSION_OUT(n.b), phi_degrees,
                      CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(gamma_)), a_, b_, CONVERT_FORCE_OUT(puc_),
                      CONVERT_FORCE_OUT(puf_)});
    py_print_eq_depth(n.zeq);
    py_print_point_heading(PY_HEADING_Y_P_AT_37);
  }

 private:
  SandWedge wedge_;
  SandCurveShape s_;
  double gamma_ = 0.0, c_ = 0.0, phi_ = 0.0, puf_ = 0.0, puc_ = 0.0, a_ = 0.0, b_ = 0.0, pk_prev_ = 0.0;
};

}  // namespace

void PY_SILT(const PyModelArgs& a) {
  store_shared_word(RUN_CONSTANTS.PI_VALUE, PI);
  Silt model;
  run_py_frame(a, model);
}

}  // namespace torva
