// The foundation stiffness estimation is not built. A load case that asks for
// one, by load levels, by points of the load or by a target deflection, in
// 2-D or 3-D, ends the run with status 141 and a detail naming the case and
// the kind of estimation, before the case is solved: no analysis of it is
// reported as completed, by the engine or by the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torva/run_status.h"
#include "whole_run.h"

namespace {

std::string replaced_first(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Load case 1 of a fixture with a stiffness-estimation mode and its list.
std::string with_estimation(const std::string& fixture, int mode, const std::vector<std::string>& list) {
  std::string text = torva_test::fixture_text(fixture);
  text = replaced_first(text, "LOAD\n0 0 0 0 0 0 0 0\n", "LOAD\n0 " + std::to_string(mode) + " 0 0 0 0 0 0\n");
  std::string entries = std::to_string(list.size());
  for (const std::string& v : list) entries += "\n" + v;
  return replaced_first(text, "\n0\n0\n0 0 0 1 1 100 100", "\n0\n" + entries + "\n0 0 0 1 1 100 100");
}

// The list of an estimation by points: two point factors, then the method,
// the target freedom (Y), six targets, the tolerance, the iterations, the
// axial flag and the scaling.
std::vector<std::string> point_list(int method) {
  return {"0.5", "1.0", std::to_string(method), "2", "0.0", "0.1", "0.0", "0.0", "0.0", "0.0", "5.0", "25", "0", "0"};
}

struct Case {
  const char* what;
  std::string input;
  const char* detail;
};

TEST(StiffnessEstimation, EveryKindEndsTheRunWithItsOwnStatus) {
  const std::string two_d = "input/loop-two-cases.inp";
  const std::string three_d = "input/rigid-cap-linear-axial-3d.inp";
  const Case cases[] = {
      {"2-D by levels", with_estimation(two_d, 5, {"0.5", "1.0"}),
       "load case 1 asks for a foundation stiffness estimation by load levels (mode 5)"},
      {"2-D by points", with_estimation(two_d, 11, point_list(0)),
       "load case 1 asks for a foundation stiffness estimation by points of the load (mode 11)"},
      {"2-D by a target deflection", with_estimation(two_d, 11, point_list(1)),
       "load case 1 asks for a foundation stiffness estimation by a target deflection (mode 11)"},
      {"3-D by levels", with_estimation(three_d, 5, {"0.5", "1.0"}),
       "load case 1 asks for a foundation stiffness estimation by load levels (mode 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const torva_test::RunReports r = torva_test::run_input(c.input);
    EXPECT_EQ(r.status, torva::STATUS_STIFFNESS_ESTIMATION_NOT_AVAILABLE);
    EXPECT_EQ(r.solution_status.find("ANALYSIS COMPLETED"), std::string::npos) << r.solution_status;
    EXPECT_EQ(r.results.find("* TABLE L *"), std::string::npos);
    bool message = false, detail = false;
    for (const std::string& line : r.runtime) {
      if (line.find("THE FOUNDATION STIFFNESS ESTIMATION IS NOT AVAILABLE IN THIS VERSION") != std::string::npos)
        message = true;
      if (line.find(c.detail) != std::string::npos) detail = true;
    }
    EXPECT_TRUE(message);
    EXPECT_TRUE(detail) << c.detail;
  }
}

// The same input without the estimation runs to completion: the refusal is
// the estimation's, not the fixture's.
TEST(StiffnessEstimation, TheFixtureWithoutEstimationCompletes) {
  const torva_test::RunReports r = torva_test::run_input(torva_test::fixture_text("input/loop-two-cases.inp"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.solution_status.find("1 ANALYSIS COMPLETED"), std::string::npos);
}

}  // namespace
