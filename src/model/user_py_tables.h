// The user-defined p-y curves the analysis reads (the working copy of the
// input's p-y curve sets, built by BUILD_USER_PY_TABLES when USER_PY_SWITCH
// is 1): per set its curves, per curve its depth (the X coordinate) and its
// points, each a deflection y (length) and a soil resistance p (force per
// length). Indexed (set), (curve, set) and (point, curve, set).
#pragma once

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

struct UserPyCurves {
  int PY_SET_COUNT = 0;
  FArray<int, MAX_USER_PY_SETS> PY_CURVE_COUNT;
  FArray2<int, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_CURVE_POINTS;
  FArray2<double, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_CURVE_DEPTH;
  FArray3<double, MAX_USER_PY_POINTS, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_Y;
  FArray3<double, MAX_USER_PY_POINTS, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_P;
  void clear() {
    PY_SET_COUNT = 0;
    PY_CURVE_COUNT.clear();
    PY_CURVE_POINTS.clear();
    PY_CURVE_DEPTH.clear();
    PY_Y.clear();
    PY_P.clear();
  }
};
inline UserPyCurves USER_PY_CURVES;

}  // namespace torva
