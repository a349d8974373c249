// The equivalent-stiffness file: the equivalent pile springs of the last
// nonlinear solution, written by the final pass of a stiffness estimation and
// read back as nodal springs.
#pragma once

namespace torva {

// Reads the equivalent-stiffness file from its first record (the main loop
// has connected it for reading) into the stored nodal springs of every pile
// group. The unit is left connected; the caller closes it.
void READ_EQV_STIFFNESS();

// Writes the equivalent springs every pile group's solution left in the final
// pass of a 2-D stiffness estimation (the main loop has connected the file).
void WRITE_EQV_STIFFNESS_2D();

}  // namespace torva
