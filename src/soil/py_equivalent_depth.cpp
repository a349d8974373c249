#include "soil/py_equivalent_depth.h"

#include <algorithm>
#include <cmath>

#include "model/section_lookup.h"
#include "model/soil_tables.h"
#include "soil/py_frame.h"
#include "soil/py_state.h"

namespace torva {

namespace {

// The coefficient tables against z/b, single precision.
constexpr double kStiffClayAsAbscissae[6] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
constexpr double kStiffClayAs[6] = {sp(0.223f), sp(0.46f), sp(0.55f), sp(0.59f), sp(0.60f), sp(0.60f)};
constexpr double kStiffClayAcAbscissae[4] = {0.0, 1.0, 2.0, 3.0};
constexpr double kStiffClayAc[4] = {sp(0.20f), sp(0.29f), sp(0.30f), sp(0.30f)};

CoefAbscissae make_table(std::initializer_list<double> values) {
  CoefAbscissae t;
  long i = 1;
  for (double v : values) t(i++) = v;
  return t;
}

const CoefAbscissae kSandAbscissae = make_table({0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0});
const CoefTable kSandAStatic = make_table({sp(2.83f), sp(2.48f), sp(2.11f), sp(1.76f), sp(1.48f), sp(1.23f),
                                           sp(1.06f), sp(0.90f), sp(0.88f), sp(0.88f)});
const CoefTable kSandACyclic = make_table({sp(0.75f), sp(0.93f), sp(1.07f), sp(1.11f), sp(1.03f), sp(0.98f),
                                           sp(0.94f), sp(0.90f), sp(0.88f), sp(0.88f)});

// Linear interpolation in a table of n points (0-based arrays): between the
// point before and the first point from the second on whose abscissa lies
// beyond r, or in the last interval when none does; so r outside the table
// extends the first or the last interval.
double interpolate(const double* x, const double* t, int n, double r) {
  int k = n - 1;
  for (int i = 1; i < n; ++i) {
    if (x[i] > r) {
      k = i;
      break;
    }
  }
  return t[k - 1] + (t[k] - t[k - 1]) * (r - x[k - 1]) / (x[k] - x[k - 1]);
}

// A table at the vertical coordinate X of pile p, against z/b. A pile of no
// width at X is infinitely deep in widths: the table's last value.
double table_at_depth(int p, int prop_set, double x, const double* xs, const double* ts, int n) {
  const double b = SECTION_DIAM_AT_DEPTH(p, prop_set, x);
  if (!(b > 0.0)) return ts[n - 1];
  const double r = (x - PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(p)) / b;
  return interpolate(xs, ts, n, r);
}

// The closed forms: the integral of the resistance from the surface down to z
// is a z^2 + q z down to zr, where the resistance reaches its cap, Fr there,
// and pm per unit depth beyond.
double closed_form(double F, double zr, double a, double q, double pm, double fr) {
  if (F > fr) return zr + (F - fr) / pm;
  if (a == 0.0) return F / q;
  return (std::sqrt(q * q + 4.0 * a * F) - q) / (2.0 * a);
}

// The stepped forms: the interval from the surface to zr cut into n steps;
// step(zi, dz) gives the resistance of one step, beyond(S) the depth past zr
// when the whole interval supplies less than F.
template <class Step, class Beyond>
double stepped(double F, double zr, int n, Step step, Beyond beyond) {
  const double dz = zr / n;
  double s_prev = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double zi = i * dz;
    const double s = s_prev + step(zi, dz);
    if (s > F) return zi - dz * (s - F) / (s - s_prev);
    s_prev = s;
  }
  return beyond(s_prev);
}

// The friction-angle terms of the sand family.
struct SandTerms {
  double tan_phi, tan_beta, tan_alpha, sin_beta, cos_alpha, tan_beta_phi;
  explicit SandTerms(const EquivalentDepthSoil& s)
      : tan_phi(std::tan(s.phi)),
        tan_beta(std::tan(s.beta)),
        tan_alpha(std::tan(s.alpha)),
        sin_beta(std::sin(s.beta)),
        cos_alpha(std::cos(s.alpha)),
        tan_beta_phi(std::tan(s.beta - s.phi)) {}
  // The wedge coefficient C1 of the API-sand and silt forms.
  double c1(const EquivalentDepthSoil& s) const {
    return tan_beta * (s.t * tan_alpha + s.k0 * (tan_phi * sin_beta * (1.0 + 1.0 / cos_alpha) - tan_alpha));
  }
};

double stiff_clay_free_water(int p, int prop_set, const EquivalentDepthSoil& s, double F, int loading) {
  const double g = PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(p);
  const double k283 = sp(2.83f);
  const double zr = (11.0 * s.c - 2.0 * s.ca) * s.b / (s.gamma * s.b + k283 * s.ca);
  double f = 0.0;
  auto step = [&](double zi, double dz) {
    const double as = STIFF_CLAY_AS_AT_DEPTH(p, prop_set, g + zi);
    const double ac = STIFF_CLAY_AC_AT_DEPTH(p, prop_set, g + zi);
    if (loading == 1) f = sp(1.225f) * std::sqrt(as) - sp(0.411f) - 0.75 * as;
    if (loading == 0) f = sp(0.936f) * ac - sp(0.418f) * as;
    return dz * f * ((s.gamma * s.b + k283 * s.ca) * zi + 2.0 * s.ca * s.b);
  };
  auto beyond = [&](double sn) { return zr + (F - sn) / (11.0 * s.c * f * s.b); };
  return stepped(F, zr, 40, step, beyond);
}

double sand(int p, int prop_set, const EquivalentDepthSoil& s, double F, int loading) {
  const double g = PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(p);
  const SandTerms t(s);
  const double ca = s.k0 * t.tan_phi * t.sin_beta / (t.tan_beta_phi * t.cos_alpha);
  const double cb = t.tan_beta / t.tan_beta_phi;
  const double cc = s.k0 * t.tan_beta * (t.tan_phi * t.sin_beta - t.tan_alpha);
  const double d = s.t * s.t * (s.k0 * t.tan_phi + s.t) - s.ka;
  const double zr = s.b * (d - s.t + s.ka) / t.c1(s);
  const CoefAbscissae& xs = s.abscissae != nullptr ? *s.abscissae : kSandAbscissae;
  const CoefTable& a_table = loading == 1 ? kSandAStatic : kSandACyclic;
  auto step = [&](double zi, double dz) {
    const double a = COEF_TABLE_AT_DEPTH(p, prop_set, g + zi, a_table, xs);
    return a * s.gamma * dz * zi *
           (ca * zi + cb * (s.b + zi * t.tan_beta * t.tan_alpha) + cc * zi - s.ka * s.b);
  };
  auto beyond = [&](double sn) { return zr + (F - sn) / (sp(0.88f) * s.zn * d * s.gamma * s.b); };
  return stepped(F, zr, 50, step, beyond);
}

double api_sand(const EquivalentDepthSoil& s, double F, int loading) {
  const SandTerms t(s);
  const double c1 = t.c1(s);
  const double c2 = s.t - s.ka;
  const double c3 = s.t * s.t * (s.t + s.k0 * t.tan_phi) - s.ka;
  const double zr = s.b * (c3 - c2) / c1;
  auto step = [&](double zi, double dz) {
    const double a = loading == 1 ? std::max(sp(0.9f), 3.0 - sp(0.8f) * zi / s.b) : sp(0.9f);
    const double r = zi / s.b;
    return a * s.gamma * s.b * s.b * dz * (c1 * r * r + c2 * r);
  };
  auto beyond = [&](double sn) { return zr + (F - sn) / (sp(0.88f) * s.zn * c3 * s.gamma * s.b); };
  return stepped(F, zr, 50, step, beyond);
}

double silt(int p, int prop_set, const EquivalentDepthSoil& s, double F, int loading) {
  const double g = PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(p);
  const SandTerms t(s);
  const double c1 = t.c1(s);
  const double c2 = s.t - s.ka;
  const double c3 = s.t * s.t * (s.t + s.k0 * t.tan_phi) - s.ka;
  const double zr = s.b * (c3 - c2) / c1;
  const CoefAbscissae& xs = s.abscissae != nullptr ? *s.abscissae : kSandAbscissae;
  const CoefTable& a_table = loading == 1 ? kSandAStatic : kSandACyclic;
  auto step = [&](double zi, double dz) {
    const double a = COEF_TABLE_AT_DEPTH(p, prop_set, g + zi, a_table, xs);
    const double r = zi / s.b;
    return dz * (a * s.gamma * s.b * s.b * (c1 * r * r + c2 * r) + s.gamma * s.b * zi + s.c * (3.0 * s.b + 0.5 * zi));
  };
  auto beyond = [&](double sn) {
    return zr + (F - sn) / (sp(0.88f) * s.zn * c3 * s.gamma * s.b + 9.0 * s.c * s.b);
  };
  return stepped(F, zr, 50, step, beyond);
}

}  // namespace

