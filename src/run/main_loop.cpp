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
#include "reports/curve_data.h"
#include "reports/envelopes.h"
#include "reports/result_tables.h"
#include "model/case_control.h"
#include "model/distributed_loads.h"
#include "model/files.h"
#include "run/finish_run.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "run/stages.h"
#include "model/state.h"
#include "soil/py_curve_table.h"
#include "stiffness/cap_stiffness_report.h"
#include "stiffness/equiv_stiffness_file.h"
#include "stiffness/estimation_passes.h"
#include "stiffness/force_disp_tables.h"
#include "stiffness/origin_stiffness.h"
#include "stiffness/point_estimation.h"
#include "torva/run_status.h"

namespace torva {

void LOAD_TYPE_NAME(int code, std::string& name) {
  static constexpr const char* kNames[] = {
      "Dead, DL",   "Live, LL",   "Seismic, EQ",   "Impact, IM", "Wind, WN",  "Water, WT",
      "Ice, IC",    "Soils, Hsl", "Roof Live, Lr", "Rain, Rn",   "Snow, Sn",  "Temperature, Tm",
  };
  name = (code >= 0 && code <= 11) ? kNames[code] : "Special, Sp";
  name.resize(32, ' ');
}

namespace {

using Units = std::initializer_list<int>;

void write_to(Units units, std::string_view fmt, std::initializer_list<ff::Item> items = {}) {
  for (int u : units) UNIT_TABLE.write(u, fmt, items);
}

// "- ANALYSIS FOR LOAD CASE   1/  2 STARTED" and two empty records.
void progress(const char* what, int i, int n, const char* when) {
  const ff::Formatted line = ff::format("(A,I3,'/',I3,A)", {what, i, n, when});
  WRITE_STATUS_MESSAGE({line.text, "", ""});
}

// Connects a work file of the loop, emptied; status 103 when it cannot be created.
bool open_work_file(int unit, int& status) {
  const std::string name = FILE_NAMES.of_unit(unit);
  if (UNIT_TABLE.open_write(unit, name)) return true;
  status = STATUS_FILE_NOT_CREATED;
  RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(unit)) + ": \"" + name +
                          "\" cannot be created: " + std::strerror(errno);
  return false;
}

// Everything one walk over the cases and combinations keeps between passes.
struct Loop {
  explicit Loop(int& run_status) : status(run_status) {}
  int& status;
  bool two_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 2;
  int ndof = two_d ? 3 : 6;
  CapVector origin_load;  // L: the load of the case or combination at the cap origin
  CapVector base_load;    // S: the base load of the pass (compact in 2-D)
  CapVector pass_load;    // P: the load handed to the group solution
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
  static void compact(CapVector& v) {
    v(3) = v(6);
    v(4) = v(5) = v(6) = 0.0;
  }

