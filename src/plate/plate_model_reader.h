// The reader of the plate model file, with its echo on the plate echo file:
// the title, the control and time-stepping records, then elements, nodes,
// restraints, materials and the load and spring families, each checked as it
// is read; then CHECK2 and the location of the points. A failed CHECK1 or
// CHECK2 lists the model lines not yet read on the echo.
#pragma once

#include <string>

#include "core/record_reader.h"
#include "plate/plate_model.h"

namespace torva::plate {

// Reads the whole model from `r` into `m` (cleared first) and prepares it
// (prepare_plate_model). A malformed value or an early end of file sets
// STATUS_PLATE_MODEL_MALFORMED; a value outside its range or capacity
// STATUS_PLATE_MODEL_RANGE; a failed mesh check STATUS_PLATE_MESH_CHECK;
// `detail` names the file, line and what was wrong.
void READ_PLATE_MODEL(RecordReader& r, PlateModel& m, int& status, std::string& detail);

}  // namespace torva::plate
