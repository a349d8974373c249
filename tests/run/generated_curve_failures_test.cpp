// Whole runs whose generated load-settlement or torque-rotation curve cannot
// be built: a driven pile whose tip lies in clay without e50 or without
// cohesion (statuses 32 to 35), a section without torsional rigidity (131),
// and a pile group on a generated curve that was never built (132). Each
// ends the run at the input echo, before any load case, with its warning
// block in the results and its message in the run-time log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/driver.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "torva/torva.h"

namespace torva {
namespace {

using torva_test::read_lines;
using torva_test::ScratchDir;

using Edits = std::vector<std::pair<std::string, std::string>>;

// `text` with each (from, to) replacement made once; a replacement that finds
// nothing fails the test.
std::string edited_text(std::string text, const Edits& edits) {
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// The same edits of a fixture's text.
std::string edited(const std::string& fixture, const Edits& edits) {
  return edited_text(torva_test::fixture_text(fixture), edits);
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// The 2-D fixture (English units, driven piles of 30 ft) on one layer of
// soft clay with the given values (items 2 to 10 of the top and bottom).
std::string small_2d_on_clay(const std::string& values) {
  return edited("input/small-2d.inp", {{"1 4\n2.0 60.0", "1 1\n2.0 60.0"},
                                       {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0", values},
                                       {"60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0", values}});
}

// The 3-D fixture (SI) with a second property set, a driven pile, for pile
// group 3, whose torque-rotation curve is the generated one; the
// load-settlement curve stays that of the drilled shafts of set 1. `soil`
// replaces the values of the sand layer and `clay` makes it soft clay.
std::string rotated_3d(const std::string& soil, bool clay, const std::string& section_gj = "2.18E6",
                       const std::string& torque_list = "1\n3") {
  Edits edits = {{"2 1 1 0 0 0 0 0 1 1", "2 1 2 0 0 0 0 0 1 1"},
                 {"PILE GEOMETRY AND PROPERTIES\n1\n1 1\n40 20.0 2\n0.0 20.0 1\n",
                  "PILE GEOMETRY AND PROPERTIES\n2\n1 1\n40 20.0 2\n0.0 20.0 1\n2 1\n40 20.0 1\n0.0 20.0 1\n"},
                 {"GENERATED TORQUE-ROTATION CURVES\n1\n1", "GENERATED TORQUE-ROTATION CURVES\n" + torque_list},
                 {"0.0 2.18E6 2100.0", "0.0 " + section_gj + " 2100.0"},
                 {"18.0 0.0 34.0 20000.0 0.0 0.0 0.0 0.0 0.0", soil},
                 {"18.0 0.0 36.0 20000.0 0.0 0.0 0.0 0.0 0.0", soil}};
  if (clay) edits.push_back({"1 4\n0.0 30.0", "1 1\n0.0 30.0"});
  return edited("input/piles-3d-rotated.inp", edits);
}

TEST(GeneratedCurveFailures, EachEndsTheWholeRunWithItsMessage) {
  struct Case {
    const char* name;
    std::string input;
    int status;
    std::vector<std::string> results;  // lines the results file must hold
    std::string message;               // the code's message line in the run-time log
    std::string detail;                // the line after it: where the input holds what stopped the curve
  };
  const std::string ls_e50 = "     THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE";
  const std::string ls_c = "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE";
  const std::string tr_e50 = "     THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE";
  const std::string tr_c = "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE";
  const std::string warning = "                             **** WARNING ****";
  const std::string e50 =
      "the q-w curve of a driven pile with its tip in clay needs an E50 of at least 1E-14 at the tip, given (item 7) "
      "or, where it is 0 or below, taken from a strength above 0 (item 3)";
  const std::vector<Case> cases = {
      {"driven pile, clay tip with an e50 of 1.0E-16",
       small_2d_on_clay("60.0 300.0 0.0 90.0 0.0 1.0E-16 0.0 0.0 0.0"),
       STATUS_LS_CURVE_ZERO_E50,
       {warning, ls_e50},
       "      LS CURVE, E50 VALUE IS ZERO",
       "run.inp, line 63 (soil layers, layer 1): pile group 1 (property set 1): its tip lies at X = 30 ft, in layer 1; "
       "layer 1, soil type 1 (soft clay): its strain at 50 % stress E50 (item 7) is 1e-16 at the top and 1e-16 at the "
       "bottom (lines 63 and 64), and its undrained shear strength (item 3) is 300 at the top and 300 at the bottom "
       "(lines 63 and 64): " + e50},
      {"driven pile, clay tip without cohesion",
       small_2d_on_clay("60.0 0.0 0.0 90.0 0.0 0.0 0.0 0.0 0.0"),
       STATUS_LS_CURVE_ZERO_COHESION,
       {warning, ls_c},
       "       LS CURVE, COHESION VALUE IS ZERO",
       "run.inp, line 63 (soil layers, layer 1): pile group 1 (property set 1): its tip lies at X = 30 ft, in layer 1; "
       "layer 1, soil type 1 (soft clay): its undrained shear strength (item 3) is 0 at the top and 0 at the bottom "
       "(lines 63 and 64), and its ultimate unit tip resistance (item 10) is 0 at the top and 0 at the bottom (lines 63 "
       "and 64): the q-w curve of a driven pile with its tip in clay needs a tip capacity above 0, from a strength "
       "above 0 (item 3) or a given tip resistance (item 10)"},
      {"torque curve, driven clay tip with an e50 of 1.0E-16",
       rotated_3d("18.0 20.0 0.0 20000.0 0.0 1.0E-16 0.0 0.0 500.0", true),
       STATUS_TORQUE_CURVE_ZERO_E50,
       {warning, tr_e50},
       "      TORQUE CURVE, E50 VALUE IS ZERO",
       "run.inp, line 56 (soil layers, layer 1): pile group 3 (property set 2): its tip lies at X = 20.75 m, in layer "
       "1; layer 1, soil type 1 (soft clay): its strain at 50 % stress E50 (item 7) is 1e-16 at the top and 1e-16 at "
       "the bottom (lines 56 and 57), and its undrained shear strength (item 3) is 20 at the top and 20 at the bottom "
       "(lines 56 and 57): " + e50},
      {"torque curve, driven clay tip without cohesion",
       rotated_3d("18.0 0.0 0.0 20000.0 0.0 0.0 0.0 0.0 500.0", true),
       STATUS_TORQUE_CURVE_ZERO_COHESION,
       {warning, tr_c},
       "      TORQUE CURVE, COHESION VALUE IS ZERO",
       "run.inp, line 56 (soil layers, layer 1): pile group 3 (property set 2): its tip lies at X = 20.75 m, in layer "
       "1; layer 1, soil type 1 (soft clay): its undrained shear strength (item 3) is 0 at the top and 0 at the bottom "
       "(lines 56 and 57): the torque-rotation curve of a driven pile with its tip in clay needs a tip capacity above "
       "0, from a strength above 0 (item 3)"},
      {"torque curve, a section without GJ",
       rotated_3d("18.0 0.0 34.0 20000.0 0.0 0.0 0.0 0.0 0.0", false, "0.0"),
       STATUS_ZERO_TORSIONAL_RIGIDITY,
       {"       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO"},
       "     GJ (TORSIONAL RIGIDITY) OF A PILE SECTION IS ZERO",
       "run.inp, line 48 (cross sections, section 1, top properties): item 6, torsional stiffness GJ 0: generated "
       "torque-rotation curve 1 of pile group 3 (property set 2, section 1, line 42) needs a GJ above 1.0E-6 at the "
       "top and the bottom of every section of the pile"},
      {"a generated curve without soil layers to build it from",
       edited("input/small-2d.inp", {{"SOIL LAYERS\n1\n1 4\n2.0 60.0\n2 9\n60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0\n"
                                      "60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0\n",
                                      "SOIL LAYERS\n0\n"}}),
       STATUS_GENERATED_CURVE_NOT_BUILT,
       {},
       "     A PILE GROUP SELECTS A GENERATED CURVE THAT WAS NOT BUILT",
       {}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    torva_test::write_names_file();
    torva_test::write_file("run.inp", c.input);
    EXPECT_EQ(itorva_entry(TORVA_REQUEST_CODE), c.status) << c.name;
    const std::vector<std::string> results = read_lines(torva_test::names_file_name(7));
    for (const std::string& line : c.results) EXPECT_TRUE(contains(results, line)) << c.name << ": " << line;
    const std::vector<std::string> log = read_lines(torva_test::names_file_name(10));
    EXPECT_TRUE(contains(log, "     * ERROR IN ANALYSIS *")) << c.name;
    EXPECT_TRUE(contains(log, c.message)) << c.name;
    if (!c.detail.empty()) {
      std::string shown;
      for (std::size_t k = 0; k + 1 < log.size(); ++k)
        if (log[k] == c.message) shown = log[k + 1];
      EXPECT_EQ(shown, "     " + c.detail) << c.name;
    }
    EXPECT_FALSE(contains(log, "     ANALYSIS COMPLETED")) << c.name;
    // Nothing was analysed: no outcome line in the solution-status file.
    EXPECT_TRUE(read_lines(torva_test::names_file_name(11)).empty()) << c.name;
  }
}

// Curves are echoed as they are built: when the second torque-rotation curve
// of the list (pile group 3, a section without GJ) cannot be built, the echo
// still lists the load-settlement curve and the first torque-rotation curve
// (pile group 1), each table counting only the curves it lists, on the echo
// and on the plot output file.
TEST(GeneratedCurveFailures, TheCurvesBuiltBeforeTheFailureAreEchoed) {
  ScratchDir dir;
  torva_test::write_names_file();
  // Pile group 3's property set gets a cross section of its own, without GJ.
  const std::string section =
      "'1200-MM SHAFT'\n1200.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
      "1.07E7 1130973.0 1.0179E11 1.0179E11 0.0 2.18E6 2100.0 1500.0 2.57E7 0.0 0\n"
      "0 0 0.0 0 0\n'NONE'\n";
  const std::string without_gj = edited_text(section, {{"2.18E6", "0.0"}});
  torva_test::write_file(
      "run.inp", edited_text(rotated_3d("18.0 0.0 34.0 20000.0 0.0 0.0 0.0 0.0 0.0", false, "2.18E6", "2\n1\n3"),
                             {{"2 1\n40 20.0 1\n0.0 20.0 1\n", "2 1\n40 20.0 1\n0.0 20.0 2\n"},
                              {"PILE CROSS SECTIONS\n1\n1 0 0 0\n" + section,
                               "PILE CROSS SECTIONS\n2\n1 0 0 0\n" + section + "2 0 0 0\n" + without_gj}}));
  EXPECT_EQ(itorva_entry(TORVA_REQUEST_CODE), STATUS_ZERO_TORSIONAL_RIGIDITY);
  const std::vector<std::string> echo = read_lines(torva_test::names_file_name(6));
  std::vector<std::string> shown;  // the table headings and curve counts, in order
  for (const std::string& l : echo)
    if (l.find("* TABLE") != std::string::npos || l.find("NUM OF CURVES") != std::string::npos ||
        l.find("GENERATED INTERNALLY") != std::string::npos)
      shown.push_back(l);
  const std::vector<std::string> expected = {
      "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ",
      "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ",
      "       NUM OF CURVES  1",
      "     * TABLE I *   TORS. MOM. VS ANGLE ROT. ",
      "     TORQUE-ROTATION CURVES GENERATED INTERNALLY ",
      "       NUM OF CURVES  1",
  };
  ASSERT_GE(shown.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(shown.end() - expected.size(), shown.end()), expected);
  // The plot output file lists the same curves: one of each kind.
  const std::vector<std::string> plot = read_lines(torva_test::names_file_name(9));
  EXPECT_TRUE(contains(plot, "     * AXIAL LOAD-DISPLACEMENT CURVES *"));
  EXPECT_TRUE(contains(plot, "     * TORQUE-ROTATION CURVES *"));
}

}  // namespace
}  // namespace torva
