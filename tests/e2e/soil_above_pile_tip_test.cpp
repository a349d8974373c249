// Soil layers that end above a pile tip. The pile discretisation meets it at
// the first evaluation of the pile, after the whole echo: status 13 in 2-D, 3
// in 3-D, "PILE LENGTH EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER", with the
// fatal-error block of every pile below the soil and a detail that names the
// line of the lowest such pile row and of the deepest layer. A pile on a
// generated load-settlement (or torque-rotation) curve meets it earlier, in
// the echo, where the curve is built: the strength look-up at its tip lies
// beyond the soil profile (warning, status 23).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/whole_run.h"
#include "support/test_support.h"
#include "torva/run_status.h"

namespace fs = std::filesystem;
using torva_test::read_file;
using torva_test::replaced;

namespace {

std::string example(const char* name) { return read_file(fs::path(TORVA_EXAMPLES_DIR) / name); }

// The example two-pile-bent.inp with its deepest layer ending at X = 59 ft,
// above the tip of the vertical row 1 (X = 60 ft) and below that of the
// battered row 2 (X = 58.2 ft, batter depth option on).
std::string bent_with_soil_to_59_ft() { return replaced(example("two-pile-bent.inp"), "45.0 80.0", "45.0 59.0"); }

// The same with both rows on the one load-settlement curve generated for
// row 2, whose tip is in the soil.
std::string bent_on_the_curve_of_row_2() {
  std::string input = bent_with_soil_to_59_ft();
  input = replaced(input, "GENERATED LOAD-SETTLEMENT CURVES\n2\n1\n2\n", "GENERATED LOAD-SETTLEMENT CURVES\n1\n2\n");
  return replaced(input, "2 6 1 0 0 0 2\n", "2 6 1 0 0 0 1\n");
}

// The example group-3d-si.inp with its deepest layer ending at X = 20.2 m
// and the heads of shafts 2 and 4 (lines 40 and 46) lowered to X = 0.5 m:
// their tips (X = 20.5 m) lie below the soil, those of shafts 1 and 3 (and
// the curves generated for shaft 1) in it.
std::string pier_with_two_shafts_below_the_soil() {
  std::string input = replaced(example("group-3d-si.inp"), "12.0 30.0", "12.0 20.2");
  input = replaced(input, "0.0 1.8 -1.8 0.0 90.0 0.0 0.0", "0.5 1.8 -1.8 0.0 90.0 0.0 0.0");
  return replaced(input, "0.0 1.8 1.8 0.0 90.0 0.0 0.0", "0.5 1.8 1.8 0.0 90.0 0.0 0.0");
}

// The "* TABLE x *" headings of an echo, in order.
std::vector<std::string> table_headings(const std::string& echo) {
  std::vector<std::string> headings;
  for (std::size_t at = echo.find("* TABLE "); at != std::string::npos; at = echo.find("* TABLE ", at + 1)) {
    const std::size_t end = echo.find(" *", at + 8);
    headings.push_back(echo.substr(at + 8, end - at - 8));
  }
  return headings;
}

// No report holds a value that is not a number.
void expect_no_nan(const std::string& text, const char* report) {
  for (const char* word : {"NaN", "nan", "NAN", " inf", " INF", "Infinity"})
    EXPECT_EQ(text.find(word), std::string::npos) << report << " holds " << word;
}

// A whole run through the entry, with the echo too.
struct RunWithEcho {
  torva_test::RunReports reports;
  std::string echo;
};
RunWithEcho run_with_echo(const std::string& input) {
  RunWithEcho run;
  torva_test::ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  run.reports.status = ITORVA(TORVA_REQUEST_CODE);
  run.echo = read_file(torva_test::names_file_name(6));
  run.reports.results = read_file(torva_test::names_file_name(7));
  run.reports.summary = read_file(torva_test::names_file_name(8));
  run.reports.solution_status = read_file(torva_test::names_file_name(11));
  run.reports.results_plot = read_file(torva_test::names_file_name(12));
  run.reports.runtime = torva_test::read_lines(torva_test::names_file_name(10));
  return run;
}

// The run-time log holds `lines` one after the other.
void expect_lines_in_order(const std::vector<std::string>& log, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    while (at < log.size() && log[at] != line) ++at;
    ASSERT_LT(at, log.size()) << "the run-time log has no \"" << line << "\" where expected";
    ++at;
  }
}

