#include "axial/torsion_head_moment.h"

namespace torva {

// Not built yet: the pile carries no torsional moment.
void TORSION_HEAD_MOMENT(int /*group*/, double& moment, const HeadSix& /*head*/) { moment = 0.0; }

}  // namespace torva
