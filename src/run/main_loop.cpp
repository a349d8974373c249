// The main loop: every load case in input order, then every load combination.
// For each one it reports progress to the host, honours the stop request,
// writes the headings of the reports, copies the solution parameters into the
// current-analysis words, builds the loads at the cap origin and along the
// piles, and runs the group solution once per pass and iteration: one pass for
// an ordinary case or a combination, one pass per cap freedom and a full-load
// pass for a flexibility estimation, one pass per point and a full-load pass
// for a stiffness estimation by points. After the cases and after the
// combinations it asks for the envelopes; at the end it prints the requested
// p-y curves and writes the curve data file.
//
// An analysis reads as its steps: its start (progress, stop request, heading),
// the skip of an analysis the input leaves out, its passes and its finish. A
// load case makes the passes of its estimation (run_level_passes,
// run_point_passes or run_target_deflection_passes) and then
// run_total_load_pass; a combination makes one solution.
#include "run/main_loop.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "axial/nodal_spring_curves.h"
#include "core/clock.h"
#include "core/unit_table.h"
#include "group/group_solution.h"
#include "model/case_control.h"
#include "model/distributed_loads.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "reports/curve_data.h"
#include "reports/envelopes.h"
#include "reports/equiv_stiffness_file.h"
#include "reports/result_tables.h"
#include "run/finish_run.h"
#include "run/stages.h"
#include "soil/py_curve_table.h"
#include "soil/py_response.h"
#include "soil/py_state.h"
#include "stiffness/cap_stiffness_report.h"
#include "stiffness/estimation_passes.h"
#include "stiffness/force_disp_tables.h"
#include "stiffness/origin_stiffness.h"
#include "stiffness/point_estimation.h"
#include "torva/run_status.h"

namespace torva {

void LOAD_TYPE_NAME(int code, std::string& name) {
  static constexpr const char* kNames[] = {
      "Dead, DL", "Live, LL",   "Seismic, EQ",   "Impact, IM", "Wind, WN", "Water, WT",
      "Ice, IC",  "Soils, Hsl", "Roof Live, Lr", "Rain, Rn",   "Snow, Sn", "Temperature, Tm",
  };
  name = (code >= 0 && code <= 11) ? kNames[code] : "Special, Sp";
  name.resize(32, ' ');
}

namespace {

// "- ANALYSIS FOR LOAD CASE   1/  2 STARTED" and two empty records.
void progress(const char* what, int i, int n, const char* when) {
  const ff::Formatted line = ff::format("(A,I3,'/',I3,A)", {what, i, n, when});
  WRITE_STATUS_MESSAGE({line.text, "", ""});
}

// Status 103 (or `code`), the detail naming the file by its record of Names.dat.
void file_failure(int unit, int& status, const std::string& what, int code = STATUS_FILE_NOT_CREATED) {
  status = code;
  RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(unit)) + ": " + what;
}

// Connects a work file of the loop, emptied; status 103 when it cannot be created.
bool open_work_file(int unit, int& status) {
  const std::string name = FILE_NAMES.of_unit(unit);
  std::string why;
  if (UNIT_TABLE.open_write(unit, name, &why)) return true;
  file_failure(unit, status, "\"" + name + "\" cannot be created: " + why);
  return false;
}

// The integer part of a level of the stiffness list, and the level.
int level_int(int i) { return static_cast<int>(STIFFNESS_PASS_STATE.STIFFNESS_LEVELS(i)); }
double level(int i) { return STIFFNESS_PASS_STATE.STIFFNESS_LEVELS(i); }

// Everything one walk over the cases and combinations keeps between passes.
struct Loop {
  explicit Loop(int& run_status) : status(run_status) {}
  int& status;
  bool two_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 2;
  int ndof = two_d ? 3 : 6;
  CapVector origin_load;                       // L: the load of the case or combination at the cap origin
  CapVector base_load;                         // S: the base load of the pass (compact in 2-D)
  CapVector pass_load;                         // P: the load handed to the group solution
  CapVector point_loads, point_displacements;  // a case defined at a point
  PointCoords point_coords;
  CapFlags point_flags;
  CapVector result_1, result_2;  // cap values of the last group solution
  CapMatrix work_1, work_2, stiffness;
  int stage_word = 0;
  int dof_file_open = 0;  // 1 while DOF_RESULTS_SCRATCH is connected

  void close_dof_file() {
    if (dof_file_open != 0) UNIT_TABLE.close(DOF_RESULTS_SCRATCH);
    dof_file_open = 0;
  }
  // The early end of the load cases: the work files of the cases are closed.
  void end_cases_early() {
    close_dof_file();
    UNIT_TABLE.close(ORIGIN_STIFFNESS_FILE);
  }

  // S from L: the same vector in 3-D; in 2-D the vertical force, the
  // horizontal force and the moment about Z in components 1 to 3.
  void base_from_origin() {
    base_load = origin_load;
    if (two_d) compact(base_load);
  }
  template <typename Vector>
  static void compact(Vector& v) {
    v(3) = v(6);
    v(4) = v(5) = v(6) = 0;
  }
  // v times f: every component, or under single-freedom scaling the target
  // freedom's alone.
  void scale(CapVector& v, double f) const {
    const StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
    for (int k = 1; k <= ndof; ++k) {
      if (est.SINGLE_DOF_SCALING == 0 || k == est.TARGET_DOF) v(k) *= f;
    }
  }

