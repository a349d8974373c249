#include "axial/unit_side_tip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "axial/curve_build.h"
#include "core/farray.h"
#include "model/input_model.h"
#include "model/soil_lookup.h"
#include "model/soil_tables.h"

namespace torva {

namespace {

constexpr double kAbsent = sp(1.0e-10f);  // an input value below this is not given

// The adhesion factor alpha of the ratio psi = c / (z gamma'): 0.5 / sqrt(psi)
// up to psi = 1, 0.5 / psi^0.25 above, without an upper limit; raised to 1.0
// below 0.5 in soft clay (c below 3.47 lb/in2, or 24 kPa).
double adhesion_factor(double c, double z, double gamma) {
  // Without overburden (a unit weight of 0) the ratio grows without bound for
  // any strength above 0: alpha falls to 0 instead of dividing by zero.
  const double ratio = z * gamma > 0.0 ? c / z / gamma : (c > 0.0 ? std::numeric_limits<double>::infinity() : 0.0);
  const double psi = std::max(sp(1.0e-10f), ratio);
  double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
  if (alpha < 0.5) {
    const int units = GENERAL_OPTIONS.UNITS_SYSTEM;
    if ((units == 1 && c < sp(3.47f)) || (units == 2 && c < 24.0)) alpha = 1.0;
  }
  return alpha;
}

// The beta factor of drilled shafts in sand from the depth in feet.
double beta_factor(double z) {
  const int units = GENERAL_OPTIONS.UNITS_SYSTEM;
  const double z_ft = units == 1 ? z / 12.0 : (units == 2 ? z / sp(0.3048f) : 0.0);
  return std::max(sp(0.25f), std::min(sp(1.2f), sp(1.5f) - sp(0.135f) * std::sqrt(std::max(sp(1.0e-7f), z_ft))));
}

}  // namespace

void estimate_side_friction(int code, double x, double z, double z_beta, double fs, double& driven, double& drilled,
                            int& status) {
  const double gamma = AVG_UNIT_WEIGHT_TO_DEPTH(x, status);
  if (status != 0) return;
  const double phi = SOIL_PHI_AT_DEPTH(x, status);
  if (status != 0) return;
  const double c = SOIL_STRENGTH_AT_DEPTH(x, status);
  if (status != 0) return;

  const double alpha = adhesion_factor(c, z, gamma);
  const double beta = beta_factor(z_beta);
  const double sand_driven = sp(0.8f) * gamma * z * std::tan(phi - sp(0.087f));
  const double sand_drilled = beta * gamma * z;
  switch (code) {
    case 6:
    case 9:
      driven = drilled = sp(0.1f) * c;
      break;
    case 4:
    case 8:
      driven = sand_driven;
      drilled = sand_drilled;
      break;
    case 7:
      driven = sand_driven + alpha * c;
      drilled = sp(0.55f) * c + sand_drilled;
      break;
    case 5:
    case 12:
      driven = drilled = fs;
      break;
    default:
      if (code > 14) {
        driven = drilled = fs;
      } else {
        // 1, 2, 3 and any code below 4, 10, 11, 13, 14.
        driven = alpha * c;
        drilled = sp(0.55f) * c;
      }
      break;
  }
}

double bearing_factor_nq(double phi) {
  const double deg = sp(57.296f) * phi;
  if (deg <= 20.0) return 8.0;
  if (deg <= 25.0) return 8.0 + 4.0 * (deg - 20.0) / 5.0;
  if (deg <= 30.0) return 12.0 + 8.0 * (deg - 25.0) / 5.0;
  if (deg <= 35.0) return 20.0 + 20.0 * (deg - 30.0) / 5.0;
  if (deg <= 40.0) return 40.0 + 10.0 * (deg - 35.0) / 5.0;
  return 50.0;
}

int drilled_sand_tip_band(double phi) {
  if (phi < sp(0.5236f)) return 0;
  if (phi < sp(0.628f)) return 1;
  return 2;
}

bool drilled_sand_tip_value(int band, double& q) {
  const int units = GENERAL_OPTIONS.UNITS_SYSTEM;
  if (units != 1 && units != 2) return false;
  if (band == 1) {
    q = units == 1 ? sp(222.2f) : 1530.0;
  } else {
    q = units == 1 ? sp(555.56f) : 3830.0;
  }
  return true;
}

void ESTIMATE_UNIT_SIDE_TIP(int soil_type, double x, int& side_flag, double& side_driven, double& side_drilled,
                            int& tip_flag, double& tip_driven, double& tip_drilled, int& status) {
  const double fs = SIDE_FRICTION_AT_DEPTH(x, status);
  if (status != 0) return;
  side_driven = 0.0;
  side_drilled = 0.0;
  // The depth below the ground surface; the side estimate replaces a depth at
  // or above the surface by 1.0, for the tip values of this call as well.
  double z = x - SOIL_LAYER_TABLE.LAYER_TOP(1);
  if (fs >= kAbsent) {
    side_flag = 0;
  } else {
    side_flag = 1;
    if (z < kAbsent) z = 1.0;
    estimate_side_friction(soil_type, x, z, z, fs, side_driven, side_drilled, status);
    if (status != 0) {
      side_driven = 0.0;
      side_drilled = 0.0;
      return;
    }
  }

  tip_driven = 0.0;
  tip_drilled = 0.0;
  tip_flag = 0;
  const double qt = TIP_RESISTANCE_AT_DEPTH(x, status);
  if (status != 0) return;
  if (qt >= kAbsent) return;
  const double c = SOIL_STRENGTH_AT_DEPTH(x, status);
  if (status != 0) return;
  double phi = SOIL_PHI_AT_DEPTH(x, status);
  if (status != 0) return;
  int code = soil_type;
  if (c > sp(0.1f) && phi < sp(1.0e-4f)) code = 3;

  if (code == 4 || code == 7 || code == 8) {
    const double nq = bearing_factor_nq(phi);
    const double gamma = AVG_UNIT_WEIGHT_TO_DEPTH(x, status);
    if (status != 0) return;
    const double q_n = gamma * z * nq;
    double q_d = sp(0.1f);
    const int band = drilled_sand_tip_band(phi);
    if (band > 0 && !drilled_sand_tip_value(band, q_d)) q_d = q_n;
    if (code == 7) {
      tip_driven = q_n + 9.0 * c;
      tip_drilled = 9.0 * c + q_d;
    } else {
      tip_driven = q_n;
      tip_drilled = q_d;
    }
  } else if (code == 12 || code > 14) {
    // Elastic subgrade and unknown codes: no estimate.
  } else {
    // Below 4, 5, 6, 9, 10, 11, 13, 14.
    tip_driven = 9.0 * c;
    tip_drilled = 9.0 * c;
  }
  tip_flag = 1;
}

}  // namespace torva
