// The 2-D group solution on piles whose lateral head response is given by a
// test model (linear springs, or a hardening spring that fails beyond a
// deflection) and whose axial response comes from a user load-settlement
// curve:
// - a rigid cap on identical linear piles, vertical and battered, under a
//   vertical load, a horizontal load and a moment, against the closed-form
//   cap displacement worked out by hand below;
// - step halving that rescues a step, a partial solution at the minimum
//   increment, the outcome lines of a first step that never converges, of a
//   pile that does not close and of a singular tangent;
// - a zero load, a first increment above 1, a stop request between two
//   iterations, the passive resistance of an embedded cap;
// - the same cap displacement and reports on one and on many threads.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "group/group_solution.h"
#include "group/group_solution_setup.h"
#include "group/pile_reactions.h"
#include "lateral/pile_results.h"
#include "model/case_control.h"
#include "model/curve_tables.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "model/unit_labels.h"
#include "run/driver.h"
#include "soil/py_state.h"
#include "support/test_support.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using torva_test::names_file_name;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;

constexpr int kResults = 7, kRuntime = 10, kSolutionStatus = 11, kResultsPlot = 12, kStatus = 13, kStop = 18;

// The lateral head model of the test piles: V = kl l and M = kr r, with a
// hardening branch of slope 10 kl beyond |l| = 1 when `hardening`, and a pile
// that does not close beyond |l| = fail_beyond.
struct LateralModel {
  double kl = 0.0;
  double kr = 0.0;
  bool hardening = false;
  double fail_beyond = 1e30;
  // Beyond |l| = nan_beyond the shear is NaN.
  double nan_beyond = 1e30;
  int write_stop_at_call = 0;   // the call (1-based) that writes 1 into the stop-request file
  int status_of_group[8] = {};  // a status the evaluation of group g sets (g < 8)
  // Beyond |l| = status_beyond the evaluation of group status_group sets status 13.
  double status_beyond = 1e30;
  int status_group = 0;
  bool write_calls = false;           // each call writes a line naming its group and deflection
  int group_status_of_group[8] = {};  // a GROUP_STATUS the evaluation of group g raises (g < 8)
};
LateralModel g_model;
std::atomic<int> g_calls{0};
std::atomic<int> g_evaluated[64];

void lateral_model(int group, double l, double r, double /*axial*/, double& shear, double& moment, int& status) {
  const int call = ++g_calls;
  if (group < 64) ++g_evaluated[group];
  if (group < 8 && g_model.status_of_group[group] != 0) status = g_model.status_of_group[group];
  if (group < 8 && g_model.group_status_of_group[group] != 0)
    SOLUTION_CONTROL.raise_group_status(g_model.group_status_of_group[group]);
  if (call == g_model.write_stop_at_call) std::ofstream(names_file_name(kStop)) << "1\n";
  if (group == g_model.status_group && std::fabs(l) > g_model.status_beyond) status = 13;
  if (g_model.write_calls) PILE_MESSAGES.write(RESULTS_FILE, "(' GROUP',I3,' AT',F8.4)", {group, l});
  const double kl = g_model.kl;
  if (g_model.hardening && std::fabs(l) > 1.0)
    shear = std::copysign(kl + 10.0 * kl * (std::fabs(l) - 1.0), l);
  else
    shear = kl * l;
  moment = g_model.kr * r;
  if (std::fabs(l) > g_model.fail_beyond) SOLUTION_CONTROL.raise_group_status(1);
  if (std::fabs(l) > g_model.nan_beyond) shear = std::numeric_limits<double>::quiet_NaN();
}

struct Pile {
  double x, y, batter, count;
};

class GroupSolution2D : public ::testing::Test {
 protected:
  void SetUp() override {
    group_test::start_group_solution(2);
    if (HasFatalFailure()) return;
    g_model = LateralModel{};
    g_calls = 0;
    for (auto& e : g_evaluated) e = 0;
    LATERAL_HEAD_MODEL_2D = lateral_model;
    linear_axial_curve(1000.0);
  }
  void TearDown() override {
    LATERAL_HEAD_MODEL_2D = nullptr;
    CLEAR_RUN_TABLES();
  }

  // User curve 1, linear: axial stiffness ka from -100 to 100.
  static void linear_axial_curve(double ka) { curve({{-100.0, -100.0 * ka}, {100.0, 100.0 * ka}}); }
  static void curve(const std::vector<std::pair<double, double>>& points) {
    CurveFamily<MAX_USER_AXIAL_CURVES>& u = AXIAL_LOAD_DISP_CURVES.USER;
    u.COUNT = 1;
    u.POINTS(1) = static_cast<int>(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      u.DISP(static_cast<long>(k) + 1, 1) = points[k].first;
      u.LOAD(static_cast<long>(k) + 1, 1) = points[k].second;
    }
  }
  // User curve 2, linear: 1000 per in from -10 to 10.
  static void linear_curve_2() {
    CurveFamily<MAX_USER_AXIAL_CURVES>& u = AXIAL_LOAD_DISP_CURVES.USER;
    u.COUNT = 2;
    u.POINTS(2) = 2;
    u.DISP(1, 2) = -10.0;
    u.LOAD(1, 2) = -10000.0;
    u.DISP(2, 2) = 10.0;
    u.LOAD(2, 2) = 10000.0;
  }
  static void piles(const std::vector<Pile>& list) {
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.NPILES = static_cast<int>(list.size());
    for (int g = 1; g <= t.NPILES; ++g) {
      const Pile& p = list[static_cast<std::size_t>(g - 1)];
      GROUP_HEAD_COORDS.GROUP_HEAD_X(g) = p.x;
      GROUP_HEAD_COORDS.GROUP_HEAD_Y(g) = p.y;
      t.GROUP_BATTER_ANGLE(g) = p.batter;
      t.GROUP_PILE_COUNT(g) = p.count;
      t.GROUP_AXIAL_FACTOR(g) = 1.0;
      t.GROUP_LS_CURVE(g) = 1;
    }
  }
  // One solution of a load case under (vertical, horizontal, moment).
  int solve(double v, double h, double m) {
    CapVector load, zero;
    load(1) = v;
    load(2) = h;
    load(3) = m;
    CapVector r1, r2;
    PointCoords coords;
    CapFlags flags;
    int stage = -1;
    int status = 0;
    SOLVE_GROUP_2D(0, stage, status, r1, r2, load, zero, zero, coords, flags);
    return status;
  }
  // One solution of load case 1 defined at the point (X 0, Y 10), where the
  // vertical displacement is prescribed and the horizontal load and the moment.
  int solve_at_point(const CapVector& origin_load, const CapVector& point_load, const CapVector& point_disp) {
    LOAD_CASE_TABLE.POINT_CASE_FLAG(1) = 1;
    PointCoords coords;
    coords(2) = 10.0;
    CapFlags flags;
    flags(1) = 0;
    flags(2) = flags(3) = 1;
    CapVector r1, r2;
    int stage = 0, status = 0;
    SOLVE_GROUP_2D(0, stage, status, r1, r2, origin_load, point_load, point_disp, coords, flags);
    return status;
  }
  // The cap displacement and load of the last reported solution.
  static double disp(int k) { return ENVELOPE_MAX.CAP_VALUES(6 + k); }
  static double load(int k) { return ENVELOPE_MAX.CAP_VALUES(k); }

  static std::vector<std::string> lines(int record) {
    UNIT_TABLE.close_all();
    return read_lines(names_file_name(record));
  }
  static bool has(const std::vector<std::string>& l, const std::string& line) {
    for (const std::string& s : l)
      if (s == line) return true;
    return false;
  }
  static std::vector<std::string> outcome() {
    std::vector<std::string> l = lines(kSolutionStatus);
    return l;
  }

