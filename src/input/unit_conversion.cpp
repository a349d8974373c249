// The conversion of the input data model to internal units, once per run,
// between the reading of the input and its echo. Every field of the classes
// LENGTH, DIMENSION, AREA, INERTIA, UNIT WEIGHT and STRESS (see
// input_model.h) is replaced by its internal value, each exactly once; the
// fields the file gives in internal units (forces, moments, moduli, springs,
// angles, factors, displacements, curve points) are left alone.
#include <algorithm>

#include "model/input_model.h"
#include "input/input_stages.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "model/units.h"

namespace torva {

namespace {

void to_length(double& x) { x = CONVERT_LENGTH_IN(x); }
void to_dimension(double& x) { x = CONVERT_DIMENSION_IN(x); }
void to_area(double& x) { x = CONVERT_AREA_IN(x); }
void to_inertia(double& x) { x = CONVERT_INERTIA_IN(x); }
void to_unit_weight(double& x) { x = CONVERT_UNIT_WT_IN(x); }
void to_stress(double& x) { x = CONVERT_STRESS_IN(x); }

bool three_d() { return GENERAL_OPTIONS.ANALYSIS_TYPE != 2; }

void convert_pile_cap() {
  PileCapData& c = PILE_CAP_DATA;
  to_length(c.CAP_LENGTH);
  to_length(c.CAP_WIDTH);
  to_length(c.CAP_THICKNESS);
  to_length(c.CAP_EQ_DIAMETER);
}

// The points where concentrated loads act and the point a case is defined
// at; a 2-D case has no Z coordinate.
void convert_load_cases() {
  LoadCaseTable& t = LOAD_CASE_TABLE;
  const int coordinates = three_d() ? 3 : 2;
  for (int i = 1; i <= t.NUM_LOAD_CASES; ++i) {
    if (t.CASE_NUM_CONC(i) > 0) {
      for (int k = 1; k <= t.CASE_NUM_CONC(i); ++k)
        for (int v = 7; v < 7 + coordinates; ++v) to_length(t.CASE_CONC_LOADS(v, k, i));
    }
    if (t.POINT_CASE_FLAG(i) > 0) {
      for (int v = 1; v <= coordinates; ++v) to_length(t.CASE_POINT_SPEC(i).COORDS(v));
    }
  }
}

void convert_dist_load_sets() {
  DistLoadSets& s = DIST_LOAD_SETS;
  for (int j = 1; j <= s.DIST_SET_COUNT; ++j)
    for (int k = 1; k <= s.DIST_SET_POINTS(j); ++k) to_length(s.DIST_SET_DEPTH(k, j));
}

// The rows of the analysis type's arrangement; their count is the number of
// pile groups from here on.
void convert_pile_rows() {
  if (!three_d()) {
    PileArrangement2D& a = PILE_ARRANGEMENT_2D;
    PILE_GROUP_TABLE.NPILES = std::max(a.ROW_COUNT_2D, 0);
    for (int k = 1; k <= PILE_GROUP_TABLE.NPILES; ++k) {
      to_length(a.ROW_SPACING(k));
      to_length(a.ROW_VERT(k));
      to_length(a.ROW_HOR(k));
      to_length(a.ROW_GROUND(k));
    }
  } else {
    PileArrangement3D& a = PILE_ARRANGEMENT_3D;
    PILE_GROUP_TABLE.NPILES = std::max(a.ROW_COUNT_3D, 0);
    for (int k = 1; k <= PILE_GROUP_TABLE.NPILES; ++k) {
      to_length(a.ROW_X(k));
      to_length(a.ROW_Y(k));
      to_length(a.ROW_Z(k));
      to_length(a.ROW_GROUND(k));
    }
  }
}

void convert_property_sets() {
  PilePropertyInput& p = PILE_PROPERTY_INPUT;
  for (int j = 1; j <= p.PROP_COUNT; ++j) {
    to_length(p.PROP_LENGTH(j));
    for (int s = 1; s <= p.PROP_NUM_SECTIONS(j); ++s) {
      to_length(p.PROP_SECTION_FROM(s, j));
      to_length(p.PROP_SECTION_TO(s, j));
    }
  }
}

// The section sizes at both ends, areas and inertias, and the sizes of the
// nonlinear description (bars and strands in every slot, whatever the
// counts). Iy (values 12 and 30) enters only a 3-D analysis and is converted
// only there. The wall thickness, the moduli, GJ, Mn and Vn are internal.
void convert_cross_sections() {
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    for (int v = 1; v <= 8; ++v) {
      to_dimension(x.XS_VALUES(v, i));
      to_dimension(x.XS_VALUES(v + XS_END_VALUES, i));
    }
  }
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    to_area(x.XS_VALUES(10, i));
    to_area(x.XS_VALUES(28, i));
    to_inertia(x.XS_VALUES(11, i));
    to_inertia(x.XS_VALUES(29, i));
    if (three_d()) {
      to_inertia(x.XS_VALUES(12, i));
      to_inertia(x.XS_VALUES(30, i));
    }
  }
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    for (int v = 1; v <= 11; ++v) to_dimension(x.XS_NL_VALUES(v, i));
    to_area(x.XS_NL_VALUES(17, i));
    to_dimension(x.XS_NL_VALUES(18, i));
    to_dimension(x.XS_NL_VALUES(19, i));
    to_area(x.XS_NL_VALUES(22, i));
    to_dimension(x.XS_NL_VALUES(23, i));
    to_dimension(x.XS_NL_VALUES(24, i));
    to_area(x.XS_NL_VALUES(26, i));
    to_dimension(x.XS_NL_VALUES(27, i));
    to_dimension(x.XS_NL_VALUES(28, i));
    for (int b = 1; b <= MAX_XS_BARS; ++b) {
      to_dimension(x.XS_REBAR(1, b, i));
      to_dimension(x.XS_REBAR(2, b, i));
    }
    for (int s = 1; s <= MAX_XS_STRANDS; ++s) {
      to_dimension(x.XS_STRANDS(1, s, i));
      to_dimension(x.XS_STRANDS(2, s, i));
    }
  }
}

