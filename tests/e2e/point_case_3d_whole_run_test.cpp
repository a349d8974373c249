// Whole 3-D runs of load cases defined at a point of the cap, on the linear
// group of the 3-D fixture: four pinned 1.2-m shafts at Y = +-1.8 m,
// Z = +-1.2 m, each with the axial stiffness 0.8 x 1.0E5 kN/m = k. A vertical
// load V at the point (X, Y, Z) = (0, 1.0, 0.5) is, at the origin, V with the
// moments M_Y = z V and M_Z = -y V; the cap settles V / 4k and rotates
// theta_Y = M_Y / (k sum z^2) and theta_Z = M_Z / (k sum y^2), and the point
// moves down u_X + z theta_Y - y theta_Z (its other components stay 0).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::replace_once;
using torva_test::RunReports;

constexpr double kAxial = 0.8 * 1.0e5;
constexpr double kV = 8000.0;
constexpr double kY = 1.0, kZ = 0.5;

struct Hand {
  double settle = kV / (4.0 * kAxial);
  double theta_y = kZ * kV / (kAxial * 4.0 * 1.2 * 1.2);
  double theta_z = -kY * kV / (kAxial * 4.0 * 1.8 * 1.8);
  double point_x() const { return settle + kZ * theta_y - kY * theta_z; }
};

// One load case: a point case with the six flags (in the order of the cap's
// freedoms X, Y, Z, about X, Y, Z) and the prescribed displacements and loads,
// or (flags null) the concentrated load `origin` (FX FY MZ FZ MY MX X Y Z).
std::string load_case(const char* name, const int* flags, const double* disp, const double* load,
                      const std::string& origin = "") {
  std::ostringstream c;
  c.precision(12);
  c << "0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\n"
    << name << "\n0 0 0 0 0 0 0 " << (flags ? 1 : 0)
    << "\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  if (flags == nullptr) {
    c << "1\n" << origin << "\n0\n0\n";
    return c.str();
  }
  c << "0\n0\n0\n";
  // The records order the freedoms 1, 2, 6, then 3, 5, 4.
  const int order[6] = {0, 1, 5, 2, 4, 3};
  for (int k = 0; k < 6; ++k) c << flags[order[k]] << (k < 5 ? " " : "\n");
  for (int k = 0; k < 6; ++k) c << disp[order[k]] << " " << load[order[k]] << ((k == 2 || k == 5) ? "\n" : " ");
  c << "0.0 " << kY << " " << kZ << "\n";
  return c.str();
}

std::string with_cases(const std::vector<std::string>& cases) {
  std::string input = torva_test::fixture_text("input/rigid-cap-linear-axial-3d.inp");
  const std::size_t from = input.find("LOAD CASES\n");
  const std::size_t to = input.find("LOAD COMBINATIONS");
  std::string text = "LOAD CASES\n" + std::to_string(cases.size()) + " 0 0 0 0\n";
  for (const std::string& c : cases) text += c;
  input.replace(from, to - from, text);
  return input;
}

// The results of load case c (1-based).
std::string case_text(const std::string& results, int c) {
  std::size_t at = 0;
  for (int k = 0; k < c; ++k) at = results.find("LOAD CASE :", at + 1);
  if (at == std::string::npos) return "";
  const std::size_t end = results.find("LOAD CASE :", at + 1);
  return results.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The six values of the table under `title`: its two rows, 4 and 7 lines below.
std::vector<double> six_under(const std::string& text, const std::string& title) {
  const std::vector<std::string> lines = torva_test::split_lines(text);
  for (std::size_t k = 0; k + 7 < lines.size(); ++k) {
    if (lines[k].find(title) == std::string::npos) continue;
    std::vector<double> v = torva_test::numbers_in(lines[k + 4]);
    const std::vector<double> m = torva_test::numbers_in(lines[k + 7]);
    v.insert(v.end(), m.begin(), m.end());
    return v;
  }
  return {};
}

const char* const kPointLoad = "* CONCENTRATED LOAD AT SPECIFIED POINT *";
const char* const kPointDisp = "FOUNDATION AT SPECIFIED POINT *";
const char* const kOriginLoad = "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *";
const char* const kOriginDisp = "FOUNDATION AT ORIGIN *";

void expect_near(const std::vector<double>& got, const std::vector<double>& want, double rel, double abs,
                 const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], rel * std::fabs(want[i]) + abs) << what << ", component " << i + 1;
}

