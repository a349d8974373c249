// The end-of-run report: status messages, execution time, the timing block of
// an analysis, the stop lines and the copy of the load-case summary.
#include <gtest/gtest.h>
#include <omp.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/unit_table.h"
#include "group/pile_reactions.h"
#include "model/files.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "run/driver.h"
#include "run/finish_run.h"
#include "support/test_support.h"
#include "torva/torva.h"

namespace torva {
namespace {

using torva_test::read_lines;
using torva_test::ScratchDir;

// A whole run on a trivial input whose wall clock advances by `seconds`
// between the first readings and the last one.
int run_with_duration(double seconds) {
  torva_test::write_names_file();
  torva_test::write_file("run.inp", torva_test::fixture_text("input/small-2d.inp"));
  int reading = 0;
  set_wall_clock_source([&reading, seconds] { return ++reading <= 2 ? 0.0 : seconds; });
  int status = itorva_entry(TORVA_REQUEST_CODE);
  set_wall_clock_source({});
  return status;
}

std::vector<std::string> runtime_log() { return read_lines(torva_test::names_file_name(10)); }

TEST(ExecutionTime, EachFormByDuration) {
  struct Case {
    double seconds;
    const char* line;
  };
  const Case cases[] = {
      {0.25, "     Execution Time    :  250 ms"},
      {0.0, "     Execution Time    :    0 ms"},
      {1.0, "     Execution Time    :    1 sec    0 ms"},
      {59.5, "     Execution Time    :   59 sec  500 ms"},
      {75.5, "     Execution Time    :    1 min   15 sec  500 ms"},
      {3725.25, "     Execution Time    :       1 hr    2 min    5 sec  250 ms"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ASSERT_EQ(run_with_duration(c.seconds), 0);
    std::vector<std::string> log = runtime_log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], c.line) << c.seconds;
    char processors[64];
    // The two pile groups of the input run on the team of the thread-count rule.
    const int team = thread_count_rule(0, omp_get_num_procs(), 2, 0);
    std::snprintf(processors, sizeof processors, "     Number Processors : %2d/%2d", team, RUN_CONTROL.PROCESSOR_COUNT);
    EXPECT_EQ(log.back(), processors);
  }
}

TEST(ExecutionTime, CompletedRunEndsWithTheCompletionMessage) {
  ScratchDir dir;
  ASSERT_EQ(run_with_duration(0.25), 0);
  std::vector<std::string> log = runtime_log();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[log.size() - 4], "     ");
  EXPECT_EQ(log[log.size() - 3], "     ANALYSIS COMPLETED");
}

TEST(TimingReport, SerialTimeIsTheRestOfTheAnalysis) {
  ScratchDir dir;
  ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "log.txt"));
  RUN_TIMERS.clear();
  RUN_TIMERS.TIME_START = 2.5;
  RUN_TIMERS.TIME_PARALLEL = 1.25;
  RUN_TIMERS.TIME_PRINT = 0.25;
  RUN_CONTROL.THREADS_USED = 3;
  RUN_CONTROL.PROCESSOR_COUNT = 8;
  WRITE_TIMING_REPORT();
  UNIT_TABLE.close_all();
  EXPECT_EQ(read_lines("log.txt"), (std::vector<std::string>{
                                       "     Execution Time    :    2 sec  500 ms",
                                       "     Number Processors :  3/ 8",
                                       "     Serial processing :     1.000 sec",
                                       "     Paral. processing :     1.250 sec",
                                       "     Print. processing :     0.250 sec",
                                   }));
  EXPECT_DOUBLE_EQ(RUN_TIMERS.TIME_SERIAL, 1.0);
}

