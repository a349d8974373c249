// The axial load transfer of a pile during the solution.
#include "axial/axial_load_transfer.h"

#include <cmath>

#include "axial/load_transfer_table.h"
#include "core/pile_messages.h"
#include "model/solution_control.h"
#include "model/files.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// The segments of the pile: the middle of increment j (j = 1 at the tip) at
// depth z_mid(j) for the side friction and at distance s_mid(j) from the
// head for EA.
struct PileSegments {
  int n = 0;
  double h = 0.0;     // increment length along the pile
  double side = 0.0;  // side area of one increment
  FArray<double, MAX_PILE_INCREMENTS> z_mid;
  FArray<double, MAX_PILE_INCREMENTS> s_mid;
};

void place_segments(int group, int set, double diameter, PileSegments& p) {
  const double length = PILE_PROPERTY_SETS.PILE_LENGTH(set);
  p.n = PILE_PROPERTY_SETS.NUM_INCREMENTS(set);
  p.h = length / p.n;
  p.side = sp(3.1416f) * diameter * p.h;
  const double l_v = vertical_pile_length(set, group);
  const double dz = l_v / p.n;
  double z_m = GROUP_HEAD_COORDS.GROUP_HEAD_X(group) + l_v - dz / 2.0;
  double s_m = length - p.h / 2.0;
  for (int j = 1; j <= p.n; ++j) {
    p.z_mid(j) = z_m;
    p.s_mid(j) = s_m;
    z_m -= dz;
    s_m -= p.h;
  }
}

// One walk from the tip to the head at tip movement magnitude k; the
// profiles get the movement and force at the bottom of every increment and
// at the head, negated when `negate`. Returns the head movement (signed).
double transfer_pass(const PileSegments& p, const AxialTransferCurves& w, double k, bool negate,
                     SolverVector& movement, SolverVector& force, int& unsettled) {
  const double sign = negate ? -1.0 : 1.0;
  const WalkResult r = walk_pile(
      p.n, p.h, qw_force_at(w.tip, k), k,
      [&](int j, double mid) { return side_friction_at(w.tz, p.z_mid(j), mid) * p.side; },
      [&](int j) { return stiffness_at(w.ea, p.s_mid(j)); },
      [&](int j, double f, double u) {
        movement(5 + p.n - j) = sign * u;
        force(5 + p.n - j) = sign * f;
      },
      sp(1.0e-4f) * SOLUTION_CONTROL.TOLERANCE_FACTOR);
  movement(4) = sign * r.head_movement;
  force(4) = sign * r.head_force;
  unsettled += r.unsettled;
  return sign * r.head_movement;
}

// The search for the settlement match d on a bracket of the walk itself,
// from the tip movement `from` where the iteration from the table ended
// (SETTLEMENT_SEARCH_TRIES); true when matched within `tight` (or `loose`
// after 10 of its tip movements), the profiles then those of the match.
// `tried` and `unsettled` count its tip movements and its segments that did
// not settle. A walk whose head movement jumps across d within the
// resolution of its mid-segment trials has no match: the bracket closes on
// the jump, and the search ends there.
bool search_settlement(const PileSegments& p, const AxialTransferCurves& w, double d, double from, double tight,
                       double loose, SolverVector& movement, SolverVector& force, int& tried, int& unsettled) {
  const bool negate = d < 0.0;
  const double sigma = negate ? -1.0 : 1.0;
  const double target = std::fabs(d);
  // The head movement beyond d (positive) or short of it, in the sense of d.
  const auto gap = [&](double k) {
    ++tried;
    return sigma * transfer_pass(p, w, k, negate, movement, force, unsettled) - target;
  };
  double lo = 0.0, g_lo = -target;
  double hi = std::fabs(from) > 0.0 ? std::fabs(from) : sp(1.0e-6f);
  double g_hi = gap(hi);
  for (int n = 1; n <= SETTLEMENT_SEARCH_DOUBLINGS && g_hi < 0.0; ++n) {
    lo = hi;
    g_lo = g_hi;
    hi *= 2.0;
    g_hi = gap(hi);
  }
  if (!(g_hi >= 0.0) || !(g_lo < 0.0)) return false;
  int kept = 0;  // the end the last tries kept: -1 the lower, 1 the upper
  for (int n = 1; n <= SETTLEMENT_SEARCH_TRIES; ++n) {
    double k = (lo * g_hi - hi * g_lo) / (g_hi - g_lo);
    if (!(k > lo && k < hi)) k = 0.5 * (lo + hi);
    if (!(k > lo && k < hi)) return false;  // the bracket has closed on a jump of the walk
    const double g = gap(k);
    const double rel = std::fabs(g) / target;
    if (rel <= tight || (n > 10 && rel <= loose)) return true;
    if (g > 0.0) {
      hi = k;
      g_hi = g;
      if (kept == -1) g_lo *= 0.5;
      kept = -1;
    } else {
      lo = k;
      g_lo = g;
      if (kept == 1) g_hi *= 0.5;
      kept = 1;
    }
  }
  return false;
}

