// The table of generated p-y curves for the stiff-clay, rock, sand, silt and
// liquefied-sand models: at X = 108 in on a 24-in pile with the ground at its
// head, each prints its criterion, its parameter block and the 17 points of
// its default deflections on the echo and the p-y plot file; the printed
// points lie on the curve that solve mode evaluates, and the default
// deflections end where the model says.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/unit_table.h"
#include "model/files.h"
#include "py_test_pile.h"
#include "soil/py_curve_table.h"
#include "support/test_support.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyTest;
using py_test::respond_at;

constexpr double kGamma = 60.0 / 1728.0;

std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  double x = 0.0;
  while (in >> x) v.push_back(x);
  if (!in.eof()) return {};
  return v;
}

std::size_t find_line(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].find(text) != std::string::npos) return k;
  ADD_FAILURE() << "no line with \"" << text << "\"";
  return lines.size();
}

// The (y, p) rows of two numbers from line `from` on.
std::vector<std::vector<double>> pairs(const std::vector<std::string>& lines, std::size_t from) {
  std::vector<std::vector<double>> rows;
  for (std::size_t k = from; k < lines.size(); ++k) {
    const std::vector<double> v = numbers(lines[k]);
    if (v.size() == 2) rows.push_back(v);
  }
  return rows;
}

struct Case {
  const char* name;  // the case's part of the test name
  int type;
  double strength, k, e50, j;
  const char* criterion;
  const char* block_head;  // a head of the model's parameter block
  double last_y = 0.0;     // the last default deflection, by hand (0: not checked)
  int loading = 1;
  double cycles = 1.0;
};

// How GoogleTest prints a case (in --gtest_list_tests and in a failure).
void PrintTo(const Case& c, std::ostream* os) {
  *os << "soil type " << c.type << ", " << c.criterion;
  if (c.loading != 1) *os << ", cyclic, " << c.cycles << " cycles";
}

class PrintedCurves : public PyTest, public ::testing::WithParamInterface<Case> {};

// The criterion, the parameter block and the 17 points on the curve.
TEST_P(PrintedCurves, CriterionBlockAnd17Points) {
  const Case& c = GetParam();
  torva_test::ScratchDir dir;
  ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "echo.txt"));
  ASSERT_TRUE(UNIT_TABLE.open_write(PLOT_OUTPUT_FILE, "plot.txt"));
  ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
  build_soil({{c.type, 0.0, 1200.0, kGamma, c.strength, c.k, c.e50, c.j}});
  py_test::set_layer_item(1, 4, 32.0);
  py_test::set_layer_item(1, 6, 5.0e4);
  build_piles(1, 60, 12.0, 24.0);
  CASE_CONTROL.LOADING_TYPE = c.loading;
  CASE_CONTROL.NO_OF_CYCLES = c.cycles;
  PyCurveRequests& q = PY_CURVE_REQUESTS;
  q.REQUEST_COUNT = 1;
  q.REQUEST_GROUP(1) = 1;
  q.REQUEST_DEPTH(1) = 108.0;
  q.REQUEST_POINT_COUNT(1) = 0;
  RUN_CONTROL.PY_CURVE_STAGE = 1;
  RUN_CONTROL.PY_PLOT_FLAG = 0;
  int status = 0;
  WRITE_GENERATED_PY_CURVES(status);
  ASSERT_EQ(status, 0);
  UNIT_TABLE.close_all();
  const auto echo = torva_test::read_lines(dir.path() / "echo.txt");
  const auto plot = torva_test::read_lines(dir.path() / "plot.txt");

  find_line(echo, std::string("P-Y CURVE COMPUTED USING ") + c.criterion);
  const std::size_t block = find_line(echo, c.block_head);
  const auto echo_rows = pairs(echo, block);
  ASSERT_EQ(echo_rows.size(), 17u);
  const std::size_t record = find_line(plot, "    1    1    0");
  ASSERT_LT(record + 1, plot.size());
  EXPECT_EQ(numbers(plot[record + 1]), std::vector<double>{108.0});
  const auto plot_rows = pairs(plot, record + 2);
  ASSERT_EQ(plot_rows.size(), 17u);

  // Solve mode at the printed deflections (8 digits) gives the printed
  // resistances.
  RUN_CONTROL.PY_CURVE_STAGE = 0;
  RUN_CONTROL.PY_PRINT_FLAG = 0;
  build_piles(1, 60, 12.0, 24.0);
  for (int k = 0; k < 17; ++k) {
    const double y = plot_rows[k][0];
    const double p = plot_rows[k][1];
    if (k > 0) {
      EXPECT_GE(y, plot_rows[k - 1][0]) << k;
    }
    EXPECT_NEAR(echo_rows[k][0], y, 2.0e-3 * y + 1.0e-12) << k;
    EXPECT_NEAR(echo_rows[k][1], p, 2.0e-3 * p + 1.0e-9) << k;
    if (y > 0.0) {
      EXPECT_NEAR(respond_at(108.0, y).p, p, 1.0e-6 * p + 1.0e-12) << k << " y " << y;
    }
  }
  EXPECT_GT(plot_rows[16][1], 0.0);
  if (c.last_y > 0.0) {
    EXPECT_NEAR(plot_rows[16][0], c.last_y, 1.0e-6 * c.last_y);
  }
}

