// State words of the group solution that the pile evaluations read or set.
//
// The pile evaluations run on many threads at once. The words they set are
// atomic and only ever raised with a fixed precedence (group_status_rank), so
// the outcome does not depend on which thread writes first.
#pragma once

#include <atomic>

namespace torva {

// Load steps a solution tries at most (converged and failed together), and
// halvings of the increment at most: beyond these the stepping ends as if the
// increment had fallen below the minimum. The input checks refuse a load
// increment whose steps alone would pass the first cap.
constexpr int MAX_LOAD_STEP_ATTEMPTS = 100000;
constexpr int MAX_STEP_HALVINGS = 60;

struct SolutionControl {
  // 0 fine, 1 a pile solution did not close, 2 singular cap stiffness, 3 pile
  // failure warnings, 4 axial iteration not converged.
  std::atomic<int> GROUP_STATUS{0};
  // Failure counters of the axial and torsional head forces.
  std::atomic<int> BEARING_FAILURES{0};
  std::atomic<int> PULLOUT_FAILURES{0};
  std::atomic<int> TORSION_FAILURES{0};
  // 1: warnings of the pile evaluations go to the warnings work file.
  int WARNING_FILE_SWITCH = 0;
  // The load factor of the current load step.
  double TCUR = 0.0;
  // Magnitude of the cap's horizontal movement at the current iteration.
  double CAP_HOR_MOVEMENT = 0.0;
  // Embedded 2-D cap: the mean over the pile groups of the ground depth below
  // the pile heads and of the soil reaction at cap level, at the current iteration.
  double CAP_GROUND_MEAN = 0.0;
  double CAP_PRESSURE_MEAN = 0.0;
  // The factor on the tolerances of the pile solutions (the deflection
  // tolerance of the laterally loaded piles and the settlement match of the
  // axial load transfer): 1 as the case gives them; below 1 while a cap
  // iteration that could not converge on the pile solutions' round-off is
  // retried with the piles solved finer (group/step_retry.h).
  double TOLERANCE_FACTOR = 1.0;
  // In the same retry: the horizontal movement of an embedded cap over which
  // the passive force on it builds up from zero (0: at once, its full value
  // for any movement, whose sense alone it takes).
  double PASSIVE_RAMP = 0.0;
  // In the same retry: the settlement match of the axial load transfer that
  // the iteration from the load-transfer table does not reach is searched for
  // on a bracket of the pile's own walk (axial/axial_load_transfer.h).
  bool SETTLEMENT_SEARCH = false;

  // The precedence of the GROUP_STATUS codes, strongest first: a pile that
  // did not close (1) fails the step whatever else happened, then a singular
  // tangent (2), pile failure warnings (3) and an axial iteration that did not
  // converge (4), which only adds a warning to a solution that stands.
  static constexpr int group_status_rank(int code) {
    switch (code) {
      case 1: return 4;
      case 2: return 3;
      case 3: return 2;
      case 4: return 1;
      default: return 0;
    }
  }
  // Raises GROUP_STATUS to `code` unless a code of higher precedence is already there.
  void raise_group_status(int code) {
    int seen = GROUP_STATUS.load();
    while (group_status_rank(seen) < group_status_rank(code) && !GROUP_STATUS.compare_exchange_weak(seen, code)) {
    }
  }
  void clear() {
    GROUP_STATUS = 0;
    BEARING_FAILURES = 0;
    PULLOUT_FAILURES = 0;
    TORSION_FAILURES = 0;
    WARNING_FILE_SWITCH = 0;
    TCUR = 0.0;
    CAP_HOR_MOVEMENT = 0.0;
    CAP_GROUND_MEAN = 0.0;
    CAP_PRESSURE_MEAN = 0.0;
    TOLERANCE_FACTOR = 1.0;
    PASSIVE_RAMP = 0.0;
    SETTLEMENT_SEARCH = false;
  }
};
inline SolutionControl SOLUTION_CONTROL;

}  // namespace torva
