// Reduction factors for closely spaced piles, checked against hand
// calculations with the published factors, s the centre spacing and D the
// diameter:
//   leading (the pile ahead)  0.7 (s/D)^0.26,   at 3 D: 0.931428594
//   trailing (the pile behind) 0.48 (s/D)^0.38, at 3 D: 0.728697558
//   side by side              0.64 (s/D)^0.34,  at 3 D: 0.929824961, at 2 D: 0.810084220
//   skewed: sqrt((fs sin a)^2 + (fl cos a)^2) with fs, fl the side-by-side and
//   in-line factors at the distance and a the angle from the direction of
//   movement; each factor at most 1.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "group/reduction_factors.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

namespace torva {
namespace {

constexpr double kLead3 = 0.9314285939986953;
constexpr double kTrail3 = 0.7286975580717907;
constexpr double kSide3 = 0.9298249610432754;
constexpr double kSide2 = 0.8100842201409791;
constexpr double kSkewTrail3x3 = 0.9195141912709572;  // behind, 3 D along and 3 D across (fs capped at 1)
constexpr double kSkewTrail3x6 = 0.9978798415750793;  // behind, 3 D along and 6 D across
// The tolerance covers the single-precision coefficients of the engine.
constexpr double kTol = 1e-6;

struct Group {
  double y, z, count, spacing;
  int prop;
};

// The pile group table of an analysis with these groups; property set p has
// the diameter diameters[p - 1].
void set_groups(int analysis_type, const std::vector<Group>& groups, const std::vector<double>& diameters,
                int average_diameter = 0) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = analysis_type;
  GENERAL_OPTIONS.AVERAGE_DIAMETER_OPTION = average_diameter;
  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = static_cast<int>(groups.size());
  for (int g = 1; g <= t.NPILES; ++g) {
    const Group& gr = groups[static_cast<std::size_t>(g - 1)];
    t.GROUP_Y(g) = gr.y;
    t.GROUP_Z(g) = gr.z;
    t.GROUP_PILE_COUNT(g) = gr.count;
    t.GROUP_SPACING_2D(g) = gr.spacing;
    t.GROUP_PROP(g) = gr.prop;
    CLOSE_SPACING_FACTORS.P_MULT(g) = CLOSE_SPACING_FACTORS.P_MULT_Z(g) = -1.0;
    CLOSE_SPACING_FACTORS.Y_MULT(g) = CLOSE_SPACING_FACTORS.Y_MULT_Z(g) = -1.0;
  }
  for (std::size_t p = 0; p < diameters.size(); ++p)
    PILE_SECTION_TABLE.TOP(static_cast<long>(p) + 1, 1).DIAM = diameters[p];
}

TEST(ReductionFactors, PairFactorsByPosition) {
  struct Case {
    const char* what;
    double along, across, sense, expected;
  };
  const std::vector<Case> cases = {
      {"leading at 3 D", 3.0, 0.0, 1.0, kLead3},
      {"trailing at 3 D", -3.0, 0.0, 1.0, kTrail3},
      {"leading and trailing swap with the sense", 3.0, 0.0, -1.0, kTrail3},
      {"side by side at 2 D", 0.0, 2.0, 1.0, kSide2},
      {"side by side at 3 D, either side", 0.0, -3.0, -1.0, kSide3},
      {"side by side at 6 D", 0.0, 6.0, 1.0, 1.0},
      {"in line at 9 D", -9.0, 0.0, 1.0, 1.0},
      {"skew 45 degrees at 2 D along and across, ahead", 2.0, 2.0, 1.0, 0.9143384858882926},
      {"skew 45 degrees, behind", -2.0, 2.0, 1.0, 0.8180444618845404},
      {"skew beyond 8 D", -6.0, 6.0, 1.0, 1.0},
      {"the same place", 0.0, 0.0, 1.0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(close_spacing_pair_factor(c.along, c.across, c.sense), c.expected, kTol) << c.what;
}

// A 2 x 3 group at 3 diameters: two rows along the movement (Y 0 and 3 D),
// three piles across each (Z -3 D, 0, 3 D). Moving along +Y the row at 3 D
// leads. Hand products over the other five piles:
//   trailing corner: side 3 D, side 6 D (1), trailing 3 D, skew (3, 3), skew (3, 6)
//   trailing middle: side 3 D twice, trailing 3 D, skew (3, 3) twice
//   leading corner:  side 3 D, leading 3 D, skews ahead (capped at 1)
//   leading middle:  side 3 D twice, leading 3 D
const double kTrailCorner = kSide3 * kTrail3 * kSkewTrail3x3 * kSkewTrail3x6;
const double kTrailMiddle = kSide3 * kSide3 * kTrail3 * kSkewTrail3x3 * kSkewTrail3x3;
const double kLeadCorner = kSide3 * kLead3;
const double kLeadMiddle = kSide3 * kSide3 * kLead3;

TEST(ReductionFactors, TwoByThreeGroupAtThreeDiametersIn3D) {
  const double d = 24.0, s = 3.0 * d;
  std::vector<Group> groups;
  for (double y : {0.0, s})
    for (double z : {-s, 0.0, s}) groups.push_back({y, z, 1.0, 0.0, 1});
  set_groups(3, groups, {d});
  REDUCTION_FACTORS_Y(1.0);
  const double expected[] = {kTrailCorner, kTrailMiddle, kTrailCorner, kLeadCorner, kLeadMiddle, kLeadCorner};
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  for (int g = 1; g <= 6; ++g) {
    EXPECT_NEAR(f.P_MULT(g), expected[g - 1], kTol) << g;
    EXPECT_EQ(f.Y_MULT(g), 1.0) << g;
    EXPECT_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_Y(g), PILE_GROUP_TABLE.GROUP_Y(g)) << g;
  }
  // Moving along -Y the rows swap.
  REDUCTION_FACTORS_Y(-1.0);
  for (int g = 1; g <= 6; ++g) EXPECT_NEAR(f.P_MULT(g), expected[(g + 2) % 6], kTol) << g;
  // Moving along Z the three piles of a row are in line and the rows side by
  // side 3 D apart: the back pile trails at 3 D and 6 D (0.48 x 6^0.38 =
  // 0.948284632) with skews behind at (3, 3) and (6, 3) (0.991492165); the
  // middle one trails one pile and leads another; the front one leads. The Y
  // factors stay as they are.
  REDUCTION_FACTORS_Z(1.0);
  const double back = kSide3 * kTrail3 * 0.9482846322771503 * kSkewTrail3x3 * 0.9914921648140345;
  const double middle = kSide3 * kTrail3 * kLead3 * kSkewTrail3x3;
  const double expected_z[] = {back, middle, kLeadCorner, back, middle, kLeadCorner};
  for (int g = 1; g <= 6; ++g) {
    EXPECT_NEAR(f.P_MULT_Z(g), expected_z[g - 1], kTol) << g;
    EXPECT_EQ(f.Y_MULT_Z(g), 1.0) << g;
  }
  EXPECT_NEAR(f.P_MULT(1), kLeadCorner, kTol);
}

TEST(ReductionFactors, TwoRowsOfThreePilesIn2DAreTheMeansOfTheirPiles) {
  // The same 2 x 3 group as two 2-D groups of three piles each, spread 3 D
  // apart across the plane (offsets 0, +3 D, -3 D).
  const double d = 24.0, s = 3.0 * d;
  set_groups(2, {{0.0, 0.0, 3.0, s, 1}, {s, 0.0, 3.0, s, 1}}, {d});
  REDUCTION_FACTORS_Y(1.0);
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  EXPECT_NEAR(f.P_MULT(1), (2.0 * kTrailCorner + kTrailMiddle) / 3.0, kTol);  // 0.592030882
  EXPECT_NEAR(f.P_MULT(2), (2.0 * kLeadCorner + kLeadMiddle) / 3.0, kTol);    // 0.845806828
  EXPECT_EQ(f.Y_MULT(1), 1.0);
  EXPECT_EQ(f.Y_MULT(2), 1.0);
  // A fraction of a pile is cut off: 3.9 piles are 3.
  PILE_GROUP_TABLE.GROUP_PILE_COUNT(1) = 3.9;
  REDUCTION_FACTORS_Y(1.0);
  EXPECT_NEAR(f.P_MULT(1), (2.0 * kTrailCorner + kTrailMiddle) / 3.0, kTol);
}

TEST(ReductionFactors, BeyondEightDiametersEveryFactorIsOne) {
  const double d = 24.0, s = 9.0 * d;
  std::vector<Group> groups;
  for (double y : {0.0, s})
    for (double z : {-s, 0.0, s}) groups.push_back({y, z, 1.0, 0.0, 1});
  set_groups(3, groups, {d});
  REDUCTION_FACTORS_Y(1.0);
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT(g), 1.0) << g;
  set_groups(2, {{0.0, 0.0, 4.0, s, 1}, {s, 0.0, 2.0, s, 1}}, {d});
  REDUCTION_FACTORS_Y(-1.0);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT(1), 1.0);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT(2), 1.0);
}

