// The nodes of a pile: depths and distances of vertical, battered and 3-D
// piles against hand computations, the soil layer of every node (head above
// the ground, a layer thinner than an increment, a tip in a middle layer), the
// fatal error of a pile below the deepest layer in 2-D and 3-D, user p-y
// curves, and many piles set up on many threads at once.
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "lateral/pile_nodes.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "support/test_support.h"

namespace torva {
namespace {

using torva_test::read_lines;
using torva_test::ScratchDir;


struct Layer {
  double top, bottom;
};

// One pile group (group 1 unless said otherwise) on property set 1 in a
// layered soil, set up directly in the tables the node geometry reads.
struct PileSetup {
  double head_x = 0.0;   // inches
  double length = 360.0;
  int increments = 30;
  double batter_deg = 0.0;
  int batter_depth_switch = 0;
  std::vector<Layer> layers = {{0.0, 720.0}};
};

void install(const PileSetup& s, int group = 1) {
  GENERAL_OPTIONS.clear();
  GENERAL_OPTIONS.BATTER_DEPTH_SWITCH = s.batter_depth_switch;
  PILE_GROUP_TABLE.NPILES = std::max(PILE_GROUP_TABLE.NPILES, group);
  PILE_GROUP_TABLE.GROUP_PROP(group) = 1;
  PILE_GROUP_TABLE.GROUP_X(group) = s.head_x;
  PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(group) = s.batter_deg * PI / 180.0;
  PILE_GROUP_TABLE.GROUP_PY_SET(group) = 0;
  GROUP_HEAD_COORDS.GROUP_HEAD_X(group) = s.head_x;
  PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = s.increments;
  PILE_PROPERTY_SETS.PILE_LENGTH(1) = s.length;
  PILE_PROPERTY_SETS.INCREMENT_LENGTH(1) = 0.0;
  SOIL_LAYER_TABLE.clear();
  SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = static_cast<int>(s.layers.size());
  for (std::size_t l = 0; l < s.layers.size(); ++l) {
    SOIL_LAYER_TABLE.LAYER_TOP(static_cast<long>(l + 1)) = s.layers[l].top;
    SOIL_LAYER_TABLE.LAYER_BOTTOM(static_cast<long>(l + 1)) = s.layers[l].bottom;
  }
  UNIT_LABELS.LENGTH_LONG = " IN";
}

class PileNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    PILE_GROUP_TABLE.clear();
    GROUP_HEAD_COORDS.clear();
    PILE_PROPERTY_SETS.clear();
    clear_pile_node_tables();
  }
  void TearDown() override {
    GENERAL_OPTIONS.clear();
    SOIL_LAYER_TABLE.clear();
    UNIT_LABELS.clear();
  }
  const PileNodeGeometry& g = PILE_NODE_GEOMETRY;
  const LayerNodeRange& r = LAYER_NODE_RANGE;
};

