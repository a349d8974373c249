// The head tangent of one pile on nonlinear soil, whose 13 evaluations share
// the pile's nodes, the start of its lateral solutions and every axial or
// lateral solution a step leaves unchanged: the same tangent, bit for bit, as
// the central differences of 13 evaluations made one by one with nothing
// shared, for a vertical pile and a battered, rotated one, with the axial
// force constant along the pile and from the load transfer; and a pile that
// does not close, or reaches below the deepest layer, writes its text at
// every evaluation, as before.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../axial/axial_test_setup.h"
#include "../lateral/llp_test_pile.h"
#include "axial/curve_build.h"
#include "axial/curve_tables_build.h"
#include "axial/load_transfer_table.h"
#include "core/pile_messages.h"
#include "group/cap_stiffness.h"
#include "group/pile_reactions.h"
#include "group/pile_transforms.h"
#include "torva/run_status.h"

namespace torva {
namespace {

using axial_test::uniform;

// A 1200-mm-like drilled shaft (48 in, 50 ft, 40 increments) in stiff clay
// without free water over sand, on the load-settlement curve generated for it.
class HeadTangent : public llp_test::LlpTest {
 protected:
  void SetUp() override {
    LlpTest::SetUp();
    axial_test::build_soil({uniform(3, 0, 240, {0, 0.04, 10, 0, 0, 0, 0.007, 0, 0, 0}),
                            uniform(4, 240, 2000, {0, 0.04, 0, 34, 90, 0, 0, 0, 0, 0})});
    axial_test::Pile pile;
    pile.length = 600.0;
    pile.increments = 40;
    pile.diameter = 48.0;
    pile.area = 1810.0;
    pile.modulus = 4.0e6;
    axial_test::build_pile(pile);
    PileSectionTable& s = PILE_SECTION_TABLE;
    for (SectionEnd* e : {&s.TOP(1, 1), &s.BOTTOM(1, 1)}) e->EIZ = e->EIY = 1.0e12;
    s.FROM(1, 2) = 1.2 * pile.length;  // the sentinel below the tip keeps the rigidity
    s.TOP(1, 2).EIZ = s.TOP(1, 2).EIY = 1.0e12;
    PileGroupTable& g = PILE_GROUP_TABLE;
    g.GROUP_PILE_COUNT(1) = 1.0;
    CLOSE_SPACING_FACTORS.P_MULT.fill(1.0);
    CLOSE_SPACING_FACTORS.Y_MULT.fill(1.0);
    llp_test::set_head(1, 2);
    CASE_CONTROL.PILE_TOLERANCE = 1.0e-8;
    SOLUTION_CONTROL.TOLERANCE_FACTOR = 1.0;
    LOAD_TRANSFER_TABLE.clear_origin(1);
    int status = 0;
    build_generated_ls_curve(1, 1, BUILD_LS_CURVE, status);
    ASSERT_EQ(status, 0);
    AXIAL_LOAD_DISP_CURVES.GENERATED.COUNT = 1;
    g.GROUP_LS_CURVE(1) = -1;
    g.GROUP_AXIAL_FACTOR(1) = 1.0;
  }
  void TearDown() override {
    SOLUTION_CONTROL.clear();
    RUN_CONTROL.clear();
  }
  static void orient(double alpha, double beta, double theta) {
    PileGroupTable& g = PILE_GROUP_TABLE;
    g.GROUP_ALPHA(1) = alpha;
    g.GROUP_BETA(1) = beta;
    g.GROUP_THETA(1) = theta;
  }
};

// The tangent as PILE_TANGENT_STIFFNESS forms it, from its 13 evaluations in
// its order, each made alone.
Mat6 tangent_one_by_one(const Vec6& d_h, int& status) {
  const double step[7] = {0.0,
                          cap_translation_step(),
                          cap_translation_step(),
                          cap_translation_step(),
                          cap_rotation_step(),
                          cap_rotation_step(),
                          cap_rotation_step()};
  Vec6 d = d_h, f, plus[7], minus[7];
  PILE_HEAD_FORCES_3D(1, f, d, status);
  for (int sign : {1, -1}) {
    for (int j = 1; j <= 6; ++j) {
      d(j) = d_h(j) + sign * step[j];
      PILE_HEAD_FORCES_3D(1, sign > 0 ? plus[j] : minus[j], d, status);
      d(j) = d_h(j);
    }
  }
  Mat6 k;
  for (int j = 1; j <= 6; ++j)
    for (int r = 1; r <= 6; ++r) k(r, j) = ((plus[j](r) - minus[j](r)) / step[j]) * 0.5;
  return k;
}

// Head displacements in cap axes: every freedom moving, and a cap that only
// settles, slides along Y and turns about Z (the others exactly 0).
Vec6 head_displacement(bool all_moving) {
  const double moving[6] = {0.05, 0.3, -0.2, 0.002, -0.003, 0.001};
  const double plane[6] = {0.05, 0.3, 0.0, 0.0, 0.0, 0.001};
  Vec6 d;
  for (int k = 1; k <= 6; ++k) d(k) = (all_moving ? moving : plane)[k - 1];
  return d;
}

TEST_F(HeadTangent, SharedSolutionsGiveTheTangentOfEvaluationsMadeOneByOne) {
  struct Case {
    const char* pile;
    double alpha, beta, theta;
  };
  const Case piles[] = {{"vertical", 0.0, HALF_PI, 0.0}, {"battered and rotated", 0.3, HALF_PI - 0.2, 0.4}};
  for (const Case& c : piles) {
    for (int variation : {0, 1}) {
      for (bool all_moving : {true, false}) {
        SCOPED_TRACE(std::string(c.pile) + (variation ? ", axial force by load transfer" : ", constant axial force") +
                     (all_moving ? ", every freedom moving" : ", three freedoms moving"));
        orient(c.alpha, c.beta, c.theta);
        CASE_CONTROL.AXIAL_VARIATION_SWITCH = variation;
        const Vec6 d = head_displacement(all_moving);
        int status = 0;
        const Mat6 alone = tangent_one_by_one(d, status);
        ASSERT_EQ(status, 0);
        Mat6 shared;
        Vec6 f;
        PILE_TANGENT_STIFFNESS(1, shared, d, status, &f);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
        for (int j = 1; j <= 6; ++j)
          for (int r = 1; r <= 6; ++r) EXPECT_EQ(shared(r, j), alone(r, j)) << r << ", " << j;
        // A real tangent: the lateral stiffness of the soil, not round-off.
        EXPECT_LT(shared(2, 2), -1.0e3);
        EXPECT_LT(shared(1, 1), -1.0e3);
      }
    }
  }
}

// An evaluation just made at the head displacement, quiet and with nothing
// changed since, stands for the tangent's unperturbed one where solutions
// are shared: its forces are handed back (a stand-in value shows it) and the
// tangent is the same; one a bit away, or while the warnings of the head
// curves are collected, does not.
TEST_F(HeadTangent, AQuietEvaluationAtTheDisplacementStandsForTheUnperturbedOne) {
  orient(0.3, HALF_PI - 0.2, 0.4);
  const Vec6 d = head_displacement(true);
  int status = 0;
  Mat6 full;
  Vec6 made;
  PILE_TANGENT_STIFFNESS(1, full, d, status, &made);
  ASSERT_EQ(status, 0);
  constexpr double kStandIn = 12345.0;
  struct Case {
    const char* name;
    bool one_bit_away;
    int warnings_collected;
    bool taken;
  };
  const Case cases[] = {{"at the displacement", false, 0, true},
                        {"one bit away", true, 0, false},
                        {"warnings collected", false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuietHeadForces before{d, made};
    before.force(1) = kStandIn;
    if (c.one_bit_away) before.disp(4) = std::nextafter(d(4), 1.0);
    SOLUTION_CONTROL.WARNING_FILE_SWITCH = c.warnings_collected;
    Mat6 k;
    Vec6 f;
    PILE_TANGENT_STIFFNESS(1, k, d, status, &f, &before);
    SOLUTION_CONTROL.WARNING_FILE_SWITCH = 0;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(f(1), c.taken ? kStandIn : made(1));
    for (int j = 1; j <= 6; ++j)
      for (int r = 1; r <= 6; ++r) EXPECT_EQ(k(r, j), full(r, j)) << r << ", " << j;
  }
}

// Two steps of the tangent whose lateral solutions are both new are made
// side by side where nothing can tell: each step's forces are those of its
// evaluation made alone, bit for bit. A pair is declined where the steps
// before the lateral solutions would have to make something new (the axial
// solution of a step that moves the head), where the second would take over
// the first's solution, and where the switch is off.
TEST_F(HeadTangent, TwoNewLateralSolutionsSideBySideGiveTheirForcesMadeAlone) {
  orient(0.3, HALF_PI - 0.2, 0.4);
  const Vec6 d = head_displacement(true);
  const auto step = [&d](int j, double h) {
    Vec6 s = d;
    s(j) += h;
    return s;
  };
  const double ht = cap_translation_step();
  const double hr = cap_rotation_step();
  struct Case {
    const char* name;
    Vec6 first, second;
    bool pairs, switch_on;
  };
  const Case cases[] = {
      {"two turns", step(5, hr), step(6, hr), true, true},
      {"a turn up and the same turn down", step(6, hr), step(6, -hr), true, true},
      {"the switch off", step(5, hr), step(6, hr), false, false},
      {"the second the same step", step(5, hr), step(5, hr), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int status = 0;
    Vec6 alone[2];
    PILE_HEAD_FORCES_3D(1, alone[0], c.first, status);
    PILE_HEAD_FORCES_3D(1, alone[1], c.second, status);
    ASSERT_EQ(status, 0);
    HeadSolveReuse reuse;
    // A turn leaves the head's movements, and so the axial solution, as they were.
    Vec6 base;
    PILE_HEAD_FORCES_3D(1, base, d, status, &reuse);
    HEAD_SOLUTION_PAIRS = c.switch_on;
    const Vec6 steps[2] = {c.first, c.second};
    Vec6 paired[2];
    const bool made = reuse.evaluate_pair(1, steps, paired, status);
    HEAD_SOLUTION_PAIRS = true;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(made, c.pairs);
    if (!made) continue;
    for (int s = 0; s < 2; ++s)
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(paired[s](k), alone[s](k)) << s << ", " << k;
  }
  // A step that moves the head (of a battered pile, also along its axis)
  // needs an axial solution of its own first.
  HeadSolveReuse reuse;
  int status = 0;
  Vec6 base;
  PILE_HEAD_FORCES_3D(1, base, d, status, &reuse);
  const Vec6 steps[2] = {step(1, ht), step(2, ht)};
  Vec6 paired[2];
  EXPECT_FALSE(reuse.evaluate_pair(1, steps, paired, status));
}

// The tangent with its steps side by side is the tangent with its steps one
// after the other, bit for bit, with the same warnings where some of its
// solutions run out of iterations and others close.
TEST_F(HeadTangent, StepsSideBySideGiveTheTangentOfStepsOneAfterTheOther) {
  for (int iterations : {100, 6}) {
    for (int variation : {0, 1}) {
      SCOPED_TRACE(std::to_string(iterations) + " iterations, axial variation " + std::to_string(variation));
      orient(0.3, HALF_PI - 0.2, 0.4);
      CASE_CONTROL.PILE_MAX_ITERATIONS = iterations;
      CASE_CONTROL.AXIAL_VARIATION_SWITCH = variation;
      const Vec6 d = head_displacement(true);
      Mat6 k[2];
      int status[2] = {0, 0};
      int group_status[2] = {0, 0};
      unsigned long texts[2] = {0, 0};
      for (int pairs : {0, 1}) {
        HEAD_SOLUTION_PAIRS = pairs == 1;
        SOLUTION_CONTROL.GROUP_STATUS.store(0);
        const unsigned long before = PILE_MESSAGES_WRITTEN;
        PILE_TANGENT_STIFFNESS(1, k[pairs], d, status[pairs]);
        texts[pairs] = PILE_MESSAGES_WRITTEN - before;
        group_status[pairs] = SOLUTION_CONTROL.GROUP_STATUS.load();
      }
      HEAD_SOLUTION_PAIRS = true;
      EXPECT_EQ(status[1], status[0]);
      EXPECT_EQ(group_status[1], group_status[0]);
      EXPECT_EQ(texts[1], texts[0]);
      if (iterations < 100) {
        EXPECT_GT(texts[0], 0u);
      }
      for (int j = 1; j <= 6; ++j)
        for (int r = 1; r <= 6; ++r) EXPECT_EQ(k[1](r, j), k[0](r, j)) << r << ", " << j;
    }
  }
}

// The results and run-time files of a test in a scratch folder, with the
// lines of each that hold a text.
class HeadTangentFiles : public HeadTangent {
 protected:
  void SetUp() override {
    HeadTangent::SetUp();
    for (int unit : {RESULTS_FILE, RUNTIME_FILE}) ASSERT_TRUE(UNIT_TABLE.open_write(unit, std::to_string(unit)));
    PILE_MESSAGES.make_room(1);
  }
  void TearDown() override {
    UNIT_TABLE.close_all();
    HeadTangent::TearDown();
  }
  int lines_with(int unit, const std::string& text) {
    PILE_MESSAGES.flush();
    UNIT_TABLE.close(unit);
    int count = 0;
    for (const std::string& line : torva_test::read_lines(std::to_string(unit)))
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }
  torva_test::ScratchDir dir_;
};

// Every evaluation of a pile that does not close writes the warning, the
// repeated ones (here the twist of a vertical pile, which leaves the lateral
// solution's inputs as they were) included.
TEST_F(HeadTangentFiles, EveryEvaluationOfAPileThatDoesNotCloseWritesItsWarning) {
  orient(0.0, HALF_PI, 0.0);
  CASE_CONTROL.PILE_MAX_ITERATIONS = 1;
  {
    PileGroupScope scope(1);
    Mat6 k;
    int status = 0;
    PILE_TANGENT_STIFFNESS(1, k, head_displacement(true), status);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 1);
  for (int unit : {RESULTS_FILE, RUNTIME_FILE}) EXPECT_EQ(lines_with(unit, "NO CLOSURE OF A LLP"), 13) << unit;
}

// Shared nodes are set again, error and all, by every evaluation until one
// sets them: a pile that reaches below the deepest layer fails each of them.
TEST_F(HeadTangentFiles, APileBelowTheDeepestLayerFailsEachEvaluationSharingItsNodes) {
  axial_test::build_soil({uniform(3, 0, 240, {0, 0.04, 10, 0, 0, 0, 0.007, 0, 0, 0}),
                          uniform(4, 240, 500, {0, 0.04, 0, 34, 90, 0, 0, 0, 0, 0})});
  PileSetupShare setup;
  PileGroupScope scope(1);
  for (int dimension : {2, 3}) {
    for (int evaluation = 1; evaluation <= 2; ++evaluation) {
      int status = 0;
      setup.nodes(1, dimension, status);
      EXPECT_EQ(status, dimension == 2 ? STATUS_PILE_BELOW_DEEPEST_LAYER_2D : STATUS_PILE_BELOW_DEEPEST_LAYER_3D);
    }
  }
  EXPECT_EQ(lines_with(RESULTS_FILE, "EXTENDS BELOW THE"), 4);
}

// The reaction loop keeps a pile's evaluation for the tangent that follows
// at the same cap displacement only when it was quiet: the tangent after a
// quiet loop is the tangent made in full, bit for bit; after a loop where
// the pile did not close, the tangent makes its unperturbed evaluation again,
// warning and all.
TEST_F(HeadTangentFiles, TheReactionLoopKeepsAPilesEvaluationOnlyWhenItWasQuiet) {
  orient(0.0, HALF_PI, 0.0);
  PILE_GROUP_TABLE.NPILES = 1;
  CASE_CONTROL.THREAD_LIMIT = 1;
  const Vec6 d = head_displacement(true);  // the head is at the cap's origin
  int status = 0;
  Vec6 reaction;
  SUM_PILE_REACTIONS_3D(reaction, d, status);
  ASSERT_EQ(status, 0);
  const QuietHeadForces* kept = LAST_QUIET_HEAD_FORCES_3D(1);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->made_at(d));
  Vec6 alone;
  PILE_HEAD_FORCES_3D(1, alone, d, status);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(kept->force(k), alone(k)) << k;
  Mat6 full, taken;
  ASSEMBLE_CAP_STIFFNESS(full, d, status);
  ASSEMBLE_CAP_STIFFNESS(taken, d, status, true);
  ASSERT_EQ(status, 0);
  for (int j = 1; j <= 6; ++j)
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(taken(r, j), full(r, j)) << r << ", " << j;

  CASE_CONTROL.PILE_MAX_ITERATIONS = 1;
  SUM_PILE_REACTIONS_3D(reaction, d, status);
  EXPECT_EQ(LAST_QUIET_HEAD_FORCES_3D(1), nullptr);
  ASSEMBLE_CAP_STIFFNESS(taken, d, status, true);
  EXPECT_EQ(lines_with(RESULTS_FILE, "NO CLOSURE OF A LLP"), 1 + 13);
}

}  // namespace
}  // namespace torva
