// The pile-top summary tables on a group where the governing pile is known:
// identical long elastic piles with fixed heads, each displaced by its own
// amount, so that every head force and moment is proportional to the head
// displacement (semi-infinite beam: shear 4 EI b^3 yt, moment 2 EI b^2 yt).
// The largest displacement governs every maximum, the most negative every
// minimum; ties go to the lower pile group.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "report_test_setup.h"

namespace torva {
namespace {

using llp_test::beta;
using llp_test::kEI;
using llp_test::kK;
using report_test::count_lines;
using report_test::find_line;
using report_test::numbers;
using report_test::ReportTest;

constexpr int kN = 50;

class Summary2D : public ReportTest {
 protected:
  void solve_piles(const std::vector<double>& yt) {
    solve_piles_2d(kN, yt);
    all_columns_on();
    print(0, 0);
    WRITE_RESULTS_2D(0, 0);
    summary_ = lines_of(SUMMARY_FILE);
    case_summary_ = lines_of(CASE_SUMMARY_SCRATCH);
  }
  // The lines of the table whose heading line is `heading`, to its closing
  // "Pile" line of the maxima.
  std::vector<std::string> table(const std::string& heading, int occurrence = 1) const {
    int at = -1;
    for (int i = 0; i < occurrence; ++i) at = find_line(summary_, heading, at + 1);
    EXPECT_GE(at, 0) << heading;
    std::vector<std::string> t;
    if (at < 0) return t;
    int pile_lines = 0;
    for (std::size_t i = static_cast<std::size_t>(at); i < summary_.size() && pile_lines < 2; ++i) {
      t.push_back(summary_[i]);
      if (summary_[i].rfind("         Pile G.", 0) == 0 || summary_[i].rfind("   Pile N.", 0) == 0) ++pile_lines;
    }
    return t;
  }
  std::vector<std::string> summary_, case_summary_;
};

TEST_F(Summary2D, GoverningPileOfEveryPileTopQuantity) {
  const std::vector<double> yt = {0.05, 0.2, -0.1, 0.0};
  solve_piles(yt);
  const std::string reactions =
      "       PILE GROUP  FOR. X,LBS   FOR. Y,LBS   MOM Z,LBS-IN  STRESS,LBS/IN**2";
  const std::vector<std::string> t = table(reactions);
  ASSERT_EQ(t.size(), 2u + 4 + 1 + 4);
  EXPECT_EQ(t[1], "       **********  ***********  ***********  ************  ****************");
  const double v1 = 4.0 * kEI * std::pow(beta(), 3);  // head shear per unit displacement
  for (int p = 1; p <= 4; ++p) {
    const std::vector<double> row = numbers(t[static_cast<std::size_t>(1 + p)]);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0], p);
    EXPECT_NEAR(row[2], PILE_RESULTS.TOP_GLOBAL(p, 5), 1.0e-4 * std::fabs(row[2]) + 1.0e-9);
    EXPECT_NEAR(row[2], v1 * yt[static_cast<std::size_t>(p - 1)], 0.01 * v1 * 0.2);
    EXPECT_NEAR(row[4], PILE_RESULTS.TOP_GLOBAL(p, 7), 1.0e-4 * row[4] + 1.0e-9);
  }
  EXPECT_EQ(t[6], "");
  // MINIMUM and MAXIMUM with the pile groups where they occur: force X is 0
  // everywhere (pile 1 by the tie rule); the shear and moment are smallest
  // at pile 3 and largest at pile 2; the stress (a magnitude) smallest at
  // pile 4, which carries nothing, largest at pile 2.
  EXPECT_EQ(t[7].substr(0, 17), "         MINIMUM ");
  const std::vector<double> min = numbers(t[7]);
  const std::vector<double> max = numbers(t[9]);
  ASSERT_EQ(min.size(), 4u);
  EXPECT_NEAR(min[1], v1 * -0.1, 0.01 * v1 * 0.1);
  EXPECT_NEAR(max[1], v1 * 0.2, 0.01 * v1 * 0.2);
  EXPECT_EQ(numbers(t[8]), (std::vector<double>{1, 3, 3, 4}));
  EXPECT_EQ(numbers(t[10]), (std::vector<double>{1, 2, 2, 2}));
  EXPECT_EQ(t[8], "         Pile G.        1            3            3            4");

