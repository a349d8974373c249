// The section look-ups by depth: above, on and below every boundary of a
// pile with a tapered, a steel and a nonlinear section (head at 2 ft, pile
// 40 ft), the sentinel below the tip, the search rules on the small cases of
// gaps, overlaps and degenerate sections, and calls from many threads at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "model/input_model.h"
#include "model/pile_tables.h"
#include "run/pile_test_input.h"
#include "model/section_lookup.h"
#include "support/test_support.h"

namespace torva {
namespace {

using pile_test::input_fixture;
using pile_test::load_input;
using torva_test::ScratchDir;

// I = 0.0491 D^4 of a solid round section, 0.0491 in single precision.
double round_inertia(double d) { return 0.04910000041127205 * std::pow(d, 4); }

// Section properties expected at one distance below the head.
struct Expected {
  double s;  // inches below the head
  double diam, area, iz, eiz, gj, mn, vn;
  double e;  // Young's modulus of the containing section
  int mc_set;
};

class SectionsAlongOnePile : public ::testing::Test {
 protected:
  void SetUp() override {
    const pile_test::Loaded loaded = load_input(input_fixture("piles-sections-2d.inp"));
    ASSERT_EQ(loaded.status, 0) << loaded.detail;
    ASSERT_EQ(PILE_GROUP_TABLE.GROUP_PROP(1), 1);
    ASSERT_EQ(GROUP_HEAD_COORDS.GROUP_HEAD_X(1), kHead);
  }
  static constexpr double kHead = 24.0;  // 2 ft
  ScratchDir dir_;
};

TEST_F(SectionsAlongOnePile, ValuesAboveOnAndBelowEveryBoundary) {
  // Section 1, 0 to 10 ft, tapered: diameter 24 to 18 in, E 4.0E6 to 3.6E6,
  // no inertia given. Section 2, 10 to 25 ft: steel, 18 in, Iz 1000, E 2.9E7.
  // Section 3, 25 to 40 ft: nonlinear, 18 in, Iz 5153, E 3.6E6, whose
  // moment-curvature set follows the one user set: set 2.
  const double iz_top = round_inertia(24.0), iz_bottom = round_inertia(18.0);
  const double eiz_top = iz_top * 4.0e6, eiz_bottom = iz_bottom * 3.6e6;
  const double ei_steel = 1000.0 * 2.9e7, ei_shaft = 5153.0 * 3.6e6;
  const Expected cases[] = {
      // Above the head: the top of section 1.
      {-12.0, 24.0, 452.0, iz_top, eiz_top, 3.0e10, 2.0e6, 5.0e4, 4.0e6, 0},
      {0.0, 24.0, 452.0, iz_top, eiz_top, 3.0e10, 2.0e6, 5.0e4, 4.0e6, 0},
      // Half way down the taper: every property half way between its ends.
      {60.0, 21.0, 353.0, (iz_top + iz_bottom) / 2, (eiz_top + eiz_bottom) / 2, 2.0e10, 1.5e6, 4.0e4, 4.0e6, 0},
      {119.5, 24.0 - 6.0 * 119.5 / 120.0, 452.0 - 198.0 * 119.5 / 120.0,
       iz_top + (iz_bottom - iz_top) * 119.5 / 120.0, eiz_top + (eiz_bottom - eiz_top) * 119.5 / 120.0,
       3.0e10 - 2.0e10 * 119.5 / 120.0, 2.0e6 - 1.0e6 * 119.5 / 120.0, 5.0e4 - 2.0e4 * 119.5 / 120.0, 4.0e6, 0},
      // On the boundary at 10 ft: rigidity and sizes of the upper section's
      // bottom, modulus of the lower section.
      {120.0, 18.0, 254.0, iz_bottom, eiz_bottom, 1.0e10, 1.0e6, 3.0e4, 2.9e7, 0},
      {120.5, 18.0, 27.5, 1000.0, ei_steel, 2.2e10, 3.0e6, 2.0e5, 2.9e7, 0},
      {299.5, 18.0, 27.5, 1000.0, ei_steel, 2.2e10, 3.0e6, 2.0e5, 2.9e7, 0},
      // On the boundary at 25 ft: the steel's rigidity, the shaft's modulus
      // and moment-curvature set.
      {300.0, 18.0, 27.5, 1000.0, ei_steel, 2.2e10, 3.0e6, 2.0e5, 3.6e6, 2},
      {300.5, 18.0, 254.0, 5153.0, ei_shaft, 1.0e10, 1.5e6, 4.0e4, 3.6e6, 2},
      // The tip at 40 ft and below it: the last section's bottom.
      {480.0, 18.0, 254.0, 5153.0, ei_shaft, 1.0e10, 1.5e6, 4.0e4, 3.6e6, 2},
      // The sentinel starts at 1.2 (single precision) x 480 = 576.0000228...:
      // up to there the last section contains the depth, beyond it the
      // sentinel, with no modulus and no set.
      {576.0, 18.0, 254.0, 5153.0, ei_shaft, 1.0e10, 1.5e6, 4.0e4, 3.6e6, 2},
      {576.001, 18.0, 254.0, 5153.0, ei_shaft, 1.0e10, 1.5e6, 4.0e4, 0.0, 0},
  };
  for (const Expected& c : cases) {
    const double x = kHead + c.s;
    SCOPED_TRACE("s = " + std::to_string(c.s));
    EXPECT_DOUBLE_EQ(SECTION_DIAM_AT_DEPTH(1, 1, x), c.diam);
    EXPECT_DOUBLE_EQ(SECTION_AREA_AT_DEPTH(1, 1, x), c.area);
    EXPECT_DOUBLE_EQ(SECTION_IZ_AT_DEPTH(1, 1, x), c.iz);
    EXPECT_DOUBLE_EQ(SECTION_EIZ_AT_DEPTH(1, 1, x), c.eiz);
    EXPECT_DOUBLE_EQ(SECTION_GJ_AT_DEPTH(1, 1, x), c.gj);
    EXPECT_DOUBLE_EQ(SECTION_MN_AT_DEPTH(1, 1, x), c.mn);
    EXPECT_DOUBLE_EQ(SECTION_VN_AT_DEPTH(1, 1, x), c.vn);
    EXPECT_EQ(SECTION_E_AT_DEPTH(1, 1, x), c.e);
    EXPECT_EQ(SECTION_EIZ_IND_AT_DEPTH(1, 1, x), c.mc_set);
    // 2-D: no set about y; every section is round as built.
    EXPECT_EQ(SECTION_EIY_IND_AT_DEPTH(1, 1, x), 0);
    EXPECT_EQ(SECTION_SHAPE_AT_DEPTH(1, 1, x), 0);
    EXPECT_EQ(SECTION_SIZE_Z_AT_DEPTH(1, 1, x), 0.0);
    EXPECT_EQ(SECTION_SIZE_Y_AT_DEPTH(1, 1, x), 0.0);
  }
}

// The look-ups keep no state: many threads asking at once get what one
// thread gets.
TEST_F(SectionsAlongOnePile, ManyThreadsAtOnceGetTheSerialValues) {
  std::vector<double> xs;
  for (int k = -20; k <= 700; ++k) xs.push_back(kHead + 0.9 * k);
  auto evaluate = [&xs](std::vector<double>& out) {
    out.clear();
    for (double x : xs) {
      out.push_back(SECTION_DIAM_AT_DEPTH(1, 1, x));
      out.push_back(SECTION_EIZ_AT_DEPTH(1, 1, x));
      out.push_back(SECTION_E_AT_DEPTH(1, 1, x));
      out.push_back(SECTION_EIZ_IND_AT_DEPTH(1, 1, x));
    }
  };
  std::vector<double> serial;
  evaluate(serial);
  std::vector<std::vector<double>> parallel(8);
  std::vector<std::thread> threads;
  for (auto& out : parallel)
    threads.emplace_back([&evaluate, &out] {
      for (int repeat = 0; repeat < 20; ++repeat) evaluate(out);
    });
  for (std::thread& t : threads) t.join();
  for (const auto& out : parallel) EXPECT_EQ(out, serial);
}

// ---------------------------------------------------------------------------
// Small sets built from the input model: one elastic cross section per
// section, tapered from `top` to `bottom` diameter, E = 1.

struct SmallSection {
  double from, to, top, bottom;
};

void build_one_set(const std::vector<SmallSection>& sections, double pile_length, double head_x) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  PilePropertyInput& p = PILE_PROPERTY_INPUT;
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  p.PROP_COUNT = 1;
  p.PROP_LENGTH(1) = pile_length;
  p.PROP_NUM_SECTIONS(1) = static_cast<int>(sections.size());
  x.XS_COUNT = static_cast<int>(sections.size());
  for (int s = 1; s <= x.XS_COUNT; ++s) {
    const SmallSection& sec = sections[static_cast<std::size_t>(s - 1)];
    p.PROP_SECTION_FROM(s, 1) = sec.from;
    p.PROP_SECTION_TO(s, 1) = sec.to;
    p.PROP_SECTION_XS(s, 1) = s;
    x.XS_TAPERED(s) = 1;
    x.XS_VALUES(1, s) = sec.top;
    x.XS_VALUES(1 + XS_END_VALUES, s) = sec.bottom;
    x.XS_VALUES(17, s) = 1.0;
    x.XS_VALUES(17 + XS_END_VALUES, s) = 1.0;
  }
  int status = 0;
  BUILD_PILE_SECTIONS(status);
  GROUP_HEAD_COORDS.GROUP_HEAD_X(1) = head_x;
}

TEST(SectionLookupRules, OneTaperedSectionAboveInsideAndBelow) {
  // One section 0 to 10 below a head at X = 5, diameter 2 at its top and 1
  // at its bottom.
  build_one_set({{0.0, 10.0, 2.0, 1.0}}, 10.0, 5.0);
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 10.0), 1.5);
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 3.0), 2.0);
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 20.0), 1.0);
  // A bottom diameter of 0 interpolates to 0 at the bottom, which the
  // small-value rule replaces by the top diameter of the last section.
  build_one_set({{0.0, 10.0, 2.0, 0.0}}, 10.0, 5.0);
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 15.0), 2.0);
  EXPECT_DOUBLE_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 14.0), 0.2);
}

