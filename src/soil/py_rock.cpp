// The rock p-y curves: vuggy limestone (soil type code 6) and weak rock (9).
// Both walk the layer's nodes once (no cap-level pass, no cap width), take the
// true depth below the ground, and draw one curve for static and cyclic
// loading alike.
//
// Weak rock, with half the uniaxial strength c = q_ur / 2, its average c_a,
// the strength reduction alpha_r = 1 - (2/3) RQD / 100, the rock mass modulus
// E_ir, k_rm and the depth into the rock x_r:
//   p_ur = 2 alpha_r c_a (b + 1.4 x_r),  k_ir = 100 + 400 x_r / (3 b)   x_r <= 3 b
//   p_ur = 10.4 alpha_r c_a b,           k_ir = 500                     beyond
//   y_rm = k_rm b,  K_ir = k_ir E_ir,  y_a = (p_ur / (2 y_rm^0.25 K_ir))^(4/3)
//   p = K_ir y                              y < y_a
//   p = min(p_ur, 0.5 p_ur (y / y_rm)^0.25) y >= y_a
// with the modulus K_ir, without multipliers, on the straight branch.
//
// Vuggy limestone, with s_u = q_u / 2:
//   p = 2000 s_u y                          y < y_A = 0.0004 b
//   p = p_A + 100 s_u (y - y_A)             y_A <= y < y_B, p_A = 2000 s_u y_A
//   p = b s_u                               y >= y_B, where the second branch
//                                           reaches the strength of the rock
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/soil_lookup.h"
#include "model/units.h"
#include "soil/py_frame.h"
#include "torva/run_status.h"

namespace torva {

namespace {

constexpr double kRqdFactor = sp(0.0066666668f);
constexpr double kNoStrength = sp(1.0e-10f);
constexpr double kRockDepthOffset = sp(1.0e-8f);
constexpr double k14 = sp(1.4f);
constexpr double k104 = sp(10.4f);
constexpr double kFourThirds = 4.0 / 3.0;

// The 17 default deflections of weak rock, in units of y_rm.
constexpr double kWeakRockFractions[17] = {sp(0.0005f), sp(0.001f), sp(0.003f), sp(0.006f), sp(0.009f), sp(0.02f),
                                           sp(0.04f),   sp(0.06f),  sp(0.08f),  sp(0.1f),   0.25,       0.5,
                                           0.75,        1.0,        4.0,        8.0,        12.0};

constexpr const char* kZeroStrengthWarning =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR "
    "WEAK ROCK ',/,7X,'ACCORDING TO THE INPUT DATA.',/,7X,'PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";

class WeakRock : public PyModelDefaults<WeakRock> {
 public:
  static constexpr int CURVE_CODE = 9;
  static constexpr bool CAP_LEVEL_PASS = false;
  static constexpr bool USES_EQUIVALENT_DEPTH = false;
  static constexpr bool FRAME_POINT_HEADING = false;
  static constexpr const char* PLOT_ROW_FORMAT = "(1P,2(2X,G15.8))";

  bool read_soil(const PyNodeState& n, int& status) {
    const PyCallWords& w = *n.words;
    c_ = SOIL_STRENGTH_AT_DEPTH(n.x, status) / 2.0;
    if (status != 0) return false;
    alpha_r_ = 1.0 - SOIL_RQD_AT_DEPTH(n.x) * kRqdFactor;
    // A rock without strength past the layer's first node stops the run.
    if (n.node != LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile) && c_ < kNoStrength) {
      py_write_warning(kZeroStrengthWarning, {ECHO_FILE, RUNTIME_FILE});
      status = STATUS_WEAK_ROCK_ZERO_STRENGTH;
      return false;
    }
    double c_top = 0.0;
    if (w.print) {
      c_top = 0.5 * SOIL_STRENGTH_AT_DEPTH(SOIL_LAYER_TABLE.LAYER_TOP(n.layer), status);
      if (status != 0) return false;
    }
    const double ca_surface = 0.5 * AVG_STRENGTH_TO_DEPTH(n.x, status);
    gamma_ = AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    if (status != 0) return false;
    k_rm_ = SOIL_E50_AT_DEPTH(n.x);
    e_ir_ = SOIL_ER_AT_DEPTH(n.x);
    if (n.layer == 1) {
      ca_ = ca_surface;
    } else {
      ca_ = w.print ? (c_ + c_top) / 2.0 : average_.next(n, c_);
    }
    return true;
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    const double b = n.b;
    const double x_r = n.x + kRockDepthOffset - n.ground - n.head_x;
    double k_ir = 500.0;
    if (x_r <= 3.0 * b) {
      p_ur_ = 2.0 * alpha_r_ * ca_ * (b + k14 * x_r);
      k_ir = ((x_r * 400.0) / 3.0) / b + 100.0;
    } else {
      p_ur_ = k104 * alpha_r_ * ca_ * b;
    }
    big_k_ = k_ir * e_ir_;
    y_rm_ = k_rm_ * b;
    // The end of the straight branch: none without resistance; the whole
    // curve without a power branch to meet (no y_rm or no modulus).
    const double meet = 2.0 * std::pow(y_rm_, 0.25) * big_k_;
    if (!(p_ur_ > 0.0)) {
      y_a_ = 0.0;
    } else if (!(meet > 0.0)) {
      y_a_ = std::numeric_limits<double>::infinity();
    } else {
      y_a_ = std::pow(p_ur_ / meet, kFourThirds);
    }
    return true;
  }

