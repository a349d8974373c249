// The 3-D group solution: the displacement of the rigid cap (three
// translations and three rotations at its origin) under which the forces of
// all pile groups on the cap balance the applied load.
//
// The load is applied in steps of the load factor TCUR exactly as in 2-D (the
// shared LoadStepper). Each step is a Newton iteration on the six cap
// freedoms with the tangent assembled from the head stiffness of every pile
// group; the reaction F is the force the piles exert on the cap, so the
// residual is -(Pt + F). The cap table, the outcome line and the final
// evaluation of every pile for the result tables follow.
//
// An embedded cap resists its horizontal movement with the passive pressure of
// the soil in front of it, added to the pile reactions with its tangent: as an
// equivalent lateral load, or as the force of the cap modelled as a short
// rigid member on p-y springs.
//
// With closely spaced piles the p-multipliers of every pile group are brought
// up to date at the start of every iteration, for the direction in which the
// cap moves (or the predefined one), before the piles are evaluated.
//
// A load case defined at a point, with the load or the displacement prescribed
// there per freedom, solves at every iteration the mixed system of the cap
// increment and one constraint force per freedom (group/point_mode.h).
//
// A flexible cap is handed to the plate model of the cap (RUN_FLEXIBLE_CAP),
// which carries the pile groups alone: a flexible cap together with closely
// spaced piles, an embedded cap, a case defined at a point or a stiffness
// estimation ends the run with status 140, and a cap member on the FHD soil
// model (whose p-y curves are not defined) with 143, before anything is
// computed, so no unsolved case is reported as solved.
//
// Everything here runs on the calling thread; the pile evaluations inside
// SUM_PILE_REACTIONS_3D and ASSEMBLE_CAP_STIFFNESS run in parallel.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/unit_table.h"
#include "group/cap_balance.h"
#include "group/cap_member.h"
#include "group/cap_passive.h"
#include "group/cap_stiffness.h"
#include "group/cap_tables.h"
#include "group/estimation_outputs.h"
#include "group/flexible_cap.h"
#include "group/group_solution.h"
#include "group/cap_convergence.h"
#include "group/limit_watch.h"
#include "group/load_stepper.h"
#include "group/path_check.h"
#include "group/solution_records.h"
#include "group/step_retry.h"
#include "group/pile_reactions.h"
#include "group/point_mode.h"
#include "group/reduction_factors.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/input_model_loads.h"
#include "model/pile_tables.h"
#include "model/small_algebra.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "reports/equiv_stiffness_file.h"
#include "reports/result_tables.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// The reason a 3-D case cannot be solved here, or null when it can.
const char* unsupported_input(int kind) {
  const GeneralOptions& g = GENERAL_OPTIONS;
  if (g.FLEX_CAP_OPTION <= 0) return nullptr;
  // The plate model carries the pile groups alone: none of these options acts on it.
  if (g.CLOSE_SPACING_OPTION > 0) return "reduction factors for closely spaced piles with a flexible cap";
  if (g.CAP_OPTION > 0) return "an embedded pile cap with a flexible cap";
  if (case_defined_at_point(kind)) return "a load case defined at a point with a flexible cap";
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  if (kind == 0 && c >= 1 && c <= LOAD_CASE_TABLE.NUM_LOAD_CASES && LOAD_CASE_TABLE.CASE_STIFFNESS_MODE(c) > 0)
    return "a foundation stiffness estimation with a flexible cap";
  return nullptr;
}

class Solve3D : public PathCheckHooks<Solve3D, Vec6, Mat6, 6> {
 public:
  Solve3D(int kind, int& status, const CapVector& load, const CapVector& point_loads,
          const CapVector& point_displacements, const PointCoords& point_coords, const CapFlags& point_flags)
      : kind_(kind),
        status_(status),
        point_case_(case_defined_at_point(kind)),
        point_(cap_point_3d(point_coords, point_flags)) {
    for (int i = 1; i <= 6; ++i) {
      p_(i) = load(i);
      point_load_in_(i) = point_loads(i);
      point_disp_in_(i) = point_displacements(i);
    }
    spacing_.start(p_(2), p_(3));
  }
  void run(CapVector& result_1, CapVector& result_2);

