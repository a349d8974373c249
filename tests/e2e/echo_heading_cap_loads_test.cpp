// The input echo's heading and TABLES B and C, checked on the lines that
// carry numbers against values worked by hand, and the default load levels
// of a stiffness estimation with an empty list, which the analysis then runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "torva/run_status.h"
#include "whole_run.h"

namespace {

using torva_test::fixture_text;

struct EchoRun {
  int status = -1;
  std::vector<std::string> echo;
  std::string solution_status;
};

// A whole run of `input`, keeping the echo (record 6 of Names.dat).
EchoRun run_for_echo(const std::string& input) {
  torva_test::ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  EchoRun r;
  r.status = ITORVA(TORVA_REQUEST_CODE);
  r.echo = torva_test::read_lines(torva_test::names_file_name(6));
  r.solution_status = torva_test::read_file(torva_test::names_file_name(11));
  return r;
}

using torva_test::replaced;

// The numbers of the line `offset` lines below the first line holding `key`
// (offset 0: the numbers after the key on its own line).
std::vector<double> numbers_below(const std::vector<std::string>& lines, const std::string& key, int offset) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find(key) == std::string::npos) continue;
    const std::string& l = lines[k + static_cast<std::size_t>(offset)];
    std::istringstream in(offset == 0 ? l.substr(l.find(key) + key.size()) : l);
    std::vector<double> out;
    for (double v; in >> v;) out.push_back(v);
    return out;
  }
  ADD_FAILURE() << "no line holds " << key;
  return {};
}

void expect_values(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1.0e-5 * std::fabs(want[i]) + 1.0e-9) << what << ", value " << i + 1;
}

// The small 2-D input with its concentrated load moved off the origin and scaled.
// V = 100000 lb at X = 2 ft = 24 in, Y = 3 ft = 36 in, H = 10000 lb,
// M = 5000 lb-in, scale factor 2: at the origin M = 5000 + 24 * 10000 -
// 36 * 100000 = -3355000 lb-in, times 2.
std::string offset_load_2d() {
  std::string s = fixture_text("input/small-2d.inp");
  s = replaced(s, "2 5 1.0 0 0.0 0.0 0 0 0", "2 5 2.0 0 0.0 0.0 0 0 0");
  return replaced(s, "100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "100000.0 10000.0 5000.0 0.0 0.0 0.0 2.0 3.0 0.0");
}

TEST(EchoTablesBC, EquivalentLoadAtTheOriginIsWorkedOutFromTheConcentratedLoads) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<double> forces, moments;  // the value lines below the two headings (2-D: one line)
    // The concentrated load as echoed: its number, its values as given, and
    // its point of application in the printed length unit (ft or m).
    std::vector<double> load;
  };
  // 3-D, SI: F = (8000, 100, 30) kN at (1, 2, 3) m with MX = 10, MY = 20,
  // MZ = 50 kN-m (stored FX, FY, MZ, FZ, MY, MX, X, Y, Z):
  // MX = 10 + 2 * 30 - 3 * 100 = -230; MY = 20 - 1 * 30 + 3 * 8000 = 23990;
  // MZ = 50 + 1 * 100 - 2 * 8000 = -15850.
  const std::string three_d =
      replaced(fixture_text("input/rigid-cap-linear-axial-3d.inp"), "8000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
               "8000.0 100.0 50.0 30.0 20.0 10.0 1.0 2.0 3.0");
  // General option 17: forces printed in kips.
  const std::string kips = replaced(offset_load_2d(), "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                                    "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0");
  const Case cases[] = {
      {"2-D, pounds", offset_load_2d(), {200000.0, 20000.0, -6710000.0}, {}, {1, 100000.0, 10000.0, 5000.0, 2.0, 3.0}},
      {"2-D, kips", kips, {200.0, 20.0, -6710.0}, {}, {1, 100.0, 10.0, 5.0, 2.0, 3.0}},
      {"3-D, SI",
       three_d,
       {8000.0, 100.0, 30.0},
       {-230.0, 23990.0, -15850.0},
       {1, 8000.0, 100.0, 30.0, 10.0, 20.0, 50.0, 1.0, 2.0, 3.0}},
  };
  for (const Case& c : cases) {
    const EchoRun r = run_for_echo(c.input);
    const std::string key = "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *";
    expect_values(numbers_below(r.echo, key, 2), c.forces, c.name);
    if (!c.moments.empty()) expect_values(numbers_below(r.echo, key, 4), c.moments, c.name);
    expect_values(numbers_below(r.echo, "* CONCENTRATED LOADS *", 3), c.load, c.name);
  }
}

