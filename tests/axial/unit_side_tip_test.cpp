// The estimated ultimate unit side friction and tip resistance against hand
// calculations: clay (alpha rule on both sides of psi = 1 and of the soft-clay
// raise), sand (effective stress, beta between its limits, Nq bands, the
// drilled-shaft tip bands), silt, rock, the elastic subgrade, the ground
// surface, given values, SI, and a depth beyond the input curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "axial/curve_build.h"
#include "axial_test_setup.h"
#include "core/constants.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using axial_test::End;
using axial_test::uniform;

// The expected tan() terms need radians because the 0.087 subtracted from the friction angle is in
// radians.
double rad(double deg) { return deg * PI / 180.0; }

// The hand rules, written out here as the formulas read.
double alpha(double c, double z, double gamma) {
  // Needs z and gamma above zero. The rows at the ground surface or without unit weight therefore
  // give their expected side friction as plain numbers instead of calling this helper.
  const double psi = c / (z * gamma);
  // Both branches give 0.5 at psi = 1, so the rule has no jump. For c 2, z 120 and gamma 0.04, psi
  // is 2 / 4.8 = 0.4167 and alpha is 0.7746. The raise for soft clay is left out here; rows that
  // meet it state the raised value themselves.
  return psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
}
// Takes feet, so a depth of 120 in is passed as 10 and gives 1.5 - 0.135 x 3.162 = 1.073. The cap
// of 1.2 holds down to about 4.9 ft and the floor of 0.25 starts at about 85.7 ft, which is why
// the rows sit at 4, 6, 81 and 100 ft.
double beta_ft(double z_ft) { return std::max(0.25, std::min(1.2, 1.5 - 0.135 * std::sqrt(z_ft))); }
double nq(double phi_deg_given) {
  // The rounded factor 57.296 has to stay: it shifts d slightly from the given degrees, and at 33
  // degrees that moves Nq by more than the 2E-6 relative tolerance of the comparison.
  const double d = 57.296 * rad(phi_deg_given);
  if (d <= 20) return 8;
  if (d <= 25) return 8 + 4 * (d - 20) / 5;
  if (d <= 30) return 12 + 8 * (d - 25) / 5;
  // Each band starts at the value where the previous one ends, so Nq is continuous. At 33 degrees
  // it is 20 + 20 x 3 / 5 = 32.
  if (d <= 35) return 20 + 20 * (d - 30) / 5;
  if (d <= 40) return 40 + 10 * (d - 35) / 5;
  return 50;
}

// One row of input and expected output. In soil, the second to fourth values are unit weight,
// cohesion and friction angle in degrees; the last two are a given side friction and tip
// resistance, where 0 asks for an estimate.
struct Case {
  const char* name;
  int units;
  int code;
  End soil;  // the values of a uniform layer from 0 to 2000
  // Depth in the length unit of the row's system: inches for units 1, metres for units 2.
  double x;
  // Expected as 1 when the side friction is estimated and 0 when the soil gives it; in the latter
  // case both side values are expected as 0. The tip flag works the same way, independently of
  // this one.
  int side_flag;
  double side_driven, side_drilled;
  int tip_flag;
  double tip_driven, tip_drilled;
};

class UnitSideTip : public axial_test::AxialFiles {};