  ScratchDir dir_;
};

// Closed form of a rigid cap on piles with axial stiffness ka, lateral
// stiffness kl and rotational stiffness kr at the head, no coupling between
// shear and rotation, and the piles symmetric about the cap centre (heads at
// X = 0, Y = ±s, batters ±β with the sign of Y, m piles each side):
// the head moves in pile axes by a = c v + s_b h - Y c θ, l = -s_b v + c h + Y s_b θ,
// r = θ, so the cap stiffness Σ m Tᵀ diag(ka, kl, kr) T has
//   K11 = 2m (ka c² + kl s_b²), K22 = 2m (ka s_b² + kl c²),
//   K33 = 2m (s² (ka c² + kl s_b²) + kr), K23 = 2m s s_b c (kl - ka),
// K12 = K13 = 0 (the two sides cancel). Then v = V / K11 and (h, θ) solve the
// 2 x 2 system of K22, K23, K33.
struct ClosedForm {
  double v, h, theta;
};
ClosedForm rigid_cap(double ka, double kl, double kr, double s, double beta, double m, double V, double H, double M) {
  const double sb = std::sin(beta), c = std::cos(beta);
  const double k11 = 2 * m * (ka * c * c + kl * sb * sb);
  const double k22 = 2 * m * (ka * sb * sb + kl * c * c);
  const double k33 = 2 * m * (s * s * (ka * c * c + kl * sb * sb) + kr);
  const double k23 = 2 * m * s * sb * c * (kl - ka);
  const double det = k22 * k33 - k23 * k23;
  return {V / k11, (k33 * H - k23 * M) / det, (k22 * M - k23 * H) / det};
}

TEST_F(GroupSolution2D, RigidCapOnIdenticalLinearPilesMatchesTheClosedForm) {
  struct Case {
    const char* what;
    double beta;
    double increment;
  };
  const double ka = 1000.0, kl = 200.0, kr = 5.0e5, s = 30.0, m = 2.0;
  const double V = 5000.0, H = 1000.0, M = 2.0e5;
  const Case cases[] = {
      {"vertical piles, one step", 0.0, 1.0},
      {"vertical piles, steps of 0.3", 0.0, 0.3},
      {"battered piles, one step", std::asin(0.6), 1.0},
      {"battered piles, steps of 0.5", std::asin(0.6), 0.5},
  };
  for (const Case& c : cases) {
    SetUp();
    g_model.kl = kl;
    g_model.kr = kr;
    linear_axial_curve(ka);
    piles({{0.0, s, c.beta, m}, {0.0, -s, -c.beta, m}});
    CASE_CONTROL.LOAD_INCREMENT = c.increment;
    ASSERT_EQ(solve(V, H, M), 0) << c.what;
    const ClosedForm e = rigid_cap(ka, kl, kr, s, c.beta, m, V, H, M);
    EXPECT_NEAR(disp(1), e.v, 1e-9 * std::fabs(e.v)) << c.what;
    EXPECT_NEAR(disp(2), e.h, 1e-9 * std::fabs(e.h)) << c.what;
    EXPECT_NEAR(disp(3), e.theta, 1e-9 * std::fabs(e.theta)) << c.what;
    EXPECT_EQ(load(1), V);
    EXPECT_EQ(load(3), M);
    EXPECT_EQ(SOLUTION_CONTROL.TCUR, 1.0) << c.what;
    EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED") << c.what;
    const std::vector<std::string> results = lines(kResults);
    EXPECT_TRUE(has(results, "     * TABLE L *   COMPUTATION ON PILE CAP")) << c.what;
    EXPECT_EQ(RUN_CONTROL.PASS_KIND, 1) << "the final result pass leaves PASS_KIND at 1";
    EXPECT_EQ(ENVELOPE_CONTROL.ENVELOPE_COUNT, 2);
  }
}

TEST_F(GroupSolution2D, LoadStepsOfThreeTenthsEndExactlyOnTheFullLoad) {
  g_model.kl = 200.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  CASE_CONTROL.LOAD_INCREMENT = 0.3;
  ASSERT_EQ(solve(100.0, 10.0, 0.0), 0);
  const std::vector<std::string> log = lines(kRuntime);
  EXPECT_TRUE(has(log, "     STEP     1, TCUR     0.3000, DTCUR     0.3000"));
  EXPECT_TRUE(has(log, "     STEP     3, TCUR     0.9000, DTCUR     0.3000"));
  EXPECT_TRUE(has(log, "     STEP     4, TCUR     1.0000, DTCUR     0.3000"));
  EXPECT_FALSE(has(log, "     STEP     5, TCUR     1.0000, DTCUR     0.3000"));
}

TEST_F(GroupSolution2D, RetryOfAFailedStepCutsTheOvershootBack) {
  // A hardening lateral spring: the first iteration of the full step
  // (tangent kl) overshoots to l = 6, where the pile does not close, and the
  // step fails. Its retry at the same factor takes half of that increment back
  // (l = 3: reaction 2100 against 600, more out of balance than at l = 0),
  // then half again (l = 1.5: kl + 10 kl * 0.5 = 6 kl = 600), where the load
  // is balanced: the full load converges without a halving of the increment.
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  g_model.hardening = true;
  g_model.fail_beyond = 4.0;
  piles({{0.0, 0.0, 0.0, 1.0}});
  ASSERT_EQ(solve(0.0, 600.0, 0.0), 0);
  EXPECT_NEAR(disp(2), 1.5, 1e-12);
  const std::vector<std::string> log = lines(kRuntime);
  const std::vector<std::string> steps = {"     STEP     1, TCUR     1.0000, DTCUR     1.0000",
                                          "     STEP     1, TCUR     1.0000, DTCUR     1.0000"};
  std::vector<std::string> seen;
  for (const std::string& l : log)
    if (l.rfind("     STEP ", 0) == 0) seen.push_back(l);
  EXPECT_EQ(seen, steps);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("     ** NOTE **  THE STEP IS TRIED AGAIN WITH THE PILES SOLVED TO ", 0) == 0;
  }));
  EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED");
  EXPECT_EQ(SOLUTION_CONTROL.TOLERANCE_FACTOR, 1.0) << "the piles' own tolerances again after the solution";
}

