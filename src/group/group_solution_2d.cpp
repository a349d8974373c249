// The 2-D group solution: the displacement of the rigid cap (vertical,
// horizontal, rotation at its origin) under which the reactions of all pile
// groups balance the applied load.
//
// The load is applied in steps of the load factor TCUR from the case's first
// increment up to 1. Each step is a Newton iteration on the three cap
// freedoms with a tangent formed by central differences of the pile
// reactions; a step that does not converge within the iteration limit (or
// meets a pile that does not close, or a singular tangent) is undone and
// retried from the last converged factor with half the increment it tried,
// until the increment falls below the case's minimum. A first increment above
// 1 is one step of the full load. The cap table, the outcome line and the
// final evaluation of every pile for the result tables follow; a stepping
// that ends below the full load reports the last converged factor, with the
// warnings of that state.
//
// The reduction factors for closely spaced piles that follow the cap movement
// (options 2 and 4, which the echo does not compute) are brought up to date at
// the start of every iteration, before the piles are evaluated.
//
// Everything here runs on the calling thread; the pile evaluations inside
// SUM_PILE_REACTIONS_2D run in parallel.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/unit_table.h"
#include "group/cap_balance.h"
#include "group/cap_passive.h"
#include "group/cap_tables.h"
#include "group/estimation_outputs.h"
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
#include "model/line_writers.h"
#include "model/pile_tables.h"
#include "model/small_algebra.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "reports/equiv_stiffness_file.h"
#include "reports/result_tables.h"
#include "soil/py_state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// "SOME PILES, MAY FAIL IN BEARING!" (or PULL OUT) with its explanation.
void pile_failure_warning(const char* how, const char* compared, const char* limit) {
  UNIT_TABLE.write(RESULTS_FILE,
                   "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN ',A,'!',/,5X,15X,"
                   "'AXIAL DISPLACEMENT ESTIMATED IS ',A,' THAN',/,5X,15X,A,' DISPLACEMENT DEFINED',"
                   "' IN LOAD-SETTLEMENT CURVE')",
                   {how, compared, limit});
  UNIT_TABLE.write(RUNTIME_FILE, "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN ',A,'!')", {how});
}

// The passive resistance of an embedded cap for the per-pile soil quantities
// of the last reaction evaluation, with the sign of the horizontal movement u2.
struct Passive {
  double force = 0.0;
  double moment = 0.0;
  double position = 0.0;
};

Passive passive_resistance(double u2, bool store) {
  const PassiveResultant pr = passive_resultant(store);
  if (store) SOLUTION_CONTROL.CAP_HOR_MOVEMENT = std::fabs(u2);
  Passive r;
  r.position = pr.lever_x;
  r.force = pr.force;
  r.moment = pr.moment;
  if (u2 < 0.0) {
    r.force = -r.force;
    r.moment = -r.moment;
  }
  // The share of a movement below the ramp scales the force and its moment,
  // not the place of the resultant, which the pressure diagram fixes.
  const double share = passive_share(std::fabs(u2));
  r.force *= share;
  r.moment *= share;
  const double d = pr.height;
  const double pb = pr.top_pressure;
  const double p = pr.head_pressure;
  if (std::fabs(r.force) > 0.0)
    r.position = pr.lever_x - (pb * d + (p - pb) * d / 3.0) * 0.5 * d / std::fabs(pr.force);
  return r;
}

// One call of the solution.
class Solve2D : public PathCheckHooks<Solve2D, Vec3, Mat3, 3> {
 public:
  Solve2D(int kind, int& status, const CapVector& load, const CapVector& point_loads,
          const CapVector& point_displacements, const PointCoords& point_coords, const CapFlags& point_flags)
      : kind_(kind),
        status_(status),
        point_case_(case_defined_at_point(kind)),
        point_(cap_point_2d(point_coords, point_flags)) {
    for (int i = 1; i <= 3; ++i) {
      p_(i) = load(i);
      point_load_in_(i) = point_loads(i);
      point_disp_in_(i) = point_displacements(i);
    }
    spacing_.start(p_(2), 0.0);
  }

  void run(CapVector& result_1, CapVector& result_2);

  // The hooks of the load stepping.
  void start_step();
  IterationEnd iterate();
  void accept_step() {
    for (int i = 1; i <= 3; ++i) uc_(i) += dus_(i);
    u_ = uc_;
    last_step_ = dus_;
    retry_.limit.step_ended(true);
    spacing_.converged();
  }
  bool traceable() const { return limit_traceable(point_case_); }
  void reject_step() {
    u_ = uc_;
    const SolutionControl& sc = SOLUTION_CONTROL;
    retry_.step_failed(sc.BEARING_FAILURES + sc.PULLOUT_FAILURES, stepper_.leaping());
  }
  bool begin_rescue() {
    if (!begin_step_retry(retry_.on)) return false;
    SpacingMovementWatch::note_retry_hold(2);
    return true;
  }
  void step_ended() const {}
  int iterations() const { return iter_; }