  // L, and the specified values of a case defined at a point (zero otherwise).
  void case_origin_load(int c) {
    CASE_LOAD_AT_ORIGIN(c, origin_load);
    if (LOAD_CASE_TABLE.POINT_CASE_FLAG(c) == 1) {
      BUILD_SPECIFIED_VALUES(c, origin_load, point_loads, point_displacements, point_coords, point_flags);
      if (two_d) {
        compact(point_displacements);
        point_flags(3) = point_flags(6);
        point_flags(4) = point_flags(5) = point_flags(6) = 0;
      }
    } else {
      point_loads.clear();
      point_displacements.clear();
      point_coords.clear();
      point_flags.clear();
    }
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

// The end of an analysis: progress lines, the timing block of its duration,
// and the timers of the next one set back.
void end_of_analysis(const char* what, const char* log_format, int i, int n) {
  progress(what, i, n, " FINISHED");
  UNIT_TABLE.write(RUNTIME_FILE, log_format, {i, n});
  UNIT_TABLE.flush(RUNTIME_FILE);
  RunTimers& t = RUN_TIMERS;
  const double elapsed = wall_clock() - t.TIME_TOTAL;
  t.TIME_START = elapsed - t.TIME_CASE_BASE;
  WRITE_TIMING_REPORT();
  t.TIME_CASE_BASE = elapsed;
  t.TIME_PARALLEL = t.TIME_SERIAL = t.TIME_PRINT = 0.0;
  if (MAIN_LOOP_HOOKS.after_analysis) MAIN_LOOP_HOOKS.after_analysis();
}

// The heading of the series of load cases or of combinations, and a fresh
// start of the envelopes.
void series_heading(const char* title_format, const char* bare_format, bool two_d) {
  UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, std::string("(//") + title_format + ")", {});
  write_to({RESULTS_FILE, SUMMARY_FILE}, std::string("(////") + title_format + ")");
  write_to({RESULTS_PLOT_FILE, SOLUTION_STATUS_FILE}, bare_format);
  ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
  if (two_d)
    RESET_ENVELOPES_2D();
  else
    RESET_ENVELOPES_3D();
}

void write_envelopes(int kind, bool two_d) {
  for (int extreme : {1, 2}) {
    if (two_d)
      WRITE_RESULTS_2D(kind, extreme);
    else
      WRITE_RESULTS_3D(kind, extreme);
  }
}

void skipped_analysis(const char* note) {
  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, note);
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "       ANALYSIS TO NOT RUN   ");
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "     9 ANALYSIS NOT PERFORMED");
}

constexpr const char* kTotalLoadLog = "(/5X,'ANALYSIS DUE TO TOTAL LOAD')";
constexpr const char* kTotalLoadStatus = "(6X,'ANALYSIS DUE TO TOTAL LOAD')";
constexpr const char* kTotalLoadReport = "(/5X,'* ANALYSIS DUE TO TOTAL LOAD *'/)";
constexpr const char* kIterationLog = "(/5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)";
constexpr const char* kIterationTrace = "(5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)";
constexpr const char* kIterationStatus = "(6X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)";

// The solution parameters of load case c into the current-analysis words.
void copy_case_parameters(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  CaseControl& w = CASE_CONTROL;
  w.CAP_TOLERANCE = t.CASE_CAP_TOL(c);
  w.PILE_TOLERANCE = t.CASE_PILE_TOL(c);
  w.LOAD_INCREMENT = t.CASE_LOAD_INCREMENT(c);
  w.MIN_LOAD_INCREMENT = t.CASE_MIN_INCREMENT(c);
  w.CAP_MAX_ITERATIONS = t.CASE_CAP_MAX_ITER(c);
  w.PILE_MAX_ITERATIONS = t.CASE_PILE_MAX_ITER(c);
  w.PRINT_OPTION = t.CASE_PRINT_OPTION(c);
  w.PRINT_EVERY_NODES = t.CASE_PRINT_EVERY(c);
  w.THREAD_LIMIT = t.CASE_THREADS(c);
  w.LOADING_TYPE = t.CASE_LOADING_TYPE(c);
  w.NO_OF_CYCLES = static_cast<double>(t.CASE_CYCLES(c));
  w.ALT_TOL_SWITCH = t.CASE_ALT_TOL_SWITCH(c);
  w.ALT_TOL_DEFLECTION = t.CASE_ALT_TOL_DEFLECTION(c);
  w.ALT_TOL_ROTATION = t.CASE_ALT_TOL_ROTATION(c);
  w.AXIAL_VARIATION_SWITCH = t.CASE_AXIAL_VARIATION(c);
  w.EI_PREVIOUS_ITERATION_SWITCH = t.CASE_PREVIOUS_EI(c);
  w.BENDING_RF = 1.0;
  w.SHEAR_RF = 1.0;
}

