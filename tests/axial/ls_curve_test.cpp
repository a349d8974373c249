// The generated load-settlement curve against hand load-transfer
// calculations: an incompressible pile (head load = side friction + tip at
// each movement), a compressible pile on the plateau of its t-z curves (closed
// form of a linearly growing axial force), a pile carried by its tip alone, a
// pile whose head lies above the ground; the pull-out branch, the order of the
// points, the load-transfer table, the listings, SI tip movements, the
// failure statuses 32 and 33, the refusal of a property set that cannot carry
// a curve, a soil look-up failure and the cap of the mid-segment iteration.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "axial/curve_build.h"
#include "axial/load_transfer_table.h"
#include "axial/pile_load_transfer.h"
#include "axial_test_setup.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using axial_test::End;
using axial_test::Pile;
using axial_test::uniform;

constexpr double kPerimeterPi = 3.1416;  // the perimeter of the system's load transfer is 3.1416 D

// A published normalised curve, read by linear interpolation; beyond its last
// point held (t-z) or extended along its last segment (q-w).
struct Published {
  std::vector<double> x, y;
  double at(double v, bool extend) const {
    for (std::size_t j = 1; j < x.size(); ++j) {
      if (x[j] >= v) return y[j - 1] + (y[j] - y[j - 1]) * (v - x[j - 1]) / (x[j] - x[j - 1]);
    }
    const std::size_t n = x.size();
    return extend ? y[n - 2] + (y[n - 1] - y[n - 2]) * (v - x[n - 2]) / (x[n - 1] - x[n - 2]) : y[n - 1];
  }
};
const Published kTzDrilledClay = {{0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1},
                                  {0, 0.51, 0.72, 0.9, 0.925, 0.945, 0.955, 0.925, 0.9, 0.835}};
const Published kQwDrilledClay = {{0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1},
                                  {0, 0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.99}};
const Published kQwDrilledSand = {{0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1},
                                  {0, 0.175, 0.345, 0.485, 0.65, 0.73, 0.88, 1.015, 1.195, 1.46}};

// The assumed tip movements in inches for D = 24 in (0.05 D = 1.2 < 2).
const double kTipMoves[9] = {1.0e-4, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};

std::string blanks(int n) { return std::string(n, ' '); }

using axial_test::Branch;
Branch build(int half, int curve = 1) { return axial_test::build_branch(BUILD_LS_CURVE, half, curve); }

class LsCurve : public axial_test::AxialFiles {};