// Depths and distances by hand: head X + (j - 1) vertical steps, head X + (j - 1) h.
TEST_F(PileNodes, DepthsAndDistancesOfVerticalBatteredAndThreeDimensionalPiles) {
  struct Case {
    const char* name;
    PileSetup setup;
    bool three_d;
    double h;       // increment along the axis
    double v;       // vertical step
  };
  const double cos30 = std::cos(PI / 6.0);
  const Case cases[] = {
      {"vertical", {24.0, 360.0, 30, 0.0, 0, {{24.0, 720.0}}}, false, 12.0, 12.0},
      {"battered 30 deg, depths along the pile", {24.0, 360.0, 30, 30.0, 0, {{24.0, 720.0}}}, false, 12.0, 12.0},
      {"battered 30 deg, vertical depths", {24.0, 360.0, 30, 30.0, 1, {{24.0, 720.0}}}, false, 12.0, 12.0 * cos30},
      {"battered -30 deg, vertical depths", {24.0, 300.0, 25, -30.0, 1, {{24.0, 720.0}}}, false, 12.0, 12.0 * cos30},
      // A 3-D pile with BETA 60 deg from the horizontal: 30 deg from the vertical.
      {"3-D rotated, vertical depths", {-6.0, 400.0, 40, 30.0, 1, {{0.0, 720.0}}}, true, 10.0, 10.0 * cos30},
      {"3-D rotated, depths along the pile", {-6.0, 400.0, 40, 30.0, 0, {{0.0, 720.0}}}, true, 10.0, 10.0},
      {"one increment", {0.0, 120.0, 1, 0.0, 0, {{0.0, 720.0}}}, false, 120.0, 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_pile_node_tables();
    install(c.setup);
    int status = 0;
    if (c.three_d) {
      // The 3-D routine takes the head from GROUP_X; a different working copy must not matter.
      GROUP_HEAD_COORDS.GROUP_HEAD_X(1) = 999.0;
      SET_PILE_NODES_3D(1, status);
    } else {
      SET_PILE_NODES_2D(1, status);
    }
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(PILE_PROPERTY_SETS.INCREMENT_LENGTH(1), c.h);
    for (int j = 1; j <= c.setup.increments + 1; ++j) {
      EXPECT_NEAR(g.NODE_DISTANCE(j, 1), c.setup.head_x + (j - 1) * c.h, 1e-9) << "node " << j;
      EXPECT_NEAR(g.NODE_DEPTH(j, 1), c.setup.head_x + (j - 1) * c.v, 1e-9) << "node " << j;
    }
    // Nothing is written past the tip.
    EXPECT_EQ(g.NODE_DEPTH(c.setup.increments + 2, 1), 0.0);
  }
}

// The layer ranges, worked by hand for pile nodes every 12 in from X = 0.
TEST_F(PileNodes, LayerOfEveryNode) {
  struct Case {
    const char* name;
    PileSetup setup;
    std::vector<int> first, last;  // layers 1..k, and the slot after the deepest layer
  };
  const Case cases[] = {
      // One layer from the head down: nodes 1..31, the sentinel slot starts at the tip.
      {"one layer", {0.0, 360.0, 30, 0.0, 0, {{0.0, 720.0}}}, {1, 31}, {31, 0}},
      // Ground at 30 in: nodes at 0, 12, 24 are above it; node 4 (36 in) is the first in soil.
      {"head above the ground", {0.0, 360.0, 30, 0.0, 0, {{30.0, 720.0}}}, {4, 31}, {31, 0}},
      // Layer 2 (30 to 33 in) holds no node but still gets the first node below its
      // top (node 4 at 36 in); layer 3 starts one node later.
      {"thin layer", {0.0, 360.0, 30, 0.0, 0, {{0.0, 30.0}, {30.0, 33.0}, {33.0, 720.0}}},
       {1, 4, 5, 31}, {3, 4, 31, 0}},
      // Tip at 150 in inside layer 2 (100 to 200 in); layer 3 is the first not reached
      // (first = last = tip), layer 4 is never reached (first 0, last the tip).
      {"tip in a middle layer", {0.0, 150.0, 15, 0.0, 0, {{0.0, 100.0}, {100.0, 200.0}, {200.0, 300.0}, {300.0, 400.0}}},
       {1, 11, 16, 0, 0}, {10, 16, 16, 16, 0}},
      // A boundary exactly on a node: the node belongs to the lower layer.
      {"boundary on a node", {0.0, 120.0, 10, 0.0, 0, {{0.0, 60.0}, {60.0, 720.0}}}, {1, 6, 11}, {5, 11, 0}},
      // A gap from 60 to 90 in between the layers: nodes 7 and 8 (72, 84 in) lie in
      // it and belong to layer 1, the layer above; layer 2 starts at node 9 (96 in).
      {"gap between layers", {0.0, 360.0, 30, 0.0, 0, {{0.0, 60.0}, {90.0, 720.0}}}, {1, 9, 31}, {8, 31, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_pile_node_tables();
    install(c.setup);
    int status = 0;
    SET_PILE_NODES_2D(1, status);
    ASSERT_EQ(status, 0);
    for (std::size_t l = 0; l < c.first.size(); ++l) {
      EXPECT_EQ(r.LAYER_FIRST_NODE(static_cast<long>(l + 1), 1), c.first[l]) << "layer " << l + 1;
      EXPECT_EQ(r.LAYER_LAST_NODE(static_cast<long>(l + 1), 1), c.last[l]) << "layer " << l + 1;
    }
    const int layers = SOIL_LAYER_TABLE.NUM_SOIL_LAYERS;
    EXPECT_EQ(SOIL_LAYER_TABLE.LAYER_TOP(layers + 1), SOIL_LAYER_TABLE.LAYER_BOTTOM(layers));
  }
}

TEST_F(PileNodes, BatteredPileWithVerticalDepthsEntersLayersByItsDepth) {
  // h = 12 in along a pile battered 60 deg: vertical steps of 6 in, so the
  // boundary at 30 in is reached at node 6 (30 in) and not at node 3 (24 in).
  PileSetup s{0.0, 120.0, 10, 60.0, 1, {{0.0, 30.0}, {30.0, 720.0}}};
  install(s);
  int status = 0;
  SET_PILE_NODES_2D(1, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(g.NODE_DEPTH(11, 1), 60.0, 1e-9);
  EXPECT_DOUBLE_EQ(g.NODE_DISTANCE(11, 1), 120.0);
  EXPECT_EQ(r.LAYER_FIRST_NODE(2, 1), 6);
  EXPECT_EQ(r.LAYER_LAST_NODE(1, 1), 5);
}

class PileBelowDeepestLayer : public PileNodes {
 protected:
  void SetUp() override {
    PileNodes::SetUp();
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.txt"));
  }
  void TearDown() override {
    UNIT_TABLE.close_all();
    PileNodes::TearDown();
  }
  ScratchDir dir_;
};

TEST_F(PileBelowDeepestLayer, TipOnTheBottomIsAcceptedOneIncrementDeeperIsFatal) {
  struct Case {
    bool three_d;
    double length;
    int increments;
    int expected_status;
  };
  const Case cases[] = {
      {false, 360.0, 30, 0},   // tip at 360 = bottom
      {false, 372.0, 31, 13},  // tip at 372, one increment below
      {true, 360.0, 30, 0},
      {true, 372.0, 31, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.three_d ? "3-D" : "2-D");
    install({0.0, c.length, c.increments, 0.0, 0, {{0.0, 360.0}}});
    int status = 0;
    if (c.three_d)
      SET_PILE_NODES_3D(1, status);
    else
      SET_PILE_NODES_2D(1, status);
    EXPECT_EQ(status, c.expected_status);
    if (c.expected_status != 0) {
      // The nodes above the failing one keep their values.
      EXPECT_DOUBLE_EQ(PILE_NODE_GEOMETRY.NODE_DEPTH(31, 1), 360.0);
    }
  }
  UNIT_TABLE.close_all();
  const std::vector<std::string> block = {
      "",
      "",
      "",
      "     **** FATAL ERROR ****",
      "     THE PILE LENGTH,   0.37E+03( IN), EXTENDS BELOW THE",
      "     BOTTOM OF THE DEEPEST LAYER.",
  };
  std::vector<std::string> twice = block;
  twice.insert(twice.end(), block.begin(), block.end());
  EXPECT_EQ(read_lines("results.txt"), twice);
  EXPECT_EQ(read_lines("runtime.txt"), twice);
}

TEST_F(PileBelowDeepestLayer, StatusSetBeforeTheCallIsKept) {
  // A code stored earlier in the same evaluation (e.g. by a soil look-up of the
  // axial head force) must survive the node set-up in both analyses.
  install({0.0, 360.0, 30, 0.0, 0, {{0.0, 720.0}}});
  for (bool three_d : {false, true}) {
    int status = 25;
    if (three_d)
      SET_PILE_NODES_3D(1, status);
    else
      SET_PILE_NODES_2D(1, status);
    EXPECT_EQ(status, 25);
  }
}

TEST_F(PileBelowDeepestLayer, NoSoilLayerIsAPileBelowTheProfile) {
  install({0.0, 120.0, 10, 0.0, 0, {}});
  int status = 0;
  SET_PILE_NODES_2D(1, status);
  EXPECT_EQ(status, 13);
}

TEST_F(PileBelowDeepestLayer, UserPyCurvesNeedNoLayerAndMayReachBelowTheProfile) {
  install({0.0, 600.0, 50, 0.0, 0, {{0.0, 100.0}, {100.0, 360.0}}});
  GENERAL_OPTIONS.USER_PY_SWITCH = 1;
  PILE_GROUP_TABLE.GROUP_PY_SET(1) = 2;
  int status = 0;
  SET_PILE_NODES_2D(1, status);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(PILE_NODE_GEOMETRY.NODE_DEPTH(51, 1), 600.0);
  for (int l = 1; l <= 3; ++l) {
    EXPECT_EQ(LAYER_NODE_RANGE.LAYER_FIRST_NODE(l, 1), 0);
    EXPECT_EQ(LAYER_NODE_RANGE.LAYER_LAST_NODE(l, 1), 0);
  }
  UNIT_TABLE.close_all();
  EXPECT_TRUE(read_lines("results.txt").empty());
}

// Inside the parallel pile loops: every pile writes its own columns, the
// shared increment length ends with its one value, and the fatal messages of
// the failing piles come out in pile group order whatever the thread count.
TEST_F(PileBelowDeepestLayer, ManyPilesOnManyThreads) {
  constexpr int kGroups = 64;
  install({0.0, 360.0, 30, 0.0, 0, {{0.0, 400.0}}});
  for (int p = 1; p <= kGroups; ++p) {
    install({0.5 * p, 360.0, 30, 0.0, 0, {{0.0, 400.0}}}, p);
  }
  // Group 10 starts deep enough for its tip to pass 400 in; group 50 has a
  // longer pile (property set 2, 480 in), so the two messages differ.
  PILE_GROUP_TABLE.GROUP_X(10) = GROUP_HEAD_COORDS.GROUP_HEAD_X(10) = 45.0;
  PILE_GROUP_TABLE.GROUP_PROP(50) = 2;
  PILE_PROPERTY_SETS.NUM_INCREMENTS(2) = 40;
  PILE_PROPERTY_SETS.PILE_LENGTH(2) = 480.0;
  PILE_MESSAGES.reset(kGroups);
  std::vector<int> status(kGroups + 1, 0);
#pragma omp parallel for schedule(static) num_threads(4)
  for (int p = 1; p <= kGroups; ++p) {
    PileGroupScope scope(p);
    SET_PILE_NODES_3D(p, status[static_cast<std::size_t>(p)]);
  }
  PILE_MESSAGES.flush();
  for (int p = 1; p <= kGroups; ++p) {
    const bool deep = p == 10 || p == 50;
    EXPECT_EQ(status[static_cast<std::size_t>(p)], deep ? 3 : 0) << p;
    if (!deep) {
      EXPECT_DOUBLE_EQ(PILE_NODE_GEOMETRY.NODE_DEPTH(31, p), 0.5 * p + 360.0) << p;
    }
  }
  EXPECT_DOUBLE_EQ(PILE_PROPERTY_SETS.INCREMENT_LENGTH(1), 12.0);
  EXPECT_DOUBLE_EQ(PILE_PROPERTY_SETS.INCREMENT_LENGTH(2), 12.0);
  UNIT_TABLE.close_all();
  // Two blocks of six lines, group 10's first.
  const std::vector<std::string> lines = read_lines("results.txt");
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[4], "     THE PILE LENGTH,   0.36E+03( IN), EXTENDS BELOW THE");
  EXPECT_EQ(lines[10], "     THE PILE LENGTH,   0.48E+03( IN), EXTENDS BELOW THE");
}

}  // namespace
}  // namespace torva