// The same for combination k, with its reduction factors.
void copy_combo_parameters(int k) {
  const LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  CaseControl& w = CASE_CONTROL;
  w.CAP_TOLERANCE = t.COMBO_CAP_TOL(k);
  w.PILE_TOLERANCE = t.COMBO_PILE_TOL(k);
  w.LOAD_INCREMENT = t.COMBO_LOAD_INCREMENT(k);
  w.MIN_LOAD_INCREMENT = t.COMBO_MIN_INCREMENT(k);
  w.CAP_MAX_ITERATIONS = t.COMBO_CAP_MAX_ITER(k);
  w.PILE_MAX_ITERATIONS = t.COMBO_PILE_MAX_ITER(k);
  w.PRINT_OPTION = t.COMBO_PRINT_OPTION(k);
  w.PRINT_EVERY_NODES = t.COMBO_PRINT_EVERY(k);
  w.THREAD_LIMIT = t.COMBO_THREADS(k);
  w.LOADING_TYPE = t.COMBO_LOADING_TYPE(k);
  w.NO_OF_CYCLES = static_cast<double>(t.COMBO_CYCLES(k));
  w.ALT_TOL_SWITCH = t.COMBO_ALT_TOL_SWITCH(k);
  w.ALT_TOL_DEFLECTION = t.COMBO_ALT_TOL_DEFLECTION(k);
  w.ALT_TOL_ROTATION = t.COMBO_ALT_TOL_ROTATION(k);
  w.AXIAL_VARIATION_SWITCH = t.COMBO_AXIAL_VARIATION(k);
  w.EI_PREVIOUS_ITERATION_SWITCH = t.COMBO_PREVIOUS_EI(k);
  w.BENDING_RF = t.COMBO_BENDING_RF(k);
  w.SHEAR_RF = t.COMBO_SHEAR_RF(k);
}

// The integer part of a level of the stiffness list.
int level_int(int i) { return static_cast<int>(STIFFNESS_PASS_STATE.STIFFNESS_LEVELS(i)); }

