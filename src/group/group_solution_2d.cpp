#include "group/group_solution.h"

namespace torva {

// Not built yet: no solution is made, nothing is written (in particular no
// outcome line), and the status is left as it is.
void SOLVE_GROUP_2D(int /*kind*/, int& /*stage_word*/, int& /*status*/, CapVector& /*result_1*/,
                    CapVector& /*result_2*/, const CapVector& /*load*/, const CapVector& /*point_loads*/,
                    const CapVector& /*point_displacements*/, const PointCoords& /*point_coords*/,
                    const CapFlags& /*point_flags*/) {}

}  // namespace torva
