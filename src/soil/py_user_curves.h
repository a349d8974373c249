// The user-defined p-y curves (TABLE G, USER_PY_CURVES): sets of curves, each
// given at one depth coordinate with its own points. A node between two curves
// of its set takes the secant modulus interpolated linearly by depth between
// the two curves; on each curve the resistance is interpolated linearly
// between its points (the first segment extended below the first point, the
// last resistance held beyond the last point).
//
// Two routines read them: PY_USER_CURVES_PILE, for a pile group whose whole
// pile follows a set (USER_PY_SWITCH 1 and GROUP_PY_SET above 0), and
// PY_USER_CURVES_LAYER (py_response.h), the model of the soil layers of code 5,
// for a pile group whose negative GROUP_PY_SET names the set.
//
// A node within DEPTH_TOLERANCE below the set's last curve lies on it; a node
// deeper than that ends the call: the note "P-Y CURVES
// DO NOT EXTEND THE LENGTH OF THE PILE" (through PILE_MESSAGES) and
// GROUP_STATUS 1, which the group solution treats as a pile solution that did
// not close. Both routines run inside the parallel pile evaluations and write
// only the pile's arrays and slots, and GROUP_STATUS.
#pragma once

#include "soil/py_state.h"

namespace torva {

// The p-y response of pile group `pile` on its user-defined set
// |GROUP_PY_SET(pile)|. `y` and `es` are in the solvers' grid layout (node j at
// index j + 3; the head at 4, the tip at n + 4); the soil movements, the
// movement forces and the reactions are node-numbered (node j at index j), as
// the solvers hold them. Every modulus of the grid positions 4 to n + 4 is
// written (0 above the origin of the depth axis, and after a node below the
// last curve). The group multipliers are the pile's own in every stage; the
// depth multipliers are taken at the distance from the pile head. In solve
// mode PILE_GROUND_DEPTH(pile) is left as the p-y response leaves it: the
// depth of the ground below node 1.
void PY_USER_CURVES_PILE(int pile, const PyNodeArray& y, PyNodeArray& es, const PyNodeArray& move_y,
                         const PyNodeArray& move_z, PyNodeArray& move_force, PyNodeArray& reaction);

}  // namespace torva
