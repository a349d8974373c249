// A whole 2-D run of ten pile groups gives the same reports when every
// analysis runs on one thread and when it runs on two, six or eight: the cap displacement
// is summed over the pile groups in pile order whatever the team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"

namespace {

using torva_test::names_file_name;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;

// The files of a run, by record of "Names.dat".
constexpr int kResults = 7, kSummary = 8, kRuntime = 10, kSolutionStatus = 11, kResultsPlot = 12;

// The text of a report without its date line (the clock may pass a second
// between two runs).
std::string without_date(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find("     Date:  ") == std::string::npos) out += line + "\n";
    start = end + 1;
  }
  return out;
}

struct Reports {
  int status = -1;
  std::string results, summary, solution_status, results_plot;
  std::vector<std::string> runtime;  // without the timing lines, which differ from run to run
};

// The fixture with the thread count of its load case and combination set to n.
Reports run_on(int threads) {
  ScratchDir dir;
  std::string input = torva_test::fixture_text("input/group-2d-threads.inp");
  const std::string from = "\n0 0 0 1 1 100 100\n";
  const std::string to = "\n0 0 " + std::to_string(threads) + " 1 1 100 100\n";
  for (std::size_t at = input.find(from); at != std::string::npos; at = input.find(from, at + to.size()))
    input.replace(at, from.size(), to);
  torva_test::write_names_file();
  torva_test::write_file(names_file_name(5), input);
  Reports r;
  r.status = ITORVA(TORVA_REQUEST_CODE);
  r.results = without_date(read_file(names_file_name(kResults)));
  r.summary = without_date(read_file(names_file_name(kSummary)));
  r.solution_status = read_file(names_file_name(kSolutionStatus));
  r.results_plot = without_date(read_file(names_file_name(kResultsPlot)));
  for (const std::string& line : read_lines(names_file_name(kRuntime))) {
    const bool timing = line.find(" processing :") != std::string::npos || line.find("Execution Time") != std::string::npos ||
                        line.find("Number Processors") != std::string::npos || line.find("     Date:  ") != std::string::npos;
    if (!timing) r.runtime.push_back(line);
  }
  return r;
}

TEST(GroupThreads, SameReportsOnOneTwoSixAndEightThreads) {
  const Reports one = run_on(1);
  ASSERT_EQ(one.status, 0);
  ASSERT_NE(one.solution_status.find("LOAD CASE :     1"), std::string::npos);
  for (int threads : {2, 6, 8}) {
    const Reports many = run_on(threads);
    ASSERT_EQ(many.status, 0) << threads;
    EXPECT_EQ(many.results, one.results) << threads;
    EXPECT_EQ(many.summary, one.summary) << threads;
    EXPECT_EQ(many.solution_status, one.solution_status) << threads;
    EXPECT_EQ(many.results_plot, one.results_plot) << threads;
    EXPECT_EQ(many.runtime, one.runtime) << threads;
  }
}

}  // namespace
