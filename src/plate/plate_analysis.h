// The one entry of the plate program: the plate finite-element analysis of a
// flexible pile cap, self-contained (its own names file, model file, output
// files and tables, cleared at every entry). Nothing else in the engine
// reaches into src/plate/.
#pragma once

#include <string>

#include "plate/plate_state.h"

namespace torva::plate {

// Runs the plate analysis named by the names file `names_file` (five lines:
// line 1 not used, 2 the plate model file, 3 the echo file, 4 the step file,
// 5 the log file; the first 128 characters of each, trailing blanks removed;
// the trace goes to the log file's name with ".trace" added). The pile
// points act through `hook` (their springs, in pile-head axes); a model with
// pile points and no hook is refused. Returns the status (0 when every load
// step up to the full load converged) and leaves a detail for any other; the
// status, its message and the detail are also written on the log file. Every
// file it writes is closed on return, and a failed write returns status 106.
int RUN_CAP_PLATE_ANALYSIS(const std::string& names_file, PileSpringHook* hook, std::string& detail);

}  // namespace torva::plate
