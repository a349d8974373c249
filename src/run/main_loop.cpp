#include "run/stages.h"

namespace torva {

// Walks the load cases and load combinations (none are analysed yet).
void RUN_CASES_AND_COMBOS(int& /*py_curve_print_option*/, int& /*status*/) {}

}  // namespace torva
