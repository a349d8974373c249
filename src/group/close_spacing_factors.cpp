// The reduction factors for closely spaced pile groups, computed once by the
// input echo when the close-spacing option asks for them from a fixed
// direction: option 1 the direction of the horizontal loads of load case 1,
// option 3 the predefined movement. Options 2 and 4 take the direction from
// the cap movement during the group solution, which computes them itself;
// option 0 keeps the multipliers of the pile rows.
//
// The group solutions bring the factors up to date at every evaluation of
// the piles, through SpacingMovementWatch, which decides which movement of
// the cap they follow and when they are held.
#include <algorithm>
#include <cmath>

#include "core/unit_table.h"
#include "group/cap_convergence.h"
#include "group/reduction_factors.h"
#include "model/files.h"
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

SpacingMovement SpacingMovement::of(double y, double z) {
  SpacingMovement m;
  m.sense_y = sense_of(y);
  m.sense_z = sense_of(z);
  m.weight_y = std::fabs(y);
  m.weight_z = std::fabs(z);
  return m;
}

void SET_CLOSE_SPACING_FACTORS_2D(const SpacingMovement& m) {
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  if (option == 2) REDUCTION_FACTORS_Y(m.sense_y);
  if (option == 4) REDUCTION_FACTORS_Y(sense_of(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y));
}

void SET_CLOSE_SPACING_FACTORS_3D(const SpacingMovement& m) {
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  if (option <= 0) return;
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  // The factors along Y and along Z: options 1 and 2 for the senses of the
  // cap movement, which may reverse from one iteration to the next; option 4
  // for the senses of the predefined movement (the echo computes none for
  // it); option 3 keeps those of the echo.
  if (option == 1 || option == 2) {
    REDUCTION_FACTORS_Y(m.sense_y);
    REDUCTION_FACTORS_Z(m.sense_z);
    keep_y_factors();
  } else if (option == 4) {
    REDUCTION_FACTORS_Y(sense_of(f.PREDEFINED_MOVE_Y));
    REDUCTION_FACTORS_Z(sense_of(f.PREDEFINED_MOVE_Z));
    keep_y_factors();
  }
  // Their combination for the direction of the movement: the predefined one,
  // or that of the cap.
  double a = m.weight_y;
  double b = m.weight_z;
  if (option == 3 || option == 4) {
    a = std::fabs(f.PREDEFINED_MOVE_Y);
    b = std::fabs(f.PREDEFINED_MOVE_Z);
    if (a == 0.0 && b == 0.0) a = b = 1.0;
  }
  combine_for_direction(a, b);
}

void UPDATE_CLOSE_SPACING_FACTORS_3D(const Vec6& cap_disp, const Vec6& load) {
  // The direction of the cap, of the applied load while the cap has not
  // moved sideways, and along Y when neither has a horizontal part; the
  // senses of the cap's movement.
  SpacingMovement m = SpacingMovement::of(cap_disp(2), cap_disp(3));
  if (m.weight_y == 0.0 && m.weight_z == 0.0) {
    m.weight_y = std::fabs(load(2));
    m.weight_z = std::fabs(load(3));
  }
  if (m.weight_y == 0.0 && m.weight_z == 0.0) m.weight_y = 1.0;
  SET_CLOSE_SPACING_FACTORS_3D(m);
}

SpacingMovement SpacingMovementWatch::follow(const SpacingMovement& before, double ty, double tz, double heads) {
  SpacingMovement m = before;
  const double floor = ROUNDOFF_RATIO * heads;
  const bool along_y = std::fabs(ty) > floor;
  const bool along_z = std::fabs(tz) > floor;
  if (along_y) m.sense_y = sense_of(ty);
  if (along_z) m.sense_z = sense_of(tz);
  if (along_y || along_z) {
    m.weight_y = along_y ? std::fabs(ty) : 0.0;
    m.weight_z = along_z ? std::fabs(tz) : 0.0;
  }
  return m;
}

void SpacingMovementWatch::start(double load_y, double load_z) {
  // A cap at rest moves in the positive senses, in the direction of the
  // load's horizontal part.
  converged_ = SpacingMovement{};
  if (load_y != 0.0 || load_z != 0.0) {
    converged_.weight_y = std::fabs(load_y);
    converged_.weight_z = std::fabs(load_z);
  }
  converged_held_ = false;
  used_ = converged_;
  start_step();
}