  // The hooks of the load stepping.
  void start_step() { start_step_from(stepper_.last); }
  // A step from the converged factor `last` (the stepper's, or the start of a
  // half in the check of a step against the load path) to TCUR.
  void start_step_from(double last) {
    du_.clear();
    dus_.clear();
    z_.clear();
    b_.clear();
    t_.clear();
    z_step_.clear();
    z_total_.clear();
    RUN_CONTROL.PY_PRINT_FLAG = 0;
    iter_ = 0;
    spacing_.start_step(retry_.on);
    CapNorms moved;
    CAP_DISP_NORMS_3D(uc_, moved.tot_dsp, moved.tot_rot);
    retry_.start_step(moved, lever_, last, SOLUTION_CONTROL.TCUR);
    retry_.spans_path = stepper_.spans_path();
    retry_.traced = stepper_.tracing();
  }
  IterationEnd iterate();
  bool begin_rescue() {
    if (!begin_step_retry(retry_.on)) return false;
    SpacingMovementWatch::note_retry_hold(3);
    return true;
  }
  void accept_step() {
    for (int i = 1; i <= 6; ++i) uc_(i) += dus_(i);
    u_ = uc_;
    last_step_ = dus_;
    retry_.limit.step_ended(true);
    spacing_.converged();
  }
  bool traceable() const { return limit_traceable(point_case_); }
  void reject_step() {
    u_ = uc_;
    const SolutionControl& sc = SOLUTION_CONTROL;
    retry_.step_failed(sc.BEARING_FAILURES + sc.PULLOUT_FAILURES + sc.TORSION_FAILURES, stepper_.leaping());
  }
  // The step just ended (or, after a failed one, the last converged step) and
  // the last converged factor on the status file.
  void step_ended() const { write_step_progress(kind_, stepper_.step - 1, &stepper_.last); }
  int iterations() const { return iter_; }

  // The check of a converged step against the load path (PathCheckHooks);
  // a case defined at a point is not checked.
  bool path_checked() const { return !point_case_; }

 private:
  bool evaluate_at_u();
  friend class PathCheckHooks<Solve3D, Vec6, Mat6, 6>;
  // The evaluations of the last iteration of a held step at its U: the
  // reaction and the tangent, which leave the state of the piles (and the
  // warnings work file) as that iteration left them.
  bool evaluate_at_held() {
    IterationEnd end = residual_at_u(retry_.on);
    if (end == IterationEnd::Next) end = tangent_at_u();
    return end != IterationEnd::Abort;
  }
  // The size of a cap displacement for the limit watch (cap_movement).
  double movement(const Vec6& v) const {
    CapNorms n;
    CAP_DISP_NORMS_3D(v, n.tot_dsp, n.tot_rot);
    return cap_movement(n, lever_);
  }
  IterationEnd residual_at_u(bool cap_force);
  IterationEnd tangent_at_u();
  IterationEnd line_search(IterationEnd end);
  IterationEnd passive_holds_at_u();
  IterationEnd balance_holds_at_u();
  BalanceAt balance_at(const Vec6& u, Vec6& r, BalanceMeasure& m);
  bool reaction_at_u(Vec6& f, Vec6& fp, bool& closed);
  bool reaction_at(const Vec6& u, Vec6& f, Vec6& fp, bool& closed);
  IterationEnd fail() {
    iter_ = CASE_CONTROL.CAP_MAX_ITERATIONS + 1;
    return IterationEnd::Failed;
  }
  void trace(const char* fmt, const Vec6& v) const {
    UNIT_TABLE.write(DEBUG_TRACE_FILE, fmt, {v(1), v(2), v(3), v(4), v(5), v(6)});
  }
  bool final_pass();
  bool estimation_output(CapVector& result_1, CapVector& result_2);
  bool solve_increment(int& singular);
  void trace_vectors() const;
  void scale_point_values(double factor) {
    for (int i = 1; i <= 6; ++i) {
      point_load_t_(i) = factor * point_load_in_(i);
      point_disp_t_(i) = factor * point_disp_in_(i);
    }
  }

  int kind_;
  int& status_;
  Vec6 p_, pt_, u_, uc_, dus_, du_, f_, r_;
  Vec6 u_evaluated_;  // the U of the last evaluation of the reaction
  // The embedded cap: its passive resistance as an equivalent lateral load
  // or the force of the cap member, the routines of that force and of its
  // tangent (none without an embedded cap), and its force at U of the last
  // iteration (none before an iteration has run).
  bool passive_load_ = GENERAL_OPTIONS.CAP_OPTION > 0 && EMBEDDED_CAP_MEMBER.CAP_PASSIVE_METHOD == 0;
  bool cap_member_ = GENERAL_OPTIONS.CAP_OPTION > 0 && EMBEDDED_CAP_MEMBER.CAP_PASSIVE_METHOD != 0;
  void (*cap_force_)(Vec6&, const Vec6&, int&) = passive_load_ ? CAP_PASSIVE_RESISTANCE
                                                               : (cap_member_ ? CAP_MEMBER_REACTION : nullptr);
  void (*cap_tangent_)(Mat6&, const Vec6&, int&) = passive_load_ ? CAP_PASSIVE_STIFFNESS
                                                                 : (cap_member_ ? CAP_MEMBER_STIFFNESS : nullptr);
  Vec6 fp_;
  // A load case defined at a point: the point, its prescribed loads and
  // displacements as given and at the current factor, and the vectors of the
  // mixed system (the increment z, the right-hand side b, the reaction and
  // prescribed values t, z summed over the step and in total).
  bool point_case_ = false;
  CapPoint3D point_;
  Vec6 point_load_in_, point_disp_in_, point_load_t_, point_disp_t_;
  Vec12 z_, b_, t_, z_step_, z_total_;
  Mat6 k_, k_reported_;
  int iter_ = 0;
  double lever_ = cap_lever_arm(3);  // the group's lever arm for the round-off test
  bool axial_unconverged_ = false;
  LoadStepper stepper_{CASE_CONTROL.LOAD_INCREMENT};
  // The retry of a failed step and the verdict on a stepping that ends
  // short; the increment last applied to U, which the line search cuts back.
  StepRetry<6> retry_;
  Vec6 applied_;
  Vec6 last_step_;  // the movement of the last converged step
  // Which movement of the cap the reduction factors for closely spaced piles take.
  SpacingMovementWatch spacing_;
};

