// The per-pile records of the curve data file: geometry and p-y curves along
// the pile (the axial and torsional spring curves are in axial/nodal_spring_curves.h).
#pragma once

namespace torva {

// The geometry record of pile group g.
void WRITE_PILE_GEOMETRY(int g, int& status);
// The p-y curves of pile group g at its plotted depths (plot mode of the p-y response).
void WRITE_PILE_PY_CURVES(int g, int& status);

}  // namespace torva