TEST_F(UnitSideTip, EstimatesMatchHandCalculations) {
  // gamma 0.04 lb/in3, depth 120 in (10 ft).
  const double sand33_side = 0.8 * 0.04 * 120 * std::tan(rad(33) - 0.087);
  // Shared by the 29.9 degree sand row and the first silt row, whose side friction is this sand
  // part plus the clay part.
  const double silt_side = 0.8 * 0.04 * 120 * std::tan(rad(29.9) - 0.087);
  // Rows come in pairs around a limit so that a shifted threshold fails one of them: 35.9 and 36
  // degrees are 0.6266 and 0.6283 rad, either side of 0.628. At 120 in the effective stress is
  // 0.04 x 120 = 4.8, so the driven tip at 33 degrees is 4.8 x 32 = 153.6.
  const std::vector<Case> cases = {
      {"soft clay, psi 0.4167", 1, 1, {0, 0.04, 2, 0, 0, 0, 0.02, 0, 0, 0}, 120,
       1, 2 * 0.7745967, 1.1, 1, 18, 18},
      {"stiff clay, psi 4, c below 3.47: alpha raised to 1", 1, 3, {0, 0.0075, 3, 0, 0, 0, 0.01, 0, 0, 0}, 100,
       1, 3.0, 0.55 * 3, 1, 27, 27},
      {"stiff clay, psi 4, c 4: alpha 0.3536", 1, 3, {0, 0.01, 4, 0, 0, 0, 0.01, 0, 0, 0}, 100,
       1, 4 * 0.5 / std::pow(4.0, 0.25), 2.2, 1, 36, 36},
      {"clay, psi just below 1", 1, 2, {0, 0.01, 0.99, 0, 0, 0, 0.01, 0, 0, 0}, 100,
       1, 0.99 * alpha(0.99, 100, 0.01), 0.55 * 0.99, 1, 9 * 0.99, 9 * 0.99},
      {"sand 33 degrees: Nq 32, drilled tip 222.2", 1, 4, {0, 0.04, 0, 33, 0, 0, 0, 0, 0, 0}, 120,
       1, sand33_side, beta_ft(10) * 0.04 * 120, 1, 0.04 * 120 * nq(33), 222.2},
      {"sand 37 degrees: Nq 44, drilled tip 555.56", 1, 8, {0, 0.04, 0, 37, 0, 0, 0, 0, 0, 0}, 120,
       1, 0.8 * 0.04 * 120 * std::tan(rad(37) - 0.087), beta_ft(10) * 0.04 * 120, 1, 0.04 * 120 * nq(37), 555.56},
      {"sand 29.9 degrees: drilled tip 0.1", 1, 4, {0, 0.04, 0, 29.9, 0, 0, 0, 0, 0, 0}, 120,
       1, silt_side, beta_ft(10) * 0.04 * 120, 1, 0.04 * 120 * nq(29.9), 0.1},
      {"sand 36 degrees (just above 0.628 rad)", 1, 4, {0, 0.04, 0, 36, 0, 0, 0, 0, 0, 0}, 120,
       1, 0.8 * 0.04 * 120 * std::tan(rad(36) - 0.087), beta_ft(10) * 0.04 * 120, 1, 0.04 * 120 * nq(36), 555.56},
      {"sand 35.9 degrees (just below 0.628 rad)", 1, 4, {0, 0.04, 0, 35.9, 0, 0, 0, 0, 0, 0}, 120,
       1, 0.8 * 0.04 * 120 * std::tan(rad(35.9) - 0.087), beta_ft(10) * 0.04 * 120, 1, 0.04 * 120 * nq(35.9), 222.2},
      {"sand, beta at its cap of 1.2 (4 ft)", 1, 4, {0, 0.04, 0, 30, 0, 0, 0, 0, 0, 0}, 48,
       1, 0.8 * 0.04 * 48 * std::tan(rad(30) - 0.087), 1.2 * 0.04 * 48, 1, 0.04 * 48 * nq(30), 0.1},
      {"sand, beta below its cap (6 ft)", 1, 4, {0, 0.04, 0, 30, 0, 0, 0, 0, 0, 0}, 72,
       1, 0.8 * 0.04 * 72 * std::tan(rad(30) - 0.087), beta_ft(6) * 0.04 * 72, 1, 0.04 * 72 * nq(30), 0.1},
      {"sand, beta above its floor (81 ft)", 1, 4, {0, 0.04, 0, 30, 0, 0, 0, 0, 0, 0}, 972,
       1, 0.8 * 0.04 * 972 * std::tan(rad(30) - 0.087), beta_ft(81) * 0.04 * 972, 1, 0.04 * 972 * nq(30), 0.1},
      {"sand, beta at its floor of 0.25 (100 ft)", 1, 4, {0, 0.04, 0, 30, 0, 0, 0, 0, 0, 0}, 1200,
       1, 0.8 * 0.04 * 1200 * std::tan(rad(30) - 0.087), 0.25 * 0.04 * 1200, 1, 0.04 * 1200 * nq(30), 0.1},
      {"silt: sand and clay rules added", 1, 7, {0, 0.04, 1, 29.9, 0, 0, 0.01, 0, 0, 0}, 120,
       1, silt_side + alpha(1, 120, 0.04), 0.55 + beta_ft(10) * 0.04 * 120, 1, 0.04 * 120 * nq(29.9) + 9, 9.1},
      {"silt with strength and no friction angle: clay tip", 1, 7, {0, 0.04, 2, 0, 0, 0, 0.01, 0, 0, 0}, 120,
       1, 0.8 * 0.04 * 120 * std::tan(-0.087) + 2 * 0.7745967, 1.1 + beta_ft(10) * 4.8, 1, 18, 18},
      {"weak rock: 0.1 c", 1, 9, {0, 0.04, 50, 0, 0, 0, 0.0005, 0, 0, 0}, 120, 1, 5, 5, 1, 450, 450},
      {"elastic subgrade: no estimate", 1, 12, {0, 0.04, 0, 30, 0, 0, 0, 0, 0, 0}, 120, 1, 0, 0, 1, 0, 0},
      {"clay at the ground surface: z taken as 1", 1, 1, {0, 0.04, 2, 0, 0, 0, 0.02, 0, 0, 0}, 0,
       1, 2.0, 1.1, 1, 18, 18},
      {"sand at the ground surface: z taken as 1 for the tip too", 1, 4, {0, 0.04, 0, 30, 0, 0, 0, 0, 0, 0}, 0,
       1, 0.8 * 0.04 * std::tan(rad(30) - 0.087), 1.2 * 0.04, 1, 0.04 * nq(30), 0.1},
      {"sand at the ground surface with a given side friction: the tip at z 0", 1, 4,
       {0, 0.04, 0, 30, 0, 0, 0, 0, 1.5, 0}, 0, 0, 0, 0, 1, 0, 0.1},
      {"given side friction, estimated tip", 1, 1, {0, 0.04, 2, 0, 0, 0, 0.02, 0, 1.5, 0}, 120, 0, 0, 0, 1, 18, 18},
      {"given tip resistance, estimated side", 1, 1, {0, 0.04, 2, 0, 0, 0, 0.02, 0, 0, 50}, 120,
       1, 2 * 0.7745967, 1.1, 0, 0, 0},
      {"no unit weight: alpha raised from 0 in soft clay", 1, 1, {0, 0, 2, 0, 0, 0, 0.02, 0, 0, 0}, 120,
       1, 2, 1.1, 1, 18, 18},
      {"no unit weight: alpha 0 in stiffer clay", 1, 1, {0, 0, 5, 0, 0, 0, 0.02, 0, 0, 0}, 120,
       1, 0, 2.75, 1, 45, 45},
      {"no unit weight and no strength", 1, 1, {0, 0, 0, 0, 0, 0, 0.02, 0, 0, 0}, 120, 1, 0, 0, 1, 0, 0},
      // SI: kPa, kN/m3, metres.
      {"SI clay, psi 4, c below 24 kPa: alpha raised", 2, 1, {0, 1, 20, 0, 0, 0, 0.02, 0, 0, 0}, 5,
       1, 20, 11, 1, 180, 180},
      {"SI clay, psi 4, c 30 kPa: alpha 0.3536", 2, 1, {0, 1.5, 30, 0, 0, 0, 0.02, 0, 0, 0}, 5,
       1, 30 * 0.5 / std::pow(4.0, 0.25), 16.5, 1, 270, 270},
      {"SI sand 33 degrees: drilled tip 1530", 2, 4, {0, 8, 0, 33, 0, 0, 0, 0, 0, 0}, 10,
       1, 0.8 * 80 * std::tan(rad(33) - 0.087), beta_ft(10 / 0.3048) * 80, 1, 80 * nq(33), 1530},
      {"SI sand 37 degrees: drilled tip 3830", 2, 4, {0, 8, 0, 37, 0, 0, 0, 0, 0, 0}, 10,
       1, 0.8 * 80 * std::tan(rad(37) - 0.087), beta_ft(10 / 0.3048) * 80, 1, 80 * nq(37), 3830},
      {"another units system: no soft-clay raise, beta at 0 ft, drilled tip q_N", 3, 4,
       {0, 0.04, 0, 37, 0, 0, 0, 0, 0, 0}, 120, 1, 0.8 * 0.04 * 120 * std::tan(rad(37) - 0.087),
       beta_ft(1.0e-7) * 0.04 * 120, 1, 0.04 * 120 * nq(37), 0.04 * 120 * nq(37)},
  };
  for (const Case& c : cases) {
    // The layer reaches 2000, deeper than the largest row depth of 1200, so no look-up runs off
    // the input curves.
    axial_test::build_soil({uniform(c.code, 0, 2000, c.soil)}, c.units);
    // No row expects -1, so an output that the call leaves unwritten fails its comparison.
    int side_flag = -1, tip_flag = -1, status = 0;
    double sd = -1, sl = -1, td = -1, tl = -1;
    ESTIMATE_UNIT_SIDE_TIP(c.code, c.x, side_flag, sd, sl, tip_flag, td, tl, status);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(side_flag, c.side_flag);
    EXPECT_EQ(tip_flag, c.tip_flag);
    const auto near = [](double actual, double expected) {
      // The absolute 1e-9 leaves room for rounding where the expected value is 0; the relative
      // part covers rounded constants such as 0.7745967.
      EXPECT_NEAR(actual, expected, 2e-6 * std::fabs(expected) + 1e-9);
    };
    near(sd, c.side_driven);
    near(sl, c.side_drilled);
    near(td, c.tip_driven);
    near(tl, c.tip_drilled);
  }
}

// The layer ends at 240 and the depth asked for is 300, so the side friction look-up, which comes
// first, already fails.
TEST_F(UnitSideTip, ADepthBeyondTheInputCurvesEndsWithTheLookUpStatus) {
  axial_test::build_soil({uniform(1, 0, 240, {0, 0.04, 2, 0, 0, 0, 0.02, 0, 0, 0})});
  int side_flag = -1, tip_flag = -1, status = 0;
  // The preset of -7 is no plausible friction or resistance, so finding it again after the call
  // shows that nothing was written.
  double sd = -7, sl = -7, td = -7, tl = -7;
  ESTIMATE_UNIT_SIDE_TIP(1, 300, side_flag, sd, sl, tip_flag, td, tl, status);
  EXPECT_EQ(status, STATUS_BEYOND_SIDE_FRICTION_CURVE);
  EXPECT_EQ(side_flag, -1) << "a status from the first look-up leaves every output untouched";
  EXPECT_EQ(sd, -7);
  EXPECT_EQ(td, -7);
  EXPECT_EQ(tip_flag, -1);
}

}  // namespace
}  // namespace torva
