#include "run/echo_stages.h"

namespace torva {

void BUILD_MOMENT_CURVATURE_SETS(int& /*status*/) {}

}  // namespace torva
