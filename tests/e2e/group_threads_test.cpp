// A whole 2-D run of six pile groups gives the same reports when every
// analysis runs on one thread and when it runs on six: the cap displacement
// is summed over the pile groups in pile order whatever the team.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <utility>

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

// Every occurrence of `from` in `text` replaced by `to`.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The fixture with the thread count of its load case and combination set to
// n, and the given further edits.
Reports run_on(int threads, const char* fixture = "input/group-2d-threads.inp",
               const std::vector<std::pair<std::string, std::string>>& edits = {}) {
  ScratchDir dir;
  std::string input = torva_test::fixture_text(fixture);
  replace_all(input, "\n0 0 0 1 1 100 100\n", "\n0 0 " + std::to_string(threads) + " 1 1 100 100\n");
  for (const auto& [from, to] : edits) {
    EXPECT_NE(input.find(from), std::string::npos) << from;
    replace_all(input, from, to);
  }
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

TEST(GroupThreads, SameReportsOnOneAndOnSixThreads) {
  const Reports one = run_on(1);
  ASSERT_EQ(one.status, 0);
  ASSERT_NE(one.solution_status.find("LOAD CASE :     1"), std::string::npos);
  const Reports six = run_on(6);
  ASSERT_EQ(six.status, 0);
  EXPECT_EQ(six.results, one.results);
  EXPECT_EQ(six.summary, one.summary);
  EXPECT_EQ(six.solution_status, one.solution_status);
  EXPECT_EQ(six.results_plot, one.results_plot);
  EXPECT_EQ(six.runtime, one.runtime);
}

// With the axial force along the piles computed by load transfer (piles on
// generated load-settlement curves, the case and the combination asking for
// it), the run completes and its reports do not depend on the team either.
TEST(GroupThreads, AxialLoadTransferRunGivesTheSameReportsOnOneAndOnThreeThreads) {
  const std::vector<std::pair<std::string, std::string>> variation = {
      {"\n2 5 1.0 0 0.0 0.0 0 0 0\n", "\n2 5 1.0 0 0.0 0.0 1 0 0\n"},
      {"\n2 5 0 0.0 0.0 0 0 0\n", "\n2 5 0 0.0 0.0 1 0 0\n"}};
  const Reports one = run_on(1, "input/small-2d.inp", variation);
  ASSERT_EQ(one.status, 0);
  EXPECT_NE(one.solution_status.find("ANALYSIS COMPLETED"), std::string::npos);
  const Reports three = run_on(3, "input/small-2d.inp", variation);
  ASSERT_EQ(three.status, 0);
  EXPECT_EQ(three.results, one.results);
  EXPECT_EQ(three.results_plot, one.results_plot);
  EXPECT_EQ(three.runtime, one.runtime);
}

}  // namespace