void write_warning(const char* text, int count, int group) {
  for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
    PILE_MESSAGES.write(unit, "(/,5X,'** WARNING **  ',A,I6,2X,'PILE GROUP',I5)", {text, count, group});
  }
}

}  // namespace

void BUILD_TZ_CURVES(int group, int set, double /*d*/, int& status, AxialTransferCurves& w) {
  build_stiffness_list(set, false, w.ea);
  place_depth_points(group, true, w.tz);
  build_depth_point_curves(set, group, PILE_SECTION_TABLE.TOP(set, 1).DIAM, 2, w.tz, status);
}

void BUILD_QW_CURVE(int group, int set, double d, int& status, AxialTransferCurves& w) {
  const int last = PILE_PROPERTY_SETS.NUM_SECTIONS(set);
  const double a_tip = d >= 0.0 ? PILE_SECTION_TABLE.BOTTOM(set, last).AREA : sp(1.0e-4f);
  build_tip_curve(set, group, a_tip, w.tip, status);
}

AxialTransferOutcome SOLVE_AXIAL_TZ(int group, int set, double d, int& status, SolverVector& movement,
                                    SolverVector& force, const AxialTransferCurves& w) {
  AxialTransferOutcome out;
  const int c = -PILE_GROUP_TABLE.GROUP_LS_CURVE(group);
  if (c < 1 || c > MAX_GENERATED_LS_CURVES) {
    // The input echo lets no pile group reach here without a built curve.
    status = STATUS_INTERNAL_ERROR;
    return out;
  }
  PileSegments p;
  place_segments(group, set, PILE_SECTION_TABLE.TOP(set, 1).DIAM, p);

  // The start: the tip movement of the table at the head movement d.
  const LoadTransferTable& t = LOAD_TRANSFER_TABLE;
  const auto T = [&](int j) { return t.HEAD_MOVEMENT(c, j); };
  const auto P = [&](int j) { return t.TIP_MOVEMENT(c, j); };
  constexpr int m = LOAD_TRANSFER_POINTS;
  double u = 0.0;
  double t_lo = 0.0, p_lo = 0.0, t_hi = 0.0, p_hi = 0.0;
  if (d < T(1)) {
    u = P(1);
    out.outside_table = true;
  } else if (d > T(m)) {
    u = P(m);
    out.outside_table = true;
  } else {
    int j = m;
    for (int i = 2; i <= m; ++i) {
      if (T(i) > d) {
        j = i;
        break;
      }
    }
    t_lo = T(j - 1);
    p_lo = P(j - 1);
    t_hi = T(j);
    p_hi = P(j);
    const double span = t_hi - t_lo;
    u = d == T(m) || !(span > 0.0) ? p_hi : p_lo + (d - t_lo) * (p_hi - p_lo) / span;
  }

  const double sigma = d < 0.0 ? -1.0 : 1.0;
  // The settlement match, finer while the cap iteration asks the piles for it.
  const double factor = SOLUTION_CONTROL.TOLERANCE_FACTOR;
  const double tight = sp(1.0e-4f) * factor;
  const double loose = sp(1.0e-3f) * factor;
  for (int k = 0;; ++k) {
    const double mag = std::fabs(u);
    const double du = mag >= sp(1.0e-6f) ? sp(1.0e-6f) : mag / 2.0;
    const bool negate = !(u > 0.0);
    const double y1 = transfer_pass(p, w, mag - du, negate, movement, force, out.unsettled);
    const double y2 = transfer_pass(p, w, mag + du, negate, movement, force, out.unsettled);
    const double y3 = transfer_pass(p, w, mag, negate, movement, force, out.unsettled);
    out.iterations = k + 1;
    const double e = d - y3;
    if (out.outside_table) {
      out.converged = true;
      break;
    }
    if (std::fabs(d) < sp(1.0e-14f)) {
      out.converged = std::fabs(e) <= tight;
    } else {
      const double rel = std::fabs(e / d);
      out.converged = rel <= tight || (k > 10 && rel <= loose);
    }
    if (out.converged) break;
    if (k + 1 > AXIAL_TRANSFER_MAX_ITERATIONS) break;
    // Narrow the bracket, then a Newton step inside it, else false position.
    if (y3 > d) {
      t_hi = y3;
      p_hi = u;
    } else {
      t_lo = y3;
      p_lo = u;
    }
    const double u_f = t_hi != t_lo ? p_lo + (d - t_lo) * (p_hi - p_lo) / (t_hi - t_lo) : u;
    if (y2 != y1) {
      const double u_n = sigma * (mag + e * 2.0 * du / (y2 - y1));
      u = p_lo <= u_n && u_n <= p_hi ? u_n : u_f;
    } else {
      u = u_f;
    }
  }
  if (!out.converged && !out.outside_table && SOLUTION_CONTROL.SETTLEMENT_SEARCH && !(std::fabs(d) < sp(1.0e-14f))) {
    int tried = 0, unsettled = 0;
    if (search_settlement(p, w, d, u, tight, loose, movement, force, tried, unsettled)) {
      out.converged = true;
      out.iterations += tried;
      out.unsettled += unsettled;
    } else {
      // No match: the last pass of the iteration stands, as without the
      // search (its profiles walked again).
      transfer_pass(p, w, std::fabs(u), !(u > 0.0), movement, force, unsettled);
    }
  }
  return out;
}

