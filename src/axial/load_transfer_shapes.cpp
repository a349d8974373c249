/*
 * Turns normalised shapes into ten-point t-z curves (side friction against movement) and q-w
 * curves (tip force against movement), and reads values back from them by linear interpolation. A
 * selector picks the shape from the pile type and a soil code. BUILD_TZ_SHAPE then has one builder
 * fill column k of the caller's tables, for which tmax(k), and phi(k) in driven sand, must already
 * be set. The q-w builders fill a whole QwCurve instead. The only shared state read is the units
 * switch, needed where a shape is held in inches.
 */
#include "axial/load_transfer_shapes.h"

#include <cmath>

#include "model/input_model.h"

namespace torva {

namespace {

// One shape given as ratios: movement / D and t / tmax (or Q / Qmax).
struct Ratios {
  float move[SHAPE_POINTS];
  float value[SHAPE_POINTS];
};

// The ratio peaks at 0.965 at 0.012 D and then softens to 0.95, so a tmax of 100 gives at most
// 96.5.
constexpr Ratios kDrilledSand = {{0.0f, 0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f},
                                 {0.0f, 0.335f, 0.58f, 0.72f, 0.86f, 0.91f, 0.95f, 0.965f, 0.96f, 0.95f}};
constexpr Ratios kDrilledClay = {{0.0f, 0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f},
                                 {0.0f, 0.51f, 0.72f, 0.9f, 0.925f, 0.945f, 0.955f, 0.925f, 0.9f, 0.835f}};
// Point 6 is the peak, the full tmax at 0.01 D; from 0.02 D on, 0.8 of it remains.
constexpr Ratios kApiClay = {{0.0f, 0.0016f, 0.0031f, 0.0057f, 0.008f, 0.01f, 0.02f, 0.03f, 0.05f, 0.1f},
                             {0.0f, 0.3f, 0.5f, 0.75f, 0.9f, 1.0f, 0.8f, 0.8f, 0.8f, 0.8f}};
// Driven clay: movements in inches.
constexpr Ratios kDrivenClay = {{0.0f, 0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.12f, 0.16f, 0.5f, 10.0f},
                                {0.0f, 0.18f, 0.38f, 0.79f, 0.97f, 1.0f, 0.97f, 0.93f, 0.93f, 0.93f}};
// Driven sand: the movements of the hyperbola, inches.
constexpr float kDrivenSandMoves[SHAPE_POINTS] = {0.0f, 0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.12f, 0.16f, 0.5f, 2.5f};

// q-w shapes in w/D.
constexpr Ratios kQwDrilledSand = {{0.0f, 0.005f, 0.01f, 0.015f, 0.025f, 0.03f, 0.04f, 0.05f, 0.07f, 0.1f},
                                   {0.0f, 0.175f, 0.345f, 0.485f, 0.65f, 0.73f, 0.88f, 1.015f, 1.195f, 1.46f}};
constexpr Ratios kQwDrilledClay = {{0.0f, 0.005f, 0.01f, 0.015f, 0.025f, 0.03f, 0.04f, 0.05f, 0.07f, 0.1f},
                                   {0.0f, 0.395f, 0.56f, 0.7f, 0.865f, 0.9f, 0.95f, 0.97f, 0.98f, 0.99f}};
constexpr Ratios kQwApi = {{0.0f, 0.002f, 0.013f, 0.042f, 0.073f, 0.1f, 0.12f, 0.15f, 0.18f, 0.2f},
                           {0.0f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
// The tip movement template of driven piles in sand, inches.
constexpr float kQwTemplate[SHAPE_POINTS] = {0.0f, 1.0e-4f, 0.005f, 0.01f, 0.05f, 0.1f, 0.2f, 0.4f, 0.8f, 5.0f};

constexpr float kInchToMetre = 0.0254f;

// A slot from a shape in z/D.
void fill_relative(const Ratios& r, int k, double d, TzTable& t, TzTable& z, const TzList& tmax) {
  for (int j = 1; j <= SHAPE_POINTS; ++j) {
    // Movements come out in the unit of d: with d = 2, the ratio 0.012 is stored as 0.024.
    z(j, k) = sp(r.move[j - 1]) * d;
    t(j, k) = sp(r.value[j - 1]) * tmax(k);
  }
}

// A q-w curve from a shape in w/D.
void fill_relative(const Ratios& r, double qmax, double d, QwCurve& c) {
  for (int j = 1; j <= SHAPE_POINTS; ++j) {
    c.W(j) = sp(r.move[j - 1]) * d;
    c.Q(j) = sp(r.value[j - 1]) * qmax;
  }
}

// The initial stiffness of the driven-sand hyperbola (lb/ft2 per inch) by the
// friction angle in degrees; each later band overrides an earlier one.
double driven_sand_stiffness(double phi) {
  double e = 0.0;
  if (phi <= 28.0) e = 6000.0;
  // For example, 30 degrees gives 6000 + 1333.3 * 2 = 8666.6.
  if (phi > 28.0 && phi <= 31.0) e = 6000.0 + sp(1333.3f) * (phi - 28.0);
  if (phi > 31.0 && phi <= 32.0) e = 10000.0;
  if (phi > 32.0 && phi <= 34.0) e = 10000.0 + sp(1333.3f) * (phi - 32.0);
  if (phi > 34.0 && phi <= 35.0) e = 14000.0;
  if (phi > 35.0 && phi <= 38.0) e = 14000.0 + sp(1333.3f) * (phi - 35.0);
  if (phi > 38.0) e = 18000.0;
  return e;
}

}  // namespace

void TZ_DRILLED_SAND(int& k, double d, TzTable& t, TzTable& z, TzList& tmax) {
  fill_relative(kDrilledSand, k, d, t, z, tmax);
}

void TZ_DRILLED_CLAY(int& k, double d, TzTable& t, TzTable& z, TzList& tmax) {
  fill_relative(kDrilledClay, k, d, t, z, tmax);
}

void TZ_API_CLAY(int& k, double d, TzTable& t, TzTable& z, TzList& tmax) {
  fill_relative(kApiClay, k, d, t, z, tmax);
  t(6, k) = tmax(k);
}

// Takes no diameter, because this shape is in absolute movements: the peak lies at 0.08 inch
// (0.002032 m) for every pile size.
void TZ_DRIVEN_CLAY(int& k, TzTable& t, TzTable& z, TzList& tmax) {
  const bool english = GENERAL_OPTIONS.UNITS_SYSTEM == 1;
  for (int j = 1; j <= SHAPE_POINTS; ++j) {
    const double inches = sp(kDrivenClay.move[j - 1]);
    z(j, k) = english ? inches : inches * sp(kInchToMetre);
    t(j, k) = sp(kDrivenClay.value[j - 1]) * tmax(k);
  }
  t(6, k) = tmax(k);
}

void TZ_DRIVEN_SAND(int& k, TzTable& t, TzTable& z, TzList& tmax, TzList& phi) {
  // The hyperbola divides by tmax, so zero or negative friction is raised to a small positive
  // value. The caller's list keeps the raised value.
  if (tmax(k) <= sp(1.0e-15f)) tmax(k) = sp(0.001f);
  const double e = driven_sand_stiffness(phi(k));
  const bool english = GENERAL_OPTIONS.UNITS_SYSTEM == 1;
  z(1, k) = 0.0;
  t(1, k) = 0.0;
  if (english) {
    for (int j = 2; j <= SHAPE_POINTS; ++j) {
      const double m = sp(kDrivenSandMoves[j - 1]);
      z(j, k) = m;
      // Starts with slope e / 144 and approaches tmax; the 144 takes e from square feet to square
      // inches. With tmax = 10 and e = 6000, m = 0.08 gives 0.08 / (0.008 + 0.024) = 2.5.
      t(j, k) = m / (m / tmax(k) + 144.0 / e);
    }
    return;
  }
  // SI: the hyperbola in lb/ft2 (20.88 lb/ft2 per kPa) at movements in inches.
  const double psf = sp(20.88f);
  // The caller's entry is scaled in place for the loop and must be scaled back after it, or later
  // users would read lb/ft2.
  tmax(k) = tmax(k) * psf;
  for (int j = 2; j <= SHAPE_POINTS; ++j) {
    const double m = sp(kDrivenSandMoves[j - 1]);
    // m stays in inches here because e is per inch; only the stored z is converted. A tmax of 50
    // kPa is 1044 lb/ft2, and with e = 6000, m = 0.08 gives about 328.8 lb/ft2, or 15.75 kPa.
    t(j, k) = m / (m / tmax(k) + 1.0 / e) / psf;
    z(j, k) = m * sp(kInchToMetre);
  }
  tmax(k) = tmax(k) / psf;
}

void QW_DRIVEN_SAND(double qmax, double d, double phi_deg, QwCurve& c) {
  const bool si = GENERAL_OPTIONS.UNITS_SYSTEM == 2;
  for (int j = 1; j <= SHAPE_POINTS; ++j) {
    const double w = sp(kQwTemplate[j - 1]);
    c.W(j) = si ? w * sp(kInchToMetre) : w;
  }
  c.Q(1) = 0.0;
  // The force equals qmax at a movement of 5 % of d and goes on rising beyond it. d must be
  // positive and in the unit of W. With d = 0.508 m the reference is 1 inch, so at 31 degrees or
  // less the 0.01 inch point carries 0.1 qmax.
  const double reference = sp(0.05f) * d;
  for (int j = 2; j <= SHAPE_POINTS; ++j) {
    const double ratio = c.W(j) / reference;
    if (phi_deg <= 31.0) {
      c.Q(j) = qmax * std::sqrt(ratio);
    } else if (phi_deg <= 38.0) {
      c.Q(j) = qmax * std::pow(ratio, sp(0.333f));
    } else {
      c.Q(j) = qmax * std::pow(ratio, 0.25);
    }
  }
}

// Forces pass qmax from 0.05 D on and reach 1.46 qmax at 0.1 D.
void QW_DRILLED_SAND(double qmax, double d, QwCurve& c) { fill_relative(kQwDrilledSand, qmax, d, c); }
void QW_DRILLED_CLAY(double qmax, double d, QwCurve& c) { fill_relative(kQwDrilledClay, qmax, d, c); }
void QW_API(double qmax, double d, QwCurve& c) { fill_relative(kQwApi, qmax, d, c); }

void QW_DRIVEN_CLAY(double qmax, double d_tip, double e50, QwCurve& c) {
  // Sets the parabola Q = h * sqrt(w) so that half of qmax is reached at w = 2 D e50. qmax, d_tip
  // and e50 must all be above zero, since they end up in divisors. With qmax = 100, D = 1 and e50
  // = 0.01, wmax is 0.08 and point 3, at w = 0.02, carries 50.
  const double h = 0.5 * qmax / std::sqrt(2.0 * d_tip * e50);
  const double wmax = std::exp(2.0 * std::log(qmax / h));  // 8 D e50
  c.W(1) = 0.0;
  c.Q(1) = 0.0;
  for (int j = 2; j <= 8; ++j) {
    c.W(j) = (j - 1) * (sp(0.125f) * wmax);
    c.Q(j) = h * std::sqrt(c.W(j));
  }
  c.W(9) = wmax;
  c.Q(9) = qmax;
  // The flat last segment also keeps qw_force_at at qmax for movements beyond this point.
  c.W(10) = 10.0 * wmax;
  c.Q(10) = qmax;
}

TzShape select_tz_shape(int pile_type, int soil_type, double phi_deg) {
  if (pile_type != 1 && pile_type != 2) return TzShape::NONE;
  const bool driven = pile_type == 1;
  switch (soil_type) {
    case 4:
    case 7:
    case 8:
      return driven ? TzShape::DRIVEN_SAND : TzShape::DRILLED_SAND;
    case 5:
      if (driven) return TzShape::API_CLAY;
      // Soil 5 along a drilled shaft counts as sand once its friction angle exceeds 1 degree,
      // otherwise as clay.
      return phi_deg > 1.0 ? TzShape::DRILLED_SAND : TzShape::DRILLED_CLAY;
    case 12:
      return driven ? TzShape::API_CLAY : TzShape::DRILLED_CLAY;
    default:
      if (soil_type > 14) return TzShape::NONE;
      // 1, 2, 3 and any code below 4, 6, 9, 10, 11, 13, 14.
      return driven ? TzShape::DRIVEN_CLAY : TzShape::DRILLED_CLAY;
  }
}

// This grouping is not that of select_tz_shape, which gives 9, 11 and 12 clay shapes and codes
// above 14 none, so the two cannot share one test.
bool is_sand_type_tip(int tip_code) {
  switch (tip_code) {
    case 4:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
      return true;
    default:
      return tip_code > 14;
  }
}

QwShape select_qw_shape(int pile_type, int tip_code) {
  if (pile_type != 1 && pile_type != 2) return QwShape::NONE;
  const bool driven = pile_type == 1;
  if (is_sand_type_tip(tip_code)) return driven ? QwShape::DRIVEN_SAND : QwShape::DRILLED_SAND;
  // Unlike the side friction, a drilled tip in soil 5 takes the clay shape whatever the friction
  // angle.
  if (tip_code == 5) return driven ? QwShape::API : QwShape::DRILLED_CLAY;
  return driven ? QwShape::DRIVEN_CLAY : QwShape::DRILLED_CLAY;
}

void BUILD_TZ_SHAPE(TzShape shape, int k, double d, TzTable& t, TzTable& z, TzList& tmax, TzList& phi) {
  switch (shape) {
    case TzShape::DRILLED_SAND:
      TZ_DRILLED_SAND(k, d, t, z, tmax);
      break;
    case TzShape::DRILLED_CLAY:
      TZ_DRILLED_CLAY(k, d, t, z, tmax);
      break;
    case TzShape::DRIVEN_SAND:
      TZ_DRIVEN_SAND(k, t, z, tmax, phi);
      break;
    case TzShape::DRIVEN_CLAY:
      TZ_DRIVEN_CLAY(k, t, z, tmax);
      break;
    case TzShape::API_CLAY:
      TZ_API_CLAY(k, d, t, z, tmax);
      break;
    // Column k is left as it was.
    case TzShape::NONE:
      break;
  }
}

// Needs z ascending in column k. Movements below the first point return its t, and those beyond
// the last point hold the last t, with no extrapolation. Between (0, 0) and (0.01, 18), a movement
// of 0.005 gives 9.
double tz_value_at(const TzTable& t, const TzTable& z, int k, double movement) {
  for (int j = 1; j <= SHAPE_POINTS; ++j) {
    if (z(j, k) > movement) {
      if (j == 1) return t(1, k);
      return t(j - 1, k) + (t(j, k) - t(j - 1, k)) * (movement - z(j - 1, k)) / (z(j, k) - z(j - 1, k));
    }
    if (z(j, k) == movement || j == SHAPE_POINTS) return t(j, k);
  }
  return 0.0;
}

double qw_force_at(const QwCurve& c, double w) {
  // Starting from the last point makes a w beyond the curve extend its last segment, where
  // tz_value_at would hold the end value. A negative w extends the first segment, so its force is
  // negative on a rising curve.
  int k = SHAPE_POINTS;
  for (int j = 2; j <= SHAPE_POINTS; ++j) {
    if (c.W(j) >= w) {
      k = j;
      break;
    }
  }
  const double span = c.W(k) - c.W(k - 1);
  // A curve without a movement scale (all points at w = 0) has no slope to follow.
  if (!(span > 0.0)) return c.Q(k);
  return c.Q(k - 1) + (c.Q(k) - c.Q(k - 1)) * (w - c.W(k - 1)) / span;
}

}  // namespace torva
