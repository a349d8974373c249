#include "stiffness/origin_stiffness.h"

namespace torva {

// Not built yet: nothing is computed or written and the status is left as it is.
void COMPUTE_EQV_STIFFNESS(int& /*status*/, int /*axial_flag*/, int /*m*/, CapMatrix& /*work_1*/,
                           CapMatrix& /*work_2*/, const CapVector& /*result_1*/, const CapVector& /*result_2*/,
                           CapMatrix& /*stiffness*/) {}

}  // namespace torva
