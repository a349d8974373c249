// The host's reading of the solution-status file: one outcome per load case
// and combination (envelope lines are not analyses), the first outcome that
// is not a completion kept over later ones, analyses the input skips,
// freedoms of a flexibility estimation left unsolved for want of a force, the
// plate-model-only outcome, and the names the results file gives; the exit
// status and the last lines of a run that follow from them.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host.h"

namespace torva_host {
namespace {

struct Expected {
  std::string kind;
  int number;
  int code;
  bool completed;
  std::vector<int> unloaded;
};

TEST(HostOutcomes, SolutionStatusFilesOfEveryKindOfAnalysis) {
  struct Case {
    const char* name;
    std::string status;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"completions; envelopes are not analyses",
       "COMPUTATION RESULTS\nTITLE\nLOAD CASES RESULTS \nLOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n"
       "    1 ANALYSIS COMPLETED\nLOAD CASE ENV : 1\n      MINIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n"
       "LOAD COMBINATIONS RESULTS \nLOAD COMB. :     1\n      ANALYSIS DUE TO TOTAL LOAD\n"
       "    1 ANALYSIS COMPLETED\nLOAD COMB. ENV : 2\n      MAXIMUM ENVELOPE\n    3 CALCULATED AND PRINTED\n",
       {{"LOAD CASE", 1, 1, true, {}}, {"LOAD COMBINATION", 1, 1, true, {}}}},
      {"a failure is kept over a later completion",
       "LOAD CASE :     1\n      DOF :     1 POINT :     1\n    3 NO CONVERGENCE ON PILE CAP\n"
       "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n",
       {{"LOAD CASE", 1, 3, false, {}}}},
      // A point by target deflection writes 10 for every trial it rejects;
      // a later trial that fails is the case's outcome, and so is it with no
      // heading between the two lines.
      {"a trial of an estimation point (10), then a failure",
       "LOAD CASE :     2\n      STIFFNESS ESTIMATION, POINT :    2/   2 FACTOR :      1.00000\n"
       "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\n    10 ANALYSIS COMPLETED\n"
       "      STIFFNESS ESTIMATION, ITER :     2 FACTOR :   1609.29301\n    3 NO CONVERGENCE ON PILE CAP\n"
       "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n",
       {{"LOAD CASE", 2, 3, false, {}}}},
      {"a failure on the line after a 10",
       "LOAD CASE :     2\n    10 ANALYSIS COMPLETED\n    4 TARGET NOT BRACKETED, POINT HAS NO STIFFNESS\n"
       "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n",
       {{"LOAD CASE", 2, 4, false, {}}}},
      {"an analysis the input skips",
       "LOAD CASE :     1\n       ANALYSIS TO NOT RUN   \n     9 ANALYSIS NOT PERFORMED\n"
       "LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n    2 SOLUTION AT TCUR =  0.50\n",
       {{"LOAD CASE", 1, 9, true, {}}, {"LOAD CASE", 2, 2, false, {}}}},
      {"freedoms without a force are named, the case completes",
       "LOAD CASE :     1\n      DOF :     1 POINT :     1\n    1 ANALYSIS COMPLETED\n"
       "      DOF :     2 POINT :     1\n    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n"
       "      DOF :     2 POINT :     2\n    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n"
       "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n",
       {{"LOAD CASE", 1, 1, true, {2}}}},
      {"outcome 5 outside a freedom's point is the case's outcome",
       "LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n",
       {{"LOAD CASE", 1, 5, false, {}}}},
      {"the plate model files only",
       "LOAD CASE :     1\n    8 PLATE MODEL FILES WRITTEN\n",
       {{"LOAD CASE", 1, 8, true, {}}}},
      {"an outcome number too large for an integer is no outcome",
       "LOAD CASE :     1\n    99999999999999999999 WHAT\n    1 ANALYSIS COMPLETED\n",
       {{"LOAD CASE", 1, 1, true, {}}}},
      {"nothing written yet", "LOAD CASE :     1\n", {{"LOAD CASE", 1, 0, false, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream no_results;
    const std::vector<AnalysisOutcome> got = read_analysis_outcomes(c.status, no_results);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Expected& e = c.expected[i];
      EXPECT_EQ(got[i].kind, e.kind) << i;
      EXPECT_EQ(got[i].number, e.number) << i;
      EXPECT_EQ(got[i].code, e.code) << i;
      EXPECT_EQ(got[i].completed(), e.completed) << i;
      EXPECT_EQ(got[i].unloaded_dofs, e.unloaded) << i;
    }
  }
}

// The solution-status file the stand-in engine below writes.
std::string g_engine_status;

// A stand-in for the engine's entry: it writes the solution-status file and
// the results file that the names file of the working folder (the current
// folder while the entry runs) names, and ends the run well.
int32_t write_outcomes(int32_t) {
  std::ifstream names_file("Names.dat");
  std::vector<std::string> names;
  for (std::string line; std::getline(names_file, line);) names.push_back(line);
  if (names.size() < 11) return 1;
  std::ofstream(names[6]) << "     LOAD CASE :     1\n     CASE NAME : LEVELS\n"
                          << "     LOAD CASE :     2\n     CASE NAME : POINTS\n";
  std::ofstream(names[10]) << g_engine_status;
  return 0;
}

// How a run that the engine ended well ends: the exit status, and the last
// lines (standard output and error as a terminal shows them), after the
// outcomes of the solution-status file.
TEST(HostOutcomes, TheExitStatusAndTheLastLinesOfARun) {
  struct Case {
    const char* name;
    std::string status;
    int exit_status;
    std::string last_lines;
  };
  const std::string levels = "LOAD CASE :     1\n      DOF :     1 POINT :     1\n    1 ANALYSIS COMPLETED\n";
  const Case cases[] = {
      {"the trials of estimation points complete",
       levels + "LOAD CASE :     2\n      STIFFNESS ESTIMATION, POINT :    1/   2 FACTOR :      0.50000\n"
                "      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000\n    10 ANALYSIS COMPLETED\n"
                "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :     40.17884\n    1 ANALYSIS COMPLETED\n"
                "      STIFFNESS ESTIMATION, POINT :    2/   2 FACTOR :      1.00000\n"
                "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\n    10 ANALYSIS COMPLETED\n"
                "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n",
       0,
       "  LOAD CASE 1 (LEVELS): ANALYSIS COMPLETED\n  LOAD CASE 2 (POINTS): ANALYSIS COMPLETED\n"
       "torva: ANALYSIS COMPLETED\n"},
      // A rejected trial (10) is no verdict: the failure of a later trial of
      // the point is, whatever the case's closing analysis says after it.
      {"a trial of an estimation point (10), then a failure",
       levels + "LOAD CASE :     2\n      STIFFNESS ESTIMATION, POINT :    2/   2 FACTOR :      1.00000\n"
                "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\n    10 ANALYSIS COMPLETED\n"
                "      STIFFNESS ESTIMATION, ITER :     2 FACTOR :   1609.29301\n    3 NO CONVERGENCE ON PILE CAP\n"
                "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n",
       EXIT_ANALYSES_INCOMPLETE,
       "  LOAD CASE 1 (LEVELS): ANALYSIS COMPLETED\n  LOAD CASE 2 (POINTS): NO CONVERGENCE ON PILE CAP\n"
       "torva: 1 of 2 analyses did not complete; their results are partial or missing (exit status 200)\n"},
  };
  namespace fs = std::filesystem;
  char folder_template[] = "/tmp/torva-host-outcomes-XXXXXX";
  ASSERT_NE(mkdtemp(folder_template), nullptr);
  const fs::path folder = folder_template;
  std::ofstream(folder / "est.inp") << "an input the stand-in engine does not read\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_engine_status = c.status;
    Options options;
    options.input = folder / "est.inp";
    options.workdir = folder / "est.torva";
    options.quiet = true;
    std::ostringstream shown;
    std::streambuf* const out = std::cout.rdbuf(shown.rdbuf());
    std::streambuf* const err = std::cerr.rdbuf(shown.rdbuf());
    const int exit_status = run(options, write_outcomes);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    EXPECT_EQ(exit_status, c.exit_status) << shown.str();
    EXPECT_EQ(shown.str(), c.last_lines);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

TEST(HostOutcomes, NamesComeFromTheResultsFile) {
  std::istringstream results(
      "     LOAD CASE :     2\r\n     CASE NAME : LIVE LOAD   \r\n     LOAD COMB. :     1\n     COMB. NAME : STRENGTH");
  const std::vector<AnalysisOutcome> got = read_analysis_outcomes(
      "LOAD CASE :     2\n    1 ANALYSIS COMPLETED\nLOAD COMB. :     1\n    1 ANALYSIS COMPLETED\n", results);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, "LIVE LOAD");
  EXPECT_EQ(got[0].text, "ANALYSIS COMPLETED");
  EXPECT_EQ(got[1].name, "STRENGTH");
}

// The results of a large group are read in blocks of 256 KB: a heading and
// its name line are found wherever the block boundaries fall, one of them
// inside the heading, another between the two lines.
TEST(HostOutcomes, NamesAreFoundAcrossTheBlocksOfALargeResultsFile) {
  constexpr std::size_t kBlock = std::size_t{1} << 18;
  const std::string heading = "     LOAD CASE :     3\r\n";
  const std::string name = "     CASE NAME : DEAD LOAD\r\n";
  for (std::size_t cut : {std::size_t{9}, heading.size()}) {
    std::string text;
    const std::string filler(99, 'x');
    while (text.size() + filler.size() + 1 + cut < kBlock) text += filler + "\n";
    text.append(kBlock - cut - text.size(), 'y');
    text += "\n";
    text.resize(kBlock - cut, 'y');
    text.back() = '\n';
    text += heading + name + filler + "\n";
    ASSERT_EQ(text.substr(kBlock - cut, heading.size()), heading);
    std::istringstream results(text);
    const std::vector<AnalysisOutcome> got =
        read_analysis_outcomes("LOAD CASE :     3\n    1 ANALYSIS COMPLETED\n", results);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "DEAD LOAD") << "cut " << cut;
  }
}

}  // namespace
}  // namespace torva_host

namespace torva_host {
namespace {

TEST(HostWarnings, TheFirstWarningsWithTheirLinesAndTheCount) {
  const std::string blank(256, ' ');
  const std::string log =
      "     READING PILE CAP\n"
      "\n"
      "     ** WARNING **  FIRST\n"
      "                    its place\n"
      "     READING LOAD CASES\n"
      "     ** WARNING **  APPARENT FAILURE IN BEARING       PILE GROUP    1" +
      std::string(40, ' ') +
      "\n"
      "                    AX. DISP.=  0.1969E+01" +
      std::string(60, ' ') + "\n" + blank + "\n" +
      "     ** WARNING **  THIRD\n"
      "     ** WARNING **  FOURTH, NOT SHOWN\n"
      "                    not shown either\n";
  int count = 0;
  const std::vector<std::string> shown = first_warnings(log, 3, count);
  EXPECT_EQ(count, 4);
  const std::vector<std::string> expected = {"  ** WARNING **  FIRST", "  its place",
                                             "  ** WARNING **  APPARENT FAILURE IN BEARING       PILE GROUP    1",
                                             "  AX. DISP.=  0.1969E+01", "  ** WARNING **  THIRD"};
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(first_warnings(blank + "\n\n", 3, count).empty());
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace torva_host
