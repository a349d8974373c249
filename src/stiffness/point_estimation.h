// The stiffness estimation by points and its iteration towards a target
// deflection.
#pragma once

namespace torva {

// The heading of an estimation by points: method 1 by target deflection, any
// other value by the total applied load.
void WRITE_ESTIMATION_HEADER(int method, int analysis_type);

// Sets ESTIMATION_FACTOR to the next load factor of the target-deflection
// iteration from the history of STIFFNESS_ESTIMATION_STATE and its target.
void NEXT_TARGET_FACTOR();

}  // namespace torva
