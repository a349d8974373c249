// The generated torque-rotation curve of a pile group: the side friction of
// the t-z curves on the pile's perimeter, times its radius, is the torque each
// segment takes. For nine assumed twists at the tip (which carries no torque)
// the pile is walked from its tip to its head, and the head moment and head
// twist reached are the points of the curve.
#include <utility>

#include "axial/curve_build.h"
#include "axial/pile_load_transfer.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/pile_tables.h"
#include "model/soil_lookup.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "soil/soil_defaults.h"
#include "torva/run_status.h"

namespace torva {

namespace {

constexpr double kZero = sp(1.0e-14f);     // the tip refuses an e50 or a capacity below this
constexpr double kNoGj = sp(1.0e-6f);      // a torsional rigidity at or below this is missing

// Whether the tip of a driven pile in this code is checked for e50 and cohesion.
bool clay_tip(int code) { return code < 4 || code == 6 || code == 10 || code == 13 || code == 14; }

// The tip check of a driven pile with its tip in clay: status 34 for an e50
// of 0, 35 for a tip capacity of 0, each with its warning block. The look-ups
// of the tip may set the status too.
void check_tip(int set, int group, double a_tip, int& status) {
  const double x_t = GROUP_HEAD_COORDS.GROUP_HEAD_X(group) + vertical_pile_length(set, group);
  const int code = tip_soil_code(x_t);
  double e50 = SOIL_E50_AT_DEPTH(x_t);
  const double c = SOIL_STRENGTH_AT_DEPTH(x_t, status);
  if (status != 0) return;
  if (e50 <= 0.0) DEFAULT_E50_AXIAL(c, e50, GENERAL_OPTIONS.UNITS_SYSTEM);

  double capacity = 0.0;
  if (code < 4 || code == 10 || code == 13 || code == 14) {
    capacity = 9.0 * c * a_tip;
  } else if (code == 6 || code == 9) {
    capacity = TIP_RESISTANCE_AT_DEPTH(x_t, status) * a_tip;
    if (status != 0) return;
    if (capacity < sp(1.0e-10f)) capacity = 9.0 * c * a_tip;
  } else if (code == 4 || code == 7 || code == 8) {
    // The sand-type tips read the friction angle and the unit weight there,
    // whose curves must reach the tip.
    SOIL_PHI_AT_DEPTH(x_t, status);
    if (status != 0) return;
    AVG_UNIT_WEIGHT_TO_DEPTH(x_t, status);
    if (status != 0) return;
  }

  if (PILE_PROPERTY_SETS.PILE_TYPE(set) != 1 || !clay_tip(code)) return;
  if (e50 < kZero) {
    write_tip_warning("THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
    status = STATUS_TORQUE_CURVE_ZERO_E50;
    SOIL_STOP_WORDS.note_tip(group, x_t);
  } else if (capacity < kZero) {
    write_tip_warning("THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
    status = STATUS_TORQUE_CURVE_ZERO_COHESION;
    SOIL_STOP_WORDS.note_tip(group, x_t);
  }
}

void write_tq_listing(int curve, const PileDepthCurves& c, double radius) {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(/,/,5X,\"T-q CURVES, PILE PROPERTY:\",I3,/)", {curve});
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(10X,\"CURVE\",3X,\"N. POINTS\",5X,\"DEPTH\",11X,\"T Value\",9X,\"q Value\")",
                   {});
  UNIT_TABLE.write(CURVE_LISTING_FILE,
                   "(10X,5X,3X,9X,5X,\"(\",A3,\")\",10X,\"(\",A3,\"/\",A3,\")\",9X,\"(\",\"RAD\",\")\")",
                   {u.LENGTH_LONG, u.FORCE_SHORT, u.LENGTH_LONG});
  write_depth_point_curves(c, [&c, radius](int k, int j) { return std::pair{c.t(j, k) * radius, c.z(j, k) / radius}; });
}

}  // namespace

void BUILD_TR_CURVE(int set, int half, int curve, int group, int& status, int& n, CurveBranch& top_moments,
                    CurveBranch& top_rotations) {
  UNIT_TABLE.flush(RUNTIME_FILE);
  if (!check_generated_curve_pile(GeneratedCurve::TORQUE_ROTATION, set, group, curve, status)) return;
  const bool negative = half == 1;
  const double sign = negative ? -1.0 : 1.0;
  const PileSectionTable& sections = PILE_SECTION_TABLE;
  const int last = PILE_PROPERTY_SETS.NUM_SECTIONS(set);
  const double d = sections.TOP(set, 1).DIAM;
  const double r = d / 2.0;
  const double a_tip = negative ? sp(1.0e-4f) : sections.BOTTOM(set, last).AREA;

  PileDepthCurves c;
  place_depth_points(group, false, c);
  UNIT_TABLE.flush(RUNTIME_FILE);
  build_depth_point_curves(set, group, d, 1, c, status);
  if (status != 0) return;
  UNIT_TABLE.flush(RUNTIME_FILE);
  if (negative) write_tq_listing(curve, c, r);
  UNIT_TABLE.flush(RUNTIME_FILE);

  // From here on the depth points are distances below the pile head.
  const double x_h = GROUP_HEAD_COORDS.GROUP_HEAD_X(group);
  for (int k = 1; k <= c.count; ++k) c.depth(k) -= x_h;
  StiffnessList gj;
  build_stiffness_list(set, true, gj);
  // A section without a torsional rigidity would twist without limit under
  // any torque: each is reported, and the run ends with its status.
  int no_gj = 0;
  for (int k = 1; k <= last; ++k) {
    if (sections.TOP(set, k).GJ <= kNoGj || sections.BOTTOM(set, k).GJ <= kNoGj) {
      if (no_gj == 0) {
        no_gj = k;
        SECTION_STOP_WORDS = {curve, group, set, k, sections.TOP(set, k).GJ <= kNoGj ? 1 : 2};
      }
      for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
        UNIT_TABLE.write(unit, "(/,/,\"       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO\",/,/)", {});
      }
    }
  }
  if (no_gj != 0) {
    status = STATUS_ZERO_TORSIONAL_RIGIDITY;
    UNIT_TABLE.flush(RUNTIME_FILE);
    return;
  }
  UNIT_TABLE.flush(RUNTIME_FILE);

  check_tip(set, group, a_tip, status);
  if (status != 0) return;

  // The segments: the middle of segment j (j = 1 at the tip) at distance
  // s_m(j) from the head along the pile, for GJ, and at depth z_m(j) below
  // the head for the side friction (the vertical projection of s_m when the
  // batter shortens the depth, as for the load-settlement curve).
  const double length = PILE_PROPERTY_SETS.PILE_LENGTH(set);
  const int segments = PILE_PROPERTY_SETS.NUM_INCREMENTS(set);
  const double dl = length / segments;
  const double dz = vertical_pile_length(set, group) / segments;
  FArray<double, MAX_PILE_INCREMENTS> s_mid;
  FArray<double, MAX_PILE_INCREMENTS> z_mid;
  double s_m = length - dl / 2.0;
  double z_m = segments * dz - dz / 2.0;
  for (int j = 1; j <= segments; ++j) {
    s_mid(j) = s_m;
    z_mid(j) = z_m;
    s_m -= dl;
    z_m -= dz;
  }

  double head_moment[GENERATED_BRANCH_POINTS];
  double head_twist[GENERATED_BRANCH_POINTS];
  double tip_twist[GENERATED_BRANCH_POINTS];
  int unsettled = 0;
  for (int i = 1; i <= GENERATED_BRANCH_POINTS; ++i) {
    double theta = assumed_tip_movement_inches(i) / r;
    if (GENERAL_OPTIONS.UNITS_SYSTEM == 2) theta *= sp(0.0254f);
    const WalkResult w = walk_pile(
        segments, dl, 0.0, theta,
        [&](int j, double twist) { return sp(3.1416f) * d * dl * side_friction_at(c, z_mid(j), r * twist) * r; },
        [&](int j) { return stiffness_at(gj, s_mid(j)); }, [](int, double, double) {});
    unsettled += w.unsettled;
    head_moment[i - 1] = w.head_force;
    head_twist[i - 1] = w.head_movement;
    tip_twist[i - 1] = theta;
  }
  write_unsettled_warning(unsettled, curve, "TR CURVE");

  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(/,/,/,8X,\"TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT\",5X,\"TIP  MOM.\")",
                   {});
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(9X,A3,\"-\",A3,11X,\"RAD\",14X,\"RAD\",9X,A3,\"-\",A3)",
                   {u.FORCE_SHORT, u.LENGTH_LONG, u.LENGTH_LONG, u.FORCE_SHORT});
  for (int i = 1; i <= GENERATED_BRANCH_POINTS; ++i) {
    UNIT_TABLE.write(CURVE_LISTING_FILE, "(E17.4,3E16.4)",
                     {sign * head_moment[i - 1], sign * head_twist[i - 1], sign * tip_twist[i - 1], sign * 0.0});
    top_moments(i) = head_moment[i - 1];
    top_rotations(i) = head_twist[i - 1];
  }
  n = GENERATED_BRANCH_POINTS;
}

}  // namespace torva
