// Run-level state words: the wall-clock timers, the thread counts of the timing
// report, and the few mode words the driver sets before the main loop.
#pragma once

#include <string>

namespace torva {

// Seconds of wall-clock time.
struct RunTimers {
  double TIME_START = 0.0;      // first reading of the run; later the duration of the analysis just finished
  double TIME_TOTAL = 0.0;      // second reading of the run; at the end the elapsed time of the whole run
  double TIME_CASE_BASE = 0.0;  // elapsed time of the run at the start of the current analysis
  double TIME_PARALLEL = 0.0;   // time of the current analysis in parallel pile evaluations
  double TIME_SERIAL = 0.0;     // ... in serial work
  double TIME_PRINT = 0.0;      // ... in printing
  void clear() { *this = RunTimers{}; }
};
inline RunTimers RUN_TIMERS;

struct RunControl {
  int PROCESSOR_COUNT = 1;   // the OpenMP runtime's maximum thread count, read once per run
  int THREADS_USED = 1;      // largest team size used in the current analysis
  int THREADS_USED_MAX = 1;  // largest team size used in the run
  int PY_CURVE_STAGE = 0;    // after input: the print option of generated p-y curves; then the p-y stage switch
  int PY_PRINT_FLAG = 0;     // p-y models: 1 in print (and plot) mode
  int PY_PLOT_FLAG = 0;      // p-y models: 1 in plot mode (curve data file)
  int PASS_KIND = 0;         // 0 iterating, 1 final result pass, 2 final pass of a stiffness estimation
  int METHOD = 2;            // solution method word of the group solution
  int CAP_TRANSFORM_SWITCH = 1;
  void clear() { *this = RunControl{}; }
};
inline RunControl RUN_CONTROL;

// What a failed stage knows beyond its status code: which file, record or item
// was wrong. The end-of-run report writes it after the code's message lines.
struct RunErrorDetail {
  std::string text;
  // The solution-status heading of the analysis under way ("LOAD CASE :     2"),
  // empty between analyses: a run that ends with a failure inside it has not
  // written all its reports, whatever completion line its solution wrote.
  std::string analysis_under_way;
  void clear() {
    text.clear();
    analysis_under_way.clear();
  }
};
inline RunErrorDetail RUN_ERROR_DETAIL;

}  // namespace torva
