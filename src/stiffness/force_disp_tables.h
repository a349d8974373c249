// The force-displacement tables of the passes of a stiffness estimation.
#pragma once

#include <string>

namespace torva {

// Called after every pass that was not skipped. With mode 2 it closes the
// degree-of-freedom work file (open_flag 0), reads it back, writes the table
// of freedom `pass_dof` and closes the file again (open_flag 0); with mode 0
// it does nothing. False, with the file and what was wrong in `failure` and
// no table written, when the work file cannot be read back.
bool WRITE_FORCE_DISP_TABLES(int mode, int pass_dof, int points, int analysis_type, int ndof, int& open_flag,
                             std::string& failure);

}  // namespace torva