TEST(EchoTablesBC, HeadingAndCapTableShowTheGeneralSettingsAndCapSizes) {
  // The 3-D fixture's cap: 6.0 by 6.0 by 1.8 m, in SI as given.
  const EchoRun si = run_for_echo(fixture_text("input/rigid-cap-linear-axial-3d.inp"));
  const auto has = [](const EchoRun& r, const std::string& text) {
    for (const std::string& l : r.echo)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has(si, "ANALYSIS TYPE = 3D ANALYSIS"));
  EXPECT_TRUE(has(si, "UNITS SYSTEM  = METR"));
  expect_values(numbers_below(si.echo, "LENGTH,YY    (  M ) =", 0), {6.0}, "length");
  expect_values(numbers_below(si.echo, "THICKNESS,XX (  M ) =", 0), {1.8}, "thickness");
  // English: the 2-D fixture's 10 ft cap; the third units code prints as
  // English lengths under its own name.
  const EchoRun english = run_for_echo(fixture_text("input/small-2d.inp"));
  EXPECT_TRUE(has(english, "UNITS SYSTEM  = ENGL"));
  expect_values(numbers_below(english.echo, "WIDTH, ZZ    ( FT ) =", 0), {10.0}, "width");
  const EchoRun open =
      run_for_echo(replaced(fixture_text("input/small-2d.inp"), "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                            "3 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
  EXPECT_TRUE(has(open, "UNITS SYSTEM  = OPEN"));
  // No cap option and no cap size: no TABLE B at all.
  const EchoRun none =
      run_for_echo(replaced(fixture_text("input/small-2d.inp"), "10.0 10.0 3.0 0.0 0.0 0", "0.0 0.0 0.0 0.0 0.0 0"));
  EXPECT_FALSE(has(none, "* TABLE B *"));
  EXPECT_TRUE(has(none, "* TABLE C *"));
}

// A flexibility estimation by load levels (mode 1) with an empty list takes
// the ten levels 0.1 and log10(k), k = 2 to 10, prints them, and runs ten
// level solutions for every freedom the case loads.
TEST(EchoTablesBC, AnEstimationWithoutLevelsPrintsTheTenDefaultLevels) {
  const std::string input = replaced(fixture_text("input/small-2d.inp"), "LATERAL LOAD\n0 0 0 0 0 0 0 0\n",
                                     "LATERAL LOAD\n0 1 0 0 0 0 0 0\n");
  const EchoRun r = run_for_echo(input);
  ASSERT_EQ(r.status, 0);
  for (int d = 1; d <= 3; ++d) {
    std::size_t solved = 0, skipped = 0;
    for (int k = 1; k <= 10; ++k) {
      const std::string point =
          "      DOF :     " + std::to_string(d) + " POINT : " + (k < 10 ? "    " : "   ") + std::to_string(k) + "\n";
      const std::size_t at = r.solution_status.find(point);
      ASSERT_NE(at, std::string::npos) << point;
      const std::string next = r.solution_status.substr(at + point.size(), 22);
      if (next == "    1 ANALYSIS COMPLET") ++solved;
      if (next == "    5 ANALYSIS SKIPPPE") ++skipped;
    }
    // The case has no moment: freedom 3 is not solved.
    EXPECT_EQ(d < 3 ? solved : skipped, 10u) << d;
  }
  EXPECT_EQ(r.solution_status.find("      DOF :     1 POINT :    11"), std::string::npos);
  std::vector<double> levels;
  for (int k = 1; k <= 10; ++k) {
    const std::vector<double> row = numbers_below(r.echo, "  NL       LOAD LEVEL", k);
    ASSERT_EQ(row.size(), 2u) << k;
    EXPECT_EQ(row[0], k);
    levels.push_back(row[1]);
  }
  const std::vector<double> want = {0.1, 0.30103, 0.47712, 0.60206, 0.69897, 0.77815, 0.84510, 0.90309, 0.95424, 1.0};
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(levels[k], want[k], 0.5e-5) << k + 1;
}

}  // namespace

namespace {

// The labels of the values prescribed at the point of a case are printed
// whole, whatever the length of their unit label ("KIP-IN" made the 2-D
// moment label 17 characters, cut to 16).
TEST(EchoTablesBC, PrescribedValuesAtAPointKeepTheirWholeLabels) {
  const EchoRun r = run_for_echo(fixture_text("input/all-sections-2d.inp"));
  const std::vector<std::string> want = {"     - DOF 1 , VERT. DISP,IN       0.1000000 ",
                                         "     - DOF 2 , HOR. LOAD ,KIPS       5.00000 ",
                                         "     - DOF 3 ,  MOMENT Z, KIP-IN      0.00000 "};
  for (const std::string& line : want)
    EXPECT_NE(std::find(r.echo.begin(), r.echo.end(), line), r.echo.end()) << line;
}

}  // namespace
