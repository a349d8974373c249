// The tables of one 2-D analysis, read back as text: a long elastic pile with a
// fixed head, whose head forces and moment profile are known in closed form
// (semi-infinite beam on a Winkler foundation), solved in its output pass so
// that the result record holds them. The tables must carry the record's
// values, in the layout, headings and units of the reports.
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <string>
#include <vector>

#include "report_test_setup.h"

namespace torva {
namespace {

using llp_test::beta;
using llp_test::kEI;
using llp_test::kB;
using llp_test::kK;
using report_test::count_lines;
using report_test::find_line;
using report_test::numbers;
using report_test::ReportTest;

constexpr int kN = 100;
constexpr double kYt = 0.1;  // in

// A heading line of the along-pile table: the first column in 10 characters
// after two blanks, then every column text between blanks, then the line's
// closing blank.
std::string heading_line(const std::string& first, const std::vector<std::string>& texts) {
  std::string s = "   " + first + " ";
  for (const std::string& t : texts) s += " " + t + " ";
  return s + " ";
}

class PileTables2D : public ReportTest {
 protected:
  // Long fixed-head piles (beta L = 10), pile p displaced by yt(p) at the head.
  void solve_piles(const std::vector<double>& yt) { solve_piles_2d(kN, yt); }
  double h() const { return 10.0 / beta() / kN; }
  // Semi-infinite fixed-head beam: head shear 4 EI b^3 yt, head moment 2 EI b^2 yt.
  static double shear_exact(double yt) { return 4.0 * kEI * std::pow(beta(), 3) * yt; }
  static double moment_exact(double yt) { return 2.0 * kEI * beta() * beta() * yt; }
};

TEST_F(PileTables2D, PileTopBlockCarriesTheHeadValuesInItsLayout) {
  solve_piles({kYt});
  all_columns_on();
  print(1, 0);
  WRITE_RESULTS_2D(0, 0);
  const std::vector<std::string> r = lines_of(RESULTS_FILE);

  const int g = find_line(r, "       * PILE GROUP *     1");
  ASSERT_GE(g, 2);
  EXPECT_EQ(r[g - 1], "");
  EXPECT_EQ(r[g - 2], "");
  std::vector<std::string> block = report_test::kPileTopTitle;
  for (const char* line : {"        DISP.X,IN   DISP.Y,IN     SLOPE     FOR.X,LBS   FOR.Y,LBS   BM,LBS-IN   STRESS,LBS/IN**2", ""}) block.push_back(line);
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(r[g + 1 + i], block[i]) << i;
  const std::string& global = r[g + 1 + block.size()];
  EXPECT_EQ(global.size(), 6u + 6 * 12 + 4 + 12 + 1);
  EXPECT_EQ(global.substr(0, 6), "      ");

  const int local_title = find_line(r, "       THE PILE COORDINATE SYSTEM (LOCAL AXES)");
  ASSERT_GT(local_title, g);
  EXPECT_EQ(r[local_title - 1], "");
  EXPECT_EQ(r[local_title - 2], "");
  EXPECT_EQ(r[local_title + 3],
            "        DISP.x,IN   DISP.y,IN     SLOPE     AXIAL,LBS    LAT,LBS    BM,LBS-IN   STRESS,LBS/IN**2");

  const ResultRecord& rec = PILE_RESULTS;
  const double stress = rec.TOP_GLOBAL(1, 7);
  EXPECT_NEAR(stress, moment_exact(kYt) * kB / 2.0 / 1000.0, 0.01 * stress);
  for (const std::string* line : {&global, &r[local_title + 5]}) {
    const std::vector<double> v = numbers(*line);
    ASSERT_EQ(v.size(), 7u) << *line;
    const bool is_global = line == &global;
    for (int k = 1; k <= 6; ++k) {
      const double want = is_global ? rec.TOP_GLOBAL(1, k) : rec.TOP_LOCAL(1, k);
      EXPECT_NEAR(v[k - 1], want, 5.0e-4 * std::fabs(want) + 1.0e-12) << k;
    }
    EXPECT_NEAR(v[6], stress, 5.0e-4 * stress);
    // The head values against the closed form: the imposed displacement,
    // no slope, and the shear and moment of the semi-infinite beam (the
    // finite-difference error is (beta h)^2 / 6 or less).
    EXPECT_NEAR(v[1], kYt, 1.0e-6);
    EXPECT_NEAR(v[2], 0.0, 1.0e-9);
    EXPECT_NEAR(v[4], shear_exact(kYt), 0.006 * shear_exact(kYt));
    EXPECT_NEAR(v[5], moment_exact(kYt), 0.006 * moment_exact(kYt));
  }
  // Print level 1: no table along the pile.
  EXPECT_EQ(find_line(r, "        * EFFECTS FOR LATERALLY LOADED PILE *   "), -1);
}

TEST_F(PileTables2D, AlongPileTableCarriesTheProfilesWithHeadingsAndUnits) {
  solve_piles({kYt});
  all_columns_on();
  print(2, 10);
  WRITE_RESULTS_2D(0, 0);
  const std::vector<std::string> r = lines_of(RESULTS_FILE);
  const int t = find_line(r, "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
  ASSERT_GT(t, 0);
  // A load case without varying axial load: columns 2, 9, 12, 15, 19, 20, 22.
  EXPECT_EQ(r[t + 1], "");
  EXPECT_EQ(r[t + 2], " ");
  EXPECT_EQ(r[t + 3], heading_line("     x    ", {"  DISPL.  ", "  BENDING ", "   SHEAR  ", "   SOIL   ", "   TOTAL  ",
                                                   " FLEXURAL ", "DISTRIBUT."}));
  EXPECT_EQ(r[t + 4], heading_line("          ", {"   y-DIR  ", "  MOMENT  ", "   FORCE  ", " REACTION ", "  STRESS  ",
                                                   " RIGIDITY ", "   LOAD   "}));
  EXPECT_EQ(r[t + 5], heading_line("    FT    ", {"    IN    ", "  LBS-IN  ", "    LBS   ", "  LBS/IN  ", " LBS/IN**2",
                                                   " LBS-IN**2", "  LBS/IN  "}));
  EXPECT_EQ(r[t + 6], heading_line("**********", std::vector<std::string>(7, "**********")));

  // Rows at the head and every 10th node: 11 rows to the tip.
  const int first_row = t + 7;
  ASSERT_EQ(static_cast<int>(r.size()) - first_row, 11);
  const int cols[] = {2, 9, 12, 15, 19, 20, 22};
  const double m0 = moment_exact(kYt);
  for (int i = 0; i < 11; ++i) {
    const std::string& row = r[first_row + i];
    EXPECT_EQ(row.size(), 1u + 12 * 8 + 1) << i;
    const std::vector<double> v = numbers(row);
    ASSERT_EQ(v.size(), 8u) << row;
    const int j = 4 + 10 * i;
    EXPECT_NEAR(v[0], (j - 4) * h() / 12.0, 5.0e-4 * (j - 4) * h() / 12.0 + 1.0e-12) << i;
    for (int k = 0; k < 7; ++k) {
      const double want = PILE_RESULTS.ALONG_PILE(1, j, cols[k]);
      EXPECT_NEAR(v[k + 1], want, 5.0e-4 * std::fabs(want) + 1.0e-12) << i << " column " << cols[k];
    }
    // The moment along the fixed-head beam, stored as EI y''.
    const double x = (j - 4) * h();
    const double bx = beta() * x;
    EXPECT_NEAR(v[2], -m0 * std::exp(-bx) * (std::cos(bx) - std::sin(bx)), 0.01 * m0) << i;
  }
}

// The rows of the along-pile table by node step, and what each print level writes.
TEST_F(PileTables2D, PrintLevelsAndNodeSteps) {
  solve_piles({kYt});
  all_columns_on();
  struct Case {
    int level, step;
    bool pile_top, along;
    int rows;
  };
  const Case cases[] = {
      {0, 10, false, false, 0}, {1, 10, true, false, 0}, {2, 0, true, true, 1}, {2, -3, true, true, 1},
      {2, 200, true, true, 2},  {2, 100, true, true, 2}, {2, 30, true, true, 4}, {2, 1, true, true, kN + 1},
  };
  for (const Case& c : cases) {
    print(c.level, c.step);
    WRITE_RESULTS_2D(0, 0);
    const std::vector<std::string> r = lines_of(RESULTS_FILE);
    EXPECT_EQ(find_line(r, "       * PILE GROUP *     1") >= 0, c.pile_top) << c.level << " " << c.step;
    const int t = find_line(r, "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
    EXPECT_EQ(t >= 0, c.along) << c.level << " " << c.step;
    if (c.level == 0) {
      EXPECT_TRUE(r.empty());
    }
    if (!c.along) continue;
    EXPECT_EQ(static_cast<int>(r.size()) - (t + 7), c.rows) << c.step;
    if (c.rows == 2) {
      EXPECT_NEAR(numbers(r.back())[0], kN * h() / 12.0, 1.0e-3);
    }
    // The work file holds the eight records of the pile at every level.
    EXPECT_EQ(scratch_lines().size(), 8u);
    lines_of(RESULTS_PLOT_FILE);
    lines_of(SUMMARY_FILE);
    lines_of(CASE_SUMMARY_SCRATCH);
  }
}

// The column mask by analysis type, load-settlement curves, axial variation
// and load case or combination.
TEST_F(PileTables2D, ColumnMask) {
  all_columns_on();
  LOAD_CASE_TABLE.CASE_COLUMN_SWITCHES(22, 1) = 0;
  struct Case {
    int kind_flag, user_ls, axial, type, combo;
    std::vector<int> printed;
  };
  const std::vector<int> all3d = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  const Case cases[] = {
      {0, -1, 1, 2, 0, {1, 2, 5, 6, 9, 12, 15, 18, 19, 20}},
      {0, -1, 0, 2, 0, {2, 9, 12, 15, 19, 20}},
      {0, 1, 1, 2, 0, {2, 9, 12, 15, 19, 20}},
      {0, -1, 1, 2, 1, {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22, 24, 25}},
      {1, -1, 1, 2, 0, {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22}},
      {1, -1, 1, 3, 0, all3d},
      {1, -1, 0, 3, 0, {2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23}},
  };
  for (const Case& c : cases) {
    CURRENT_ANALYSIS.CURRENT_COMBO = c.combo;
    ColumnMask mask;
    BUILD_COLUMN_MASK(c.kind_flag, c.user_ls, c.axial, c.type, mask);
    std::vector<int> printed;
    for (int k = 1; k <= PROFILE_COLUMNS; ++k)
      if (mask(k) > 0) printed.push_back(k);
    EXPECT_EQ(printed, c.printed) << c.kind_flag << c.user_ls << c.axial << c.type << c.combo;
  }
  // An envelope of the combinations takes the combination envelope switches.
  ENVELOPE_COLUMN_SWITCHES.COMBOS(9) = 0;
  CURRENT_ANALYSIS.CURRENT_COMBO = 2;
  ColumnMask mask;
  BUILD_COLUMN_MASK(1, -1, 1, 2, mask);
  EXPECT_EQ(mask(9), 0);
  EXPECT_EQ(mask(24), 1);
}

// The plotting block: the pile-top values and every node with the columns an
// analysis can show, whatever the column switches, in internal units; a
// magnitude below 1.0E-50 is written as 0 there but kept in the extremes.
TEST_F(PileTables2D, PlottingBlockAndWorkFileRecords) {
  solve_piles({kYt});
  print(0, 0);  // no column switch on: the plotting block does not care
  CASE_CONTROL.AXIAL_VARIATION_SWITCH = 1;
  PILE_RESULTS.ALONG_PILE(1, 4, 22) = 1.0e-60;
  WRITE_RESULTS_2D(0, 0);
  const std::vector<std::string> p = lines_of(RESULTS_PLOT_FILE);
  ASSERT_GE(p.size(), 7u);
  EXPECT_EQ(p[0], "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE");
  EXPECT_EQ(p[1], "* PILE GROUP *     1");
  EXPECT_EQ(p[2], "       * PILE TOP DISP. AND REACT. GLOBAL");
  EXPECT_EQ(p[4], "       * PILE TOP DISP. AND REACT. LOCAL");
  EXPECT_EQ(p[6], "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
  EXPECT_EQ(p[3].size(), 5u + 3 * 17 + 5 + 3 * 17 + 15 + 1);
  const std::vector<double> top = numbers(p[3]);
  ASSERT_EQ(top.size(), 7u);
  EXPECT_NEAR(top[4], PILE_RESULTS.TOP_GLOBAL(1, 5), 1.0e-7 * std::fabs(top[4]));
  // Columns 1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22 of a 2-D load case with
  // varying axial load and a generated load-settlement curve.
  EXPECT_EQ(p[7], "        25    1    1    0    0    1    1    0    0    1    0    0    1    0    0    1    0    0    1    1"
                  "    1    0    1    0    0    0");
  ASSERT_EQ(p.size(), 8u + kN + 1);
  const int cols[] = {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22};
  for (int i = 0; i <= kN; i += 25) {
    const std::vector<double> v = numbers(p[8 + i]);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[0], i * h(), 1.0e-7 * i * h());
    for (int k = 0; k < 11; ++k) {
      const double want = i == 0 && cols[k] == 22 ? 0.0 : PILE_RESULTS.ALONG_PILE(1, 4 + i, cols[k]);
      EXPECT_NEAR(v[k + 1], want, 1.0e-7 * std::fabs(want) + 1.0e-300) << i << " " << cols[k];
    }
  }

  // The work file: R1 to R4 the pile-top values, R5 to R8 the extremes.
  const std::vector<std::string> s = scratch_lines();
  ASSERT_EQ(s.size(), 8u);
  EXPECT_EQ(read_int_field(s[0], 6, 6), 1);
  EXPECT_NEAR(read_real_field(s[0], 18 + 14, 12, 4), kYt, 1.0e-9);
  EXPECT_NEAR(read_real_field(s[1], 18 + 14, 12, 4), PILE_RESULTS.TOP_GLOBAL(1, 5), 1.0e-4 * shear_exact(kYt));
  EXPECT_EQ(s[5].substr(0, 11), "     x(FT) ");
  // Column 9, the moment: smallest at the head (-M0), largest where beta x =
  // pi / 2, M0 exp(-pi / 2).
  auto column = [](const std::string& rec, int c, bool place) {
    return place ? read_real_field(rec, 15 + 14 * (c - 1), 11, 4) : read_real_field(rec, 14 + 14 * (c - 1), 12, 5);
  };
  const double m0 = moment_exact(kYt);
  EXPECT_NEAR(column(s[4], 9, false), -m0, 0.01 * m0);
  EXPECT_EQ(column(s[5], 9, true), 0.0);
  EXPECT_NEAR(column(s[6], 9, false), m0 * std::exp(-M_PI / 2.0), 0.01 * m0);
  EXPECT_NEAR(column(s[7], 9, true), M_PI / 2.0 / beta() / 12.0, h() / 12.0);
  // The tiny value is kept; a constant column keeps the head as its place.
  EXPECT_EQ(column(s[6], 22, false), 1.0e-60);
  EXPECT_EQ(column(s[5], 20, true), 0.0);
  EXPECT_EQ(column(s[7], 20, true), 0.0);
  EXPECT_EQ(column(s[6], 20, false), kEI);
}

// Forces in kips and depths in feet: the heading units follow, and so do the
// printed values; displacements are never scaled.
TEST_F(PileTables2D, KipsScaleForcesAndTheirUnits) {
  solve_piles({kYt});
  GENERAL_OPTIONS.FORCE_UNIT_SWITCH = 1;
  SET_UNIT_LABELS(1, 1);
  SET_COLUMN_HEADINGS(2);
  all_columns_on();
  print(2, 100);
  WRITE_RESULTS_2D(0, 0);
  const std::vector<std::string> r = lines_of(RESULTS_FILE);
  const int heading =
      find_line(r, "        DISP.X,IN   DISP.Y,IN     SLOPE     FOR.X,KIP   FOR.Y,KIP   BM,KIP-IN   STRESS,KIP/IN**2");
  ASSERT_GT(heading, 0);
  const std::vector<double> v = numbers(r[heading + 2]);
  ASSERT_EQ(v.size(), 7u);
  EXPECT_NEAR(v[1], kYt, 1.0e-6);
  EXPECT_NEAR(v[4], PILE_RESULTS.TOP_GLOBAL(1, 5) / 1000.0, 5.0e-4 * v[4]);
  EXPECT_NEAR(v[6], PILE_RESULTS.TOP_GLOBAL(1, 7) / 1000.0, 5.0e-4 * v[6]);
  const int t = find_line(r, "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
  EXPECT_EQ(r[t + 5], heading_line("    FT    ", {"    IN    ", "  KIP-IN  ", "    KIP   ", "  KIP/IN  ", " KIP/IN**2",
                                                   " KIP-IN**2", "  KIP/IN  "}));
  const std::vector<double> head = numbers(r[t + 7]);
  EXPECT_NEAR(head[3], PILE_RESULTS.ALONG_PILE(1, 4, 12) / 1000.0, 5.0e-4 * std::fabs(head[3]));
  EXPECT_NEAR(head[1], kYt, 1.0e-6);
}

// Several pile groups written by one thread and by two: every file the same,
// byte for byte.
TEST_F(PileTables2D, SameReportsOnOneAndTwoThreads) {
  solve_piles({0.1, -0.05, 0.2, 0.15, -0.12});
  all_columns_on();
  print(2, 7);
  std::vector<std::string> texts[2];
  for (int limit : {1, 2}) {
    CASE_CONTROL.THREAD_LIMIT = limit;
    RUN_CONTROL.THREADS_USED = 1;
    WRITE_RESULTS_2D(0, 0);
    EXPECT_EQ(RUN_CONTROL.THREADS_USED, omp_get_num_procs() >= 2 ? limit : 1);
    for (int u : report_test::kReportUnits) texts[limit - 1].push_back(text_of(u));
    texts[limit - 1].push_back(torva_test::read_file(report_test::file_of(PILE_RESULTS_SCRATCH)));
  }
  ASSERT_EQ(texts[0].size(), texts[1].size());
  for (std::size_t i = 0; i < texts[0].size(); ++i) {
    // An analysis writes nothing on the solution status file.
    EXPECT_EQ(texts[0][i].empty(), i == 3) << i;
    EXPECT_EQ(texts[0][i], texts[1][i]) << i;
  }
  // The groups follow one another in the results file.
  const std::vector<std::string> r = torva_test::split_lines(texts[0][0]);
  int last = -1;
  for (int p = 1; p <= 5; ++p) {
    const int at = find_line(r, "       * PILE GROUP *     " + std::to_string(p));
    EXPECT_GT(at, last) << p;
    last = at;
  }
  EXPECT_EQ(count_lines(r, "        * EFFECTS FOR LATERALLY LOADED PILE *   "), 5);
}

// More pile groups than the tables format at a time (they are formatted side
// by side in batches and written in pile order): one thread and eight write
// the same files, and the pile groups follow one another in every file.
TEST_F(PileTables2D, PileGroupsBeyondOneBatchKeepTheirOrder) {
  constexpr int kGroups = 520;
  std::vector<double> yt;
  for (int p = 1; p <= kGroups; ++p) yt.push_back(0.001 * p);
  solve_piles(yt);
  all_columns_on();
  print(1, 0);
  std::vector<std::string> texts[2];
  for (int limit : {1, 8}) {
    CASE_CONTROL.THREAD_LIMIT = limit;
    WRITE_RESULTS_2D(0, 0);
    std::vector<std::string>& t = texts[limit == 1 ? 0 : 1];
    for (int u : report_test::kReportUnits) t.push_back(text_of(u));
    t.push_back(torva_test::read_file(report_test::file_of(PILE_RESULTS_SCRATCH)));
  }
  for (std::size_t i = 0; i < texts[0].size(); ++i) EXPECT_EQ(texts[0][i], texts[1][i]) << i;
  const std::vector<std::string> results = torva_test::split_lines(texts[0][0]);
  const std::vector<std::string> plot = torva_test::split_lines(texts[0][2]);
  int last_result = -1, last_plot = -1;
  for (int p = 1; p <= kGroups; ++p) {
    const std::string number = std::to_string(p);
    const int r = find_line(results, "       * PILE GROUP *" + std::string(6 - number.size(), ' ') + number);
    const int q = find_line(plot, "* PILE GROUP *" + std::string(6 - number.size(), ' ') + number);
    ASSERT_GT(r, last_result) << p;
    ASSERT_GT(q, last_plot) << p;
    last_result = r;
    last_plot = q;
  }
  // The work file holds the pile groups' records in order: the first value of
  // record R1 of pile group p is its head displacement, 0.001 p.
  const std::vector<std::string> work = torva_test::split_lines(texts[0][5]);
  ASSERT_GE(work.size(), static_cast<std::size_t>(8 * kGroups));
  for (int p : {1, 512, 513, 520}) {
    const std::vector<double> r1 = numbers(work[static_cast<std::size_t>(8 * (p - 1))]);
    ASSERT_GE(r1.size(), 3u) << p;
    EXPECT_EQ(r1[0], p);
  }
}

// The fixed-format fields of the work file read back: every form the
// formatter writes, blanks, implied decimals and the bare exponent sign.
TEST(WorkFileFields, ReadAsFortranReadsThem) {
  struct Case {
    const char* field;
    int decimals;
    double value;
  };
  const Case cases[] = {
      {"   1.2346E+05", 4, 1.2346e5}, {"  -0.12346E+06", 5, -1.2346e5}, {"      0.0000", 4, 0.0},
      {"            ", 4, 0.0},        {"  0.10000-299", 5, 1.0e-300},   {"    12.5000", 4, 12.5},
      {"      12345", 4, 1.2345},      {" 1.5D+02", 2, 150.0},          {"-3.25", 2, -3.25},
  };
  for (const Case& c : cases) {
    const std::string rec = std::string("xx") + c.field;
    EXPECT_EQ(read_real_field(rec, 3, static_cast<int>(std::string(c.field).size()), c.decimals), c.value) << c.field;
  }
  EXPECT_TRUE(std::isnan(read_real_field("  ******", 1, 8, 4)));
  EXPECT_EQ(read_int_field("     12345", 1, 10), 12345);
  EXPECT_EQ(read_int_field("  7", 1, 2), 0);
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

using ReportTestNoSet = report_test::ReportTest;

// A pile group without a property set (a stand-in of the group solution
// tests; the input checks never let one through) has no node to report: its
// pile-top values print, no row along the pile does.
TEST_F(ReportTestNoSet, PileGroupWithoutPropertySetPrintsItsTopOnly) {
  solve_piles_2d(20, {0.1});
  PILE_GROUP_TABLE.GROUP_PROP(1) = 0;
  all_columns_on();
  print(2, 1);
  WRITE_RESULTS_2D(0, 0);
  const std::vector<std::string> r = lines_of(RESULTS_FILE);
  const int t = report_test::find_line(r, "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
  ASSERT_GT(t, 0);
  EXPECT_EQ(static_cast<int>(r.size()), t + 7);
  EXPECT_EQ(scratch_lines().size(), 8u);
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

// No pile group: the headings, an empty work file, and summaries without rows
// or extremes of piles that do not exist.
TEST_F(ReportTestNoSet, NoPileGroupWritesHeadingsOnly) {
  PILE_GROUP_TABLE.NPILES = 0;
  all_columns_on();
  print(2, 1);
  WRITE_RESULTS_2D(0, 0);
  EXPECT_TRUE(lines_of(RESULTS_FILE).empty());
  EXPECT_EQ(lines_of(RESULTS_PLOT_FILE), std::vector<std::string>{"* TABLE M *   COMPUTATION ON INDIVIDUAL PILE"});
  EXPECT_TRUE(scratch_lines().empty());
  const std::vector<std::string> s = lines_of(SUMMARY_FILE);
  EXPECT_GE(report_test::find_line(s, "       * PILE TOP DISPLACEMENTS *"), 0);
  EXPECT_EQ(report_test::find_line(s, "     **** WARNING ****"), -1);
  for (const std::string& l : s) {
    EXPECT_NE(l.rfind("         MINIMUM", 0), 0u) << l;
    EXPECT_NE(l.rfind("      Min.", 0), 0u) << l;
  }
}

}  // namespace
}  // namespace torva
