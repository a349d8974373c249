// The table of generated p-y curves on the echo and the p-y plot file: a
// curve at three requested deflections and one at the 17 default points
// (soft clay, c = 5 lb/in2, gamma' = 60 pcf, e50 = 0.01, b = 24 in, ground at
// X = 0, so that at X = 108 in pu = 720 lb/in and y50 = 0.6 in), and requests
// refused below the tip, at the ground and at the pile head.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/unit_table.h"
#include "model/files.h"
#include "soil/py_curve_table.h"
#include "support/test_support.h"
#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyTest;

constexpr double kGamma = 60.0 / 1728.0;

// The static curve at X = 108 by the published formula.
double expected_p(double y) { return y > 4.8 ? 720.0 : 360.0 * std::cbrt(y / 0.6); }

// The numbers of a line that holds nothing else.
std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  double x = 0.0;
  while (in >> x) v.push_back(x);
  if (!in.eof()) return {};
  return v;
}

// The (y, p) rows of the echo after line `from`: 21 blanks and two numbers.
std::vector<std::vector<double>> echo_rows(const std::vector<std::string>& lines, std::size_t from, std::size_t count) {
  std::vector<std::vector<double>> rows;
  for (std::size_t k = from; k < lines.size() && rows.size() < count; ++k) {
    if (lines[k].rfind(std::string(21, ' '), 0) != 0) continue;
    const std::vector<double> v = numbers(lines[k]);
    if (v.size() == 2) rows.push_back(v);
  }
  return rows;
}

std::size_t find_line(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t k = from; k < lines.size(); ++k)
    if (lines[k].find(text) != std::string::npos) return k;
  ADD_FAILURE() << "no line with \"" << text << "\"";
  return lines.size();
}

class CurveTable : public PyTest {
 protected:
  void SetUp() override {
    PyTest::SetUp();
    ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "echo.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(PLOT_OUTPUT_FILE, "plot.txt"));
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
    build_soil({{1, 0.0, 1200.0, kGamma, 5.0, 0.0, 0.01, 0.0}});
    SOIL_LAYERS_INPUT.LAYER_COUNT = 1;
    // The head 24 in above the ground at X = 0, the tip at X = 696.
    build_piles(1, 60, 12.0, 24.0, -24.0, 24.0);
    PyCurveRequests& q = PY_CURVE_REQUESTS;
    q.REQUEST_COUNT = 5;
    const double depths[5] = {108.0, 900.0, 0.0, 108.0, -24.0};
    for (int k = 1; k <= 5; ++k) {
      q.REQUEST_GROUP(k) = 1;
      q.REQUEST_DEPTH(k) = depths[k - 1];
    }
    q.REQUEST_POINT_COUNT(1) = 3;
    q.REQUEST_DEFLECTIONS(1, 1) = 0.3;
    q.REQUEST_DEFLECTIONS(2, 1) = 1.2;
    q.REQUEST_DEFLECTIONS(3, 1) = 6.0;
    RUN_CONTROL.PY_CURVE_STAGE = 1;
    RUN_CONTROL.PY_PLOT_FLAG = 0;
    int status = 0;
    WRITE_GENERATED_PY_CURVES(status);
    ASSERT_EQ(status, 0);
    UNIT_TABLE.close_all();
    echo_ = torva_test::read_lines(dir_.path() / "echo.txt");
    plot_ = torva_test::read_lines(dir_.path() / "plot.txt");
  }
  torva_test::ScratchDir dir_;
  std::vector<std::string> echo_, plot_;
};

