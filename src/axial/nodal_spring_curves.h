// The axial and torsional spring curves of a pile group in the curve data file.
#pragma once

namespace torva {

// The load-settlement curve of pile group g.
void WRITE_PILE_LS_CURVE(int g, int& status);
// The torque-rotation curve of pile group g (3-D analyses).
void WRITE_PILE_TR_CURVE(int g, int& status);

}  // namespace torva