void axial_force_by_load_transfer(int group, double d, double& force, SolverVector& movement,
                                  SolverVector& force_profile, int& status) {
  const int set = PILE_GROUP_TABLE.GROUP_PROP(group);
  AxialTransferCurves w;
  BUILD_TZ_CURVES(group, set, d, status, w);
  if (status == 0) BUILD_QW_CURVE(group, set, d, status, w);
  if (status != 0) return;  // no curves to solve on: the caller discards the pile
  const AxialTransferOutcome out = SOLVE_AXIAL_TZ(group, set, d, status, movement, force_profile, w);
  if (status != 0) return;

  force = std::fabs(d) < 1.0e-25 ? d : force_profile(4);
  const double factor = PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(group);
  for (int i = 1; i <= SOLVER_GRID_SLOTS; ++i) force_profile(i) *= factor;

  if (!out.converged) SOLUTION_CONTROL.raise_group_status(4);
  if (SOLUTION_CONTROL.WARNING_FILE_SWITCH == 1 || RUN_CONTROL.PASS_KIND != 0) {
    if (!out.converged) write_warning("AXIAL LOAD TRANSFER, SETTLEMENT NOT MATCHED, TIP MOVEMENTS TRIED:",
                                      out.iterations, group);
    if (out.unsettled > 0) {
      write_warning("AXIAL LOAD TRANSFER, UNSETTLED MID-SEGMENT MOVEMENTS:", out.unsettled, group);
    }
  }
}

}  // namespace torva
