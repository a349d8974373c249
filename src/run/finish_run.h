#pragma once

namespace torva {

// The end-of-run report: the message of the final status and the execution
// time in the run-time log, the stop message in the results and summary files,
// the load-case summary copied into the summary file, and every unit closed.
// Runs whatever the status holds. It changes the status only when a write,
// flush or close of a report or work file failed, during the run or its own
// writes: the status becomes STATUS_FILE_NOT_WRITTEN (CHECK_FILE_WRITES).
void FINISH_RUN(int& status);

// The execution time of the whole run and the processor counts, on the run-time log.
void WRITE_EXECUTION_TIME();

// The timing block of the analysis just finished (its duration in TIME_START).
void WRITE_TIMING_REPORT();

}  // namespace torva