TEST(SectionLookupRules, GapsOverlapsAndDegenerateSections) {
  // A gap from 4 to 6: the depth is extrapolated from the section below,
  // 2 + (5 - 6) x (4 - 2) / 4.
  build_one_set({{0.0, 4.0, 1.0, 1.0}, {6.0, 10.0, 2.0, 4.0}}, 10.0, 0.0);
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 5.0), 1.5);
  // Overlapping sections: the upper one wins.
  build_one_set({{0.0, 6.0, 1.0, 1.0}, {4.0, 10.0, 3.0, 3.0}}, 10.0, 0.0);
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 5.0), 1.0);
  // A section of no length gives its top value, not 0 / 0.
  build_one_set({{0.0, 4.0, 1.0, 1.0}, {4.0, 4.0, 2.0, 3.0}, {4.0, 10.0, 5.0, 5.0}}, 10.0, 0.0);
  const double d = SECTION_DIAM_AT_DEPTH(1, 1, 4.0);
  EXPECT_EQ(d, 1.0);  // the first section's TO reaches 4
  PILE_SECTION_TABLE.TO(1, 1) = 3.5;
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 4.0), 2.0);
  EXPECT_FALSE(std::isnan(SECTION_AREA_AT_DEPTH(1, 1, 4.0)));
}

