// The pile group table, built from the rows of the pile arrangement beside the
// printing of TABLE D: the rows are copied first, then the embedded cap member
// is placed, and last the angles are turned into radians. TABLE D is printed
// from the finished table (run/echo_pile_tables.h).
#include <algorithm>

#include "core/constants.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/table_builders.h"

namespace torva {

namespace {

double radians(double degrees) { return degrees * PI / 180.0; }

// Copies the 2-D rows; returns the smallest head X.
double copy_rows_2d() {
  const PileArrangement2D& a = PILE_ARRANGEMENT_2D;
  PileGroupTable& t = PILE_GROUP_TABLE;
  CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  double min_x = t.NPILES > 0 ? a.ROW_VERT(1) : 0.0;
  for (int g = 1; g <= t.NPILES; ++g) {
    t.GROUP_PILE_COUNT(g) = static_cast<double>(a.ROW_PILE_COUNT(g));
    t.GROUP_X(g) = a.ROW_VERT(g);
    t.GROUP_Y(g) = a.ROW_HOR(g);
    t.GROUP_ALPHA(g) = a.ROW_SLOPE(g);
    t.GROUP_SPRING_Z(g) = a.ROW_SPRING(g);
    t.GROUP_AXIAL_FACTOR(g) = a.ROW_AXIAL_FACTOR(g);
    t.GROUP_GROUND(g) = a.ROW_GROUND(g);
    t.GROUP_PROP(g) = a.ROW_PROP(g);
    t.GROUP_LS_CURVE(g) = a.ROW_LS_CURVE(g);
    t.GROUP_PY_SET(g) = a.ROW_PY_SET(g);
    t.GROUP_RFL_SET(g) = a.ROW_RFL_SET(g);
    t.GROUP_LS_SOURCE(g) = a.ROW_LS_SOURCE(g);
    t.GROUP_SPACING_2D(g) = a.ROW_SPACING(g);
    GROUP_HEAD_CONNECTION.CONNECTY(g) = a.ROW_CONNECT(g);
    f.P_MULT(g) = a.ROW_P_MULT(g);
    f.Y_MULT(g) = a.ROW_Y_MULT(g);
    min_x = std::min(min_x, t.GROUP_X(g));
  }
  return min_x;
}

// Copies the 3-D rows, each a single pile; returns the smallest head X.
double copy_rows_3d() {
  const PileArrangement3D& a = PILE_ARRANGEMENT_3D;
  PileGroupTable& t = PILE_GROUP_TABLE;
  CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  double min_x = t.NPILES > 0 ? a.ROW_X(1) : 0.0;
  for (int g = 1; g <= t.NPILES; ++g) {
    t.GROUP_PILE_COUNT(g) = 1.0;
    t.GROUP_X(g) = a.ROW_X(g);
    t.GROUP_Y(g) = a.ROW_Y(g);
    t.GROUP_Z(g) = a.ROW_Z(g);
    t.GROUP_BETA(g) = a.ROW_BETA(g);
    t.GROUP_ALPHA(g) = a.ROW_ALPHA(g);
    t.GROUP_THETA(g) = a.ROW_THETA(g);
    t.GROUP_SPRING_Z(g) = a.ROW_SPRING_Z(g);
    t.GROUP_SPRING_Y(g) = a.ROW_SPRING_Y(g);
    t.GROUP_AXIAL_FACTOR(g) = a.ROW_AXIAL_FACTOR(g);
    t.GROUP_GROUND(g) = a.ROW_GROUND(g);
    t.GROUP_PROP(g) = a.ROW_PROP(g);
    t.GROUP_LS_CURVE(g) = a.ROW_LS_CURVE(g);
    t.GROUP_PY_SET(g) = a.ROW_PY_SET(g);
    t.GROUP_TR_CURVE(g) = a.ROW_TR_CURVE(g);
    t.GROUP_RFL_SET(g) = a.ROW_RFL_SET(g);
    t.GROUP_LS_SOURCE(g) = a.ROW_LS_SOURCE(g);
    t.GROUP_TR_SOURCE(g) = a.ROW_TR_SOURCE(g);
    GROUP_HEAD_CONNECTION.CONNECTY(g) = a.ROW_CONNECT_Y(g);
    GROUP_HEAD_CONNECTION.CONNECTZ(g) = a.ROW_CONNECT_Z(g);
    GROUP_HEAD_COORDS.GROUP_HEAD_X(g) = t.GROUP_X(g);
    f.P_MULT(g) = a.ROW_P_MULT_Y(g);
    f.P_MULT_Y(g) = a.ROW_P_MULT_Y(g);
    f.Y_MULT(g) = a.ROW_Y_MULT_Y(g);
    f.Y_MULT_Y(g) = a.ROW_Y_MULT_Y(g);
    f.P_MULT_Z(g) = a.ROW_P_MULT_Z(g);
    f.Y_MULT_Z(g) = a.ROW_Y_MULT_Z(g);
    min_x = std::min(min_x, t.GROUP_X(g));
  }
  return min_x;
}

// The embedded cap as a vertical member in slot NPILES + 1: its top lies the
// cap thickness above the highest pile head and its ground line at the ground
// surface, the top of the first soil layer as the input gives it.
void place_cap_member(double min_head_x, bool three_d) {
  PileGroupTable& t = PILE_GROUP_TABLE;
  const int m = t.NPILES + 1;
  const double top = min_head_x - PILE_CAP_DATA.CAP_THICKNESS;
  const double ground_surface = SOIL_LAYERS_INPUT.LAYER_COUNT > 0 ? SOIL_LAYERS_INPUT.LAYER_VALUES(1, 1, 1) : 0.0;
  t.MIN_HEAD_X = min_head_x;
  t.CAP_MEMBER_TOP_X = top;
  t.CAP_MEMBER_LENGTH = PILE_CAP_DATA.CAP_THICKNESS;
  t.CAP_MEMBER_WIDTH = PILE_CAP_DATA.CAP_WIDTH;
  t.GROUP_X(m) = top;
  GROUP_HEAD_COORDS.GROUP_HEAD_X(m) = top;
  t.GROUP_Y(m) = 0.0;
  t.GROUP_ALPHA(m) = 0.0;
  t.GROUP_PILE_COUNT(m) = 1.0;
  t.GROUP_GROUND(m) = ground_surface - top;
  if (three_d) {
    t.GROUP_Z(m) = 0.0;
    t.GROUP_THETA(m) = 0.0;
    t.GROUP_ANGLE4(m) = 0.0;
    t.GROUP_BETA(m) = HALF_PI;  // vertical, already in radians
    t.GROUP_BATTER_ANGLE(m) = 0.0;
  }
}

// 2-D: the head coordinates of the look-ups.
void place_heads_2d() {
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g) {
    GROUP_HEAD_COORDS.GROUP_HEAD_X(g) = PILE_GROUP_TABLE.GROUP_X(g);
    GROUP_HEAD_COORDS.GROUP_HEAD_Y(g) = PILE_GROUP_TABLE.GROUP_Y(g);
  }
}

// 2-D: the SLOPE angle of group g in radians, which is also its batter.
void convert_slope_2d(int g) {
  PileGroupTable& t = PILE_GROUP_TABLE;
  const double a = radians(t.GROUP_ALPHA(g));
  t.GROUP_ALPHA(g) = a;
  t.GROUP_BATTER_ANGLE(g) = a;
}

// 3-D: the angles of every pile group in radians; BETA is the inclination of
// the pile axis from the horizontal, so the batter from the vertical is its
// complement. The analysis uses the double-precision pi from here on.
void convert_angles_3d() {
  PileGroupTable& t = PILE_GROUP_TABLE;
  for (int g = 1; g <= t.NPILES; ++g) {
    t.GROUP_ALPHA(g) = radians(t.GROUP_ALPHA(g));
    t.GROUP_BETA(g) = radians(t.GROUP_BETA(g));
    t.GROUP_THETA(g) = radians(t.GROUP_THETA(g));
    t.GROUP_BATTER_ANGLE(g) = HALF_PI - t.GROUP_BETA(g);
    t.GROUP_ANGLE4(g) = 0.0;
  }
  RUN_CONSTANTS.PI_VALUE = PI;
}

}  // namespace