TEST_F(CurveTable, RequestedDeflectionsAndTheirResistances) {
  const std::size_t head = find_line(echo_, "CURVE NUMBER              =    1");
  EXPECT_EQ(echo_[head + 2], "         PILE GROUP NUMBER         =    1");
  EXPECT_EQ(echo_[head + 4], "         DEPTH BELOW ORIGIN        =      9.00 FT");
  EXPECT_EQ(echo_[head + 6], "         NUMBER OF POINTS ON CURVE =    3");
  EXPECT_EQ(echo_[head + 8], "         P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA");
  find_line(echo_, "EQ. DEPTH =    9.00 FT", head);
  const std::size_t heading = find_line(echo_, "Y,IN", head);
  EXPECT_NE(echo_[heading].find("P,LBS/IN"), std::string::npos) << echo_[heading];

  const auto rows = echo_rows(echo_, heading + 1, 3);
  ASSERT_EQ(rows.size(), 3u);
  const double ys[3] = {0.3, 1.2, 6.0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(rows[k][0], ys[k], 1.0e-6) << k;
    EXPECT_NEAR(rows[k][1], expected_p(ys[k]), 1.0e-5 * expected_p(ys[k])) << k;
  }

  // The plot file: the curve's record, its depth, then the same points.
  const std::size_t rec = find_line(plot_, "    1    1    3");
  ASSERT_LT(rec + 4, plot_.size());
  EXPECT_EQ(numbers(plot_[rec + 1]), std::vector<double>{108.0});
  for (int k = 0; k < 3; ++k) {
    const std::vector<double> v = numbers(plot_[rec + 2 + k]);
    ASSERT_EQ(v.size(), 2u) << plot_[rec + 2 + k];
    EXPECT_NEAR(v[0], ys[k], 1.0e-9) << k;
    EXPECT_NEAR(v[1], expected_p(ys[k]), 1.0e-7 * expected_p(ys[k])) << k;
    EXPECT_NEAR(v[1], rows[k][1], 1.0e-5 * v[1]) << k;
  }
}

TEST_F(CurveTable, HeadersAndRefusals) {
  EXPECT_EQ(echo_[find_line(echo_, "* GENERATED P-Y CURVES *")], "     * GENERATED P-Y CURVES *");
  find_line(echo_, "     NUMBER OF CURVES  :    5");
  ASSERT_GE(plot_.size(), 2u);
  EXPECT_EQ(plot_[0], "     * GENERATED P-Y CURVES *");
  EXPECT_EQ(plot_[1], "         5");

  const std::size_t below = find_line(echo_, "CURVE NUMBER              =    2");
  EXPECT_EQ(echo_[below + 4], "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,       75.00 FT,");
  EXPECT_EQ(echo_[below + 5], "         IS BELOW TIP OF REQUIRED PILE,      58.00 FT");
  const std::size_t ground = find_line(echo_, "CURVE NUMBER              =    3");
  EXPECT_EQ(echo_[ground + 5],
            "         IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE,       0.00 FT");
  // At the head, which is above the ground too: the later test wins.
  const std::size_t head = find_line(echo_, "CURVE NUMBER              =    5");
  EXPECT_EQ(echo_[head + 5], "         IS ABOVE TOP OF REQUIRED PILE,      -2.00 FT");
  for (const char* record : {"    2    1    0", "    3    1    0", "    5    1    0"}) find_line(plot_, record);
  EXPECT_EQ(PY_CURVE_REQUESTS.REQUEST_STATUS(2), 4);
  EXPECT_EQ(PY_CURVE_REQUESTS.REQUEST_STATUS(3), 3);
  EXPECT_EQ(PY_CURVE_REQUESTS.REQUEST_STATUS(5), 6);
}

// Curve 4 has no deflections of its own: the 17 default points, 0 and then
// 8 y50 = 4.8 in times 0.00025 ... 1.2.
TEST_F(CurveTable, DefaultPoints) {
  const std::size_t rec = find_line(plot_, "    4    1    0");
  ASSERT_LT(rec + 18, plot_.size());
  const double fractions[17] = {0.0,  0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15,
                                0.225, 0.3,    0.4,    0.5,    0.65, 0.8,  1.0,  1.2};
  for (int k = 0; k < 17; ++k) {
    const std::vector<double> v = numbers(plot_[rec + 2 + k]);
    ASSERT_EQ(v.size(), 2u) << plot_[rec + 2 + k];
    const double y = 4.8 * fractions[k];
    EXPECT_NEAR(v[0], y, 1.0e-7 * y) << k;
    EXPECT_NEAR(v[1], expected_p(y), 1.0e-6 * expected_p(y) + 1.0e-12) << k;
  }
}

}  // namespace
}  // namespace torva
