// Whole runs of inputs that read but are most probably typing faults: the
// warning blocks of the input reader stay in the run-time log and the results
// file of the finished run, and change nothing else the run writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::RunReports;
using torva_test::split_lines;

// `input` with `from` replaced by `to` once; a `from` that is not there is a
// fault of the test.
using torva_test::replaced;

bool is_warning(const std::string& line) { return line.rfind("     ** WARNING **  ", 0) == 0; }

// The lines without the warning blocks: the empty line before each
// "** WARNING **" line, that line and the lines below it in its text column.
std::vector<std::string> without_warnings(const std::vector<std::string>& lines, int& blocks) {
  std::vector<std::string> kept;
  blocks = 0;
  bool in_block = false;
  for (const std::string& line : lines) {
    if (is_warning(line)) {
      ++blocks;
      in_block = true;
      if (!kept.empty() && kept.back().empty()) kept.pop_back();
      continue;
    }
    if (in_block && line.rfind(std::string(20, ' '), 0) == 0) continue;
    in_block = false;
    kept.push_back(line);
  }
  return kept;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Values left over on three records (a count record, a load, the soil values):
// the run is the one of the clean file, with one warning block per record in
// the run-time log and in the results file.
TEST(InputWarningsWholeRun, ValuesLeftOverChangeNothingButTheWarnings) {
  const std::string clean = torva_test::fixture_text("input/small-2d.inp");
  std::string warned = replaced(clean, "LOAD CASES\n1 0 0 0 0\n", "LOAD CASES\n1 0 0 0 0 2\n");
  warned = replaced(warned, "100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n",
                    "100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 7.0 8.0\n");
  warned = replaced(warned, "60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0\n", "60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0 99\n");

  const RunReports a = torva_test::run_input(clean);
  const RunReports b = torva_test::run_input(warned);
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(b.status, a.status);
  int blocks = 0;
  EXPECT_EQ(without_warnings(b.runtime, blocks), a.runtime);
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(without_warnings(split_lines(b.results), blocks), split_lines(a.results));
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(b.summary, a.summary);
  EXPECT_EQ(b.solution_status, a.solution_status);
  EXPECT_EQ(b.results_plot, a.results_plot);
  EXPECT_TRUE(has_line(b.runtime, "                    run.inp, line 17 (load cases, case 1, concentrated load 1): 2 "
                                  "items left over after the 9 the statement reads, from item 10: 7.0 8.0"));
}

// A sand layer typed 44 and a load written with a thousands comma in the
// shipped bent: the run goes on as the file says and completes, and its
// run-time log and results tell of both.
TEST(InputWarningsWholeRun, MistypedSoilTypeAndThousandsCommaAreToldOf) {
  std::string input = torva_test::fixture_text("../../examples/two-pile-bent.inp");
  input = replaced(input, "\n900000.0 20000.0 ", "\n900,000.0 20000.0 ");
  input = replaced(input, "\n2 4\n20.0 45.0\n", "\n2 44\n20.0 45.0\n");
  const RunReports r = torva_test::run_input(input);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has_line(r.runtime, "     ANALYSIS COMPLETED"));
  const std::vector<std::string> expected = {
      "     ** WARNING **  INPUT DATA FILE: A RECORD HOLDS MORE VALUES THAN ITS STATEMENT READS; THE REST ARE SKIPPED",
      "     ** WARNING **  SOIL LAYER 2: SOIL TYPE 44 IS NOT A CODE OF 1 TO 14",
      "     ** WARNING **  SOIL LAYER 2, SOIL TYPE 44 (TAKEN AS SOFT CLAY): THE UNDRAINED SHEAR STRENGTH (ITEM 3) IS 0 AT "
      "THE TOP AND 0 AT THE BOTTOM",
  };
  const std::vector<std::string> results = split_lines(r.results);
  for (const std::string& line : expected) {
    EXPECT_TRUE(has_line(r.runtime, line)) << line;
    EXPECT_TRUE(has_line(results, line)) << line;
  }
  EXPECT_TRUE(has_line(results, "                    run.inp, line 73 (soil layers, layer 2, soil type)"));
}

}  // namespace

