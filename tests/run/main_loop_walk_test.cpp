// The main loop over load cases and combinations, through whole runs on small
// inputs: the order of the analyses and their report lines, a skipped case,
// the timing block of every analysis, stop requests, the passes of the two
// kinds of stiffness estimation (the loads handed to the group solution and
// the target-deflection protocol), failures that end the run, the input
// checks of the estimation parameters and the curve headings at the end.
//
// The group solution is replaced by a stand-in that computes nothing; for a
// point of a stiffness estimation it writes what an accepted solution leaves
// in the equivalent-stiffness file (a zero tangent and zero springs), so that
// the estimation routines after it run as they do after a real solution. The
// loop's test hooks stand in for the solution where a test needs its effect
// (a status, a computed deflection, an outcome).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "group/estimation_outputs.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/state.h"
#include "reports/equiv_stiffness_file.h"
#include "run/driver.h"
#include "run/main_loop.h"
#include "run/pile_test_input.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "torva/torva.h"

namespace torva {
namespace {

using pile_test::replace_line;
using torva_test::names_file_name;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;

// Records of "Names.dat" of the files the tests read.
constexpr int kResults = 7, kSummary = 8, kEcho = 6, kRuntime = 10, kSolutionStatus = 11, kResultsPlot = 12,
              kStatus = 13, kStop = 18, kDebugTrace = 22, kCurveData = 24, kStiffnessDebug = 25;

std::vector<std::string> lines_of(int record) { return read_lines(names_file_name(record)); }

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
int count_lines(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}
std::size_t index_of(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

std::string two_cases() { return pile_test::input_fixture("loop-two-cases.inp"); }

// Load case 1 of the fixture with a stiffness-estimation mode and its list.
std::string with_estimation(int mode, const std::vector<std::string>& list) {
  std::string text = replace_line(two_cases(), "0 0 0 0 0 0 0 0", "0 " + std::to_string(mode) + " 0 0 0 0 0 0");
  std::string j = std::to_string(list.size());
  for (const std::string& v : list) j += "\n" + v;
  return replace_line(text, "0\n0\n0 0 0 1 1 100 100", "0\n" + j + "\n0 0 0 1 1 100 100");
}

// The list of an estimation by points: the point factors, then the method,
// the target freedom, six targets (0.1 for Y), the tolerance, the iterations,
// the axial flag and the scaling.
std::vector<std::string> point_list(const std::vector<std::string>& factors, int method, int dof, int iterations) {
  std::vector<std::string> list = factors;
  for (const std::string& v : {std::to_string(method), std::to_string(dof), std::string("0.0"), std::string("0.1"),
                               std::string("0.0"), std::string("0.0"), std::string("0.0"), std::string("0.0"),
                               std::string("5.0"), std::to_string(iterations), std::string("0"), std::string("0")})
    list.push_back(v);
  return list;
}

// One group solution as the hook saw it.
struct Solution {
  int kind;
  CapVector load;
  int pass_dof, iteration, outcome;
};

// The stand-in of the group solution: nothing computed; a point of a
// stiffness estimation leaves a zero tangent and zero springs.
void point_stand_in(int kind, int&) {
  if (kind != 0 || STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG != 1) return;
  write_tangent_to_equiv_file(3, Mat6{});
  WRITE_EQV_STIFFNESS_2D();
}

class MainLoop : public ::testing::Test {
 protected:
  void TearDown() override {
    MAIN_LOOP_HOOKS.clear();
    set_wall_clock_source({});
  }
  // A whole run of `input`, recording every group solution.
  int run(const std::string& input) {
    torva_test::write_names_file();
    torva_test::write_file(names_file_name(5), input);
    if (!MAIN_LOOP_HOOKS.solution) MAIN_LOOP_HOOKS.solution = point_stand_in;
    auto user_hook = MAIN_LOOP_HOOKS.after_solution;
    MAIN_LOOP_HOOKS.after_solution = [this, user_hook](int kind, const CapVector& load, int& status) {
      solutions.push_back({kind, load, STIFFNESS_PASS_STATE.PASS_DOF, STIFFNESS_PASS_STATE.ESTIMATION_ITER,
                           STIFFNESS_ESTIMATION_STATE.TARGET_OUTCOME});
      if (user_hook) user_hook(kind, load, status);
    };
    return itorva_entry(TORVA_REQUEST_CODE);
  }
  ScratchDir dir_;
  std::vector<Solution> solutions;
};

void expect_load(const CapVector& v, std::initializer_list<double> expected, const std::string& what) {
  int k = 0;
  for (double e : expected) {
    ++k;
    EXPECT_NEAR(v(k), e, 1e-9) << what << ", component " << k;
  }
}

TEST_F(MainLoop, CasesThenCombinationsInOrderWithASkippedCase) {
  // Wall clock: the driver's two readings at 0, the end of case 1 at 2.5 s,
  // the end of the combination at 4.0 s, the end of the run at 5.0 s.
  std::vector<double> readings = {0.0, 0.0, 2.5, 4.0, 5.0};
  std::size_t next = 0;
  set_wall_clock_source([&] { return next < readings.size() ? readings[next++] : 99.0; });
  ASSERT_EQ(run(two_cases()), 0) << RUN_ERROR_DETAIL.text;
  EXPECT_EQ(next, readings.size());

  // The host sees the end of the combination last.
  EXPECT_EQ(read_file(names_file_name(kStatus)), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");

  const std::string title = std::string("TWO LOAD CASES, THE SECOND NOT ANALYSED, AND ONE COMBINATION").append(20, ' ');
  const std::vector<std::string> outcome = {
      "COMPUTATION RESULTS",
      title,
      "LOAD CASES RESULTS ",
      "LOAD CASE :     1",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "LOAD CASE :     2",
      "       ANALYSIS TO NOT RUN   ",
      "     9 ANALYSIS NOT PERFORMED",
      "LOAD COMBINATIONS RESULTS ",
      "LOAD COMB. :     1",
      "      ANALYSIS DUE TO TOTAL LOAD",
  };
  EXPECT_EQ(lines_of(kSolutionStatus), outcome);

  const std::vector<std::string> results = lines_of(kResults);
  const std::size_t case_1 = index_of(results, "     LOAD CASE :     1");
  const std::size_t case_2 = index_of(results, "     LOAD CASE :     2");
  const std::size_t combo = index_of(results, "     LOAD COMB. :     1");
  ASSERT_LT(combo, results.size());
  EXPECT_LT(case_1, case_2);
  EXPECT_LT(case_2, combo);
  EXPECT_EQ(results[case_2 + 2], "     LOAD TYPE : Wind, WN                        ");
  EXPECT_EQ(results[case_2 + 3], "     NOTE: LOAD CASE WILL NOT BE ANALYZED");
  EXPECT_EQ(results[combo + 1].rfind("     COMB. NAME : FACTORED LATERAL LOAD", 0), 0u);

  // One timing block per analysis run, each with its own duration.
  const std::vector<std::string> log = lines_of(kRuntime);
  EXPECT_EQ(count_lines(log, "     Serial processing :"), 2);
  EXPECT_TRUE(has_line(log, "     NOTE: LOAD CASE WILL NOT BE ANALYZED"));
  const std::size_t end_1 = index_of(log, "     ANALYSIS FOR LOAD CASE   1/  2 FINISHED");
  ASSERT_LT(end_1 + 3, log.size());
  EXPECT_EQ(log[end_1 + 2], "     Execution Time    :    2 sec  500 ms");
  EXPECT_EQ(log[end_1 + 4], "     Serial processing :     2.500 sec");
  EXPECT_FALSE(has_line(log, "     ANALYSIS FOR LOAD CASE   2/  2 FINISHED"));
  const std::size_t end_combo = index_of(log, "     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED");
  ASSERT_LT(end_combo + 2, log.size());
  EXPECT_EQ(log[end_combo + 2], "     Execution Time    :    1 sec  500 ms");

  // The load-case summary holds the analysed case and the combination.
  const std::vector<std::string> summary = lines_of(kSummary);
  const std::size_t copy =
      index_of(summary, "                 *****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****");
  ASSERT_LT(copy, summary.size());
  const std::vector<std::string> copied(summary.begin() + static_cast<long>(copy) + 1, summary.end());
  EXPECT_TRUE(has_line(copied, "     LOAD CASE :     1 "));
  EXPECT_TRUE(has_line(copied, "     LOAD COMB :     1 "));
  EXPECT_FALSE(has_line(copied, "     LOAD CASE :     2 "));

  // Case 1 and the combination were solved, with 1.4 x case 1 + 0.9 x case 2
  // for the combination (case 2 is skipped but still counts in it).
  ASSERT_EQ(solutions.size(), 2u);
  EXPECT_EQ(solutions[0].kind, 0);
  expect_load(solutions[0].load, {100000.0, 10000.0, 0, 0, 0, 0}, "case 1");
  EXPECT_EQ(solutions[1].kind, 1);
  expect_load(solutions[1].load, {140000.0, 14000.0 + 4500.0, 0, 0, 0, 0}, "combination");
}

TEST_F(MainLoop, StopRequestAfterTheFirstCaseEndsTheRunBeforeTheSecond) {
  // Both cases analysed, so that case 2 would leave traces if it started.
  const std::string input = replace_line(two_cases(), "2 5 1.0 0 0.0 0.0 0 1 0", "2 5 1.0 0 0.0 0.0 0 0 0");
  int analyses = 0;
  MAIN_LOOP_HOOKS.after_analysis = [&] {
    if (++analyses == 1) torva_test::write_file(names_file_name(kStop), "1\n");
  };
  EXPECT_EQ(run(input), 4);
  EXPECT_EQ(solutions.size(), 1u);
  EXPECT_EQ(read_file(names_file_name(kStatus)), "- ANALYSIS FOR LOAD CASE   1/  2 FINISHED\n\n\n");
  for (int record : {kResults, kSummary, kRuntime, kSolutionStatus, kResultsPlot}) {
    const std::string text = read_file(names_file_name(record));
    EXPECT_EQ(text.find("LOAD CASE :     2"), std::string::npos) << record;
    EXPECT_EQ(text.find("LOAD COMB. :"), std::string::npos) << record;
  }
  const std::vector<std::string> log = lines_of(kRuntime);
  EXPECT_EQ(count_lines(log, "     Serial processing :"), 1);
  EXPECT_TRUE(has_line(log, "      *** ANALYSIS STOPPED BY USER ***"));
  EXPECT_TRUE(has_line(lines_of(kResults), "      *** ANALYSIS STOPPED BY USER ***"));
}

TEST_F(MainLoop, StopRequestDuringACombinationIsSeenAfterIt) {
  MAIN_LOOP_HOOKS.after_solution = [](int kind, const CapVector&, int&) {
    if (kind == 1) torva_test::write_file(names_file_name(kStop), "1\n");
  };
  EXPECT_EQ(run(two_cases()), 4);
  EXPECT_EQ(read_file(names_file_name(kStatus)), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");
  EXPECT_EQ(count_lines(lines_of(kRuntime), "     Serial processing :"), 2);
}

TEST_F(MainLoop, LoadTypeNames) {
  const std::pair<int, const char*> names[] = {
      {0, "Dead, DL"},  {1, "Live, LL"},         {2, "Seismic, EQ"},  {3, "Impact, IM"},    {4, "Wind, WN"},
      {5, "Water, WT"}, {6, "Ice, IC"},          {7, "Soils, Hsl"},   {8, "Roof Live, Lr"}, {9, "Rain, Rn"},
      {10, "Snow, Sn"}, {11, "Temperature, Tm"}, {12, "Special, Sp"}, {-1, "Special, Sp"},
  };
  for (const auto& [code, text] : names) {
    std::string name;
    LOAD_TYPE_NAME(code, name);
    EXPECT_EQ(name, std::string(text).append(32 - std::string(text).size(), ' ')) << code;
  }
}

// Mode 5 in 2-D with four levels: a freedom pass of four solutions for each
// loaded freedom, every one loading only its freedom, then the full load. The
// case has no moment: freedom 3 is not solved.
TEST_F(MainLoop, FlexibilityEstimationLoadsOneFreedomPerPass) {
  ASSERT_EQ(run(with_estimation(5, {"0.25", "0.5", "0.75", "1.0"})), 0) << RUN_ERROR_DETAIL.text;
  ASSERT_EQ(solutions.size(), 2u * 4u + 1u + 1u);
  const double case_load[] = {100000.0, 10000.0, 0.0};
  const double levels[] = {0.25, 0.5, 0.75, 1.0};
  for (int d = 1; d <= 2; ++d) {
    for (int i = 1; i <= 4; ++i) {
      const Solution& s = solutions[static_cast<std::size_t>(4 * (d - 1) + i - 1)];
      const std::string what = "freedom " + std::to_string(d) + ", level " + std::to_string(i);
      EXPECT_EQ(s.pass_dof, d) << what;
      EXPECT_EQ(s.iteration, i) << what;
      for (int k = 1; k <= 6; ++k)
        EXPECT_DOUBLE_EQ(s.load(k), k == d ? levels[i - 1] * case_load[d - 1] : 0.0) << what << ", component " << k;
    }
  }
  EXPECT_EQ(solutions[8].pass_dof, 4);
  expect_load(solutions[8].load, {100000.0, 10000.0, 0, 0, 0, 0}, "full load");
  EXPECT_EQ(solutions[9].kind, 1);

  const std::vector<std::string> log = lines_of(kRuntime);
  EXPECT_TRUE(has_line(log, "     * PILE CAP FLEXIBILITY ESTIMATION *"));
  EXPECT_TRUE(has_line(log, "     DOF :     2 POINT :     4"));
  EXPECT_FALSE(has_line(log, "     DOF :     3 POINT :     1"));
  const std::vector<std::string> status = lines_of(kSolutionStatus);
  EXPECT_EQ(count_lines(status, "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO"), 4);
  EXPECT_TRUE(has_line(log, "     ANALYSIS DUE TO TOTAL LOAD"));
  EXPECT_TRUE(has_line(lines_of(kSolutionStatus), "      DOF :     2 POINT :     1"));
  // The plain total-load line is a trace line: the debug trace has it, the summary does not.
  EXPECT_TRUE(has_line(lines_of(kDebugTrace), "     ANALYSIS DUE TO TOTAL LOAD"));
  const std::vector<std::string> summary = lines_of(kSummary);
  EXPECT_TRUE(has_line(summary, "     * ANALYSIS DUE TO TOTAL LOAD *"));
  EXPECT_EQ(count_lines(summary, "     ANALYSIS DUE TO TOTAL LOAD"), 0);
}

// An estimation by load levels with an empty list walks the ten default levels
// (0.1, then log10(k) for k = 2 to 10) in each of the three freedoms.
TEST_F(MainLoop, EstimationWithoutLevelsWalksTheTenDefaultLevels) {
  ASSERT_EQ(run(with_estimation(1, {})), 0) << RUN_ERROR_DETAIL.text;
  ASSERT_EQ(solutions.size(), 2u * 10u + 1u + 1u);
  for (int d = 1; d <= 2; ++d)
    for (int i = 1; i <= 10; ++i) {
      const Solution& s = solutions[static_cast<std::size_t>(10 * (d - 1) + i - 1)];
      EXPECT_EQ(s.pass_dof, d);
      EXPECT_EQ(s.iteration, i);
      const double level = i == 1 ? 0.1 : std::log10(static_cast<double>(i));
      const double case_load[] = {100000.0, 10000.0, 0.0};
      EXPECT_NEAR(s.load(d), level * case_load[d - 1], 1.0e-6 * case_load[0]) << d << " " << i;
    }
  EXPECT_TRUE(has_line(lines_of(kSolutionStatus), "      DOF :     2 POINT :    10"));
  EXPECT_FALSE(has_line(lines_of(kSolutionStatus), "      DOF :     2 POINT :    11"));
}

// Mode 11, two points (0.5 and 1.0) by target deflection on the Y
// displacement (0.1 per unit factor), 25 iterations asked for. The hook plays
// a linear cap with 0.2 in per 10000 lb that never reports the target met; the
// third trial of point 2 fails. Each point's trials follow the secant: the
// case's first trial at factor 0, then factor 1, then the factor that gives
// the target on the line through the trials (0.5 on both points).
TEST_F(MainLoop, PointEstimationByTargetDeflection) {
  MAIN_LOOP_HOOKS.after_solution = [](int kind, const CapVector& load, int&) {
    StiffnessEstimationState& e = STIFFNESS_ESTIMATION_STATE;
    if (kind != 0 || e.POINT_PASS_FLAG != 1) return;
    e.TARGET_COMPUTED_DEFLECTION = 0.2 * load(2) / 10000.0;
    if (STIFFNESS_PASS_STATE.PASS_DOF == 2 && STIFFNESS_PASS_STATE.ESTIMATION_ITER == 3) e.TARGET_OUTCOME = -1;
  };
  ASSERT_EQ(run(with_estimation(11, point_list({"0.5", "1.0"}, 1, 2, 25))), 0) << RUN_ERROR_DETAIL.text;

  // Point 1 holds 20 trials at most (the history's room), point 2 19 after
  // the pair it carries from point 1; it stops at its failed third trial.
  ASSERT_EQ(solutions.size(), 20u + 3u + 1u + 1u);
  for (std::size_t s = 0; s < 20; ++s) {
    EXPECT_EQ(solutions[s].pass_dof, 1);
    EXPECT_EQ(solutions[s].outcome, s < 19 ? 2 : 1) << s;
    const double f = s == 0 ? 0.0 : (s == 1 ? 1.0 : 0.5);
    expect_load(solutions[s].load, {50000.0 * f, 5000.0 * f, 0, 0, 0, 0}, "point 1, trial " + std::to_string(s + 1));
  }
  EXPECT_EQ(solutions[20].outcome, 2);
  expect_load(solutions[20].load, {100000.0, 10000.0, 0, 0, 0, 0}, "point 2, trial 1");
  expect_load(solutions[21].load, {50000.0, 5000.0, 0, 0, 0, 0}, "point 2, trial 2");
  expect_load(solutions[22].load, {50000.0, 5000.0, 0, 0, 0, 0}, "point 2, trial 3");
  expect_load(solutions[23].load, {100000.0, 10000.0, 0, 0, 0, 0}, "full load");

  const StiffnessEstimationState& e = STIFFNESS_ESTIMATION_STATE;
  EXPECT_EQ(e.TARGET_DOF, 2);
  EXPECT_DOUBLE_EQ(e.TARGET_DEFLECTION, 0.1 * 1.0);
  EXPECT_DOUBLE_EQ(e.TARGET_TOLERANCE, 5.0);
  EXPECT_DOUBLE_EQ(e.FIRST_POINT_DISP, 0.0);
  EXPECT_DOUBLE_EQ(e.FIRST_POINT_FACTOR, 0.0);
  // Point 2: the pair of point 1, then its two good trials, in factor order.
  ASSERT_EQ(e.TARGET_HISTORY_COUNT, 3);
  EXPECT_DOUBLE_EQ(e.TARGET_DISP_HISTORY(1), 0.0);
  EXPECT_DOUBLE_EQ(e.TARGET_DISP_HISTORY(2), 0.1);
  EXPECT_DOUBLE_EQ(e.TARGET_DISP_HISTORY(3), 0.2);
  EXPECT_DOUBLE_EQ(e.TARGET_FACTOR_HISTORY(2), 0.5);

  const std::vector<std::string> log = lines_of(kRuntime);
  EXPECT_TRUE(
      has_line(log, "     NOTE: THE TARGET-DEFLECTION ITERATIONS OF POINT    1 ARE LIMITED TO  20 (   25 ASKED FOR)"));
  EXPECT_TRUE(
      has_line(log, "     NOTE: THE TARGET-DEFLECTION ITERATIONS OF POINT    2 ARE LIMITED TO  19 (   25 ASKED FOR)"));
  EXPECT_TRUE(has_line(log, "     STIFFNESS ESTIMATION, POINT :    1/   2 FACTOR :      0.50000"));
  EXPECT_TRUE(has_line(log, "     STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000"));
  EXPECT_TRUE(has_line(log, "     STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000"));
  EXPECT_TRUE(
      has_line(log, "     LOAD :   0.50000E+05  0.50000E+04  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00"));
  EXPECT_TRUE(has_line(lines_of(kDebugTrace), "     STIFFNESS ESTIMATION, ITER :    19 FACTOR :      0.50000"));
  EXPECT_EQ(read_file(names_file_name(kSummary)).find("ITER :"), std::string::npos);
  EXPECT_TRUE(has_line(lines_of(kSolutionStatus), "      STIFFNESS ESTIMATION, ITER :     2 FACTOR :      0.50000"));

  // Point 1 gets its stiffness; the failed point 2 gets the -1 line instead.
  const std::vector<std::string> debug = lines_of(kStiffnessDebug);
  EXPECT_TRUE(has_line(debug, "     LOAD CASE=    1     NPOINTS=    2"));
  EXPECT_TRUE(has_line(debug, "     POINT=    1"));
  EXPECT_FALSE(has_line(debug, "     POINT=    2"));
  EXPECT_TRUE(has_line(lines_of(kResultsPlot), "       -1   N:    2  FACTOR :    1.0000"));
}

// A target the trials cannot bracket ends its point unmet, without dividing
// by zero: a cap that does not move (every trial at displacement 0), and a
// target of 0.
TEST_F(MainLoop, ATargetTheTrialsCannotBracketIsReportedAsNotMet) {
  struct Case {
    const char* name;
    std::vector<std::string> list;
    std::size_t solutions;  // of the points; the total-load pass adds one, the combination another
  };
  std::vector<std::string> zero_target = point_list({"1.0"}, 1, 2, 5);
  zero_target[4] = "0.0";  // the target of Y
  const Case cases[] = {
      // Factor 0 and factor 1 both leave the cap where it was.
      {"a cap that does not move", point_list({"1.0"}, 1, 2, 5), 2},
      {"a target of 0", zero_target, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    solutions.clear();
    MAIN_LOOP_HOOKS.clear();
    MAIN_LOOP_HOOKS.after_solution = [](int, const CapVector&, int&) {
      STIFFNESS_ESTIMATION_STATE.TARGET_COMPUTED_DEFLECTION = 0.0;
    };
    ASSERT_EQ(run(with_estimation(11, c.list)), 0) << RUN_ERROR_DETAIL.text;
    EXPECT_EQ(solutions.size(), c.solutions + 2u);
    const std::string note =
        "     STIFFNESS ESTIMATION, POINT    1: THE TARGET DEFLECTION CANNOT BE BRACKETED BY THE TRIALS; THE TARGET "
        "IS NOT MET AND THE POINT HAS NO STIFFNESS";
    EXPECT_TRUE(has_line(lines_of(kRuntime), note));
    EXPECT_TRUE(has_line(lines_of(kResults), note));
    EXPECT_TRUE(has_line(lines_of(kResultsPlot), "       -1   N:    1  FACTOR :    1.0000"));
    EXPECT_FALSE(has_line(lines_of(kStiffnessDebug), "     POINT=    1"));
    // The status file says the case lacks the point's stiffness.
    EXPECT_TRUE(has_line(lines_of(kSolutionStatus), "    4 TARGET NOT BRACKETED, POINT HAS NO STIFFNESS"));
  }
}

// A point whose equivalent-stiffness file holds no springs (a solution that
// wrote none) ends the run with status 150 naming the file; nothing is read
// past its end.
TEST_F(MainLoop, AShortEquivalentStiffnessFileEndsTheRun) {
  MAIN_LOOP_HOOKS.solution = [](int, int&) {};
  EXPECT_EQ(run(with_estimation(11, point_list({"1.0"}, 0, 0, 0))), 150);
  EXPECT_NE(RUN_ERROR_DETAIL.text.find("Names.dat, record 19"), std::string::npos) << RUN_ERROR_DETAIL.text;
  EXPECT_NE(RUN_ERROR_DETAIL.text.find("the file ends before the stiffness matrix at the origin"), std::string::npos)
      << RUN_ERROR_DETAIL.text;
  EXPECT_TRUE(has_line(lines_of(kRuntime), "     THE EQUIVALENT-STIFFNESS FILE CANNOT BE READ BACK"));
}

// An equivalent-stiffness file that cannot be opened to be read back ends
// the run with its status, naming the file by its record of Names.dat.
TEST_F(MainLoop, AnEquivalentStiffnessFileGoneBeforeItIsReadEndsTheRun) {
  MAIN_LOOP_HOOKS.after_solution = [](int, const CapVector&, int&) {
    UNIT_TABLE.close(EQUIV_STIFFNESS_FILE);
    std::remove(FILE_NAMES.of_unit(EQUIV_STIFFNESS_FILE).c_str());
  };
  EXPECT_EQ(run(with_estimation(11, point_list({"1.0"}, 0, 0, 0))), STATUS_EQV_STIFFNESS_FILE_UNREADABLE);
  EXPECT_NE(RUN_ERROR_DETAIL.text.find("Names.dat, record 19: \""), std::string::npos) << RUN_ERROR_DETAIL.text;
  EXPECT_NE(RUN_ERROR_DETAIL.text.find("\" cannot be read back: "), std::string::npos) << RUN_ERROR_DETAIL.text;
}

// A work file of a flexibility estimation that cannot be read back (gone,
// or holding a record without its number or with a value that does not read)
// ends the run with status 151, naming the file and what was wrong, instead
// of tables that show the levels as unsolved or solved at zero. The point
// results file is read by the cap stiffness report, after every pass.
TEST_F(MainLoop, AnEstimationWorkFileThatCannotBeReadBackEndsTheRun) {
  const std::string levels = with_estimation(5, {"0.5", "1.0"});
  const std::string reported = replace_line(levels, "0 5 0 0 0 0 0 0", "0 5 1 0 0 0 0 0");
  ASSERT_NE(reported, levels);
  struct Case {
    const char* name;
    const std::string& input;
    int unit;
    std::function<void()> spoil;  // after the first solution
    const char* says;
    const char* absent;  // a heading the tables would have printed
  };
  const auto gone = [](int unit) { return [unit] { std::remove(FILE_NAMES.of_unit(unit).c_str()); }; };
  const Case cases[] = {
      {"freedom file gone", levels, DOF_RESULTS_SCRATCH, gone(DOF_RESULTS_SCRATCH), "\" cannot be read back: ",
       "NO CONVERGENCE ON PILE CAP"},
      {"a record without its number", levels, DOF_RESULTS_SCRATCH,
       [] { UNIT_TABLE.write_record(DOF_RESULTS_SCRATCH, "   garbage"); },
       "\", line 1: the record does not start with its number", "NO CONVERGENCE ON PILE CAP"},
      {"a value that does not read", levels, DOF_RESULTS_SCRATCH,
       [] { UNIT_TABLE.write_record(DOF_RESULTS_SCRATCH, "        1     0.5  garbage"); },
       "\", line 1: a value of the record does not read", "NO CONVERGENCE ON PILE CAP"},
      {"point results file gone", reported, POINT_RESULTS_SCRATCH, gone(POINT_RESULTS_SCRATCH),
       "\" cannot be read back: ", "* PILE CAP STIFFNESS ESTIMATION *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    MAIN_LOOP_HOOKS.clear();
    int seen = 0;
    MAIN_LOOP_HOOKS.after_solution = [&](int, const CapVector&, int&) {
      if (++seen == 1) c.spoil();
    };
    EXPECT_EQ(run(c.input), STATUS_ESTIMATION_WORK_FILE_UNREADABLE);
    const std::string file = FILE_NAMES.of_unit(c.unit);
    EXPECT_EQ(RUN_ERROR_DETAIL.text.rfind(
                  "Names.dat, record " + std::to_string(names_record_of_unit(c.unit)) + ": \"" + file + c.says, 0),
              0u)
        << RUN_ERROR_DETAIL.text;
    EXPECT_TRUE(has_line(lines_of(kRuntime), "     A WORK FILE OF THE STIFFNESS ESTIMATION CANNOT BE READ BACK"));
    // Nothing was written from what could not be read.
    const std::vector<std::string> results = lines_of(kResults);
    EXPECT_FALSE(std::any_of(results.begin(), results.end(),
                             [&](const std::string& l) { return l.find(c.absent) != std::string::npos; }));
  }
}

TEST_F(MainLoop, PointEstimationWithOneSolutionPerPoint) {
  ASSERT_EQ(run(with_estimation(11, point_list({"0.5", "0.75", "1.0"}, 0, 0, 0))), 0) << RUN_ERROR_DETAIL.text;
  ASSERT_EQ(solutions.size(), 3u + 1u + 1u);
  const double factors[] = {0.5, 0.75, 1.0};
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(solutions[p].outcome, 3) << p;
    expect_load(solutions[p].load, {100000.0 * factors[p], 10000.0 * factors[p], 0, 0, 0, 0}, "point");
  }
  EXPECT_EQ(count_lines(lines_of(kRuntime), "     STIFFNESS ESTIMATION, ITER"), 0);
  EXPECT_TRUE(has_line(lines_of(kStiffnessDebug), "     POINT=    3"));
}

TEST_F(MainLoop, FailuresEndTheRunWithTheirStatus) {
  struct Case {
    const char* name;
    std::string input;
    int fail_at;           // solution that returns the status (0: none)
    int stiffness_status;  // status of the first equivalent stiffness (0: none)
    int status;
    std::size_t solutions;
    const char* status_file;
    int timing_blocks;
  };
  const Case cases[] = {
      {"group solution fails in a freedom pass", with_estimation(5, {"0.5", "1.0"}), 2, 0, 7, 2,
       "- ANALYSIS FOR LOAD CASE   1/  2 STARTED\n\n\n", 0},
      {"group solution fails in a combination", two_cases(), 2, 0, 9, 2,
       "- ANALYSIS FOR LOAD COMB.   1/  1 STARTED\n\n\n", 1},
      // The next point's solution must not wipe out the stiffness failure.
      {"equivalent stiffness fails", with_estimation(11, point_list({"0.5", "1.0"}, 0, 2, 0)), 0, 33, 33, 1,
       "- ANALYSIS FOR LOAD CASE   1/  2 STARTED\n\n\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    solutions.clear();
    int seen = 0;
    MAIN_LOOP_HOOKS.clear();
    MAIN_LOOP_HOOKS.after_solution = [&](int, const CapVector&, int& status) {
      if (++seen == c.fail_at) status = c.status;
    };
    MAIN_LOOP_HOOKS.after_equivalent_stiffness = [&](int& status) {
      if (c.stiffness_status != 0) status = c.stiffness_status;
    };
    EXPECT_EQ(run(c.input), c.status);
    EXPECT_EQ(solutions.size(), c.solutions);
    EXPECT_EQ(read_file(names_file_name(kStatus)), c.status_file);
    EXPECT_EQ(count_lines(lines_of(kRuntime), "     Serial processing :"), c.timing_blocks);
  }
}

TEST_F(MainLoop, EstimationParametersThatCannotWorkAreRefusedAtInput) {
  struct Case {
    const char* name;
    std::vector<std::string> list;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"method 2", point_list({"1.0"}, 2, 2, 5),
       "method 2 of the stiffness estimation: 0 (based on the total load) or 1 (based on a target deflection)"},
      {"target deflection without a target freedom", point_list({"1.0"}, 1, 0, 5),
       "target degree of freedom 0 of the stiffness estimation: the cap has 3 degrees of freedom, and a target "
       "deflection needs one of them"},
      {"negative target freedom", point_list({"1.0"}, 0, -1, 0),
       "target degree of freedom -1 of the stiffness estimation: the cap has 3 degrees of freedom"},
      {"one target-deflection iteration", point_list({"1.0"}, 1, 2, 1),
       "1 iterations towards the target deflection: at least 2 are needed"},
      {"one solution per point, no target", point_list({"1.0"}, 0, 0, 0), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const int status = run(with_estimation(11, c.list));
    if (c.message == nullptr) {
      EXPECT_EQ(status, 0) << RUN_ERROR_DETAIL.text;
    } else {
      EXPECT_EQ(status, 113);
      EXPECT_NE(RUN_ERROR_DETAIL.text.find(c.message), std::string::npos) << RUN_ERROR_DETAIL.text;
    }
  }
}

TEST_F(MainLoop, EndOfRunHeadsThePrintedCurvesAndTheCurveDataFile) {
  // Option 11 with no requested curve, option 20 with a formatted curve data file.
  std::string input = replace_line(two_cases(), "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                                   "1 2 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 1 0");
  input = replace_line(input, "GENERATED LOAD-SETTLEMENT CURVES",
                       "P-Y CURVES TO PRINT\n0\nGENERATED LOAD-SETTLEMENT CURVES");
  input += "CURVE DATA OPTIONS\n10 0 0\n";
  ASSERT_EQ(run(input), 0) << RUN_ERROR_DETAIL.text;
  const std::vector<std::string> echo = lines_of(kEcho);
  const std::size_t table = index_of(echo, "     * TABLE N *   PRINTED P-Y CURVES");
  ASSERT_LT(table, echo.size());
  for (std::size_t k = 1; k <= 5; ++k) EXPECT_EQ(echo[table - k], "") << k;
  const std::vector<std::string> curves = lines_of(kCurveData);
  ASSERT_FALSE(curves.empty());
  EXPECT_EQ(curves[0], "         2         2         1");
  EXPECT_EQ(RUN_CONTROL.PY_CURVE_STAGE, 0);
  EXPECT_EQ(RUN_CONTROL.PY_PLOT_FLAG, 1);
}

}  // namespace
}  // namespace torva