// The host's exit status and its standard output and error.
torva_test::CommandResult run_host(const std::string& arguments) {
  return torva_test::run_command(std::string(TORVA_CLI_PATH) + " " + arguments + " 2>&1");
}

const char* const kFatal[] = {"     **** FATAL ERROR ****", "     BOTTOM OF THE DEEPEST LAYER."};

// 2-D: the whole echo, TABLE H with the curve generated for row 2 included,
// then the first load case, whose first pile evaluation ends the run with
// status 13; the host exits with it and ends with its message and detail.
TEST(SoilAbovePileTip, TwoDimensionalRunWritesTheWholeEchoThenEndsWithStatus13) {
  torva_test::ScratchDir dir;
  torva_test::write_file("bent.inp", bent_on_the_curve_of_row_2());
  const torva_test::CommandResult r = run_host("bent.inp --quiet");
  EXPECT_EQ(r.exit_code, torva::STATUS_PILE_BELOW_DEEPEST_LAYER_2D) << r.output;
  const std::string tail =
      "torva: the run ended with status 13\n"
      "  * ERROR IN ANALYSIS *\n"
      "  PILE LENGTH EXTENDS BELOW THE BOTTOM\n"
      "  OF THE DEEPEST LAYER, NODE2D\n"
      "  bent.inp, line 47 (pile arrangement, row 1): pile group 1 (property set 1): its tip lies at X = 60 ft, below "
      "the bottom of the deepest soil layer, layer 3 (line 79), at X = 59 ft: the soil layers must reach below every "
      "pile tip\n";
  ASSERT_GE(r.output.size(), tail.size()) << r.output;
  EXPECT_EQ(r.output.substr(r.output.size() - tail.size()), tail) << r.output;
  EXPECT_EQ(r.output.find("COMPLETED"), std::string::npos) << r.output;
  // docs/output-files.md shows this detail (its lines joined).
  std::string docs;
  for (char c : read_file(fs::path(TORVA_EXAMPLES_DIR) / ".." / "docs" / "output-files.md")) {
    if (c == '\n') c = ' ';
    if (c != ' ' || docs.empty() || docs.back() != ' ') docs += c;
  }
  std::string detail = tail.substr(tail.find("  bent.inp, line 47") + 2);
  detail.pop_back();
  EXPECT_NE(docs.find("`" + detail + "`"), std::string::npos) << detail;

  // The whole echo: every table of the input, the last one (TABLE H) with
  // its generated curve.
  const std::string echo = read_file("bent.torva/bent.echo.txt");
  EXPECT_EQ(table_headings(echo), (std::vector<std::string>{"B", "C", "D", "E", "F", "H"}));
  const std::size_t table_h = echo.find("* TABLE H *");
  ASSERT_NE(table_h, std::string::npos);
  EXPECT_NE(echo.find("AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY", table_h), std::string::npos);
  EXPECT_NE(echo.find("CURVE  1          NUM OF POINTS 19", table_h), std::string::npos);
  EXPECT_NE(read_file("bent.torva/bent.py-plot.txt").find("* AXIAL LOAD-DISPLACEMENT CURVES *"), std::string::npos);

  // Then the first load case, and in it the error of row 1 alone.
  const std::vector<std::string> log = torva_test::read_lines("bent.torva/bent.runtime.log");
  expect_lines_in_order(
      log, {"     COMPUTATION IS PROCEEDING......", "     LOAD CASE :     1", kFatal[0],
            "     THE PILE LENGTH,   0.72E+03( IN), EXTENDS BELOW THE", kFatal[1], "     * ERROR IN ANALYSIS *",
            "     PILE LENGTH EXTENDS BELOW THE BOTTOM", "     OF THE DEEPEST LAYER, NODE2D"});
  const std::string results = read_file("bent.torva/bent.results.txt");
  EXPECT_EQ(torva_test::count_of(results, kFatal[0]), 1u);
  EXPECT_LT(results.find("LOAD CASE :     1"), results.find(kFatal[0]));
  EXPECT_EQ(results.find("TABLE L"), std::string::npos);
  // The case was begun, and has no outcome line.
  const std::string outcomes = read_file("bent.torva/bent.solution-status.txt");
  EXPECT_NE(outcomes.find("LOAD CASE :     1"), std::string::npos);
  EXPECT_EQ(outcomes.find("ANALYSIS COMPLETED"), std::string::npos);
  for (const char* report : {"bent.torva/bent.results.txt", "bent.torva/bent.summary.txt",
                             "bent.torva/bent.results-plot.txt", "bent.torva/bent.runtime.log"})
    expect_no_nan(read_file(report), report);
}

