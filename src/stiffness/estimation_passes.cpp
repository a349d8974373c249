#include "stiffness/estimation_passes.h"

namespace torva {

// Not built yet: every freedom is solved (skip 0) and nothing is written.
void START_ESTIMATION_DOF(int /*mode*/, int /*d*/, int /*analysis_type*/, int /*n*/, int /*ndof*/,
                          const CapVector& /*base_load*/, int& skip) {
  skip = 0;
}

}  // namespace torva
