// The force-displacement tables of the passes of a stiffness estimation.
#pragma once

namespace torva {

// Called after every pass that was not skipped. With mode 2 it closes the
// degree-of-freedom work file (open_flag 0), reads it back, writes the table
// of freedom `pass_dof` and closes the file again (open_flag 0); with mode 0
// it does nothing. A work file that cannot be read back sets the status
// (read_scratch_records) and no table is written.
void WRITE_FORCE_DISP_TABLES(int mode, int pass_dof, int points, int analysis_type, int ndof, int& open_flag,
                             int& status);

}  // namespace torva
