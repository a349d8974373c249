#include "run/echo_stages.h"

namespace torva {

void BUILD_PILE_GROUP_TABLE(int& /*status*/) {}

}  // namespace torva
