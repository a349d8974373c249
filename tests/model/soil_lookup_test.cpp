// Soil look-ups by depth on a three-layer profile: values at the ground
// surface, inside a layer, at the layer boundaries (steps), at the bottom and
// below it, and above the ground; the warnings and status codes of the
// guarded look-ups; the held warnings of parallel pile evaluations.
//
// The profile (internal English units, inches and lb/in2), built from the
// input rows as the echo builds it:
//   layer 1, soft clay with J (13), X 24 to 120
//   layer 2, stiff clay with free water (2), X 120 to 240
//   layer 3, sand (4), X 240 to 480
// Properties a soil type does not keep are given non-zero in the rows and
// must read as 0. Expected values are hand calculations.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "model/table_builders.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_lookup.h"
#include "model/soil_tables.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "soil/soil_tables_build.h"

namespace torva {
namespace {

double deg(double d) { return d * PI / 180.0; }

// One layer end: depth, unit weight, strength, friction angle (degrees), k,
// ER, e50, J, side friction, tip resistance.
struct End {
  double x, gamma, c, phi, k, er, e50, j, fs, qt;
};

void set_layer(int L, int type, const End& top, const End& bottom) {
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  s.LAYER_SOIL_TYPE(L) = type;
  for (int end = 1; end <= 2; ++end) {
    const End& e = end == 1 ? top : bottom;
    const double items[] = {e.x, e.gamma, e.c, e.phi, e.k, e.er, e.e50, e.j, e.fs, e.qt};
    for (int item = 1; item <= 10; ++item) s.LAYER_VALUES(L, end, item) = items[item - 1];
  }
}

// The three-layer profile, built into the soil tables; English units unless asked.
void build_three_layers(int units_system = 1) {
  clear_input_model();
  clear_pile_tables();
  SOIL_LAYER_TABLE.clear();
  SOIL_PROFILE_CURVES.clear();
  SOIL_ESTIMATE_MARKS.clear();
  GENERAL_OPTIONS.UNITS_SYSTEM = units_system;
  RUN_CONSTANTS.POINT_TOLERANCE = 1.0e-6;
  SOIL_LAYERS_INPUT.LAYER_COUNT = 3;
  set_layer(1, 13, {24, 0.03, 2, 10, 50, 7, 0.02, 0.5, 1.0, 10}, {120, 0.035, 4, 10, 50, 7, 0.015, 0.25, 1.5, 20});
  set_layer(2, 2, {120, 0.04, 10, 10, 500, 7, 0.007, 0.3, 3, 90}, {240, 0.045, 12, 10, 600, 7, 0.005, 0.3, 4, 108});
  set_layer(3, 4, {240, 0.06, 5, 30, 60, 7, 0.01, 0.3, 0.5, 40}, {480, 0.065, 5, 36, 90, 7, 0.01, 0.3, 2.0, 100});
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
}

// The files the warnings go to, opened in a scratch folder.
class SoilLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.txt"));
    build_three_layers();
  }
  void TearDown() override { UNIT_TABLE.close_all(); }
  std::vector<std::string> close_and_read(int unit, const char* name) {
    UNIT_TABLE.close(unit);
    return torva_test::read_lines(name);
  }
  torva_test::ScratchDir dir_;
};

using Lookup = std::function<double(double, int&)>;
Lookup unguarded(double (*f)(double)) {
  return [f](double x, int&) { return f(x); };
}

struct Case {
  const char* name;
  Lookup lookup;
  double x;
  double expected;
  int status;  // the status the look-up leaves (0: none)
};

