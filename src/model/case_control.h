// The state of the analysis being run: which load case or combination it is,
// its solution parameters, the passes of a stiffness estimation and the words
// of the target-deflection iteration.
//
// RUN_CASES_AND_COMBOS writes these words before every group solution (the
// input echo also fills CASE_CONTROL while it prints a case); the group
// solutions, the pile solvers, the p-y models and the stiffness estimation
// read them. Between analyses they hold the values of the last one.
#pragma once

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

// Which analysis is running.
struct CurrentAnalysis {
  int CURRENT_CASE_INDEX = 0;  // the load case (1 to NUM_LOAD_CASES) or the combination (1 to NUM_LOAD_COMBOS)
  int CURRENT_COMBO = 0;       // 0 during the load cases; the combination during the combinations
  void clear() { *this = CurrentAnalysis{}; }
};
inline CurrentAnalysis CURRENT_ANALYSIS;

// The solution parameters of the current load case or combination, copied
// from its input. (The case's stiffness-estimation mode, 0 for a combination
// or a skipped case, is RUN_CONSTANTS.FLEX_CAP_CASE.)
struct CaseControl {
  double CAP_TOLERANCE = 0.0;       // relative tolerance of the cap iteration
  double PILE_TOLERANCE = 0.0;      // deflection tolerance of the pile solutions
  double LOAD_INCREMENT = 0.0;      // first load-factor step
  double MIN_LOAD_INCREMENT = 0.0;  // smallest step of the step halving
  int CAP_MAX_ITERATIONS = 0;       // per load step of the group solution
  int PRINT_OPTION = 0;             // 0 cap, 1 also pile heads, 2 also along the piles
  int PRINT_EVERY_NODES = 0;        // node step of the along-pile tables

  int PILE_MAX_ITERATIONS = 0;  // per pile solution
  int THREAD_LIMIT = 0;         // processors asked for, 0 automatic
  int LOADING_TYPE = 0;         // 1 static, 0 cyclic
  // Number of load cycles. The cyclic p-y models may store 1.0 here from the
  // parallel pile evaluations; every writer stores that same value.
  double NO_OF_CYCLES = 0.0;
  int ALT_TOL_SWITCH = 0;  // 1: the alternative maximum-increment test of the cap iteration
  double ALT_TOL_DEFLECTION = 0.0;
  double ALT_TOL_ROTATION = 0.0;
  int AXIAL_VARIATION_SWITCH = 0;        // > 0: axial force along the piles by load transfer
  int EI_PREVIOUS_ITERATION_SWITCH = 0;  // > 0: each iteration takes the EI of the one before
  double BENDING_RF = 1.0;               // resistance factors of the demand/capacity columns (1.0 for a load case)
  double SHEAR_RF = 1.0;
  int LINEAR_PILE_SWITCH = 0;  // 0 at the start of the loop and of every pass
  void clear() { *this = CaseControl{}; }
};
inline CaseControl CASE_CONTROL;

constexpr int MAX_STIFFNESS_LEVELS = MAX_STIFFNESS_ENTRIES;

// The passes of the current load case. An ordinary case (mode <= 0) and every
// combination make one pass. A flexibility estimation (mode 1 to 10) makes one
// pass per cap degree of freedom, each with one solution per load level, and
// a last pass under the full load. A stiffness estimation by points (mode
// above 10) makes one pass per point and a last full-load pass; its list holds
// the m point factors and then twelve parameters: m + 1 the method (1 target
// deflection, 0 one solution per point), m + 2 the target degree of freedom,
// m + 3 to m + 8 the target displacements and rotations X, Y, Z, m + 9 the
// tolerance in percent, m + 10 the number of iterations, m + 11 the axial-load
// flag, m + 12 the single-degree-of-freedom scaling.
struct StiffnessPassState {
  FArray<double, MAX_STIFFNESS_LEVELS> STIFFNESS_LEVELS;  // the case's list (mode 1 or more)
  int STIFFNESS_LEVEL_COUNT = 0;                          // n, the length of the case's list
  int NUM_PASSES = 1;
  int PASS_DOF = 1;         // the current pass; in a degree-of-freedom pass also the loaded freedom
  int ESTIMATION_ITER = 1;  // the load level, trial or solution of the pass
  int ESTIMATION_MODE = 0;  // 2 during the degree-of-freedom passes, 0 otherwise
  void clear() { *this = StiffnessPassState{}; }
};
inline StiffnessPassState STIFFNESS_PASS_STATE;

// Pairs the target-deflection history can hold.
constexpr int MAX_TARGET_HISTORY = 20;

// The stiffness estimation by points and its iteration towards a target
// deflection, shared by the main loop, the group solutions and the estimation
// routines.
struct StiffnessEstimationState {
  // (displacement, load factor) of the trials of the current point, pair 1
  // first; from point 2 on, pair 1 is the first trial of point 1.
  FArray<double, MAX_TARGET_HISTORY> TARGET_DISP_HISTORY;
  FArray<double, MAX_TARGET_HISTORY> TARGET_FACTOR_HISTORY;
  int TARGET_HISTORY_COUNT = 0;
  double TARGET_COMPUTED_DEFLECTION = 0.0;  // displacement of the target freedom after the last solution
  double TARGET_DEFLECTION = 0.0;           // target displacement of the current point
  double ESTIMATION_FACTOR = 0.0;           // load factor of the current point or trial (the trial factor)
  double FIRST_POINT_DISP = 0.0;            // the first trial of point 1, carried into every later point
  double FIRST_POINT_FACTOR = 0.0;
  double TARGET_TOLERANCE = 1.0;  // percent of the target
  int TARGET_DOF = 0;             // 1 to 6 (1 to 3 in 2-D); 0 no target
  // Set by the main loop before each solution and rewritten by the group
  // solution: 3 one solution, no test; 2 test the trial; 1 last trial, report
  // a miss and take it; 0 stop (target met, or no test); below 0 the trial failed.
  int TARGET_OUTCOME = 0;
  int POINT_PASS_FLAG = 0;     // 1 during a point pass, 0 otherwise
  int SINGLE_DOF_SCALING = 0;  // 0 the factor scales every load component; otherwise only the target freedom's
  void clear() { *this = StiffnessEstimationState{}; }
};
inline StiffnessEstimationState STIFFNESS_ESTIMATION_STATE;

// Resets every struct of this header (at the start of every run).
inline void clear_case_control() {
  CURRENT_ANALYSIS.clear();
  CASE_CONTROL.clear();
  STIFFNESS_PASS_STATE.clear();
  STIFFNESS_ESTIMATION_STATE.clear();
}

}  // namespace torva