  // L, and the specified values of a case defined at a point (zero otherwise).
  void case_origin_load(int c) {
    CASE_LOAD_AT_ORIGIN(c, origin_load);
    if (LOAD_CASE_TABLE.POINT_CASE_FLAG(c) == 1) {
      BUILD_SPECIFIED_VALUES(c, origin_load, point_loads, point_displacements, point_coords, point_flags);
      if (two_d) {
        compact(point_displacements);
        compact(point_flags);
      }
    } else {
      clear_point_values();
    }
  }
  void clear_point_values() {
    point_loads.clear();
    point_displacements.clear();
    point_coords.clear();
    point_flags.clear();
  }
  // L with the distributed loads of the case and their resultant.
  void full_case_load(int c) {
    case_origin_load(c);
    BUILD_CASE_PILE_LOADS(c);
    ADD_PILE_LOAD_RESULTANT(origin_load);
  }

  void solve(int kind) {
    if (MAIN_LOOP_HOOKS.solution) {
      MAIN_LOOP_HOOKS.solution(kind, status);
    } else if (two_d) {
      SOLVE_GROUP_2D(kind, stage_word, status, result_1, result_2, pass_load, point_loads, point_displacements,
                     point_coords, point_flags);
      UNIT_TABLE.flush(RUNTIME_FILE);
    } else {
      SOLVE_GROUP_3D(kind, stage_word, status, result_1, result_2, pass_load, point_loads, point_displacements,
                     point_coords, point_flags);
    }
    if (MAIN_LOOP_HOOKS.after_solution) MAIN_LOOP_HOOKS.after_solution(kind, pass_load, status);
    // A report or work file that could not be written ends the run at this test.
    CHECK_FILE_WRITES(status);
  }
};

// ---------------------------------------------------------------------------
// The steps every analysis makes, a load case or a combination.

// What tells the series of load cases and the series of combinations apart.
struct Series {
  const char* progress;    // the progress line, before "i/n STARTED" or "FINISHED"
  const char* title;       // the heading of the series in the reports
  const char* bare_title;  // and in the plot and solution-status files
  const char* finished;    // the end of an analysis in the run-time log
  const char* skip_note;   // an analysis the input asks to skip
  bool combinations;
};
constexpr Series kCases{"- ANALYSIS FOR LOAD CASE ",
                        "17X,'*****',5X,'LOAD CASES RESULTS ',5X,'*****'",
                        "('LOAD CASES RESULTS ')",
                        "(5X,'ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED'/)",
                        "(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')",
                        false};
constexpr Series kCombinations{"- ANALYSIS FOR LOAD COMB. ",
                               "17X,'*****',5X,'LOAD COMBINATIONS RESULTS ',5X,'*****'",
                               "('LOAD COMBINATIONS RESULTS ')",
                               "(5X,'ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED'/)",
                               "(5X,'NOTE: LOAD COMB WILL NOT BE ANALYZED')",
                               true};

// The heading of a series, and a fresh start of the envelopes.
void series_heading(const Series& s, bool two_d) {
  UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, std::string("(//") + s.title + ")", {});
  write_to({RESULTS_FILE, SUMMARY_FILE}, std::string("(////") + s.title + ")");
  write_to({RESULTS_PLOT_FILE, SOLUTION_STATUS_FILE}, s.bare_title);
  ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
  SET_ALONG_PILE_ENVELOPES(s.combinations ? 2 : 1);
  if (two_d)
    RESET_ENVELOPES_2D();
  else
    RESET_ENVELOPES_3D();
}

// The stop request of the host: true, with the run's status set, when it asks
// the run to stop.
bool stop_requested(Loop& loop) {
  if (!STOP_REQUESTED()) return false;
  loop.status = STATUS_STOPPED_BY_USER;
  return true;
}

// The start of analysis i of the n of a series: its progress line and the stop
// request (false to stop), then the current-analysis words and, before the
// first analysis, the heading of the series.
bool start_analysis(Loop& loop, const Series& s, int i, int n) {
  progress(s.progress, i, n, " STARTED");
  if (stop_requested(loop)) return false;
  CURRENT_ANALYSIS.CURRENT_CASE_INDEX = i;
  CURRENT_ANALYSIS.CURRENT_COMBO = s.combinations ? i : 0;
  RUN_CONSTANTS.FLEX_CAP_CASE = 0;
  STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG = 0;
  if (i == 1) series_heading(s, loop.two_d);
  return true;
}

// An analysis the input asks to skip: its note and its status lines.
void skip_analysis(const Series& s) {
  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, s.skip_note);
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "       ANALYSIS TO NOT RUN   ");
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "     9 ANALYSIS NOT PERFORMED");
}

// The end of analysis i of n: progress lines, the timing block of its
// duration and the timers of the next one set back; then a failed write of a
// report or work file, or the stop request (false to stop).
bool finish_analysis(Loop& loop, const Series& s, int i, int n) {
  progress(s.progress, i, n, " FINISHED");
  UNIT_TABLE.write(RUNTIME_FILE, s.finished, {i, n});
  UNIT_TABLE.flush(RUNTIME_FILE);
  RunTimers& t = RUN_TIMERS;
  const double elapsed = wall_clock() - t.TIME_TOTAL;
  t.TIME_START = elapsed - t.TIME_CASE_BASE;
  WRITE_TIMING_REPORT();
  t.TIME_CASE_BASE = elapsed;
  t.TIME_PARALLEL = t.TIME_SERIAL = t.TIME_PRINT = 0.0;
  if (MAIN_LOOP_HOOKS.after_analysis) MAIN_LOOP_HOOKS.after_analysis();
  return !CHECK_FILE_WRITES(loop.status) && !stop_requested(loop);
}

