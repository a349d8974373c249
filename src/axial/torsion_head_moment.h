// The torsional moment at a pile head for the twist of that head (3-D), from
// the pile group's torque-rotation curve.
#pragma once

#include "model/pile_vectors.h"

namespace torva {

// The moment of one pile of group `group` for the head displacement `head`
// in pile axes (component 4 the twist about the pile axis): linear
// interpolation in the group's torque-rotation curve (user curve c > 0,
// generated curve -c otherwise); beyond either end the end moment when
// CURVE_END_MODE is 1, otherwise 0, with a warning block and a count of
// TORSION_FAILURES while warnings are collected. Built beside the axial head
// force, which shares the interpolation.
void TORSION_HEAD_MOMENT(int group, double& moment, const HeadSix& head);

}  // namespace torva
