#include "run/finish_run.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/line_writers.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

constexpr const char* kTimeLabel = "     Execution Time    :";
constexpr const char* kProcessorsLabel = "     Number Processors :";
constexpr const char* kStopMessage = "     *** ANALYSIS STOPPED BY USER ***";

// Truncation toward zero of a non-negative time value, kept within range so a
// value too large for its field prints as asterisks instead of wrapping.
long long whole(double v) {
  if (!(v > 0.0)) return 0;
  if (v > 9.0e15) return 9000000000000000LL;
  return static_cast<long long>(v);
}

// The execution-time line of a duration t in seconds.
void write_time_line(double t) {
  if (t < 1.0) {
    UNIT_TABLE.write(RUNTIME_FILE, "(A24,I5,A3)", {kTimeLabel, whole(t * 1000.0), " ms"});
    return;
  }
  long long s = whole(t);
  const long long ms = whole((t - static_cast<double>(s)) * 1000.0);
  if (t < 60.0) {
    UNIT_TABLE.write(RUNTIME_FILE, "(A24,I5,A4,I5,A3)", {kTimeLabel, s, " sec", ms, " ms"});
    return;
  }
  long long m = s / 60;
  s -= 60 * m;
  if (t < 3600.0) {
    UNIT_TABLE.write(RUNTIME_FILE, "(A24,I5,A4,I5,A4,I5,A3)", {kTimeLabel, m, " min", s, " sec", ms, " ms"});
    return;
  }
  const long long h = m / 60;
  m -= 60 * h;
  UNIT_TABLE.write(RUNTIME_FILE, "(A24,I8,A3,I5,A4,I5,A4,I5,A3)",
                   {kTimeLabel, h, " hr", m, " min", s, " sec", ms, " ms"});
}

void write_status_message(int status) {
  UNIT_TABLE.write_list(RUNTIME_FILE, {"    "});
  if (const RunStatusMessage* m = find_run_status_message(status)) {
    for (const char* line : m->lines)
      if (line != nullptr) UNIT_TABLE.write_list(RUNTIME_FILE, {line});
  } else {
    UNIT_TABLE.write_list(RUNTIME_FILE, {"    * ERROR IN ANALYSIS *"});
    UNIT_TABLE.write_list(RUNTIME_FILE, {"    ", status, ", UNKNOWN CODE"});
  }
  if (!RUN_ERROR_DETAIL.text.empty()) UNIT_TABLE.write_list(RUNTIME_FILE, {"    " + RUN_ERROR_DETAIL.text});
}

// Appends the load-case and combination summary collected in the work file to
// the summary file: every line whole, trailing blanks removed.
void copy_case_summary() {
  const std::string scratch = UNIT_TABLE.path(CASE_SUMMARY_SCRATCH);
  UNIT_TABLE.close(CASE_SUMMARY_SCRATCH);
  // After a failed write the summary is not completed: its writes are skipped,
  // and the work file itself may be the file that was cut.
  if (!UNIT_TABLE.is_write(SUMMARY_FILE) || UNIT_TABLE.write_failed()) return;
  for (int i = 0; i < 4; ++i) UNIT_TABLE.write_record(SUMMARY_FILE, "");
  UNIT_TABLE.write(SUMMARY_FILE, "(17X,'*****',5X,'SUMMARY FOR LOAD CASES AND COMBINATIONS ',5X,'*****')", {});
  if (scratch.empty()) return;
  std::ifstream in(scratch, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t last = line.find_last_not_of(' ');
    std::size_t length = (last == std::string::npos) ? 1 : last + 1;
    if (line.size() < length) line.resize(length, ' ');
    WRITE_TEXT_RAW(SUMMARY_FILE, std::string_view(line).substr(0, length));
    END_REPORT_LINE(SUMMARY_FILE);
  }
}

}  // namespace

void WRITE_EXECUTION_TIME() {
  write_time_line(RUN_TIMERS.TIME_TOTAL);
  UNIT_TABLE.write(RUNTIME_FILE, "(A24,I3,A1,I2)",
                   {kProcessorsLabel, RUN_CONTROL.THREADS_USED_MAX, "/", RUN_CONTROL.PROCESSOR_COUNT});
}

void WRITE_TIMING_REPORT() {
  const double t = RUN_TIMERS.TIME_START;
  write_time_line(t);
  UNIT_TABLE.write(RUNTIME_FILE, "(A24,I3,A1,I2)",
                   {kProcessorsLabel, RUN_CONTROL.THREADS_USED, "/", RUN_CONTROL.PROCESSOR_COUNT});
  RUN_TIMERS.TIME_SERIAL = t - RUN_TIMERS.TIME_PARALLEL - RUN_TIMERS.TIME_PRINT;
  UNIT_TABLE.write(RUNTIME_FILE, "(A24,F10.3,A4)", {"     Serial processing :", RUN_TIMERS.TIME_SERIAL, " sec"});
  UNIT_TABLE.write(RUNTIME_FILE, "(A24,F10.3,A4)", {"     Paral. processing :", RUN_TIMERS.TIME_PARALLEL, " sec"});
  UNIT_TABLE.write(RUNTIME_FILE, "(A24,F10.3,A4)", {"     Print. processing :", RUN_TIMERS.TIME_PRINT, " sec"});
}