TEST(PointCase3DWholeRun, LoadsDisplacementsAndMixedFlagsAtAPoint) {
  const Hand h;
  const int loads[6] = {1, 1, 1, 1, 1, 1};
  const int disps[6] = {0, 0, 0, 0, 0, 0};
  const int mixed[6] = {0, 1, 1, 1, 1, 1};
  const double zero[6] = {};
  const double load_v[6] = {kV, 0, 0, 0, 0, 0};
  const double found[6] = {h.point_x(), 0, 0, 0, h.theta_y, h.theta_z};
  const double down[6] = {0.03, 0, 0, 0, 0, 0};
  std::ostringstream origin;
  origin.precision(12);
  origin << kV << " 0.0 " << -kY * kV << " 0.0 " << kZ * kV << " 0.0 0.0 0.0 0.0";
  const RunReports r = torva_test::run_input(with_cases({
      load_case("LOAD AT THE POINT", loads, zero, load_v),
      load_case("ITS EQUIVALENT AT THE ORIGIN", nullptr, nullptr, nullptr, origin.str()),
      load_case("THE DISPLACEMENTS OF THE POINT", disps, found, zero),
      load_case("THE POINT PUSHED DOWN, NO MOMENT ABOUT IT", mixed, down, zero),
  }));
  ASSERT_EQ(r.status, 0) << r.solution_status;
  EXPECT_EQ(torva_test::count_of(r.solution_status, "    1 ANALYSIS COMPLETED"), 4u) << r.solution_status;

  // The run title heads the reports of every case unchanged.
  for (const std::string* report : {&r.results, &r.summary}) {
    EXPECT_GE(torva_test::count_of(*report, "RIGID CAP ON FOUR PINNED"), 1u);
    EXPECT_EQ(torva_test::count_of(*report, "RIGID CAP ON FOUR PINNED"),
              torva_test::count_of(*report, "CAP ON FOUR PINNED"));
  }

  const std::vector<double> cap = {h.settle, 0, 0, 0, h.theta_y, h.theta_z};
  const std::vector<double> origin_load = {kV, 0, 0, 0, kZ * kV, -kY * kV};
  // The results print 6 significant digits.
  const double rel = 2e-5;

  const std::string a = case_text(r.results, 1);
  expect_near(six_under(a, kOriginDisp), cap, rel, 1e-12, "point load: cap");
  expect_near(six_under(a, kOriginLoad), origin_load, rel, 1e-6, "point load: origin load");
  expect_near(six_under(a, kPointLoad), {kV, 0, 0, 0, 0, 0}, rel, 1e-6, "point load: point load");
  expect_near(six_under(a, kPointDisp), {h.point_x(), 0, 0, 0, h.theta_y, h.theta_z}, rel, 1e-12,
              "point load: point displacement");

  const std::string b = case_text(r.results, 2);
  expect_near(six_under(b, kOriginDisp), six_under(a, kOriginDisp), rel, 1e-12, "origin load: cap");
  EXPECT_EQ(b.find(kPointLoad), std::string::npos);

  const std::string c = case_text(r.results, 3);
  expect_near(six_under(c, kPointLoad), {kV, 0, 0, 0, 0, 0}, rel, 1e-3 * kV, "point displacements: point load");
  expect_near(six_under(c, kOriginDisp), cap, rel, 1e-12, "point displacements: cap");

  // Only the point's vertical movement is prescribed; with no load and no
  // moment about the point otherwise, the piles' resultant is a vertical
  // force through the point, F = V x 0.03 / u_X(point).
  const std::string d = case_text(r.results, 4);
  const double f = kV * 0.03 / h.point_x();
  const double s = 0.03 / h.point_x();
  expect_near(six_under(d, kPointLoad), {f, 0, 0, 0, 0, 0}, rel, 1e-3, "mixed: point load");
  expect_near(six_under(d, kPointDisp), {0.03, 0, 0, 0, s * h.theta_y, s * h.theta_z}, rel, 1e-12,
              "mixed: point displacement");
  expect_near(six_under(d, kOriginLoad), {f, 0, 0, 0, kZ * f, -kY * f}, rel, 1e-3, "mixed: origin load");
  // The marks: the vertical displacement and the other loads are prescribed.
  EXPECT_NE(d.find("VERT. LOAD,  KN    HOR. LOAD Y,  KN*  HOR. LOAD Z,  KN*"), std::string::npos) << d;
  EXPECT_NE(d.find("  VERTICAL , M*     HORIZONTAL Y, M     HORIZONTAL Z, M"), std::string::npos) << d;
}

// A prescribed set that leaves the system singular is a singular stiffness.
TEST(PointCase3DWholeRun, APrescribedSetLeavingASingularSystemIsASingularStiffness) {
  // Four piles in one row along Y, pinned: nothing resists a rotation about
  // Y. Loads prescribed at the point leave that rotation free: singular; its
  // rotation prescribed there, the case is solved.
  const int loads[6] = {1, 1, 1, 1, 1, 1};
  const int hold[6] = {1, 1, 1, 1, 0, 1};
  const double zero[6] = {};
  const double load_v[6] = {kV, 0, 0, 0, 0, 0};
  std::string input = with_cases(
      {load_case("FREE TO ROTATE", loads, zero, load_v), load_case("HELD AGAINST ROTATION", hold, zero, load_v)});
  const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
  std::string rows = "ARRANGEMENT OF PILE GROUPS\n4\n";
  for (const char* y : {"-5.4", "-1.8", "1.8", "5.4"})
    rows += std::string("1 1 1 0 1 0 0 0 0 1\n0.0 0.0 1.0 1.0 1.0 1.0 0.8\n0.0 ") + y + " 0.0 0.0 90.0 0.0 0.0\n";
  input.replace(from, input.find("PILE GEOMETRY AND PROPERTIES") - from, rows);
  const RunReports r = torva_test::run_input(input);
  ASSERT_EQ(r.status, 0) << r.solution_status;
  const std::size_t singular = r.solution_status.find("    7 SINGULAR STIFFNESS MATRIX");
  const std::size_t completed = r.solution_status.find("    1 ANALYSIS COMPLETED");
  ASSERT_NE(singular, std::string::npos) << r.solution_status;
  ASSERT_NE(completed, std::string::npos) << r.solution_status;
  EXPECT_LT(singular, completed);
  EXPECT_EQ(r.results.find("NaN"), std::string::npos);
  EXPECT_EQ(r.results.find("nan"), std::string::npos);
  EXPECT_EQ(r.results.find("Inf"), std::string::npos);
}

}  // namespace
