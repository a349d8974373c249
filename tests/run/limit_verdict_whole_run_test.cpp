// The verdict of a foundation at its limit is the foundation's alone: a step
// whose piles do not close (here, an axial load transfer that does not match
// its settlement) fails on the piles' numbers, is retried as a numerical
// failure, and never turns the cycle it meets into a limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "group/step_retry.h"
#include "run/entry_reports.h"
#include "support/test_support.h"

namespace torva {
namespace {

using Reports = torva_test::EntryReports;

std::string outcome_line(const Reports& r) {
  std::string found;
  for (const std::string& line : torva_test::split_lines(r.solution_status))
    if (line.rfind("    1 ", 0) == 0 || line.rfind("    2 ", 0) == 0) found = line;
  return found;
}

// The numbers of the line after the first line of `text` that holds
// `title`, after `skip` more lines.
std::vector<double> numbers_after(const std::string& text, const std::string& title, int skip, std::size_t from = 0) {
  std::vector<double> out;
  std::size_t at = text.find(title, from);
  if (at == std::string::npos) return out;
  for (int k = 0; k <= skip; ++k) {
    at = text.find('\n', at);
    if (at == std::string::npos) return out;
    ++at;
  }
  std::istringstream row(text.substr(at, text.find('\n', at) - at));
  for (double v; row >> v;) out.push_back(v);
  return out;
}

// The forces of every pile group at its head in cap axes (vertical, Y, Z),
// from the blocks of the plot file.
std::vector<std::vector<double>> head_forces(const std::string& plot) {
  std::vector<std::vector<double>> out;
  const std::string title = "* PILE TOP DISP. AND REACT. GLOBAL";
  for (std::size_t at = plot.find(title); at != std::string::npos; at = plot.find(title, at + 1)) {
    const std::vector<double> v = numbers_after(plot, title, 0, at);
    if (v.size() >= 9) out.push_back({v[6], v[7], v[8]});
  }
  return out;
}

// Two rows of H piles in stiff clay under an embedded cap, the axial load
// transferred along the piles. Its first step fails (a lateral solution
// does not close), and every step after it is solved in the retry, the
// piles to 1/100 of their tolerances. Near the full load the settlement of
// the first row then lies where the walk of the pile, solved that finely,
// moves the head further at the table's first tip movement than the table
// (built at the pile's own tolerance) says: the bracket of the table holds
// no match, the iteration creeps to its end 26 times in a step ("SETTLEMENT
// NOT MATCHED"), and the cap iterates on the force of a walk at another
// settlement, coming back to where it was. That cycle named a limit at
// 98.62 % (98.64 % from steps of 0.05; the stepping itself stopped at
// 98.44 %), while a first increment of 1.0 completes, 2 % further along the
// same path. The retry now searches for the match on the pile's own walk:
// every first increment completes, in equilibrium.
TEST(LimitVerdict, PilesWhoseSettlementIsNotMatchedAreNoLimitOfTheFoundation) {
  const std::string input = torva_test::fixture_text("input/h-piles-settlement-unmatched-3d.inp");
  // The load at the origin: vertical, Y, Z (kN).
  const double load[3] = {1169.61, 272.75, 159.758};
  for (const char* increment : {"0.25", "0.05", "1.0"}) {
    SCOPED_TRACE(increment);
    const Reports r = torva_test::run_entry(torva_test::with_first_increment(input, increment));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(outcome_line(r), "    1 ANALYSIS COMPLETED") << r.solution_status;
    EXPECT_EQ(r.results.find("FOUNDATION CANNOT CARRY"), std::string::npos);
    // TABLE L: the load applied is the full load.
    const std::vector<double> applied = numbers_after(r.results, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *", 3);
    ASSERT_EQ(applied.size(), 3u) << r.results;
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(applied[d], load[d], 1.0e-3 * load[d]) << d;
    // Equilibrium: the pile heads carry the vertical load, and with the
    // passive resistance of the cap the horizontal ones.
    const std::vector<std::vector<double>> heads = head_forces(r.results_plot);
    ASSERT_EQ(heads.size(), 2u);
    const std::vector<double> passive = numbers_after(r.results, "* PASSIVE RESISTANCE IN PILE CAP *", 2);
    ASSERT_GE(passive.size(), 2u);
    const double sum[3] = {heads[0][0] + heads[1][0], heads[0][1] + heads[1][1] + passive[0],
                           heads[0][2] + heads[1][2] + passive[1]};
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(sum[d], applied[d], 1.0e-3 * load[0]) << "component " << d + 1;
  }
  // Without the search the steps near the full load still fail on the
  // settlements not matched, and the stepping ends short: a partial
  // solution, but no limit of the foundation.
  const Reports unsearched = torva_test::run_entry_with(input, SETTLEMENT_SEARCH_IN_RETRY, false);
  EXPECT_EQ(unsearched.status, 0);
  EXPECT_TRUE(torva_test::runtime_has(unsearched, "SETTLEMENT NOT MATCHED"));
  const std::string line = outcome_line(unsearched);
  ASSERT_EQ(line.rfind("    2 SOLUTION AT", 0), 0u) << unsearched.solution_status;
  EXPECT_EQ(line.find("FOUNDATION AT ITS LIMIT"), std::string::npos) << line;
  EXPECT_EQ(unsearched.results.find("FOUNDATION CANNOT CARRY"), std::string::npos);
}

// `input` with its one load record (the line that starts with `record`)
// times `factor`.
std::string with_loads_times(const std::string& input, const std::string& record, double factor) {
  const std::size_t at = input.find(record);
  if (at == std::string::npos) return input;
  const std::size_t end = input.find('\n', at);
  std::ostringstream line;
  line.precision(9);
  for (double v : torva_test::numbers_in(input.substr(at, end - at))) line << v * factor << ' ';
  return input.substr(0, at) + line.str() + input.substr(end);
}

// The percentage of an outcome line "2 SOLUTION AT nn.nn %".
double solution_percentage(const std::string& line) {
  const std::vector<double> v = torva_test::numbers_in(line.substr(0, line.find('%')));
  return v.empty() ? -1.0 : v.back();
}

// Twelve H piles in stiff clay, battered, under a vertical load with lateral
// loads and a torque. The path softens (the last converged steps move the
// cap eight times as much per unit of load as the first), and beyond 78 %
// of the load every attempt fails with piles whose load transfer matches
// no settlement: their walk plunges across it, the search of the retry
// finds no match either. The foundation is at its limit there: with every
// load times 0.77 the analysis completes, times 0.83 it stops below 81 %
// of this load. Where the converged path softened, those attempts keep
// their cycle as the sign of the limit, and the line names it near 79 %.
TEST(LimitVerdict, AFoundationAtItsLimitKeepsItsVerdictWhereItsPilesMatchNoSettlement) {
  const std::string input = torva_test::fixture_text("input/h-piles-limit-settlements-unmatched-3d.inp");
  const std::string loads = "17550.4 166.379";
  const Reports r = torva_test::run_entry(input);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(torva_test::runtime_has(r, "SETTLEMENT NOT MATCHED"));
  const std::string line = outcome_line(r);
  ASSERT_EQ(line.rfind("    2 SOLUTION AT", 0), 0u) << r.solution_status;
  EXPECT_NE(line.find("FOUNDATION AT ITS LIMIT"), std::string::npos) << line;
  EXPECT_NE(r.results.find("FOUNDATION CANNOT CARRY THE FULL LOAD"), std::string::npos);
  const double named = solution_percentage(line);
  // What the foundation carries, from the same input with scaled loads.
  const Reports below = torva_test::run_entry(with_loads_times(input, loads, 0.77));
  EXPECT_EQ(outcome_line(below), "    1 ANALYSIS COMPLETED") << below.solution_status;
  const Reports above = torva_test::run_entry(with_loads_times(input, loads, 0.83));
  const std::string above_line = outcome_line(above);
  ASSERT_EQ(above_line.rfind("    2 SOLUTION AT", 0), 0u) << above.solution_status;
  const double carried = 0.83 * solution_percentage(above_line);
  EXPECT_GE(named, 77.0) << line;
  EXPECT_LE(named, 81.0) << line;
  EXPECT_NEAR(named, carried, 2.0) << line << " / " << above_line;
}

// Every outcome line of a run ("    1 ..." or "    2 ..."), in order.
std::vector<std::string> outcome_lines(const Reports& r) {
  std::vector<std::string> found;
  for (const std::string& line : torva_test::split_lines(r.solution_status))
    if (line.rfind("    1 ", 0) == 0 || line.rfind("    2 ", 0) == 0) found.push_back(line);
  return found;
}

// Four rows of H piles closely spaced under an embedded cap in stiff clay with
// free water, a cyclic case with the lateral loads reversed. Its load path
// has a maximum at 56.18 % of the load, where the passive force on the cap
// builds up more slowly than the piles soften: the path falls to 55.5 %
// (less than the minimum increment of 0.01 below it) within 0.03 in of cap
// movement and then rises again, to 93 %. That bump is no limit of the
// foundation: the same case with its loads times 0.90 completes, times 0.95
// it stops at 98.21 % of its load (93.3 % of this one). The trace follows
// the path beyond the bump, and the limit is named where the path turns
// back for good, at 91 % or above. A path whose dip is deeper (the twelve H
// piles above, which lose 13 % of the load beyond their maximum) keeps its
// maximum as the limit.
TEST(LimitVerdict, ABumpOfThePathBelowWhatTheFoundationCarriesIsNoLimit) {
  const std::string input = torva_test::fixture_text("input/embedded-cap-cyclic-bump-close-spacing-2d.inp");
  const Reports r = torva_test::run_entry(input);
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = outcome_lines(r);
  ASSERT_EQ(lines.size(), 3u) << r.solution_status;
  EXPECT_EQ(lines[0], "    1 ANALYSIS COMPLETED");
  EXPECT_EQ(lines[2], "    1 ANALYSIS COMPLETED");
  if (lines[1] != "    1 ANALYSIS COMPLETED") {
    EXPECT_NE(lines[1].find("FOUNDATION AT ITS LIMIT"), std::string::npos) << lines[1];
    EXPECT_GE(solution_percentage(lines[1]), 91.0) << lines[1];
  }
  EXPECT_TRUE(torva_test::runtime_has(r, "THE PATH RISES AGAIN BEYOND ITS MAXIMUM AT    56.18 % OF THE LOAD"));
  const Reports below = torva_test::run_entry(with_loads_times(input, "790228 -833117 -2.95771e+07", 0.90));
  const std::vector<std::string> below_lines = outcome_lines(below);
  ASSERT_EQ(below_lines.size(), 3u) << below.solution_status;
  EXPECT_EQ(below_lines[1], "    1 ANALYSIS COMPLETED") << below.solution_status;
}

// The twelve H piles at their limit: beyond its maximum the path falls by
// more than the minimum increment before it rises, so the maximum stays the
// limit, and the state reported is the one at the maximum (the trace puts
// it back): the same line as where the path was not followed beyond it.
TEST(LimitVerdict, ADeepDipBeyondTheMaximumLeavesTheLimitWhereItWas) {
  const std::string input = torva_test::fixture_text("input/h-piles-limit-settlements-unmatched-3d.inp");
  const Reports r = torva_test::run_entry(input);
  EXPECT_TRUE(torva_test::runtime_has(r, "THE PATH DOES NOT RISE AGAIN"));
  EXPECT_TRUE(torva_test::runtime_has(r, "THE MAXIMUM IS THE LIMIT"));
  EXPECT_EQ(outcome_line(r), "    2 SOLUTION AT    79.41 % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT");
}

}  // namespace
}  // namespace torva