  // The check of a converged step against the load path (PathCheckHooks);
  // a case defined at a point is not checked.
  bool path_checked() const { return !point_case_; }

 private:
  void progress_line() const;
  bool evaluate(Vec3& f, const Vec3& u);
  bool stop_for_status() const { return status_ != 0; }
  IterationEnd fail() {
    iter_ = CASE_CONTROL.CAP_MAX_ITERATIONS + 1;
    return IterationEnd::Failed;
  }
  bool solve_increment();
  void start_step_from(double last);
  friend class PathCheckHooks<Solve2D, Vec3, Mat3, 3>;
  // The evaluations of the last iteration of a held step at its U: the
  // reaction and the tangent, which leave the state of the piles (and the
  // warnings work file) as that iteration left them.
  bool evaluate_at_held() {
    IterationEnd end = residual_at_u();
    if (end == IterationEnd::Next) end = tangent_at_u();
    return end != IterationEnd::Abort;
  }
  // The size of a cap displacement for the limit watch (cap_movement).
  double movement(const Vec3& v) const {
    CapNorms n;
    CAP_DISP_NORMS_2D(v, n.tot_dsp, n.tot_rot);
    return cap_movement(n, lever_);
  }
  IterationEnd residual_at_u();
  IterationEnd tangent_at_u();
  IterationEnd passive_holds_at_u();
  IterationEnd balance_holds_at_u();
  BalanceAt balance_at(const Vec3& u, Vec3& r, BalanceMeasure& m);
  bool reaction_at(const Vec3& u, Vec3& f, Passive& pv, bool& closed);
  IterationEnd line_search(IterationEnd end);
  void trace_vectors();
  void estimation_records_failed();
  void estimation_records_solved();
  bool target_pass(CapVector& result_1, CapVector& result_2, bool& done);
  void stiffness_output();
  bool final_pass();
  bool collect_converged_warnings();

  int kind_;
  int& status_;
  Vec3 p_, pt_, u_, uc_, dus_, du_, f_, r_;
  Vec3 u_evaluated_;  // the U of the last evaluation of the reaction
  Mat3 k_, k_reported_, kp_;
  bool point_case_ = false;
  CapPoint2D point_;
  Vec3 point_load_in_, point_disp_in_, point_load_t_, point_disp_t_;
  Vec6 z_, b_, t_, z_step_, z_total_;
  double h_ = 0.0, hr_ = 0.0;
  double lever_ = cap_lever_arm(2);  // the group's lever arm for the round-off test
  int iter_ = 0;
  bool axial_unconverged_ = false;  // GROUP_STATUS 4 from the evaluation at U
  LoadStepper stepper_{CASE_CONTROL.LOAD_INCREMENT};
  Passive passive_at_u_;
  // The retry of a failed step and the verdict on a stepping that ends
  // short; the increment last applied to U, which the line search cuts back.
  StepRetry<3> retry_;
  Vec3 applied_;
  Vec3 last_step_;  // the movement of the last converged step
  // Which movement of the cap the reduction factors for closely spaced piles take.
  SpacingMovementWatch spacing_;
};

void Solve2D::progress_line() const { write_iteration_progress(kind_, stepper_.step, iter_, true); }

bool Solve2D::evaluate(Vec3& f, const Vec3& u) {
  SUM_PILE_REACTIONS_2D(f, u, status_);
  return status_ == 0;
}

