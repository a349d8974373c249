// The maximum and minimum envelopes over the load cases and over the load
// combinations: cap level, pile tops and along the piles.
#pragma once

namespace torva {

// Set ENVELOPE_MIN and ENVELOPE_MAX to their starting state and reset the
// count of analyses; called at the first load case and the first combination.
void RESET_ENVELOPES_2D();
void RESET_ENVELOPES_3D();

}  // namespace torva