TEST_F(SoilLookup, ValuesAboveAtTopInsideAtBoundariesAtAndBelowTheBottom) {
  const Lookup k = unguarded(SOIL_K_AT_DEPTH), e50 = unguarded(SOIL_E50_AT_DEPTH), j = unguarded(SOIL_J_AT_DEPTH),
               rqd = unguarded(SOIL_RQD_AT_DEPTH), er = unguarded(SOIL_ER_AT_DEPTH),
               kdef = unguarded(SOIL_K_DEFAULT_AT_DEPTH);
  const Lookup c = SOIL_STRENGTH_AT_DEPTH, phi = SOIL_PHI_AT_DEPTH, fs = SIDE_FRICTION_AT_DEPTH,
               qt = TIP_RESISTANCE_AT_DEPTH, bphi = SOIL_PHI_AXIAL_AT_DEPTH, gam = AVG_UNIT_WEIGHT_TO_DEPTH,
               cav = AVG_STRENGTH_TO_DEPTH;
  const std::vector<Case> cases = {
      // k (mean rule at a step; the soft clay keeps no k).
      {"k above the ground", k, 0, 0, 0},
      {"k in layer 1", k, 72, 0, 0},
      {"k at boundary 1-2", k, 120, 500, 0},
      {"k in layer 2", k, 180, 550, 0},
      {"k at boundary 2-3: mean", k, 240, 330, 0},
      {"k in layer 3", k, 360, 75, 0},
      {"k at the bottom", k, 480, 90, 0},
      {"k below the bottom", k, 500, 0, 0},
      // e50, J and RQD (mean rule); the sand keeps no e50, the stiff clay no J.
      {"e50 extrapolated above the ground", e50, 0, 0.02125, 0},
      {"e50 at the ground", e50, 24, 0.02, 0},
      {"e50 at boundary 1-2: mean", e50, 120, 0.011, 0},
      {"e50 at boundary 2-3: the non-zero one", e50, 240, 0.005, 0},
      {"e50 at the bottom", e50, 480, 0, 0},
      {"e50 below the bottom", e50, 500, 0, 0},
      {"J in layer 1", j, 72, 0.375, 0},
      {"J at boundary 1-2", j, 120, 0.25, 0},
      {"RQD is J", rqd, 72, 0.375, 0},
      {"ER is kept by no layer", er, 180, 0, 0},
      // strength (lower-point rule: the deeper value at a step unless it is 0).
      {"strength extrapolated above the ground", c, 0, 1.5, 0},
      {"strength at the ground", c, 24, 2, 0},
      {"strength in layer 1", c, 72, 3, 0},
      {"strength at boundary 1-2: deeper", c, 120, 10, 0},
      {"strength in layer 2", c, 180, 11, 0},
      {"strength at boundary 2-3: upper, the sand has none", c, 240, 12, 0},
      {"strength at the bottom", c, 480, 0, 0},
      {"strength below the bottom", c, 500, 0, STATUS_BEYOND_COHESION_CURVE},
      // friction angle (mean rule), radians.
      {"phi at boundary 1-2", phi, 120, 0, 0},
      {"phi at boundary 2-3", phi, 240, deg(30), 0},
      {"phi in layer 3", phi, 360, deg(33), 0},
      {"phi at the bottom", phi, 480, deg(36), 0},
      {"phi below the bottom", phi, 500, 0, STATUS_BEYOND_FRICTION_ANGLE_CURVE},
      // rule B: the deeper layer's top value at a boundary.
      {"side friction above the ground", fs, 0, 0.875, 0},
      {"side friction at the ground", fs, 24, 1.0, 0},
      {"side friction in layer 1", fs, 72, 1.25, 0},
      {"side friction at boundary 1-2", fs, 120, 3, 0},
      {"side friction in layer 2", fs, 180, 3.5, 0},
      {"side friction at boundary 2-3", fs, 240, 0.5, 0},
      {"side friction at the bottom", fs, 480, 2.0, 0},
      {"side friction below the bottom", fs, 500, 0, STATUS_BEYOND_SIDE_FRICTION_CURVE},
      {"tip resistance at boundary 1-2", qt, 120, 90, 0},
      {"tip resistance at boundary 2-3", qt, 240, 40, 0},
      {"tip resistance at the bottom", qt, 480, 100, 0},
      {"tip resistance below the bottom", qt, 500, 0, STATUS_BEYOND_TIP_RESISTANCE_CURVE},
      {"axial phi at boundary 1-2", bphi, 120, 0, 0},
      {"axial phi at boundary 2-3", bphi, 240, deg(30), 0},
      {"axial phi in layer 3", bphi, 360, deg(33), 0},
      {"axial phi below the bottom", bphi, 500, 0, STATUS_BEYOND_AXIAL_FRICTION_ANGLE_CURVE},
      // averages from the ground surface (X0 = 24).
      {"unit weight above the ground", gam, 0, 0, 0},
      {"unit weight at the ground", gam, 24, 0.03, 0},
      {"unit weight within the tolerance", gam, 24.0000005, 0.03, 0},
      {"unit weight to the middle of layer 1", gam, 72, 0.03125, 0},
      {"unit weight to boundary 1-2", gam, 120, 0.0325, 0},
      {"unit weight into layer 2", gam, 180, (3.12 + 60 * 0.04125) / 156, 0},
      {"unit weight to the bottom", gam, 480, (3.12 + 5.1 + 15.0) / 456, 0},
      {"unit weight below the bottom", gam, 500, 0, STATUS_BEYOND_UNIT_WEIGHT_CURVE},
      {"strength average above the ground", cav, 0, 0, 0},
      {"strength average at the ground: the strength there", cav, 24, 2, 0},
      {"strength average in layer 1", cav, 72, 2.5, 0},
      {"strength average to boundary 2-3", cav, 240, (288.0 + 1320.0) / 216, 0},
      {"strength average to the bottom", cav, 480, (288.0 + 1320.0) / 456, 0},
      {"strength average below the bottom", cav, 500, 0, STATUS_BEYOND_COHESION_CURVE},
      // a depth summed from increments, a rounding error below the bottom: on it.
      {"k a rounding error below the bottom", k, 480 + 1e-13, 90, 0},
      {"strength a rounding error below the bottom", c, 480 + 1e-13, 0, 0},
      {"phi a rounding error below the bottom", phi, 480 + 1e-13, deg(36), 0},
      {"side friction a rounding error below the bottom", fs, 480 + 1e-13, 2.0, 0},
      {"tip resistance a rounding error below the bottom", qt, 480 + 1e-13, 100, 0},
      {"unit weight to a rounding error below the bottom", gam, 480 + 1e-13, (3.12 + 5.1 + 15.0) / 456, 0},
      {"strength average to a rounding error below the bottom", cav, 480 + 1e-13, (288.0 + 1320.0) / 456, 0},
      // initial modulus: k where given, else by strength class; no status ever.
      {"default k above the first point", kdef, 0, 0, 0},
      {"default k, c = 2", kdef, 24, 50, 0},
      {"default k, c = 3.58", kdef, 100, 100, 0},
      {"default k where k is given", kdef, 180, 550, 0},
      {"default k below the bottom: c taken as 0", kdef, 500, 50, 0},
  };
  for (const Case& t : cases) {
    int status = 0;
    const double v = t.lookup(t.x, status);
    EXPECT_NEAR(v, t.expected, 1e-12 * (1.0 + std::fabs(t.expected))) << t.name;
    EXPECT_EQ(status, t.status) << t.name;
  }
}

