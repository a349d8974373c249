// The group solutions: one analysis of a load case or combination, the
// iteration on the displacement of the rigid cap over all pile groups.
//
// kind 0 is a load case, 1 a load combination. `load` is the load at the cap
// origin (components 1 to 3 in 2-D: vertical force, horizontal force, moment;
// six components in 3-D); the point arguments are those of a case defined at a
// point (BUILD_SPECIFIED_VALUES, compacted like the load in 2-D). The two
// result vectors receive cap values at the end. A non-zero status on return
// (4 on a stop request) ends the main loop.
#pragma once

#include "model/load_vectors.h"

namespace torva {

// The 2-D solution; it copies PY_CURVE_STAGE into `stage_word` on entry.
void SOLVE_GROUP_2D(int kind, int& stage_word, int& status, CapVector& result_1, CapVector& result_2,
                    const CapVector& load, const CapVector& point_loads, const CapVector& point_displacements,
                    const PointCoords& point_coords, const CapFlags& point_flags);

// The 3-D solution; it leaves `stage_word` alone.
void SOLVE_GROUP_3D(int kind, int& stage_word, int& status, CapVector& result_1, CapVector& result_2,
                    const CapVector& load, const CapVector& point_loads, const CapVector& point_displacements,
                    const PointCoords& point_coords, const CapFlags& point_flags);

}  // namespace torva