// One load case. False when the loop must end (the status says why).
bool run_load_case(Loop& loop, int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const int cases = t.NUM_LOAD_CASES;

  progress("- ANALYSIS FOR LOAD CASE ", c, cases, " STARTED");
  if (STOP_REQUESTED()) {
    loop.status = STATUS_STOPPED_BY_USER;
    loop.end_cases_early();
    return false;
  }
  CURRENT_ANALYSIS.CURRENT_CASE_INDEX = c;
  CURRENT_ANALYSIS.CURRENT_COMBO = 0;
  RUN_CONSTANTS.FLEX_CAP_CASE = 0;
  est.POINT_PASS_FLAG = 0;

  if (c == 1) series_heading("17X,'*****',5X,'LOAD CASES RESULTS ',5X,'*****'", "('LOAD CASES RESULTS ')", loop.two_d);

  std::string type_name;
  LOAD_TYPE_NAME(t.CASE_LOAD_TYPE(c), type_name);
  constexpr const char* kHeading = "(///5X,'LOAD CASE : ',I5/5X,'CASE NAME : ',A80)";
  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, kHeading, {c, t.CASE_NAME(c)});
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(5X,'LOAD TYPE : ',A32)", {type_name});
  UNIT_TABLE.flush(RUNTIME_FILE);
  write_to({RESULTS_PLOT_FILE, SOLUTION_STATUS_FILE}, "('LOAD CASE : ',I5)", {c});

  if (t.CASE_SKIP(c) == 1) {
    skipped_analysis("(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
    return true;
  }

  UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/5X,'LOAD CASE : ',I5)", {c});
  UNIT_TABLE.write(DEBUG_TRACE_FILE, "('LOAD CASE : ',I5)", {c});
  copy_case_parameters(c);

  // The passes of the case.
  const int mode = t.CASE_STIFFNESS_MODE(c);
  const int n = t.CASE_NUM_STIFFNESS(c);
  const int m = n > 12 ? n - 12 : n;
  RUN_CONSTANTS.FLEX_CAP_CASE = mode;
  pass.STIFFNESS_LEVEL_COUNT = n;
  if (mode >= 1) {
    for (int i = 1; i <= MAX_STIFFNESS_LEVELS; ++i)
      pass.STIFFNESS_LEVELS(i) = i <= n ? t.CASE_STIFFNESS_LIST(i, c) : 0.0;
  }
  const bool by_points = mode > 10;
  if (mode <= 0)
    pass.NUM_PASSES = 1;
  else if (!by_points)
    pass.NUM_PASSES = loop.ndof + 1;
  else
    pass.NUM_PASSES = m + 1;

  loop.case_origin_load(c);
  if (mode <= 0)
    BUILD_CASE_PILE_LOADS(c);
  else
    CLEAR_PILE_LOADS();
  loop.base_from_origin();

  if (pass.NUM_PASSES > 1 && !by_points) {
    write_to({RESULTS_FILE, SUMMARY_FILE}, "(//5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    write_to({RESULTS_PLOT_FILE, RUNTIME_FILE}, "(5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    UNIT_TABLE.flush(RUNTIME_FILE);
    // Each flexibility case starts its point results afresh: its report
    // reads the file from the start.
    if (!open_work_file(POINT_RESULTS_SCRATCH, loop.status)) {
      loop.end_cases_early();
      return false;
    }
  }

  const int method = by_points ? level_int(m + 1) : 0;
  const int axial_flag = (by_points && pass.STIFFNESS_LEVELS(m + 11) > 0.0) ? 1 : 0;
  if (by_points) UNIT_TABLE.write(STIFFNESS_DEBUG_FILE, "(5X,'LOAD CASE=',I5,5X,'NPOINTS=',I5)", {c, m});

  for (pass.PASS_DOF = 1; pass.PASS_DOF <= pass.NUM_PASSES; ++pass.PASS_DOF) {
    const int d = pass.PASS_DOF;
    const bool full_load = d == pass.NUM_PASSES;
    int iterations = 1;
    CASE_CONTROL.LINEAR_PILE_SWITCH = 0;

    // Prepare the pass by its kind.
    if (!by_points && full_load) {
      if (pass.NUM_PASSES > 1)
        WRITE_CAP_STIFFNESS(t.CASE_STIFFNESS_REPORT(c), t.CASE_STIFFNESS_ARG(c), n, loop.ndof, 6,
                            pass.STIFFNESS_LEVELS);
      pass.ESTIMATION_MODE = 0;
      loop.full_case_load(c);
      loop.base_from_origin();
      est.TARGET_HISTORY_COUNT = 0;
    } else if (!by_points) {
      CLEAR_PILE_LOADS();
      pass.ESTIMATION_MODE = 2;
      int skip = 0;
      START_ESTIMATION_DOF(2, d, GENERAL_OPTIONS.ANALYSIS_TYPE, n, loop.ndof, loop.base_load, skip);
      if (skip == 1) continue;
      if (!open_work_file(DOF_RESULTS_SCRATCH, loop.status)) {
        loop.end_cases_early();
        return false;
      }
      loop.dof_file_open = 1;
      iterations = n;
      est.TARGET_HISTORY_COUNT = 0;
    } else {
      pass.ESTIMATION_MODE = 0;
      loop.full_case_load(c);
      if (full_load) {
        est.POINT_PASS_FLAG = 0;
        loop.base_from_origin();
        UNIT_TABLE.write(RUNTIME_FILE, kTotalLoadLog, {});
        UNIT_TABLE.flush(RUNTIME_FILE);
        UNIT_TABLE.write(SOLUTION_STATUS_FILE, kTotalLoadStatus, {});
        write_to({RESULTS_FILE, SUMMARY_FILE}, kTotalLoadReport);
      } else {
        if (d == 1) {
          est.POINT_PASS_FLAG = 0;
          WRITE_ESTIMATION_HEADER(method, GENERAL_OPTIONS.ANALYSIS_TYPE);
        }
        est.POINT_PASS_FLAG = 1;
        if (method == 1) {
          iterations = level_int(m + 10);
          est.TARGET_TOLERANCE = pass.STIFFNESS_LEVELS(m + 9);
        } else {
          est.TARGET_TOLERANCE = 1.0;
        }
        if (d > 1) {
          est.TARGET_DISP_HISTORY(1) = est.FIRST_POINT_DISP;
          est.TARGET_FACTOR_HISTORY(1) = est.FIRST_POINT_FACTOR;
          est.TARGET_HISTORY_COUNT = 1;
        } else {
          est.TARGET_HISTORY_COUNT = 0;
        }
        // Every trial of a point stores one pair in the history: no more
        // trials than it has room for.
        const int room = MAX_TARGET_HISTORY - est.TARGET_HISTORY_COUNT;
        if (iterations > room) {
          UNIT_TABLE.write(RUNTIME_FILE,
                           "(/5X,'NOTE: THE TARGET-DEFLECTION ITERATIONS OF POINT ',I4,' ARE LIMITED TO ',I3,"
                           "' (',I5,' ASKED FOR)')",
                           {d, room, iterations});
          iterations = room;
        }
        est.TARGET_DOF = level_int(m + 2);
        if (loop.two_d && est.TARGET_DOF == 6) est.TARGET_DOF = 3;
        est.SINGLE_DOF_SCALING = method != 0 ? level_int(m + 12) : 0;
        const double f = pass.STIFFNESS_LEVELS(d);
        est.ESTIMATION_FACTOR = f;
        est.TARGET_DEFLECTION = est.TARGET_DOF >= 1 ? pass.STIFFNESS_LEVELS(m + 2 + est.TARGET_DOF) * f : 0.0;
        loop.base_from_origin();
        for (int k = 1; k <= loop.ndof; ++k) {
          if (est.SINGLE_DOF_SCALING == 0 || k == est.TARGET_DOF) loop.base_load(k) *= f;
        }
        UNIT_TABLE.write(RUNTIME_FILE, "(/5X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
                         {d, m, f});
        UNIT_TABLE.flush(RUNTIME_FILE);
        UNIT_TABLE.write(SOLUTION_STATUS_FILE,
                         "(6X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)", {d, m, f});
        UNIT_TABLE.write(RESULTS_FILE, "(/4X,'   N:',I5,'  FACTOR :',F10.4)", {d, f});
      }
    }

    // The solutions of the pass.
    for (pass.ESTIMATION_ITER = 1; pass.ESTIMATION_ITER <= iterations; ++pass.ESTIMATION_ITER) {
      const int i = pass.ESTIMATION_ITER;
      double factor_used = 0.0;
      if (pass.ESTIMATION_MODE == 2) {
        loop.pass_load.clear();
        loop.pass_load(d) = pass.STIFFNESS_LEVELS(i) * loop.base_load(d);
        UNIT_TABLE.write(RUNTIME_FILE, "(5X,'DOF : ',I5,' POINT : ',I5)", {d, i});
        UNIT_TABLE.flush(RUNTIME_FILE);
        UNIT_TABLE.write(SOLUTION_STATUS_FILE, "(6X,'DOF : ',I5,' POINT : ',I5)", {d, i});
      } else if (!by_points) {
        loop.pass_load = loop.base_load;
        if (d > 1) {
          UNIT_TABLE.write(RUNTIME_FILE, kTotalLoadLog, {});
          UNIT_TABLE.flush(RUNTIME_FILE);
          UNIT_TABLE.write(DEBUG_TRACE_FILE, "(5X,'ANALYSIS DUE TO TOTAL LOAD')", {});
          UNIT_TABLE.flush(DEBUG_TRACE_FILE);
          write_to({RESULTS_FILE, SUMMARY_FILE}, kTotalLoadReport);
        }
        UNIT_TABLE.write(SOLUTION_STATUS_FILE, kTotalLoadStatus, {});
      } else if (full_load) {
        loop.pass_load = loop.base_load;
      } else {
        if (method == 1) {
          est.ESTIMATION_FACTOR = 1.0;
          if (est.TARGET_HISTORY_COUNT == 1) {
            loop.pass_load = loop.base_load;
          } else {
            NEXT_TARGET_FACTOR();
            loop.pass_load = loop.base_load;
            for (int k = 1; k <= loop.ndof; ++k) {
              if (est.SINGLE_DOF_SCALING == 0 || k == est.TARGET_DOF) loop.pass_load(k) *= est.ESTIMATION_FACTOR;
            }
          }
          factor_used = est.ESTIMATION_FACTOR;
          UNIT_TABLE.write(RUNTIME_FILE, kIterationLog, {est.TARGET_HISTORY_COUNT, factor_used});
          const CapVector& p = loop.pass_load;
          UNIT_TABLE.write(RUNTIME_FILE, "(/5X,'LOAD : ',6E13.5)", {p(1), p(2), p(3), p(4), p(5), p(6)});
          UNIT_TABLE.flush(RUNTIME_FILE);
          UNIT_TABLE.write(DEBUG_TRACE_FILE, kIterationTrace, {est.TARGET_HISTORY_COUNT, factor_used});
          UNIT_TABLE.flush(DEBUG_TRACE_FILE);
        } else {
          loop.pass_load = loop.base_load;
          factor_used = est.ESTIMATION_FACTOR;
        }
        UNIT_TABLE.write(SOLUTION_STATUS_FILE, kIterationStatus, {est.TARGET_HISTORY_COUNT, factor_used});
        if (iterations < 2)
          est.TARGET_OUTCOME = method == 0 ? 3 : 0;
        else
          est.TARGET_OUTCOME = i < iterations ? 2 : 1;
      }

      // Solve, with the equivalent-stiffness file rewritten by the solution.
      if (!open_work_file(EQUIV_STIFFNESS_FILE, loop.status)) {
        loop.end_cases_early();
        return false;
      }
      UNIT_TABLE.write(EQUIV_STIFFNESS_FILE, "('LOAD CASE : ',I5)", {c});
      loop.solve(0);
      UNIT_TABLE.close(EQUIV_STIFFNESS_FILE);
      if (loop.status != 0) {
        loop.end_cases_early();
        return false;
      }
      if (by_points && est.POINT_PASS_FLAG == 1) {
        if (est.TARGET_OUTCOME < 1) break;
        if (est.TARGET_HISTORY_COUNT == 0) {
          est.FIRST_POINT_DISP = est.TARGET_COMPUTED_DEFLECTION;
          est.FIRST_POINT_FACTOR = factor_used;
        }
        if (est.TARGET_HISTORY_COUNT < MAX_TARGET_HISTORY) {
          ++est.TARGET_HISTORY_COUNT;
          est.TARGET_DISP_HISTORY(est.TARGET_HISTORY_COUNT) = est.TARGET_COMPUTED_DEFLECTION;
          est.TARGET_FACTOR_HISTORY(est.TARGET_HISTORY_COUNT) = est.ESTIMATION_FACTOR;
        }
      }
    }

    WRITE_FORCE_DISP_TABLES(pass.ESTIMATION_MODE, d, iterations, GENERAL_OPTIONS.ANALYSIS_TYPE, loop.ndof,
                            loop.dof_file_open);
    if (by_points && est.POINT_PASS_FLAG == 1) {
      if (est.TARGET_OUTCOME < 0) {
        UNIT_TABLE.write(RESULTS_PLOT_FILE, "(4X,'   -1','   N:',I5,'  FACTOR :',F10.4)",
                         {d, pass.STIFFNESS_LEVELS(d)});
      } else {
        std::string why;
        if (!UNIT_TABLE.open_read(EQUIV_STIFFNESS_FILE, FILE_NAMES.of_unit(EQUIV_STIFFNESS_FILE), &why)) {
          loop.status = STATUS_FILE_NOT_CREATED;
          RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(EQUIV_STIFFNESS_FILE)) +
                                  ": the equivalent-stiffness file cannot be read back: " + why;
          loop.end_cases_early();
          return false;
        }
        READ_EQV_STIFFNESS();
        UNIT_TABLE.close(EQUIV_STIFFNESS_FILE);
        UNIT_TABLE.write(STIFFNESS_DEBUG_FILE, "(5X,'POINT=',I5)", {d});
        COMPUTE_EQV_STIFFNESS(loop.status, axial_flag, m, loop.work_1, loop.work_2, loop.result_1, loop.result_2,
                              loop.stiffness);
        if (MAIN_LOOP_HOOKS.after_equivalent_stiffness) MAIN_LOOP_HOOKS.after_equivalent_stiffness(loop.status);
        // A stiffness that could not be formed ends the run with its code.
        if (loop.status != 0) {
          loop.end_cases_early();
          return false;
        }
      }
    }
  }

  end_of_analysis("- ANALYSIS FOR LOAD CASE ", "(5X,'ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED'/)", c, cases);
  if (CHECK_FILE_WRITES(loop.status) || STOP_REQUESTED()) {
    if (loop.status == 0) loop.status = STATUS_STOPPED_BY_USER;
    loop.end_cases_early();
    return false;
  }
  return true;
}

