#pragma once

namespace torva {

// The end-of-run report: the message of the final status and the execution
// time in the run-time log, the stop message in the results and summary files,
// the load-case summary copied into the summary file, and every unit closed.
// Runs whatever the status holds, and never changes it.
void FINISH_RUN(const int& status);

// The execution time of the whole run and the processor counts, on the run-time log.
void WRITE_EXECUTION_TIME();

// The timing block of the analysis just finished (its duration in TIME_START).
void WRITE_TIMING_REPORT();

}  // namespace torva
