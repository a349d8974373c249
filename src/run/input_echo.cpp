#include "axial/curve_tables_build.h"
#include "group/reduction_factors.h"
#include "input/input_checks.h"
#include "model/table_builders.h"
#include "run/echo_pile_tables.h"
#include "run/echo_soil_tables.h"
#include "run/echo_tables.h"
#include "run/stages.h"
#include "soil/soil_tables_build.h"

namespace torva {

// Echoes the input and builds the analysis tables, in the order of the echo's
// tables. Each builder leaves the status set when the input cannot be used.
// The soil profile is checked against the pile tips as soon as the pile and
// soil tables stand, before any curve is generated from it.
void ECHO_INPUT_DATA(int& status, const InputPositions& positions) {
  using Builder = void (*)(int&);
  // A null entry is the check of the soil below the pile tips, which names
  // the lines of the file from where the reading found its records.
  constexpr Builder builders[] = {
      ECHO_HEADING_AND_TABLES_B_C,
      BUILD_PILE_GROUP_TABLE,
      ECHO_TABLE_D,
      BUILD_PILE_SECTIONS,
      ECHO_TABLE_E,
      BUILD_SOIL_TABLES,
      ECHO_TABLE_F,
      nullptr,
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
    if (build == nullptr)
      CHECK_SOIL_BELOW_PILE_TIPS(status, positions);
    else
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
