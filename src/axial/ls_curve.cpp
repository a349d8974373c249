// The generated load-settlement curve of a pile group: for nine assumed tip
// movements the pile is walked from its tip to its head, segment by segment,
// and the head load and head movement reached are the points of the curve.
#include <algorithm>
#include <string>
#include <utility>

#include "axial/curve_build.h"
#include "axial/load_transfer_table.h"
#include "axial/pile_load_transfer.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// Each row carries T before Z to match the heading. The tables are indexed (point, slot), so the
// callback turns the (k, j) it is given, slot first, into c.t(j, k).
void write_tz_listing(int curve, const PileDepthCurves& c) {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(/,/,5X,\"T-Z CURVES, PILE PROPERTY:\",I3,/)", {curve});
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(10X,\"CURVE\",3X,\"N. POINTS\",5X,\"DEPTH\",11X,\"T Value\",9X,\"Z Value\")",
                   {});
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(10X,5X,3X,9X,5X,\"(\",A3,\")\",11X,\"(\",A5,\")\",10X,\"(\",A3,\")\")",
                   {u.LENGTH_LONG, u.STRESS, u.LENGTH_LONG});
  write_depth_point_curves(c, [&c](int k, int j) { return std::pair{c.t(j, k), c.z(j, k)}; });
}

void write_qw_listing(int curve, const QwCurve& qw) {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(/,5X,\"Q-W CURVE, PILE PROPERTY:\",I3,/)", {curve});
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(9X,\"Q Value\",12X,\"W Value\")", {});
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(10X,\"(\",A3,\")\",14X,\"(\",A3,\")\")", {u.FORCE_SHORT, u.LENGTH_LONG});
  for (int j = 1; j <= SHAPE_POINTS; ++j) UNIT_TABLE.write(CURVE_LISTING_FILE, "(E18.4,E19.4)", {qw.Q(j), qw.W(j)});
}

}  // namespace

