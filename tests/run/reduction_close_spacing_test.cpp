// The reduction factors for closely spaced pile groups that the input echo
// computes: the direction of movement from load case 1 (option 1) or from the
// predefined movement (option 3), the combination of the Y and Z factors in
// three dimensions, the options the echo leaves alone, and a whole run.
//
// Two piles in line along Y, 3 diameters apart (D = 24, s = 72), moving along
// +Y: the pile ahead gets 0.7 x 3^0.26 = 0.931428594, the one behind
// 0.48 x 3^0.38 = 0.728697558; along Z they stand side by side:
// 0.64 x 3^0.34 = 0.929824961 each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/farray.h"
#include "run/driver.h"
#include "model/table_builders.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "support/test_support.h"
#include "torva/torva.h"
#include "group/reduction_factors.h"

namespace torva {
namespace {

constexpr double kLead3 = 0.9314285939986953;
constexpr double kTrail3 = 0.7286975580717907;
constexpr double kSide3 = 0.9298249610432754;
constexpr double kTol = 1e-6;

// Two single-pile groups at Y 0 and 72 (Z 0), diameter 24, with the row
// multipliers the pile group table leaves (0.8 and 0.9 in every slot), the
// option, and load case 1 with one concentrated load (FX, FY, MZ, FZ, MY, MX).
void set_two_piles(int analysis_type, int option, const double (&load)[6]) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = analysis_type;
  GENERAL_OPTIONS.CLOSE_SPACING_OPTION = option;
  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = 2;
  CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  f.PREDEFINED_MOVE_Y = f.PREDEFINED_MOVE_Z = 1.0;
  for (int g = 1; g <= 2; ++g) {
    t.GROUP_Y(g) = 72.0 * (g - 1);
    t.GROUP_PILE_COUNT(g) = 1.0;
    t.GROUP_PROP(g) = 1;
    f.P_MULT(g) = f.P_MULT_Y(g) = f.P_MULT_Z(g) = 0.8;
    f.Y_MULT(g) = f.Y_MULT_Y(g) = f.Y_MULT_Z(g) = 0.9;
  }
  PILE_SECTION_TABLE.TOP(1, 1).DIAM = 24.0;
  LoadCaseTable& c = LOAD_CASE_TABLE;
  c.NUM_LOAD_CASES = 1;
  c.CASE_NUM_CONC(1) = 1;
  c.CASE_SCALE_FACTOR(1) = 1.0;
  for (int v = 1; v <= 6; ++v) c.CASE_CONC_LOADS(v, 1, 1) = load[v - 1];
}

int build() {
  int status = 0;
  BUILD_CLOSE_SPACING_FACTORS(status);
  return status;
}

// In two dimensions the factors follow the direction of the load or of the
// predefined movement.
TEST(ReductionCloseSpacing, TwoDimensionsFollowTheLoadOrThePredefinedMovement) {
  struct Case {
    const char* what;
    int option;
    double fy;
    double predefined_y;
    double pile1, pile2;
  };
  const Case cases[] = {
      {"option 1, positive force", 1, 50.0, 1.0, kTrail3, kLead3},
      {"option 1, negative force", 1, -50.0, 1.0, kLead3, kTrail3},
      {"option 1, no horizontal force: positive", 1, 0.0, -1.0, kTrail3, kLead3},
      {"option 3, negative predefined movement", 3, 50.0, -0.5, kLead3, kTrail3},
      {"option 3, predefined movement 0: positive", 3, -50.0, 0.0, kTrail3, kLead3},
  };
  for (const Case& c : cases) {
    set_two_piles(2, c.option, {0, c.fy, 0, 0, 0, 0});
    CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y = c.predefined_y;
    EXPECT_EQ(build(), 0);
    EXPECT_NEAR(CLOSE_SPACING_FACTORS.P_MULT(1), c.pile1, kTol) << c.what;
    EXPECT_NEAR(CLOSE_SPACING_FACTORS.P_MULT(2), c.pile2, kTol) << c.what;
    EXPECT_EQ(CLOSE_SPACING_FACTORS.Y_MULT(1), 1.0) << c.what;
    EXPECT_EQ(CLOSE_SPACING_FACTORS.P_MULT_Z(1), 0.8) << c.what;  // no Z factors in 2-D
  }
}

TEST(ReductionCloseSpacing, ThreeDimensionsCombineTheYAndZFactorsForTheDirection) {
  struct Case {
    const char* what;
    int option;
    double load[6];
    double predefined_y, predefined_z;
    double uy, uz;
    double y1, y2;  // the Y factors of the two piles
  };
  const Case cases[] = {
      {"option 1, forces 30 along Y and 40 along Z", 1, {0, 30, 0, 40, 0, 0}, 1, 1, 0.6, 0.8, kTrail3, kLead3},
      {"option 1, a moment about Z only", 1, {0, 0, 100, 0, 0, 0}, 1, 1, 1.0, 0.0, kTrail3, kLead3},
      {"option 1, a moment about Y only", 1, {0, 0, 0, 0, 100, 0}, 1, 1, 0.0, 1.0, kTrail3, kLead3},
      {"option 1, no load: both directions alike", 1, {0, 0, 0, 0, 0, 0}, 1, 1, std::sqrt(0.5), std::sqrt(0.5),
       kTrail3, kLead3},
      {"option 3, negative Y movement", 3, {0, 30, 0, 40, 0, 0}, -3, 4, 0.6, 0.8, kLead3, kTrail3},
      {"option 3, no movement given", 3, {0, 30, 0, 40, 0, 0}, 0, 0, std::sqrt(0.5), std::sqrt(0.5), kTrail3,
       kLead3},
  };
  for (const Case& c : cases) {
    set_two_piles(3, c.option, c.load);
    CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y = c.predefined_y;
    CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Z = c.predefined_z;
    EXPECT_EQ(build(), 0);
    const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
    const double y_factor[] = {c.y1, c.y2};
    for (int g = 1; g <= 2; ++g) {
      const double fy = y_factor[g - 1];
      EXPECT_NEAR(f.P_MULT_Y(g), fy, kTol) << c.what;
      EXPECT_NEAR(f.P_MULT_Z(g), kSide3, kTol) << c.what;
      EXPECT_EQ(f.Y_MULT_Y(g), 1.0) << c.what;
      EXPECT_EQ(f.Y_MULT_Z(g), 1.0) << c.what;
      EXPECT_NEAR(f.P_MULT(g), std::hypot(fy * c.uy, kSide3 * c.uz), kTol) << c.what << ", pile " << g;
      EXPECT_NEAR(f.Y_MULT(g), 1.0, 1e-15) << c.what;
    }
  }
}

TEST(ReductionCloseSpacing, OtherOptionsKeepTheRowMultipliers) {
  for (int analysis_type : {2, 3}) {
    for (int option : {0, 2, 4}) {
      set_two_piles(analysis_type, option, {0, 30, 0, 40, 0, 0});
      EXPECT_EQ(build(), 0);
      const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
      for (int g = 1; g <= 2; ++g) {
        EXPECT_EQ(f.P_MULT(g), 0.8) << analysis_type << " " << option;
        EXPECT_EQ(f.P_MULT_Y(g), 0.8) << analysis_type << " " << option;
        EXPECT_EQ(f.P_MULT_Z(g), 0.8) << analysis_type << " " << option;
        EXPECT_EQ(f.Y_MULT(g), 0.9) << analysis_type << " " << option;
      }
    }
  }
}

// A whole run of tests/fixtures/input/soil-three-layers.inp with option 1:
// two 2-D groups of three piles, 4 ft apart across the plane (48 in), their
// heads 4 ft apart along Y, pile diameter 14 in (s/D = 3.4285714), and load
// case 1 pushing along +Y. Hand values, with t = s/D:
//   leading row:  mean over its piles of the products of side (t), side (2t),
//                 leading (t) and the skews ahead (capped at 1)
//   trailing row: the same with trailing (t) and the skews behind
TEST(ReductionCloseSpacing, WholeRunWithTheDirectionOfLoadCase1) {
  torva_test::ScratchDir dir;
  std::string input = torva_test::fixture_text("input/soil-three-layers.inp");
  const std::string options = "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
  const std::size_t at = input.find("GENERAL OPTIONS\n" + options);
  ASSERT_NE(at, std::string::npos);
  input.replace(at + 16, options.size(), "1 2 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0");
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  ASSERT_EQ(itorva_entry(TORVA_REQUEST_CODE), 0) << RUN_ERROR_DETAIL.text;
  EXPECT_NEAR(CLOSE_SPACING_FACTORS.P_MULT(1), 0.6806263460729921, kTol);
  EXPECT_NEAR(CLOSE_SPACING_FACTORS.P_MULT(2), 0.9298682723174925, kTol);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.Y_MULT(1), 1.0);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.Y_MULT(2), 1.0);
}

}  // namespace
}  // namespace torva
