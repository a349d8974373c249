// The moment-curvature sets: the user's sets and those of the nonlinear cross
// sections in one table, the set numbers the sections point at, the curve an
// axial load selects, and the copy of the moment-curvature file into the echo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
using torva_test::names_file_name;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;

const std::string kHeading = "       INTERNALLY GENERATED MOMENT CURVATURE";

// The lines of the echo from the two empty lines before the heading of the
// generated curves on; empty when the heading is not there.
std::vector<std::string> echo_from_heading() {
  const std::vector<std::string> echo = read_lines(names_file_name(6));
  for (std::size_t k = 2; k < echo.size(); ++k)
    if (echo[k] == kHeading) return std::vector<std::string>(echo.begin() + static_cast<long>(k) - 2, echo.end());
  return {};
}

// The user sets come first, then the set of the nonlinear sections, as its
// sections point at it.
TEST(MomentCurvatureSets, UserSetsThenTheNonlinearSectionsSetItsSectionsPointAtIt) {
  ScratchDir dir;
  const pile_test::Loaded loaded = load_input(input_fixture("piles-sections-2d.inp"));
  ASSERT_EQ(loaded.status, 0) << loaded.detail;
  const McCurveTable& t = MC_CURVE_TABLE;
  EXPECT_EQ(t.MC_SETS_PRINTED, 1);

  // Set 1, the user's: curves at axial loads 0 and 2.0E5.
  ASSERT_EQ(t.CURVE_COUNT(1), 2);
  EXPECT_EQ(t.AXIAL_LOAD(1, 1), 0.0);
  EXPECT_EQ(t.AXIAL_LOAD(1, 2), 2.0e5);
  ASSERT_EQ(t.POINT_COUNT(1, 2), 2);
  EXPECT_EQ(t.MC_MOMENT(1, 1, 2), 2.0e6);
  EXPECT_EQ(t.MC_CURVATURE(1, 1, 2), 4.0e-4);
  EXPECT_EQ(t.MC_MOMENT(1, 2, 1), 1.5e6);

  // Set 2: cross section 3, the one nonlinear section, bending about z.
  EXPECT_EQ(CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Z(3), 2);
  EXPECT_EQ(CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Y(3), 0);
  ASSERT_EQ(t.CURVE_COUNT(2), 2);
  EXPECT_EQ(t.AXIAL_LOAD(2, 2), 1.0e5);
  ASSERT_EQ(t.POINT_COUNT(2, 1), 3);
  EXPECT_EQ(t.MC_MOMENT(2, 1, 3), 2.0e6);
  EXPECT_EQ(t.MC_CURVATURE(2, 1, 3), 5.0e-4);
  ASSERT_EQ(t.POINT_COUNT(2, 2), 2);
  EXPECT_EQ(t.MC_MOMENT(2, 2, 2), 2.2e6);
  EXPECT_EQ(t.CURVE_COUNT(3), 0);

  // The third section of the pile (25 to 40 ft below the head at 2 ft) reads
  // that set; the elastic sections above read none.
  const int set = SECTION_EIZ_IND_AT_DEPTH(1, 1, 24.0 + 400.0);
  EXPECT_EQ(set, 2);
  EXPECT_EQ(t.MC_MOMENT(set, 1, 1), 5.0e5);
  EXPECT_EQ(SECTION_EIZ_IND_AT_DEPTH(1, 1, 24.0 + 200.0), 0);
  EXPECT_EQ(SECTION_LINK_TABLE.EIZ_SET(1, 3), 2);
  EXPECT_EQ(SECTION_LINK_TABLE.EIZ_SET(1, 2), 0);
}

