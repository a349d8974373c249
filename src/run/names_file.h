#pragma once

namespace torva {

// Reads "Names.dat" from the working folder, opens the report and work files of
// the run, writes the first status message and honours a stop request (status 4).
// A missing or short names file, a blank or repeated file name, or a file that
// cannot be created ends the run with the engine's own codes (101 to 104).
void READ_NAMES_FILE(int& status);

}  // namespace torva
