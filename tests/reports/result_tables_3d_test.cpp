// The tables of a 3-D analysis from the result records of the 3-D pile
// solver: long elastic piles with fixed heads displaced in both bending
// planes, where each plane is the semi-infinite beam (head shear 4 EI b^3 d).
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

constexpr int kN = 80;

class PileTables3D : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
    SET_COLUMN_HEADINGS(3);
  }
  // Pile p displaced by (y, z) at its fixed head.
  void solve_piles(const std::vector<std::pair<double, double>>& heads) {
    long_piles(kN, static_cast<int>(heads.size()));
    for (std::size_t i = 0; i < heads.size(); ++i)
      ASSERT_EQ(llp_test::solve_3d(static_cast<int>(i) + 1, heads[i].first, 0.0, heads[i].second, 0.0).status, 0);
  }
  static double shear_per_unit() { return 4.0 * kEI * std::pow(beta(), 3); }
};

TEST_F(PileTables3D, PileTopBlockInBothAxisSystems) {
  solve_piles({{0.1, -0.05}});
  all_columns_on();
  print(1, 0);
  WRITE_RESULTS_3D(0, 0);
  const std::vector<std::string> r = lines_of(RESULTS_FILE);
  const int g = find_line(r, "       * PILE GROUP *     1");
  ASSERT_GE(g, 0);
  std::vector<std::string> block = report_test::kPileTopTitle;
  for (const char* line : {"", "      DISP. X,IN   DISP. Y,IN   DISP. Z,IN   ROT. X,RAD   ROT. Y,RAD   ROT. Z,RAD"}) block.push_back(line);
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(r[g + 1 + i], block[i]) << i;
  const int disp = g + 11;
  EXPECT_EQ(r[disp].size(), 3u + 6 * 13 + 1);
  const std::vector<double> d = numbers(r[disp]);
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(d[1], 0.1);
  EXPECT_EQ(d[2], -0.05);
  EXPECT_EQ(r[disp + 2], "      FOR. X,LBS   FOR. Y,LBS   FOR. Z,LBS  MOM X,LBS-IN MOM Y,LBS-IN MOM Z,LBS-IN");
  const std::vector<double> f = numbers(r[disp + 3]);
  ASSERT_EQ(f.size(), 6u);
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(f[k - 1], PILE_RESULTS.TOP_GLOBAL(1, 6 + k), 5.0e-4 * std::fabs(f[k - 1]) + 1.0e-12) << k;
  EXPECT_NEAR(f[1], shear_per_unit() * 0.1, 0.01 * shear_per_unit() * 0.1);
  EXPECT_NEAR(f[2], shear_per_unit() * -0.05, 0.01 * shear_per_unit() * 0.05);
  EXPECT_EQ(r[disp + 5], "     STR,LBS/IN**2");
  EXPECT_NEAR(numbers(r[disp + 6])[0], PILE_RESULTS.TOP_GLOBAL(1, 13), 5.0e-4 * PILE_RESULTS.TOP_GLOBAL(1, 13));

  const int local = find_line(r, "       THE PILE COORDINATE SYSTEM (LOCAL AXES)");
  ASSERT_GT(local, disp);
  EXPECT_EQ(r[local + 4], "      DISP. x,IN   DISP. y,IN   DISP. z,IN   ROT. x,RAD   ROT. y,RAD   ROT. z,RAD");
  EXPECT_EQ(r[local + 7], "       AXIAL,LBS   LAT. y,LBS   LAT. z,LBS  MOM x,LBS-IN MOM y,LBS-IN MOM z,LBS-IN");
  EXPECT_EQ(r[local + 10], "     STR,LBS/IN**2");
  ASSERT_EQ(static_cast<int>(r.size()), local + 12);
}

