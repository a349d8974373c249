// Equivalent depth in layered soil, and the coefficients of the p-y models
// that are read against the normalised depth z/b.
//
// In a soil layer below a layer of another soil type, the ultimate resistance
// of a p-y model is not taken at the node's true depth: the layers above are
// replaced by the thickness of the current layer's own soil that supplies the
// same resistance. EQUIVALENT_DEPTH finds the depth below the ground surface
// at which the current layer's ultimate resistance, integrated down from the
// surface, equals F, the sum of LAYER_PU_INTEGRAL(p, l) of the layers above,
// and stores it in LAYER_EQ_DEPTH(p, L); the models add the distance of each
// node below the layer top.
//
// All routines read the soil, section and state tables only and write nothing
// but LAYER_EQ_DEPTH(p, L): the parallel pile evaluations call them freely.
#pragma once

#include "core/farray.h"

namespace torva {

// The ten abscissae z/b of the sand-family coefficient tables.
using CoefAbscissae = FArray<double, 10>;
using CoefTable = FArray<double, 10>;

// The abscissae z/b = 0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6 of the sand models.
const CoefAbscissae& sand_coef_abscissae();
// The coefficient A of the sand models, static and cyclic loading.
const CoefTable& sand_a_static();
const CoefTable& sand_a_cyclic();

// The soil at the first node of the layer, as the calling model holds it.
// Each branch of EQUIVALENT_DEPTH reads only what its soil type needs.
struct EquivalentDepthSoil {
  double b = 0.0;      // width
  double c = 0.0;      // strength
  double ca = 0.0;     // average strength
  double gamma = 0.0;  // average effective unit weight
  double phi = 0.0;    // friction angle, radians
  double alpha = 0.0;  // phi / 2
  double beta = 0.0;   // pi / 4 + phi / 2
  double k0 = 0.0;
  double ka = 0.0;
  double t = 0.0;      // tan^2(beta)
  double zn = 0.0;     // true depth below the ground of the node being evaluated
  double j = 0.0;      // J factor (soft clay with a user J)
  const CoefAbscissae* abscissae = nullptr;  // the caller's ten z/b values (sand, silt)
};

// Computes and stores LAYER_EQ_DEPTH(p, L) for the soil type of layer L.
// Called by a model at the first node of a deeper layer in solve mode, while
// the depth is not known for the loading type of the analysis. Soil values
// that leave a formula without a finite result (a zero width, no strength and
// no weight) give the true depth of the layer top instead.
void EQUIVALENT_DEPTH(int p, int L, int prop_set, const EquivalentDepthSoil& soil);

// The coefficients of the stiff-clay models at the vertical coordinate X,
// against z/b = (X - PILE_GROUND_DEPTH(p)) / b with b the section diameter at X:
// A_s (static, z/b 0 to 5) and A_c (cyclic, z/b 0 to 3), each extended
// linearly beyond its first and last interval.
double STIFF_CLAY_AS_AT_DEPTH(int p, int prop_set, double x);
double STIFF_CLAY_AC_AT_DEPTH(int p, int prop_set, double x);
// A coefficient from a ten-point table of the caller at X, the same way.
double COEF_TABLE_AT_DEPTH(int p, int prop_set, double x, const CoefTable& values, const CoefAbscissae& abscissae);

}  // namespace torva