// The walk down a pile's nodes gives every node the rigidities of the point
// look-ups, bit for bit: across gaps, overlaps, sections of no length and
// exact boundaries, above the first section and below the last, and when a
// coordinate lies above the one before it (the walk then searches afresh).
TEST(SectionLookupRules, TheWalkAlongAPileGivesThePointValues) {
  const std::vector<std::vector<SmallSection>> sets = {
      {{0.0, 10.0, 2.0, 1.0}},
      {{0.0, 4.0, 1.0, 1.0}, {6.0, 10.0, 2.0, 4.0}},                          // a gap
      {{0.0, 6.0, 1.0, 1.5}, {4.0, 10.0, 3.0, 2.0}},                          // an overlap
      {{0.0, 4.0, 1.0, 1.0}, {4.0, 4.0, 2.0, 3.0}, {4.0, 10.0, 5.0, 4.0}},    // a section of no length
      {{1.0, 3.0, 1.0, 2.0}, {3.0, 5.0, 2.0, 3.0}, {5.0, 7.0, 3.0, 1.0}, {7.0, 10.0, 1.0, 2.0}},
  };
  std::vector<double> x;
  for (int k = -8; k <= 56; ++k) x.push_back(0.5 + 0.25 * k);  // head at 0.5: from 2 above it to 4 below the tip
  for (double b : {1.0, 3.0, 4.0, 5.0, 6.0, 7.0, 10.0}) x.push_back(b + 0.5);  // boundaries again, after the tip
  x.push_back(0.6);  // above the one before
  x.push_back(7.5);
  const int n = static_cast<int>(x.size());
  for (std::size_t set = 0; set < sets.size(); ++set) {
    build_one_set(sets[set], 10.0, 0.5);
    std::vector<double> eiz(x.size()), eiy(x.size()), eiz_alone(x.size());
    SECTION_EI_ALONG(1, 1, x.data(), n, eiz.data(), eiy.data());
    SECTION_EI_ALONG(1, 1, x.data(), n, eiz_alone.data(), nullptr);
    for (std::size_t k = 0; k < x.size(); ++k) {
      EXPECT_EQ(eiz[k], SECTION_EIZ_AT_DEPTH(1, 1, x[k])) << "set " << set << " x " << x[k];
      EXPECT_EQ(eiy[k], SECTION_EIY_AT_DEPTH(1, 1, x[k])) << "set " << set << " x " << x[k];
      EXPECT_EQ(eiz_alone[k], eiz[k]);
    }
    EXPECT_NE(eiz[20], eiz[40]) << "the set's rigidity varies along the pile";
  }
}

