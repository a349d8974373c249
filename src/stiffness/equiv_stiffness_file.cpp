#include "stiffness/equiv_stiffness_file.h"

namespace torva {

// Not built yet: nothing is read.
void READ_EQV_STIFFNESS() {}

}  // namespace torva
