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
// A flexible cap is handed to the plate model of the cap (RUN_FLEXIBLE_CAP).
// Inputs this solution does not treat (reduction factors for closely spaced
// piles, an embedded cap, a case defined at a point) end the run with status
// 140, with or without a flexible cap, and a stiffness estimation (not built in
// either dimension) with status 141, before anything is computed, so no
// unsolved case is reported as solved.
//
// Everything here runs on the calling thread; the pile evaluations inside
// SUM_PILE_REACTIONS_3D and ASSEMBLE_CAP_STIFFNESS run in parallel.
#include <cmath>
#include <string>

#include "core/unit_table.h"
#include "group/cap_stiffness.h"
#include "group/cap_tables.h"
#include "group/flexible_cap.h"
#include "group/group_solution.h"
#include "group/group_solution_common.h"
#include "group/pile_reactions.h"
#include "model/small_algebra.h"
#include "model/solution_control.h"
#include "reports/result_tables.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/input_model_loads.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// The reason a 3-D case cannot be solved here, or null when it can.
const char* unsupported_input(int kind) {
  const GeneralOptions& g = GENERAL_OPTIONS;
  if (g.CLOSE_SPACING_OPTION > 0) return "reduction factors for closely spaced piles";
  if (g.CAP_OPTION > 0) return "an embedded pile cap";
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  if (kind == 0 && c >= 1 && c <= MAX_LOAD_CASES && LOAD_CASE_TABLE.POINT_CASE_FLAG(c) > 0)
    return "a load case defined at a point";
  return nullptr;
}

class Solve3D {
 public:
  Solve3D(int kind, int& status, const CapVector& load) : kind_(kind), status_(status) {
    for (int i = 1; i <= 6; ++i) p_(i) = load(i);
  }
  void run();

  // The hooks of the load stepping.
  void start_step() {
    du_.clear();
    dus_.clear();
    RUN_CONTROL.PY_PRINT_FLAG = 0;
    iter_ = 0;
  }
  IterationEnd iterate();
  void accept_step() {
    for (int i = 1; i <= 6; ++i) uc_(i) += dus_(i);
    u_ = uc_;
  }
  void reject_step() { u_ = uc_; }
  // The step just ended (or, after a failed one, the last converged step) and
  // the last converged factor on the status file.
  void step_ended() const { write_step_progress(kind_, stepper_.step - 1, &stepper_.last); }
  int iterations() const { return iter_; }

 private:
  bool evaluate_at_u();
  IterationEnd fail() {
    iter_ = CASE_CONTROL.CAP_MAX_ITERATIONS + 1;
    return IterationEnd::Failed;
  }
  void trace(const char* fmt, const Vec6& v) const {
    UNIT_TABLE.write(DEBUG_TRACE_FILE, fmt, {v(1), v(2), v(3), v(4), v(5), v(6)});
  }
  bool final_pass();

