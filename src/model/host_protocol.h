// The two files through which a host follows and steers a run while it goes on.
//
// Status file: written over for every progress message and left holding only
// the latest one (a host that reads it during a write may see part of the new
// message, or the new one followed by blanks; the next read shows it whole).
// A status file that is a device (/dev/null) gets each message written in
// order; a pipe or a socket is not written (warned of as below): the engine
// neither waits for its reader nor is ended by a reader gone.
// Stop-request file: the host writes 1 into it to ask the engine to stop; the
// engine reads it at fixed points and never writes it.
//
// Neither file stops the run when it fails, but neither failure is silent: the
// first time the status file cannot be written, or the stop-request file can
// be neither created nor read, the run-time log gets one warning that says so
// and that progress (or the stop request) is not available for this run.
#pragma once

#include <string>
#include <vector>

namespace torva {

// Replaces the status file's content by these records. A failure does not
// stop the run; the first one is warned of in the run-time log.
void WRITE_STATUS_MESSAGE(const std::vector<std::string>& records);

// True when the stop-request file holds exactly the integer 1. A missing file
// is created empty; an empty or other-valued file lets the run go on, and so
// does one that cannot be read (warned of once in the run-time log).
bool STOP_REQUESTED();

// Whether the run has warned of the status file and of the stop-request file.
struct HostProtocolState {
  bool status_file_warned = false;
  bool stop_file_warned = false;
  void clear() { *this = HostProtocolState{}; }
};
inline HostProtocolState HOST_PROTOCOL_STATE;

}  // namespace torva