TEST_F(GroupSolution2D, OutcomesWithoutAFullSolution) {
  // A vertical pile whose curve softens at 1 and ends at 2 (the end load
  // 1100 held) under 1200: with one iteration allowed beyond the first, a
  // step converges only when it stays on one segment of the curve.
  const std::vector<std::pair<double, double>> softening = {
      {-10.0, -10000.0}, {0.0, 0.0}, {1.0, 1000.0}, {2.0, 1100.0}};
  struct Case {
    const char* what;
    double increment, minimum;
    double V, H;
    bool hardening;
    double fail_beyond;
    const char* outcome;
    bool table_l;
    const char* warning;
  };
  const Case cases[] = {
      // 0.5 converges, 1.0 fails, 0.75 converges, 1.0 and 0.875 fail, 0.8125
      // converges, 0.875 fails and the next increment (1/32) is below 0.05.
      {"partial", 0.5, 0.05, 1200.0, 0.0, false, 4.0, "    2 SOLUTION AT    81.25 % OF THE TOTAL LOAD", true,
       "     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER,    1  ITERATIONS"},
      {"first step fails", 1.0, 0.6, 1200.0, 0.0, false, 4.0, "    3 NO CONVERGENCE ON PILE CAP", false,
       "     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER,    1  ITERATIONS"},
      // A pile that closes nowhere (a retry would cut a pile that closes
      // at small deflections back to where it does).
      {"a pile does not close", 1.0, 0.6, 0.0, 600.0, true, -1.0, "    6 NO CONVERGENCE ON PILES   ", false,
       "     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER,    1  ITERATIONS"},
  };
  for (const Case& c : cases) {
    SetUp();
    curve(softening);
    GENERAL_OPTIONS.CURVE_END_MODE = 1;
    g_model.kl = 100.0;
    g_model.kr = 1.0e5;
    g_model.hardening = c.hardening;
    g_model.fail_beyond = c.fail_beyond;
    piles({{0.0, 0.0, 0.0, 1.0}});
    CASE_CONTROL.CAP_MAX_ITERATIONS = 1;
    CASE_CONTROL.LOAD_INCREMENT = c.increment;
    CASE_CONTROL.MIN_LOAD_INCREMENT = c.minimum;
    ASSERT_EQ(solve(c.V, c.H, 0.0), 0) << c.what;
    EXPECT_EQ(outcome().back(), c.outcome) << c.what;
    const std::vector<std::string> results = lines(kResults);
    EXPECT_EQ(has(results, "     * TABLE L *   COMPUTATION ON PILE CAP"), c.table_l) << c.what;
    EXPECT_TRUE(has(results, c.warning)) << c.what;
    EXPECT_TRUE(has(lines(kRuntime), c.warning)) << c.what;
  }
  // The partial solution reports the last converged factor.
  SetUp();
  curve(softening);
  GENERAL_OPTIONS.CURVE_END_MODE = 1;
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  CASE_CONTROL.CAP_MAX_ITERATIONS = 1;
  CASE_CONTROL.LOAD_INCREMENT = 0.5;
  CASE_CONTROL.MIN_LOAD_INCREMENT = 0.05;
  ASSERT_EQ(solve(1200.0, 0.0, 0.0), 0);
  EXPECT_EQ(SOLUTION_CONTROL.TCUR, 0.8125);
  EXPECT_EQ(load(1), 975.0);
  EXPECT_NEAR(disp(1), 0.975, 1e-12);
  const std::vector<std::string> results = lines(kResults);
  EXPECT_TRUE(has(results, "     ** WARNING **    TORVA COULD NOT GET SOLUTION FOR 100% OF THE LOAD"));
  EXPECT_TRUE(has(results, "                      RESULTS ARE FOR    81.25% OF THE TOTAL LOAD"));
}

TEST_F(GroupSolution2D, CaseDefinedAtAPointWithAPrescribedDisplacement) {
  // Vertical piles at Y = ±30 (K11 = 2 m ka, K22 = 2 m kl, K33 = 2 m (ka s² + kr),
  // no coupling); at the point (X 0, Y 10) the vertical displacement is
  // prescribed (0.5), the horizontal load and the moment are prescribed 0.
  // A vertical force λ at the point holds the constraint v - 10 θ = 0.5 with
  // v = λ / K11 and θ = -10 λ / K33: λ = 0.5 / (1 / K11 + 100 / K33).
  const double ka = 1000.0, kl = 200.0, kr = 5.0e5, s = 30.0, m = 2.0;
  g_model.kl = kl;
  g_model.kr = kr;
  linear_axial_curve(ka);
  piles({{0.0, s, 0.0, m}, {0.0, -s, 0.0, m}});
  CASE_CONTROL.LOAD_INCREMENT = 0.5;
  CapVector zero, point_disp;
  point_disp(1) = 0.5;
  ASSERT_EQ(solve_at_point(zero, zero, point_disp), 0);
  const double k11 = 2 * m * ka, k33 = 2 * m * (ka * s * s + kr);
  const double lambda = 0.5 / (1.0 / k11 + 100.0 / k33);
  EXPECT_NEAR(disp(1), lambda / k11, 1e-10);
  EXPECT_NEAR(disp(2), 0.0, 1e-12);
  EXPECT_NEAR(disp(3), -10.0 * lambda / k33, 1e-12);
  EXPECT_NEAR(disp(1) - 10.0 * disp(3), 0.5, 1e-10) << "the point moved by the prescribed displacement";
  // The load at the origin is the reaction of the last iteration of the
  // point solution (evaluated before its last, tiny increment).
  EXPECT_NEAR(load(1), lambda, 1e-6 * lambda);
  EXPECT_NEAR(load(3), -10.0 * lambda, 1e-6 * 10.0 * lambda);
  EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED");
  const std::vector<std::string> results = lines(kResults);
  EXPECT_TRUE(has(results, "     * POINT OF DEFINITION DISPLACEMENT/LOADS *"));
  EXPECT_TRUE(has(results, "             VERT. LOAD, LBS    HORI. LOAD, LBS*   MOMENT,LBS-IN*"));
  EXPECT_TRUE(has(results, "                VERTICAL,IN*     HORIZONTAL,IN     ROTATION,RAD "));
}

TEST_F(GroupSolution2D, PartialSolutionOfACaseDefinedAtAPoint) {
  // The piles of the test above, the point (X 0, Y 10) with its vertical
  // displacement prescribed (0.5 at the full load) and a horizontal load of
  // 1000 prescribed there; the piles do not close beyond l = 1, so the full
  // load (l = 1000 / (4 * 200) = 1.25) fails and the results are those of the
  // factor 0.5: the prescribed displacement 0.25 held by the force
  // λ = 0.25 / (1 / K11 + 100 / K33) at the point, and 500 sideways.
  const double ka = 1000.0, kl = 200.0, kr = 5.0e5, s = 30.0, m = 2.0;
  g_model.kl = kl;
  g_model.kr = kr;
  g_model.fail_beyond = 1.0;
  linear_axial_curve(ka);
  piles({{0.0, s, 0.0, m}, {0.0, -s, 0.0, m}});
  CASE_CONTROL.LOAD_INCREMENT = 0.5;
  CASE_CONTROL.MIN_LOAD_INCREMENT = 0.3;
  CapVector origin_load, point_load, point_disp;
  point_disp(1) = 0.5;
  point_load(2) = 1000.0;
  origin_load(2) = 1000.0;  // the caller carries a prescribed point load to the origin
  ASSERT_EQ(solve_at_point(origin_load, point_load, point_disp), 0);
  EXPECT_EQ(outcome().back(), "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD");
  const double k11 = 2 * m * ka, k33 = 2 * m * (ka * s * s + kr);
  const double lambda = 0.25 / (1.0 / k11 + 100.0 / k33);
  EXPECT_NEAR(disp(1) - 10.0 * disp(3), 0.25, 1e-10);
  EXPECT_NEAR(disp(2), 500.0 / (4.0 * kl), 1e-10);
  EXPECT_NEAR(load(1), lambda, 1e-6 * lambda);
  EXPECT_NEAR(load(2), 500.0, 1e-6);
  EXPECT_NEAR(load(3), -10.0 * lambda, 1e-6 * 10.0 * lambda);
}