  int kind_;
  int& status_;
  Vec6 p_, pt_, u_, uc_, dus_, du_, f_, r_;
  Mat6 k_;
  int iter_ = 0;
  double lever_ = cap_lever_arm(3);  // the group's lever arm for the round-off test
  bool axial_unconverged_ = false;
  LoadStepper stepper_{CASE_CONTROL.LOAD_INCREMENT};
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

IterationEnd Solve3D::iterate() {
  SolutionControl& sc = SOLUTION_CONTROL;
  const CaseControl& cc = CASE_CONTROL;
  ++iter_;
  write_iteration_progress(kind_, stepper_.step, iter_, false);
  sc.GROUP_STATUS = 0;
  sc.BEARING_FAILURES = 0;
  sc.PULLOUT_FAILURES = 0;
  sc.TORSION_FAILURES = 0;
  if (STOP_REQUESTED()) {
    status_ = STATUS_STOPPED_BY_USER;
    return IterationEnd::Abort;
  }

  if (!evaluate_at_u()) return IterationEnd::Abort;
  if (sc.GROUP_STATUS == 1) return fail();

  for (int i = 1; i <= 6; ++i) pt_(i) = sc.TCUR * p_(i);
  scale_soil_movement();

  ASSEMBLE_CAP_STIFFNESS(k_, u_, status_);
  if (status_ != 0) return IterationEnd::Abort;
  // The tangent evaluations may have raised GROUP_STATUS: a pile that did not
  // close there fails the step as well.
  if (sc.GROUP_STATUS == 1) return fail();

  for (int i = 1; i <= 6; ++i) r_(i) = -(pt_(i) + f_(i));

  UNIT_TABLE.write_list(DEBUG_TRACE_FILE, {});
  UNIT_TABLE.write_list(DEBUG_TRACE_FILE, {iter_});
  for (int i = 1; i <= 6; ++i)
    UNIT_TABLE.write(DEBUG_TRACE_FILE, "('SS  ',I1,7E13.5)",
                     {i, k_(i, 1), k_(i, 2), k_(i, 3), k_(i, 4), k_(i, 5), k_(i, 6)});

  if (iter_ == 1) {
    for (int i = 1; i <= 6; ++i)
      for (int j = i + 1; j <= 6; ++j) k_(i, j) = k_(j, i) = (k_(i, j) + k_(j, i)) * 0.5;
  }

  int singular = 0;
  INVERT_CAP_STIFFNESS(k_, 6, singular);
  if (singular == 1) {
    UNIT_TABLE.write(RESULTS_FILE, "(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO')", {});
    UNIT_TABLE.write(RUNTIME_FILE, "(/,/,5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO')", {});
    UNIT_TABLE.flush(RUNTIME_FILE);
    sc.raise_group_status(2);
    return fail();
  }
  MULTIPLY_MATRIX6(du_, k_, r_, 1);
  if (!cap_increment_is_finite({du_(1), du_(2), du_(3), du_(4), du_(5), du_(6)})) return fail();
  for (int i = 1; i <= 6; ++i) {
    u_(i) += du_(i);
    dus_(i) += du_(i);
  }
  trace("('DDV  ',7E13.5)", du_);
  trace("('DFV  ',7E13.5)", r_);
  trace("('UDV  ',7E13.5)", dus_);
  trace("('DV   ',7E13.5)", u_);
  trace("('FV   ',7E13.5)", pt_);
  trace("('RV   ',7E13.5)", f_);

  CapNorms n;
  CAP_DISP_NORMS_3D(du_, n.inc_dsp, n.inc_rot);
  CAP_DISP_NORMS_3D(dus_, n.tot_dsp, n.tot_rot);
  CAP_DISP_MAX_NORMS_3D(du_, n.max_dsp, n.max_rot);
  n.set_errors();
  write_iteration_norms(iter_, n);

  if (iter_ == 1) return IterationEnd::Next;
  if (cap_converged(n, sp(1.0e-12f), iter_ > 40, sp(1.0e-8f), lever_)) return IterationEnd::Converged;
  if (iter_ > cc.CAP_MAX_ITERATIONS) return IterationEnd::Failed;
  return IterationEnd::Next;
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

void Solve3D::run() {
  const CaseControl& cc = CASE_CONTROL;
  SolutionControl& sc = SOLUTION_CONTROL;
  u_.clear();
  uc_.clear();
  sc.GROUP_STATUS = 0;
  RUN_CONTROL.PY_PRINT_FLAG = 0;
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
    sc.GROUP_STATUS = 0;
    sc.BEARING_FAILURES = 0;
    sc.PULLOUT_FAILURES = 0;
    sc.TORSION_FAILURES = 0;
    if (!evaluate_at_u()) return;
  }

  write_pile_failure_warnings_3d();
  if (axial_unconverged_) {
    write_to({RESULTS_FILE, RUNTIME_FILE},
             "(/,5X,'** WARNING **  ','THE AXIAL LOAD TRANSFER OF SOME PILES DID NOT CONVERGE')");
    UNIT_TABLE.flush(RUNTIME_FILE);
  }

  if (no_factor_converged) {
    write_no_solution_outcome(last_status);
    return;
  }

  sc.TCUR = stepper_.last;
  for (int i = 1; i <= 6; ++i) pt_(i) = sc.TCUR * p_(i);
  WRITE_CAP_TABLE_L_3D(pt_, u_, stepper_.outcome == -1 ? stepper_.converged_iterations : iter_);
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  if (est.TARGET_DOF >= 1 && est.TARGET_DOF <= 6) est.TARGET_COMPUTED_DEFLECTION = u_(est.TARGET_DOF);
  UPDATE_CAP_ENVELOPES_3D(pt_, u_);
  write_solution_outcome(stepper_.last);

  RUN_CONTROL.PASS_KIND = 1;
  if (cc.PRINT_OPTION > 0) WRITE_TABLE_M_TITLE(3);
  if (!final_pass()) return;
  WRITE_RESULTS_3D(0, 0);
  if (STIFFNESS_PASS_STATE.ESTIMATION_MODE == 0) ++ENVELOPE_CONTROL.ENVELOPE_COUNT;
}

}  // namespace

void SOLVE_GROUP_3D(int kind, int& /*stage_word*/, int& status, CapVector& /*result_1*/, CapVector& /*result_2*/,
                    const CapVector& load, const CapVector& /*point_loads*/, const CapVector& /*point_displacements*/,
                    const PointCoords& /*point_coords*/, const CapFlags& /*point_flags*/) {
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
  if (refuse_stiffness_estimation(kind, status)) return;
  if (GENERAL_OPTIONS.FLEX_CAP_OPTION > 0) {
    RUN_FLEXIBLE_CAP(kind, load, status);
    RUN_CONTROL.PASS_KIND = 0;
    return;
  }
  Solve3D solve(kind, status, load);
  solve.run();
  RUN_CONTROL.PASS_KIND = 0;
}

}  // namespace torva
