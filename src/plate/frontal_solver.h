// The frontal solver of the plate model: the element matrices and residuals
// are assembled element by element into a small active matrix (the front, a
// packed upper triangle), and every variable is eliminated by the element in
// which its node occurs last. Restrained freedoms are imposed during the
// elimination and their reactions come out of the back-substitution. The
// memory is the front (MFRON (MFRON + 1) / 2 doubles) and the eliminated
// equations, kept in memory up to the front width of each, in the plate
// state's FrontalStore: sized once per analysis (PlateState::size_for) and
// reused by every solve.
#pragma once

#include <string>

#include "plate/plate_model.h"
#include "plate/plate_state.h"

namespace torva::plate {

// Solves the system of state.element_stiffness and state.element_force into
// state.DSDIS (every variable set) and the reactions into state.residual:
// for a freedom of restraint code 1 its value is prescribed[variable] and its
// reaction is returned; code 2, the solution times the restraint's value;
// code 0 of a restrained node, the restraint's value; every other variable, 0.
// The matrix is taken as symmetric (its lower triangle is read). A zero pivot
// or one that is not a number (a negative pivot is accepted: the drilling
// springs make the matrix indefinite by design, frontal_solver.cpp), a front
// smaller than the mesh needs or a solution that is not a number sets
// STATUS_PLATE_PIVOT with `detail`.
void SOLVE_FRONTAL(const PlateModel& m, PlateState& s, const PlateTable<double>& prescribed, int& status,
                   std::string& detail);

// The fixity code of every variable (1-based, NPOIN x 6) from the restraints.
void fixity_codes(const PlateModel& m, PlateTable<int>& code);

}  // namespace torva::plate
