#include "stiffness/cap_stiffness_report.h"

namespace torva {

// Not built yet: no report is written.
void WRITE_CAP_STIFFNESS(int /*report_switch*/, int /*report_arg*/, int /*n*/, int /*ndof*/, int /*rows*/,
                         const FArray<double, MAX_STIFFNESS_LEVELS>& /*levels*/) {}

}  // namespace torva
