// The equivalent stiffness at the cap origin, the equivalent-stiffness file
// and the target-deflection factor.
//
// Two rows of three vertical piles at Y = -24 and +24 in give the 3 x 3
// matrix assembled by hand from one pile's head stiffness; in 3-D a single
// vertical or battered and rotated pile, moved along and twisted about its
// own axis, meets its axial and torsional springs alone; the file read back
// gives the springs of the modulus times the increment (half at the ends, the
// larger plane in 3-D) and ends the run with status 150 when it is short; the
// target-deflection factor keeps its trials in factor order and refuses to
// divide by zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/node_geometry.h"
#include "model/pile_tables.h"
#include "model/result_records.h"
#include "model/state.h"
#include "reports/equiv_stiffness_file.h"
#include "run/pile_test_input.h"
#include "stiffness/cap_stiffness_report.h"
#include "stiffness/origin_stiffness.h"
#include "stiffness/pile_head_stiffness.h"
#include "stiffness/point_estimation.h"
#include "support/test_support.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using torva_test::ScratchDir;

// The 2-D fixture of two rows (Y = -2 ft and +2 ft, three fixed-head piles
// each, 30 ft in 30 increments) with the same springs on every pile: axial
// 4.0E5, lateral 2000 per node (half at the ends).
class TwoRows : public ::testing::Test {
 protected:
  void SetUp() override {
    const pile_test::Loaded loaded = pile_test::load_input(pile_test::input_fixture("loop-two-cases.inp"));
    ASSERT_EQ(loaded.status, 0) << loaded.detail;
    UNIT_TABLE.open_write(STIFFNESS_DEBUG_FILE, "stiffness-debug.txt");
    ASSERT_EQ(PILE_GROUP_TABLE.NPILES, 2);
    const int set = PILE_GROUP_TABLE.GROUP_PROP(1);
    n_ = 30;
    h_ = 12.0;
    PILE_PROPERTY_SETS.NUM_INCREMENTS(set) = n_;
    PILE_PROPERTY_SETS.INCREMENT_LENGTH(set) = h_;
    for (int g = 1; g <= 2; ++g) {
      EQV_STIFFNESS_STORED.AXIAL_SPRING(g) = 4.0e5;
      for (int j = 1; j <= n_ + 1; ++j) {
        EQV_STIFFNESS_STORED.SPRING(j, g) = (j == 1 || j == n_ + 1) ? 1000.0 : 2000.0;
        PILE_NODE_GEOMETRY.NODE_DISTANCE(j, g) = GROUP_HEAD_COORDS.GROUP_HEAD_X(g) + (j - 1) * h_;
      }
    }
  }
  void TearDown() override { UNIT_TABLE.close_all(); }
  // The equivalent-stiffness file of a solution (nd 3: 2-D, 6: 3-D) from
  // EQV_STIFFNESS_COMPUTED, and the status of reading a file back.
  static void write_file(const char* name, int nd) {
    ASSERT_TRUE(UNIT_TABLE.open_write(EQUIV_STIFFNESS_FILE, name));
    UNIT_TABLE.write(EQUIV_STIFFNESS_FILE, "('LOAD CASE : ',I5)", {1});
    WRITE_ORIGIN_MATRIX(EQUIV_STIFFNESS_FILE, nd, Mat6{});
    if (nd == 3)
      WRITE_EQV_STIFFNESS_2D();
    else
      WRITE_EQV_STIFFNESS_3D();
    UNIT_TABLE.close(EQUIV_STIFFNESS_FILE);
  }
  static int read_file(const char* name) {
    int status = 0;
    EXPECT_TRUE(UNIT_TABLE.open_read(EQUIV_STIFFNESS_FILE, name));
    READ_EQV_STIFFNESS(status);
    UNIT_TABLE.close(EQUIV_STIFFNESS_FILE);
    return status;
  }
  ScratchDir dir_;
  int n_ = 0;
  double h_ = 0.0;
};

