// The stiff-clay p-y curves: stiff clay with free water (soil type code 2),
// without free water (3), and without free water with an initial modulus k
// (10).
//
// With free water, at a node with strength c, average strength c_a (down from
// the surface in layer 1, down from the layer top in a deeper layer), average
// effective unit weight gamma, strain e50, width b and initial modulus k:
//   pu   = min((gamma z + 2 c_a) b + 2.83 c_a z', 11 c b)
//   y50  = e50 b,  A_s, A_c the coefficients at z'/b
//   static:  0.5 pu (y/y50)^0.5                                  to A_s y50
//            0.5 pu (y/y50)^0.5 - 0.055 pu (y/(A_s y50) - 1)^1.25 to 6 A_s y50
//            0.5 pu (6 A_s)^0.5 - 0.411 pu - 0.0625 (pu/y50)(y - 6 A_s y50)
//                                                               to 18 A_s y50
//            0.5 pu (6 A_s)^0.5 - 0.411 pu - 0.75 A_s pu        beyond
//   cyclic, y_p = 4.1 A_c y50:
//            A_c pu (1 - |(y - 0.45 y_p)/(0.45 y_p)|^2.5)        to 0.6 y_p
//            0.936 A_c pu - 0.085 (pu/y50)(y - 0.6 y_p)          to 1.8 y_p
//            0.936 A_c pu - 0.102 (pu/y50) y_p                   beyond
//   and never above the initial line k z' y.
//
// Without free water:
//   pu   = min((gamma z + 3 c_a) b + 0.5 c_a z', 9 c b),  y50 = 2.5 e50 b
//   static:  0.5 pu (y/y50)^0.25 up to 16 y50, pu beyond
//   cyclic:  min(pu, 0.5 pu (y / ((1 + 0.6 log10 N) y50))^0.25), N load cycles
// and with the initial modulus (code 10) also never above k z' y.
//
// The overburden terms take the true depth z, the wedge terms the equivalent
// depth z'.
#include <algorithm>
#include <cmath>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/soil_lookup.h"
#include "model/units.h"
#include "soil/py_equivalent_depth.h"
#include "soil/py_frame.h"
#include "soil/soil_defaults.h"

namespace torva {

namespace {

// Single-precision constants of the free-water curves.
constexpr double k283 = sp(2.83f);
constexpr double k1225 = sp(1.225f);
constexpr double k411 = sp(0.411f);
constexpr double k936 = sp(0.936f);
constexpr double k418 = sp(0.418f);
constexpr double k055 = sp(0.055f);
constexpr double k41 = sp(4.1f);
constexpr double k045 = sp(0.45f);
constexpr double k06 = sp(0.6f);
constexpr double k18 = sp(1.8f);
constexpr double k085 = sp(0.085f);
constexpr double k102 = sp(0.102f);
constexpr double k005 = sp(0.05f);
constexpr double k04 = sp(0.4f);

// Single-precision constants of the curves without free water.
constexpr double k96 = sp(9.6f);

// The 17 default deflections without free water, in units of y_end.
constexpr double kNoWaterFractions[17] = {0.0,        sp(0.00025f), sp(0.0025f), sp(0.0075f), sp(0.02f), sp(0.04f),
                                          sp(0.06f),  sp(0.1f),     sp(0.15f),   sp(0.225f),  sp(0.3f),  sp(0.4f),
                                          0.5,        sp(0.65f),    sp(0.8f),    1.0,         sp(1.2f)};

// The labels of a printed stress (DIGIT_TWO) or unit weight (DIGIT_THREE).
void push_stress_labels(std::vector<ff::Item>& items, const std::string& digit) {
  const UnitLabels& u = UNIT_LABELS;
  for (const std::string* s : {&u.OUT_FORCE_SHORT, &u.PER_SIGN, &u.OUT_LENGTH_SHORT, &u.POWER_SIGN, &digit})
    items.emplace_back(*s);
}

// The strength, average strength, unit weight and e50 that both families read
// and print.
struct StiffClaySoil {
  double c = 0.0, ca = 0.0, gamma = 0.0, e50 = 0.0;

