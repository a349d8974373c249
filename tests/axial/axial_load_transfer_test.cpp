// The axial load transfer of a pile during the solution, against the
// generated load-settlement curve it starts from: a settlement equal to a
// point's head movement gives that point's head load (both branches, and for
// a pile group whose curve was built for another property set), settlements
// between points are matched, beyond the table the table's end stands, the
// profiles along the pile, the axial factor on the force profile only, a
// failed curve build that skips the solve, and the same answers on many
// threads. Then the curve tables: the origin of each curve's row, and a pile
// group whose generated curve was never built.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <string>
#include <vector>

#include "axial/axial_load_transfer.h"
#include "axial/curve_build.h"
#include "axial/load_transfer_table.h"
#include "axial_test_setup.h"
#include "model/solution_control.h"
#include "model/curve_tables.h"
#include "model/table_builders.h"
#include "model/state.h"
#include "torva/run_status.h"
#include "axial/curve_tables_build.h"

namespace torva {
namespace {

using axial_test::End;
using axial_test::Pile;
using axial_test::uniform;

// A drilled shaft in stiff clay with a sand layer below, 50 increments:
// side friction and tip both carry load, the pile shortens.
void clay_over_sand() {
  axial_test::build_soil({uniform(2, 0, 240, {0, 0.04, 8, 0, 0, 0, 0.007, 0, 0, 0}),
                          uniform(4, 240, 1000, {0, 0.05, 0, 34, 0, 0, 0, 0, 0, 0})});
  Pile p;
  p.modulus = 6.0e5;  // soft enough that the head moves well beyond the tip
  axial_test::build_pile(p);
}

// Builds generated curve `curve` of pile group `group` as the input echo
// does (both branches, the origin cleared first) and points the group at it.
void build_curve(int curve, int group) {
  LOAD_TRANSFER_TABLE.clear_origin(curve);
  for (int half = 1; half <= 2; ++half) {
    int status = 0, n = 0;
    CurveBranch loads, moves;
    BUILD_LS_CURVE(PILE_GROUP_TABLE.GROUP_PROP(group), half, curve, group, status, n, loads, moves);
    ASSERT_EQ(status, 0);
  }
  PILE_GROUP_TABLE.GROUP_LS_CURVE(group) = -curve;
  PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(group) = 1.0;
}

struct Transfer {
  int status = 0;
  double force = -99.0;
  SolverVector movement, profile;
};
Transfer transfer(int group, double d) {
  Transfer t;
  axial_force_by_load_transfer(group, d, t.force, t.movement, t.profile, t.status);
  return t;
}

// Property set 2: the pile of set 1 with its modulus scaled.
void copy_set_1_to_2(double modulus_factor) {
  PilePropertySets& s = PILE_PROPERTY_SETS;
  s.NUM_SECTIONS(2) = s.NUM_SECTIONS(1);
  s.NUM_INCREMENTS(2) = s.NUM_INCREMENTS(1);
  s.PILE_TYPE(2) = s.PILE_TYPE(1);
  s.PILE_LENGTH(2) = s.PILE_LENGTH(1);
  PILE_SECTION_TABLE.TO(2, 1) = PILE_SECTION_TABLE.TO(1, 1);
  PILE_SECTION_TABLE.TOP(2, 1) = PILE_SECTION_TABLE.TOP(1, 1);
  PILE_SECTION_TABLE.BOTTOM(2, 1) = PILE_SECTION_TABLE.BOTTOM(1, 1);
  SECTION_LINK_TABLE.SECTION_E(2, 1) = modulus_factor * SECTION_LINK_TABLE.SECTION_E(1, 1);
  SECTION_LINK_TABLE.SECTION_E_BOTTOM(2, 1) = modulus_factor * SECTION_LINK_TABLE.SECTION_E_BOTTOM(1, 1);
}

// Group 1 on set 1 with generated curve 1; group 2 on set 2 (the same pile,
// its modulus scaled) on the same curve.
void second_group_on_curve_1(double modulus_factor) {
  clay_over_sand();
  PILE_GROUP_TABLE.NPILES = 2;
  PILE_GROUP_TABLE.GROUP_PROP(2) = 2;
  copy_set_1_to_2(modulus_factor);
  build_curve(1, 1);
  PILE_GROUP_TABLE.GROUP_LS_CURVE(2) = -1;
  PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(2) = 1.0;
}

class AxialLoadTransfer : public axial_test::AxialFiles {
 protected:
  void TearDown() override {
    SOLUTION_CONTROL.clear();
    RUN_CONTROL.clear();
    axial_test::AxialFiles::TearDown();
  }
};

TEST_F(AxialLoadTransfer, SettlementOfAGeneratedPointGivesItsHeadLoad) {
  clay_over_sand();
  build_curve(3, 1);
  const LoadTransferTable& t = LOAD_TRANSFER_TABLE;
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(1);
  for (int point = 1; point <= 19; ++point) {
    if (point == 10) continue;
    const double d = t.HEAD_MOVEMENT(3, point);
    const Transfer r = transfer(1, d);
    ASSERT_EQ(r.status, 0) << point;
    const double load = t.HEAD_LOAD(3, point);
    EXPECT_NEAR(r.force, load, 1e-6 * std::fabs(load)) << "point " << point;
    // The profiles: the head at slot 4, the tip at slot 4 + n, with the tip
    // values of the point, in uplift negated like the table.
    EXPECT_NEAR(r.movement(4), d, 1e-6 * std::fabs(d)) << point;
    EXPECT_NEAR(r.movement(4 + n), t.TIP_MOVEMENT(3, point), 1e-9) << point;
    EXPECT_NEAR(r.profile(4 + n), t.TIP_LOAD(3, point), 1e-6 * std::fabs(load)) << point;
    // The force grows from the tip to the head by the side friction, in the
    // direction of the load.
    for (int k = 5; k <= 4 + n; ++k) EXPECT_LE(std::fabs(r.profile(k)), std::fabs(r.profile(k - 1)) + 1e-9);
    for (int k = 4; k <= 4 + n; ++k) EXPECT_EQ(std::signbit(r.movement(k)), d < 0) << point << " slot " << k;
  }
}

TEST_F(AxialLoadTransfer, SettlementBetweenPointsIsMatched) {
  clay_over_sand();
  build_curve(1, 1);
  const LoadTransferTable& t = LOAD_TRANSFER_TABLE;
  for (int point : {2, 9, 11, 13, 15, 18}) {
    const double d = 0.5 * (t.HEAD_MOVEMENT(1, point) + t.HEAD_MOVEMENT(1, point + 1));
    const Transfer r = transfer(1, d);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.movement(4), d, 1e-3 * std::fabs(d)) << point;
    const double lo = t.HEAD_LOAD(1, point), hi = t.HEAD_LOAD(1, point + 1);
    EXPECT_GT(r.force, std::min(lo, hi)) << point;
    EXPECT_LT(r.force, std::max(lo, hi)) << point;
  }
  // Very small settlements, both ways, near the origin of the table.
  for (double d : {1.0e-7, -1.0e-7}) {
    const Transfer r = transfer(1, d);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.movement(4), d, 1e-3 * std::fabs(d)) << d;
    EXPECT_EQ(std::signbit(r.force), d < 0) << d;
  }
}

