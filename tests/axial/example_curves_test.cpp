// The generated curves of the example inputs, read, converted and tabled as a
// run does it: every curve of the generated lists builds without a status,
// with nine finite points per branch in increasing movement, and its listings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axial_test_setup.h"
#include "run/pile_test_input.h"
#include "soil/soil_tables_build.h"

namespace torva {
namespace {

class ExampleCurves : public axial_test::AxialFiles {
 protected:
  void load(const std::string& example) {
    const std::string text = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/" + example);
    const pile_test::Loaded loaded = pile_test::load_input(text);
    ASSERT_EQ(loaded.status, 0) << loaded.detail;
    int status = 0;
    BUILD_SOIL_TABLES(status);
    ASSERT_EQ(status, 0);
    reopen();
  }

  void expect_curve(axial_test::BranchBuilder builder, int curve, int group) {
    for (int half : {1, 2}) {
      axial_test::Branch b;
      builder(PILE_GROUP_TABLE.GROUP_PROP(group), half, curve, group, b.status, b.n, b.values, b.movements);
      ASSERT_EQ(b.status, 0) << "curve " << curve << " half " << half << ": " << RUN_ERROR_DETAIL.text;
      ASSERT_EQ(b.n, 9);
      for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(std::isfinite(b.values(i)) && b.values(i) > 0.0) << curve << "/" << half << "/" << i;
        if (i > 1) {
          EXPECT_GT(b.movements(i), b.movements(i - 1)) << curve << "/" << half << "/" << i;
        }
      }
    }
  }
};

TEST_F(ExampleCurves, EveryGeneratedCurveOfTheExamplesBuilds) {
  for (const char* example : {"two-pile-bent.inp", "group-3d-si.inp"}) {
    SCOPED_TRACE(example);
    load(example);
    const GeneratedCurveLists& lists = GENERATED_CURVE_LISTS;
    ASSERT_GT(lists.LS_LIST_COUNT, 0);
    for (int c = 1; c <= lists.LS_LIST_COUNT; ++c) expect_curve(BUILD_LS_CURVE, c, lists.LS_LIST_GROUP(c));
    if (GENERAL_OPTIONS.ANALYSIS_TYPE == 3) {
      ASSERT_GT(lists.TR_LIST_COUNT, 0);
      for (int c = 1; c <= lists.TR_LIST_COUNT; ++c) expect_curve(BUILD_TR_CURVE, c, lists.TR_LIST_GROUP(c));
    }
    EXPECT_FALSE(lines(CURVE_LISTING_FILE).empty());
    EXPECT_FALSE(lines(LOAD_TRANSFER_FILE).empty());
  }
}

}  // namespace
}  // namespace torva
