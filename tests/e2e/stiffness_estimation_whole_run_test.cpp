// Whole runs of the foundation stiffness estimation, in 2-D and 3-D.
//
// On a linear foundation (elastic-subgrade soil, straight axial and torsional
// curves) every estimation must find the one stiffness the foundation has:
// the flexibility estimation at every load level, the estimation by points
// from the piles' equivalent springs, and the cap tangent of the group
// solution. A target-deflection point on a nonlinear group reaches its target.
// The matrix at the origin does not depend on the thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"
#include "whole_run.h"

namespace {

using Matrix = std::vector<std::vector<double>>;

// The files of a run, by record of "Names.dat".
constexpr int kResults = 7, kSummary = 8, kRuntime = 10, kSolutionStatus = 11, kResultsPlot = 12, kOrigin = 20,
              kDebugTrace = 22, kStiffnessDebug = 25;

struct RunFiles {
  int status = -1;
  std::vector<std::string> results, summary, runtime, solution_status, plot, origin, trace, stiffness_debug;
};

RunFiles run(const std::string& input) {
  torva_test::ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  RunFiles r;
  r.status = ITORVA(TORVA_REQUEST_CODE);
  const auto lines = [](int record) { return torva_test::read_lines(torva_test::names_file_name(record)); };
  r.results = lines(kResults);
  r.summary = lines(kSummary);
  r.runtime = lines(kRuntime);
  r.solution_status = lines(kSolutionStatus);
  r.plot = lines(kResultsPlot);
  r.origin = lines(kOrigin);
  r.trace = lines(kDebugTrace);
  r.stiffness_debug = lines(kStiffnessDebug);
  return r;
}

using torva_test::replaced;

// `text` with the first empty stiffness list before `next` (its count 0
// after the case's distributed-load count 0) replaced by `list`.
std::string with_list(const std::string& text, const std::string& next, const std::vector<std::string>& list) {
  std::string entries = std::to_string(list.size());
  for (const std::string& v : list) entries += "\n" + v;
  return replaced(text, "\n0\n0" + next, "\n0\n" + entries + next);
}

// The only load case of `fixture`, named `name`, with a stiffness mode, its
// report switch and its list of entries (the case's list is empty: its count
// 0 is the last record before the load combinations).
std::string with_estimation(const std::string& fixture, const std::string& name, int mode,
                            const std::vector<std::string>& list) {
  std::string text = torva_test::fixture_text("input/" + fixture);
  text = replaced(text, name + "\n0 0 0 0 0 0 0 0\n", name + "\n0 " + std::to_string(mode) + " 1 0 0 0 0 0\n");
  return with_list(text, "\nLOAD COMBINATIONS", list);
}

// One point at factor 1.0 solved once (method 0), no target.
const std::vector<std::string> kOnePoint = {"1.0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (std::string token; in >> token;) {
    try {
      v.push_back(std::stod(token));
    } catch (...) {
      return {};
    }
  }
  return v;
}

// The nd rows after line `at`, each its numbers less the first `skip`.
Matrix rows_after(const std::vector<std::string>& lines, std::size_t at, int nd, int skip) {
  Matrix m;
  for (std::size_t i = at + 1; i < lines.size() && static_cast<int>(m.size()) < nd; ++i) {
    std::vector<double> v = numbers(lines[i]);
    if (static_cast<int>(v.size()) != nd + skip) continue;
    m.emplace_back(v.begin() + skip, v.end());
  }
  EXPECT_EQ(static_cast<int>(m.size()), nd);
  return m;
}

std::size_t find_line(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  ADD_FAILURE() << "no line with: " << text;
  return lines.size();
}

// The stiffness of level `level` in the cap stiffness report.
Matrix level_stiffness(const RunFiles& r, int level, int nd) {
  const std::size_t report = find_line(r.results, "* PILE CAP STIFFNESS ESTIMATION *");
  std::ostringstream n;
  n << "   N:" << std::string(5 - std::to_string(level).size(), ' ') << level << "  FACTOR :";
  return rows_after(r.results, find_line(r.results, n.str(), report), nd, 1);
}