  // The parameter block's two first lines: the heads and the values of depth,
  // width, c, c_a, gamma and e50.
  void print(const PyNodeState& n, const char* format) const {
    const UnitLabels& u = UNIT_LABELS;
    std::vector<ff::Item> items{u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT};
    push_stress_labels(items, u.DIGIT_TWO);
    push_stress_labels(items, u.DIGIT_TWO);
    push_stress_labels(items, u.DIGIT_THREE);
    for (double v : {CONVERT_LENGTH_OUT(n.z), CONVERT_DIMENSION_OUT(n.b), CONVERT_FORCE_OUT(CONVERT_STRESS_OUT(c)),
                     CONVERT_FORCE_OUT(CONVERT_STRESS_OUT(ca)), CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(gamma)), e50})
      items.emplace_back(v);
    UNIT_TABLE.write(ECHO_FILE, format, items);
  }
};

EquivalentDepthSoil equivalent_depth_soil(const PyNodeState& n, const StiffClaySoil& s) {
  EquivalentDepthSoil e;
  e.b = n.b;
  e.c = s.c;
  e.ca = s.ca;
  e.gamma = s.gamma;
  e.zn = n.z;
  return e;
}

class StiffClayFreeWater : public PyModelDefaults<StiffClayFreeWater> {
 public:
  static constexpr int CURVE_CODE = 2;

  bool read_soil(const PyNodeState& n, int& status) {
    const PyCallWords& w = *n.words;
    s_.c = SOIL_STRENGTH_AT_DEPTH(n.x, status);
    if (status != 0) return false;
    double c_top = 0.0;
    if (w.print) {
      c_top = SOIL_STRENGTH_AT_DEPTH(SOIL_LAYER_TABLE.LAYER_TOP(n.layer), status);
      if (status != 0) return false;
    }
    if (n.layer == 1) {
      s_.ca = AVG_STRENGTH_TO_DEPTH(n.x, status);
    } else {
      s_.ca = w.print ? (s_.c + c_top) / 2.0 : average_.next(n, s_.c);
    }
    s_.gamma = AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    if (status != 0) return false;
    const int units = GENERAL_OPTIONS.UNITS_SYSTEM;
    s_.e50 = SOIL_E50_AT_DEPTH(n.x);
    if (s_.e50 <= 0.0) DEFAULT_E50_STIFF_CLAY(s_.c, s_.e50, units);
    k_ = SOIL_K_AT_DEPTH(n.x);
    if (k_ <= 0.0) DEFAULT_K_STIFF_CLAY(s_.c, k_, units, w.loading);
    return true;
  }

  // At the true depth the wedge resistance already exceeds the flow resistance.
  bool layer_top_is_deep_enough(const PyNodeState& n) const {
    return (s_.gamma * n.b + k283 * s_.ca) * n.z + 2.0 * s_.ca * n.b > 11.0 * s_.c * n.b;
  }

  void equivalent_depth(const PyNodeState& n) const {
    EQUIVALENT_DEPTH(n.pile, n.layer, n.prop_set, equivalent_depth_soil(n, s_));
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    const double x_eq = n.zeq + PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(n.pile);
    as_ = STIFF_CLAY_AS_AT_DEPTH(n.pile, n.prop_set, x_eq);
    ac_ = STIFF_CLAY_AC_AT_DEPTH(n.pile, n.prop_set, x_eq);
    const double pct = (s_.gamma * n.z + 2.0 * s_.ca) * n.b + k283 * s_.ca * n.zeq;
    const double pcd = 11.0 * s_.c * n.b;
    pu_ = std::min(pct, pcd);
    static_ = n.words->loading == 1;
    // The residual factor of the resistance integral; a loading type that is
    // neither keeps the factor of the node before.
    if (n.words->loading == 1) f_ = k1225 * std::sqrt(as_) - k411 - 0.75 * as_;
    if (n.words->loading == 0) f_ = k936 * ac_ - k418 * as_;
    y50_ = s_.e50 * n.b;
    es_max_ = k_ * n.zeq;
    return true;
  }

  // A trapezoid over the layer's nodes, times the residual factor.
  void accumulate_integral(const PyNodeState& n, double& running) {
    if (!(n.node == LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile) && n.layer > 1))
      running += n.h * (pu_prev_ + pu_) / 2.0 * f_;
    pu_prev_ = pu_;
  }

