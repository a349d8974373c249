// The curves a pile solve keeps between its iterations: the p-y response
// evaluated on kept curves gives the moduli, reactions, movement forces and
// per-pile words of a response that builds every curve again, bit for bit,
// for every model but the user curves, at deflections of every branch (zero,
// below the floor, on the curve, beyond the ultimate resistance), under static
// and cyclic loading, with group multipliers, soil movement and the cap-level
// pass, and with depth multipliers; a call under other words (another loading
// type) builds its curves again instead of using the kept ones, also when its
// rebuilds fill the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::PyArrays;
using py_test::PyTest;

constexpr int kNodes = 61;

// Deflections of evaluation `it` along the pile: a curved line that reaches
// every branch of the curves, with some nodes at exactly 0 and below the floor.
void deflections(int it, PyNodeArray& y) {
  for (int j = 1; j <= kNodes; ++j) {
    const double r = 1.0 - (j - 1) / 60.0;
    y(j) = (0.05 + 1.5 * it) * r * r * r - 0.01 * it;
  }
  y(7) = 0.0;
  y(19) = 1.0e-16;
  y(31) = -0.3 * it;
  y(48) = -1.0e-16;  // below the floor in the soft clay capped by k z y (code 14)
}

struct Response {
  std::vector<double> es, reaction, move_force, eq_depth, integral;
  double cap_reaction = 0.0;
  int status = 0;
};

Response respond(int it, PyPileCurves* curves) {
  PyArrays a;
  deflections(it, a.y);
  for (int j = 1; j <= kNodes; ++j) {
    a.move_y(j) = 0.02 * (kNodes - j) / kNodes;
    a.move_z(j) = 0.0;
  }
  Response r;
  PY_SOIL_RESPONSE(1, r.status, 1, 1, a.y, a.es, a.move_y, a.move_z, a.move_force, a.reaction, curves);
  for (int j = 1; j <= kNodes; ++j) {
    r.es.push_back(a.es(j));
    r.reaction.push_back(a.reaction(j));
    r.move_force.push_back(a.move_force(j));
  }
  for (int L = 1; L <= SOIL_LAYER_TABLE.NUM_SOIL_LAYERS; ++L) {
    r.eq_depth.push_back(PILE_LAYER_PY_STATE.LAYER_EQ_DEPTH(1, L));
    r.integral.push_back(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(1, L));
  }
  r.cap_reaction = PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(1);
  return r;
}

void expect_same(const Response& kept, const Response& built, const char* label) {
  EXPECT_EQ(kept.status, 0) << label;
  EXPECT_EQ(built.status, 0) << label;
  EXPECT_EQ(kept.es, built.es) << label;
  EXPECT_EQ(kept.reaction, built.reaction) << label;
  EXPECT_EQ(kept.move_force, built.move_force) << label;
  EXPECT_EQ(kept.eq_depth, built.eq_depth) << label;
  EXPECT_EQ(kept.integral, built.integral) << label;
  EXPECT_EQ(kept.cap_reaction, built.cap_reaction) << label;
}

class PyKeptCurves : public PyTest {
 protected:
  void build_every_model() {
    py_test::build_every_model_soil();
    build_piles(1, 60, 12.0, 24.0);
  }
};

// Three evaluations on kept curves against three that build every curve.
void expect_kept_curves_match(const char* label) {
  PyPileCurves curves;
  curves.clear();
  std::vector<Response> kept;
  for (int it = 0; it < 3; ++it) kept.push_back(respond(it, &curves));
  PILE_LAYER_PY_STATE.clear();
  for (int it = 0; it < 3; ++it) expect_same(kept[it], respond(it, nullptr), label);
}