namespace {

// Values in another unit than an SI file declares: one warning each, naming
// the line, the item, the declared units, the range and the unit it looks
// like; the run goes on (piles-3d-rotated.inp: SI, one 1200-mm shaft section,
// 1000 kN on three shafts).
TEST(InputWarningsWholeRun, ValuesInAnotherUnitThanAnSIFileDeclares) {
  const std::string props = "1.07E7 1130973.0 1.0179E11 1.0179E11 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0";
  struct Case {
    const char* what;
    std::string from, to, warning;
  };
  const std::string declares = "the file declares SI units (general option 1 is 2), in which it is ";
  const Case cases[] = {
      {"E in MPa", props, "1.07E7 1130973.0 1.0179E11 1.0179E11 0.0 2.18E6 2100.0 1500.0 25700.0 0.0 0",
       "run.inp, line 45 (cross sections, section 1, top properties): item 9, Young's modulus E 25700: " + declares +
           "kPa and lies between 1000000 and 1000000000; it looks like MPa"},
      {"the diameter in m", "1200.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "1.2 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
       "run.inp, line 44 (cross sections, section 1, top dimensions): item 1, diameter 1.2: " + declares +
           "mm and lies between 50 and 6000; it looks like m"},
      // Three shafts of E A = 2.57E7 kPa x 1.130973 m2 at a strain of 1/1000:
      // 3 x 29066.006 = 87198.018 kN.
      {"a load in MN", "1000.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "1.0 0.1 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
       "run.inp, line 17 (load cases, case 1, concentrated loads): a vertical load of 1 kN on piles whose axial "
       "stiffness carries 87198.0183 kN at a strain of 1/1000; it looks like MN (forces are given in kN)"},
  };
  for (const Case& c : cases) {
    const RunReports r = torva_test::run_input(replaced(torva_test::fixture_text("input/piles-3d-rotated.inp"), c.from, c.to));
    EXPECT_TRUE(has_line(r.runtime, "     ** WARNING **  INPUT DATA FILE: A VALUE LOOKS LIKE ANOTHER UNIT THAN THE "
                                    "FILE DECLARES"))
        << c.what;
    EXPECT_TRUE(has_line(r.runtime, std::string(20, ' ') + c.warning)) << c.what << "\n  expected: " << c.warning;
  }
}

}  // namespace