// A current-analysis word and the columns of the load-case table and of the
// combination table it is copied from.
template <typename T>
struct ParameterColumns {
  T CaseControl::*word;
  FArray<T, MAX_LOAD_CASES> LoadCaseTable::*of_case;
  FArray<T, MAX_LOAD_COMBOS> LoadCombinationTable::*of_combination;
};
using Words = CaseControl;
using CaseTable = LoadCaseTable;
using ComboTable = LoadCombinationTable;
constexpr ParameterColumns<double> kRealParameters[] = {
    {&Words::CAP_TOLERANCE, &CaseTable::CASE_CAP_TOL, &ComboTable::COMBO_CAP_TOL},
    {&Words::PILE_TOLERANCE, &CaseTable::CASE_PILE_TOL, &ComboTable::COMBO_PILE_TOL},
    {&Words::LOAD_INCREMENT, &CaseTable::CASE_LOAD_INCREMENT, &ComboTable::COMBO_LOAD_INCREMENT},
    {&Words::MIN_LOAD_INCREMENT, &CaseTable::CASE_MIN_INCREMENT, &ComboTable::COMBO_MIN_INCREMENT},
    {&Words::ALT_TOL_DEFLECTION, &CaseTable::CASE_ALT_TOL_DEFLECTION, &ComboTable::COMBO_ALT_TOL_DEFLECTION},
    {&Words::ALT_TOL_ROTATION, &CaseTable::CASE_ALT_TOL_ROTATION, &ComboTable::COMBO_ALT_TOL_ROTATION},
};
constexpr ParameterColumns<int> kIntegerParameters[] = {
    {&Words::CAP_MAX_ITERATIONS, &CaseTable::CASE_CAP_MAX_ITER, &ComboTable::COMBO_CAP_MAX_ITER},
    {&Words::PILE_MAX_ITERATIONS, &CaseTable::CASE_PILE_MAX_ITER, &ComboTable::COMBO_PILE_MAX_ITER},
    {&Words::PRINT_OPTION, &CaseTable::CASE_PRINT_OPTION, &ComboTable::COMBO_PRINT_OPTION},
    {&Words::PRINT_EVERY_NODES, &CaseTable::CASE_PRINT_EVERY, &ComboTable::COMBO_PRINT_EVERY},
    {&Words::THREAD_LIMIT, &CaseTable::CASE_THREADS, &ComboTable::COMBO_THREADS},
    {&Words::LOADING_TYPE, &CaseTable::CASE_LOADING_TYPE, &ComboTable::COMBO_LOADING_TYPE},
    {&Words::ALT_TOL_SWITCH, &CaseTable::CASE_ALT_TOL_SWITCH, &ComboTable::COMBO_ALT_TOL_SWITCH},
    {&Words::AXIAL_VARIATION_SWITCH, &CaseTable::CASE_AXIAL_VARIATION, &ComboTable::COMBO_AXIAL_VARIATION},
    {&Words::EI_PREVIOUS_ITERATION_SWITCH, &CaseTable::CASE_PREVIOUS_EI, &ComboTable::COMBO_PREVIOUS_EI},
};

// The solution parameters of load case or combination i of the series into
// the current-analysis words. A load case has no reduction factors (1.0).
void copy_solution_parameters(const Series& s, int i) {
  const CaseTable& cases = LOAD_CASE_TABLE;
  const ComboTable& combos = LOAD_COMBINATION_TABLE;
  Words& w = CASE_CONTROL;
  const auto copy = [&](const auto& rows) {
    for (const auto& r : rows) w.*r.word = s.combinations ? (combos.*r.of_combination)(i) : (cases.*r.of_case)(i);
  };
  copy(kRealParameters);
  copy(kIntegerParameters);
  w.NO_OF_CYCLES = static_cast<double>(s.combinations ? combos.COMBO_CYCLES(i) : cases.CASE_CYCLES(i));
  w.BENDING_RF = s.combinations ? combos.COMBO_BENDING_RF(i) : 1.0;
  w.SHEAR_RF = s.combinations ? combos.COMBO_SHEAR_RF(i) : 1.0;
}

// ---------------------------------------------------------------------------
// A load case: its passes.

constexpr const char* kTotalLoadLog = "(/5X,'ANALYSIS DUE TO TOTAL LOAD')";
constexpr const char* kTotalLoadStatus = "(6X,'ANALYSIS DUE TO TOTAL LOAD')";
constexpr const char* kTotalLoadReport = "(/5X,'* ANALYSIS DUE TO TOTAL LOAD *'/)";
constexpr const char* kIterationLog = "(/5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)";
constexpr const char* kIterationTrace = "(5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)";
constexpr const char* kIterationStatus = "(6X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)";

// The stiffness estimation a load case asks for with its mode: none (mode 0
// or below), a flexibility estimation by load levels (1 to 10), or an
// estimation by points (above 10) with one solution per point (method 0) or
// by target deflection (method 1; the input reader admits no other method).
enum class Estimation { none, levels, points, target_deflection };

// The passes of a load case.
struct CasePasses {
  int c = 0;  // the load case
  Estimation estimation = Estimation::none;
  int n = 0;           // entries of the stiffness list
  int m = 0;           // points of an estimation by points
  int method = 0;      // of an estimation by points
  int axial_flag = 0;  // of an estimation by points: 1 when list entry m + 11 is above 0
};

// The passes of load case c into the pass words: its mode into FLEX_CAP_CASE,
// its list into STIFFNESS_LEVELS, and the number of passes: one, or those of
// its estimation (one per cap freedom, or one per point) and the total-load pass.
CasePasses plan_passes(int c, int ndof) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  CasePasses p;
  p.c = c;
  const int mode = t.CASE_STIFFNESS_MODE(c);
  p.n = t.CASE_NUM_STIFFNESS(c);
  p.m = p.n > 12 ? p.n - 12 : p.n;
  RUN_CONSTANTS.FLEX_CAP_CASE = mode;
  pass.STIFFNESS_LEVEL_COUNT = p.n;
  if (mode >= 1) {
    for (int i = 1; i <= MAX_STIFFNESS_LEVELS; ++i)
      pass.STIFFNESS_LEVELS(i) = i <= p.n ? t.CASE_STIFFNESS_LIST(i, c) : 0.0;
  }
  if (mode <= 0) {
    pass.NUM_PASSES = 1;
  } else if (mode <= 10) {
    p.estimation = Estimation::levels;
    pass.NUM_PASSES = ndof + 1;
  } else {
    p.method = level_int(p.m + 1);
    p.axial_flag = level(p.m + 11) > 0.0 ? 1 : 0;
    p.estimation = p.method == 1 ? Estimation::target_deflection : Estimation::points;
    pass.NUM_PASSES = p.m + 1;
  }
  return p;
}

