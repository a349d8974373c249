// The load vectors at the pile cap: the concentrated loads of a load case
// moved to the origin of the cap axes, the factored sum of a combination, the
// specified values of a case defined at a point, and the axial resultants of
// the distributed loads on battered piles.
//
// Cap vectors have six components in the order of the cap's degrees of
// freedom: force along X (vertical, downwards), along Y, along Z, moment about
// X, about Y, about Z. A 2-D analysis uses components 1, 2 and 6 (3 to 5 stay
// 0); the main loop compacts them into 1 to 3 for the group solution.
//
// No routine here sets a status; they run on the main thread.
#pragma once

#include "core/farray.h"

namespace torva {

using CapVector = FArray<double, 6>;
using CapFlags = FArray<int, 6>;
using PointCoords = FArray<double, 3>;

// The concentrated loads of load case c at the cap origin: the sum of the
// forces and of the given moments plus r x F, times the case's scale factor.
// Zero for a case defined at a point.
void CASE_LOAD_AT_ORIGIN(int c, CapVector& load);

// The load of combination k at the cap origin: the sum over its components of
// the component factor times CASE_LOAD_AT_ORIGIN of the component's case.
void COMB_LOAD_AT_ORIGIN(int k, CapVector& load);

// The specified values of load case c when it is defined at a point (every
// output 0 otherwise). Each freedom keeps its displacement (flag 0, load 0),
// its load (flag 1, displacement 0) or both (another flag). Outputs, in the
// order of the cap's freedoms unless said otherwise: the equivalent load at
// the origin (the point loads plus r x F), the point loads (in 2-D compact:
// vertical force, horizontal force, moment in 1 to 3), the displacements, the
// point coordinates X, Y, Z (Z is 0 in 2-D) and the flags. The equivalent
// load, the point loads and the displacements are multiplied by the case's
// scale factor.
void BUILD_SPECIFIED_VALUES(int c, CapVector& origin_load, CapVector& point_loads, CapVector& displacements,
                            PointCoords& coords, CapFlags& flags);

// The 3-D part of BUILD_SPECIFIED_VALUES: the same outputs, not yet scaled.
void BUILD_SPECIFIED_3D(int c, CapVector& origin_load, CapVector& point_loads, CapVector& displacements,
                        PointCoords& coords, CapFlags& flags);

// Adds to a load at the origin the axial resultants of the distributed loads
// of the current analysis (DIST_LOAD_NODES): for every pile group its
// resultant along the pile axis at the pile head, with its moment about the
// origin. Sets PI_VALUE to the double pi. Leaves the load unchanged when no
// resultant was formed (DIST_LOAD_FLAG 0).
void ADD_PILE_LOAD_RESULTANT(CapVector& load);

}  // namespace torva