// The last cap tangent of the group solutions, in the debug trace (the 3-D
// solution traces the derivative of the pile forces on the cap: its negative).
Matrix last_tangent(const RunFiles& r, int nd, double sign) {
  std::size_t first = r.trace.size();
  for (std::size_t i = 0; i < r.trace.size(); ++i)
    if (r.trace[i].rfind("SS  1", 0) == 0) first = i;
  Matrix m;
  for (std::size_t i = first; i < first + nd && i < r.trace.size(); ++i) {
    std::vector<double> v = numbers(r.trace[i].substr(5));
    for (double& x : v) x *= sign;
    m.push_back(v);
  }
  return m;
}

// a and b agree within `tolerance` of the scale of their terms: |a_ij - b_ij|
// <= tolerance sqrt(a_ii a_jj).
void expect_close(const Matrix& a, const Matrix& b, double tolerance, const std::string& what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < a.size(); ++j) {
      const double scale = std::sqrt(std::fabs(a[i][i] * a[j][j]));
      EXPECT_NEAR(a[i][j], b[i][j], tolerance * scale) << what << ", term " << i + 1 << j + 1;
    }
}

Matrix transposed(const Matrix& m) {
  Matrix t = m;
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = 0; j < m.size(); ++j) t[i][j] = m[j][i];
  return t;
}

struct LinearCase {
  const char* what;
  const char* fixture;
  const char* case_name;
  int nd;
  double tangent_sign;
};

// The 2-D fixture with a load on all three freedoms.
std::string loaded_2d(std::string text) {
  return replaced(text, "1\n0.0 20000.0 0.0 0.0", "1\n200000.0 20000.0 1.0E6 0.0");
}

std::string input_of(const LinearCase& c, int mode, const std::vector<std::string>& list) {
  const std::string text = with_estimation(c.fixture, c.case_name, mode, list);
  return c.nd == 3 ? loaded_2d(text) : text;
}

const LinearCase kLinearCases[] = {
    {"2-D, a vertical and a battered row", "hetenyi-fixed-head.inp", "HORIZONTAL LOAD", 3, 1.0},
    {"3-D, four vertical shafts", "linear-group-3d.inp", "ALL SIX FREEDOMS", 6, -1.0},
};

TEST(StiffnessEstimation, ALinearFoundationHasOneStiffnessByEveryEstimation) {
  for (const LinearCase& c : kLinearCases) {
    SCOPED_TRACE(c.what);
    const RunFiles flex = run(input_of(c, 5, {"0.5", "1.0"}));
    ASSERT_EQ(flex.status, 0);
    const Matrix half = level_stiffness(flex, 1, c.nd);
    const Matrix full = level_stiffness(flex, 2, c.nd);
    // The same stiffness at both levels, and a symmetric one: the
    // flexibility columns of the passes form a symmetric matrix.
    expect_close(half, full, 1.0e-3, "level 0.5 against level 1.0");
    expect_close(full, transposed(full), 1.0e-2, "symmetry");
    for (const std::string& line : flex.results) EXPECT_EQ(line.find("NO CONVERGENCE"), std::string::npos) << line;

    const RunFiles points = run(input_of(c, 11, kOnePoint));
    ASSERT_EQ(points.status, 0);
    const Matrix origin =
        rows_after(points.origin, find_line(points.origin, "* EQV. STIFFNESS MATRIX AT ORIGIN *"), c.nd, 0);
    expect_close(origin, transposed(origin), 1.0e-12, "origin symmetry");
    expect_close(full, origin, 2.0e-2, "flexibility against the springs at the origin");
    expect_close(last_tangent(points, c.nd, c.tangent_sign), origin, 2.0e-2, "cap tangent against the origin");
    // The report of the point shows the same matrix.
    const Matrix reported =
        rows_after(points.results, find_line(points.results, "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *"), c.nd, 1);
    expect_close(reported, origin, 1.0e-5, "results against the origin file");
  }
}

