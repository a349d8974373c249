#include "axial/curve_build.h"

namespace torva {

// Not built yet: no points are returned and the status is left as it is.
void BUILD_LS_CURVE(int, int, int, int, int&, int& n, CurveBranch&, CurveBranch&) { n = 0; }
void BUILD_TR_CURVE(int, int, int, int, int&, int& n, CurveBranch&, CurveBranch&) { n = 0; }
void ESTIMATE_UNIT_SIDE_TIP(int, double, int& side_flag, double& side_driven, double& side_drilled, int& tip_flag,
                            double& tip_driven, double& tip_drilled, int&) {
  side_flag = tip_flag = 0;
  side_driven = side_drilled = tip_driven = tip_drilled = 0.0;
}

}  // namespace torva
