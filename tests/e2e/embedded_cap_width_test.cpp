// The width of an embedded 2-D cap that resists passive pressure: the cap
// width, or the equivalent diameter when one is given. The 2-D example with
// the ground 3 ft above the pile heads (so that the 4 ft thick cap stands in
// the soil) is run with and without an equivalent diameter of twice the width.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::replaced;

// The embedded example with the given equivalent diameter (ft).
std::string embedded_example(const std::string& diameter) {
  std::string s = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/two-pile-bent.inp");
  s = replaced(s, "GENERAL OPTIONS\n1 2 0 0", "GENERAL OPTIONS\n1 2 1 0");
  s = replaced(s, "PILE CAP\n12.0 30.0 4.0 0.0 0.0 0", "PILE CAP\n12.0 30.0 4.0 " + diameter + " 0.0 0");
  s = replaced(s, "0.0 -3.5 0.0 6.0\n", "0.0 -3.5 0.0 -3.0\n");
  s = replaced(s, "0.0 3.5 14.04 6.0\n", "0.0 3.5 14.04 -3.0\n");
  s = replaced(s, "SOIL LAYERS\n3\n1 1\n6.0 20.0\n", "SOIL LAYERS\n3\n1 1\n-3.0 20.0\n");
  return s;
}

// The numbers of the first passive-resistance row (load, position, width) and
// of the first cap displacement row of a results file.
struct FirstCase {
  std::vector<double> passive, displacement;
};
FirstCase first_case(const std::string& results) {
  const std::vector<std::string> lines = torva_test::split_lines(results);
  FirstCase f;
  for (std::size_t k = 0; k + 3 < lines.size(); ++k) {
    if (f.passive.empty() && lines[k].find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos)
      f.passive = torva_test::numbers_in(lines[k + 3]);
    if (f.displacement.empty() && lines[k].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") != std::string::npos)
      f.displacement = torva_test::numbers_in(lines[k + 3]);
  }
  return f;
}

TEST(EmbeddedCapWidth, AnEquivalentDiameterChangesThePassiveResistance) {
  const torva_test::RunReports by_width = torva_test::run_input(embedded_example("0.0"));
  const torva_test::RunReports by_diameter = torva_test::run_input(embedded_example("60.0"));
  ASSERT_EQ(by_width.status, 0);
  ASSERT_EQ(by_diameter.status, 0);
  // Load case 1 completes in both.
  for (const auto* r : {&by_width, &by_diameter}) {
    const std::size_t case1 = r->solution_status.find("LOAD CASE :     1");
    ASSERT_NE(case1, std::string::npos);
    EXPECT_EQ(r->solution_status.find("    1 ANALYSIS COMPLETED", case1), r->solution_status.find("    1 ", case1));
  }
  const FirstCase w = first_case(by_width.results);
  const FirstCase d = first_case(by_diameter.results);
  ASSERT_EQ(w.passive.size(), 3u);
  ASSERT_EQ(d.passive.size(), 3u);
  // The width column: the cap width, then the equivalent diameter.
  EXPECT_EQ(w.passive[2], 30.0);
  EXPECT_EQ(d.passive[2], 60.0);
  // Twice the width resists more and lets the cap move less sideways.
  EXPECT_GT(std::fabs(d.passive[0]), 1.2 * std::fabs(w.passive[0]));
  ASSERT_EQ(w.displacement.size(), 3u);
  ASSERT_EQ(d.displacement.size(), 3u);
  EXPECT_LT(std::fabs(d.displacement[1]), std::fabs(w.displacement[1]));
}

}  // namespace
