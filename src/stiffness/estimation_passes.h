// The degree-of-freedom passes of a pile-cap flexibility estimation.
#pragma once

#include "model/load_vectors.h"

namespace torva {

// Start of the pass of cap freedom d (mode 2 from the main loop): writes its
// heading; when the case's load of that freedom, base_load(d), is zero the
// freedom is not solved: the notes and the unit-vector records of its n load
// levels are written and skip is set to 1, otherwise skip is 0. base_load is
// compact in 2-D (ndof 3); n and base_load are not changed.
void START_ESTIMATION_DOF(int mode, int d, int analysis_type, int n, int ndof, const CapVector& base_load, int& skip);

}  // namespace torva
