/*
 * Turns the ground depth and cap-level soil reaction stored per pile group into one force and
 * moment opposing the cap's horizontal movement, and differentiates that force for the tangent.
 * CAP_PASSIVE_RESISTANCE sums the pile reactions before passive_force_3d reads the stored values,
 * so that order must stay. The means and the movement are left in SOLUTION_CONTROL, where the next
 * evaluation, difference steps included, overwrites them.
 */
#include "group/cap_passive.h"

#include <algorithm>
#include <cmath>

#include "core/unit_table.h"
#include "group/cap_convergence.h"
#include "group/cap_stiffness.h"
#include "group/pile_reactions.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/solution_control.h"
#include "soil/py_state.h"

namespace torva {

PassiveResultant passive_resultant(bool store_means) {
  const int n = PILE_GROUP_TABLE.NPILES;
  double g = 0.0;
  double p = 0.0;
  for (int i = 1; i <= n; ++i) {
    g += PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(i);
    p += PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(i);
  }
  if (n > 0) {
    g /= n;
    p /= n;
  }
  if (store_means) {
    SOLUTION_CONTROL.CAP_GROUND_MEAN = g;
    SOLUTION_CONTROL.CAP_PRESSURE_MEAN = p;
  }
  PassiveResultant r;
  r.lever_x = n > 0 ? GROUP_HEAD_COORDS.GROUP_HEAD_X(n) : 0.0;
  // The ground must lie more than 1.0E-6 above the pile heads; written as a negation, the test
  // also returns early for a NaN mean.
  if (!(g < -sp(1.0e-6f))) return r;
  const double embedded = std::fabs(g);
  const double t = PILE_CAP_DATA.CAP_THICKNESS;
  r.height = embedded;
  if (embedded > t) {
    r.height = t;
    // Similar triangles: 5 embedded, thickness 2 and p = 100 give (5 - 2) * 100 / 5 = 60.
    r.top_pressure = (embedded - t) * p / embedded;
  }
  r.head_pressure = p;
  const double h = r.height;
  const double f = r.top_pressure;
  r.force = (p + f) * 0.5 * h;
  // Rectangle f h acts at h/2 and triangle (p - f) h/2 at h/3, each less lever_x. With h = 2, f =
  // 60, p = 100 and lever_x = 0 the force is 160 and the moment about 146.7.
  r.moment = ((h * 0.5 - r.lever_x) * f + (p - f) * 0.5 * (h / 3.0 - r.lever_x)) * h;
  return r;
}

double passive_share(double moved) {
  const double ramp = SOLUTION_CONTROL.PASSIVE_RAMP;
  return ramp > 0.0 && moved < ramp ? moved / ramp : 1.0;
}

bool passive_sense_may_jump(const double* moved, const double* evaluated, int n, double step) {
  if (SOLUTION_CONTROL.PASSIVE_RAMP > 0.0) return false;
  double along = 0.0, size_moved = 0.0, size_evaluated = 0.0;
  for (int i = 0; i < n; ++i) {
    along += moved[i] * evaluated[i];
    size_moved += moved[i] * moved[i];
    size_evaluated += evaluated[i] * evaluated[i];
  }
  // Perpendicular movements count as a possible jump too, since their product is 0.
  return !(along > 0.0) || std::sqrt(std::min(size_moved, size_evaluated)) <= step;
}

bool passive_balance_holds(const double* load, const double* reaction, int n, double lever) {
  double r[6] = {};
  for (int i = 0; i < n && i < 6; ++i) r[i] = load[i] - reaction[i];
  return residual_norm(r, n, lever) <= PASSIVE_BALANCE * residual_norm(load, n, lever);
}

void write_passive_jump_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','THE PASSIVE FORCE ON THE CAP CHANGES ITS SENSE WITH THE LAST INCREMENT',"
                   "' AND DOES NOT',/,5X,12X,'BALANCE THE LOAD THERE: THE STEP FAILS')",
                   {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void passive_force_3d(Vec6& f, const Vec6& d) {
  const PassiveResultant r = passive_resultant(true);
  SOLUTION_CONTROL.CAP_HOR_MOVEMENT = std::sqrt(d(2) * d(2) + d(3) * d(3));
  f.clear();
  const double s = std::fabs(d(2)) + std::fabs(d(3));
  // Must precede the division by s; the means and CAP_HOR_MOVEMENT are already updated.
  if (s <= sp(1.0e-14f)) return;
  // Movements of 3 in Y and 4 in Z give shares 3/7 and 4/7.
  const double ratio = std::fabs(d(2)) / s;
  const double sense_y = d(2) >= 0.0 ? -1.0 : 1.0;
  const double sense_z = d(3) >= 0.0 ? -1.0 : 1.0;
  const double share = passive_share(SOLUTION_CONTROL.CAP_HOR_MOVEMENT);
  f(2) = r.force * ratio * sense_y * share;
  f(3) = r.force * (1.0 - ratio) * sense_z * share;
  f(5) = (1.0 - ratio) * r.moment * sense_z * share;
  f(6) = -(r.moment * ratio) * sense_y * share;
}

double passive_position_3d(const Vec6& f) {
  // Ratio, share and sense cancel, so both quotients give -moment / force.
  if (std::fabs(f(2)) > 0.0) return f(6) / f(2);
  if (std::fabs(f(3)) > 0.0) return -(f(5) / f(3));
  const int n = PILE_GROUP_TABLE.NPILES;
  return n > 0 ? PILE_GROUP_TABLE.GROUP_X(n) : 0.0;
}

void CAP_PASSIVE_RESISTANCE(Vec6& f, const Vec6& d, int& status) {
  Vec6 scratch;
  // Called for the values it stores; the summed forces are discarded.
  SUM_PILE_REACTIONS_3D(scratch, d, status);
  passive_force_3d(f, d);
}

void cap_force_tangent(Mat6& k, const Vec6& d, double translation_step, double rotation_step, CapForceAt force,
                       int& status) {
  Vec6 at = d;
  Vec6 plus[7], minus[7];
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (int j = 1; j <= 6; ++j) {
      const double h = j <= 3 ? translation_step : rotation_step;
      at(j) = sweep == 0 ? d(j) + h : d(j) - h;
      force(sweep == 0 ? plus[j] : minus[j], at, status);
      // Copying d back, rather than undoing h, leaves no rounding residue for the next column.
      at(j) = d(j);
    }
  }
  for (int j = 1; j <= 6; ++j) {
    const double h = j <= 3 ? translation_step : rotation_step;
    for (int i = 1; i <= 6; ++i) k(i, j) = ((plus[j](i) - minus[j](i)) / h) * 0.5;
  }
}

void CAP_PASSIVE_STIFFNESS(Mat6& k, const Vec6& d, int& status) {
  // Afterwards the stored means belong to the last step, d with its sixth component lowered.
  cap_force_tangent(k, d, cap_translation_step(), cap_rotation_step(), CAP_PASSIVE_RESISTANCE, status);
}

}  // namespace torva