TEST(SectionLookupRules, ContainingSectionAndTheSentinel) {
  // Sections from 0 and from 4 on a pile of 10: the sentinel starts at
  // 1.2 (single precision) x 10 = 12.000000476837158.
  build_one_set({{0.0, 4.0, 1.0, 1.0}, {4.0, 10.0, 1.0, 1.0}}, 10.0, 0.0);
  SECTION_LINK_TABLE.EIZ_SET(1, 1) = 7;
  SECTION_LINK_TABLE.EIZ_SET(1, 2) = 8;
  EXPECT_EQ(PILE_SECTION_TABLE.FROM(1, 3), 12.000000476837158);
  const struct {
    double s;
    int set;
  } cases[] = {{-1.0, 7}, {3.9, 7}, {4.0, 8}, {11.99, 8}, {12.0, 8}, {12.1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SECTION_EIZ_IND_AT_DEPTH(1, 1, c.s), c.set) << c.s;
    EXPECT_EQ(SECTION_E_AT_DEPTH(1, 1, c.s), c.set == 0 ? 0.0 : 1.0) << c.s;
  }
}

TEST(SectionLookupRules, SetWithoutSectionsGivesNothing) {
  build_one_set({}, 10.0, 0.0);
  EXPECT_EQ(SECTION_DIAM_AT_DEPTH(1, 1, 5.0), 0.0);
  EXPECT_EQ(SECTION_EIZ_AT_DEPTH(1, 1, 5.0), 0.0);
  EXPECT_EQ(SECTION_SHAPE_AT_DEPTH(1, 1, 5.0), 0);
  EXPECT_EQ(SECTION_EIZ_IND_AT_DEPTH(1, 1, 5.0), 0);
  EXPECT_EQ(SECTION_E_AT_DEPTH(1, 1, 5.0), 0.0);
}

TEST(SectionLookupRules, ResultantOfTwoBendingPlanes) {
  EXPECT_EQ(RESULTANT_OF_TWO(3.0, 4.0), 5.0);
  EXPECT_EQ(RESULTANT_OF_TWO(-3.0, 4.0), 5.0);
  EXPECT_EQ(RESULTANT_OF_TWO(1.0e-25, 2.0), 2.0);
  EXPECT_EQ(RESULTANT_OF_TWO(1.0e-25, -1.0e-30), 0.0);
  EXPECT_EQ(RESULTANT_OF_TWO(1.0e-24, 0.0), 1.0e-24);
}

}  // namespace
}  // namespace torva
