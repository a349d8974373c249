#include "stiffness/origin_stiffness.h"

namespace torva {

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: nothing is computed or written and the status is left as it is.
void COMPUTE_EQV_STIFFNESS(int& /*status*/, int /*axial_flag*/, int /*m*/, CapMatrix& /*work_1*/,
                           CapMatrix& /*work_2*/, const CapVector& /*result_1*/, const CapVector& /*result_2*/,
                           CapMatrix& /*stiffness*/) {}

}  // namespace torva
