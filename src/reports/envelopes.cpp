#include "reports/envelopes.h"

namespace torva {

// The pile-top and along-pile records are not built yet: only the cap values
// are reset.
void RESET_ENVELOPES_2D() { ENVELOPE_CAP_VALUES.clear(); }
void RESET_ENVELOPES_3D() { ENVELOPE_CAP_VALUES.clear(); }

}  // namespace torva
