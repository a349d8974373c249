// Inputs that cannot describe a real pile, soil or load are refused before any
// analysis: each edit of a fixture below once ran to "ANALYSIS COMPLETED" (or
// to a status that named the wrong soil value, or never ended). A whole run
// must end with the status, name the line and the item in the run-time log,
// write the report banners, and write no analysis (no TABLE L) and no NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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
std::string with_edits(std::string text, const std::vector<Edit>& edits, const std::string& what) {
  for (const Edit& e : edits) {
    const std::size_t at = text.find("\n" + e.from + "\n");
    EXPECT_NE(at, std::string::npos) << what << ": the fixture has no line \"" << e.from << "\"";
    if (at != std::string::npos) text.replace(at + 1, e.from.size(), e.to);
  }
  return text;
}

// A fixture of tests/fixtures/input with the edits applied.
std::string edited(const std::string& fixture, const std::vector<Edit>& edits, const std::string& what) {
  return with_edits(torva_test::fixture_text("input/" + fixture), edits, what);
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

// small-2d.inp: the general options on line 4, case 1 on lines 9 and 10, the
// combination on lines 23 and 24, pile row 1 on line 39, one property set of
// 30 ft on lines 47 to 49, one cross section on lines 54 and 55, one soil
// layer down to X = 60 ft on line 61.
const std::string kCaseA = "0 0 0 1 1 100 100";
const std::string kCaseB = "1.0E-5 1.0E-5 0.25 0.01";
const std::string kRow1 = "2 3 1 0 0 0 1";
const std::string kOptions2D = "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kOptions2DGeneric = "3 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
// rigid-cap-linear-axial-3d.inp: the general options on line 4, the cap record on line 6.
const char* const kFlex = "rigid-cap-linear-axial-3d.inp";
const std::string kFlexOptions = "2 3 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kFlexOptionsOn = "2 3 0 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const std::string kFlexCap = "6.0 6.0 1.8 0.0 0.0 0";
const std::string kProps = "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0";

// The reasons the floors give.
const char* const kModulusFloor =
    "it lies orders of magnitude below any pile's or cap's material, even typed in GPa or ksi, and the pile's "
    "shortening and its curves divide by it";
const char* const kSoilFloor =
    "it lies orders of magnitude below any soil's or rock's, even typed in a larger unit, and the soil's curves divide "
    "by it or by what it scales";
const char* const kMultiplierFloor = "no group or depth reduces the soil that far, and the p-y curves divide by it";
const char* const kCurveFloor =
    "no curve, target or movement of a real pile is that small, and the curves and stiffnesses divide by it";

std::vector<Refused> refused_inputs() {
  return {
      // Lengths, counts and section values that no real pile has.
      {"pile length -60",
       kSmall,
       {{"30 30.0 1", "30 -60.0 1"}},
       kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 2, pile length -60: it must be at least 0.5 and "
       "at most 5000 ft"},
      {"pile length 0",
       kSmall,
       {{"30 30.0 1", "30 0.0 1"}},
       kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 2, pile length 0: it must be at least 0.5 and at "
       "most 5000 ft"},
      {"a property set without sections",
       kSmall,
       {{"1 1\n30 30.0 1\n0.0 30.0 1", "1 0\n30 30.0 1"}},
       kRange,
       "run.inp, line 47 (pile properties, set 1, sections record): item 2, sections 0: it must be at least 1"},
      {"no piles in a 2-D row",
       kSmall,
       {{kRow1, "2 0 1 0 0 0 1"}},
       kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 2, number of piles 0: it must be at least 1 and "
       "at most 1000"},
      {"a row of a million piles",
       kSmall,
       {{kRow1, "2 1000000 1 0 0 0 1"}},
       kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 2, number of piles 1000000: it must be at least 1 "
       "and at most 1000"},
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
       "0 or above and at most 1E+13 in4"},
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
      {"a 2-D batter of 90 degrees",
       kSmall,
       {{"0.0 -2.0 0.0 2.0", "0.0 -2.0 90.0 2.0"}},
       kRange,
       "run.inp, line 41 (pile arrangement, row 1, position): item 3, batter 90: it must be above -90 and below 90 "
       "degrees from the vertical"},
      {"a 2-D batter of -90 degrees",
       kSmall,
       {{"0.0 -2.0 0.0 2.0", "0.0 -2.0 -90.0 2.0"}},
       kRange,
       "run.inp, line 41 (pile arrangement, row 1, position): item 3, batter -90: it must be above -90 and below 90 "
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
       "run.inp, line 63 (soil layers, layer 1, top values): item 2, effective unit weight -60: it must be 0 or "
       "above and at most 500 lb/ft3"},
      {"a friction angle of 90 degrees",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 90.0 90.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 4, friction angle 90: it must be 0 or above and "
       "below 90 degrees"},

      // Values beyond any pile, soil or load that once ran (some printing a
      // field of asterisks): each is refused at reading with its range.
      {"a diameter of 1E19 in",
       kSmall,
       {{"14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "1E19 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 54 (cross sections, section 1, top dimensions): item 1, diameter 1e+19: it must be 0 or above "
       "and at most 1200 in"},
      {"a diameter of 1E-19 in of a used section",
       kSmall,
       {{"14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "1E-19 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 54 (cross sections, section 1, top dimensions): item 1, diameter 1e-19: it must be at least "
       "0.01 and at most 1200 in"},
      // A file of the generic units system (units code 3) keeps to the wider
      // range of the two systems: the lower limit of a pile length is the SI
      // one (0.15 m against 0.5 ft), that of a diameter the English one
      // (0.01 in against 0.25 mm).
      {"a pile length of 0.1 in generic units",
       kSmall,
       {{kOptions2D, kOptions2DGeneric}, {"30 30.0 1\n0.0 30.0 1", "30 0.1 1\n0.0 0.1 1"}},
       kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 2, pile length 0.1: it must be at least 0.15 "
       "and at most 5000 in the file's units"},
      {"a diameter of 0.005 in generic units",
       kSmall,
       {{kOptions2D, kOptions2DGeneric}, {"14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "0.005 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 54 (cross sections, section 1, top dimensions): item 1, diameter 0.005: it must be at least "
       "0.01 and at most 30000 in the file's units"},
      {"an area of 1E19 in2",
       kSmall,
       {{kProps, "1.2E6 1E19 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 2, area 1e+19: it must be 0 or above and "
       "at most 1E+07 in2"},
      {"an Iz of 1E19 in4",
       kSmall,
       {{kProps, "1.2E6 196.0 1E19 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 3, moment of inertia Iz 1e+19: it must be "
       "0 or above and at most 1E+13 in4"},
      {"an E of 1E19 lb/in2",
       kSmall,
       {{kProps, "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 1E19 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 9, Young's modulus E 1e+19: it must be 0 "
       "or above and at most 1E+10 lb/in2"},
      {"a negative GJ",
       kSmall,
       {{kProps, "1.2E6 196.0 3201.0 3201.0 0.0 -1.0E10 1.0E6 4.0E4 4.0E6 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 6, torsional stiffness GJ -1e+10: it must "
       "be 0 or above and at most 1E+24 lb-in2"},
      {"a pile length of 1E-19 ft",
       kSmall,
       {{"30 30.0 1\n0.0 30.0 1", "30 1E-19 1\n0.0 1E-19 1"}},
       kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 2, pile length 1e-19: it must be at least 0.5 "
       "and at most 5000 ft"},
      {"a pile type of 0",
       kSmall,
       {{"30 30.0 1", "30 30.0 0"}},
       kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 3, pile type 0: it must be 1 (driven pile) or 2 "
       "(drilled shaft)"},
      {"a negative pile spacing",
       kSmall,
       {{"0.0 4.0 1.0 1.0 1.0", "0.0 -4.0 1.0 1.0 1.0"}},
       kRange,
       "run.inp, line 40 (pile arrangement, row 1, springs and factors): item 2, pile spacing -4: it must be 0 or "
       "above and at most 5000 ft"},
      {"a negative axial load factor",
       kSmall,
       {{"0.0 4.0 1.0 1.0 1.0", "0.0 4.0 1.0 1.0 -1.0"}},
       kRange,
       "run.inp, line 40 (pile arrangement, row 1, springs and factors): item 5, axial load factor -1: it must be 0 "
       "or above and at most 100"},
      {"a head X of -1E19 ft",
       kSmall,
       {{"0.0 -2.0 0.0 2.0", "-1E19 -2.0 0.0 2.0"}},
       kRange,
       "run.inp, line 41 (pile arrangement, row 1, position): item 1, head X -1e+19: it must be from -800 to 800 "
       "ft"},
      // The curve-data file prints the X of each plotted node in inches in
      // ten places: a head at -5000 ft printed a field of asterisks there. In
      // SI the limit is 250 m.
      {"a head X of -300 m",
       kFlex,
       {{"0.0 -1.8 -1.2 0.0 90.0 0.0 0.0", "-300.0 -1.8 -1.2 0.0 90.0 0.0 0.0"}},
       kRange,
       "run.inp, line 50 (pile arrangement, row 1, position): item 1, head X -300: it must be from -250 to 250 m"},
      {"an ALPHA of 1E19 degrees",
       "piles-3d-rotated.inp",
       {{"1.0 1.5 -1.5 30.0 80.0 45.0 0.2", "1.0 1.5 -1.5 1E19 80.0 45.0 0.2"}},
       kRange,
       "run.inp, line 31 (pile arrangement, row 2, position): item 4, ALPHA 1e+19: it must be from -360 to 360 "
       "degrees"},
      {"a cap tolerance of 1E19",
       kSmall,
       {{kCaseB, "1.0E19 1.0E-5 0.25 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 1, cap tolerance 1e+19: it must be 0 or above and at "
       "most 1"},
      {"a soil layer top at -1E19 ft",
       kSmall,
       {{"2.0 60.0", "-1E19 60.0"}},
       kRange,
       "run.inp, line 61 (soil layers, layer 1, depths): item 1, top X -1e+19: it must be from -5000 to 5000 ft"},
      {"a unit weight of 1E19 lb/ft3",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "1E19 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 2, effective unit weight 1e+19: it must be 0 or "
       "above and at most 500 lb/ft3"},
      {"an E50 of 5 (500 %)",
       kSmall,
       {{"1 4", "1 1"}, {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 500.0 0.0 0.0 0.0 5.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 7, E50 (krm) 5: it must be 0 or above and at most "
       "0.5"},
      // The last value of a record of nine, the unit tip resistance.
      {"a unit tip resistance of 1E9 lb/ft2",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 1.0E9"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 10, unit tip resistance 1000000000: it must be 0 or "
       "above and at most 1E+08 lb/ft2"},
      {"an RQD of 500 %",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 90.0 0.0 0.0 500.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 8, J factor (RQD) 500: it must be 0 or above and "
       "at most 100"},
      {"a negative krm of weak rock, which has no default",
       kSmall,
       {{"1 4", "1 9"}, {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 500.0 0.0 0.0 1.0E5 -0.0005 50.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 7, E50 (krm) -0.0005: it must be 0 or above and "
       "at most 0.5"},
      {"a stiffness load level of 9.2E18",
       kSmall,
       {{"2 5 1.0 0 0.0 0.0 0 0 0", "2 1 1.0 0 0.0 0.0 0 0 0"},
        {"1 0 1 2 1 1 1.0 0 0.0\n0", "1 0 1 2 1 1 1.0 0 0.0\n1\n9.2E18"}},
       kRange,
       "run.inp, line 21 (load cases, case 1, stiffness entry 1): item 1, load level 9.2e+18: it must be from -1000 "
       "to 1000"},
      {"a flexible cap's Poisson's ratio of 5",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 0.0 4 4 3.0E6 5.0"}},
       kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 6, Poisson's ratio of the cap 5: it must be above -1 and "
       "below 0.5"},
      // The plate divides by 1 - nu^2 and 1 + nu: both ends of the range are open.
      {"a flexible cap's Poisson's ratio of 0.5",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 0.0 4 4 3.0E6 0.5"}},
       kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 6, Poisson's ratio of the cap 0.5: it must be above -1 and "
       "below 0.5"},
      {"a flexible cap's Poisson's ratio of -1",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 0.0 4 4 3.0E6 -1.0"}},
       kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 6, Poisson's ratio of the cap -1: it must be above -1 and "
       "below 0.5"},
      // The plate, 6 m by 6 m, moved 2 m by its offset along the width (item
      // 2): its first corner is at Z = 6 / 2 - 2 = 1 m and Z falls through
      // it, so it covers Z = -5 to 1 m. Rows 1 and 2 (Z = -1.2 m) lie on it,
      // row 3 (Z = 1.2 m) beyond its edge.
      {"a pile head beyond a flexible cap moved along its width",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 2.0 4 4 3.0E6 0.2"}},
       kRange,
       "run.inp, line 57 (pile arrangement, row 3, position): items 2 and 3, pile head at Y = -1.8, Z = 1.2 m: "
       "outside the flexible cap, which covers Y = -3 to 3 and Z = -5 to 1 m (line 6): a flexible cap must hold "
       "every pile head"},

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
       "run.inp, line 6 (pile cap, cap record): item 2, value 1e+308: it must be finite and at most 1E+30 in "
       "magnitude"},
      {"a pile spacing of -1E308",
       kSmall,
       {{"0.0 4.0 1.0 1.0 1.0", "0.0 -1E308 1.0 1.0 1.0"}},
       kRange,
       "run.inp, line 40 (pile arrangement, row 1, springs and factors): item 2, value -1e+308: it must be finite "
       "and at most 1E+30 in magnitude"},
      {"a diameter of 1E30",
       kSmall,
       {{"14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "1E30 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 54 (cross sections, section 1, top dimensions): item 1, diameter 1e+30: it must be 0 or above "
       "and at most 1200 in"},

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
       "run.inp, line 6 (pile cap, cap record): item 3, cap thickness 0: it must be above 0 and at most 1500 "
       "m"},
      {"a flexible cap of zero modulus",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 0.0 4 4 0.0 0.2"}},
       kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 5, Young's modulus of the cap 0: it must be above 0 "
       "and at most 1E+16 kPa"},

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
      {"a first section above the head",
       kSmall,
       {{"0.0 30.0 1", "-2.0 30.0 1"}},
       kRange,
       "run.inp, line 49 (pile properties, set 1, section 1): item 1, from -2: the first section starts at the pile "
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
       "run.inp, line 39 (pile arrangement, row 1, integers): item 5, user load-settlement curve 2 does not exist: 0 "
       "user "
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
       "run.inp, line 10 (load cases, case 1, record b): item 3, load increment 1e-09: it must be at least "
       "0.001 (1/increment load steps, at most 1000; above 1: the full load at once)"},
      {"load increment 0",
       kSmall,
       {{kCaseB, "1.0E-5 1.0E-5 0.0 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 3, load increment 0: it must be at least 0.001 "
       "(1/increment load steps, at most 1000; above 1: the full load at once)"},
      // 2000 steps: 10000 steps of a 3-D group took minutes and a run-time
      // log of 60 MB; 100000 steps numbered the last beyond five digits.
      {"load increment 5E-4",
       kSmall,
       {{kCaseB, "1.0E-5 1.0E-5 5.0E-4 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 3, load increment 0.0005: it must be at least 0.001 "
       "(1/increment load steps, at most 1000; above 1: the full load at once)"},
      {"minimum increment 0",
       kSmall,
       {{kCaseB, "1.0E-5 1.0E-5 0.25 0.0"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 4, minimum load increment 0: it must be at "
       "least 1E-06 (above 1: no step is halved)"},
      {"negative minimum increment of a combination",
       kSmall,
       {{kCaseB + "\nFACTORED LATERAL LOAD", "1.0E-5 1.0E-5 0.25 -0.01\nFACTORED LATERAL LOAD"}},
       kRange,
       "run.inp, line 24 (load combinations, combination 1, record b): item 4, minimum load increment -0.01: "
       "it must be at least 1E-06 (above 1: no step is halved)"},
      {"negative cap tolerance",
       kSmall,
       {{kCaseB, "-1.0E-5 1.0E-5 0.25 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 1, cap tolerance -1e-05: it must be 0 or above "
       "and at most 1"},
      {"negative pile tolerance",
       kSmall,
       {{kCaseB, "1.0E-5 -1.0E-5 0.25 0.01"}},
       kRange,
       "run.inp, line 10 (load cases, case 1, record b): item 2, pile tolerance -1e-05: it must be 0 or "
       "above and at most 12 in"},
      {"negative cap iteration limit",
       kSmall,
       {{kCaseA, "0 0 0 1 1 -5 100"}},
       kRange,
       "run.inp, line 9 (load cases, case 1, record a): item 6, maximum cap iterations -5: it must be 0 or above "
       "and at most 999"},
      // The 2-D results print the iterations of the cap in three digits.
      {"a cap iteration limit of 1000",
       kSmall,
       {{kCaseA, "0 0 0 1 1 1000 100"}},
       kRange,
       "run.inp, line 9 (load cases, case 1, record a): item 6, maximum cap iterations 1000: it must be 0 or above "
       "and at most 999"},
      // A curve at every plotted depth of every pile: 1E8 increments wrote
      // gigabytes of curve data.
      {"1001 plot increments",
       "all-sections-2d.inp",
       {{"10 1 1", "1001 1 1"}},
       kRange,
       "run.inp, line 205 (curve-data options, options record): item 1, plot increments 1001: it must be at least 1 "
       "and at most 1000"},
      {"a pile iteration limit that never lets a pile close",
       kSmall,
       {{kCaseA + "\n1.0E-5 1.0E-5 0.25 0.01\nFACTORED LATERAL LOAD",
         "0 0 0 1 1 100 1\n1.0E-5 1.0E-5 0.25 0.01\nFACTORED LATERAL LOAD"}},
       kRange,
       "run.inp, line 23 (load combinations, combination 1, record a): item 7, maximum pile iterations 1: it must be "
       "at least 2 and at most 9999"},
      {"negative processors",
       kSmall,
       {{kCaseA, "0 0 -1 1 1 100 100"}},
       kRange,
       "run.inp, line 9 (load cases, case 1, record a): item 3, processors -1: it must be 0 (automatic) or above"},
      {"negative alternative tolerance when it is used",
       kSmall,
       {{"2 5 1.0 0 0.0 0.0 0 0 0", "2 5 1.0 1 -0.1 0.0 0 0 0"}},
       kRange,
       "run.inp, line 13 (load cases, case 1, record e): item 5, alternative tolerance -0.1: it must be 0 or "
       "above and at most 12 in"},
      // Values that divide or scale, within their ranges but below their
      // floors: the smallest denormal (5E-324), a denormal (1E-320), the
      // smallest normal number and 1E-300 once ran with -Infinity in the
      // curve listings, Infinity in the results-plot file or NaN in the logs.
      {"a section's E of 1E-320",
       kSmall,
       {{kProps, "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 1E-320 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 9, Young's modulus E 9.999888672e-321: it "
       "must be 0 or at least 0.0001 lb/in2: " +
           std::string(kModulusFloor)},
      {"a section's E of the smallest normal number",
       kSmall,
       {{kProps, "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 2.2250738585072014E-308 0.0 0"}},
       kRange,
       "run.inp, line 55 (cross sections, section 1, top properties): item 9, Young's modulus E 2.225073859e-308: it "
       "must be 0 or at least 0.0001 lb/in2: " +
           std::string(kModulusFloor)},
      {"a bending resistance factor of 1E-320",
       kSmall,
       {{"1.0 1.0 1", "1E-320 1.0 1"}},
       kRange,
       "run.inp, line 26 (load combinations, combination 1, record d): item 1, bending resistance factor "
       "9.999888672e-321: it must be 0 or at least 0.001: no design code's factor is a hundredth of it, and the ratio "
       "divides by it"},
      {"a shear resistance factor of the smallest denormal",
       kSmall,
       {{"1.0 1.0 1", "1.0 5E-324 1"}},
       kRange,
       "run.inp, line 26 (load combinations, combination 1, record d): item 2, shear resistance factor "
       "4.940656458e-324: it must be 0 or at least 0.001: no design code's factor is a hundredth of it, and the ratio "
       "divides by it"},
      {"a y-multiplier of the smallest normal number",
       kSmall,
       {{"0.0 4.0 1.0 1.0 1.0\n0.0 -2.0 0.0 2.0", "0.0 4.0 1.0 2.2250738585072014E-308 1.0\n0.0 -2.0 0.0 2.0"}},
       kRange,
       "run.inp, line 40 (pile arrangement, row 1, springs and factors): item 4, y-multiplier 2.225073859e-308: it "
       "must be at least 1E-06: " +
           std::string(kMultiplierFloor)},
      {"a p-multiplier of 1E-300",
       kSmall,
       {{"0.0 4.0 1.0 1.0 1.0\n0.0 -2.0 0.0 2.0", "0.0 4.0 1E-300 1.0 1.0\n0.0 -2.0 0.0 2.0"}},
       kRange,
       "run.inp, line 40 (pile arrangement, row 1, springs and factors): item 3, p-multiplier 1e-300: it must be 0 or "
       "at least 1E-06: " +
           std::string(kMultiplierFloor)},
      {"a subgrade modulus k of 1E-320",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 1E-320 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 63 (soil layers, layer 1, top values): item 5, subgrade modulus k 9.999888672e-321: it must be "
       "0 or at least 0.0001 lb/in3: " +
           std::string(kSoilFloor)},
      {"an effective unit weight of 1E-300",
       kSmall,
       {{"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "1E-300 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0"}},
       kRange,
       "run.inp, line 64 (soil layers, layer 1, bottom values): item 2, effective unit weight 1e-300: it must be 0 or "
       "at least 1E-05 lb/ft3: " +
           std::string(kSoilFloor)},
      {"a user p-y curve's deflection of -1E-320",
       "all-sections-2d.inp",
       {{"100.0 0.5", "100.0 -1E-320"}},
       kRange,
       "run.inp, line 154 (user p-y curves, set 1, curve 1, point 2): item 2, y -9.999888672e-321: it must be 0 or at "
       "least 1E-09 in in magnitude: " +
           std::string(kCurveFloor)},
      {"a user torque-rotation curve's rotation of 1E-300",
       "all-sections-2d.inp",
       {{"1.0E5 0.01", "1.0E5 1E-300"}},
       kRange,
       "run.inp, line 174 (user torque-rotation curves, curve 1, point 2): item 2, rotation 1e-300: it must be 0 or at "
       "least 1E-12 rad in magnitude: " +
           std::string(kCurveFloor)},
      {"a moment-curvature curve's curvature of 2.2250738585072014E-308",
       "all-sections-2d.inp",
       {{"1.0E6 1.0E-4", "1.0E6 2.2250738585072014E-308"}},
       kRange,
       "run.inp, line 180 (moment-curvature sets, set 1, curve 1, point 1): item 2, curvature 2.225073859e-308: it "
       "must be 0 or at least 1E-12 rad/in in magnitude: " +
           std::string(kCurveFloor)},
      {"an embedded cap's equivalent diameter of 1E-320",
       "embedded-cap-member-combination-limit-3d.inp",
       {{"2.11 1.98808 1.13167 0.0 0.0 0", "2.11 1.98808 1.13167 1E-320 0.0 0"}},
       kRange,
       "run.inp, line 6 (pile cap, cap record): item 4, equivalent diameter 9.999888672e-321: it must be 0 or at "
       "least 0.001 m: no cap is that small, and an embedded cap's p-y curves and passive pressure divide by its "
       "width"},
      {"a flexible cap's modulus of 1E-320",
       kFlex,
       {{kFlexOptions, kFlexOptionsOn}, {kFlexCap, kFlexCap + "\n0.0 0.0 4 4 1E-320 0.2"}},
       kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 5, Young's modulus of the cap 9.999888672e-321: it must "
       "be at least 0.0001 kPa: " +
           std::string(kModulusFloor)},
  };
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(InputRangeChecks, EachRefusalNamesTheLineAndItemAndRunsNoAnalysis) {
  for (const Refused& r : refused_inputs()) {
    const torva_test::RunReports reports = run_input(edited(r.fixture, r.edits, r.what));
    EXPECT_EQ(reports.status, r.status) << r.what;
    std::string shown;  // the line after the status message
    for (std::size_t k = 0; k + 1 < reports.runtime.size(); ++k)
      if (reports.runtime[k].rfind("     INPUT DATA FILE: A VALUE IS OUTSIDE", 0) == 0) shown = reports.runtime[k + 1];
    EXPECT_TRUE(has(reports.runtime, "     " + r.detail)) << r.what << "\n  expected: " << r.detail
                                                      << "\n  shown:    " << shown;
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

// `text` without the warning blocks of the reading: a line that begins with
// "** WARNING **  INPUT DATA FILE" or "** WARNING **  SOIL LAYER", the lines
// below it indented to its text, and the blank line before it.
std::string without_warnings(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  bool in_block = false;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    from = end == std::string::npos ? text.size() : end + 1;
    if (line.rfind("     ** WARNING **  INPUT DATA FILE", 0) == 0 || line.rfind("     ** WARNING **  SOIL LAYER", 0) == 0) {
      if (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
      in_block = true;
      continue;
    }
    if (in_block && line.rfind(std::string(20, ' '), 0) == 0 && line.size() > 20 && line[20] != ' ') continue;
    in_block = false;
    lines.push_back(line);
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::vector<std::string> without_warnings(const std::vector<std::string>& runtime) {
  std::string text;
  for (const std::string& line : runtime) text += line + "\n";
  std::vector<std::string> lines;
  const std::string kept = without_warnings(text);
  for (std::size_t from = 0, end; from < kept.size(); from = end + 1) {
    end = kept.find('\n', from);
    lines.push_back(kept.substr(from, end - from));
  }
  return lines;
}

// The first line where two reports differ, for a message; empty when they
// are the same.
std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t at = 0, line = 1;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    if (a[at] == '\n') ++line;
    ++at;
  }
  if (at == a.size() && at == b.size()) return {};
  const auto line_at = [at](const std::string& t) {
    const std::size_t from = t.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t begin = from == std::string::npos ? 0 : from + 1;
    return t.substr(begin, t.find('\n', begin) - begin);
  };
  return "line " + std::to_string(line) + ":\n  " + line_at(a) + "\n  " + line_at(b);
}

// A value below 0 (or a code outside the list) to which the input format
// gives a meaning runs, warns with its line, item and what it is taken to
// mean, and gives the reports of the value it means (0, or code 3) but for
// that warning.
TEST(InputRangeChecks, ValuesWithAMeaningBelowZeroRunAsTheValueTheyMean) {
  struct Meaning {
    const char* what;
    const char* fixture;
    std::vector<Edit> meant, given;
    std::string title, detail;
    std::string echoed = {};  // a line of the echo of what the value is taken to mean
  };
  const std::string soil = "INPUT DATA FILE: A SOIL VALUE BELOW 0 IS READ AS 0 OR BELOW";
  const std::string clay = "60.0 500.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
  const std::vector<Meaning> meanings = {
      // Each value is interpolated between the layer's top and bottom: a
      // value below 0 at both ends means what 0 at both ends means.
      {"a negative subgrade modulus k of sand: the default",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 36.0 -120.0 0.0 0.0 0.0 0.0 0.0"}},
       soil,
       "run.inp, line 64 (soil layers, layer 1, bottom values): item 5, subgrade modulus k -120: 0 or below: the "
       "default subgrade modulus of the soil type, which the echo prints with its note"},
      // Below 0 however little: a meaning, never the floor of k's values above 0.
      {"a subgrade modulus k of the smallest negative denormal: the default",
       kSmall,
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 36.0 -5E-324 0.0 0.0 0.0 0.0 0.0"}},
       soil,
       "run.inp, line 64 (soil layers, layer 1, bottom values): item 5, subgrade modulus k -4.940656458e-324: 0 or "
       "below: the default subgrade modulus of the soil type, which the echo prints with its note"},
      {"an E50 of -1 of soft clay: the default",
       kSmall,
       {{"1 4", "1 1"},
        {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", clay},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", clay}},
       {{"1 4", "1 1"},
        {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 500.0 0.0 0.0 0.0 -1.0 0.0 0.0 0.0"},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", clay}},
       soil,
       "run.inp, line 63 (soil layers, layer 1, top values): item 7, E50 (krm) -1: 0 or below: the default strain "
       "of the soil type, which the echo prints with (E)",
       // The default strain of soft clay for its strength of 500 lb/ft2, 0.02, with its note, at both ends.
       "STRAIN AT 50% STRESS                           0.0200000 (E)     0.0200000 (E)"},
      {"a negative unit side friction: estimated",
       kSmall,
       {},
       {{"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 34.0 90.0 0.0 0.0 0.0 -5.0 0.0"}},
       soil,
       "run.inp, line 63 (soil layers, layer 1, top values): item 9, unit side friction -5: 0 or below: estimated "
       "from the soil, as for 0"},
      {"a negative limit pressure of an elastic subgrade: no limit",
       kSmall,
       {{"1 4", "1 12"},
        {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 0.0 90.0 0.0 0.0 0.0 500.0 5000.0"},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 0.0 0.0 120.0 0.0 0.0 0.0 500.0 5000.0"}},
       {{"1 4", "1 12"},
        {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 -5.0 0.0 90.0 0.0 0.0 0.0 500.0 5000.0"},
        {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 -5.0 0.0 120.0 0.0 0.0 0.0 500.0 5000.0"}},
       soil,
       "run.inp, line 63 (soil layers, layer 1, top values): item 3, strength -5: 0 or below: the elastic subgrade's "
       "reaction has no limit"},
      {"head connection code 4, 2-D: restrained by the spring",
       kSmall,
       {{kRow1, "3 3 1 0 0 0 1"}},
       {{kRow1, "4 3 1 0 0 0 1"}},
       "INPUT DATA FILE: HEAD CONNECTION CODE 4 IS TAKEN AS 3",
       "run.inp, line 39 (pile arrangement, row 1, integers): item 1, head connection code 4: 1 is a pinned head, 2 "
       "a fixed head, 3 and any other code a head restrained by the row's rotational spring, which this row is taken "
       "to be",
       "RES"},
      {"a units code of -2147483647: the generic system",
       kSmall,
       {{"1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "3 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}},
       {{"1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "-2147483647 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}},
       "INPUT DATA FILE: UNITS CODE -2147483647 IS TAKEN AS 3",
       "run.inp, line 4 (general options): item 1, units system -2147483647: 1 is the English system, 2 SI, 3 and "
       "any other code the generic system, in the units of the file itself, which this file is taken to use"},
      {"head connection code 0 along z, 3-D: restrained by the spring",
       "piles-3d-rotated.inp",
       {{"3 3 1 0 0 0 0 0 1 1", "3 3 1 0 0 0 0 0 1 1"}},
       {{"3 3 1 0 0 0 0 0 1 1", "3 0 1 0 0 0 0 0 1 1"}},
       "INPUT DATA FILE: HEAD CONNECTION CODE 0 IS TAKEN AS 3",
       "run.inp, line 29 (pile arrangement, row 2, integers): item 2, head connection code 0: 1 is a pinned head, 2 "
       "a fixed head, 3 and any other code a head restrained by the row's rotational spring, which this row is taken "
       "to be"},
      {"a deflection count of -3 of a requested p-y curve: the model's own points",
       "echo-soil-2d.inp",
       {},
       {{"1 12.5\n0", "1 12.5\n-3"}},
       "INPUT DATA FILE: A COUNT BELOW 0 IS READ AS 0",
       "run.inp, line 78 (requested p-y curves, request 1, point count): item 1, deflection count -3: 0 or below: no "
       "deflections follow, the curve takes the p-y model's own points"},
  };
  for (const Meaning& m : meanings) {
    const torva_test::RunReports meant = run_input(edited(m.fixture, m.meant, m.what));
    const torva_test::RunReports given = run_input(edited(m.fixture, m.given, m.what));
    EXPECT_EQ(given.status, 0) << m.what;
    EXPECT_EQ(meant.status, 0) << m.what;
    EXPECT_TRUE(has(given.runtime, "     ** WARNING **  " + m.title)) << m.what;
    EXPECT_TRUE(has(given.runtime, std::string(20, ' ') + m.detail)) << m.what << "\n  expected: " << m.detail;
    EXPECT_EQ(first_difference(without_warnings(given.results), meant.results), "") << m.what;
    EXPECT_TRUE(without_warnings(given.runtime) == meant.runtime) << m.what;
    EXPECT_EQ(first_difference(given.summary, meant.summary), "") << m.what;
    EXPECT_EQ(first_difference(without_warnings(given.echo), meant.echo), "") << m.what;
    EXPECT_EQ(first_difference(given.solution_status, meant.solution_status), "") << m.what;
    EXPECT_NE(given.results.find("TABLE L"), std::string::npos) << m.what;
    if (!m.echoed.empty()) {
      EXPECT_NE(given.echo.find(m.echoed), std::string::npos) << m.what;
    }
  }
}

bool overflowed_field(const std::string& line);

// Values to which the input format gives a meaning beyond the plain range
// (a capacity below 0: no ratio; a load increment above 100: one step of the
// full load; a minimum increment above 1: no halving; a pile-group step
// beyond the pile groups: the first group alone; one below 0: the groups
// counted down; a distributed-load set or a reduction-factor set below 0:
// none), and capacities that mean "never checked" (1E15 lb-in, 1E12
// kN-m or kN), each refused once: the run ends with status 0, warns with the
// line, the item and the meaning where the value is not a plain one, and
// gives the results of an input that says the meaning plainly (no
// demand/capacity ratio through a capacity of 0, one step through an
// increment of 1, the group named alone). No report holds NaN, Infinity or a
// field of asterisks.
TEST(InputRangeChecks, ValuesWithAMeaningBeyondTheirPlainRangeRunAsTheyMean) {
  struct Meaning {
    const char* what;
    const char* fixture;        // of tests/fixtures/input, or an example ("examples/...")
    std::vector<Edit> given;    // the value read with a meaning
    std::vector<Edit> meant;    // the same meaning said plainly; empty: no such input
    std::string title, detail;  // the warning; empty: none
  };
  const std::string props = "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 ";
  const std::string si_props = "1.0726E7 1130973.0 1.0179E11 1.0179E11 0.0 2.1836E6 ";
  const std::string capacity = "INPUT DATA FILE: A CAPACITY BELOW 0 GIVES NO DEMAND/CAPACITY RATIO";
  const std::vector<Meaning> meanings = {
      {"a negative Mn: no moment ratio",
       kSmall,
       {{kProps, props + "-1.0E6 4.0E4 4.0E6 0.0 0"}},
       {{kProps, props + "0.0 4.0E4 4.0E6 0.0 0"}},
       capacity,
       "run.inp, line 55 (cross sections, section 1, top properties): item 7, nominal moment capacity Mn -1000000: "
       "0 or below: no capacity, the moment demand/capacity ratio is not computed and prints as 0"},
      {"a negative Vn: no shear ratio",
       kSmall,
       {{kProps, props + "1.0E6 -4.0E4 4.0E6 0.0 0"}},
       {{kProps, props + "1.0E6 0.0 4.0E6 0.0 0"}},
       capacity,
       "run.inp, line 55 (cross sections, section 1, top properties): item 8, nominal shear capacity Vn -40000: 0 "
       "or below: no capacity, the shear demand/capacity ratio is not computed and prints as 0"},
      {"Mn 1E15 lb-in: never checked", kSmall, {{kProps, props + "1.0E15 4.0E4 4.0E6 0.0 0"}}, {}, "", ""},
      {"Mn and Vn 1E30 lb-in and lb: never checked",
       kSmall,
       {{kProps, props + "1.0E30 1.0E30 4.0E6 0.0 0"}},
       {},
       "",
       ""},
      {"Mn and Vn 1E12 kN-m and kN: never checked",
       "examples/group-3d-si.inp",
       {{si_props + "2100.0 1500.0 2.5743E7 0.0 0", si_props + "1.0E12 1.0E12 2.5743E7 0.0 0"}},
       {},
       "",
       ""},
      {"a load increment of 1E29: the full load in one step",
       kSmall,
       {{kCaseB, "1.0E-5 1.0E-5 1.0E29 0.01"}},
       {{kCaseB, "1.0E-5 1.0E-5 1.0 0.01"}},
       "INPUT DATA FILE: A LOAD INCREMENT ABOVE 100 IS ONE STEP OF THE FULL LOAD",
       "run.inp, line 10 (load cases, case 1, record b): item 3, load increment 1e+29: above 1: the full load is "
       "applied at once, in one step"},
      // The plate of a flexible cap steps its load as the rigid cap does.
      {"a load increment of 1000 of a flexible cap: the full load in one step",
       "examples/flexible-cap-3d-si.inp",
       {{"1.0E-5 1.0E-6 0.25 0.01", "1.0E-5 1.0E-6 1000.0 0.01"}},
       {{"1.0E-5 1.0E-6 0.25 0.01", "1.0E-5 1.0E-6 1.0 0.01"}},
       "INPUT DATA FILE: A LOAD INCREMENT ABOVE 100 IS ONE STEP OF THE FULL LOAD",
       "run.inp, line 11 (load cases, case 1, record b): item 3, load increment 1000: above 1: the full load is "
       "applied at once, in one step"},
      {"a minimum increment of 5 of a combination: no halving",
       kSmall,
       {{kCaseB + "\nFACTORED LATERAL LOAD", "1.0E-5 1.0E-5 0.25 5.0\nFACTORED LATERAL LOAD"}},
       {},
       "INPUT DATA FILE: A MINIMUM LOAD INCREMENT ABOVE 1 HALVES NO STEP",
       "run.inp, line 24 (load combinations, combination 1, record b): item 4, minimum load increment 5: above 1: "
       "no load increment reaches it, so a load step that fails is not retried with half the increment"},
      {"a pile group step of 2147483647: the first group alone",
       kSmall,
       {{"1 0 1 2 1 1 1.0 0 0.0", "1 0 2 1 2147483647 1 1.0 0 0.0"}},
       {{"1 0 1 2 1 1 1.0 0 0.0", "1 0 1 0 0 1 1.0 0 0.0"}},
       "INPUT DATA FILE: A PILE GROUP STEP ABOVE 2500 LOADS ONE PILE GROUP",
       "run.inp, line 19 (load cases, case 1, distributed-load item 1): item 5, pile group step 2147483647: above "
       "2500, the capacity of the pile groups, no step reaches a second group: the item loads pile group 1 alone; "
       "the step is stored as 2500"},
      // A step below 0 counts the pile groups down from the lower of first
      // and last while they are 1 or above: from group 1, group 1 alone
      // (not group 2, the higher, nor none); from group 2, groups 2 and 1.
      // The two piles stand apart, so a load on the other one is another
      // result.
      {"a pile group step of -1 from groups 1 to 2: group 1 alone",
       kSmall,
       {{"1 0 1 2 1 1 1.0 0 0.0", "1 0 1 2 -1 1 1.0 0 0.0"}},
       {{"1 0 1 2 1 1 1.0 0 0.0", "1 0 1 0 0 1 1.0 0 0.0"}},
       "INPUT DATA FILE: A PILE GROUP STEP BELOW 0 COUNTS THE PILE GROUPS DOWN",
       "run.inp, line 19 (load cases, case 1, distributed-load item 1): item 5, pile group step -1: below 0: the "
       "pile groups are counted down by 1 from the lower of the first and last, 1, while they are 1 or above: the "
       "item loads pile group 1 (not pile group 2)"},
      {"a pile group step of -1 from group 2: groups 2 and 1",
       kSmall,
       {{"1 0 1 2 1 1 1.0 0 0.0", "1 0 2 0 -1 1 1.0 0 0.0"}},
       {},
       "INPUT DATA FILE: A PILE GROUP STEP BELOW 0 COUNTS THE PILE GROUPS DOWN",
       "run.inp, line 19 (load cases, case 1, distributed-load item 1): item 5, pile group step -1: below 0: the "
       "pile groups are counted down by 1 from the lower of the first and last, 2, while they are 1 or above: the "
       "item loads pile groups 2, 1"},
      {"a distributed-load set of -1: none",
       kSmall,
       {{"1 0 1 2 1 1 1.0 0 0.0", "1 0 1 2 1 -1 1.0 0 0.0"}},
       {{"1 0 1 2 1 1 1.0 0 0.0", "1 0 1 2 1 0 1.0 0 0.0"}},
       "INPUT DATA FILE: A DISTRIBUTED-LOAD SET BELOW 0 IS READ AS 0",
       "run.inp, line 19 (load cases, case 1, distributed-load item 1): item 6, Y set -1: 0 or below: no "
       "distributed load along Y from this item"},
      {"a reduction-factor set of -1: none",
       kSmall,
       {{kRow1, "2 3 1 0 0 -1 1"}},
       {},
       "INPUT DATA FILE: A REDUCTION-FACTOR SET BELOW 0 IS READ AS 0",
       "run.inp, line 39 (pile arrangement, row 1, integers): item 6, reduction factor set -1: 0 or below: no "
       "reduction factors along depth for the row"},
      {"a reduction-factor set of -3 of a 3-D row: none",
       "piles-3d-rotated.inp",
       {{"3 3 1 0 0 0 0 0 1 1", "3 3 1 0 0 0 -3 0 1 1"}},
       {},
       "INPUT DATA FILE: A REDUCTION-FACTOR SET BELOW 0 IS READ AS 0",
       "run.inp, line 29 (pile arrangement, row 2, integers): item 7, reduction factor set -3: 0 or below: no "
       "reduction factors along depth for the row"},
  };
  const auto input = [](const Meaning& m, const std::vector<Edit>& edits) {
    const std::string name = m.fixture;
    if (name.rfind("examples/", 0) != 0) return edited(name, edits, m.what);
    const std::filesystem::path example = std::filesystem::path(TORVA_EXAMPLES_DIR) / name.substr(9);
    return with_edits(torva_test::read_file(example), edits, m.what);
  };
  for (const Meaning& m : meanings) {
    const torva_test::RunReports given = run_input(input(m, m.given));
    EXPECT_EQ(given.status, 0) << m.what;
    EXPECT_NE(given.results.find("TABLE L"), std::string::npos) << m.what;
    if (m.title.empty()) {
      for (const std::string& line : given.runtime)
        EXPECT_EQ(line.find("** WARNING **  INPUT DATA FILE"), std::string::npos) << m.what << ": " << line;
    } else {
      EXPECT_TRUE(has(given.runtime, "     ** WARNING **  " + m.title)) << m.what;
      EXPECT_TRUE(has(given.runtime, std::string(20, ' ') + m.detail)) << m.what << "\n  expected: " << m.detail;
    }
    for (const std::string* report : {&given.results, &given.summary, &given.results_plot, &given.echo}) {
      EXPECT_EQ(report->find("NaN"), std::string::npos) << m.what;
      EXPECT_EQ(report->find("Infinity"), std::string::npos) << m.what;
      for (const std::string& line : torva_test::split_lines(*report))
        EXPECT_FALSE(overflowed_field(line)) << m.what << ": " << line;
    }
    if (m.meant.empty()) continue;
    const torva_test::RunReports meant = run_input(input(m, m.meant));
    EXPECT_EQ(meant.status, 0) << m.what;
    EXPECT_EQ(first_difference(without_warnings(given.results), meant.results), "") << m.what;
    EXPECT_EQ(first_difference(given.summary, meant.summary), "") << m.what;
    EXPECT_EQ(first_difference(given.solution_status, meant.solution_status), "") << m.what;
  }
}

// A soil value that stops the analysis names its layer, the line of the
// layer's records and the value of its soil type in the detail line after
// the status message, which stays as it is: a weak rock of no strength (21),
// a silt (28, 29) or a sand (30) of no friction angle, and a look-up beyond
// the deepest layer (23, whose message speaks of cohesion whatever the soil).
TEST(InputRangeChecks, ASoilValueThatStopsTheRunNamesItsLayerLineAndValue) {
  struct Stop {
    const char* what;
    const char* fixture;
    std::vector<Edit> edits;
    int status;
    std::string message, detail;
  };
  const std::string sand_top = "60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0";
  const std::string sand_bottom = "60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0";
  const std::vector<Stop> stops = {
      {"a sand of no friction angle",
       kSmall,
       {{sand_top, "60.0 0.0 0.0 90.0 0.0 0.0 0.0 0.0 0.0"}, {sand_bottom, "60.0 0.0 0.0 120.0 0.0 0.0 0.0 0.0 0.0"}},
       torva::STATUS_SAND_ZERO_FRICTION_ANGLE,
       "     SAND, THE FRICTION ANGLE IS ZERO",
       "run.inp, line 63 (soil layers, layer 1): layer 1, soil type 4 (sand): its friction angle (item 4) is 0 at "
       "the top and 0 at the bottom (lines 63 and 64): the sand p-y curve needs a friction angle above 0 at every "
       "node of the layer"},
      // The second of two sands, an API sand whose friction angle is 0 at its
      // top alone: the p-y curve of its top node has none.
      {"an API sand of no friction angle at its top, below a clay",
       "examples/two-pile-bent.inp",
       {{"2 4\n20.0 45.0\n2 9\n57.0 0.0 32.0 55.0 0.0 0.0 0.0 0.0 0.0",
         "2 8\n20.0 45.0\n2 9\n57.0 0.0 0.0 55.0 0.0 0.0 0.0 0.0 0.0"}},
       torva::STATUS_SAND_ZERO_FRICTION_ANGLE,
       "     SAND, THE FRICTION ANGLE IS ZERO",
       "run.inp, line 76 (soil layers, layer 2): layer 2, soil type 8 (sand, API criteria): its friction angle "
       "(item 4) is 0 at the top and 33 at the bottom (lines 76 and 77): the sand p-y curve needs a friction angle "
       "above 0 at every node of the layer"},
      // The deeper of two sands: the detail names it, not the sand above it
      // that the piles read on after the status was set.
      {"the deeper of two sands of no friction angle",
       "examples/two-pile-bent.inp",
       {{"64.0 0.0 36.0 95.0 0.0 0.0 0.0 0.0 0.0", "64.0 0.0 0.0 95.0 0.0 0.0 0.0 0.0 0.0"},
        {"64.0 0.0 38.0 120.0 0.0 0.0 0.0 0.0 0.0", "64.0 0.0 0.0 120.0 0.0 0.0 0.0 0.0 0.0"}},
       torva::STATUS_SAND_ZERO_FRICTION_ANGLE,
       "     SAND, THE FRICTION ANGLE IS ZERO",
       "run.inp, line 81 (soil layers, layer 3): layer 3, soil type 4 (sand): its friction angle (item 4) is 0 at "
       "the top and 0 at the bottom (lines 81 and 82): the sand p-y curve needs a friction angle above 0 at every "
       "node of the layer"},
      // A weak rock without strength, and a silt without friction angle, in
      // and below the first node of the layer (28 and 29): the lowest layer,
      // by the line of the value record that holds the 0.
      {"a weak rock of no strength",
       kSmall,
       {{"1 4", "1 9"},
        {sand_top, "60.0 0.0 0.0 0.0 1.0E5 0.0005 50.0 0.0 0.0"},
        {sand_bottom, "60.0 0.0 0.0 0.0 1.0E5 0.0005 50.0 0.0 0.0"}},
       torva::STATUS_WEAK_ROCK_ZERO_STRENGTH,
       "     WEAK ROCK, THE COHESIVE STRENGTH IS ZERO",
       "run.inp, line 63 (soil layers, layer 1): layer 1, soil type 9 (weak rock): its uniaxial compressive "
       "strength (item 3) is 0 at the top and 0 at the bottom (lines 63 and 64): the weak rock p-y curve needs a "
       "uniaxial compressive strength above 0 at every node of the layer below its top"},
      {"a silt whose friction angle falls to 0 at the pile tip",
       kSmall,
       {{"1 4\n2.0 60.0", "1 7\n2.0 30.0"},
        {sand_top, "60.0 100.0 30.0 90.0 0.0 0.0 0.0 0.0 0.0"},
        {sand_bottom, "60.0 100.0 0.0 90.0 0.0 0.0 0.0 0.0 0.0"}},
       torva::STATUS_SILT_ZERO_FRICTION_ANGLE,
       "     SILT, THE FRICTION ANGLE IS ZERO",
       "run.inp, line 64 (soil layers, layer 1): layer 1, soil type 7 (silt): its friction angle (item 4) is 30 at "
       "the top and 0 at the bottom (lines 63 and 64): the silt p-y curve needs a friction angle above 0 at every "
       "node of the layer below its top"},
      {"a silt of no friction angle, met at the first node of the layer",
       "examples/two-pile-bent.inp",
       {{"2 4\n20.0 45.0\n2 9\n57.0 0.0 32.0 55.0 0.0 0.0 0.0 0.0 0.0\n57.0 0.0 33.0 65.0 0.0 0.0 0.0 0.0 0.0",
         "2 7\n20.0 45.0\n2 9\n57.0 0.0 0.0 55.0 0.0 0.0 0.0 0.0 0.0\n57.0 0.0 0.0 65.0 0.0 0.0 0.0 0.0 0.0"}},
       torva::STATUS_SILT_SLOPE_ABOVE_FRICTION,
       "     SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE",
       "run.inp, line 76 (soil layers, layer 2): layer 2, soil type 7 (silt): its friction angle (item 4) is 0 at "
       "the top and 0 at the bottom (lines 76 and 77): the silt p-y curve needs a friction angle above the slope of "
       "the ground, 0 (level ground), at every node of the layer"},
      {"a sand that ends above the tip of a pile of a generated curve",
       kSmall,
       {{"2.0 60.0", "2.0 20.0"}},
       torva::STATUS_BEYOND_COHESION_CURVE,
       "     OF INPUT CURVE FOR COHESION",
       "run.inp, line 61 (soil layers, layer 1, depths): the strength is looked up at X = 30 ft, below the bottom "
       "of the deepest soil layer, layer 1, at X = 20 ft; layer 1, soil type 4 (sand): its friction angle (item 4) "
       "is 34 at the top and 36 at the bottom (lines 63 and 64): the soil layers must reach below every pile tip"},
      {"a clay that ends above the tip of a pile of a generated curve",
       kSmall,
       {{"1 4\n2.0 60.0", "1 1\n2.0 20.0"},
        {sand_top, "60.0 500.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {sand_bottom, "60.0 800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       torva::STATUS_BEYOND_COHESION_CURVE,
       "     OF INPUT CURVE FOR COHESION",
       "run.inp, line 61 (soil layers, layer 1, depths): the strength is looked up at X = 30 ft, below the bottom "
       "of the deepest soil layer, layer 1, at X = 20 ft; layer 1, soil type 1 (soft clay): its undrained shear "
       "strength (item 3) is 500 at the top and 800 at the bottom (lines 63 and 64): the soil layers must reach "
       "below every pile tip"},
  };
  for (const Stop& s : stops) {
    const std::string name = s.fixture;
    const std::string text =
        name.rfind("examples/", 0) == 0
            ? with_edits(torva_test::read_file(std::filesystem::path(TORVA_EXAMPLES_DIR) / name.substr(9)), s.edits,
                         s.what)
            : edited(name, s.edits, s.what);
    const torva_test::RunReports r = run_input(text);
    EXPECT_EQ(r.status, s.status) << s.what;
    // The message as it is, then the detail line.
    std::string shown;
    for (std::size_t k = 0; k + 1 < r.runtime.size(); ++k)
      if (r.runtime[k] == s.message) shown = r.runtime[k + 1];
    EXPECT_EQ(shown, "     " + s.detail) << s.what;
    EXPECT_FALSE(has(r.runtime, "     ANALYSIS COMPLETED")) << s.what;
  }
}

// A clay of negative strength, a rigid head spring of 1.0E25 and a spring of
// the largest magnitude the engine takes run to the end; the clay's strength
// is warned of.
TEST(InputRangeChecks, ANegativeClayStrengthAndARigidSpringRun) {
  {
    const torva_test::RunReports r =
        run_input(edited(kSmall,
                         {{"1 4", "1 1"},
                          {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", "60.0 -100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
                          {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", "60.0 2000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
                         "negative clay strength"));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.runtime, "     ** WARNING **  SOIL LAYER 1, SOIL TYPE 1: THE UNDRAINED SHEAR STRENGTH (ITEM 3) IS "
                               "-100 AT THE TOP"));
  }
  for (const char* spring : {"1.0E25", "1.0E30"}) {
    const torva_test::RunReports r = run_input(edited(
        kSmall, {{kRow1, "3 3 1 0 0 0 1"}, {"0.0 4.0 1.0 1.0 1.0", std::string(spring) + " 4.0 1.0 1.0 1.0"}}, spring));
    EXPECT_EQ(r.status, 0) << spring;
    EXPECT_NE(r.results.find("TABLE L"), std::string::npos) << spring;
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


// Inputs with a mistake a user made or a fault search found: each is refused
// at reading with the line that holds the mistake, or runs with a warning
// that names that line.
TEST(InputRangeChecks, EachMistakeOfTheCollectionIsRefusedOrWarnedOfWithItsLine) {
  struct Mistake {
    const char* file;
    int status;  // 0: the run goes on, with a warning naming the line
    int line;
  };
  const Mistake mistakes[] = {
      {"3D-beta-90-in-2D-batter.inp", kRange, 37},
      {"3D-missing-TR-list.inp", kEarlyEnd, 87},
      {"cohesion-in-ksf.inp", 0, 71},
      {"coincident-shafts-3d.inp", 0, 42},
      {"zero-load-case.inp", 0, 28},
      {"accepted-reduction-set-101-none-given.inp", kRange, 47},
      {"connection-code-4.inp", 0, 26},
      {"flexcap-in-2D.inp", 0, 7},
      {"flexcap-smaller-than-group.inp", kRange, 29},
      {"inf-curves-1E308.inp", kRange, 67},
      {"late-refusal-cap-poisson-5.inp", kRange, 7},
      {"late-refusal-pile-type-0.inp", kRange, 56},
      {"loads-in-kips.inp", 0, 17},
      // E in ksi on an English file: warned of; the piles are then too soft to carry the load.
      {"lowercase-units-scale.inp", 0, 48},
      {"nan-width-1D308.inp", kRange, 6},
      {"nonsense-batter-1E10.inp", kRange, 49},
      {"nonsense-batter-90.inp", kRange, 49},
      {"nonsense-clay-e50-neg.inp", 0, 71},
      {"nonsense-diameter-1E30.inp", kRange, 62},
      {"nonsense-sand-k-neg.inp", 0, 76},
      {"nonsense-sand-unit-weight-neg.inp", kRange, 76},
      {"sections-misordered.inp", kRange, 40},
      {"stars-diameter-1E19-3d.inp", kRange, 68},
      {"stars-headX-neg1E19-3d.inp", kRange, 48},
      {"stars-level-factor-9E18.inp", kRange, 21},
      {"stars-spacing-neg1E308.inp", kRange, 27},
      {"thousands-comma.inp", 0, 17},
      {"units-SI-on-english-file.inp", kRange, 56},
  };
  for (const Mistake& m : mistakes) {
    const torva_test::RunReports r = run_input(torva_test::fixture_text(std::string("input-checks/") + m.file));
    EXPECT_EQ(r.status, m.status) << m.file;
    const std::string named = "run.inp, line " + std::to_string(m.line) + " (";
    bool found = false;
    bool warned = false;
    for (std::size_t k = 0; k < r.runtime.size(); ++k) {
      if (r.runtime[k].rfind("     ** WARNING **", 0) == 0) warned = true;
      if (r.runtime[k].find(named) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << m.file << ": no line of the run-time log names " << named;
    if (m.status == 0) {
      EXPECT_TRUE(warned) << m.file;
    } else {
      EXPECT_FALSE(has(r.runtime, "     ANALYSIS COMPLETED")) << m.file;
      EXPECT_EQ(r.results.find("TABLE L"), std::string::npos) << m.file;
    }
  }
}


// `v` with four decimals.
std::string decimal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

// Lines of `line` repeated `n` times, each ending in a newline but the last.
std::string lines_of(const std::string& line, int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += (k == 1 ? "" : "\n") + line;
  return text;
}

// The sections record and the `n` sections of 60/n ft that make the 60-ft pile of two-pile-bent.inp.
std::string sections_of_bent(int n) {
  std::string text = "1 " + std::to_string(n) + "\n60 60.0 1";
  for (int k = 0; k < n; ++k)
    text += "\n" + decimal(60.0 * k / n) + " " + decimal(60.0 * (k + 1) / n) + " 1";
  return text;
}

// Record j of case 2 of stiffness-2d.inp with `m` point factors, then its twelve parameters.
std::string points_of_stiffness(int m) {
  std::string text = std::to_string(m + 12);
  for (int k = 1; k <= m; ++k) text += "\n" + decimal(0.5 + 0.5 * k / m);
  return text + "\n0\n0\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n0\n0\n0";
}

// A token of three or more asterisks (alone or after a label's sign, "=***")
// on a line that holds a number, or asterisks run together with digits: a field too narrow for its value. (Two
// asterisks are a unit's power sign, "IN**2"; the rules under the column
// headings and the frames of the titles hold no number.)
bool overflowed_field(const std::string& line) {
  std::istringstream in(line);
  bool number = false, stars = false;
  for (std::string token; in >> token;) {
    const bool digits = token.find_first_of("0123456789") != std::string::npos;
    const std::size_t star = token.find("***");
    if (star != std::string::npos && digits) return true;
    // Asterisks alone, or after a sign of a label ("DTMIN =**********").
    const bool letters = std::any_of(token.begin(), token.end(), [](char ch) { return std::isalpha(ch) != 0; });
    if (star != std::string::npos && !letters) stars = true;
    char* end = nullptr;
    std::strtod(token.c_str(), &end);
    if (digits && end != nullptr && *end == '\0') number = true;
  }
  return number && stars;
}

// The outcome lines of the solution-status file: those that begin with
// blanks and a code ("    1 ANALYSIS COMPLETED", "    3 NO CONVERGENCE ON
// PILE CAP"); the title line begins in column 1.
std::vector<std::string> outcomes(const std::string& solution_status) {
  std::vector<std::string> out;
  for (const std::string& line : torva_test::split_lines(solution_status)) {
    std::istringstream in(line);
    int code = 0;
    if (line.rfind(' ', 0) == 0 && in >> code) out.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return out;
}

// The shipped examples with each count that a small edit sets at the least
// and at the greatest value the input format allows, and one beyond. At an
// end the run is accepted and ends truthfully: its status is 0 and the log
// ends with "ANALYSIS COMPLETED", no report holds NaN, Infinity or a field of
// asterisks, and the solution-status file gives every analysis the outcome
// its solution reached (completed, or the one the row names). One beyond an
// end is refused at reading with its status and the line and item of the
// count. (Refusals the other tables hold are not repeated: no piles, no
// sections, 0 or 101 increments, 20 sections, -5 or 1000 cap iterations, 1
// pile iteration, 1001 plot increments, 0 load cycles, 2000 load steps,
// 101 concentrated loads or components, 11 levels or 12 entries of a
// stiffness list, a cap member of 0 increments, a flexible cap of 0
// divisions along its width.)
TEST(InputRangeChecks, TheExamplesRunWithEachCountAtItsEndsAndRefuseOneBeyond) {
  struct Row {
    const char* example;
    const char* what;  // the line and item edited, and the value
    std::vector<Edit> edits;
    int status = 0;             // 0: accepted; 113: refused; other: the status the analysis ends with
    std::string expected = {};  // accepted: an outcome some analysis ends with, if not every one completes;
                                // refused: the detail line of the run-time log
  };
  const char* const bent = "two-pile-bent.inp";
  const char* const stiffness = "stiffness-2d.inp";
  const char* const group = "group-3d-si.inp";
  const char* const flexible = "flexible-cap-3d-si.inp";
  const std::string bent_options = "1 2 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0";
  // General option 20 on, and the curve-data options after the last section.
  const auto curve_data = [&](const std::string& plot_increments) {
    return std::vector<Edit>{{bent_options, "1 2 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 0 0 1 0"},
                             {"MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n0",
                              "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n0\nCURVE DATA OPTIONS\n" + plot_increments +
                                  " 0 0"}};
  };
  // General option 3 at 2 (an embedded cap), the cap as a member of `n`
  // increments (a member only in 3-D).
  const auto cap_member = [&](const std::string& n) {
    return std::vector<Edit>{{"2 3 0 0 0 0 0 2 0 0 0 0 0 0 1 1 0 0 0 0 0", "2 3 2 0 0 0 0 2 0 0 0 0 0 0 1 1 0 0 0 0 0"},
                             {"6.0 6.0 1.8 0.0 0.0 0", "6.0 6.0 1.8 0.0 0.0 0\n1 0 " + n + " 0.0 0.0 0.0"}};
  };
  const std::string bent_load = "1\n900000.0 20000.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0";
  const std::string levels = "3\n0.25\n0.5\n1.0";
  const std::string points = "14\n0.5\n1.0\n0\n0\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n0.0\n0\n0\n0";
  const std::vector<Row> rows = {
      // Increments along a pile, property set record 2, item 1: 1 to 100 (a
      // layer that holds no node of a one-increment pile once read the node
      // table before its start). One increment is too coarse a pile to carry
      // these loads, and each run says so: the bent reaches part of the
      // combination's load, the 3-D shafts have no head stiffness, and the
      // flexible cap's plate finds no solution on them (status 170).
      {bent, "line 56, item 1, 1 increment", {{"60 60.0 1", "1 60.0 1"}}, 0,
       "    2 SOLUTION AT    75.03 % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT"},
      {bent, "line 56, item 1, 100 increments", {{"60 60.0 1", "100 60.0 1"}}},
      {stiffness, "line 63, item 1, 1 increment", {{"100 60.0 1", "1 60.0 1"}}},
      {group, "line 71, item 1, 1 increment", {{"80 20.0 2", "1 20.0 2"}}, 0, "    7 SINGULAR STIFFNESS MATRIX"},
      {group, "line 71, item 1, 100 increments", {{"80 20.0 2", "100 20.0 2"}}},
      {flexible, "line 68, item 1, 1 increment", {{"80 20.0 2", "1 20.0 2"}}, torva::STATUS_FLEX_CAP_PLATE_FAILED},
      {flexible, "line 68, item 1, 100 increments", {{"80 20.0 2", "100 20.0 2"}}},
      // Piles of a 2-D row, record 1, item 2: 1 to 1000.
      {bent, "line 47, item 2, 1 pile", {{"2 6 1 0 0 0 1", "2 1 1 0 0 0 1"}}},
      {bent, "line 47, item 2, 1000 piles", {{"2 6 1 0 0 0 1", "2 1000 1 0 0 0 1"}}},
      {bent, "line 47, item 2, 1001 piles", {{"2 6 1 0 0 0 1", "2 1001 1 0 0 0 1"}}, kRange,
       "run.inp, line 47 (pile arrangement, row 1, integers): item 2, number of piles 1001: it must be at least 1 "
       "and at most 1000"},
      // Sections of a property set, record 1, item 2: 1 (the examples) to 19.
      {bent, "lines 55 to 75, item 2, 19 sections", {{"1 1\n60 60.0 1\n0.0 60.0 1", sections_of_bent(19)}}},
      // Load cycles of a cyclic case, record a, item 5: at least 1.
      {bent, "line 20, item 5, 1 load cycle", {{"0 0 0 0 100 100 100", "0 0 0 0 1 100 100"}}},
      // Cap iterations, record a, item 6: 0 to 999. With none the cap of a
      // loaded case cannot settle: the case says so.
      {bent, "line 9, item 6, 0 cap iterations", {{"0 0 0 1 1 100 100", "0 0 0 1 1 0 100"}}, 0,
       "    3 NO CONVERGENCE ON PILE CAP"},
      {bent, "line 9, item 6, 999 cap iterations", {{"0 0 0 1 1 100 100", "0 0 0 1 1 999 100"}}},
      // Pile iterations, record a, item 7: 2 to 9999. Two are too few for
      // the soft clay of case 1.
      {bent, "line 9, item 7, 2 pile iterations", {{"0 0 0 1 1 100 100", "0 0 0 1 1 100 2"}}, 0,
       "    6 NO CONVERGENCE ON PILES"},
      {bent, "line 9, item 7, 9999 pile iterations", {{"0 0 0 1 1 100 100", "0 0 0 1 1 100 9999"}}},
      {bent, "line 9, item 7, 10000 pile iterations", {{"0 0 0 1 1 100 100", "0 0 0 1 1 100 10000"}}, kRange,
       "run.inp, line 9 (load cases, case 1, record a): item 7, maximum pile iterations 10000: it must be at least "
       "2 and at most 9999"},
      // Load steps, record b, item 3: an increment of 0.001, 1000 steps.
      {bent, "line 10, item 3, 1000 load steps", {{"1.0E-5 1.0E-5 0.25 0.01", "1.0E-5 1.0E-5 0.001 0.01"}}},
      // Concentrated loads of a case, record h: 0 to 100; components of a
      // combination, record d, item 3: up to 100.
      {bent, "line 16, item 1, 0 concentrated loads", {{bent_load, "0"}}, 0},
      {bent, "line 16, item 1, 100 concentrated loads",
       {{bent_load, "100\n" + lines_of("9000.0 200.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0", 100)}}},
      {bent, "line 36, item 3, 100 component cases", {{"0.90 0.75 2", "0.90 0.75 100"},
                                                      {"1 1.25\n2 1.40", lines_of("1 0.0125\n2 0.014", 50)}}},
      // A stiffness list of a case: 0 to 10 levels by load levels (mode 5),
      // 13 to 25 entries by points (mode 11).
      {stiffness, "line 19, item 1, 0 load levels", {{levels, "0"}}},
      {stiffness, "line 19, item 1, 10 load levels",
       {{levels, "10\n0.1\n0.2\n0.3\n0.4\n0.5\n0.6\n0.7\n0.8\n0.9\n1.0"}}},
      {stiffness, "line 33, item 1, 13 entries", {{points, points_of_stiffness(1)}}},
      {stiffness, "line 33, item 1, 25 entries", {{points, points_of_stiffness(13)}}},
      // Plot increments, curve-data options record 1, item 1: 1 to 1000.
      {bent, "curve-data options, item 1, 1 plot increment", curve_data("1")},
      {bent, "curve-data options, item 1, 1000 plot increments", curve_data("1000")},
      {bent, "curve-data options, item 1, 0 plot increments", curve_data("0"), kRange,
       "run.inp, line 90 (curve-data options, options record): item 1, plot increments 0: it must be at least 1 and "
       "at most 1000"},
      // Increments of the cap as a member, embedded-cap options, item 3: 1 to 100.
      {group, "embedded-cap options, item 3, 1 increment", cap_member("1")},
      {group, "embedded-cap options, item 3, 100 increments", cap_member("100")},
      {group, "embedded-cap options, item 3, 101 increments", cap_member("101"), kRange,
       "run.inp, line 7 (pile cap, embedded-cap options): item 3, 101 increments of the cap member (item 1, method "
       "1): it needs 1 to 100"},
      // Divisions of a flexible cap, items 3 and 4: at least 1.
      {flexible, "line 7, items 3 and 4, 1 division each",
       {{"0.0 0.0 6 6 2.5743E7 0.2", "0.0 0.0 1 1 2.5743E7 0.2"}}},
      {flexible, "line 7, item 3, 0 divisions", {{"0.0 0.0 6 6 2.5743E7 0.2", "0.0 0.0 0 6 2.5743E7 0.2"}}, kRange,
       "run.inp, line 7 (pile cap, flexible cap): item 3, element divisions 0: it must be at least 1 for a "
       "flexible cap"},
  };
  for (const Row& row : rows) {
    const std::string what = std::string(row.example) + ", " + row.what;
    const std::string example = torva_test::read_file(std::filesystem::path(TORVA_EXAMPLES_DIR) / row.example);
    const torva_test::RunReports r = run_input(with_edits(example, row.edits, what));
    EXPECT_EQ(r.status, row.status) << what;
    for (const std::string* report : {&r.results, &r.summary, &r.results_plot, &r.echo}) {
      EXPECT_EQ(report->find("NaN"), std::string::npos) << what;
      EXPECT_EQ(report->find("Infinity"), std::string::npos) << what;
      for (const std::string& line : torva_test::split_lines(*report))
        EXPECT_FALSE(overflowed_field(line)) << what << ": " << line;
    }
    if (row.status != 0 && row.status != kRange) {
      // An analysis that ends the run: the log says no completion, and the
      // solution-status file calls no analysis of the run completed.
      EXPECT_FALSE(has(r.runtime, "     ANALYSIS COMPLETED")) << what;
      for (const std::string& end : outcomes(r.solution_status))
        EXPECT_NE(end, "    1 ANALYSIS COMPLETED") << what;
      continue;
    }
    if (row.status != 0) {
      EXPECT_TRUE(has(r.runtime, "     " + row.expected)) << what << "\n  expected: " << row.expected;
      EXPECT_FALSE(has(r.runtime, "     ANALYSIS COMPLETED")) << what;
      EXPECT_EQ(r.results.find("TABLE L"), std::string::npos) << what;
      EXPECT_TRUE(r.solution_status.empty()) << what;
      continue;
    }
    EXPECT_TRUE(has(r.runtime, "     ANALYSIS COMPLETED")) << what;
    // One outcome per analysis: each completed, or the outcome the row names.
    const std::vector<std::string> ends = outcomes(r.solution_status);
    EXPECT_FALSE(ends.empty()) << what;
    bool named = false;
    for (const std::string& end : ends) {
      if (!row.expected.empty() && end == row.expected) {
        named = true;
        continue;
      }
      EXPECT_TRUE(end == "    1 ANALYSIS COMPLETED") << what << ": " << end;
    }
    EXPECT_EQ(named, !row.expected.empty()) << what;
  }
}

// An uplift of the size the piles carry is not a load typed in kips: the
// warning of a load in another unit looks at the magnitude of the vertical
// load, not at its sign (small-2d.inp: six piles of E A = 4E6 x 196 lb carry
// 4.7E6 lb at a strain of 1/1000; a load below 4704 lb would be warned of).
TEST(InputRangeChecks, AnUpliftOfPlausibleSizeIsNotTakenForKips) {
  for (const char* load : {"-100000.0", "100000.0"}) {
    const torva_test::RunReports r = run_input(
        edited(kSmall, {{"100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", std::string(load) + " 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
               load));
    for (const std::string& line : r.runtime)
      EXPECT_EQ(line.find("LOOKS LIKE ANOTHER UNIT"), std::string::npos) << load << ": " << line;
  }
  const torva_test::RunReports kips = run_input(
      edited(kSmall, {{"100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "-100.0 10.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
             "an uplift in kips"));
  EXPECT_TRUE(has(kips.runtime, "     ** WARNING **  INPUT DATA FILE: A VALUE LOOKS LIKE ANOTHER UNIT THAN THE FILE "
                                "DECLARES"));
}

}  // namespace

namespace {

// The status of a whole run of `input`, its run-time log, and the text of
// every file it wrote (the records of "Names.dat" after the input, and the
// files of a flexible cap's plate).
struct EveryFile {
  int status = -1;
  std::vector<std::string> runtime;
  std::vector<std::pair<std::string, std::string>> files;
};

EveryFile run_keeping_every_file(const std::string& input) {
  torva_test::ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  EveryFile r;
  r.status = ITORVA(TORVA_REQUEST_CODE);
  r.runtime = torva_test::read_lines(torva_test::names_file_name(10));
  for (int record = 6; record <= 27; ++record) {
    const std::string name = torva_test::names_file_name(record);
    if (std::filesystem::exists(name)) r.files.emplace_back(name, torva_test::read_file(name));
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".cap-") != std::string::npos) r.files.emplace_back(name, torva_test::read_file(entry.path()));
  }
  return r;
}

// No file of run `r` holds NaN, Infinity or a field of asterisks.
void expect_clean_files(const EveryFile& r, const std::string& what) {
  for (const auto& [name, text] : r.files) {
    EXPECT_EQ(text.find("NaN"), std::string::npos) << what << ": " << name;
    EXPECT_EQ(text.find("Infinity"), std::string::npos) << what << ": " << name;
    for (const std::string& line : torva_test::split_lines(text))
      EXPECT_FALSE(overflowed_field(line)) << what << ": " << name << ": " << line;
  }
}

// The area, the moments of inertia and GJ of a section against its diameter
// (small-2d.inp: English, 14 in, lines 54 and 55; piles-3d-rotated.inp: SI,
// 1200 mm and E 2.57E7 kPa, lines 44 and 45). Real sections of the thinnest
// pipe, an H pile and a barrette of 1:4, worked out by hand, read with no
// warning; a value in a unit of a smaller size (ft2, ft4, m2, m4) or of a
// larger one (mm2 in an English file) is warned of with its line, item and
// that unit; one below the floor, which no unit explains, is refused. None
// of these runs, nor those at the floor, writes Infinity, NaN or a field of
// asterisks in any file (an area of 1E-320 once wrote -Infinity in the
// curve files; one of 1E-20 ran with the cap 1709 in down).
TEST(InputRangeChecks, SectionValuesOutOfScaleWithTheDiameterAreWarnedOfOrRefused) {
  struct Row {
    const char* what;
    const char* fixture;
    std::string to;  // the properties record (or records) in place of the fixture's
    int status;
    std::string line;  // the place line of the warning, or the refusal's detail; empty: no such warning
    std::string from = {};  // the record (or records) replaced; empty: the fixture's properties
  };
  const std::string en = "the file declares English units (general option 1 is 1), in which it is ";
  const std::string si = "the file declares SI units (general option 1 is 2), in which it is ";
  const std::string area_14 =
      "; a real pile of that diameter has one between 1.96 and 1960 in2 (0.01 to 10 times the "
      "square of the diameter 14 in, line 54)";
  const std::string inertia_14 =
      "; a real pile of that diameter has one between 19.208 and 768320 in4 (0.0005 to 20 "
      "times the fourth power of the diameter 14 in, line 54)";
  const std::string at_55 = "run.inp, line 55 (cross sections, section 1, top properties): ";
  const std::string at_45 = "run.inp, line 45 (cross sections, section 1, top properties): ";
  const std::string at_89 = "run.inp, line 89 (cross sections, section 2, properties): ";
  const char* const k3d = "piles-3d-rotated.inp";
  const char* const kAll3d = "all-sections-3d.inp";
  const std::string kNonlinear3d = "1500.0 1.767E6 2.485E11 2.485E11 3.0E6 8000.0 5000.0 3.0E7";
  const std::vector<Row> rows = {
      {"the 2-D fixture as shipped", kSmall, kProps, 0, ""},
      {"the 3-D fixture as shipped", k3d, "", 0, ""},
      // A pipe of 24 in and D/t = 120 (t = 0.2 in): A = pi t (D - t) =
      // 14.954 in2, I = pi/64 (24^4 - 23.6^4) = 1058.8 in4.
      {"the thinnest pipe", kSmall, "1.2E6 14.954 1058.8 1058.8 0.0 1.0E10 1.0E6 4.0E4 29.0E6 0.0 0", 0, ""},
      // HP 14x73 bent about its weak axis, its flange of 14.585 in as width:
      // A = 21.4 in2, Iy = 261 in4.
      {"an H pile about its weak axis", kSmall, "1.2E6 21.4 261.0 261.0 0.0 1.0E10 1.0E6 4.0E4 29.0E6 0.0 0", 0, ""},
      {"an area in ft2", kSmall, "1.2E6 1.3611 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", 0,
       at_55 + "item 2, area 1.3611: " + en + "in2" + area_14 + "; it looks like ft2"},
      {"an area in mm2 in an English file", kSmall, "1.2E6 126451.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0",
       0, at_55 + "item 2, area 126451: " + en + "in2" + area_14 + "; it looks like mm2"},
      {"an Iz in ft4", kSmall, "1.2E6 196.0 0.15437 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", 0,
       at_55 + "item 3, moment of inertia Iz 0.15437: " + en + "in4" + inertia_14 + "; it looks like ft4"},
      {"an area just above its floor", kSmall, "1.2E6 2.0E-7 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", 0,
       at_55 + "item 2, area 2e-07: " + en + "in2" + area_14},
      {"an Iz just above its floor", kSmall, "1.2E6 196.0 4.0E-12 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", 0,
       at_55 + "item 3, moment of inertia Iz 4e-12: " + en + "in4" + inertia_14},
      {"the bottom of a tapered section in ft2", kSmall,
       kProps.substr(0, kProps.size() - 1) + "1\n14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n" +
           "1.2E6 1.3611 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0",
       0,
       "run.inp, line 57 (cross sections, section 1, bottom properties): item 2, area 1.3611: " + en +
           "in2; a real pile of that diameter has one between 1.96 and 1960 in2 (0.01 to 10 times the square of the "
           "diameter 14 in, line 56); it looks like ft2"},
      {"an area of 1E-20 in2", kSmall, "1.2E6 1E-20 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", kRange,
       at_55 + "item 2, area 1e-20: it must be at least 1.96E-07 in2 (1E-09 times the square of the diameter 14 in, "
               "line 54): no section of that width has less"},
      {"an area of 1E-320 in2", kSmall, "1.2E6 1E-320 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", kRange,
       at_55 + "item 2, area 9.999888672e-321: it must be at least 1.96E-07 in2 (1E-09 times the square of the "
               "diameter 14 in, line 54): no section of that width has less"},
      {"an Iz of 1E-20 in4", kSmall, "1.2E6 196.0 1E-20 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", kRange,
       at_55 + "item 3, moment of inertia Iz 1e-20: it must be at least 3.8416E-12 in4 (1E-16 times the fourth power "
               "of the diameter 14 in, line 54): no section of that width has less"},
      // A barrette of 2800 x 700 mm, its larger side as width: A = 1.96E6
      // mm2, Iz = 2800 x 700^3 / 12 = 8.003E10 mm4, Iy = 700 x 2800^3 / 12 =
      // 1.2805E12 mm4, J = 0.281 x 2800 x 700^3 mm4 = 0.2699 m4 and G = E /
      // 2.4: GJ = 2.89E6 kN-m2.
      {"a barrette of 1:4, its larger side as width", k3d,
       "2800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n1.07E7 1.96E6 8.003E10 1.2805E12 0.0 2.89E6 2100.0 1500.0 2.57E7 0.0 0", 0,
       ""},
      // Its smaller side as width: A = 4 D^2, Iz = 1.2805E12 mm4 = 5.33 D^4.
      {"a barrette of 1:4, its smaller side as width", k3d,
       "700.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n1.07E7 1.96E6 1.2805E12 8.003E10 0.0 2.89E6 2100.0 1500.0 2.57E7 0.0 0", 0,
       ""},
      {"an area in m2", k3d, "1.07E7 1.130973 1.0179E11 1.0179E11 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0", 0,
       at_45 + "item 2, area 1.130973: " + si +
           "mm2; a real pile of that diameter has one between 14400 and 1.44E+07 mm2 (0.01 to 10 times the square of "
           "the diameter 1200 mm, line 44); it looks like m2"},
      {"an Iy in m4", k3d, "1.07E7 1130973.0 1.0179E11 0.10179 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0", 0,
       at_45 + "item 4, moment of inertia Iy 0.10179: " + si +
           "mm4; a real pile of that diameter has one between 1.0368E+09 and 4.1472E+13 mm4 (0.0005 to 20 times the "
           "fourth power of the diameter 1200 mm, line 44); it looks like m4"},
      {"a GJ just above its floor", k3d, "1.07E7 1130973.0 1.0179E11 1.0179E11 0.0 6.0E-5 2100.0 1500.0 2.57E7 0.0 0",
       0,
       at_45 + "item 6, torsional stiffness GJ 6e-05: " + si +
           "kN-m2; a real pile of that diameter has one between 106.583 and 1.06583E+08 kN-m2 (2E-06 to 2 times E "
           "25700000 times the fourth power of the diameter 1200 mm, line 44)"},
      {"an Iy of 1E-20 mm4", k3d, "1.07E7 1130973.0 1.0179E11 1E-20 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0", kRange,
       at_45 + "item 4, moment of inertia Iy 1e-20: it must be at least 0.00020736 mm4 (1E-16 times the fourth power "
               "of the diameter 1200 mm, line 44): no section of that width has less"},
      {"a GJ of 1E-320 kN-m2", k3d, "1.07E7 1130973.0 1.0179E11 1.0179E11 0.0 1E-320 2100.0 1500.0 2.57E7 0.0 0",
       kRange,
       at_45 + "item 6, torsional stiffness GJ 9.999888672e-321: it must be at least 5.32915E-05 kN-m2 (1E-12 times "
               "E 25700000 times the fourth power of the diameter 1200 mm, line 44): no section of that width has "
               "less"},
      // all-sections-3d.inp: section 2, nonlinear (type 10), gives D, A, Iz,
      // Iy, GJ, Mn, Vn and E as items 1 to 8 of its line 89 (SI, 1500 mm, E
      // 3E7 kPa: E D^4 = 1.51875E8 kN-m2): GJ is item 5, Mn item 6.
      {"a nonlinear section's GJ of 1E-320 kN-m2", kAll3d,
       "1500.0 1.767E6 2.485E11 2.485E11 1E-320 8000.0 5000.0 3.0E7", kRange,
       at_89 + "item 5, torsional stiffness GJ 9.999888672e-321: it must be at least 0.000151875 kN-m2 (1E-12 times E "
               "30000000 times the fourth power of the diameter 1500 mm, line 89): no section of that width has less",
       kNonlinear3d},
      // The fixture, once read, asks the 3-D solution for an option it does
      // not treat (140): the warning is written before.
      {"a nonlinear section's GJ just above its floor", kAll3d,
       "1500.0 1.767E6 2.485E11 2.485E11 2.0E-4 8000.0 5000.0 3.0E7", torva::STATUS_3D_SOLUTION_NOT_AVAILABLE,
       at_89 + "item 5, torsional stiffness GJ 0.0002: " + si +
           "kN-m2; a real pile of that diameter has one between 303.75 and 3.0375E+08 kN-m2 (2E-06 to 2 times E "
           "30000000 times the fourth power of the diameter 1500 mm, line 89)",
       kNonlinear3d},
  };
  const std::string dimensions_3d = "1200.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
  const std::string props_3d = "1.07E7 1130973.0 1.0179E11 1.0179E11 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0";
  const std::string warning =
      "     ** WARNING **  INPUT DATA FILE: A SECTION VALUE IS OUT OF SCALE WITH THE SECTION'S "
      "DIAMETER";
  for (const Row& row : rows) {
    const bool three_d = row.fixture == k3d;
    // A row of the 3-D fixture gives both records when it changes the diameter.
    const std::string from = !row.from.empty()                        ? row.from
                             : !three_d                               ? kProps
                             : row.to.find('\n') != std::string::npos ? dimensions_3d + "\n" + props_3d
                                                                      : props_3d;
    const std::string to = row.to.empty() ? from : row.to;
    const EveryFile r = run_keeping_every_file(edited(row.fixture, {{from, to}}, row.what));
    EXPECT_EQ(r.status, row.status) << row.what;
    int warnings = 0;
    for (const std::string& line : r.runtime) warnings += line == warning ? 1 : 0;
    EXPECT_EQ(warnings, row.status != kRange && !row.line.empty() ? 1 : 0) << row.what;
    if (!row.line.empty()) {
      const std::string indent(row.status != kRange ? 20 : 5, ' ');
      EXPECT_TRUE(has(r.runtime, indent + row.line)) << row.what << "\n  expected: " << row.line;
    }
    if (row.status == kRange) {
      EXPECT_FALSE(has(r.runtime, "     ANALYSIS COMPLETED")) << row.what;
    }
    expect_clean_files(r, row.what);
  }
}

// The plate of a flexible cap reads its first and minimum load increments
// from the model files it is given, and prints them in ten places (F10.4): an
// increment of 1E29 (one step to the end) and a minimum of 1E30 (no step
// halved), in both cases of the example, once printed a field of asterisks
// there. Both are given to the plate as 99999, which means to it what they
// mean: the run is that of an increment of 1 and a minimum of 5, but for the
// warnings and the echo.
TEST(InputRangeChecks, AFlexibleCapsIncrementsBeyondTheirFieldMeanWhatTheySay) {
  const std::string input = torva_test::read_file(std::filesystem::path(TORVA_EXAMPLES_DIR) / "flexible-cap-3d-si.inp");
  const std::string record = "1.0E-5 1.0E-6 0.25 0.01";
  const EveryFile given = run_keeping_every_file(
      with_edits(input, {{record, "1.0E-5 1.0E-6 1.0E29 1.0E30"}, {record, "1.0E-5 1.0E-6 1.0E29 1.0E30"}}, "given"));
  const EveryFile meant = run_keeping_every_file(
      with_edits(input, {{record, "1.0E-5 1.0E-6 1.0 5.0"}, {record, "1.0E-5 1.0E-6 1.0 5.0"}}, "meant"));
  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(meant.status, 0);
  int plate_files = 0;
  for (const auto& file : given.files) plate_files += file.first.find(".cap-") != std::string::npos ? 1 : 0;
  expect_clean_files(given, "the increments of 1E29 and 1E30");
  EXPECT_GT(plate_files, 0);
  const torva_test::RunReports given_reports = run_input(
      with_edits(input, {{record, "1.0E-5 1.0E-6 1.0E29 1.0E30"}, {record, "1.0E-5 1.0E-6 1.0E29 1.0E30"}}, "given"));
  const torva_test::RunReports meant_reports =
      run_input(with_edits(input, {{record, "1.0E-5 1.0E-6 1.0 5.0"}, {record, "1.0E-5 1.0E-6 1.0 5.0"}}, "meant"));
  EXPECT_EQ(first_difference(without_warnings(given_reports.results), without_warnings(meant_reports.results)), "");
  EXPECT_EQ(first_difference(given_reports.summary, meant_reports.summary), "");
  EXPECT_EQ(first_difference(given_reports.solution_status, meant_reports.solution_status), "");
}

// An iteration that runs away overflows the norms of its finite increments
// before any value of the solution: a cap of 3-D H piles 0.16 m long (in 100
// increments; 0.15 m ran away as far until the cap's balance changed its
// path) once wrote NaN and Infinity into the
// run-time log's iteration lines, a flexible cap under a thousand times its
// load into the plate's log. The step fails as one whose increment is not a
// number, with that warning; the plate ends with 165. No file of the run
// holds NaN, Infinity or asterisks.
TEST(InputRangeChecks, ARunawayIterationFailsBeforeItsNormsReachAReport) {
  struct Row {
    const char* what;
    std::string input;
    int status;
    std::string line;  // a line of the run-time log
  };
  const std::string flexible =
      torva_test::read_file(std::filesystem::path(TORVA_EXAMPLES_DIR) / "flexible-cap-3d-si.inp");
  const std::vector<Row> rows = {
      {"H piles of 0.16 m", edited("battered-h-piles-beyond-capacity-3d.inp", {{"100 6.32163 1", "100 0.16 1"}}, ""),
       torva::STATUS_COMPLETED,
       "     ** WARNING **  THE CAP SOLUTION GAVE A VALUE THAT IS NOT A NUMBER: THE STEP FAILS"},
      {"a flexible cap under a thousand times its load",
       with_edits(flexible, {{"2 4 1.0 0 0.0 0.0 0 0 0", "2 4 1000.0 0 0.0 0.0 0 0 0"}}, ""), -1,
       "the norms of the iteration are not finite numbers: the solution runs away"},
  };
  for (const Row& row : rows) {
    const EveryFile r = run_keeping_every_file(row.input);
    if (row.status >= 0) {
      EXPECT_EQ(r.status, row.status) << row.what;
    }
    EXPECT_TRUE(std::any_of(r.runtime.begin(), r.runtime.end(),
                            [&](const std::string& line) { return line.find(row.line) != std::string::npos; }))
        << row.what << "\n  expected: " << row.line;
    expect_clean_files(r, row.what);
  }
}

// A moment of inertia other than 0 below 1E-10 (in4, or m4 once an SI file's
// mm4 are converted: 100 mm4) counts as not given: the section takes 0.0491
// D^4 of a solid round section, as for 0, and a warning names the line, the
// item and the value taken (0.0491 x 14^4 = 1886.2 in4; 0.0491 x 1200^4 =
// 1.0181E11 mm4). The reports are those of the same input with 0, but for
// the warnings and the echo, which prints the value as given. A value at or
// above the limit is kept, without that warning.
TEST(InputRangeChecks, AnInertiaBelowTheLimitIsReplacedAsZeroIsWithAWarning) {
  struct Row {
    const char* what;
    const char* fixture;
    std::string from, to, zero;
    std::string line;  // the place line of the warning; empty: none
  };
  const std::string props_3d = "1.07E7 1130973.0 1.0179E11 1.0179E11 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0";
  const std::vector<Row> rows = {
      {"an Iz of 5E-11 in4", kSmall, kProps, "1.2E6 196.0 5.0E-11 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0",
       "1.2E6 196.0 0.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0",
       "run.inp, line 55 (cross sections, section 1, top properties): item 3, moment of inertia Iz 5e-11: below "
       "1E-10 in4 a moment of inertia counts as not given, and the section takes 0.0491 D^4 of a solid round section "
       "of the diameter 14 in, line 54: 1886.23 in4"},
      {"an Iy typed in m4 in an SI file", "piles-3d-rotated.inp", props_3d,
       "1.07E7 1130973.0 1.0179E11 0.10179 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0",
       "1.07E7 1130973.0 1.0179E11 0.0 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0",
       "run.inp, line 45 (cross sections, section 1, top properties): item 4, moment of inertia Iy 0.10179: below "
       "1E-10 m4 (100 mm4) a moment of inertia counts as not given, and the section takes 0.0491 D^4 of a solid round "
       "section of the diameter 1200 mm, line 44: 1.01814E+11 mm4"},
      {"an Iz of 1E-9 in4 is kept", kSmall, kProps, "1.2E6 196.0 1.0E-9 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0", "",
       ""},
  };
  const std::string title =
      "     ** WARNING **  INPUT DATA FILE: A MOMENT OF INERTIA BELOW 1E-10 IS REPLACED BY 0.0491 D^4";
  for (const Row& row : rows) {
    const torva_test::RunReports given = run_input(edited(row.fixture, {{row.from, row.to}}, row.what));
    EXPECT_EQ(given.status, 0) << row.what;
    EXPECT_EQ(has(given.runtime, title), !row.line.empty()) << row.what;
    if (row.line.empty()) continue;
    EXPECT_TRUE(has(given.runtime, std::string(20, ' ') + row.line)) << row.what << "\n  expected: " << row.line;
    const torva_test::RunReports zero = run_input(edited(row.fixture, {{row.from, row.zero}}, row.what));
    EXPECT_EQ(zero.status, 0) << row.what;
    EXPECT_EQ(first_difference(without_warnings(given.results), without_warnings(zero.results)), "") << row.what;
    EXPECT_EQ(given.summary, zero.summary) << row.what;
    EXPECT_EQ(given.results_plot, zero.results_plot) << row.what;
    EXPECT_EQ(without_warnings(given.runtime), without_warnings(zero.runtime)) << row.what;
  }
}

}  // namespace