TEST_F(TwoRows, TheMatrixAtTheOriginIsTheRowsSummedByHand) {
  CapMatrix k;
  sum_origin_stiffness(0, k);
  // One pile's head stiffness (after the sum, whose trace is tested below).
  Mat3 kg;
  PILE_EQV_STIFFNESS_2D(1, 0, kg);
  ASSERT_GT(kg(2, 2), 0.0);
  // Per pile at Y = y (vertical, head at X = 0): the axial spring ka makes a
  // moment -y ka per unit vertical movement and y^2 ka per unit rotation.
  const double ka = 4.0e5, y = 24.0, piles = 6.0;
  EXPECT_DOUBLE_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_Y(2), y);
  EXPECT_NEAR(k(1, 1), piles * ka, 1.0e-9 * ka);
  EXPECT_NEAR(k(2, 2), piles * kg(2, 2), 1.0e-9 * kg(2, 2));
  EXPECT_NEAR(k(2, 3), piles * kg(2, 3), 1.0e-9 * kg(2, 3));
  EXPECT_NEAR(k(3, 2), piles * kg(3, 2), 1.0e-9 * kg(2, 3));
  EXPECT_NEAR(k(3, 3), piles * (kg(3, 3) + ka * y * y), 1.0e-9 * ka * y * y);
  // The rows at -y and +y cancel the coupling of the axial springs.
  EXPECT_EQ(k(1, 3), 0.0);
  EXPECT_EQ(k(3, 1), 0.0);
  EXPECT_EQ(k(1, 2), 0.0);

  // The trace: the count, then each pile group in pile order.
  UNIT_TABLE.close(STIFFNESS_DEBUG_FILE);
  const std::vector<std::string> trace = torva_test::read_lines("stiffness-debug.txt");
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[0], "     NPILES=    2");
  EXPECT_EQ(trace[1], "     PILE=    1     NNODES=   31");
  EXPECT_EQ(trace[1 + 2 + 31], "     PILE=    2     NNODES=   31");
}

TEST_F(TwoRows, NoPileGroupsGiveAZeroMatrix) {
  PILE_GROUP_TABLE.NPILES = 0;
  CapMatrix k;
  k(1, 1) = 7.0;
  sum_origin_stiffness(0, k);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(k(i, j), 0.0);
}

// One 3-D pile of the rotated-piles fixture at a time, on springs set here:
// axial ka, torsional kt, lateral 5000 per node. The pile axis points along
// e = (sin BETA, cos BETA cos ALPHA, cos BETA sin ALPHA) in cap axes, from its
// head at r. Whatever the cross-section axes (THETA), two rigid motions of
// the cap load the pile through its axial and torsional springs alone:
// - a translation e moves the head along the axis: the pile pushes back ka e
//   at the head, which is ka e and r x ka e at the origin;
// - a rotation e about the pile's own axis line (the origin translated by
//   r x e, so that the head does not move) twists the pile: kt e at the
//   origin, no force.
// So K [e; 0] = [ka e; ka r x e] and K [r x e; e] = [0; kt e], by hand from
// the input's angles and head coordinates.
TEST(OriginStiffness3D, APileOnItsAxialAndTorsionalSpringsAlongItsOwnAxis) {
  struct Case {
    const char* what;
    const char* rows;  // the pile row's three records
    double alpha, beta;  // degrees
    double r[3];         // head X, Y, Z (m)
  };
  const Case cases[] = {
      {"vertical, pinned in one plane", "1 2 1 0 0 0 0 0 1 1\n1.0E5 2.0E5 0.8 0.9 0.7 0.6 1.0\n0.5 -1.5 -1.5 0.0 90.0 0.0 0.0\n",
       0.0, 90.0, {0.5, -1.5, -1.5}},
      {"battered, rotated 45", "3 3 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 0.9\n1.0 1.5 -1.5 30.0 80.0 45.0 0.2\n", 30.0,
       80.0, {1.0, 1.5, -1.5}},
      {"battered, rotated 90", "2 1 1 0 0 0 0 0 1 1\n0.0 0.0 0.5 0.55 0.6 0.65 1.0\n0.75 0.0 1.5 -60.0 70.0 90.0 0.0\n",
       -60.0, 70.0, {0.75, 0.0, 1.5}},
      {"battered towards -Y and +Z, fixed", "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 2.0 1.0 135.0 60.0 20.0 0.0\n",
       135.0, 60.0, {0.0, 2.0, 1.0}},
  };
  constexpr double kDeg = 3.141592653589793 / 180.0;
  const double ka = 2.0e5, kt = 3.0e4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::string input = pile_test::input_fixture("piles-3d-rotated.inp");
    const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
    const std::size_t to = input.find("PILE GEOMETRY AND PROPERTIES\n");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    input.replace(from, to - from, std::string("ARRANGEMENT OF PILE GROUPS\n1\n") + c.rows);
    const pile_test::Loaded loaded = pile_test::load_input(input);
    ASSERT_EQ(loaded.status, 0) << loaded.detail;
    ASSERT_EQ(PILE_GROUP_TABLE.NPILES, 1);
    UNIT_TABLE.open_write(STIFFNESS_DEBUG_FILE, "stiffness-debug.txt");
    // 40 increments along the 20 m of the pile.
    const int set = PILE_GROUP_TABLE.GROUP_PROP(1);
    const int n = 40;
    const double h = 0.5;
    PILE_PROPERTY_SETS.NUM_INCREMENTS(set) = n;
    PILE_PROPERTY_SETS.INCREMENT_LENGTH(set) = h;
    EQV_STIFFNESS_STORED.AXIAL_SPRING(1) = ka;
    EQV_STIFFNESS_STORED.TORSION_SPRING(1) = kt;
    for (int j = 1; j <= n + 1; ++j) {
      EQV_STIFFNESS_STORED.SPRING(j, 1) = (j == 1 || j == n + 1) ? 2500.0 : 5000.0;
      PILE_NODE_GEOMETRY.NODE_DISTANCE(j, 1) = GROUP_HEAD_COORDS.GROUP_HEAD_X(1) + (j - 1) * h;
    }
    CapMatrix k;
    sum_origin_stiffness(0, k);
    UNIT_TABLE.close_all();

    const double a = c.alpha * kDeg, b = c.beta * kDeg;
    const double e[3] = {std::sin(b), std::cos(b) * std::cos(a), std::cos(b) * std::sin(a)};
    const double* r = c.r;
    const double rxe[3] = {r[1] * e[2] - r[2] * e[1], r[2] * e[0] - r[0] * e[2], r[0] * e[1] - r[1] * e[0]};
    double largest = 0.0;
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j) largest = std::max(largest, std::fabs(k(i, j)));
    ASSERT_GT(largest, 0.0);
    const auto times = [&](const double* u) {
      std::vector<double> out(6, 0.0);
      for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) out[i - 1] += k(i, j) * u[j - 1];
      return out;
    };
    const double along[6] = {e[0], e[1], e[2], 0.0, 0.0, 0.0};
    const double twist[6] = {rxe[0], rxe[1], rxe[2], e[0], e[1], e[2]};
    const std::vector<double> f_along = times(along), f_twist = times(twist);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(f_along[i], ka * e[i], 1.0e-9 * largest) << "force " << i + 1 << " of the translation along the axis";
      EXPECT_NEAR(f_along[i + 3], ka * rxe[i], 1.0e-9 * largest) << "moment " << i + 1 << " of the translation";
      EXPECT_NEAR(f_twist[i], 0.0, 1.0e-9 * largest) << "force " << i + 1 << " of the twist";
      EXPECT_NEAR(f_twist[i + 3], kt * e[i], 1.0e-9 * largest) << "moment " << i + 1 << " of the twist";
    }
  }
}