// The forces of the piles at U with their warnings collected; false when the
// run ends (a pile model's status, or a work file that cannot be made).
bool Solve3D::evaluate_at_u() {
  SolutionControl& sc = SOLUTION_CONTROL;
  if (!open_work_file(WARNINGS_SCRATCH, status_)) return false;
  sc.WARNING_FILE_SWITCH = 1;
  SUM_PILE_REACTIONS_3D(f_, u_, status_);
  UNIT_TABLE.close(WARNINGS_SCRATCH);
  sc.WARNING_FILE_SWITCH = 0;
  if (status_ != 0) return false;
  axial_unconverged_ = sc.GROUP_STATUS == 4;
  return true;
}

// The increment du from K du = r, or, in a case defined at a point, from the
// mixed system of the cap increment and the constraint forces; false when the
// system is singular. A mixed system whose solution is not a finite number
// (a prescribed set that leaves it singular to round-off) counts as singular.
bool Solve3D::solve_increment(int& singular) {
  singular = 0;
  if (!point_case_) {
    INVERT_CAP_STIFFNESS(k_, 6, singular);
    if (singular == 1) return false;
    MULTIPLY_MATRIX6(du_, k_, r_, 1);
    if (stepper_.tracing()) {
      // The residual -(TCUR P + F) changes with the factor by -P.
      Vec6 q, dq;
      for (int i = 1; i <= 6; ++i) q(i) = -p_(i);
      MULTIPLY_MATRIX6(dq, k_, q, 1);
      stepper_.trace_increment(iter_, 6, 3, lever_, &du_(1), &dq(1), &last_step_(1));
    }
    return true;
  }
  Mat12 a;
  BUILD_POINT_SYSTEM_3D(a, k_, point_);
  for (int i = 1; i <= 12; ++i)
    UNIT_TABLE.write(DEBUG_TRACE_FILE, "('SE ',I2,12E13.5)",
                     {i, a(i, 1), a(i, 2), a(i, 3), a(i, 4), a(i, 5), a(i, 6), a(i, 7), a(i, 8), a(i, 9), a(i, 10),
                      a(i, 11), a(i, 12)});
  INVERT_POINT_MATRIX(a, 12, singular);
  if (singular == 1) return false;
  BUILD_POINT_RHS_3D(b_, t_, r_, f_, point_disp_t_, u_, point_);
  MULTIPLY_MATRIX12(z_, a, b_, 1);
  for (int i = 1; i <= 12; ++i)
    if (!std::isfinite(z_(i))) {
      singular = 1;
      z_.clear();
      return false;
    }
  for (int i = 1; i <= 6; ++i) du_(i) = z_(i);
  return true;
}

void Solve3D::trace_vectors() const {
  if (!point_case_) {
    trace("('DDV  ',7E13.5)", du_);
    trace("('DFV  ',7E13.5)", r_);
    trace("('UDV  ',7E13.5)", dus_);
    trace("('DV   ',7E13.5)", u_);
    trace("('FV   ',7E13.5)", pt_);
    trace("('RV   ',7E13.5)", f_);
    return;
  }
  auto v12 = [](const char* fmt, const Vec12& v) {
    UNIT_TABLE.write(DEBUG_TRACE_FILE, fmt,
                     {v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12)});
  };
  Vec12 sum;
  for (int i = 1; i <= 12; ++i) sum(i) = -(t_(i) + b_(i));
  v12("('DDUV ',12E13.5)", z_);
  v12("('DFUV ',12E13.5)", b_);
  v12("('UDUV ',12E13.5)", z_step_);
  v12("('DUV  ',12E13.5)", z_total_);
  v12("('FFUV ',12E13.5)", sum);
  v12("('RUV  ',12E13.5)", t_);
}

