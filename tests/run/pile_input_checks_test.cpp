// Inputs the pile tables cannot hold or fill are refused when they are read:
// a property set with no row left for its sentinel section, more
// moment-curvature sets than the table holds, and a nonlinear cross section
// beyond the cross sections whose curves the input gives. Each ends the run
// with the engine's status and a message naming the input line, and no pile
// table is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/driver.h"
#include "model/pile_tables.h"
#include "run/pile_test_input.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "torva/torva.h"

namespace torva {
namespace {

using pile_test::input_fixture;
using pile_test::load_input;
using pile_test::replace_line;
using torva_test::names_file_name;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;
using torva_test::write_names_file;

struct Refused {
  const char* what;
  std::string from, to;  // the lines of piles-sections-2d.inp edited
  int status;
  std::string detail;
};

std::string repeated(const std::string& line, int times) {
  std::string s;
  for (int k = 0; k < times; ++k) s += (k ? "\n" : "") + line;
  return s;
}

std::vector<Refused> refused_inputs() {
  return {
      {"a set of 20 sections leaves no row for its sentinel", "PILE GEOMETRY AND PROPERTIES\n1\n1 3",
       "PILE GEOMETRY AND PROPERTIES\n1\n1 20", STATUS_INPUT_OVER_CAPACITY,
       "run.inp, line 31 (pile properties, set 1, sections record): item 2, 20 sections, at most 19"},
      // 149 empty user sets before the fixture's own, and the set of the
      // nonlinear section: 151.
      {"user and section moment-curvature sets beyond the table", "MOMENT-CURVATURE SETS\n1",
       "MOMENT-CURVATURE SETS\n150\n" + repeated("0 0", 149), STATUS_INPUT_OVER_CAPACITY,
       "run.inp, line 37 (cross sections, count record): 150 user moment-curvature sets and 1 for the nonlinear "
       "cross sections make 151, at most 150"},
      {"curves for fewer cross sections than the last nonlinear one", "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n3",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n2", STATUS_INPUT_OUT_OF_RANGE,
       "run.inp, line 85 (cross-section moment-curvature curves, count record): curves for 2 cross sections: cross "
       "section 3 is nonlinear (type 2) and needs its moment-curvature curves"},
      {"no curves at all for a nonlinear cross section", "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n3",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n0", STATUS_INPUT_OUT_OF_RANGE,
       "run.inp, line 85 (cross-section moment-curvature curves, count record): curves for 0 cross sections: cross "
       "section 3 is nonlinear (type 2) and needs its moment-curvature curves"},
  };
}

std::string edited(const Refused& r) {
  const std::string original = input_fixture("piles-sections-2d.inp");
  const std::string text = replace_line(original, r.from, r.to);
  EXPECT_NE(text, original) << r.what << ": the fixture no longer holds the lines to edit";
  return text;
}

TEST(PileInputChecks, EachRefusalNamesTheLineAndBuildsNoTable) {
  for (const Refused& r : refused_inputs()) {
    ScratchDir dir;
    const pile_test::Loaded loaded = load_input(edited(r));
    EXPECT_EQ(loaded.status, r.status) << r.what;
    EXPECT_EQ(loaded.detail, r.detail) << r.what;
    EXPECT_EQ(PILE_GROUP_TABLE.NPILES, 0) << r.what;
    EXPECT_EQ(PILE_PROPERTY_SETS.NUM_SECTIONS(1), 0) << r.what;
  }
}

// A type 10 section ("USER DEFINED EI") takes no set, so curves need not
// reach it.
TEST(PileInputChecks, UserDefinedEiSectionNeedsNoCurves) {
  ScratchDir dir;
  const std::string original = input_fixture("piles-sections-2d.inp");
  std::string text = replace_line(original, "2 18.0 9*0.0", "10 18.0 9*0.0");
  text = replace_line(text, "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n3\n1 0\n2 0",
                      "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n2\n1 0\n2 0");
  const std::size_t cut = text.find("\n3 2\n0.0\n0.0\n0 3");
  ASSERT_NE(cut, std::string::npos);
  text = text.substr(0, cut + 1);
  const pile_test::Loaded loaded = load_input(text);
  ASSERT_EQ(loaded.status, 0) << loaded.detail;
  EXPECT_EQ(CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Z(3), 0);
  EXPECT_EQ(SECTION_LINK_TABLE.EIZ_SET(1, 3), 0);
}

// Through the entry: the run ends with the status, the run-time log shows the
// message and the line.
TEST(PileInputChecks, RunEndsWithTheStatusAndTheLineInTheLog) {
  ScratchDir dir;
  clear_pile_tables();
  const Refused r = refused_inputs()[2];
  write_names_file();
  write_file(names_file_name(5), edited(r));
  EXPECT_EQ(itorva_entry(TORVA_REQUEST_CODE), STATUS_INPUT_OUT_OF_RANGE);
  const std::vector<std::string> log = read_lines(names_file_name(10));
  const auto has = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(has("     INPUT DATA FILE: A VALUE IS OUTSIDE ITS ALLOWED RANGE"));
  EXPECT_TRUE(has("     " + r.detail));
  EXPECT_EQ(PILE_GROUP_TABLE.NPILES, 0);
}

// Every run starts from cleared pile tables: a run with fewer pile groups
// keeps nothing of the one before. Enabled once CLEAR_RUN_TABLES calls
// clear_pile_tables().
TEST(PileInputChecks, EveryRunStartsFromClearedPileTables) {
  ScratchDir dir;
  write_names_file();
  write_file(names_file_name(5), input_fixture("piles-sections-2d.inp"));
  ASSERT_EQ(itorva_entry(TORVA_REQUEST_CODE), 0);
  ASSERT_EQ(PILE_PROPERTY_SETS.NUM_SECTIONS(1), 3);
  ASSERT_GT(MC_CURVE_TABLE.CURVE_COUNT(2), 0);
  write_file(names_file_name(5), input_fixture("piles-2d-batter.inp"));
  ASSERT_EQ(itorva_entry(TORVA_REQUEST_CODE), 0);
  EXPECT_EQ(PILE_PROPERTY_SETS.NUM_SECTIONS(1), 1);
  // The rows of the first run's set 1 beyond this run's single section.
  EXPECT_EQ(PILE_SECTION_TABLE.TO(1, 3), 0.0);
  EXPECT_EQ(SECTION_LINK_TABLE.SECTION_NO(1, 3), 0);
  EXPECT_EQ(SECTION_LINK_TABLE.EIZ_SET(1, 3), 0);
  EXPECT_EQ(CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Z(3), 0);
  EXPECT_EQ(MC_CURVE_TABLE.CURVE_COUNT(1), 0);
  EXPECT_EQ(MC_CURVE_TABLE.CURVE_COUNT(2), 0);
  EXPECT_EQ(MC_CURVE_TABLE.MC_MOMENT(2, 1, 1), 0.0);
}

}  // namespace
}  // namespace torva
