#include "run/echo_stages.h"

namespace torva {

void BUILD_SOIL_MOVEMENT(int& /*status*/) {}

}  // namespace torva
