// Soil parameter defaults: the strain at 50% stress e50 and the initial
// modulus of subgrade reaction k that the system estimates where a soil layer
// gives 0 (or a negative value) for them.
//
// The estimates come from the undrained strength c by strength class, and for
// sand and c-phi soil from the friction angle phi and the effective unit
// weight gamma'. They are never written back into the soil tables: every
// consumer (the p-y models, the axial curves, the echo's marks) asks again at
// the moment of use.
//
// Units follow the units system: 1 strength in lb/in2, k in lb/in3, unit
// weight in lb/in3; 2 kPa, kN/m3, kN/m3. Any other units system has no table
// entry: most routines then leave their output as it was, DEFAULT_E50 and
// DEFAULT_E50_AXIAL write 0.001. Friction angles are in radians.
//
// Every routine is a pure function of its arguments: it writes only its
// output arguments, so the parallel pile evaluations may call it at will.
#pragma once

namespace torva {

// Stiff-clay modulus by the 1-ksf class of c: static_flag 1 the static value,
// 0 the cyclic one. k is left unchanged for another flag or units system.
void DEFAULT_K_STIFF_CLAY(double c, double& k, int units_system, int static_flag);

// e50 by the 500-psf class of c (0.02, 0.01, 0.005, 0.005, 0.004); 0.001 for
// a units system other than 1 and 2.
void DEFAULT_E50(double c, double& e50, int units_system);

// The same rule as DEFAULT_E50, for the axial and torsional curves.
void DEFAULT_E50_AXIAL(double c, double& e50, int units_system);

// Stiff-clay e50 by the 1-ksf class of c (0.011, 0.007, 0.005, 0.004);
// unchanged for a units system other than 1 and 2.
void DEFAULT_E50_STIFF_CLAY(double c, double& e50, int units_system);

// The c-phi (silt) modulus: the stiff-clay modulus of c for the flag, plus a
// sand part by phi and gamma'. Nothing is written for a units system other
// than 1 and 2.
void DEFAULT_K_SILT(double gamma, double c, double phi, double& k, int units_system, int static_flag);

// e50 by soil type code: codes 1, 7, 13 and 14 the DEFAULT_E50 rule, codes 2,
// 3 and 10 the stiff-clay rule; any other code leaves e50 unchanged.
void DEFAULT_E50_BY_SOIL_TYPE(double c, double& e50, int soil_type, int units_system);

// The API-sand modulus by phi and gamma' (the cubic below the water table,
// the quadratic above it, a straight line below 27.6423 degrees and a
// constant above 45). k is left unchanged for a units system other than 1 and 2.
void DEFAULT_K_API_SAND(double phi, double gamma, double& k, int units_system);

// The rule of DEFAULT_K_API_SAND, for the echo's estimates.
void DEFAULT_K_API_SAND_ECHO(double phi, double gamma, double& k, int units_system);

// The e50 the echo shows at one end of a layer: the input when it is above 0
// (estimated 0), otherwise the DEFAULT_E50_BY_SOIL_TYPE value started from the
// input (estimated 1, also for codes that have no rule and keep the input).
void LAYER_E50_OR_DEFAULT(double c, double e50_input, double& e50, int units_system, int soil_type, int& estimated);

// The static and cyclic k the echo shows at one end of a layer. An input k
// above 0 is returned in both (estimated 0). Otherwise estimated is 1 and, by
// soil type code: 2, 10 and 14 the stiff-clay moduli, 7 the silt moduli (both
// with two_values 1); 4 and 8 the API-sand modulus as the static value (the
// cyclic one keeps the input); any other code keeps the input in both.
void LAYER_K_OR_DEFAULT(double c, double phi, double gamma, double k_input, double& k_static, double& k_cyclic,
                        int units_system, int soil_type, int& estimated, int& two_values);

}  // namespace torva
