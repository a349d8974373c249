// The set-up the p-y tests share: a soil profile built by the soil table
// builder from input rows, one or more identical vertical piles of one
// property set with a constant diameter, their nodes and layer ranges filled
// as the node geometry fills them for a vertical pile, and the run words the
// p-y response reads. Internal English units (inches, pounds).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "core/constants.h"
#include "lateral/pile_nodes.h"
#include "model/case_control.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "model/table_builders.h"
#include "model/unit_labels.h"
#include "model/user_py_tables.h"
#include "soil/py_response.h"
#include "soil/py_state.h"
#include "soil/soil_tables_build.h"

namespace torva::py_test {

// One soil layer with the same values at its top and bottom.
struct Layer {
  int type;
  double top, bottom;
  double gamma;  // effective unit weight, lb/in3
  double c;      // strength, lb/in2 (limit pressure for type 12)
  double k;      // subgrade modulus, lb/in3
  double e50;
  double j;
};

inline void build_soil(std::initializer_list<Layer> layers) {
  SOIL_LAYERS_INPUT.clear();
  clear_soil_tables();
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  int L = 0;
  for (const Layer& l : layers) {
    ++L;
    s.LAYER_SOIL_TYPE(L) = l.type;
    for (int end = 1; end <= 2; ++end) {
      s.LAYER_VALUES(L, end, 1) = end == 1 ? l.top : l.bottom;
      s.LAYER_VALUES(L, end, 2) = l.gamma;
      s.LAYER_VALUES(L, end, 3) = l.c;
      s.LAYER_VALUES(L, end, 5) = l.k;
      s.LAYER_VALUES(L, end, 7) = l.e50;
      s.LAYER_VALUES(L, end, 8) = l.j;
    }
  }
  s.LAYER_COUNT = L;
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
}

// Sets one input item of soil layer L at its top and bottom and builds the
// soil tables again: 4 the friction angle in degrees, 6 the rock mass modulus
// ER, or any other item of the layer rows (2 gamma, 3 strength, 5 k, 7 e50,
// 8 J or RQD).
inline void set_layer_item(int L, int item, double top, double bottom) {
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  s.LAYER_VALUES(L, 1, item) = top;
  s.LAYER_VALUES(L, 2, item) = bottom;
  clear_soil_tables();
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
}
inline void set_layer_item(int L, int item, double value) { set_layer_item(L, item, value, value); }

// Every model but the user curves, one layer each, 60 in thick from the
// surface down to 720 in, on soft clay down to 1200 in; a friction angle of
// 32 degrees and a rock mass modulus of 5.0E4 lb/in2 in every layer.
inline void build_every_model_soil() {
  const double gamma = 60.0 / 1728.0;
  // type, top, bottom, gamma, strength, k, e50, J or RQD
  build_soil({{4, 0.0, 60.0, gamma, 0.0, 0.0, 0.0, 0.0},
              {2, 60.0, 120.0, gamma, 10.0, 0.0, 0.0, 0.0},
              {7, 120.0, 180.0, gamma, 2.0, 0.0, 0.0, 0.0},
              {8, 180.0, 240.0, gamma, 0.0, 0.0, 0.0, 0.0},
              {3, 240.0, 300.0, gamma, 12.0, 0.0, 0.005, 0.0},
              {10, 300.0, 360.0, gamma, 15.0, 0.0, 0.0, 0.0},
              {11, 360.0, 420.0, gamma, 0.0, 0.0, 0.0, 0.0},
              {9, 420.0, 480.0, gamma, 800.0, 0.0, 0.0005, 40.0},
              {6, 480.0, 540.0, gamma, 1500.0, 0.0, 0.0, 0.0},
              {14, 540.0, 600.0, gamma, 8.0, 0.0, 0.0, 0.5},
              {13, 600.0, 660.0, gamma, 8.0, 0.0, 0.0, 0.25},
              {12, 660.0, 720.0, gamma, 30.0, 150.0, 0.0, 0.0},
              {1, 720.0, 1200.0, gamma, 8.0, 0.0, 0.0, 0.0}});
  for (int L = 1; L <= SOIL_LAYER_TABLE.NUM_SOIL_LAYERS; ++L) {
    set_layer_item(L, 4, 32.0);
    set_layer_item(L, 6, 5.0e4);
  }
}

// Fills the node coordinates of pile p from its head every h, and the layer
// ranges by the rule of the node geometry (one layer entered per node, the
// first layer below the tip holding only the tip).
inline void set_vertical_nodes(int p) {
  const int prop = PILE_GROUP_TABLE.GROUP_PROP(p);
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(prop);
  const double h = PILE_PROPERTY_SETS.INCREMENT_LENGTH(prop);
  const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(p);
  const SoilLayerTable& soil = SOIL_LAYER_TABLE;
  const int nl = soil.NUM_SOIL_LAYERS;
  LayerNodeRange& r = LAYER_NODE_RANGE;
  for (int l = 1; l <= nl + 1; ++l) {
    r.LAYER_FIRST_NODE(l, p) = 0;
    r.LAYER_LAST_NODE(l, p) = 0;
  }
  int l = 1;
  for (int j = 1; j <= n + 1; ++j) {
    const double x = head_x + (j - 1) * h;
    PILE_NODE_GEOMETRY.NODE_DEPTH(j, p) = x;
    PILE_NODE_GEOMETRY.NODE_DISTANCE(j, p) = x;
    if (l <= nl && soil.LAYER_TOP(l) <= x) r.LAYER_FIRST_NODE(l++, p) = j;
  }
  r.LAYER_FIRST_NODE(l, p) = n + 1;
  for (int k = 1; k <= nl; ++k) r.LAYER_LAST_NODE(k, p) = r.LAYER_FIRST_NODE(k + 1, p) - 1;
  for (int k = 1; k <= nl; ++k)
    if (soil.LAYER_BOTTOM(k) >= PILE_NODE_GEOMETRY.NODE_DEPTH(n + 1, p)) r.LAYER_LAST_NODE(k, p) = n + 1;
  if (nl >= 1) r.LAYER_LAST_NODE(nl, p) = n + 1;
}

// Piles 1 to `piles`, all of property set 1: n increments of h, diameter b,
// head at head_x, ground `ground` below the head.
inline void build_piles(int piles, int n, double h, double b, double head_x = 0.0, double ground = 0.0) {
  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = piles;
  PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = n;
  PILE_PROPERTY_SETS.INCREMENT_LENGTH(1) = h;
  PILE_PROPERTY_SETS.PILE_LENGTH(1) = n * h;
  PILE_PROPERTY_SETS.NUM_SECTIONS(1) = 1;
  PileSectionTable& s = PILE_SECTION_TABLE;
  s.FROM(1, 1) = 0.0;
  s.TO(1, 1) = n * h;
  s.TOP(1, 1).DIAM = b;
  s.BOTTOM(1, 1).DIAM = b;
  for (int p = 1; p <= piles; ++p) {
    t.GROUP_PROP(p) = 1;
    t.GROUP_X(p) = head_x;
    t.GROUP_GROUND(p) = ground;
    t.GROUP_PILE_COUNT(p) = 1.0;
    GROUP_HEAD_COORDS.GROUP_HEAD_X(p) = head_x;
    set_vertical_nodes(p);
  }
}

// The node of pile p at the vertical coordinate x.
inline int node_at(int p, double x) {
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(p));
  for (int j = 1; j <= n + 1; ++j)
    if (std::fabs(PILE_NODE_GEOMETRY.NODE_DEPTH(j, p) - x) < 1.0e-9) return j;
  ADD_FAILURE() << "no node at " << x;
  return 1;
}

