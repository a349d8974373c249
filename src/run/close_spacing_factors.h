// The reduction factors for closely spaced pile groups that the input echo
// computes (close-spacing options 1 and 3), and the load of a load case at
// the cap origin that option 1 takes its direction from.
#pragma once

#include "core/farray.h"

namespace torva {

// The equivalent load of load case `c` at the cap origin, in the order of
// the cap's degrees of freedom: force along X (vertical), along Y, along Z,
// moment about X, about Y, about Z; a 2-D analysis fills components 1, 2
// and 6. The sum of the case's concentrated loads with their moments about
// the origin, times the case's scale factor; zero for a case defined at a
// point.
void CASE_LOAD_AT_ORIGIN_COPY(int c, FArray<double, 6>& load);

}  // namespace torva
