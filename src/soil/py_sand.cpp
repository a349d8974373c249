// The sand p-y curves: sand (soil type code 4) and API sand (8).
//
// Sand: the ultimate resistance pu is the smaller of the wedge and the flow
// resistance (SandWedge), pk = A pu and pm = B pu with the empirical
// coefficients A and B at z'/b, and the curve has four branches
//   p = kz y                   y < ym and y <= yk        (kz = k z')
//   p = C y^(1/n)              y < ym and y > yk
//   p = pm + m (y - ym)        ym <= y < yu               (ym = b/60, yu = 3b/80)
//   p = pk                     y >= yu
// never above the initial line kz y, where m = (pk - pm) / (yu - ym),
// n = pm / (m ym), C = pm / ym^(1/n) and yk = (C / kz)^(n / (n - 1)).
//
// API sand: with C1, C2, C3 of the friction angle,
//   pu = gamma z (C1 z' + C2 b)   down to z' = (C3 - C2) b / C1,
//   pu = C3 b gamma z             below,
//   p  = A pu tanh(kz y / (A pu)),  A = max(0.9, 3 - 0.8 z'/b) static, 0.9 cyclic.
//
// A friction angle of 0 leaves both without a curve (the coefficients divide
// by it): the model stops with status 30 and its warning.
#include <algorithm>
#include <cmath>
#include <limits>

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

constexpr double kZeroFrictionAngle = 1.0e-10;

CoefTable make_table(std::initializer_list<double> values) {
  CoefTable t;
  long i = 1;
  for (double v : values) t(i++) = v;
  return t;
}

const CoefTable kSandBStatic = make_table({sp(2.14f), sp(1.83f), sp(1.54f), sp(1.27f), sp(1.05f), sp(0.86f),
                                           sp(0.71f), sp(0.53f), sp(0.50f), sp(0.50f)});
const CoefTable kSandBCyclic = make_table({sp(0.53f), sp(0.72f), sp(0.83f), sp(0.86f), sp(0.82f), sp(0.77f),
                                           sp(0.70f), sp(0.55f), sp(0.55f), sp(0.55f)});

constexpr const char* kZeroFrictionWarning =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE FRICTION ANGLE IS 0 FOR SAND ACCORING "
    "TO THE INPUT',/,7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";

double degrees(double phi) { return phi * 180.0 / load_shared_word(RUN_CONSTANTS.PI_VALUE); }

class Sand : public PyModelDefaults<Sand> {
 public:
  static constexpr int CURVE_CODE = 4;
  static constexpr bool FRAME_POINT_HEADING = false;

  bool read_soil(const PyNodeState& n, int& status) {
    gamma_ = AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    if (status != 0) return false;
    phi_ = SOIL_PHI_AT_DEPTH(n.x, status);
    if (status != 0) return false;
    if (!sand_friction_angle_given(phi_, status)) return false;
    wedge_ = SandWedge(phi_, load_shared_word(RUN_CONSTANTS.PI_VALUE), sp(0.4f));
    return true;
  }

  bool layer_top_is_deep_enough(const PyNodeState& n) const {
    return wedge_.wedge(gamma_, n.z, n.z, n.b) > wedge_.flow(gamma_, n.z, n.b);
  }

  void equivalent_depth(const PyNodeState& n) const {
    EQUIVALENT_DEPTH(n.pile, n.layer, n.prop_set, wedge_.equivalent_depth_soil(n.b, 0.0, gamma_, n.z));
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    const PyCallWords& w = *n.words;
    double k = SOIL_K_AT_DEPTH(n.x);
    if (k <= 0.0) DEFAULT_K_API_SAND(phi_, gamma_, k, GENERAL_OPTIONS.UNITS_SYSTEM);
    pct_ = wedge_.wedge(gamma_, n.z, n.zeq, n.b);
    pcd_ = wedge_.flow(gamma_, n.z, n.b);
    const double pu = std::min(pct_, pcd_);
    const double x_eq = PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(n.pile) + n.zeq;
    const bool static_loading = w.loading == 1;
    a_ = COEF_TABLE_AT_DEPTH(n.pile, n.prop_set, x_eq, static_loading ? sand_a_static() : sand_a_cyclic(),
                             sand_coef_abscissae());
    b_ = COEF_TABLE_AT_DEPTH(n.pile, n.prop_set, x_eq, static_loading ? kSandBStatic : kSandBCyclic,
                             sand_coef_abscissae());
    s_.kz = k * n.zeq;
    s_.pk = a_ * pu;
    s_.pm = b_ * pu;
    s_.form(n.b, n.zeq);
    return true;
  }

