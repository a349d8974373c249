// The unit scalers and the conversion of the input data model to internal
// units: every unit class in English, SI and generic units, each field
// converted once and by its own class, and the fields the file gives in
// internal units left alone (Iy in 2-D, the rock strength of soil types 6 and
// 9, the wall thickness, every force).
//
// The expected values use the unit factors on their own (1 ft = 12 in,
// 1 pcf = 1/1728 pci, 1 psf = 1/144 psi, 1 mm = 0.001 m, 1 kip = 1000 lb), not
// the scalers' chains of operations, so they agree to a few units in the last
// place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/input_model.h"
#include "model/pile_tables.h"
#include "run/stages.h"
#include "model/state.h"
#include "model/units.h"

namespace torva {
namespace {

enum class UnitClass { Length, Dimension, Area, Inertia, UnitWeight, Stress, Force, Internal };

const char* name_of(UnitClass c) {
  switch (c) {
    case UnitClass::Length: return "LENGTH";
    case UnitClass::Dimension: return "DIMENSION";
    case UnitClass::Area: return "AREA";
    case UnitClass::Inertia: return "INERTIA";
    case UnitClass::UnitWeight: return "UNIT WEIGHT";
    case UnitClass::Stress: return "STRESS";
    case UnitClass::Force: return "FORCE";
    case UnitClass::Internal: return "INTERNAL";
  }
  return "?";
}

constexpr double kInchesPerFoot = 12.0;
constexpr double kMetresPerMillimetre = 0.001;

// File value times this gives the internal value, for the input side of the
// class (forces are never converted on input).
double file_to_internal(UnitClass c, int units_system) {
  const bool si = units_system == 2;
  switch (c) {
    case UnitClass::Length: return si ? 1.0 : kInchesPerFoot;
    case UnitClass::Dimension: return si ? kMetresPerMillimetre : 1.0;
    case UnitClass::Area: return si ? kMetresPerMillimetre * kMetresPerMillimetre : 1.0;
    case UnitClass::Inertia: return si ? 1.0e-12 : 1.0;
    case UnitClass::UnitWeight: return si ? 1.0 : 1.0 / 1728.0;
    case UnitClass::Stress: return si ? 1.0 : 1.0 / 144.0;
    case UnitClass::Force:
    case UnitClass::Internal: return 1.0;
  }
  return 0.0;
}

double scale_in(UnitClass c, double x) {
  switch (c) {
    case UnitClass::Length: return CONVERT_LENGTH_IN(x);
    case UnitClass::Dimension: return CONVERT_DIMENSION_IN(x);
    case UnitClass::Area: return CONVERT_AREA_IN(x);
    case UnitClass::Inertia: return CONVERT_INERTIA_IN(x);
    case UnitClass::UnitWeight: return CONVERT_UNIT_WT_IN(x);
    case UnitClass::Stress: return CONVERT_STRESS_IN(x);
    case UnitClass::Force: return CONVERT_FORCE_IN(x);
    case UnitClass::Internal: return x;
  }
  return 0.0;
}

double scale_out(UnitClass c, double x) {
  switch (c) {
    case UnitClass::Length: return CONVERT_LENGTH_OUT(x);
    case UnitClass::Dimension: return CONVERT_DIMENSION_OUT(x);
    case UnitClass::Area: return CONVERT_AREA_OUT(x);
    case UnitClass::Inertia: return CONVERT_INERTIA_OUT(x);
    case UnitClass::UnitWeight: return CONVERT_UNIT_WT_OUT(x);
    case UnitClass::Stress: return CONVERT_STRESS_OUT(x);
    case UnitClass::Force: return CONVERT_FORCE_OUT(x);
    case UnitClass::Internal: return x;
  }
  return 0.0;
}

void set_units(int units_system, int force_unit_switch) {
  GENERAL_OPTIONS.clear();
  GENERAL_OPTIONS.UNITS_SYSTEM = units_system;
  GENERAL_OPTIONS.FORCE_UNIT_SWITCH = force_unit_switch;
}

// ---------------------------------------------------------------------------
// The scalers: a value as the file gives it, its internal value, and the value
// printed back from the internal one.

struct ScalerCase {
  UnitClass cls;
  int units_system;
  int force_unit_switch;
  double file;      // input or report unit
  double internal;  // internal unit, by hand
};

TEST(UnitScalers, EveryClassInEverySystemInAndBackOut) {
  const ScalerCase cases[] = {
      // A pile length of 50 ft is 600 in; metres stay metres; generic units act as English.
      {UnitClass::Length, 1, 0, 50.0, 600.0},
      {UnitClass::Length, 2, 0, 12.5, 12.5},
      {UnitClass::Length, 3, 0, 50.0, 600.0},
      // Section sizes: inches in English units, 610 mm = 0.61 m in SI.
      {UnitClass::Dimension, 1, 0, 14.0, 14.0},
      {UnitClass::Dimension, 2, 0, 610.0, 0.61},
      {UnitClass::Dimension, 3, 0, 14.0, 14.0},
      {UnitClass::Area, 1, 0, 196.0, 196.0},
      {UnitClass::Area, 2, 0, 1130973.0, 1.130973},
      {UnitClass::Area, 3, 0, 196.0, 196.0},
      {UnitClass::Inertia, 1, 0, 3201.0, 3201.0},
      {UnitClass::Inertia, 2, 0, 1.0179e11, 0.10179},
      {UnitClass::Inertia, 3, 0, 3201.0, 3201.0},
      // 120 pcf = 120 / 1728 pci; kN/m3 stay.
      {UnitClass::UnitWeight, 1, 0, 120.0, 120.0 / 1728.0},
      {UnitClass::UnitWeight, 2, 0, 18.0, 18.0},
      {UnitClass::UnitWeight, 3, 0, 120.0, 120.0 / 1728.0},
      // 1440 psf = 10 psi.
      {UnitClass::Stress, 1, 0, 1440.0, 10.0},
      {UnitClass::Stress, 2, 0, 50.0, 50.0},
      {UnitClass::Stress, 3, 0, 1440.0, 10.0},
      // Forces: kips only in English units with the kips option; generic
      // units keep pounds whatever the option.
      {UnitClass::Force, 1, 1, 5.0, 5000.0},
      {UnitClass::Force, 1, 0, 5000.0, 5000.0},
      {UnitClass::Force, 2, 1, 25.0, 25.0},
      {UnitClass::Force, 3, 1, 5000.0, 5000.0},
  };
  for (const ScalerCase& c : cases) {
    set_units(c.units_system, c.force_unit_switch);
    const std::string where = std::string(name_of(c.cls)) + ", units " + std::to_string(c.units_system) +
                              ", force switch " + std::to_string(c.force_unit_switch);
    EXPECT_DOUBLE_EQ(scale_in(c.cls, c.file), c.internal) << where;
    EXPECT_DOUBLE_EQ(scale_out(c.cls, c.internal), c.file) << where;
  }
}

TEST(UnitScalers, ReadTheUnitsSystemAtEveryCall) {
  set_units(1, 1);
  EXPECT_EQ(CONVERT_LENGTH_OUT(24.0), 2.0);
  EXPECT_EQ(CONVERT_FORCE_OUT(3000.0), 3.0);
  GENERAL_OPTIONS.UNITS_SYSTEM = 2;
  EXPECT_EQ(CONVERT_LENGTH_OUT(24.0), 24.0);
  EXPECT_EQ(CONVERT_FORCE_OUT(3000.0), 3000.0);
}

// ---------------------------------------------------------------------------
// The conversion of the model: every converted field and every exception,
// in both analysis types and every units system.

struct Field {
  std::string name;
  std::function<double&()> at;
  UnitClass in_2d;
  UnitClass in_3d;
};

std::vector<Field> model_fields() {
  std::vector<Field> f;
  auto add = [&f](std::string name, std::function<double&()> at, UnitClass c2, UnitClass c3) {
    f.push_back({std::move(name), std::move(at), c2, c3});
  };
  auto both = [&add](std::string name, std::function<double&()> at, UnitClass c) {
    add(std::move(name), std::move(at), c, c);
  };
  constexpr UnitClass L = UnitClass::Length, D = UnitClass::Dimension, A = UnitClass::Area, I = UnitClass::Inertia,
                      W = UnitClass::UnitWeight, S = UnitClass::Stress, N = UnitClass::Internal;

  both("CAP_LENGTH", []() -> double& { return PILE_CAP_DATA.CAP_LENGTH; }, L);
  both("CAP_WIDTH", []() -> double& { return PILE_CAP_DATA.CAP_WIDTH; }, L);
  both("CAP_THICKNESS", []() -> double& { return PILE_CAP_DATA.CAP_THICKNESS; }, L);
  both("CAP_EQ_DIAMETER", []() -> double& { return PILE_CAP_DATA.CAP_EQ_DIAMETER; }, L);
  both("CAP_SPARE_VALUE", []() -> double& { return PILE_CAP_DATA.CAP_SPARE_VALUE; }, N);

  // Concentrated loads: forces and moments 1-6, point X, Y and (3-D) Z.
  for (int v = 1; v <= 9; ++v) {
    const UnitClass c2 = (v == 7 || v == 8) ? L : N;
    const UnitClass c3 = v >= 7 ? L : N;
    add("CASE_CONC_LOADS(" + std::to_string(v) + ",2,1)",
        [v]() -> double& { return LOAD_CASE_TABLE.CASE_CONC_LOADS(v, 2, 1); }, c2, c3);
  }
  both("CASE_CONC_LOADS(7,3,1), beyond the count",
       []() -> double& { return LOAD_CASE_TABLE.CASE_CONC_LOADS(7, 3, 1); }, N);
  add("POINT COORDS(1)", []() -> double& { return LOAD_CASE_TABLE.CASE_POINT_SPEC(1).COORDS(1); }, L, L);
  add("POINT COORDS(2)", []() -> double& { return LOAD_CASE_TABLE.CASE_POINT_SPEC(1).COORDS(2); }, L, L);
  add("POINT COORDS(3)", []() -> double& { return LOAD_CASE_TABLE.CASE_POINT_SPEC(1).COORDS(3); }, N, L);
  both("POINT LOAD(1)", []() -> double& { return LOAD_CASE_TABLE.CASE_POINT_SPEC(1).LOAD(1); }, N);
  both("POINT DISPLACEMENT(2)", []() -> double& { return LOAD_CASE_TABLE.CASE_POINT_SPEC(1).DISPLACEMENT(2); }, N);
  both("POINT COORDS(1) of a case without point",
       []() -> double& { return LOAD_CASE_TABLE.CASE_POINT_SPEC(2).COORDS(1); }, N);
  both("CASE_PILE_TOL(1)", []() -> double& { return LOAD_CASE_TABLE.CASE_PILE_TOL(1); }, N);

  both("DIST_SET_DEPTH(2,1)", []() -> double& { return DIST_LOAD_SETS.DIST_SET_DEPTH(2, 1); }, L);
  both("DIST_SET_DEPTH(3,1), beyond the count", []() -> double& { return DIST_LOAD_SETS.DIST_SET_DEPTH(3, 1); }, N);
  both("DIST_SET_LOAD(2,1)", []() -> double& { return DIST_LOAD_SETS.DIST_SET_LOAD(2, 1); }, N);

  // The rows of the other analysis type are not rows of this run.
  add("ROW_SPACING 2-D", []() -> double& { return PILE_ARRANGEMENT_2D.ROW_SPACING(2); }, L, N);
  add("ROW_VERT 2-D", []() -> double& { return PILE_ARRANGEMENT_2D.ROW_VERT(2); }, L, N);
  add("ROW_HOR 2-D", []() -> double& { return PILE_ARRANGEMENT_2D.ROW_HOR(2); }, L, N);
  add("ROW_GROUND 2-D", []() -> double& { return PILE_ARRANGEMENT_2D.ROW_GROUND(2); }, L, N);
  both("ROW_SLOPE 2-D", []() -> double& { return PILE_ARRANGEMENT_2D.ROW_SLOPE(2); }, N);
  both("ROW_SPRING 2-D", []() -> double& { return PILE_ARRANGEMENT_2D.ROW_SPRING(2); }, N);
  add("ROW_X 3-D", []() -> double& { return PILE_ARRANGEMENT_3D.ROW_X(2); }, N, L);
  add("ROW_Y 3-D", []() -> double& { return PILE_ARRANGEMENT_3D.ROW_Y(2); }, N, L);
  add("ROW_Z 3-D", []() -> double& { return PILE_ARRANGEMENT_3D.ROW_Z(2); }, N, L);
  add("ROW_GROUND 3-D", []() -> double& { return PILE_ARRANGEMENT_3D.ROW_GROUND(2); }, N, L);
  both("ROW_BETA 3-D", []() -> double& { return PILE_ARRANGEMENT_3D.ROW_BETA(2); }, N);
  both("ROW_SPRING_Y 3-D", []() -> double& { return PILE_ARRANGEMENT_3D.ROW_SPRING_Y(2); }, N);

  both("PROP_LENGTH(1)", []() -> double& { return PILE_PROPERTY_INPUT.PROP_LENGTH(1); }, L);
  both("PROP_SECTION_FROM(2,1)", []() -> double& { return PILE_PROPERTY_INPUT.PROP_SECTION_FROM(2, 1); }, L);
  both("PROP_SECTION_TO(2,1)", []() -> double& { return PILE_PROPERTY_INPUT.PROP_SECTION_TO(2, 1); }, L);

  // Cross-section values at the top (1-18) and the bottom (19-36).
  for (int end = 0; end < 2; ++end) {
    for (int v = 1; v <= XS_END_VALUES; ++v) {
      UnitClass c2 = N, c3 = N;
      if (v <= 8) c2 = c3 = D;
      if (v == 10) c2 = c3 = A;
      if (v == 11) c2 = c3 = I;
      if (v == 12) c3 = I;  // Iy: 3-D only
      const int k = v + end * XS_END_VALUES;
      add("XS_VALUES(" + std::to_string(k) + ",2)", [k]() -> double& { return CROSS_SECTION_INPUT.XS_VALUES(k, 2); },
          c2, c3);
    }
  }
  both("XS_THICKNESS(2)", []() -> double& { return CROSS_SECTION_INPUT.XS_THICKNESS(2); }, N);
  for (int v = 1; v <= XS_NL_VALUE_COUNT; ++v) {
    UnitClass c = N;
    if (v <= 11 || v == 18 || v == 19 || v == 23 || v == 24 || v == 27 || v == 28) c = D;
    if (v == 17 || v == 22 || v == 26) c = A;
    both("XS_NL_VALUES(" + std::to_string(v) + ",2)",
         [v]() -> double& { return CROSS_SECTION_INPUT.XS_NL_VALUES(v, 2); }, c);
  }
  // Bars and strands in every slot, whatever their counts (0 here).
  both("XS_REBAR(1,1,2)", []() -> double& { return CROSS_SECTION_INPUT.XS_REBAR(1, 1, 2); }, D);
  both("XS_REBAR(2,100,2)", []() -> double& { return CROSS_SECTION_INPUT.XS_REBAR(2, 100, 2); }, D);
  both("XS_STRANDS(2,100,2)", []() -> double& { return CROSS_SECTION_INPUT.XS_STRANDS(2, 100, 2); }, D);
  both("XS_NL_LIST(1,2)", []() -> double& { return CROSS_SECTION_INPUT.XS_NL_LIST(1, 2); }, N);
  both("XS_VALUES(1,3), beyond the count", []() -> double& { return CROSS_SECTION_INPUT.XS_VALUES(1, 3); }, N);

  // Soil layers: 1 clay, 2 type 6 and 3 type 9 (rock strength internal).
  for (int layer = 1; layer <= 3; ++layer) {
    for (int end = 1; end <= 2; ++end) {
      for (int item = 1; item <= LAYER_ITEMS; ++item) {
        UnitClass c = N;
        if (item == 1) c = L;
        if (item == 2) c = W;
        if (item == 3 && layer == 1) c = S;
        if (item == 9 || item == 10) c = S;
        both("LAYER_VALUES(" + std::to_string(layer) + "," + std::to_string(end) + "," + std::to_string(item) + ")",
             [layer, end, item]() -> double& { return SOIL_LAYERS_INPUT.LAYER_VALUES(layer, end, item); }, c);
      }
    }
  }

  both("REQUEST_DEPTH(1)", []() -> double& { return PY_CURVE_REQUESTS.REQUEST_DEPTH(1); }, L);
  both("REQUEST_DEFLECTIONS(1,1)", []() -> double& { return PY_CURVE_REQUESTS.REQUEST_DEFLECTIONS(1, 1); }, N);
  both("PY_INPUT_DEPTH(2,1)", []() -> double& { return USER_PY_CURVES_INPUT.PY_INPUT_DEPTH(2, 1); }, L);
  both("PY_INPUT_DEPTH(3,1), beyond the set's curves",
       []() -> double& { return USER_PY_CURVES_INPUT.PY_INPUT_DEPTH(3, 1); }, N);
  both("PY_INPUT_Y(1,1,1)", []() -> double& { return USER_PY_CURVES_INPUT.PY_INPUT_Y(1, 1, 1); }, N);
  // Reduction-factor sets of 2 and 3 points: each over its own points.
  both("RFL_DEPTH(1,2)", []() -> double& { return DEPTH_REDUCTION_FACTORS.RFL_DEPTH(1, 2); }, L);
  both("RFL_DEPTH(1,3), beyond set 1", []() -> double& { return DEPTH_REDUCTION_FACTORS.RFL_DEPTH(1, 3); }, N);
  both("RFL_DEPTH(2,3)", []() -> double& { return DEPTH_REDUCTION_FACTORS.RFL_DEPTH(2, 3); }, L);
  both("RFL_P_FACTOR(2,3)", []() -> double& { return DEPTH_REDUCTION_FACTORS.RFL_P_FACTOR(2, 3); }, N);
  both("MOVE_DEPTH(2)", []() -> double& { return SOIL_MOVEMENT.MOVE_DEPTH(2); }, L);
  both("MOVE_Y(2)", []() -> double& { return SOIL_MOVEMENT.MOVE_Y(2); }, N);

  // Curve points and the flexible cap are internal.
  both("LS_DISPLACEMENT(1,1)", []() -> double& { return USER_AXIAL_CURVES_INPUT.LS_DISPLACEMENT(1, 1); }, N);
  both("TR_ROTATION(1,1)", []() -> double& { return USER_TR_CURVES_INPUT.TR_ROTATION(1, 1); }, N);
  both("MC_INPUT_CURVATURE(1,1,1)", []() -> double& { return MOMENT_CURVATURE_SETS.MC_INPUT_CURVATURE(1, 1, 1); }, N);
  both("XS_MC_Z MOMENT(1,1,2)", []() -> double& { return SECTION_MOMENT_CURVATURE.XS_MC_Z.MOMENT(1, 1, 2); }, N);
  both("FLEX_CAP_X_OFFSET", []() -> double& { return FLEX_CAP_INPUT.FLEX_CAP_X_OFFSET; }, N);
  both("FHD_PARAMETERS(3)", []() -> double& { return EMBEDDED_CAP_MEMBER.FHD_PARAMETERS(3); }, N);
  both("PLOT_DEFLECTIONS(1)", []() -> double& { return CURVE_DATA_STATE.PLOT_DEFLECTIONS(1); }, N);
  return f;
}

// The counts and switches under which the model's optional parts are read.
void set_model_shape(int units_system, int analysis_type) {
  clear_input_model();
  RUN_CONTROL.clear();
  GeneralOptions& o = GENERAL_OPTIONS;
  o.UNITS_SYSTEM = units_system;
  o.ANALYSIS_TYPE = analysis_type;
  o.FORCE_UNIT_SWITCH = 1;
  o.USER_PY_SWITCH = 1;
  o.DEPTH_FACTOR_SWITCH = 1;
  o.SOIL_MOVEMENT_SWITCH = 1;
  RUN_CONTROL.PY_CURVE_STAGE = 1;
  LOAD_CASE_TABLE.NUM_LOAD_CASES = 2;
  LOAD_CASE_TABLE.CASE_NUM_CONC(1) = 2;
  LOAD_CASE_TABLE.POINT_CASE_FLAG(1) = 1;
  DIST_LOAD_SETS.DIST_SET_COUNT = 1;
  DIST_LOAD_SETS.DIST_SET_POINTS(1) = 2;
  PILE_ARRANGEMENT_2D.ROW_COUNT_2D = analysis_type == 2 ? 2 : 0;
  PILE_ARRANGEMENT_3D.ROW_COUNT_3D = analysis_type == 3 ? 2 : 0;
  PILE_PROPERTY_INPUT.PROP_COUNT = 1;
  PILE_PROPERTY_INPUT.PROP_NUM_SECTIONS(1) = 2;
  CROSS_SECTION_INPUT.XS_COUNT = 2;
  SOIL_LAYERS_INPUT.LAYER_COUNT = 3;
  SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(1) = 1;
  SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(2) = 6;
  SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(3) = 9;
  PY_CURVE_REQUESTS.REQUEST_COUNT = 1;
  USER_PY_CURVES_INPUT.PY_INPUT_SET_COUNT = 1;
  USER_PY_CURVES_INPUT.PY_INPUT_CURVES(1) = 2;
  DEPTH_REDUCTION_FACTORS.RFL_SET_COUNT = 2;
  DEPTH_REDUCTION_FACTORS.RFL_POINT_COUNT(1) = 2;
  DEPTH_REDUCTION_FACTORS.RFL_POINT_COUNT(2) = 3;
  SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT = 2;
}

TEST(ConvertInputUnits, EveryFieldByItsClassOnceInEveryUnitsSystemAndAnalysisType) {
  const std::vector<Field> fields = model_fields();
  for (int units_system : {1, 2, 3}) {
    for (int analysis_type : {2, 3}) {
      set_model_shape(units_system, analysis_type);
      std::vector<double> given;
      for (std::size_t k = 0; k < fields.size(); ++k) {
        given.push_back(100.0 + 7.25 * static_cast<double>(k));
        fields[k].at() = given.back();
      }
      int status = 0;
      CONVERT_INPUT_UNITS(status);
      EXPECT_EQ(status, 0);
      for (std::size_t k = 0; k < fields.size(); ++k) {
        const Field& f = fields[k];
        const UnitClass c = analysis_type == 2 ? f.in_2d : f.in_3d;
        const std::string where = f.name + " (" + name_of(c) + "), units " + std::to_string(units_system) + ", " +
                                  std::to_string(analysis_type) + "-D";
        const double internal = f.at();
        EXPECT_DOUBLE_EQ(internal, given[k] * file_to_internal(c, units_system)) << where;
        // Printed back through the class's OUT scaler, the file value.
        EXPECT_DOUBLE_EQ(scale_out(c, internal), given[k]) << where;
      }
      EXPECT_EQ(PILE_GROUP_TABLE.NPILES, 2);
    }
  }
}

// The optional sections' depths are converted only under the switches that
// make the reader read them.
TEST(ConvertInputUnits, OptionalDepthsStayWithoutTheirSwitches) {
  set_model_shape(1, 2);
  GENERAL_OPTIONS.USER_PY_SWITCH = 0;
  GENERAL_OPTIONS.DEPTH_FACTOR_SWITCH = 0;
  GENERAL_OPTIONS.SOIL_MOVEMENT_SWITCH = 0;
  RUN_CONTROL.PY_CURVE_STAGE = 0;
  PY_CURVE_REQUESTS.REQUEST_DEPTH(1) = 5.0;
  USER_PY_CURVES_INPUT.PY_INPUT_DEPTH(1, 1) = 5.0;
  DEPTH_REDUCTION_FACTORS.RFL_DEPTH(1, 1) = 5.0;
  SOIL_MOVEMENT.MOVE_DEPTH(1) = 5.0;
  PILE_PROPERTY_INPUT.PROP_LENGTH(1) = 5.0;
  int status = 0;
  CONVERT_INPUT_UNITS(status);
  EXPECT_EQ(PY_CURVE_REQUESTS.REQUEST_DEPTH(1), 5.0);
  EXPECT_EQ(USER_PY_CURVES_INPUT.PY_INPUT_DEPTH(1, 1), 5.0);
  EXPECT_EQ(DEPTH_REDUCTION_FACTORS.RFL_DEPTH(1, 1), 5.0);
  EXPECT_EQ(SOIL_MOVEMENT.MOVE_DEPTH(1), 5.0);
  EXPECT_EQ(PILE_PROPERTY_INPUT.PROP_LENGTH(1), 60.0);  // always converted
}

}  // namespace
}  // namespace torva