TEST(ReductionFactors, GroupsWithoutNeighboursOrPilesKeepOne) {
  struct Case {
    const char* what;
    int analysis_type;
    std::vector<Group> groups;
    std::vector<double> diameters;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"a single pile", 3, {{0, 0, 1, 0, 1}}, {24}, {1.0}},
      {"a 2-D group of no piles beside a single pile", 2, {{0, 0, 0, 72, 1}, {72, 0, 1, 72, 1}}, {24}, {1.0, 1.0}},
      {"a negative pile count", 2, {{0, 0, -2, 72, 1}}, {24}, {1.0}},
      {"a 2-D row of spacing 0: its piles at one place", 2, {{0, 0, 3, 0, 1}}, {24}, {1.0}},
      {"two 3-D groups at one place", 3, {{10, 20, 1, 0, 1}, {10, 20, 1, 0, 1}}, {24}, {1.0, 1.0}},
      {"a diameter of 0", 3, {{0, 0, 1, 0, 1}, {72, 0, 1, 0, 1}}, {0.0}, {1.0, 1.0}},
  };
  for (const Case& c : cases) {
    set_groups(c.analysis_type, c.groups, c.diameters);
    REDUCTION_FACTORS_Y(1.0);
    for (std::size_t g = 0; g < c.expected.size(); ++g) {
      const double p = CLOSE_SPACING_FACTORS.P_MULT(static_cast<long>(g) + 1);
      EXPECT_EQ(p, c.expected[g]) << c.what << ", group " << g + 1;
    }
  }
  set_groups(3, {}, {});
  REDUCTION_FACTORS_Y(1.0);  // no pile group: nothing written
  EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT(1), 0.0);
}

