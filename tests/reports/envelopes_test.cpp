// The envelopes over a series of analyses: three load cases on two elastic
// pile groups, each case solved in its output pass and reported; the envelope
// tables must equal the element-wise minimum and maximum of the three
// per-case tables, whatever the order of the cases. Then the reset, and the
// envelope of a series that no analysis entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "report_test_setup.h"

namespace torva {
namespace {

using llp_test::beta;
using llp_test::kK;
using report_test::find_line;
using report_test::numbers;
using report_test::ReportTest;

constexpr int kN = 40;

using torva_test::split_lines;

// The numbers of the tables of every pile group in a results text: the two
// pile-top value lines and the rows along the pile.
struct PileNumbers {
  std::vector<std::vector<double>> lines;
};
std::vector<PileNumbers> pile_numbers(const std::vector<std::string>& r) {
  std::vector<PileNumbers> out;
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (r[i].rfind("       * PILE GROUP *", 0) == 0) out.emplace_back();
    if (out.empty()) continue;
    const bool top_heading = r[i].rfind("        DISP.", 0) == 0;
    if (top_heading && i + 2 < r.size()) out.back().lines.push_back(numbers(r[i + 2]));
    if (r[i].rfind("   ********** ", 0) == 0)
      for (std::size_t j = i + 1; j < r.size() && !r[j].empty(); ++j) out.back().lines.push_back(numbers(r[j]));
  }
  return out;
}

// One load case: the head displacement and rotation of each pile group, and
// the cap values the group solution would store.
struct Case {
  std::array<double, 2> yt, theta;
  std::array<double, 6> cap;  // loads 1-3, displacements 7-9
};
const Case kCases[3] = {
    {{0.10, -0.05}, {0.0, 0.0005}, {1000.0, 250.0, -3000.0, 0.01, 0.02, -0.0001}},
    {{-0.08, 0.12}, {0.001, 0.0}, {800.0, -400.0, 5000.0, 0.008, -0.03, 0.0002}},
    {{0.03, 0.02}, {-0.002, -0.001}, {1200.0, 100.0, 1000.0, 0.012, 0.005, 0.00005}},
};

class Envelopes : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    long_piles(kN, 2);
    all_columns_on();
    print(2, 4);
    ENVELOPE_CONTROL.CASE_ENVELOPE_LEVEL = 2;
    ENVELOPE_CONTROL.CASE_ENVELOPE_STEP = 4;
  }

  // The cap entries of the envelopes, by the storing rule of every writer.
  static void store_cap(const Case& c) {
    const int entries[] = {1, 2, 3, 7, 8, 9};
    for (int i = 0; i < 6; ++i) {
      const int k = entries[i];
      double& low = ENVELOPE_MIN.CAP_VALUES(k);
      double& high = ENVELOPE_MAX.CAP_VALUES(k);
      if (ENVELOPE_CONTROL.ENVELOPE_COUNT == 1) low = high = c.cap[static_cast<std::size_t>(i)];
      low = std::min(low, c.cap[static_cast<std::size_t>(i)]);
      high = std::max(high, c.cap[static_cast<std::size_t>(i)]);
    }
  }

  // The series in the given order: the results text of every case (by case
  // number) and the texts of the two envelopes on every report file.
  struct Series {
    std::string case_results[3];
    std::vector<std::string> envelope;  // results, summary, plot, status, case summary
  };
  Series run(const std::array<int, 3>& order) {
    Series s;
    ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
    RESET_ENVELOPES_2D();
    for (int c : order) {
      const Case& k = kCases[c];
      for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(llp_test::solve_2d(p, k.yt[static_cast<std::size_t>(p - 1)],
                                     k.theta[static_cast<std::size_t>(p - 1)])
                      .status,
                  0);
      store_cap(k);
      WRITE_RESULTS_2D(0, 0);
      ++ENVELOPE_CONTROL.ENVELOPE_COUNT;
      s.case_results[c] = text_of(RESULTS_FILE);
    }
    for (int u : report_test::kReportUnits) text_of(u);
    WRITE_RESULTS_2D(1, 1);
    WRITE_RESULTS_2D(1, 2);
    for (int u : report_test::kReportUnits) s.envelope.push_back(text_of(u));
    return s;
  }
};

