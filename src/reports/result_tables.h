// The result tables of an analysis and of the envelopes.
#pragma once

namespace torva {

// kind 0 the analysis just solved, 1 the envelope over the load cases, 2 over
// the combinations; extreme 1 maximum, 2 minimum.
void WRITE_RESULTS_2D(int kind, int extreme);
void WRITE_RESULTS_3D(int kind, int extreme);

}  // namespace torva
