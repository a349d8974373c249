#include "run/echo_stages.h"

namespace torva {

void BUILD_DEPTH_REDUCTION_FACTORS(int& /*status*/) {}

}  // namespace torva
