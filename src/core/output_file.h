// Files opened for writing without waiting, shared by the engine's reports
// and the command-line host's small files (Names.dat, the stop request).
//
// An open for writing of a pipe that has no reader waits until one comes: a
// report, a log or a stop file left as a pipe under its name would hold the
// run (or the host) without end. These opens never wait: a pipe or a socket
// is refused at once, and only a regular file or a device (/dev/null, a
// terminal) is written. Nothing here needs the rest of the engine, so the
// host compiles it with its own sources.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// The reason given for a name that leads to a pipe or a socket.
inline constexpr const char* NOT_A_FILE_OR_DEVICE = "a pipe or a socket, not a file or a device";

// A descriptor (blocking, close-on-exec) of `path` opened for writing:
// created when missing, emptied unless `append`, added to when `append`.
// -1 with the reason in `why` when it cannot be, or when it is not a regular
// file or a device.
int open_output_descriptor(const std::string& path, bool append, std::string& why);

// Writes `text` as the whole of the file `path` (emptied first), through
// open_output_descriptor; false with the reason in `why` when the open, a
// write or the close fails.
bool write_whole_file(const std::string& path, std::string_view text, std::string& why);

}  // namespace torva