// The forces of the piles at U with their warnings collected, the load and
// soil movements of the current factor and, with `cap_force`, the resistance
// of an embedded cap; then r = -(Pt + F).
IterationEnd Solve3D::residual_at_u(bool cap_force) {
  SolutionControl& sc = SOLUTION_CONTROL;
  u_evaluated_ = u_;
  sc.GROUP_STATUS = 0;
  sc.BEARING_FAILURES = 0;
  sc.PULLOUT_FAILURES = 0;
  sc.TORSION_FAILURES = 0;
  spacing_.apply(&u_(1), 3, lever_);

  if (!evaluate_at_u()) return IterationEnd::Abort;
  if (sc.GROUP_STATUS == 1) return IterationEnd::Failed;
  if (axial_unconverged_) retry_.limit.settlement_unmatched(SOLUTION_CONTROL.SETTLEMENT_SEARCH);

  for (int i = 1; i <= 6; ++i) pt_(i) = sc.TCUR * p_(i);
  scale_point_values(sc.TCUR);
  scale_soil_movement();
  if (cap_force && cap_force_ != nullptr) {
    cap_force_(fp_, u_, status_);
    if (status_ != 0) return IterationEnd::Abort;
    for (int j = 1; j <= 6; ++j) f_(j) += fp_(j);
    if (sc.GROUP_STATUS == 1) return IterationEnd::Failed;
  }
  for (int i = 1; i <= 6; ++i) r_(i) = -(pt_(i) + f_(i));
  return IterationEnd::Next;
}

// In the retry of a failed step, the backtracking of the increment just applied
// (not in a case defined at a point, whose increment carries the constraint
// forces of the point with it).
IterationEnd Solve3D::line_search(IterationEnd end) {
  if (point_case_) return end;
  return line_search_cuts(6, &u_(1), &dus_(1), &applied_(1), &r_(1), lever_, retry_.last_error, retry_.last_norm, end,
                          [this] {
                            stepper_.cut_applied_factor();
                            return residual_at_u(true);
                          });
}

// The tangent at U after the reaction there (residual_at_u), with the
// embedded cap's force and tangent, and r = -(Pt + F): Failed when a pile
// did not close, Abort when the run ends.
IterationEnd Solve3D::tangent_at_u() {
  SolutionControl& sc = SOLUTION_CONTROL;
  // The reaction loop just ran at U, unless soil movement has been rescaled
  // since or the embedded cap's force has been evaluated.
  ASSEMBLE_CAP_STIFFNESS(k_, u_, status_, SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT == 0 && cap_force_ == nullptr);
  if (status_ != 0) return IterationEnd::Abort;
  // The foundation's stiffness (the pile forces on the cap oppose U).
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) k_reported_(i, j) = -k_(i, j);
  // The tangent evaluations may have raised GROUP_STATUS: a pile that did not
  // close there fails the step as well.
  if (sc.GROUP_STATUS == 1) return IterationEnd::Failed;

  if (cap_force_ != nullptr) {
    // The resistance of the embedded cap joins the pile reactions, and its
    // derivative their tangent.
    if (!retry_.on) {
      cap_force_(fp_, u_, status_);
      if (status_ != 0) return IterationEnd::Abort;
    }
    // The retry of a failed step takes the cap member's secant: its tangent
    // swings a member at rest across the infinite stiffness of its curves.
    Mat6 kp;
    if (retry_.on && cap_member_)
      CAP_MEMBER_SECANT_STIFFNESS(kp, u_, status_);
    else
      cap_tangent_(kp, u_, status_);
    if (status_ != 0) return IterationEnd::Abort;
    for (int j = 1; j <= 6; ++j) {
      if (!retry_.on) f_(j) += fp_(j);
      for (int i = 1; i <= 6; ++i) k_(i, j) += kp(i, j);
    }
    if (sc.GROUP_STATUS == 1) return IterationEnd::Failed;
  }

  for (int i = 1; i <= 6; ++i) r_(i) = -(pt_(i) + f_(i));

  return IterationEnd::Next;
}