  // h pk as the frame adds it, and the part of the layer below its last node.
  void accumulate_integral(const PyNodeState& n, double& running) const {
    frame_integral_step(n, running, s_.pk, s_.pk);
    const int last = LAYER_NODE_RANGE.LAYER_LAST_NODE(n.layer, n.pile);
    if (n.node == last)
      running += (SOIL_LAYER_TABLE.LAYER_BOTTOM(n.layer) - PILE_NODE_GEOMETRY.NODE_DEPTH(last, n.pile)) * s_.pk;
  }

  double resistance(double y) const {
    double p = s_.pk;
    if (y < s_.ym) {
      p = y <= s_.yk ? s_.kz * y : s_.parabola(y);
    } else if (y < s_.yu) {
      p = s_.pm + s_.m * (y - s_.ym);
    }
    return std::min(p, s_.kz * y);
  }
  double es0() const { return s_.kz; }

  double default_deflection(int k) const {
    const double y1 = s_.yk <= s_.ym ? s_.yk : s_.ym / 10.0;
    return s_.default_deflection(k, y1);
  }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    UNIT_TABLE.write(ECHO_FILE,
                     "(/,11X,'DEPTH BELOW GS',6X,'DIAM',6X,'PHI',5X,'GAMMA',10X,'A',9X,'B',15X,'PCT',7X,'PCD',/,17X,"
                     "A2,13X,A2,13X,A3,A1,A2,A2,A1,/,10X,F10.2,5X,2F10.2,E10.2,2F10.2,10X,2E10.2)",
                     {u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.OUT_LENGTH_SHORT,
                      u.POWER_SIGN, u.DIGIT_THREE, CONVERT_LENGTH_OUT(n.z), CONVERT_DIMENSION_OUT(n.b),
                      degrees(phi_), CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(gamma_)), a_, b_, CONVERT_FORCE_OUT(pct_),
                      CONVERT_FORCE_OUT(pcd_)});
    py_print_eq_depth(n.zeq);
    py_print_point_heading(PY_HEADING_Y_P_AT_38);
  }

 private:
  SandWedge wedge_;
  SandCurveShape s_;
  double gamma_ = 0.0, phi_ = 0.0, pct_ = 0.0, pcd_ = 0.0, a_ = 0.0, b_ = 0.0;
};

class ApiSand : public PyModelDefaults<ApiSand> {
 public:
  static constexpr int CURVE_CODE = 8;
  static constexpr bool FRAME_POINT_HEADING = false;
  static constexpr bool PLOT_MODE_DEPTH_RECORD = true;
  static constexpr const char* PLOT_ROW_FORMAT = "(1P,2(2X,G15.8))";

  bool read_soil(const PyNodeState& n, int& status) {
    if (!read_gamma_c_phi(n.x, status, gamma_, c_, phi_)) return false;
    // Checked at every node of the layer, its first included: without a
    // friction angle the coefficients below divide 0 by 0.
    if (!sand_friction_angle_given(phi_, status)) return false;
    w_ = SandWedge(phi_, load_shared_word(RUN_CONSTANTS.PI_VALUE), 0.4);
    c1_ = w_.tan_beta * (w_.t * w_.tan_alpha + w_.k0 * (w_.tan_phi * w_.sin_beta * (1.0 / w_.cos_alpha + 1.0) -
                                                         w_.tan_alpha));
    c2_ = w_.t - w_.ka;
    c3_ = w_.t * w_.t * (w_.t + w_.k0 * w_.tan_phi) - w_.ka;
    return true;
  }

  bool layer_top_is_deep_enough(const PyNodeState& n) const { return wedge(n, n.z) > flow(n); }

