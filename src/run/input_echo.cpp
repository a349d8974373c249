#include "axial/curve_tables_build.h"
#include "group/reduction_factors.h"
#include "model/table_builders.h"
#include "run/echo_pile_tables.h"
#include "run/echo_soil_tables.h"
#include "run/echo_tables.h"
#include "run/stages.h"
#include "soil/soil_tables_build.h"

namespace torva {

// Echoes the input and builds the analysis tables, in the order of the echo's
// tables. Each builder leaves the status set when the input cannot be used.
// A pile tip below the soil profile is not a failure of the echo: the pile
// discretisation meets it at the first evaluation of the pile (status 13 or
// 3, after the whole echo), or the generated curve of the pile its soil
// look-up beyond the profile (status 23, with TABLE H or I).
void ECHO_INPUT_DATA(int& status) {
  using Builder = void (*)(int&);
  constexpr Builder builders[] = {
      ECHO_HEADING_AND_TABLES_B_C,
      BUILD_PILE_GROUP_TABLE,
      ECHO_TABLE_D,
      BUILD_PILE_SECTIONS,
      ECHO_TABLE_E,
      BUILD_SOIL_TABLES,
      ECHO_TABLE_F,
      BUILD_USER_PY_TABLES,
      ECHO_PY_REQUESTS,
      ECHO_TABLE_G,
      BUILD_CURVE_TABLES,
      ECHO_TABLE_H,
      ECHO_TABLE_I,
      BUILD_MOMENT_CURVATURE_SETS,
      ECHO_TABLE_J,
      ECHO_GENERATED_MOMENT_CURVATURE,
      BUILD_DEPTH_REDUCTION_FACTORS,
      ECHO_TABLE_J1,
      BUILD_SOIL_MOVEMENT,
      ECHO_TABLE_J2,
      BUILD_CLOSE_SPACING_FACTORS,
      ECHO_TABLE_K,
  };
  for (Builder build : builders) {
    build(status);
    if (status == 0) continue;
    // Curves are echoed as they are built: when one cannot be, the curves
    // built before it are still listed, ahead of the error.
    if (build == BUILD_CURVE_TABLES) {
      int echo_status = 0;
      ECHO_TABLE_H(echo_status);
      ECHO_TABLE_I(echo_status);
    }
    return;
  }
}

}  // namespace torva
