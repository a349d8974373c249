#include "model/distributed_loads.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "model/pile_tables.h"

namespace torva {

namespace {

// Distances this close to an end point of a set take its value (single precision).
constexpr double kSetTolerance = sp(1.0e-8f);

bool set_exists(int set) { return set >= 1 && set <= DIST_LOAD_SETS.DIST_SET_COUNT; }

// Only a group that an item reached (DL_FLAG set, which load_group does
// before it writes a node load) holds node loads to clear: clearing the others
// would write zeros over pages that hold nothing (a 2500-group run without
// distributed loads wrote 4 MB of them before each analysis).
void clear_group_loads() {
  DistLoadNodes& n = DIST_LOAD_NODES;
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g) {
    n.DL_RESULTANT(g) = 0.0;
    if (n.DL_FLAG(g) == 0) continue;
    n.DL_FLAG(g) = 0;
    for (int k = 1; k <= DL_NODE_SLOTS; ++k) {
      n.DL_LOAD_Y(g, k) = 0.0;
      n.DL_LOAD_Z(g, k) = 0.0;
    }
  }
}

// The loads of one item of a case on one pile group.
void load_group(const DistLoadItem& item, int g, double f, bool resultant_asked) {
  DistLoadNodes& nodes = DIST_LOAD_NODES;
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const bool two_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 2;
  const int p = t.GROUP_PROP(g);
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(p);
  const double h = PILE_PROPERTY_SETS.PILE_LENGTH(p) / n;
  nodes.DL_FLAG(g) = n + 1;

  double qy_before = 0.0, qz_before = 0.0;
  for (int k = 1; k <= n + 1; ++k) {
    const double d = (k - 1) * h;
    const double qy = DIST_LOAD_AT_DISTANCE(item.SET_Y, d) * item.FACTOR_Y * f;
    const double qz = two_d ? 0.0 : DIST_LOAD_AT_DISTANCE(item.SET_Z, d) * item.FACTOR_Z * f;
    nodes.DL_NODE_DEPTH(g, k) = d;
    if (item.AXIS_FLAG == 0) {
      // Pile axes: the loads act laterally as given.
      nodes.DL_LOAD_Y(g, k) += qy;
      if (!two_d) nodes.DL_LOAD_Z(g, k) += qz;
    } else if (two_d) {
      // Global axes: the horizontal load splits into a part across the pile
      // (applied along it) and a part along its axis (the resultant).
      const double phi = PI / 2.0 - t.GROUP_BATTER_ANGLE(g);
      nodes.DL_LOAD_Y(g, k) += qy * std::sin(phi);
      if (resultant_asked && k >= 2) {
        nodes.DL_RESULTANT(g) += (qy_before + qy) * 0.5 * h * std::cos(phi);
        CURRENT_LOAD_STATE.DIST_LOAD_FLAG = 1;
      }
    } else {
      const double alpha = t.GROUP_ALPHA(g), beta = t.GROUP_BETA(g), theta = t.GROUP_THETA(g);
      const double a = (qy * std::cos(alpha) + qz * std::sin(alpha)) * std::sin(beta);
      const double b = qz * std::cos(alpha) - qy * std::sin(alpha);
      nodes.DL_LOAD_Y(g, k) += a * std::cos(theta) + b * std::sin(theta);
      nodes.DL_LOAD_Z(g, k) += b * std::cos(theta) - a * std::sin(theta);
      if (resultant_asked && k >= 2) {
        nodes.DL_RESULTANT(g) +=
            ((qy_before + qy) * std::cos(alpha) + (qz_before + qz) * std::sin(alpha)) * std::cos(beta) * 0.5 * h;
        CURRENT_LOAD_STATE.DIST_LOAD_FLAG = 1;
      }
    }
    qy_before = qy;
    qz_before = qz;
  }
}

}  // namespace

double DIST_LOAD_AT_DISTANCE(int set, double d) {
  if (!set_exists(set)) return 0.0;
  const DistLoadSets& s = DIST_LOAD_SETS;
  const int m = s.DIST_SET_POINTS(set);
  if (m < 2) return 0.0;
  const double d1 = s.DIST_SET_DEPTH(1, set), dm = s.DIST_SET_DEPTH(m, set);
  if (std::fabs(d - d1) < kSetTolerance) return s.DIST_SET_LOAD(1, set);
  if (std::fabs(d - dm) < kSetTolerance) return s.DIST_SET_LOAD(m, set);
  if (d < d1 || d > dm) return 0.0;
  for (int i = 2; i <= m; ++i) {
    const double di = s.DIST_SET_DEPTH(i, set);
    if (d < di) {
      const double d0 = s.DIST_SET_DEPTH(i - 1, set);
      const double q0 = s.DIST_SET_LOAD(i - 1, set);
      return q0 + (s.DIST_SET_LOAD(i, set) - q0) / (di - d0) * (d - d0);
    }
  }
  return 0.0;
}

void CLEAR_PILE_LOADS() { clear_group_loads(); }

void DISTRIBUTE_PILE_LOADS(int c, double f) {
  RUN_CONSTANTS.PI_VALUE = PI;
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  const int groups = PILE_GROUP_TABLE.NPILES;
  const bool two_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 2;
  const bool resultant_asked = t.CASE_DIST_AXIAL_AT_HEAD(c) == 1;
  for (int i = 1; i <= t.CASE_NUM_DIST(c); ++i) {
    const DistLoadItem& item = t.CASE_DIST_ITEMS(i, c);
    const int g1 = item.INI_PILE;
    const int g2 = item.END_PILE == 0 ? g1 : item.END_PILE;
    const int lo = std::min(g1, g2), hi = std::max(g1, g2);
    int step = item.INC_PILE;
    if (step == 0) step = hi > lo ? hi - lo : 1;
    // The reader refuses these; an item that would reach outside the pile
    // groups or the sets is skipped all the same.
    if (hi > groups) continue;
    if (item.SET_Y > DIST_LOAD_SETS.DIST_SET_COUNT) continue;
    if (!two_d && item.SET_Z > DIST_LOAD_SETS.DIST_SET_COUNT) continue;
    // The groups lo, lo + step, ... while at most hi and at least 1: a step
    // below 0 counts down from lo, which never passes hi. The next group is
    // counted down from `hi` (a step as large as the integers hold cannot
    // overflow past it), and one below 0 from a group of at least 1 cannot
    // overflow below the integers.
    for (int g = lo; g >= 1; g += step) {
      load_group(item, g, f, resultant_asked);
      if (hi - g < step) break;
    }
  }
}

void BUILD_CASE_PILE_LOADS(int c) {
  CURRENT_LOAD_STATE.DIST_LOAD_FLAG = 0;
  clear_group_loads();
  DISTRIBUTE_PILE_LOADS(c, LOAD_CASE_TABLE.CASE_SCALE_FACTOR(c));
}

void BUILD_COMB_PILE_LOADS(int k) {
  CURRENT_LOAD_STATE.DIST_LOAD_FLAG = 0;
  clear_group_loads();
  const LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  for (int i = 1; i <= t.COMBO_NUM_CASES(k); ++i) {
    const int c = t.COMBO_CASE(i, k);
    if (c < 1 || c > LOAD_CASE_TABLE.NUM_LOAD_CASES) continue;
    DISTRIBUTE_PILE_LOADS(c, LOAD_CASE_TABLE.CASE_SCALE_FACTOR(c) * t.COMBO_FACTOR(i, k));
  }
}

}  // namespace torva
