#include "run/stages.h"

namespace torva {

// Converts the input data model to internal units (nothing to convert yet).
void CONVERT_INPUT_UNITS(int& /*status*/) {}

}  // namespace torva