// The along-pile table of a 3-D analysis shows the columns of both planes
// and their resultants; the resultant deflection is the hypotenuse.
TEST_F(PileTables3D, AlongPileColumnsOfBothPlanes) {
  solve_piles({{0.1, -0.05}});
  all_columns_on();
  print(2, 20);
  WRITE_RESULTS_3D(0, 0);
  const std::vector<std::string> r = lines_of(RESULTS_FILE);
  const int t = find_line(r, "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
  ASSERT_GT(t, 0);
  // A load case without varying axial load: every column but 1, 5 to 8,
  // 18 and the two ratios, 17 columns.
  const std::string& line1 = r[t + 3];
  EXPECT_EQ(line1.size(), 2u + 12 + 17 * 12 + 1);
  EXPECT_EQ(line1.substr(14, 24), "   DISPL.      DISPL.   ");
  EXPECT_EQ(r[t + 4].substr(14, 36), "    y-DIR       z-DIR      y-z-DIR  ");
  const int rows = static_cast<int>(r.size()) - (t + 7);
  EXPECT_EQ(rows, kN / 20 + 1);
  const std::vector<double> head = numbers(r[t + 7]);
  ASSERT_EQ(head.size(), 18u);
  EXPECT_EQ(head[1], 0.1);
  EXPECT_EQ(head[2], -0.05);
  EXPECT_NEAR(head[3], std::hypot(0.1, 0.05), 5.0e-4 * head[3]);
  const int cols[] = {2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23};
  for (int k = 0; k < 17; ++k) {
    const double want = PILE_RESULTS.ALONG_PILE(1, 4, cols[k]);
    EXPECT_NEAR(head[k + 1], want, 5.0e-4 * std::fabs(want) + 1.0e-12) << cols[k];
  }
}

// The 3-D summaries: the reactions tables without the stress, the stress in a
// table of its own on the summary file only, and the governing pile groups.
TEST_F(PileTables3D, SummaryTablesAndGoverningPiles) {
  solve_piles({{0.1, -0.05}, {-0.02, 0.08}, {0.04, 0.01}});
  all_columns_on();
  print(0, 0);
  WRITE_RESULTS_3D(0, 0);
  const std::vector<std::string> s = lines_of(SUMMARY_FILE);
  const std::vector<std::string> c = lines_of(CASE_SUMMARY_SCRATCH);
  const int g = find_line(s, "      PILE GROUP   FOR. X,LBS   FOR. Y,LBS   FOR. Z,LBS MOM X,LBS-IN MOM Y,LBS-IN MOM Z,LBS-IN");
  ASSERT_GT(g, 0);
  EXPECT_EQ(s[g + 1], "      **********  ***********  ***********  ***********  ***********  ***********  ***********");
  for (int p = 1; p <= 3; ++p) {
    const std::vector<double> row = numbers(s[g + 1 + p]);
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0], p);
    EXPECT_NEAR(row[2], PILE_RESULTS.TOP_GLOBAL(p, 8), 1.0e-4 * std::fabs(row[2]));
    EXPECT_NEAR(row[3], PILE_RESULTS.TOP_GLOBAL(p, 9), 1.0e-4 * std::fabs(row[3]));
  }
  EXPECT_EQ(s[g + 5], "");
  EXPECT_EQ(s[g + 6].substr(0, 16), "       MINIMUM  ");
  // Force Y: smallest at pile 2, largest at pile 1; force Z the reverse.
  const std::vector<double> min_piles = numbers(s[g + 7]);
  const std::vector<double> max_piles = numbers(s[g + 9]);
  ASSERT_EQ(min_piles.size(), 6u);
  EXPECT_EQ(min_piles[1], 2);
  EXPECT_EQ(max_piles[1], 1);
  EXPECT_EQ(min_piles[2], 1);
  EXPECT_EQ(max_piles[2], 2);
  EXPECT_EQ(s[g + 7].substr(0, 20), "       Pile N.      ");

  // The stress table: summary file only.
  const int st = find_line(s, "      PILE GROUP   STRESS,LBS/IN**2");
  ASSERT_GT(st, 0);
  EXPECT_EQ(s[st + 1], "      **********  ****************");
  for (int p = 1; p <= 3; ++p) {
    const std::vector<double> row = numbers(s[st + 1 + p]);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_NEAR(row[1], PILE_RESULTS.TOP_GLOBAL(p, 13), 1.0e-4 * row[1]);
  }
  EXPECT_EQ(numbers(s[st + 7]), (std::vector<double>{3}));
  EXPECT_EQ(numbers(s[st + 9]), (std::vector<double>{1}));
  EXPECT_EQ(find_line(c, "      PILE GROUP   STRESS,LBS/IN**2"), -1);
  // The work file of a 3-D analysis read back for the displacements.
  const int d = find_line(s, "      PILE GROUP   DISP. X,IN   DISP. Y,IN   DISP. Z,IN   ROT. X,RAD   ROT. Y,RAD   ROT. Z,RAD");
  ASSERT_GT(d, 0);
  EXPECT_EQ(numbers(s[d + 2]), (std::vector<double>{1, 0, 0.1, -0.05, 0, 0, 0}));
  EXPECT_EQ(count_lines(c, "                   DISP. X,IN   DISP. Y,IN   DISP. Z,IN   ROT. X,RAD   ROT. Y,RAD   ROT. Z,RAD"),
            1);
}

