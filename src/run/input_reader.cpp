#include <string>

#include "core/unit_table.h"
#include "run/files.h"
#include "run/stages.h"
#include "run/state.h"
#include "torva/run_status.h"

namespace torva {

// Connects the input data file for reading. The file is never created or
// changed: a missing or unreadable input ends the run with its own status.
void READ_INPUT_DATA(int& status) {
  const std::string name = FILE_NAMES.of_unit(INPUT_DATA_FILE);
  std::string why;
  if (!UNIT_TABLE.open_read(INPUT_DATA_FILE, name, &why)) {
    status = STATUS_INPUT_FILE_UNREADABLE;
    RUN_ERROR_DETAIL.text = "input data file \"" + name + "\": " + why;
    return;
  }
}

}  // namespace torva
