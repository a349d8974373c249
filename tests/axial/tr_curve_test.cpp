// The generated torque-rotation curve against hand calculations: a uniform
// shaft, rigid in torsion and elastic on the plateau of its t-z curves
// (closed form of a linearly growing torque), the friction that rises from
// the ground to the middle of the first layer, the nine tip twists, the two
// branches as mirror images, a section entered without GJ, the failure
// statuses 34 and 35 of a clay tip and a sand tip that needs neither, and the
// listing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "axial/curve_build.h"
#include "axial_test_setup.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using axial_test::End;
using axial_test::Pile;
using axial_test::uniform;

constexpr double kPerimeterPi = 3.1416;
const double kTipMoves[9] = {1.0e-4, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};

// The API clay t-z curve (the shape of a driven pile in an elastic-subgrade layer), in z/D.
double api_clay(double z_over_d) {
  const double x[] = {0, 0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02, 0.03, 0.05, 0.1};
  const double y[] = {0, 0.3, 0.5, 0.75, 0.9, 1.0, 0.8, 0.8, 0.8, 0.8};
  for (int j = 1; j < 10; ++j) {
    if (x[j] >= z_over_d) return y[j - 1] + (y[j] - y[j - 1]) * (z_over_d - x[j - 1]) / (x[j] - x[j - 1]);
  }
  return 0.8;
}

using axial_test::Branch;
Branch build(int half, int curve = 1) { return axial_test::build_branch(BUILD_TR_CURVE, half, curve); }

// A driven pile in elastic-subgrade soil with side friction 2 lb/in2; a thin
// top layer keeps the friction near the ground (see the rising-friction test)
// out of the shaft's segments.
void uniform_shaft(double gj) {
  const End soil = {0, 0.04, 0, 0, 0, 0, 0, 0, 2, 100};
  axial_test::build_soil({uniform(12, 0, 2, soil), uniform(12, 2, 1000, soil)});
  Pile p;
  p.type = 1;
  p.gj = gj;
  axial_test::build_pile(p);
}

class TrCurve : public axial_test::AxialFiles {};

TEST_F(TrCurve, RigidShaftTakesTheSideFrictionTimesTheRadiusAtEveryTwist) {
  uniform_shaft(1.0e20);
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  ASSERT_EQ(b.n, 9);
  const double d = 24.0, r = 12.0, l = 600.0;
  for (int i = 1; i <= 9; ++i) {
    const double theta = kTipMoves[i - 1] / r;  // 8.33E-6 ... 0.1667 rad
    const double torque = kPerimeterPi * d * l * 2.0 * api_clay(kTipMoves[i - 1] / d) * r;
    EXPECT_NEAR(b.movements(i), theta, 1e-7 * theta) << i;  // the tip movements are single precision
    EXPECT_NEAR(b.values(i), torque, 1e-6 * torque) << i;
  }
  EXPECT_NEAR(b.movements(1), 8.33e-6, 0.01e-6);
  EXPECT_NEAR(b.movements(9), 0.1667, 0.0001);
}

TEST_F(TrCurve, BatteredShaftTakesTheFrictionAtTheVerticalDepthOfItsSegments) {
  // A rigid shaft battered 60 degrees, its depths projected on the vertical:
  // the side friction input grows as 0.01 x (lb/in2, x in in), so a segment at
  // distance s along the pile takes 0.01 s cos(60). At a twist of 2 in at the
  // radius the API clay shape is on its plateau, 0.8 tmax.
  axial_test::build_soil({{12, {0, 0.04, 0, 0, 0, 0, 0, 0, 0, 100}, {1000, 0.04, 0, 0, 0, 0, 0, 0, 10, 100}}});
  Pile p;
  p.type = 1;
  p.gj = 1.0e20;
  p.batter = std::acos(0.5);
  axial_test::build_pile(p);
  GENERAL_OPTIONS.BATTER_DEPTH_SWITCH = 1;
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  const double r = 12.0, l = 600.0, mean_depth = 0.5 * l * 0.5;
  const double torque = kPerimeterPi * 24 * l * 0.8 * 0.01 * mean_depth * r;
  EXPECT_NEAR(b.values(9), torque, 1e-3 * torque);
}

