// The numeric trace of the plate analysis (PLATE_TRACE_UNIT): what an
// iteration solved at every node, and what every pile spring saw and
// answered, for diagnosing a plate analysis that does not converge.
#pragma once

#include <array>

#include "plate/plate_elements.h"
#include "plate/plate_model.h"
#include "plate/plate_state.h"

namespace torva::plate {

// A heading line (list-directed) and, per node, the node number and its six
// values of v, or of v + plus when plus is given ("(I5,7E13.5)").
void trace_node_values(const PlateModel& m, const char* heading, const PlateTable<double>& v,
                       const PlateTable<double>* plus = nullptr);

// A pile point of element e at the displacement ASDIS (+ TSDIS when
// `with_step`): "DDD  " and the plate's displacement there (UX, UY, UZ, ROTX,
// ROTY, ROTZ), "DD2  " and the pile head's (x vertical, y, z, rotations).
// With the pile's tangent k (pile axes, column after column), the rows of
// A = transpose(T) K ("SS2  " and the row number) and of K' = A T ("SS   "),
// T the signed permutation from the plate's freedoms to the pile's.
void trace_pile_point(const PlateModel& m, const PlateState& s, int e, const PileMap& a, bool with_step,
                      const std::array<double, 36>* k);

// After the stepping: the iteration counter, then per pile point its number
// and its two displacement lines at the last converged step.
void trace_final_pile_heads(const PlateModel& m, const PlateState& s);

}  // namespace torva::plate
