#include "axial/axial_head_force.h"

#include <algorithm>

#include "core/pile_messages.h"
#include "group/solution_control.h"
#include "run/curve_tables.h"
#include "run/files.h"
#include "run/input_model.h"
#include "run/pile_tables.h"

namespace torva {

namespace {

template <std::size_t Curves>
LsCurveView view_of(const CurveFamily<Curves>& family, int c) {
  LsCurveView v;
  if (c < 1 || c > static_cast<int>(Curves)) return v;
  v.count = std::clamp(family.POINTS(c), 0, CURVE_POINT_SLOTS);
  v.disp = &family.DISP(1, c);
  v.load = &family.LOAD(1, c);
  return v;
}

}  // namespace

LsCurveView LS_CURVE_OF_GROUP(int group) {
  const int c = PILE_GROUP_TABLE.GROUP_LS_CURVE(group);
  if (c > 0) return view_of(AXIAL_LOAD_DISP_CURVES.USER, c);
  return view_of(AXIAL_LOAD_DISP_CURVES.GENERATED, -c);
}

namespace {

struct WarningTexts {
  const char* bearing_failure;
  const char* pullout_failure;
  const char* bearing_max;
  const char* pullout_max;
};
constexpr WarningTexts kTexts2D{"APPARENT FAILURE IN BEARING     ", "APPARENT FAILURE IN PULL OUT    ",
                                "MAXIMUM LOAD REACHED IN BEARING  ", "MAXIMUM LOAD REACHED IN PULLOUT  "};
constexpr WarningTexts kTexts3D{"APPARENT FAILURE IN BEARING    ,", "APPARENT FAILURE IN PULL OUT    ",
                                "REACHED MAXIMUM LOAD IN BEARING  ", "REACHED MAXIMUM LOAD IN PULLOUT  "};

// One warning block of the warnings work file, and its count.
void warn(const char* text, int group, double movement, double limit, double force, std::atomic<int>& counter) {
  if (SOLUTION_CONTROL.WARNING_FILE_SWITCH != 1) return;
  PILE_MESSAGES.write(WARNINGS_SCRATCH, "(/5X,'** WARNING **  ',A,2X,'PILE GROUP',I5/20X,A,E12.4,' > ',E12.4,5X,A,E12.4)",
                      {text, group, "AX. DISP.=", movement, limit, "AX. FORCE=", force});
  ++counter;
}

void axial_head_force(const WarningTexts& texts, int group, double& force, double d, SolverVector& axial_movement,
                      SolverVector& axial_force_profile) {
  axial_movement.clear();
  axial_force_profile.clear();
  force = 0.0;
  if (d == 0.0) return;

  const LsCurveView curve = LS_CURVE_OF_GROUP(group);
  const int n = curve.count;
  const bool hold_ends = GENERAL_OPTIONS.CURVE_END_MODE == 1;
  SolutionControl& sc = SOLUTION_CONTROL;

  int j = 0;
  for (int k = 2; k <= n; ++k) {
    if (curve.X(k) >= d) {
      j = k;
      break;
    }
  }
  if (j == 0) {
    // Beyond the last point: bearing.
    const double last_x = n >= 2 ? curve.X(n) : 0.0;
    if (!hold_ends) {
      warn(texts.bearing_failure, group, d, last_x, 0.0, sc.BEARING_FAILURES);
      return;
    }
    force = n >= 1 ? curve.F(n) : 0.0;
    warn(texts.bearing_max, group, d, last_x, force, sc.BEARING_FAILURES);
  }
  const double first_x = n >= 1 ? curve.X(1) : 0.0;
  if (d < first_x) {
    if (!hold_ends) {
      force = 0.0;
      warn(texts.pullout_failure, group, d, first_x, 0.0, sc.PULLOUT_FAILURES);
      return;
    }
    force = curve.F(1);
    warn(texts.pullout_max, group, d, first_x, force, sc.PULLOUT_FAILURES);
  } else if (j != 0) {
    // Two points at one displacement (a step in the curve): the load of the
    // point the search stopped at, not a division by zero.
    const double dx = curve.X(j) - curve.X(j - 1);
    force = dx == 0.0 ? curve.F(j) : curve.F(j - 1) + (curve.F(j) - curve.F(j - 1)) * (d - curve.X(j - 1)) / dx;
  }
  // The axial load transfer along the pile (a generated curve with the axial
  // variation switch on) is not built yet: the interpolated force stands and
  // the profiles stay 0.
}

}  // namespace

void AXIAL_HEAD_FORCE_2D(int group, double& force, const HeadTriple& head, SolverVector& axial_movement,
                         SolverVector& axial_force_profile, int& /*status*/) {
  axial_head_force(kTexts2D, group, force, head(1), axial_movement, axial_force_profile);
}

void AXIAL_HEAD_FORCE_3D(int group, double& force, const HeadSix& head, SolverVector& axial_movement,
                         SolverVector& axial_force_profile, int& /*status*/) {
  axial_head_force(kTexts3D, group, force, head(1), axial_movement, axial_force_profile);
}

}  // namespace torva