// 3-D: the whole echo (TABLE K last), then status 3 at the first evaluation
// of the shafts, one fatal-error block for each of the two below the soil, in
// pile order, and the detail of the lower numbered one.
TEST(SoilAbovePileTip, ThreeDimensionalRunWritesTheWholeEchoThenEndsWithStatus3) {
  const RunWithEcho run = run_with_echo(pier_with_two_shafts_below_the_soil());
  const torva_test::RunReports& r = run.reports;
  EXPECT_EQ(r.status, torva::STATUS_PILE_BELOW_DEEPEST_LAYER_3D);
  EXPECT_EQ(table_headings(run.echo), (std::vector<std::string>{"B", "C", "D", "E", "F", "H", "I", "K"}));
  const std::size_t z_block = run.echo.find("ALONG Z-DIRECTION", run.echo.find("* TABLE K *"));
  ASSERT_NE(z_block, std::string::npos);
  EXPECT_NE(run.echo.find("                4           1.0000       1.0000", z_block), std::string::npos);

  expect_lines_in_order(
      r.runtime, {"     LOAD CASE :     1", kFatal[0], kFatal[1], kFatal[0], kFatal[1], "     * ERROR IN ANALYSIS *",
                  "     PILE LENGTH EXTENDS BELOW THE BOTTOM", "     OF THE DEEPEST LAYER, NODE",
                  "     run.inp, line 40 (pile arrangement, row 2): pile group 2 (property set 1): "
                  "its tip lies at X = 20.5 m, below the bottom of the deepest soil layer, layer 3 "
                  "(line 75), at X = 20.2 m: the soil layers must reach below every pile tip"});
  EXPECT_EQ(torva_test::count_of(r.results, kFatal[0]), 2u);
  EXPECT_EQ(torva_test::count_of(r.results, "     THE PILE LENGTH,   0.20E+02(  M), EXTENDS BELOW THE"), 2u);
  EXPECT_EQ(r.results.find("TABLE L"), std::string::npos);
  EXPECT_EQ(r.solution_status.find("ANALYSIS COMPLETED"), std::string::npos);
  for (const std::string& line : r.runtime) EXPECT_EQ(line.find("ANALYSIS COMPLETED"), std::string::npos);
  expect_no_nan(r.results, "results");
  expect_no_nan(r.summary, "summary");
  expect_no_nan(r.results_plot, "results plot");
}

// The detail names the tip of a battered pile below the soil at the depth its
// nodes reach: with the batter depth option on (general option 14), the
// vertical depth, the pile length times the cosine of the batter; with it
// off, the length along the pile. The bent's row 2 (60 ft, battered 14.04
// degrees) with the soil ending at X = 58 ft; row 1 on a property set of its
// own, 50 ft long, in the soil, on the load-settlement curve generated for it,
// which row 2 takes too.
TEST(SoilAbovePileTip, ABatteredPileBelowTheSoilIsNamedAtTheDepthItsNodesReach) {
  std::string bent = replaced(example("two-pile-bent.inp"), "45.0 80.0", "45.0 58.0");
  bent = replaced(bent, "PILE GEOMETRY AND PROPERTIES\n1\n1 1\n60 60.0 1\n0.0 60.0 1\n",
                  "PILE GEOMETRY AND PROPERTIES\n2\n1 1\n60 60.0 1\n0.0 60.0 1\n2 1\n50 50.0 1\n0.0 50.0 1\n");
  bent = replaced(bent, "2 6 1 0 0 0 1\n", "2 6 2 0 0 0 1\n");
  bent = replaced(bent, "2 6 1 0 0 0 2\n", "2 6 1 0 0 0 1\n");
  bent = replaced(bent, "GENERATED LOAD-SETTLEMENT CURVES\n2\n1\n2\n", "GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n");
  const double batter = 14.04 * 3.141592653589793 / 180.0;
  struct Case {
    const char* what;
    const char* options;
    double tip;  // ft
  };
  const Case cases[] = {
      {"batter depth option on", "1 2 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0", 60.0 * std::cos(batter)},
      {"batter depth option off", "1 2 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0", 60.0},
  };
  const std::string before =
      "     run.inp, line 50 (pile arrangement, row 2): pile group 2 (property set 1): its tip lies at X = ";
  const std::string after =
      " ft, below the bottom of the deepest soil layer, layer 3 (line 82), at X = 58 ft: the soil layers must reach "
      "below every pile tip";
  for (const Case& c : cases) {
    const torva_test::RunReports r =
        torva_test::run_input(replaced(bent, "1 2 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0", c.options));
    EXPECT_EQ(r.status, torva::STATUS_PILE_BELOW_DEEPEST_LAYER_2D) << c.what;
    std::string detail;
    for (const std::string& line : r.runtime)
      if (line.rfind(before, 0) == 0) detail = line;
    ASSERT_FALSE(detail.empty()) << c.what << ": no detail names row 2";
    ASSERT_GT(detail.size(), before.size() + after.size()) << detail;
    EXPECT_EQ(detail.substr(detail.size() - after.size()), after) << c.what;
    const double x = std::stod(detail.substr(before.size()));
    EXPECT_NEAR(x, c.tip, 1.0e-6 * c.tip) << c.what << ": " << detail;
  }
}

