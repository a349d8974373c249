// The estimates of the ultimate unit side friction and the ultimate unit tip
// resistance where the soil input leaves them at zero: an alpha rule for
// cohesive soil, an effective-stress rule for cohesionless soil, separate
// rules for driven piles and drilled shafts, and a bearing capacity factor Nq
// that follows the friction angle. ESTIMATE_UNIT_SIDE_TIP (axial/curve_build.h)
// gives them at one depth for the echo's soil table; the curve builders ask
// the pieces below at each depth of their t-z curves and at the pile tip.
//
// Units follow UNITS_SYSTEM: 1 lb, in, lb/in2, lb/in3; 2 kN, m, kPa, kN/m3.
// Friction angles are in radians. Every literal is single precision widened
// to double. The soil look-ups may set the status (22 to 27); every routine
// returns at the first look-up that does.
#pragma once

namespace torva {

// The side friction estimates at depth X for soil type `soil_type`, driven
// pile and drilled shaft. `z` is the depth below the ground surface for the
// alpha rule and the effective stress (the caller replaces one below 1.0E-10
// by 1.0), `z_beta` the depth of the drilled-shaft beta rule. `fs` is the
// input side friction at X (below 1.0E-10), which codes 5, 12 and above 14
// keep. Reads the average unit weight, the friction angle and the strength
// at X, in that order.
void estimate_side_friction(int soil_type, double x, double z, double z_beta, double fs, double& driven,
                            double& drilled, int& status);

// The bearing capacity factor Nq of a friction angle in radians: 8, 12, 20,
// 40, 50 at 20, 25, 30, 35, 40 degrees, linear between, constant outside.
double bearing_factor_nq(double phi);

// The band of the unit tip resistance of a drilled shaft in sand by the
// friction angle: 0 below 0.5236 rad, 1 below 0.628 rad, 2 from there on.
int drilled_sand_tip_band(double phi);
// The unit tip resistance of bands 1 and 2 (222.2 and 555.56 lb/in2, SI 1530
// and 3830 kPa); false in another units system, which has no value for them.
bool drilled_sand_tip_value(int band, double& q);

}  // namespace torva
