// The pieces the generated load-settlement and torque-rotation curves share:
// the t-z curves at a list of depths along the soil layers, the stiffness of
// the pile sections along the pile, the pile tip, the check that a property
// set can carry a generated curve at all, and the walk of a pile from its tip
// to its head segment by segment, balancing the side friction of each
// segment against its elastic shortening (or twist).
//
// All working data of one curve lives in the caller's structs (fixed size,
// nothing allocated). Depths are on the depth axis of the soil look-ups (X,
// downwards); distances along the pile are measured from its head.
#pragma once

#include <cmath>

#include "axial/load_transfer_shapes.h"
#include "core/farray.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/pile_tables.h"

namespace torva {

// The t-z curves of one pile: per depth point its depth, soil type code,
// ultimate unit side friction, friction angle in degrees and curve slot.
struct PileDepthCurves {
  int count = 0;
  FArray<double, TZ_CURVE_SLOTS> depth;
  FArray<int, TZ_CURVE_SLOTS> soil_type;
  TzList tmax;
  TzList phi_deg;
  TzTable t;
  TzTable z;
};

// EA or GJ along the pile: two entries per section (its top and its bottom),
// at distances (0, TO(1), TO(1), TO(2), ..., TO(m - 1), TO(m)) from the head.
constexpr int STIFFNESS_LIST_SLOTS = 2 * SECTION_ROWS;
struct StiffnessList {
  int count = 0;
  FArray<double, STIFFNESS_LIST_SLOTS> distance;
  FArray<double, STIFFNESS_LIST_SLOTS> value;
};

// The nine assumed tip movements of a generated curve, in inches: 1.0E-4,
// 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0.
constexpr int GENERATED_BRANCH_POINTS = 9;
double assumed_tip_movement_inches(int i);

// The kinds of generated curve, for the texts of the checks.
enum class GeneratedCurve { LOAD_SETTLEMENT, TORQUE_ROTATION };

// Whether property set `set` of pile group `group` can carry a generated
// curve: pile type 1 or 2, 1 to 19 sections, at least one increment, a length
// and a diameter at the top of section 1 above 0, at least one soil layer
// and no more t-z curves than their table holds; for a load-settlement curve
// also EA above 0 at both ends of every section and a diameter above 0 at the
// top of the last section (the tip). Otherwise the status is set
// (130, or 112 for too many soil layers) with a detail naming the curve and
// the fault, and false is returned.
bool check_generated_curve_pile(GeneratedCurve kind, int set, int group, int curve, int& status);

// The ground depth at pile group g: its head depth plus its ground offset.
double ground_depth_at_pile(int group);
// The offset of the depth points from the layer boundaries: 0.1 in, or
// 0.00254 m in SI.
double depth_point_offset();
// The vertical length of the pile: L cos(batter) when BATTER_DEPTH_SWITCH is
// 1, else L.
double vertical_pile_length(int set, int group);
// The soil type code at the tip depth: that of the first layer whose bottom
// lies below it, the last layer when none does.
int tip_soil_code(double x_tip);

// Places the depth points of the t-z curves: with `ground_points`, two at the
// ground depth of the pile with the code of layer 1; then three per layer
// (its top plus the offset, the middle, its bottom less the offset), layer 1
// starting at the ground depth of the pile.
void place_depth_points(int group, bool ground_points, PileDepthCurves& c);
// Builds the t-z curve of every depth point for the pile type of `set` and
// diameter d: the input side friction, or its estimate for the pile type
// where the input gives none; points 1 to `near_ground_points` carry 1.0E-6
// whatever the soil gives; the axial friction angle; the shape the pile type
// and the point's code select. A soil look-up that sets the status ends it.
void build_depth_point_curves(int set, int group, double d, int near_ground_points, PileDepthCurves& c,
                              int& status);
// The unit side friction at depth `depth` and movement `movement`: linear in
// depth between the depth points around it, 0 above the first one, the last
// one below them all.
double side_friction_at(const PileDepthCurves& c, double depth, double movement);

// The EA (E x area) or GJ list of the sections of `set`.
void build_stiffness_list(int set, bool torsional, StiffnessList& list);
// The stiffness at distance s from the head: linear between the entries
// around it; below the last entry the last value.
double stiffness_at(const StiffnessList& list, double s);

// The tip of a pile for its q-w curve: the soil type code at the tip (3 for
// a tip with a strength above 0.1 and a friction angle below 1.0E-4), the
// strain e50 there (where the input gives none, the default of the tip's soil
// type when `e50_by_soil_type`, else the axial default) and the ultimate tip
// force Qmax on the tip area a_tip: the input tip resistance, or its estimate
// where the input gives none (9 c; Nq times the overburden for a driven pile
// in sand; the drilled-shaft bands of the friction angle; both for silt).
struct AxialTip {
  int code = 0;
  double e50 = 0.0;
  double qmax = 0.0;
  double phi = 0.0;  // the friction angle at the tip, radians
  double x = 0.0;    // the X of the tip (internal units)
};
void axial_tip_values(int set, int group, double a_tip, bool e50_by_soil_type, AxialTip& tip, int& status);

// The q-w curve of the tip of pile group `group` on property set `set` for
// the tip area a_tip: the shape that the pile type and the tip's soil type
// select, scaled by the tip values above; the driven-sand exponent follows
// the friction angle at the tip itself. A driven pile whose tip in clay has
// no e50 (status 32) or no capacity (status 33) gets no curve: the warning
// block goes to RESULTS_FILE and RUNTIME_FILE (through PILE_MESSAGES). A soil
// look-up may set its own status.
void build_tip_curve(int set, int group, double a_tip, QwCurve& qw, int& status);

// The warning block of a pile tip that cannot carry a curve, on RESULTS_FILE
// and then RUNTIME_FILE.
void write_tip_warning(const char* text);

// The walk of one assumed tip movement from the tip to the head. The pile
// has n segments of length dl; segment j = 1 (at the tip) to n. Per segment
// the caller gives the transferred force as a function of the movement at
// its middle, and its stiffness (EA or GJ, above 0: the callers refuse a
// pile without one). The middle movement is iterated until two trials differ
// by no more than `tol` (1.0E-4 unless the caller asks for finer), at most
// MID_SEGMENT_TRIALS times; `settled(j, f, u)` is called with the force and
// movement at the bottom of every settled segment.
constexpr int MID_SEGMENT_TRIALS = 100;
struct WalkResult {
  double head_force = 0.0;
  double head_movement = 0.0;
  int unsettled = 0;  // segments whose middle movement did not settle within the trials
};
template <typename Transfer, typename Stiffness, typename Settled>
WalkResult walk_pile(int n, double dl, double tip_force, double tip_movement, Transfer transfer, Stiffness stiffness,
                     Settled settled, double tol = sp(1.0e-4f)) {
  WalkResult r;
  double f = tip_force;
  double u = tip_movement;
  double u_mid = tip_movement;
  for (int j = 1; j <= n; ++j) {
    const double k = stiffness(j);
    double f_top = f;
    double u_top = u;
    for (int trial = 1;; ++trial) {
      const double df = transfer(j, u_mid);
      f_top = f + df;
      u_top = u + (f + 0.5 * df) * dl / k;
      const double mid = u + (f + 0.5 * (f + f_top)) * 0.25 * dl / k;
      if (!(std::fabs(mid - u_mid) > tol)) break;
      if (trial == MID_SEGMENT_TRIALS) {
        ++r.unsettled;
        break;
      }
      u_mid = mid;
    }
    settled(j, f, u);
    f = f_top;
    u = u_top;
    u_mid = u_top;
  }
  r.head_force = f;
  r.head_movement = u;
  return r;
}

// The rows of the listing of the t-z curves on CURVE_LISTING_FILE: per depth
// point its number, 10 and its depth, then its ten points as row(k, j)
// gives them (a pair of values).
template <typename Row>
void write_depth_point_curves(const PileDepthCurves& c, Row row) {
  for (int k = 1; k <= c.count; ++k) {
    UNIT_TABLE.write(CURVE_LISTING_FILE, "(8X,I5,I11,E16.4)", {k, SHAPE_POINTS, c.depth(k)});
    for (int j = 1; j <= SHAPE_POINTS; ++j) {
      const auto [a, b] = row(k, j);
      UNIT_TABLE.write(CURVE_LISTING_FILE, "(40X,E17.4,E16.4)", {a, b});
    }
  }
}

// The warning of segments whose middle movement did not settle (none when
// `unsettled` is 0), on RESULTS_FILE and then RUNTIME_FILE.
void write_unsettled_warning(int unsettled, int curve, const char* curve_name);

}  // namespace torva