TEST_F(GroupSolution2D, TableLInKipsAndTheCaseSummary) {
  // A single vertical pile at the origin: v = V / ka, h = H / kl, θ = M / kr.
  GENERAL_OPTIONS.FORCE_UNIT_SWITCH = 1;
  SET_UNIT_LABELS(1, 1);
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  ASSERT_TRUE(UNIT_TABLE.open_write(CASE_SUMMARY_SCRATCH, FILE_NAMES.of_unit(CASE_SUMMARY_SCRATCH)));
  ASSERT_EQ(solve(5000.0, 20.0, 3000.0), 0);
  const std::vector<std::string> results = lines(kResults);
  std::size_t k = 0;
  while (k < results.size() && results[k] != "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") ++k;
  ASSERT_LT(k + 6, results.size());
  EXPECT_EQ(results[k + 2], "             VERT. LOAD,KIPS    HORI. LOAD,KIPS    MOMENT,KIP-IN");
  // Loads in kips (the moment's length unit unchanged), displacements as they are.
  EXPECT_EQ(results[k + 3], "                     5.00000         0.0200000           3.00000 ");
  EXPECT_EQ(results[k + 6], "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
  EXPECT_EQ(results[k + 8], "                VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD");
  EXPECT_EQ(results[k + 9], "                     5.00000           0.20000         0.0300000 ");
  EXPECT_TRUE(has(results, "          NUMBER OF ITERATIONS =   2"));
  const std::vector<std::string> summary = lines(26);
  const std::vector<std::string> expected = {
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "           LOAD X,KIP     LOAD Y,KIP    MOM Z,KIP-IN",
      "               5.00000      0.0200000        3.00000 ",
      "",
      "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *",
      "            DISP X,IN      DISP Y,IN      ROT Z,RAD",
      "               5.00000        0.20000      0.0300000 ",
  };
  // The pile-top summaries of the result tables follow.
  ASSERT_GT(summary.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(summary.begin(), summary.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(summary[expected.size() + 1], "       * PILE TOP DISPLACEMENTS, GLOBAL *");
}

TEST_F(GroupSolution2D, FlexibilityPassRecordsItsPoint) {
  // The pass of freedom 2, point 3: (3, Pt(2), U) and (3, U / Pt(2)).
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  for (int unit : {DOF_RESULTS_SCRATCH, POINT_RESULTS_SCRATCH})
    ASSERT_TRUE(UNIT_TABLE.open_write(unit, FILE_NAMES.of_unit(unit)));
  STIFFNESS_PASS_STATE.ESTIMATION_MODE = 2;
  STIFFNESS_PASS_STATE.NUM_PASSES = 4;
  STIFFNESS_PASS_STATE.PASS_DOF = 2;
  STIFFNESS_PASS_STATE.ESTIMATION_ITER = 3;
  ASSERT_EQ(solve(0.0, 50.0, 0.0), 0);
  EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED");
  const std::vector<std::string> dof = lines(16);
  ASSERT_EQ(dof.size(), 2u);
  EXPECT_EQ(dof[0].substr(0, 12), "         3  ");
  EXPECT_NE(dof[0].find("50.000000"), std::string::npos) << dof[0];
  EXPECT_NE(dof[1].find("1.00000000E-02"), std::string::npos) << "U2 / Pt(2) = 0.5 / 50: " << dof[1];
  EXPECT_EQ(lines(15), std::vector<std::string>{dof[1]});
  EXPECT_FALSE(has(lines(kResults), "     * TABLE L *   COMPUTATION ON PILE CAP")) << "no TABLE L in the pass";
  const std::vector<std::string> status = lines(kStatus);
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status[1], " DOF:  2/  3 STEP:    1 TCUR:    1.0000 ITERATION:    2");
}

TEST_F(GroupSolution2D, ReductionFactorTableBeforeTableL) {
  GENERAL_OPTIONS.CLOSE_SPACING_OPTION = 3;
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, -20.0, 0.0, 1.0}, {0.0, 20.0, 0.0, 1.0}});
  CLOSE_SPACING_FACTORS.P_MULT(1) = 0.8;
  CLOSE_SPACING_FACTORS.P_MULT(2) = 0.65;
  CLOSE_SPACING_FACTORS.Y_MULT(1) = CLOSE_SPACING_FACTORS.Y_MULT(2) = 1.0;
  ASSERT_EQ(solve(100.0, 10.0, 0.0), 0);
  const std::vector<std::string> results = lines(kResults);
  const std::vector<std::string> expected = {
      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS",
      "       USING A PREDEFINED MOVEMENT                                        ",
      "            GROUP NO     P-FACTOR     Y-FACTOR        ",
      "",
      "                1           0.8000       1.0000 ",
      "                2           0.6500       1.0000 ",
  };
  std::size_t k = 0;
  while (k < results.size() && results[k] != expected[0]) ++k;
  ASSERT_LT(k + expected.size(), results.size());
  for (std::size_t j = 0; j < expected.size(); ++j) EXPECT_EQ(results[k + j], expected[j]) << j;
  std::size_t table_l = k;
  while (table_l < results.size() && results[table_l] != "     * TABLE L *   COMPUTATION ON PILE CAP") ++table_l;
  EXPECT_LT(table_l, results.size()) << "TABLE L follows the reduction factors";
}

TEST_F(GroupSolution2D, ResultPassTimeGoesToPrinting) {
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  Vec3 f, u;
  int status = 0;
  RUN_CONTROL.PASS_KIND = 1;
  RUN_TIMERS.TIME_PARALLEL = 0.0;
  SUM_PILE_REACTIONS_2D(f, u, status);
  EXPECT_EQ(RUN_TIMERS.TIME_PARALLEL, 0.0) << "a result pass is printing time";
  RUN_CONTROL.PASS_KIND = 0;
  RUN_TIMERS.TIME_PRINT = 0.0;
  SUM_PILE_REACTIONS_2D(f, u, status);
  EXPECT_EQ(RUN_TIMERS.TIME_PRINT, 0.0) << "an iteration's evaluation is parallel time";
}

TEST_F(GroupSolution2D, BearingWarningsOfTheLastIterationAreCopied) {
  // Two vertical piles at the origin: pile 1 on a curve that ends at (0.5,
  // 500) and holds that load beyond, pile 2 on a linear curve of 1000 per in.
  // Under 1500 the cap settles 1.0 (500 + 1000 * 1.0): pile 1 lies beyond
  // its curve in the last iteration, one block, and the solution stands.
  GENERAL_OPTIONS.CURVE_END_MODE = 1;
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  curve({{-1.0, -1000.0}, {0.0, 0.0}, {0.5, 500.0}});
  piles({{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}});
  linear_curve_2();
  PILE_GROUP_TABLE.GROUP_LS_CURVE(2) = 2;
  ASSERT_EQ(solve(1500.0, 0.0, 0.0), 0);
  EXPECT_NEAR(disp(1), 1.0, 1e-12);
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS, 3);
  EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, 1);
  EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED");
  const std::string block = "     ** WARNING **  MAXIMUM LOAD REACHED IN BEARING    PILE GROUP    1";
  for (int record : {kResults, kRuntime}) {
    const std::vector<std::string> l = lines(record);
    EXPECT_TRUE(has(l, "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!")) << record;
    EXPECT_TRUE(has(l, block + std::string(256 - block.size(), ' '))) << "each line of the block in 256 characters";
  }
  EXPECT_TRUE(has(lines(kResults), "                    AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN"));
}

TEST_F(GroupSolution2D, EveryBearingWarningBlockIsCopiedWithItsThreeLines) {
  // Piles 1 and 2 on a curve that ends at (0.5, 500) and holds that load
  // beyond, pile 3 on a linear curve of 1000 per in. Under 2000 the cap
  // settles 1.0 (2 x 500 + 1000 x 1.0): piles 1 and 2 lie beyond their curve
  // in the last iteration, two blocks of three lines each (a blank line, the
  // heading that names the pile group, the settlement beyond the curve's end).
  GENERAL_OPTIONS.CURVE_END_MODE = 1;
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  curve({{-1.0, -1000.0}, {0.0, 0.0}, {0.5, 500.0}});
  piles({{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}});
  linear_curve_2();
  PILE_GROUP_TABLE.GROUP_LS_CURVE(3) = 2;
  ASSERT_EQ(solve(2000.0, 0.0, 0.0), 0);
  EXPECT_NEAR(disp(1), 1.0, 1e-12);
  EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, 2);
  const std::string heading = "     ** WARNING **  MAXIMUM LOAD REACHED IN BEARING    PILE GROUP";
  for (int record : {kResults, kRuntime}) {
    const std::vector<std::string> l = lines(record);
    std::vector<int> groups;
    for (std::size_t k = 1; k + 1 < l.size(); ++k) {
      if (l[k].rfind(heading, 0) != 0) continue;
      groups.push_back(std::stoi(l[k].substr(heading.size())));
      EXPECT_EQ(l[k - 1].find_first_not_of(' '), std::string::npos) << record << ": a blank line opens the block";
      EXPECT_EQ(l[k + 1].rfind("                    AX. DISP.=  0.1000E+01 >   0.5000E+00", 0), 0u)
          << record << ": " << l[k + 1];
    }
    EXPECT_EQ(groups, (std::vector<int>{1, 2})) << record;
  }
}

