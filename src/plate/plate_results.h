// The reports of a converged load step of the plate analysis: nodal
// displacements and reactions, and the stresses at every Gauss point with
// their extremes (echo file), and per node the displacements and the stresses
// averaged from the surrounding Gauss points (step file, for plotting).
#pragma once

#include <array>
#include <vector>

#include "plate/plate_model.h"
#include "plate/plate_state.h"

namespace torva::plate {

// The 8 stresses of Gauss point k (1-based) of element e at the displacement
// `u` (6 per node): SIGMA_XX, SIGMA_YY, SIGMA_XY, the x, y and xy moments and
// the xz and yz shear forces per unit width.
std::array<double, NSTRE> gauss_point_stresses(const PlateModel& m, const PlateState& s, const PlateTable<double>& u,
                                               int e, int k);

// The stresses of every node (1-based, NPOIN entries; entry 0 unused)
// averaged from the Gauss points of the elements that hold it, each weighted
// by the inverse square of its distance from the node (a Gauss point on the
// node gives the node its value).
std::vector<std::array<double, NSTRE>> nodal_average_stresses(const PlateModel& m, const PlateState& s,
                                                              const PlateTable<double>& u);

void WRITE_PLATE_DISP(const PlateModel& m, const PlateState& s);
void WRITE_PLATE_STRESSES(const PlateModel& m, const PlateState& s);

}  // namespace torva::plate