// A half of 1 builds the pull-out branch, any other value the bearing branch. All the arithmetic
// runs on positive magnitudes; `sign` enters only where the files and the load-transfer table are
// written, so top_loads and top_movements go back to the caller unsigned. On an early return, n,
// both branches and the table row stay as they were.
void BUILD_LS_CURVE(int set, int half, int curve, int group, int& status, int& n, CurveBranch& top_loads,
                    CurveBranch& top_movements) {
  // Has to come first: the lines below index by set, group and curve and divide by the number of
  // increments without testing them again.
  if (!check_generated_curve_pile(GeneratedCurve::LOAD_SETTLEMENT, set, group, curve, status)) return;
  const bool pullout = half == 1;
  const double sign = pullout ? -1.0 : 1.0;
  const bool si = GENERAL_OPTIONS.UNITS_SYSTEM == 2;
  const PileSectionTable& sections = PILE_SECTION_TABLE;
  const int last = PILE_PROPERTY_SETS.NUM_SECTIONS(set);
  const double d = sections.TOP(set, 1).DIAM;
  // In pull-out the tip area shrinks to 1.0e-4, so the tip carries next to nothing. It is not 0,
  // because build_tip_curve refuses a driven clay tip without capacity: a strength of 50 still
  // gives 9 * 50 * 1.0e-4 = 0.045.
  const double a_tip = pullout ? sp(1.0e-4f) : sections.BOTTOM(set, last).AREA;

  StiffnessList ea;
  build_stiffness_list(set, false, ea);

  PileDepthCurves c;
  place_depth_points(group, true, c);
  // The 2 must match the two ground points that `true` asks for in the call above; these slots get
  // a friction close to 0.
  build_depth_point_curves(set, group, d, 2, c, status);
  if (status != 0) return;
  if (pullout) write_tz_listing(curve, c);

  QwCurve qw;
  build_tip_curve(set, group, a_tip, qw, status);
  if (status != 0) return;
  if (!pullout) write_qw_listing(curve, qw);

  // From here on status is no longer touched, so the curve is completed.
  const double length = PILE_PROPERTY_SETS.PILE_LENGTH(set);
  const int segments = PILE_PROPERTY_SETS.NUM_INCREMENTS(set);
  if (pullout) {
    UNIT_TABLE.write(LOAD_TRANSFER_FILE, "(/,5X,\"T-Z CURVES, PILE PROPERTY:\",I5,/)", {curve});
    UNIT_TABLE.write_list(LOAD_TRANSFER_FILE, {9, 1, 9, segments, length / segments});
  }

  // The segments: along the pile dl, vertically dz; the middle of segment j
  // (j = 1 at the tip) at depth z_m(j) for the side friction and at distance
  // s_m(j) from the head for EA.
  const double dl = length / segments;
  const double l_v = vertical_pile_length(set, group);
  const double dz = l_v / segments;
  // The diameter at the top of section 1 serves for the whole length; only EA follows the
  // sections.
  const double perimeter = sp(3.1416f) * d;
  FArray<double, MAX_PILE_INCREMENTS> z_mid;
  FArray<double, MAX_PILE_INCREMENTS> s_mid;
  // With a length of 20, a vertical length of 18 and 100 segments, dz is 0.18 and dl 0.2: the
  // middle of segment 1 lies 18 - 0.09 = 17.91 below the head and 20 - 0.1 = 19.9 along the pile.
  double z_m = GROUP_HEAD_COORDS.GROUP_HEAD_X(group) + l_v - dz / 2.0;
  double s_m = length - dl / 2.0;
  for (int j = 1; j <= segments; ++j) {
    z_mid(j) = z_m;
    s_mid(j) = s_m;
    z_m -= dz;
    s_m -= dl;
  }

  const UnitLabels& u = UNIT_LABELS;
  double head_load[GENERATED_BRANCH_POINTS];
  double head_move[GENERATED_BRANCH_POINTS];
  double tip_move[GENERATED_BRANCH_POINTS];
  double tip_load[GENERATED_BRANCH_POINTS];
  int unsettled = 0;
  for (int i = 1; i <= GENERATED_BRANCH_POINTS; ++i) {
    double w = assumed_tip_movement_inches(i);
    if (si) w *= sp(0.0254f);
    // The largest movement reaches at least 5 % of the diameter. In metres 2 inches are 0.0508, so
    // a pile of 1.2 goes on to 0.06 while one of 0.6 stays at 0.0508.
    if (i == GENERATED_BRANCH_POINTS) w = std::max(w, sp(0.05f) * d);
    const double q = qw_force_at(qw, w);

    UNIT_TABLE.write(LOAD_TRANSFER_FILE, "(/,5X,\"  N  \",\"  DEPTH \",5X,\"AXIAL LOAD\",11X,\"MOVEMENT\")", {});
    UNIT_TABLE.write(LOAD_TRANSFER_FILE, "(13X,A3,12X,A3,16X,A3)", {u.LENGTH_LONG, u.FORCE_SHORT, u.LENGTH_LONG});
    // The depth column is the distance along the pile from the head: j = 1 gives the full length,
    // j = segments + 1 gives 0.
    const auto line = [&](int j, double f, double m) {
      UNIT_TABLE.write(LOAD_TRANSFER_FILE, "(3X,I5,F10.3,2X,E15.7,5X,E15.7)",
                       {j, length - (j - 1) * dl, sign * f, sign * m});
    };
    // The unit friction is looked up at the vertical depth z_mid but acts on the area perimeter *
    // dl, measured along the pile.
    const WalkResult r = walk_pile(
        segments, dl, q, w,
        [&](int j, double movement) { return side_friction_at(c, z_mid(j), movement) * perimeter * dl; },
        [&](int j) { return stiffness_at(ea, s_mid(j)); }, line);
    line(segments + 1, r.head_force, r.head_movement);
    // Summed over all the walks, so one warning covers the whole branch.
    unsettled += r.unsettled;

    head_load[i - 1] = r.head_force;
    head_move[i - 1] = r.head_movement;
    tip_move[i - 1] = w;
    tip_load[i - 1] = q;
  }
  write_unsettled_warning(unsettled, curve, "LS CURVE");

  UNIT_TABLE.write(CURVE_LISTING_FILE, "(/,/,/,8X,\"TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT\",5X,\"TIP  LOAD\")",
                   {});
  UNIT_TABLE.write(CURVE_LISTING_FILE, "(11X,A3,13X,A3,14X,A3,12X,A3)",
                   {u.FORCE_SHORT, u.LENGTH_LONG, u.LENGTH_LONG, u.FORCE_SHORT});
  LoadTransferTable& table = LOAD_TRANSFER_TABLE;
  for (int i = 1; i <= GENERATED_BRANCH_POINTS; ++i) {
    UNIT_TABLE.write(CURVE_LISTING_FILE, "(5X,E15.7,3E15.7)",
                     {sign * head_load[i - 1], sign * head_move[i - 1], sign * tip_move[i - 1],
                      sign * tip_load[i - 1]});
    // The smallest movement lands beside the origin: i = 1 goes to point 9 or 11, i = 9 to point 1
    // or 19. The two halves thus never overwrite each other's points.
    const int point = LOAD_TRANSFER_ZERO_POINT + (pullout ? -i : i);
    table.HEAD_MOVEMENT(curve, point) = sign * head_move[i - 1];
    table.HEAD_LOAD(curve, point) = sign * head_load[i - 1];
    table.TIP_MOVEMENT(curve, point) = sign * tip_move[i - 1];
    table.TIP_LOAD(curve, point) = sign * tip_load[i - 1];
    top_loads(i) = head_load[i - 1];
    top_movements(i) = head_move[i - 1];
  }
  // Either half resets the origin, so the order in which they are built does not matter.
  table.clear_origin(curve);
  n = GENERATED_BRANCH_POINTS;
}

}  // namespace torva
