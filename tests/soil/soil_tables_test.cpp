// The soil layer table and the soil profile curves: which properties each
// soil type keeps, the curve points of touching layers, the echo's marks of
// estimated values (never written into the tables), the user p-y tables, and
// whole runs on a three-layer input: the tables in internal units, a layer of
// no thickness refused at input, layers out of order ending the echo with
// the side-friction status and its message, and runs starting from cleared
// tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/constants.h"
#include "run/driver.h"
#include "model/table_builders.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "model/user_py_tables.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "torva/torva.h"
#include "soil/soil_tables_build.h"

namespace torva {
namespace {

using torva_test::names_file_name;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;
using torva_test::write_names_file;


// Every item 2..10 of both ends of layer L set to a distinct non-zero value
// (item v at the top 10 L + v, at the bottom 20 L + v), between the depths.
void layer_with_every_item(int L, int type, double top, double bottom) {
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  s.LAYER_SOIL_TYPE(L) = type;
  s.LAYER_VALUES(L, 1, 1) = top;
  s.LAYER_VALUES(L, 2, 1) = bottom;
  for (int item = 2; item <= 10; ++item) {
    s.LAYER_VALUES(L, 1, item) = 10.0 * L + item;
    s.LAYER_VALUES(L, 2, item) = 20.0 * L + item;
  }
}

void fresh_tables() {
  clear_input_model();
  clear_pile_tables();
  clear_soil_tables();
  GENERAL_OPTIONS.UNITS_SYSTEM = 1;
  RUN_CONSTANTS.POINT_TOLERANCE = 1.0e-6;
}

TEST(SoilTables, EachSoilTypeKeepsItsOwnProperties) {
  // Items: 3 strength, 4 phi (degrees), 5 k, 6 ER, 7 e50, 8 J. Unit weight (2),
  // side friction (9) and tip resistance (10) are always kept.
  struct Kept {
    int type;
    bool c, phi, k, er, e50, j;
  };
  const std::vector<Kept> table = {
      {1, true, false, false, false, true, false},   {2, true, false, true, false, true, false},
      {3, true, false, false, false, true, false},   {4, false, true, true, false, false, false},
      {5, false, false, false, false, false, false}, {7, true, true, true, false, true, false},
      {8, false, true, true, false, false, false},   {9, true, false, false, true, true, true},
      {10, true, false, true, false, true, false},   {11, false, false, false, false, false, false},
      {12, true, true, true, true, true, true},      {13, true, false, false, false, true, true},
      {14, true, false, true, false, true, true},    {0, true, true, true, true, true, true},
      {15, true, true, true, true, true, true},
  };
  for (const Kept& t : table) {
    fresh_tables();
    SOIL_LAYERS_INPUT.LAYER_COUNT = 1;
    layer_with_every_item(1, t.type, 10.0, 50.0);
    int status = 0;
    BUILD_SOIL_TABLES(status);
    ASSERT_EQ(status, 0);
    const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
    const SoilLayerTable& l = SOIL_LAYER_TABLE;
    for (int end = 1; end <= 2; ++end) {
      const double base = end == 1 ? 10.0 : 20.0;
      const auto given = [base](int item) { return base + item; };
      EXPECT_EQ(p.UNIT_WEIGHT_CURVE(end), given(2)) << t.type;
      EXPECT_EQ(p.SIDE_FRICTION_CURVE(end), given(9)) << t.type;
      EXPECT_EQ(p.TIP_RESISTANCE_CURVE(end), given(10)) << t.type;
      EXPECT_EQ(p.STRENGTH_CURVE(end), t.c ? given(3) : 0.0) << t.type;
      EXPECT_EQ(p.PHI_CURVE(end), t.phi ? given(4) * PI / 180.0 : 0.0) << t.type;
      EXPECT_EQ(l.SUBGRADE_K(end), t.k ? given(5) : 0.0) << t.type;
      EXPECT_EQ(l.ROCK_ER(end), t.er ? given(6) : 0.0) << t.type;
      EXPECT_EQ(p.E50_CURVE(end), t.e50 ? given(7) : 0.0) << t.type;
      EXPECT_EQ(p.J_CURVE(end), t.j ? given(8) : 0.0) << t.type;
    }
  }
}

TEST(SoilTables, VuggyLimestoneHasItsOwnStrainAndSandItsAngleInRadians) {
  fresh_tables();
  SOIL_LAYERS_INPUT.LAYER_COUNT = 2;
  layer_with_every_item(1, 6, 0.0, 10.0);
  layer_with_every_item(2, 4, 10.0, 20.0);
  SOIL_LAYERS_INPUT.LAYER_VALUES(2, 1, 4) = 30.0;
  int status = 0;
  BUILD_SOIL_TABLES(status);
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  EXPECT_EQ(p.E50_CURVE(1), 0.0005000000237487257);
  EXPECT_EQ(p.E50_CURVE(2), 0.0005000000237487257);
  EXPECT_EQ(p.PHI_CURVE(1), 0.0);
  EXPECT_EQ(SOIL_LAYER_TABLE.SUBGRADE_K(1), 0.0);
  EXPECT_EQ(p.J_CURVE(2), 0.0);
  EXPECT_EQ(p.PHI_CURVE(3), 0.5235987755982988);
  EXPECT_EQ(p.STRENGTH_CURVE(3), 0.0);
  EXPECT_EQ(p.E50_CURVE(3), 0.0);
}

TEST(SoilTables, TouchingLayersMakeAStepAndLayersStayInInputOrder) {
  fresh_tables();
  SOIL_LAYERS_INPUT.LAYER_COUNT = 3;
  layer_with_every_item(1, 1, 24.0, 120.0);
  layer_with_every_item(2, 3, 120.0, 240.0);
  layer_with_every_item(3, 1, 300.0, 360.0);  // a gap above it
  int status = 0;
  BUILD_SOIL_TABLES(status);
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  const SoilLayerTable& l = SOIL_LAYER_TABLE;
  EXPECT_EQ(l.NUM_SOIL_LAYERS, 3);
  EXPECT_EQ(p.PROFILE_POINTS, 6);
  EXPECT_EQ(p.UNIT_WEIGHT_POINTS, 6);
  const double depths[] = {24, 120, 120, 240, 300, 360};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(p.PROFILE_DEPTH(k), depths[k - 1]) << k;
    EXPECT_EQ(p.UNIT_WEIGHT_DEPTH(k), depths[k - 1]) << k;
  }
  EXPECT_EQ(p.PROFILE_DEPTH(7), 0.0);
  EXPECT_EQ(l.SOIL_LAYER_TYPE(2), 3);
  EXPECT_EQ(l.LAYER_TOP(3), 300.0);
  EXPECT_EQ(l.LAYER_BOTTOM(3), 360.0);
  EXPECT_EQ(p.STRENGTH_CURVE(3), 23.0);  // layer 2 top: 10 L + 3
  EXPECT_EQ(p.STRENGTH_CURVE(4), 43.0);  // layer 2 bottom: 20 L + 3
}

TEST(SoilTables, EstimatesAreMarkedForTheEchoAndNeverWrittenIntoTheTables) {
  fresh_tables();
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  s.LAYER_COUNT = 3;
  // Soft clay, e50 0 at the bottom only; c 2 and 4 lb/in2.
  s.LAYER_SOIL_TYPE(1) = 1;
  s.LAYER_VALUES(1, 1, 1) = 24.0;
  s.LAYER_VALUES(1, 2, 1) = 120.0;
  s.LAYER_VALUES(1, 1, 3) = 2.0;
  s.LAYER_VALUES(1, 2, 3) = 4.0;
  s.LAYER_VALUES(1, 1, 7) = 0.02;
  // Stiff clay with free water, c 10 and 30 lb/in2, k and e50 0 at both ends.
  s.LAYER_SOIL_TYPE(2) = 2;
  s.LAYER_VALUES(2, 1, 1) = 120.0;
  s.LAYER_VALUES(2, 2, 1) = 240.0;
  s.LAYER_VALUES(2, 1, 3) = 10.0;
  s.LAYER_VALUES(2, 2, 3) = 30.0;
  // API sand, 35 degrees, above the water table at the top, k 0 at the top.
  s.LAYER_SOIL_TYPE(3) = 8;
  s.LAYER_VALUES(3, 1, 1) = 240.0;
  s.LAYER_VALUES(3, 2, 1) = 480.0;
  s.LAYER_VALUES(3, 1, 2) = 0.05;
  s.LAYER_VALUES(3, 2, 2) = 0.04;
  s.LAYER_VALUES(3, 1, 4) = 35.0;
  s.LAYER_VALUES(3, 2, 4) = 35.0;
  s.LAYER_VALUES(3, 2, 5) = 90.0;
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
  const SoilEstimateMarks& m = SOIL_ESTIMATE_MARKS;
  // Soft clay: the top as given, the bottom the 500-psf class 2 strain.
  EXPECT_EQ(m.E50_ESTIMATED(1, 1), 0);
  EXPECT_EQ(m.E50_SHOWN(1, 1), 0.02);
  EXPECT_EQ(m.E50_ESTIMATED(1, 2), 1);
  EXPECT_EQ(m.E50_SHOWN(1, 2), 0.009999999776482582);
  EXPECT_EQ(m.K_ESTIMATED(1, 1), 0);  // no k row for soft clay
  // Stiff clay: stiff-clay strains and static and cyclic moduli of classes 2 and 4.
  EXPECT_EQ(m.E50_SHOWN(2, 1), 0.007000000216066837);
  EXPECT_EQ(m.E50_SHOWN(2, 2), 0.004000000189989805);
  EXPECT_EQ(m.K_STATIC_SHOWN(2, 1), 500.0);
  EXPECT_EQ(m.K_CYCLIC_SHOWN(2, 1), 200.0);
  EXPECT_EQ(m.K_STATIC_SHOWN(2, 2), 2000.0);
  EXPECT_EQ(m.K_CYCLIC_SHOWN(2, 2), 800.0);
  for (int end = 1; end <= 2; ++end) {
    EXPECT_EQ(m.K_ESTIMATED(2, end), 1);
    EXPECT_EQ(m.K_CYCLIC_ESTIMATED(2, end), 1);
  }
  // API sand: one static estimate at the top, no cyclic one; the bottom as given.
  EXPECT_EQ(m.K_ESTIMATED(3, 1), 1);
  EXPECT_NEAR(m.K_STATIC_SHOWN(3, 1), 142.527, 5e-4);
  EXPECT_EQ(m.K_CYCLIC_ESTIMATED(3, 1), 0);
  EXPECT_EQ(m.K_ESTIMATED(3, 2), 0);
  EXPECT_EQ(m.K_STATIC_SHOWN(3, 2), 90.0);
  EXPECT_EQ(m.E50_ESTIMATED(3, 1), 0);  // no e50 row for sand
  // The tables keep the input.
  EXPECT_EQ(SOIL_PROFILE_CURVES.E50_CURVE(2), 0.0);
  EXPECT_EQ(SOIL_PROFILE_CURVES.E50_CURVE(3), 0.0);
  EXPECT_EQ(SOIL_LAYER_TABLE.SUBGRADE_K(3), 0.0);
  EXPECT_EQ(SOIL_LAYER_TABLE.SUBGRADE_K(5), 0.0);
  // Side friction and tip resistance are marked only for generated load-settlement curves.
  for (int L = 1; L <= 3; ++L) {
    EXPECT_EQ(m.SIDE_ESTIMATED(L, 1), 0) << L;
    EXPECT_EQ(m.TIP_ESTIMATED(L, 2), 0) << L;
  }
}

TEST(SoilTables, UserPyCurvesAreCopiedWithDeflectionAndResistanceApart) {
  clear_input_model();
  USER_PY_CURVES.clear();
  UserPyCurvesInput& in = USER_PY_CURVES_INPUT;
  in.PY_INPUT_SET_COUNT = 2;
  in.PY_INPUT_CURVES(2) = 3;
  in.PY_INPUT_POINTS(3, 2) = 4;
  in.PY_INPUT_DEPTH(3, 2) = 144.0;
  in.PY_INPUT_P(4, 3, 2) = 120.0;
  in.PY_INPUT_Y(4, 3, 2) = 0.5;
  int status = 0;
  BUILD_USER_PY_TABLES(status);
  EXPECT_EQ(USER_PY_CURVES.PY_SET_COUNT, 0);  // no user p-y curves in this run
  GENERAL_OPTIONS.USER_PY_SWITCH = 1;
  BUILD_USER_PY_TABLES(status);
  const UserPyCurves& t = USER_PY_CURVES;
  EXPECT_EQ(t.PY_SET_COUNT, 2);
  EXPECT_EQ(t.PY_CURVE_COUNT(2), 3);
  EXPECT_EQ(t.PY_CURVE_POINTS(3, 2), 4);
  EXPECT_EQ(t.PY_CURVE_DEPTH(3, 2), 144.0);
  EXPECT_EQ(t.PY_Y(4, 3, 2), 0.5);
  EXPECT_EQ(t.PY_P(4, 3, 2), 120.0);
  EXPECT_EQ(status, 0);
}

// ---------------------------------------------------------------------------
// Whole runs on tests/fixtures/input/soil-three-layers.inp: soft clay 2 to 10
// ft, stiff clay with free water 10 to 20 ft, sand 20 to 40 ft, under a 2-D
// group with a generated load-settlement curve.

std::string fixture() { return torva_test::fixture_text("input/soil-three-layers.inp"); }

// The fixture with line `line` (1-based) replaced.
std::string with_line(int line, const std::string& original, const std::string& replacement) {
  std::string text = fixture();
  std::size_t start = 0;
  for (int k = 1; k < line; ++k) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  EXPECT_EQ(text.substr(start, end - start), original);
  return text.replace(start, end - start, replacement);
}

int run(const std::string& input) {
  write_names_file();
  write_file(names_file_name(5), input);
  return itorva_entry(TORVA_REQUEST_CODE);
}

bool log_has(const std::string& line) {
  const std::vector<std::string> log = read_lines(names_file_name(10));
  return std::find(log.begin(), log.end(), line) != log.end();
}

TEST(SoilTablesRun, CurvesInInternalUnitsFromTheInputFile) {
  ScratchDir dir;
  ASSERT_EQ(run(fixture()), 0) << RUN_ERROR_DETAIL.text;
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  const SoilLayerTable& l = SOIL_LAYER_TABLE;
  ASSERT_EQ(l.NUM_SOIL_LAYERS, 3);
  const double depth[] = {24, 120, 120, 240, 240, 480};                  // feet to inches
  const double strength[] = {2, 4, 10, 12, 0, 0};                        // lb/ft2 to lb/in2; sand keeps none
  const double side[] = {1, 1.5, 3, 4, 0, 2};                            // lb/ft2 to lb/in2
  const double tip[] = {10, 20, 90, 108, 40, 100};
  const double k[] = {0, 0, 0, 600, 60, 90};                             // soft clay keeps no k
  const double e50[] = {0.02, 0, 0.007, 0.005, 0, 0};                    // sand keeps no e50
  const double unit_weight[] = {50, 55, 60, 62, 64.8, 69.12};            // lb/ft3, to lb/in3 below
  for (int i = 1; i <= 6; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(p.PROFILE_DEPTH(i), depth[n]) << i;
    EXPECT_EQ(p.STRENGTH_CURVE(i), strength[n]) << i;
    EXPECT_EQ(p.SIDE_FRICTION_CURVE(i), side[n]) << i;
    EXPECT_EQ(p.TIP_RESISTANCE_CURVE(i), tip[n]) << i;
    EXPECT_EQ(l.SUBGRADE_K(i), k[n]) << i;
    EXPECT_EQ(p.E50_CURVE(i), e50[n]) << i;
    EXPECT_NEAR(p.UNIT_WEIGHT_CURVE(i), unit_weight[n] / 1728.0, 1e-15) << i;
  }
  EXPECT_NEAR(p.PHI_CURVE(5), 30.0 * PI / 180.0, 1e-15);
  EXPECT_NEAR(p.PHI_CURVE(6), 36.0 * PI / 180.0, 1e-15);
  const SoilEstimateMarks& m = SOIL_ESTIMATE_MARKS;
  EXPECT_EQ(m.E50_ESTIMATED(1, 2), 1);  // soft clay bottom, c 4 lb/in2: 0.01
  EXPECT_EQ(m.E50_SHOWN(1, 2), 0.009999999776482582);
  EXPECT_EQ(m.K_STATIC_SHOWN(2, 1), 500.0);  // stiff clay top, c 10 lb/in2
  EXPECT_EQ(m.K_CYCLIC_SHOWN(2, 1), 200.0);
  // The group's load-settlement curve is generated: the sand top gives no side friction.
  EXPECT_EQ(m.SIDE_ESTIMATED(3, 1), 1);
  EXPECT_EQ(m.SIDE_ESTIMATED(3, 2), 0);
  EXPECT_EQ(m.SIDE_ESTIMATED(1, 1), 0);
  EXPECT_EQ(m.TIP_ESTIMATED(3, 1), 0);
}

TEST(SoilTablesRun, LayerOfNoThicknessIsRefusedAtInput) {
  ScratchDir dir;
  EXPECT_EQ(run(with_line(66, "10.0 20.0", "10.0 10.0")), STATUS_INPUT_OUT_OF_RANGE);
  const std::string detail =
      "run.inp, line 66 (soil layers, layer 2, depths): items 1 and 2: the top and the bottom of the layer are both "
      "at 10: a soil layer needs a thickness";
  EXPECT_EQ(RUN_ERROR_DETAIL.text, detail);
  EXPECT_TRUE(log_has("     INPUT DATA FILE: A VALUE IS OUTSIDE ITS ALLOWED RANGE"));
  EXPECT_TRUE(log_has("     " + detail));
}

// Layers given out of order, overlapping or upside down would make the
// profile curves run backwards; the input is refused where the depth stands.
TEST(SoilTablesRun, LayersOutOfOrderOrInvertedAreRefusedAtInput) {
  struct Case {
    int line;
    const char* from;
    const char* to;
    const char* detail;
  };
  const Case cases[] = {
      {71, "20.0 40.0", "5.0 8.0",
       "run.inp, line 71 (soil layers, layer 3, depths): item 1: the top 5 lies above the bottom 20 of layer 2: "
       "layers are given from the top down and do not overlap"},
      {66, "10.0 20.0", "20.0 10.0",
       "run.inp, line 66 (soil layers, layer 2, depths): items 1 and 2: the bottom 10 lies above the top 20: "
       "depths grow downwards"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    EXPECT_EQ(run(with_line(c.line, c.from, c.to)), STATUS_INPUT_OUT_OF_RANGE) << c.detail;
    EXPECT_EQ(RUN_ERROR_DETAIL.text, c.detail);
    EXPECT_TRUE(log_has("     " + std::string(c.detail)));
  }
}

// A run with fewer layers keeps nothing of the one before. Enabled once
// CLEAR_RUN_TABLES calls clear_soil_tables().
TEST(SoilTablesRun, RunsStartFromClearedSoilTables) {
  ScratchDir dir;
  ASSERT_EQ(run(fixture()), 0);
  ASSERT_EQ(SOIL_PROFILE_CURVES.PROFILE_POINTS, 6);
  // The same input with its first layer only, deep enough for the pile.
  std::string one_layer = with_line(61, "2.0 10.0", "2.0 40.0");
  one_layer = one_layer.replace(one_layer.find("SOIL LAYERS\n3"), 13, "SOIL LAYERS\n1");
  const std::size_t from = one_layer.find("2 2\n10.0 20.0");
  const std::size_t to = one_layer.find("GENERATED LOAD-SETTLEMENT CURVES");
  one_layer.erase(from, to - from);
  ASSERT_EQ(run(one_layer), 0) << RUN_ERROR_DETAIL.text;
  EXPECT_EQ(SOIL_LAYER_TABLE.NUM_SOIL_LAYERS, 1);
  for (int k = 3; k <= 6; ++k) {
    EXPECT_EQ(SOIL_PROFILE_CURVES.PROFILE_DEPTH(k), 0.0) << k;
    EXPECT_EQ(SOIL_PROFILE_CURVES.TIP_RESISTANCE_CURVE(k), 0.0) << k;
    EXPECT_EQ(SOIL_LAYER_TABLE.SUBGRADE_K(k), 0.0) << k;
  }
  EXPECT_EQ(SOIL_ESTIMATE_MARKS.SIDE_ESTIMATED(3, 1), 0);
}

}  // namespace
}  // namespace torva
