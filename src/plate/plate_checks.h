// The checks of a plate model: CHECK1 (control numbers), CHECK2 (mesh and
// restraints; it sets the front size), the location of points in the mesh,
// and the preparation of a model built in code.
#pragma once

#include <string>
#include <vector>

#include "plate/plate_model.h"

namespace torva::plate {

// The control numbers: writes one diagnosis line per failed test on the log
// and the echo; true when every test passes.
bool CHECK1(const PlateControl& c);

// The mesh and restraints: coincident nodes, material numbers, connectivity,
// nodes no element holds, restraint records; writes the largest front and
// the diagnoses on the echo and sets c.MFRON. True when no error was found.
bool CHECK2(PlateModel& m);

// Finds the element and the natural coordinates of every point (any element
// orientation: Newton steps with the full inverse Jacobian). A point that no
// element holds keeps element 0.
void LOCATE_POINT_IN_MESH(const PlateModel& m, std::vector<PointEntry>& points);

// Completes a model whose records are all in place (read or built in code):
// NEVAB, the Gauss rule, CHECK2 and the location of the concentrated loads,
// concentrated springs and pile points. A failed check or a point outside the
// mesh sets the status (STATUS_PLATE_MESH_CHECK, STATUS_PLATE_MODEL_RANGE) and
// `detail`.
void prepare_plate_model(PlateModel& m, int& status, std::string& detail);

}  // namespace torva::plate
