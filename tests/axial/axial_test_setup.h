// A soil profile and one pile group for the tests of the axial and torsional
// curves, written straight into the soil input and the pile tables as the
// input echo would leave them (internal units), and the files the curves and
// their warnings are written to, opened in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axial/curve_build.h"
#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "model/table_builders.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "model/unit_labels.h"
#include "support/test_support.h"
#include "soil/soil_tables_build.h"

namespace torva::axial_test {

// One layer end: depth, effective unit weight, strength, friction angle
// (degrees), k, ER, e50, J, side friction, tip resistance.
struct End {
  double x, gamma, c, phi, k, er, e50, j, fs, qt;
};
struct Layer {
  int type;
  End top, bottom;
};

// A uniform layer between two depths.
inline Layer uniform(int type, double top, double bottom, End values) {
  End a = values, b = values;
  a.x = top;
  b.x = bottom;
  return {type, a, b};
}

// Builds the soil tables from the layers, in units system `units`.
inline void build_soil(const std::vector<Layer>& layers, int units = 1) {
  SOIL_LAYER_TABLE.clear();
  SOIL_PROFILE_CURVES.clear();
  SOIL_ESTIMATE_MARKS.clear();
  SOIL_LAYERS_INPUT.clear();
  GENERAL_OPTIONS.UNITS_SYSTEM = units;
  RUN_CONSTANTS.POINT_TOLERANCE = 1.0e-6;
  SOIL_LAYERS_INPUT.LAYER_COUNT = static_cast<int>(layers.size());
  for (int L = 1; L <= static_cast<int>(layers.size()); ++L) {
    const Layer& l = layers[L - 1];
    SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(L) = l.type;
    for (int end = 1; end <= 2; ++end) {
      const End& e = end == 1 ? l.top : l.bottom;
      const double items[] = {e.x, e.gamma, e.c, e.phi, e.k, e.er, e.e50, e.j, e.fs, e.qt};
      for (int item = 1; item <= 10; ++item) SOIL_LAYERS_INPUT.LAYER_VALUES(L, end, item) = items[item - 1];
    }
  }
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
}

// One pile group (group 1 on property set 1) of one uniform section.
struct Pile {
  int type = 2;             // 1 driven pile, 2 drilled shaft
  double length = 600.0;
  int increments = 50;
  double diameter = 24.0;
  double area = 452.0;      // at the top and at the bottom
  double modulus = 4.0e6;   // at the top and at the bottom
  double gj = 1.0e12;
  double head_x = 0.0;
  double ground = 0.0;
  double batter = 0.0;
};

inline void build_pile(const Pile& p) {
  clear_pile_tables();
  PILE_GROUP_TABLE.NPILES = 1;
  PILE_GROUP_TABLE.GROUP_PROP(1) = 1;
  PILE_GROUP_TABLE.GROUP_GROUND(1) = p.ground;
  PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(1) = p.batter;
  GROUP_HEAD_COORDS.GROUP_HEAD_X(1) = p.head_x;
  PILE_PROPERTY_SETS.NUM_SECTIONS(1) = 1;
  PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = p.increments;
  PILE_PROPERTY_SETS.PILE_TYPE(1) = p.type;
  PILE_PROPERTY_SETS.PILE_LENGTH(1) = p.length;
  PILE_SECTION_TABLE.FROM(1, 1) = 0.0;
  PILE_SECTION_TABLE.TO(1, 1) = p.length;
  for (SectionEnd* e : {&PILE_SECTION_TABLE.TOP(1, 1), &PILE_SECTION_TABLE.BOTTOM(1, 1)}) {
    e->DIAM = p.diameter;
    e->AREA = p.area;
    e->GJ = p.gj;
  }
  SECTION_LINK_TABLE.SECTION_E(1, 1) = p.modulus;
  SECTION_LINK_TABLE.SECTION_E_BOTTOM(1, 1) = p.modulus;
}

// Splits the one section of the pile built above at `split` (distance from
// the head) into two of the same size, with the moduli `upper` and `lower`.
inline void split_section(double split, double upper, double lower) {
  PileSectionTable& t = PILE_SECTION_TABLE;
  PILE_PROPERTY_SETS.NUM_SECTIONS(1) = 2;
  t.FROM(1, 2) = split;
  t.TO(1, 2) = t.TO(1, 1);
  t.TO(1, 1) = split;
  t.TOP(1, 2) = t.TOP(1, 1);
  t.BOTTOM(1, 2) = t.BOTTOM(1, 1);
  SECTION_LINK_TABLE.SECTION_E(1, 1) = SECTION_LINK_TABLE.SECTION_E_BOTTOM(1, 1) = upper;
  SECTION_LINK_TABLE.SECTION_E(1, 2) = SECTION_LINK_TABLE.SECTION_E_BOTTOM(1, 2) = lower;
}

// One branch of a generated curve of pile group 1 on property set 1: the
// status, the point count and the head values (loads or moments) and head
// movements (settlements or twists), pre-filled with -99 so that untouched
// points show.
struct Branch {
  int status = 0;
  int n = -1;
  CurveBranch values, movements;
};
using BranchBuilder = void (*)(int, int, int, int, int&, int&, CurveBranch&, CurveBranch&);
inline Branch build_branch(BranchBuilder builder, int half, int curve) {
  Branch b;
  b.values.fill(-99.0);
  b.movements.fill(-99.0);
  builder(1, half, curve, 1, b.status, b.n, b.values, b.movements);
  return b;
}

// The soils that leave a driven pile with its tip in soft clay without a tip
// curve: an e50 given as a tiny positive value (no default replaces it), and
// no cohesion and no tip resistance. With the status each ends a curve with
// and the last line of its warning block ("LS" or "TR" curve).
struct TipFailure {
  const char* name;
  End soil;
  int status;
  std::string text;
};
inline std::vector<TipFailure> clay_tip_failures(const std::string& curve, int e50_status, int cohesion_status) {
  return {
      {"e50 given as a tiny positive value", {0, 0.04, 10, 0, 0, 0, 1.0e-16, 0, 5, 0}, e50_status,
       "     THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, " + curve + " CURVE"},
      {"no cohesion and no tip resistance", {0, 0.04, 0, 0, 0, 0, 0, 0, 5, 0}, cohesion_status,
       "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, " + curve + " CURVE"},
  };
}

// A driven pile of the default size in one soft-clay layer of the given values.
inline void driven_pile_in_clay(const End& soil) {
  build_soil({uniform(1, 0, 1000, soil)});
  Pile p;
  p.type = 1;
  build_pile(p);
}

// The report files of the curves in a scratch folder; closed and read back by lines().
class AxialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    reopen();
    GENERAL_OPTIONS.clear();
    RUN_ERROR_DETAIL.clear();
    SET_UNIT_LABELS(1, 0);
  }
  void TearDown() override {
    UNIT_TABLE.close_all();
    GENERAL_OPTIONS.clear();
  }
  // Every file again, empty.
  void reopen() {
    UNIT_TABLE.close_all();
    for (int unit : kUnits) ASSERT_TRUE(UNIT_TABLE.open_write(unit, name(unit)));
  }
  static std::string name(int unit) { return "unit" + std::to_string(unit) + ".txt"; }
  std::vector<std::string> lines(int unit) {
    UNIT_TABLE.close(unit);
    return torva_test::read_lines(name(unit));
  }
  static constexpr int kUnits[] = {RESULTS_FILE, RUNTIME_FILE, CURVE_LISTING_FILE, LOAD_TRANSFER_FILE};
  torva_test::ScratchDir dir_;
};

}  // namespace torva::axial_test
