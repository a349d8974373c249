#include "axial/nodal_spring_curves.h"

namespace torva {

// Not built yet: nothing is written and the status is left as it is.
void WRITE_PILE_LS_CURVE(int /*g*/, int& /*status*/) {}
void WRITE_PILE_TR_CURVE(int /*g*/, int& /*status*/) {}

}  // namespace torva