  void equivalent_depth(const PyNodeState& n) const {
    EQUIVALENT_DEPTH(n.pile, n.layer, n.prop_set, w_.equivalent_depth_soil(n.b, c_, gamma_, n.z));
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    const PyCallWords& w = *n.words;
    pus_ = wedge(n, n.zeq);
    pud_ = flow(n);
    const double pu = n.zeq <= (c3_ - c2_) * n.b / c1_ ? pus_ : pud_;
    double k = SOIL_K_AT_DEPTH(n.x);
    if (k <= 0.0) DEFAULT_K_API_SAND(phi_, gamma_, k, GENERAL_OPTIONS.UNITS_SYSTEM);
    kz_ = k * n.zeq;
    a_ = w.loading == 1 ? std::max(sp(0.9f), 3.0 - sp(0.8f) * n.zeq / n.b) : sp(0.9f);
    pk_ = a_ * pu;
    // Without depth, resistance or initial modulus the curve is 0 throughout.
    has_curve_ = n.zeq >= sp(1.0e-10f) && pk_ > 0.0 && kz_ > 0.0;
    t_ = has_curve_ ? pk_ / kz_ : 0.0;
    p3_ = resistance(3.0 * n.b / 80.0);
    return true;
  }

  // h pk as the frame adds it (starting from the soil above the pile head as
  // -0.5 ground p3), and the part of the layer below its last node; a ground
  // well below the head makes layer 1 the triangle 0.5 pk times its thickness.
  void accumulate_integral(const PyNodeState& n, double& running) const {
    const SoilLayerTable& soil = SOIL_LAYER_TABLE;
    if (n.layer == 1 && n.ground < -sp(1.0e-5f)) {
      running = 0.5 * pk_ * (soil.LAYER_BOTTOM(1) - soil.LAYER_TOP(1));
      return;
    }
    frame_integral_step(n, running, p3_, pk_);
    const int last = LAYER_NODE_RANGE.LAYER_LAST_NODE(n.layer, n.pile);
    if (n.node == last) running += (soil.LAYER_BOTTOM(n.layer) - PILE_NODE_GEOMETRY.NODE_DEPTH(last, n.pile)) * pk_;
  }

  double resistance(double y) const { return has_curve_ ? pk_ * std::tanh(y / t_) : 0.0; }
  double es0() const { return kz_; }
  // Below the floor the node keeps the resistance of its curve.
  double floor_resistance(double y) const { return resistance(y); }

  double default_deflection(int k) const {
    const double y95 = sp(1.8317807f) * t_;
    const double y99 = sp(2.646653f) * t_;
    const double y9999 = sp(4.951636f) * t_;
    if (k <= 11) return y95 * (k - 1) / 10.0;
    if (k == 12) return (y95 + y99) / 2.0;
    if (k == 13) return y99;
    if (k == 14) return (y9999 + 2.0 * y99) / 3.0;
    if (k == 15) return (2.0 * y9999 + y99) / 3.0;
    if (k == 16) return y9999;
    return sp(1.2f) * y9999;
  }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    UNIT_TABLE.write(ECHO_FILE,
                     "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'PCT',7X,'PCD',/,7X,A2,8X,"
                     "A2,12X,A3,A1,A2,A2,A1,/,2F10.2,F10.1,E10.3,2F10.2,2E10.3)",
                     {u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.OUT_LENGTH_SHORT,
                      u.POWER_SIGN, u.DIGIT_THREE, CONVERT_LENGTH_OUT(n.z), CONVERT_DIMENSION_OUT(n.b),
                      degrees(phi_), CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(gamma_)), a_, 0.0, CONVERT_FORCE_OUT(pus_),
                      CONVERT_FORCE_OUT(pud_)});
    py_print_eq_depth(n.zeq);
    py_print_point_heading(PY_HEADING_Y_P_AT_37);
  }

 private:
  double wedge(const PyNodeState& n, double zeq) const { return gamma_ * n.z * (c1_ * zeq + c2_ * n.b); }
  double flow(const PyNodeState& n) const { return c3_ * n.b * gamma_ * n.z; }

  SandWedge w_;
  double gamma_ = 0.0, c_ = 0.0, phi_ = 0.0, c1_ = 0.0, c2_ = 0.0, c3_ = 0.0;
  double pus_ = 0.0, pud_ = 0.0, kz_ = 0.0, a_ = 0.0, pk_ = 0.0, t_ = 0.0, p3_ = 0.0;
  bool has_curve_ = false;
};

}  // namespace