TEST_F(GroupSolution2D, OnlyFactorsThatFollowTheCapAreSaidToBeHeldInTheRetry) {
  // A linear lateral pile that does not close beyond l = 9.7 under H = 1000
  // (l = 10 at the full load): the solution enters the retry of a failed
  // step. In 2-D only option 2 computes the factors for closely spaced piles
  // from the cap movement, and only its factors are held at each step of the
  // retry; options 1 and 3 fix them in the echo, option 4 takes them from the
  // predefined movement, option 0 uses none.
  const std::string retry = "     ** NOTE **  THE STEP IS TRIED AGAIN WITH THE PILES SOLVED TO";
  const std::string held =
      "                 (THE FACTORS FOR CLOSELY SPACED PILES ARE HELD AT EACH STEP AT THOSE OF THE LAST CONVERGED "
      "STATE)";
  for (int option = 0; option <= 4; ++option) {
    SetUp();
    GENERAL_OPTIONS.CLOSE_SPACING_OPTION = option;
    CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y = 1.0;
    g_model.kl = 100.0;
    g_model.kr = 1.0e5;
    g_model.fail_beyond = 9.7;
    piles({{0.0, -20.0, 0.0, 1.0}, {0.0, 20.0, 0.0, 1.0}});
    for (int g = 1; g <= 2; ++g) {
      PILE_GROUP_TABLE.GROUP_PROP(g) = 1;
      CLOSE_SPACING_FACTORS.P_MULT(g) = CLOSE_SPACING_FACTORS.Y_MULT(g) = 1.0;
    }
    CASE_CONTROL.LOAD_INCREMENT = 0.3;
    CASE_CONTROL.MIN_LOAD_INCREMENT = 0.02;
    ASSERT_EQ(solve(0.0, 2000.0, 0.0), 0) << option;
    const std::vector<std::string> log = lines(kRuntime);
    const auto starts = [&](const std::string& text) {
      return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; });
    };
    EXPECT_TRUE(starts(retry)) << "option " << option << ": the solution enters the retry";
    EXPECT_EQ(starts(held), option == 2) << "option " << option;
  }
}

TEST_F(GroupSolution2D, SingularTangentIsReported) {
  g_model.kl = 0.0;  // no lateral stiffness: K22 = 0
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  ASSERT_EQ(solve(100.0, 10.0, 0.0), 0);
  EXPECT_EQ(outcome().back(), "    7 SINGULAR STIFFNESS MATRIX ");
  const std::vector<std::string> results = lines(kResults);
  EXPECT_TRUE(has(results, "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO"));
  EXPECT_FALSE(has(results, "     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER,  100  ITERATIONS"))
      << "no convergence warning for a singular tangent";
}

TEST_F(GroupSolution2D, ZeroLoadAndAFirstIncrementAboveOne) {
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  ASSERT_EQ(solve(0.0, 0.0, 0.0), 0);
  EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED");
  EXPECT_TRUE(has(lines(kResults), "          NUMBER OF ITERATIONS =   2"));

  SetUp();
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  CASE_CONTROL.LOAD_INCREMENT = 1.5;  // one step of the full load
  ASSERT_EQ(solve(100.0, 10.0, 0.0), 0);
  EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED");
  EXPECT_NEAR(disp(1), 100.0 / 1000.0, 1e-12);
  EXPECT_NEAR(disp(2), 10.0 / 100.0, 1e-12);
  EXPECT_EQ(load(1), 100.0);
  EXPECT_EQ(SOLUTION_CONTROL.TCUR, 1.0);
  const std::vector<std::string> log = lines(kRuntime);
  EXPECT_TRUE(has(log, "     STEP     1, TCUR     1.0000, DTCUR     1.0000"));
  EXPECT_FALSE(has(log, "     STEP     2, TCUR     1.0000, DTCUR     1.0000"));
}

// The STEP lines of the run-time log.
std::vector<std::string> step_lines(const std::vector<std::string>& log) {
  std::vector<std::string> seen;
  for (const std::string& l : log)
    if (l.rfind("     STEP ", 0) == 0) seen.push_back(l);
  return seen;
}

TEST_F(GroupSolution2D, FailedStepCutDownToTheFullLoadRetriesAboveTheConvergedFactor) {
  // A linear lateral pile (l = 10 TCUR) that does not close beyond l = 9.7,
  // steps of 0.3, minimum increment 0.02. Traced by hand: 0.3, 0.6, 0.9
  // converge; 1.0 (cut down from 1.2, an increment of 0.1) fails, fails
  // again in the retry of a failed step, and is retried at 0.9 + 0.05; 0.95
  // converges; 1.0 fails again, 0.975 fails, and the next increment (0.0125)
  // is below the minimum; the rest of the load has just failed from 0.95,
  // so it is not tried in one step again: results at 95 %.
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  g_model.fail_beyond = 9.7;
  piles({{0.0, 0.0, 0.0, 1.0}});
  CASE_CONTROL.LOAD_INCREMENT = 0.3;
  CASE_CONTROL.MIN_LOAD_INCREMENT = 0.02;
  ASSERT_EQ(solve(0.0, 1000.0, 0.0), 0);
  const std::vector<std::string> expected = {
      "     STEP     1, TCUR     0.3000, DTCUR     0.3000", "     STEP     2, TCUR     0.6000, DTCUR     0.3000",
      "     STEP     3, TCUR     0.9000, DTCUR     0.3000", "     STEP     4, TCUR     1.0000, DTCUR     0.3000",
      "     STEP     4, TCUR     1.0000, DTCUR     0.3000", "     STEP     4, TCUR     0.9500, DTCUR     0.0500",
      "     STEP     5, TCUR     1.0000, DTCUR     0.0500", "     STEP     5, TCUR     0.9750, DTCUR     0.0250"};
  EXPECT_EQ(step_lines(lines(kRuntime)), expected);
  EXPECT_NEAR(SOLUTION_CONTROL.TCUR, 0.95, 1e-12);
  EXPECT_NEAR(disp(2), 9.5, 1e-9);
  EXPECT_NEAR(load(2), 950.0, 1e-9);
  EXPECT_EQ(outcome().back(), "    2 SOLUTION AT    95.00 % OF THE TOTAL LOAD")
      << "a pile that did not close in a later attempt throws no converged factor away";
  const std::vector<std::string> results = lines(kResults);
  EXPECT_TRUE(has(results, "     ** WARNING **    TORVA COULD NOT GET SOLUTION FOR 100% OF THE LOAD"));
  EXPECT_TRUE(has(results, "                      RESULTS ARE FOR    95.00% OF THE TOTAL LOAD"));
  EXPECT_TRUE(has(results, "          NUMBER OF ITERATIONS =   2")) << "the iterations of the converged step";
}

