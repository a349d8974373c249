// The input data model: the global tables that READ_INPUT_DATA fills from the
// input data file and that every later stage reads.
//
// This header only gathers the parts, so that including it gives the whole
// model: the general options, the run title, the constants the reader sets,
// the pile cap and the curve-data options in input_model_general.h, on which
// the others build; the load tables in input_model_loads.h; the pile and
// cross-section tables in input_model_piles.h; the soil and curve tables in
// input_model_soil.h. clear_input_model() resets all of it.
//
// Unit classes. Every real field carries a comment with its class, which says
// in which unit the file gives it and in which unit the analysis holds it
// after CONVERT_INPUT_UNITS (English / SI):
//   LENGTH       ft / m in the file, in / m inside
//   DIMENSION    in / mm in the file, in / m inside (section sizes)
//   AREA         in2 / mm2 in the file, in2 / m2 inside
//   INERTIA      in4 / mm4 in the file, in4 / m4 inside
//   UNIT WEIGHT  lb/ft3 / kN/m3 in the file, lb/in3 / kN/m3 inside
//   STRESS       lb/ft2 / kN/m2 in the file, lb/in2 / kN/m2 inside
//   INTERNAL     given in the internal units and never converted (forces,
//                moments, displacements, rotations in radians, moduli,
//                springs, dimensionless numbers)
// A units system other than 1 and 2 is converted as English.
//
// All tables have fixed capacities and are indexed from 1. They are global and
// large (tens of megabytes in all), so they are cleared in place and never
// copied or built on the stack.
#pragma once

#include "model/input_model_general.h"
#include "model/input_model_loads.h"
#include "model/input_model_piles.h"
#include "model/input_model_soil.h"

namespace torva {

// Resets the whole input data model in place (every table of the four
// parts); called at the start of every run so that null values, '/' and
// skipped sections leave cleared values.
void clear_input_model();

}  // namespace torva
