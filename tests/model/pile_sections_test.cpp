// The pile property sets and the section table: the sections of an SI
// shaft in internal units, the inertia of a solid round section where the
// input gives none, the rigidities from the top and bottom moduli, and the
// sentinel section below every tip.
#include <gtest/gtest.h>

#include "model/input_model.h"
#include "model/pile_tables.h"
#include "run/pile_test_input.h"
#include "support/test_support.h"

namespace torva {
namespace {

using pile_test::input_fixture;
using pile_test::load_input;
using torva_test::ScratchDir;

constexpr double kRoundFactor = 0.04910000041127205;  // 0.0491 in single precision

TEST(PileSections, ShaftInSiUnitsWithItsSentinel) {
  ScratchDir dir;
  const pile_test::Loaded loaded = load_input(input_fixture("piles-3d-rotated.inp"));
  ASSERT_EQ(loaded.status, 0) << loaded.detail;
  const PilePropertySets& sets = PILE_PROPERTY_SETS;
  EXPECT_EQ(sets.NUM_SECTIONS(1), 1);
  EXPECT_EQ(sets.NUM_INCREMENTS(1), 40);
  EXPECT_EQ(sets.PILE_TYPE(1), 2);
  EXPECT_EQ(sets.PILE_LENGTH(1), 20.0);
  EXPECT_EQ(sets.INCREMENT_LENGTH(1), 0.0);  // the node geometry's to set

  const PileSectionTable& t = PILE_SECTION_TABLE;
  const SectionLinkTable& link = SECTION_LINK_TABLE;
  EXPECT_EQ(t.FROM(1, 1), 0.0);
  EXPECT_EQ(t.TO(1, 1), 20.0);
  EXPECT_EQ(link.SECTION_NO(1, 1), 1);
  EXPECT_EQ(link.SECTION_FLAG(1, 1), 0);
  EXPECT_EQ(link.SECTION_E(1, 1), 2.57e7);
  EXPECT_EQ(link.SECTION_E_BOTTOM(1, 1), 2.57e7);
  EXPECT_EQ(link.EIZ_SET(1, 1), 0);
  EXPECT_EQ(link.EIY_SET(1, 1), 0);
  for (const SectionEnd* end : {&t.TOP(1, 1), &t.BOTTOM(1, 1)}) {
    // 1200 mm = 1.2 m; 1130973 mm2 = 1.130973 m2; 1.0179E11 mm4 = 0.10179 m4
    // about both axes in 3-D.
    EXPECT_DOUBLE_EQ(end->DIAM, 1.2);
    EXPECT_DOUBLE_EQ(end->AREA, 1.130973);
    EXPECT_DOUBLE_EQ(end->IZ, 0.10179);
    EXPECT_DOUBLE_EQ(end->IY, 0.10179);
    EXPECT_DOUBLE_EQ(end->EIZ, 0.10179 * 2.57e7);
    EXPECT_DOUBLE_EQ(end->EIY, 0.10179 * 2.57e7);
    EXPECT_EQ(end->GJ, 2.18e6);
    EXPECT_EQ(end->MN, 2100.0);
    EXPECT_EQ(end->VN, 1500.0);
  }
  // Row 2: starts at 1.2 (single precision) x 20 m, carries the last
  // section's rigidities at its top and nothing else.
  EXPECT_EQ(t.FROM(1, 2), 1.2000000476837158 * 20.0);
  EXPECT_EQ(t.TOP(1, 2).EIZ, t.TOP(1, 1).EIZ);
  EXPECT_EQ(t.TOP(1, 2).EIY, t.TOP(1, 1).EIY);
  EXPECT_EQ(t.TOP(1, 2).DIAM, 0.0);
  EXPECT_EQ(t.BOTTOM(1, 2).EIZ, 0.0);
  EXPECT_EQ(t.TO(1, 2), 0.0);
  EXPECT_EQ(link.SECTION_E(1, 2), 0.0);
  EXPECT_EQ(link.EIZ_SET(1, 2), 0);
}

// One set of one section on cross section 1, whose values are set by the caller.
void prepare_one_section(int analysis_type) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = analysis_type;
  PILE_PROPERTY_INPUT.PROP_COUNT = 1;
  PILE_PROPERTY_INPUT.PROP_NUM_SECTIONS(1) = 1;
  PILE_PROPERTY_INPUT.PROP_LENGTH(1) = 10.0;
  PILE_PROPERTY_INPUT.PROP_SECTION_TO(1, 1) = 10.0;
  PILE_PROPERTY_INPUT.PROP_SECTION_XS(1, 1) = 1;
  CROSS_SECTION_INPUT.XS_COUNT = 1;
}

TEST(PileSections, InertiaOfASolidRoundSectionWhereNoneIsGiven) {
  const struct {
    double given, diameter, expected;
  } cases[] = {
      {0.0, 2.0, kRoundFactor * 16.0},    // 0.7856...
      {1.0e-11, 2.0, kRoundFactor * 16.0},
      {-5.0, 2.0, kRoundFactor * 16.0},
      {1.0e-9, 2.0, 1.0e-9},              // above the 1.0E-10 threshold: kept
      {3201.0, 14.0, 3201.0},
  };
  for (const auto& c : cases) {
    prepare_one_section(3);
    CrossSectionInput& x = CROSS_SECTION_INPUT;
    x.XS_VALUES(1, 1) = x.XS_VALUES(19, 1) = c.diameter;
    x.XS_VALUES(11, 1) = x.XS_VALUES(29, 1) = c.given;
    x.XS_VALUES(12, 1) = x.XS_VALUES(30, 1) = c.given;
    int status = 0;
    BUILD_PILE_SECTIONS(status);
    EXPECT_DOUBLE_EQ(PILE_SECTION_TABLE.TOP(1, 1).IZ, c.expected) << c.given;
    EXPECT_DOUBLE_EQ(PILE_SECTION_TABLE.TOP(1, 1).IY, c.expected) << c.given;
    EXPECT_DOUBLE_EQ(PILE_SECTION_TABLE.BOTTOM(1, 1).IZ, c.expected) << c.given;
  }
}

TEST(PileSections, TaperedSectionTakesTopAndBottomModuli) {
  prepare_one_section(2);
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  x.XS_TAPERED(1) = 1;
  x.XS_VALUES(1, 1) = 2.0;   // top diameter
  x.XS_VALUES(19, 1) = 1.0;  // bottom diameter
  x.XS_VALUES(17, 1) = 3.0e6;
  x.XS_VALUES(35, 1) = 2.0e6;
  x.XS_VALUES(14, 1) = 7.0;  // GJ top
  x.XS_VALUES(32, 1) = 5.0;  // GJ bottom
  int status = 0;
  BUILD_PILE_SECTIONS(status);
  const PileSectionTable& t = PILE_SECTION_TABLE;
  // 0.0491 x 2^4 = 0.7856 at the top, 0.0491 x 1^4 at the bottom.
  EXPECT_DOUBLE_EQ(t.TOP(1, 1).IZ, kRoundFactor * 16.0);
  EXPECT_DOUBLE_EQ(t.BOTTOM(1, 1).IZ, kRoundFactor);
  EXPECT_DOUBLE_EQ(t.TOP(1, 1).EIZ, kRoundFactor * 16.0 * 3.0e6);
  EXPECT_DOUBLE_EQ(t.BOTTOM(1, 1).EIZ, kRoundFactor * 2.0e6);
  EXPECT_EQ(t.TOP(1, 1).GJ, 7.0);
  EXPECT_EQ(t.BOTTOM(1, 1).GJ, 5.0);
  EXPECT_EQ(SECTION_LINK_TABLE.SECTION_FLAG(1, 1), 1);
  EXPECT_EQ(SECTION_LINK_TABLE.SECTION_E(1, 1), 3.0e6);
  EXPECT_EQ(SECTION_LINK_TABLE.SECTION_E_BOTTOM(1, 1), 2.0e6);
}

TEST(PileSections, SentinelOfEverySetFollowsItsLastSection) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  PilePropertyInput& p = PILE_PROPERTY_INPUT;
  p.PROP_COUNT = 2;
  p.PROP_LENGTH(1) = 30.0;
  p.PROP_NUM_SECTIONS(1) = 3;
  p.PROP_LENGTH(2) = 50.0;
  p.PROP_NUM_SECTIONS(2) = MAX_PROP_SECTIONS;
  CROSS_SECTION_INPUT.XS_COUNT = 1;
  CROSS_SECTION_INPUT.XS_VALUES(1, 1) = CROSS_SECTION_INPUT.XS_VALUES(19, 1) = 1.0;
  CROSS_SECTION_INPUT.XS_VALUES(17, 1) = CROSS_SECTION_INPUT.XS_VALUES(35, 1) = 2.0;
  for (int set = 1; set <= 2; ++set)
    for (int s = 1; s <= p.PROP_NUM_SECTIONS(set); ++s) p.PROP_SECTION_XS(s, set) = 1;
  int status = 0;
  BUILD_PILE_SECTIONS(status);
  EXPECT_EQ(PILE_SECTION_TABLE.FROM(1, 4), 1.2000000476837158 * 30.0);
  EXPECT_EQ(PILE_SECTION_TABLE.TOP(1, 4).EIZ, kRoundFactor * 2.0);
  // The longest set the input allows still has its sentinel row.
  EXPECT_EQ(PILE_SECTION_TABLE.FROM(2, SECTION_ROWS), 1.2000000476837158 * 50.0);
  EXPECT_EQ(PILE_SECTION_TABLE.TOP(2, SECTION_ROWS).EIZ, kRoundFactor * 2.0);
}

}  // namespace
}  // namespace torva
