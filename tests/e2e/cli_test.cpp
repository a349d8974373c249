// The command-line host: working folder, names file, the run and its report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/whole_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;

namespace {

struct Result {
  int exit_code;
  std::string output;  // standard output and standard error
};

std::string small_input() { return torva_test::fixture_text("input/small-2d.inp"); }

// Runs `program` (the host) with `arguments`, after the command `prefix`
// (such as an `env` that sets the environment) when one is given.
Result run_program(const std::string& program, const std::string& arguments, const std::string& prefix = "") {
  const torva_test::CommandResult c =
      torva_test::run_command((prefix.empty() ? "" : prefix + " ") + program + " " + arguments + " 2>&1");
  return Result{c.exit_code, c.output};
}

Result run_cli(const std::string& arguments, const std::string& prefix = "") {
  return run_program(TORVA_CLI_PATH, arguments, prefix);
}

// A run of the host with its two streams apart.
struct Streams {
  int exit_code;
  std::string out;  // standard output
  std::string err;  // standard error
};

Streams run_cli_streams(const std::string& arguments) {
  const std::string err_file = "cli-standard-error.txt";
  const torva_test::CommandResult c =
      torva_test::run_command(std::string(TORVA_CLI_PATH) + " " + arguments + " 2>" + err_file);
  Streams s{c.exit_code, c.output, read_file(err_file)};
  fs::remove(err_file);
  return s;
}

// The host's output ends with `tail` (its last line, how the run ended).
void expect_ends_with(const Result& r, const std::string& tail) {
  ASSERT_GE(r.output.size(), tail.size()) << r.output;
  EXPECT_EQ(r.output.substr(r.output.size() - tail.size()), tail) << r.output;
}

// The stiffness example with the points of its case 2 by target deflection
// (method 1) along Y in at most 5 trials, every target 0: the trials cannot
// bracket a target of 0, so the points have no stiffness.
std::string unbracketed_point_input() {
  std::string input = read_file(fs::path(TORVA_EXAMPLES_DIR) / "stiffness-2d.inp");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = input.find(from);
    if (at != std::string::npos) input.replace(at, from.size(), to);
  };
  replace("14\n0.5\n1.0\n0\n0\n", "14\n0.5\n1.0\n1\n2\n");
  replace("0.0\n0\n0\n0\nLOAD COMBINATIONS", "0.0\n5\n0\n0\nLOAD COMBINATIONS");
  return input;
}