namespace {

// The solution-status file, which a host reads for the outcome of each
// analysis, must not say "ANALYSIS COMPLETED" over reports that are cut. After
// a report or work file could not be written (106), no analysis of the run has
// its reports whole; after any other failure inside an analysis, that
// analysis's reports are cut. Their completion lines (1 and 10, and an
// envelope's "CALCULATED AND PRINTED") are rewritten as the status's line:
// those of every analysis for 106 (`heading` empty), those below `heading` up
// to the next analysis otherwise. Not when that file is the one that failed.
void take_back_completions(int status, const std::string& heading) {
  const UnitTable::WriteFailure failure = UNIT_TABLE.write_failure();
  if (failure.unit == SOLUTION_STATUS_FILE) return;
  const std::string path = FILE_NAMES.of_unit(SOLUTION_STATUS_FILE);
  if (!UNIT_TABLE.open_read(SOLUTION_STATUS_FILE, path)) return;
  std::vector<std::string> lines;
  for (RecordReader* in = UNIT_TABLE.reader(SOLUTION_STATUS_FILE);;) {
    std::string_view line;
    if (in == nullptr || !in->read_view(line)) break;
    lines.emplace_back(line);
  }
  UNIT_TABLE.close(SOLUTION_STATUS_FILE);
  const RunStatusMessage* message = find_run_status_message(status);
  std::string why = message != nullptr && message->lines[1] != nullptr ? message->lines[1] : "THE RUN ENDED";
  why.erase(0, why.find_first_not_of(' '));
  char code[16];
  std::snprintf(code, sizeof code, "%5d", status);
  const std::string taken_back = std::string(code) + " REPORTS NOT ALL WRITTEN: " + why;
  if (!UNIT_TABLE.open_write(SOLUTION_STATUS_FILE, path)) return;
  bool within = heading.empty();
  for (const std::string& line : lines) {
    if (!heading.empty() && (line.rfind("LOAD CASE : ", 0) == 0 || line.rfind("LOAD COMB. : ", 0) == 0))
      within = line == heading;
    const bool completed = line == "    1 ANALYSIS COMPLETED" || line == "    10 ANALYSIS COMPLETED" ||
                           line == "    1 CALCULATED AND PRINTED";
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, within && completed ? taken_back : line);
  }
  UNIT_TABLE.close(SOLUTION_STATUS_FILE);
}

}  // namespace

void FINISH_RUN(int& status) {
  CHECK_FILE_WRITES(status);

  if (status == STATUS_STOPPED_BY_USER) {
    for (int unit : {RESULTS_FILE, SUMMARY_FILE}) {
      UNIT_TABLE.write_list(unit, {"     "});
      UNIT_TABLE.write_list(unit, {kStopMessage});
    }
  }

  copy_case_summary();

  // Every other unit is closed first, with the records its stream still
  // holds: a failure to write them is known before the run-time log says how
  // the run ended, so the log never says "ANALYSIS COMPLETED" over a cut report.
  for (int unit = 1; unit <= UnitTable::kMaxUnit; ++unit)
    if (unit != RUNTIME_FILE) UNIT_TABLE.close(unit);
  CHECK_FILE_WRITES(status);

  // After a failed write the log (unless it is the file that failed) takes
  // the message that says so.
  UNIT_TABLE.resume_writes();
  if (status == STATUS_FILE_NOT_WRITTEN)
    take_back_completions(status, {});
  else if (status != 0 && !RUN_ERROR_DETAIL.analysis_under_way.empty())
    take_back_completions(status, RUN_ERROR_DETAIL.analysis_under_way);
  const bool log_open = UNIT_TABLE.is_write(RUNTIME_FILE);
  write_status_message(status);
  UNIT_TABLE.flush(RUNTIME_FILE);
  WRITE_EXECUTION_TIME();
  UNIT_TABLE.close(RUNTIME_FILE);
  CHECK_FILE_WRITES(status);

  // A run that ends with a detail (a failed write, a file that cannot be
  // created) says it on the standard error of the process too when the log
  // could not carry it: the host shows that stream.
  const RunStatusMessage* message = find_run_status_message(status);
  if (status != 0 && !RUN_ERROR_DETAIL.text.empty() && (!log_open || UNIT_TABLE.unit_failed(RUNTIME_FILE))) {
    std::string what = message != nullptr && message->lines[1] != nullptr ? message->lines[1] : "RUN ENDED";
    what.erase(0, what.find_first_not_of(' '));
    std::fprintf(stderr, "TORVA: %s: %s\n", what.c_str(), RUN_ERROR_DETAIL.text.c_str());
    std::fflush(stderr);
  }

  // Every unit of the run is closed, including work files a failed stage left open.
  UNIT_TABLE.close_all();
}

}  // namespace torva
