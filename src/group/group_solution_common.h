// What the 2-D and 3-D group solutions share: the load stepping (increments,
// the exact landing on the full load, halving of a failed step, the caps on
// steps and halvings), the progress records, the work files, the copy of the
// pile warning blocks, the soil movements of the current factor and the
// outcome line of a solution that stands.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/fortran_format.h"
#include "model/solution_control.h"

namespace torva {

// How one iteration of a load step ended.
enum class IterationEnd { Next, Converged, Failed, Abort };

// Connects a work file of the solution, emptied; status 103 when it cannot be
// created.
bool open_work_file(int unit, int& status);

// The progress record of one iteration on the status file: the plain form
// when the case has one pass or this is its last, otherwise the DOF form (or
// the POINT form in a point estimation, where `point_form` allows it).
void write_iteration_progress(int kind, int step, int iter, bool point_form);

// The progress record at the end of a load step (with the last converged
// factor) or, with `tcur` null, after the stepping.
void write_step_progress(int kind, int step, const double* tcur);

// The warning blocks of the pile evaluations at U, three records each, as many
// as `blocks`, copied to the results and runtime files.
void copy_warning_blocks(int blocks);

// The warnings of the pile failures that the last evaluation counted (in
// bearing, pull-out and, in 3-D, torsion; GROUP_STATUS raised to 3 for each
// kind), then their warning blocks; returns the number of blocks.
int write_pile_failure_warnings_3d();

// The soil movements of the current load factor: TCUR times the input
// movements.
void scale_soil_movement();

// The outcome of a solution that stands at `last` (the last converged
// factor): line 1 at the full load, otherwise the partial-solution warning and
// line 2.
void write_solution_outcome(double last);

// The outcome line of a solution in which no factor converged, by the
// GROUP_STATUS of the last attempt: 6 a pile did not close, 7 a singular
// tangent, otherwise 3.
void write_no_solution_outcome(int last_status);

// False, with a warning on the results and runtime files, when the cap
// increment of an iteration holds a value that is not a finite number: the
// step then fails as one that did not converge, so that no NaN or infinity
// reaches the cap displacement or a report.
bool cap_increment_is_finite(std::initializer_list<double> du);

// The warning of a first load increment that is not positive, and TCUR = 1.
void no_positive_increment();

// The norms of one iteration's increment du and of the step's total dUs.
struct CapNorms {
  double inc_dsp = 0.0, inc_rot = 0.0;  // |du| of the translations, of the rotations
  double tot_dsp = 0.0, tot_rot = 0.0;  // |dUs|
  double max_dsp = 0.0, max_rot = 0.0;  // the largest component of du
  double err_dsp = 0.0, err_rot = 0.0;  // inc / tot (inc when tot is 0)
  void set_errors() {
    err_dsp = tot_dsp == 0.0 ? inc_dsp : inc_dsp / tot_dsp;
    err_rot = tot_rot == 0.0 ? inc_rot : inc_rot / tot_rot;
  }
};

// The ITERATION line and the norms on the runtime file.
void write_iteration_norms(int iter, const CapNorms& n);

// The ratio below which one kind of cap movement is round-off beside the
// other: rotations whose total, times the lever arm of the group, stays under
// ROUNDOFF_RATIO times the total translation (or the reverse). At that size a
// rotation moves no pile head by more than 1.0E-9 of the cap's translation,
// far below any cap tolerance an analysis can ask for, while it lies some
// seven orders above the double precision (2.2E-16) in which the round-off of
// the pile reactions of a symmetric group arises, amplified by the tangent.
constexpr double ROUNDOFF_RATIO = 1.0e-9;

// The lever arm of the group for that test: the largest distance of a pile
// head from the cap origin (dimension 2: X and Y of the 2-D heads; 3: X, Y
// and Z), in internal units; 0 when every head lies at the origin.
double cap_lever_arm(int dimension);

// Whether translations and rotations have both converged: relative change
// within CAP_TOLERANCE, an increment or total at most `small`, once `late` at
// most `small_late`, or (ALT_TOL_SWITCH 1) the largest component within the
// alternative tolerances. Besides, with a lever arm above 0, a kind whose step
// total is round-off beside the other's (ROUNDOFF_RATIO) has converged: the
// rotation of a symmetric group under a symmetric load, the translation of
// one under a pure moment, whose increment over total never settles.
bool cap_converged(const CapNorms& n, double small, bool late, double small_late, double lever);

// The load factors of one solution. A first increment above 1 is one step of
// the full load; a failed step is retried from the last converged factor with
// half the increment it tried (a step cut down to the full load tried less
// than DTCUR, so the retry stays above the last converged factor); an
// increment below the minimum, or the caps on steps and halvings, end it.
class LoadStepper {
 public:
  explicit LoadStepper(double load_increment);
  // The next factor into TCUR, with its STEP line; false when the stepping has
  // ended.
  bool begin_step();
  void converged(int iterations);
  // `singular` suppresses the non-convergence warning (the singular tangent
  // said why).
  void failed(bool singular);

  int step = 1;                  // the number of the next step to converge
  int converged_iterations = 0;  // the iterations of the last converged step
  int outcome = 1;               // 1 the last step converged, -1 it failed
  double last = 0.0;             // the last converged factor
  double dtcur = 0.0;

  // The whole stepping of a solver with start_step() (clear the step's
  // vectors), iterate(), accept_step() (U of the converged step), reject_step()
  // (back to the last converged U) and iterations(). False when an iteration
  // ended the run.
  template <class Solver>
  bool run(Solver& s) {
    if (!(dtcur > 0.0)) {
      no_positive_increment();
      return true;
    }
    while (begin_step()) {
      s.start_step();
      IterationEnd end = IterationEnd::Next;
      while (end == IterationEnd::Next) end = s.iterate();
      if (end == IterationEnd::Abort) return false;
      if (end == IterationEnd::Converged) {
        s.accept_step();
        converged(s.iterations());
      } else {
        s.reject_step();
        failed(SOLUTION_CONTROL.GROUP_STATUS == 2);
      }
      s.step_ended();
    }
    return true;
  }

  // No factor converged.
  bool nothing_converged() const { return step == 1 && outcome == -1; }

 private:
  double factor_ = 0.0;
  bool clipped_ = false;
  int attempts_ = 0;
  int halvings_ = 0;
};

}  // namespace torva
