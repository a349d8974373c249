// Soil look-ups by depth: one soil property at a depth X (the global vertical
// coordinate, positive downwards, internal units), read from the soil profile
// curves: a point value interpolated between the curve points, or an average
// from the ground surface LAYER_TOP(1) down to X.
//
// Point rules (n points, depths D, values V of the curve):
//   A  first point at or below X, linear between it and the point before;
//      above the first point the first segment is extended. At a step (two
//      points at X) the mean of the two values, or the one that is not below
//      1.0E-20 ("mean rule"; strength: the deeper value, "lower-point rule").
//   B  first point strictly below X (the last point when X is at it), linear
//      between it and the point before; points closer than POINT_TOLERANCE
//      give the mean of their two values, so a layer boundary gives the top
//      value of the deeper layer.
//
// A depth within POINT_TOLERANCE below the last point of a curve lies on that
// point (the tip of a pile that ends on the bottom of the deepest layer).
// The guarded look-ups (those that take a status) treat a depth further below
// the last point of their curve, or a curve of fewer than two points, as an
// error: they
// write a warning to RESULTS_FILE and RUNTIME_FILE, set the status to their
// code (22 to 27) and return 0; the caller tests the status. They never clear
// it. The others return 0 there; SOIL_K_DEFAULT_AT_DEPTH falls back to a
// default modulus after the strength warning, without a status.
//
// The look-ups only read tables that nothing writes after the input echo, and
// write their warnings through PILE_MESSAGES, so the parallel pile evaluations
// call them freely: inside an evaluation the warning is held for the pile
// group and written in pile group order after the loop.
#pragma once

namespace torva {

// Point rule A, mean rule, 0 beyond the last point.
double SOIL_K_AT_DEPTH(double x);
double SOIL_ER_AT_DEPTH(double x);
double SOIL_E50_AT_DEPTH(double x);
double SOIL_J_AT_DEPTH(double x);
// RQD of weak rock, kept in the J curve: the same look-up as SOIL_J_AT_DEPTH.
double SOIL_RQD_AT_DEPTH(double x);

// The subgrade modulus for the initial springs of the lateral pile solutions:
// 0 above the first point; the k curve (rule A); where it is 0 (|k| not above
// 1.0E-4) a default by the strength at X: 50, 100, 500, 1000 or 2000 lb/in3
// (times 271.5 in SI) for c up to 3.47, 6.94, 13.9, 27.8 lb/in2 and above.
// Beyond the strength curve the strength warning is written, no status is
// set and c is taken as 0.
double SOIL_K_DEFAULT_AT_DEPTH(double x);

// Guarded point look-ups: rule A (strength: lower-point rule, status 23;
// friction angle in radians: mean rule, status 24) and rule B (side friction
// 25, tip resistance 26, friction angle of the axial curves 27).
double SOIL_STRENGTH_AT_DEPTH(double x, int& status);
double SOIL_PHI_AT_DEPTH(double x, int& status);
double SIDE_FRICTION_AT_DEPTH(double x, int& status);
double TIP_RESISTANCE_AT_DEPTH(double x, int& status);
double SOIL_PHI_AXIAL_AT_DEPTH(double x, int& status);

// Averages from the ground surface down to X: 0 above the ground surface;
// within POINT_TOLERANCE below it, the first positive unit weight of the
// curve, or the strength at X. Status 22 (unit weight) or 23 (strength)
// below the last point.
double AVG_UNIT_WEIGHT_TO_DEPTH(double x, int& status);
double AVG_STRENGTH_TO_DEPTH(double x, int& status);

}  // namespace torva