// One load combination. False when the loop must end.
bool run_load_combination(Loop& loop, int k) {
  const LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  const int combos = t.NUM_LOAD_COMBOS;

  progress("- ANALYSIS FOR LOAD COMB. ", k, combos, " STARTED");
  if (STOP_REQUESTED()) {
    loop.status = STATUS_STOPPED_BY_USER;
    loop.close_dof_file();
    return false;
  }
  CURRENT_ANALYSIS.CURRENT_CASE_INDEX = k;
  CURRENT_ANALYSIS.CURRENT_COMBO = k;
  RUN_CONSTANTS.FLEX_CAP_CASE = 0;
  STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG = 0;

  if (k == 1) {
    series_heading("17X,'*****',5X,'LOAD COMBINATIONS RESULTS ',5X,'*****'", "('LOAD COMBINATIONS RESULTS ')",
                   loop.two_d);
  }

  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, "(///5X,'LOAD COMB. : ',I5/5X,'COMB. NAME : ',A80)",
           {k, t.COMBO_NAME(k)});
  UNIT_TABLE.flush(RUNTIME_FILE);
  write_to({RESULTS_PLOT_FILE, SOLUTION_STATUS_FILE}, "('LOAD COMB. : ',I5)", {k});

  if (t.COMBO_SKIP(k) == 1) {
    skipped_analysis("(5X,'NOTE: LOAD COMB WILL NOT BE ANALYZED')");
    return true;
  }

  UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/5X,'LOAD COMB : ',I5)", {k});
  copy_combo_parameters(k);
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
  loop.point_loads.clear();
  loop.point_displacements.clear();
  loop.point_coords.clear();
  loop.point_flags.clear();
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, kTotalLoadStatus, {});
  loop.solve(1);
  if (loop.status != 0) {
    loop.close_dof_file();
    return false;
  }

  end_of_analysis("- ANALYSIS FOR LOAD COMB. ", "(5X,'ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED'/)", k,
                  combos);
  if (CHECK_FILE_WRITES(loop.status) || STOP_REQUESTED()) {
    if (loop.status == 0) loop.status = STATUS_STOPPED_BY_USER;
    loop.close_dof_file();
    return false;
  }
  return true;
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
    const int groups = PILE_GROUP_TABLE.NPILES;
    if (o.CURVE_DATA_UNFORMATTED == 0)
      UNIT_TABLE.write(CURVE_DATA_FILE, "(3I10)", {groups, o.ANALYSIS_TYPE, o.UNITS_SYSTEM});
    else
      UNIT_TABLE.write_unformatted(CURVE_DATA_FILE, {groups, o.ANALYSIS_TYPE, o.UNITS_SYSTEM});
    rc.PY_PLOT_FLAG = 1;
    for (int g = 1; g <= groups; ++g) {
      rc.PY_CURVE_STAGE = 1;
      WRITE_PILE_GEOMETRY(g, status);
      WRITE_PILE_PY_CURVES(g, status);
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
