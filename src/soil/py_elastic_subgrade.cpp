// The elastic-subgrade p-y curve (soil type code 12): a straight line of slope
// k b through the origin, cut off at the limit resistance c b when the input
// strength curve gives a limit pressure c above 0:
//   p = k b y         for y < c / k (every y when c <= 0)
//   p = c b           for y >= c / k
// with k the modulus of subgrade reaction and b the section diameter. The
// model has one pass over the layer's nodes (no cap-level pass, no cap width),
// no equivalent depth, no deflection floor, and adds nothing to the layer's
// ultimate-resistance integral.
#include "core/unit_table.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/soil_lookup.h"
#include "model/units.h"
#include "soil/py_frame.h"

namespace torva {

namespace {

class ElasticSubgrade : public PyModelDefaults<ElasticSubgrade> {
 public:
  static constexpr int CURVE_CODE = 6;
  static constexpr bool CAP_LEVEL_PASS = false;
  static constexpr bool USES_EQUIVALENT_DEPTH = false;
  static constexpr bool HAS_FLOOR = false;
  static constexpr bool FRAME_POINT_HEADING = false;
  static constexpr const char* PLOT_ROW_FORMAT = "(1P,1X,2(G15.8,2X))";

  bool read_soil(const PyNodeState& n, int& status) {
    c_ = SOIL_STRENGTH_AT_DEPTH(n.x, status);
    k_ = SOIL_K_AT_DEPTH(n.x);
    if (status != 0) return false;
    AVG_UNIT_WEIGHT_TO_DEPTH(n.x, status);
    return status == 0;
  }

  bool build_curve(const PyNodeState& n, int& /*status*/) {
    b_ = n.b;
    limited_ = c_ > 0.0;
    // The default points: 16 steps to 0.05 b, or to 1.6 times the limit
    // deflection; with a limit but no modulus there is no limit deflection to
    // step by (every resistance is 0), so the points step by the width.
    step_ = limited_ && k_ > 0.0 ? (c_ / k_) / 10.0 : sp(0.003125f) * b_;
    return true;
  }

  double resistance(double y) const {
    if (limited_ && y >= c_ / k_) return c_ * b_;
    return k_ * b_ * y;
  }
  double initial_slope() const { return k_ * b_; }

  // Stepped from the deflection without multipliers; the frame scales the printed one.
  double default_deflection(int k) const { return (k - 1) * step_; }

  void print_parameters(const PyNodeState& n) const {
    const UnitLabels& u = UNIT_LABELS;
    UNIT_TABLE.write(ECHO_FILE,
                     "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'ST',11X,'ES',/,16X,A2,12X,A2,6X,A3,A1,A2,A2,A1,5X,A3,A1,"
                     "A2,A2,A1,1X,/,10X,F10.2,5X,F10.3,E11.2,3X,E11.2,/,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)",
                     {u.OUT_LENGTH_SHORT, u.DIMENSION_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT,
                      u.POWER_SIGN, u.DIGIT_TWO, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT, u.POWER_SIGN,
                      u.DIGIT_THREE, CONVERT_LENGTH_OUT(n.z), CONVERT_DIMENSION_OUT(n.b), CONVERT_FORCE_OUT(c_),
                      CONVERT_FORCE_OUT(k_), u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT});
  }

 private:
  double c_ = 0.0, k_ = 0.0, b_ = 0.0, step_ = 0.0;
  bool limited_ = false;
};

}  // namespace

void PY_ELASTIC_SUBGRADE(const PyModelArgs& a) {
  ElasticSubgrade model;
  run_py_frame(a, model);
}

}  // namespace torva
