/*
 * Turns stored load data into six-component vectors at the origin of the cap axes, moving each
 * force there by adding its moment r x F. A load case is either a list of concentrated loads or a
 * set of values specified at one point; POINT_CASE_FLAG decides which of the two paths yields
 * nonzero output, and the other returns zeros. Combinations are built by summing the
 * concentrated-load path case by case. The routines that build a vector clear their outputs first,
 * whereas ADD_PILE_LOAD_RESULTANT accumulates into the vector it is given, so that vector must
 * already hold the load.
 */
#include "model/load_vectors.h"

#include <cmath>

#include "core/constants.h"
#include "model/distributed_loads.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

namespace torva {

namespace {

bool two_dimensional() { return GENERAL_OPTIONS.ANALYSIS_TYPE == 2; }

// The freedom of each slot of the prescribed point values, which store the
// freedoms in the order 1, 2, 6, 3, 5, 4 so that a 2-D case uses the first three.
constexpr int kFreedomOfSlot[CAP_FREEDOMS + 1] = {0, 1, 2, 6, 3, 5, 4};

// The displacement and the load of slot i after its flag.
void specified_pair(const CasePointValues& point, int i, double& displacement, double& load) {
  // Both values are copied first and then at most one is zeroed, so a flag other than 0 or 1 keeps
  // the pair.
  displacement = point.DISPLACEMENT(i);
  load = point.LOAD(i);
  if (point.DOF_FLAG(i) == 0) load = 0.0;
  if (point.DOF_FLAG(i) == 1) displacement = 0.0;
}

void clear_specified(CapVector& origin_load, CapVector& point_loads, CapVector& displacements, PointCoords& coords,
                     CapFlags& flags) {
  origin_load.clear();
  point_loads.clear();
  displacements.clear();
  coords.clear();
  flags.clear();
}

}  // namespace

void CASE_LOAD_AT_ORIGIN(int c, CapVector& load) {
  load.clear();
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  // The vector is already cleared here, so a point case also adds nothing to a combination.
  if (t.POINT_CASE_FLAG(c) == 1) return;
  const bool two_d = two_dimensional();
  for (int j = 1; j <= t.CASE_NUM_CONC(c); ++j) {
    // Stored as FX, FY, MZ, FZ, MY, MX, then the point X, Y, Z.
    const double fx = t.CASE_CONC_LOADS(1, j, c);
    const double fy = t.CASE_CONC_LOADS(2, j, c);
    const double mz = t.CASE_CONC_LOADS(3, j, c);
    const double x = t.CASE_CONC_LOADS(7, j, c);
    const double y = t.CASE_CONC_LOADS(8, j, c);
    load(1) += fx;
    load(2) += fy;
    // Moment of the force about Z: with x = 2, y = 3, fx = 10 and fy = 5 it adds 2*5 - 3*10 = -20
    // to mz.
    load(6) += mz + x * fy - y * fx;
    if (two_d) continue;
    const double fz = t.CASE_CONC_LOADS(4, j, c);
    const double my = t.CASE_CONC_LOADS(5, j, c);
    const double mx = t.CASE_CONC_LOADS(6, j, c);
    const double z = t.CASE_CONC_LOADS(9, j, c);
    load(3) += fz;
    load(4) += mx + y * fz - z * fy;
    load(5) += my - x * fz + z * fx;
  }
  for (int k = 1; k <= 6; ++k) load(k) *= t.CASE_SCALE_FACTOR(c);
}

void COMB_LOAD_AT_ORIGIN(int k, CapVector& load) {
  load.clear();
  const LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  CapVector part;
  for (int i = 1; i <= t.COMBO_NUM_CASES(k); ++i) {
    const int c = t.COMBO_CASE(i, k);
    // The reader refuses a component case that does not exist; keep within the table anyway.
    if (c < 1 || c > LOAD_CASE_TABLE.NUM_LOAD_CASES) continue;
    // The part already carries the case's own scale factor, so a scale of 2 and a component factor
    // of 1.5 give 3 times the stored loads.
    CASE_LOAD_AT_ORIGIN(c, part);
    const double a = t.COMBO_FACTOR(i, k);
    for (int j = 1; j <= 6; ++j) load(j) += a * part(j);
  }
}

void BUILD_SPECIFIED_3D(int c, CapVector& origin_load, CapVector& point_loads, CapVector& displacements,
                        PointCoords& coords, CapFlags& flags) {
  clear_specified(origin_load, point_loads, displacements, coords, flags);
  const CasePointValues& point = LOAD_CASE_TABLE.CASE_POINT_SPEC(c);
  for (int i = 1; i <= CAP_FREEDOMS; ++i) {
    // Slot 3 goes to freedom 6 and slot 4 to freedom 3; the flag is read by slot but stored by
    // freedom.
    const int d = kFreedomOfSlot[i];
    specified_pair(point, i, displacements(d), point_loads(d));
    flags(d) = point.DOF_FLAG(i);
  }
  for (int i = 1; i <= 3; ++i) coords(i) = point.COORDS(i);
  const double x = coords(1), y = coords(2), z = coords(3);
  const double fx = point_loads(1), fy = point_loads(2), fz = point_loads(3);
  // Loads of freedoms with flag 0 were zeroed above, so they add neither force nor moment here.
  origin_load(1) = fx;
  origin_load(2) = fy;
  origin_load(3) = fz;
  origin_load(4) = point_loads(4) + y * fz - z * fy;
  origin_load(5) = point_loads(5) + z * fx - x * fz;
  origin_load(6) = point_loads(6) + x * fy - y * fx;
}

void BUILD_SPECIFIED_VALUES(int c, CapVector& origin_load, CapVector& point_loads, CapVector& displacements,
                            PointCoords& coords, CapFlags& flags) {
  clear_specified(origin_load, point_loads, displacements, coords, flags);
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  if (t.POINT_CASE_FLAG(c) != 1) return;
  if (two_dimensional()) {
    const CasePointValues& point = t.CASE_POINT_SPEC(c);
    // Slots 1, 2, 3 hold the vertical, horizontal and rotational freedoms.
    for (int i = 1; i <= 3; ++i) {
      const int d = kFreedomOfSlot[i];
      // The displacement is stored by freedom but the load by slot, so the rotational slot's
      // moment is in point_loads(3), where the origin moment below reads it.
      specified_pair(point, i, displacements(d), point_loads(i));
      flags(d) = point.DOF_FLAG(i);
    }
    coords(1) = point.COORDS(1);
    coords(2) = point.COORDS(2);
    origin_load(1) = point_loads(1);
    origin_load(2) = point_loads(2);
    origin_load(6) = point_loads(3) + coords(1) * point_loads(2) - coords(2) * point_loads(1);
  } else {
    BUILD_SPECIFIED_3D(c, origin_load, point_loads, displacements, coords, flags);
  }
  // Scaling last covers both branches once; coordinates and flags stay unscaled.
  const double scale = t.CASE_SCALE_FACTOR(c);
  for (int k = 1; k <= 6; ++k) {
    origin_load(k) *= scale;
    point_loads(k) *= scale;
    displacements(k) *= scale;
  }
}

void ADD_PILE_LOAD_RESULTANT(CapVector& load) {
  // Set ahead of the early return, so it takes effect even when there is no load to add.
  RUN_CONSTANTS.PI_VALUE = PI;
  const PileGroupTable& t = PILE_GROUP_TABLE;
  if (CURRENT_LOAD_STATE.DIST_LOAD_FLAG == 0 || t.NPILES < 1) return;
  const bool two_d = two_dimensional();
  for (int g = 1; g <= t.NPILES; ++g) {
    const double r = DIST_LOAD_NODES.DL_RESULTANT(g);
    const double x = t.GROUP_X(g), y = t.GROUP_Y(g), z = t.GROUP_Z(g);
    if (two_d) {
      // The pile axis in the X-Y plane, batter measured from the vertical.
      const double phi = PI / 2.0 - t.GROUP_BATTER_ANGLE(g);
      // As phi is the complement of the batter, a vertical pile puts all of r into fx; a batter of
      // 30 degrees gives fx = 0.866 r and fy = 0.5 r.
      const double fx = r * std::sin(phi);
      const double fy = r * std::cos(phi);
      load(1) += fx;
      load(2) += fy;
      load(6) += x * fy - y * fx;
    } else {
      const double beta = t.GROUP_BETA(g), alpha = t.GROUP_ALPHA(g);
      // Beta is the axis's angle from the Y-Z plane, so 90 degrees is vertical; alpha turns the
      // horizontal part from Y towards Z.
      const double fx = r * std::sin(beta);
      const double fy = r * std::cos(beta) * std::cos(alpha);
      const double fz = r * std::cos(beta) * std::sin(alpha);
      load(1) += fx;
      load(2) += fy;
      load(3) += fz;
      load(4) += y * fz - z * fy;
      load(5) += z * fx - x * fz;
      load(6) += x * fy - y * fx;
    }
  }
}

}  // namespace torva
