#include "model/host_protocol.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Writes all of `text` to fd: at offset 0 on a regular file, in order on a
// device; false with errno's reason in `error` when a write fails.
bool write_whole(int fd, const std::string& text, bool regular, int& error) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = regular ? ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done))
                              : ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Blanks written over the old message's tail at most: a longer file (not one
// of ours) is cut to the new length plus this first.
constexpr std::size_t kMaxPadding = 4096;

}  // namespace

void WRITE_STATUS_MESSAGE(const std::vector<std::string>& records) {
  const std::string path = FILE_NAMES.of_unit(STATUS_FILE);
  if (path.empty()) return;
  std::string text;
  for (const std::string& r : records) {
    text += r;
    text += '\n';
  }
  // A regular file is written over in place and then cut to the new text's
  // length. Emptied and written again, it would be flushed to disk at its
  // close by file systems that guard files replaced by truncation (ext4's
  // default), with its old blocks freed and discarded: about 0.2 ms at every
  // progress message, on the thread that waits for the next parallel loop.
  // Over a longer message the new one is first followed by blanks up to the
  // old length: a host reading the file meanwhile sees the new message and
  // blanks, never the tail of the old one. A device (/dev/null) takes the
  // message in order. A pipe or a socket is refused: the engine must neither
  // wait for its reader nor be ended by a reader gone (the open does not
  // wait either).
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  bool ok = fd >= 0;
  int error = errno;
  bool kind_refused = false;
  if (ok) {
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    const bool regular = known && S_ISREG(st.st_mode);
    if (!regular && !(known && S_ISCHR(st.st_mode))) {
      ok = false;
      kind_refused = known;
      error = errno;
    } else if (!regular) {
      // A device (a terminal, say) is written as a blocking one.
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    const std::size_t old_size = regular && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    const std::size_t padded_size = std::min(old_size, text.size() + kMaxPadding);
    if (ok && old_size > padded_size && ::ftruncate(fd, static_cast<off_t>(padded_size)) != 0) {
      ok = false;
      error = errno;
    }
    const std::string padded = padded_size > text.size() ? text + std::string(padded_size - text.size(), ' ') : text;
    if (ok) ok = write_whole(fd, padded, regular, error);
    if (ok && padded.size() != text.size() && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
      ok = false;
      error = errno;
    }
    if (::close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
  }
  if (ok || HOST_PROTOCOL_STATE.status_file_warned) return;
  HOST_PROTOCOL_STATE.status_file_warned = true;
  const std::string reason = kind_refused ? "not a regular file or a device" : std::strerror(error != 0 ? error : EIO);
  warn("THE STATUS FILE \"" + path + "\" CANNOT BE WRITTEN", reason,
       "THE PROGRESS OF THIS RUN IS NOT AVAILABLE TO THE HOST");
}

bool STOP_REQUESTED() {
  const std::string path = FILE_NAMES.of_unit(STOP_REQUEST_FILE);
  if (path.empty()) return false;
  // Opening for append creates a missing file empty and leaves an existing one
  // as it is. A file that cannot be opened so may still be readable (the host
  // may leave it read-only); one that can be neither cannot carry a request.
  std::string why;
  if (std::FILE* f = open_output_stream(path, true, why)) std::fclose(f);
  RecordReader reader;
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
