// Whole 2-D runs with three load cases, two combinations and both envelopes,
// every table along the piles printed: the envelope tables equal the
// element-wise minimum and maximum of the tables of the analyses of their
// series, and every report is the same, byte for byte, when the analyses run
// on one thread and on many.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::numbers_in;
using torva_test::RunReports;
using torva_test::split_lines;

// The fixture with every analysis on `threads` threads; `skip_cases` marks
// every load case not to be analysed.
RunReports run(int threads, bool skip_cases = false) {
  std::string input = torva_test::with_threads(torva_test::fixture_text("input/envelopes-2d.inp"), threads);
  if (skip_cases) {
    const std::string from = "\n2 5 1.0 0 0.0 0.0 0 0 0\n";
    const std::string to = "\n2 5 1.0 0 0.0 0.0 0 1 0\n";
    for (std::size_t at = input.find(from); at != std::string::npos; at = input.find(from, at + to.size()))
      input.replace(at, from.size(), to);
  }
  return torva_test::run_input(input);
}

// The numbers of the tables of one analysis or envelope: TABLE L (cap
// loads and displacements), then per pile group its two pile-top lines and
// its rows along the pile.
struct Tables {
  std::vector<double> cap;
  std::vector<std::vector<std::vector<double>>> piles;
};
Tables tables(const std::vector<std::string>& r, std::size_t from, std::size_t to) {
  Tables t;
  for (std::size_t i = from; i < to; ++i) {
    const std::string& l = r[i];
    if (l.rfind("             VERT. LOAD,", 0) == 0 || l.rfind("                VERTICAL,", 0) == 0) {
      const std::vector<double> v = numbers_in(r[i + 1]);
      t.cap.insert(t.cap.end(), v.begin(), v.end());
    }
    if (l.rfind("       * PILE GROUP *", 0) == 0) t.piles.emplace_back();
    if (t.piles.empty()) continue;
    if (l.rfind("        DISP.", 0) == 0) t.piles.back().push_back(numbers_in(r[i + 2]));
    if (l.rfind("   ********** ", 0) == 0)
      for (std::size_t j = i + 1; j < to && !r[j].empty(); ++j) t.piles.back().push_back(numbers_in(r[j]));
  }
  return t;
}

// The line index of each heading, in order.
std::vector<std::size_t> headings(const std::vector<std::string>& r, const std::string& prefix) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].rfind(prefix, 0) == 0) at.push_back(i);
  return at;
}

// Every number of the minimum and maximum envelopes against the smallest and
// largest of the same number over the analyses.
void expect_envelopes(const std::vector<Tables>& analyses, const Tables& low, const Tables& high) {
  ASSERT_FALSE(analyses.empty());
  ASSERT_EQ(low.cap.size(), 6u);
  ASSERT_EQ(low.piles.size(), 6u);
  int compared = 0;
  auto check = [&](double lo, double hi, const std::vector<double>& values, const char* what) {
    // Printing rounds monotonically, so the printed extremes are the
    // extremes of the printed values.
    EXPECT_EQ(lo, *std::min_element(values.begin(), values.end())) << what;
    EXPECT_EQ(hi, *std::max_element(values.begin(), values.end())) << what;
    ++compared;
  };
  for (std::size_t k = 0; k < low.cap.size(); ++k) {
    std::vector<double> v;
    for (const Tables& a : analyses) v.push_back(a.cap[k]);
    check(low.cap[k], high.cap[k], v, "cap");
  }
  for (std::size_t p = 0; p < low.piles.size(); ++p) {
    ASSERT_EQ(low.piles[p].size(), analyses[0].piles[p].size());
    for (std::size_t l = 0; l < low.piles[p].size(); ++l) {
      for (std::size_t k = 0; k < low.piles[p][l].size(); ++k) {
        std::vector<double> v;
        for (const Tables& a : analyses) v.push_back(a.piles[p][l][k]);
        check(low.piles[p][l][k], high.piles[p][l][k], v, "pile");
      }
    }
  }
  EXPECT_GT(compared, 6 * 2 * 7 + 6 * 7 * 8);
}