  double resistance(double y) const { return std::min(curve(y), es_max_ * y); }
  double es0() const { return es_max_; }

  double default_deflection(int k) const {
    if (static_) {
      const double step = as_ * y50_;
      if (k <= 13) return (k - 1) * 0.5 * step;
      if (k <= 16) return 6.0 * step + (k - 13) * 4.0 * step;
      return 26.0 * step;
    }
    const double yp = k41 * ac_ * y50_;
    if (k <= 13) return (k - 1) * k005 * yp;
    if (k <= 16) return k06 * yp + (k - 13) * k04 * yp;
    return 10.0 * yp;
  }

  void print_parameters(const PyNodeState& n) const {
    s_.print(n,
             "(/,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',6X,'GAMMA',8X,'E50',/,15X,A2,13X,A2,5X,"
             "2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1,/,9X,F10.2,5X,F10.3,3(1X,E10.2),E12.4)");
    UNIT_TABLE.write(ECHO_FILE, "(9X,'AS =',F5.2,',',4X,'AC =',F5.2,',',4X,'EQ. DEPTH =',F8.2,1X,A2)",
                     {as_, ac_, CONVERT_LENGTH_OUT(n.zeq), UNIT_LABELS.OUT_LENGTH_SHORT});
  }

 private:
  // The curve before the cap by the initial line. Without a y50 (no strain,
  // no width) every deflection lies beyond the last branch.
  double curve(double y) const {
    const double pu = pu_;
    if (static_) {
      const double residual = 0.5 * pu * std::sqrt(6.0 * as_) - k411 * pu;
      if (!(y50_ > 0.0)) return residual - 0.75 * as_ * pu;
      const double a = as_ * y50_;
      if (y <= a) return 0.5 * pu * std::sqrt(y / y50_);
      if (y <= 6.0 * a) return 0.5 * pu * std::sqrt(y / y50_) - k055 * pu * std::pow(y / a - 1.0, 1.25);
      if (y <= 18.0 * a) return residual - 0.0625 * (pu / y50_) * (y - 6.0 * a);
      return residual - 0.75 * as_ * pu;
    }
    if (!(y50_ > 0.0)) return k936 * ac_ * pu - k102 * pu * k41 * ac_;
    const double yp = k41 * ac_ * y50_;
    if (y <= k06 * yp) {
      const double t = std::fabs((y - k045 * yp) / (k045 * yp));
      return ac_ * pu * (1.0 - std::pow(t, 2.5));
    }
    if (y <= k18 * yp) return k936 * ac_ * pu - k085 * (pu / y50_) * (y - k06 * yp);
    return k936 * ac_ * pu - k102 * (pu / y50_) * yp;
  }

  StiffClaySoil s_;
  LayerTrapezoidAverage average_;
  double k_ = 0.0, as_ = 0.0, ac_ = 0.0, pu_ = 0.0, pu_prev_ = 0.0, f_ = 0.0, y50_ = 0.0, es_max_ = 0.0;
  bool static_ = true;
};

// Code 3, and code 10 (WithK) with the curve capped by the initial line k z' y.
template <bool WithK>
class StiffClayNoWater : public PyModelDefaults<StiffClayNoWater<WithK>> {
 public:
  static constexpr int CURVE_CODE = WithK ? 10 : 3;
  static constexpr bool FRAME_POINT_HEADING = false;

  bool read_soil(const PyNodeState& n, int& status) {
    const PyCallWords& w = *n.words;
    s_.c = SOIL_STRENGTH_AT_DEPTH(n.x, status);
    if (status != 0) return false;
    const double ca_surface = AVG_STRENGTH_TO_DEPTH(n.x, status);
    s_.gamma = AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    if (status != 0) return false;
    s_.e50 = SOIL_E50_AT_DEPTH(n.x);
    if (s_.e50 <= 0.0) DEFAULT_E50_STIFF_CLAY(s_.c, s_.e50, GENERAL_OPTIONS.UNITS_SYSTEM);
    double c_top = 0.0;
    if (w.print) {
      c_top = SOIL_STRENGTH_AT_DEPTH(SOIL_LAYER_TABLE.LAYER_TOP(n.layer), status);
      if (status != 0) return false;
    }
    if (n.layer == 1) {
      s_.ca = ca_surface;
    } else {
      s_.ca = w.print ? (s_.c + c_top) / 2.0 : average_.next(n, s_.c);
    }
    return true;
  }

