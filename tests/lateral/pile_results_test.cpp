// The result record, the envelopes and the equivalent springs that the pile
// solvers store in their final passes, checked on the elastic pile, where the
// values are known; and the solves of several pile groups on several threads.
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <vector>

#include "core/pile_messages.h"
#include "llp_test_pile.h"
#include "reports/envelopes.h"

namespace torva {
namespace {

using llp_test::kB;
using llp_test::kK;
using llp_test::LlpTest;
using llp_test::Section;
using llp_test::set_head;
using llp_test::solve_2d;

constexpr int kN = 40;
constexpr double kLen = 800.0;
constexpr double kH = kLen / kN;

class PileResults : public LlpTest {
 protected:
  void SetUp() override {
    LlpTest::SetUp();
    Section sec;
    sec.inertia = 1000.0;
    sec.area = 50.0;
    sec.mn = 2.0e6;
    sec.vn = 4.0e4;
    elastic_pile(kN, kLen, kK, sec);
  }
};

TEST_F(PileResults, HeadValuesAndProfilesOfTheOutputPass) {
  RUN_CONTROL.PASS_KIND = 1;
  const double axial = 1000.0;
  const llp_test::Head2D h = solve_2d(1, 0.2, 0.0, axial, 0.05);
  ASSERT_EQ(h.status, 0);
  const ResultRecord& r = PILE_RESULTS;
  const double local[] = {0.05, 0.2, 0.0, axial, h.v, h.m};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_DOUBLE_EQ(r.TOP_LOCAL(1, k), local[k - 1]) << k;
    // A vertical pile with the identity transformation: the same in cap axes.
    EXPECT_DOUBLE_EQ(r.TOP_GLOBAL(1, k), local[k - 1]) << k;
  }
  const double stress = std::fabs(h.m) * kB / (2.0 * 1000.0) + axial / 50.0;
  EXPECT_DOUBLE_EQ(r.TOP_GLOBAL(1, 7), stress);
  EXPECT_DOUBLE_EQ(r.TOP_LOCAL(1, 7), stress);
  for (int k = 8; k <= 13; ++k) EXPECT_EQ(r.TOP_GLOBAL(1, k), 0.0);
  // Head of the profiles: the imposed deflection, the head moment with the
  // stored sign (EI y''), the axial force, the rigidity; a load case has no
  // ratio columns; the 3-D columns stay 0.
  EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, 4, 2), 0.2);
  EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, 4, 9), -h.m);
  EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, 4, 6), 0.2);
  EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, 4, 20), 1.0e10);
  for (int i = 4; i <= kN + 4; ++i) {
    EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, i, 18), axial);
    EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, i, 15), kK * kB * r.ALONG_PILE(1, i, 2));
    for (int c : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23, 24, 25}) EXPECT_EQ(r.ALONG_PILE(1, i, c), 0.0) << c;
  }
  for (int i : {1, 2, 3, kN + 5}) EXPECT_EQ(r.ALONG_PILE(1, i, 2), 0.0);
}

TEST_F(PileResults, RatioColumnsOfACombination) {
  RUN_CONTROL.PASS_KIND = 1;
  CURRENT_ANALYSIS.CURRENT_COMBO = 1;
  CASE_CONTROL.BENDING_RF = 0.9;
  CASE_CONTROL.SHEAR_RF = 0.75;
  ASSERT_EQ(solve_2d(1, 0.2, 0.0).status, 0);
  const ResultRecord& r = PILE_RESULTS;
  for (int i = 4; i <= kN + 4; ++i) {
    EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, i, 24), std::fabs(r.ALONG_PILE(1, i, 9)) / 2.0e6 / 0.9);
    EXPECT_DOUBLE_EQ(r.ALONG_PILE(1, i, 25), std::fabs(r.ALONG_PILE(1, i, 12)) / 4.0e4 / 0.75);
  }
}