namespace {

// Five mistakes that read and run to the end without a fault: each variant of
// a shipped example gets a warning block, in the run-time log and the
// results file, that names the line; the run still completes. The examples
// as shipped get none of these warnings.
TEST(InputWarningsWholeRun, MistakesThatRunToTheEndAreToldOf) {
  struct Edit {
    std::string from, to;
  };
  struct Row {
    const char* what;
    const char* example;
    std::vector<Edit> edits;
    // The warning blocks expected: each its first line and its last, the
    // one that names the place.
    std::vector<std::pair<std::string, std::string>> blocks;
  };
  const std::string english = "the file declares English units (general option 1 is 1), in which it is ";
  const std::string si = "the file declares SI units (general option 1 is 2), in which it is ";
  const std::string other_unit = "INPUT DATA FILE: A VALUE LOOKS LIKE ANOTHER UNIT THAN THE FILE DECLARES";
  const Row rows[] = {
      // 1. Loads that are all zero.
      {"a load case whose loads are all zero",
       "two-pile-bent.inp",
       {{"\n300000.0 80000.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0\n", "\n0.0 0.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0\n"}},
       {{"LOAD CASE 2: EVERY LOAD IS ZERO",
         "run.inp, line 28 (load cases, case 2, concentrated loads): the forces and moments (items 1 to 3) of its 1 "
         "concentrated load are 0, and it has no distributed load"}}},
      {"a load case whose scale factor is 0",
       "group-3d-si.inp",
       {{"\n4 0 0 0 0 0 0 0\n2 4 1.0 ", "\n4 0 0 0 0 0 0 0\n2 4 0.0 "}},
       {{"LOAD CASE 2: EVERY LOAD IS ZERO",
         "run.inp, line 24 (load cases, case 2, record e): item 3, scale factor 0, multiplies every load of the "
         "case"}}},
      // The distributed loads are interpolated between the points of their
      // set: a set of one point gives no load at any depth, and a case whose
      // only load is on such a set has none; a set of two points loads.
      {"a load case whose only load is on a distributed-load set of one point",
       "two-pile-bent.inp",
       {{"\n300000.0 80000.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0\n0\n0\n",
         "\n0.0 0.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0\n1\n1 0 1 2 1 1 1.0 0 0.0\n0\n"},
        {"DISTRIBUTED LOAD SETS\n0\n", "DISTRIBUTED LOAD SETS\n1\n1\n0.0 50.0\n"}},
       {{"LOAD CASE 2: EVERY LOAD IS ZERO",
         "run.inp, line 28 (load cases, case 2, concentrated loads): the forces and moments (items 1 to 3) of its 1 "
         "concentrated load are 0, and it has 1 distributed-load item that loads nothing (a set below 1 or of zero "
         "loads, or a factor of 0)"}}},
      {"a load case whose only load is on a distributed-load set of two points",
       "two-pile-bent.inp",
       {{"\n300000.0 80000.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0\n0\n0\n",
         "\n0.0 0.0 0.0 0.0 0.0 0.0 -20.0 0.0 0.0\n1\n1 0 1 2 1 1 1.0 0 0.0\n0\n"},
        {"DISTRIBUTED LOAD SETS\n0\n", "DISTRIBUTED LOAD SETS\n1\n2\n0.0 50.0\n60.0 50.0\n"}},
       {}},
      {"a load combination whose factors are all 0",
       "two-pile-bent.inp",
       {{"\n1 1.25\n2 1.40\n", "\n1 0.0\n2 0.0\n"}},
       {{"LOAD COMBINATION 1: EVERY LOAD IS ZERO",
         "run.inp, line 41 (load combinations, combination 1, component 1): its components load nothing: case 1 "
         "with factor 0; case 2 with factor 0"}}},
      // A case defined at a point loads the cap by what it prescribes there:
      // a settlement (a displacement of freedom 1, whose flag is 0) without
      // any load is a load; nothing prescribed at all is none.
      {"a settlement prescribed at a point, without load",
       "two-pile-bent.inp",
       {{"(STATIC)\n0 0 0 0 0 0 0 0\n", "(STATIC)\n0 0 0 0 0 0 0 1\n"},
        {"-20.0 0.0 0.0\n0\n0\n0 0 0 0 100",
         "-20.0 0.0 0.0\n0\n0\n0 1 1 0 0 0\n0.5 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n0 0 0 0 100"}},
       {}},
      {"a point where nothing is prescribed",
       "two-pile-bent.inp",
       {{"(STATIC)\n0 0 0 0 0 0 0 0\n", "(STATIC)\n0 0 0 0 0 0 0 1\n"},
        {"-20.0 0.0 0.0\n0\n0\n0 0 0 0 100",
         "-20.0 0.0 0.0\n0\n0\n0 1 1 0 0 0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n0 0 0 0 100"}},
       {{"LOAD CASE 1: EVERY LOAD IS ZERO",
         "run.inp, line 21 (load cases, case 1, record k, freedoms 1, 2, 6): the displacements and loads prescribed "
         "at the point are 0, and it has no distributed load"}}},
      // 2. Two piles in the same ground.
      {"two 3-D shafts at the same head",
       "group-3d-si.inp",
       {{"\n0.0 1.8 -1.8 0.0 90.0 0.0 0.0\n", "\n0.0 -1.8 -1.8 0.0 90.0 0.0 0.0\n"}},
       {{"PILE GROUPS 1 AND 2 STAND AT THE SAME HEAD POSITION WITH THE SAME DIRECTION",
         "run.inp, line 42 (pile arrangement, row 2, position): X, Y, Z = 0, -1.8, -1.8 m, ALPHA 0, BETA 90 degrees, "
         "as row 1 (line 39)"}}},
      {"two 2-D rows at the same head with the same batter",
       "two-pile-bent.inp",
       {{"\n0.0 3.5 14.04 6.0\n", "\n0.0 -3.5 0.0 6.0\n"}},
       {{"PILE GROUPS 1 AND 2 STAND AT THE SAME HEAD POSITION WITH THE SAME BATTER",
         "run.inp, line 52 (pile arrangement, row 2, position): VERT, HOR = 0, -3.5 ft, batter 0 degrees, as row 1 "
         "(line 49); piles side by side out of the plane are one row with their number of piles"}}},
      // 3. A ground line away from the top of the soil.
      {"a ground offset below the top of the soil",
       "two-pile-bent.inp",
       {{"\n0.0 -3.5 0.0 6.0\n", "\n0.0 -3.5 0.0 10.0\n"}},
       {{"PILE GROUP 1: ITS GROUND LINE, AT X = 10 ft, IS NOT THE TOP OF THE SOIL LAYERS, AT X = 6 ft",
         "run.inp, line 49 (pile arrangement, row 1, position): item 4, ground 10 ft below the head at X = 0 ft; the "
         "first soil layer starts at X = 6 ft (line 69)"}}},
      // 4. A clay strength in another unit.
      {"a cohesion in ksf in an English file",
       "two-pile-bent.inp",
       {{"\n45.0 300.0 ", "\n45.0 0.3 "}, {"\n45.0 600.0 ", "\n45.0 0.6 "}},
       {{other_unit, "run.inp, line 71 (soil layers, layer 1, top values): item 3, undrained shear strength 0.3: " +
                         english + "lb/ft2 and lies between 10 and 40000; it looks like kips per square foot (ksf)"},
        {other_unit, "run.inp, line 72 (soil layers, layer 1, bottom values): item 3, undrained shear strength 0.6: " +
                         english + "lb/ft2 and lies between 10 and 40000; it looks like kips per square foot (ksf)"}}},
      // The size of a layer's strength is judged at its larger end: a clay
      // from 0 at its top to 0.6 ksf at its bottom is told of at the bottom.
      {"a cohesion rising from 0 to a value in ksf",
       "two-pile-bent.inp",
       {{"\n45.0 300.0 ", "\n45.0 0.0 "}, {"\n45.0 600.0 ", "\n45.0 0.6 "}},
       {{other_unit, "run.inp, line 72 (soil layers, layer 1, bottom values): item 3, undrained shear strength 0.6: " +
                         english + "lb/ft2 and lies between 10 and 40000; it looks like kips per square foot (ksf)"}}},
      {"a cohesion in MPa in an SI file",
       "group-3d-si.inp",
       {{"\n9.0 75.0 ", "\n9.0 0.075 "}, {"\n9.0 110.0 ", "\n9.0 0.11 "}},
       {{other_unit, "run.inp, line 72 (soil layers, layer 2, top values): item 3, undrained shear strength 0.075: " +
                         si + "kPa and lies between 0.5 and 2000; it looks like MPa"},
        {other_unit, "run.inp, line 73 (soil layers, layer 2, bottom values): item 3, undrained shear strength 0.11: " +
                         si + "kPa and lies between 0.5 and 2000; it looks like MPa"}}},
      // 5. A friction angle in radians.
      {"a friction angle in radians",
       "group-3d-si.inp",
       {{"\n18.0 0.0 30.0 ", "\n18.0 0.0 0.52 "}, {"\n18.0 0.0 32.0 ", "\n18.0 0.0 0.56 "}},
       {{other_unit,
         "run.inp, line 67 (soil layers, layer 1, top values): item 4, friction angle 0.52: it is given "
         "in degrees in both units systems and lies between 1.6 and 90; it looks like radians"},
        {other_unit,
         "run.inp, line 68 (soil layers, layer 1, bottom values): item 4, friction angle 0.56: it is given "
         "in degrees in both units systems and lies between 1.6 and 90; it looks like radians"}}},
      // 6. A 3-D pile flatter than 1H:1V: BETA is measured from the
      // horizontal, a batter from the vertical.
      {"a 3-D BETA of 1H:8V typed from the vertical",
       "group-3d-si.inp",
       {{"\n0.0 1.8 -1.8 0.0 90.0 0.0 0.0\n", "\n0.0 1.8 -1.8 0.0 7.125 0.0 0.0\n"}},
       {{"PILE GROUP 2: BETA 7.125 DEGREES LAYS THE PILE FLATTER THAN 1H:1V, 82.875 DEGREES FROM THE VERTICAL",
         "run.inp, line 42 (pile arrangement, row 2, position): item 5, BETA 7.125 degrees: BETA is measured from "
         "the horizontal (90: a vertical pile); a batter of b degrees from the vertical is a BETA of 90 - b"}}},
      {"a 3-D BETA of 136 degrees, leaning the other way",
       "group-3d-si.inp",
       {{"\n0.0 -1.8 1.8 0.0 90.0 0.0 0.0\n", "\n0.0 -1.8 1.8 0.0 136.0 0.0 0.0\n"}},
       {{"PILE GROUP 3: BETA 136 DEGREES LAYS THE PILE FLATTER THAN 1H:1V, 46 DEGREES FROM THE VERTICAL",
         "run.inp, line 45 (pile arrangement, row 3, position): item 5, BETA 136 degrees: BETA is measured from "
         "the horizontal (90: a vertical pile); a batter of b degrees from the vertical is a BETA of 90 - b"}}},
      {"3-D BETAs of 1H:1V, 45 and 135 degrees",
       "group-3d-si.inp",
       {{"\n0.0 1.8 -1.8 0.0 90.0 0.0 0.0\n", "\n0.0 1.8 -1.8 0.0 45.0 0.0 0.0\n"},
        {"\n0.0 -1.8 1.8 0.0 90.0 0.0 0.0\n", "\n0.0 -1.8 1.8 0.0 135.0 0.0 0.0\n"}},
       {}},
      // 7. A flexible cap thicker than it is wide: 1200 typed in mm in an SI
      // file is a cap 1.2 km thick.
      {"a flexible cap thickness typed in mm",
       "flexible-cap-3d-si.inp",
       {{"\n9.0 9.0 1.2 0.0 0.0 0\n", "\n9.0 9.0 1200.0 0.0 0.0 0\n"}},
       {{"INPUT DATA FILE: A FLEXIBLE CAP IS THICKER THAN ITS SMALLER PLAN SIDE",
         "run.inp, line 6 (pile cap, cap record): item 3, cap thickness 1200 m, above the length (item 1), 9 m; a "
         "thickness typed in mm is 1000 times the one meant"}}},
      {"a flexible cap as thick as it is wide",
       "flexible-cap-3d-si.inp",
       {{"\n9.0 9.0 1.2 0.0 0.0 0\n", "\n9.0 9.0 9.0 0.0 0.0 0\n"}},
       {}},
      // The examples as shipped.
      {"the 2-D bent as shipped", "two-pile-bent.inp", {}, {}},
      {"the 3-D shafts as shipped", "group-3d-si.inp", {}, {}},
      {"the 2-D stiffness estimation as shipped", "stiffness-2d.inp", {}, {}},
      {"the 3-D flexible cap as shipped", "flexible-cap-3d-si.inp", {}, {}},
  };
  // The first lines of the warnings of these mistakes, by their words.
  const auto of_these = [](const std::string& line) {
    for (const char* words : {"EVERY LOAD IS ZERO", "STAND AT THE SAME HEAD POSITION", "IS NOT THE TOP OF THE SOIL",
                              "LOOKS LIKE ANOTHER UNIT", "FLATTER THAN 1H:1V", "THICKER THAN ITS SMALLER PLAN SIDE"})
      if (line.find(words) != std::string::npos) return true;
    return false;
  };
  for (const Row& row : rows) {
    std::string input = torva_test::fixture_text(std::string("../../examples/") + row.example);
    for (const Edit& e : row.edits) input = replaced(input, e.from, e.to);
    const RunReports r = torva_test::run_input(input);
    EXPECT_EQ(r.status, 0) << row.what;
    EXPECT_TRUE(has_line(r.runtime, "     ANALYSIS COMPLETED")) << row.what;
    const std::vector<std::string> results = split_lines(r.results);
    std::vector<std::string> firsts;
    for (const std::string& line : r.runtime)
      if (is_warning(line) && of_these(line)) firsts.push_back(line);
    EXPECT_EQ(firsts.size(), row.blocks.size()) << row.what << (firsts.empty() ? "" : ": " + firsts[0]);
    for (const auto& [first, place] : row.blocks) {
      for (const std::vector<std::string>* lines : {&r.runtime, &results}) {
        EXPECT_TRUE(has_line(*lines, "     ** WARNING **  " + first)) << row.what << ": " << first;
        EXPECT_TRUE(has_line(*lines, std::string(20, ' ') + place)) << row.what << "\n  expected: " << place;
      }
    }
  }
}

// Twelve rows of the bent at one head, each with its ground line 4 ft below
// the top of the soil: of the eleven rows that meet an earlier one and the
// twelve ground lines, the first ten of each are named, and one block counts
// the rest.
TEST(InputWarningsWholeRun, TheFirstTenRowsOfAMistakeAreNamedAndTheRestCounted) {
  const std::string row = "2 6 1 0 0 0 1\n0.0 5.0 0.85 1.0 1.0\n0.0 -3.5 0.0 10.0";
  std::string rows = "12";
  for (int k = 1; k <= 12; ++k) rows += "\n" + row;
  const std::string input =
      replaced(torva_test::fixture_text("../../examples/two-pile-bent.inp"),
               "2\n2 6 1 0 0 0 1\n0.0 5.0 0.85 1.0 1.0\n0.0 -3.5 0.0 6.0\n2 6 1 0 0 0 2\n0.0 5.0 1.0 1.0 1.0\n0.0 3.5 "
               "14.04 6.0",
               rows);
  const RunReports r = torva_test::run_input(input);
  EXPECT_EQ(r.status, 0);
  int same_head = 0, ground = 0;
  for (const std::string& line : r.runtime) {
    if (!is_warning(line)) continue;
    if (line.find("STAND AT THE SAME HEAD POSITION WITH THE SAME BATTER") != std::string::npos) {
      ++same_head;
      EXPECT_EQ(line, "     ** WARNING **  PILE GROUPS 1 AND " + std::to_string(same_head + 1) +
                          " STAND AT THE SAME HEAD POSITION WITH THE SAME BATTER");
    }
    if (line.find(": ITS GROUND LINE, AT X = 10 ft") != std::string::npos) ++ground;
  }
  EXPECT_EQ(same_head, 10);
  EXPECT_EQ(ground, 10);
  EXPECT_TRUE(has_line(r.runtime, "     ** WARNING **  PILE ARRANGEMENT: 1 MORE PILE GROUPS STAND AT THE HEAD POSITION "
                                  "OF AN EARLIER ONE WITH THE SAME DIRECTION"));
  EXPECT_TRUE(has_line(r.runtime, "     ** WARNING **  PILE ARRANGEMENT: THE GROUND LINE OF 2 MORE PILE GROUPS IS NOT "
                                  "THE TOP OF THE SOIL LAYERS"));
}

}  // namespace