// The last default deflections of the stiff clays by hand: c = 10 lb/in2
// (1.44 ksf) takes the default e50 0.007. With free water y50 = e50 b =
// 0.168 in and A_s = 0.60 at z / b = 4.5: 26 A_s y50 = 2.6208 in. Without
// free water y50 = 2.5 e50 b = 0.42 in and the points end at 1.2 y_end:
// static, y_end = 16 y50 = 6.72 in, so 8.064 in; cyclic with 100 cycles,
// y_end = (16 + 9.6 log10 100) y50 = 35.2 y50 = 14.784 in, so 17.7408 in.
// Each case is named for its model ("StiffClayFreeWater").
INSTANTIATE_TEST_SUITE_P(
    Models, PrintedCurves,
    ::testing::Values(
        Case{"StiffClayFreeWater", 2, 10.0, 0.0, 0.0, 0.0, "STIFF CLAY WITH FREE WATER CRITERIA", "CAVG", 2.6208},
        Case{"StiffClayNoFreeWater", 3, 10.0, 0.0, 0.0, 0.0, "STIFF CLAY WITHOUT FREE WATER CRITERIA", "CAVG", 8.064},
        Case{"StiffClayNoFreeWaterCyclic100", 3, 10.0, 0.0, 0.0, 0.0, "STIFF CLAY WITHOUT FREE WATER CRITERIA", "CAVG",
             17.7408, 0, 100.0},
        Case{"StiffClayInitialK", 10, 10.0, 0.0, 0.0, 0.0, "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE", "CAVG",
             8.064},
        Case{"Sand", 4, 0.0, 0.0, 0.0, 0.0, "SAND CRITERIA", "PCD"},
        Case{"ApiSand", 8, 0.0, 0.0, 0.0, 0.0, "API SAND CRITERIA", "PCD"},
        Case{"Silt", 7, 2.0, 0.0, 0.0, 0.0, "SILT CRITERIA", "Puf"},
        Case{"WeakRock", 9, 800.0, 0.0, 0.0005, 40.0, "WEAK ROCK CRITERIA", "KRM"},
        Case{"VuggyLimestone", 6, 1500.0, 0.0, 0.0, 0.0, "VUGGY LIMESTONE CRITERIA", "DEPTH BELOW GS"},
        Case{"LiquefiedSand", 11, 0.0, 0.0, 0.0, 0.0, "LIQUIFIED SAND CRITERIA", "Depth below ground surface"}),
    [](const ::testing::TestParamInfo<Case>& info) { return torva_test::test_name_part(info.param.name); });

}  // namespace
}  // namespace torva