  // h p_ur at every node but the layer's first, and the piece below the last.
  void accumulate_integral(const PyNodeState& n, double& running) const {
    const int first = LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile);
    const int last = LAYER_NODE_RANGE.LAYER_LAST_NODE(n.layer, n.pile);
    if (n.node == first) return;
    running += n.h * p_ur_;
    if (n.node == last)
      running += (SOIL_LAYER_TABLE.LAYER_BOTTOM(n.layer) - PILE_NODE_GEOMETRY.NODE_DEPTH(last, n.pile)) * p_ur_;
  }

  // The straight branch, where the modulus is K_ir without multipliers; a
  // deflection of 0 always lies on it (with no resistance the power branch
  // would start at 0 and give 0 / 0 there).
  bool below_floor(double y, double /*tol*/) const { return y < y_a_ || y == 0.0; }
  double es0() const { return big_k_; }
  double floor_resistance(double y) const { return big_k_ * y; }

  double resistance(double y) const {
    if (y < y_a_) return big_k_ * y;
    if (!(p_ur_ > 0.0)) return 0.0;
    return std::min(p_ur_, 0.5 * p_ur_ * std::pow(y / y_rm_, 0.25));
  }

  double default_deflection(int k) const { return kWeakRockFractions[k - 1] * y_rm_; }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    UNIT_TABLE.write(
        ECHO_FILE,
        "(/,/,14X,'DEPTH',5X,'DIAM',7X,'C',8X,' PU ',3X,'GAMMA AVG',6X,'KRM',/,16X,A2,7X,A2,4X,"
        "3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,F10.3,3E10.2,E12.3,/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)",
        {u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT, u.POWER_SIGN,
         u.DIGIT_TWO, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT, "  ", " ", u.OUT_FORCE_SHORT, u.PER_SIGN,
         u.OUT_LENGTH_SHORT, u.POWER_SIGN, u.DIGIT_THREE, CONVERT_LENGTH_OUT(n.z), CONVERT_DIMENSION_OUT(n.b),
         CONVERT_FORCE_OUT(c_), CONVERT_FORCE_OUT(p_ur_), CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(gamma_)), k_rm_,
         u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT});
  }

  void print_point_row(double y_out, double p_out) const {
    UNIT_TABLE.write(ECHO_FILE, "(21X,2E20.3)", {y_out, CONVERT_FORCE_OUT(p_out)});
    UNIT_TABLE.write(PLOT_OUTPUT_FILE, PLOT_ROW_FORMAT, {y_out, p_out});
  }

 private:
  LayerTrapezoidAverage average_;
  double c_ = 0.0, ca_ = 0.0, alpha_r_ = 1.0, gamma_ = 0.0, k_rm_ = 0.0, e_ir_ = 0.0;
  double p_ur_ = 0.0, big_k_ = 0.0, y_rm_ = 0.0, y_a_ = 0.0;
};

class VuggyLimestone : public PyModelDefaults<VuggyLimestone> {
 public:
  static constexpr int CURVE_CODE = 6;
  static constexpr bool CAP_LEVEL_PASS = false;
  static constexpr bool USES_EQUIVALENT_DEPTH = false;
  static constexpr bool HAS_FLOOR = false;
  static constexpr bool FRAME_POINT_HEADING = false;
  static constexpr const char* PLOT_ROW_FORMAT = "(1P,1X,2(G15.8,2X))";

  // The values of the average strength, the unit weight and e50 do not enter
  // the curve, but a look-up beyond its curve still stops the model.
  bool read_soil(const PyNodeState& n, int& status) {
    s_u_ = SOIL_STRENGTH_AT_DEPTH(n.x, status) / 2.0;
    if (status != 0) return false;
    AVG_STRENGTH_TO_DEPTH(n.x, status);
    AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    if (status != 0) return false;
    SOIL_E50_AT_DEPTH(n.x);
    return true;
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    b_ = n.b;
    y_a_ = sp(0.0004f) * b_;
    p_a_ = 2000.0 * s_u_ * y_a_;
    // Where the second branch reaches b s_u; the same place for any strength,
    // so a rock without strength keeps it for the default deflections.
    y_b_ = s_u_ > 0.0 ? (b_ * s_u_ - p_a_) / (100.0 * s_u_) + y_a_ : (b_ - 2000.0 * y_a_) / 100.0 + y_a_;
    return true;
  }

  double resistance(double y) const {
    if (!(s_u_ > 0.0)) return 0.0;
    if (y < y_a_) return 2000.0 * s_u_ * y;
    if (y < y_b_) return p_a_ + 100.0 * s_u_ * (y - y_a_);
    return b_ * s_u_;
  }
  double initial_slope() const { return s_u_ > 0.0 ? 2000.0 * s_u_ : 0.0; }

  double default_deflection(int k) const { return (k - 1) * y_b_ / 15.0; }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    UNIT_TABLE.write(ECHO_FILE,
                     "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,/,16X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,10X,F10.2,"
                     "5X,F10.3,E10.1,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)",
                     {u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT,
                      u.POWER_SIGN, u.DIGIT_TWO, CONVERT_LENGTH_OUT(n.z), CONVERT_DIMENSION_OUT(n.b),
                      CONVERT_FORCE_OUT(s_u_), u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT});
  }

 private:
  double s_u_ = 0.0, b_ = 0.0, y_a_ = 0.0, p_a_ = 0.0, y_b_ = 0.0;
};

}  // namespace

void PY_VUGGY_LIMESTONE(const PyModelArgs& a) {
  VuggyLimestone model;
  run_py_frame(a, model);
}

void PY_WEAK_ROCK(const PyModelArgs& a) {
  // A case without load cycles counts one.
  if (load_shared_word(CASE_CONTROL.NO_OF_CYCLES) == 0.0) store_shared_word(CASE_CONTROL.NO_OF_CYCLES, 1.0);
  WeakRock model;
  run_py_frame(a, model);
}

}  // namespace torva