// A gap between two layers holds no soil of its own: every value runs
// linearly from the bottom of the layer above to the top of the layer below,
// a value the type of a layer does not keep counting as 0 at its end. A stiff
// clay (type 2: strength and k, no friction angle) from 24 to 120 in, a gap to
// 180 in, a sand (type 4: friction angle and k, no strength) to 300 in.
TEST_F(SoilLookup, AGapBetweenLayersTakesTheValuesBetweenTheirEnds) {
  clear_input_model();
  SOIL_LAYER_TABLE.clear();
  SOIL_PROFILE_CURVES.clear();
  GENERAL_OPTIONS.UNITS_SYSTEM = 1;
  RUN_CONSTANTS.POINT_TOLERANCE = 1.0e-6;
  SOIL_LAYERS_INPUT.LAYER_COUNT = 2;
  set_layer(1, 2, {24, 0.04, 10, 10, 500, 7, 0.007, 0.3, 3, 90}, {120, 0.045, 12, 10, 600, 7, 0.005, 0.3, 4, 108});
  set_layer(2, 4, {180, 0.06, 5, 30, 60, 7, 0.01, 0.3, 0.5, 40}, {300, 0.065, 5, 36, 90, 7, 0.01, 0.3, 2.0, 100});
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
  const std::vector<Case> cases = {
      // A quarter and a half of the way down the gap (135 and 150 in).
      {"strength falls to the sand's 0", SOIL_STRENGTH_AT_DEPTH, 150, 6, 0},
      {"friction angle rises from the clay's 0", SOIL_PHI_AT_DEPTH, 150, deg(15), 0},
      {"k from 600 to 60", unguarded(SOIL_K_AT_DEPTH), 135, 465, 0},
      {"side friction from 4 to 0.5", SIDE_FRICTION_AT_DEPTH, 150, 2.25, 0},
      {"tip resistance from 108 to 40", TIP_RESISTANCE_AT_DEPTH, 135, 91, 0},
      // The average unit weight to the middle of the gap: 96 in of the clay
      // (0.0425 on average) and 30 in from 0.045 to 0.0525, over 126 in.
      {"unit weight averaged into the gap", AVG_UNIT_WEIGHT_TO_DEPTH, 150, (96 * 0.0425 + 30 * 0.04875) / 126, 0},
  };
  for (const Case& t : cases) {
    int st = 0;
    const double v = t.lookup(t.x, st);
    EXPECT_NEAR(v, t.expected, 1e-12 * (1.0 + std::fabs(t.expected))) << t.name;
    EXPECT_EQ(st, t.status) << t.name;
  }
}

