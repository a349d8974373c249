// The external loads of the plate model at a load factor, added to the
// element residuals, and the small vector routines of the load stepping.
#pragma once

#include <string>

#include "plate/plate_model.h"
#include "plate/plate_state.h"

namespace torva::plate {

// The load factor of level tcur: (tcur - TINI) / (TEND - TINI), 1 when TEND = TINI.
double plate_load_factor(const PlateControl& c, double tcur);

// Adds the nodal, distributed, concentrated and edge loads times `factor` to
// state.element_force (consistent nodal loads). A Jacobian determinant that
// is not positive sets STATUS_PLATE_ELEMENT_AREA with `detail`.
void BUILD_LOAD_VECTORS(const PlateModel& m, PlateState& s, double factor, int& status, std::string& detail);

// nodal(node's 6 entries) += element vector's entries of that local node, for
// every element and local node; `nodal` is not zeroed here.
void ASSEMBLE_ELEMENT_VECTORS(const PlateModel& m, const std::vector<double>& element_vectors,
                              PlateTable<double>& nodal);
void ADD_VECTOR(PlateTable<double>& a, const PlateTable<double>& b, int n);
void FILL_VECTOR(PlateTable<double>& a, int n, double value);
// The norms of freedoms 1-3 and 4-6 over the first n / 6 nodes.
void PLATE_DOF_NORMS(const PlateTable<double>& v, double& translation, double& rotation, int n);

}  // namespace torva::plate