// The increment du from K du = r (or from the mixed system of a point case);
// false when the system is singular.
bool Solve2D::solve_increment() {
  const Mat3& k = k_;
  if (!point_case_) {
    const double det = k(1, 1) * (k(2, 2) * k(3, 3) - k(2, 3) * k(3, 2)) +
                       k(1, 2) * (k(2, 3) * k(3, 1) - k(2, 1) * k(3, 3)) +
                       k(1, 3) * (k(2, 1) * k(3, 2) - k(2, 2) * k(3, 1));
    if (std::fabs(det) <= sp(1.0e-14f)) return false;
    Mat3 inv;
    inv(1, 1) = (k(2, 2) * k(3, 3) - k(2, 3) * k(3, 2)) / det;
    inv(1, 2) = (k(1, 3) * k(3, 2) - k(1, 2) * k(3, 3)) / det;
    inv(1, 3) = (k(1, 2) * k(2, 3) - k(1, 3) * k(2, 2)) / det;
    inv(2, 1) = (k(2, 3) * k(3, 1) - k(2, 1) * k(3, 3)) / det;
    inv(2, 2) = (k(1, 1) * k(3, 3) - k(1, 3) * k(3, 1)) / det;
    inv(2, 3) = (k(1, 3) * k(2, 1) - k(1, 1) * k(2, 3)) / det;
    inv(3, 1) = (k(2, 1) * k(3, 2) - k(2, 2) * k(3, 1)) / det;
    inv(3, 2) = (k(1, 2) * k(3, 1) - k(1, 1) * k(3, 2)) / det;
    inv(3, 3) = (k(1, 1) * k(2, 2) - k(1, 2) * k(2, 1)) / det;
    MULTIPLY_MATRIX3(du_, inv, r_, 1);
    if (stepper_.tracing()) {
      // The residual TCUR P - F changes with the factor by P.
      Vec3 dq;
      MULTIPLY_MATRIX3(dq, inv, p_, 1);
      stepper_.trace_increment(iter_, 3, 2, lever_, &du_(1), &dq(1), &last_step_(1));
    }
    return true;
  }
  Mat6 a;
  BUILD_POINT_SYSTEM_2D(a, k, point_);
  for (int i = 1; i <= 6; ++i)
    UNIT_TABLE.write(DEBUG_TRACE_FILE, "('SE  ',I1,7E18.10)",
                     {i, a(i, 1), a(i, 2), a(i, 3), a(i, 4), a(i, 5), a(i, 6)});
  int singular = 0;
  INVERT_MATRIX(a, 6, singular);
  if (singular == 1) return false;
  BUILD_POINT_RHS_2D(b_, t_, r_, f_, point_disp_t_, u_, point_);
  TRANSFORM_VECTORS6(z_, a, b_, 1);
  for (int i = 1; i <= 3; ++i) du_(i) = z_(i);
  return true;
}

void Solve2D::trace_vectors() {
  const int u = DEBUG_TRACE_FILE;
  auto v3 = [u](const char* fmt, const Vec3& v) { UNIT_TABLE.write(u, fmt, {v(1), v(2), v(3)}); };
  auto v6 = [u](const char* fmt, const Vec6& v) { UNIT_TABLE.write(u, fmt, {v(1), v(2), v(3), v(4), v(5), v(6)}); };
  if (!point_case_) {
    v3("('DDV  ',7E18.10)", du_);
    v3("('DFV  ',7E18.10)", r_);
    v3("('UDV  ',7E18.10)", dus_);
    v3("('DV   ',7E18.10)", u_);
    v3("('FV   ',7E18.10)", pt_);
    v3("('RV   ',7E18.10)", f_);
    return;
  }
  Vec6 sum;
  for (int i = 1; i <= 6; ++i) sum(i) = b_(i) + t_(i);
  v6("('DDUV ',7E18.10)", z_);
  v6("('DFUV ',7E18.10)", b_);
  v6("('UDUV ',7E18.10)", z_step_);
  v6("('DUV  ',7E18.10)", z_total_);
  v6("('FFUV ',7E18.10)", sum);
  v6("('RUV  ',7E18.10)", t_);
}

void Solve2D::start_step() { start_step_from(stepper_.last); }

// A step from the converged factor `last` (the stepper's, or the start of a
// half in the check of a step against the load path) to TCUR.
void Solve2D::start_step_from(double last) {
  CapNorms moved;
  CAP_DISP_NORMS_2D(uc_, moved.tot_dsp, moved.tot_rot);
  retry_.start_step(moved, lever_, last, SOLUTION_CONTROL.TCUR);
  spacing_.start_step(retry_.on);
  retry_.spans_path = stepper_.spans_path();
  retry_.traced = stepper_.tracing();
  du_.clear();
  dus_.clear();
  z_.clear();
  b_.clear();
  t_.clear();
  z_step_.clear();
  z_total_.clear();
  RUN_CONTROL.PY_PRINT_FLAG = 0;
  iter_ = 0;
}