TEST(ReportTables, EnvelopesOfWholeRunsAreTheExtremesOfTheirAnalyses) {
  const RunReports r = run(1);
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = split_lines(r.results);
  const std::vector<std::size_t> cases = headings(lines, "     LOAD CASE :");
  const std::vector<std::size_t> combos = headings(lines, "     LOAD COMB. :");
  const std::vector<std::size_t> case_env = headings(lines, "     LOAD CASE ENV :");
  const std::vector<std::size_t> combo_env = headings(lines, "     LOAD COMB. ENV :");
  ASSERT_EQ(cases.size(), 3u);
  ASSERT_EQ(combos.size(), 2u);
  ASSERT_EQ(case_env.size(), 2u);
  ASSERT_EQ(combo_env.size(), 2u);
  std::vector<Tables> case_tables, combo_tables;
  for (std::size_t i = 0; i < 3; ++i)
    case_tables.push_back(tables(lines, cases[i], i + 1 < 3 ? cases[i + 1] : case_env[0]));
  for (std::size_t i = 0; i < 2; ++i)
    combo_tables.push_back(tables(lines, combos[i], i + 1 < 2 ? combos[i + 1] : combo_env[0]));
  expect_envelopes(case_tables, tables(lines, case_env[0], case_env[1]), tables(lines, case_env[1], combos[0]));
  expect_envelopes(combo_tables, tables(lines, combo_env[0], combo_env[1]),
                   tables(lines, combo_env[1], lines.size()));
  // The combinations carry the demand-to-capacity columns, the cases do not.
  EXPECT_EQ(case_tables[0].piles[0][2].size(), 8u);
  EXPECT_EQ(combo_tables[0].piles[0][2].size(), 10u);
}

TEST(ReportTables, SameReportsOnOneAndOnManyThreads) {
  const RunReports one = run(1);
  ASSERT_EQ(one.status, 0);
  const RunReports many = run(6);
  ASSERT_EQ(many.status, 0);
  EXPECT_EQ(many.results, one.results);
  EXPECT_EQ(many.summary, one.summary);
  EXPECT_EQ(many.solution_status, one.solution_status);
  EXPECT_EQ(many.results_plot, one.results_plot);
  EXPECT_NE(one.summary.find("* MAXIMUM VALUES AND LOCATIONS *"), std::string::npos);
}

// Every load case skipped: the load-case envelopes say that nothing entered
// them; the combinations are analysed and enveloped as usual.
TEST(ReportTables, EnvelopeOfSkippedCasesSaysSo) {
  const RunReports r = run(1, true);
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = split_lines(r.results);
  const std::vector<std::size_t> notes = headings(lines, "     NOTE: NO ANALYSIS CONTRIBUTED TO THIS ENVELOPE");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(lines[notes[0] - 3], "     LOAD CASE ENV : 1");
  EXPECT_EQ(lines[notes[1] - 3], "     LOAD CASE ENV : 2");
  EXPECT_NE(r.solution_status.find("MINIMUM ENVELOPE\n    9 NO ANALYSIS CONTRIBUTED TO THE ENVELOPE\n"),
            std::string::npos);
  EXPECT_NE(r.solution_status.find("LOAD COMB. ENV : 2\n      MAXIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n"),
            std::string::npos);
  // The summary copies the notes at the end of the run too.
  EXPECT_NE(r.summary.find("LOAD CASE ENV : 1 \n     CASE NAME     : MINIMUM ENVELOPE \n"), std::string::npos);
}

}  // namespace

namespace {

// The table of one pile group that examples/README.md shows is what a run of
// the 2-D example writes.
TEST(ReportTables, ExampleReadmeShowsTheTableOfARun) {
  const std::string example = std::string(TORVA_EXAMPLES_DIR) + "/two-pile-bent.inp";
  const RunReports r = torva_test::run_input(torva_test::read_file(example));
  ASSERT_EQ(r.status, 0);
  // The indented block of the README after its "* PILE GROUP *     1" line.
  const std::vector<std::string> readme =
      split_lines(torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/README.md"));
  std::size_t at = 0;
  while (at < readme.size() && readme[at] != "           * PILE GROUP *     1") ++at;
  ASSERT_LT(at, readme.size());
  std::vector<std::string> shown;
  for (std::size_t i = at; i < readme.size() && (readme[i].empty() || readme[i].rfind("    ", 0) == 0); ++i)
    shown.push_back(readme[i].empty() ? "" : readme[i].substr(4));
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  ASSERT_GT(shown.size(), 30u);
  // The same lines in the results, trailing blanks aside.
  std::vector<std::string> results = split_lines(r.results);
  for (std::string& l : results) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
  }
  std::size_t from = 0;
  while (from < results.size() && results[from] != shown[0]) ++from;
  ASSERT_LT(from + shown.size(), results.size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(results[from + i], shown[i]) << i;
}

}  // namespace