  // The displacements, global and local (a vertical pile: the same).
  for (const char* heading : {"       PILE GROUP  DISP. X,IN   DISP. Y,IN   ROT. Z,RAD",
                              "       PILE GROUP  DISP. x,IN   DISP. y,IN   ROT. z,RAD"}) {
    const std::vector<std::string> d = table(heading);
    ASSERT_EQ(d.size(), 11u) << heading;
    EXPECT_EQ(numbers(d[7])[1], -0.1);
    EXPECT_EQ(numbers(d[9])[1], 0.2);
    EXPECT_EQ(numbers(d[8]), (std::vector<double>{1, 3, 1}));
    EXPECT_EQ(numbers(d[10]), (std::vector<double>{1, 2, 1}));
  }
  EXPECT_EQ(count_lines(summary_, "       * PILE TOP DISPLACEMENTS *"), 2);
  EXPECT_EQ(count_lines(summary_, "       * PILE TOP REACTIONS *"), 2);
}

// The load-case summary work file gets the headings with a blank first
// column and the closing lines, but no row per pile group.
TEST_F(Summary2D, CaseSummaryHoldsHeadingsAndExtremesOnly) {
  solve_piles({0.05, 0.2, -0.1});
  const std::vector<std::string>& c = case_summary_;
  const std::vector<std::string> want = {
      "",
      "       * PILE TOP DISPLACEMENTS, GLOBAL *",
      "                   DISP. X,IN   DISP. Y,IN   ROT. Z,RAD",
      "                   ***********  ***********  ***********",
  };
  ASSERT_GE(c.size(), want.size() + 4);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(c[i], want[i]) << i;
  EXPECT_EQ(c[4].substr(0, 17), "         MINIMUM ");
  EXPECT_EQ(c[5], "         Pile G.        1            3            1");
  EXPECT_EQ(c[7], "         Pile G.        1            2            1");
  for (const char* heading : {"       * PILE TOP REACTIONS, GLOBAL *", "       * PILE TOP DISPLACEMENTS, LOCAL *",
                              "       * PILE TOP REACTIONS, LOCAL *", "       * EFFECTS FOR LATERALLY LOADED PILE *   "})
    EXPECT_GE(find_line(c, heading), 0) << heading;
  // No pile row: every line that starts with a pile number would read as one.
  for (const std::string& line : c) EXPECT_NE(line.rfind("            1   ", 0), 0u) << line;
  // The extremes along the piles: the narrow heading, then Min. and Max.
  const int e = find_line(c, "       * EFFECTS FOR LATERALLY LOADED PILE *   ");
  ASSERT_GT(e, 0);
  EXPECT_EQ(c[e + 1], " ");
  EXPECT_EQ(c[e + 2].substr(0, 12), "     PILE   ");
  EXPECT_EQ(c[e + 4].substr(0, 12), "     x(FT)  ");
  EXPECT_EQ(c[e + 6].substr(0, 10), "      Min.");
  EXPECT_EQ(c[e + 8].substr(0, 10), "      Max.");
  EXPECT_EQ(c.size(), static_cast<std::size_t>(e + 10));
}

// The extremes along the piles: the smallest of the pile groups' minima and
// the largest of their maxima, with the pile group; the location rows carry
// the depth unit of the records. Only the columns of the mask print, but a
// column left out still enters the extremes.
TEST_F(Summary2D, ExtremesAlongThePiles) {
  solve_piles({0.05, 0.2, -0.1});
  const int min_at = find_line(summary_, "       * MINIMUM VALUES AND LOCATIONS *");
  const int max_at = find_line(summary_, "       * MAXIMUM VALUES AND LOCATIONS *");
  ASSERT_GT(min_at, 0);
  ASSERT_GT(max_at, min_at);
  // Heading: blank line, three heading lines, the underline; then per pile a
  // value row and a location row; an empty line; Min. and Pile N.
  const std::vector<std::string>& s = summary_;
  EXPECT_EQ(s[min_at + 2].substr(0, 13), "     PILE    ");
  for (int p = 1; p <= 3; ++p) {
    const std::vector<double> row = numbers(s[min_at + 4 + 2 * p]);
    ASSERT_EQ(row.size(), 8u) << s[min_at + 4 + 2 * p];  // pile number and seven columns
    EXPECT_EQ(row[0], p);
    EXPECT_EQ(s[min_at + 5 + 2 * p].substr(0, 10), "     x(FT)");
    EXPECT_EQ(numbers(s[min_at + 5 + 2 * p]).size(), 7u);
  }
  const std::vector<double> min = numbers(s[min_at + 13].substr(10));
  const std::vector<double> min_piles = numbers(s[min_at + 14].substr(10));
  ASSERT_EQ(min.size(), 7u);
  // Column 2 (deflection) and column 9 (moment): the most negative head
  // displacement and the largest head moment magnitude (the stored moment
  // is EI y'', -2 EI b^2 yt at the head).
  EXPECT_EQ(min[0], -0.1);
  EXPECT_EQ(min_piles[0], 3);
  EXPECT_NEAR(min[1], -2.0 * kEI * beta() * beta() * 0.2, 0.6 * 0.04 * 2.0 * kEI * beta() * beta() * 0.2);  // (beta h)^2 = 0.04
  EXPECT_EQ(min_piles[1], 2);
  const std::vector<double> max = numbers(s[max_at + 13].substr(10));
  const std::vector<double> max_piles = numbers(s[max_at + 14].substr(10));
  EXPECT_EQ(max[0], 0.2);
  EXPECT_EQ(max_piles[0], 2);
  // The rigidity is the same everywhere: pile 1 for both.
  EXPECT_EQ(min_piles[5], 1);
  EXPECT_EQ(max_piles[5], 1);
  EXPECT_EQ(s[max_at + 14], "   Pile N.       2           3           2           2           2           1           1       ");
}