IterationEnd Solve3D::iterate() {
  SolutionControl& sc = SOLUTION_CONTROL;
  const CaseControl& cc = CASE_CONTROL;
  ++iter_;
  write_iteration_progress(kind_, stepper_.step, iter_, false);
  if (STOP_REQUESTED()) {
    status_ = STATUS_STOPPED_BY_USER;
    return IterationEnd::Abort;
  }
  // A report or work file that could not be written (a full disk) ends the
  // analysis here rather than after its whole solution.
  if (CHECK_FILE_WRITES(status_)) return IterationEnd::Abort;
  // The first attempt of a step adds the cap's resistance after the tangent,
  // the retry before it, so that its line search weighs the whole force.
  IterationEnd end = retry_.settle(iter_, residual_at_u(retry_.on), &r_(1), lever_,
                                    [this](IterationEnd e) { return line_search(e); });
  if (end == IterationEnd::Next) end = tangent_at_u();
  if (end == IterationEnd::Failed) return fail();
  if (end != IterationEnd::Next) return end;

  UNIT_TABLE.write_list(DEBUG_TRACE_FILE, {});
  UNIT_TABLE.write_list(DEBUG_TRACE_FILE, {iter_});
  for (int i = 1; i <= 6; ++i)
    UNIT_TABLE.write(DEBUG_TRACE_FILE, "('SS  ',I1,7E13.5)",
                     {i, k_(i, 1), k_(i, 2), k_(i, 3), k_(i, 4), k_(i, 5), k_(i, 6)});

  if (iter_ == 1) {
    for (int i = 1; i <= 6; ++i)
      for (int j = i + 1; j <= 6; ++j) k_(i, j) = k_(j, i) = (k_(i, j) + k_(j, i)) * 0.5;
    if (point_case_) LIMIT_POINT_STIFFNESS_3D(k_);
  }

  // Kept for the stiffness along the increment: the solution inverts k_ in place.
  const Mat6 k_tangent = k_;
  int singular = 0;
  if (!solve_increment(singular)) {
    UNIT_TABLE.write(RESULTS_FILE, "(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO')", {});
    UNIT_TABLE.write(RUNTIME_FILE, "(/,/,5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO')", {});
    UNIT_TABLE.flush(RUNTIME_FILE);
    sc.raise_group_status(2);
    return fail();
  }
  if (!cap_increment_is_finite({du_(1), du_(2), du_(3), du_(4), du_(5), du_(6)})) return fail();
  for (int i = 1; i <= 6; ++i) {
    u_(i) += du_(i);
    dus_(i) += du_(i);
  }
  applied_ = du_;
  if (point_case_) {
    for (int i = 1; i <= 12; ++i) z_step_(i) += z_(i);
    for (int i = 1; i <= 6; ++i) z_total_(i) = u_(i);
    for (int i = 7; i <= 12; ++i) z_total_(i) = z_step_(i);
  }
  trace_vectors();

  CapNorms n;
  CAP_DISP_NORMS_3D(du_, n.inc_dsp, n.inc_rot);
  CAP_DISP_NORMS_3D(dus_, n.tot_dsp, n.tot_rot);
  CAP_DISP_MAX_NORMS_3D(du_, n.max_dsp, n.max_rot);
  n.set_errors();
  retry_.unresolved_settled(n, &du_(1), &dus_(1), 3, lever_, cc.CAP_TOLERANCE, iter_);
  n.along = -stiffness_along(k_tangent, &du_(1), 6);  // k_ is the negated stiffness
  // An iteration that runs away overflows the norms of finite increments.
  if (!cap_increment_is_finite({n.inc_dsp, n.inc_rot, n.tot_dsp, n.tot_rot})) return fail();
  write_iteration_norms(iter_, n);
  // A cycle of a first attempt fails now unless one of its iterates passes
  // the test of the later iterations (from the 41st), where it would still
  // end the step.
  const double lever = lever_;
  const IterationEnd end_of_iteration = retry_.end_of_iteration(
      iter_, &u_(1), n, lever_, sc.BEARING_FAILURES + sc.PULLOUT_FAILURES + sc.TORSION_FAILURES,
      cap_converged(n, sp(1.0e-12f), iter_ > 40, sp(1.0e-8f), lever_), cc.CAP_MAX_ITERATIONS, sp(1.0e-8f),
      [lever](const CapNorms& m) { return cap_converged(m, sp(1.0e-12f), true, sp(1.0e-8f), lever); });
  if (end_of_iteration != IterationEnd::Converged) return end_of_iteration;
  const IterationEnd passive = passive_holds_at_u();
  if (passive != IterationEnd::Converged) return passive;
  return balance_holds_at_u();
}

// A step whose displacement tests pass is tested for the balance of the cap
// (group/cap_balance.h, BalanceTest): where it is out of balance, the
// balance is searched for about the last increment; a step at the full load
// that does not find it iterates on (and fails at the iteration limit, as
// any other).
IterationEnd Solve3D::balance_holds_at_u() {
  const auto at = [this](const Vec6& u, Vec6& r, BalanceMeasure& m) { return balance_at(u, r, m); };
  const IterationEnd end = balance_holds<6>(u_, dus_, applied_, u_evaluated_, r_,
                                             balance_test(point_case_, stepper_.tracing(), stepper_.checking_path(), iter_), at);
  return end == IterationEnd::Failed ? fail() : end;
}