TEST_F(SoilLookup, GuardedLookupsNeverClearAStatus) {
  int status = STATUS_BEYOND_UNIT_WEIGHT_CURVE;
  EXPECT_EQ(SOIL_STRENGTH_AT_DEPTH(72, status), 3.0);
  EXPECT_EQ(AVG_UNIT_WEIGHT_TO_DEPTH(120, status), 0.0325);
  EXPECT_EQ(status, STATUS_BEYOND_UNIT_WEIGHT_CURVE);
}

TEST_F(SoilLookup, EachGuardedLookupWritesItsWarningBeyondTheCurve) {
  struct Warning {
    const char* name;
    Lookup lookup;
    std::string number_line;  // the second line of the block
    std::string curve_line;
    bool runtime;  // also on the run-time log
  };
  const std::string x1 = "     THE VALUE OF X =  0.5E+03";
  const std::string x2 = "     THE VALUE OF X = 0.50E+03";
  const std::vector<Warning> warnings = {
      {"strength", SOIL_STRENGTH_AT_DEPTH, x1 + " IS BEYOND THE EXTENT OF", "     THE INPUT STRENGTH CURVE", true},
      {"phi", SOIL_PHI_AT_DEPTH, x1 + " IS BEYOND THE EXTENT OF", "     THE INPUT PHI CURVE", true},
      {"side friction", SIDE_FRICTION_AT_DEPTH, x2 + " IS BEYOND THE EXTENT OF", "     THE INPUT MAX. LOAD TRANSFER",
       true},
      {"tip resistance", TIP_RESISTANCE_AT_DEPTH, x2 + "IS BEYOND THE EXTENT OF", "     THE INPUT MAX. LOAD TRANSFER",
       true},
      {"axial phi", SOIL_PHI_AXIAL_AT_DEPTH, x2 + "IS BEYOND THE EXTENT OF", "     THE INPUT STRENGTH CURVE, BPHI",
       true},
      {"unit weight", AVG_UNIT_WEIGHT_TO_DEPTH, x2 + "IS BEYOND THE EXTENT OF", "     THE INPUT CURVE FOR UNIT WEIGHT",
       true},
      {"strength average", AVG_STRENGTH_TO_DEPTH, x2 + "IS BEYOND THE EXTENT OF THE", "     INPUT CURVE FOR STRENGTH",
       false},
      {"default k", [](double x, int&) { return SOIL_K_DEFAULT_AT_DEPTH(x); }, x1 + " IS BEYOND THE EXTENT OF",
       "     THE INPUT STRENGTH CURVE", true},
  };
  const std::string banner = std::string(29, ' ') + "**** WARNING ****";
  for (const Warning& w : warnings) {
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.txt"));
    int status = 0;
    w.lookup(500.0, status);
    std::vector<std::string> results = close_and_read(RESULTS_FILE, "results.txt");
    const std::vector<std::string> runtime = close_and_read(RUNTIME_FILE, "runtime.txt");
    if (std::string(w.name) == "side friction") {
      // The results file first has a record of X, the point count and the last depth.
      ASSERT_FALSE(results.empty());
      EXPECT_NE(results[0].find("500"), std::string::npos) << results[0];
      EXPECT_NE(results[0].find("480"), std::string::npos) << results[0];
      results.erase(results.begin());
    }
    const std::vector<std::string> block = {"", banner, w.number_line, w.curve_line};
    EXPECT_EQ(results, block) << w.name;
    EXPECT_EQ(runtime, w.runtime ? block : std::vector<std::string>{}) << w.name;
  }
}

