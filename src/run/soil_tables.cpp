#include "run/echo_stages.h"

namespace torva {

void BUILD_SOIL_TABLES(int& /*status*/) {}

}  // namespace torva
