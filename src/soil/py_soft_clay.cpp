// The soft-clay p-y curves: soft clay (soil type code 1, and any code outside
// 1 to 14), soft clay with the factor J of the input (13), and the same with
// the curve also capped by the initial straight line k z' y (14).
//
// At a node with undrained strength c, average effective unit weight gamma
// down to the node, strain e50 at half the maximum stress and width b:
//   pu  = c b min(3 + gamma z / c + J z' / b, 9)      (0 when c <= 0)
//   y50 = 2.5 e50 b
//   p   = 0.5 pu (y / y50)^(1/3)                     up to 3 y50
//   static loading:  the same up to 8 y50, pu beyond
//   cyclic loading:  beyond 3 y50, where z' lies above zc = 6 c b / (gamma b + J c)
//                    p falls linearly from 0.72 pu at 3 y50 to
//                    pr = 0.72 pu z' / zc at 15 y50 and stays there; at and
//                    below zc it stays at 0.72 pu
// with z the true depth (overburden term) and z' the equivalent depth (J term).
#include <algorithm>
#include <cmath>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/soil_lookup.h"
#include "model/units.h"
#include "soil/py_equivalent_depth.h"
#include "soil/py_frame.h"
#include "soil/soil_defaults.h"

namespace torva {

namespace {

// The exponent of the secant at the floor, single precision (the curve's own
// exponent is SINGLE_PRECISION_THIRD, sp(0.33333334f)).
constexpr double kTwoThirds = sp(0.6666667f);
constexpr double kCyclic = sp(0.72f);

// The 17 default deflections in units of 8 y50 (after the first, 0).
constexpr double kDefaultFractions[16] = {sp(0.00025f), sp(0.0025f), sp(0.0075f), sp(0.02f), sp(0.04f), sp(0.06f),
                                          sp(0.1f),     sp(0.15f),   sp(0.225f),  sp(0.3f),  sp(0.4f),  sp(0.5f),
                                          sp(0.65f),    sp(0.8f),    1.0,         sp(1.2f)};

// code: 1 soft clay, 13 with the input J, 14 with the input J and initial k.
template <int Code>
class SoftClay : public PyModelDefaults<SoftClay<Code>> {
 public:
  static constexpr int CURVE_CODE = 1;

  bool read_soil(const PyNodeState& n, int& status) {
    c_ = SOIL_STRENGTH_AT_DEPTH(n.x, status);
    if (status != 0) return false;
    gamma_ = AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    if (status != 0) return false;
    e50_ = SOIL_E50_AT_DEPTH(n.x);
    j_ = Code == 1 ? 0.5 : SOIL_J_AT_DEPTH(n.x);
    if (e50_ <= 0.0) DEFAULT_E50(c_, e50_, GENERAL_OPTIONS.UNITS_SYSTEM);
    // Where the ultimate resistance reaches 9 c b; a denominator that is not
    // positive (no strength and no weight, or a negative J) has no such depth.
    const double denominator = gamma_ * n.b + j_ * c_;
    zr_ = denominator > 0.0 ? 6.0 * c_ * n.b / denominator : 0.0;
    return true;
  }

  bool layer_top_is_deep_enough(const PyNodeState& n) const { return zr_ < n.z; }

  void equivalent_depth(const PyNodeState& n) const {
    EquivalentDepthSoil s;
    s.b = n.b;
    s.c = c_;
    s.gamma = gamma_;
    s.zn = n.z;
    s.j = j_;
    EQUIVALENT_DEPTH(n.pile, n.layer, n.prop_set, s);
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    loading_ = n.words->loading;
    zeq_ = n.zeq;
    pu_ = 0.0;
    if (c_ > 0.0 && n.b > 0.0) pu_ = c_ * n.b * std::min(3.0 + gamma_ * n.z / c_ + j_ * n.zeq / n.b, 9.0);
    y50_ = 2.5 * e50_ * n.b;
    zc_ = zr_ < RUN_CONSTANTS.POINT_TOLERANCE ? n.b : zr_;
    pr_ = zc_ > 0.0 ? kCyclic * pu_ * n.zeq / zc_ : 0.0;
    if (Code == 14) {
      k_ = SOIL_K_AT_DEPTH(n.x);
      if (k_ <= 0.0) DEFAULT_K_STIFF_CLAY(c_, k_, GENERAL_OPTIONS.UNITS_SYSTEM, loading_);
      es0_ = k_ * n.zeq;
    } else {
      es0_ = y50_ > 0.0 ? 0.5 * pu_ * std::pow(y50_ / n.words->tol, kTwoThirds) / y50_ : 0.0;
    }
    return true;
  }

