/*
 * Records one pile evaluation's results and keeps running low and high envelopes beside them. Head
 * values and, when envelopes are wanted, profile values pass through one storing rule, so the
 * three records stay in step. The envelope count must be set before the first store of an
 * analysis, because it decides whether old envelopes are dropped or widened. The nodal springs go
 * the other way, from stored state into a solver's vector.
 */
#include "lateral/pile_results.h"

#include <algorithm>

#include "model/pile_tables.h"

namespace torva {

namespace {

// The storing rule of every entry: the analysis takes the value, the envelopes
// start from it in the first analysis of a series and widen afterwards.
void store_entry(double& current, double& low, double& high, double v) {
  // Whatever the envelopes held before is discarded here, so they need no clearing between series.
  if (ENVELOPE_CONTROL.ENVELOPE_COUNT == 1) {
    low = v;
    high = v;
  }
  // Signed comparison: 3 in the first analysis and then -5 leave high at 3 and low at -5.
  high = std::max(high, v);
  low = std::min(low, v);
  current = v;
}

void store_top(int p, bool global, int k, double v) {
  // The same selector runs on all three records, so an entry and its envelopes share one index.
  auto entry = [&](ResultRecord& r) -> double& { return global ? r.TOP_GLOBAL(p, k) : r.TOP_LOCAL(p, k); };
  store_entry(entry(PILE_RESULTS), entry(ENVELOPE_MIN), entry(ENVELOPE_MAX), v);
}

}  // namespace

void STORE_HEAD_RESULTS_2D(int p, double xc, double yc, double theta_global, double axial_disp, double lateral_disp,
                           double theta_local, double g1, double g2, double moment_global, double axial_force,
                           double shear, double moment_local, double head_stress) {
  // Position in the list fixes the entry number: element k - 1 goes to entry k.
  const double global[] = {xc, yc, theta_global, g1, g2, moment_global, head_stress};
  const double local[] = {axial_disp, lateral_disp, theta_local, axial_force, shear, moment_local, head_stress};
  for (int k = 1; k <= 7; ++k) {
    store_top(p, true, k, global[k - 1]);
    store_top(p, false, k, local[k - 1]);
  }
}

void STORE_HEAD_RESULTS_3D(int p, double head_stress, const HeadSix& disp_global, const HeadSix& disp_local,
                           const HeadSix& force_global, const HeadSix& force_local) {
  for (int k = 1; k <= 6; ++k) {
    store_top(p, true, k, disp_global(k));
    store_top(p, false, k, disp_local(k));
    store_top(p, true, k + 6, force_global(k));
    store_top(p, false, k + 6, force_local(k));
  }
  store_top(p, true, 13, head_stress);
  store_top(p, false, 13, head_stress);
}

void STORE_NODE_RESULTS(int p, int m, int /*analysis_type*/, double /*h*/, const PileProfiles& profiles) {
  // Without along-pile envelopes only the current values change; both envelope records keep what
  // they held.
  if (ENVELOPE_CONTROL.ALONG_PILE_ENVELOPES == 0) {
    for (int c = 1; c <= PROFILE_COLUMNS; ++c)
      for (int i = 4; i <= m; ++i) PILE_RESULTS.ALONG_PILE(p, i, c) = profiles(i, c);
    return;
  }
  for (int c = 1; c <= PROFILE_COLUMNS; ++c)
    for (int i = 4; i <= m; ++i)
      store_entry(PILE_RESULTS.ALONG_PILE(p, i, c), ENVELOPE_MIN.ALONG_PILE(p, i, c), ENVELOPE_MAX.ALONG_PILE(p, i, c),
                  profiles(i, c));
}

void NODE_EQV_STIFFNESS(int p, SolverVector& springs) {
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(p));
  // Indexed by node number, without the shift of three used by the grid arrays; entries past n + 1
  // are left alone.
  for (int j = 1; j <= n + 1; ++j) springs(j) = EQV_STIFFNESS_STORED.SPRING(j, p);
}

}  // namespace torva
