// The working copy of the user p-y curves (TABLE G), from the input's sets:
// the input gives each point as the resistance p, then the deflection y.
#include "model/user_py_tables.h"

#include "model/input_model.h"
#include "model/table_builders.h"

namespace torva {

void BUILD_USER_PY_TABLES(int& /*status*/) {
  if (GENERAL_OPTIONS.USER_PY_SWITCH != 1) return;
  const UserPyCurvesInput& in = USER_PY_CURVES_INPUT;
  UserPyCurves& t = USER_PY_CURVES;
  t.PY_SET_COUNT = in.PY_INPUT_SET_COUNT;
  for (int s = 1; s <= t.PY_SET_COUNT; ++s) {
    t.PY_CURVE_COUNT(s) = in.PY_INPUT_CURVES(s);
    for (int c = 1; c <= t.PY_CURVE_COUNT(s); ++c) {
      t.PY_CURVE_POINTS(c, s) = in.PY_INPUT_POINTS(c, s);
      t.PY_CURVE_DEPTH(c, s) = in.PY_INPUT_DEPTH(c, s);
      for (int j = 1; j <= t.PY_CURVE_POINTS(c, s); ++j) {
        t.PY_Y(j, c, s) = in.PY_INPUT_Y(j, c, s);
        t.PY_P(j, c, s) = in.PY_INPUT_P(j, c, s);
      }
    }
  }
}

}  // namespace torva