TEST_F(GroupSolution2D, PartialSolutionPrintsTheWarningsOfTheConvergedFactor) {
  // Pile 1 is vertical on a curve that ends at (0.5, 500) (held beyond),
  // laterally linear (100 per in) and not closing beyond l = 7; steps of 0.5
  // with the minimum 0.3, so the full load fails and the results are those
  // of the factor 0.5. The failed attempt's second evaluation lies beyond the
  // curve end and beyond l = 7.
  // - alone, under V = 800 and H = 1000: the factor 0.5 settles 0.4 (l = 5),
  //   within the curve: no bearing warning, though the failed attempt had one;
  // - beside a pile on a linear curve of 1000 per in, under V = 3000 and
  //   H = 2000: the factor 0.5 settles 1.0 (500 + 1000 * 1.0), beyond the
  //   first pile's curve end: its warning, once.
  // Alone, the pile is a foundation at its limit: 800 is beyond the 500 its
  // held curve carries, and the last attempt ends on the singular tangent of
  // that held curve. Beside the linear pile, nothing limits the load.
  struct Case {
    const char* what;
    int piles;
    double V, H;
    double settlement;
    int bearing;
    const char* outcome;
  };
  const Case cases[] = {
      {"within the curve", 1, 800.0, 1000.0, 0.4, 0,
       "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"},
      {"beyond the curve end", 2, 3000.0, 2000.0, 1.0, 1, "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD"}};
  for (const Case& c : cases) {
    SetUp();
    GENERAL_OPTIONS.CURVE_END_MODE = 1;
    curve({{-10.0, -10000.0}, {0.0, 0.0}, {0.5, 500.0}});
    linear_curve_2();
    g_model.kl = 100.0;
    g_model.kr = 1.0e5;
    g_model.fail_beyond = 7.0;
    piles(std::vector<Pile>(static_cast<std::size_t>(c.piles), Pile{0.0, 0.0, 0.0, 1.0}));
    PILE_GROUP_TABLE.GROUP_LS_CURVE(2) = 2;
    CASE_CONTROL.LOAD_INCREMENT = 0.5;
    CASE_CONTROL.MIN_LOAD_INCREMENT = 0.3;
    ASSERT_EQ(solve(c.V, c.H, 0.0), 0) << c.what;
    EXPECT_EQ(outcome().back(), c.outcome) << c.what;
    EXPECT_NEAR(disp(1), c.settlement, 1e-12) << c.what;
    EXPECT_NEAR(disp(2), 5.0, 1e-9) << c.what;
    EXPECT_EQ(SOLUTION_CONTROL.BEARING_FAILURES, c.bearing) << c.what;
    for (int record : {kResults, kRuntime})
      EXPECT_EQ(has(lines(record), "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!"), c.bearing > 0)
          << c.what << ", file " << record;
  }
}

TEST(GroupStatus, FixedPrecedenceWhateverTheOrder) {
  // Codes raised in either order end on the strongest: 1, then 2, 3, 4.
  struct Case {
    int first, second, expected;
  };
  const Case cases[] = {{4, 1, 1}, {1, 4, 1}, {4, 3, 3}, {3, 4, 3}, {4, 2, 2},
                        {2, 3, 2}, {2, 1, 1}, {0, 4, 4}, {4, 0, 4}, {1, 2, 1}};
  for (const Case& c : cases) {
    SolutionControl sc;
    sc.raise_group_status(c.first);
    sc.raise_group_status(c.second);
    EXPECT_EQ(sc.GROUP_STATUS, c.expected) << c.first << " then " << c.second;
  }
  // Many threads raising 4 and one raising 1.
  SolutionControl sc;
#pragma omp parallel for num_threads(8)
  for (int i = 0; i < 4000; ++i) sc.raise_group_status(i == 2917 ? 1 : 4);
  EXPECT_EQ(sc.GROUP_STATUS, 1);
}

TEST_F(GroupSolution2D, AxialNonConvergenceIsAWarningOfASolutionThatStands) {
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}});
  g_model.group_status_of_group[2] = 4;
  ASSERT_EQ(solve(300.0, 30.0, 0.0), 0);
  EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED");
  EXPECT_NEAR(disp(1), 0.1, 1e-12);
  const std::string warning = "     ** WARNING **  THE AXIAL LOAD TRANSFER OF SOME PILES DID NOT CONVERGE";
  EXPECT_TRUE(has(lines(kResults), warning));
  EXPECT_TRUE(has(lines(kRuntime), warning));

  // Next to a pile that does not close, the status is 1 and the step fails.
  SetUp();
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}});
  g_model.group_status_of_group[1] = 1;
  g_model.group_status_of_group[3] = 4;
  CASE_CONTROL.THREAD_LIMIT = 3;
  ASSERT_EQ(solve(300.0, 30.0, 0.0), 0);
  EXPECT_EQ(outcome().back(), "    6 NO CONVERGENCE ON PILES   ");
}

TEST_F(GroupSolution2D, ALastStepThatCannotBeReachedIsNotPrintedAsTheWholeLoad) {
  // A linear pile (l = 10 TCUR) that does not close beyond l = 9.99995, with
  // a minimum increment of 1.0E-7: the steps converge up to a factor within
  // 5.0E-6 of 1 and every attempt at 1 fails. The factor reached, some
  // 99.9995 %, would round to 100.00 in the outcome line.
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  g_model.fail_beyond = 9.99995;
  piles({{0.0, 0.0, 0.0, 1.0}});
  CASE_CONTROL.LOAD_INCREMENT = 0.25;
  CASE_CONTROL.MIN_LOAD_INCREMENT = 1.0e-7;
  ASSERT_EQ(solve(0.0, 1000.0, 0.0), 0);
  EXPECT_GT(SOLUTION_CONTROL.TCUR, 0.99999);
  EXPECT_LT(SOLUTION_CONTROL.TCUR, 0.999995);
  EXPECT_EQ(outcome().back(), "    2 SOLUTION AT    99.99 % OF THE TOTAL LOAD");
  EXPECT_TRUE(has(lines(kResults), "                      RESULTS ARE FOR    99.99% OF THE TOTAL LOAD"));
}

TEST_F(GroupSolution2D, SteppingThatCouldRunForeverIsCapped) {
  // No minimum increment and a pile that never closes: the halving stops
  // after 60 halvings and says so.
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  g_model.fail_beyond = -1.0;
  piles({{0.0, 0.0, 0.0, 1.0}});
  CASE_CONTROL.MIN_LOAD_INCREMENT = 0.0;
  ASSERT_EQ(solve(0.0, 10.0, 0.0), 0);
  EXPECT_EQ(g_calls, 62) << "one evaluation per attempt: the first one at the whole load, its retry at the same "
                            "factor and 60 halvings (the whole load has failed from the unloaded cap already)";
  EXPECT_EQ(outcome().back(), "    6 NO CONVERGENCE ON PILES   ");
  EXPECT_TRUE(has(lines(kRuntime), "     ** NOTE **  THE LOAD INCREMENT WAS HALVED 60 TIMES: THE STEPPING ENDS"));

  // A first increment of 0 would never advance: no load step is made.
  SetUp();
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}});
  CASE_CONTROL.LOAD_INCREMENT = 0.0;
  ASSERT_EQ(solve(0.0, 10.0, 0.0), 0);
  EXPECT_TRUE(
      has(lines(kResults), "     ** WARNING **  THE FIRST LOAD INCREMENT IS NOT POSITIVE: NO LOAD STEP IS MADE"));
  EXPECT_EQ(outcome().back(), "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD");
}

