// The table of generated p-y curves (TABLE N of the echo): the p-y curves the
// input asks for at chosen depths of chosen pile groups, printed at the end of
// the run after every load case and combination, with the (y, p) pairs also
// written to the p-y plot file.
#pragma once

namespace torva {

// Checks every requested curve, writes on the echo why a curve cannot be
// generated, and generates the others by the p-y response in print mode on a
// one-node pile placed at the requested depth. The main loop calls it once,
// after it has set PY_CURVE_STAGE to the print option, PY_PLOT_FLAG to 0 and
// written the TABLE N title. A status set by a soil look-up is passed back;
// the table goes on with the next curve. The equivalent depths of the
// analyses are used.
void WRITE_GENERATED_PY_CURVES(int& status);

// Places pile group g as a one-node pile at the vertical coordinate x, for the
// p-y response in print or plot mode: node 1 at x (its coordinate along the
// axis moved by the pile's own ratio of axial to vertical step), node 2 one
// step below it, and node 1 in the first soil layer whose bottom lies below x,
// in no other layer. The pile's node data keep this placement afterwards.
// Returns that layer (0 when x lies at or below the deepest bottom).
int place_one_node_pile(int g, double x);

}  // namespace torva
