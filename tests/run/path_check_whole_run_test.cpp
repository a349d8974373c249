// A whole run whose converged step is checked in halves and stands writes the
// reports of the same run without the check, byte for byte (the timing lines
// aside).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group/path_check.h"
#include "run/entry_reports.h"
#include "support/test_support.h"

namespace torva {
namespace {

using Reports = torva_test::EntryReports;

Reports run(const std::string& input, bool checks) { return torva_test::run_entry_with(input, PATH_CHECKS, checks); }

// Eight square concrete piles in stiff clay under an embedded cap whose
// passive resistance loads it. The step of the combination to the full load
// moves the cap far beyond what its tangent predicted and is walked again in
// halves, which land where it did: the step stands, and every report is that
// of the run without the check, the cap's passive resistance (the state of
// the step's last evaluations, evaluated again after the halves) included.
TEST(PathCheck, AStepThatStandsItsCheckLeavesEveryReportAsItWas) {
  const std::string input = torva_test::fixture_text("input/embedded-cap-checked-step-3d.inp");
  const long before = PATH_CHECKS_MADE;
  const Reports checked = run(input, true);
  EXPECT_GT(PATH_CHECKS_MADE, before);
  const long made = PATH_CHECKS_MADE;
  const Reports unchecked = run(input, false);
  EXPECT_EQ(PATH_CHECKS_MADE, made);
  ASSERT_EQ(checked.status, 0);
  torva_test::expect_same_reports(checked, unchecked);
  EXPECT_NE(checked.results.find("PASSIVE RESISTANCE IN PILE CAP"), std::string::npos);
}

}  // namespace
}  // namespace torva
