// A whole run whose stepping ends short with a limit named traces that limit
// on with the load factor as an unknown: the limit then stands where the path
// has its maximum, the same for any first increment, instead of up to the
// stepping's resolution below it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "group/path_trace.h"
#include "run/entry_reports.h"
#include "support/test_support.h"

namespace torva {
namespace {

using Reports = torva_test::EntryReports;

std::vector<std::string> outcome_lines(const Reports& r) {
  std::vector<std::string> out;
  for (const std::string& line : torva_test::split_lines(r.solution_status))
    if (line.rfind("    1 ", 0) == 0 || line.rfind("    2 ", 0) == 0) out.push_back(line);
  return out;
}

// Four vertical shafts under 192000 kN whose load-settlement curves are
// straight up to their end, 0.8 x 40000 kN at 0.4 m, and carry nothing
// beyond it: the foundation carries 2/3 of the load and no more. The
// halving of the steps stops within its resolution below that (65.62 % from
// steps of 0.25); traced on, every first increment names it, 66.67 %.
TEST(LimitTrace, ShaftsAtTheEndOfTheirCurvesNameTheirCapacityAtAnyFirstIncrement) {
  const std::string input = torva_test::fixture_text("input/rigid-cap-3d-beyond-capacity.inp");
  for (const char* increment : {"0.05", "0.25", "1.0"}) {
    SCOPED_TRACE(increment);
    const Reports r = torva_test::run_entry(torva_test::with_first_increment(input, increment));
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = outcome_lines(r);
    ASSERT_EQ(lines.size(), 1u) << r.solution_status;
    ASSERT_NE(lines[0].find("% OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"), std::string::npos) << lines[0];
    // 200/3 = 66.667 %, printed to its hundredth: 66.66 or 66.67.
    const double percent = std::atof(lines[0].substr(18, 8).c_str());
    EXPECT_NEAR(percent, 200.0 / 3.0, 0.011);
    EXPECT_NE(r.results.find("IT REACHES ITS LIMIT AT   66.6"), std::string::npos);
    EXPECT_TRUE(torva_test::runtime_has(r, "THE LIMIT IS TRACED ON FROM"));
    EXPECT_TRUE(torva_test::runtime_has(r, "THE TRACE ENDS AT    66.6"));
  }
  // Without the trace the stepping's own limit stands, the same verdict.
  const Reports halved = torva_test::run_entry_with(input, LIMIT_TRACE, false);
  const std::vector<std::string> lines = outcome_lines(halved);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "    2 SOLUTION AT    65.62 % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT");
  EXPECT_FALSE(torva_test::runtime_has(halved, "THE LIMIT IS TRACED ON FROM"));
}

// A 2-D group of H piles on stiff clay whose lateral path softens to a limit:
// the trace starts where the stepping named it, never ends below it, and the
// verdict's reason is the stepping's.
TEST(LimitTrace, ATwoDimensionalLimitIsTracedOnFromWhereTheSteppingNamedIt) {
  const std::string input = torva_test::fixture_text("input/h-piles-at-rest-on-stiff-clay-2d.inp");
  const Reports traced = torva_test::run_entry(input);
  const Reports halved = torva_test::run_entry_with(input, LIMIT_TRACE, false);
  EXPECT_EQ(traced.status, 0);
  const std::vector<std::string> a = outcome_lines(traced), b = outcome_lines(halved);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(b[i].find("FOUNDATION AT ITS LIMIT"), std::string::npos) << b[i];
    ASSERT_NE(a[i].find("FOUNDATION AT ITS LIMIT"), std::string::npos) << a[i];
    const double at = std::atof(a[i].substr(18, 8).c_str()), before = std::atof(b[i].substr(18, 8).c_str());
    EXPECT_GE(at, before);
    // Within the stepping's resolution of where the steps of 0.05 end.
    EXPECT_LE(at, before + 2.0);
  }
  EXPECT_TRUE(torva_test::runtime_has(traced, "THE LIMIT IS TRACED ON FROM"));
  EXPECT_TRUE(torva_test::runtime_has(traced, "THE TRACE ENDS AT"));
}

// An embedded cap member under a combination that reaches its limit: the
// first traced step from where the stepping named it rises by less than a
// hundredth of the minimum increment (a short arc), while the path still
// rises at a fair share of its own pace and goes on rising by some 0.5 % of
// the load before it turns back. A trace that ends flat only where its gain
// is small beside the path's own rise follows it to that maximum.
TEST(LimitTrace, AShortTracedStepOnAPathThatStillRisesIsNotFlat) {
  const Reports r =
      torva_test::run_entry(torva_test::fixture_text("input/embedded-cap-member-combination-limit-3d.inp"));
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = outcome_lines(r);
  ASSERT_FALSE(lines.empty());
  const std::string& first = lines.front();
  ASSERT_NE(first.find("FOUNDATION AT ITS LIMIT"), std::string::npos) << first;
  EXPECT_TRUE(torva_test::runtime_has(r, "THE LIMIT IS TRACED ON FROM    85.94 %"));
  // The trace climbs past where the stepping stopped and ends at a maximum.
  EXPECT_GT(std::atof(first.substr(18, 8).c_str()), 86.0) << first;
  EXPECT_TRUE(torva_test::runtime_has(r, "THE PATH TURNS BACK"));
  EXPECT_FALSE(torva_test::runtime_has(r, "THE TRACE ENDS AT    85.94 % OF THE LOAD: THE PATH IS FLAT"));
}

}  // namespace
}  // namespace torva
