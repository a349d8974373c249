#include "run/stages.h"

namespace torva {

// Echoes the input and builds the analysis tables (no tables yet).
void ECHO_INPUT_DATA(int& /*status*/) {}

}  // namespace torva