TEST_F(PyKeptCurves, SameNumbersAsCurvesBuiltAtEveryCall) {
  build_every_model();
  struct Case {
    const char* label;
    int loading;
    double p_mult, y_mult;
    bool moving;
    int cap_option;
    bool depth_factors = false;
  };
  const Case cases[] = {
      {"static", 1, 1.0, 1.0, false, 0},
      {"cyclic, 10 cycles", 0, 1.0, 1.0, false, 0},
      {"group multipliers", 1, 0.7, 1.3, false, 0},
      {"soil movement, cyclic", 0, 0.8, 1.0, true, 0},
      {"cap-level pass", 1, 1.0, 1.0, false, 1},
      {"depth multipliers over part of the pile, with group multipliers", 1, 0.7, 1.3, false, 0, true},
  };
  // Depth multipliers from 0 to 300 below the head, changing along the way;
  // the nodes below them take none.
  DepthReductionFactors& rf = DEPTH_REDUCTION_FACTORS;
  rf.RFL_SET_COUNT = 1;
  rf.RFL_POINT_COUNT(1) = 2;
  rf.RFL_DEPTH(1, 1) = 0.0;
  rf.RFL_DEPTH(1, 2) = 300.0;
  rf.RFL_P_FACTOR(1, 1) = 0.6;
  rf.RFL_P_FACTOR(1, 2) = 0.9;
  rf.RFL_Y_FACTOR(1, 1) = 1.5;
  rf.RFL_Y_FACTOR(1, 2) = 1.1;
  PILE_GROUP_TABLE.GROUP_RFL_SET(1) = 1;
  for (const Case& c : cases) {
    GENERAL_OPTIONS.DEPTH_FACTOR_SWITCH = c.depth_factors ? 1 : 0;
    CASE_CONTROL.LOADING_TYPE = c.loading;
    CASE_CONTROL.NO_OF_CYCLES = 10.0;
    CLOSE_SPACING_FACTORS.P_MULT(1) = c.p_mult;
    CLOSE_SPACING_FACTORS.Y_MULT(1) = c.y_mult;
    SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT = c.moving ? 2 : 0;
    GENERAL_OPTIONS.CAP_OPTION = c.cap_option;
    PILE_CAP_DATA.CAP_WIDTH = 48.0;
    PILE_CAP_DATA.CAP_THICKNESS = 24.0;
    PILE_LAYER_PY_STATE.clear();
    expect_kept_curves_match(c.label);
  }
  // The depth multipliers do act on the curves the last case kept.
  PILE_LAYER_PY_STATE.clear();
  const Response with_depth = respond(1, nullptr);
  GENERAL_OPTIONS.DEPTH_FACTOR_SWITCH = 0;
  PILE_LAYER_PY_STATE.clear();
  EXPECT_NE(respond(1, nullptr).es, with_depth.es);
}

// The per-pile words of pile 1 that a call of the p-y response reads and writes.
struct PileWords {
  std::vector<double> eq_depth, integral;
  std::vector<int> eq_loading;
  double ground = 0.0, cap_reaction = 0.0;
};
PileWords pile_words() {
  const PileLayerPyState& st = PILE_LAYER_PY_STATE;
  PileWords w;
  for (int L = 1; L <= SOIL_LAYER_TABLE.NUM_SOIL_LAYERS; ++L) {
    w.eq_depth.push_back(st.LAYER_EQ_DEPTH(1, L));
    w.integral.push_back(st.LAYER_PU_INTEGRAL(1, L));
    w.eq_loading.push_back(st.LAYER_EQ_DEPTH_LOADING(1, L));
  }
  w.ground = st.PILE_GROUND_DEPTH(1);
  w.cap_reaction = st.CAP_LEVEL_REACTION(1);
  return w;
}
void set_pile_words(const PileWords& w) {
  PileLayerPyState& st = PILE_LAYER_PY_STATE;
  for (int L = 1; L <= SOIL_LAYER_TABLE.NUM_SOIL_LAYERS; ++L) {
    st.LAYER_EQ_DEPTH(1, L) = w.eq_depth[static_cast<std::size_t>(L - 1)];
    st.LAYER_PU_INTEGRAL(1, L) = w.integral[static_cast<std::size_t>(L - 1)];
    st.LAYER_EQ_DEPTH_LOADING(1, L) = w.eq_loading[static_cast<std::size_t>(L - 1)];
  }
  st.PILE_GROUND_DEPTH(1) = w.ground;
  st.CAP_LEVEL_REACTION(1) = w.cap_reaction;
}