// Depths, unit weights, strengths, side friction and tip resistance at both
// ends of every layer. Item 3 of soil types 6 and 9 is a rock strength given
// in internal units.
void convert_soil_layers() {
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  for (int L = 1; L <= s.LAYER_COUNT; ++L) {
    to_length(s.LAYER_VALUES(L, 1, 1));
    to_length(s.LAYER_VALUES(L, 2, 1));
  }
  for (int L = 1; L <= s.LAYER_COUNT; ++L) {
    const bool rock = s.LAYER_SOIL_TYPE(L) == 6 || s.LAYER_SOIL_TYPE(L) == 9;
    for (int end = 1; end <= 2; ++end) {
      to_unit_weight(s.LAYER_VALUES(L, end, 2));
      if (!rock) to_stress(s.LAYER_VALUES(L, end, 3));
      to_stress(s.LAYER_VALUES(L, end, 9));
      to_stress(s.LAYER_VALUES(L, end, 10));
    }
  }
}

// The depths of the optional curve and profile sections, each under the
// switch that makes the reader read it.
void convert_optional_depths() {
  const GeneralOptions& o = GENERAL_OPTIONS;
  if (RUN_CONTROL.PY_CURVE_STAGE == 1) {
    PyCurveRequests& q = PY_CURVE_REQUESTS;
    for (int k = 1; k <= q.REQUEST_COUNT; ++k) to_length(q.REQUEST_DEPTH(k));
  }
  if (o.USER_PY_SWITCH == 1) {
    UserPyCurvesInput& u = USER_PY_CURVES_INPUT;
    for (int s = 1; s <= u.PY_INPUT_SET_COUNT; ++s)
      for (int c = 1; c <= u.PY_INPUT_CURVES(s); ++c) to_length(u.PY_INPUT_DEPTH(c, s));
  }
  if (o.DEPTH_FACTOR_SWITCH == 1) {
    DepthReductionFactors& f = DEPTH_REDUCTION_FACTORS;
    for (int s = 1; s <= f.RFL_SET_COUNT; ++s)
      for (int k = 1; k <= f.RFL_POINT_COUNT(s); ++k) to_length(f.RFL_DEPTH(s, k));
  }
  if (o.SOIL_MOVEMENT_SWITCH == 1) {
    SoilMovement& m = SOIL_MOVEMENT;
    for (int k = 1; k <= m.SOIL_MOVE_POINT_COUNT; ++k) to_length(m.MOVE_DEPTH(k));
  }
}

}  // namespace

// Runs once per run, after READ_INPUT_DATA: a second call would convert the
// model again. The status is never changed.
void CONVERT_INPUT_UNITS(int& /*status*/) {
  convert_pile_cap();
  convert_load_cases();
  convert_dist_load_sets();
  convert_pile_rows();
  convert_property_sets();
  convert_cross_sections();
  convert_soil_layers();
  convert_optional_depths();
}

}  // namespace torva
