#include "run/echo_stages.h"

namespace torva {

void BUILD_CLOSE_SPACING_FACTORS(int& /*status*/) {}

}  // namespace torva