TEST_F(SoilLookup, DefaultModulusByStrengthClassAndInSi) {
  // c exactly 3.47 lb/in2 lies in the first class (the single-precision limit is above it).
  SOIL_PROFILE_CURVES.STRENGTH_CURVE(1) = 3.47;
  EXPECT_EQ(SOIL_K_DEFAULT_AT_DEPTH(24), 50.0);
  const struct {
    double c, k;
  } classes[] = {{3.48, 100}, {6.94, 100}, {6.95, 500}, {13.9, 1000}, {27.79, 1000}, {27.81, 2000}};
  for (const auto& cls : classes) {
    SOIL_PROFILE_CURVES.STRENGTH_CURVE(1) = cls.c;
    EXPECT_EQ(SOIL_K_DEFAULT_AT_DEPTH(24), cls.k) << cls.c;
  }
  // SI: c in kPa divided by 6.895, the modulus times 271.5.
  build_three_layers(2);
  SOIL_PROFILE_CURVES.STRENGTH_CURVE(1) = 3.4 * 6.895;
  EXPECT_EQ(SOIL_K_DEFAULT_AT_DEPTH(24), 50.0 * 271.5);
  SOIL_PROFILE_CURVES.STRENGTH_CURVE(1) = 20.0 * 6.895;
  EXPECT_EQ(SOIL_K_DEFAULT_AT_DEPTH(24), 1000.0 * 271.5);
  EXPECT_EQ(SOIL_K_DEFAULT_AT_DEPTH(500), 50.0 * 271.5);
}

TEST_F(SoilLookup, UnitWeightAtTheGroundIsTheFirstPositiveOne) {
  SOIL_PROFILE_CURVES.UNIT_WEIGHT_CURVE(1) = 0.0;
  int status = 0;
  EXPECT_EQ(AVG_UNIT_WEIGHT_TO_DEPTH(24.0000005, status), 0.035);
  for (int k = 1; k <= 6; ++k) SOIL_PROFILE_CURVES.UNIT_WEIGHT_CURVE(k) = 0.0;
  EXPECT_EQ(AVG_UNIT_WEIGHT_TO_DEPTH(24, status), 0.0);
  EXPECT_EQ(status, 0);
}