TEST_F(Summary2D, OnePileGroupIsItsOwnMinimumAndMaximum) {
  solve_piles({0.1});
  const std::vector<std::string> t = table("       PILE GROUP  FOR. X,LBS   FOR. Y,LBS   MOM Z,LBS-IN  STRESS,LBS/IN**2");
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(numbers(t[4]), numbers(t[6]));
  EXPECT_EQ(numbers(t[5]), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(numbers(t[7]), (std::vector<double>{1, 1, 1, 1}));
  const std::vector<double> row = numbers(t[2]);
  EXPECT_EQ(std::vector<double>(row.begin() + 1, row.end()), numbers(t[4]));
}

TEST_F(Summary2D, TiesGoToTheLowerPileGroup) {
  solve_piles({-0.1, 0.2, 0.2, -0.1});
  const std::vector<std::string> t = table("       PILE GROUP  DISP. X,IN   DISP. Y,IN   ROT. Z,RAD");
  ASSERT_EQ(t.size(), 11u);
  EXPECT_EQ(numbers(t[8]), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(numbers(t[10]), (std::vector<double>{1, 2, 1}));
}

// A work file that holds fewer pile groups than the run has (it is written
// just before and read back): every table says where it ends and takes its
// extremes from the pile groups it holds.
TEST_F(Summary2D, AShortWorkFileIsNamedAndOnlyItsPileGroupsEnter) {
  solve_piles({0.1, -0.05, 0.2});
  WRITE_PILE_TOP_SUMMARY_2D(5, RESULT_TABLE_WORK.COLUMN_MASK);
  summary_ = lines_of(SUMMARY_FILE);
  EXPECT_EQ(count_lines(summary_, "     THE PILE RESULTS WORK FILE ENDS BEFORE PILE GROUP      4"), 6);
  const std::vector<std::string> t = table("       PILE GROUP  DISP. X,IN   DISP. Y,IN   ROT. Z,RAD");
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(numbers(t[10]), (std::vector<double>{1, 2, 1}));  // minima: the most negative, pile group 2
  EXPECT_EQ(numbers(t[12]), (std::vector<double>{1, 3, 1}));  // maxima: the largest, pile group 3
}

// The running extremes of a table, straight.
TEST(SummaryExtremes, FirstPileStartsThemAndStrictChangesMove) {
  SummaryPiles low_at, high_at;
  SummaryValues low, high, v;
  const double rows[4][2] = {{5.0, -1.0}, {5.0, -3.0}, {7.0, -3.0}, {-2.0, 0.0}};
  for (int k = 1; k <= 4; ++k) {
    v(1) = rows[k - 1][0];
    v(2) = rows[k - 1][1];
    UPDATE_EXTREMES_AT_PILE(k, 2, low_at, high_at, v, low, high);
  }
  EXPECT_EQ(low(1), -2.0);
  EXPECT_EQ(low_at(1), 4);
  EXPECT_EQ(high(1), 7.0);
  EXPECT_EQ(high_at(1), 3);
  EXPECT_EQ(low(2), -3.0);
  EXPECT_EQ(low_at(2), 2);
  EXPECT_EQ(high(2), 0.0);
  EXPECT_EQ(high_at(2), 4);
}

}  // namespace
}  // namespace torva
