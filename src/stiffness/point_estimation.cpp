#include "stiffness/point_estimation.h"

namespace torva {

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: no heading is written.
void WRITE_ESTIMATION_HEADER(int /*method*/, int /*analysis_type*/) {}

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: the factor is left as the caller set it.
void NEXT_TARGET_FACTOR() {}

}  // namespace torva
