// The 3-D group solution of an embedded cap whose passive resistance acts as
// an equivalent lateral load, on four vertical piles whose lateral head
// response is a test model of linear springs and whose axial and torsional
// responses come from linear user curves: the check of a converged state
// where the passive force may have changed its sense within the last
// increment, against the balance of the cap worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/unit_table.h"
#include "group/group_solution.h"
#include "group/group_solution_setup.h"
#include "group/pile_transforms.h"
#include "lateral/pile_nodes.h"
#include "model/case_control.h"
#include "model/curve_tables.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/result_records.h"
#include "model/soil_tables.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "model/unit_labels.h"
#include "run/driver.h"
#include "soil/py_state.h"
#include "support/test_support.h"

namespace torva {
namespace {

using torva_test::names_file_name;
using torva_test::read_lines;
using torva_test::ScratchDir;

constexpr int kResultsPlot = 12, kRuntime = 10, kSolutionStatus = 11;

// The lateral and the rotational head springs of every test pile, both planes.
double g_lateral = 0.0, g_rotational = 0.0;

void lateral_springs(int, double dy, double ry, double dz, double rz, double, double, double& vy, double& vz,
                     double& my, double& mz, int&) {
  vy = g_lateral * dy;
  vz = g_lateral * dz;
  my = g_rotational * ry;
  mz = g_rotational * rz;
}

// A user curve of two points, (-100, -100 k) and (100, 100 k).
void linear_curve(CurveFamily<MAX_USER_AXIAL_CURVES>& family, double k) {
  family.COUNT = 1;
  family.POINTS(1) = 2;
  family.DISP(1, 1) = -100.0;
  family.LOAD(1, 1) = -100.0 * k;
  family.DISP(2, 1) = 100.0;
  family.LOAD(2, 1) = 100.0 * k;
}

class GroupSolution3D : public ::testing::Test {
 protected:
  void SetUp() override {
    group_test::start_group_solution(3);
    if (HasFatalFailure()) return;
    PILE_PROPERTY_SETS.NUM_INCREMENTS(1) = 10;
    PILE_PROPERTY_SETS.PILE_LENGTH(1) = 100.0;
    SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = 1;
    SOIL_LAYER_TABLE.LAYER_TOP(1) = 0.0;
    SOIL_LAYER_TABLE.LAYER_BOTTOM(1) = 1000.0;
    linear_curve(AXIAL_LOAD_DISP_CURVES.USER, 1000.0);
    linear_curve(TORQUE_ROTATION_CURVES.USER, 1.0e6);
    LATERAL_HEAD_MODEL_3D = lateral_springs;
  }
  void TearDown() override {
    LATERAL_HEAD_MODEL_3D = nullptr;
    CLEAR_RUN_TABLES();
  }

  // Four vertical piles with their heads at X = x, (Y, Z) = (+-30, +-30).
  static void four_piles(double x) {
    PileGroupTable& t = PILE_GROUP_TABLE;
    t.NPILES = 4;
    const double corners[4][2] = {{30.0, 30.0}, {-30.0, 30.0}, {30.0, -30.0}, {-30.0, -30.0}};
    for (int g = 1; g <= 4; ++g) {
      t.GROUP_X(g) = x;
      GROUP_HEAD_COORDS.GROUP_HEAD_X(g) = x;
      t.GROUP_Y(g) = corners[g - 1][0];
      GROUP_HEAD_COORDS.GROUP_HEAD_Y(g) = corners[g - 1][0];
      t.GROUP_Z(g) = corners[g - 1][1];
      t.GROUP_BETA(g) = M_PI / 2;
      t.GROUP_PROP(g) = 1;
      t.GROUP_LS_CURVE(g) = 1;
      t.GROUP_TR_CURVE(g) = 1;
      t.GROUP_PILE_COUNT(g) = 1.0;
      t.GROUP_AXIAL_FACTOR(g) = 1.0;
    }
  }
  static int solve(double v, double hy) {
    CapVector load, zero;
    load(1) = v;
    load(2) = hy;
    CapVector r1, r2;
    PointCoords coords;
    CapFlags flags;
    int stage = 0, status = 0;
    SOLVE_GROUP_3D(0, stage, status, r1, r2, load, zero, zero, coords, flags);
    return status;
  }
  static std::vector<std::string> lines(int record) {
    UNIT_TABLE.close_all();
    return read_lines(names_file_name(record));
  }
  static double disp(int k) { return ENVELOPE_MAX.CAP_VALUES(6 + k); }