// A generated curve of a pile whose tip lies below the soil is built in the
// echo, before TABLE H (or TABLE I): the strength look-up at the tip is beyond
// the profile, which writes its warning and ends the run with status 23,
// before any analysis.
TEST(SoilAbovePileTip, AGeneratedCurveBelowTheSoilEndsTheEchoAtTheStrengthLookUp) {
  struct Case {
    const char* what;
    std::string input;
    const char* x;           // the tip depth, in the form of the warning
    const char* last_table;  // where the echo stops
  };
  // 3-D: the example's shafts on a user load-settlement curve and on the
  // torque-rotation curve generated for shaft 1, the soil ending at X = 19.5 m.
  std::string torsion = replaced(example("group-3d-si.inp"), "12.0 30.0", "12.0 19.5");
  torsion = replaced(torsion, "2 3 0 0 0 0 0 2 0", "2 3 0 0 0 1 0 2 0");
  for (int row = 0; row < 4; ++row) torsion = replaced(torsion, "2 2 1 0 0 0 0 0 1 1", "2 2 1 0 1 0 0 0 1 1");
  torsion = replaced(torsion, "GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n", "GENERATED LOAD-SETTLEMENT CURVES\n0\n");
  torsion = replaced(torsion, "MOMENT-CURVATURE CURVES OF CROSS SECTIONS",
                     "USER LOAD-SETTLEMENT CURVES\n1\n1 3\n-1000.0 -0.01\n0.0 0.0\n1000.0 0.01\n"
                     "MOMENT-CURVATURE CURVES OF CROSS SECTIONS");
  const Case cases[] = {
      {"2-D, the load-settlement curve of row 1", bent_with_soil_to_59_ft(), "0.7E+03", "H"},
      {"3-D, a torque-rotation curve", torsion, "0.2E+02", "I"},
  };
  for (const Case& c : cases) {
    const RunWithEcho run = run_with_echo(c.input);
    const torva_test::RunReports& r = run.reports;
    EXPECT_EQ(r.status, torva::STATUS_BEYOND_COHESION_CURVE) << c.what;
    const std::vector<std::string> warning = {"                             **** WARNING ****",
                                              std::string("     THE VALUE OF X =  ") + c.x + " IS BEYOND THE EXTENT OF",
                                              "     THE INPUT STRENGTH CURVE"};
    std::vector<std::string> expected = warning;
    for (const char* line :
         {"     * ERROR IN ANALYSIS *", "     CURRENT DEPTH IS BEYOND THE EXTENT", "     OF INPUT CURVE FOR COHESION"})
      expected.push_back(line);
    expect_lines_in_order(r.runtime, expected);
    EXPECT_NE(r.results.find(warning[1] + "\n" + warning[2]), std::string::npos) << c.what;
    // No curve of the family was built, and nothing was analysed.
    const std::vector<std::string> headings = table_headings(run.echo);
    ASSERT_FALSE(headings.empty()) << c.what;
    EXPECT_EQ(headings.back(), c.last_table) << c.what;
    EXPECT_EQ(run.echo.find("NUM OF POINTS 19"), std::string::npos) << c.what;
    EXPECT_EQ(r.results.find("LOAD CASE"), std::string::npos) << c.what;
    EXPECT_EQ(r.results.find("EXTENDS BELOW THE"), std::string::npos) << c.what;
    EXPECT_TRUE(r.solution_status.empty()) << c.what;
  }
}

}  // namespace
