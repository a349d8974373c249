// What the sand p-y models (sand, API sand) and the silt model share: the
// friction-angle terms of the wedge, the wedge and flow resistances of sand,
// the coefficient B of sand, the shape of the four-branch curve and the check
// of a friction angle of zero.
#pragma once

#include "soil/py_equivalent_depth.h"

namespace torva {

// The friction-angle terms at a node, for a friction angle phi (radians), the
// pi of the run and the earth pressure coefficient at rest K0:
//   alpha = phi / 2, beta = pi / 4 + phi / 2, Ka = tan^2(pi / 4 - phi / 2),
//   T = tan^2(beta).
struct SandWedge {
  double phi = 0.0, alpha = 0.0, beta = 0.0, k0 = 0.0, ka = 0.0, t = 0.0;
  double tan_phi = 0.0, tan_beta = 0.0, tan_alpha = 0.0, sin_beta = 0.0, cos_alpha = 0.0, tan_beta_phi = 0.0;

  SandWedge() = default;
  SandWedge(double phi_radians, double pi, double k0_value);

  // The wedge resistance of sand at true depth z and formula depth zeq:
  //   gamma z [K0 z' tan(phi) sin(beta) / (tan(beta - phi) cos(alpha))
  //            + tan(beta) / tan(beta - phi) (b + z' tan(beta) tan(alpha))
  //            + K0 z' tan(beta) (tan(phi) sin(beta) - tan(alpha)) - Ka b]
  double wedge(double gamma, double z, double zeq, double b) const;
  // The flow resistance of sand: Ka b gamma z (tan^8(beta) - 1) + K0 b gamma z tan(phi) tan^4(beta).
  double flow(double gamma, double z, double b) const;
  // The soil as EQUIVALENT_DEPTH takes it (the sand abscissae included).
  EquivalentDepthSoil equivalent_depth_soil(double b, double c, double gamma, double zn) const;
};

// The unit weight, strength and friction angle at X that API sand and silt
// read, in this order; false when a look-up set the status.
bool read_gamma_c_phi(double x, int& status, double& gamma, double& c, double& phi);

// The coefficient B of sand, static and cyclic loading, at the abscissae of
// sand_coef_abscissae().
const CoefTable& sand_b_static();
const CoefTable& sand_b_cyclic();

// The shape of the four-branch curve of sand and silt: the initial line kz y,
// a parabola C y^(1/n) from yk, a straight line from pm at ym = b / 60 to pk
// at yu = 3 b / 80, and the plateau pk. With z' not above 0 there is no
// parabola (yk = 2 b). Where the formulas have no finite value the limit of
// the curve is taken: no resistance at ym (pm not above 0) gives yk = 0 and a
// parabola of 0; a flat straight line (pk = pm) a parabola of constant pm; no
// initial modulus an infinite yk.
struct SandCurveShape {
  double kz = 0.0, pk = 0.0, pm = 0.0;
  double ym = 0.0, yu = 0.0, m = 0.0, inv_n = 1.0, c = 0.0, yk = 0.0;
  void form(double b, double zeq);
  // The parabola at y.
  double parabola(double y) const;
  // Default deflection k of 17 starting from y1: 0, y1 / 2, y1, nine steps to
  // ym, two steps to yu and 1.2 yu.
  double default_deflection(int k, double y1) const;
};

// False, with the zero-friction-angle warning of sand written to the run-time
// log and the echo and the status set to 30, when phi is below 1.0E-10.
bool sand_friction_angle_given(double phi, int& status);

}  // namespace torva
