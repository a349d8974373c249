// The lines every report of a run opens with: the banner with the version
// text, the version note of the run-time log, the list of the run's files, and
// the date block.
#pragma once

namespace torva {

// Banner to the summary file; version note to the run-time log (flushed); then
// banner and file list to the results, results-plot and echo files, in that order.
void WRITE_REPORT_BANNERS();

// The date block (the local date and time, read once) to the run-time log,
// results-plot, results, summary and echo files, in that order.
void WRITE_TIME_AND_DATE();

}  // namespace torva
