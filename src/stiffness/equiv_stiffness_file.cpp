#include "stiffness/equiv_stiffness_file.h"

namespace torva {

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: nothing is read.
void READ_EQV_STIFFNESS() {}

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: nothing is written.
void WRITE_EQV_STIFFNESS_2D() {}

}  // namespace torva
