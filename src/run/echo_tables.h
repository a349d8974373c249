// The input echo's tables, one builder per group of tables, called by
// ECHO_INPUT_DATA in the order of the echo.
#pragma once

namespace torva {

// The heading with the general settings, TABLE B (pile cap) and TABLE C (load
// cases, envelopes, combinations, distributed-load sets) on ECHO_FILE. On the
// way it rewrites CAP_WIDTH (the 3-D diagonal; an embedded cap's equivalent
// diameter), stores each case's stiffness mode into FLEX_CAP_CASE and the
// level count into STIFFNESS_LEVEL_COUNT, gives a stiffness-estimation case
// with no levels the ten default load levels, and leaves the last printed
// control parameters in CASE_CONTROL with THREADS_USED = 1. Sets no status.
void ECHO_HEADING_AND_TABLES_B_C(int& status);

}  // namespace torva
