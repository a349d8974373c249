// Whole runs of inputs on which the plain Newton iteration of the rigid cap
// gave up although a solution exists, and of foundations that truly cannot
// carry their load:
// - A: an embedded cap under a combination whose lateral loads cancel (the
//   cap as a member on p-y springs): every analysis completes, and the
//   combination leaves the cap with no horizontal movement or rotation;
// - B: a cap iteration that cycled just above the cap tolerance on the
//   round-off of the pile solutions: it completes, and its cap displacement
//   is that of the same input solved in one step with the piles solved to a
//   thousandth of their tolerance, which the first attempt converges on;
// - C: stalls mid-path (a battered bent with the axial load along the piles,
//   an embedded cap on cyclic soft clay, a step that converges only when the
//   rest of the load is taken at once): every analysis completes;
// - D: a vertical load beyond the capacity of the shafts (four shafts whose
//   load-settlement curves end at 40000 kN, taken at 0.8: 128000 kN against
//   192000 kN, 66.67 % of the load), and a group whose lateral stiffness
//   collapses: the outcome says the foundation is at its limit and names the
//   shafts at the end of their curves, while a singular tangent stays a
//   solver's failure;
// - retried steps give the same reports on one thread and on four;
// - the reports of a run that completes without a failed step are, byte for
//   byte, those the engine wrote before the retry of failed steps existed
//   (tests/fixtures/golden, from that engine).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/whole_run.h"
#include "support/test_support.h"

namespace {

using torva_test::count_of;
using torva_test::fixture_text;
using torva_test::read_file;
using torva_test::run_input;
using torva_test::RunReports;
using torva_test::split_lines;

// The outcome lines of the solution-status file (a number, then its text).
std::vector<std::string> outcomes(const RunReports& r) {
  std::vector<std::string> out;
  for (const std::string& line : split_lines(r.solution_status)) {
    std::istringstream in(line);
    int code = 0;
    if (in >> code && line.find("ANALYSIS DUE TO") == std::string::npos) out.push_back(line);
  }
  return out;
}

// Per analysis, the six (3-D) or three (2-D) numbers of the cap displacement
// at the origin in TABLE L.
std::vector<std::vector<double>> cap_displacements(const RunReports& r) {
  std::vector<std::vector<double>> all;
  const std::vector<std::string> lines = split_lines(r.results);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") == std::string::npos) continue;
    std::vector<double> values;
    for (std::size_t j = i + 1; j < lines.size() && j < i + 9 && values.size() < 6; ++j) {
      std::istringstream in(lines[j]);
      std::string word;
      std::vector<double> row;
      bool numbers = true;
      while (in >> word) {
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        numbers = numbers && end != word.c_str() && *end == '\0';
        row.push_back(v);
      }
      // A row of numbers only: the rows of labels and of the iteration
      // count are not.
      if (numbers && !row.empty()) values.insert(values.end(), row.begin(), row.end());
    }
    all.push_back(values);
  }
  return all;
}

struct Completing {
  const char* fixture;
  const char* mode;
};

TEST(CapIterationWholeRun, InputsThatStoppedShortComplete) {
  const Completing cases[] = {
      {"embedded-cap-member-cancelling-lateral-3d.inp", "A"},
      // The passive force as an equivalent lateral load, in 2-D and 3-D: it
      // must pass through zero with the cap's movement in the retry.
      {"embedded-cap-cancelling-lateral-2d.inp", "A, passive force in 2-D"},
      {"embedded-cap-passive-load-3d.inp", "A, passive force in 3-D"},
      {"cap-iteration-round-off-2d.inp", "B"},
      {"battered-bent-axial-variation-2d.inp", "C, axial load along the piles"},
      {"embedded-cap-cyclic-soft-clay-2d.inp", "C, falling branch of cyclic soft clay"},
      {"stall-mid-path-2d.inp", "C, the rest of the load at once"},
  };
  for (const Completing& c : cases) {
    const RunReports r = run_input(fixture_text(std::string("input/") + c.fixture));
    EXPECT_EQ(r.status, 0) << c.fixture;
    const std::vector<std::string> lines = outcomes(r);
    ASSERT_FALSE(lines.empty()) << c.fixture;
    for (const std::string& line : lines)
      EXPECT_EQ(line, "    1 ANALYSIS COMPLETED") << c.fixture << " (" << c.mode << ")";
    EXPECT_EQ(r.results.find("FOUNDATION CANNOT CARRY"), std::string::npos) << c.fixture;
  }
}