// In 3-D the tables of a flexibility pass are headed by the kind of its
// freedom: a force along X, Y, Z (freedoms 1 to 3: "FORCE, KN", flexibility
// per KN), a moment about them (4 to 6: "MOMENT, KN- M", per M- KN), the
// torque about X too. One fixed-head shaft under the cap origin on straight
// curves, a vertical force of 2000 kN and a torque of 150 kN-m: by hand, its
// axial curve (40000 kN at 0.4 m) and its torque-rotation curve (1000 kN-m
// at 0.01 rad) give a settlement of 2000 / 1.0E5 = 0.02 m and a twist of
// 150 / 1.0E5 = 1.5E-3 rad, S11 = S44 = 1.0E-5 and K11 = K44 = 1.0E5.
TEST(StiffnessEstimation, EachThreeDimensionalPassIsHeadedByTheKindOfItsFreedom) {
  const RunFiles r = run(with_estimation("torque-on-one-shaft-3d.inp", "VERTICAL FORCE AND TORQUE", 5, {"1.0"}));
  ASSERT_EQ(r.status, 0);
  struct Pass {
    int dof;
    const char* title;  // the pass's title
    const char* load;   // the load column's heading
    const char* per;    // the unit of the flexibility of the translations, then of the rotations
    const char* per_rad;
    double load_value;  // the load, kN or kN-m
    double movement;    // the movement along the freedom, m or rad
  };
  const Pass passes[] = {
      {1, "     DOF   : 1 (FORCE X)", "         N     FORCE, KN", "M/ KN", "RAD/ KN", 2000.0, 0.02},
      {4, "     DOF   : 4 (MOMENT X)", "         N  MOMENT, KN- M", "M/ M- KN", "RAD/ M- KN", 150.0, 1.5e-3},
  };
  for (const Pass& p : passes) {
    SCOPED_TRACE(p.title);
    const std::size_t title = find_line(r.results, p.title);
    ASSERT_LT(title + 9, r.results.size());
    EXPECT_EQ(r.results[title + 2], p.load);
    EXPECT_EQ(numbers(r.results[title + 4]).at(1), p.load_value);
    const std::vector<double> movement = numbers(r.results[title + 5]);
    ASSERT_EQ(movement.size(), 6u);
    EXPECT_NEAR(movement[p.dof - 1], p.movement, 1.0e-9 * p.movement);
    // The flexibility table, in the results and the summary alike.
    const std::string d = std::to_string(p.dof);
    const std::string names = "         N         S1" + d + "            S2" + d + "            S3" + d +
                              "            S4" + d + "            S5" + d + "            S6" + d;
    for (const auto* lines : {&r.results, &r.summary}) {
      const std::size_t heading = find_line(*lines, names);
      ASSERT_LT(heading + 2, lines->size());
      std::istringstream units((*lines)[heading + 1]);
      std::vector<std::string> unit;
      for (std::string word; units >> word;) unit.push_back(word);
      // The words of the unit row, one blank between them ("M/ M- KN" is three).
      std::string got, expected;
      for (const std::string& w : unit) got += w + " ";
      for (int k = 0; k < 6; ++k) expected += std::string(k < 3 ? p.per : p.per_rad) + " ";
      EXPECT_EQ(got, expected) << (*lines)[heading + 1];
      EXPECT_NEAR(numbers((*lines)[heading + 2]).at(p.dof), 1.0e-5, 1.0e-14);
    }
  }
  const Matrix k = level_stiffness(r, 1, 6);
  EXPECT_NEAR(k[0][0], 1.0e5, 1.0e-4);
  EXPECT_NEAR(k[3][3], 1.0e5, 1.0e-4);
}

// A freedom the case does not load is not estimated: a placeholder 1.0 on the
// diagonal, zeros above it, and the warning naming it, at every level.
TEST(StiffnessEstimation, AFreedomWithoutLoadIsNamedAndGetsThePlaceholder) {
  const LinearCase& c = kLinearCases[0];
  const RunFiles r = run(with_estimation(c.fixture, c.case_name, 5, {"0.5", "1.0"}));
  ASSERT_EQ(r.status, 0);
  for (int level = 1; level <= 2; ++level) {
    const Matrix k = level_stiffness(r, level, 3);
    EXPECT_EQ(k[2][2], 1.0);
    EXPECT_EQ(k[0][2], 0.0);
    EXPECT_EQ(k[1][2], 0.0);
    // Freedom 1 has no load either.
    EXPECT_EQ(k[0][0], 1.0);
    EXPECT_GT(k[1][1], 1.0e5);
  }
  int warnings = 0;
  for (const std::string& line : r.results)
    if (line == "     WARNING : STIFFNESS VALUES FOR COMPONENT(S): K11, K33  ") ++warnings;
  EXPECT_EQ(warnings, 2);
  EXPECT_NE(find_line(r.results, "             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO"),
            r.results.size());
}