  void accumulate_integral(const PyNodeState& n, double& running) const {
    double quantity = 0.0;
    if (loading_ == 1) quantity = pu_;
    if (loading_ == 0) quantity = kCyclic * pu_;
    frame_integral_step(n, running, pu_, quantity);
  }

  static constexpr bool BATCHED_THIRD_POWERS = true;

  double resistance(double y) const {
    PyDirectThirdPower power;
    return resistance_with(y, power);
  }

  // p(y) with (y / y50)^SINGLE_PRECISION_THIRD from `power` (of y and y50).
  template <class Power>
  double resistance_with(double y, Power& power) const {
    double p = 0.0;
    if (pu_ > 0.0 && y50_ > 0.0) {
      // The power only where the curve takes it.
      const auto cube_root = [&] { return 0.5 * pu_ * power(y, y50_); };
      if (y <= 3.0 * y50_) {
        p = cube_root();
      } else if (loading_ == 1) {
        p = y <= 8.0 * y50_ ? cube_root() : pu_;
      } else if (zeq_ < zc_) {
        const double peak = kCyclic * pu_;
        p = y >= 15.0 * y50_ ? pr_ : peak + (pr_ - peak) * (y - 3.0 * y50_) / (12.0 * y50_);
      } else {
        p = kCyclic * pu_;
      }
    }
    if (Code == 14) p = std::min(p, k_ * zeq_ * y);
    return p;
  }

  double es0() const { return es0_; }
  double floor_resistance(double y) const {
    PyDirectThirdPower power;
    return floor_resistance_with(y, power);
  }
  template <class Power>
  double floor_resistance_with(double y, Power& power) const {
    return Code == 14 ? resistance_with(y, power) : y * es0_;
  }
  bool cap_reaction_below_floor() const { return Code != 14; }
  bool floor_warning() const { return true; }

  double default_deflection(int k) const { return k == 1 ? 0.0 : 8.0 * y50_ * kDefaultFractions[k - 2]; }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    const ff::Item labels[] = {u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT,  u.OUT_FORCE_SHORT, u.PER_SIGN,
                               u.OUT_LENGTH_SHORT, u.POWER_SIGN,       u.DIGIT_TWO,       u.OUT_FORCE_SHORT,
                               u.PER_SIGN,         u.OUT_LENGTH_SHORT, u.POWER_SIGN,      u.DIGIT_THREE};
    const double z = CONVERT_LENGTH_OUT(n.z);
    const double b = CONVERT_DIMENSION_OUT(n.b);
    const double c = CONVERT_FORCE_OUT(CONVERT_STRESS_OUT(c_));
    const double gamma = CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(gamma_));
    if (Code == 1) {
      UNIT_TABLE.write(ECHO_FILE,
                       "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',/,15X,A2,13X,A2,7X,A3,A1,A2,A2,"
                       "A1,4X,A3,A1,A2,A2,A1)",
                       labels);
      UNIT_TABLE.write(ECHO_FILE, "(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4)", {z, b, c, gamma, e50_});
    } else {
      UNIT_TABLE.write(ECHO_FILE,
                       "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',11X,'J',/,15X,A2,13X,A2,7X,A3,"
                       "A1,A2,A2,A1,4X,A3,A1,A2,A2,A1)",
                       labels);
      UNIT_TABLE.write(ECHO_FILE, "(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4,E12.4)", {z, b, c, gamma, e50_, j_});
    }
    py_print_eq_depth(n.zeq);
  }

 private:
  double c_ = 0.0, gamma_ = 0.0, e50_ = 0.0, j_ = 0.0, k_ = 0.0, zr_ = 0.0;
  double pu_ = 0.0, y50_ = 0.0, zc_ = 0.0, pr_ = 0.0, zeq_ = 0.0, es0_ = 0.0;
  int loading_ = 1;
};

template <int Code>
void run_soft_clay(const PyModelArgs& a) {
  SoftClay<Code> model;
  run_py_frame(a, model);
}

}  // namespace

void PY_SOFT_CLAY(const PyModelArgs& a) { run_soft_clay<1>(a); }
void PY_SOFT_CLAY_USER_J(const PyModelArgs& a) { run_soft_clay<13>(a); }
void PY_MOD_SOFT_CLAY_K(const PyModelArgs& a) { run_soft_clay<14>(a); }

}  // namespace torva
