#include "model/input_checks.h"
#include "model/table_builders.h"
#include "run/echo_pile_tables.h"
#include "run/stages.h"
#include "soil/soil_tables_build.h"
#include "group/reduction_factors.h"
#include "axial/curve_tables_build.h"

namespace torva {

// Echoes the input and builds the analysis tables, in the order of the echo's
// tables. Each builder leaves the status set when the input cannot be used.
// The soil profile is checked against the pile tips as soon as the pile and
// soil tables stand, before any curve is generated from it.
void ECHO_INPUT_DATA(int& status) {
  using Builder = void (*)(int&);
  constexpr Builder builders[] = {
      BUILD_PILE_GROUP_TABLE,       ECHO_TABLE_D,
      BUILD_PILE_SECTIONS,          ECHO_TABLE_E,         BUILD_SOIL_TABLES,
      CHECK_SOIL_BELOW_PILE_TIPS,   BUILD_USER_PY_TABLES, BUILD_CURVE_TABLES,
      BUILD_MOMENT_CURVATURE_SETS,  ECHO_TABLE_J,         ECHO_GENERATED_MOMENT_CURVATURE,
      BUILD_DEPTH_REDUCTION_FACTORS, BUILD_SOIL_MOVEMENT,
      BUILD_CLOSE_SPACING_FACTORS,
  };
  for (Builder build : builders) {
    build(status);
    if (status != 0) return;
  }
}

}  // namespace torva
