#include "stiffness/cap_stiffness_report.h"

namespace torva {

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: no report is written.
void WRITE_CAP_STIFFNESS(int /*report_switch*/, int /*report_arg*/, int /*n*/, int /*ndof*/, int /*rows*/,
                         const FArray<double, MAX_STIFFNESS_LEVELS>& /*levels*/) {}

}  // namespace torva