const CoefAbscissae& sand_coef_abscissae() { return kSandAbscissae; }
const CoefTable& sand_a_static() { return kSandAStatic; }
const CoefTable& sand_a_cyclic() { return kSandACyclic; }

double STIFF_CLAY_AS_AT_DEPTH(int p, int prop_set, double x) {
  return table_at_depth(p, prop_set, x, kStiffClayAsAbscissae, kStiffClayAs, 6);
}

double STIFF_CLAY_AC_AT_DEPTH(int p, int prop_set, double x) {
  return table_at_depth(p, prop_set, x, kStiffClayAcAbscissae, kStiffClayAc, 4);
}

double COEF_TABLE_AT_DEPTH(int p, int prop_set, double x, const CoefTable& values, const CoefAbscissae& abscissae) {
  return table_at_depth(p, prop_set, x, abscissae.data(), values.data(), 10);
}

void EQUIVALENT_DEPTH(int p, int L, int prop_set, const EquivalentDepthSoil& s) {
  PileLayerPyState& st = PILE_LAYER_PY_STATE;
  double F = 0.0;
  for (int l = 1; l < L; ++l) F += st.LAYER_PU_INTEGRAL(p, l);
  const int loading = py_loading_type();
  const double c72 = sp(0.72f);

  double depth = 0.0;
  switch (SOIL_LAYER_TABLE.SOIL_LAYER_TYPE(L)) {
    case 2: depth = stiff_clay_free_water(p, prop_set, s, F, loading); break;
    case 4: depth = sand(p, prop_set, s, F, loading); break;
    case 8: depth = api_sand(s, F, loading); break;
    case 7: depth = silt(p, prop_set, s, F, loading); break;
    case 3:
    case 10: {
      const double zr = (9.0 * s.c - 3.0 * s.ca) * s.b / (0.5 * s.c + s.gamma * s.b);
      const double a = 0.25 * s.c + 0.5 * s.gamma * s.b;
      const double q = 3.0 * s.c * s.b;
      depth = closed_form(F, zr, a, q, 9.0 * s.c * s.b, (a * zr + q) * zr);
      break;
    }
    case 13:
    case 14: {
      const double zr = 6.0 * s.c * s.b / (s.j * s.c + s.gamma * s.b);
      const double a = 0.5 * s.gamma * s.b + 0.5 * s.j * s.c;
      const double q = 3.0 * s.c * s.b;
      const double factor = loading == 0 ? c72 : 1.0;
      depth = closed_form(F, zr, a, q, factor * 9.0 * s.c * s.b, factor * (a * zr + q) * zr);
      break;
    }
    default: {
      const double zr = 6.0 * s.c * s.b / (0.5 * s.c + s.gamma * s.b);
      const double a = 0.25 * s.c + 0.5 * s.gamma * s.b;
      const double q = 3.0 * s.c * s.b;
      const double factor = loading == 0 ? c72 : 1.0;
      depth = closed_form(F, zr, a, q, factor * 9.0 * s.c * s.b, factor * (a * zr + q) * zr);
      break;
    }
  }
  // Soil values that leave the formulas without a result (a zero width, no
  // strength and no weight) keep the true depth of the layer top.
  if (!std::isfinite(depth)) depth = layer_top_true_depth(L, p);
  st.LAYER_EQ_DEPTH(p, L) = depth;
}

}  // namespace torva
