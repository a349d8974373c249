// The checks of the input data file that need the analysis tables: the soil
// profile must reach below the tip of every pile that reads it. The checks of
// single values and of the records read together (lengths, counts, moduli,
// tolerances, load increments, the sections of a property set, the sections
// the piles use) run while the file is read, in input_checks.cpp beside the
// reader; this header holds what the rest of the run calls or shares.
#pragma once

#include "input/input_stages.h"
#include "model/solution_control.h"

namespace torva {

// The smallest first load increment the input may give: its steps alone
// (1 / increment, at most 1000) stay well within the cap on the load steps
// of a solution and the five digits the logs number them in, and a run of
// a large 3-D group stays within minutes.
inline constexpr double MIN_INPUT_LOAD_INCREMENT = 1.0e-3;
// The smallest minimum load increment the input may give.
inline constexpr double MIN_INPUT_MINIMUM_INCREMENT = 1.0e-6;
// The largest magnitude a real number of the input data file may have: the
// engine's products of input values (a diameter to the fourth power, a
// spring times a rotation times a length) stay far from overflow with it. The
// values that reach the analysis or a report keep to narrower physical
// ranges of their own (input_checks.cpp); a rotational spring of 1E25 is a
// common way to write "rigid".
inline constexpr double MAX_INPUT_MAGNITUDE = 1.0e30;
// Sections of a property set follow each other, from the pile head to its
// tip, within this fraction of the pile length.
inline constexpr double SECTION_COVER_TOLERANCE = 1.0e-4;

// Ends the run with the status of the pile discretisation, 13 in 2-D and 3 in
// 3-D ("PILE LENGTH EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER"), before
// any analysis, when the
// deepest soil layer ends above the tip of a pile group whose p-y curves are
// generated from the soil, or above the tip of a pile group whose generated
// load-settlement or torque-rotation curve is built from the soil. The tip is
// found as the node geometry finds it. Needs the pile group, property set and
// soil layer tables; the detail names the input line of the pile row, the
// pile group, the deepest layer and both depths in the units of the file.
// With no soil layer at all, a pile group on a generated curve is left to the
// curve tables, which refuse it with their own status.
void CHECK_SOIL_BELOW_PILE_TIPS(int& status, const InputPositions& positions);

}  // namespace torva
