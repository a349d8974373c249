// The two files through which a host follows and steers a run while it goes on.
//
// Status file: reopened for every progress message and left holding only the
// latest one. Stop-request file: the host writes 1 into it to ask the engine to
// stop; the engine reads it at fixed points and never writes it.
#pragma once

#include <string>
#include <vector>

namespace torva {

// Replaces the status file's content by these records. Any failure is silent:
// the run goes on whatever happens to the status file.
void WRITE_STATUS_MESSAGE(const std::vector<std::string>& records);

// True when the stop-request file holds exactly the integer 1. A missing file
// is created empty; an empty, unreadable or other-valued file lets the run go on.
bool STOP_REQUESTED();

}  // namespace torva
