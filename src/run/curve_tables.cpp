#include "run/echo_stages.h"

namespace torva {

void BUILD_CURVE_TABLES(int& /*status*/) {}

}  // namespace torva