// A converged step of an embedded cap checked at U itself where its passive
// force may have jumped within the last increment (passive_sense_may_jump):
// outside the retry that force takes its full value against the horizontal
// movement, so an iteration that only settles (a load with no horizontal
// component) swings the cap about no movement, each iterate with the
// opposite force, and converges in displacement on a state whose own passive
// force does not balance the load. Such a step fails when the piles and the
// passive force at U are out of balance by more than PASSIVE_BALANCE, so that
// the retry, in which the force passes through zero with the movement, finds
// the state in equilibrium.
IterationEnd Solve3D::passive_holds_at_u() {
  if (!passive_load_ || point_case_ || !passive_sense_may_jump(&u_(2), &u_evaluated_(2), 2, cap_translation_step()))
    return IterationEnd::Converged;
  Vec6 f, fp;
  bool closed = false;
  if (!reaction_at_u(f, fp, closed)) return IterationEnd::Abort;
  Vec6 reaction;
  for (int i = 1; i <= 6; ++i) reaction(i) = -(f(i) + fp(i));
  if (closed && passive_balance_holds(&pt_(1), &reaction(1), 6, lever_)) return IterationEnd::Converged;
  write_passive_jump_note();
  return fail();
}

bool Solve3D::reaction_at_u(Vec6& f, Vec6& fp, bool& closed) { return reaction_at(u_, f, fp, closed); }

// The residual -(Pt + F) at the cap displacement u, with the force of an
// embedded cap, and its balance against the load of the current factor.
BalanceAt Solve3D::balance_at(const Vec6& u, Vec6& r, BalanceMeasure& m) {
  Vec6 f, fp;
  bool closed = false;
  if (!reaction_at(u, f, fp, closed)) return BalanceAt::Abort;
  Vec6 pt;
  for (int i = 1; i <= 6; ++i) {
    pt(i) = SOLUTION_CONTROL.TCUR * p_(i);
    r(i) = -(pt(i) + f(i) + fp(i));
  }
  return balance_verdict(&r(1), &pt(1), 6, lever_, closed, m);
}

// The forces of the piles (f) and of an embedded cap (fp: the passive force,
// or the cap member's) at the cap displacement u (`closed` false when a pile
// or the member did not close there), for the check of a converged step and
// the passive force of the reported state. The counters of the iteration's
// reaction stay as they were, and so do the cap quantities the p-y models
// read; the close-spacing factors stay those of that reaction, as the final
// result pass uses them. False when the run ends.
bool Solve3D::reaction_at(const Vec6& u, Vec6& f, Vec6& fp, bool& closed) {
  SolutionControl& sc = SOLUTION_CONTROL;
  const int group = sc.GROUP_STATUS, bearing = sc.BEARING_FAILURES, pullout = sc.PULLOUT_FAILURES,
            torsion = sc.TORSION_FAILURES;
  const double moved = sc.CAP_HOR_MOVEMENT, ground = sc.CAP_GROUND_MEAN, pressure = sc.CAP_PRESSURE_MEAN;
  SUM_PILE_REACTIONS_3D(f, u, status_);
  if (status_ != 0) return false;
  fp.clear();
  if (passive_load_) {
    passive_force_3d(fp, u);
  } else if (cap_member_) {
    CAP_MEMBER_REACTION(fp, u, status_);
    if (status_ != 0) return false;
  }
  closed = sc.GROUP_STATUS != 1;
  sc.GROUP_STATUS = group;
  sc.BEARING_FAILURES = bearing;
  sc.PULLOUT_FAILURES = pullout;
  sc.TORSION_FAILURES = torsion;
  sc.CAP_HOR_MOVEMENT = moved;
  sc.CAP_GROUND_MEAN = ground;
  sc.CAP_PRESSURE_MEAN = pressure;
  return true;
}

// The evaluation of every pile at U in which the pile solvers store their
// results, and the print level and node step of the tables that follow.
bool Solve3D::final_pass() {
  if (!open_work_file(PILE_RESULTS_SCRATCH, status_)) return false;
  Vec6 f;
  SUM_PILE_REACTIONS_3D(f, u_, status_);
  UNIT_TABLE.close(PILE_RESULTS_SCRATCH);
  if (status_ != 0) return false;
  ENVELOPE_CONTROL.OUTPUT_LEVEL = CASE_CONTROL.PRINT_OPTION;
  ENVELOPE_CONTROL.OUTPUT_STEP = CASE_CONTROL.PRINT_EVERY_NODES;
  return true;
}