// The first analysis of a series sets both envelopes; later ones widen them
// by signed value.
TEST_F(PileResults, EnvelopesHoldTheSignedExtremes) {
  RUN_CONTROL.PASS_KIND = 1;
  const llp_test::Head2D a = solve_2d(1, 0.2, 0.0);
  EXPECT_DOUBLE_EQ(ENVELOPE_MIN.TOP_LOCAL(1, 5), a.v);
  EXPECT_DOUBLE_EQ(ENVELOPE_MAX.TOP_LOCAL(1, 5), a.v);
  ENVELOPE_CONTROL.ENVELOPE_COUNT = 2;
  const llp_test::Head2D b = solve_2d(1, -0.1, 0.0);
  EXPECT_DOUBLE_EQ(PILE_RESULTS.TOP_LOCAL(1, 5), b.v);
  EXPECT_DOUBLE_EQ(ENVELOPE_MAX.TOP_LOCAL(1, 5), a.v);
  EXPECT_DOUBLE_EQ(ENVELOPE_MIN.TOP_LOCAL(1, 5), b.v);
  EXPECT_DOUBLE_EQ(ENVELOPE_MAX.ALONG_PILE(1, 4, 2), 0.2);
  EXPECT_DOUBLE_EQ(ENVELOPE_MIN.ALONG_PILE(1, 4, 2), -0.1);
  // A new series starts from its own first analysis.
  ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
  solve_2d(1, -0.1, 0.0);
  EXPECT_DOUBLE_EQ(ENVELOPE_MAX.ALONG_PILE(1, 4, 2), -0.1);
}

// A series whose envelopes are never printed leaves the along-pile envelopes
// as they are; the result record and the pile-top envelopes are stored as ever.
TEST_F(PileResults, AlongPileEnvelopesOnlyForASeriesThatPrintsThem) {
  RUN_CONTROL.PASS_KIND = 1;
  ENVELOPE_CONTROL.ALONG_PILE_ENVELOPES = 0;
  const llp_test::Head2D a = solve_2d(1, 0.2, 0.0);
  EXPECT_DOUBLE_EQ(PILE_RESULTS.ALONG_PILE(1, 4, 2), 0.2);
  EXPECT_DOUBLE_EQ(ENVELOPE_MAX.TOP_LOCAL(1, 5), a.v);
  for (int i = 4; i <= kN + 4; ++i)
    for (int c = 1; c <= PROFILE_COLUMNS; ++c) {
      EXPECT_EQ(ENVELOPE_MIN.ALONG_PILE(1, i, c), 0.0) << i << " " << c;
      EXPECT_EQ(ENVELOPE_MAX.ALONG_PILE(1, i, c), 0.0) << i << " " << c;
    }

  // The switch of each series decides: the load cases' (kind 1) or the
  // combinations' (kind 2).
  struct Case {
    int case_switch, combo_switch, kind, forms;
  };
  for (const Case c : {Case{1, 0, 1, 1}, Case{1, 0, 2, 0}, Case{0, 2, 1, 0}, Case{0, 2, 2, 1}, Case{0, 0, 1, 0}}) {
    ENVELOPE_CONTROL.CASE_ENVELOPE_SWITCH = c.case_switch;
    ENVELOPE_CONTROL.COMBO_ENVELOPE_SWITCH = c.combo_switch;
    SET_ALONG_PILE_ENVELOPES(c.kind);
    EXPECT_EQ(ENVELOPE_CONTROL.ALONG_PILE_ENVELOPES, c.forms) << c.case_switch << c.combo_switch << c.kind;
  }
  ENVELOPE_CONTROL.ALONG_PILE_ENVELOPES = 1;
  solve_2d(1, 0.2, 0.0);
  EXPECT_DOUBLE_EQ(ENVELOPE_MIN.ALONG_PILE(1, 4, 2), 0.2);
}

