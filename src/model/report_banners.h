// The lines every report of a run opens with: the banner with the version
// text, the version note of the run-time log, the list of the run's files, and
// the date block.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// Banner to the summary file; version note to the run-time log (flushed); then
// banner and file list to the results, results-plot and echo files, in that order.
void WRITE_REPORT_BANNERS();

// The date block (the local date and time, read once) to the run-time log,
// results-plot, results, summary and echo files, in that order. A month
// outside 1..12 leaves out the date line.
void WRITE_TIME_AND_DATE();

// A file name in the four parts the file list prints.
struct FileNameParts {
  std::string drive;      // a drive letter and its colon ("C:"), or empty
  std::string folder;     // up to and including the last '/' or '\', or empty
  std::string name;       // the file name without its extension
  std::string extension;  // from the last dot of the file name, the dot included, or empty
};

// Splits a name into its parts; joined in order they give the name back. A
// drive is recognised only as a letter and a colon at the start. No part is
// cut to a field width: a long extension stays whole.
FileNameParts split_file_name(std::string_view name);

}  // namespace torva
