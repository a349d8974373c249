// Whole 2-D runs through the real pile solvers, checked in TABLE L of the
// results file against hand calculations.
//
// Four identical vertical piles with pinned heads at X = 0 and Y = -15, -5,
// 5, 15 ft, on the linear user load-settlement curve k = 100000 lb/in, with
// the axial load factor 0.8 (axial stiffness 0.8 k per pile):
// - a vertical load V = 400000 lb settles V / (4 * 0.8 k) = 1.25 in;
// - a moment M = 1.0E7 lb-in rotates the cap M / (0.8 k * sum y^2), with
//   sum y^2 = 2 (180^2 + 60^2) = 72000 in^2: 1.7361111E-3 rad. The heads lie
//   at the cap origin's level and are pinned, so the rotation moves them only
//   along their axes and the laterally loaded piles carry nothing.
// Both are linear: the first iteration lands on the solution and the second
// confirms it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"

namespace {

using torva_test::names_file_name;
using torva_test::read_lines;
using torva_test::ScratchDir;

constexpr int kResults = 7, kSolutionStatus = 11;

struct CapResult {
  double vertical = 0.0, horizontal = 0.0, rotation = 0.0;
  int iterations = -1;
};

// The cap displacement and the iteration count of every TABLE L of a results file.
std::vector<CapResult> table_l(const std::vector<std::string>& lines) {
  std::vector<CapResult> out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") == std::string::npos) continue;
    CapResult r;
    for (std::size_t j = k + 1; j < lines.size(); ++j) {
      std::istringstream in(lines[j]);
      if (in >> r.vertical >> r.horizontal >> r.rotation) break;
    }
    for (std::size_t j = k + 1; j < lines.size() && r.iterations < 0; ++j) {
      const std::string key = "NUMBER OF ITERATIONS =";
      const std::size_t at = lines[j].find(key);
      if (at != std::string::npos) r.iterations = std::stoi(lines[j].substr(at + key.size()));
    }
    out.push_back(r);
  }
  return out;
}

TEST(RigidCapWholeRun, LinearAxialPilesSettleAndRotateAsByHand) {
  ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(names_file_name(5), torva_test::fixture_text("input/rigid-cap-linear-axial.inp"));
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  const std::vector<CapResult> caps = table_l(read_lines(names_file_name(kResults)));
  ASSERT_EQ(caps.size(), 2u);
  const double k = 0.8 * 100000.0;
  // The results file prints 6 significant digits.
  EXPECT_NEAR(caps[0].vertical, 400000.0 / (4.0 * k), 1e-5 * 1.25);
  EXPECT_NEAR(caps[0].horizontal, 0.0, 1e-12);
  EXPECT_NEAR(caps[0].rotation, 0.0, 1e-12);
  EXPECT_EQ(caps[0].iterations, 2);
  const double theta = 1.0e7 / (k * 2.0 * (180.0 * 180.0 + 60.0 * 60.0));
  EXPECT_NEAR(std::fabs(caps[1].rotation), theta, 1e-5 * theta);
  EXPECT_NEAR(caps[1].vertical, 0.0, 1e-12);
  EXPECT_NEAR(caps[1].horizontal, 0.0, 1e-12);
  EXPECT_EQ(caps[1].iterations, 2);
  int completed = 0;
  for (const std::string& line : read_lines(names_file_name(kSolutionStatus)))
    if (line == "    1 ANALYSIS COMPLETED") ++completed;
  EXPECT_EQ(completed, 2);
}

}  // namespace