// The arrays of one call of the p-y response.
struct PyArrays {
  PyNodeArray y, es, move_y, move_z, move_force, reaction;
};

// Solve mode on pile p, its own multipliers; the status of the call.
inline int solve_pile(int p, PyArrays& a) {
  int status = 0;
  PY_SOIL_RESPONSE(PILE_GROUP_TABLE.GROUP_PROP(p), status, p, p, a.y, a.es, a.move_y, a.move_z, a.move_force,
                   a.reaction);
  return status;
}

// The resistance (the reaction with its sign turned) and the modulus of the
// node of pile p at the vertical coordinate x for a deflection y, in solve
// mode, with the status of the call.
struct NodeResponse {
  double p = 0.0;
  double es = 0.0;
  int status = 0;
};
inline NodeResponse respond_at(double x, double y, int p = 1) {
  PyArrays a;
  const int i = node_at(p, x);
  a.y(i) = y;
  NodeResponse r;
  r.status = solve_pile(p, a);
  r.p = -a.reaction(i);
  r.es = a.es(i);
  return r;
}

// Every table and word the p-y response reads, back to the state of a fresh
// run in English units: tolerances set, multipliers 1, static loading, solve mode.
// The published stiff-clay coefficients against r = z / b: A_s at 0..5 and
// A_c at 0..3, linear between the points and constant beyond the last.
inline double stiff_clay_table(const double* v, int n, double r) {
  if (r >= n - 1) return v[n - 1];
  const int k = static_cast<int>(r);
  return v[k] + (v[k + 1] - v[k]) * (r - k);
}
inline double stiff_clay_as(double r) {
  static constexpr double v[6] = {0.223, 0.46, 0.55, 0.59, 0.60, 0.60};
  return stiff_clay_table(v, 6, r);
}
inline double stiff_clay_ac(double r) {
  static constexpr double v[4] = {0.20, 0.29, 0.30, 0.30};
  return stiff_clay_table(v, 4, r);
}

class PyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    clear_pile_tables();
    clear_soil_tables();
    clear_pile_node_tables();
    clear_py_state();
    clear_case_control();
    USER_PY_CURVES.clear();
    RUN_CONTROL.clear();
    SOLUTION_CONTROL.clear();
    GENERAL_OPTIONS.UNITS_SYSTEM = 1;
    GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
    SET_UNIT_LABELS(1, 0);
    RUN_CONSTANTS.DEFLECTION_TOLERANCE = 1.0e-14;
    RUN_CONSTANTS.POINT_TOLERANCE = 1.0e-6;
    RUN_CONSTANTS.DEPTH_TOLERANCE = 1.0e-5;
    CLOSE_SPACING_FACTORS.P_MULT.fill(1.0);
    CLOSE_SPACING_FACTORS.Y_MULT.fill(1.0);
    CASE_CONTROL.LOADING_TYPE = 1;
    CASE_CONTROL.NO_OF_CYCLES = 1.0;
    RUN_CONSTANTS.PI_VALUE = PI;
  }
};

}  // namespace torva::py_test
