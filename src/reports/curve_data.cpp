#include "reports/curve_data.h"

namespace torva {

// Not built yet: nothing is written and the status is left as it is.
void WRITE_PILE_GEOMETRY(int /*g*/, int& /*status*/) {}
void WRITE_PILE_PY_CURVES(int /*g*/, int& /*status*/) {}

}  // namespace torva