// Three nonlinear cross sections (types 2, 10 and 7) and an elastic one,
// after two user sets, in 2-D and in 3-D; each section's curves carry their
// own axial loads so that a set shows whose curves it holds.
TEST(MomentCurvatureSets, NumberingSkipsTypeTenAndTakesTwoSetsPerSectionIn3D) {
  const struct {
    int analysis_type;
    int z[4], y[4];
    int table_sets;
  } cases[] = {
      {3, {3, 0, 5, 0}, {4, 0, 6, 0}, 6},
      {2, {3, 0, 4, 0}, {0, 0, 0, 0}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.analysis_type) + "-D");
    clear_input_model();
    clear_pile_tables();
    GENERAL_OPTIONS.ANALYSIS_TYPE = c.analysis_type;
    GENERAL_OPTIONS.MC_SET_COUNT = 1;
    MOMENT_CURVATURE_SETS.MC_INPUT_SET_COUNT = 2;
    for (int m = 1; m <= 2; ++m) {
      MOMENT_CURVATURE_SETS.MC_INPUT_CURVES(m) = 1;
      MOMENT_CURVATURE_SETS.MC_INPUT_AXIAL_LOAD(1, m) = -m;
    }
    CrossSectionInput& x = CROSS_SECTION_INPUT;
    x.XS_COUNT = 4;
    const int nonlinear[] = {1, 1, 1, 0}, type[] = {2, 10, 7, 0};
    PilePropertyInput& p = PILE_PROPERTY_INPUT;
    p.PROP_COUNT = 1;
    p.PROP_NUM_SECTIONS(1) = 4;
    SectionMomentCurvature& curves = SECTION_MOMENT_CURVATURE;
    curves.XS_MC_COUNT = 4;
    for (int i = 1; i <= 4; ++i) {
      x.XS_NONLINEAR(i) = nonlinear[i - 1];
      x.XS_NL_TYPE(i) = type[i - 1];
      p.PROP_SECTION_XS(i, 1) = i;
      curves.XS_MC_Z.CURVE_COUNT(i) = 1;
      curves.XS_MC_Z.AXIAL_LOAD(1, i) = 100.0 * i;
      curves.XS_MC_Y.CURVE_COUNT(i) = c.analysis_type == 3 ? 1 : 0;
      curves.XS_MC_Y.AXIAL_LOAD(1, i) = 1000.0 * i;
    }
    int status = 0;
    BUILD_PILE_SECTIONS(status);
    BUILD_MOMENT_CURVATURE_SETS(status);
    EXPECT_EQ(status, 0);
    for (int i = 1; i <= 4; ++i) {
      SCOPED_TRACE("cross section " + std::to_string(i));
      EXPECT_EQ(CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Z(i), c.z[i - 1]);
      EXPECT_EQ(CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Y(i), c.y[i - 1]);
      EXPECT_EQ(SECTION_LINK_TABLE.EIZ_SET(1, i), c.z[i - 1]);
      EXPECT_EQ(SECTION_LINK_TABLE.EIY_SET(1, i), c.y[i - 1]);
      if (c.z[i - 1] > 0) {
        EXPECT_EQ(MC_CURVE_TABLE.AXIAL_LOAD(c.z[i - 1], 1), 100.0 * i);
      }
      if (c.y[i - 1] > 0) {
        EXPECT_EQ(MC_CURVE_TABLE.AXIAL_LOAD(c.y[i - 1], 1), 1000.0 * i);
      }
    }
    EXPECT_EQ(MC_CURVE_TABLE.AXIAL_LOAD(1, 1), -1.0);
    EXPECT_EQ(MC_CURVE_TABLE.AXIAL_LOAD(2, 1), -2.0);
    EXPECT_EQ(MC_CURVE_TABLE.CURVE_COUNT(c.table_sets), 1);
    EXPECT_EQ(MC_CURVE_TABLE.CURVE_COUNT(c.table_sets + 1), 0);
  }
}

