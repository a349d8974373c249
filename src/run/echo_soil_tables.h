// The soil and curve tables of the input echo (ECHO_FILE), each printed from
// the table its builder has just built: TABLE F (soil layers with the values
// the system estimates where the input holds 0), the list of requested p-y
// curves, TABLE G (user p-y curves), TABLE H (load-settlement curves, with
// the listing of the generated ones on PLOT_OUTPUT_FILE), TABLE I
// (torque-rotation curves, 3-D only, listed likewise), TABLE J1 (reduction
// factors along depth), TABLE J2 (soil movement) and TABLE K (reduction
// factors of closely spaced pile groups).
//
// Every number goes through the line writers. A number wider than its field
// is printed in full in a field widened to fit it, never as asterisks.
#pragma once

namespace torva {

// After BUILD_SOIL_TABLES. The estimates of side friction and tip resistance
// read the soil look-ups, which may set the status (22 to 27).
void ECHO_TABLE_F(int& status);
// After BUILD_USER_PY_TABLES: the p-y curve requests (when the p-y print
// option is 1), then TABLE G (when user p-y curves are given).
void ECHO_PY_REQUESTS(int& status);
void ECHO_TABLE_G(int& status);
// After BUILD_CURVE_TABLES: TABLE H, then in 3-D TABLE I.
void ECHO_TABLE_H(int& status);
void ECHO_TABLE_I(int& status);
// After BUILD_DEPTH_REDUCTION_FACTORS, BUILD_SOIL_MOVEMENT and
// BUILD_CLOSE_SPACING_FACTORS respectively.
void ECHO_TABLE_J1(int& status);
void ECHO_TABLE_J2(int& status);
void ECHO_TABLE_K(int& status);

}  // namespace torva
