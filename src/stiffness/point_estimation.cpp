#include "stiffness/point_estimation.h"

namespace torva {

// Not built yet: no heading is written.
void WRITE_ESTIMATION_HEADER(int /*method*/, int /*analysis_type*/) {}

// Not built yet: the factor is left as the caller set it.
void NEXT_TARGET_FACTOR() {}

}  // namespace torva