// The file of a 2-D solution read back: the springs are the moduli times h,
// half at the head and at the tip; a file cut short ends the run with 150.
TEST_F(TwoRows, TheFileReadBackGivesTheNodalSpringsAndAShortFileEndsTheRun) {
  EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
  for (int g = 1; g <= 2; ++g) {
    e.TOP(1, g) = 1.5e5 * g;
    e.TOP(2, g) = 3.25e5;
    e.TOP(3, g) = h_;
    for (int k = 0; k <= n_; ++k) {
      e.node(1, 4 + k, g) = k * h_;
      e.node(2, 4 + k, g) = k == 0 ? 0.0 : 100.0 + k;  // no deflection at the head: no spring
    }
  }
  EQV_STIFFNESS_STORED.clear();
  write_file("equiv.txt", 3);
  int status = read_file("equiv.txt");
  ASSERT_EQ(status, 0) << RUN_ERROR_DETAIL.text;
  const EqvStiffnessStored& s = EQV_STIFFNESS_STORED;
  EXPECT_DOUBLE_EQ(s.AXIAL_FORCE(2), 3.0e5);
  EXPECT_DOUBLE_EQ(s.AXIAL_SPRING(1), 3.25e5);
  EXPECT_EQ(s.SPRING(1, 1), 0.0);
  EXPECT_NEAR(s.SPRING(2, 1), 101.0 * h_, 1.0e-6);
  EXPECT_NEAR(s.SPRING(n_ + 1, 2), (100.0 + n_) * h_ / 2.0, 1.0e-6);

  // The same file without its last node record.
  std::string text = torva_test::read_file("equiv.txt");
  text.erase(text.rfind('\n', text.size() - 2) + 1);
  torva_test::write_file("short.txt", text);
  status = read_file("short.txt");
  EXPECT_EQ(status, STATUS_EQV_STIFFNESS_FILE_UNREADABLE);
  EXPECT_NE(RUN_ERROR_DETAIL.text.find("the file ends before the spring of pile group 2, node 31"), std::string::npos)
      << RUN_ERROR_DETAIL.text;
}