  ScratchDir dir_;
};

TEST_F(GroupSolution3D, TheConvergedStateOfAnEmbeddedCapIsCheckedForBalanceNearNoMovement) {
  // Every pile reports the ground 20 in above its head and a cap-level
  // reaction of 100, the cap is 12 in thick: the passive force is
  // 140 x 0.5 x 12 = 840 against any horizontal movement of the cap, none
  // without one, and its moment about Z turns the cap by no more than
  // 1.0E-12 on piles whose heads resist rotation with 1.0E15 per radian.
  // Under V = 20000 on four piles of 1000 per in the cap settles 5 in,
  // beside which a horizontal movement of the tangent's step, 1.0E-5 in, is
  // within the cap tolerance. The converged
  // state is checked where the force may have changed its sense within the
  // last increment, and is taken when the piles and the passive force at U
  // balance the load to 1.0E-6 of it (0.02):
  // - piles of 100 per in laterally under H = 840.002 along Y: the cap ends
  //   within the step of no movement, where the full force and the piles
  //   carry H to the share; the check holds the step, which converges
  //   without a retry;
  // - piles of 1.0E9 per in under H = 0.001: the full force swings the cap
  //   across no movement by less than the cap tolerance, and the iteration
  //   converges in displacement on a state with 840 out of balance; the check
  //   fails the step, and the retry, in which the force builds up with the
  //   movement, finds the cap in balance.
  struct Case {
    const char* what;
    double kl, H;
    bool retried;
  };
  const Case cases[] = {{"balanced within the step of no movement", 100.0, 840.002, false},
                        {"a horizontal load far below the passive force", 1.0e9, 0.001, true}};
  const std::string retry = "     ** NOTE **  THE STEP IS TRIED AGAIN WITH THE PILES SOLVED TO";
  for (const Case& c : cases) {
    SetUp();
    GENERAL_OPTIONS.CAP_OPTION = 1;
    PILE_CAP_DATA.CAP_THICKNESS = 12.0;
    PILE_CAP_DATA.CAP_WIDTH = 48.0;
    g_lateral = c.kl;
    g_rotational = 1.0e15;
    four_piles(0.0);
    for (int g = 1; g <= 4; ++g) {
      PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(g) = -20.0;
      PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(g) = 100.0;
    }
    ASSERT_EQ(solve(20000.0, c.H), 0) << c.what;
    EXPECT_EQ(lines(kSolutionStatus).back(), "    1 ANALYSIS COMPLETED") << c.what;
    EXPECT_NEAR(disp(1), 5.0, 1e-9) << c.what;
    // The passive force along Y is printed as its size; it acts against the
    // movement.
    const std::vector<std::string> plot = lines(kResultsPlot);
    double passive = std::nan("");
    for (std::size_t k = 0; k + 1 < plot.size(); ++k)
      if (plot[k] == "* PASSIVE RESISTANCE IN PILE CAP *") passive = torva_test::numbers_in(plot[k + 1]).at(0);
    ASSERT_FALSE(std::isnan(passive)) << c.what;
    EXPECT_NEAR(4.0 * c.kl * disp(2) + std::copysign(passive, disp(2)), c.H, 1.0e-6 * 20000.0)
        << c.what << ": the forces along Y balance";
    const std::vector<std::string> log = lines(kRuntime);
    const bool retried =
        std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(retry, 0) == 0; });
    EXPECT_EQ(retried, c.retried) << c.what;
  }
}

}  // namespace
}  // namespace torva