TEST(CapIterationWholeRun, RetriedStepsGiveTheSameReportsOnAnyThreadCount) {
  const std::string input = fixture_text("input/battered-bent-axial-variation-2d.inp");
  const RunReports one = run_input(torva_test::with_threads(input, 1));
  ASSERT_EQ(one.status, 0);
  bool retried = false;
  for (const std::string& line : one.runtime) retried = retried || line.find("TRIED AGAIN") != std::string::npos;
  ASSERT_TRUE(retried) << "the input must take the retry for this test to mean anything";
  torva_test::expect_same_reports(run_input(torva_test::with_threads(input, 4)), one, 4);
}

TEST(CapIterationWholeRun, CancellingLateralLoadsLeaveTheEmbeddedCapInPlace) {
  const RunReports r = run_input(fixture_text("input/embedded-cap-member-cancelling-lateral-3d.inp"));
  const std::vector<std::vector<double>> u = cap_displacements(r);
  ASSERT_EQ(u.size(), 3u);
  ASSERT_EQ(u[2].size(), 6u);
  // The two cases move the cap some 31 mm each way; their half sum none.
  EXPECT_GT(std::fabs(u[0][1]), 0.01);
  EXPECT_NEAR(u[0][1], -u[1][1], 1.0e-5);
  EXPECT_NEAR(u[2][0], u[0][0], 1.0e-4) << "the settlement of the vertical load";
  EXPECT_LT(std::fabs(u[2][1]), 1.0e-6);
  EXPECT_LT(std::fabs(u[2][2]), 1.0e-6);
  // No rotation beyond what the cap resolves: the lateral springs of the cap
  // member have an infinite slope at zero, so the iteration ends once the
  // chatter of these near-zero freedoms moves the heads (some 5 ft from the
  // origin) by less than the cap tolerance (1.0E-5) times that lever arm.
  for (int k = 3; k < 6; ++k) EXPECT_LT(std::fabs(u[2][static_cast<std::size_t>(k)]), 1.0e-7) << k;
}

// The passive force that builds up over a small movement in the retry keeps
// the place of its resultant, which the pressure diagram over the embedded
// height fixes: the combination, whose lateral loads cancel and whose cap
// hardly moves, reports it where the two cases do.
TEST(CapIterationWholeRun, APassiveForceThatBuildsUpKeepsThePlaceOfItsResultant) {
  const RunReports r = run_input(fixture_text("input/embedded-cap-cancelling-lateral-2d.inp"));
  ASSERT_EQ(r.status, 0);
  std::vector<std::vector<double>> rows;  // force, position, equivalent diameter
  const std::vector<std::string> lines = split_lines(r.results);
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    if (lines[i].find("* PASSIVE RESISTANCE IN PILE CAP *") == std::string::npos) continue;
    std::istringstream in(lines[i + 3]);
    std::vector<double> row;
    for (double v; in >> v;) row.push_back(v);
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 3u);
  for (const std::vector<double>& row : rows) ASSERT_EQ(row.size(), 3u);
  EXPECT_NEAR(rows[0][0], -rows[1][0], 0.2 * std::fabs(rows[0][0])) << "the cases push either way";
  EXPECT_LT(std::fabs(rows[2][0]), 0.5 * std::fabs(rows[0][0])) << "the combination hardly moves the cap";
  EXPECT_EQ(rows[2][1], rows[0][1]);
  EXPECT_EQ(rows[1][1], rows[0][1]);
}