TEST_F(LsCurve, IncompressiblePileCarriesSideFrictionPlusTipAtEveryMovement) {
  struct Case {
    const char* name;
    int code;
    End soil;
    double tmax, qmax_unit;  // by hand: the input, or 0.1 c and 9 c for rock
    double ground;
    double active_length;    // the length of the pile below the ground
  };
  const std::vector<Case> cases = {
      {"given side friction and tip resistance", 1, {0, 0.04, 10, 0, 0, 0, 0.01, 0, 5, 50}, 5, 50, 0, 600},
      {"estimated in rock: 0.1 c and 9 c", 6, {0, 0.04, 50, 0, 0, 0, 0, 0, 0, 0}, 5, 450, 0, 600},
      {"head 120 in above the ground", 1, {0, 0.04, 10, 0, 0, 0, 0.01, 0, 5, 50}, 5, 50, 120, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axial_test::build_soil({uniform(c.code, 0, 1000, c.soil)});
    Pile p;
    p.modulus = 1.0e15;  // incompressible
    p.ground = c.ground;
    axial_test::build_pile(p);
    const double area = p.area, d = p.diameter;

    const Branch bearing = build(2);
    const Branch pullout = build(1);
    ASSERT_EQ(bearing.status, 0);
    ASSERT_EQ(pullout.status, 0);
    ASSERT_EQ(bearing.n, 9);
    ASSERT_EQ(pullout.n, 9);
    for (int i = 1; i <= 9; ++i) {
      const double w = kTipMoves[i - 1];
      const double side = kPerimeterPi * d * c.active_length * c.tmax * kTzDrilledClay.at(w / d, false);
      const double tip = c.qmax_unit * area * kQwDrilledClay.at(w / d, true);
      EXPECT_NEAR(bearing.values(i), side + tip, 1e-5 * (side + tip)) << i;
      EXPECT_NEAR(bearing.movements(i), w, 1e-6 * w) << i;
      // Pulled out, the tip acts on 1.0E-4 of area: practically side friction alone.
      EXPECT_NEAR(pullout.values(i), side + tip * 1.0e-4 / area, 1e-5 * side) << i;
      EXPECT_NEAR(pullout.movements(i), w, 1e-6 * w) << i;
      if (i > 1) {
        EXPECT_GT(bearing.movements(i), bearing.movements(i - 1));
        EXPECT_GT(pullout.movements(i), pullout.movements(i - 1));
      }
    }
    EXPECT_EQ(bearing.values(10), -99.0) << "nothing beyond the ninth point";
  }
}

TEST_F(LsCurve, CompressiblePileOnThePlateauShortensUnderALinearlyGrowingForce) {
  // Driven pile in an elastic-subgrade layer: the API clay t-z curve, flat at
  // 0.8 tmax from z = 0.02 D on; the tip on the driven-sand power curve with
  // the exponent 0.5 (friction angle 0).
  axial_test::build_soil({uniform(12, 0, 1000, {0, 0.04, 0, 0, 0, 0, 0, 0, 2, 100})});
  Pile p;
  p.type = 1;
  p.modulus = 4.0e6;
  axial_test::build_pile(p);
  const double ea = p.area * p.modulus, l = p.length, qmax = 100 * p.area;
  const double side = 0.8 * 2 * kPerimeterPi * p.diameter * l;

  // The tip curve: Qmax (w / 0.05 D)^0.5 at the template movements, linear between them.
  Published tip_curve = {{0, 1.0e-4, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0}, {}};
  for (double w : tip_curve.x) tip_curve.y.push_back(qmax * std::sqrt(w / (0.05 * p.diameter)));

  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  for (int i = 7; i <= 9; ++i) {  // tip movements of 0.5 in and more: every segment on the plateau
    const double w = kTipMoves[i - 1];
    const double q = tip_curve.at(w, true);
    EXPECT_NEAR(b.values(i), q + side, 1e-5 * (q + side)) << i;
    // Shortening: the tip force over the whole length plus a side force growing linearly from the tip.
    const double shortening = (q * l + side * l / 2) / ea;
    EXPECT_NEAR(b.movements(i), w + shortening, 1e-5 * shortening) << i;
    EXPECT_GT(b.movements(i), w);
  }
}

TEST_F(LsCurve, CompressiblePileInTheLinearRangeMatchesTheClosedFormHeadStiffness) {
  // A drilled shaft in clay with the side friction and tip resistance given:
  // up to z = 0.001 D the drilled-clay t-z curve is the straight line 0.51
  // tmax z / (0.001 D), up to w = 0.005 D the drilled-clay q-w curve the
  // straight line 0.395 Qmax w / (0.005 D). An elastic pile on uniform shaft
  // springs ks (per unit length) with a tip spring kb has the head stiffness
  // EA mu (kb + EA mu tanh(mu L)) / (EA mu + kb tanh(mu L)), mu = sqrt(ks / EA).
  const double tmax = 5.0, qt = 50.0;
  axial_test::build_soil({uniform(1, 0, 1000, {0, 0.04, 10, 0, 0, 0, 0.01, 0, tmax, qt})});
  Pile p;
  p.increments = 100;
  axial_test::build_pile(p);
  const double ea = p.area * p.modulus;
  const double ks = 0.51 * tmax / (0.001 * p.diameter) * kPerimeterPi * p.diameter;
  const double kb = 0.395 * qt * p.area / (0.005 * p.diameter);
  const double mu = std::sqrt(ks / ea);
  const double th = std::tanh(mu * p.length);
  const double stiffness = ea * mu * (kb + ea * mu * th) / (ea * mu + kb * th);
  ASSERT_GT(mu * p.length, 1.0);  // compressible: the shaft springs load the pile unevenly
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  // Tip movements 1.0E-4 to 0.01 in: the head moves less than 0.001 D = 0.024 in.
  for (int i = 1; i <= 4; ++i) {
    ASSERT_LT(b.movements(i), 0.001 * p.diameter) << i;
    EXPECT_NEAR(b.values(i) / b.movements(i), stiffness, 0.02 * stiffness) << i;
  }
}

TEST_F(LsCurve, DrivenSandTipExponentFollowsTheFrictionAngleAtTheTip) {
  // Sand whose friction angle grows from 30 degrees at 300 in to 40 at 1000
  // in: at the tip (600 in) it is 34.3 degrees (exponent 0.333), at the
  // deepest depth point 40 (exponent 0.25). The tip loads at the template
  // movements 0.01 and 0.1 in stand in the ratio 10^n.
  End top = {0, 0.04, 0, 30, 0, 0, 0, 0, 0, 0};
  End bottom = top;
  top.x = 300;
  bottom.x = 1000;
  bottom.phi = 40;
  axial_test::build_soil({uniform(4, 0, 300, top), {4, top, bottom}});
  Pile p;
  p.type = 1;
  axial_test::build_pile(p);
  ASSERT_EQ(build(2).status, 0);
  const double ratio = LOAD_TRANSFER_TABLE.TIP_LOAD(1, 16) / LOAD_TRANSFER_TABLE.TIP_LOAD(1, 14);
  EXPECT_NEAR(ratio, std::pow(10.0, 0.333), 1e-5);
}

TEST_F(LsCurve, PileCarriedByItsTipAloneShortensByTheTipForce) {
  // A drilled shaft in an elastic-subgrade layer without side friction: the
  // estimate of that code keeps the input 0; the tip on the drilled-sand curve.
  axial_test::build_soil({uniform(12, 0, 1000, {0, 0.04, 0, 0, 0, 0, 0, 0, 0, 80})});
  Pile p;
  p.modulus = 3.0e6;
  axial_test::build_pile(p);
  const double ea = p.area * p.modulus;
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  for (int i = 1; i <= 9; ++i) {
    const double w = kTipMoves[i - 1];
    const double q = 80 * p.area * kQwDrilledSand.at(w / p.diameter, true);
    EXPECT_NEAR(b.values(i), q, 1e-6 * q) << i;
    EXPECT_NEAR(b.movements(i), w + q * p.length / ea, 1e-6 * w) << i;
  }
}

TEST_F(LsCurve, AxialStiffnessIsReadAlongThePileWhateverTheHeadDepth) {
  // A pile carried by its tip alone, its head 120 in below the origin, with a
  // stiff upper and a soft lower section: each section shortens under the tip
  // force by its own length over its own EA.
  axial_test::build_soil({uniform(12, 0, 1000, {0, 0.04, 0, 0, 0, 0, 0, 0, 0, 80})});
  Pile p;
  p.head_x = 120;
  axial_test::build_pile(p);
  axial_test::split_section(300, 8.0e6, 1.0e6);
  const Branch b = build(2);
  ASSERT_EQ(b.status, 0);
  for (int i : {1, 5, 9}) {
    const double w = kTipMoves[i - 1];
    const double q = 80 * p.area * kQwDrilledSand.at(w / p.diameter, true);
    const double shortening = q * (300 / (p.area * 8.0e6) + 300 / (p.area * 1.0e6));
    EXPECT_NEAR(b.values(i), q, 1e-6 * q) << i;
    const double tip_movement = LOAD_TRANSFER_TABLE.TIP_MOVEMENT(1, 10 + i);  // w in single precision
    EXPECT_NEAR(b.movements(i) - tip_movement, shortening, 1e-6 * shortening) << i;
  }
}

TEST_F(LsCurve, EstimatesAreTakenBelowTheGroundAtThePileAndTheE50DefaultAtTheTip) {
  // A driven pile in soft clay whose ground lies 120 in below its head: the
  // alpha rule takes the depth below that ground; the tip takes the e50
  // default of soft clay (0.02 below 3.472 lb/in2), so the driven-clay tip
  // curve has its points at multiples of D e50 = 0.48 in.
  axial_test::build_soil({uniform(1, 0, 1000, {0, 0.04, 2, 0, 0, 0, 0, 0, 0, 0})});
  Pile p;
  p.type = 1;
  p.ground = 120;
  axial_test::build_pile(p);
  ASSERT_EQ(build(1).status, 0);
  ASSERT_EQ(build(2).status, 0);
  const std::vector<std::string> listing = lines(CURVE_LISTING_FILE);
  // Depth point 4 lies in the middle of the layer below the pile's ground, (120.1 + 1000) / 2.
  const double x4 = (120.1 + 1000) / 2, z4 = x4 - 120;
  const double alpha = 0.5 / std::sqrt(2 / (z4 * 0.04));
  ASSERT_EQ(listing[6 + 3 * 11], blanks(8) + "    4" + blanks(9) + "10" + blanks(6) + "0.5601E+03");
  // Driven clay: point 6 of the curve is tmax = alpha c, listed with four digits.
  const double listed_peak = std::stod(listing[6 + 3 * 11 + 6].substr(40, 17));
  EXPECT_NEAR(listed_peak, alpha * 2, 2e-4 * alpha * 2) << "alpha " << alpha;
  const std::size_t qw = 6 + 5 * 11 + 14;
  EXPECT_EQ(listing[qw + 6], blanks(8) + listing[qw + 6].substr(8, 10) + blanks(9) + "0.4800E+00");
  EXPECT_EQ(listing[qw + 13], blanks(8) + listing[qw + 13].substr(8, 10) + blanks(9) + "0.3840E+01");
}

TEST_F(LsCurve, LoadTransferTableAndListingsHoldBothBranches) {
  axial_test::build_soil({uniform(1, 0, 1000, {0, 0.04, 10, 0, 0, 0, 0.01, 0, 5, 50})});
  Pile p;
  p.increments = 2;
  axial_test::build_pile(p);
  const Branch pullout = build(1, 7);
  const Branch bearing = build(2, 7);
  ASSERT_EQ(pullout.status, 0);
  ASSERT_EQ(bearing.status, 0);

  // The row of the table is that of the generated curve (7), whatever the property set (1).
  const LoadTransferTable& t = LOAD_TRANSFER_TABLE;
  EXPECT_EQ(t.HEAD_MOVEMENT(7, 10), 0.0);
  EXPECT_EQ(t.TIP_LOAD(7, 10), 0.0);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(t.HEAD_MOVEMENT(7, 10 + i), bearing.movements(i));
    EXPECT_EQ(t.HEAD_LOAD(7, 10 + i), bearing.values(i));
    EXPECT_NEAR(t.TIP_MOVEMENT(7, 10 + i), kTipMoves[i - 1], 1e-7 * kTipMoves[i - 1]);
    const double tip = 50 * p.area * kQwDrilledClay.at(kTipMoves[i - 1] / 24, true);
    EXPECT_NEAR(t.TIP_LOAD(7, 10 + i), tip, 1e-6 * tip);
    EXPECT_EQ(t.HEAD_MOVEMENT(7, 10 - i), -pullout.movements(i));
    EXPECT_EQ(t.HEAD_LOAD(7, 10 - i), -pullout.values(i));
    EXPECT_EQ(t.TIP_MOVEMENT(7, 10 - i), -t.TIP_MOVEMENT(7, 10 + i));
  }
  for (int k = 2; k <= 19; ++k) EXPECT_GT(t.HEAD_MOVEMENT(7, k), t.HEAD_MOVEMENT(7, k - 1)) << k;

  // The curve listing: the t-z curves (pull-out call), the q-w curve (bearing
  // call), and a table of head and tip values after each call.
  const std::vector<std::string> listing = lines(CURVE_LISTING_FILE);
  const int depth_points = 5;
  ASSERT_EQ(listing.size(), 3u + 3 + depth_points * 11 + 5 + 9 + 3 + 1 + 1 + 10 + 5 + 9);
  EXPECT_EQ(listing[2], "     T-Z CURVES, PILE PROPERTY:  7");
  EXPECT_EQ(listing[4], blanks(10) + "CURVE" + blanks(3) + "N. POINTS" + blanks(5) + "DEPTH" + blanks(11) + "T Value" +
                            blanks(9) + "Z Value");
  EXPECT_EQ(listing[5], blanks(32) + "( IN)" + blanks(11) + "( PSI )" + blanks(10) + "( IN)");
  EXPECT_EQ(listing[6], blanks(8) + "    1" + blanks(9) + "10" + blanks(6) + "0.0000E+00");
  // Point 1 at the ground carries 1.0E-6; the drilled-clay shape at z = 0.001 D is 0.51 of it.
  EXPECT_EQ(listing[8], blanks(47) + "0.5100E-06" + blanks(6) + "0.2400E-01");
  EXPECT_EQ(listing[6 + 2 * 11], blanks(8) + "    3" + blanks(9) + "10" + blanks(6) + "0.1000E+00");
  EXPECT_EQ(listing[6 + 2 * 11 + 2], blanks(47) + "0.2550E+01" + blanks(6) + "0.2400E-01");
  const std::size_t end1 = 6 + depth_points * 11;
  EXPECT_EQ(listing[end1 + 3], "        TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT     TIP  LOAD");
  EXPECT_EQ(listing[end1 + 4], blanks(11) + "LBS" + blanks(13) + " IN" + blanks(14) + " IN" + blanks(12) + "LBS");
  EXPECT_EQ(listing[end1 + 5].substr(0, 9), blanks(6) + "-0.") << "pull-out values negated";
  const std::size_t qw = end1 + 5 + 9;
  EXPECT_EQ(listing[qw + 1], "     Q-W CURVE, PILE PROPERTY:  7");
  EXPECT_EQ(listing[qw + 3], blanks(9) + "Q Value" + blanks(12) + "W Value");
  EXPECT_EQ(listing[qw + 4], blanks(10) + "(LBS)" + blanks(14) + "( IN)");
  // The drilled-clay tip at w = 0.005 D: 0.395 Qmax.
  EXPECT_EQ(listing[qw + 6], blanks(8) + "0.8927E+04" + blanks(9) + "0.1200E+00");

  // The load-transfer file: its header, then per tip movement a block with
  // one line per segment and the head line.
  const std::vector<std::string> lt = lines(LOAD_TRANSFER_FILE);
  ASSERT_EQ(lt.size(), 4u + 18 * (3 + 3));
  EXPECT_EQ(lt[1], "     T-Z CURVES, PILE PROPERTY:    7");
  EXPECT_EQ(lt[3], "           9           1           9           2   300.00000000000000     ");
  EXPECT_EQ(lt[5], blanks(5) + "  N  " + "  DEPTH " + blanks(5) + "AXIAL LOAD" + blanks(11) + "MOVEMENT");
  EXPECT_EQ(lt[6], blanks(13) + " IN" + blanks(12) + "LBS" + blanks(16) + " IN");
  EXPECT_EQ(lt[7].substr(0, 18), "       1   600.000");
  EXPECT_NE(lt[7].find("-0."), std::string::npos) << "pull-out values negated: " << lt[7];
  EXPECT_EQ(lt[9].substr(0, 18), "       3     0.000");
  const std::size_t first_bearing = 4 + 9 * 6;
  EXPECT_EQ(lt[first_bearing + 3].find("-0."), std::string::npos) << lt[first_bearing + 3];
}