// A case with no vertical load on one row of vertical piles under the cap
// origin: the horizontal load gives the piles no axial force, so the secant
// axial springs are zero and the matrix by points has K11 = 0, singular. The
// matrix is printed as it is, and a warning after it says why and what to
// do, on the results, the summary and the run-time log (where the host counts
// it). Under a vertical load as well, K11 is the rows' axial springs and no
// warning is written.
TEST(StiffnessEstimation, AZeroDiagonalOfTheMatrixByPointsIsWarnedOf) {
  const std::string one_row = replaced(
      with_estimation("hetenyi-fixed-head.inp", "HORIZONTAL LOAD", 11, kOnePoint),
      "2\n2 2 1 0 1 0 0\n0.0 4.0 1.0 1.0 1.0\n0.0 -3.0 0.0 0.0\n2 2 1 0 1 0 0\n0.0 4.0 1.0 1.0 1.0\n0.0 3.0 14.04 0.0\n",
      "1\n2 2 1 0 1 0 0\n0.0 4.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n");
  const std::string warning = "     ** WARNING **  THE STIFFNESS MATRIX IS SINGULAR: K11 IS ZERO";
  for (const bool vertical_load : {false, true}) {
    SCOPED_TRACE(vertical_load ? "with a vertical load" : "without vertical load");
    const RunFiles r = run(vertical_load ? replaced(one_row, "1\n0.0 20000.0 0.0 0.0", "1\n200000.0 20000.0 0.0 0.0")
                                         : one_row);
    ASSERT_EQ(r.status, 0);
    const std::size_t at = find_line(r.results, "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *");
    const Matrix k = rows_after(r.results, at, 3, 1);
    ASSERT_EQ(k.size(), 3u);
    EXPECT_GT(k[1][1], 1.0e5);
    for (const auto* lines : {&r.results, &r.summary, &r.runtime}) {
      const auto found = std::find(lines->begin(), lines->end(), warning);
      EXPECT_EQ(found != lines->end(), !vertical_load);
      if (found != lines->end() && found + 1 != lines->end()) {
        EXPECT_NE(found[1].find("NO AXIAL LOAD REACHES THE PILES"), std::string::npos) << found[1];
      }
    }
    if (vertical_load) {
      EXPECT_GT(k[0][0], 1.0e5);
    } else {
      EXPECT_EQ(k[0][0], 0.0);
    }
  }
}

// With forces printed in kips the stiffness prints in kips per unit, the
// force-displacement table the force in kips and the flexibility per kip;
// the placeholder of a freedom not estimated still prints 1.0.
TEST(StiffnessEstimation, ForcesInKipsScaleEveryTableButThePlaceholder) {
  const LinearCase& c = kLinearCases[0];
  const std::string pounds = with_estimation(c.fixture, c.case_name, 5, {"1.0"});
  const std::string kips =
      replaced(pounds, "1 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0");
  const RunFiles lb = run(pounds), kip = run(kips);
  ASSERT_EQ(lb.status, 0);
  ASSERT_EQ(kip.status, 0);
  const Matrix k_lb = level_stiffness(lb, 1, 3), k_kip = level_stiffness(kip, 1, 3);
  EXPECT_EQ(k_kip[0][0], 1.0);
  EXPECT_EQ(k_lb[0][0], 1.0);
  EXPECT_NEAR(k_kip[1][1] * 1000.0, k_lb[1][1], 1.0e-5 * k_lb[1][1]);
  // The force of the pass and the flexibility S22 of the freedom-2 tables.
  const auto table_values = [](const RunFiles& r) {
    const std::size_t heading = find_line(r.results, "FORCE,", find_line(r.results, "DOF   : 2 (FORCE Y)"));
    const std::vector<double> force = numbers(r.results[heading + 1]);
    const std::size_t flex = find_line(r.results, "S22", heading);
    const std::vector<double> s = numbers(r.results[flex + 2]);
    return std::make_pair(force.at(1), s.at(2));
  };
  const auto [f_lb, s_lb] = table_values(lb);
  const auto [f_kip, s_kip] = table_values(kip);
  EXPECT_DOUBLE_EQ(f_lb, 20000.0);
  EXPECT_DOUBLE_EQ(f_kip, 20.0);
  EXPECT_NEAR(s_kip, s_lb * 1000.0, 1.0e-5 * s_kip);
  EXPECT_NE(find_line(kip.results, "KIP/IN"), kip.results.size());
  // The plot file holds the stiffness in the engine's units: the same block
  // whatever the printed force unit, the placeholder 1.0 on the diagonal.
  const auto plot_block = [](const RunFiles& r) {
    const std::size_t at = find_line(r.plot, "   N:    1  FACTOR :", find_line(r.plot, "* PILE CAP STIFFNESS ESTIMATION *"));
    EXPECT_LT(at + 4, r.plot.size());
    return std::vector<std::string>(r.plot.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                    r.plot.begin() + static_cast<std::ptrdiff_t>(std::min(at + 5, r.plot.size())));
  };
  const std::vector<std::string> block_lb = plot_block(lb), block_kip = plot_block(kip);
  EXPECT_EQ(block_kip, block_lb);
  ASSERT_FALSE(block_kip.empty());
  EXPECT_EQ(numbers(block_kip[0]).at(0), 1.0) << block_kip[0];
}