// What a pass of a stiffness estimation takes from a solution that produced
// one: the records of a flexibility pass, or the test of a target-deflection
// trial and the stiffness output of an accepted one. True when the call ends
// here.
bool Solve3D::estimation_output(CapVector& result_1, CapVector& result_2) {
  if (STIFFNESS_PASS_STATE.ESTIMATION_MODE == 2) {
    const int d = STIFFNESS_PASS_STATE.PASS_DOF;
    write_flexibility_records_solved(6, &pt_(1), d >= 1 && d <= 6 ? pt_(d) : 0.0, &u_(1));
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    1 ANALYSIS COMPLETED");
    return true;
  }
  if (STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG != 1) return false;
  result_1 = pt_;
  result_2 = u_;
  if (end_failed_trial(stepper_.last)) return true;
  if (STIFFNESS_ESTIMATION_STATE.TARGET_OUTCOME <= 0) return false;
  if (test_target_trial(6, &u_(1)) == TargetTrial::rejected) return true;
  write_tangent_to_equiv_file(6, k_reported_);
  RUN_CONTROL.PASS_KIND = 2;
  if (!final_pass()) return true;
  WRITE_EQV_STIFFNESS_3D();
  RUN_CONTROL.PASS_KIND = 0;
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    1 ANALYSIS COMPLETED");
  return true;
}

void Solve3D::run(CapVector& result_1, CapVector& result_2) {
  const CaseControl& cc = CASE_CONTROL;
  SolutionControl& sc = SOLUTION_CONTROL;
  u_.clear();
  uc_.clear();
  sc.GROUP_STATUS = 0;
  RUN_CONTROL.PY_PRINT_FLAG = 0;
  if (cap_member_) PREPARE_CAP_MEMBER();
  UNIT_TABLE.write(RUNTIME_FILE, "(/,'     GLOBAL ITERATIONS')", {});
  UNIT_TABLE.flush(RUNTIME_FILE);

  if (!stepper_.run(*this)) return;
  write_step_progress(kind_, stepper_.step - 1, nullptr);

  const bool no_factor_converged = stepper_.nothing_converged();
  const int last_status = sc.GROUP_STATUS;
  if (!no_factor_converged && stepper_.outcome == -1) {
    // The stepping ended on a failed step, whose counters and warnings are
    // not those of the reported state: evaluate the last converged state once
    // more, with its soil movements and its warnings collected.
    sc.TCUR = stepper_.last;
    scale_soil_movement();
    spacing_.apply_reported(&u_(1), 3, lever_);
    sc.GROUP_STATUS = 0;
    sc.BEARING_FAILURES = 0;
    sc.PULLOUT_FAILURES = 0;
    sc.TORSION_FAILURES = 0;
    u_evaluated_ = u_;
    if (!evaluate_at_u()) return;
    if (cap_force_ != nullptr) {
      cap_force_(fp_, u_, status_);
      if (status_ != 0) return;
      for (int i = 1; i <= 6; ++i) f_(i) += fp_(i);
    }
    // The reaction of the converged state, from which a case defined at a
    // point takes its origin load.
    scale_point_values(stepper_.last);
    for (int i = 1; i <= 6; ++i) r_(i) = -(stepper_.last * p_(i) + f_(i));
    if (point_case_) BUILD_POINT_RHS_3D(b_, t_, r_, f_, point_disp_t_, u_, point_);
  }

  const int blocks = write_pile_failure_warnings_3d();
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  if (blocks > 0 && est.POINT_PASS_FLAG == 1) est.TARGET_OUTCOME = -1;
  if (axial_unconverged_) {
    write_to({RESULTS_FILE, RUNTIME_FILE},
             "(/,5X,'** WARNING **  ','THE AXIAL LOAD TRANSFER OF SOME PILES DID NOT CONVERGE')");
    UNIT_TABLE.flush(RUNTIME_FILE);
  }

  if (no_factor_converged) {
    if (STIFFNESS_PASS_STATE.ESTIMATION_MODE == 2) write_flexibility_records_failed(6);
    if (est.POINT_PASS_FLAG == 1) est.TARGET_OUTCOME = -1;
    write_no_solution_outcome(last_status);
    return;
  }

  // The factors of the reported state, combined for its direction.
  if (GENERAL_OPTIONS.CLOSE_SPACING_OPTION > 0) WRITE_SPACING_FACTORS_TABLE(3);
  sc.TCUR = stepper_.last;
  for (int i = 1; i <= 6; ++i) pt_(i) = sc.TCUR * p_(i);
  scale_point_values(sc.TCUR);
  CapPointTable3D table_point;
  int point_flag = 0;
  if (point_case_) {
    // The load at the origin is the one the piles balance: the negative of
    // their reaction.
    Vec6 reaction;
    for (int i = 1; i <= 6; ++i) reaction(i) = t_(i);
    NEGATE_VECTOR6(reaction, pt_);
    TRANSFER_TO_POINT_3D(u_, pt_, point_, table_point.displacement, table_point.load, point_load_t_, point_flag);
    POINT_DOF_MARKS_3D(point_, table_point.load_marks, table_point.disp_marks);
    table_point.x = point_.x;
    table_point.y = point_.y;
    table_point.z = point_.z;
  }
  if (end_partial_estimation_solution(6, stepper_.last) || estimation_output(result_1, result_2)) return;
  WRITE_CAP_TABLE_L_3D(pt_, u_, stepper_.outcome == -1 ? stepper_.converged_iterations : iter_,
                       point_flag != 0 ? &table_point : nullptr);
  if (est.TARGET_DOF >= 1 && est.TARGET_DOF <= 6) est.TARGET_COMPUTED_DEFLECTION = u_(est.TARGET_DOF);
  UPDATE_CAP_ENVELOPES_3D(pt_, u_);
  const LimitVerdict limit = retry_.limit.verdict(sc.BEARING_FAILURES + sc.PULLOUT_FAILURES + sc.TORSION_FAILURES);
  write_solution_outcome(stepper_.last, &limit);

  RUN_CONTROL.PASS_KIND = 1;
  if (passive_load_) {
    // The passive force of the reported state: the cap's force was last
    // evaluated before the last increment of the iteration.
    Vec6 reported = fp_;
    bool same = true;
    for (int i = 1; i <= 6; ++i) same = same && u_(i) == u_evaluated_(i);
    if (!same) {
      Vec6 f;
      bool closed = false;
      if (!reaction_at_u(f, reported, closed)) return;
    }
    WRITE_PASSIVE_TABLE_3D(std::fabs(reported(2)), std::fabs(reported(3)), passive_position_3d(reported));
  }
  if (cc.PRINT_OPTION > 0) WRITE_TABLE_M_TITLE(3);
  if (!final_pass()) return;
  WRITE_RESULTS_3D(0, 0);
  if (STIFFNESS_PASS_STATE.ESTIMATION_MODE == 0) ++ENVELOPE_CONTROL.ENVELOPE_COUNT;
}

}  // namespace