void SpacingMovementWatch::start_step(bool hold) {
  previous_ = converged_;
  held_ = hold && GENERAL_OPTIONS.CLOSE_SPACING_OPTION > 0;
  flips_ = 0;
}

namespace {

// Whether the movement b has flipped from a: a sense along an axis that
// either moves along, or the direction turned by more than
// SPACING_DIRECTION_SWING.
bool flipped(const SpacingMovement& a, const SpacingMovement& b) {
  if ((a.weight_y > 0.0 || b.weight_y > 0.0) && a.sense_y != b.sense_y) return true;
  if ((a.weight_z > 0.0 || b.weight_z > 0.0) && a.sense_z != b.sense_z) return true;
  const double la = std::hypot(a.weight_y, a.weight_z);
  const double lb = std::hypot(b.weight_y, b.weight_z);
  if (!(la > 0.0) || !(lb > 0.0)) return false;
  return (a.weight_y * b.weight_y + a.weight_z * b.weight_z) < SPACING_DIRECTION_SWING * la * lb;
}

}  // namespace

const SpacingMovement& SpacingMovementWatch::evaluate(double ty, double tz, double heads) {
  if (held_) return used_ = converged_;
  const SpacingMovement m = follow(previous_, ty, tz, heads);
  if (flipped(previous_, m) && ++flips_ >= SPACING_FLIPS_HELD) {
    held_ = true;
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(5X,'** NOTE **  ','THE CAP MOVEMENT FLIPS THE FACTORS FOR CLOSELY SPACED PILES: ',/,5X,12X,"
                     "'THEY ARE HELD FOR THE STEP AT THOSE OF THE LAST CONVERGED STATE')",
                     {});
    UNIT_TABLE.flush(RUNTIME_FILE);
    return used_ = converged_;
  }
  previous_ = m;
  return used_ = m;
}

void SpacingMovementWatch::converged() {
  converged_ = used_;
  converged_held_ = held_;
}

namespace {

// Whether the factors of the solution in `dimension` follow the cap movement.
bool follows_cap(int dimension) {
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  return option == 2 || (dimension == 3 && option == 1);
}

// The largest movement of a pile head that the cap displacement u makes: a
// translation, or a rotation times the lever arm.
double largest_head_movement(const double* u, int dimension, double lever) {
  const int n_dsp = dimension == 2 ? 2 : 3;
  const int n = dimension == 2 ? 3 : 6;
  double heads = 0.0;
  for (int i = 0; i < n; ++i) heads = std::max(heads, (i < n_dsp ? 1.0 : lever) * std::fabs(u[i]));
  return heads;
}

// The factors of the movement m in `dimension`.
void set_factors(const SpacingMovement& m, int dimension) {
  if (dimension == 2)
    SET_CLOSE_SPACING_FACTORS_2D(m);
  else
    SET_CLOSE_SPACING_FACTORS_3D(m);
}

}  // namespace

void SpacingMovementWatch::note_retry_hold(int dimension) {
  if (!follows_cap(dimension)) return;
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,12X,'(THE FACTORS FOR CLOSELY SPACED PILES ARE HELD AT EACH STEP AT THOSE OF THE LAST ',"
                   "'CONVERGED STATE)')",
                   {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void SpacingMovementWatch::apply(const double* u, int dimension, double lever) {
  if (GENERAL_OPTIONS.CLOSE_SPACING_OPTION <= 0) return;
  if (!follows_cap(dimension)) return set_factors(SpacingMovement{}, dimension);
  set_factors(evaluate(u[1], dimension == 2 ? 0.0 : u[2], largest_head_movement(u, dimension, lever)), dimension);
}

void SpacingMovementWatch::apply_reported(const double* u, int dimension, double lever) const {
  if (GENERAL_OPTIONS.CLOSE_SPACING_OPTION <= 0) return;
  if (!follows_cap(dimension)) return set_factors(SpacingMovement{}, dimension);
  set_factors(reported(u[1], dimension == 2 ? 0.0 : u[2], largest_head_movement(u, dimension, lever)), dimension);
}

SpacingMovement SpacingMovementWatch::reported(double ty, double tz, double heads) const {
  if (converged_held_) return converged_;
  return follow(converged_, ty, tz, heads);
}

}  // namespace torva