TEST_F(AxialLoadTransfer, BeyondTheTableTheEndOfTheTableStands) {
  clay_over_sand();
  build_curve(1, 1);
  const LoadTransferTable& t = LOAD_TRANSFER_TABLE;
  const Transfer above = transfer(1, 2.0 * t.HEAD_MOVEMENT(1, 19));
  EXPECT_NEAR(above.force, t.HEAD_LOAD(1, 19), 1e-6 * t.HEAD_LOAD(1, 19));
  const Transfer below = transfer(1, 2.0 * t.HEAD_MOVEMENT(1, 1));
  EXPECT_NEAR(below.force, t.HEAD_LOAD(1, 1), 1e-6 * std::fabs(t.HEAD_LOAD(1, 1)));
}

TEST_F(AxialLoadTransfer, GroupOnAnotherPropertySetReadsTheRowOfItsCurve) {
  // Group 2 stands on property set 2 (the same pile) and uses generated
  // curve 1, built for group 1 on set 1: it finds the row of curve 1.
  second_group_on_curve_1(1.0);
  const LoadTransferTable& t = LOAD_TRANSFER_TABLE;
  const Transfer r = transfer(2, t.HEAD_MOVEMENT(1, 15));
  ASSERT_EQ(r.status, 0);
  EXPECT_GT(t.HEAD_LOAD(1, 15), 0.0);
  EXPECT_NEAR(r.force, t.HEAD_LOAD(1, 15), 1e-6 * t.HEAD_LOAD(1, 15));
}

