#include "core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace torva {

int open_output_descriptor(const std::string& path, bool append, std::string& why) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    // A FIFO without a reader refuses a non-blocking open for writing so.
    why = errno == ENXIO ? NOT_A_FILE_OR_DEVICE : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
    ::close(fd);
    errno = EINVAL;
    why = NOT_A_FILE_OR_DEVICE;
    return -1;
  }
  // Writes block as usual from here on (a full terminal waits, as it should).
  const int now = ::fcntl(fd, F_GETFL);
  if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  return fd;
}

bool write_whole_file(const std::string& path, std::string_view text, std::string& why) {
  const int fd = open_output_descriptor(path, false, why);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok)
      done += static_cast<std::size_t>(n);
    else
      why = n < 0 ? std::strerror(errno) : "nothing could be written";
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  return ok;
}

}  // namespace torva