// Marks an analysis as under way from its start to its end with all its
// reports written: when the run ends inside it, the end-of-run report takes
// back the completion lines its solution wrote in the solution-status file.
class AnalysisUnderWay {
 public:
  AnalysisUnderWay(const char* heading, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%5d", heading, number);
    RUN_ERROR_DETAIL.analysis_under_way = text;
  }
  // `whole`, after which the analysis is no longer under way when it is true.
  bool ended(bool whole) const {
    if (whole) RUN_ERROR_DETAIL.analysis_under_way.clear();
    return whole;
  }
};

// The heading of load case c in the reports, the run-time log, the plot and
// the solution-status file.
void write_case_heading(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  std::string type_name;
  LOAD_TYPE_NAME(t.CASE_LOAD_TYPE(c), type_name);
  constexpr const char* kHeading = "(///5X,'LOAD CASE : ',I5/5X,'CASE NAME : ',A80)";
  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, kHeading, {c, t.CASE_NAME(c)});
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(5X,'LOAD TYPE : ',A32)", {type_name});
  UNIT_TABLE.flush(RUNTIME_FILE);
  write_to({RESULTS_PLOT_FILE, SOLUTION_STATUS_FILE}, "('LOAD CASE : ',I5)", {c});
}

// The start of the analysis of load case c: its lines in the case summary and
// the debug trace, its solution parameters, its passes and its load at the cap
// origin, the distributed loads built for an ordinary case and cleared for an
// estimation.
CasePasses start_case(Loop& loop, int c) {
  UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/5X,'LOAD CASE : ',I5)", {c});
  UNIT_TABLE.write(DEBUG_TRACE_FILE, "('LOAD CASE : ',I5)", {c});
  copy_solution_parameters(kCases, c);
  const CasePasses p = plan_passes(c, loop.ndof);
  loop.case_origin_load(c);
  if (p.estimation == Estimation::none)
    BUILD_CASE_PILE_LOADS(c);
  else
    CLEAR_PILE_LOADS();
  loop.base_from_origin();
  return p;
}

// Passes first to last, PASS_DOF numbering them as the group solution and the
// estimation routines read it, each begun with LINEAR_PILE_SWITCH 0. False as
// soon as one returns false.
template <typename Pass>
bool walk_passes(int first, int last, Pass run_pass) {
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  for (pass.PASS_DOF = first; pass.PASS_DOF <= last; ++pass.PASS_DOF) {
    CASE_CONTROL.LINEAR_PILE_SWITCH = 0;
    if (!run_pass(pass.PASS_DOF)) return false;
  }
  return true;
}

// One group solution of load case c, with the equivalent-stiffness file
// rewritten by it. False when the run must end.
bool solve_case(Loop& loop, int c) {
  if (!open_work_file(EQUIV_STIFFNESS_FILE, loop.status)) return false;
  UNIT_TABLE.write(EQUIV_STIFFNESS_FILE, "('LOAD CASE : ',I5)", {c});
  loop.solve(0);
  UNIT_TABLE.close(EQUIV_STIFFNESS_FILE);
  return loop.status == 0;
}

// The force-displacement tables of pass d, of its `solutions` solutions.
// False when the run must end: the work file they are read from cannot be
// read back (status 151).
bool write_pass_tables(Loop& loop, int d, int solutions) {
  WRITE_FORCE_DISP_TABLES(STIFFNESS_PASS_STATE.ESTIMATION_MODE, d, solutions, GENERAL_OPTIONS.ANALYSIS_TYPE, loop.ndof,
                          loop.dof_file_open, loop.status);
  return loop.status == 0;
}

// The total-load pass announced in the run-time log and the reports, and
// after a flexibility estimation in the debug trace.
void total_load_heading(bool in_trace) {
  UNIT_TABLE.write(RUNTIME_FILE, kTotalLoadLog, {});
  UNIT_TABLE.flush(RUNTIME_FILE);
  if (in_trace) {
    UNIT_TABLE.write(DEBUG_TRACE_FILE, "(5X,'ANALYSIS DUE TO TOTAL LOAD')", {});
    UNIT_TABLE.flush(DEBUG_TRACE_FILE);
  }
  write_to({RESULTS_FILE, SUMMARY_FILE}, kTotalLoadReport);
}

// The start of the total-load pass: the case's whole load with its
// distributed loads, and the pass's lines (its heading after an estimation).
void start_total_load(Loop& loop, const CasePasses& p) {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const bool by_points = p.estimation == Estimation::points || p.estimation == Estimation::target_deflection;
  STIFFNESS_PASS_STATE.ESTIMATION_MODE = 0;
  loop.full_case_load(p.c);
  loop.base_from_origin();
  if (by_points)
    est.POINT_PASS_FLAG = 0;
  else
    est.TARGET_HISTORY_COUNT = 0;
  if (p.estimation != Estimation::none) total_load_heading(!by_points);
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, kTotalLoadStatus, {});
  loop.pass_load = loop.base_load;
}

