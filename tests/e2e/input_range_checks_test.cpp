// Inputs that cannot describe a real pile, soil or load are refused before any
// analysis: each edit of a fixture below once ran to "ANALYSIS COMPLETED" (or
// to a status that named the wrong soil value, or never ended). A whole run
// must end with the status, name the line and the item in the run-time log,
// write the report banners, and write no analysis (no TABLE L) and no NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/run_status.h"
#include "whole_run.h"

namespace {

using torva_test::run_input;

struct Edit {
  std::string from, to;  // a whole line (or run of lines) of the fixture and its replacement
};

// `text` with each edit applied to the first whole lines that read `from`; an
// edit that finds nothing is a fault of the table.
std::string edited(const std::string& fixture, const std::vector<Edit>& edits, const char* what) {
  std::string text = torva_test::fixture_text("input/" + fixture);
  for (const Edit& e : edits) {
    const std::size_t at = text.find("\n" + e.from + "\n");
    EXPECT_NE(at, std::string::npos) << what << ": the fixture has no line \"" << e.from << "\"";
    if (at != std::string::npos) text.replace(at + 1, e.from.size(), e.to);
  }
  return text;
}

struct Refused {
  const char* what;
  const char* fixture;
  std::vector<Edit> edits;
  int status;
  std::string detail;  // the line of the run-time log after the status message, without its 5 blanks
};

constexpr int kRange = torva::STATUS_INPUT_OUT_OF_RANGE;
constexpr int kEarlyEnd = torva::STATUS_INPUT_EARLY_END;
const char* const kSmall = "small-2d.inp";

// small-2d.inp: case 1 on lines 9 and 10, the combination on lines 23 and 24,
// pile row 1 on line 39, one property set of 30 ft on lines 47 to 49, one
// cross section on lines 54 and 55, one soil layer down to X = 60 ft on line 61.
const std::string kCaseA = "0 0 0 1 1 100 100";
const std::string kCaseB = "1.0E-5 1.0E-5 0.25 0.01";
const std::string kRow1 = "2 3 1 0 0 0 1";
// rigid-cap-linear-axial-3d.inp: the general options on line 4, the cap record on line 6.
const char* const kFlex = "rigid-cap-linear-axial-3d.inp";
const std::string kFlexOptions = "2 3 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kFlexOptionsOn = "2 3 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kFlexCap = "6.0 6.0 1.8 0.0 0.0 0";
const std::string kProps = "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0";

std::vector<Refused> refused_inputs() {
  return {
      // Lengths, counts and section values that no real pile has.
      {"pile length -60",
       kSmall,
       {{"30 30.0 1", "30 -60.0 1"}},
       kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 2, pile length -60: it must be above 0"},
      {"pile length 0",
       kSmall,
       {{"30 30.0 1", "30 0.0 1"}},
       kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 2, pile length 0: it must be above 0"},
      {"a property set without sections",
       kSmall,
       {{"1 1\n30 30.0 1\n0.0 30.0 1", "1 0\n30 30.0 1"}},
       kRange,
       "run.inp, line 47 (pile properties, set 1, sections record): item 2, sections 0: it must be at least 1"},
      {"no piles in a 2-D row",
       kSmall,
       {{kRow1, "2 0 1 0 0 0 1"}},
       kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 2, number of piles 0: it must be at least 1"},
      {"zero E of a used section",
       kSmall,
       {{kProps, "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 0.0 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 9, Young's modulus E 0: it must be above 0 "
       "for a section a pile uses"},
      {"zero diameter of a used section",
       kSmall,
       {{"14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 54 (cross sections, section 1, top dimensions): item 1, diameter 0: it must be above 0 for a "
       "section a pile uses"},
      {"zero area of a used section",
       kSmall,
       {{kProps, "1.2E6 0.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 2, area 0: it must be above 0 for a "
       "section a pile uses"},
      {"negative moment of inertia",
       kSmall,
       {{kProps, "1.2E6 196.0 -3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 3, moment of inertia Iz -3201: it must be "
       "0 (estimated) or above"},
      {"zero E at the bottom of a tapered section",
       kSmall,
       {{kProps,
         "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 1\n14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 0.0 0.0"}},
       kRange,
       "run.inp, line 57 (cross sections, section 1, bottom properties): item 9, Young's modulus E 0: it must be "
       "above 0 for a section a pile uses"},

      // Codes outside the ones that exist, angles of piles that lie flat,
      // numbers beyond a table's capacity.
      {"loading type 2",
       kSmall,
       {{kCaseA, "0 0 0 2 1 100 100"}},
       kRange,
       "run.inp, line 9 (load cases, case 1, record a): item 4, loading type 2: it must be 0 (cyclic) or 1 (static)"},
      {"head connection code 4, 2-D",
       kSmall,
       {{kRow1, "4 3 1 0 0 0 1"}},
       kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 1, head connection code 4: it must be 1 "
       "(pinned), 2 (fixed) or 3 (rotational spring)"},
      {"head connection code 0 along z, 3-D",
       "piles-3d-rotated.inp",
       {{"3 3 1 0 0 0 0 0 1 1", "3 0 1 0 0 0 0 0 1 1"}},
       kRange,
       "run.inp, line 29 (pile arrangement, row 2, integers): item 2, head connection code 0: it must be 1 "
       "(pinned), 2 (fixed) or 3 (rotational spring)"},
      {"a 2-D batter of 90 degrees",
       kSmall,
       {{"0.0 -2.0 0.0 2.0", "0.0 -2.0 90.0 2.0"}},
       kRange,
       "run.inp, line 41 (pile arrangement, row 1, position): item 3, batter 90: it must be above -90 and below 90 "
       "degrees from the vertical"},
      {"a 2-D batter of -1E10 degrees",
       kSmall,
       {{"0.0 -2.0 0.0 2.0", "0.0 -2.0 -1E10 2.0"}},
       kRange,
       "run.inp, line 41 (pile arrangement, row 1, position): item 3, batter -1e+10: it must be above -90 and below "
       "90 degrees from the vertical"},
      {"a 3-D pile lying flat (BETA 0)",
       "piles-3d-rotated.inp",
       {{"0.5 -1.5 -1.5 0.0 90.0 0.0 0.0", "0.5 -1.5 -1.5 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 28 (pile arrangement, row 1, position): item 5, inclination BETA 0: it must be above 0 and "
       "below 180 degrees from the horizontal"},
      {"a reduction factor set beyond the capacity",
       kSmall,
       {{kRow1, "2 3 1 0 0 101 1"}},
       kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 6, reduction factor set 101: it must be at most "
       "100, the capacity of the sets (0 or below: none)"},

      // Soil values that no soil has.
      {"a negative unit weight",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "-60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 1, effective unit weight -60: it must be 0 or "
       "above"},
      {"a negative subgrade modulus at the bottom",
       kSmall,
       {{"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 36.0 -120.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 64 (soil layers, layer 1, bottom values): item 4, subgrade modulus k -120: it must be 0 or "
       "above"},
      {"a friction angle of 90 degrees",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 90.0 90.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 3, friction angle 90: it must be 0 or above and "
       "below 90 degrees"},
      {"a negative clay strength",
       kSmall,
       {{"1 4", "1 3"}, {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 -100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 64 (soil layers, layer 1, bottom values): item 2, strength -100: it must be 0 or above"},

      // Sections out of order or missing: the reading fails further on, and
      // the message names the header that is out of place.
      {"the cross sections before the pile properties",
       kSmall,
       {{"PILE GEOMETRY AND PROPERTIES\n1\n1 1\n30 30.0 1\n0.0 30.0 1\nPILE CROSS SECTIONS\n1\n1 0 0 0\n'PILE'\n"
         "14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n" +
             kProps + "\n0 0 0.0 0 0\n'NONE'",
         "PILE CROSS SECTIONS\n1\n1 0 0 0\n'PILE'\n14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n" + kProps +
             "\n0 0 0.0 0 0\n'NONE'\nPILE GEOMETRY AND PROPERTIES\n1\n1 1\n30 30.0 1\n0.0 30.0 1"}},
       kRange,
       "run.inp, line 47 (pile properties, set 1, sections record): item 2, sections 0: it must be at least 1; the "
       "header at line 45, \"PILE CROSS SECTIONS\", names the cross sections, but the pile properties were read "
       "under it: a section may be missing or out of order"},
      {"a 3-D input without its torque-rotation list",
       "piles-3d-rotated.inp",
       {{"GENERATED LOAD-SETTLEMENT CURVES\n1\n1\nGENERATED TORQUE-ROTATION CURVES\n1\n1",
         "GENERATED LOAD-SETTLEMENT CURVES\n1\n1"}},
       kEarlyEnd,
       "run.inp, line 59 (cross-section moment-curvature curves, header): end of file where a text record was "
       "expected; the header at line 58, \"MOMENT-CURVATURE CURVES OF CROSS SECTIONS\", names the cross-section "
       "moment-curvature curves, but the generated torque-rotation curves were read under it: a section may be "
       "missing or out of order"},

      // Numbers too large for any pile, soil or load: they would overflow
      // the tables and the reports built from them.
      {"a cap width of 1D308",
       kSmall,
       {{"10.0 10.0 3.0 0.0 0.0 0", "10.0 1D308 3.0 0.0 0.0 0"}},
       kRange,
       "run.inp, line 6 (pile cap, cap record): item 2, value 1e+308: it must be finite and at most 1E+20 in "
       "magnitude"},
      {"a pile spacing of -1E308",
       kSmall,
       {{"0.0 4.0 1.0 1.0 1.0", "0.0 -1E308 1.0 1.0 1.0"}},
       kRange,
       "run.inp, line 40 (pile arrangement, row 1, springs and factors): item 2, value -1e+308: it must be finite "
       "and at most 1E+20 in magnitude"},
      {"a diameter of 1E30",
       kSmall,
       {{"14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "1E30 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 54 (cross sections, section 1, top dimensions): item 1, value 1e+30: it must be finite and at "
       "most 1E+20 in magnitude"},

      // A flexible cap needs elements: divisions, a thickness and a modulus.
      {"a flexible cap of 0 divisions along its width",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 0.0 4 0 3.0E6 0.2"}},
       kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 4, element divisions 0: it must be at least 1 for a flexible "
       "cap"},
      {"a flexible cap of zero thickness",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, "6.0 6.0 0.0 0.0 0.0 0\n0.0 0.0 4 4 3.0E6 0.2"}},
       kRange,
       "run.inp, line 6 (pile cap, cap record): item 3, cap thickness 0: it must be above 0 for a flexible cap"},
      {"a flexible cap of zero modulus",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 0.0 4 4 0.0 0.2"}},
       kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 5, Young's modulus of the cap 0: it must be above 0 for a "
       "flexible cap"},

      // Sections that leave the pile, or part of it, without a section.
      {"a section from 0 to 0",
       kSmall,
       {{"0.0 30.0 1", "0.0 0.0 1"}},
       kRange,
       "run.inp, line 49 (pile properties, set 1, section 1): item 2, to 0: a section ends below its top 0"},
      {"a gap between sections",
       kSmall,
       {{"1 1\n30 30.0 1\n0.0 30.0 1", "1 2\n30 30.0 1\n0.0 10.0 1\n12.0 30.0 1"}},
       kRange,
       "run.inp, line 50 (pile properties, set 1, section 2): item 1, from 12: section 1 ends at 10, which leaves a "
       "gap: each section starts where the one above ends"},
      {"an overlap of sections",
       kSmall,
       {{"1 1\n30 30.0 1\n0.0 30.0 1", "1 2\n30 30.0 1\n0.0 10.0 1\n8.0 30.0 1"}},
       kRange,
       "run.inp, line 50 (pile properties, set 1, section 2): item 1, from 8: section 1 ends at 10, which makes an "
       "overlap: each section starts where the one above ends"},
      {"a first section below the head",
       kSmall,
       {{"0.0 30.0 1", "2.0 30.0 1"}},
       kRange,
       "run.inp, line 49 (pile properties, set 1, section 1): item 1, from 2: the first section starts at the pile "
       "head, 0"},
      {"a last section above the tip",
       kSmall,
       {{"0.0 30.0 1", "0.0 25.0 1"}},
       kRange,
       "run.inp, line 49 (pile properties, set 1, section 1): item 2, to 25: the last section reaches the pile tip, "
       "at the pile length 30"},

      // Set and curve numbers that select nothing.
      {"a user p-y set without user p-y curves",
       kSmall,
       {{kRow1, "2 3 1 3 0 0 1"}},
       kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 4, p-y curve set 3 does not exist: no user p-y "
       "curves are given (general option 5 is not 1)"},
      {"a user load-settlement curve that does not exist",
       kSmall,
       {{kRow1, "2 3 1 0 2 0 1"}},
       kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): user load-settlement curve 2 does not exist: 0 user "
       "load-settlement curves are given"},

      // The embedded cap as a member needs nodes and a length.
      {"a cap member of no increments",
       "rigid-cap-linear-axial-3d.inp",
       {{"2 3 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "2 3 2 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"6.0 6.0 1.8 0.0 0.0 0", "6.0 6.0 1.8 0.0 0.0 0\n1 0 0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 7 (pile cap, embedded-cap options): item 3, 0 increments of the cap member (item 1, method "
       "1): it needs 1 to 100"},
      {"a cap member of no thickness",
       "rigid-cap-linear-axial-3d.inp",
       {{"2 3 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "2 3 2 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"6.0 6.0 1.8 0.0 0.0 0", "6.0 6.0 0.0 0.0 0.0 0\n1 0 10 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 7 (pile cap, embedded-cap options): item 1, method 1: the cap as a member needs a thickness "
       "(item 3 of the cap record) above 0"},

      // Load stepping that could not end, and solution controls out of range.
      {"load increment 1E-9",
       kSmall,
       {{kCaseB, "1.0E-5 1.0E-5 1.0E-9 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 3, load increment 1e-09: it must be at least 1E-05 "
       "(1/increment load steps, at most 100000)"},
      {"load increment 0",
       kSmall,
       {{kCaseB, "1.0E-5 1.0E-5 0.0 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 3, load increment 0: it must be at least 1E-05 "
       "(1/increment load steps, at most 100000)"},
      {"minimum increment 0",
       kSmall,
       {{kCaseB, "1.0E-5 1.0E-5 0.25 0.0"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 4, minimum load increment 0: it must be at least 1E-06"},
      {"negative minimum increment of a combination",
       kSmall,
       {{kCaseB + "\nFACTORED LATERAL LOAD", "1.0E-5 1.0E-5 0.25 -0.01\nFACTORED LATERAL LOAD"}},
       kRange,
       "run.inp, line 24 (load combinations, combination 1, record b): item 4, minimum load increment -0.01: it must "
       "be at least 1E-06"},
      {"negative cap tolerance",
       kSmall,
       {{kCaseB, "-1.0E-5 1.0E-5 0.25 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 1, cap tolerance -1e-05: it must be 0 or above"},
      {"negative pile tolerance",
       kSmall,
       {{kCaseB, "1.0E-5 -1.0E-5 0.25 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 2, pile tolerance -1e-05: it must be 0 or above"},
      {"negative cap iteration limit",
       kSmall,
       {{kCaseA, "0 0 0 1 1 -5 100"}},
       kRange,
       "run.inp, line 9 (load cases, case 1, record a): item 6, maximum cap iterations -5: it must be 0 or above"},
      {"a pile iteration limit that never lets a pile close",
       kSmall,
       {{kCaseA + "\n1.0E-5 1.0E-5 0.25 0.01\nFACTORED LATERAL LOAD",
         "0 0 0 1 1 100 1\n1.0E-5 1.0E-5 0.25 0.01\nFACTORED LATERAL LOAD"}},
       kRange,
       "run.inp, line 23 (load combinations, combination 1, record a): item 7, maximum pile iterations 1: it must be "
       "at least 2"},
      {"negative processors",
       kSmall,
       {{kCaseA, "0 0 -1 1 1 100 100"}},
       kRange,
       "run.inp, line 9 (load cases, case 1, record a): item 3, processors -1: it must be 0 (automatic) or above"},
      {"negative alternative tolerance when it is used",
       kSmall,
       {{"2 5 1.0 0 0.0 0.0 0 0 0", "2 5 1.0 1 -0.1 0.0 0 0 0"}},
       kRange,
       "run.inp, line 13 (load cases, case 1, record e): item 5, alternative tolerance -0.1: it must be 0 or above"},
  };
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(InputRangeChecks, EachRefusalNamesTheLineAndItemAndRunsNoAnalysis) {
  for (const Refused& r : refused_inputs()) {
    const torva_test::RunReports reports = run_input(edited(r.fixture, r.edits, r.what));
    EXPECT_EQ(reports.status, r.status) << r.what;
    EXPECT_TRUE(has(reports.runtime, "     " + r.detail)) << r.what << "\n  expected: " << r.detail;
    const char* message = r.status == kEarlyEnd ? "     INPUT DATA FILE: THE FILE ENDS BEFORE ITS DATA IS COMPLETE"
                                                : "     INPUT DATA FILE: A VALUE IS OUTSIDE ITS ALLOWED RANGE";
    EXPECT_TRUE(has(reports.runtime, message)) << r.what;
    EXPECT_FALSE(has(reports.runtime, "     ANALYSIS COMPLETED")) << r.what;
    EXPECT_NE(reports.results.find("Analysis of Pile Groups Joined by a Cap"), std::string::npos) << r.what;
    EXPECT_EQ(reports.results.find("TABLE L"), std::string::npos) << r.what;
    EXPECT_TRUE(reports.solution_status.empty()) << r.what;
    for (const std::string* report : {&reports.results, &reports.summary, &reports.results_plot})
      EXPECT_EQ(report->find("NaN"), std::string::npos) << r.what;
  }
}

// Values the input format gives a meaning to, and sections that meet within
// the tolerance, still run.
TEST(InputRangeChecks, ValuesWithAMeaningAndSectionsWithinTheToleranceStillRun) {
  struct Accepted {
    const char* what;
    std::vector<Edit> edits;
  };
  const std::vector<Accepted> accepted = {
      {"Iz 0: estimated from the diameter", {{kProps, "1.2E6 196.0 0.0 0.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0"}}},
      {"tolerances 0 and the smallest minimum increment", {{kCaseB, "0.0 0.0 0.25 1.0E-6"}}},
      {"two sections meeting within 1E-4 of the pile length",
       {{"1 1\n30 30.0 1\n0.0 30.0 1", "1 2\n30 30.0 1\n0.0 10.0 1\n10.002 30.0 1"}}},
      {"a last section reaching below the tip", {{"0.0 30.0 1", "0.0 35.0 1"}}},
      {"a tip on the bottom of the deepest layer", {{"2.0 60.0", "2.0 30.0"}}},
  };
  for (const Accepted& a : accepted) {
    const torva_test::RunReports reports = run_input(edited(kSmall, a.edits, a.what));
    EXPECT_EQ(reports.status, 0) << a.what;
    EXPECT_NE(reports.results.find("TABLE L"), std::string::npos) << a.what;
  }
}

}  // namespace