// A pile whose head force is not a number fails the step as a pile that did
// not close: the stepping goes on below that load, and no NaN reaches the
// cap displacement or a report.
TEST_F(GroupSolution2D, PileForceThatIsNotANumberFailsTheStep) {
  const std::string warning =
      "     ** WARNING **  THE SOLUTION OF A PILE GAVE A VALUE THAT IS NOT A NUMBER          PILE GROUP    1";
  struct Case {
    const char* what;
    double nan_beyond;
    const char* outcome;
  };
  // 600 on a spring of 100: l = 6 at the full load. Beyond l = 4 the steps
  // fail: 0.5 converges, 1.0 and 0.75 fail, 0.625 converges, 0.75 and 0.6875
  // fail, and the next increment is below the minimum.
  const Case cases[] = {
      {"beyond a deflection", 4.0, "    2 SOLUTION AT    62.50 % OF THE TOTAL LOAD"},
      {"at every deflection", -1.0, "    6 NO CONVERGENCE ON PILES   "},
  };
  for (const Case& c : cases) {
    SetUp();
    g_model.kl = 100.0;
    g_model.kr = 1.0e5;
    g_model.nan_beyond = c.nan_beyond;
    piles({{0.0, 0.0, 0.0, 1.0}});
    CASE_CONTROL.LOAD_INCREMENT = 0.5;
    CASE_CONTROL.MIN_LOAD_INCREMENT = 0.05;
    ASSERT_EQ(solve(0.0, 600.0, 0.0), 0) << c.what;
    EXPECT_EQ(outcome().back(), c.outcome) << c.what;
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(std::isfinite(disp(k))) << c.what;
    for (int unit : {kResults, kRuntime}) {
      const std::vector<std::string> text = lines(unit);
      EXPECT_TRUE(has(text, warning)) << c.what;
      for (const std::string& line : text) EXPECT_EQ(line.find("NaN"), std::string::npos) << c.what << ": " << line;
    }
  }
}

TEST_F(GroupSolution2D, StopRequestBetweenIterationsEndsWithStatusFour) {
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  g_model.write_stop_at_call = 1;  // during the first evaluation of iteration 1
  piles({{0.0, 0.0, 0.0, 1.0}});
  EXPECT_EQ(solve(100.0, 10.0, 0.0), STATUS_STOPPED_BY_USER);
  EXPECT_EQ(g_calls, 7) << "iteration 1 ran whole, iteration 2 stopped before its evaluations";
  const std::vector<std::string> status = lines(kStatus);
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status[0], "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 1 proc.)");
  EXPECT_EQ(status[1], " STEP:    1 TCUR:    1.0000 ITERATION:    2");
  EXPECT_EQ(read_file(names_file_name(kSolutionStatus)), "") << "no outcome line";
}

TEST_F(GroupSolution2D, PassiveResistanceOfAnEmbeddedCap) {
  // Every pile reports the ground 20 in above its head and a cap-level
  // reaction of 100; the cap is 12 in thick: D = 12, pb = 8 * 100 / 20 = 40,
  // Fp = 140 * 0.5 * 12 = 840, Mp = (6 * 40 + 60 * 0.5 * 4) * 12 = 4320 (the
  // last head at X = 0), position -(40 * 12 + 60 * 4) * 6 / 840 = -36/7.
  GENERAL_OPTIONS.CAP_OPTION = 1;
  PILE_CAP_DATA.CAP_THICKNESS = 12.0;
  PILE_CAP_DATA.CAP_WIDTH = 48.0;
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  piles({{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}});
  for (int g = 1; g <= 2; ++g) {
    PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(g) = -20.0;
    PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(g) = 100.0;
  }
  ASSERT_EQ(solve(0.0, 2840.0, 0.0), 0);
  // The piles carry H - Fp = 2000 and the moment Mp.
  EXPECT_NEAR(disp(2), 2000.0 / 200.0, 1e-9);
  EXPECT_NEAR(disp(3), 4320.0 / 2.0e5, 1e-12);
  EXPECT_EQ(SOLUTION_CONTROL.CAP_GROUND_MEAN, -20.0);
  EXPECT_EQ(SOLUTION_CONTROL.CAP_PRESSURE_MEAN, 100.0);
  const std::vector<std::string> results = lines(kResults);
  EXPECT_TRUE(has(results, "     * PASSIVE RESISTANCE IN PILE CAP *"));
  EXPECT_TRUE(has(results, "              HORI. LOAD,LBS      POSITION, FT      EQ. DIAM, FT"));
  const std::vector<std::string> plot = lines(kResultsPlot);
  bool found = false;
  for (std::size_t k = 0; k + 1 < plot.size(); ++k)
    if (plot[k] == "* PASSIVE RESISTANCE IN PILE CAP *") {
      found = true;
      EXPECT_NE(plot[k + 1].find("840.0"), std::string::npos) << plot[k + 1];
      EXPECT_NE(plot[k + 1].find("-5.142857"), std::string::npos) << plot[k + 1];
    }
  EXPECT_TRUE(found);
}

// The passive force printed for the reported state (results for plotting).
double printed_passive_force(const std::vector<std::string>& plot) {
  for (std::size_t k = 0; k + 1 < plot.size(); ++k)
    if (plot[k] == "* PASSIVE RESISTANCE IN PILE CAP *") {
      const std::vector<double> v = torva_test::numbers_in(plot[k + 1]);
      if (!v.empty()) return v[0];
    }
  ADD_FAILURE() << "no passive resistance table";
  return std::nan("");
}

TEST_F(GroupSolution2D, TheConvergedStateOfAnEmbeddedCapIsCheckedForBalanceNearNoMovement) {
  // The passive force of the cap of the test above, 840 at its full value
  // in the sense of the horizontal movement (from U2 = 0 on, in the positive
  // sense), on two piles of 1000 per in axially under V = 20000: a
  // settlement of 10 in, beside which a horizontal movement of the
  // tangent's step, 1.0E-5 in, is within the cap tolerance. The converged
  // state is checked where the force may have changed its sense within the
  // last increment, and is taken when the piles and the passive force at U
  // itself balance the load to 1.0E-6 of it (0.02):
  // - piles of 100 per in laterally under H = 840.001: the cap ends within
  //   the step of no movement, where the full force and the piles carry H
  //   to 0.001; the check holds the step, which converges without a retry;
  // - piles of 1.0E9 per in laterally (and 1.0E15 in rotation) under V
  //   alone: the full force swings the cap across no movement by less than
  //   the cap tolerance, and the iteration converges in displacement on a
  //   state with 840 out of balance; the check fails the step, and the retry,
  //   in which the force builds up with the movement, finds the cap in
  //   balance.
  struct Case {
    const char* what;
    double kl, kr, H;
    bool retried;
  };
  const Case cases[] = {{"balanced within the step of no movement", 100.0, 1.0e5, 840.001, false},
                        {"a vertical load alone", 1.0e9, 1.0e15, 0.0, true}};
  const std::string retry = "     ** NOTE **  THE STEP IS TRIED AGAIN WITH THE PILES SOLVED TO";
  for (const Case& c : cases) {
    SetUp();
    GENERAL_OPTIONS.CAP_OPTION = 1;
    PILE_CAP_DATA.CAP_THICKNESS = 12.0;
    PILE_CAP_DATA.CAP_WIDTH = 48.0;
    g_model.kl = c.kl;
    g_model.kr = c.kr;
    piles({{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 1.0}});
    for (int g = 1; g <= 2; ++g) {
      PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(g) = -20.0;
      PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(g) = 100.0;
    }
    ASSERT_EQ(solve(20000.0, c.H, 0.0), 0) << c.what;
    EXPECT_EQ(outcome().back(), "    1 ANALYSIS COMPLETED") << c.what;
    EXPECT_NEAR(disp(1), 10.0, 1e-9) << c.what;
    const double passive = printed_passive_force(lines(kResultsPlot));
    EXPECT_NEAR(2.0 * c.kl * disp(2) + passive, c.H, 1.0e-6 * 20000.0) << c.what << ": the horizontal forces balance";
    const std::vector<std::string> log = lines(kRuntime);
    const bool retried =
        std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(retry, 0) == 0; });
    EXPECT_EQ(retried, c.retried) << c.what;
  }
}