// The message block of every status, as the run-time log shows it: each line
// is a list-directed record, so one more leading blank than the message text.
TEST(RunStatusMessages, EveryCodeOfTheTable) {
  const std::string err = "     * ERROR IN ANALYSIS *";
  const std::string beyond = "     CURRENT DEPTH IS BEYOND THE EXTENT";
  const std::string below = "     PILE LENGTH EXTENDS BELOW THE BOTTOM";
  struct Case {
    int code;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {0, {"     ANALYSIS COMPLETED"}},
      {3, {err, below, "     OF THE DEEPEST LAYER, NODE"}},
      {4, {"      *** ANALYSIS STOPPED BY USER ***"}},
      {13, {err, below, "     OF THE DEEPEST LAYER, NODE2D"}},
      {21, {err, "     WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"}},
      {22, {err, beyond, "     OF INPUT CURVE FOR UNIT WEIGHT"}},
      {23, {err, beyond, "     OF INPUT CURVE FOR COHESION"}},
      {24, {err, beyond, "     OF INPUT CURVE FOR FRICTION ANGLE"}},
      {25, {err, beyond, "     OF INPUT CURVE FOR SIDE FRICTION"}},
      {26, {err, beyond, "     OF INPUT CURVE FOR TIP RESISTANCE"}},
      {27, {err, beyond, "     OF INPUT CURVE FOR FRICTION ANGLE"}},
      {28, {err, "     SILT, THE FRICTION ANGLE IS ZERO"}},
      {29, {err, "     SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
      {30, {err, "     SAND, THE FRICTION ANGLE IS ZERO"}},
      {32, {err, "      LS CURVE, E50 VALUE IS ZERO"}},
      {33, {err, "       LS CURVE, COHESION VALUE IS ZERO"}},
      {34, {err, "      TORQUE CURVE, E50 VALUE IS ZERO"}},
      {35, {err, "      TORQUE CURVE, COHESION VALUE IS ZERO"}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    CLEAR_RUN_TABLES();
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "log.txt"));
    int status = c.code;
    FINISH_RUN(status);
    std::vector<std::string> log = read_lines("log.txt");
    ASSERT_EQ(log.size(), c.lines.size() + 3) << c.code;
    EXPECT_EQ(log[0], "     ") << c.code;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(log[i + 1], c.lines[i]) << c.code;
  }
}

TEST(RunStatusMessages, UnknownCodeNamesTheCode) {
  for (int code : {99, 2, -5}) {
    ScratchDir dir;
    CLEAR_RUN_TABLES();
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "log.txt"));
    int status = code;
    FINISH_RUN(status);
    std::vector<std::string> log = read_lines("log.txt");
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], "     * ERROR IN ANALYSIS *");
    // One leading blank and the four-blank text, then the code and the text
    // (the spacing around a number in a list-directed record is free).
    const std::string& line = log[2];
    EXPECT_EQ(line.rfind("     ", 0), 0u) << line;
    const std::string tail = ", UNKNOWN CODE";
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    std::istringstream words(line.substr(0, line.size() - tail.size()));
    int printed = 0;
    std::string rest;
    EXPECT_TRUE(words >> printed) << line;
    EXPECT_EQ(printed, code) << line;
    EXPECT_FALSE(words >> rest) << line;
  }
}

TEST(FinishRun, StopLinesGoToResultsAndSummaryBeforeTheCaseSummary) {
  ScratchDir dir;
  CLEAR_RUN_TABLES();
  ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
  ASSERT_TRUE(UNIT_TABLE.open_write(SUMMARY_FILE, "summary.txt"));
  ASSERT_TRUE(UNIT_TABLE.open_write(CASE_SUMMARY_SCRATCH, "cases.txt"));
  UNIT_TABLE.write_record(CASE_SUMMARY_SCRATCH, " LOAD CASE 1");
  int status = 4;
  FINISH_RUN(status);
  EXPECT_EQ(read_lines("results.txt"), (std::vector<std::string>{"      ", "      *** ANALYSIS STOPPED BY USER ***"}));
  EXPECT_EQ(read_lines("summary.txt"),
            (std::vector<std::string>{"      ", "      *** ANALYSIS STOPPED BY USER ***", "", "", "", "",
                                      "                 *****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****",
                                      " LOAD CASE 1 "}));
}

// Each summary record becomes one line: trailing blanks removed (an all-blank
// record keeps one blank), the line ended by the report line end's blank, and
// a record wider than 120 characters copied whole.
TEST(FinishRun, CaseSummaryCopiesWholeLinesWithoutTrailingBlanks) {
  ScratchDir dir;
  CLEAR_RUN_TABLES();
  ASSERT_TRUE(UNIT_TABLE.open_write(SUMMARY_FILE, "summary.txt"));
  ASSERT_TRUE(UNIT_TABLE.open_write(CASE_SUMMARY_SCRATCH, "cases.txt"));
  const std::string wide = std::string(130, 'x') + "END";
  const std::string text37 = std::string(36, '-') + "|";
  UNIT_TABLE.write_record(CASE_SUMMARY_SCRATCH, std::string(120, ' '));
  UNIT_TABLE.write_record(CASE_SUMMARY_SCRATCH, text37 + std::string(50, ' '));
  UNIT_TABLE.write_record(CASE_SUMMARY_SCRATCH, wide);
  UNIT_TABLE.write_record(CASE_SUMMARY_SCRATCH, "");
  int status = 0;
  FINISH_RUN(status);
  std::vector<std::string> lines = read_lines("summary.txt");
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "  ");
  EXPECT_EQ(lines[6], text37 + " ");
  EXPECT_EQ(lines[7], wide + " ");
  EXPECT_EQ(lines[8], "  ");
}