// A 3-D file keeps the larger modulus of a node's two planes; a pile of one
// increment has two nodes, both at h / 2.
TEST_F(TwoRows, AThreeDimensionalFileKeepsTheLargerPlane) {
  GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
  PILE_GROUP_TABLE.NPILES = 1;
  PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(1)) = 1;
  EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
  e.TOP(1, 1) = 10.0;
  e.TOP(2, 1) = 20.0;
  e.TOP(3, 1) = 30.0;
  e.node(1, 0, 1) = 50.0;
  e.node(1, 4, 1) = 0.0;
  e.node(1, 5, 1) = 50.0;
  e.node(2, 4, 1) = 7.0;
  e.node(3, 4, 1) = 9.0;
  e.node(2, 5, 1) = 4.0;
  e.node(3, 5, 1) = -3.0;
  write_file("equiv3.txt", 6);
  ASSERT_EQ(read_file("equiv3.txt"), 0) << RUN_ERROR_DETAIL.text;
  EXPECT_DOUBLE_EQ(EQV_STIFFNESS_STORED.TORSION_SPRING(1), 30.0);
  EXPECT_DOUBLE_EQ(EQV_STIFFNESS_STORED.SPRING(1, 1), 9.0 * 25.0);
  EXPECT_DOUBLE_EQ(EQV_STIFFNESS_STORED.SPRING(2, 1), 4.0 * 25.0);
}

// The target-deflection factor: trials (displacement, factor) in factor
// order, then the line through the two that bracket the target.
TEST(TargetFactor, TrialsInFactorOrderAndTheSecantThroughTheBracket) {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const auto set = [&](std::initializer_list<std::pair<double, double>> trials, double target) {
    est.clear();
    for (const auto& [d, f] : trials) {
      ++est.TARGET_HISTORY_COUNT;
      est.TARGET_DISP_HISTORY(est.TARGET_HISTORY_COUNT) = d;
      est.TARGET_FACTOR_HISTORY(est.TARGET_HISTORY_COUNT) = f;
    }
    est.TARGET_DEFLECTION = target;
  };
  // The first trial of a case is at factor 0.
  set({}, 0.3);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_EQ(est.ESTIMATION_FACTOR, 0.0);

  // 0, 1.0, 0.6 recorded: kept as 0, 0.6, 1.0; the target 0.5 lies between
  // the trials at 0.6 (0.45) and 1.0 (1.0).
  set({{0.0, 0.0}, {1.0, 1.0}, {0.45, 0.6}}, 0.5);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_EQ(est.TARGET_FACTOR_HISTORY(2), 0.6);
  EXPECT_EQ(est.TARGET_DISP_HISTORY(2), 0.45);
  EXPECT_EQ(est.TARGET_FACTOR_HISTORY(3), 1.0);
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 0.6 + (0.5 - 0.45) * 0.4 / 0.55);

  // 0, 0.5, 1.0, 0.7 recorded: kept as 0, 0.5, 0.7, 1.0.
  set({{0.0, 0.0}, {0.2, 0.5}, {0.6, 1.0}, {0.3, 0.7}}, 0.25);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  const double factors[] = {0.0, 0.5, 0.7, 1.0}, disps[] = {0.0, 0.2, 0.3, 0.6};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(est.TARGET_FACTOR_HISTORY(k), factors[k - 1]);
    EXPECT_EQ(est.TARGET_DISP_HISTORY(k), disps[k - 1]);
  }
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 0.5 + 0.05 * 0.2 / 0.1);

  // Beyond the largest trial: extrapolated from the two largest factors.
  set({{0.0, 0.0}, {0.2, 0.5}, {0.5, 1.0}}, 0.8);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 1.0 + 0.3 * 0.5 / 0.3);
  // At or below the smallest: from the two smallest.
  set({{0.1, 0.2}, {0.3, 0.6}, {0.5, 1.0}}, 0.05);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 0.2 - 0.05 * 0.4 / 0.2);

  // A displacement that grows the other way (a negative target): each case
  // above mirrored gives the same factor.
  set({{0.0, 0.0}, {-1.0, 1.0}, {-0.45, 0.6}}, -0.5);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 0.6 + (0.5 - 0.45) * 0.4 / 0.55);
  set({{0.0, 0.0}, {-0.2, 0.5}, {-0.6, 1.0}, {-0.3, 0.7}}, -0.25);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 0.5 + 0.05 * 0.2 / 0.1);
  set({{0.0, 0.0}, {-0.2, 0.5}, {-0.5, 1.0}}, -0.8);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 1.0 + 0.3 * 0.5 / 0.3);
  set({{-0.1, 0.2}, {-0.3, 0.6}, {-0.5, 1.0}}, -0.05);
  ASSERT_TRUE(NEXT_TARGET_FACTOR());
  EXPECT_DOUBLE_EQ(est.ESTIMATION_FACTOR, 0.2 - 0.05 * 0.4 / 0.2);
  // A response d = -f^2 toward the target -0.5: the trials close on 1 / sqrt(2).
  set({{0.0, 0.0}}, -0.5);
  for (double f = 1.0; est.TARGET_HISTORY_COUNT < 12;) {
    ++est.TARGET_HISTORY_COUNT;
    est.TARGET_FACTOR_HISTORY(est.TARGET_HISTORY_COUNT) = f;
    est.TARGET_DISP_HISTORY(est.TARGET_HISTORY_COUNT) = -f * f;
    ASSERT_TRUE(NEXT_TARGET_FACTOR());
    f = est.ESTIMATION_FACTOR;
  }
  EXPECT_NEAR(est.ESTIMATION_FACTOR, std::sqrt(0.5), 1.0e-6);

  // Two bracketing trials with equal displacements: no factor, no division.
  set({{0.0, 0.0}, {0.0, 1.0}}, 0.1);
  est.ESTIMATION_FACTOR = 0.75;
  EXPECT_FALSE(NEXT_TARGET_FACTOR());
  EXPECT_EQ(est.ESTIMATION_FACTOR, 0.75);
}