TEST_F(SoilLookup, WithoutSoilLayersEveryDepthIsBeyondTheCurves) {
  SOIL_LAYERS_INPUT.LAYER_COUNT = 0;
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(SOIL_PROFILE_CURVES.PROFILE_POINTS, 0);
  EXPECT_EQ(SOIL_K_AT_DEPTH(10), 0.0);
  EXPECT_EQ(SOIL_K_DEFAULT_AT_DEPTH(-10), 50.0);
  const std::vector<std::pair<Lookup, int>> guarded = {
      {SOIL_STRENGTH_AT_DEPTH, 23},  {SOIL_PHI_AT_DEPTH, 24},       {SIDE_FRICTION_AT_DEPTH, 25},
      {TIP_RESISTANCE_AT_DEPTH, 26}, {SOIL_PHI_AXIAL_AT_DEPTH, 27}, {AVG_UNIT_WEIGHT_TO_DEPTH, 22},
      {AVG_STRENGTH_TO_DEPTH, 23},
  };
  for (const auto& [lookup, code] : guarded) {
    for (double x : {-10.0, 0.0, 10.0}) {
      status = 0;
      EXPECT_EQ(lookup(x, status), 0.0) << code << " at " << x;
      EXPECT_EQ(status, code) << x;
    }
  }
}

// Look-ups inside parallel pile evaluations: every pile group keeps its own
// status, and the warnings reach the files whole, in pile group order,
// whatever the number of threads.
struct ParallelOutcome {
  std::vector<std::string> results;
  std::vector<std::string> runtime;
  std::vector<int> status;
};

ParallelOutcome evaluate_piles(int threads) {
  torva_test::ScratchDir dir;
  EXPECT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
  EXPECT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "runtime.txt"));
  constexpr int groups = 24;
  ParallelOutcome o;
  o.status.assign(groups + 1, 0);
  PILE_MESSAGES.reset(groups);
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
  for (int g = 1; g <= groups; ++g) {
    PileGroupScope scope(g);
    int& status = o.status[static_cast<std::size_t>(g)];
    for (double x = 24.0; x <= 480.0; x += 24.0) {
      AVG_UNIT_WEIGHT_TO_DEPTH(x, status);
      SOIL_STRENGTH_AT_DEPTH(x, status);
    }
    // Every third group reaches 1000 g, far below the profile.
    if (g % 3 == 0) AVG_UNIT_WEIGHT_TO_DEPTH(1000.0 * g, status);
  }
  PILE_MESSAGES.flush();
  UNIT_TABLE.close_all();
  o.results = torva_test::read_lines("results.txt");
  o.runtime = torva_test::read_lines("runtime.txt");
  return o;
}

TEST(SoilLookupParallel, WarningsInPileGroupOrderAndStatusPerPileGroup) {
  build_three_layers();
  const ParallelOutcome one = evaluate_piles(1);
  for (int g = 1; g <= 24; ++g)
    EXPECT_EQ(one.status[static_cast<std::size_t>(g)], g % 3 == 0 ? STATUS_BEYOND_UNIT_WEIGHT_CURVE : 0) << g;
  // One block of four lines per failing group, on both files, in group order.
  ASSERT_EQ(one.runtime.size(), 8u * 4u);
  const char* numbers[] = {"0.30E+04", "0.60E+04", "0.90E+04", "0.12E+05",
                           "0.15E+05", "0.18E+05", "0.21E+05", "0.24E+05"};
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(one.runtime[4 * k + 2], std::string("     THE VALUE OF X = ") + numbers[k] + "IS BEYOND THE EXTENT OF");
    EXPECT_EQ(one.runtime[4 * k + 3], "     THE INPUT CURVE FOR UNIT WEIGHT");
  }
  EXPECT_EQ(one.results, one.runtime);
  for (int threads : {2, 8}) {
    const ParallelOutcome many = evaluate_piles(threads);
    EXPECT_EQ(many.results, one.results) << threads;
    EXPECT_EQ(many.runtime, one.runtime) << threads;
    EXPECT_EQ(many.status, one.status) << threads;
  }
}

}  // namespace
}  // namespace torva