TEST(CapIterationWholeRun, RetriedStepsLandOnTheFinelySolvedAnswer) {
  // The same input with the piles solved to 1.0E-9 m and the load in one
  // step: its first attempt converges, with no retry.
  const std::string input = fixture_text("input/cap-iteration-round-off-2d.inp");
  std::string fine = input;
  for (std::size_t at = fine.find("1.0E-5 1.0E-6 0.25 0.01"); at != std::string::npos;
       at = fine.find("1.0E-5 1.0E-6 0.25 0.01", at))
    fine.replace(at, 23, "1.0E-5 1.0E-9 1.0 0.01");
  const RunReports fine_run = run_input(fine);
  ASSERT_EQ(fine_run.status, 0);
  bool retried = false;
  for (const std::string& line : fine_run.runtime) retried = retried || line.find("TRIED AGAIN") != std::string::npos;
  ASSERT_FALSE(retried);

  const RunReports r = run_input(input);
  ASSERT_EQ(r.status, 0);
  const std::vector<std::vector<double>> u = cap_displacements(r), v = cap_displacements(fine_run);
  ASSERT_EQ(u.size(), 3u);
  ASSERT_EQ(v.size(), 3u);
  for (std::size_t a = 0; a < u.size(); ++a) {
    ASSERT_EQ(u[a].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(u[a][k], v[a][k], 1.0e-4 * std::fabs(v[a][k]) + 1.0e-12) << "analysis " << a << ", freedom " << k;
  }
}

TEST(CapIterationWholeRun, AFoundationAtItsLimitSaysSo) {
  // Shafts at the end of their load-settlement curves: 0.8 x 4 x 40000 kN
  // carry 66.67 % of 192000 kN; the last step below that converges.
  const RunReports shafts = run_input(fixture_text("input/rigid-cap-3d-beyond-capacity.inp"));
  ASSERT_EQ(outcomes(shafts).size(), 1u);
  const std::string line = outcomes(shafts)[0];
  EXPECT_EQ(line.rfind("    2 SOLUTION AT ", 0), 0u) << line;
  EXPECT_NE(line.find(" % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"), std::string::npos) << line;
  const double percent = std::atof(line.substr(18, 8).c_str());
  EXPECT_LE(percent, 66.67);
  EXPECT_GE(percent, 66.67 - 1.6) << "within one step of the smallest increment that was halved to";
  EXPECT_NE(shafts.results.find("THE FOUNDATION CANNOT CARRY THE FULL LOAD: IT REACHES ITS LIMIT AT"),
            std::string::npos);
  EXPECT_NE(shafts.results.find("PILE GROUPS AT THE END OF THEIR AXIAL OR TORSIONAL CURVES:     1     2     3     4"),
            std::string::npos);
  EXPECT_EQ(torva_test::count_of(shafts.summary, "THE FOUNDATION CANNOT CARRY THE FULL LOAD"), 1u);

  // A 3-D group under torsion whose lateral stiffness collapses near 94 % of
  // the load (the same input solved with a loose cap tolerance ends 26 times
  // as far, 0.58 m, at the full load).
  const RunReports lateral = run_input(fixture_text("input/lateral-limit-3d.inp"));
  ASSERT_EQ(outcomes(lateral).size(), 1u);
  EXPECT_NE(outcomes(lateral)[0].find("FOUNDATION AT ITS LIMIT"), std::string::npos) << outcomes(lateral)[0];
  EXPECT_NE(lateral.results.find("BEYOND IT THE STIFFNESS OF THE FOUNDATION COLLAPSES"), std::string::npos);

  // A singular tangent is the solver's failure, not the foundation's limit.
  const RunReports singular = run_input(fixture_text("input/py-user-layer-2d.inp"));
  for (const std::string& l : outcomes(singular)) {
    EXPECT_EQ(l.find("LIMIT"), std::string::npos) << l;
  }
  EXPECT_EQ(singular.results.find("CANNOT CARRY"), std::string::npos);
}

// The percentage of an outcome line "    2 SOLUTION AT  xx.xx % ...".
double outcome_percent(const std::string& line) { return std::atof(line.substr(18, 8).c_str()); }

// A 3-D group of battered pipe piles under an embedded cap taken as a member
// on p-y springs: the combination of a case and its reverse is a vertical
// load alone, under which the cap's lateral translations and rotations stay
// near zero, where the member's springs have an infinite slope. Their
// relative change never settled (the engine stopped at 50 %); it completes,
// with no lateral movement beyond what the cap tolerance resolves.
TEST(CapIterationWholeRun, AVerticalLoadOnAnEmbeddedCapMemberCompletes) {
  const RunReports r = run_input(fixture_text("input/embedded-cap-member-vertical-combination-3d.inp"));
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = outcomes(r);
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(line, "    1 ANALYSIS COMPLETED");
  const std::vector<std::vector<double>> u = cap_displacements(r);
  ASSERT_EQ(u.size(), 3u);
  ASSERT_EQ(u[2].size(), 6u);
  EXPECT_GT(u[2][0], 1.0e-4) << "the settlement under the vertical load";
  // Lever arm about 1 m, cap tolerance 1.0E-5: 1.0E-5 m at the heads.
  for (std::size_t k = 1; k < 6; ++k) EXPECT_LT(std::fabs(u[2][k]), 1.0e-5) << "freedom " << k + 1;
}

// Two battered H piles under a cap member in clay: the combination is again a
// vertical load alone. With a first increment of 0.05 the iteration of its
// third step swung the member from side to side about its rest position,
// where its clay springs are infinitely stiff (a Newton step on their tangent
// lands at minus twice the movement it corrects), and the retry stalled:
// the engine stopped at 47.5 %. Every first increment now completes, with
// the same settlement (the springs keep no memory of the path) and no
// lateral movement or rotation beyond what the cap tolerance resolves.
TEST(CapIterationWholeRun, MemberOverBatteredPilesTakesAVerticalLoadAtAnyIncrement) {
  const std::string input = fixture_text("input/embedded-cap-member-two-battered-piles-3d.inp");
  std::vector<double> settlements;
  for (const char* increment : {"0.05", "0.25", "1.0"}) {
    const std::string what = std::string("first increment ") + increment;
    const RunReports r = run_input(torva_test::with_first_increment(input, increment));
    EXPECT_EQ(r.status, 0) << what;
    const std::vector<std::string> lines = outcomes(r);
    ASSERT_EQ(lines.size(), 3u) << what;
    for (const std::string& line : lines) EXPECT_EQ(line, "    1 ANALYSIS COMPLETED") << what;
    const std::vector<std::vector<double>> u = cap_displacements(r);
    ASSERT_EQ(u.size(), 3u) << what;
    ASSERT_EQ(u[2].size(), 6u) << what;
    settlements.push_back(u[2][0]);
    // Lever arm about 1 m, cap tolerance 1.0E-5: 1.0E-5 m at the heads.
    for (std::size_t k = 1; k < 6; ++k) EXPECT_LT(std::fabs(u[2][k]), 1.0e-5) << what << ", freedom " << k + 1;
  }
  EXPECT_GT(settlements[0], 1.0e-3);
  for (double s : settlements) EXPECT_NEAR(s, settlements[0], 1.0e-5 * 1.2);
}

// The rows of the first table headed `title` after the line that holds
// `after` in `text`: the numbers of each row that starts with a pile group.
std::vector<std::vector<double>> pile_rows_after(const std::string& text, const std::string& after,
                                                 const std::string& title) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = split_lines(text);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].find(after) == std::string::npos) ++i;
  while (i < lines.size() && lines[i].find(title) == std::string::npos) ++i;
  for (i += 4; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::vector<double> row;
    for (double v; in >> v;) row.push_back(v);
    if (row.size() != 7) break;
    rows.push_back(row);
  }
  return rows;
}

