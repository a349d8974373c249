#include "model/host_protocol.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/record_reader.h"
#include "core/unit_table.h"
#include "model/files.h"

namespace torva {

namespace {

// One warning block in the run-time log: the file, the system's reason, and
// what the run goes without.
void warn(const std::string& what, const std::string& reason, const char* consequence) {
  UNIT_TABLE.write(RUNTIME_FILE, "(/5X,'WARNING: ',A,': ',A)", {what, reason});
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,A/)", {consequence});
}

}  // namespace

void WRITE_STATUS_MESSAGE(const std::vector<std::string>& records) {
  const std::string path = FILE_NAMES.of_unit(STATUS_FILE);
  if (path.empty()) return;
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f != nullptr;
  int error = errno;
  if (f != nullptr) {
    for (const std::string& r : records) {
      if (std::fputs(r.c_str(), f) < 0 || std::fputc('\n', f) == EOF) {
        ok = false;
        error = errno;
        break;
      }
    }
    if (std::fclose(f) != 0 && ok) {
      ok = false;
      error = errno;
    }
  }
  if (ok || HOST_PROTOCOL_STATE.status_file_warned) return;
  HOST_PROTOCOL_STATE.status_file_warned = true;
  warn("THE STATUS FILE \"" + path + "\" CANNOT BE WRITTEN", std::strerror(error != 0 ? error : EIO),
       "THE PROGRESS OF THIS RUN IS NOT AVAILABLE TO THE HOST");
}

bool STOP_REQUESTED() {
  const std::string path = FILE_NAMES.of_unit(STOP_REQUEST_FILE);
  if (path.empty()) return false;
  // Opening for append creates a missing file empty and leaves an existing one
  // as it is. A file that cannot be opened so may still be readable (the host
  // may leave it read-only); one that can be neither cannot carry a request.
  if (std::FILE* f = std::fopen(path.c_str(), "ab")) std::fclose(f);
  RecordReader reader;
  std::string why;
  if (!RecordReader::open(path, path, reader, why)) {
    if (!HOST_PROTOCOL_STATE.stop_file_warned) {
      HOST_PROTOCOL_STATE.stop_file_warned = true;
      warn("THE STOP-REQUEST FILE CANNOT BE OPENED", why, "A STOP REQUEST OF THE HOST CANNOT BE READ IN THIS RUN");
    }
    return false;
  }
  int value = 0;
  if (!read_first_integer(path, value)) return false;
  return value == 1;
}

}  // namespace torva
