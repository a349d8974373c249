#include "run/echo_stages.h"

namespace torva {

void BUILD_USER_PY_TABLES(int& /*status*/) {}

}  // namespace torva