// Six square concrete piles in stiff clay (two battered, four vertical)
// under a cap member, the full load in one step: the combination is a
// vertical load alone (0.5 x 30.3568 + 0.5 x 30.3568 kips). The retry of
// the step settled the translations to 1.0E-4 of themselves while the
// rotations, near 1.0E-10 rad (some 1.0E-8 in at the heads beside a
// settlement of 1.9E-3 in), swung by their own size from one iteration to
// the next. That relative change held the line search cutting every
// Newton increment, so the settlement crept instead of settling, and the
// analysis ended "NO CONVERGENCE ON PILE CAP". Such rotations now pass as
// noise: the analysis completes, the piles carry the applied load, and the
// cap turns by no more than noise.
TEST(CapIterationWholeRun, RotationNoiseBesideASettlementLetsTheStepConverge) {
  const RunReports r = run_input(fixture_text("input/embedded-cap-member-rotation-noise-3d.inp"));
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = outcomes(r);
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(line, "    1 ANALYSIS COMPLETED");
  const std::vector<std::vector<double>> u = cap_displacements(r);
  ASSERT_EQ(u.size(), 3u);
  ASSERT_EQ(u[2].size(), 6u);
  const double settlement = u[2][0];
  EXPECT_GT(settlement, 1.0e-3);
  // Heads up to 7.9 ft (94.6 in) from the origin: a rotation that moves
  // them by 1/100 of the settlement (1.9E-5 in) is 2.0E-7 rad.
  for (std::size_t k = 3; k < 6; ++k) EXPECT_LT(std::fabs(u[2][k]) * 94.6, 1.0e-2 * settlement) << "rotation " << k;
  // The balance at the cap, in global axes: the pile-top forces of the
  // combination carry the 30.3568 kips down, and nothing sideways beyond
  // the passive force, which is nil.
  const std::vector<std::vector<double>> forces =
      pile_rows_after(r.summary, "LOAD COMB. :     1", "* PILE TOP REACTIONS *");
  ASSERT_EQ(forces.size(), 6u);
  double sum[3] = {0.0, 0.0, 0.0};
  for (const std::vector<double>& row : forces)
    for (int k = 0; k < 3; ++k) sum[k] += row[static_cast<std::size_t>(k) + 1];
  EXPECT_NEAR(sum[0], 0.5 * 30.3568 + 0.5 * 30.3568, 1.0e-3);
  EXPECT_NEAR(sum[1], 0.0, 1.0e-3);
  EXPECT_NEAR(sum[2], 0.0, 1.0e-3);
}

