#include "group/group_solution.h"

#include "torva/run_status.h"

namespace torva {

// The 3-D rigid-cap solution is not built yet. Rather than let a 3-D run end
// as if it had been analysed, the first 3-D analysis ends the run with a
// status that says so; nothing is written for it.
void SOLVE_GROUP_3D(int /*kind*/, int& /*stage_word*/, int& status, CapVector& /*result_1*/,
                    CapVector& /*result_2*/, const CapVector& /*load*/, const CapVector& /*point_loads*/,
                    const CapVector& /*point_displacements*/, const PointCoords& /*point_coords*/,
                    const CapFlags& /*point_flags*/) {
  status = STATUS_3D_SOLUTION_NOT_AVAILABLE;
}

}  // namespace torva
