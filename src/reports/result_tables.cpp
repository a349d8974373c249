#include "reports/result_tables.h"

namespace torva {

// Not built yet: no table is written.
void WRITE_RESULTS_2D(int /*kind*/, int /*extreme*/) {}
void WRITE_RESULTS_3D(int /*kind*/, int /*extreme*/) {}

}  // namespace torva
