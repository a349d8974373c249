// The maximum and minimum envelopes over the load cases and over the load
// combinations: cap level, pile tops and along the piles. The records are
// ENVELOPE_MIN and ENVELOPE_MAX (lateral/pile_results.h).
#pragma once

namespace torva {

// Set ENVELOPE_MIN and ENVELOPE_MAX to their starting state for a new series
// (zero); called at the first load case and the first combination. The 2-D
// reset clears the cap entries 1 to 3 and 7 to 9, the pile-top entries 1 to 7
// and the along-pile columns 1 to 8 of pile groups 1 to NPILES; the 3-D reset
// every cap entry, pile-top entries 1 to 13 and every column.
void RESET_ENVELOPES_2D();
void RESET_ENVELOPES_3D();

}  // namespace torva
