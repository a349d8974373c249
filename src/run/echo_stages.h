// The analysis tables the input echo builds, in the order the echo prints
// their tables: each builder runs beside the printing of its table, reads the
// converted input data model and fills the tables the analysis reads.
#pragma once

namespace torva {

// The pile group table from the 2-D or 3-D pile rows (TABLE D).
void BUILD_PILE_GROUP_TABLE(int& status);
// The pile property sets and the section table with its sentinel (TABLE E).
void BUILD_PILE_SECTIONS(int& status);
// The soil layer table and the soil profile curves (TABLE F).
void BUILD_SOIL_TABLES(int& status);
// The user p-y curve tables (TABLE G).
void BUILD_USER_PY_TABLES(int& status);
// The load-settlement and torque-rotation curve tables (TABLES H and I).
void BUILD_CURVE_TABLES(int& status);
// The moment-curvature sets of the input and of the nonlinear sections (TABLE J).
void BUILD_MOMENT_CURVATURE_SETS(int& status);
// The reduction factors along depth (TABLE J1).
void BUILD_DEPTH_REDUCTION_FACTORS(int& status);
// The soil movement profile (TABLE J2).
void BUILD_SOIL_MOVEMENT(int& status);
// The reduction factors for closely spaced pile groups (TABLE K).
void BUILD_CLOSE_SPACING_FACTORS(int& status);

}  // namespace torva
