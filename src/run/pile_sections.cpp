#include "run/echo_stages.h"

namespace torva {

void BUILD_PILE_SECTIONS(int& /*status*/) {}

}  // namespace torva