// The reaction at U with its pile warnings collected (the only evaluation of
// an iteration whose warnings are kept), the load and soil movements of the
// current factor, the passive force of an embedded cap, and r = Pt - F.
IterationEnd Solve2D::residual_at_u() {
  SolutionControl& sc = SOLUTION_CONTROL;
  u_evaluated_ = u_;
  sc.BEARING_FAILURES = 0;
  sc.PULLOUT_FAILURES = 0;
  sc.GROUP_STATUS = 0;
  spacing_.apply(&u_(1), 2, lever_);

  if (!open_work_file(WARNINGS_SCRATCH, status_)) return IterationEnd::Abort;
  sc.WARNING_FILE_SWITCH = 1;
  evaluate(f_, u_);
  UNIT_TABLE.close(WARNINGS_SCRATCH);
  sc.WARNING_FILE_SWITCH = 0;
  if (stop_for_status()) return IterationEnd::Abort;
  if (sc.GROUP_STATUS == 1) return IterationEnd::Failed;
  axial_unconverged_ = sc.GROUP_STATUS == 4;
  if (axial_unconverged_) retry_.limit.settlement_unmatched(SOLUTION_CONTROL.SETTLEMENT_SEARCH);

  const double tcur = sc.TCUR;
  for (int i = 1; i <= 3; ++i) {
    pt_(i) = tcur * p_(i);
    point_load_t_(i) = tcur * point_load_in_(i);
    point_disp_t_(i) = tcur * point_disp_in_(i);
  }
  scale_soil_movement();
  if (GENERAL_OPTIONS.CAP_OPTION == 1) {
    passive_at_u_ = passive_resistance(u_(2), true);
    f_(2) += passive_at_u_.force;
    f_(3) -= passive_at_u_.moment;
  }
  for (int i = 1; i <= 3; ++i) r_(i) = pt_(i) - f_(i);
  return IterationEnd::Next;
}

// In the retry of a failed step, the backtracking of the increment just applied
// (not in a case defined at a point, whose increment carries the constraint
// forces of the point with it).
IterationEnd Solve2D::line_search(IterationEnd end) {
  if (point_case_) return end;
  return line_search_cuts(3, &u_(1), &dus_(1), &applied_(1), &r_(1), lever_, retry_.last_error, retry_.last_norm, end,
                          [this] {
                            stepper_.cut_applied_factor();
                            return residual_at_u();
                          });
}

// The tangent at U by central differences after the reaction there
// (residual_at_u), with the passive force of an embedded cap: Failed when a
// pile did not close, Abort when the run ends.
IterationEnd Solve2D::tangent_at_u() {
  const SolutionControl& sc = SOLUTION_CONTROL;
  const double step[4] = {0.0, h_, h_, hr_};
  kp_.clear();
  if (GENERAL_OPTIONS.CAP_OPTION == 1) {
    Vec3 side[2][4];  // [0] at U - step e_j, [1] at U + step e_j: the vector (0, -Fp, Mp)
    Vec3 scratch;
    for (int sign = 0; sign < 2; ++sign) {
      for (int j = 1; j <= 3; ++j) {
        Vec3 u = u_;
        u(j) += sign == 0 ? -step[j] : step[j];
        if (!evaluate(scratch, u)) return IterationEnd::Abort;
        const Passive pv = passive_resistance(u(2), false);
        side[sign][j](1) = 0.0;
        side[sign][j](2) = -pv.force;
        side[sign][j](3) = pv.moment;
      }
    }
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) kp_(i, j) = (side[1][j](i) - side[0][j](i)) * 0.5 / step[j];
  }

  UNIT_TABLE.write_list(DEBUG_TRACE_FILE, {});
  UNIT_TABLE.write_list(DEBUG_TRACE_FILE, {iter_});

  // The tangent: U1 - h, U2 - h, U3 - hr, then the same plus, in one loop
  // over the pile groups.
  Vec3 side[2][4];
  Vec3 trial[6], sums[6];
  for (int sign = 0; sign < 2; ++sign) {
    for (int j = 1; j <= 3; ++j) {
      Vec3& u = trial[3 * sign + j - 1];
      u = u_;
      u(j) += sign == 0 ? -step[j] : step[j];
    }
  }
  SUM_PILE_REACTIONS_SERIES_2D(trial, sums, 6, status_);
  if (status_ != 0) return IterationEnd::Abort;
  for (int sign = 0; sign < 2; ++sign)
    for (int j = 1; j <= 3; ++j) side[sign][j] = sums[3 * sign + j - 1];
  if (sc.GROUP_STATUS == 1) return IterationEnd::Failed;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) k_(i, j) = (side[1][j](i) - side[0][j](i)) * 0.5 / step[j] - kp_(i, j);
  for (int i = 1; i <= 3; ++i)
    UNIT_TABLE.write(DEBUG_TRACE_FILE, "('SS  ',I1,7E18.10)", {i, k_(i, 1), k_(i, 2), k_(i, 3)});
  k_reported_ = k_;
  return IterationEnd::Next;
}

