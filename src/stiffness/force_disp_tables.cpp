#include "stiffness/force_disp_tables.h"

namespace torva {

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: no table is written and the work file is left as it is.
void WRITE_FORCE_DISP_TABLES(int /*mode*/, int /*pass_dof*/, int /*points*/, int /*analysis_type*/, int /*ndof*/,
                             int& /*open_flag*/) {}

}  // namespace torva