  // At the true depth the wedge resistance already exceeds the flow resistance.
  bool layer_top_is_deep_enough(const PyNodeState& n) const {
    return (s_.gamma * n.b + 0.5 * s_.ca) * n.z + 3.0 * s_.ca * n.b > 9.0 * s_.c * n.b;
  }

  void equivalent_depth(const PyNodeState& n) const {
    EQUIVALENT_DEPTH(n.pile, n.layer, n.prop_set, equivalent_depth_soil(n, s_));
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    const PyCallWords& w = *n.words;
    pu_ = std::min((s_.gamma * n.z + 3.0 * s_.ca) * n.b + 0.5 * s_.ca * n.zeq, 9.0 * s_.c * n.b);
    y50_ = 2.5 * s_.e50 * n.b;
    cyclic_ = w.loading == 0;
    y_end_ = 16.0 * y50_;
    stretch_ = 1.0;
    if (w.loading == 1) store_shared_word(CASE_CONTROL.NO_OF_CYCLES, 1.0);
    if (cyclic_) {
      // Fewer than one load cycle has no curve of its own: one cycle's, the static one.
      const double cycles = std::max(load_shared_word(CASE_CONTROL.NO_OF_CYCLES), 1.0);
      y_end_ = (16.0 + k96 * std::log10(cycles)) * y50_;
      stretch_ = 1.0 + k06 * std::log10(cycles);
    }
    if (WithK) {
      k_ = SOIL_K_AT_DEPTH(n.x);
      if (k_ <= 0.0) DEFAULT_K_STIFF_CLAY(s_.c, k_, GENERAL_OPTIONS.UNITS_SYSTEM, w.loading);
      es0_ = k_ * n.zeq;
    } else {
      es0_ = y50_ > 0.0 ? 0.5 * pu_ * std::pow(y50_ / w.tol, 0.75) / y50_ : 0.0;
    }
    return true;
  }

  void accumulate_integral(const PyNodeState& n, double& running) const { frame_integral_step(n, running, pu_, pu_); }

  double resistance(double y) const {
    double p = 0.0;
    if (!(y50_ > 0.0)) {
      p = y > 0.0 ? pu_ : 0.0;
    } else if (cyclic_) {
      p = std::min(pu_, 0.5 * pu_ * std::pow(y / (stretch_ * y50_), 0.25));
    } else {
      p = y <= y_end_ ? 0.5 * pu_ * std::pow(y / y50_, 0.25) : pu_;
    }
    if (WithK) p = std::min(p, es0_ * y);
    return p;
  }
  double es0() const { return es0_; }
  // Below the floor the node keeps the resistance of its curve.
  double floor_resistance(double y) const { return resistance(y); }

  double default_deflection(int k) const { return kNoWaterFractions[k - 1] * y_end_; }

  void print_parameters(const PyNodeState& n) const {
    s_.print(n,
             "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',6X,'GAMMA',7X,'E50',/,16X,A2,12X,A2,5X,"
             "3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,5X,F10.3,3E10.2,E12.4)");
    py_print_eq_depth(n.zeq);
    py_print_point_heading(PY_HEADING_Y_P_AT_38);
  }

 private:
  StiffClaySoil s_;
  LayerTrapezoidAverage average_;
  double k_ = 0.0, pu_ = 0.0, y50_ = 0.0, y_end_ = 0.0, stretch_ = 1.0, es0_ = 0.0;
  bool cyclic_ = false;
};

}  // namespace

void PY_STIFF_CLAY_FREE_WATER(const PyModelArgs& a) {
  StiffClayFreeWater model;
  run_py_frame(a, model);
}

void PY_STIFF_CLAY_NO_WATER(const PyModelArgs& a) {
  StiffClayNoWater<false> model;
  run_py_frame(a, model);
}

void PY_STIFF_CLAY_NO_WATER_K(const PyModelArgs& a) {
  StiffClayNoWater<true> model;
  run_py_frame(a, model);
}

}  // namespace torva