TEST_F(AxialLoadTransfer, IterationCapEndsWithTheLastPassAndAWarning) {
  // Group 2 is a much softer pile on the curve of group 1: its head moves
  // further than the table says at every tip movement of the bracket, so the
  // settlement is never matched. The iteration stops after 26 tip movements
  // and warns, only in the evaluations whose warnings are kept.
  second_group_on_curve_1(0.05);
  const double d = LOAD_TRANSFER_TABLE.HEAD_MOVEMENT(1, 15);

  AxialTransferCurves w;
  int status = 0;
  BUILD_TZ_CURVES(2, 2, d, status, w);
  BUILD_QW_CURVE(2, 2, d, status, w);
  ASSERT_EQ(status, 0);
  SolverVector movement, force;
  const AxialTransferOutcome out = SOLVE_AXIAL_TZ(2, 2, d, status, movement, force, w);
  EXPECT_FALSE(out.converged);
  EXPECT_EQ(out.iterations, AXIAL_TRANSFER_MAX_ITERATIONS + 1);
  EXPECT_GT(movement(4), d);
  EXPECT_TRUE(std::isfinite(force(4)));

  for (int kept : {0, 1}) {
    reopen();
    SOLUTION_CONTROL.WARNING_FILE_SWITCH = kept;
    const Transfer r = transfer(2, d);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.force, force(4));
    for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
      const std::vector<std::string> text = lines(unit);
      if (kept == 0) {
        EXPECT_TRUE(text.empty());
        continue;
      }
      ASSERT_EQ(text.size(), 2u);
      EXPECT_EQ(text[1],
                "     ** WARNING **  AXIAL LOAD TRANSFER, SETTLEMENT NOT MATCHED, TIP MOVEMENTS TRIED:    26  PILE "
                "GROUP    2");
    }
  }
}

// In the retry of a failed load step (SETTLEMENT_SEARCH) the settlement that
// the table's bracket does not hold is searched for on the pile's own walk:
// the much softer pile of the test above matches it, its head moved by d;
// a pile whose settlement is not matched raises GROUP_STATUS to 4.
TEST_F(AxialLoadTransfer, TheRetrySearchesTheWalkItselfForASettlementTheTableDoesNotBracket) {
  second_group_on_curve_1(0.05);
  const double d = LOAD_TRANSFER_TABLE.HEAD_MOVEMENT(1, 15);
  ASSERT_GT(d, 0.0);
  const Transfer unmatched = transfer(2, d);
  EXPECT_EQ(unmatched.status, 0);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS, 4);
  for (const double factor : {1.0, 0.01}) {
    SCOPED_TRACE(factor);
    SOLUTION_CONTROL.GROUP_STATUS = 0;
    SOLUTION_CONTROL.TOLERANCE_FACTOR = factor;
    SOLUTION_CONTROL.SETTLEMENT_SEARCH = true;
    AxialTransferCurves w;
    int status = 0;
    BUILD_TZ_CURVES(2, 2, d, status, w);
    BUILD_QW_CURVE(2, 2, d, status, w);
    ASSERT_EQ(status, 0);
    SolverVector movement, force;
    const AxialTransferOutcome out = SOLVE_AXIAL_TZ(2, 2, d, status, movement, force, w);
    EXPECT_TRUE(out.converged);
    EXPECT_GT(out.iterations, AXIAL_TRANSFER_MAX_ITERATIONS + 1);
    // Matched to the tolerance of the settlement match.
    EXPECT_NEAR(movement(4), d, 1.0e-3 * factor * d);
    // The softer pile carries less than the table's pile at the same head
    // movement, and something.
    EXPECT_GT(force(4), 0.0);
    EXPECT_LT(force(4), LOAD_TRANSFER_TABLE.HEAD_LOAD(1, 15));
    const Transfer r = transfer(2, d);
    EXPECT_EQ(r.force, force(4));
    EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS, 0);
  }
}