TEST_F(TrCurve, ElasticShaftOnThePlateauTwistsUnderALinearlyGrowingTorque) {
  const double gj = 1.0e9, d = 24.0, r = 12.0, l = 600.0;
  uniform_shaft(gj);
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  const double torque = kPerimeterPi * d * l * 0.8 * 2.0 * r;
  for (int i = 7; i <= 9; ++i) {  // r theta from 0.5 in up: every segment on the plateau of 0.8 tmax
    const double theta = kTipMoves[i - 1] / r;
    EXPECT_NEAR(b.values(i), torque, 1e-6 * torque) << i;
    EXPECT_NEAR(b.movements(i), theta + torque * l / (2.0 * gj), 1e-7) << i;
  }
}

TEST_F(TrCurve, BranchesAreMirrorImagesAndTheListingShowsThem) {
  uniform_shaft(1.0e9);
  const Branch negative = build(1, 5);
  const Branch positive = build(2, 5);
  ASSERT_EQ(negative.status, 0);
  ASSERT_EQ(positive.status, 0);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(negative.values(i), positive.values(i)) << "the tip carries no torque: its area does not matter";
    EXPECT_EQ(negative.movements(i), positive.movements(i));
    if (i > 1) {
      EXPECT_GT(positive.movements(i), positive.movements(i - 1));
    }
  }
  EXPECT_TRUE(lines(LOAD_TRANSFER_FILE).empty());

  const std::vector<std::string> listing = lines(CURVE_LISTING_FILE);
  const int depth_points = 6;  // three per layer, none at the ground
  ASSERT_EQ(listing.size(), 6u + depth_points * 11 + 14 + 14);
  EXPECT_EQ(listing[2], "     T-q CURVES, PILE PROPERTY:  5");
  const std::string b32(32, ' ');
  EXPECT_EQ(listing[5], b32 + "( IN)" + std::string(10, ' ') + "(LBS/ IN)" + std::string(9, ' ') + "(RAD)");
  // Point 1 just below the ground (0.1 in) carries 1.0E-6; point 2 in the
  // middle of the thin top layer the input 2 lb/in2: t r and z / r.
  EXPECT_EQ(listing[6],
            std::string(8, ' ') + "    1" + std::string(9, ' ') + "10" + std::string(6, ' ') + "0.1000E+00");
  EXPECT_EQ(listing[6 + 11 + 2], std::string(47, ' ') + "0.7200E+01" + std::string(6, ' ') + "0.3200E-02");
  const std::size_t end1 = 6 + depth_points * 11;
  EXPECT_EQ(listing[end1 + 3], "        TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT     TIP  MOM.");
  EXPECT_EQ(listing[end1 + 4], std::string(9, ' ') + "LBS- IN" + std::string(11, ' ') + "RAD" + std::string(14, ' ') +
                                   "RAD" + std::string(9, ' ') + " IN-LBS");
  EXPECT_EQ(listing[end1 + 5].substr(0, 9), "      -0.") << "negative twists negated: " << listing[end1 + 5];
  EXPECT_EQ(listing[end1 + 5].substr(33, 16), "     -0.8333E-05") << "the tip twist of 1.0E-4 in over r";
  EXPECT_EQ(listing[end1 + 14 + 5].substr(33, 16), "      0.8333E-05");
}

TEST_F(TrCurve, FrictionRisesFromTheGroundToTheMiddleOfTheFirstLayer) {
  // One layer: the first depth point, 0.1 in below the ground, carries
  // 1.0E-6; the friction grows linearly to the input at the layer's middle.
  axial_test::build_soil({uniform(12, 0, 1000, {0, 0.04, 0, 0, 0, 0, 0, 0, 2, 100})});
  Pile p;
  p.type = 1;
  p.increments = 2;
  p.gj = 1.0e20;
  axial_test::build_pile(p);
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  // Tip twist 2 in / r: the plateau, 0.8 tmax at every depth point.
  const double t1 = 0.8 * 1.0e-6, t2 = 0.8 * 2.0, x1 = 0.1, x2 = (0.1 + 1000) / 2;
  const auto t_at = [&](double s) { return t1 + (t2 - t1) * (s - x1) / (x2 - x1); };
  const double torque = kPerimeterPi * 24 * 300 * (t_at(450) + t_at(150)) * 12;
  EXPECT_NEAR(b.values(9), torque, 1e-6 * torque);
}

