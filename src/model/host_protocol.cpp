#include "model/host_protocol.h"

#include <cstdio>

#include "core/record_reader.h"
#include "model/files.h"

namespace torva {

void WRITE_STATUS_MESSAGE(const std::vector<std::string>& records) {
  const std::string path = FILE_NAMES.of_unit(STATUS_FILE);
  if (path.empty()) return;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  for (const std::string& r : records) {
    if (std::fputs(r.c_str(), f) < 0 || std::fputc('\n', f) == EOF) break;
  }
  std::fclose(f);
}

bool STOP_REQUESTED() {
  const std::string path = FILE_NAMES.of_unit(STOP_REQUEST_FILE);
  if (path.empty()) return false;
  // Opening for append creates a missing file empty and leaves an existing one as it is.
  if (std::FILE* f = std::fopen(path.c_str(), "ab")) std::fclose(f);
  int value = 0;
  if (!read_first_integer(path, value)) return false;
  return value == 1;
}

}  // namespace torva
