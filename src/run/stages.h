// The stages of a run after the names file, in the order the driver calls them.
#pragma once

#include "input/input_stages.h"

namespace torva {

// Echoes the input and builds the analysis tables.
void ECHO_INPUT_DATA(int& status);
// Runs every load case and load combination.
void RUN_CASES_AND_COMBOS(int& py_curve_print_option, int& status);

}  // namespace torva