// TABLE L of a 3-D envelope: two load headings and two displacement headings;
// the summary file has lines of its own width.
TEST_F(PileTables3D, EnvelopeCapTable) {
  solve_piles({{0.1, -0.05}});
  ENVELOPE_CONTROL.ENVELOPE_COUNT = 2;
  ENVELOPE_CONTROL.COMBO_ENVELOPE_LEVEL = 0;
  LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS = 1;
  CURRENT_ANALYSIS.CURRENT_COMBO = 1;
  for (int k = 1; k <= 12; ++k) ENVELOPE_MAX.CAP_VALUES(k) = 1000.0 * k;
  WRITE_RESULTS_3D(2, 2);
  const std::vector<std::string> r = lines_of(RESULTS_FILE);
  const std::vector<std::string> s = lines_of(SUMMARY_FILE);
  for (const std::vector<std::string>* f : {&r, &s}) {
    const std::vector<std::string>& t = *f;
    const bool summary = f == &s;
    ASSERT_GE(t.size(), 29u);
    EXPECT_EQ(t[3], "     LOAD COMB. ENV : 2");
    EXPECT_EQ(t[4], "     COMB. NAME     : MAXIMUM ENVELOPE");
    EXPECT_EQ(t[8], "     * TABLE L *   COMPUTATION ON PILE CAP");
    EXPECT_EQ(t[14], "           VERT. LOAD, LBS    HOR. LOAD Y, LBS   HOR. LOAD Z, LBS");
    EXPECT_EQ(t[17], "          MOMENT X ,LBS-IN    MOMENT Y,LBS-IN    MOMENT Z,LBS-IN");
    EXPECT_EQ(t[21], "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
    EXPECT_EQ(t[24], "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN");
    EXPECT_EQ(t[27], "          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD");
    const std::size_t lead = summary ? 5 : 8;
    const std::size_t width = summary ? 19 : 18;
    for (int row = 0; row < 4; ++row) {
      const std::string& line = t[static_cast<std::size_t>(15 + 3 * row + (row >= 2 ? 4 : 0))];
      EXPECT_EQ(line.size(), lead + 3 * width + 1) << line;
      const std::vector<double> v = numbers(line);
      ASSERT_EQ(v.size(), 3u);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(v[static_cast<std::size_t>(k)], 1000.0 * (3 * row + k + 1)) << row;
    }
  }
  // Print level 0 of the combination envelopes: no pile lines on the results file.
  EXPECT_EQ(find_line(r, "       * PILE GROUP *     1"), -1);
}

}  // namespace
}  // namespace torva