// The last pass of a load case, its only one when it asks for no estimation:
// one solution under the case's whole load. After a flexibility estimation
// the cap stiffness is reported first.
bool run_total_load_pass(Loop& loop, const CasePasses& p) {
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  return walk_passes(pass.NUM_PASSES, pass.NUM_PASSES, [&](int d) {
    if (p.estimation == Estimation::levels) {
      const LoadCaseTable& t = LOAD_CASE_TABLE;
      WRITE_CAP_STIFFNESS(t.CASE_STIFFNESS_REPORT(p.c), t.CASE_STIFFNESS_ARG(p.c), p.n, loop.ndof, 6,
                          pass.STIFFNESS_LEVELS, loop.status);
      if (loop.status != 0) return false;
    }
    start_total_load(loop, p);
    // Solution 1 of 1: ESTIMATION_ITER is left at 2 after it, as a walk over
    // the solutions of a pass leaves it.
    pass.ESTIMATION_ITER = 1;
    if (!solve_case(loop, p.c)) return false;
    ++pass.ESTIMATION_ITER;
    return write_pass_tables(loop, d, 1);
  });
}

// The pass of cap freedom d in a flexibility estimation: one solution per
// level of the list, each under the level times the case's load of that
// freedom alone, without the distributed loads. A freedom the case does not
// load is not solved.
bool run_level_pass(Loop& loop, const CasePasses& p, int d) {
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  CLEAR_PILE_LOADS();
  pass.ESTIMATION_MODE = 2;
  int skip = 0;
  START_ESTIMATION_DOF(2, d, GENERAL_OPTIONS.ANALYSIS_TYPE, p.n, loop.ndof, loop.base_load, skip);
  if (skip == 1) return true;
  if (!open_work_file(DOF_RESULTS_SCRATCH, loop.status)) return false;
  loop.dof_file_open = 1;
  STIFFNESS_ESTIMATION_STATE.TARGET_HISTORY_COUNT = 0;
  for (pass.ESTIMATION_ITER = 1; pass.ESTIMATION_ITER <= p.n; ++pass.ESTIMATION_ITER) {
    const int i = pass.ESTIMATION_ITER;
    loop.pass_load.clear();
    loop.pass_load(d) = level(i) * loop.base_load(d);
    UNIT_TABLE.write(RUNTIME_FILE, "(5X,'DOF : ',I5,' POINT : ',I5)", {d, i});
    UNIT_TABLE.flush(RUNTIME_FILE);
    UNIT_TABLE.write(SOLUTION_STATUS_FILE, "(6X,'DOF : ',I5,' POINT : ',I5)", {d, i});
    if (!solve_case(loop, p.c)) return false;
  }
  return write_pass_tables(loop, d, p.n);
}

// A flexibility estimation: under its heading, one pass per cap freedom.
bool run_level_passes(Loop& loop, const CasePasses& p) {
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(//5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
  write_to({RESULTS_PLOT_FILE, RUNTIME_FILE}, "(5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
  UNIT_TABLE.flush(RUNTIME_FILE);
  // Each flexibility case starts its point results afresh: its report reads
  // the file from the start.
  if (!open_work_file(POINT_RESULTS_SCRATCH, loop.status)) return false;
  return walk_passes(1, loop.ndof, [&](int d) { return run_level_pass(loop, p, d); });
}

// The trial history of point d begun: empty at point 1, from point 2 on
// holding the first trial of point 1. Returns the trials the point may make:
// `asked`, no more than the history has room for (each trial stores a pair).
int start_trial_history(int d, int asked) {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  if (d > 1) {
    est.TARGET_DISP_HISTORY(1) = est.FIRST_POINT_DISP;
    est.TARGET_FACTOR_HISTORY(1) = est.FIRST_POINT_FACTOR;
    est.TARGET_HISTORY_COUNT = 1;
  } else {
    est.TARGET_HISTORY_COUNT = 0;
  }
  const int room = MAX_TARGET_HISTORY - est.TARGET_HISTORY_COUNT;
  if (asked <= room) return asked;
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/5X,'NOTE: THE TARGET-DEFLECTION ITERATIONS OF POINT ',I4,' ARE LIMITED TO ',I3,"
                   "' (',I5,' ASKED FOR)')",
                   {d, room, asked});
  return room;
}

// Point d of m, of factor f, in the run-time log, the status file and the results.
void point_lines(int d, int m, double f) {
  UNIT_TABLE.write(RUNTIME_FILE, "(/5X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)", {d, m, f});
  UNIT_TABLE.flush(RUNTIME_FILE);
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, "(6X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
                   {d, m, f});
  UNIT_TABLE.write(RESULTS_FILE, "(/4X,'   N:',I5,'  FACTOR :',F10.4)", {d, f});
}

// The start of point d of an estimation by points, allowed `asked` trials:
// the base load is the case's full load times the point's factor (on the
// target freedom alone under single-freedom scaling), the target is that of
// the list times the factor, and the point has its lines. Returns the trials
// the point may make.
int start_point(Loop& loop, const CasePasses& p, int d, int asked) {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const bool by_target = p.estimation == Estimation::target_deflection;
  STIFFNESS_PASS_STATE.ESTIMATION_MODE = 0;
  loop.full_case_load(p.c);
  if (d == 1) {
    est.POINT_PASS_FLAG = 0;
    WRITE_ESTIMATION_HEADER(p.method, GENERAL_OPTIONS.ANALYSIS_TYPE);
  }
  est.POINT_PASS_FLAG = 1;
  est.TARGET_TOLERANCE = by_target ? level(p.m + 9) : 1.0;
  const int trials = start_trial_history(d, asked);
  est.TARGET_DOF = level_int(p.m + 2);
  if (loop.two_d && est.TARGET_DOF == 6) est.TARGET_DOF = 3;
  est.SINGLE_DOF_SCALING = by_target ? level_int(p.m + 12) : 0;
  const double f = level(d);
  est.ESTIMATION_FACTOR = f;
  est.TARGET_DEFLECTION = est.TARGET_DOF >= 1 ? level(p.m + 2 + est.TARGET_DOF) * f : 0.0;
  loop.base_from_origin();
  loop.scale(loop.base_load, f);
  point_lines(d, p.m, f);
  return trials;
}

