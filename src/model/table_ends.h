// The ends of a table along a pile. The depth and the distance of a node are
// sums of increments down the pile (model/node_geometry.h), so a node meant
// to lie on the first or the last point of a table given down to it (a
// distributed load or a soil movement down to the tip, a curve at the tip, the
// bottom of the deepest soil layer) may come out a rounding error outside the
// table. The look-ups by node depth or distance take such a node as lying on
// the end point, with the end point's value, instead of outside the table.
#pragma once

namespace torva {

// The coordinate x brought onto the table [first, last]: first when x lies
// above first by no more than tol, last when x lies below last by no more than
// tol; any other x unchanged (inside the table, or outside it by more than
// tol). A tolerance of 0 changes nothing.
inline double onto_table_ends(double x, double first, double last, double tol) {
  if (x < first && first - x <= tol) return first;
  if (x > last && x - last <= tol) return last;
  return x;
}

// The same with the last point only, for a table whose first point has no end
// test (the look-up extends it upwards).
inline double onto_table_end(double x, double last, double tol) { return x > last && x - last <= tol ? last : x; }

}  // namespace torva