SandWedge::SandWedge(double phi_radians, double pi, double k0_value)
    : phi(phi_radians), alpha(phi_radians / 2.0), beta(pi / 4.0 + phi_radians / 2.0), k0(k0_value) {
  const double ta = std::tan(pi / 4.0 - phi / 2.0);
  ka = ta * ta;
  tan_phi = std::tan(phi);
  tan_beta = std::tan(beta);
  tan_alpha = std::tan(alpha);
  sin_beta = std::sin(beta);
  cos_alpha = std::cos(alpha);
  tan_beta_phi = std::tan(beta - phi);
  t = tan_beta * tan_beta;
}

double SandWedge::wedge(double gamma, double z, double zeq, double b) const {
  return gamma * z *
         (k0 * zeq * tan_phi * sin_beta / (tan_beta_phi * cos_alpha) +
          tan_beta / tan_beta_phi * (b + zeq * tan_beta * tan_alpha) +
          k0 * zeq * tan_beta * (tan_phi * sin_beta - tan_alpha) - ka * b);
}

double SandWedge::flow(double gamma, double z, double b) const {
  const double t4 = t * t;
  return ka * b * gamma * z * (t4 * t4 - 1.0) + k0 * b * gamma * z * tan_phi * t4;
}

EquivalentDepthSoil SandWedge::equivalent_depth_soil(double b, double c, double gamma, double zn) const {
  EquivalentDepthSoil s;
  s.b = b;
  s.c = c;
  s.gamma = gamma;
  s.phi = phi;
  s.alpha = alpha;
  s.beta = beta;
  s.k0 = k0;
  s.ka = ka;
  s.t = t;
  s.zn = zn;
  s.abscissae = &sand_coef_abscissae();
  return s;
}

bool read_gamma_c_phi(double x, int& status, double& gamma, double& c, double& phi) {
  gamma = AVG_UNIT_WEIGHT_TO_DEPTH(x, status);
  if (status != 0) return false;
  c = SOIL_STRENGTH_AT_DEPTH(x, status);
  if (status != 0) return false;
  phi = SOIL_PHI_AT_DEPTH(x, status);
  return status == 0;
}

const CoefTable& sand_b_static() { return kSandBStatic; }
const CoefTable& sand_b_cyclic() { return kSandBCyclic; }

void SandCurveShape::form(double b, double zeq) {
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  ym = b / 60.0;
  yu = 3.0 * b / 80.0;
  m = yu > ym ? (pk - pm) / (yu - ym) : 0.0;
  inv_n = 1.0;
  c = 0.0;
  if (!(zeq > 0.0)) {
    yk = 2.0 * b;
    return;
  }
  if (!(pm > 0.0)) {
    yk = 0.0;
    return;
  }
  if (m == 0.0) {
    inv_n = 0.0;
    c = pm;
    yk = kz > 0.0 ? pm / kz : kInfinite;
    return;
  }
  const double n = pm / (std::fabs(m) * ym);
  inv_n = 1.0 / n;
  c = pm / std::pow(ym, 1.0 / n);
  if (!(kz > 0.0)) {
    yk = kInfinite;
  } else if (n == 1.0) {
    // Two straight lines through the origin: the lower one governs throughout.
    yk = c > kz ? kInfinite : 0.0;
  } else {
    yk = std::pow(c / kz, n / (n - 1.0));
  }
}

double SandCurveShape::parabola(double y) const { return c * std::pow(y, inv_n); }

double SandCurveShape::default_deflection(int k, double y1) const {
  if (k == 1) return 0.0;
  if (k == 2) return y1 / 2.0;
  if (k <= 12) return y1 + (ym - y1) * (k - 3) / 10.0;
  if (k == 13) return ym;
  if (k == 14) return (yu + 2.0 * ym) / 3.0;
  if (k == 15) return (2.0 * yu + ym) / 3.0;
  if (k == 16) return yu;
  return sp(1.2f) * yu;
}

bool sand_friction_angle_given(double phi, int& status) {
  if (phi >= kZeroFrictionAngle) return true;
  py_write_warning(kZeroFrictionWarning, {RUNTIME_FILE, ECHO_FILE});
  status = STATUS_SAND_ZERO_FRICTION_ANGLE;
  return false;
}

void PY_SAND(const PyModelArgs& a) {
  Sand model;
  run_py_frame(a, model);
}

void PY_API_SAND(const PyModelArgs& a) {
  store_shared_word(RUN_CONSTANTS.PI_VALUE, PI);
  ApiSand model;
  run_py_frame(a, model);
}

}  // namespace torva