// After a trial of a point: false when the group solution has ended the
// point's trials (an outcome below 1). Otherwise the trial is kept: the first
// one of point 1 for the later points, and its pair in the history while
// there is room.
bool keep_trial() {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  if (est.TARGET_OUTCOME < 1) return false;
  if (est.TARGET_HISTORY_COUNT == 0) {
    est.FIRST_POINT_DISP = est.TARGET_COMPUTED_DEFLECTION;
    est.FIRST_POINT_FACTOR = est.ESTIMATION_FACTOR;
  }
  if (est.TARGET_HISTORY_COUNT < MAX_TARGET_HISTORY) {
    ++est.TARGET_HISTORY_COUNT;
    est.TARGET_DISP_HISTORY(est.TARGET_HISTORY_COUNT) = est.TARGET_COMPUTED_DEFLECTION;
    est.TARGET_FACTOR_HISTORY(est.TARGET_HISTORY_COUNT) = est.ESTIMATION_FACTOR;
  }
  return true;
}

// The outcome word of a point whose target the iteration cannot bracket (a
// target of 0, or two bracketing trials with equal displacements): the point
// ends without a further solution and is reported as not met, like a point
// whose solution failed.
constexpr int kTargetNotBracketed = -2;

void target_not_bracketed(int d) {
  constexpr const char* kNote =
      "(/,5X,'STIFFNESS ESTIMATION, POINT ',I4,': THE TARGET DEFLECTION CANNOT BE BRACKETED ',"
      "'BY THE TRIALS; THE TARGET IS NOT MET AND THE POINT HAS NO STIFFNESS')";
  write_to({RUNTIME_FILE, RESULTS_FILE, SUMMARY_FILE}, kNote, {d});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

// The trials of the current point, at most `trials`: `prepare(i)` sets the
// load and the outcome word of trial i and returns its factor; the trial is
// solved, and one that the group solution ends is the last. False when the
// run must end.
template <typename Trial>
bool solve_point(Loop& loop, const CasePasses& p, int trials, Trial prepare) {
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  for (pass.ESTIMATION_ITER = 1; pass.ESTIMATION_ITER <= trials; ++pass.ESTIMATION_ITER) {
    const double factor = prepare(pass.ESTIMATION_ITER);
    if (est.TARGET_OUTCOME == kTargetNotBracketed) {
      target_not_bracketed(pass.PASS_DOF);
      break;
    }
    UNIT_TABLE.write(SOLUTION_STATUS_FILE, kIterationStatus, {est.TARGET_HISTORY_COUNT, factor});
    if (!solve_case(loop, p.c)) return false;
    if (!keep_trial()) break;
  }
  return true;
}

// The equivalent stiffness at the cap origin from the last solution of point
// d, read back from the equivalent-stiffness file. False when the run must end.
bool equivalent_stiffness(Loop& loop, const CasePasses& p, int d) {
  std::string why;
  const std::string name = FILE_NAMES.of_unit(EQUIV_STIFFNESS_FILE);
  if (!UNIT_TABLE.open_read(EQUIV_STIFFNESS_FILE, name, &why)) {
    file_failure(EQUIV_STIFFNESS_FILE, loop.status, "\"" + name + "\" cannot be read back: " + why,
                 STATUS_EQV_STIFFNESS_FILE_UNREADABLE);
    return false;
  }
  READ_EQV_STIFFNESS(loop.status);
  UNIT_TABLE.close(EQUIV_STIFFNESS_FILE);
  if (loop.status != 0) return false;
  UNIT_TABLE.write(STIFFNESS_DEBUG_FILE, "(5X,'POINT=',I5)", {d});
  COMPUTE_EQV_STIFFNESS(loop.status, p.axial_flag, p.m, loop.work_1, loop.work_2, loop.result_1, loop.result_2,
                        loop.stiffness);
  if (MAIN_LOOP_HOOKS.after_equivalent_stiffness) MAIN_LOOP_HOOKS.after_equivalent_stiffness(loop.status);
  // A stiffness that could not be formed ends the run with its code.
  return loop.status == 0;
}

// The end of point d after `trials` trials: the force-displacement tables,
// then the equivalent stiffness, or the -1 line of a point whose solution
// failed. False when the run must end.
bool end_point(Loop& loop, const CasePasses& p, int d, int trials) {
  if (!write_pass_tables(loop, d, trials)) return false;
  const int outcome = STIFFNESS_ESTIMATION_STATE.TARGET_OUTCOME;
  if (outcome >= 0) return equivalent_stiffness(loop, p, d);
  if (outcome != kTargetNotBracketed) {
    write_to({RESULTS_FILE, SUMMARY_FILE},
             "(/,5X,'STIFFNESS ESTIMATION, POINT ',I4,': ITS SOLUTION FAILED OR PILES MAY FAIL; ',"
             "'THE POINT HAS NO STIFFNESS')",
             {d});
  } else {
    // No solution failed, so nothing else tells the status file that the case
    // lacks this point's stiffness: its own outcome line does.
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    4 TARGET NOT BRACKETED, POINT HAS NO STIFFNESS");
  }
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(4X,'   -1','   N:',I5,'  FACTOR :',F10.4)", {d, level(d)});
  return true;
}

// The heading of an estimation by points in the stiffness debug file.
void point_estimation_heading(const CasePasses& p) {
  UNIT_TABLE.write(STIFFNESS_DEBUG_FILE, "(5X,'LOAD CASE=',I5,5X,'NPOINTS=',I5)", {p.c, p.m});
}

// An estimation by points with one solution per point: one pass per point,
// its solution under the base load of the point.
bool run_point_passes(Loop& loop, const CasePasses& p) {
  point_estimation_heading(p);
  return walk_passes(1, p.m, [&](int d) {
    const int trials = start_point(loop, p, d, 1);
    const auto one_solution = [&](int) {
      StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
      loop.pass_load = loop.base_load;
      est.TARGET_OUTCOME = 3;  // one solution, no test
      return est.ESTIMATION_FACTOR;
    };
    return solve_point(loop, p, trials, one_solution) && end_point(loop, p, d, trials);
  });
}

// The load of the next trial towards the target deflection: the base load
// times the factor NEXT_TARGET_FACTOR finds from the history, or the base
// load as it is (factor 1) while the history holds one pair. Returns the
// factor, written with the load to the run-time log and the debug trace.
double next_trial_load(Loop& loop) {
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  est.ESTIMATION_FACTOR = 1.0;
  loop.pass_load = loop.base_load;
  if (est.TARGET_DEFLECTION == 0.0) {
    est.TARGET_OUTCOME = kTargetNotBracketed;
    return 0.0;
  }
  if (est.TARGET_HISTORY_COUNT != 1) {
    if (!NEXT_TARGET_FACTOR()) {
      est.TARGET_OUTCOME = kTargetNotBracketed;
      return est.ESTIMATION_FACTOR;
    }
    loop.scale(loop.pass_load, est.ESTIMATION_FACTOR);
  }
  const double factor = est.ESTIMATION_FACTOR;
  const CapVector& q = loop.pass_load;
  UNIT_TABLE.write(RUNTIME_FILE, kIterationLog, {est.TARGET_HISTORY_COUNT, factor});
  UNIT_TABLE.write(RUNTIME_FILE, "(/5X,'LOAD : ',6E13.5)", {q(1), q(2), q(3), q(4), q(5), q(6)});
  UNIT_TABLE.flush(RUNTIME_FILE);
  UNIT_TABLE.write(DEBUG_TRACE_FILE, kIterationTrace, {est.TARGET_HISTORY_COUNT, factor});
  UNIT_TABLE.flush(DEBUG_TRACE_FILE);
  return factor;
}

// An estimation by points by target deflection: one pass per point, its
// trials under the base load of the point times the factor of each trial.
bool run_target_deflection_passes(Loop& loop, const CasePasses& p) {
  point_estimation_heading(p);
  return walk_passes(1, p.m, [&](int d) {
    const int trials = start_point(loop, p, d, level_int(p.m + 10));
    const auto next_trial = [&](int i) {
      // The last trial reports a miss and is taken; the others are tested.
      STIFFNESS_ESTIMATION_STATE.TARGET_OUTCOME = trials < 2 ? 0 : (i < trials ? 2 : 1);
      return next_trial_load(loop);
    };
    return solve_point(loop, p, trials, next_trial) && end_point(loop, p, d, trials);
  });
}

// The passes of a load case: those of its estimation, then the total-load
// pass. False when the run must end.
bool run_case_passes(Loop& loop, const CasePasses& p) {
  bool passed = true;
  switch (p.estimation) {
    case Estimation::none: break;
    case Estimation::levels: passed = run_level_passes(loop, p); break;
    case Estimation::points: passed = run_point_passes(loop, p); break;
    case Estimation::target_deflection: passed = run_target_deflection_passes(loop, p); break;
  }
  return passed && run_total_load_pass(loop, p);
}

// One load case: its heading, and unless the input skips it, its passes and
// its end. False when the loop must end (the status says why).
bool analyse_load_case(Loop& loop, int c) {
  const int cases = LOAD_CASE_TABLE.NUM_LOAD_CASES;
  if (!start_analysis(loop, kCases, c, cases)) return false;
  write_case_heading(c);
  if (LOAD_CASE_TABLE.CASE_SKIP(c) == 1) {
    skip_analysis(kCases);
    return true;
  }
  const AnalysisUnderWay under_way("LOAD CASE : ", c);
  const CasePasses p = start_case(loop, c);
  return under_way.ended(run_case_passes(loop, p) && finish_analysis(loop, kCases, c, cases));
}

// One load case; when the loop must end, the work files of the cases closed.
bool run_load_case(Loop& loop, int c) {
  if (analyse_load_case(loop, c)) return true;
  loop.end_cases_early();
  return false;
}

// ---------------------------------------------------------------------------
// A load combination: one pass, one solution.

// The heading of combination k in the reports, the run-time log, the plot and
// the solution-status file.
void write_combination_heading(int k) {
  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, "(///5X,'LOAD COMB. : ',I5/5X,'COMB. NAME : ',A80)",
           {k, LOAD_COMBINATION_TABLE.COMBO_NAME(k)});
  UNIT_TABLE.flush(RUNTIME_FILE);
  write_to({RESULTS_PLOT_FILE, SOLUTION_STATUS_FILE}, "('LOAD COMB. : ',I5)", {k});
}