// Curves kept by one call serve a later call only while what they were built
// from stays the same: each change below is followed by a call on the kept
// curves and one that builds them, from the same state of the pile's words.
TEST_F(PyKeptCurves, ChangesBuildTheCurvesAgain) {
  build_every_model();
  CASE_CONTROL.NO_OF_CYCLES = 10.0;
  struct Change {
    const char* label;
    void (*apply)();
  };
  const Change changes[] = {
      {"cyclic loading", [] { CASE_CONTROL.LOADING_TYPE = 0; }},
      {"more load cycles", [] { CASE_CONTROL.NO_OF_CYCLES = 100.0; }},
      {"static loading again", [] { CASE_CONTROL.LOADING_TYPE = 1; }},
      {"the pile 6 in lower",
       [] {
         GROUP_HEAD_COORDS.GROUP_HEAD_X(1) = 6.0;
         py_test::set_vertical_nodes(1);
       }},
      {"the ground 12 in below the head", [] { PILE_GROUP_TABLE.GROUP_GROUND(1) = 12.0; }},
      {"a wider cap in the cap-level pass",
       [] {
         GENERAL_OPTIONS.CAP_OPTION = 1;
         PILE_CAP_DATA.CAP_WIDTH = 60.0;
       }},
      {"the equivalent depths cleared", [] { PILE_LAYER_PY_STATE.LAYER_EQ_DEPTH.clear(); }},
  };
  PyPileCurves curves;
  curves.clear();
  EXPECT_FALSE(py_response_kept(1, 1, &curves));
  respond(1, &curves);
  // The stiff clay below sets the load cycles of a static case to 1 after the
  // sand above has kept its curves under 10: the next call builds the sand's
  // again, and the test of kept curves says so beforehand.
  EXPECT_FALSE(py_response_kept(1, 1, &curves));
  respond(1, &curves);
  EXPECT_TRUE(py_response_kept(1, 1, &curves));
  EXPECT_FALSE(py_response_kept(1, 1, nullptr));
  for (const Change& c : changes) {
    c.apply();
    // What a call would build again, the test of kept curves tells beforehand.
    EXPECT_FALSE(py_response_kept(1, 1, &curves)) << c.label;
    const PileWords before = pile_words();
    const Response kept = respond(2, &curves);
    set_pile_words(before);
    expect_same(kept, respond(2, nullptr), c.label);
    // The curves are kept again for the next call.
    expect_same(respond(1, &curves), respond(1, nullptr), c.label);
    respond(1, &curves);
    EXPECT_TRUE(py_response_kept(1, 1, &curves)) << c.label;
  }
  // Print mode and the embedded cap member build their curves.
  RUN_CONTROL.PY_PRINT_FLAG = 1;
  EXPECT_FALSE(py_response_kept(1, 1, &curves));
  RUN_CONTROL.PY_PRINT_FLAG = 0;
  EMBEDDED_CAP_MEMBER_FLAG = 1;
  EXPECT_FALSE(py_response_kept(1, 1, &curves));
  EMBEDDED_CAP_MEMBER_FLAG = 0;
  EXPECT_TRUE(py_response_kept(1, 1, &curves));
}

// The run's store: a pile group gets the same curves at every call, two pile
// groups never share memory, and after the start-of-run clear a pile group's
// curves hold nothing kept (and are kept again to the same numbers).
TEST_F(PyKeptCurves, TheRunsStoreKeepsEachPileGroupsCurvesUntilCleared) {
  build_every_model();
  PILE_PY_CURVES.clear();
  PyPileCurves* one = PILE_PY_CURVES.of(1);
  PyPileCurves* two = PILE_PY_CURVES.of(2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(PILE_PY_CURVES.of(1), one);
  const auto at = [](const PyPileCurves* c) { return reinterpret_cast<std::uintptr_t>(c); };
  EXPECT_GE(std::max(at(one), at(two)) - std::min(at(one), at(two)), sizeof(PyPileCurves));
  const Response first = respond(1, one);
  EXPECT_GT(one->used(), 0u);
  EXPECT_EQ(two->used(), 0u);

  PILE_PY_CURVES.clear();
  PILE_LAYER_PY_STATE.clear();
  PyPileCurves* again = PILE_PY_CURVES.of(1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->used(), 0u);
  for (int L = 1; L <= SOIL_LAYER_SLOTS; ++L) EXPECT_EQ(again->layer(L).kind, nullptr) << L;
  expect_same(respond(1, again), first, "kept again after the clear");
  expect_same(respond(1, again), first, "evaluated on the curves kept again");
}

// Words that change at every call build a layer again each time, after the
// layers kept before it: the store fills and starts again, and every call
// still gives the numbers of curves built at the call.
TEST_F(PyKeptCurves, AStoreFilledByRebuildsStartsAgain) {
  build_every_model();
  PyPileCurves curves;
  curves.clear();
  CASE_CONTROL.NO_OF_CYCLES = 10.0;
  std::size_t most = 0;
  bool restarted = false;
  for (int call = 0; call < 40; ++call) {
    CASE_CONTROL.LOADING_TYPE = call % 2;
    PILE_LAYER_PY_STATE.clear();
    const Response kept = respond(1, &curves);
    restarted = restarted || curves.used() < most;
    most = std::max(most, curves.used());
    PILE_LAYER_PY_STATE.clear();
    expect_same(kept, respond(1, nullptr), "alternating loading");
  }
  EXPECT_TRUE(restarted) << "the store never filled";
}

TEST_F(PyKeptCurves, OtherWordsBuildTheCurvesAgain) {
  build_every_model();
  PyPileCurves curves;
  curves.clear();
  CASE_CONTROL.NO_OF_CYCLES = 10.0;
  CASE_CONTROL.LOADING_TYPE = 1;
  const Response static_kept = respond(1, &curves);
  CASE_CONTROL.LOADING_TYPE = 0;
  const Response cyclic_kept = respond(1, &curves);
  EXPECT_NE(cyclic_kept.es, static_kept.es);

  PILE_LAYER_PY_STATE.clear();
  CASE_CONTROL.LOADING_TYPE = 1;
  respond(1, nullptr);
  CASE_CONTROL.LOADING_TYPE = 0;
  expect_same(cyclic_kept, respond(1, nullptr), "cyclic after static");
}

}  // namespace
}  // namespace torva
