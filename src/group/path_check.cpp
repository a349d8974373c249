/*
 * Writes the notes on a refused step and on an unsettled check to the run-time log, flushing each
 * at once.
 */
#include "group/path_check.h"

#include "core/unit_table.h"
#include "model/files.h"

namespace torva {

void write_off_path_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE STEP IS NOT REACHED IN SMALLER STEPS FROM THE LAST CONVERGED STATE: ',"
                   "'IT IS TAKEN AS FAILED')",
                   {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

// The outermost check calls this after its capture has closed; written inside it, the note would
// be dropped with the halves' output.
void write_path_check_cap_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE CHECK OF THE STEP IN SMALLER STEPS STOPPED AFTER',I4,"
                   "' STEPS: THE STEP STANDS')",
                   {PATH_CHECK_STEPS});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

}  // namespace torva