// The start of the analysis of combination k: its line in the case summary,
// its solution parameters, its one pass, and its load with the distributed
// loads of its cases.
void start_combination(Loop& loop, int k) {
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/5X,'LOAD COMB : ',I5)", {k});
  copy_solution_parameters(kCombinations, k);
  pass.NUM_PASSES = 1;
  pass.PASS_DOF = 1;
  pass.ESTIMATION_ITER = 1;
  pass.ESTIMATION_MODE = 0;
  CASE_CONTROL.LINEAR_PILE_SWITCH = 0;
  COMB_LOAD_AT_ORIGIN(k, loop.origin_load);
  BUILD_COMB_PILE_LOADS(k);
  ADD_PILE_LOAD_RESULTANT(loop.origin_load);
  loop.base_from_origin();
  loop.pass_load = loop.base_load;
  // A combination is never defined at a point.
  loop.clear_point_values();
}

// One load combination: its heading, and unless the input skips it, its
// solution and its end. False when the loop must end.
bool analyse_load_combination(Loop& loop, int k) {
  const int combos = LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS;
  if (!start_analysis(loop, kCombinations, k, combos)) return false;
  write_combination_heading(k);
  if (LOAD_COMBINATION_TABLE.COMBO_SKIP(k) == 1) {
    skip_analysis(kCombinations);
    return true;
  }
  const AnalysisUnderWay under_way("LOAD COMB. : ", k);
  start_combination(loop, k);
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, kTotalLoadStatus, {});
  loop.solve(1);
  return under_way.ended(loop.status == 0 && finish_analysis(loop, kCombinations, k, combos));
}