TEST_F(LsCurve, LastTipMovementIsTwoInchesOrFivePercentOfTheDiameterInSi) {
  struct Case {
    double d, w9;
  };
  for (const Case& c : {Case{0.6, 0.0508}, Case{1.2, 0.06}}) {
    axial_test::build_soil({uniform(1, 0, 30, {0, 8, 50, 0, 0, 0, 0.01, 0, 30, 500})}, 2);
    SET_UNIT_LABELS(2, 0);
    Pile p;
    p.length = 20;
    p.increments = 20;
    p.diameter = c.d;
    p.area = 0.28;
    p.modulus = 2.5e7;
    axial_test::build_pile(p);
    const Branch b = build(2);
    ASSERT_EQ(b.status, 0);
    EXPECT_NEAR(LOAD_TRANSFER_TABLE.TIP_MOVEMENT(1, 19), c.w9, 1e-8) << c.d;
    EXPECT_NEAR(LOAD_TRANSFER_TABLE.TIP_MOVEMENT(1, 11), 1.0e-4 * 0.0254, 1e-12);
  }
}

TEST_F(LsCurve, DrivenPileWithAClayTipWithoutE50OrCohesionEndsWithItsStatus) {
  for (const axial_test::TipFailure& c :
       axial_test::clay_tip_failures("LS", STATUS_LS_CURVE_ZERO_E50, STATUS_LS_CURVE_ZERO_COHESION)) {
    SCOPED_TRACE(c.name);
    reopen();
    axial_test::driven_pile_in_clay(c.soil);
    const Branch b = build(2);
    EXPECT_EQ(b.status, c.status);
    EXPECT_EQ(b.n, -1);
    EXPECT_EQ(b.values(1), -99.0);
    for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
      const std::vector<std::string> text = lines(unit);
      ASSERT_EQ(text.size(), 3u);
      EXPECT_EQ(text[0], "");
      EXPECT_EQ(text[1], "                             **** WARNING ****");
      EXPECT_EQ(text[2], c.text);
    }
    EXPECT_TRUE(lines(LOAD_TRANSFER_FILE).empty());
  }
  // The soil type without an e50 default (vuggy limestone) and an e50 of 0 there.
  reopen();
  axial_test::build_soil({uniform(6, 0, 1000, {0, 0.04, 50, 0, 0, 0, 0, 0, 5, 0})});
  for (int k = 1; k <= SOIL_PROFILE_CURVES.PROFILE_POINTS; ++k) SOIL_PROFILE_CURVES.E50_CURVE(k) = 0.0;
  Pile p;
  p.type = 1;
  axial_test::build_pile(p);
  EXPECT_EQ(build(1).status, STATUS_LS_CURVE_ZERO_E50);
  // A drilled shaft has no such check: its clay tip curve needs neither.
  PILE_PROPERTY_SETS.PILE_TYPE(1) = 2;
  EXPECT_EQ(build(1).status, 0);
}