TEST(Cli, RunsAnInputInItsOwnWorkingFolder) {
  ScratchDir dir;
  write_file("bent.inp", small_input());
  write_file("bent.mc.txt", "MOMENT CURVATURE DATA\n");
  Result r = run_cli("bent.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // One line for each analysis, then the closing line.
  EXPECT_NE(r.output.find("  LOAD CASE 1 ("), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("  LOAD COMBINATION 1 ("), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("torva: ANALYSIS COMPLETED"), std::string::npos) << r.output;
  const fs::path work = "bent.torva";
  ASSERT_TRUE(fs::is_directory(work));
  // 27 records; the files of records 5 to 27 all distinct; the input and the
  // moment-curvature file copied in unchanged.
  std::vector<std::string> names = read_lines(work / "Names.dat");
  ASSERT_EQ(names.size(), 27u);
  std::set<std::string> distinct(names.begin() + 4, names.end());
  EXPECT_EQ(distinct.size(), 23u);
  EXPECT_EQ(names[4], "bent.inp");
  EXPECT_EQ(read_file(work / "bent.inp"), small_input());
  EXPECT_EQ(read_file(work / names[26]), "MOMENT CURVATURE DATA\n");
  EXPECT_NE(read_file(work / names[9]).find("ANALYSIS COMPLETED"), std::string::npos);
}

// A load the shafts cannot carry stands at the last converged factor: the
// engine's run ends well, but the host names the analysis, gives its outcome
// and exits with its own status, not 0.
TEST(Cli, PartialSolutionIsNamedAndTheRunDoesNotExitZero) {
  ScratchDir dir;
  write_file("shafts.inp", torva_test::fixture_text("input/rigid-cap-3d-beyond-capacity.inp"));
  Result r = run_cli("shafts.inp --quiet");
  EXPECT_EQ(r.exit_code, 200) << r.output;
  EXPECT_NE(r.output.find("LOAD CASE 1 (VERTICAL LOAD): SOLUTION AT    66.67 % OF THE TOTAL LOAD"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("torva: 1 of 1 analysis did not complete"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("torva: ANALYSIS COMPLETED"), std::string::npos) << r.output;
}

// A run that completes with a warning in its run-time log says so before its
// closing line (here a number left over on the pile cap record).
TEST(Cli, WarningsOfTheRunAreCounted) {
  ScratchDir dir;
  std::string input = small_input();
  const std::string cap = "PILE CAP\n10.0 10.0 3.0 0.0 0.0 0\n";
  ASSERT_NE(input.find(cap), std::string::npos);
  input.replace(input.find(cap), cap.size(), "PILE CAP\n10.0 10.0 3.0 0.0 0.0 0 9.0\n");
  write_file("bent.inp", input);
  Result r = run_cli("bent.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("torva: 1 warning in the run-time log bent.runtime.log:\n"
                          "  ** WARNING **  INPUT DATA FILE: A RECORD HOLDS MORE VALUES THAN ITS STATEMENT READS; THE "
                          "REST ARE SKIPPED\n"
                          "  bent.inp, line 6 (pile cap, cap record): 1 item left over after the 6 the statement "
                          "reads, from item 7: 9.0\n"),
            std::string::npos)
      << r.output;
  // A clean input says nothing of warnings.
  write_file("clean.inp", small_input());
  r = run_cli("clean.inp --quiet");
  EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

// An input whose every load case and combination is skipped: nothing is
// analysed, and the host does not say that an analysis completed.
TEST(Cli, NothingAskedForIsNotCalledCompleted) {
  ScratchDir dir;
  std::string input = torva_test::fixture_text("input/loop-two-cases.inp");
  const std::string case_e = "LATERAL LOAD\n0 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 0 0 0\n";
  const std::string combo_e = "1.0 1.0 2\n2 5 0 0.0 0.0 0 0 0\n";
  ASSERT_NE(input.find(case_e), std::string::npos);
  ASSERT_NE(input.find(combo_e), std::string::npos);
  input.replace(input.find(case_e), case_e.size(), "LATERAL LOAD\n0 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 0 1 0\n");
  input.replace(input.find(combo_e), combo_e.size(), "1.0 1.0 2\n2 5 0 0.0 0.0 0 1 0\n");
  write_file("skipped.inp", input);
  Result r = run_cli("skipped.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("LOAD CASE 1 (LATERAL LOAD): NOT ANALYSED, AS THE INPUT ASKS"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("torva: NO ANALYSIS WAS ASKED FOR"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("ANALYSIS COMPLETED"), std::string::npos) << r.output;
}

// A flexibility estimation leaves a freedom without force unsolved, by
// design, with outcome 5 on each of its points: the case still completes, and
// the host names the freedom it could not estimate. Here the shipped example
// with no horizontal force: DOF 2 (the lateral freedom) is not estimated.
TEST(Cli, AFlexibilityCaseWithAnUnloadedFreedomCompletesAndNamesIt) {
  ScratchDir dir;
  std::string input = read_file(fs::path(TORVA_EXAMPLES_DIR) / "stiffness-2d.inp");
  const std::string load = "200000.0 20000.0 1.0E6";
  ASSERT_NE(input.find(load), std::string::npos);
  input.replace(input.find(load), load.size(), "200000.0 0.0 1.0E6");
  write_file("stiff.inp", input);
  Result r = run_cli("stiff.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find(": ANALYSIS COMPLETED; DOF 2 NOT ESTIMATED: NO APPLIED FORCE AT CAP"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("torva: ANALYSIS COMPLETED"), std::string::npos) << r.output;
  // The solution-status file still holds the skipped points, as written.
  EXPECT_NE(
      read_file("stiff.torva/stiff.solution-status.txt").find("    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO"),
      std::string::npos);
}

// A point of an estimation by target deflection whose target the trials
// cannot bracket (a target of 0) has no stiffness: its case is not called
// completed, and the run does not exit with 0.
TEST(Cli, APointWithoutStiffnessIsNotCalledCompleted) {
  ScratchDir dir;
  write_file("stiff.inp", unbracketed_point_input());
  ASSERT_NE(read_file("stiff.inp"), read_file(fs::path(TORVA_EXAMPLES_DIR) / "stiffness-2d.inp"));
  Result r = run_cli("stiff.inp --quiet");
  EXPECT_EQ(r.exit_code, 200) << r.output;
  EXPECT_NE(r.output.find("LOAD CASE 2 (SERVICE LOAD, STIFFNESS BY POINTS): TARGET NOT BRACKETED, POINT HAS NO STIFFNESS"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("torva: 1 of 2 analyses did not complete"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("torva: ANALYSIS COMPLETED"), std::string::npos) << r.output;
}

// The host asks the OpenMP runtime for sleeping idle workers (the passive
// wait policy) unless the environment chooses a policy; the runtime, which
// the engine library brings when the host loads it, shows what it read when
// OMP_DISPLAY_ENV asks it to (a spin count of 0 is the passive policy).
TEST(Cli, IdleWorkerThreadsSleepUnlessTheEnvironmentSaysOtherwise) {
  ScratchDir dir;
  write_file("bent.inp", small_input());
  auto last_spin_count = [](const std::string& output) {
    const std::size_t at = output.rfind("GOMP_SPINCOUNT = '");
    return at == std::string::npos ? std::string("none") : output.substr(at + 18, output.find('\'', at + 18) - at - 18);
  };
  Result r = run_cli("bent.inp --quiet", "env -u OMP_WAIT_POLICY OMP_DISPLAY_ENV=VERBOSE");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(last_spin_count(r.output), "0") << r.output;
  EXPECT_NE(r.output.find("torva: ANALYSIS COMPLETED"), std::string::npos) << r.output;
  r = run_cli("bent.inp --quiet", "env OMP_WAIT_POLICY=ACTIVE OMP_DISPLAY_ENV=VERBOSE");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(last_spin_count(r.output), "0") << r.output;
  EXPECT_NE(r.output.find("OMP_WAIT_POLICY = 'ACTIVE'"), std::string::npos) << r.output;
}

// The flexible cap is a three-dimensional plate model: a 2-D input that asks
// for it (a stored 2-D file may) is solved with a rigid cap, and the echo and
// the run-time log say so once. Its reports are those of the same input
// without the option.
TEST(Cli, AFlexibleCapInTwoDimensionsIsSolvedAsRigidAndSaysSo) {
  ScratchDir dir;
  std::string input = small_input();
  const std::string options = "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  const std::string cap = "PILE CAP\n10.0 10.0 3.0 0.0 0.0 0\n";
  write_file("rigid.inp", input);
  ASSERT_NE(input.find(options), std::string::npos);
  input.replace(input.find(options), options.size(), "1 2 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
  ASSERT_NE(input.find(cap), std::string::npos);
  input.insert(input.find(cap) + cap.size(), "0.0 0.0 4 4 3.0E6 0.2\n");
  write_file("bent.inp", input);
  Result r = run_cli("bent.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("torva: 1 warning in the run-time log"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("torva: ANALYSIS COMPLETED"), std::string::npos) << r.output;
  const std::string warning =
      "** WARNING **  GENERAL OPTION 4 ASKS FOR A FLEXIBLE CAP, WHICH ONLY A THREE-DIMENSIONAL ANALYSIS SOLVES:";
  const std::string echo = read_file("bent.torva/bent.echo.txt");
  EXPECT_EQ(torva_test::count_of(echo, warning), 1u);
  EXPECT_NE(echo.find("THIS TWO-DIMENSIONAL ANALYSIS SOLVES THE CAP AS RIGID"), std::string::npos);
  EXPECT_NE(echo.find("bent.inp, line 7 (pile cap, flexible cap)"), std::string::npos);
  EXPECT_EQ(torva_test::count_of(read_file("bent.torva/bent.runtime.log"), warning), 1u);
  // The cap tables of the rigid cap, number for number.
  ASSERT_EQ(run_cli("rigid.inp --quiet").exit_code, 0);
  const auto table_l = [](const std::string& results) {
    const std::size_t at = results.find("* TABLE L *");
    return at == std::string::npos ? std::string() : results.substr(at, 600);
  };
  const std::string flexible_results = read_file("bent.torva/bent.results.txt");
  EXPECT_FALSE(table_l(flexible_results).empty());
  EXPECT_EQ(table_l(flexible_results), table_l(read_file("rigid.torva/rigid.results.txt")));
}

// Files of the working folder that are not regular files. A run-time log on
// a full device (a link to /dev/full) cannot be written: 106; on /dev/zero it
// is written and the run completes; a pipe is refused at once (103), never
// waited on for a reader, and the detail reaches the host on standard error.
// A pipe in place of the stop-request file or of the moment-curvature file
// is neither waited on nor read: the stop file is warned of once and the run
// completes. The host reads back only regular files: every run ends at once.
TEST(Cli, FilesThatAreDevicesOrPipesEndTheRunAtOnce) {
  struct Case {
    const char* name;
    const char* file;    // in the working folder
    const char* device;  // the link's target, or null for a pipe
    int exit_code;
    const char* says;  // on the host's output, or in the run-time log when the run completes
  };
  const Case cases[] = {
      {"log on a full device", "bent.runtime.log", "/dev/full", 106, "A REPORT OR WORK FILE CANNOT BE WRITTEN"},
      {"log on an endless device", "bent.runtime.log", "/dev/zero", 0, ""},
      {"log on a pipe", "bent.runtime.log", nullptr, 103,
       "TORVA: A FILE NAMED IN Names.dat CANNOT BE CREATED: Names.dat, record 10: \"bent.runtime.log\" cannot be "
       "created: a pipe or a socket, not a file or a device"},
      {"stop file on a pipe", "bent.stop", nullptr, 0,
       "WARNING: THE STOP-REQUEST FILE CANNOT BE OPENED: cannot read 'bent.stop': it is a pipe, a socket or a "
       "device, not a file"},
      {"moment-curvature file on a pipe", "bent.mc.txt", nullptr, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("bent.inp", small_input());
    fs::create_directories("bent.torva");
    const std::string file = std::string("bent.torva/") + c.file;
    if (c.device != nullptr) {
      fs::create_symlink(c.device, file);
    } else {
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    }
    const Result r = run_cli("bent.inp --quiet", "timeout 20");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    if (c.exit_code != 0) {
      EXPECT_EQ(r.output.find("ANALYSIS COMPLETED"), std::string::npos) << r.output;
      EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    } else if (c.says[0] != '\0') {
      EXPECT_NE(read_file("bent.torva/bent.runtime.log").find(c.says), std::string::npos);
    }
  }
}

// The flexible-cap option 2 asks only for the plate model files of the cap:
// the host says they were written and that nothing was analysed, and exits
// with 0 (it is what was asked), never claiming a completed analysis.
TEST(Cli, APlateModelOnlyRunSaysNothingWasAnalysed) {
  ScratchDir dir;
  std::string input = read_file(fs::path(TORVA_EXAMPLES_DIR) / "flexible-cap-3d-si.inp");
  const std::string options = "GENERAL OPTIONS\n2 3 0 1 ";
  ASSERT_NE(input.find(options), std::string::npos);
  input.replace(input.find(options), options.size(), "GENERAL OPTIONS\n2 3 0 2 ");
  write_file("cap.inp", input);
  Result r = run_cli("cap.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("LOAD CASE 1 ("), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("): PLATE MODEL WRITTEN, NOT ANALYSED"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("torva: PLATE MODEL WRITTEN, NOT ANALYSED, AS THE INPUT ASKS"), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("ANALYSIS COMPLETED"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("did not complete"), std::string::npos) << r.output;
}

// A flexible cap's run lists the files of its plate model and analysis; a
// rigid-cap run in the same working folder afterwards lists none of them
// (the host removes what the earlier run left, which this run does not write).
TEST(Cli, TheCapPlateFilesAreListedOnlyByTheRunThatWritesThem) {
  ScratchDir dir;
  write_file("cap.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "flexible-cap-3d-si.inp"));
  Result r = run_cli("cap.inp");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const char* listed : {"  cap plate names: cap.inp.cap-names\n", "  cap plate model: cap.inp.cap-model\n",
                             "  cap plate echo: cap.inp.cap-echo\n",
                             "  cap plate results by node: cap.inp.cap-step\n", "  cap plate log: cap.inp.cap-log\n"})
    EXPECT_NE(r.output.find(listed), std::string::npos) << listed << r.output;
  write_file("cap.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "group-3d-si.inp"));
  r = run_cli("cap.inp");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.find("cap plate"), std::string::npos) << r.output;
  for (const char* left : {".cap-names", ".cap-model", ".cap-echo", ".cap-step", ".cap-log"})
    EXPECT_FALSE(fs::exists(std::string("cap.torva/cap.inp") + left)) << left;
}

// The trace of the cap's plate analysis (the example: 133 nodes, nine shafts
// with their heads at nodes): after every solution the increment, the step's
// displacement and the total at every node; for every pile point at every
// iteration the plate's displacement there ("DDD") and the pile head's
// ("DD2": x = -UZ, y = UY, z = UX, the rotation about y = -ROTX and about z =
// ROTY, as the plate's slopes map to the cap's rotations), the rows of the
// tangent ("SS2", "SS"); and at the end each pile point at the last step.
TEST(Cli, TheCapPlateTraceHoldsTheNodesAndThePileSprings) {
  ScratchDir dir;
  write_file("cap.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "flexible-cap-3d-si.inp"));
  const Result r = run_cli("cap.inp --quiet");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::vector<std::string> trace = read_lines("cap.torva/cap.inp.cap-log.trace");
  int blocks = 0, points = 0, tangent_rows = 0;
  for (std::size_t k = 0; k < trace.size(); ++k) {
    const std::string& line = trace[k];
    if (line == " DSDIS" || line == " TSDIS" || line == " ASDIS + TSDIS") {
      ++blocks;
      for (int n = 1; n <= 133; ++n) {
        const std::vector<double> v = torva_test::numbers_in(trace.at(k + static_cast<std::size_t>(n)));
        ASSERT_EQ(v.size(), 7u) << trace.at(k + static_cast<std::size_t>(n));
        EXPECT_EQ(v[0], n);
      }
    }
    if (line.rfind("SS2  ", 0) == 0 || line.rfind("SS   ", 0) == 0) ++tangent_rows;
    if (line.rfind("DDD  ", 0) != 0) continue;
    ++points;
    const std::vector<double> u = torva_test::numbers_in(line.substr(5));
    ASSERT_EQ(trace.at(k + 1).rfind("DD2  ", 0), 0u) << trace.at(k + 1);
    const std::vector<double> d = torva_test::numbers_in(trace.at(k + 1).substr(5));
    ASSERT_EQ(u.size(), 6u);
    ASSERT_EQ(d.size(), 6u);
    const double tol = 1e-5 * (std::fabs(u[2]) + std::fabs(u[0]) + 1e-12);
    EXPECT_NEAR(d[0], -u[2], tol);
    EXPECT_NEAR(d[1], u[1], tol);
    EXPECT_NEAR(d[2], u[0], tol);
    EXPECT_NEAR(d[4], -u[3], 1e-5 * std::fabs(u[3]) + 1e-12);
    EXPECT_NEAR(d[5], u[4], 1e-5 * std::fabs(u[4]) + 1e-12);
  }
  // The trace holds the last analysis (each rewrites it). Three blocks per
  // iteration; each iteration asks all nine springs for their tangent (12
  // rows each); the end adds the nine points without.
  ASSERT_GT(blocks, 0);
  EXPECT_EQ(blocks % 3, 0);
  EXPECT_EQ(tangent_rows, 12 * (points - 9));
  EXPECT_EQ(points, 9 * (blocks / 3) + 9);
  EXPECT_EQ(trace.at(trace.size() - 3), "           9");

  // Every analysis of the flexible cap opens with its records on the p-y plot
  // file (its estimation kind; the pile groups, 1 and the units system) and
  // its headings on the results and summary files.
  const std::vector<std::string> plot = read_lines("cap.torva/cap.py-plot.txt");
  ASSERT_GE(plot.size(), 4u);
  const std::vector<std::string> records = {"           0", "           9           1           2"};
  EXPECT_EQ(std::vector<std::string>(plot.end() - 4, plot.end() - 2), records);
  EXPECT_EQ(std::vector<std::string>(plot.end() - 2, plot.end()), records);
  for (const char* report : {"cap.torva/cap.results.txt", "cap.torva/cap.summary.txt"}) {
    const std::string text = read_file(report);
    const std::size_t heading = text.find("\n\n\n\n                 *****     COMPUTATION RESULTS     *****\n\n\n\n\n"
                                          "     * TABLE I *   COMPUTATION ON INDIVIDUAL PILE\n",
                                          text.find("LOAD CASE :     2"));
    EXPECT_NE(heading, std::string::npos) << report;
    EXPECT_LT(heading, text.find("* TABLE L *", text.find("LOAD CASE :     2"))) << report;
  }
}

// A work file that cannot be created in the middle of an analysis (a folder
// stands under its name) ends the run with 103 and the reason; the analysis
// whose tables it cut does not stay "ANALYSIS COMPLETED" in the
// solution-status file, which a host reads for the outcomes.
TEST(Cli, AnAnalysisCutByAFileThatCannotBeCreatedIsNotLeftCompleted) {
  // The bent as shipped, cut in case 1; with both cases skipped, cut in the
  // combination, the first analysis.
  const std::string bent = read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp");
  std::string skipped = bent;
  for (int k = 0; k < 2; ++k) torva_test::replace_once(skipped, "\n2 5 1.0 0 0.0 0.0 0 0 0\n", "\n2 5 1.0 0 0.0 0.0 0 1 0\n");
  const std::pair<std::string, std::string> runs[] = {{bent, "LOAD CASE :     1"}, {skipped, "LOAD COMB. :     1"}};
  for (const auto& [input, cut] : runs) {
    ScratchDir dir;
    write_file("bent.inp", input);
    fs::create_directories("bent.torva/bent.piles.work");
    const Result r = run_cli("bent.inp --quiet");
    EXPECT_EQ(r.exit_code, 103) << r.output;
    EXPECT_NE(r.output.find("\"bent.piles.work\" cannot be created: Is a directory"), std::string::npos) << r.output;
    const std::string outcomes = read_file("bent.torva/bent.solution-status.txt");
    EXPECT_EQ(outcomes.find("ANALYSIS COMPLETED"), std::string::npos) << outcomes;
    EXPECT_NE(outcomes.find(cut + "\n      ANALYSIS DUE TO TOTAL LOAD\n  103 REPORTS NOT ALL WRITTEN: A FILE "
                                  "NAMED IN Names.dat CANNOT BE CREATED"),
              std::string::npos)
        << outcomes;
  }
}

// The example of a refused value that docs/input-format.md gives is what the
// host prints for that input: the shipped bent with its pile length -60.
TEST(Cli, TheRefusedValueTheInputFormatShowsIsTheOneTheRunNames) {
  ScratchDir dir;
  write_file("two-pile-bent.inp", torva_test::replaced(read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp"),
                                                       "PILE GEOMETRY AND PROPERTIES\n1\n1 1\n60 60.0 1\n",
                                                       "PILE GEOMETRY AND PROPERTIES\n1\n1 1\n60 -60.0 1\n"));
  const Result r = run_cli("two-pile-bent.inp --quiet");
  EXPECT_EQ(r.exit_code, 113) << r.output;
  const std::string shown =
      "two-pile-bent.inp, line 56 (pile properties, set 1, pile record): item 2, pile length -60: it must be at least 0.5 and "
      "at most 5000 ft";
  EXPECT_NE(r.output.find("  " + shown + "\n"), std::string::npos) << r.output;
  const std::string docs = read_file(fs::path(TORVA_EXAMPLES_DIR) / ".." / "docs" / "input-format.md");
  EXPECT_NE(docs.find("`" + shown + "`"), std::string::npos);
}

TEST(Cli, ExplicitWorkingFolderAndReportList) {
  ScratchDir dir;
  write_file("case.dat", small_input());
  Result r = run_cli("case.dat --workdir out/run1");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("Working folder: " + fs::absolute("out/run1").string()), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("run-time log: case.runtime.log"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists("out/run1/Names.dat"));
  // How the run ended is the last line, after the list of reports.
  expect_ends_with(r, "torva: ANALYSIS COMPLETED\n");
}

// A run that does not complete ends with its outcome too, on standard output
// after the list of reports.
TEST(Cli, AnIncompleteRunEndsWithItsOutcome) {
  ScratchDir dir;
  write_file("stiff.inp", unbracketed_point_input());
  const Streams s = run_cli_streams("stiff.inp");
  EXPECT_EQ(s.exit_code, 200) << s.out << s.err;
  EXPECT_LT(s.out.find("Working folder: "), s.out.find("torva: 1 of 2 analyses did not complete")) << s.out;
  expect_ends_with(Result{s.exit_code, s.out}, "their results are partial or missing (exit status 200)\n");
  EXPECT_EQ(s.err, "");
}

// Standard output holds how a run ended, whole: the line of every analysis,
// those that completed and those that did not, the closing line, and the
// error of a run the engine ended; a file it is sent to says all of it.
// Standard error holds only what cannot go there: the message of a run that
// cannot start or is refused.
TEST(Cli, TheWholeVerdictIsOnStandardOutput) {
  constexpr int EXIT_IN_USE = 75;
  struct Case {
    const char* name;
    std::string input;
    std::function<void()> stage;  // prepares the folder x.torva
    int exit_code;
    std::vector<std::string> out;  // lines standard output holds, in this order
    std::string err;               // what standard error holds ("" nothing)
  };
  const Case cases[] = {
      {"one analysis completed, one not",
       unbracketed_point_input(),
       [] {},
       200,
       {"  LOAD CASE 1 (SERVICE LOAD, FLEXIBILITY BY LOAD LEVELS): ANALYSIS COMPLETED",
        "  LOAD CASE 2 (SERVICE LOAD, STIFFNESS BY POINTS): TARGET NOT BRACKETED, POINT HAS NO STIFFNESS",
        "torva: 1 of 2 analyses did not complete; their results are partial or missing (exit status 200)"},
       ""},
      {"every analysis completed",
       small_input(),
       [] {},
       0,
       {"  LOAD CASE 1 (", "  LOAD COMBINATION 1 (", "torva: ANALYSIS COMPLETED"},
       ""},
      {"the engine ends the run",
       small_input(),
       [] { fs::create_directories("x.torva/x.results.txt"); },
       103,
       {"torva: the run ended with status 103", "  A FILE NAMED IN Names.dat CANNOT BE CREATED"},
       ""},
      {"a run that cannot start", small_input(), [] { fs::remove("x.inp"); }, 2, {}, "does not exist"},
      {"a run refused: another run holds the folder",
       small_input(),
       [] { fs::create_directories("x.torva"); },
       EXIT_IN_USE,
       {},
       "is in use by another run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("x.inp", c.input);
    c.stage();
    // The folder held as a run under way holds it (the lock taken here).
    int lock_fd = -1;
    if (c.exit_code == EXIT_IN_USE) {
      lock_fd = open("x.torva/torva.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      ASSERT_GE(lock_fd, 0);
      ASSERT_EQ(flock(lock_fd, LOCK_EX | LOCK_NB), 0);
    }
    const Streams s = run_cli_streams("x.inp --quiet");
    if (lock_fd >= 0) close(lock_fd);
    EXPECT_EQ(s.exit_code, c.exit_code) << s.out << s.err;
    std::size_t at = 0;
    for (const std::string& line : c.out) {
      const std::size_t found = s.out.find(line, at);
      EXPECT_NE(found, std::string::npos) << line << "\n" << s.out;
      if (found != std::string::npos) at = found + line.size();
    }
    if (c.err.empty()) {
      EXPECT_EQ(s.err, "") << s.out;
    } else {
      EXPECT_NE(s.err.find(c.err), std::string::npos) << s.err;
      EXPECT_EQ(s.out, "") << s.err;
    }
  }
}

TEST(Cli, StopRequestLeftFromAnEarlierRunIsCleared) {
  ScratchDir dir;
  write_file("p.inp", small_input());
  fs::create_directory("p.torva");
  write_file("p.torva/p.stop", "1\n");
  Result r = run_cli("p.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

// The regular files of a folder with their contents.
std::map<std::string, std::string> files_of(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename().string()] = read_file(e.path());
  return files;
}

// A working folder held by the test as a run under way holds it: its lock file
// locked (flock), with `record` written into it. Released with the object.
struct HeldFolder {
  int fd = -1;
  HeldFolder(const fs::path& folder, const std::string& record) {
    fd = open((folder / "torva.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(fd, 0) != 0 ||
        write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) {
      close(fd);
      fd = -1;
    }
  }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  ~HeldFolder() {
    if (fd >= 0) close(fd);
  }
};

// Two inputs of one file name on one working folder: while the first run
// holds the folder, the second is refused at once with its own status, names
// the folder and the run that holds it (when its record names a process that
// runs), and changes nothing there: not the holder's stop request, its names
// file or its input copy. Once the holder has ended, the second runs.
TEST(Cli, ARunOnAFolderAnotherRunHoldsIsRefusedAndChangesNothing) {
  ScratchDir dir;
  write_file("job.inp", small_input());
  ASSERT_EQ(run_cli("job.inp --quiet").exit_code, 0);
  fs::create_directories("b");
  write_file("b/job.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp"));
  ASSERT_NE(read_file("b/job.inp"), small_input());

  pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string folder = fs::absolute("job.torva").string();
  struct Case {
    std::string name;
    std::string record;  // the holder's, in its lock file
    std::string says;    // after "is in use by another run"
  };
  const Case cases[] = {
      {"a running holder", std::to_string(getpid()) + " /runs/a/job.inp\n",
       " (process " + std::to_string(getpid()) + ", input /runs/a/job.inp); this run is refused"},
      {"a record of a process that has ended", std::to_string(ended) + " /runs/a/job.inp\n", "; this run is refused"},
      {"a holder that has not written its record yet", "", "; this run is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeldFolder held("job.torva", c.record);
    ASSERT_GE(held.fd, 0);
    write_file("job.torva/job.stop", "1\n");  // the holder is asked to stop
    const std::map<std::string, std::string> before = files_of("job.torva");
    const Result r = run_cli("b/job.inp --workdir job.torva --quiet");
    EXPECT_EQ(r.exit_code, 75) << r.output;
    EXPECT_EQ(r.output.rfind("torva: the working folder " + folder + " is in use by another run" + c.says, 0), 0u)
        << r.output;
    EXPECT_NE(r.output.find("(exit status 75)"), std::string::npos) << r.output;
    EXPECT_EQ(files_of("job.torva"), before);
  }
  const Result r = run_cli("b/job.inp --workdir job.torva --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(read_file("job.torva/job.inp"), read_file("b/job.inp"));
  EXPECT_EQ(read_file("job.torva/job.stop"), "");
  // The lock file records the run that held the folder last.
  EXPECT_NE(read_file("job.torva/torva.lock").find(" " + fs::absolute("b/job.inp").string() + "\n"), std::string::npos);
}

// Makes a file of a folder one that cannot be removed: the folder without
// write permission, or, where permissions stop nothing (a run as root), the
// file marked immutable. Undone with the object; `staged` false when neither
// can be done here.
struct Unremovable {
  bool staged = false;
  std::function<void()> undo;
  Unremovable(const fs::path& folder, const fs::path& file) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path probe = folder / "probe";
    const int created = open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (created < 0) {
      staged = true;
      undo = [folder] { fs::permissions(folder, fs::perms::owner_all); };
      return;
    }
    close(created);
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove(probe);
    const int fd = open(file.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      staged = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) close(fd);
    if (staged)
      undo = [file] {
        const int f = open(file.c_str(), O_RDONLY);
        int fl = 0;
        if (f >= 0 && ioctl(f, FS_IOC_GETFLAGS, &fl) == 0) {
          fl &= ~FS_IMMUTABLE_FL;
          ioctl(f, FS_IOC_SETFLAGS, &fl);
        }
        if (f >= 0) close(f);
      };
  }
  Unremovable(const Unremovable&) = delete;
  Unremovable& operator=(const Unremovable&) = delete;
  ~Unremovable() {
    if (undo) undo();
  }
};

// The reports of an earlier run in the working folder never stand beside a
// new run's log. Here the earlier run is a stiffness estimation by points,
// which writes the stiffness at the cap origin and the work files of its
// points; the new one, the bent, leaves the stiffness file empty and writes no
// such work files. Reports that are read-only in a writable folder are removed
// and written again (as root, whom permissions do not stop, they would be
// written anyway); the files the new run does not write are gone.
TEST(Cli, ReportsOfAnEarlierRunDoNotStayBesideTheNewOnes) {
  ScratchDir dir;
  write_file("job.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "stiffness-2d.inp"));
  ASSERT_EQ(run_cli("job.inp --quiet").exit_code, 0);
  ASSERT_FALSE(read_file("job.torva/job.origin-stiffness.txt").empty());
  ASSERT_TRUE(fs::exists("job.torva/job.points.work"));
  ASSERT_TRUE(fs::exists("job.torva/job.dof.work"));
  const std::string earlier_status = read_file("job.torva/job.solution-status.txt");
  const std::set<std::string> of_the_host = {"Names.dat", "torva.lock", "job.inp", "job.stop", "job.mc.txt"};
  for (const auto& [name, text] : files_of("job.torva"))
    if (of_the_host.count(name) == 0)
      fs::permissions(fs::path("job.torva") / name, fs::perms::owner_read | fs::perms::group_read);
  write_file("job.inp", small_input());
  const Result r = run_cli("job.inp");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(read_file("job.torva/job.solution-status.txt"), earlier_status);
  EXPECT_NE(read_file("job.torva/job.solution-status.txt").find("    1 ANALYSIS COMPLETED"), std::string::npos);
  EXPECT_EQ(read_file("job.torva/job.origin-stiffness.txt"), "");
  EXPECT_EQ(r.output.find("stiffness at cap origin"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists("job.torva/job.points.work"));
  EXPECT_FALSE(fs::exists("job.torva/job.dof.work"));
}

// The files of an earlier run are removed before the engine starts, those it
// writes last too: a run that ends at its first reports (a folder where its
// results would be) leaves none of them beside its log.
TEST(Cli, ARunThatEndsEarlyLeavesNoFileOfTheEarlierRun) {
  ScratchDir dir;
  write_file("job.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp"));
  ASSERT_EQ(run_cli("job.inp --quiet").exit_code, 0);
  ASSERT_TRUE(fs::exists("job.torva/job.case-summary.work"));
  fs::remove("job.torva/job.results.txt");
  fs::create_directory("job.torva/job.results.txt");
  const Result r = run_cli("job.inp --quiet");
  EXPECT_EQ(r.exit_code, 103) << r.output;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("job.torva")) names.insert(entry.path().filename().string());
  const std::set<std::string> expected = {"Names.dat", "torva.lock", "job.inp",         "job.stop",
                                          "job.mc.txt", "job.echo.txt", "job.results.txt", "job.runtime.log"};
  EXPECT_EQ(names, expected);
}

// An earlier solution-status file that cannot be removed (the engine could not
// replace it either) refuses the run before the engine starts, with a message
// that names it: the earlier reports stay as they were, with no new log
// beside them. Nothing is removed before it, so they stay whole.
TEST(Cli, AReportOfAnEarlierRunThatCannotBeRemovedRefusesTheRun) {
  ScratchDir dir;
  write_file("job.inp", small_input());
  ASSERT_EQ(run_cli("job.inp --quiet").exit_code, 0);
  const std::map<std::string, std::string> before = files_of("job.torva");
  ASSERT_NE(before.at("job.runtime.log").find("ANALYSIS COMPLETED"), std::string::npos);
  write_file("job.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp"));
  const fs::path status = fs::absolute("job.torva/job.solution-status.txt");
  Result r;
  {
    const Unremovable unremovable("job.torva", status);
    if (!unremovable.staged) GTEST_SKIP() << "neither a read-only folder nor an immutable file stops a removal here";
    r = run_cli("job.inp --quiet");
  }
  EXPECT_EQ(r.exit_code, 2) << r.output;
  EXPECT_EQ(r.output.rfind("torva: " + status.string() + ", a file of an earlier run, cannot be removed: ", 0), 0u)
      << r.output;
  EXPECT_NE(r.output.find("the run is refused (exit status 2)"), std::string::npos) << r.output;
  std::map<std::string, std::string> after = files_of("job.torva");
  after["torva.lock"] = before.at("torva.lock");  // records the refused run
  EXPECT_EQ(after, before);
  // Once the file can be removed, the run goes on.
  r = run_cli("job.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(read_file("job.torva/job.inp"), read_file("job.inp"));
}

// The files of a folder with their owners: a refused run must leave every
// byte and every owner as they were.
std::map<std::string, std::string> files_and_owners_of(const fs::path& folder) {
  std::map<std::string, std::string> files = files_of(folder);
  for (auto& [name, text] : files) {
    struct stat st {};
    if (lstat((folder / name).c_str(), &st) == 0) text += "\nowner " + std::to_string(st.st_uid);
  }
  return files;
}

// A run refused because one report of the earlier run cannot be removed
// changes nothing in the folder, though reports before it in the order of
// removal (the solution status, the echo) could be removed: the earlier log
// that says ANALYSIS COMPLETED still stands beside its solution status and
// echo. The report that cannot go is the results, the third the host takes:
//   - marked immutable (as root; a test that runs as another user makes the
//     whole folder read-only instead);
//   - of the first user, in a folder shared with a second one under the
//     sticky bit, which lets a user remove only the files they own: the second
//     user (uid 65534), who owns the earlier solution status and echo, runs the
//     host there (as root only, which can act as that user).
TEST(Cli, ARunRefusedForAReportItCannotRemoveLeavesTheFolderAsItWas) {
  enum class Staging { IMMUTABLE_REPORT, SHARED_FOLDER };
  struct Case {
    const char* name;
    Staging staging;
  };
  const Case cases[] = {{"an immutable report", Staging::IMMUTABLE_REPORT},
                        {"a report of another user in a shared folder", Staging::SHARED_FOLDER}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("job.inp", small_input());
    ASSERT_EQ(run_cli("job.inp --quiet").exit_code, 0);
    const fs::path results = fs::absolute("job.torva/job.results.txt");
    write_file("job.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp"));
    Result r;
    std::map<std::string, std::string> before;
    if (c.staging == Staging::IMMUTABLE_REPORT) {
      before = files_and_owners_of("job.torva");
      const Unremovable unremovable("job.torva", results);
      if (!unremovable.staged) {
        std::cout << "skipped: neither a read-only folder nor an immutable file stops a removal here\n";
        continue;
      }
      r = run_cli("job.inp --quiet");
    } else {
      constexpr uid_t other = 65534;
      if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) {
        std::cout << "skipped: acting as a second user needs root and setpriv\n";
        continue;
      }
      // The host and its engine library where the second user can run them.
      fs::create_directories("host");
      fs::copy_file(TORVA_CLI_PATH, "host/torva");
      fs::copy_file(TORVA_LIB_PATH, fs::path("host") / fs::path(TORVA_LIB_PATH).filename());
      fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
      fs::permissions("job.torva", fs::perms::all | fs::perms::sticky_bit);
      for (const char* name : {"job.torva/job.solution-status.txt", "job.torva/job.echo.txt"})
        ASSERT_EQ(chown(name, other, other), 0) << name;
      before = files_and_owners_of("job.torva");
      r = run_program("host/torva", "job.inp --workdir job.torva --quiet",
                      "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups");
      if (r.exit_code == 126 || r.exit_code == 127) {
        std::cout << "skipped: the second user cannot run the host here: " << r.output << "\n";
        continue;
      }
    }
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_EQ(r.output.rfind("torva: " + results.string() + ", a file of an earlier run, cannot be removed: ", 0), 0u)
        << r.output;
    EXPECT_NE(r.output.find("the run is refused (exit status 2); every file of the earlier run stays as it was\n"),
              std::string::npos)
        << r.output;
    std::map<std::string, std::string> after = files_and_owners_of("job.torva");
    // The lock file records the run that took the folder last, the refused
    // one too when it may write it (the first user's run here).
    if (c.staging == Staging::IMMUTABLE_REPORT) after["torva.lock"] = before.at("torva.lock");
    std::vector<std::string> changed;  // the names gone, come or changed
    for (const auto& [name, text] : before)
      if (after.count(name) == 0 || after.at(name) != text) changed.push_back(name);
    for (const auto& [name, text] : after)
      if (before.count(name) == 0) changed.push_back(name);
    EXPECT_EQ(changed, std::vector<std::string>{});
    EXPECT_NE(after.at("job.runtime.log").find("ANALYSIS COMPLETED"), std::string::npos);
  }
}

// The names of the files a run moving files aside hides (".torva-<pid>-<name>")
// in `folder`.
std::set<std::string> hidden_files(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".torva-", 0) == 0) names.insert(name);
  }
  return names;
}

// The id of a process that has ended (a child that exits at once, reaped).
pid_t ended_process() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int ignored = 0;
  waitpid(child, &ignored, 0);
  return child;
}

// The one line of the host that says what it did with hidden files.
std::vector<std::string> lines_on_hidden_files(const std::string& output) {
  std::vector<std::string> found;
  for (const std::string& line : torva_test::split_lines(output))
    if (line.find("moved the files of an earlier run aside") != std::string::npos) found.push_back(line);
  return found;
}

// Files that a run ended while it moved the reports of an earlier run aside
// left hidden in the folder: the next run puts each back under its name when
// the name is free and removes it when a newer file has the name, and says so
// in one line; those of a process that runs are left alone, unless the lock
// file names that process as the run that held the folder before (the lock
// was free: that run has ended, and its id has been given to another
// process). The hidden files here are of an input "old.inp", whose names the
// new run "job.inp" does not write, so that they stay where they were put
// back.
TEST(Cli, FilesAnEndedRunLeftHiddenArePutBack) {
  ScratchDir dir;
  write_file("old.inp", small_input());
  ASSERT_EQ(run_cli("old.inp --workdir w --quiet").exit_code, 0);
  const std::map<std::string, std::string> earlier = files_of("w");
  const fs::path w = "w";
  const std::string dead = std::to_string(ended_process());
  const std::string running = std::to_string(getpid());
  const std::string previous = std::to_string(getppid());  // runs, but held the folder before
  const auto hide = [&](const std::string& pid, const std::string& name) {
    fs::rename(w / name, w / (".torva-" + pid + "-" + name));
  };
  hide(dead, "old.solution-status.txt");
  hide(dead, "old.echo.txt");
  hide(previous, "old.results-plot.txt");
  write_file(w / (".torva-" + dead + "-old.results.txt"), "OLDER RESULTS\n");  // old.results.txt is newer
  write_file(w / (".torva-" + running + "-old.summary.txt"), "OF A RUN UNDER WAY\n");
  write_file(w / "torva.lock", previous + " " + fs::absolute("old.inp").string() + "\n");

  write_file("job.inp", small_input());
  const Result r = run_cli("job.inp --workdir w --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  const std::vector<std::string> said = lines_on_hidden_files(r.output);
  ASSERT_EQ(said.size(), 1u) << r.output;
  EXPECT_EQ(said[0].rfind("torva: a run that ended while it moved the files of an earlier run aside left 4 of them "
                          "hidden in the working folder: put back under their names ",
                          0),
            0u)
      << said[0];
  for (const std::string& name :
       std::vector<std::string>{"old.solution-status.txt", "old.echo.txt", "old.results-plot.txt",
                                "removed, a newer file having its name .torva-" + dead + "-old.results.txt"})
    EXPECT_NE(said[0].find(name), std::string::npos) << name << "\n" << said[0];
  EXPECT_EQ(hidden_files(w), std::set<std::string>{".torva-" + running + "-old.summary.txt"});
  EXPECT_EQ(read_file(w / (".torva-" + running + "-old.summary.txt")), "OF A RUN UNDER WAY\n");
  const std::map<std::string, std::string> after = files_of(w);
  for (const char* name : {"old.solution-status.txt", "old.echo.txt", "old.results-plot.txt", "old.results.txt"})
    EXPECT_EQ(after.at(name), earlier.at(name)) << name;
  EXPECT_NE(read_file(w / "job.solution-status.txt").find("    1 ANALYSIS COMPLETED"), std::string::npos);

  // Nothing hidden of an ended run: nothing said.
  const Result again = run_cli("job.inp --workdir w --quiet");
  EXPECT_EQ(again.exit_code, 0) << again.output;
  EXPECT_TRUE(lines_on_hidden_files(again.output).empty()) << again.output;
}

// strace can stop the host at its n-th rename and signal it there, in the
// same place at every run; false when strace is missing or may not trace.
bool strace_can_signal() { return torva_test::run_command("strace -f -o /dev/null true 2>&1").exit_code == 0; }

// The host signalled at the second rename of its start, when the earlier
// run's solution status is aside and the rest of its reports still visible:
//   - SIGTERM (so SIGINT and SIGHUP, which the host treats alike), once or at
//     every rename from there on (a second signal would end the host at
//     once): the host holds the signals while it moves the files, removes
//     them all, then takes what came as one stop request that the engine
//     meets at its first check (exit status 4). Nothing hidden is left, and
//     nothing of the earlier run.
//   - SIGKILL, which no process can hold: the earlier solution status stays
//     hidden; the next run puts it back and then removes it with the rest of
//     the earlier run, and leaves nothing hidden.
TEST(Cli, ASignalWhileTheEarlierReportsMoveAsideLeavesNothingHidden) {
  if (!strace_can_signal()) GTEST_SKIP() << "strace is missing or may not trace here (scripts/install-deps.sh)";
  struct Case {
    const char* signal;
    const char* when;  // the renames signalled: "2" the second, "2+" every one from the second
  };
  for (const Case& c : {Case{"TERM", "2"}, Case{"TERM", "2+"}, Case{"KILL", "2"}}) {
    SCOPED_TRACE(std::string(c.signal) + " at rename " + c.when);
    ScratchDir dir;
    write_file("job.inp", read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp"));
    ASSERT_EQ(run_cli("job.inp --quiet").exit_code, 0);
    ASSERT_NE(read_file("job.torva/job.echo.txt"), "");
    const Result r = run_cli("job.inp --quiet",
                             // A sanitizer build's leak check cannot run under a tracer.
                             std::string("env ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e trace=renameat2 "
                                         "-e inject=renameat2:signal=") +
                                 c.signal + ":when=" + c.when);
    if (std::string(c.signal) == "TERM") {
      EXPECT_EQ(r.exit_code, 4) << r.output;
      EXPECT_EQ(hidden_files("job.torva"), std::set<std::string>{});
      EXPECT_EQ(read_file("job.torva/job.solution-status.txt").find("ANALYSIS COMPLETED"), std::string::npos);
      EXPECT_NE(read_file("job.torva/job.runtime.log").find("ANALYSIS STOPPED BY USER"), std::string::npos);
      // The earlier echo and work files are gone: those of the stopped run are empty.
      EXPECT_EQ(read_file("job.torva/job.echo.txt"), "");
      EXPECT_EQ(read_file("job.torva/job.case-summary.work"), "");
      continue;
    }
    EXPECT_EQ(hidden_files("job.torva").size(), 1u);
    EXPECT_FALSE(fs::exists("job.torva/job.solution-status.txt"));
    const Result later = run_cli("job.inp --quiet");
    EXPECT_EQ(later.exit_code, 0) << later.output;
    const std::vector<std::string> said = lines_on_hidden_files(later.output);
    ASSERT_EQ(said.size(), 1u) << later.output;
    EXPECT_NE(said[0].find("left 1 of them hidden in the working folder: put back under its name "
                           "job.solution-status.txt"),
              std::string::npos)
        << said[0];
    EXPECT_EQ(hidden_files("job.torva"), std::set<std::string>{});
    EXPECT_NE(read_file("job.torva/job.solution-status.txt").find("    1 ANALYSIS COMPLETED"), std::string::npos);
    EXPECT_EQ(read_file("job.torva/job.solution-status.txt").find("RUN ENDED"), std::string::npos);
  }
}

// A 3-D load case defined at a point of the cap: a vertical load of 8000 kN
// at Y = 1.0, Z = 0.5 m on the linear group of four pinned shafts.
std::string point_case_input() {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial-3d.inp");
  const std::size_t from = input.find("LOAD CASES\n");
  const std::size_t to = input.find("LOAD COMBINATIONS");
  std::string cases =
      "LOAD CASES\n1 0 0 0 0\n0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\nLOAD AT A POINT\n"
      "0 0 0 0 0 0 0 1\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n";
  for (int k = 0; k < 25; ++k) cases += k < 24 ? "1 " : "1\n";
  cases += "0\n0\n0\n1 1 1 1 1 1\n0 8000.0 0 0 0 0\n0 0 0 0 0 0\n0.0 1.0 0.5\n";
  input.replace(from, to - from, cases);
  return input;
}

// With --quiet every kind of run writes only how it ended: a line per
// analysis (two blanks, then its kind) and the closing line, nothing of the
// engine's (the plate analysis of a flexible cap wrote its steps and
// iterations to the terminal). The plate's steps are in its log.
TEST(Cli, UnderQuietEveryKindOfRunWritesOnlyHowItEnded) {
  const fs::path examples = TORVA_EXAMPLES_DIR;
  struct Case {
    const char* name;
    std::string input;
    int analyses;
  };
  const Case cases[] = {
      {"2-D", read_file(examples / "two-pile-bent.inp"), 3},
      {"3-D", read_file(examples / "group-3d-si.inp"), 0},
      {"flexible cap", read_file(examples / "flexible-cap-3d-si.inp"), 0},
      {"stiffness estimation", read_file(examples / "stiffness-2d.inp"), 0},
      {"a case at a point", point_case_input(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("job.inp", c.input);
    const Result r = run_cli("job.inp --quiet");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    expect_ends_with(r, "torva: ANALYSIS COMPLETED\n");
    int analyses = 0;
    for (const std::string& line : torva_test::split_lines(r.output)) {
      const bool analysis = line.rfind("  LOAD CASE ", 0) == 0 || line.rfind("  LOAD COMBINATION ", 0) == 0;
      analyses += analysis ? 1 : 0;
      EXPECT_TRUE(analysis || line == "torva: ANALYSIS COMPLETED") << "a line not of the host: [" << line << "]\n"
                                                                   << r.output;
    }
    if (c.analyses > 0) {
      EXPECT_EQ(analyses, c.analyses) << r.output;
    }
    if (fs::exists("job.torva/job.inp.cap-log")) {
      EXPECT_NE(read_file("job.torva/job.inp.cap-log").find("STEP     1   TCUR   =    0.2500"), std::string::npos);
    }
  }
}

// The run-time log ends with the message of the run status and then, last,
// the lines of the execution time and of the processors, as the table of
// docs/output-files.md says.
TEST(Cli, TheRunTimeLogEndsAsTheOutputFilesSay) {
  ScratchDir dir;
  write_file("job.inp", small_input());
  ASSERT_EQ(run_cli("job.inp --quiet").exit_code, 0);
  std::vector<std::string> lines = read_lines("job.torva/job.runtime.log");
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "     ANALYSIS COMPLETED");
  EXPECT_EQ(lines[lines.size() - 2].rfind("     Execution Time    :", 0), 0u) << lines[lines.size() - 2];
  EXPECT_EQ(lines[lines.size() - 1].rfind("     Number Processors :", 0), 0u) << lines[lines.size() - 1];
  const std::string docs = read_file(fs::path(TORVA_EXAMPLES_DIR) / ".." / "docs" / "output-files.md");
  const std::size_t row = docs.find("| `<stem>.runtime.log` |");
  ASSERT_NE(row, std::string::npos);
  const std::string text = docs.substr(row, docs.find('\n', row) - row);
  EXPECT_NE(text.find("`     Execution Time    :"), std::string::npos) << text;
  EXPECT_NE(text.find("`     Number Processors :"), std::string::npos) << text;
}

// The worked example of input warnings in docs/input-format.md is what the
// run-time log holds for that input, line for line.
TEST(Cli, TheInputWarningsTheInputFormatShowsAreTheOnesTheRunWrites) {
  ScratchDir dir;
  std::string input = read_file(fs::path(TORVA_EXAMPLES_DIR) / "two-pile-bent.inp");
  input = torva_test::replaced(input, "\n900000.0 20000.0", "\n900,000.0 20000.0");
  input = torva_test::replaced(input,
                               "SOIL LAYERS\n3\n1 1\n6.0 20.0\n2 9\n45.0 300.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n"
                               "45.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n2 4\n",
                               "SOIL LAYERS\n3\n1 1\n6.0 20.0\n2 9\n45.0 300.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n"
                               "45.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n2 44\n");
  write_file("bent.inp", input);
  const Result r = run_cli("bent.inp --quiet");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("torva: 5 warnings in the run-time log"), std::string::npos) << r.output;

  const std::string docs = read_file(fs::path(TORVA_EXAMPLES_DIR) / ".." / "docs" / "input-format.md");
  const std::size_t example = docs.find("`900,000.0` and the sand of layer 2 typed `44`");
  ASSERT_NE(example, std::string::npos);
  const std::size_t open = docs.find("```\n", example) + 4;
  const std::vector<std::string> shown = torva_test::split_lines(docs.substr(open, docs.find("```\n", open) - open));
  ASSERT_FALSE(shown.empty());
  std::vector<std::string> log = read_lines("bent.torva/bent.runtime.log");
  for (std::string& line : log) line.erase(line.find_last_not_of(' ') + 1);
  const auto first = std::find(log.begin(), log.end(), shown.front());
  ASSERT_NE(first, log.end()) << shown.front();
  const std::vector<std::string> written(first, first + std::min<std::ptrdiff_t>(log.end() - first, shown.size()));
  EXPECT_EQ(written, shown);
}

// --help lists every exit status the README's "Exit status" item gives.
TEST(Cli, HelpListsEveryExitStatusOfTheReadme) {
  const std::string readme = read_file(fs::path(TORVA_EXAMPLES_DIR) / ".." / "README.md");
  const std::size_t from = readme.find("- Exit status:");
  ASSERT_NE(from, std::string::npos);
  const std::string item = readme.substr(from, readme.find("\n\n", from) - from);
  std::set<std::string> statuses;
  for (std::size_t k = 0; k < item.size();) {
    if (std::isdigit(static_cast<unsigned char>(item[k])) == 0) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < item.size() && std::isdigit(static_cast<unsigned char>(item[end])) != 0) ++end;
    statuses.insert(item.substr(k, end - k));
    k = end;
  }
  for (const char* expected : {"0", "200", "4", "128", "2", "106", "75"})
    EXPECT_TRUE(statuses.count(expected)) << expected;
  const Result r = run_cli("--help");
  ASSERT_EQ(r.exit_code, 0);
  for (const std::string& status : statuses)
    EXPECT_NE(r.output.find("\n  " + status + " "), std::string::npos) << status << "\n" << r.output;
}

TEST(Cli, UsageAndStartFailures) {
  ScratchDir dir;
  struct Case {
    const char* arguments;
    int exit_code;
    std::string says;
  };
  const Case cases[] = {
      {"--help", 0, "usage: torva INPUT"},
      {"--version", 0, "torva "},
      {"", 2, "no input file given"},
      {"missing.inp", 2, "missing.inp does not exist"},
      {"a.inp b.inp", 2, "only one input file"},
      {"--bogus", 2, "unknown option --bogus"},
      // An input in its own folder named as a file the run writes (its
      // progress) would be written over.
      {"x.status --workdir .", 2, "torva: the input x.status is also a file this run writes"},
      // The "=" spelling names the folder as the two-word one does, all of
      // what follows the first "=".
      {"x.status --workdir=out/k=2", 0, "Working folder: " + fs::absolute("out/k=2").string() + "\n"},
      // A folder given empty is no folder, in either spelling: the reports
      // do not go to the default folder behind the user's back.
      {"x.status --workdir=", 2, "--workdir needs a folder"},
      {"x.status --workdir", 2, "--workdir needs a folder"},
      {"x.status --workdir ''", 2, "--workdir needs a folder"},
  };
  write_file("x.status", small_input());
  for (const Case& c : cases) {
    Result r = run_cli(c.arguments);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.arguments << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.arguments << "\n" << r.output;
  }
  EXPECT_EQ(read_file("x.status"), small_input());
}

// The host loads the engine library beside it; one it cannot load ends the
// run before it starts (exit status 2), with the file and the reason.
TEST(Cli, AnEngineLibraryThatCannotBeLoadedIsNamed) {
  ScratchDir dir;
  write_file("x.inp", small_input());
  fs::create_directories("host");
  fs::copy_file(TORVA_CLI_PATH, "host/torva");
  const std::string library = fs::path(TORVA_LIB_PATH).filename().string();
  write_file("host/" + library, "");  // not a library
  Result r = run_program("host/torva", "x.inp --quiet");
  if (r.exit_code == 126) GTEST_SKIP() << "programs cannot run from the scratch folder here: " << r.output;
  EXPECT_EQ(r.exit_code, 2) << r.output;
  EXPECT_NE(r.output.find("torva: cannot load the engine library " + (fs::canonical("host") / library).string()),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists("x.torva/Names.dat")) << "the run did not start";
}

TEST(Cli, FailedRunReportsTheStatusAndItsMessage) {
  ScratchDir dir;
  write_file("x.inp", small_input());
  // The results file cannot be created: its name is taken by a folder.
  fs::create_directories("x.torva/x.results.txt");
  Result r = run_cli("x.inp --quiet");
  EXPECT_EQ(r.exit_code, 103) << r.output;
  EXPECT_NE(r.output.find("A FILE NAMED IN Names.dat CANNOT BE CREATED"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("x.results.txt"), std::string::npos) << r.output;
}

TEST(Cli, ThreeDimensionalExampleRunsToCompletion) {
  ScratchDir dir;
  write_file("pier.inp", read_file(std::string(TORVA_EXAMPLES_DIR) + "/group-3d-si.inp"));
  Result r = run_cli("pier.inp --quiet");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("ANALYSIS COMPLETED"), std::string::npos) << r.output;
  const std::string results = read_file("pier.torva/pier.results.txt");
  std::size_t tables = 0;
  for (std::size_t at = results.find("* TABLE L *"); at != std::string::npos; at = results.find("* TABLE L *", at + 1))
    ++tables;
  EXPECT_EQ(tables, 2u);  // one per load case
  const std::string outcome = read_file("pier.torva/pier.solution-status.txt");
  std::size_t completed = 0;
  for (std::size_t at = outcome.find("    1 ANALYSIS COMPLETED"); at != std::string::npos;
       at = outcome.find("    1 ANALYSIS COMPLETED", at + 1))
    ++completed;
  EXPECT_EQ(completed, 2u) << outcome;
}

// A 3-D input with an option the 3-D solution does not treat (the flexible
// cap, whose plate model is not built) must not end as if it had been
// analysed.
TEST(Cli, ThreeDimensionalInputWithAnUntreatedOptionEndsWithItsOwnStatus) {
  ScratchDir dir;
  std::string input = read_file(std::string(TORVA_EXAMPLES_DIR) + "/group-3d-si.inp");
  const std::string options = "2 3 0 0 0 0 0 2 0 0 0 0 0 0 1 1 0 0 0 0 0";
  const std::size_t at = input.find(options);
  ASSERT_NE(at, std::string::npos);
  // A flexible cap with the example's closely spaced shafts (option 2): the
  // plate model does not compute reduction factors.
  input.replace(at, options.size(), "2 3 0 1 0 0 0 2 0 0 0 0 0 0 1 1 0 0 0 0 0");
  const std::string cap = "PILE CAP\n6.0 6.0 1.8 0.0 0.0 0\n";
  const std::size_t cap_at = input.find(cap);
  ASSERT_NE(cap_at, std::string::npos);
  input.insert(cap_at + cap.size(), "0.0 0.0 6 6 2.5E7 0.2\n");
  write_file("pier.inp", input);
  Result r = run_cli("pier.inp --quiet");
  EXPECT_EQ(r.exit_code, 140) << r.output;
  EXPECT_EQ(r.output.find("ANALYSIS COMPLETED"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("THE THREE-DIMENSIONAL GROUP SOLUTION DOES NOT TREAT AN OPTION OF THIS INPUT"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("reduction factors for closely spaced piles with a flexible cap"), std::string::npos)
      << r.output;
}

}  // namespace

namespace {

// small-2d.inp with its two pile rows replaced by `rows` rows of single
// piles 4 ft apart, on one thread: a run long enough to be signalled mid-way.
std::string long_input(int rows) {
  std::string input = torva_test::fixture_text("input/small-2d.inp");
  const std::string from = "ARRANGEMENT OF PILE GROUPS\n2\n2 3 1 0 0 0 1\n0.0 4.0 1.0 1.0 1.0\n0.0 -2.0 0.0 2.0\n"
                           "2 3 1 0 0 0 1\n0.0 4.0 1.0 1.0 1.0\n0.0 2.0 0.0 2.0\n";
  std::string to = "ARRANGEMENT OF PILE GROUPS\n" + std::to_string(rows) + "\n";
  for (int k = 0; k < rows; ++k)
    to += "2 1 1 0 0 0 1\n0.0 4.0 1.0 1.0 1.0\n0.0 " + std::to_string(4.0 * k - 2.0 * rows) + " 0.0 2.0\n";
  const std::size_t at = input.find(from);
  if (at != std::string::npos) input.replace(at, from.size(), to);
  for (std::size_t p = input.find("\n0 0 0 1 1 100 100\n"); p != std::string::npos;
       p = input.find("\n0 0 0 1 1 100 100\n", p + 1))
    input.replace(p, 19, "\n0 0 1 1 1 100 100\n");
  return input;
}

struct Signalled {
  int exit_code = -1;
  std::string output;
};

// The host on `input` in the current folder, started and left running once
// its run is under way (its status file shows an iteration).
struct HostUnderWay {
  pid_t child = -1;
  int out = -1;
  explicit HostUnderWay(const std::string& input) {
    write_file("big.inp", input);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return;
    child = fork();
    if (child == 0) {
      dup2(pipe_ends[1], STDOUT_FILENO);
      dup2(pipe_ends[1], STDERR_FILENO);
      close(pipe_ends[0]);
      close(pipe_ends[1]);
      execl(TORVA_CLI_PATH, "torva", "big.inp", static_cast<char*>(nullptr));
      _exit(98);
    }
    close(pipe_ends[1]);
    out = pipe_ends[0];
    for (int waited = 0; waited < 200; ++waited) {
      if (read_file("big.torva/big.status").find("ITERATION") != std::string::npos) break;
      usleep(20000);
    }
  }
  // Sends `signals` times `sig`, then waits for the host's end.
  Signalled end(int sig, int signals) {
    for (int k = 0; k < signals; ++k) {
      kill(child, sig);
      usleep(50000);
    }
    Signalled s;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out, buffer, sizeof buffer)) > 0) s.output.append(buffer, static_cast<std::size_t>(n));
    close(out);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    s.exit_code = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 1000 + WTERMSIG(wait_status);
    return s;
  }
};

// The host on `input` in the current folder, sent `signals` times `sig`
// once the run is under way.
Signalled signal_host(const std::string& input, int sig, int signals) {
  HostUnderWay host(input);
  return host.end(sig, signals);
}

// The host holds its working folder while its engine runs: a second run on
// the folder is refused and changes nothing, and the first then ends as
// it would have.
TEST(Cli, TheFolderStaysHeldWhileTheEngineRuns) {
  ScratchDir dir;
  HostUnderWay first(long_input(1500));
  ASSERT_GT(first.child, 0);
  write_file("other.inp", small_input());
  const Result second = run_cli("other.inp --workdir big.torva --quiet");
  EXPECT_EQ(second.exit_code, 75) << second.output;
  EXPECT_FALSE(fs::exists("big.torva/other.runtime.log"));
  const Signalled s = first.end(SIGTERM, 1);
  EXPECT_EQ(s.exit_code, 4) << s.output;
  EXPECT_NE(read_file("big.torva/big.results.txt").find("ANALYSIS STOPPED BY USER"), std::string::npos);
}

// SIGTERM and SIGHUP (a job scheduler, a closed terminal) stop the run as an
// interrupt does: at the engine's next check, through the end-of-run report,
// with status 4 and the stop message in the reports.
TEST(Cli, TerminateAndHangUpStopTheRunThroughItsEndOfRunReport) {
  for (int sig : {SIGTERM, SIGHUP}) {
    ScratchDir dir;
    const Signalled s = signal_host(long_input(1500), sig, 1);
    EXPECT_EQ(s.exit_code, 4) << sig << "\n" << s.output;
    EXPECT_NE(s.output.find("torva: stop requested; the engine stops at its next check"), std::string::npos) << s.output;
    EXPECT_NE(s.output.find("ANALYSIS STOPPED BY USER"), std::string::npos) << s.output;
    EXPECT_NE(read_file("big.torva/big.results.txt").find("ANALYSIS STOPPED BY USER"), std::string::npos) << sig;
  }
}

// A second signal ends the host at once: it says so, and the solution-status
// file is marked as partial.
TEST(Cli, ASecondSignalEndsTheHostAtOnceAndMarksTheReportsPartial) {
  ScratchDir dir;
  const Signalled s = signal_host(long_input(1500), SIGTERM, 2);
  EXPECT_EQ(s.exit_code, 128 + SIGTERM) << s.output;
  EXPECT_NE(s.output.find("torva: ended at once by a second signal; the reports are partial"), std::string::npos)
      << s.output;
  EXPECT_NE(read_file("big.torva/big.solution-status.txt")
                .find("    4 RUN ENDED AT ONCE BY A SECOND SIGNAL: THE REPORTS ARE PARTIAL"),
            std::string::npos);
}

}  // namespace