void PileGroupTable::clear() {
  NPILES = 0;
  GROUP_PILE_COUNT.clear();
  GROUP_X.clear();
  GROUP_Y.clear();
  GROUP_Z.clear();
  GROUP_ANGLE4.clear();
  GROUP_BETA.clear();
  GROUP_ALPHA.clear();
  GROUP_SPRING_Z.clear();
  GROUP_SPRING_Y.clear();
  GROUP_AXIAL_FACTOR.clear();
  GROUP_GROUND.clear();
  GROUP_PROP.clear();
  GROUP_LS_CURVE.clear();
  GROUP_PY_SET.clear();
  GROUP_TR_CURVE.clear();
  GROUP_RFL_SET.clear();
  GROUP_LS_SOURCE.clear();
  GROUP_TR_SOURCE.clear();
  GROUP_BATTER_ANGLE.clear();
  GROUP_THETA.clear();
  GROUP_SPACING_2D.clear();
  MIN_HEAD_X = 0.0;
  CAP_MEMBER_TOP_X = 0.0;
  CAP_MEMBER_LENGTH = 0.0;
  CAP_MEMBER_WIDTH = 0.0;
}

void clear_pile_tables() {
  PILE_GROUP_TABLE.clear();
  GROUP_HEAD_CONNECTION.clear();
  GROUP_HEAD_COORDS.clear();
  PILE_PROPERTY_SETS.clear();
  PILE_SECTION_TABLE.clear();
  SECTION_STOP_WORDS.clear();
  SECTION_LINK_TABLE.clear();
  CROSS_SECTION_MC_SETS.clear();
  MC_CURVE_TABLE.clear();
}

// Builds the table from the converted rows of the analysis type (TABLE D). The
// input has no condition the table could refuse, so the status is left alone.
void BUILD_PILE_GROUP_TABLE(int& /*status*/) {
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE != 2;
  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = std::max(three_d ? PILE_ARRANGEMENT_3D.ROW_COUNT_3D : PILE_ARRANGEMENT_2D.ROW_COUNT_2D, 0);
  const double min_head_x = three_d ? copy_rows_3d() : copy_rows_2d();
  place_cap_member(min_head_x, three_d);

  // TABLE D is printed once the table stands (run/echo_pile_tables.h): the
  // 3-D angles in degrees as the rows give them, the 2-D slope as the tangent
  // of the converted angle.
  if (!three_d) {
    place_heads_2d();
    for (int g = 1; g <= t.NPILES; ++g) convert_slope_2d(g);
  } else {
    convert_angles_3d();
  }
}

}  // namespace torva