// A report whose stream cannot hand its records over (/dev/full, as a full
// disk) makes the status 106 whatever it was, the log says so with the file
// and the reason, and keeps the code it replaced when that was an error; the
// failure is only met when the end-of-run report closes the file, before the
// log's message is written. A stop request does not hide the failure.
TEST(FinishRun, AReportThatCannotBeWrittenBecomesTheStatus) {
  struct Case {
    int status;
    const char* detail;
    const char* replaced;
  };
  const Case cases[] = {
      {0, "", ""},
      {4, "", ""},
      {110, "run.inp, line 3, item 2: bad", " (the run had ended with status 110: run.inp, line 3, item 2: bad)"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    CLEAR_RUN_TABLES();
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "log.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "/dev/full"));
    UNIT_TABLE.write_record(RESULTS_FILE, "a record the stream still holds");
    RUN_ERROR_DETAIL.text = c.detail;
    int status = c.status;
    FINISH_RUN(status);
    EXPECT_EQ(status, 106) << c.status;
    const std::vector<std::string> log = read_lines("log.txt");
    ASSERT_GE(log.size(), 6u) << c.status;
    EXPECT_EQ(log[1], "     * ERROR IN ANALYSIS *") << c.status;
    EXPECT_EQ(log[2], "     A REPORT OR WORK FILE CANNOT BE WRITTEN") << c.status;
    EXPECT_EQ(
        log[3],
        std::string("     Names.dat, record 7: \"/dev/full\" cannot be written: No space left on device") + c.replaced)
        << c.status;
    EXPECT_EQ(log[4].rfind("     Execution Time", 0), 0u) << c.status;
  }
}

// After a failed write the solution-status file claims no completion: the
// completion lines of the analyses (1 and 10) and an envelope's "CALCULATED
// AND PRINTED" become line 106; every other line is kept as it was.
TEST(FinishRun, AFailedWriteTakesBackEveryCompletionOfTheSolutionStatusFile) {
  ScratchDir dir;
  CLEAR_RUN_TABLES();
  FILE_NAMES.record(names_record_of_unit(SOLUTION_STATUS_FILE)) = "status.txt";
  ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "log.txt"));
  ASSERT_TRUE(UNIT_TABLE.open_write(SOLUTION_STATUS_FILE, "status.txt"));
  const std::vector<std::string> written = {
      "LOAD CASES RESULTS ",        "LOAD CASE :     1",        "    1 ANALYSIS COMPLETED",
      "LOAD CASE :     2",          "    10 ANALYSIS COMPLETED", "    2 SOLUTION AT  50.00 % OF THE TOTAL LOAD",
      "ENVELOPE OF THE LOAD CASES", "    1 CALCULATED AND PRINTED"};
  for (const std::string& line : written) UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, line);
  ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "/dev/full"));
  UNIT_TABLE.write_record(RESULTS_FILE, "a record the stream still holds");
  int status = 0;
  FINISH_RUN(status);
  EXPECT_EQ(status, 106);
  const std::string taken_back = "  106 REPORTS NOT ALL WRITTEN: A REPORT OR WORK FILE CANNOT BE WRITTEN";
  std::vector<std::string> expected = written;
  for (std::size_t k : {2u, 4u, 7u}) expected[k] = taken_back;
  EXPECT_EQ(read_lines("status.txt"), expected);
}

// A run that ends inside an analysis takes back the completion lines of that
// analysis alone: those below its heading up to the next case or combination
// heading. The analyses before and after it keep theirs.
TEST(FinishRun, AnEndInsideAnAnalysisTakesBackOnlyItsCompletions) {
  const std::vector<std::string> written = {
      "LOAD CASES RESULTS ", "LOAD CASE :     1",          "    1 ANALYSIS COMPLETED",     "LOAD CASE :     2",
      "    1 ANALYSIS COMPLETED", "ENVELOPE OF THE LOAD CASES", "    1 CALCULATED AND PRINTED", "LOAD COMBINATIONS RESULTS ",
      "LOAD COMB. :     1",  "    10 ANALYSIS COMPLETED",   "LOAD COMB. :     2",          "    1 ANALYSIS COMPLETED"};
  struct Case {
    const char* under_way;
    std::vector<std::size_t> taken_back;  // the lines that become the status's line
  };
  const Case cases[] = {
      {"LOAD CASE :     2", {4, 6}},  // the envelope after the case is written inside its end
      {"LOAD COMB. :     1", {9}},
      {"LOAD COMB. :     2", {11}},
      {"", {}},  // no analysis under way: nothing taken back
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    CLEAR_RUN_TABLES();
    FILE_NAMES.record(names_record_of_unit(SOLUTION_STATUS_FILE)) = "status.txt";
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "log.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(SOLUTION_STATUS_FILE, "status.txt"));
    for (const std::string& line : written) UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, line);
    RUN_ERROR_DETAIL.analysis_under_way = c.under_way;
    int status = 103;
    FINISH_RUN(status);
    EXPECT_EQ(status, 103) << c.under_way;
    std::vector<std::string> expected = written;
    for (std::size_t k : c.taken_back)
      expected[k] = "  103 REPORTS NOT ALL WRITTEN: A FILE NAMED IN Names.dat CANNOT BE CREATED";
    EXPECT_EQ(read_lines("status.txt"), expected) << c.under_way;
  }
}

// When the run-time log is the file that cannot be written, the message and
// its detail go to the standard error of the process.
TEST(FinishRun, ALogThatCannotBeWrittenSendsTheMessageToStandardError) {
  ScratchDir dir;
  CLEAR_RUN_TABLES();
  ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, "/dev/full"));
  int status = 0;
  testing::internal::CaptureStderr();
  FINISH_RUN(status);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 106);
  EXPECT_EQ(err,
            "TORVA: A REPORT OR WORK FILE CANNOT BE WRITTEN: Names.dat, record 10: \"/dev/full\" cannot be written: "
            "No space left on device\n");
}

}  // namespace
}  // namespace torva