TEST_F(Envelopes, EqualTheElementWiseExtremesOfTheCasesInAnyOrder) {
  const Series first = run({0, 1, 2});
  for (const std::array<int, 3>& order : {std::array<int, 3>{2, 0, 1}, std::array<int, 3>{1, 2, 0}}) {
    const Series other = run(order);
    for (std::size_t u = 0; u < first.envelope.size(); ++u) EXPECT_EQ(other.envelope[u], first.envelope[u]) << u;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(other.case_results[c], first.case_results[c]) << c;
  }

  // The envelope text: the minimum, then the maximum.
  const std::vector<std::string> env = split_lines(first.envelope[0]);
  const int max_at = find_line(env, "     CASE NAME     : MAXIMUM ENVELOPE");
  ASSERT_GT(max_at, 0);
  const std::vector<std::string> min_text(env.begin(), env.begin() + max_at);
  const std::vector<std::string> max_text(env.begin() + max_at, env.end());
  const std::vector<PileNumbers> low = pile_numbers(min_text);
  const std::vector<PileNumbers> high = pile_numbers(max_text);
  std::vector<PileNumbers> cases[3];
  for (int c = 0; c < 3; ++c) cases[c] = pile_numbers(split_lines(first.case_results[c]));
  ASSERT_EQ(low.size(), 2u);
  ASSERT_EQ(high.size(), 2u);
  int compared = 0;
  for (std::size_t p = 0; p < 2; ++p) {
    // Two pile-top lines and kN / 4 + 1 rows.
    ASSERT_EQ(low[p].lines.size(), 2u + kN / 4 + 1);
    for (std::size_t l = 0; l < low[p].lines.size(); ++l) {
      for (std::size_t k = 0; k < low[p].lines[l].size(); ++k) {
        double lo = 1e300, hi = -1e300;
        for (int c = 0; c < 3; ++c) {
          lo = std::min(lo, cases[c][p].lines[l][k]);
          hi = std::max(hi, cases[c][p].lines[l][k]);
        }
        // Rounding to the printed digits keeps the order of values.
        EXPECT_EQ(low[p].lines[l][k], lo) << p << " " << l << " " << k;
        EXPECT_EQ(high[p].lines[l][k], hi) << p << " " << l << " " << k;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 2 * (2 * 7 + (kN / 4 + 1) * 8));
  // The envelopes mix the cases entry by entry: no single case gives the
  // whole maximum envelope of a pile group.
  for (int c = 0; c < 3; ++c) EXPECT_NE(high[0].lines, cases[c][0].lines) << c;
}

TEST_F(Envelopes, HeadingsAndCapTable) {
  const Series s = run({0, 1, 2});
  const std::vector<std::string> r = split_lines(s.envelope[0]);
  ASSERT_GE(r.size(), 20u);
  const std::vector<std::string> head = {
      "",
      "",
      "",
      "     LOAD CASE ENV : 1",
      "     CASE NAME     : MINIMUM ENVELOPE",
      "",
      "",
      "",
      "     * TABLE L *   COMPUTATION ON PILE CAP",
      "",
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "",
      "             VERT. LOAD, LBS    HORI. LOAD, LBS    MOMENT,LBS-IN",
  };
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(r[i], head[i]) << i;
  const std::vector<double> loads = numbers(r[14]);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(r[14].substr(0, 8), "        ");
  EXPECT_EQ(loads[0], 800.0);
  EXPECT_EQ(loads[1], -400.0);
  EXPECT_EQ(loads[2], -3000.0);
  EXPECT_EQ(r[17], "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
  EXPECT_EQ(r[19], "                VERTICAL,IN      HORIZONTAL,IN    ROTATION,RAD");
  const std::vector<double> disp = numbers(r[20]);
  ASSERT_EQ(disp.size(), 3u);
  EXPECT_EQ(disp[0], 0.008);
  EXPECT_EQ(disp[1], -0.03);
  EXPECT_EQ(disp[2], -0.0001);
  EXPECT_GE(find_line(r, "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE"), 20);
  const int max_at = find_line(r, "     LOAD CASE ENV : 2");
  ASSERT_GT(max_at, 21);
  EXPECT_EQ(r[max_at + 1], "     CASE NAME     : MAXIMUM ENVELOPE");
  EXPECT_EQ(numbers(r[max_at + 11])[2], 5000.0);

  // The other files: the same headings, and the outcome lines.
  const std::vector<std::string> status = split_lines(s.envelope[3]);
  const std::vector<std::string> want_status = {"LOAD CASE ENV : 1", "      MINIMUM ENVELOPE",
                                                "    1 CALCULATED AND PRINTED", "LOAD CASE ENV : 2",
                                                "      MAXIMUM ENVELOPE", "    1 CALCULATED AND PRINTED"};
  EXPECT_EQ(status, want_status);
  const std::vector<std::string> plot = split_lines(s.envelope[2]);
  ASSERT_GE(plot.size(), 7u);
  EXPECT_EQ(plot[0], "LOAD CASE ENV : 1");
  EXPECT_EQ(plot[1], "     * TABLE L *   COMPUTATION ON PILE CAP");
  EXPECT_EQ(plot[2], "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  EXPECT_EQ(numbers(plot[3]), (std::vector<double>{800.0, -400.0, -3000.0}));
  EXPECT_EQ(plot[4], "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
  EXPECT_EQ(plot[6], "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE");
  EXPECT_EQ(plot[7], "* PILE GROUP *     1");
  const std::vector<std::string> summary = split_lines(s.envelope[1]);
  EXPECT_EQ(summary[3], "     LOAD CASE ENV : 1");
  EXPECT_GE(find_line(summary, "       * PILE TOP REACTIONS *"), 0);
  // The load-case summary names the envelope before its tables.
  const std::vector<std::string> cs = split_lines(s.envelope[4]);
  ASSERT_GE(cs.size(), 6u);
  EXPECT_EQ(cs[1], "     LOAD CASE ENV : 1");
  EXPECT_EQ(cs[2], "     CASE NAME     : MINIMUM ENVELOPE");
  EXPECT_EQ(cs[4], "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE");
}

// The reset clears every entry of both envelopes, the 3-D-only columns of a
// 2-D analysis included, and leaves the analysis record and the counter alone.
TEST_F(Envelopes, ResetClearsEveryColumnOfBothEnvelopes) {
  for (void (*reset)() : {&RESET_ENVELOPES_2D, &RESET_ENVELOPES_3D}) {
    for (ResultRecord* r : {&ENVELOPE_MIN, &ENVELOPE_MAX, &PILE_RESULTS}) {
      r->CAP_VALUES.fill(7.0);
      for (int p = 1; p <= 2; ++p) {
        for (int k = 1; k <= TOP_RESULT_VALUES; ++k) r->TOP_GLOBAL(p, k) = r->TOP_LOCAL(p, k) = 7.0;
        for (int c = 1; c <= PROFILE_COLUMNS; ++c)
          for (int i = 1; i <= SOLVER_GRID_SLOTS; ++i) r->ALONG_PILE(p, i, c) = 7.0;
      }
    }
    ENVELOPE_CONTROL.ENVELOPE_COUNT = 3;
    reset();
    EXPECT_EQ(ENVELOPE_CONTROL.ENVELOPE_COUNT, 3);
    for (ResultRecord* r : {&ENVELOPE_MIN, &ENVELOPE_MAX, &PILE_RESULTS}) {
      const double want = r == &PILE_RESULTS ? 7.0 : 0.0;
      for (int k = 1; k <= CAP_RESULT_VALUES; ++k) EXPECT_EQ(r->CAP_VALUES(k), want) << k;
      for (int p = 1; p <= 2; ++p) {
        for (int k = 1; k <= TOP_RESULT_VALUES; ++k) {
          EXPECT_EQ(r->TOP_GLOBAL(p, k), want) << k;
          EXPECT_EQ(r->TOP_LOCAL(p, k), want) << k;
        }
        for (int c = 1; c <= PROFILE_COLUMNS; ++c)
          for (int i = 1; i <= SOLVER_GRID_SLOTS; ++i) ASSERT_EQ(r->ALONG_PILE(p, i, c), want) << c << " " << i;
      }
    }
  }
}

// A series that no analysis entered (every case skipped, or no combination
// at all) prints no table of zeros: a note says that nothing contributed.
TEST_F(Envelopes, SeriesWithoutAnalysesSaysSo) {
  struct Case {
    int kind;
    int count;
    int combos;
    const char* heading;
  };
  for (const Case& c : {Case{1, 1, 0, "     LOAD CASE ENV : 1"}, Case{1, 0, 0, "     LOAD CASE ENV : 1"},
                        Case{2, 1, 2, "     LOAD COMB. ENV : 1"}, Case{2, 4, 0, "     LOAD COMB. ENV : 1"}}) {
    ENVELOPE_CONTROL.ENVELOPE_COUNT = c.count;
    LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS = c.combos;
    WRITE_RESULTS_2D(c.kind, 1);
    const std::vector<std::string> r = lines_of(RESULTS_FILE);
    EXPECT_GE(find_line(r, c.heading), 0) << c.kind << c.count;
    EXPECT_GE(find_line(r, "     NOTE: NO ANALYSIS CONTRIBUTED TO THIS ENVELOPE; NO TABLE IS PRINTED"), 0);
    EXPECT_EQ(find_line(r, "     * TABLE L *   COMPUTATION ON PILE CAP"), -1);
    EXPECT_EQ(find_line(r, "       * PILE GROUP *     1"), -1);
    const std::vector<std::string> status = lines_of(SOLUTION_STATUS_FILE);
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status[2], "    9 NO ANALYSIS CONTRIBUTED TO THE ENVELOPE");
    EXPECT_EQ(lines_of(SUMMARY_FILE).back(), "     NOTE: NO ANALYSIS CONTRIBUTED TO THIS ENVELOPE; NO TABLE IS PRINTED");
    EXPECT_EQ(lines_of(RESULTS_PLOT_FILE).back(), "* NO ANALYSIS CONTRIBUTED TO THIS ENVELOPE *");
    lines_of(CASE_SUMMARY_SCRATCH);
  }
}

}  // namespace
}  // namespace torva