IterationEnd Solve2D::iterate() {
  SolutionControl& sc = SOLUTION_CONTROL;
  const CaseControl& cc = CASE_CONTROL;
  ++iter_;
  progress_line();
  if (STOP_REQUESTED()) {
    status_ = STATUS_STOPPED_BY_USER;
    return IterationEnd::Abort;
  }
  // A report or work file that could not be written (a full disk) ends the
  // analysis here rather than after its whole solution.
  if (CHECK_FILE_WRITES(status_)) return IterationEnd::Abort;
  IterationEnd end = retry_.settle(iter_, residual_at_u(), &r_(1), lever_,
                                    [this](IterationEnd e) { return line_search(e); });
  if (end == IterationEnd::Next) end = tangent_at_u();
  if (end == IterationEnd::Failed) return fail();
  if (end != IterationEnd::Next) return end;

  if (iter_ == 1) {
    for (int i = 1; i <= 3; ++i) {
      for (int j = i + 1; j <= 3; ++j) {
        const double mean = (k_(i, j) + k_(j, i)) * 0.5;
        k_(i, j) = k_(j, i) = mean;
      }
    }
    if (point_case_) LIMIT_POINT_STIFFNESS_2D(k_);
  }

  if (!solve_increment()) {
    UNIT_TABLE.write(RESULTS_FILE, "(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO')", {});
    UNIT_TABLE.write(RUNTIME_FILE, "(/,/,5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO')", {});
    UNIT_TABLE.flush(RUNTIME_FILE);
    sc.raise_group_status(2);
    return fail();
  }
  if (!cap_increment_is_finite({du_(1), du_(2), du_(3)})) return fail();
  for (int i = 1; i <= 3; ++i) {
    u_(i) += du_(i);
    dus_(i) += du_(i);
  }
  applied_ = du_;
  if (point_case_) {
    for (int i = 1; i <= 6; ++i) z_step_(i) += z_(i);
    for (int i = 1; i <= 3; ++i) z_total_(i) = u_(i);
    for (int i = 4; i <= 6; ++i) z_total_(i) = z_step_(i);
  }
  trace_vectors();

  CapNorms n;
  CAP_DISP_NORMS_2D(du_, n.inc_dsp, n.inc_rot);
  CAP_DISP_NORMS_2D(dus_, n.tot_dsp, n.tot_rot);
  CAP_DISP_MAX_NORMS_2D(du_, n.max_dsp, n.max_rot);
  n.set_errors();
  retry_.unresolved_settled(n, &du_(1), &dus_(1), 2, lever_, cc.CAP_TOLERANCE, iter_);
  n.along = stiffness_along(k_, &du_(1), 3);
  // An iteration that runs away overflows the norms of finite increments.
  if (!cap_increment_is_finite({n.inc_dsp, n.inc_rot, n.tot_dsp, n.tot_rot})) return fail();
  write_iteration_norms(iter_, n);
  // The test of the iterates of a first attempt's cycle never changes: it
  // has failed for each.
  const IterationEnd end_of_iteration =
      retry_.end_of_iteration(iter_, &u_(1), n, lever_, sc.BEARING_FAILURES + sc.PULLOUT_FAILURES,
                              cap_converged(n, sp(1.0e-10f), false, 0.0, lever_), cc.CAP_MAX_ITERATIONS, sp(1.0e-10f),
                              [](const CapNorms&) { return false; });
  if (end_of_iteration != IterationEnd::Converged) return end_of_iteration;
  const IterationEnd passive = passive_holds_at_u();
  if (passive != IterationEnd::Converged) return passive;
  return balance_holds_at_u();
}

// A step whose displacement tests pass converges only where the cap is in
// balance (group/cap_balance.h); as in 3-D (Solve3D::balance_holds_at_u).
IterationEnd Solve2D::balance_holds_at_u() {
  const auto at = [this](const Vec3& u, Vec3& r, BalanceMeasure& m) { return balance_at(u, r, m); };
  const IterationEnd end = balance_holds<3>(u_, dus_, applied_, u_evaluated_, r_,
                                             balance_test(point_case_, stepper_.tracing(), stepper_.checking_path(), iter_), at);
  return end == IterationEnd::Failed ? fail() : end;
}

