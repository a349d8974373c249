// The two stages of a run that fill the input data model: the reading of the
// input data file and its conversion to internal units.
#pragma once

namespace torva {

// Writes the report banners and the date block, then reads the input data
// file into the input data model.
void READ_INPUT_DATA(int& status);
// Converts the input data model to internal units.
void CONVERT_INPUT_UNITS(int& status);

}  // namespace torva
