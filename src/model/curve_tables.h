// The load-settlement and torque-rotation curve tables (TABLES H and I): the
// user curves and the curves generated from the soil, which the axial and
// torsional head responses interpolate at every iteration.
//
// A pile group selects its curve by the sign of its curve number: above 0 a
// user curve; 0 or below the generated curve whose number it negates (the
// input echo rewrites a 0 of the pile arrangement into minus the generated
// curve the group uses). A generated curve holds 2n + 1 points: the pull-out
// (negative) branch mirrored about the origin, the origin, the bearing
// branch. Built once per run by BUILD_CURVE_TABLES; read-only afterwards.
#pragma once

#include <cstddef>

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

// Points a curve can hold.
constexpr int CURVE_POINT_SLOTS = 50;

// One family of curves (user or generated): per curve its number of points
// and per point the displacement (rotation) and the load (moment).
template <std::size_t Curves>
struct CurveFamily {
  int COUNT = 0;
  FArray<int, Curves> POINTS;
  FArray2<double, CURVE_POINT_SLOTS, Curves> DISP;  // (point, curve)
  FArray2<double, CURVE_POINT_SLOTS, Curves> LOAD;  // (point, curve)
  void clear() {
    COUNT = 0;
    POINTS.clear();
    DISP.clear();
    LOAD.clear();
  }
};

// The load-settlement curves: displacement and axial load.
struct AxialLoadDispCurves {
  CurveFamily<MAX_USER_AXIAL_CURVES> USER;
  CurveFamily<MAX_GENERATED_LS_CURVES> GENERATED;
  FArray<int, MAX_GENERATED_LS_CURVES> CURVE_PRINT_GROUPS;  // the pile group of generated curve c
  int GENERATED_CURVE_POINTS = 0;                           // 19 while the curves are generated
  void clear() {
    USER.clear();
    GENERATED.clear();
    CURVE_PRINT_GROUPS.clear();
    GENERATED_CURVE_POINTS = 0;
  }
};
inline AxialLoadDispCurves AXIAL_LOAD_DISP_CURVES;

// The torque-rotation curves: rotation (radians) and torsional moment.
struct TorqueRotationCurves {
  CurveFamily<MAX_USER_AXIAL_CURVES> USER;
  CurveFamily<MAX_GENERATED_TR_CURVES> GENERATED;
  FArray<int, MAX_GENERATED_TR_CURVES> CURVE_PRINT_GROUPS;
  void clear() {
    USER.clear();
    GENERATED.clear();
    CURVE_PRINT_GROUPS.clear();
  }
};
inline TorqueRotationCurves TORQUE_ROTATION_CURVES;

// The slope at zero displacement of the load-settlement curve of pile group p
// (GROUP_LS_CURVE): the segment ending at the first point from the second on
// whose displacement is 0 or more (the last segment when none is). 0 for a
// curve of fewer than two points or a segment of zero length.
double LS_CURVE_SLOPE(int p);
// The same on the torque-rotation curve (GROUP_TR_CURVE).
double TR_CURVE_SLOPE(int p);

// Resets the curve tables (at the start of every run).
inline void clear_curve_tables() {
  AXIAL_LOAD_DISP_CURVES.clear();
  TORQUE_ROTATION_CURVES.clear();
}

}  // namespace torva
