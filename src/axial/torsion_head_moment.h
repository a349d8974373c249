// The torsional moment at a pile head for the twist of that head (3-D), from
// the pile group's torque-rotation curve.
#pragma once

#include "lateral/llp_solver.h"

namespace torva {

// The moment of one pile of group `group` for the head displacement `head`
// in pile axes (component 4 the twist about the pile axis).
void TORSION_HEAD_MOMENT(int group, double& moment, const HeadSix& head);

}  // namespace torva
