// A 3-D run in English units with forces printed in kips (general option 17):
// two battered and rotated pipe piles in stiff clay, each loaded along its own
// z axis by a distributed load of 50 lb/in over its whole length. The input
// stays in pounds, so the along-pile tables print 0.05 kip/in in the column of
// the distributed load z on every row, nothing in that of y, and, deep where
// the pile hardly bends, a soil reaction z that balances the load. The same
// input printed in pounds gives every force column 1000 times the kip value
// and the same length and displacement columns: the analysis is the same,
// only its printing differs.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/whole_run.h"
#include "support/test_support.h"

namespace {

using torva_test::fixture_text;
using torva_test::replaced;
using torva_test::run_input;
using torva_test::RunReports;
using torva_test::split_lines;

// The fixture without its embedded cap, printed along the piles every 20
// nodes, with the distributed load along z of every pile, in kips (option 17
// = 1) or in pounds.
std::string distributed_z_input(bool kips) {
  std::string s = fixture_text("input/embedded-cap-passive-load-3d.inp");
  s = replaced(s, "\n1 3 1 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0\n",
               kips ? "\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1 0 0 0 0\n" : "\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0\n");
  s = replaced(s, "\n0 5 1.0 0 0.0 0.0 0 0 0\n", "\n2 20 1.0 0 0.0 0.0 0 0 0\n");
  // One distributed-load item, pile axes, rows 1 to 2: set 1 along z, factor 1.
  s = replaced(s, "-18702.7 0.0 0.0 0.0\n0\n0\n", "-18702.7 0.0 0.0 0.0\n1\n1 0 1 2 1 0 0.0 1 1.0\n0\n");
  // 50 lb/in from the head (0 ft) to the tip (64.6144 ft).
  s = replaced(s, "DISTRIBUTED LOAD SETS\n0\n", "DISTRIBUTED LOAD SETS\n1\n2\n0.0 50.0\n64.6144 50.0\n");
  return s;
}

// The rows of every along-pile table of the results: the depth and the 17
// columns a 3-D case prints with every switch on and no varying axial load.
std::vector<std::vector<std::vector<double>>> along_pile_tables(const std::string& results) {
  const std::vector<std::string> lines = split_lines(results);
  std::vector<std::vector<std::vector<double>>> tables;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("* EFFECTS FOR LATERALLY LOADED PILE *") == std::string::npos) continue;
    std::vector<std::vector<double>> rows;
    std::size_t j = k + 1;
    while (j < lines.size() && lines[j].find("**********") == std::string::npos) ++j;
    for (++j; j < lines.size(); ++j) {
      std::istringstream in(lines[j]);
      std::vector<double> row;
      for (double v; in >> v;) row.push_back(v);
      if (row.size() != 18) break;
      rows.push_back(row);
    }
    tables.push_back(rows);
  }
  return tables;
}

constexpr int kSoilReactionZ = 11;  // index in a row: depth, 3 deflections, 3 moments, 3 shears, reactions y, z
constexpr int kFirstForce = 4;      // moments on; every column from here holds a force

TEST(KipsAlongPile3DWholeRun, DistributedLoadAlongZPrintedInKips) {
  const RunReports kips = run_input(distributed_z_input(true));
  ASSERT_EQ(kips.status, 0) << kips.solution_status;
  const auto tables = along_pile_tables(kips.results);
  ASSERT_EQ(tables.size(), 2u);
  for (std::size_t t = 0; t < tables.size(); ++t) {
    ASSERT_GE(tables[t].size(), 5u) << "pile " << t + 1;
    for (const std::vector<double>& row : tables[t]) {
      EXPECT_EQ(row[17], 0.05) << "pile " << t + 1 << " at " << row[0] << " ft";
      EXPECT_EQ(row[16], 0.0) << "pile " << t + 1 << " at " << row[0] << " ft";
    }
    // The middle of the pile and below: the soil takes the load.
    for (std::size_t i = tables[t].size() / 2; i < tables[t].size(); ++i)
      EXPECT_NEAR(tables[t][i][kSoilReactionZ], 0.05, 0.001) << "pile " << t + 1 << " row " << i;
  }

  const RunReports pounds = run_input(distributed_z_input(false));
  ASSERT_EQ(pounds.status, 0) << pounds.solution_status;
  const auto lb_tables = along_pile_tables(pounds.results);
  ASSERT_EQ(lb_tables.size(), tables.size());
  for (std::size_t t = 0; t < tables.size(); ++t) {
    ASSERT_EQ(lb_tables[t].size(), tables[t].size());
    for (std::size_t i = 0; i < tables[t].size(); ++i)
      for (int c = 0; c < 18; ++c) {
        const double lb = lb_tables[t][i][c];
        const double want = c >= kFirstForce ? lb / 1000.0 : lb;
        // Five significant digits, or four decimals of a fixed field.
        EXPECT_NEAR(tables[t][i][c], want, 1.0e-4 * std::fabs(want) + 6.0e-5)
            << "pile " << t + 1 << " row " << i << " column " << c;
      }
    EXPECT_EQ(lb_tables[t][0][17], 50.0);
  }
}

}  // namespace
