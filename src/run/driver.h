#pragma once

#include <cstdint>

namespace torva {

// One whole run: names file and files, input, units, echo and tables, the main
// loop, and the end-of-run report, which runs whatever the status holds.
void RUN_ANALYSIS(int& status);

// The entry's body: refuses any request code but the agreed one (returns 1,
// touching nothing), otherwise runs the analysis and returns its status. Never
// throws; one run at a time per process.
int32_t itorva_entry(int32_t request_code) noexcept;

// Resets every table and state word of the engine, as at the start of a run.
void CLEAR_RUN_TABLES();

}  // namespace torva