// One load combination; when the loop must end, the freedom work file closed.
bool run_load_combination(Loop& loop, int k) {
  if (analyse_load_combination(loop, k)) return true;
  loop.close_dof_file();
  return false;
}

// ---------------------------------------------------------------------------
// The envelopes and the end of the run.

void write_envelopes(int kind, bool two_d) {
  for (int extreme : {1, 2}) {
    if (two_d)
      WRITE_RESULTS_2D(kind, extreme);
    else
      WRITE_RESULTS_3D(kind, extreme);
  }
}

static_assert(PY_DEFAULT_PLOT_POINTS == PY_DEFAULT_POINT_COUNT, "the curve data file counts the models' own points");

// The p-y curve of pile group g at vertical coordinate x for the curve data
// file: the group placed as a one-node pile at x and its p-y response run in
// plot mode (PY_PRINT_FLAG and PY_PLOT_FLAG 1), which leaves the points in
// PY_CURVE_OUTPUT. The curve code is cleared first, so that a layer whose
// model stores none (user p-y curves) reports 0.
void plot_py_curve(int g, double x, int points, int& status, PlotCurve& curve) {
  PyCurveOutput& out = PY_CURVE_OUTPUT;
  RUN_CONTROL.PY_PRINT_FLAG = 1;
  out.PY_POINT_COUNT = points;
  out.PY_CURVE_INDEX = g;
  out.PLOT_Y_POINTS.clear();
  out.PLOT_P_POINTS.clear();
  out.PLOT_CURVE_STATE = PlotCurveState{};
  place_one_node_pile(g, x);
  PyNodeArray y, es, move_y, move_z, move_force, reaction;
  PY_SOIL_RESPONSE(PILE_GROUP_TABLE.GROUP_PROP(g), status, g, g, y, es, move_y, move_z, move_force, reaction);
  curve.count = points != 0 ? points : PY_DEFAULT_POINT_COUNT;
  for (int k = 1; k <= curve.count; ++k) {
    curve.y(k) = out.PLOT_Y_POINTS(k);
    curve.p(k) = out.PLOT_P_POINTS(k);
  }
  curve.kind = out.PLOT_CURVE_STATE.CURVE_CODE;
}

// The end of the run's analyses: the printed p-y curves and the curve data file.
void write_curves(int py_curve_print_option, int& status) {
  RunControl& rc = RUN_CONTROL;
  rc.PY_CURVE_STAGE = py_curve_print_option;
  if (rc.PY_CURVE_STAGE != 0) {
    rc.PY_PLOT_FLAG = 0;
    UNIT_TABLE.write(ECHO_FILE, "(/////5X,'* TABLE N *   PRINTED P-Y CURVES')", {});
    WRITE_GENERATED_PY_CURVES(status);
  }
  const GeneralOptions& o = GENERAL_OPTIONS;
  // A code stored by one of these writers is reported by the end-of-run
  // report; the others still write their piles.
  if (o.CURVE_DATA_SWITCH == 1) {
    WRITE_CURVE_DATA_HEADER();
    rc.PY_PLOT_FLAG = 1;
    SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = SOIL_LAYERS_INPUT.LAYER_COUNT;
    for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g) {
      rc.PY_CURVE_STAGE = 1;
      WRITE_PILE_GEOMETRY(g, status);
      WRITE_PILE_PY_CURVES(g, status, plot_py_curve);
      WRITE_PILE_LS_CURVE(g, status);
      if (o.ANALYSIS_TYPE == 3) WRITE_PILE_TR_CURVE(g, status);
    }
  }
  if (rc.PY_CURVE_STAGE == 1) rc.PY_CURVE_STAGE = 0;
  rc.PASS_KIND = 0;
}

}  // namespace

void RUN_CASES_AND_COMBOS(int& py_curve_print_option, int& status) {
  Loop loop(status);

  UNIT_TABLE.write(RUNTIME_FILE, "(///5X,'COMPUTATION IS PROCEEDING......')", {});
  CASE_CONTROL.LINEAR_PILE_SWITCH = 0;

  const std::string& title = RUN_TITLE.LINE(1);
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(////17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****'/)");
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(//5X,A80)", {title});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('** COMPUTATION RESULTS **'/A80)", {title});
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, "('COMPUTATION RESULTS'/A80)", {title});

  ENVELOPE_CONTROL.ENVELOPE_COUNT = 0;
  if (!open_work_file(ORIGIN_STIFFNESS_FILE, status)) return;

  for (int c = 1; c <= LOAD_CASE_TABLE.NUM_LOAD_CASES; ++c)
    if (!run_load_case(loop, c)) return;
  UNIT_TABLE.close(ORIGIN_STIFFNESS_FILE);
  if (ENVELOPE_CONTROL.CASE_ENVELOPE_SWITCH > 0) write_envelopes(1, loop.two_d);

  for (int k = 1; k <= LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS; ++k)
    if (!run_load_combination(loop, k)) return;
  if (ENVELOPE_CONTROL.COMBO_ENVELOPE_SWITCH > 0) write_envelopes(2, loop.two_d);

  write_curves(py_curve_print_option, status);
}

}  // namespace torva
