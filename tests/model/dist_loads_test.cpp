// The distributed loads at the nodes of every pile: the pile groups an item
// reaches, the interpolation of a load set, local and global axes on vertical
// and battered piles in 2-D and 3-D with the axial resultant, and the sums of
// several items and of the cases of a combination.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "core/constants.h"
#include "model/distributed_loads.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

namespace torva {
namespace {

constexpr double kDeg = PI / 180.0;
constexpr int kNodes = 11;  // 10 increments of 12 in: a pile of 120 in

class DistLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    clear_pile_tables();
    clear_distributed_loads();
    GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.NPILES = 6;
    for (int g = 1; g <= 6; ++g) {
      t.GROUP_PROP(g) = 1;
      t.GROUP_BETA(g) = PI / 2.0;
    }
    PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = 10;
    PILE_PROPERTY_SETS.PILE_LENGTH(1) = 120.0;
    // Set 1: 10 all along the pile; set 2: 4 all along; set 3: 0 at the head
    // rising to 10 at 5 and back to 0 at 10; set 4: (0, 10), (10, 20); set 5: one point.
    add_set(1, {{0.0, 10.0}, {120.0, 10.0}});
    add_set(2, {{0.0, 4.0}, {120.0, 4.0}});
    add_set(3, {{0.0, 0.0}, {5.0, 10.0}, {10.0, 0.0}});
    add_set(4, {{0.0, 10.0}, {10.0, 20.0}});
    add_set(5, {{0.0, 10.0}});
    LOAD_CASE_TABLE.NUM_LOAD_CASES = 2;
    for (int c = 1; c <= 2; ++c) LOAD_CASE_TABLE.CASE_SCALE_FACTOR(c) = 1.0;
  }
  void TearDown() override {
    clear_input_model();
    clear_pile_tables();
    clear_distributed_loads();
  }

  static void add_set(int s, const std::vector<std::pair<double, double>>& points) {
    DistLoadSets& d = DIST_LOAD_SETS;
    d.DIST_SET_COUNT = std::max(d.DIST_SET_COUNT, s);
    d.DIST_SET_POINTS(s) = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      d.DIST_SET_DEPTH(static_cast<long>(i + 1), s) = points[i].first;
      d.DIST_SET_LOAD(static_cast<long>(i + 1), s) = points[i].second;
    }
  }
  // Item `i` of case c.
  static DistLoadItem& item(int c, int i) {
    LOAD_CASE_TABLE.CASE_NUM_DIST(c) = std::max(LOAD_CASE_TABLE.CASE_NUM_DIST(c), i);
    return LOAD_CASE_TABLE.CASE_DIST_ITEMS(i, c);
  }
  static DistLoadItem& item_on(int c, int i, int first, int last, int step, int set_y, double factor_y) {
    DistLoadItem& d = item(c, i);
    d.INI_PILE = first;
    d.END_PILE = last;
    d.INC_PILE = step;
    d.SET_Y = set_y;
    d.FACTOR_Y = factor_y;
    return d;
  }
  const DistLoadNodes& n = DIST_LOAD_NODES;
};

TEST_F(DistLoads, PileGroupsAnItemReaches) {
  struct Case {
    int first, last, step;
    std::set<int> groups;
  };
  const Case cases[] = {
      {3, 0, 0, {3}},           // last 0: the first group only
      {5, 1, 0, {1, 5}},        // step 0: the two ends (step hi - lo)
      {2, 6, 0, {2, 6}},
      {4, 4, 0, {4}},
      {1, 5, 2, {1, 3, 5}},
      {6, 2, 3, {2, 5}},        // given from high to low: walked from low to high
      {2, 6, std::numeric_limits<int>::max(), {2}},  // a step past the last group: no overflow, no second group
      // A step below 0 counts down from the lower of first and last, while
      // the group is at least 1: the higher one is not loaded (unless it is
      // the lower too).
      {5, 6, -2, {5, 3, 1}},
      {6, 3, -1, {3, 2, 1}},  // given from high to low: counted down from 3, group 6 left out
      {6, 0, -2, {6, 4, 2}},  // last 0: the first group and those below it
      {4, 4, -4, {4}},        // the next group, 0, is not a pile group
      {2, 6, std::numeric_limits<int>::min(), {2}},  // no underflow, no second group
  };
  for (const Case& c : cases) {
    LOAD_CASE_TABLE.CASE_NUM_DIST(1) = 0;
    item_on(1, 1, c.first, c.last, c.step, 1, 1.0);
    BUILD_CASE_PILE_LOADS(1);
    for (int g = 1; g <= 6; ++g) {
      const bool loaded = c.groups.count(g) == 1;
      EXPECT_EQ(n.DL_FLAG(g), loaded ? kNodes : 0) << c.first << "," << c.last << "," << c.step << " group " << g;
      EXPECT_EQ(n.DL_LOAD_Y(g, 6), loaded ? 10.0 : 0.0) << c.first << "," << c.last << "," << c.step << " group " << g;
    }
  }
  for (int k = 1; k <= kNodes; ++k) EXPECT_DOUBLE_EQ(n.DL_NODE_DEPTH(5, k), 12.0 * (k - 1)) << k;
}

