#include "stiffness/force_disp_tables.h"

namespace torva {

// Not built yet: no table is written and the work file is left as it is.
void WRITE_FORCE_DISP_TABLES(int /*mode*/, int /*pass_dof*/, int /*points*/, int /*analysis_type*/, int /*ndof*/,
                             int& /*open_flag*/) {}

}  // namespace torva