// Four square concrete piles in stiff clay under a vertical load near their
// capacity and a small lateral load: the path softens (each step of 0.05
// moves the cap 0.02, 0.13, then 0.30 in) until the tangent at the last
// converged state is singular. With a first increment of 0.05 every later
// attempt failed on that singular tangent, no pile warned of the end of its
// curves, and the analyses stopped at 90 % without a verdict; with 0.25 and
// 1.0 they named the limit at 89.06 % (the stiffness collapsed). Each
// analysis names its limit at every first increment, within the stepping's
// resolution.
TEST(CapIterationWholeRun, ASingularTangentAfterASofteningPathIsTheLimit) {
  const std::string input = fixture_text("input/softening-singular-limit-2d.inp");
  for (const char* increment : {"0.05", "0.25", "1.0"}) {
    const std::string what = std::string("first increment ") + increment;
    const RunReports r = run_input(torva_test::with_first_increment(input, increment));
    EXPECT_EQ(r.status, 0) << what;
    if (std::string(increment) == "0.05") {
      EXPECT_NE(r.results.find("BEYOND IT THE SOFTENING FOUNDATION HAS NO STIFFNESS LEFT: ITS TANGENT IS SINGULAR"),
                std::string::npos);
    }
    const std::vector<std::string> lines = outcomes(r);
    ASSERT_EQ(lines.size(), 3u) << what;
    for (const std::string& line : lines) {
      ASSERT_NE(line.find(" % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"), std::string::npos) << what << ": " << line;
      EXPECT_NEAR(outcome_percent(line), 89.5, 1.0) << what;
    }
  }
}

// One run of a fixture with one analysis at a first increment.
struct LimitRun {
  std::string increment, what;
  RunReports reports;
};