// The residual Pt - F at the cap displacement u, with the passive force of an
// embedded cap, and its balance against the load of the current factor,
// leaving the counters of the iteration's reaction as they were.
BalanceAt Solve2D::balance_at(const Vec3& u, Vec3& r, BalanceMeasure& m) {
  Vec3 f;
  Passive pv;
  bool closed = false;
  if (!reaction_at(u, f, pv, closed)) return BalanceAt::Abort;
  Vec3 pt;
  for (int i = 1; i <= 3; ++i) {
    pt(i) = SOLUTION_CONTROL.TCUR * p_(i);
    r(i) = pt(i) - f(i);
  }
  return balance_verdict(&r(1), &pt(1), 3, lever_, closed, m);
}

// A converged step of an embedded cap checked at U itself where its passive
// force may have jumped within the last increment (passive_sense_may_jump):
// outside the retry that force takes its full value in the sense of the
// horizontal movement, so an iteration that only settles (a load with no
// horizontal component) flips the cap from one side to the other, each
// iterate with the opposite force, and converges in displacement on a state
// whose own passive force does not balance the load. Such a step fails when
// the piles and the passive force at U are out of balance by more than
// PASSIVE_BALANCE, so that the retry, in which the force passes through zero
// with the movement, finds the state in equilibrium.
IterationEnd Solve2D::passive_holds_at_u() {
  if (GENERAL_OPTIONS.CAP_OPTION != 1 || point_case_ || !passive_sense_may_jump(&u_(2), &u_evaluated_(2), 1, h_))
    return IterationEnd::Converged;
  Vec3 f;
  Passive pv;
  bool closed = false;
  if (!reaction_at(u_, f, pv, closed)) return IterationEnd::Abort;
  if (closed && passive_balance_holds(&pt_(1), &f(1), 3, lever_)) return IterationEnd::Converged;
  write_passive_jump_note();
  return fail();
}

// The reaction of the piles and the passive force of an embedded cap at the
// cap displacement u (f holds both; `closed` false when a pile did not close
// there), for the check of a converged step, its balance and the passive
// force of the reported state. The counters of the iteration's reaction stay
// as they were, and so do the cap quantities the p-y models read; the
// close-spacing factors stay those of that reaction, as the final result
// pass uses them. False when the run ends.
bool Solve2D::reaction_at(const Vec3& u, Vec3& f, Passive& pv, bool& closed) {
  SolutionControl& sc = SOLUTION_CONTROL;
  const int bearing = sc.BEARING_FAILURES, pullout = sc.PULLOUT_FAILURES, group = sc.GROUP_STATUS;
  if (!evaluate(f, u)) return false;
  closed = sc.GROUP_STATUS != 1;
  sc.BEARING_FAILURES = bearing;
  sc.PULLOUT_FAILURES = pullout;
  sc.GROUP_STATUS = group;
  pv = Passive{};
  if (GENERAL_OPTIONS.CAP_OPTION == 1) {
    pv = passive_resistance(u(2), false);
    f(2) += pv.force;
    f(3) -= pv.moment;
  }
  return true;
}

// A stepping that ended on a failed step left the counters, GROUP_STATUS and
// WARNINGS_SCRATCH of that failed attempt. The reports are those of the last
// converged factor, so its state is evaluated once more, with the warnings
// collected, at the converged displacement and the converged factor's soil
// movements (which the final result pass then uses too).
bool Solve2D::collect_converged_warnings() {
  SolutionControl& sc = SOLUTION_CONTROL;
  sc.TCUR = stepper_.last;
  scale_soil_movement();
  spacing_.apply_reported(&u_(1), 2, lever_);
  sc.BEARING_FAILURES = 0;
  sc.PULLOUT_FAILURES = 0;
  sc.GROUP_STATUS = 0;
  if (!open_work_file(WARNINGS_SCRATCH, status_)) return false;
  sc.WARNING_FILE_SWITCH = 1;
  u_evaluated_ = u_;
  evaluate(f_, u_);
  UNIT_TABLE.close(WARNINGS_SCRATCH);
  sc.WARNING_FILE_SWITCH = 0;
  if (stop_for_status()) return false;
  axial_unconverged_ = sc.GROUP_STATUS == 4;
  if (GENERAL_OPTIONS.CAP_OPTION == 1) {
    passive_at_u_ = passive_resistance(u_(2), true);
    f_(2) += passive_at_u_.force;
    f_(3) -= passive_at_u_.moment;
  }
  // The loads that go with the converged displacement: for the records of an
  // estimation pass and, in a case defined at a point, the origin load (the
  // reaction) that the failed attempt may have cleared or left unset.
  for (int i = 1; i <= 3; ++i) {
    pt_(i) = stepper_.last * p_(i);
    point_load_t_(i) = stepper_.last * point_load_in_(i);
    point_disp_t_(i) = stepper_.last * point_disp_in_(i);
    r_(i) = pt_(i) - f_(i);
  }
  if (point_case_) BUILD_POINT_RHS_2D(b_, t_, r_, f_, point_disp_t_, u_, point_);
  return true;
}

