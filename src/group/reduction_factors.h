// Reduction factors for closely spaced piles: the p-multiplier of every pile
// group for a lateral movement along Y or along Z.
//
// A pile behind another (trailing), ahead of another (leading), beside
// another or at a skew resists less than a single pile. Each pair of piles
// gives a factor by its spacing over the pile diameter (1 beyond 8 diameters,
// beside one another beyond 5); a pile's factor is the product over every
// other pile, and a group's p-multiplier the mean over its identical piles.
// The sense of the movement (+1 or -1) decides which of two piles in line
// leads: leading and trailing swap when the movement reverses.
//
// Read: NPILES, GROUP_PILE_COUNT (its whole part), GROUP_Y, GROUP_Z,
// GROUP_PROP and GROUP_SPACING_2D of the pile group table, the diameter of
// the first section of the property sets, AVERAGE_DIAMETER_OPTION and
// ANALYSIS_TYPE. In two dimensions the identical piles of a group stand in a
// row across the plane, GROUP_SPACING_2D apart and centred on the group; in
// three dimensions every pile of a group stands at its head.
//
// Sound behaviour where the formulas break down: two piles at the same place
// (the identical piles of one 3-D group, a 2-D row of spacing 0, two groups
// given at one position) do not act on one another, since the side-by-side
// formula would give them a factor of 0; a group of no piles, and a group
// with no neighbours, keeps the factor 1; a diameter of 0 (a spacing ratio
// without meaning) takes every pair as beyond 8 diameters, factor 1.
#pragma once

#include "model/small_algebra.h"

namespace torva {

// The reduction factors of the pile groups for the close-spacing options that
// take a fixed direction (1 and 3), computed once by the input echo (TABLE K).
void BUILD_CLOSE_SPACING_FACTORS(int& status);

// The factors of one 3-D evaluation at the cap displacement `cap_disp` under
// the applied load `load`, taken as they stand (CLOSE_SPACING_OPTION above
// 0; the solutions go through SpacingMovementWatch): the factors along Y
// (into P_MULT_Y / Y_MULT_Y) and along Z for the senses of the cap movement
// (options 1 and 2) or of the predefined movement (option 4; option 3 keeps
// those of the echo), then P_MULT / Y_MULT their combination,
// sqrt((f_Y c_Y)^2 + (f_Z c_Z)^2), for the unit direction (c_Y, c_Z) of the
// predefined movement (options 3 and 4) or of the cap's horizontal movement
// (that of the load while the cap has not moved sideways, Y when neither has
// a horizontal part).
void UPDATE_CLOSE_SPACING_FACTORS_3D(const Vec6& cap_disp, const Vec6& load);

// The movement of the cap whose senses and direction the factors of the
// options that follow the cap (1 and 2) take: the sense of the movement along
// Y and along Z (+1.0 or -1.0), and the weights of Y and Z in its direction
// (not both 0). A cap at rest moves along +Y.
struct SpacingMovement {
  double sense_y = 1.0, sense_z = 1.0;
  double weight_y = 1.0, weight_z = 0.0;
  // The movement of a horizontal translation (y, z), not both 0.
  static SpacingMovement of(double y, double z);
};

// The factors of one 2-D evaluation: option 2 for the sense of `m` along Y,
// option 4 for that of the predefined movement; options 1 and 3 keep those of
// the echo.
void SET_CLOSE_SPACING_FACTORS_2D(const SpacingMovement& m);

// The factors of one 3-D evaluation (CLOSE_SPACING_OPTION above 0): options 1
// and 2 for the movement `m`, 3 and 4 for the predefined movement, combined
// as UPDATE_CLOSE_SPACING_FACTORS_3D combines them.
void SET_CLOSE_SPACING_FACTORS_3D(const SpacingMovement& m);

// Which movement the factors of a solution take, iteration by iteration.
// Only movement that the cap resolves counts: a horizontal translation along
// an axis that is round-off beside the largest movement of the pile heads
// (ROUNDOFF_RATIO; a torque, a load with no horizontal part) sets neither
// the sense along that axis nor the direction, which stay as they were. An
// iteration whose senses or direction (turned by more than
// SPACING_DIRECTION_SWING) flip from those of the iteration before, for the
// second time in a step, has factors that follow the iterates rather than
// the foundation: the factors jump, and the iteration never settles. The
// factors are then held for the rest of the step at those of the last
// converged state (from the unloaded cap: the direction of the load's
// horizontal part, along +Y where it has none), with a note on the run-time
// log. The factors change with the movement while the tangent knows nothing
// of it: a small swing of the direction can keep an iteration cycling as
// well. In the retry of a failed step every step holds them from its first
// iteration, so that each step solves a foundation that does not change
// under it, and the factors follow the path from one converged state to
// the next.
class SpacingMovementWatch {
 public:
  // A solution from the unloaded cap under a load whose horizontal parts are
  // (load_y, load_z).
  void start(double load_y, double load_z);
  // A step from the last converged state; `hold` holds its factors from its
  // first iteration (the retry of a failed step).
  void start_step(bool hold = false);
  // The solution has switched to the retry of a failed step, in which every
  // step holds its factors: the note that says so.
  static void note_retry_hold(int dimension);
  // The factors of an evaluation at the cap displacement u (`dimension` 2:
  // vertical, horizontal, rotation; 3: three translations, X vertical, and
  // three rotations), `lever` the group's lever arm.
  void apply(const double* u, int dimension, double lever);
  // The step converged at the movement of its last evaluation.
  void converged();
  // The factors of the reported state at u: those of the last converged
  // step where it held them, otherwise as an evaluation takes them.
  void apply_reported(const double* u, int dimension, double lever) const;
  // Whether the step under way holds its factors.
  bool held() const { return held_; }
  // The movement of an evaluation at the cap's horizontal translation
  // (ty, tz), `heads` being the largest movement of a pile head the cap
  // makes (its translations, and its rotations times the group's lever arm).
  const SpacingMovement& evaluate(double ty, double tz, double heads);
  // The movement of the reported state at (ty, tz).
  SpacingMovement reported(double ty, double tz, double heads) const;

 private:
  // The movement at (ty, tz) as an evaluation after `before` takes it.
  static SpacingMovement follow(const SpacingMovement& before, double ty, double tz, double heads);
  SpacingMovement converged_, previous_, used_;
  bool converged_held_ = false;  // the last converged step held its factors
  bool held_ = false;            // the step under way holds them
  int flips_ = 0;                // the flips of the step under way
};

// The cosine of the angle by which the direction of the cap movement turns
// between two iterations, below which it has flipped (60 degrees).
constexpr double SPACING_DIRECTION_SWING = 0.5;
// The flips in one step from which its factors are held.
constexpr int SPACING_FLIPS_HELD = 4;

// P_MULT of every pile group for a movement along Y in the sense of `sense`
// (+1.0 or -1.0), Y_MULT = 1.0; also GROUP_HEAD_Y = GROUP_Y for every group
// with at least one pile. No status.
void REDUCTION_FACTORS_Y(double sense);

// P_MULT_Z for a movement along Z, Y_MULT_Z = 1.0; GROUP_HEAD_Y as above.
void REDUCTION_FACTORS_Z(double sense);

// The factor that pile j gives pile i: `along` = (a_i - a_j) / D in the
// direction of the movement, `across` = (c_i - c_j) / D across it.
double close_spacing_pair_factor(double along, double across, double sense);

}  // namespace torva
