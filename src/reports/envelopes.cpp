#include "reports/envelopes.h"

namespace torva {

// Not built yet: there are no envelope records to reset.
void RESET_ENVELOPES_2D() {}
void RESET_ENVELOPES_3D() {}

}  // namespace torva