TEST_F(DistLoads, InterpolationInsideAndOutsideALoadSet) {
  struct Case {
    int set;
    double d;
    double expected;
  };
  const Case cases[] = {
      {4, 5.0, 15.0},    {4, 0.0, 10.0},  {4, 10.0, 20.0},
      {4, 5.0e-9, 10.0},  // within 1.0E-8 of the first point: its value exactly
      {4, 10.0 - 5.0e-9, 20.0},
      {4, 12.0, 0.0},    {4, -1.0, 0.0},  // outside the set
      {3, 2.5, 5.0},     {3, 5.0, 10.0},  {3, 7.5, 5.0},
      {5, 0.0, 0.0},   // a set of one point
      {0, 5.0, 0.0},   // no set
      {9, 5.0, 0.0},   // a set that was not given
  };
  for (const Case& c : cases) EXPECT_EQ(DIST_LOAD_AT_DISTANCE(c.set, c.d), c.expected) << c.set << " at " << c.d;
}

// A constant load q = 10 (and 4 along Z in 3-D) on group 1, pile 120 in long.
TEST_F(DistLoads, LocalAndGlobalAxesOnVerticalAndBatteredPiles) {
  struct Case {
    const char* name;
    int analysis_type;
    int axis;
    double batter_deg;                     // 2-D
    double alpha_deg, beta_deg, theta_deg;  // 3-D
    int set_z;
    int resultant_switch;
    double load_y, load_z, resultant;
    int flag;
  };
  const double c30 = std::cos(30.0 * kDeg), s60 = std::sin(60.0 * kDeg);
  const Case cases[] = {
      {"2-D local, battered", 2, 0, 30.0, 0, 0, 0, 0, 1, 10.0, 0.0, 0.0, 0},
      {"2-D global, vertical", 2, 1, 0.0, 0, 0, 0, 0, 1, 10.0, 0.0, 0.0, 1},
      // q cos 30 across the pile; q sin 30 x 120 along it.
      {"2-D global, battered 30", 2, 1, 30.0, 0, 0, 0, 0, 1, 10.0 * c30, 0.0, 10.0 * 0.5 * 120.0, 1},
      {"2-D global, battered -30", 2, 1, -30.0, 0, 0, 0, 0, 1, 10.0 * c30, 0.0, -10.0 * 0.5 * 120.0, 1},
      {"2-D global, battered 30, no resultant asked", 2, 1, 30.0, 0, 0, 0, 0, 0, 10.0 * c30, 0.0, 0.0, 0},
      {"3-D local", 3, 0, 0, 0, 60.0, 0, 2, 1, 10.0, 4.0, 0.0, 0},
      {"3-D global, vertical", 3, 1, 0, 0, 90.0, 0, 2, 1, 10.0, 4.0, 0.0, 1},
      // BETA 60 from the horizontal: 10 sin 60 across, 10 cos 60 x 120 along the axis.
      {"3-D global, battered in Y", 3, 1, 0, 0, 60.0, 0, 0, 1, 10.0 * s60, 0.0, 600.0, 1},
      {"3-D global, battered in Y, section turned 90", 3, 1, 0, 0, 60.0, 90.0, 0, 1, 0.0, -10.0 * s60, 600.0, 1},
      // Battered towards +Z (ALPHA 90) under a load along Y only: all of it across the pile, none along.
      {"3-D global, battered in Z, load along Y", 3, 1, 0, 90.0, 60.0, 0, 0, 1, 0.0, -10.0, 0.0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    GENERAL_OPTIONS.ANALYSIS_TYPE = c.analysis_type;
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.GROUP_BATTER_ANGLE(1) = c.batter_deg * kDeg;
    t.GROUP_ALPHA(1) = c.alpha_deg * kDeg;
    t.GROUP_BETA(1) = c.beta_deg * kDeg;
    t.GROUP_THETA(1) = c.theta_deg * kDeg;
    LOAD_CASE_TABLE.CASE_DIST_AXIAL_AT_HEAD(1) = c.resultant_switch;
    DistLoadItem& d = item_on(1, 1, 1, 0, 0, 1, 1.0);
    d.AXIS_FLAG = c.axis;
    d.SET_Z = c.set_z;
    d.FACTOR_Z = 1.0;
    BUILD_CASE_PILE_LOADS(1);
    for (int k = 1; k <= kNodes; ++k) {
      EXPECT_NEAR(n.DL_LOAD_Y(1, k), c.load_y, 1e-9) << c.name << ", node " << k;
      EXPECT_NEAR(n.DL_LOAD_Z(1, k), c.load_z, 1e-9) << c.name << ", node " << k;
    }
    EXPECT_NEAR(n.DL_RESULTANT(1), c.resultant, 1e-9) << c.name;
    EXPECT_EQ(CURRENT_LOAD_STATE.DIST_LOAD_FLAG, c.flag) << c.name;
    EXPECT_EQ(RUN_CONSTANTS.PI_VALUE, PI) << c.name;
  }
}

TEST_F(DistLoads, ResultantOfAVaryingLoadIsTheTrapezoidalIntegral) {
  // Set 3 (a triangle 0-10-0 over the first 10 in) on a pile of 10 increments
  // of 1 in, battered 30 deg in 2-D: the area 50 times sin 30.
  PILE_PROPERTY_SETS.PILE_LENGTH(1) = 10.0;
  PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(1) = 30.0 * kDeg;
  LOAD_CASE_TABLE.CASE_DIST_AXIAL_AT_HEAD(1) = 1;
  item_on(1, 1, 1, 0, 0, 3, 1.0).AXIS_FLAG = 1;
  BUILD_CASE_PILE_LOADS(1);
  EXPECT_NEAR(n.DL_RESULTANT(1), 50.0 * 0.5, 1e-9);
  EXPECT_NEAR(n.DL_LOAD_Y(1, 6), 10.0 * std::cos(30.0 * kDeg), 1e-9);
}

TEST_F(DistLoads, ItemsAndCombinationComponentsAccumulate) {
  // Case 1 (scale 2): two items on group 1, 10 x 1 and 10 x 0.5: 30 per node.
  LOAD_CASE_TABLE.CASE_SCALE_FACTOR(1) = 2.0;
  item_on(1, 1, 1, 0, 0, 1, 1.0);
  item_on(1, 2, 1, 2, 0, 1, 0.5);
  // Case 2 (scale 1): 4 on groups 1 and 2.
  item_on(2, 1, 1, 2, 0, 2, 1.0);
  BUILD_CASE_PILE_LOADS(1);
  EXPECT_DOUBLE_EQ(n.DL_LOAD_Y(1, 3), 30.0);
  EXPECT_DOUBLE_EQ(n.DL_LOAD_Y(2, 3), 10.0);
  // Building again starts afresh.
  BUILD_CASE_PILE_LOADS(1);
  EXPECT_DOUBLE_EQ(n.DL_LOAD_Y(1, 3), 30.0);

  LoadCombinationTable& k = LOAD_COMBINATION_TABLE;
  k.NUM_LOAD_COMBOS = 1;
  k.COMBO_NUM_CASES(1) = 2;
  k.COMBO_CASE(1, 1) = 1;
  k.COMBO_FACTOR(1, 1) = 1.4;
  k.COMBO_CASE(2, 1) = 2;
  k.COMBO_FACTOR(2, 1) = 0.9;
  BUILD_COMB_PILE_LOADS(1);
  EXPECT_DOUBLE_EQ(n.DL_LOAD_Y(1, 3), 1.4 * 30.0 + 0.9 * 4.0);
  EXPECT_DOUBLE_EQ(n.DL_LOAD_Y(2, 3), 1.4 * 10.0 + 0.9 * 4.0);
  EXPECT_EQ(n.DL_FLAG(3), 0);

  // Clearing drops the loads and keeps the node distances.
  CLEAR_PILE_LOADS();
  EXPECT_EQ(n.DL_LOAD_Y(1, 3), 0.0);
  EXPECT_EQ(n.DL_FLAG(1), 0);
  EXPECT_DOUBLE_EQ(n.DL_NODE_DEPTH(1, 3), 24.0);
}

}  // namespace
}  // namespace torva
