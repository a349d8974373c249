// The load vectors at the cap origin, against hand computations: concentrated
// loads moved to the origin in 2-D and 3-D with scale factors, a factored
// combination, the specified values of a case defined at a point, and the
// axial resultants of distributed loads on battered piles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/constants.h"
#include "model/distributed_loads.h"
#include "model/input_model.h"
#include "model/load_vectors.h"
#include "model/pile_tables.h"

namespace torva {
namespace {

using Six = std::array<double, 6>;
using Conc = std::array<double, 9>;  // FX, FY, MZ, FZ, MY, MX, X, Y, Z as the input stores them


void expect_vector(const CapVector& v, const Six& expected, const char* what) {
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(v(k), expected[static_cast<std::size_t>(k - 1)], 1e-9) << what << ", component " << k;
}

class LoadVectors : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    clear_pile_tables();
    clear_distributed_loads();
  }
  void TearDown() override { SetUp(); }

  // Load case c with its concentrated loads, scale factor and point flag.
  static void set_case(int c, const std::vector<Conc>& loads, double scale, int point_flag = 0) {
    LoadCaseTable& t = LOAD_CASE_TABLE;
    t.NUM_LOAD_CASES = std::max(t.NUM_LOAD_CASES, c);
    t.CASE_NUM_CONC(c) = static_cast<int>(loads.size());
    for (std::size_t j = 0; j < loads.size(); ++j)
      for (int v = 1; v <= 9; ++v) t.CASE_CONC_LOADS(v, static_cast<long>(j + 1), c) = loads[j][static_cast<std::size_t>(v - 1)];
    t.CASE_SCALE_FACTOR(c) = scale;
    t.POINT_CASE_FLAG(c) = point_flag;
  }
};

