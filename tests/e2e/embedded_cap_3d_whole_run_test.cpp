// Whole 3-D runs with an embedded cap: the passive resistance of the soil in
// front of the cap as an equivalent lateral load, against the 2-D solution of
// the same group, and the inputs the 3-D solution refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::replace_once;
using torva_test::RunReports;

// The 3-D fixture (four 1.2-m shafts at Y = +-1.8 m, Z = +-1.2 m) with one
// load case, V = 8000 kN and H = 1500 kN along Y, and the ground 1 m above
// the pile heads, so that the 1.8 m thick cap stands 1 m in the soil: an
// embedded cap (option `cap_option`) that resists over an equivalent diameter
// of 6 m.
std::string embedded_3d(int cap_option) {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial-3d.inp");
  replace_once(input, "2 3 0 0 0 1 0", "2 3 " + std::to_string(cap_option) + " 0 0 1 0");
  replace_once(input, "PILE CAP\n6.0 6.0 1.8 0.0 0.0 0\n", "PILE CAP\n6.0 6.0 1.8 6.0 0.0 0\n");
  replace_once(input, "LOAD CASES\n3 0 0 0 0\n", "LOAD CASES\n1 0 0 0 0\n");
  const std::size_t second = input.find("0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\nMOMENT ABOUT Y");
  EXPECT_NE(second, std::string::npos);
  input.erase(second, input.find("LOAD COMBINATIONS") - second);
  replace_once(input, "8000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "8000.0 1500.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  for (int k = 0; k < 4; ++k) replace_once(input, " 0.0 90.0 0.0 0.0\n", " 0.0 90.0 0.0 -1.0\n");
  replace_once(input, "SOIL LAYERS\n3\n1 4\n0.0 4.0\n", "SOIL LAYERS\n3\n1 4\n-1.0 4.0\n");
  return input;
}

// Its 2-D twin: two rows of two piles at Y = +-1.8 m.
std::string twin_2d(std::string input) {
  replace_once(input, "2 3 1 0 0 1 0", "2 2 1 0 0 1 0");
  const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
  input.replace(from, input.find("PILE GEOMETRY AND PROPERTIES") - from,
                "ARRANGEMENT OF PILE GROUPS\n2\n"
                "1 2 1 0 1 0 0\n0.0 2.4 1.0 1.0 0.8\n0.0 -1.8 0.0 -1.0\n"
                "1 2 1 0 1 0 0\n0.0 2.4 1.0 1.0 0.8\n0.0 1.8 0.0 -1.0\n");
  replace_once(input, "GENERATED TORQUE-ROTATION CURVES\n1\n1\n", "");
  return input;
}

// The numbers of the row `below` lines under the last line holding `title`.
std::vector<double> row_under(const std::string& text, const std::string& title, std::size_t below) {
  const std::vector<std::string> lines = torva_test::split_lines(text);
  for (std::size_t k = lines.size(); k-- > 0;)
    if (lines[k].find(title) != std::string::npos && k + below < lines.size())
      return torva_test::numbers_in(lines[k + below]);
  return {};
}

TEST(EmbeddedCap3DWholeRun, PassiveLoadMovesTheCapAsInItsTwoDimensionalTwin) {
  const std::string three = embedded_3d(1);
  const RunReports r3 = torva_test::run_input(three);
  ASSERT_EQ(r3.status, 0) << r3.solution_status;
  ASSERT_NE(r3.solution_status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << r3.solution_status;
  const RunReports r2 = torva_test::run_input(twin_2d(three));
  ASSERT_EQ(r2.status, 0) << r2.solution_status;
  const RunReports bare = torva_test::run_input(embedded_3d(0));
  ASSERT_EQ(bare.status, 0) << bare.solution_status;

  // 3-D: |F_Y|, |F_Z|, position, width; 2-D: F, position, width.
  const std::vector<double> p3 = row_under(r3.results, "* PASSIVE RESISTANCE IN PILE CAP *", 3);
  const std::vector<double> p2 = row_under(r2.results, "* PASSIVE RESISTANCE IN PILE CAP *", 3);
  ASSERT_EQ(p3.size(), 4u);
  ASSERT_EQ(p2.size(), 3u);
  EXPECT_GT(p3[0], 0.0);
  EXPECT_EQ(p3[1], 0.0);
  EXPECT_NEAR(p3[0], p2[0], 2e-3 * p2[0]);
  EXPECT_NEAR(p3[2], p2[1], 1e-3);
  EXPECT_EQ(p3[3], 6.0);
  // The resultant lies in the embedded metre above the pile heads (X = 0).
  EXPECT_LT(p3[2], 0.0);
  EXPECT_GT(p3[2], -1.0);

  // The translations: 4 lines under the title in 3-D, 3 in 2-D.
  const std::vector<double> u3 = row_under(r3.results, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *", 4);
  const std::vector<double> u2 = row_under(r2.results, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *", 3);
  const std::vector<double> u0 = row_under(bare.results, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *", 4);
  ASSERT_EQ(u3.size(), 3u);
  ASSERT_EQ(u2.size(), 3u);
  ASSERT_EQ(u0.size(), 3u);
  EXPECT_NEAR(u3[1], u2[1], 2e-3 * std::fabs(u2[1]));
  EXPECT_LT(u3[1], u0[1]) << "the passive resistance holds the cap back";
}

// The last total force of the cap member in a debug trace: the "FORCE " line
// after the last node of the last member solution.
double last_member_force(const std::string& trace) {
  double force = 0.0;
  for (const std::string& line : torva_test::split_lines(trace))
    if (line.rfind(" FORCE", 0) == 0) {
      const std::vector<double> v = torva_test::numbers_in(line);
      if (!v.empty()) force = v[0];
    }
  return force;
}

TEST(EmbeddedCap3DWholeRun, CapMemberCarriesWhatThePilesLeaveOfTheLoad) {
  // Option 2 with the cap as a member (method 1) of 10 increments on the soil
  // layers: the member reaches from the cap top (1.8 m above the heads) into
  // the ground 1 m above them.
  std::string input = embedded_3d(2);
  replace_once(input, "PILE CAP\n6.0 6.0 1.8 6.0 0.0 0\n", "PILE CAP\n6.0 6.0 1.8 6.0 0.0 0\n1 0 10 0.0 0.0 0.0\n");
  torva_test::ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  EXPECT_NE(torva_test::read_file(torva_test::names_file_name(11)).find("    1 ANALYSIS COMPLETED"), std::string::npos);
  const std::string results = torva_test::read_file(torva_test::names_file_name(7));
  EXPECT_EQ(results.find("* PASSIVE RESISTANCE IN PILE CAP *"), std::string::npos);
  // The four piles carry the same horizontal force (the smallest and the
  // largest of the pile-top reactions along Y in the summary); the member
  // carries the rest of the 1500 kN.
  const std::string summary = torva_test::read_file(torva_test::names_file_name(8));
  const std::vector<double> low = row_under(summary, "* PILE TOP REACTIONS, GLOBAL *", 3);
  const std::vector<double> high = row_under(summary, "* PILE TOP REACTIONS, GLOBAL *", 5);
  ASSERT_EQ(low.size(), 6u);
  ASSERT_EQ(high.size(), 6u);
  EXPECT_NEAR(low[1], high[1], 0.011);
  const double member = last_member_force(torva_test::read_file(torva_test::names_file_name(22)));
  EXPECT_GT(member, 10.0);
  // The pile forces print to 0.01 kN.
  EXPECT_NEAR(1500.0 - 2.0 * (low[1] + high[1]), member, 0.05);
}

TEST(EmbeddedCap3DWholeRun, OptionsWithoutTheirSoilResponseAreRefused) {
  // Option 2 reads the embedded-cap record (method, soil model, increments):
  // the equivalent lateral load with it finds no pressure at the cap level,
  // and the member on the FHD soil model has no p-y curves.
  const struct {
    const char* record;
    int status;
  } cases[] = {{"0 0 10 0.0 0.0 0.0", 142}, {"1 1 10 0.0 0.0 0.0", 143}, {"1 2 10 500.0 20.0 0.05", 143}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    std::string input = embedded_3d(2);
    replace_once(input, "PILE CAP\n6.0 6.0 1.8 6.0 0.0 0\n",
                 std::string("PILE CAP\n6.0 6.0 1.8 6.0 0.0 0\n") + c.record + "\n");
    const RunReports r = torva_test::run_input(input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.solution_status.find("ANALYSIS COMPLETED"), std::string::npos) << r.solution_status;
    EXPECT_EQ(r.results.find("TABLE L"), std::string::npos);
  }
}

TEST(EmbeddedCap3DWholeRun, EveryOptionGivesTheSameReportsOnOneAndOnEightThreads) {
  // The embedded cap, the reduction factors computed from the cap movement,
  // and a second case defined at the point (0, 1.0, 0.5): its vertical
  // movement prescribed (0.02 m), and of its loads only 800 kN along Z.
  std::string input = embedded_3d(1);
  replace_once(input, "2 3 1 0 0 1 0 0 0", "2 3 1 0 0 1 0 2 0");
  replace_once(input, "LOAD CASES\n1 0 0 0 0\n", "LOAD CASES\n2 0 0 0 0\n");
  replace_once(input, "LOAD COMBINATIONS",
               "0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\nAT A POINT\n0 0 0 0 0 0 0 1\n"
               "0 1 1.0 0 0.0 0.0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n0\n0\n0\n"
               "0 1 1 1 1 1\n0.02 0.0 0.0 0.0 0.0 0.0\n0.0 800.0 0.0 0.0 0.0 0.0\n0.0 1.0 0.5\n"
               "LOAD COMBINATIONS");
  const RunReports one = torva_test::run_input(torva_test::with_threads(input, 1));
  ASSERT_EQ(one.status, 0) << one.solution_status;
  EXPECT_EQ(torva_test::count_of(one.solution_status, "    1 ANALYSIS COMPLETED"), 2u) << one.solution_status;
  EXPECT_NE(one.results.find("* CONCENTRATED LOAD AT SPECIFIED POINT *"), std::string::npos);
  EXPECT_NE(one.results.find("COMBINED Y AND Z DIRECTIONS"), std::string::npos);
  const RunReports eight = torva_test::run_input(torva_test::with_threads(input, 8));
  ASSERT_EQ(eight.status, 0);
  torva_test::expect_same_reports(eight, one, 8);
}

}  // namespace
