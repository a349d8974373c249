#include "stiffness/equiv_stiffness_file.h"

namespace torva {

// Not built yet: nothing is read.
void READ_EQV_STIFFNESS() {}

// Not built yet: nothing is written.
void WRITE_EQV_STIFFNESS_2D() {}

}  // namespace torva
