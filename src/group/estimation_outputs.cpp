/*
 * Writes the records and log lines with which a group solution reports to a stiffness estimation,
 * and decides whether the solution ends there. The functions share the pass state (mode, level,
 * freedom) and the estimation state (factor, outcome word, target), which they read and partly
 * update. Flexibility passes leave numbered records in two work files, with a negative number for
 * a freedom that has no result. Target trials are judged by the outcome word, so a trial with a
 * negative word has to be caught by end_failed_trial before test_target_trial, which would accept
 * it.
 */
#include "group/estimation_outputs.h"

#include <cmath>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/fortran_format.h"
#include "core/unit_table.h"
#include "group/solution_records.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/line_writers.h"
#include "reports/equiv_stiffness_file.h"

namespace torva {

namespace {

// One record of the flexibility work files: an integer and the values.
void record(int unit, int index, const std::vector<double>& values) {
  std::vector<ff::Item> items{ff::Item(index)};
  for (double v : values) items.emplace_back(v);
  // The format repeats for seven values, so a load followed by six displacements still fits on one
  // line.
  UNIT_TABLE.write(unit, "(5X,I5,2X,1P,7(G18.8,3X))", std::span<const ff::Item>(items));
}

}  // namespace

void write_unit_vector_record(int index, int d, int nd) {
  std::vector<double> e(static_cast<std::size_t>(nd), 0.0);
  // A freedom outside 1 to nd leaves the vector all zeros.
  if (d >= 1 && d <= nd) e[static_cast<std::size_t>(d - 1)] = 1.0;
  // Numbered negative, as the freedom file numbers a failed solution: the
  // report tells the freedom by its number, not by a flexibility of 1.0.
  record(POINT_RESULTS_SCRATCH, -index, e);
}

void write_flexibility_records_failed(int nd) {
  const int index = STIFFNESS_PASS_STATE.ESTIMATION_ITER;
  const int d = STIFFNESS_PASS_STATE.PASS_DOF;
  // Two records of nd + 1 and nd values, the same shapes that a solved pass writes to this file.
  record(DOF_RESULTS_SCRATCH, -index, std::vector<double>(nd + 1, 0.0));
  record(DOF_RESULTS_SCRATCH, -index, std::vector<double>(nd, 0.0));
  write_unit_vector_record(index, d, nd);
}

void write_flexibility_records_solved(int nd, const double* pt, double applied, const double* u) {
  const int index = STIFFNESS_PASS_STATE.ESTIMATION_ITER;
  const int d = STIFFNESS_PASS_STATE.PASS_DOF;
  if (d < 1 || d > nd) return;
  std::vector<double> first{pt[d - 1]};
  first.insert(first.end(), u, u + nd);
  record(DOF_RESULTS_SCRATCH, index, first);
  // The flexibility per unit load; a load that is exactly 0 (no iteration
  // ran) gives the displacements themselves.
  std::vector<double> per(u, u + nd);
  // With pt(d) = 200 and a displacement of 0.5 the record holds 0.0025. The second test guards the
  // division itself.
  if (std::fabs(applied) >= sp(1.0e-14f) && pt[d - 1] != 0.0)
    for (double& v : per) v /= pt[d - 1];
  for (int unit : {DOF_RESULTS_SCRATCH, POINT_RESULTS_SCRATCH}) record(unit, index, per);
}

bool end_partial_estimation_solution(int nd, double last) {
  // A shortfall within the deflection tolerance counts as full load: with a tolerance of 0.001,
  // 0.9995 returns here and 0.98 goes on.
  if (last - 1.0 >= -RUN_CONSTANTS.DEFLECTION_TOLERANCE) return false;
  if (STIFFNESS_PASS_STATE.ESTIMATION_MODE == 2) {
    write_flexibility_records_failed(nd);
    write_solution_outcome(last);
    return true;
  }
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  if (est.POINT_PASS_FLAG == 1 && (est.TARGET_OUTCOME == 1 || est.TARGET_OUTCOME == 2)) {
    // Updated before the note, which prints the new value: a factor of 0.8 that carried 0.75 of
    // its load becomes 0.6.
    est.ESTIMATION_FACTOR *= last;
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(/,5X,'STIFFNESS ESTIMATION, THE TRIAL CARRIED ',F8.2,'% OF ITS LOAD: ITS FACTOR IS TAKEN AS ',"
                     "F12.5)",
                     {100.0 * last, est.ESTIMATION_FACTOR});
  } else if (est.POINT_PASS_FLAG == 1 && est.TARGET_OUTCOME == 3) {
    write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE},
             "(/,5X,'** WARNING **  THE POINT CARRIED ',F8.2,'% OF ITS LOAD: ',"
             "'ITS STIFFNESS IS THAT OF THE LOAD CARRIED')",
             {100.0 * last});
  }
  return false;
}

bool end_failed_trial(double last) {
  const StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  if (est.POINT_PASS_FLAG != 1 || est.TARGET_OUTCOME >= 0) return false;
  write_solution_outcome(last);
  return true;
}

TargetTrial test_target_trial(int nd, const double* u) {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const int dof = est.TARGET_DOF;
  // A target freedom outside 1 to nd keeps the deflection stored earlier.
  if (dof >= 1 && dof <= nd) est.TARGET_COMPUTED_DEFLECTION = u[dof - 1];
  const double target = est.TARGET_DEFLECTION;
  // The main loop runs no tested trial towards a target of 0.
  const double e = target != 0.0 ? std::fabs((est.TARGET_COMPUTED_DEFLECTION - target) / target) : 0.0;
  // Outcome 1 is accepted whatever its error, and the word stays 1.
  if (est.TARGET_OUTCOME == 1) {
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(/,5X,'STIFFNESS ESTIMATION, ',' MAX. ITER. REACHED, ',' COMPUTED DEF.: ',F11.4,"
                     "' TARGET DEF.: ',F11.4,' ERROR(%): ',F11.4)",
                     {est.TARGET_COMPUTED_DEFLECTION, target, 100.0 * e});
  } else if (est.TARGET_OUTCOME == 2) {
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(/,5X,'STIFFNESS ESTIMATION, ',' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',F11.4,"
                     "' ERROR(%): ',F11.4)",
                     {est.TARGET_COMPUTED_DEFLECTION, target, 100.0 * e});
    // The tolerance is a percentage and e a fraction: target 0.5 and computed 0.51 give e = 0.02,
    // rejected at a tolerance of 1. The outcome word then stays 2.
    if (e > est.TARGET_TOLERANCE / 100.0) {
      UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    10 ANALYSIS COMPLETED");
      return TargetTrial::rejected;
    }
    est.TARGET_OUTCOME = 0;
  } else if (est.TARGET_OUTCOME == 3) {
    est.TARGET_OUTCOME = 0;
  }
  return TargetTrial::accepted;
}

void write_tangent_to_equiv_file(int nd, const Mat6& k) { WRITE_ORIGIN_MATRIX(EQUIV_STIFFNESS_FILE, nd, k); }

}  // namespace torva