void Solve2D::estimation_records_failed() { write_flexibility_records_failed(3); }

void Solve2D::estimation_records_solved() {
  const int d = STIFFNESS_PASS_STATE.PASS_DOF;
  if (d < 1 || d > 3) return;
  write_flexibility_records_solved(3, &pt_(1), p_(d), &u_(1));
}

// The evaluation of every pile at U in which the pile solvers store their
// results, and the print level and node step of the tables that follow.
bool Solve2D::final_pass() {
  if (!open_work_file(PILE_RESULTS_SCRATCH, status_)) return false;
  Vec3 f;
  evaluate(f, u_);
  UNIT_TABLE.close(PILE_RESULTS_SCRATCH);
  if (status_ != 0) return false;
  ENVELOPE_CONTROL.OUTPUT_LEVEL = CASE_CONTROL.PRINT_OPTION;
  ENVELOPE_CONTROL.OUTPUT_STEP = CASE_CONTROL.PRINT_EVERY_NODES;
  return true;
}

void Solve2D::stiffness_output() {
  Mat6 k;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) k(i, j) = k_reported_(i, j);
  write_tangent_to_equiv_file(3, k);
  RUN_CONTROL.PASS_KIND = 2;
  if (!final_pass()) return;
  WRITE_EQV_STIFFNESS_2D();
  RUN_CONTROL.PASS_KIND = 0;
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    1 ANALYSIS COMPLETED");
}

// The target-deflection pass after its stepping; done when the call ends here.
bool Solve2D::target_pass(CapVector& result_1, CapVector& result_2, bool& done) {
  done = false;
  for (int i = 1; i <= 3; ++i) {
    result_1(i) = pt_(i);
    result_2(i) = u_(i);
  }
  done = end_failed_trial(stepper_.last);
  if (STIFFNESS_ESTIMATION_STATE.TARGET_OUTCOME <= 0) return true;
  done = true;
  if (test_target_trial(3, &u_(1)) == TargetTrial::rejected) return true;
  stiffness_output();
  return status_ == 0;
}

