// Pieces the stiffness reports share: the unit texts of a stiffness matrix,
// its rows, and the plot-file block of a matrix.
#pragma once

#include <string>
#include <vector>

#include "model/small_algebra.h"

namespace torva {

// The force text (3 characters, as printed by CONVERT_FORCE_OUT), the length
// text of the internal length (2 characters) and "RAD".
const std::string& stiffness_force_text();
const std::string& stiffness_length_text();

// The unit table of a full nd x nd stiffness matrix (nd 3 or 6) in the layout
// of the 6-freedom report: the header "  DOF" 1..nd, then F/L, F/RAD rows for
// the translations and F, F-L/RAD rows for the rotations. In 2-D (nd 3) the
// columns are (vertical, horizontal, rotation).
void write_stiffness_unit_rows(int unit, int nd);

// The header "  DOF" 1..nd and the rows of K(1..nd, 1..nd) printed through
// CONVERT_FORCE_OUT, 2 blanks, the row number (I5) and each value in a field
// of width 15 with 5 digits.
void write_stiffness_rows(int unit, int nd, const Mat6& k);

// The unconverted plot-file block: a line of 12 blanks (5X,5X,2X), 2 blanks
// and the diagonal, then per row 5X, the row number (I5), 2X, 2 blanks and the
// row; each value in a field of width 18 with 8 digits followed by 4 blanks.
void write_stiffness_plot_block(int nd, const Mat6& k);

// One record of a work file of the estimation: an integer and up to 7 reals.
struct ScratchRecord {
  int number = 0;
  double values[7] = {};
};

// Closes the work file on `unit` (written by the group solutions), reads it
// back from its start, at most `count` records of an integer and up to
// `reals` reals each (a record's missing values stay 0), and closes it
// again. Reading stops at the end of the file: the records before it are
// returned, never more than the file holds (a level whose solution wrote
// none has none). A file that cannot be opened, or a record that does not
// start with its integer or holds something other than numbers and blanks
// among its first `reals` values, sets the status to 151 with the detail
// naming the record of Names.dat, the file and the line, and returns nothing.
std::vector<ScratchRecord> read_scratch_records(int unit, int reals, int count, int& status);

}  // namespace torva
