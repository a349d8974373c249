// The reduction factors for closely spaced pile groups, computed once by the
// input echo when the close-spacing option asks for them from a fixed
// direction: option 1 the direction of the horizontal loads of load case 1,
// option 3 the predefined movement. Options 2 and 4 take the direction from
// the cap movement during the group solution, which computes them itself;
// option 0 keeps the multipliers of the pile rows.
//
// The group solutions bring the factors up to date at every iteration
// (UPDATE_CLOSE_SPACING_FACTORS_2D and _3D).
#include <cmath>

#include "group/reduction_factors.h"
#include "model/input_model.h"
#include "model/load_vectors.h"
#include "model/pile_tables.h"

namespace torva {

namespace {

// The sense of a movement along an axis from a component: -1 below 0, +1
// otherwise (a component of exactly 0 moves in the positive sense).
double sense_of(double component) { return component < 0.0 ? -1.0 : 1.0; }

// Three dimensions: the Y factors that REDUCTION_FACTORS_Y left in P_MULT /
// Y_MULT kept in P_MULT_Y / Y_MULT_Y.
void keep_y_factors() {
  CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g) {
    f.P_MULT_Y(g) = f.P_MULT(g);
    f.Y_MULT_Y(g) = f.Y_MULT(g);
  }
}

// Three dimensions: P_MULT / Y_MULT, the combination of the Y and the Z factors
// for a movement whose Y and Z parts weigh a and b (not both 0).
void combine_for_direction(double a, double b) {
  CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  const double length = std::sqrt(a * a + b * b);
  const double uy = a / length;
  const double uz = b / length;
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g) {
    const double py = f.P_MULT_Y(g) * uy;
    const double pz = f.P_MULT_Z(g) * uz;
    const double yy = f.Y_MULT_Y(g) * uy;
    const double yz = f.Y_MULT_Z(g) * uz;
    f.P_MULT(g) = std::sqrt(py * py + pz * pz);
    f.Y_MULT(g) = std::sqrt(yy * yy + yz * yz);
  }
}

}  // namespace

void BUILD_CLOSE_SPACING_FACTORS(int& /*status*/) {
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  if (option != 1 && option != 3) return;
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  // The Y and Z parts of the direction of movement, and the weights of the
  // 3-D combination.
  double dir_y = f.PREDEFINED_MOVE_Y;
  double dir_z = f.PREDEFINED_MOVE_Z;
  double a = std::fabs(dir_y);
  double b = std::fabs(dir_z);
  if (option == 1) {
    FArray<double, 6> load;
    CASE_LOAD_AT_ORIGIN(1, load);
    dir_y = load(2);
    dir_z = load(3);
    a = std::fabs(load(2));
    b = std::fabs(load(3));
    if (a == 0.0 && b == 0.0) {
      a = std::fabs(load(6));
      b = std::fabs(load(5));
    }
  }
  if (GENERAL_OPTIONS.ANALYSIS_TYPE == 2) {
    REDUCTION_FACTORS_Y(sense_of(dir_y));
    return;
  }
  REDUCTION_FACTORS_Y(sense_of(dir_y));
  REDUCTION_FACTORS_Z(sense_of(dir_z));
  keep_y_factors();
  if (a == 0.0 && b == 0.0) a = b = 1.0;
  combine_for_direction(a, b);
}

void UPDATE_CLOSE_SPACING_FACTORS_2D(double cap_disp_y) {
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  if (option == 2) REDUCTION_FACTORS_Y(sense_of(cap_disp_y));
  if (option == 4) REDUCTION_FACTORS_Y(sense_of(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y));
}

void UPDATE_CLOSE_SPACING_FACTORS_3D(const Vec6& cap_disp, const Vec6& load) {
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  if (option <= 0) return;
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  const bool predefined = option == 3 || option == 4;
  // The factors along Y and along Z: options 1 and 2 for the senses of the
  // cap movement, which may reverse from one iteration to the next; option 4
  // for the senses of the predefined movement (the echo computes none for
  // it); option 3 keeps those of the echo.
  if (option == 1 || option == 2) {
    REDUCTION_FACTORS_Y(sense_of(cap_disp(2)));
    REDUCTION_FACTORS_Z(sense_of(cap_disp(3)));
    keep_y_factors();
  } else if (option == 4) {
    REDUCTION_FACTORS_Y(sense_of(f.PREDEFINED_MOVE_Y));
    REDUCTION_FACTORS_Z(sense_of(f.PREDEFINED_MOVE_Z));
    keep_y_factors();
  }
  // Their combination for the direction of the movement: the predefined one,
  // or that of the cap, of the applied load while the cap has not moved
  // sideways, and along Y when neither has a horizontal part.
  double a = 0.0;
  double b = 0.0;
  if (predefined) {
    a = std::fabs(f.PREDEFINED_MOVE_Y);
    b = std::fabs(f.PREDEFINED_MOVE_Z);
    if (a == 0.0 && b == 0.0) a = b = 1.0;
  } else {
    a = std::fabs(cap_disp(2));
    b = std::fabs(cap_disp(3));
    if (a == 0.0 && b == 0.0) {
      a = std::fabs(load(2));
      b = std::fabs(load(3));
    }
    if (a == 0.0 && b == 0.0) a = 1.0;
  }
  combine_for_direction(a, b);
}

}  // namespace torva
