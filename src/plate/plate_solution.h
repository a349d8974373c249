// The load stepping of the plate analysis: load steps from TINI to TEND, each
// solved by full Newton iterations (element tangents and residuals with the
// springs at the current displacement, the loads at the step's load factor,
// the frontal solver, a test on the displacement and rotation norms); a step
// that does not converge is retried from the last converged level with half
// the increment, down to the minimum increment.
#pragma once

#include <string>

#include "plate/plate_model.h"
#include "plate/plate_state.h"

namespace torva::plate {

// The fixed tolerance of the convergence test, and the bound below which a
// norm counts as zero (both single-precision values).
double plate_tolerance();
double plate_zero_norm();

// Runs the load stepping on a prepared model (prepare_plate_model) with the
// state sized for it; `reports` writes the results of every converged step
// on the plate units. On return state.steps_converged and
// state.converged_level say how far it went. A failure sets the status (an
// element or pile spring failure, a zero pivot, STATUS_PLATE_MIN_INCREMENT
// when the increment fell below the minimum before the full load) and `detail`.
void solve_plate_steps(const PlateModel& m, PlateState& s, PileSpringHook* hook, bool reports, int& status,
                       std::string& detail);

}  // namespace torva::plate