TEST_F(LoadVectors, ConcentratedLoadsMovedToTheOrigin) {
  struct Case {
    const char* name;
    int analysis_type;
    std::vector<Conc> loads;
    double scale;
    int point_flag;
    Six expected;
  };
  const Conc full_3d = {10, 20, 3, 30, 2, 1, 4, 5, 6};
  const Case cases[] = {
      // MZ + X FY - Y FX = 5 + 2 x 10 - 3 x 100 = -275.
      {"2-D load at (2, 3)", 2, {{100, 10, 5, 0, 0, 0, 2, 3, 0}}, 1.0, 0, {100, 10, 0, 0, 0, -275}},
      {"2-D, scale factor 2", 2, {{100, 10, 5, 0, 0, 0, 2, 3, 0}}, 2.0, 0, {200, 20, 0, 0, 0, -550}},
      {"2-D ignores the 3-D values", 2, {{100, 10, 5, 7, 8, 9, 2, 3, 4}}, 1.0, 0, {100, 10, 0, 0, 0, -275}},
      // FY = 1 at Z = 1: MX = Y FZ - Z FY = -1, MZ = X FY - Y FX = 0.
      {"3-D, FY at Z = 1", 3, {{0, 1, 0, 0, 0, 0, 0, 0, 1}}, 1.0, 0, {0, 1, 0, -1, 0, 0}},
      // MX = 1 + 5 x 30 - 6 x 20 = 31; MY = 2 - 4 x 30 + 6 x 10 = -58; MZ = 3 + 4 x 20 - 5 x 10 = 33.
      {"3-D, forces and moments at (4, 5, 6)", 3, {full_3d}, 1.0, 0, {10, 20, 30, 31, -58, 33}},
      {"3-D, two loads summed, scale 0.5", 3, {full_3d, {0, 1, 0, 0, 0, 0, 0, 0, 1}}, 0.5,
       0, {5, 10.5, 15, 15, -29, 16.5}},
      {"no concentrated load", 3, {}, 1.0, 0, {0, 0, 0, 0, 0, 0}},
      {"case defined at a point", 2, {{100, 10, 5, 0, 0, 0, 2, 3, 0}}, 1.0, 1, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    GENERAL_OPTIONS.ANALYSIS_TYPE = c.analysis_type;
    set_case(1, c.loads, c.scale, c.point_flag);
    CapVector load;
    load.fill(99.0);
    CASE_LOAD_AT_ORIGIN(1, load);
    expect_vector(load, c.expected, c.name);
  }
}

TEST_F(LoadVectors, CombinationAddsTheFactoredScaledCases) {
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  set_case(1, {{100, 10, 5, 0, 0, 0, 2, 3, 0}}, 2.0);  // (200, 20, 0, 0, 0, -550)
  set_case(2, {{50, -4, 0, 0, 0, 0, 0, 0, 0}}, 1.0);   // (50, -4, 0, 0, 0, 0)
  set_case(3, {{1000, 1000, 1000, 0, 0, 0, 0, 0, 0}}, 1.0, 1);  // at a point: contributes nothing
  LoadCombinationTable& k = LOAD_COMBINATION_TABLE;
  k.NUM_LOAD_COMBOS = 1;
  k.COMBO_NUM_CASES(1) = 3;
  k.COMBO_CASE(1, 1) = 1;
  k.COMBO_FACTOR(1, 1) = 1.4;
  k.COMBO_CASE(2, 1) = 2;
  k.COMBO_FACTOR(2, 1) = 0.9;
  k.COMBO_CASE(3, 1) = 3;
  k.COMBO_FACTOR(3, 1) = 5.0;
  CapVector load;
  COMB_LOAD_AT_ORIGIN(1, load);
  // 1.4 x 200 + 0.9 x 50, 1.4 x 20 - 0.9 x 4, 1.4 x (-550).
  expect_vector(load, {325, 24.4, 0, 0, 0, -770}, "1.4 x case 1 + 0.9 x case 2");
}

TEST_F(LoadVectors, SpecifiedValuesAtAPoint) {
  struct Case {
    const char* name;
    int analysis_type;
    std::array<int, 6> flags;  // slots: freedoms 1, 2, 6, 3, 5, 4
    Six displacements, loads;  // by slot
    double scale;
    Six origin, point_loads, point_displacements;
    std::array<int, 6> out_flags;
    std::array<double, 3> coords;
  };
  const Case cases[] = {
      // Vertical freedom: displacement given (load dropped); horizontal: load given
      // (displacement dropped); rotation: flag 2 keeps both. Moment at the origin
      // 5 + 2 x 10 = 25, then everything but the point doubled.
      {"2-D", 2, {0, 1, 2, 1, 1, 1}, {0.5, 0.1, 0.01, 9, 9, 9}, {100, 10, 5, 9, 9, 9}, 2.0,
       {0, 20, 0, 0, 0, 50}, {0, 20, 10, 0, 0, 0}, {1.0, 0, 0, 0, 0, 0.02}, {0, 1, 0, 0, 0, 2}, {2, 3, 0}},
      // Freedom 3 (slot 4) has its displacement given: FZ = 0, so
      // MX = 1 - 6 x 20 = -119, MY = 2 + 6 x 10 = 62, MZ = 3 + 4 x 20 - 5 x 10 = 33.
      {"3-D", 3, {1, 1, 1, 0, 1, 1}, {0.1, 0.2, 0.3, 0.7, 0.5, 0.6}, {10, 20, 3, 30, 2, 1}, 1.0,
       {10, 20, 0, -119, 62, 33}, {10, 20, 0, 1, 2, 3}, {0, 0, 0.7, 0, 0, 0}, {1, 1, 0, 1, 1, 1}, {4, 5, 6}},
  };
  for (const Case& c : cases) {
    GENERAL_OPTIONS.ANALYSIS_TYPE = c.analysis_type;
    set_case(1, {}, c.scale, 1);
    CasePointValues& point = LOAD_CASE_TABLE.CASE_POINT_SPEC(1);
    for (int i = 1; i <= 6; ++i) {
      point.DOF_FLAG(i) = c.flags[static_cast<std::size_t>(i - 1)];
      point.DISPLACEMENT(i) = c.displacements[static_cast<std::size_t>(i - 1)];
      point.LOAD(i) = c.loads[static_cast<std::size_t>(i - 1)];
    }
    point.COORDS(1) = 2.0 * c.analysis_type - 2.0;  // 2 in 2-D, 4 in 3-D
    point.COORDS(2) = c.analysis_type == 2 ? 3.0 : 5.0;
    point.COORDS(3) = c.analysis_type == 2 ? 9.0 : 6.0;
    CapVector origin, point_loads, displacements;
    PointCoords coords;
    CapFlags flags;
    BUILD_SPECIFIED_VALUES(1, origin, point_loads, displacements, coords, flags);
    expect_vector(origin, c.origin, c.name);
    expect_vector(point_loads, c.point_loads, c.name);
    expect_vector(displacements, c.point_displacements, c.name);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(flags(k), c.out_flags[static_cast<std::size_t>(k - 1)]) << c.name << " " << k;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(coords(k), c.coords[static_cast<std::size_t>(k - 1)]) << c.name << " " << k;

    // The same case not defined at a point gives nothing.
    LOAD_CASE_TABLE.POINT_CASE_FLAG(1) = 0;
    BUILD_SPECIFIED_VALUES(1, origin, point_loads, displacements, coords, flags);
    expect_vector(origin, {0, 0, 0, 0, 0, 0}, c.name);
    expect_vector(displacements, {0, 0, 0, 0, 0, 0}, c.name);
  }
}

TEST_F(LoadVectors, AxialResultantsOfDistributedLoadsAtThePileHeads) {
  struct Case {
    const char* name;
    int analysis_type;
    int dist_load_flag;
    Six expected;  // starting from (1, 2, 3, 4, 5, 6)
  };
  const double s60 = std::sin(PI / 3.0), c60 = 0.5;
  const Case cases[] = {
      {"no resultant formed", 2, 0, {1, 2, 3, 4, 5, 6}},
      // Group 1 at (X 2, Y 3), 30 deg from the vertical, R = 100: F = 100 (sin 60, cos 60);
      // moment X FY - Y FX. Group 2 is vertical with R = 0.
      {"2-D battered pile", 2, 1, {1 + 100 * s60, 2 + 100 * c60, 3, 4, 5, 6 + 2 * 100 * c60 - 3 * 100 * s60}},
      // Group 1 at (1, 2, 3), BETA 60 deg, ALPHA 90 deg, R = 10: F = (10 sin 60, 0, 10 cos 60);
      // r x F = (2 x 5 - 0, 3 x 8.66 - 1 x 5, 0 - 2 x 8.66).
      {"3-D battered pile", 3, 1,
       {1 + 10 * s60, 2, 3 + 5, 4 + 10, 5 + 3 * 10 * s60 - 5, 6 - 2 * 10 * s60}},
  };
  for (const Case& c : cases) {
    GENERAL_OPTIONS.ANALYSIS_TYPE = c.analysis_type;
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.NPILES = 2;
    if (c.analysis_type == 2) {
      t.GROUP_X(1) = 2.0;
      t.GROUP_Y(1) = 3.0;
      t.GROUP_BATTER_ANGLE(1) = PI / 6.0;
      DIST_LOAD_NODES.DL_RESULTANT(1) = 100.0;
    } else {
      t.GROUP_X(1) = 1.0;
      t.GROUP_Y(1) = 2.0;
      t.GROUP_Z(1) = 3.0;
      t.GROUP_BETA(1) = PI / 3.0;
      t.GROUP_ALPHA(1) = PI / 2.0;
      DIST_LOAD_NODES.DL_RESULTANT(1) = 10.0;
    }
    t.GROUP_X(2) = 7.0;
    t.GROUP_BETA(2) = PI / 2.0;
    DIST_LOAD_NODES.DL_RESULTANT(2) = 0.0;
    CURRENT_LOAD_STATE.DIST_LOAD_FLAG = c.dist_load_flag;
    RUN_CONSTANTS.PI_VALUE = sp(3.14159f);
    CapVector load;
    for (int k = 1; k <= 6; ++k) load(k) = k;
    ADD_PILE_LOAD_RESULTANT(load);
    expect_vector(load, c.expected, c.name);
    EXPECT_EQ(RUN_CONSTANTS.PI_VALUE, PI) << c.name;
  }
}

}  // namespace
}  // namespace torva