// The stiffness of one level from the point results: a singular flexibility
// is reported as such; a freedom with its unit-vector record is flagged and
// gets 1.0; the uncoupled form inverts the diagonal alone.
TEST(CapStiffnessLevel, SingularFlaggedAndUncoupled) {
  // Two levels, three freedoms: records freedom after freedom.
  ScratchRecord r[6];
  const double g1[3][3] = {{2.0, 0.5, 0.1}, {0.5, 4.0, 0.2}, {0.1, 0.2, 8.0}};
  for (int d = 0; d < 3; ++d)
    for (int k = 0; k < 2; ++k) {
      r[d * 2 + k].number = k + 1;
      for (int i = 0; i < 3; ++i) r[d * 2 + k].values[i] = g1[d][i] * (k + 1);
    }
  Mat6 k;
  FArray<int, 6> flagged;
  ASSERT_TRUE(level_stiffness(r, 6, 2, 3, 1, false, k, flagged));
  // K G = I.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0.0;
      for (int m = 1; m <= 3; ++m) s += k(i, m) * g1[j - 1][m - 1];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1.0e-12) << i << j;
    }
  ASSERT_TRUE(level_stiffness(r, 6, 2, 3, 2, true, k, flagged));
  EXPECT_DOUBLE_EQ(k(2, 2), 1.0 / 8.0);
  EXPECT_EQ(k(1, 2), 0.0);

  // A solved freedom whose flexibility happens to be 1.0 is estimated: its
  // stiffness is that of the matrix (g(2,2) = 1 on the diagonal alone).
  r[2].values[1] = 1.0;
  ASSERT_TRUE(level_stiffness(r, 6, 2, 3, 1, true, k, flagged));
  EXPECT_EQ(flagged(2), 0);
  EXPECT_DOUBLE_EQ(k(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(k(2, 2), 1.0);
  r[2].values[1] = 4.0;

  // Freedom 3 not estimated at level 1: its unit vector, numbered -1.
  r[4].number = -1;
  r[4].values[0] = 0.0;
  r[4].values[1] = 0.0;
  r[4].values[2] = 1.0;
  ASSERT_TRUE(level_stiffness(r, 6, 2, 3, 1, false, k, flagged));
  EXPECT_EQ(flagged(3), 1);
  EXPECT_EQ(flagged(1), 0);
  EXPECT_DOUBLE_EQ(k(3, 3), 1.0);
  EXPECT_EQ(k(1, 3), 0.0);

  // Two equal columns: singular, no matrix.
  for (int i = 0; i < 3; ++i) r[2].values[i] = r[0].values[i];
  EXPECT_FALSE(level_stiffness(r, 6, 2, 3, 1, false, k, flagged));
  // A file short of records reads the missing ones as not estimated.
  ASSERT_TRUE(level_stiffness(r, 1, 2, 3, 1, false, k, flagged));
  EXPECT_EQ(flagged(2), 1);
  EXPECT_EQ(flagged(3), 1);
}

}  // namespace
}  // namespace torva
