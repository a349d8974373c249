// The four record forms of the curve data file (CURVE_DATA_FILE), written
// formatted or unformatted as the file was opened (general option 21, kept in
// CURVE_DATA_STATE.CURVE_DATA_FILE_UNFORMATTED). Both forms hold the same items
// in the same order, one record per call:
//
//   ints    (nI10)                    one to three integers
//   index   (I10,F10.4)               an integer and a real
//   reals   (1P,10X,n(1X,G15.8))      one to six reals
//   point   (1P,I10,2(1X,G15.8))      an integer and two reals
//
// Unformatted records are those of the unit table: a 4-byte little-endian
// length, the items (integers as 32-bit, reals as 64-bit IEEE, little-endian)
// and the length again. docs/output-files.md gives the layout of the file.
#pragma once

#include <span>

namespace torva {

void curve_data_ints(std::span<const int> values);
void curve_data_index(int i, double x);
void curve_data_reals(std::span<const double> values);
void curve_data_point(int k, double a, double b);

// The spring lumped at a plot node from the two half segments beside it, each
// a curve of n points (d, F) with d increasing from 0: the points of the curve
// that ends first (`b`, the half segment below the node, on a tie), each force
// plus the force of the other curve at that d, linear between its points j - 1
// and j with j the first point from 2 on whose d is not below (its last
// segment extended beyond its end; the force of point j where two points
// share one d).
void sum_half_curves(int n, const double* da, const double* fa, const double* db, const double* fb, double* d_out,
                     double* f_out);

// Writes the point records of a node curve of n points (d, F), d increasing
// from 0, as an odd curve of 2n - 1 records numbered 1 to 2n - 1: points n
// down to 2 negated, then points 1 to n. `extra`, when given, holds forces
// added to records n to 2n - 1 only (the tip q-w force of an axial spring).
void curve_data_odd_points(int n, const double* d, const double* f, const double* extra = nullptr);

}  // namespace torva