void Solve2D::run(CapVector& result_1, CapVector& result_2) {
  const CaseControl& cc = CASE_CONTROL;
  SolutionControl& sc = SOLUTION_CONTROL;
  const StiffnessPassState& ps = STIFFNESS_PASS_STATE;
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const bool target_pass_switch = est.POINT_PASS_FLAG == 1;

  u_.clear();
  uc_.clear();
  UNIT_TABLE.write(RUNTIME_FILE, "(/,'     GLOBAL ITERATIONS')", {});
  UNIT_TABLE.flush(RUNTIME_FILE);
  h_ = GENERAL_OPTIONS.UNITS_SYSTEM == 2 ? sp(1.0e-5f) * sp(0.0254f) : sp(1.0e-5f);
  retry_.tangent_step = h_;
  hr_ = sp(1.0e-5f) * sp(1.0e-3f);
  if (!stepper_.run(*this)) return;

  // No factor converged: no solution at all. The reason is that of the last
  // attempt (GROUP_STATUS keeps its strongest code).
  const bool no_factor_converged = stepper_.nothing_converged();
  const int last_status = sc.GROUP_STATUS;
  // Otherwise a stepping that ended on a failed step reports the last
  // converged factor, with the warnings of that state.
  if (!no_factor_converged && stepper_.outcome == -1 && !collect_converged_warnings()) return;

  // Pile failure warnings of the reported state.
  if (sc.BEARING_FAILURES > 0) {
    pile_failure_warning("BEARING", "LARGER", "MAXIMUM");
    sc.raise_group_status(3);
  }
  if (sc.PULLOUT_FAILURES > 0) {
    pile_failure_warning("PULL OUT", "SMALLER", "MINIMUM");
    sc.raise_group_status(3);
  }
  if (sc.BEARING_FAILURES > 0 || sc.PULLOUT_FAILURES > 0) {
    copy_warning_blocks(sc.BEARING_FAILURES + sc.PULLOUT_FAILURES);
    if (target_pass_switch) est.TARGET_OUTCOME = -1;
  }
  if (axial_unconverged_) {
    write_to({RESULTS_FILE, RUNTIME_FILE},
             "(/,5X,'** WARNING **  ','THE AXIAL LOAD TRANSFER OF SOME PILES DID NOT CONVERGE')");
    UNIT_TABLE.flush(RUNTIME_FILE);
  }

  if (no_factor_converged) {
    if (ps.ESTIMATION_MODE == 2) estimation_records_failed();
    if (target_pass_switch) est.TARGET_OUTCOME = -1;
    write_no_solution_outcome(last_status);
    return;
  }

  if (end_partial_estimation_solution(3, stepper_.last)) return;
  if (ps.ESTIMATION_MODE == 2) {
    estimation_records_solved();
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    1 ANALYSIS COMPLETED");
    return;
  }

  if (target_pass_switch) {
    bool done = false;
    if (!target_pass(result_1, result_2, done) || done) return;
  }

  if (GENERAL_OPTIONS.CLOSE_SPACING_OPTION > 0) WRITE_SPACING_FACTORS_TABLE(2);

  sc.TCUR = stepper_.last;
  for (int i = 1; i <= 3; ++i) pt_(i) = sc.TCUR * p_(i);

  CapPointTable2D table_point;
  int point_flag = 0;
  if (point_case_) {
    Vec3 prescribed;
    for (int i = 1; i <= 3; ++i) prescribed(i) = sc.TCUR * point_load_in_(i);
    Vec3 origin;
    for (int i = 1; i <= 3; ++i) origin(i) = t_(i);
    COPY_VECTOR3(origin, pt_);
    TRANSFER_TO_POINT_2D(u_, pt_, point_, table_point.displacement, table_point.load, prescribed, point_flag);
    POINT_DOF_MARKS_2D(point_, table_point.load_marks, table_point.disp_marks);
    table_point.x = point_.x;
    table_point.y = point_.y;
  }
  WRITE_CAP_TABLE_L_2D(pt_, u_, stepper_.outcome == -1 ? stepper_.converged_iterations : iter_,
                       point_flag != 0 ? &table_point : nullptr);
  if (est.TARGET_DOF >= 1 && est.TARGET_DOF <= 3) est.TARGET_COMPUTED_DEFLECTION = u_(est.TARGET_DOF);
  UPDATE_CAP_ENVELOPES_2D(pt_, u_);

  const LimitVerdict limit = retry_.limit.verdict(sc.BEARING_FAILURES + sc.PULLOUT_FAILURES);
  write_solution_outcome(stepper_.last, &limit);

  RUN_CONTROL.PASS_KIND = 1;
  if (GENERAL_OPTIONS.CAP_OPTION == 1) {
    // The passive force of the reported state: the reaction was last
    // evaluated before the last increment of the iteration.
    Passive reported = passive_at_u_;
    if (u_(1) != u_evaluated_(1) || u_(2) != u_evaluated_(2) || u_(3) != u_evaluated_(3)) {
      Vec3 f;
      bool closed = false;
      if (!reaction_at(u_, f, reported, closed)) return;
    }
    WRITE_PASSIVE_TABLE_2D(reported.force, reported.position);
  }
  if (cc.PRINT_OPTION > 0) WRITE_TABLE_M_TITLE(2);

  if (!final_pass()) return;
  WRITE_RESULTS_2D(0, 0);
  if (ps.ESTIMATION_MODE == 0) ++ENVELOPE_CONTROL.ENVELOPE_COUNT;
}

}  // namespace

void SOLVE_GROUP_2D(int kind, int& stage_word, int& status, CapVector& result_1, CapVector& result_2,
                    const CapVector& load, const CapVector& point_loads, const CapVector& point_displacements,
                    const PointCoords& point_coords, const CapFlags& point_flags) {
  RunControl& rc = RUN_CONTROL;
  SolutionControl& sc = SOLUTION_CONTROL;
  stage_word = rc.PY_CURVE_STAGE;
  rc.PY_CURVE_STAGE = 0;
  rc.PASS_KIND = 0;
  sc.GROUP_STATUS = 0;
  sc.BEARING_FAILURES = 0;
  sc.PULLOUT_FAILURES = 0;
  sc.TORSION_FAILURES = 0;
  sc.WARNING_FILE_SWITCH = 0;
  // A flexible cap (general option 4) is solved as rigid here: its plate
  // model is three-dimensional, and the reading said so.
  Solve2D solve(kind, status, load, point_loads, point_displacements, point_coords, point_flags);
  solve.run(result_1, result_2);
  sc.TOLERANCE_FACTOR = 1.0;
  sc.PASSIVE_RAMP = 0.0;
  sc.SETTLEMENT_SEARCH = false;
}

}  // namespace torva