TEST_F(GroupSolution2D, SameNumbersAndReportsOnOneAndOnManyThreads) {
  // Forty pile groups of different positions and batters.
  std::vector<Pile> list;
  for (int g = 0; g < 40; ++g) list.push_back({0.5 * (g % 3), -60.0 + 3.0 * g, 0.02 * ((g % 7) - 3), 1.0 + (g % 2)});
  struct Run {
    double u[3];
    std::string results, runtime, status;
  };
  auto run = [&](int threads) {
    SetUp();
    g_model.kl = 150.0;
    g_model.kr = 2.0e5;
    g_model.hardening = true;
    piles(list);
    CASE_CONTROL.THREAD_LIMIT = threads;
    CASE_CONTROL.LOAD_INCREMENT = 0.5;
    EXPECT_EQ(solve(50000.0, 30000.0, 4.0e5), 0);
    UNIT_TABLE.close_all();
    Run r{{disp(1), disp(2), disp(3)},
          read_file(names_file_name(kResults)),
          read_file(names_file_name(kRuntime)),
          read_file(names_file_name(kSolutionStatus))};
    return r;
  };
  const Run one = run(1);
  for (int threads : {0, 3, 8}) {
    const Run many = run(threads);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(many.u[k], one.u[k]) << threads << " threads, component " << k + 1;
    EXPECT_EQ(many.results, one.results) << threads;
    EXPECT_EQ(many.runtime, one.runtime) << threads;
    EXPECT_EQ(many.status, one.status) << threads;
  }
}

TEST_F(GroupSolution2D, FirstFailingPileInPileOrderGivesTheStatus) {
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  g_model.status_of_group[2] = 13;
  g_model.status_of_group[5] = 3;
  std::vector<Pile> list(7, Pile{0.0, 0.0, 0.0, 1.0});
  piles(list);
  for (int threads : {1, 4, 7}) {
    CASE_CONTROL.THREAD_LIMIT = threads;
    for (auto& e : g_evaluated) e = 0;
    Vec3 f, u;
    u(2) = 0.1;
    int status = 0;
    SUM_PILE_REACTIONS_2D(f, u, status);
    EXPECT_EQ(status, 13) << threads;
    for (int g = 1; g <= 7; ++g) EXPECT_EQ(g_evaluated[g], 1) << "every pile group is evaluated, " << g;
  }
}

// A series of evaluations in one loop gives what the evaluations one after
// the other give: the same sums, bit for bit, and the piles' text evaluation
// by evaluation, each in pile order; a failing evaluation ends the series
// there, with the text of the evaluations up to it only.
TEST_F(GroupSolution2D, ASeriesOfEvaluationsIsTheEvaluationsOneAfterTheOther) {
  g_model.kl = 100.0;
  g_model.kr = 1.0e5;
  g_model.hardening = true;
  g_model.write_calls = true;
  piles({{0, -5, 0, 1}, {0, 5, 0.1, 1}, {0, 0, 0, 2}, {0, 10, -0.2, 1}, {0, -10, 0, 1}});
  CASE_CONTROL.THREAD_LIMIT = 4;
  Vec3 disps[6];
  for (int e = 0; e < 6; ++e) {
    disps[e](1) = 0.01 * e;
    disps[e](2) = 0.25 * (e + 1);
    disps[e](3) = -0.001 * e;
  }
  for (double status_beyond : {1e30, 0.9}) {
    g_model.status_beyond = status_beyond;
    g_model.status_group = 4;
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "one-by-one.txt"));
    Vec3 one[6];
    int one_status = 0, made = 0;
    while (made < 6 && one_status == 0) {
      SUM_PILE_REACTIONS_2D(one[made], disps[made], one_status);
      ++made;
    }
    UNIT_TABLE.close(RESULTS_FILE);
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "series.txt"));
    Vec3 series[6];
    int series_status = 0;
    EXPECT_EQ(SUM_PILE_REACTIONS_SERIES_2D(disps, series, 6, series_status), made);
    UNIT_TABLE.close(RESULTS_FILE);
    EXPECT_EQ(series_status, one_status);
    EXPECT_EQ(made, status_beyond < 1.0 ? 4 : 6);  // 0.25 (e + 1) passes 0.9 at the fourth
    for (int e = 0; e < made; ++e)
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(series[e](k), one[e](k)) << e << " " << k;
    const std::string text = read_file("one-by-one.txt");
    EXPECT_EQ(read_file("series.txt"), text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5 * made);
  }
}

TEST(ThreadCountRule, TeamSizes) {
  struct Case {
    int limit, processors, items, mode, expected;
  };
  const Case cases[] = {
      {0, 1, 100, 0, 1},  {0, 2, 100, 0, 1}, {0, 3, 100, 0, 2},
      {0, 4, 100, 0, 2},  {0, 8, 100, 0, 6}, {12, 8, 100, 0, 8},  // more than the processors asked for
      {3, 16, 100, 0, 3}, {0, 8, 2, 0, 2},                        // no more than the pile groups
      {0, 8, 100, 1, 2},                                          // mode 1: two at most
      {-2, 8, 100, 0, 1},                                         // a negative count asked for: one thread
  };
  for (const Case& c : cases)
    EXPECT_EQ(thread_count_rule(c.limit, c.processors, c.items, c.mode), c.expected)
        << c.limit << " " << c.processors << " " << c.items << " " << c.mode;
  int used = 5, used_max = 7;
  SET_THREAD_COUNT_2D(1, used, used_max, 10, 0);
  EXPECT_EQ(used, 5) << "never lowered";
  EXPECT_EQ(used_max, 7);
}

// A loop over pile groups takes the team of the rule with the case's count
// and the machine's processors, whatever the length of its piles: ten piles
// of 99 increments (1000 nodes) and fifty of 9 increments alike, 0 asked for
// or a count; and the team raises THREADS_USED and THREADS_USED_MAX.
TEST(ThreadCountRule, PileLoopTeamIsTheRuleAlone) {
  clear_pile_tables();
  clear_case_control();
  const int procs = omp_get_num_procs();
  struct Case {
    int limit, increments, items;
  };
  const Case cases[] = {{0, 99, 9}, {0, 99, 10}, {0, 9, 50}, {0, 99, 1}, {8, 99, 10}, {3, 9, 50}, {12, 99, 2}};
  for (const Case& c : cases) {
    RUN_CONTROL.clear();
    PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = c.increments;
    for (int g = 1; g <= c.items; ++g) PILE_GROUP_TABLE.GROUP_PROP(g) = 1;
    CASE_CONTROL.THREAD_LIMIT = c.limit;
    const int expected = thread_count_rule(c.limit, procs, c.items, 0);
    EXPECT_EQ(pile_loop_team(false, c.items), expected) << c.limit << " " << c.increments << " " << c.items;
    EXPECT_EQ(pile_loop_team(true, c.items), expected) << c.limit << " " << c.increments << " " << c.items;
    EXPECT_EQ(RUN_CONTROL.THREADS_USED, expected);
    EXPECT_EQ(RUN_CONTROL.THREADS_USED_MAX, expected);
  }
  clear_pile_tables();
  clear_case_control();
  RUN_CONTROL.clear();
}

}  // namespace
}  // namespace torva