TEST_F(AxialLoadTransfer, SectionsAreReadAlongThePileWhateverTheHeadDepth) {
  // A pile carried by its tip alone, its head 120 in below the origin, with a
  // stiff upper and a soft lower section of 300 in each: along the profile
  // each section shortens under the tip force by its length over its EA.
  axial_test::build_soil({uniform(12, 0, 1000, {0, 0.04, 0, 0, 0, 0, 0, 0, 0, 80})});
  Pile p;
  p.head_x = 120;
  axial_test::build_pile(p);
  axial_test::split_section(300, 8.0e6, 1.0e6);
  build_curve(1, 1);
  const Transfer r = transfer(1, 0.3);
  ASSERT_EQ(r.status, 0);
  const int n = p.increments;
  const double q = r.profile(4 + n);
  EXPECT_NEAR(r.force, q, 1e-9 * q);  // no side friction
  const double lower = q * 300 / (p.area * 1.0e6), upper = q * 300 / (p.area * 8.0e6);
  EXPECT_NEAR(r.movement(4 + n / 2) - r.movement(4 + n), lower, 1e-6 * lower);
  EXPECT_NEAR(r.movement(4) - r.movement(4 + n / 2), upper, 1e-6 * upper);
  EXPECT_NEAR(r.movement(4), 0.3, 1e-4 * 0.3);
}

TEST_F(AxialLoadTransfer, AxialFactorScalesTheForceProfileOnly) {
  clay_over_sand();
  build_curve(1, 1);
  const double d = LOAD_TRANSFER_TABLE.HEAD_MOVEMENT(1, 14);
  const Transfer one = transfer(1, d);
  PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(1) = 0.5;
  const Transfer half = transfer(1, d);
  EXPECT_EQ(half.force, one.force);
  for (int k = 4; k <= 4 + PILE_PROPERTY_SETS.NUM_INCREMENTS(1); ++k) {
    EXPECT_EQ(half.profile(k), 0.5 * one.profile(k)) << k;
    EXPECT_EQ(half.movement(k), one.movement(k)) << k;
  }
}

TEST_F(AxialLoadTransfer, FailedCurveBuildSkipsTheSolve) {
  // A driven pile with its tip in clay of no cohesion and no tip resistance
  // given: the tip curve fails with status 33, nothing is solved.
  axial_test::build_soil({uniform(12, 0, 300, {0, 0.04, 0, 0, 0, 0, 0, 0, 2, 0}),
                          uniform(1, 300, 1000, {0, 0.04, 0, 0, 0, 0, 0, 0, 2, 0})});
  Pile p;
  p.type = 1;
  axial_test::build_pile(p);
  PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = -1;
  PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(1) = 1.0;
  const Transfer r = transfer(1, 0.1);
  EXPECT_EQ(r.status, STATUS_LS_CURVE_ZERO_COHESION);
  EXPECT_EQ(r.force, -99.0);
  for (int k = 1; k <= SOLVER_GRID_SLOTS; ++k) EXPECT_EQ(r.profile(k), 0.0) << k;
  for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
    const std::vector<std::string> text = lines(unit);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[2], "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
  }
}

TEST_F(AxialLoadTransfer, SameAnswersOnManyThreads) {
  // Eight pile groups on the one pile, their heads and their ground at
  // different depths below the origin, each with its own curve; evaluated in parallel they give what
  // each gives alone.
  clay_over_sand();
  constexpr int groups = 8;
  PILE_GROUP_TABLE.NPILES = groups;
  for (int g = 1; g <= groups; ++g) {
    PILE_GROUP_TABLE.GROUP_PROP(g) = 1;
    GROUP_HEAD_COORDS.GROUP_HEAD_X(g) = 12.0 * (g % 3);
    PILE_GROUP_TABLE.GROUP_GROUND(g) = 10.0 * (g - 1);
    build_curve(g, g);
  }
  std::vector<Transfer> serial(groups + 1), parallel(groups + 1);
  const auto d_of = [](int g) { return LOAD_TRANSFER_TABLE.HEAD_MOVEMENT(g, 11 + g % 8) * 1.3; };
  for (int g = 1; g <= groups; ++g) serial[g] = transfer(g, d_of(g));
  PILE_MESSAGES.reset(groups);
  omp_set_num_threads(4);
#pragma omp parallel for schedule(static)
  for (int g = 1; g <= groups; ++g) {
    PileGroupScope scope(g);
    parallel[g] = transfer(g, d_of(g));
  }
  EXPECT_TRUE(PILE_MESSAGES.empty());
  PILE_MESSAGES.flush();
  for (int g = 1; g <= groups; ++g) {
    EXPECT_EQ(parallel[g].status, 0);
    EXPECT_EQ(parallel[g].force, serial[g].force) << g;
    for (int k = 1; k <= SOLVER_GRID_SLOTS; ++k) EXPECT_EQ(parallel[g].profile(k), serial[g].profile(k)) << g;
  }
}

