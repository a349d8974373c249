// The input data model, piles: the pile arrangement (2-D and 3-D rows), the
// pile property sets, the cross sections and their moment-curvature curves,
// and the group multipliers of closely spaced piles.
// Unit classes as in input_model.h.
#pragma once

#include "core/farray.h"
#include "model/input_model_general.h"

namespace torva {

constexpr int MAX_PILE_ROWS = 2500;     // rows of the arrangement (pile groups)
constexpr int PILE_GROUP_SLOTS = 2501;  // per-group tables: the groups and the embedded cap member
constexpr int MAX_PROP_SETS = 50;
constexpr int MAX_PROP_SECTIONS = 19;     // sections per property set
constexpr int MAX_PILE_INCREMENTS = 100;  // increments along a pile (its nodes have 107 slots)
constexpr int MAX_CROSS_SECTIONS = 100;
constexpr int XS_VALUE_COUNT = 36;  // values 1-18 at the top of a section, 19-36 at its bottom
constexpr int XS_END_VALUES = 18;
constexpr int XS_NL_VALUE_COUNT = 35;
constexpr int XS_NL_INT_COUNT = 32;
constexpr int MAX_XS_BARS = 100;
constexpr int MAX_XS_STRANDS = 100;
constexpr int MAX_XS_LIST = 100;
constexpr int MAX_MC_CURVES = 25;   // curves of a moment-curvature set or list
constexpr int MAX_MC_POINTS = 199;  // points of a curve (its moment list has 200 slots, slot 0 a value of its own)

// The pile arrangement of a 2-D analysis: one row per pile group.
struct PileArrangement2D {
  int ROW_COUNT_2D = 0;
  FArray<int, MAX_PILE_ROWS> ROW_CONNECT;     // head connection: 1 pinned, 2 fixed, 3 (and other) rotational spring
  FArray<int, MAX_PILE_ROWS> ROW_PILE_COUNT;  // identical piles of the row
  FArray<int, MAX_PILE_ROWS> ROW_PROP;        // pile property set
  FArray<int, MAX_PILE_ROWS> ROW_PY_SET;      // user p-y set, 0 generated curves
  FArray<int, MAX_PILE_ROWS> ROW_LS_CURVE;    // user load-settlement curve, 0 generated
  FArray<int, MAX_PILE_ROWS> ROW_RFL_SET;     // set of reduction factors along depth
  FArray<int, MAX_PILE_ROWS> ROW_LS_SOURCE;   // generated load-settlement curve used when ROW_LS_CURVE is 0
  FArray<double, MAX_PILE_ROWS> ROW_SPRING;   // INTERNAL  rotational head spring
  FArray<double, MAX_PILE_ROWS> ROW_SPACING;  // LENGTH
  FArray<double, MAX_PILE_ROWS> ROW_P_MULT;   // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_Y_MULT;   // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_AXIAL_FACTOR;  // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_VERT;          // LENGTH  head X (downwards)
  FArray<double, MAX_PILE_ROWS> ROW_HOR;           // LENGTH  head Y
  FArray<double, MAX_PILE_ROWS> ROW_SLOPE;         // INTERNAL  batter angle, degrees
  FArray<double, MAX_PILE_ROWS> ROW_GROUND;        // LENGTH  ground surface below the head
  void clear() {
    ROW_COUNT_2D = 0;
    ROW_CONNECT.clear();
    ROW_PILE_COUNT.clear();
    ROW_PROP.clear();
    ROW_PY_SET.clear();
    ROW_LS_CURVE.clear();
    ROW_RFL_SET.clear();
    ROW_LS_SOURCE.clear();
    ROW_SPRING.clear();
    ROW_SPACING.clear();
    ROW_P_MULT.clear();
    ROW_Y_MULT.clear();
    ROW_AXIAL_FACTOR.clear();
    ROW_VERT.clear();
    ROW_HOR.clear();
    ROW_SLOPE.clear();
    ROW_GROUND.clear();
  }
};
inline PileArrangement2D PILE_ARRANGEMENT_2D;

// The pile arrangement of a 3-D analysis: every row is a single pile.
struct PileArrangement3D {
  int ROW_COUNT_3D = 0;
  FArray<int, MAX_PILE_ROWS> ROW_CONNECT_Y;  // "CONNECTY"
  FArray<int, MAX_PILE_ROWS> ROW_CONNECT_Z;  // "CONNECTZ"
  FArray<int, MAX_PILE_ROWS> ROW_PROP;
  FArray<int, MAX_PILE_ROWS> ROW_PY_SET;
  FArray<int, MAX_PILE_ROWS> ROW_LS_CURVE;
  FArray<int, MAX_PILE_ROWS> ROW_TR_CURVE;  // user torque-rotation curve, 0 generated
  FArray<int, MAX_PILE_ROWS> ROW_RFL_SET;
  FArray<int, MAX_PILE_ROWS> ROW_LS_SOURCE;
  FArray<int, MAX_PILE_ROWS> ROW_TR_SOURCE;        // generated torque-rotation curve used when ROW_TR_CURVE is 0
  FArray<double, MAX_PILE_ROWS> ROW_SPRING_Z;      // INTERNAL  "SPz"
  FArray<double, MAX_PILE_ROWS> ROW_SPRING_Y;      // INTERNAL  "SPy"
  FArray<double, MAX_PILE_ROWS> ROW_P_MULT_Y;      // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_Y_MULT_Y;      // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_P_MULT_Z;      // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_Y_MULT_Z;      // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_AXIAL_FACTOR;  // INTERNAL
  FArray<double, MAX_PILE_ROWS> ROW_X;             // LENGTH  "CorX"
  FArray<double, MAX_PILE_ROWS> ROW_Y;             // LENGTH  "CorY"
  FArray<double, MAX_PILE_ROWS> ROW_Z;             // LENGTH  "CorZ"
  FArray<double, MAX_PILE_ROWS> ROW_ALPHA;         // INTERNAL  degrees
  FArray<double, MAX_PILE_ROWS> ROW_BETA;          // INTERNAL  degrees from the horizontal
  FArray<double, MAX_PILE_ROWS> ROW_THETA;         // INTERNAL  degrees
  FArray<double, MAX_PILE_ROWS> ROW_GROUND;        // LENGTH
  void clear() {
    ROW_COUNT_3D = 0;
    ROW_CONNECT_Y.clear();
    ROW_CONNECT_Z.clear();
    ROW_PROP.clear();
    ROW_PY_SET.clear();
    ROW_LS_CURVE.clear();
    ROW_TR_CURVE.clear();
    ROW_RFL_SET.clear();
    ROW_LS_SOURCE.clear();
    ROW_TR_SOURCE.clear();
    ROW_SPRING_Z.clear();
    ROW_SPRING_Y.clear();
    ROW_P_MULT_Y.clear();
    ROW_Y_MULT_Y.clear();
    ROW_P_MULT_Z.clear();
    ROW_Y_MULT_Z.clear();
    ROW_AXIAL_FACTOR.clear();
    ROW_X.clear();
    ROW_Y.clear();
    ROW_Z.clear();
    ROW_ALPHA.clear();
    ROW_BETA.clear();
    ROW_THETA.clear();
    ROW_GROUND.clear();
  }
};
inline PileArrangement3D PILE_ARRANGEMENT_3D;

// The pile property sets. The top of a set's first section is always 0.0
// (the slot 0 of its FROM list); it is not stored.
struct PilePropertyInput {
  int PROP_COUNT = 0;
  FArray<int, MAX_PROP_SETS> PROP_NUM_SECTIONS;
  FArray<int, MAX_PROP_SETS> PROP_INCREMENTS;                           // 1 to MAX_PILE_INCREMENTS
  FArray<double, MAX_PROP_SETS> PROP_LENGTH;                            // LENGTH
  FArray<int, MAX_PROP_SETS> PROP_PILE_TYPE;                            // 1 driven pile, 2 drilled shaft
  FArray2<double, MAX_PROP_SECTIONS, MAX_PROP_SETS> PROP_SECTION_FROM;  // (section, set), LENGTH from the head
  FArray2<double, MAX_PROP_SECTIONS, MAX_PROP_SETS> PROP_SECTION_TO;    // (section, set), LENGTH
  FArray2<int, MAX_PROP_SECTIONS, MAX_PROP_SETS> PROP_SECTION_XS;       // (section, set), cross section
  void clear() {
    PROP_COUNT = 0;
    PROP_NUM_SECTIONS.clear();
    PROP_INCREMENTS.clear();
    PROP_LENGTH.clear();
    PROP_PILE_TYPE.clear();
    PROP_SECTION_FROM.clear();
    PROP_SECTION_TO.clear();
    PROP_SECTION_XS.clear();
  }
};
inline PilePropertyInput PILE_PROPERTY_INPUT;

// The cross sections.
//
// XS_VALUES(v, i), values 1-18 at the top of section i and 19-36 (v + 18) at
// its bottom: 1 diameter, 2 internal diameter, 3 external width, 4 external
// depth, 5 internal width, 6 internal depth, 7 flange thickness, 8 web
// thickness (DIMENSION); 9 shear modulus (INTERNAL); 10 area (AREA); 11 Iz,
// 12 Iy (INERTIA; Iy converted only in 3-D); 13 not used, 14 GJ, 15 Mn, 16 Vn,
// 17 E, 18 not used (INTERNAL). A nonlinear section gives 1, 10, 11, 12, 14,
// 15, 16 and 17 and has them copied to the bottom set.
//
// XS_NL_VALUES classes: 1-11, 18, 19, 23, 24, 27, 28 DIMENSION; 17, 22, 26
// AREA; the others INTERNAL. XS_NL_INTS 9, 21 and 22 count the bars, the
// strands and the list entries.
struct CrossSectionInput {
  int XS_COUNT = 0;
  FArray<int, MAX_CROSS_SECTIONS>
      XS_SHAPE_CODE;  // elastic: 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 standard steel
  FArray<int, MAX_CROSS_SECTIONS> XS_NONLINEAR;                   // 0 elastic, otherwise nonlinear
  FArray<std::string, MAX_CROSS_SECTIONS> XS_NAME;                // 80 characters
  FArray2<double, XS_VALUE_COUNT, MAX_CROSS_SECTIONS> XS_VALUES;  // (value, section)
  FArray<int, MAX_CROSS_SECTIONS> XS_TAPERED;                     // elastic: 0 uniform, otherwise tapered
  FArray<int, MAX_CROSS_SECTIONS> XS_STEEL_TYPE;    // shape 5: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE, other generic
  FArray<double, MAX_CROSS_SECTIONS> XS_THICKNESS;  // INTERNAL  wall thickness, never converted
  FArray<int, MAX_CROSS_SECTIONS> XS_STANDARD;      // shape 5: 0 value 1 is an equivalent diameter, otherwise external
  FArray<std::string, MAX_CROSS_SECTIONS> XS_STANDARD_NAME;             // 80 characters
  FArray<int, MAX_CROSS_SECTIONS> XS_NL_TYPE;                           // nonlinear: 1 to 10 (10 user defined EI)
  FArray2<double, XS_NL_VALUE_COUNT, MAX_CROSS_SECTIONS> XS_NL_VALUES;  // (value, section)
  FArray2<int, XS_NL_INT_COUNT, MAX_CROSS_SECTIONS> XS_NL_INTS;         // (integer, section)
  FArray<std::string, MAX_CROSS_SECTIONS> XS_NL_NAME;                   // 80 characters
  FArray3<double, 2, MAX_XS_BARS, MAX_CROSS_SECTIONS> XS_REBAR;         // (coordinate, bar, section), DIMENSION
  FArray3<double, 2, MAX_XS_STRANDS, MAX_CROSS_SECTIONS> XS_STRANDS;    // (coordinate, strand, section), DIMENSION
  FArray2<double, MAX_XS_LIST, MAX_CROSS_SECTIONS> XS_NL_LIST;          // (entry, section), INTERNAL
  void clear() {
    XS_COUNT = 0;
    XS_SHAPE_CODE.clear();
    XS_NONLINEAR.clear();
    blank_texts(XS_NAME);
    XS_VALUES.clear();
    XS_TAPERED.clear();
    XS_STEEL_TYPE.clear();
    XS_THICKNESS.clear();
    XS_STANDARD.clear();
    blank_texts(XS_STANDARD_NAME);
    XS_NL_TYPE.clear();
    XS_NL_VALUES.clear();
    XS_NL_INTS.clear();
    blank_texts(XS_NL_NAME);
    XS_REBAR.clear();
    XS_STRANDS.clear();
    XS_NL_LIST.clear();
  }
};
inline CrossSectionInput CROSS_SECTION_INPUT;

// One list of moment-curvature curves of the cross sections (bending about
// z, or about y), indexed (curve, section) and (point, curve, section).
struct SectionCurveList {
  FArray<int, MAX_CROSS_SECTIONS> TAG;  // integer of the section's record, kept and not used
  FArray<int, MAX_CROSS_SECTIONS> CURVE_COUNT;
  FArray2<double, MAX_MC_CURVES, MAX_CROSS_SECTIONS> AXIAL_LOAD;     // INTERNAL
  FArray2<double, MAX_MC_CURVES, MAX_CROSS_SECTIONS> FURTHER_VALUE;  // INTERNAL  slot 0 of the curve's moment list
  FArray2<int, MAX_MC_CURVES, MAX_CROSS_SECTIONS> POINT_COUNT;
  FArray3<double, MAX_MC_POINTS, MAX_MC_CURVES, MAX_CROSS_SECTIONS> MOMENT;     // INTERNAL
  FArray3<double, MAX_MC_POINTS, MAX_MC_CURVES, MAX_CROSS_SECTIONS> CURVATURE;  // INTERNAL
  void clear() {
    TAG.clear();
    CURVE_COUNT.clear();
    AXIAL_LOAD.clear();
    FURTHER_VALUE.clear();
    POINT_COUNT.clear();
    MOMENT.clear();
    CURVATURE.clear();
  }
};

// The moment-curvature curves of the cross sections 1 to XS_MC_COUNT: the
// bending-about-z list, and in 3-D the bending-about-y list (whose tag and
// curve count are 0 in 2-D).
struct SectionMomentCurvature {
  int XS_MC_COUNT = 0;
  SectionCurveList XS_MC_Z;
  SectionCurveList XS_MC_Y;
  void clear() {
    XS_MC_COUNT = 0;
    XS_MC_Z.clear();
    XS_MC_Y.clear();
  }
};
inline SectionMomentCurvature SECTION_MOMENT_CURVATURE;

// The p- and y-multipliers of the pile groups (set to 1.0 by the reader, then
// the echo copies the rows' multipliers in and the closely-spaced reduction
// factors may replace them) and the predefined movement direction of
// CLOSE_SPACING_OPTION 3 and 4 (1.0 each unless given).
struct CloseSpacingFactors {
  double PREDEFINED_MOVE_Y = 0.0;  // INTERNAL
  double PREDEFINED_MOVE_Z = 0.0;  // INTERNAL
  FArray<double, PILE_GROUP_SLOTS> P_MULT;
  FArray<double, PILE_GROUP_SLOTS> Y_MULT;
  FArray<double, PILE_GROUP_SLOTS> P_MULT_Y;
  FArray<double, PILE_GROUP_SLOTS> Y_MULT_Y;
  FArray<double, PILE_GROUP_SLOTS> P_MULT_Z;
  FArray<double, PILE_GROUP_SLOTS> Y_MULT_Z;
  void clear() {
    PREDEFINED_MOVE_Y = 0.0;
    PREDEFINED_MOVE_Z = 0.0;
    P_MULT.clear();
    Y_MULT.clear();
    P_MULT_Y.clear();
    Y_MULT_Y.clear();
    P_MULT_Z.clear();
    Y_MULT_Z.clear();
  }
};
inline CloseSpacingFactors CLOSE_SPACING_FACTORS;

}  // namespace torva