TEST(ReductionFactors, AverageDiameterOfThePair) {
  // Two piles in line 108 apart, diameters 24 and 48. The first group's
  // diameter gives s/D = 4.5 (leading 1, trailing 0.48 x 4.5^0.38 = 0.850084);
  // the mean diameter 36 gives s/D = 3.
  set_groups(3, {{0, 0, 1, 0, 1}, {108, 0, 1, 0, 2}}, {24.0, 48.0});
  REDUCTION_FACTORS_Y(1.0);
  EXPECT_NEAR(CLOSE_SPACING_FACTORS.P_MULT(1), 0.8500842945931505, kTol);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT(2), 1.0);
  set_groups(3, {{0, 0, 1, 0, 1}, {108, 0, 1, 0, 2}}, {24.0, 48.0}, 1);
  REDUCTION_FACTORS_Y(1.0);
  EXPECT_NEAR(CLOSE_SPACING_FACTORS.P_MULT(1), kTrail3, kTol);
  EXPECT_NEAR(CLOSE_SPACING_FACTORS.P_MULT(2), kLead3, kTol);
}

TEST(ReductionFactors, ThreeDimensionalIterationFollowsTheCapMovement) {
  // Two 24-in piles 72 apart along Y: along Y they are in line at 3 D (the one
  // ahead leads, the other trails), along Z side by side at 3 D.
  const std::vector<Group> pair = {{0, 0, 1, 0, 1}, {72, 0, 1, 0, 1}};
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  auto update = [](double uy, double uz, double py, double pz) {
    Vec6 u, p;
    u(2) = uy;
    u(3) = uz;
    p(2) = py;
    p(3) = pz;
    UPDATE_CLOSE_SPACING_FACTORS_3D(u, p);
  };
  const double r = std::sqrt(0.5);
  for (int option : {1, 2}) {
    SCOPED_TRACE(option);
    set_groups(3, pair, {24.0});
    GENERAL_OPTIONS.CLOSE_SPACING_OPTION = option;
    // The cap moves along +Y and +Z alike: the mean of the squares.
    update(0.5, 0.5, 0.0, 0.0);
    EXPECT_NEAR(f.P_MULT_Y(1), kTrail3, kTol);
    EXPECT_NEAR(f.P_MULT_Z(2), kSide3, kTol);
    EXPECT_NEAR(f.P_MULT(1), std::hypot(kTrail3 * r, kSide3 * r), kTol);
    EXPECT_NEAR(f.P_MULT(2), std::hypot(kLead3 * r, kSide3 * r), kTol);
    EXPECT_NEAR(f.Y_MULT(1), 1.0, 1e-15);
    // Along -Y the piles swap their roles.
    update(-2.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(f.P_MULT(1), kLead3, kTol);
    EXPECT_NEAR(f.P_MULT(2), kTrail3, kTol);
    // A cap that has not moved sideways takes the direction of the load, and
    // without a horizontal load the direction Y.
    update(0.0, 0.0, 0.0, -3.0);
    EXPECT_NEAR(f.P_MULT(1), kSide3, kTol);
    update(0.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(f.P_MULT(1), kTrail3, kTol);
  }
  // Option 4: the predefined movement (-Y) whatever the cap does.
  set_groups(3, pair, {24.0});
  GENERAL_OPTIONS.CLOSE_SPACING_OPTION = 4;
  CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y = -1.0;
  CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Z = 0.0;
  update(1.0, 1.0, 0.0, 0.0);
  EXPECT_NEAR(f.P_MULT(1), kLead3, kTol);
  EXPECT_NEAR(f.P_MULT(2), kTrail3, kTol);
}

// Which movement the factors of a solution take, iteration by iteration: the
// watch fed the cap's horizontal translation (ty, tz) and its largest head
// movement, and the movement it gives checked against the rule written out.
TEST(ReductionFactors, FactorsFollowOnlyMovementTheCapResolvesAndHoldWhenItFlips) {
  struct Senses {
    double y, z, wy, wz;
  };
  const auto is = [](const SpacingMovement& m, Senses e) {
    return m.sense_y == e.y && m.sense_z == e.z && m.weight_y == e.wy && m.weight_z == e.wz;
  };
  const double heads = 1.0e-3;  // the pile heads move a millimetre
  static_assert(SPACING_FLIPS_HELD == 4, "the sequences below flip four times");
  {
    // From the unloaded cap: the positive senses, and the direction of the
    // load's horizontal part; without one, +Y.
    SpacingMovementWatch w;
    w.start(-5.0, 3.0);
    EXPECT_TRUE(is(w.evaluate(0.0, 0.0, 0.0), {1.0, 1.0, 5.0, 3.0}));
    w.start(0.0, 0.0);
    EXPECT_TRUE(is(w.evaluate(0.0, 0.0, 0.0), {1.0, 1.0, 1.0, 0.0}));
  }
  {
    // A translation at round-off beside the head movement (1.0E-9 of it) sets
    // neither sense nor direction; one above it sets both, along its own axis
    // only.
    SpacingMovementWatch w;
    w.start(2.0, 0.0);
    EXPECT_TRUE(is(w.evaluate(-1.0e-13, -1.0e-13, heads), {1.0, 1.0, 2.0, 0.0}));
    EXPECT_TRUE(is(w.evaluate(-1.0e-13, -4.0e-4, heads), {1.0, -1.0, 0.0, 4.0e-4}));
    EXPECT_FALSE(w.held());
  }
  {
    // A change of sense or two is the iteration finding its way: it is
    // followed. The fourth flip in the step holds the factors at those of the
    // last converged state for the rest of the step, whatever the cap does.
    SpacingMovementWatch w;
    w.start(1.0, 0.0);
    w.start_step();
    EXPECT_TRUE(is(w.evaluate(-2.0e-4, 0.0, heads), {-1.0, 1.0, 2.0e-4, 0.0}));  // flip 1
    EXPECT_TRUE(is(w.evaluate(-3.0e-4, 0.0, heads), {-1.0, 1.0, 3.0e-4, 0.0}));
    EXPECT_FALSE(w.held());
    w.converged();
    w.start_step();
    EXPECT_TRUE(is(w.evaluate(1.0e-4, 0.0, heads), {1.0, 1.0, 1.0e-4, 0.0}));    // flip 1
    EXPECT_TRUE(is(w.evaluate(-1.0e-4, 0.0, heads), {-1.0, 1.0, 1.0e-4, 0.0}));  // flip 2
    EXPECT_TRUE(is(w.evaluate(1.0e-4, 0.0, heads), {1.0, 1.0, 1.0e-4, 0.0}));    // flip 3
    EXPECT_FALSE(w.held());
    EXPECT_TRUE(is(w.evaluate(-1.0e-4, 0.0, heads), {-1.0, 1.0, 3.0e-4, 0.0}));  // flip 4: held
    EXPECT_TRUE(w.held());
    EXPECT_TRUE(is(w.evaluate(2.0e-4, 0.0, heads), {-1.0, 1.0, 3.0e-4, 0.0}));
    // The step converges held: the reported state keeps the held factors.
    w.converged();
    EXPECT_TRUE(is(w.reported(5.0e-4, 0.0, heads), {-1.0, 1.0, 3.0e-4, 0.0}));
    // The next step follows the cap again.
    w.start_step();
    EXPECT_FALSE(w.held());
    EXPECT_TRUE(is(w.evaluate(-4.0e-4, 0.0, heads), {-1.0, 1.0, 4.0e-4, 0.0}));
    w.converged();
    EXPECT_TRUE(is(w.reported(-5.0e-4, 1.0e-4, heads), {-1.0, 1.0, 5.0e-4, 1.0e-4}));
    // A step of the retry of a failed step holds them from its start (where
    // the analysis reduces the factors at all).
    GENERAL_OPTIONS.CLOSE_SPACING_OPTION = 2;
    w.start_step(true);
    EXPECT_TRUE(w.held());
    EXPECT_TRUE(is(w.evaluate(6.0e-4, 0.0, heads), {-1.0, 1.0, 4.0e-4, 0.0}));
  }
  {
    // The direction turning by more than 60 degrees is a flip as well (80.5
    // degrees here, four times); by less (26.6 degrees, twice) it is not.
    SpacingMovementWatch w;
    w.start(1.0, 0.0);
    w.start_step();
    w.evaluate(1.0e-4, 0.5e-4, heads);
    w.evaluate(1.0e-4, 0.0, heads);
    for (int k = 0; k < 2; ++k) {
      EXPECT_FALSE(w.held());
      w.evaluate(1.0e-5, 0.6e-4, heads);
      w.evaluate(1.0e-4, 0.0, heads);
    }
    EXPECT_TRUE(w.held());
  }
}

// The factors of a whole evaluation, set through the watch: option 2 in 3-D
// with the cap at rest moves along +Y (pile 1 trails pile 2), and holding
// keeps those factors where the cap's own movement would swap them.
TEST(ReductionFactors, AnEvaluationThroughTheWatchSetsTheFactorsOfItsMovement) {
  const std::vector<Group> pair = {{0, 0, 1, 0, 1}, {72, 0, 1, 0, 1}};
  set_groups(3, pair, {24.0});
  GENERAL_OPTIONS.CLOSE_SPACING_OPTION = 2;
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  SpacingMovementWatch w;
  w.start(-1.0, 0.0);
  w.start_step();
  double u[6] = {0.01, 0.0, 0.0, 0.0, 0.0, 0.0};
  w.apply(u, 3, 100.0);
  EXPECT_NEAR(f.P_MULT(1), kTrail3, kTol);
  EXPECT_NEAR(f.P_MULT(2), kLead3, kTol);
  u[1] = -0.001;  // the cap moves along -Y: the piles swap their roles
  w.apply(u, 3, 100.0);
  EXPECT_NEAR(f.P_MULT(1), kLead3, kTol);
  for (double y : {0.001, -0.001, 0.001}) {
    u[1] = y;
    w.apply(u, 3, 100.0);
  }
  EXPECT_TRUE(w.held());
  EXPECT_NEAR(f.P_MULT(1), kTrail3, kTol);
  EXPECT_NEAR(f.P_MULT(2), kLead3, kTol);
}

}  // namespace
}  // namespace torva
