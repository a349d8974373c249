// The curve data file of whole runs, read back by its record layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/curve_data_reader.h"
#include "support/test_support.h"
#include "torva/torva.h"

namespace torva_test {
namespace {

constexpr int kCurveDataRecord = 24;  // record of Names.dat

// The fixture with general options 20 (curve data file) and 21 (its form) set,
// and the curve-data options: `increments` plot increments, default points.
std::string with_curve_data(const std::string& fixture, int unformatted, int increments) {
  std::string text = fixture_text(fixture);
  const std::string head = "GENERAL OPTIONS\n";
  const std::size_t start = text.find(head) + head.size();
  const std::size_t end = text.find('\n', start);
  std::istringstream in(text.substr(start, end - start));
  std::vector<std::string> v;
  for (std::string s; in >> s;) v.push_back(s);
  v.at(19) = "1";
  v.at(20) = std::to_string(unformatted);
  std::string line;
  for (const std::string& s : v) line += (line.empty() ? "" : " ") + s;
  text.replace(start, end - start, line);
  if (text.back() != '\n') text += '\n';
  return text + "CURVE DATA OPTIONS\n" + std::to_string(increments) + " 0 0\n";
}

CurveDataFile run_and_read(const std::string& input, bool unformatted) {
  ScratchDir dir;
  write_names_file();
  write_file(names_file_name(5), input);
  EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  return read_curve_data(read_file(names_file_name(kCurveDataRecord)), unformatted);
}

void expect_same_block(const CurveBlock& a, const CurveBlock& b, const std::string& what) {
  ASSERT_EQ(a.node.size(), b.node.size()) << what;
  for (std::size_t j = 0; j < a.node.size(); ++j) {
    const CurveNode& p = a.node[j];
    const CurveNode& q = b.node[j];
    EXPECT_EQ(p.flag, q.flag) << what;
    EXPECT_EQ(p.count, q.count) << what;
    EXPECT_EQ(p.kind, q.kind) << what;
    EXPECT_NEAR(p.x, q.x, 1e-4) << what;
    for (std::size_t k = 0; k < p.d.size(); ++k) {
      EXPECT_NEAR(p.d[k], q.d[k], 1e-7 * std::fabs(q.d[k]) + 1e-300) << what << " node " << j + 1;
      EXPECT_NEAR(p.f[k], q.f[k], 1e-7 * std::fabs(q.f[k]) + 1e-300) << what << " node " << j + 1;
    }
  }
}

// Each point record c - j is the negation of record c + j.
void expect_odd(const CurveBlock& b, const std::string& what) {
  for (const CurveNode& n : b.node) {
    if (n.flag == 0) {
      EXPECT_EQ(n.count, 0) << what;
      continue;
    }
    ASSERT_EQ(n.count % 2, 1) << what;
    const int c = (n.count + 1) / 2;
    EXPECT_EQ(n.d[c - 1], 0.0) << what;
    for (int j = 1; j < c; ++j) EXPECT_EQ(n.d[c - 1 - j], -n.d[c - 1 + j]) << what << " node " << n.index;
    // The tip force of an axial spring is on the bearing side only.
    if (b.kind != 2 || n.index != b.nodes) {
      for (int j = 1; j < c; ++j) EXPECT_EQ(n.f[c - 1 - j], -n.f[c - 1 + j]) << what << " node " << n.index;
    }
  }
}

struct Case {
  const char* fixture;
  int groups;
  int analysis;
};

// How GoogleTest prints a case (in --gtest_list_tests and in a failure).
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.fixture << ", " << c.groups << " pile groups, analysis type " << c.analysis;
}

class CurveDataFileTest : public ::testing::TestWithParam<Case> {};

// Both forms (text and unformatted) walk the file whole and carry the same
// numbers.
TEST_P(CurveDataFileTest, BothFormsWalkWholeAndAgree) {
  const Case c = GetParam();
  constexpr int kIncrements = 4;
  const CurveDataFile text = run_and_read(with_curve_data(c.fixture, 0, kIncrements), false);
  const CurveDataFile binary = run_and_read(with_curve_data(c.fixture, 1, kIncrements), true);
  ASSERT_EQ(text.error, "");
  ASSERT_EQ(binary.error, "");
  ASSERT_EQ(text.groups, c.groups);
  EXPECT_EQ(text.analysis, c.analysis);
  ASSERT_EQ(binary.piles.size(), text.piles.size());
  for (std::size_t p = 0; p < text.piles.size(); ++p) {
    const CurvePile& a = text.piles[p];
    const CurvePile& b = binary.piles[p];
    ASSERT_EQ(a.reals.size(), b.reals.size());
    for (std::size_t k = 0; k < a.reals.size(); ++k) EXPECT_NEAR(a.reals[k], b.reals[k], 1e-7 * std::fabs(b.reals[k]) + 1e-4);
    for (const CurveBlock* blk : {&b.py, &b.axial}) {
      EXPECT_EQ(blk->nodes, kIncrements + 1);
      EXPECT_EQ(static_cast<int>(blk->node.size()), kIncrements + 1);
    }
    EXPECT_EQ(b.py.kind, 1);
    EXPECT_EQ(b.axial.kind, 2);
    expect_same_block(a.py, b.py, "p-y");
    expect_same_block(a.axial, b.axial, "axial");
    expect_odd(b.py, "p-y");
    expect_odd(b.axial, "axial");
    // The piles stand in the soil: the springs below the head exist.
    EXPECT_EQ(b.axial.node[1].flag, 1);
    EXPECT_EQ(b.py.node[1].flag, 1);
    // Every p-y node in the soil announces 2 x 17 - 1 points, every spring 19.
    for (const CurveNode& n : b.py.node) EXPECT_EQ(n.count, n.flag == 1 ? 33 : 0);
    for (const CurveNode& n : b.axial.node) EXPECT_EQ(n.count, n.flag == 1 ? 19 : 0);
    if (c.analysis == 3) {
      EXPECT_EQ(b.torsional.kind, 3);
      expect_same_block(a.torsional, b.torsional, "torsional");
      expect_odd(b.torsional, "torsional");
      // Same t-z curves on the same side area: a torque is the axial force
      // times the radius r, a twist the axial movement over r (the tip node's
      // axial spring also carries the tip force, so it is left out).
      ASSERT_EQ(b.torsional.node.size(), b.axial.node.size());
      for (int j = 0; j < kIncrements; ++j) {
        const CurveNode& ax = b.axial.node[j];
        const CurveNode& tr = b.torsional.node[j];
        ASSERT_EQ(tr.flag, ax.flag);
        for (int k = 0; k < tr.count; ++k) {
          if (ax.d[k] == 0.0) continue;
          const double r = ax.d[k] / tr.d[k];
          EXPECT_GT(r, 0.0);
          EXPECT_NEAR(tr.f[k], ax.f[k] * r, 1e-9 * std::fabs(ax.f[k] * r) + 1e-9) << "node " << j + 1;
        }
      }
    } else {
      // 2-D: a vertical pile's axis runs along X (vertical) and across along Y.
      EXPECT_EQ(b.reals[3], 1.0);
      EXPECT_EQ(b.reals[4], 0.0);
      EXPECT_EQ(b.reals[5], -0.0);
      EXPECT_EQ(b.reals[6], 1.0);
    }
  }
}

// Each case is named for its fixture ("small_2d").
INSTANTIATE_TEST_SUITE_P(Runs, CurveDataFileTest,
                         ::testing::Values(Case{"input/small-2d.inp", 2, 2},
                                           Case{"input/rigid-cap-linear-axial-3d.inp", 4, 3}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return test_name_part(std::filesystem::path(info.param.fixture).stem().string());
                         });

// A uniform linear p-y law, p = k b y (elastic subgrade, no limit), and a
// constant input side friction, on two vertical 30 ft piles of 14 in diameter
// with their heads at the ground, in six plot increments of 60 in. By hand: a
// node's spring at deflection y is k b y times the soil length lumped there
// (60 in inside, 30 in at the head and the tip), so the springs of a pile add
// up to k b y L; the axial spring of the head node peaks at the unit side
// friction times half the side area of an increment, 0.5 pi D 60 in, and an
// inner node carries twice the head node's spring.
TEST(CurveDataFile, ElasticSubgradeSpringsAddUpToTheLinearLawOverTheLength) {
  ScratchDir dir;
  write_names_file();
  write_file(names_file_name(5), fixture_text("input/elastic-subgrade-curve-data-2d.inp"));
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  const CurveDataFile file = read_curve_data(read_file(names_file_name(kCurveDataRecord)), false);
  ASSERT_EQ(file.error, "");
  ASSERT_EQ(file.groups, 2);
  constexpr double k = 100.0, b = 14.0, length = 360.0, step = 60.0;
  const double tmax = 500.0 / 144.0;  // lb/ft2 to lb/in2
  for (const CurvePile& pile : file.piles) {
    const CurveBlock& py = pile.py;
    ASSERT_EQ(py.node.size(), 7u);
    for (int j = 1; j <= 16; ++j) {
      const double y = py.node[1].d[16 + j];
      double sum = 0.0;
      for (const CurveNode& n : py.node) {
        ASSERT_EQ(n.flag, 1);
        ASSERT_EQ(n.count, 33);
        EXPECT_EQ(n.kind, 6);  // the elastic subgrade's curve code
        EXPECT_NEAR(n.d[16 + j], y, 1e-7 * y);
        sum += n.f[16 + j];
      }
      EXPECT_NEAR(sum, k * b * y * length, 1e-6 * k * b * y * length) << "point " << j;
      EXPECT_NEAR(py.node[3].f[16 + j], k * b * y * step, 1e-6 * k * b * y * step);
      EXPECT_NEAR(py.node[0].f[16 + j], k * b * y * step / 2.0, 1e-6 * k * b * y * step);
      EXPECT_NEAR(py.node[6].f[16 + j], k * b * y * step / 2.0, 1e-6 * k * b * y * step);
    }

    const CurveBlock& axial = pile.axial;
    ASSERT_EQ(axial.node.size(), 7u);
    double peak = 0.0;
    for (double f : axial.node[0].f) peak = std::max(peak, f);
    const double half_area = 0.5 * 3.1415927 * b * step;
    EXPECT_NEAR(peak, tmax * half_area, 1e-6 * tmax * half_area);
    for (int i = 1; i <= 5; ++i) {
      for (int k2 = 0; k2 < 19; ++k2) {
        EXPECT_NEAR(axial.node[i].d[k2], axial.node[0].d[k2], 1e-7);
        EXPECT_NEAR(axial.node[i].f[k2], 2.0 * axial.node[0].f[k2], 1e-6 * std::fabs(axial.node[0].f[k2]) + 1e-6);
      }
    }
    // The tip: the lower half of the last increment, plus the tip force on the
    // bearing side (records 10 to 19) only.
    const CurveNode& tip = axial.node[6];
    EXPECT_NEAR(tip.f[0], axial.node[0].f[0], 1e-6 * std::fabs(axial.node[0].f[0]));
    EXPECT_EQ(tip.f[9], 0.0);
    EXPECT_GT(tip.f[18], axial.node[0].f[18]);
  }
}

// The p-y springs against the printed p-y curves (the table of generated p-y
// curves, whose (y, p) pairs the p-y plot file carries in internal units) of
// the same pile at the same depths: sand, the head 24 in above the ground, a
// 360 in pile in four plot increments of 90 in. The head node carries the
// upper half of segment 1, p(45 in) times 45 in, and the tip node the lower
// half of segment 4, p(315 in) times 45 in.
TEST(CurveDataFile, PySpringsAreThePrintedCurvesTimesTheirSoilLength) {
  std::string input = with_curve_data("input/small-2d.inp", 0, 4);
  {
    const std::string head = "GENERAL OPTIONS\n";
    const std::size_t at = input.find(head) + head.size();
    input[at + 20] = '1';  // option 11: p-y curves to print (the options are single digits)
  }
  const std::string next = "GENERATED LOAD-SETTLEMENT CURVES";
  input.insert(input.find(next), "P-Y CURVES TO PRINT\n2\n1 3.75\n0\n1 26.25\n0\n");
  ScratchDir dir;
  write_names_file();
  write_file(names_file_name(5), input);
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  const CurveDataFile file = read_curve_data(read_file(names_file_name(kCurveDataRecord)), false);
  ASSERT_EQ(file.error, "");

  // The printed curves: a count line, then per curve "k g points", its depth,
  // and 17 (y, p) rows.
  constexpr int kPyPlotRecord = 9;  // record of Names.dat
  std::istringstream plot(read_file(names_file_name(kPyPlotRecord)));
  std::string line;
  std::getline(plot, line);
  // The echo lists the generated load-settlement curves first: a heading, a
  // count, and per curve a line "c c n" and n points.
  if (line.find("LOAD-DISPLACEMENT CURVES") != std::string::npos) {
    int listed = 0;
    plot >> listed;
    for (int c = 0; c < listed; ++c) {
      int a = 0, b = 0, n = 0;
      plot >> a >> b >> n;
      std::getline(plot, line);
      for (int i = 0; i < n; ++i) std::getline(plot, line);
    }
    std::getline(plot, line);
  }
  int curves = 0;
  plot >> curves;
  ASSERT_EQ(curves, 2);
  std::vector<std::vector<double>> y(2), p(2);
  for (int c = 0; c < 2; ++c) {
    int k = 0, g = 0, points = -1;
    double depth = 0.0;
    plot >> k >> g >> points >> depth;
    ASSERT_EQ(k, c + 1);
    ASSERT_EQ(points, 0);
    EXPECT_EQ(depth, c == 0 ? 45.0 : 315.0);
    for (int j = 0; j < 17; ++j) {
      double a = 0.0, b = 0.0;
      plot >> a >> b;
      y[c].push_back(a);
      p[c].push_back(b);
    }
  }
  const CurveBlock& py = file.piles.at(0).py;
  ASSERT_EQ(py.node.size(), 5u);
  for (int c = 0; c < 2; ++c) {
    const CurveNode& n = py.node[c == 0 ? 0 : 4];
    ASSERT_EQ(n.count, 33);
    EXPECT_EQ(n.kind, 4);  // sand
    for (int j = 0; j < 17; ++j) {
      EXPECT_NEAR(n.d[16 + j], y[c][j], 1e-7 * y[c][j]) << "curve " << c + 1 << " point " << j + 1;
      EXPECT_NEAR(n.f[16 + j], p[c][j] * 45.0, 1e-7 * p[c][j] * 45.0) << "curve " << c + 1 << " point " << j + 1;
    }
  }
}

}  // namespace
}  // namespace torva_test