// Without the moment-curvature option the user's sets are not copied, but the
// sections' sets still follow them.
TEST(MomentCurvatureSets, WithoutTheOptionOnlyTheSectionsSetsAreFilled) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  GENERAL_OPTIONS.MC_SET_COUNT = 0;
  MOMENT_CURVATURE_SETS.MC_INPUT_SET_COUNT = 1;
  MOMENT_CURVATURE_SETS.MC_INPUT_CURVES(1) = 1;
  CROSS_SECTION_INPUT.XS_COUNT = 1;
  CROSS_SECTION_INPUT.XS_NONLINEAR(1) = 1;
  CROSS_SECTION_INPUT.XS_NL_TYPE(1) = 2;
  SECTION_MOMENT_CURVATURE.XS_MC_COUNT = 1;
  SECTION_MOMENT_CURVATURE.XS_MC_Z.CURVE_COUNT(1) = 1;
  SECTION_MOMENT_CURVATURE.XS_MC_Z.AXIAL_LOAD(1, 1) = 42.0;
  int status = 0;
  BUILD_PILE_SECTIONS(status);
  BUILD_MOMENT_CURVATURE_SETS(status);
  EXPECT_EQ(MC_CURVE_TABLE.MC_SETS_PRINTED, 1);
  EXPECT_EQ(MC_CURVE_TABLE.CURVE_COUNT(1), 0);
  EXPECT_EQ(MC_CURVE_TABLE.CURVE_COUNT(2), 1);
  EXPECT_EQ(MC_CURVE_TABLE.AXIAL_LOAD(2, 1), 42.0);
}

TEST(MomentCurvatureSets, CurveSelectedByTheAxialLoad) {
  clear_pile_tables();
  McCurveTable& t = MC_CURVE_TABLE;
  t.CURVE_COUNT(1) = 3;
  t.AXIAL_LOAD(1, 1) = -100.0;
  t.AXIAL_LOAD(1, 2) = 0.0;
  t.AXIAL_LOAD(1, 3) = 500.0;
  t.CURVE_COUNT(2) = 1;
  t.AXIAL_LOAD(2, 1) = 50.0;
  const struct {
    int set;
    double load;
    int curve;
  } cases[] = {
      {1, -200.0, 1}, {1, -100.0, 1}, {1, -50.0, 1}, {1, 0.0, 2}, {1, 250.0, 2}, {1, 499.9, 2},
      {1, 500.0, 3},  {1, 900.0, 3},  {2, -1.0e9, 1}, {2, 1.0e9, 1}, {3, 0.0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mc_curve_for_axial_load(c.set, c.load), c.curve) << "set " << c.set << ", load " << c.load;
}

// ---------------------------------------------------------------------------
// The moment-curvature file in the echo.

TEST(MomentCurvatureFile, CopiedLineByLineAfterTheHeadingAndLeftUnchanged) {
  ScratchDir dir;
  const std::string long_line = "M" + std::string(254, '-') + "X" + "beyond column 256";
  const std::string text = "SECTION 3 CURVES   \n\n   indented\n" + long_line + "\n\tTAB\nLAST";
  write_file(names_file_name(27), text);
  const pile_test::Loaded loaded = load_input(input_fixture("piles-sections-2d.inp"));
  ASSERT_EQ(loaded.status, 0) << loaded.detail;
  const std::vector<std::string> expected = {
      "",
      "",
      kHeading,
      "",
      "SECTION 3 CURVES ",
      " ",
      "   indented ",
      long_line.substr(0, 256) + " ",
      "\tTAB ",
      "LAST ",
  };
  EXPECT_EQ(echo_from_heading(), expected);
  EXPECT_EQ(read_file(names_file_name(27)), text);
}

// A missing moment-curvature file is created empty, as every file of the run.
TEST(MomentCurvatureFile, MissingFileCopiesNothingAndIsCreatedEmpty) {
  ScratchDir dir;
  const pile_test::Loaded loaded = load_input(input_fixture("piles-sections-2d.inp"));
  ASSERT_EQ(loaded.status, 0) << loaded.detail;
  EXPECT_EQ(echo_from_heading(), (std::vector<std::string>{"", "", kHeading, ""}));
  ASSERT_TRUE(std::filesystem::exists(names_file_name(27)));
  EXPECT_EQ(std::filesystem::file_size(names_file_name(27)), 0u);
}

TEST(MomentCurvatureFile, NoHeadingWithoutNonlinearSections) {
  ScratchDir dir;
  write_file(names_file_name(27), "NOT FOR THIS RUN\n");
  const pile_test::Loaded loaded = load_input(input_fixture("piles-2d-batter.inp"));
  ASSERT_EQ(loaded.status, 0) << loaded.detail;
  EXPECT_TRUE(echo_from_heading().empty());
  EXPECT_EQ(read_file(names_file_name(6)).find("NOT FOR THIS RUN"), std::string::npos);
}

}  // namespace
}  // namespace torva