TEST_F(LsCurve, PropertySetThatCannotCarryACurveIsRefusedBeforeAnythingIsWritten) {
  axial_test::build_soil({uniform(1, 0, 1000, {0, 0.04, 10, 0, 0, 0, 0.01, 0, 5, 50})});
  struct Case {
    const char* name;
    void (*spoil)();
    const char* detail;
  };
  const Case cases[] = {
      {"zero diameter", [] { PILE_SECTION_TABLE.TOP(1, 1).DIAM = 0.0; }, "diameter at the top of section 1"},
      {"pile type 3", [] { PILE_PROPERTY_SETS.PILE_TYPE(1) = 3; }, "pile type 3"},
      {"no area at the bottom", [] { PILE_SECTION_TABLE.BOTTOM(1, 1).AREA = 0.0; }, "EA is not above 0 at the bottom"},
      {"no modulus", [] { SECTION_LINK_TABLE.SECTION_E(1, 1) = 0.0; }, "EA is not above 0 at the top"},
      {"no sections", [] { PILE_PROPERTY_SETS.NUM_SECTIONS(1) = 0; }, "0 sections"},
      {"no soil layer", [] { SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = 0; }, "no soil layer"},
      {"no diameter at the tip",
       [] {
         // A second section from 300 in down, like the first but without a diameter.
         axial_test::split_section(300, 4.0e6, 4.0e6);
         PILE_SECTION_TABLE.TOP(1, 2).DIAM = 0.0;
       },
       "diameter at the top of the last section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axial_test::build_pile(Pile{});
    const int layers = SOIL_LAYER_TABLE.NUM_SOIL_LAYERS;
    c.spoil();
    RUN_ERROR_DETAIL.clear();
    const Branch b = build(2, 4);
    SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = layers;
    EXPECT_EQ(b.status, STATUS_GENERATED_CURVE_PILE_DATA);
    EXPECT_EQ(b.n, -1);
    EXPECT_NE(RUN_ERROR_DETAIL.text.find(c.detail), std::string::npos) << RUN_ERROR_DETAIL.text;
    EXPECT_NE(RUN_ERROR_DETAIL.text.find("load-settlement curve 4 (pile group 1, property set 1)"), std::string::npos);
  }
  EXPECT_TRUE(lines(CURVE_LISTING_FILE).empty());
  EXPECT_TRUE(lines(LOAD_TRANSFER_FILE).empty());
  EXPECT_NE(find_run_status_message(STATUS_GENERATED_CURVE_PILE_DATA), nullptr);
}

TEST_F(LsCurve, TipBelowTheSoilCurvesEndsWithTheLookUpStatus) {
  axial_test::build_soil({uniform(1, 0, 500, {0, 0.04, 10, 0, 0, 0, 0.01, 0, 5, 50})});
  axial_test::build_pile(Pile{});  // 600 in long
  const Branch b = build(2);
  EXPECT_EQ(b.status, STATUS_BEYOND_COHESION_CURVE);
  EXPECT_EQ(b.n, -1);
  EXPECT_EQ(b.values(1), -99.0);
}

TEST_F(LsCurve, MidSegmentIterationThatDoesNotSettleIsCappedAndReported) {
  // A side friction that vanishes once the middle of the segment has moved
  // 1.0: the middle movement jumps between 0 and 1.25 and never settles.
  int calls = 0;
  const WalkResult r = walk_pile(
      1, 1.0, 0.0, 0.0,
      [&calls](int, double u) {
        ++calls;
        return u < 1.0 ? 10.0 : 0.0;
      },
      [](int) { return 1.0; }, [](int, double, double) {});
  EXPECT_EQ(r.unsettled, 1);
  EXPECT_EQ(calls, MID_SEGMENT_TRIALS);
  EXPECT_TRUE(std::isfinite(r.head_force));

  write_unsettled_warning(0, 3, "LS CURVE");
  write_unsettled_warning(r.unsettled, 3, "LS CURVE");
  for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
    const std::vector<std::string> text = lines(unit);
    ASSERT_EQ(text.size(), 4u) << "nothing for no unsettled segment";
    EXPECT_EQ(text[1], "                             **** WARNING ****");
    EXPECT_EQ(text[2], "     THE MOVEMENT AT MID-SEGMENT DID NOT SETTLE WITHIN 100 TRIALS");
    EXPECT_EQ(text[3], "     IN     1 SEGMENTS OF LS CURVE    3; THE LAST TRIAL IS USED");
  }
}

}  // namespace
}  // namespace torva
