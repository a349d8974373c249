#include "group/reduction_factors.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/farray.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

namespace torva {

namespace {

// One pile of the expanded groups: its coordinate along the movement, across
// it, and its group.
struct SpacedPile {
  double along;
  double across;
  int group;
};

// The identical piles a group stands for: the whole part of its pile count,
// none below 1.
long piles_of_group(int g) {
  const double count = PILE_GROUP_TABLE.GROUP_PILE_COUNT(g);
  return count >= 1.0 ? static_cast<long>(count) : 0;
}

// The offset of pile l (from 0) of a 2-D row of n piles, spacing s apart and
// centred on the group: 0, +s, -s, +2s, ... for n odd; +s/2, -s/2, +3s/2, ...
// for n even.
double row_offset(long l, long n, double s) {
  const double side = l % 2 == 0 ? 1.0 : -1.0;
  if (n % 2 == 1) return l == 0 ? 0.0 : -side * static_cast<double>((l + 1) / 2) * s;
  return side * (static_cast<double>(l / 2) + 0.5) * s;
}

// The diameter of the first section of a group's property set.
double group_diameter(int g) { return PILE_SECTION_TABLE.TOP(PILE_GROUP_TABLE.GROUP_PROP(g), 1).DIAM; }

// The p-multipliers of every group for a movement along Y (along_y) or Z,
// into p_mult; y_mult is set to 1.
void reduction_factors(bool along_y, double sense, FArray<double, PILE_GROUP_SLOTS>& p_mult,
                       FArray<double, PILE_GROUP_SLOTS>& y_mult) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const int groups = t.NPILES;
  const bool two_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 2;
  const bool average_diameter = GENERAL_OPTIONS.AVERAGE_DIAMETER_OPTION == 1;

  std::vector<SpacedPile> piles;
  for (int g = 1; g <= groups; ++g) {
    const long n = piles_of_group(g);
    if (n < 1) continue;
    GROUP_HEAD_COORDS.GROUP_HEAD_Y(g) = t.GROUP_Y(g);
    for (long l = 0; l < n; ++l) {
      const double y = t.GROUP_Y(g);
      const double z = two_d ? row_offset(l, n, t.GROUP_SPACING_2D(g)) : t.GROUP_Z(g);
      piles.push_back(SpacedPile{along_y ? y : z, along_y ? z : y, g});
    }
  }

  const double first_diameter = groups >= 1 ? group_diameter(1) : 0.0;
  std::vector<double> sum(static_cast<std::size_t>(groups) + 1, 0.0);
  for (const SpacedPile& pi : piles) {
    double product = 1.0;
    for (const SpacedPile& pj : piles) {
      if (&pj == &pi) continue;
      const double d =
          average_diameter ? 0.5 * (group_diameter(pi.group) + group_diameter(pj.group)) : first_diameter;
      // A spacing ratio needs a diameter; without one every pile counts as
      // far away.
      if (!(d > 0.0)) continue;
      product *= close_spacing_pair_factor((pi.along - pj.along) / d, (pi.across - pj.across) / d, sense);
    }
    sum[static_cast<std::size_t>(pi.group)] += product;
  }

  for (int g = 1; g <= groups; ++g) {
    const long n = piles_of_group(g);
    p_mult(g) = n >= 1 ? sum[static_cast<std::size_t>(g)] / static_cast<double>(n) : 1.0;
    y_mult(g) = 1.0;
  }
}

}  // namespace

double close_spacing_pair_factor(double along, double across, double sense) {
  const double t = std::fabs(along);
  const double w = std::fabs(across);
  // Two piles at one place are the same pile as far as spacing goes.
  if (t < sp(1.0e-5f) && w < sp(1.0e-6f)) return 1.0;
  if (t < sp(1.0e-5f)) {  // side by side
    if (w > 5.0) return 1.0;
    return std::min(1.0, sp(0.64f) * std::pow(w, sp(0.34f)));
  }
  const double leading = along * sense;
  if (w < sp(1.0e-6f)) {  // in line
    if (t > 8.0) return 1.0;
    return leading > 0.0 ? std::min(1.0, sp(0.7f) * std::pow(t, sp(0.26f)))
                         : std::min(1.0, sp(0.48f) * std::pow(t, sp(0.38f)));
  }
  // Skewed: the side-by-side and in-line factors at the distance, combined by the angle.
  const double rho = std::sqrt(across * across + along * along);
  if (rho > 8.0) return 1.0;
  const double phi = std::atan(w / t);
  const double fs = std::min(1.0, sp(0.64f) * std::pow(rho, sp(0.34f)));
  const double fl = leading >= 0.0 ? std::min(1.0, sp(0.7f) * std::pow(rho, sp(0.26f)))
                                   : std::min(1.0, sp(0.48f) * std::pow(rho, sp(0.38f)));
  const double a = fs * std::sin(phi);
  const double b = fl * std::cos(phi);
  return std::min(1.0, std::sqrt(a * a + b * b));
}

void REDUCTION_FACTORS_Y(double sense) {
  reduction_factors(true, sense, CLOSE_SPACING_FACTORS.P_MULT, CLOSE_SPACING_FACTORS.Y_MULT);
}

void REDUCTION_FACTORS_Z(double sense) {
  reduction_factors(false, sense, CLOSE_SPACING_FACTORS.P_MULT_Z, CLOSE_SPACING_FACTORS.Y_MULT_Z);
}

}  // namespace torva
