// The values the echo of the heading and TABLES B and C leaves in the shared
// state: the rewritten cap width, the stiffness mode and level count, the
// default load levels of an empty list, and the control words of the last
// case or combination printed.
#include <gtest/gtest.h>

#include <cmath>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/state.h"
#include "run/driver.h"
#include "run/echo_tables.h"
#include "support/test_support.h"

namespace {

using namespace torva;

class EchoState : public ::testing::Test {
 protected:
  void SetUp() override {
    CLEAR_RUN_TABLES();
    ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "echo.txt"));
  }
  void TearDown() override { UNIT_TABLE.close_all(); }
  int echo() {
    int status = 0;
    ECHO_HEADING_AND_TABLES_B_C(status);
    return status;
  }
  torva_test::ScratchDir dir_;
};

// A cap 30 long and 40 wide: in 3-D the width becomes the diagonal 50; an
// embedded cap with an equivalent diameter of 10 takes 10; in 2-D the width
// stays, and so does it when the cap is not embedded.
TEST_F(EchoState, CapWidthIsTheDiagonalInThreeDOrTheEmbeddedCapsEquivalentDiameter) {
  struct Case {
    int analysis_type, cap_option;
    double eq_diameter, width;
  };
  const Case cases[] = {
      {3, 1, 0.0, 50.0}, {3, 1, 10.0, 10.0}, {3, 0, 10.0, 50.0}, {2, 0, 0.0, 40.0}, {2, 1, 10.0, 10.0},
  };
  for (const Case& c : cases) {
    CLEAR_RUN_TABLES();
    ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "echo.txt"));
    GENERAL_OPTIONS.UNITS_SYSTEM = 2;
    GENERAL_OPTIONS.ANALYSIS_TYPE = c.analysis_type;
    GENERAL_OPTIONS.CAP_OPTION = c.cap_option;
    PILE_CAP_DATA.CAP_LENGTH = 30.0;
    PILE_CAP_DATA.CAP_WIDTH = 40.0;
    PILE_CAP_DATA.CAP_EQ_DIAMETER = c.eq_diameter;
    EXPECT_EQ(echo(), 0);
    EXPECT_DOUBLE_EQ(PILE_CAP_DATA.CAP_WIDTH, c.width)
        << c.analysis_type << "-D, cap option " << c.cap_option << ", eq. diameter " << c.eq_diameter;
  }
}

TEST_F(EchoState, EmptyLevelListTakesTheTenDefaultLevelsAndControlsHoldTheLastCase) {
  GENERAL_OPTIONS.UNITS_SYSTEM = 1;
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  LoadCaseTable& t = LOAD_CASE_TABLE;
  t.NUM_LOAD_CASES = 2;
  t.CASE_STIFFNESS_MODE(1) = 3;  // by load levels, no list given
  t.CASE_STIFFNESS_MODE(2) = 0;  // ordinary
  t.CASE_CAP_TOL(2) = 1.0e-4;
  t.CASE_CAP_MAX_ITER(2) = 77;
  t.CASE_THREADS(2) = 3;
  t.CASE_CYCLES(2) = 40;
  t.CASE_PRINT_OPTION(2) = 2;
  t.CASE_PRINT_EVERY(2) = 4;
  RUN_CONTROL.THREADS_USED = 6;
  EXPECT_EQ(echo(), 0);

  ASSERT_EQ(t.CASE_NUM_STIFFNESS(1), 10);
  EXPECT_EQ(t.CASE_STIFFNESS_LIST(1, 1), static_cast<double>(0.1f));
  for (int k = 2; k <= 10; ++k) EXPECT_DOUBLE_EQ(t.CASE_STIFFNESS_LIST(k, 1), std::log10(double(k))) << k;
  EXPECT_DOUBLE_EQ(t.CASE_STIFFNESS_LIST(10, 1), 1.0);
  EXPECT_EQ(t.CASE_NUM_STIFFNESS(2), 0);  // an ordinary case keeps its empty list
  // The last case: its mode (0), its level count and its controls.
  EXPECT_EQ(RUN_CONSTANTS.FLEX_CAP_CASE, 0);
  EXPECT_EQ(STIFFNESS_PASS_STATE.STIFFNESS_LEVEL_COUNT, 0);
  EXPECT_EQ(CASE_CONTROL.CAP_TOLERANCE, 1.0e-4);
  EXPECT_EQ(CASE_CONTROL.CAP_MAX_ITERATIONS, 77);
  EXPECT_EQ(CASE_CONTROL.THREAD_LIMIT, 3);
  EXPECT_EQ(CASE_CONTROL.NO_OF_CYCLES, 40.0);
  EXPECT_EQ(CASE_CONTROL.PRINT_EVERY_NODES, 4);
  EXPECT_EQ(RUN_CONTROL.THREADS_USED, 1);
  EXPECT_EQ(RUN_TITLE.LEAD_WORD, "END ");
}

// A value wider than its field is written in full, never as asterisks: an
// iteration limit of ten digits in an I9 field, 1.0E12 cycles in F10.0.
TEST_F(EchoState, NumbersWiderThanTheirFieldArePrintedInFull) {
  GENERAL_OPTIONS.UNITS_SYSTEM = 1;
  GENERAL_OPTIONS.ANALYSIS_TYPE = 2;
  LoadCaseTable& t = LOAD_CASE_TABLE;
  t.NUM_LOAD_CASES = 1;
  t.CASE_CAP_MAX_ITER(1) = 2000000000;
  t.CASE_LOADING_TYPE(1) = 0;
  t.CASE_CYCLES(1) = 1234567890;
  EXPECT_EQ(echo(), 0);
  UNIT_TABLE.close(ECHO_FILE);
  const std::string text = torva_test::read_file("echo.txt");
  EXPECT_EQ(text.find("***"), text.find("*****     INPUT INFORMATION"));
  EXPECT_NE(text.find("FOUNDATION ANALYSIS = 2000000000"), std::string::npos);
  EXPECT_NE(text.find("NO. OF CYCLES = 1234567890."), std::string::npos);
}

}  // namespace
