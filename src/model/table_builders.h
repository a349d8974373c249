// The analysis tables the input echo builds, in the order the echo prints
// their tables: each builder runs beside the printing of its table, reads the
// converted input data model and fills the tables the analysis reads. The
// builders that need a subsystem's engineering live in that subsystem:
// BUILD_SOIL_TABLES (soil/soil_tables_build.h), BUILD_CURVE_TABLES
// (axial/curve_tables_build.h), BUILD_CLOSE_SPACING_FACTORS
// (group/reduction_factors.h).
#pragma once

#include "core/farray.h"

namespace torva {

// Below this an input moment of inertia, in internal units (in4, or m4 after
// the conversion of an SI file's mm4), counts as not given: the section
// table takes I = 0.0491 D^4 of a solid round section instead (both single
// precision). The input checks warn where a value other than 0 is replaced.
inline constexpr double NO_INERTIA_BELOW = sp(1.0e-10f);
inline constexpr double ROUND_INERTIA_FACTOR = sp(0.0491f);

// The pile group table from the 2-D or 3-D pile rows (TABLE D).
void BUILD_PILE_GROUP_TABLE(int& status);
// The pile property sets and the section table with its sentinel (TABLE E).
void BUILD_PILE_SECTIONS(int& status);
// The user p-y curve tables (TABLE G).
void BUILD_USER_PY_TABLES(int& status);
// The moment-curvature sets of the input and of the nonlinear sections (TABLE J).
void BUILD_MOMENT_CURVATURE_SETS(int& status);
// After TABLE J, when sets were appended for nonlinear cross sections: their
// heading and the moment-curvature file copied into the echo.
void ECHO_GENERATED_MOMENT_CURVATURE(int& status);
// The reduction factors along depth (TABLE J1).
void BUILD_DEPTH_REDUCTION_FACTORS(int& status);
// The soil movement profile (TABLE J2).
void BUILD_SOIL_MOVEMENT(int& status);

}  // namespace torva