// A target the group reaches only with its shafts failing in bearing (3-D,
// sand and clay): the trial that fails prints no tables of its own (it is no
// analysis of the load case), the point says it has no stiffness, and the
// case's total-load analysis follows.
TEST(StiffnessEstimation, ATrialWithFailingPilesEndsItsPointWithoutStiffness) {
  std::string text = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/group-3d-si.inp");
  text = replaced(text, "(CYCLIC, 100 CYCLES)\n4 0 0 0 0 0 0 0\n", "(CYCLIC, 100 CYCLES)\n4 11 0 0 0 0 0 0\n");
  const std::vector<std::string> list = {"1.0", "1",   "2",   "0.0", "0.01", "0.0", "0.0",
                                         "0.0", "0.0", "1.0", "10",  "0",    "0"};
  text = with_list(text, "\nLOAD COMBINATIONS", list);
  const RunFiles r = run(text);
  ASSERT_EQ(r.status, 0);
  const std::size_t case_2 = find_line(r.results, "     LOAD CASE :     2");
  const std::size_t point = find_line(r.results, "   N:    1  FACTOR :", case_2);
  const std::size_t total = find_line(r.results, "* ANALYSIS DUE TO TOTAL LOAD *", point);
  const std::size_t note =
      find_line(r.results, "STIFFNESS ESTIMATION, POINT    1: ITS SOLUTION FAILED OR PILES MAY FAIL", point);
  EXPECT_LT(note, total);
  EXPECT_NE(find_line(r.results, "SOME PILES MAY FAIL IN BEARING!", point), r.results.size());
  for (std::size_t i = point; i < total; ++i) EXPECT_EQ(r.results[i].find("* TABLE L *"), std::string::npos) << i;
  EXPECT_EQ(r.origin.size(), 0u);
  EXPECT_NE(find_line(r.results, "* TABLE L *", total), r.results.size());
}

// A level whose solution stands below its load (the shafts fail in bearing
// before the full vertical load) is not estimated: its point is reported
// without a solution and its stiffness as the placeholder, not as the
// stiffness at a load the cap did not carry.
TEST(StiffnessEstimation, ALevelSolvedOnlyInPartIsNotEstimated) {
  std::string text = torva_test::fixture_text("input/rigid-cap-3d-beyond-capacity.inp");
  text = replaced(text, "VERTICAL LOAD\n0 0 0 0 0 0 0 0\n", "VERTICAL LOAD\n0 5 1 0 0 0 0 0\n");
  text = replaced(text, "\n0\n0\nLOAD COMBINATIONS", "\n0\n2\n0.5\n1.0\nLOAD COMBINATIONS");
  const RunFiles r = run(text);
  ASSERT_EQ(r.status, 0);
  const std::size_t point_2 = find_line(r.solution_status, "      DOF :     1 POINT :     2");
  ASSERT_LT(point_2 + 1, r.solution_status.size());
  EXPECT_EQ(r.solution_status[point_2 + 1].rfind("    2 SOLUTION AT ", 0), 0u) << r.solution_status[point_2 + 1];
  // Level 1 carried its load: 4 shafts of 80000 kN/m each.
  EXPECT_NEAR(level_stiffness(r, 1, 6)[0][0], 3.2e5, 1.0);
  EXPECT_EQ(level_stiffness(r, 2, 6)[0][0], 1.0);
  EXPECT_NE(find_line(r.results, "         2     NO CONVERGENCE ON PILE CAP"), r.results.size());
  const std::size_t level_2 =
      find_line(r.results, "   N:    2  FACTOR :", find_line(r.results, "* PILE CAP STIFFNESS"));
  EXPECT_NE(find_line(r.results, "WARNING : STIFFNESS VALUES FOR COMPONENT(S): K11, K22, K33, K44, K55, K66", level_2),
            r.results.size());
}

