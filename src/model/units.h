// The unit scalers: each turns one value of one unit class between the unit of
// the input data file and the reports and the internal unit of the analysis.
//
//   class        file and reports (English / SI)   inside (English / SI)
//   LENGTH       ft / m                            in / m
//   DIMENSION    in / mm                           in / m
//   AREA         in2 / mm2                         in2 / m2
//   INERTIA      in4 / mm4                         in4 / m4
//   UNIT WEIGHT  lb/ft3 / kN/m3                    lb/in3 / kN/m3
//   STRESS       lb/ft2 / kN/m2                    lb/in2 / kN/m2
//   FORCE        lb or kips / kN (reports only)    lb / kN
//
// An _IN scaler goes from the file unit to the internal one, an _OUT scaler
// back. Only UNITS_SYSTEM 2 is SI: every other value (English 1, and also an
// undefined code such as 3) scales lengths and soil values as English units.
// Section sizes (DIMENSION, AREA, INERTIA) are in inches in both the file and
// the analysis in English units, so only SI scales them. Forces are never
// scaled on input: the file gives them in the internal unit. Only the printing
// of forces in kips (UNITS_SYSTEM 1 with FORCE_UNIT_SWITCH 1) scales them.
//
// The factors are applied one at a time, each an exact 12 or 1000 (x / 12 / 12
// and not x / 144), so that a value converted in and printed out comes back as
// the file gave it up to the rounding of those few operations.
//
// The scalers read UNITS_SYSTEM and FORCE_UNIT_SWITCH at every call and keep
// no state: they are pure functions of the units system and the value, and
// may be called from the parallel pile evaluations, which never change the
// general options.
#pragma once

#include "model/input_model.h"

namespace torva {

// True for SI units.
inline bool units_are_si() { return GENERAL_OPTIONS.UNITS_SYSTEM == 2; }
// True when the reports print forces in kips.
inline bool forces_printed_in_kips() {
  return GENERAL_OPTIONS.UNITS_SYSTEM == 1 && GENERAL_OPTIONS.FORCE_UNIT_SWITCH == 1;
}

inline double CONVERT_LENGTH_IN(double x) { return units_are_si() ? x : x * 12.0; }
inline double CONVERT_LENGTH_OUT(double x) { return units_are_si() ? x : x / 12.0; }

inline double CONVERT_DIMENSION_IN(double x) { return units_are_si() ? x / 1000.0 : x; }
inline double CONVERT_DIMENSION_OUT(double x) { return units_are_si() ? x * 1000.0 : x; }

inline double CONVERT_AREA_IN(double x) { return units_are_si() ? x / 1000.0 / 1000.0 : x; }
inline double CONVERT_AREA_OUT(double x) { return units_are_si() ? x * 1000.0 * 1000.0 : x; }

inline double CONVERT_INERTIA_IN(double x) { return units_are_si() ? x / 1000.0 / 1000.0 / 1000.0 / 1000.0 : x; }
inline double CONVERT_INERTIA_OUT(double x) { return units_are_si() ? x * 1000.0 * 1000.0 * 1000.0 * 1000.0 : x; }

inline double CONVERT_UNIT_WT_IN(double x) { return units_are_si() ? x : x / 12.0 / 12.0 / 12.0; }
inline double CONVERT_UNIT_WT_OUT(double x) { return units_are_si() ? x : x * 12.0 * 12.0 * 12.0; }

inline double CONVERT_STRESS_IN(double x) { return units_are_si() ? x : x / 12.0 / 12.0; }
inline double CONVERT_STRESS_OUT(double x) { return units_are_si() ? x : x * 12.0 * 12.0; }

// Forces printed in kips and read back (the equivalent-stiffness file) come
// back to pounds; otherwise forces are already internal.
inline double CONVERT_FORCE_IN(double x) { return forces_printed_in_kips() ? x * 1000.0 : x; }
inline double CONVERT_FORCE_OUT(double x) { return forces_printed_in_kips() ? x / 1000.0 : x; }

}  // namespace torva