// The stiffness pass: P, P / u and h at the top; the node distances and the
// secant moduli, Es = k b for the elastic subgrade; nothing in the result record.
TEST_F(PileResults, EquivalentSpringsOfTheStiffnessPass) {
  RUN_CONTROL.PASS_KIND = 2;
  ASSERT_EQ(solve_2d(1, 0.2, 0.0, 500.0, 0.02).status, 0);
  const EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
  EXPECT_DOUBLE_EQ(e.TOP(1, 1), 500.0);
  EXPECT_DOUBLE_EQ(e.TOP(2, 1), 500.0 / 0.02);
  EXPECT_DOUBLE_EQ(e.TOP(3, 1), kH);
  for (int i = 4; i <= kN + 4; ++i) {
    EXPECT_DOUBLE_EQ(e.node(1, i, 1), (i - 4) * kH);
    EXPECT_NEAR(e.node(2, i, 1), kK * kB, 1.0e-9 * kK * kB) << i;
  }
  EXPECT_EQ(PILE_RESULTS.ALONG_PILE(1, 4, 2), 0.0);
  // No axial displacement: no axial stiffness.
  ASSERT_EQ(solve_2d(1, 0.2, 0.0, 500.0, 0.0).status, 0);
  EXPECT_EQ(e.TOP(2, 1), 0.0);
  // The springs read back reach the linear head stiffness node by node.
  for (int j = 1; j <= kN + 1; ++j) EQV_STIFFNESS_STORED.SPRING(j, 1) = j * 10.0;
  SolverVector springs;
  NODE_EQV_STIFFNESS(1, springs);
  for (int j = 1; j <= kN + 1; ++j) EXPECT_EQ(springs(j), j * 10.0);
  EXPECT_EQ(springs(kN + 2), 0.0);
}

// Several pile groups on soft clay solved on one thread and on four at once
// give the same numbers, returned and stored, in 2-D and in 3-D.
TEST_F(LlpTest, ThreadsGiveTheSameNumbers) {
  constexpr int kPiles = 12;
  llp_test::build_layer(1, 0.0, 3000.0, 0.0, 0.0, 3.0, 0.02, 0.01);
  py_test::build_piles(kPiles, 60, 12.0, kB);
  llp_test::set_section(Section{});
  for (int p = 1; p <= kPiles; ++p) set_head(p, p % 3 + 1, 1.0e9);
  RUN_CONTROL.PASS_KIND = 1;
  auto run = [&](int threads, int analysis) {
    std::vector<double> out(4 * kPiles + 1);
    SOLUTION_CONTROL.GROUP_STATUS = 0;
    clear_pile_results();
    PILE_MESSAGES.reset(kPiles);
    omp_set_num_threads(threads);
#pragma omp parallel for schedule(static)
    for (int p = 1; p <= kPiles; ++p) {
      PileGroupScope scope(p);
      if (analysis == 2) {
        const llp_test::Head2D h = solve_2d(p, 0.1 * p, 0.001 * p);
        out[4 * p - 3] = h.v;
        out[4 * p - 2] = h.m + h.status;
      } else {
        const llp_test::Head3D h = llp_test::solve_3d(p, 0.1 * p, 0.001 * p, 0.05 * p, 0.0);
        out[4 * p - 3] = h.vy;
        out[4 * p - 2] = h.my + h.status;
        out[4 * p - 1] = h.vz;
        out[4 * p] = h.mz;
      }
    }
    PILE_MESSAGES.flush();
    for (int p = 1; p <= kPiles; ++p)
      for (int i = 4; i <= 64; ++i)
        for (int c : {9, 10, 17}) out.push_back(PILE_RESULTS.ALONG_PILE(p, i, c));
    return out;
  };
  for (int analysis : {2, 3}) {
    GENERAL_OPTIONS.ANALYSIS_TYPE = analysis;
    const std::vector<double> one = run(1, analysis);
    const std::vector<double> four = run(4, analysis);
    EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
    ASSERT_EQ(one.size(), four.size());
    for (std::size_t k = 0; k < one.size(); ++k) EXPECT_EQ(one[k], four[k]) << analysis << " " << k;
    EXPECT_GT(one[1], 0.0);
  }
}

}  // namespace
}  // namespace torva