// Two flexibility estimations in one run: each reads only its own point
// results, so the second case reports what the first does.
TEST(StiffnessEstimation, EachFlexibilityCaseStartsItsPointResultsAfresh) {
  std::string text = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/stiffness-2d.inp");
  text = replaced(text, "SERVICE LOAD, STIFFNESS BY POINTS\n0 11 0", "SERVICE LOAD, STIFFNESS BY POINTS\n0 5 1");
  text = replaced(text, "\n0\n14\n0.5\n1.0\n0\n0\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n0\n0\n0\n",
                  "\n0\n3\n0.25\n0.5\n1.0\n");
  const RunFiles r = run(text);
  ASSERT_EQ(r.status, 0);
  const std::size_t second = find_line(r.results, "     LOAD CASE :     2");
  const std::size_t report_1 = find_line(r.results, "* PILE CAP STIFFNESS ESTIMATION *");
  const std::size_t report_2 = find_line(r.results, "* PILE CAP STIFFNESS ESTIMATION *", second);
  ASSERT_LT(report_1, second);
  ASSERT_LT(report_2, r.results.size());
  for (std::size_t k = 1; k < 30; ++k) EXPECT_EQ(r.results[report_1 + k], r.results[report_2 + k]) << k;
}

// A target-deflection point on a nonlinear group (sand) reaches its target
// within the tolerance and reports the stiffness at that point.
TEST(StiffnessEstimation, ATargetDeflectionPointReachesItsTarget) {
  const std::vector<std::string> list = {"1.0", "1",   "2",   "0.0", "0.3", "0.0", "0.0",
                                         "0.0", "0.0", "1.0", "12",  "0",   "0"};
  std::string text = torva_test::fixture_text("input/loop-two-cases.inp");
  text = replaced(text, "LOAD\n0 0 0 0 0 0 0 0\n", "LOAD\n0 11 0 0 0 0 0 0\n");
  text = with_list(text, "\n0 0 0 1 1 100 100", list);
  const RunFiles r = run(text);
  ASSERT_EQ(r.status, 0);
  const std::size_t line = find_line(r.results, "DISPLACEMENT Y,  TARGET =");
  ASSERT_LT(line, r.results.size());
  // "DISPLACEMENT Y,  TARGET =      0.30000 IN , COMPUTED =      0.29991 IN"
  const std::string& text_line = r.results[line];
  const double target = std::stod(text_line.substr(text_line.find("TARGET =") + 8));
  const double computed = std::stod(text_line.substr(text_line.find("COMPUTED =") + 10));
  EXPECT_DOUBLE_EQ(target, 0.3);
  EXPECT_NEAR(computed, target, 0.01 * target);
  // The trial that met it was tested, not taken at the iteration limit.
  for (const std::string& l : r.runtime) EXPECT_EQ(l.find("MAX. ITER. REACHED"), std::string::npos) << l;
  const Matrix k = rows_after(r.results, find_line(r.results, "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *"), 3, 1);
  EXPECT_GT(k[1][1], 0.0);
  expect_close(k, transposed(k), 1.0e-12, "symmetry");
  // The secant stiffness of the sand at the target is below the small-load
  // tangent: the horizontal load over the displacement bounds it from above.
  const Matrix origin = rows_after(r.origin, find_line(r.origin, "* EQV. STIFFNESS MATRIX AT ORIGIN *"), 3, 0);
  expect_close(origin, k, 1.0e-5, "origin file against the report");
}