// The curve tables: every generated load-settlement curve gets the origin of
// its own row cleared, and a group that selects a curve never built is
// refused with status 132.
class CurveTables : public axial_test::AxialFiles {
 protected:
  void SetUp() override {
    axial_test::AxialFiles::SetUp();
    clear_curve_tables();
    GENERATED_CURVE_LISTS.clear();
    LOAD_TRANSFER_TABLE.clear();
  }
  void TearDown() override {
    GENERATED_CURVE_LISTS.clear();
    clear_curve_tables();
    axial_test::AxialFiles::TearDown();
  }
};

TEST_F(CurveTables, EachGeneratedCurveKeepsItsOwnLoadTransferRow) {
  clay_over_sand();
  LOAD_TRANSFER_TABLE.HEAD_MOVEMENT(2, 10) = 7.0;  // left over: cleared before curve 2 is built
  PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = 0;
  PILE_GROUP_TABLE.GROUP_LS_SOURCE(1) = 2;
  GENERATED_CURVE_LISTS.LS_LIST_COUNT = 2;
  GENERATED_CURVE_LISTS.LS_LIST_GROUP(1) = 1;
  GENERATED_CURVE_LISTS.LS_LIST_GROUP(2) = 1;
  int status = 0;
  BUILD_CURVE_TABLES(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(PILE_GROUP_TABLE.GROUP_LS_CURVE(1), -2);
  const LoadTransferTable& t = LOAD_TRANSFER_TABLE;
  const CurveFamily<MAX_GENERATED_LS_CURVES>& f = AXIAL_LOAD_DISP_CURVES.GENERATED;
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(t.HEAD_MOVEMENT(c, 10), 0.0) << c;
    for (int k = 1; k <= 19; ++k) {
      EXPECT_EQ(t.HEAD_MOVEMENT(c, k), f.DISP(k, c)) << c << " " << k;
      EXPECT_EQ(t.HEAD_LOAD(c, k), f.LOAD(k, c)) << c << " " << k;
    }
  }
}

TEST_F(CurveTables, GroupOnACurveNeverBuiltIsRefused) {
  clay_over_sand();
  struct Case {
    const char* name;
    int curve, source, list_count, layers;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {"a negative curve number without soil layers", -1, 0, 1, 0,
       "pile group 1 selects generated load-settlement curve 1, which was not built: no soil layer is given to "
       "generate it from"},
      {"curve 0 without soil layers", 0, 1, 1, 0,
       "pile group 1 selects generated load-settlement curve 1, which was not built: no soil layer is given to "
       "generate it from"},
      {"a source beyond the list", 0, 3, 1, 1,
       "pile group 1 selects generated load-settlement curve 3, which was not built: the list of generated "
       "load-settlement curves holds 1"},
  };
  for (const Case& c : cases) {
    clear_curve_tables();
    RUN_ERROR_DETAIL.clear();
    SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = c.layers;
    PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = c.curve;
    PILE_GROUP_TABLE.GROUP_LS_SOURCE(1) = c.source;
    GENERATED_CURVE_LISTS.LS_LIST_COUNT = c.list_count;
    GENERATED_CURVE_LISTS.LS_LIST_GROUP(1) = 1;
    int status = 0;
    BUILD_CURVE_TABLES(status);
    EXPECT_EQ(status, STATUS_GENERATED_CURVE_NOT_BUILT) << c.name;
    EXPECT_EQ(RUN_ERROR_DETAIL.text, c.detail) << c.name;
  }
  // A negative curve number alone (no group with 0) still has its curve built.
  clear_curve_tables();
  clay_over_sand();
  PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = -1;
  GENERATED_CURVE_LISTS.LS_LIST_COUNT = 1;
  int status = 0;
  BUILD_CURVE_TABLES(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(AXIAL_LOAD_DISP_CURVES.GENERATED.POINTS(1), 19);
}

}  // namespace
}  // namespace torva
