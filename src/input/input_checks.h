// What the input checks share with the rest of the run: the bounds of some
// values, and the detail of a pile found below the soil profile during the
// analysis, which names the lines of the file. The checks of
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
// Any first load increment above 1 is one step of the full load; one above
// this is read so with a warning, as most probably not what was meant.
inline constexpr double MAX_PLAIN_LOAD_INCREMENT = 100.0;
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

// The detail of the end-of-run report when the run ends with the status of
// the pile discretisation that found a node below the bottom of the deepest
// soil layer, 13 in 2-D and 3 in 3-D ("PILE LENGTH EXTENDS BELOW THE BOTTOM
// OF THE DEEPEST LAYER"): the input line of the pile row, the pile group and
// its property set, the deepest layer with the line of its depths, and the
// tip and the bottom of that layer in the units of the file. It names the
// lowest pile group that the discretisation found below the soil
// (PILE_BELOW_DEEPEST_LAYER, model/node_geometry.h); the tip is found as the
// node geometry finds it. Nothing is written for another status, when a
// detail is written already, or when no pile group of the input was found
// below the soil (the embedded cap member).
void DESCRIBE_PILE_BELOW_DEEPEST_LAYER(int status, const InputPositions& positions);

// The detail of the end-of-run report when a soil value stopped the run
// (SOIL_STOP_WORDS, model/soil_tables.h), named by the layer, the line of its
// records, its soil type and the items that stopped it at both ends, in the
// units of the file: a p-y curve at a node (21 a weak rock without strength,
// 28 and 29 a silt without friction angle, 30 a sand without friction angle:
// the lowest such layer, with the line of the value record that holds the
// value); a look-up beyond the soil profile (22 to 27, 23 whatever the soil:
// the deepest X looked up, and the deepest layer with the line of its depths
// and the items that stand for the value looked up); the tip of a driven pile
// in clay without a q-w curve (32 to 35: the lowest such pile group, its tip
// and the layer it lies in). Nothing is written for another status, or when a
// detail is written already.
void DESCRIBE_SOIL_STOP(int status, const InputPositions& positions);

// The detail of the end-of-run report for status 131 (a section of a pile of
// a generated torque-rotation curve without torsional rigidity,
// SECTION_STOP_WORDS, model/pile_tables.h): the line and item of the GJ in its
// cross section, the curve, the pile group, and the property set's section
// with its line.
void DESCRIBE_SECTION_STOP(int status, const InputPositions& positions);

}  // namespace torva