// Runs the input fixture `name` (one analysis) at first increments 1.0, 0.25
// and 0.05 and checks that each names the limit of the foundation below
// `at_most` per cent, within 2 points of the first (the stepping's
// resolution with a minimum increment of 0.01).
std::vector<LimitRun> expect_limit_at_each_increment(const char* name, double at_most) {
  const std::string input = fixture_text(std::string("input/") + name);
  std::vector<LimitRun> runs;
  std::vector<double> limits;
  for (const char* increment : {"1.0", "0.25", "0.05"}) {
    LimitRun run{increment, std::string(name) + ", first increment " + increment,
                 run_input(torva_test::with_first_increment(input, increment))};
    EXPECT_EQ(run.reports.status, 0) << run.what;
    const std::vector<std::string> lines = outcomes(run.reports);
    EXPECT_EQ(lines.size(), 1u) << run.what;
    if (lines.size() == 1 && lines[0].find(" % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT") != std::string::npos) {
      limits.push_back(outcome_percent(lines[0]));
      EXPECT_LT(limits.back(), at_most) << run.what;
      EXPECT_NEAR(limits.back(), limits.front(), 2.0) << run.what;
    } else {
      ADD_FAILURE() << run.what << ": no limit named";
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

// Two vertical pipe piles in stiff clay under a vertical load of 1.3 times
// the sum of their capacities (2 x 7122 kN against 18517.9 kN): nothing
// above 2 x 7122 / 18517.9 = 76.9 % of the load exists. Their
// load-settlement curves flatten at the top, and the last attempted step's
// iteration alternates between iterates on either side of the peak, the
// tangent along its increment now positive, now negative. The path was
// stiff until then (each step of the path moved the cap about as much per
// unit of load as the first), so with a first increment of 1.0 the stepping
// ended at 73.44 % without a verdict, while 0.25 named the limit there. It
// is named at every first increment, within the stepping's resolution, and
// the factor beyond the peak is not tried again from every state below it.
TEST(CapIterationWholeRun, PilesPastThePeakOfTheirCurvesAreTheLimit) {
  const std::vector<LimitRun> runs = expect_limit_at_each_increment("vertical-piles-past-their-peak-3d.inp", 76.9);
  for (const LimitRun& run : runs) {
    EXPECT_NE(run.reports.results.find("BEYOND IT THE SOFTENING FOUNDATION FINDS NO EQUILIBRIUM: THE ITERATION CYCLES"),
              std::string::npos)
        << run.what;
    if (run.increment != "1.0") continue;
    // 75 %, beyond the peak, fails from 50 % and again from 62.5 %; then the
    // steps go half way to it (68.75, 71.88 and 73.44 %) and it is tried a
    // last time from within the minimum increment of it: three attempts,
    // where it used to be tried from every one of those states.
    int at_75 = 0;
    for (const std::string& line : run.reports.runtime)
      if (line.find("STEP") != std::string::npos && line.find("TCUR     0.7500,") != std::string::npos) ++at_75;
    EXPECT_EQ(at_75, 3) << run.what;
  }
}

// Ten drilled shafts in weak rock under a cyclic case with a vertical load of
// 1.1 times the sum of their capacities (10 x 4365 kN against 48011 kN):
// nothing above 90.9 % of the load exists. The path softens (the cap moves
// some 3 shaft widths by 89 %), and the steps beyond take the shafts where
// their lateral solutions no longer close. With first increments of 0.05
// and 0.25 the stepping ended there without a verdict; 1.0 named the limit
// at 89.06 % (the stiffness collapsed). Each names it now, below 90.9 % and
// within the stepping's resolution.
TEST(CapIterationWholeRun, ShaftsThatNoLongerCloseAfterASofteningPathAreTheLimit) {
  for (const LimitRun& run : expect_limit_at_each_increment("shafts-in-weak-rock-beyond-capacity-3d.inp", 90.9)) {
    if (run.increment == "1.0") continue;  // the stiffness collapsed there
    EXPECT_NE(
        run.reports.results.find("BEYOND IT THE SOFTENING FOUNDATION MOVES PILES WHERE THEIR SOLUTIONS DO NOT CLOSE"),
        std::string::npos)
        << run.what;
  }
}

// Four H piles in stiff clay (2-D, English units) under a vertical load of
// 1.3 times their capacities with a lateral load and a moment. The first
// step of 0.05 starts at rest, where the clay p-y curves are infinitely
// stiff: its iteration chatters in a cycle of four iterates whose
// increments (1.0E-6 in, and 5.0E-8 rad of rotation) lie within the 1.0E-5
// in step of the cap's tangent by differences. The stepping stopped there,
// at 3.75 %, where 0.25 and 1.0 name the limit at 64.06 %. The stall is now
// taken as converged, with its note, and the limit is named at every first
// increment, within the stepping's resolution.
TEST(CapIterationWholeRun, AStallWithinTheStepOfTheTangentIsTakenAsConverged) {
  const std::vector<LimitRun> runs = expect_limit_at_each_increment("h-piles-at-rest-on-stiff-clay-2d.inp", 76.9);
  ASSERT_EQ(runs.size(), 3u);
  const auto noted = [](const RunReports& r) {
    for (const std::string& line : r.runtime)
      if (line.find("THE STEP HAS SETTLED AS FINELY AS ITS TANGENT IS MEASURED: IT IS TAKEN AS CONVERGED") !=
          std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(noted(runs[2].reports)) << runs[2].what;
}

// Fifteen square concrete piles, most of them battered, in stiff clay with
// the cap as a member on p-y springs, under a vertical load of 1.2 times the
// sum of their capacities. With a first increment of 0.05 the path plunges:
// at 96.25 % every pile stands some 21 m down its load-settlement curve,
// whose end lies at 59 mm, and the cap is 36 pile widths away, held by the
// bending of the battered piles. Beyond it every step converges only far
// from the path and is taken as failed, and the stepping ended there without
// a verdict. The path has its maximum there, and the limit is named (traced
// on a little beyond 96.25 %, to where the path turns flat: 96.26 % with the
// states the displacement tests accept, 96.30 % with each state in balance).
TEST(CapIterationWholeRun, StepsThatConvergeOnlyFarFromThePathAreTheLimit) {
  const RunReports r = run_input(
      torva_test::with_first_increment(fixture_text("input/battered-group-far-equilibrium-only-3d.inp"), "0.05"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.results.find("BEYOND IT THE FOUNDATION FINDS EQUILIBRIUM ONLY FAR FROM ITS LOAD PATH"),
            std::string::npos);
  const std::vector<std::string> lines = outcomes(r);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"), std::string::npos) << lines[0];
  const double named = std::stod(lines[0].substr(std::string("    2 SOLUTION AT").size()));
  EXPECT_GE(named, 96.25) << lines[0];
  EXPECT_LE(named, 96.5) << lines[0];
}

// Three battered H piles in weak rock with an embedded cap under a vertical
// load of 1.3 times the sum of their capacities (3 x 236 kN against
// 920.142 kN): their load-settlement curves end at 3 x 236 / 920.142 =
// 77.0 % of the load. Steps of 0.05 name the limit at 75 %. A first
// increment of 0.25 or 1.0 "completed": the step to the full load jumped over
// the path's maximum onto another equilibrium, the cap settled 0.91 m (three
// pile widths), the piles far beyond the ends of their curves. Walked again
// from the last converged state in halves, that step does not lead there: it
// is taken as failed, and every first increment names the same limit.
TEST(CapIterationWholeRun, AStepThatItsHalvesDoNotReachIsTakenAsFailed) {
  const std::vector<LimitRun> runs = expect_limit_at_each_increment("battered-h-piles-beyond-capacity-3d.inp", 77.0);
  for (const LimitRun& run : runs) {
    bool noted = false;
    for (const std::string& line : run.reports.runtime)
      noted = noted || line.find("THE STEP IS NOT REACHED IN SMALLER STEPS FROM THE LAST CONVERGED STATE: IT IS "
                                 "TAKEN AS FAILED") != std::string::npos;
    EXPECT_EQ(noted, run.increment != "0.05") << run.what;
  }
}

// The endings of a load path that are the foundation's limit, each named,
// whatever the first load increment:
// - two shafts loaded to 1.027 times the sum of the ends of their
//   load-settlement curves: nothing above 100 / 1.027 = 97.4 % exists, and
//   the last step ends on a singular tangent, every axial curve held at its
//   end;
// - a group whose lateral path softens until its iteration cycles;
// - three H piles in soft clay whose path has a maximum below the full load
//   and, far beyond it, another equilibrium (the cap 9 to 12 m away, turned
//   by up to 80 degrees) on which a large step used to land and "complete".
TEST(CapIterationWholeRun, EveryEndingOfThePathAtItsLimitIsNamed) {
  struct Case {
    const char* fixture;
    std::vector<int> limits;  // the analyses (0-based) that name their limit
    const char* reason;       // the line that says why
    double at_most;           // the largest percentage a limit may have
    double ten_widths;        // ten pile widths in the file's units
  };
  const Case cases[] = {
      {"shafts-held-at-curve-ends-3d.inp", {0, 1, 2},
       "BEYOND IT THE PILES HELD AT THE ENDS OF THEIR CURVES LEAVE THE CAP NO STIFFNESS", 97.4, 15.24},
      {"lateral-softening-limit-3d.inp", {1}, "BEYOND IT THE SOFTENING FOUNDATION FINDS NO EQUILIBRIUM", 99.99,
       102.4},
      {"far-equilibrium-3d.inp", {0, 1}, "THE FOUNDATION CANNOT CARRY THE FULL LOAD", 99.99, 3.1},
  };
  for (const Case& c : cases) {
    const std::string input = fixture_text(std::string("input/") + c.fixture);
    std::vector<double> at_quarter;
    for (const char* increment : {"0.25", "0.05", "1.0"}) {
      const RunReports r = run_input(torva_test::with_first_increment(input, increment));
      const std::string what = std::string(c.fixture) + ", first increment " + increment;
      EXPECT_EQ(r.status, 0) << what;
      EXPECT_NE(r.results.find(c.reason), std::string::npos) << what;
      const std::vector<std::string> lines = outcomes(r);
      ASSERT_EQ(lines.size(), 3u) << what;
      const std::vector<std::vector<double>> u = cap_displacements(r);
      ASSERT_EQ(u.size(), 3u) << what;
      for (std::size_t a = 0; a < lines.size(); ++a) {
        const bool limit = std::find(c.limits.begin(), c.limits.end(), static_cast<int>(a)) != c.limits.end();
        if (!limit) {
          EXPECT_EQ(lines[a], "    1 ANALYSIS COMPLETED") << what << ", analysis " << a + 1;
          // No completion far away.
          EXPECT_LT(std::hypot(u[a][1], u[a][2]), c.ten_widths) << what << ", analysis " << a + 1;
          continue;
        }
        ASSERT_NE(lines[a].find(" % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"), std::string::npos)
            << what << ": " << lines[a];
        const double percent = outcome_percent(lines[a]);
        EXPECT_LE(percent, c.at_most) << what;
        // The limit within the stepping's resolution of that of the first
        // increment of 0.25 (halvings down to the minimum of 0.01).
        if (at_quarter.size() < c.limits.size()) {
          at_quarter.push_back(percent);
        } else {
          const std::size_t k = static_cast<std::size_t>(
              std::find(c.limits.begin(), c.limits.end(), static_cast<int>(a)) - c.limits.begin());
          EXPECT_NEAR(percent, at_quarter[k], 2.5) << what << ", analysis " << a + 1;
        }
      }
    }
  }
}

// The reports of the shipped 2-D example, which completes without a failed
// step, against those of the engine before the retry of failed steps.
TEST(CapIterationWholeRun, ARunThatCompletesReportsTheSameBytes) {
  const RunReports r = run_input(read_file(std::string(TORVA_EXAMPLES_DIR) + "/two-pile-bent.inp"));
  ASSERT_EQ(r.status, 0);
  std::string runtime;
  for (const std::string& line : r.runtime) runtime += line + "\n";
  const struct {
    const char* golden;
    const std::string& text;
  } files[] = {{"two-pile-bent.results.txt", r.results},
               {"two-pile-bent.summary.txt", r.summary},
               {"two-pile-bent.solution-status.txt", r.solution_status},
               {"two-pile-bent.runtime.log", runtime}};
  for (const auto& f : files) {
    const std::string path = std::string(TORVA_FIXTURES_DIR) + "/golden/" + f.golden;
    if (const char* dir = std::getenv("TORVA_WRITE_GOLDEN"); dir != nullptr && *dir != '\0') {
      torva_test::write_file(std::string(dir) + "/" + f.golden, f.text);
      continue;
    }
    EXPECT_TRUE(f.text == read_file(path)) << f.golden << " differs from the reports before the change";
  }
}

}  // namespace