void SOLVE_GROUP_3D(int kind, int& /*stage_word*/, int& status, CapVector& result_1, CapVector& result_2,
                    const CapVector& load, const CapVector& point_loads, const CapVector& point_displacements,
                    const PointCoords& point_coords, const CapFlags& point_flags) {
  SolutionControl& sc = SOLUTION_CONTROL;
  sc.BEARING_FAILURES = 0;
  sc.PULLOUT_FAILURES = 0;
  sc.TORSION_FAILURES = 0;
  sc.WARNING_FILE_SWITCH = 0;
  if (const char* what = unsupported_input(kind)) {
    status = STATUS_3D_SOLUTION_NOT_AVAILABLE;
    RUN_ERROR_DETAIL.text = std::string("the three-dimensional solution does not treat ") + what + " yet";
    return;
  }
  if (GENERAL_OPTIONS.CAP_OPTION > 1 && EMBEDDED_CAP_MEMBER.CAP_PASSIVE_METHOD == 0) {
    // The p-y models find the soil reaction at the cap level, from which the
    // equivalent lateral load is formed, only with option 1: any other option
    // would leave the cap without passive resistance, silently.
    status = STATUS_PASSIVE_LOAD_NEEDS_CAP_OPTION_1;
    RUN_ERROR_DETAIL.text = "embedded-cap option " + std::to_string(GENERAL_OPTIONS.CAP_OPTION) +
                            " with the passive resistance as an equivalent lateral load (method 0): the soil "
                            "reaction at the cap level is found only with option 1";
    return;
  }
  const EmbeddedCapMember& member = EMBEDDED_CAP_MEMBER;
  if (GENERAL_OPTIONS.CAP_OPTION > 1 && member.CAP_PASSIVE_METHOD != 0 && member.CAP_SOIL_MODEL != 0) {
    // No p-y curve of that model is defined; the soil layers' curves in its
    // place would be a different analysis from the one asked for.
    status = STATUS_CAP_MEMBER_SOIL_MODEL_NOT_AVAILABLE;
    RUN_ERROR_DETAIL.text = "the embedded cap as a member (method " + std::to_string(member.CAP_PASSIVE_METHOD) +
                            ") on soil model " + std::to_string(member.CAP_SOIL_MODEL) +
                            " (FHD); only soil model 0, the p-y curves of the soil layers, is available";
    return;
  }
  if (GENERAL_OPTIONS.FLEX_CAP_OPTION > 0) {
    RUN_FLEXIBLE_CAP(kind, load, status);
    RUN_CONTROL.PASS_KIND = 0;
    sc.TOLERANCE_FACTOR = 1.0;
    sc.SETTLEMENT_SEARCH = false;
    return;
  }
  Solve3D solve(kind, status, load, point_loads, point_displacements, point_coords, point_flags);
  solve.run(result_1, result_2);
  RUN_CONTROL.PASS_KIND = 0;
  sc.TOLERANCE_FACTOR = 1.0;
  sc.PASSIVE_RAMP = 0.0;
  sc.SETTLEMENT_SEARCH = false;
}

}  // namespace torva