// The matrix at the origin of battered and rotated groups is symmetric and
// the same, to the last digit, with its trace, on 1 and on 8 threads.
TEST(StiffnessEstimation, TheOriginMatrixIsSymmetricAndTheSameOnAnyThreadCount) {
  const struct {
    const char* fixture;
    int nd;
  } groups[] = {{"piles-2d-batter.inp", 3}, {"piles-3d-rotated.inp", 6}};
  for (const auto& g : groups) {
    SCOPED_TRACE(g.fixture);
    std::string text = torva_test::fixture_text(std::string("input/") + g.fixture);
    const std::size_t load = text.find("\n0 0 0 0 0 0 0 0\n");
    ASSERT_NE(load, std::string::npos);
    text.replace(load, 17, "\n0 11 0 0 0 0 0 0\n");
    text = with_list(text, "\nLOAD COMBINATIONS", kOnePoint);
    const std::string one = torva_test::with_threads(text, 1);
    const RunFiles single = run(one);
    const RunFiles many = run(torva_test::with_threads(text, 8));
    ASSERT_EQ(single.status, 0);
    ASSERT_EQ(many.status, 0);
    EXPECT_EQ(single.origin, many.origin);
    EXPECT_EQ(single.stiffness_debug, many.stiffness_debug);
    const Matrix k =
        rows_after(single.origin, find_line(single.origin, "* EQV. STIFFNESS MATRIX AT ORIGIN *"), g.nd, 0);
    expect_close(k, transposed(k), 1.0e-9, "symmetry");
  }
}

}  // namespace

namespace {

// The matrix examples/README.md shows is the one a run of the example gives.
TEST(StiffnessEstimation, TheExampleGivesTheMatrixItsReadmeShows) {
  const std::string dir = TORVA_EXAMPLES_DIR;
  const RunFiles r = run(torva_test::read_file(dir + "/stiffness-2d.inp"));
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> readme = torva_test::read_lines(dir + "/README.md");
  const std::size_t shown = find_line(readme, "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *");
  // The last point's matrix in the results, its lines without their closing blank.
  std::size_t last = r.results.size();
  for (std::size_t i = 0; i < r.results.size(); ++i)
    if (r.results[i].find("* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *") != std::string::npos) last = i;
  ASSERT_LT(last + 4, r.results.size());
  ASSERT_LT(shown + 4, readme.size());
  for (int k = 1; k <= 4; ++k) {
    std::string line = r.results[last + k];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    EXPECT_EQ(readme[shown + k], line);
  }
  // The flexibility by levels (case 1, full load) agrees with the matrix by
  // points to within 1 %, and the figures the README quotes of it (K21 by
  // both, K12 by levels) are those the run prints.
  const Matrix points = rows_after(r.results, last, 3, 1);
  const std::size_t level_line = find_line(r.results, "   N:    3  FACTOR :");
  const Matrix levels = rows_after(r.results, level_line, 3, 1);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      EXPECT_NEAR(levels[i][j], points[i][j], 0.01 * std::fabs(points[i][j])) << "term " << i + 1 << j + 1;
  const auto word = [](const std::string& line, int n) {
    std::istringstream in(line);
    std::string w;
    for (int k = 0; k <= n; ++k) in >> w;
    return w;
  };
  std::string text;
  for (const std::string& line : readme) text += line + " ";
  for (const std::string& quoted : {word(r.results[level_line + 3], 1), word(r.results[level_line + 2], 2),
                                    word(r.results[last + 3], 1)})
    EXPECT_NE(text.find(quoted), std::string::npos) << quoted;
  EXPECT_NE(text.find("-1.13228E+05 by levels, -1.14193E+05 by points, 0.85 %"), std::string::npos);
  EXPECT_NEAR(100.0 * std::fabs(levels[1][0] / points[1][0] - 1.0), 0.85, 0.005);
}

}  // namespace

namespace {

// The axial-force flag of an estimation by points (entry m + 11) puts the
// geometric terms of the piles' compression into their beam-columns: the
// lateral stiffness of the cap falls, by far less than the elastic one.
TEST(StiffnessEstimation, TheAxialForceFlagSoftensTheLateralStiffness) {
  const std::string dir = TORVA_EXAMPLES_DIR;
  const std::string plain = torva_test::read_file(dir + "/stiffness-2d.inp");
  const std::string flagged =
      replaced(plain, "0.0\n0.0\n0\n0\n0\nLOAD COMBINATIONS", "0.0\n0.0\n0\n1\n0\nLOAD COMBINATIONS");
  const auto origin = [](const RunFiles& r) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < r.origin.size(); ++i)
      if (r.origin[i].find("* EQV. STIFFNESS MATRIX AT ORIGIN *") != std::string::npos) last = i;
    return rows_after(r.origin, last, 3, 0);
  };
  const RunFiles a = run(plain), b = run(flagged);
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  const Matrix ka = origin(a), kb = origin(b);
  EXPECT_LT(kb[1][1], ka[1][1]);
  EXPECT_GT(kb[1][1], 0.99 * ka[1][1]);
  EXPECT_LT(kb[2][2], ka[2][2]);
}

}  // namespace
