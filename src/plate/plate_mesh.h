// A regular rectangular mesh of 4-, 8- or 9-node plate elements, numbered row
// after row (x fastest), with one material: the mesh of the benchmark and of
// the checks against classical plate solutions, and a start for a model built
// in code.
#pragma once

#include "plate/plate_model.h"

namespace torva::plate {

// Fills the mesh of `m` (control numbers, coordinates, connectivity, labels,
// one material) for an lx by ly rectangle with its corner at the origin, in
// nx by ny elements of nnode nodes (4, 8 or 9) and ngaus Gauss points a
// direction. Loads, springs and restraints are left empty.
void build_rect_mesh(PlateModel& m, int nnode, int nx, int ny, double lx, double ly, const PlateMaterial& mat,
                     int ngaus);

// The number of the mesh node at grid position (i, j) of build_rect_mesh's
// half-spacing grid (i = 0..2 nx, j = 0..2 ny; 4-node meshes use the even
// positions only), or 0 when the mesh has no node there.
int rect_mesh_node(const PlateModel& m, int nx, int i, int j);

}  // namespace torva::plate
