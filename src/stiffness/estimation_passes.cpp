#include "stiffness/estimation_passes.h"

namespace torva {

// Not built. A load case that asks for a stiffness estimation ends the run with
// status 141 at its first group solution (refuse_stiffness_estimation), so what
// this stand-in leaves undone is never reported as done. As it stands: every freedom is solved (skip 0) and nothing is written.
void START_ESTIMATION_DOF(int /*mode*/, int /*d*/, int /*analysis_type*/, int /*n*/, int /*ndof*/,
                          const CapVector& /*base_load*/, int& skip) {
  skip = 0;
}

}  // namespace torva
