// The nodes of a pile: its cut into equal increments along the axis, the two
// coordinates of every node and the soil layer each node lies in.
//
// SET_PILE_NODES_2D and SET_PILE_NODES_3D run inside the parallel pile
// evaluations of the group solutions, once per pile group and evaluation, just
// before the laterally loaded pile solver. Each call rewrites only its own
// pile group's columns of the node tables (model/node_geometry.h). Two words are shared by every pile:
// INCREMENT_LENGTH of the property set and the sentinel layer top
// LAYER_TOP(NUM_SOIL_LAYERS + 1); every call would store the same value into
// them, so a call stores only when the word does not hold that value yet
// (atomically), and after the first evaluation nobody writes them again.
//
// Node j = 1 is the pile head, node n + 1 the tip (n = NUM_INCREMENTS of the
// group's property set, 1 to MAX_PILE_INCREMENTS). The solvers add fictitious
// nodes of their own beyond both ends; these tables hold the real nodes only.
#pragma once

#include "model/node_geometry.h"

namespace torva {

// The nodes of pile group p for the two-dimensional analysis (head coordinate
// GROUP_HEAD_X). A node below the bottom of the deepest soil layer (by more
// than POINT_TOLERANCE: a tip on the bottom is in the soil) stops the
// walk: the fatal-error block goes to the results file and the run-time log
// (through PILE_MESSAGES), the status becomes 13, and a pile group of the
// input (not the embedded cap member) lower than any found before is kept in
// PILE_BELOW_DEEPEST_LAYER for the detail of the end-of-run report. The
// status is otherwise left as it is. The pile evaluations of the group
// solutions make no lateral solution on a pile that fails here.
void SET_PILE_NODES_2D(int p, int& status);

// The same for the three-dimensional analysis (head coordinate GROUP_X); a node
// below the deepest layer sets status 3. The status is never reset: a code set
// before the call (by this pile's axial or torsional head force, or by another
// pile sharing the word) is kept.
void SET_PILE_NODES_3D(int p, int& status);

}  // namespace torva
