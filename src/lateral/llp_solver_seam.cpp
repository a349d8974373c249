#include "lateral/llp_solver.h"

namespace torva {

// Not built yet: the pile carries no head force and the status is left as it is.
void SOLVE_LLP_2D(int, double, double, double, double& head_shear, double& head_moment, int&, const HeadTriple&,
                  const Matrix3&, SolverVector&, SolverVector&) {
  head_shear = head_moment = 0.0;
}
void SOLVE_LLP_3D(int, double, double, double, double, double, double, double& shear_y, double& shear_z,
                  double& moment_y, double& moment_z, int&, const HeadSix&, const Matrix6&, SolverVector&,
                  SolverVector&) {
  shear_y = shear_z = moment_y = moment_z = 0.0;
}

}  // namespace torva
