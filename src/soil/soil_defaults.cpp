/*
 * Estimates e50 strains and k moduli for soil layers whose input gives no positive value. The two
 * LAYER_ functions at the end keep a positive input; otherwise they choose a table or formula by
 * soil type. The clay tables are read by strength class, in steps of a unit that depends on the
 * units system (1 English, 2 SI), while the sand values follow the friction angle and unit weight.
 * Results come back through reference arguments and no state is kept between calls. Several paths
 * return without writing, so the caller must set the argument beforehand.
 */
#include "soil/soil_defaults.h"

#include "core/constants.h"
#include "core/farray.h"

namespace torva {

namespace {

// The strength unit of the 1-ksf classes (1000 lb/ft2 in lb/in2, 47.88026 kPa)
// and of the 500-psf classes, single precision; 0 for another units system.
double ksf_unit(int units_system) {
  if (units_system == 1) return sp(1000.0f / 144.0f);
  if (units_system == 2) return sp(47.88026f);
  return 0.0;
}
double half_ksf_unit(int units_system) {
  if (units_system == 1) return sp(500.0f / 144.0f);
  if (units_system == 2) return sp(23.94013f);
  return 0.0;
}

// The class of c in steps of the unit u: 1 below u, 2 below 2u, 3 below 4u,
// then 4 (or, with five classes, 4 below 8u and 5 above). 0 when c compares
// with nothing (not a number), which no table holds.
int strength_class(double c, double u, bool five_classes) {
  // Each class includes its lower bound. With u = 6.944 lb/in2, c = 15 lies between 2u = 13.89 and
  // 4u = 27.78 and gives class 3. A unit of 0 would put c = 0 and above in the top class, so
  // callers rule out unknown units systems first.
  if (c < u) return 1;
  if (c >= u && c < 2.0 * u) return 2;
  if (c >= 2.0 * u && c < 4.0 * u) return 3;
  if (!five_classes) return c >= 4.0 * u ? 4 : 0;
  if (c >= 4.0 * u && c < 8.0 * u) return 4;
  return c >= 8.0 * u ? 5 : 0;
}

bool known_units(int units_system) { return units_system == 1 || units_system == 2; }

// The 500-psf e50 table, shared by DEFAULT_E50 and DEFAULT_E50_AXIAL.
void e50_by_half_ksf_class(double c, double& e50, int units_system) {
  // An unknown units system still writes a strain here, whereas DEFAULT_E50_STIFF_CLAY leaves its
  // argument as it was.
  if (!known_units(units_system)) {
    e50 = sp(0.001f);
    return;
  }
  switch (strength_class(c, half_ksf_unit(units_system), true)) {
    case 1: e50 = sp(0.02f); break;
    case 2: e50 = sp(0.01f); break;
    // Classes 3 and 4 share one strain, so in English units 0.005 holds from 6.94 up to 27.78
    // lb/in2.
    case 3:
    case 4: e50 = sp(0.005f); break;
    case 5: e50 = sp(0.004f); break;
    default: e50 = sp(0.001f); break;
  }
}

// The sand part of the c-phi modulus by phi (degrees) and gamma'.
double silt_sand_part(double phi, double gamma, int units_system) {
  // phi arrives in radians, and only the band limits are in degrees: 0.6 rad is 34.4 degrees, the
  // middle band.
  const double degrees = phi * 180.0 / PI;
  const bool english = units_system == 1;
  // A unit weight exactly at the limit takes the lower value. Any system other than 1 is read as
  // SI, so the caller checks the units first.
  const bool above = gamma > (english ? sp(0.045f) : sp(12.225f));
  if (degrees <= 30.0) {
    if (english) return above ? 25.0 : 20.0;
    return above ? sp(6786.18017578125f) : sp(5428.93994140625f);
  }
  if (degrees <= 36.0) {
    if (english) return above ? 90.0 : 60.0;
    return above ? sp(24430.240234375f) : sp(16286.830078125f);
  }
  if (english) return above ? 225.0 : 125.0;
  return above ? sp(61075.6015625f) : sp(33930.8984375f);
}

// The API-sand modulus rule, in lb/in3 or kN/m3.
void api_sand_modulus(double phi, double gamma, double& k, int units_system) {
  if (!known_units(units_system)) return;
  const double d = phi * 180.0 / PI;
  const bool below_water = gamma <= (units_system == 1 ? sp(0.045f) : sp(12.225f));
  double english = 0.0;
  if (below_water) {
    // A straight line from zero that meets the cubic at 27.6423 degrees, where both give about
    // 10.21; the cubic in turn reaches the constant 228.77 at 45. Changing one piece alone would
    // put a jump in k. At 35 degrees the cubic gives about 85.6 lb/in3, or about 23,240 kN/m3 in
    // SI.
    if (d < sp(27.6423f)) {
      english = sp(10.206726f) * d / sp(27.6423f);
    } else if (d <= 45.0) {
      english = sp(0.0166f) * d * d * d - sp(1.55262f) * d * d + sp(58.42955f) * d - sp(769.18353f);
    } else {
      english = sp(228.76556f);
    }
  } else {
    if (d < sp(27.6423f)) {
      english = sp(10.206787f) * d / sp(27.6423f);
    } else if (d <= 45.0) {
      english = sp(0.4168f) * d * d - sp(8.1254f) * d - sp(83.664f);
    } else {
      english = sp(394.71298f);
    }
  }
  if (units_system == 1) {
    k = english;
    return;
  }
  // SI: the English value times 271.44714, except above 45 degrees, where the
  // table holds its own constants.
  if (d > 45.0) {
    k = below_water ? sp(62097.758f) : sp(107143.71f);
  } else {
    k = sp(271.44714f) * english;
  }
}

}  // namespace

void DEFAULT_K_STIFF_CLAY(double c, double& k, int units_system, int static_flag) {
  // An unknown units system or flag leaves k unchanged.
  if (!known_units(units_system) || (static_flag != 0 && static_flag != 1)) return;
  // (units system, flag, class): static English, cyclic English, static SI, cyclic SI.
  static constexpr double kEnglishStatic[4] = {250.0, 500.0, 1000.0, 2000.0};
  static constexpr double kEnglishCyclic[4] = {100.0, 200.0, 400.0, 800.0};
  // The SI rows are the English rows times 271.4471, and the cyclic values are 0.4 of the static
  // ones, so the four tables have to change together.
  static constexpr double kSiStatic[4] = {sp(67861.78125f), sp(135723.5625f), sp(271447.125f), sp(542894.25f)};
  static constexpr double kSiCyclic[4] = {sp(27144.7109375f), sp(54289.421875f), sp(108578.84375f),
                                          sp(217157.6875f)};
  const int cls = strength_class(c, ksf_unit(units_system), false);
  if (cls < 1) return;
  const double* table = units_system == 1 ? (static_flag == 1 ? kEnglishStatic : kEnglishCyclic)
                                          : (static_flag == 1 ? kSiStatic : kSiCyclic);
  // For c = 100 kPa, between 95.76 and 191.52, the class is 3 and the static SI modulus is
  // 271447.125.
  k = table[cls - 1];
}

void DEFAULT_E50(double c, double& e50, int units_system) { e50_by_half_ksf_class(c, e50, units_system); }

void DEFAULT_E50_AXIAL(double c, double& e50, int units_system) { e50_by_half_ksf_class(c, e50, units_system); }

void DEFAULT_E50_STIFF_CLAY(double c, double& e50, int units_system) {
  if (!known_units(units_system)) return;
  switch (strength_class(c, ksf_unit(units_system), false)) {
    case 1: e50 = sp(0.011f); break;
    case 2: e50 = sp(0.007f); break;
    case 3: e50 = sp(0.005f); break;
    case 4: e50 = sp(0.004f); break;
    default: break;
  }
}

void DEFAULT_K_SILT(double gamma, double c, double phi, double& k, int units_system, int static_flag) {
  if (!known_units(units_system)) return;
  DEFAULT_K_STIFF_CLAY(c, k, units_system, static_flag);
  // The sand part is added to the clay part just written to k. In English units, static, c = 10
  // gives 500, and 0.6 rad with gamma 0.03 adds 60, so k = 560.
  k += silt_sand_part(phi, gamma, units_system);
}

void DEFAULT_E50_BY_SOIL_TYPE(double c, double& e50, int soil_type, int units_system) {
  switch (soil_type) {
    case 1:
    case 7:
    case 13:
    case 14: DEFAULT_E50(c, e50, units_system); break;
    case 2:
    case 3:
    case 10: DEFAULT_E50_STIFF_CLAY(c, e50, units_system); break;
    default: break;
  }
}

void DEFAULT_K_API_SAND(double phi, double gamma, double& k, int units_system) {
  api_sand_modulus(phi, gamma, k, units_system);
}

void DEFAULT_K_API_SAND_ECHO(double phi, double gamma, double& k, int units_system) {
  api_sand_modulus(phi, gamma, k, units_system);
}

void LAYER_E50_OR_DEFAULT(double c, double e50_input, double& e50, int units_system, int soil_type, int& estimated) {
  // Copied first because soil types without an e50 table return with this value unchanged.
  e50 = e50_input;
  if (e50_input > 0.0) {
    estimated = 0;
    return;
  }
  estimated = 1;
  DEFAULT_E50_BY_SOIL_TYPE(c, e50, soil_type, units_system);
}

void LAYER_K_OR_DEFAULT(double c, double phi, double gamma, double k_input, double& k_static, double& k_cyclic,
                        int units_system, int soil_type, int& estimated, int& two_values) {
  two_values = 0;
  // Both outputs start from the input, so a branch that writes only one leaves the other at the
  // input value.
  k_static = k_input;
  k_cyclic = k_input;
  if (k_input > 0.0) {
    estimated = 0;
    return;
  }
  estimated = 1;
  switch (soil_type) {
    case 2:
    case 10:
    case 14:
      DEFAULT_K_STIFF_CLAY(c, k_static, units_system, 1);
      two_values = 1;
      DEFAULT_K_STIFF_CLAY(c, k_cyclic, units_system, 0);
      break;
    case 7:
      DEFAULT_K_SILT(gamma, c, phi, k_static, units_system, 1);
      two_values = 1;
      DEFAULT_K_SILT(gamma, c, phi, k_cyclic, units_system, 0);
      break;
    // The sand rule does not depend on loading: only k_static is estimated, two_values stays 0 and
    // k_cyclic keeps the input.
    case 4: DEFAULT_K_API_SAND(phi, gamma, k_static, units_system); break;
    case 8: DEFAULT_K_API_SAND_ECHO(phi, gamma, k_static, units_system); break;
    default: break;
  }
}

}  // namespace torva