TEST_F(TrCurve, SectionWithoutTorsionalRigidityEndsTheCurveWithItsStatus) {
  // GJ 0 at both ends, or at the bottom only, or a negative GJ: each section
  // without one writes the block, and the curve ends with status 131 before
  // any torque is computed.
  struct Case {
    const char* name;
    double top, bottom;
  };
  const Case cases[] = {{"GJ 0", 0.0, 0.0}, {"GJ 0 at the bottom", 1.0e12, 0.0}, {"negative GJ", -5.0, -5.0}};
  for (const Case& c : cases) {
    reopen();
    SECTION_STOP_WORDS.clear();
    uniform_shaft(1.0e12);
    PILE_SECTION_TABLE.TOP(1, 1).GJ = c.top;
    PILE_SECTION_TABLE.BOTTOM(1, 1).GJ = c.bottom;
    const Branch b = build(2, 4);
    EXPECT_EQ(b.status, STATUS_ZERO_TORSIONAL_RIGIDITY) << c.name;
    EXPECT_EQ(b.n, -1) << c.name;
    EXPECT_EQ(b.values(1), -99.0) << c.name;
    // The curve keeps the section and the end without GJ; the end-of-run
    // detail names them by their input lines.
    const SectionStopWords& w = SECTION_STOP_WORDS;
    EXPECT_EQ(w.curve, 4) << c.name;
    EXPECT_EQ(w.group, 1) << c.name;
    EXPECT_EQ(w.set, 1) << c.name;
    EXPECT_EQ(w.section, 1) << c.name;
    EXPECT_EQ(w.end, c.top > 1.0e-6 ? 2 : 1) << c.name;
    for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
      const std::vector<std::string> text = lines(unit);
      ASSERT_EQ(text.size(), 5u) << c.name << ": one block for the one section";
      EXPECT_EQ(text[2], "       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO");
    }
  }
  // The message of the status.
  const RunStatusMessage* m = find_run_status_message(STATUS_ZERO_TORSIONAL_RIGIDITY);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->lines[1], "    GJ (TORSIONAL RIGIDITY) OF A PILE SECTION IS ZERO");
}

TEST_F(TrCurve, DrivenPileTippedInSandBuildsItsCurveWithoutTheClayTipCheck) {
  // A sand (code 4) has no e50 and no cohesion at the tip, which the check
  // of a clay tip would refuse: the curve is built. Rigid shaft, side
  // friction 2 lb/in2, friction angle 40 degrees (above 38: the driven-sand
  // hyperbola's initial stiffness is 18000 lb/ft2 per in). At a twist of
  // 2 in at the radius every segment takes t(2) on the hyperbola t(m) =
  // m / (m / 2 + 144 / 18000), read linearly between its points at 0.5 and
  // 2.5 in.
  const End sand = {0, 0.04, 0, 40, 0, 0, 0, 0, 2, 100};
  axial_test::build_soil({uniform(4, 0, 2, sand), uniform(4, 2, 1000, sand)});
  Pile p;
  p.type = 1;
  p.gj = 1.0e20;
  axial_test::build_pile(p);
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  ASSERT_EQ(b.n, 9);
  const auto hyperbola = [](double m) { return m / (m / 2.0 + 144.0 / 18000.0); };
  const double t = hyperbola(0.5) + (hyperbola(2.5) - hyperbola(0.5)) * (2.0 - 0.5) / (2.5 - 0.5);
  const double torque = kPerimeterPi * 24.0 * 600.0 * t * 12.0;
  EXPECT_NEAR(b.values(9), torque, 1e-6 * torque);
  EXPECT_NEAR(b.movements(9), 2.0 / 12.0, 1e-6);
}

TEST_F(TrCurve, DrivenPileWithAClayTipWithoutE50OrCohesionEndsBeforeAnyTorque) {
  for (const axial_test::TipFailure& c :
       axial_test::clay_tip_failures("TR", STATUS_TORQUE_CURVE_ZERO_E50, STATUS_TORQUE_CURVE_ZERO_COHESION)) {
    SCOPED_TRACE(c.name);
    reopen();
    axial_test::driven_pile_in_clay(c.soil);
    for (int half : {1, 2}) {
      const Branch b = build(half);
      EXPECT_EQ(b.status, c.status);
      EXPECT_EQ(b.n, -1);
      EXPECT_EQ(b.values(1), -99.0);
    }
    const std::vector<std::string> text = lines(RESULTS_FILE);
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ(text[1], "                             **** WARNING ****");
    EXPECT_EQ(text[2], c.text);
    // Only the t-q curves of the first call were listed: no table of head values.
    const std::vector<std::string> listing = lines(CURVE_LISTING_FILE);
    ASSERT_EQ(listing.size(), 6u + 3 * 11);
  }
  // A drilled shaft is not checked.
  PILE_PROPERTY_SETS.PILE_TYPE(1) = 2;
  reopen();
  EXPECT_EQ(build(2).status, 0);
}

}  // namespace
}  // namespace torva
