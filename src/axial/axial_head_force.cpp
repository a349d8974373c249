#include "axial/axial_head_force.h"

#include <algorithm>

#include "axial/axial_load_transfer.h"
#include "axial/torsion_head_moment.h"
#include "core/pile_messages.h"
#include "model/solution_control.h"
#include "model/case_control.h"
#include "model/curve_tables.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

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
// Torsion fails or holds its end moment alike at both ends of the curve.
constexpr WarningTexts kTextsTorsion{"APPARENT FAILURE IN TORSION     ", "APPARENT FAILURE IN TORSION     ",
                                     "MAXIMUM MOMENT REACHED IN TORSION ", "MAXIMUM MOMENT REACHED IN TORSION "};

// The labels of the movement and the force in a warning block.
struct WarningLabels {
  const char* movement;
  const char* force;
  std::atomic<int>* beyond_last;   // counter of the blocks beyond the last point
  std::atomic<int>* below_first;   // counter of the blocks below the first point
};

// One warning block of the warnings work file, and its count.
void warn(const char* text, const WarningLabels& labels, std::atomic<int>& counter, int group, double movement,
          double limit, double force) {
  if (SOLUTION_CONTROL.WARNING_FILE_SWITCH != 1) return;
  PILE_MESSAGES.write(WARNINGS_SCRATCH, "(/5X,'** WARNING **  ',A,2X,'PILE GROUP',I5/20X,A,E12.4,' > ',E12.4,5X,A,E12.4)",
                      {text, group, labels.movement, movement, limit, labels.force, force});
  ++counter;
}

// The value of a head curve (load-settlement or torque-rotation) at the head
// movement d: linear interpolation between its points; beyond the last point
// or below the first, the end value when CURVE_END_MODE is 1, otherwise 0 (the
// pile taken as failed), with a warning block while warnings are collected.
// A curve of fewer than two points counts as exceeded.
double head_curve_value(const LsCurveView& curve, double d, int group, const WarningTexts& texts,
                        const WarningLabels& labels) {
  const int n = curve.count;
  const bool hold_ends = GENERAL_OPTIONS.CURVE_END_MODE == 1;
  double value = 0.0;
  int j = 0;
  for (int k = 2; k <= n; ++k) {
    if (curve.X(k) >= d) {
      j = k;
      break;
    }
  }
  if (j == 0) {
    const double last_x = n >= 2 ? curve.X(n) : 0.0;
    if (!hold_ends) {
      warn(texts.bearing_failure, labels, *labels.beyond_last, group, d, last_x, 0.0);
      return 0.0;
    }
    value = n >= 1 ? curve.F(n) : 0.0;
    warn(texts.bearing_max, labels, *labels.beyond_last, group, d, last_x, value);
  }
  const double first_x = n >= 1 ? curve.X(1) : 0.0;
  if (d < first_x) {
    if (!hold_ends) {
      warn(texts.pullout_failure, labels, *labels.below_first, group, d, first_x, 0.0);
      return 0.0;
    }
    value = curve.F(1);
    warn(texts.pullout_max, labels, *labels.below_first, group, d, first_x, value);
  } else if (j != 0) {
    // Two points at one movement (a step in the curve): the value of the
    // point the search stopped at, not a division by zero.
    const double dx = curve.X(j) - curve.X(j - 1);
    value = dx == 0.0 ? curve.F(j) : curve.F(j - 1) + (curve.F(j) - curve.F(j - 1)) * (d - curve.X(j - 1)) / dx;
  }
  return value;
}

void axial_head_force(const WarningTexts& texts, int group, double& force, double d, SolverVector& axial_movement,
                      SolverVector& axial_force_profile, int& status) {
  axial_movement.clear();
  axial_force_profile.clear();
  force = 0.0;
  if (d == 0.0) return;

  SolutionControl& sc = SOLUTION_CONTROL;
  const WarningLabels labels{"AX. DISP.=", "AX. FORCE=", &sc.BEARING_FAILURES, &sc.PULLOUT_FAILURES};
  force = head_curve_value(LS_CURVE_OF_GROUP(group), d, group, texts, labels);
  // A generated curve in a case that asks for the axial force along the
  // piles: the load transfer of the pile for d gives the head force and both
  // profiles (the force profile already times GROUP_AXIAL_FACTOR).
  if (CASE_CONTROL.AXIAL_VARIATION_SWITCH == 1 && PILE_GROUP_TABLE.GROUP_LS_CURVE(group) <= 0) {
    axial_force_by_load_transfer(group, d, force, axial_movement, axial_force_profile, status);
  }
}

}  // namespace

void AXIAL_HEAD_FORCE_2D(int group, double& force, const HeadTriple& head, SolverVector& axial_movement,
                         SolverVector& axial_force_profile, int& status) {
  axial_head_force(kTexts2D, group, force, head(1), axial_movement, axial_force_profile, status);
}

void AXIAL_HEAD_FORCE_3D(int group, double& force, const HeadSix& head, SolverVector& axial_movement,
                         SolverVector& axial_force_profile, int& status) {
  axial_head_force(kTexts3D, group, force, head(1), axial_movement, axial_force_profile, status);
}

LsCurveView TR_CURVE_OF_GROUP(int group) {
  const int c = PILE_GROUP_TABLE.GROUP_TR_CURVE(group);
  if (c > 0) return view_of(TORQUE_ROTATION_CURVES.USER, c);
  return view_of(TORQUE_ROTATION_CURVES.GENERATED, -c);
}

void TORSION_HEAD_MOMENT(int group, double& moment, const HeadSix& head) {
  // No shortcut at zero twist: the curve is read there too.
  SolutionControl& sc = SOLUTION_CONTROL;
  const WarningLabels labels{"ROTATION =", "T. MOMENT=", &sc.TORSION_FAILURES, &sc.TORSION_FAILURES};
  moment = head_curve_value(TR_CURVE_OF_GROUP(group), head(4), group, kTextsTorsion, labels);
}

}  // namespace torva
