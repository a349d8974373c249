// The echo of the pile tables (TABLE D, E and J) in whole runs: the lines that
// carry numbers, checked against values worked by hand from the fixtures'
// input rows and the unit rules (lengths in ft or m, section sizes in in or
// mm, forces in lbs, kips or kN), not against a stored copy of the echo.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "whole_run.h"

namespace {

using torva_test::names_file_name;
using torva_test::numbers_in;
using torva_test::read_file;
using torva_test::ScratchDir;

constexpr int kEcho = 6;  // record of the echo file in "Names.dat"

struct Echo {
  int status = -1;
  std::string text;
  std::vector<std::string> lines;
};

Echo echo_of(const std::string& input) {
  ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(names_file_name(5), input);
  Echo e;
  e.status = ITORVA(TORVA_REQUEST_CODE);
  e.text = read_file(names_file_name(kEcho));
  e.lines = torva_test::split_lines(e.text);
  return e;
}

void replace_once(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The line `offset` lines after the first line that contains `mark`.
std::string line_after(const Echo& e, const std::string& mark, std::size_t offset) {
  for (std::size_t k = 0; k < e.lines.size(); ++k)
    if (e.lines[k].find(mark) != std::string::npos)
      return k + offset < e.lines.size() ? e.lines[k + offset] : std::string();
  ADD_FAILURE() << "no line with: " << mark;
  return {};
}

void expect_numbers(const std::string& line, const std::vector<double>& expected) {
  const std::vector<double> got = numbers_in(line);
  ASSERT_EQ(got.size(), expected.size()) << line;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], expected[k], 1.0e-4 * std::max(1.0, std::fabs(expected[k])))
        << "value " << k + 1 << ": " << line;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// ---- 2-D ------------------------------------------------------------------

// small-2d with a second, battered pile group: RES head, one pile, spring
// 1.2E6, spacing 5, axial factor 0.8, head at X 0.5 and Y 2.0, SLOPE 45
// degrees; the axial-factor column switched on (general option 10).
std::string battered_2d_input(int units, int kips) {
  std::string in = torva_test::fixture_text("input/small-2d.inp");
  replace_once(in, "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
               std::to_string(units) + " 2 0 0 0 0 0 0 0 1 0 0 0 0 0 0 " + std::to_string(kips) + " 0 0 0 0");
  replace_once(in, "2 3 1 0 0 0 1\n0.0 4.0 1.0 1.0 1.0\n0.0 2.0 0.0 2.0\n",
               "3 1 1 0 0 0 1\n1.2E6 5.0 1.0 1.0 0.8\n0.5 2.0 45.0 2.0\n");
  return in;
}

struct UnitsCase {
  const char* name;
  int units;
  int kips;
  double force;  // a force of the input as printed (1 lb, 1 kN or 1/1000 kip)
  const char* spring_heading;
  const char* modulus_unit;
  const char* mn_heading;
};

// How GoogleTest prints a case (in --gtest_list_tests and in a failure).
void PrintTo(const UnitsCase& c, std::ostream* os) {
  *os << "units " << c.units << ", kips " << c.kips << ", \"" << c.spring_heading << "\"";
}

class Echo2D : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(Echo2D, TablesDAndEShowTheInputRowsInPrintedUnits) {
  const UnitsCase& u = GetParam();
  const Echo e = echo_of(battered_2d_input(u.units, u.kips));
  ASSERT_FALSE(e.lines.empty());

  // TABLE D, first table: connection text, piles, set, p-y set, generated
  // L-S curve 1 with "G", reduction set, axial factor (F10.4).
  EXPECT_EQ(line_after(e, "GROUP   CONNECT   NO OF PILE", 1), blanks(9) + "1" + blanks(7) + "FIX" + blanks(9) + "3" +
                                                                  blanks(12) + "1" + blanks(11) + "0" + blanks(11) +
                                                                  "1 G" + blanks(11) + "0" + blanks(10) + "1.0000 ");
  EXPECT_EQ(line_after(e, "GROUP   CONNECT   NO OF PILE", 2), blanks(9) + "2" + blanks(7) + "RES" + blanks(9) + "1" +
                                                                  blanks(12) + "1" + blanks(11) + "0" + blanks(11) +
                                                                  "1 G" + blanks(11) + "0" + blanks(10) + "0.8000 ");
  EXPECT_NE(line_after(e, "GROUP   CONNECT   NO OF PILE", 0).find("FACT. AXIAL LOAD"), std::string::npos);

  // Second table: X, Y as given (ft or m), tan 45 = 1, ground, spring in the
  // printed force, spacing.
  const std::string coordinates = "SLOPE,";
  EXPECT_NE(line_after(e, coordinates, 0).find(u.spring_heading), std::string::npos) << line_after(e, coordinates, 0);
  expect_numbers(line_after(e, coordinates, 1), {1, 0.0, -2.0, 0.0, 2.0, 0.0, 4.0});
  expect_numbers(line_after(e, coordinates, 2), {2, 0.5, 2.0, 1.0, 2.0, 1.2e6 * u.force, 5.0});

  // TABLE E: set 1 has 1 section, 30 increments, type 1, length 30; its one
  // section runs from 0 to 30 on cross section 1.
  expect_numbers(line_after(e, "PILE TYPE", 4), {1, 1, 30, 1, 30.0});
  expect_numbers(line_after(e, "CROSS SECT", 1), {1, 1, 0.0, 30.0, 1});
  // The cross section: D 14 (in or mm), E 4.0E6 in the printed force per
  // internal length squared.
  expect_numbers(line_after(e, " EQUIVALENT DIAMETER :", 0), {14.0});
  const std::string modulus = line_after(e, " YOUNG MODULUS       :", 0);
  expect_numbers(modulus, {4.0e6 * u.force});
  EXPECT_NE(modulus.find(u.modulus_unit), std::string::npos) << modulus;
  // Properties as given: D 14, A 196, I 3201, Mn 1.0E6, Vn 4.0E4.
  EXPECT_NE(line_after(e, "ELASTIC SECTIONS", 1).find(u.mn_heading), std::string::npos)
      << line_after(e, "ELASTIC SECTIONS", 1);
  expect_numbers(line_after(e, "ELASTIC SECTIONS", 2), {1, 14.0, 196.0, 3201.0, 1.0e6 * u.force, 4.0e4 * u.force});
}

INSTANTIATE_TEST_SUITE_P(
    UnitsSystems, Echo2D,
    ::testing::Values(UnitsCase{"English", 1, 0, 1.0, "SPRING,LBS-IN", "LBS/IN**2", "Mn,LBS-IN"},
                      UnitsCase{"EnglishKips", 1, 1, 1.0e-3, "SPRING,KIP-IN", "KIP/IN**2", "Mn,KIP-IN"},
                      UnitsCase{"SI", 2, 0, 1.0, "SPRING, KN- M", " KN/ M**2", "Mn, KN- M"},
                      UnitsCase{"ThirdCode", 3, 0, 1.0, "SPRING,  F- L", "  F/ L**2", "Mn,  F- L"}),
    [](const ::testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.name); });

// A tapered section prints a TOP and a BOT row, a nonlinear one its set and
// zero inertia; the user's moment-curvature set is listed point by point
// (forces in kips: the fixture prints kips, general option 17).
TEST(EchoAllSections2D, TaperedAndNonlinearSectionsAndTheMomentCurvatureListing) {
  const Echo e = echo_of(torva_test::fixture_text("input/all-sections-2d.inp"));
  // Top: D 16, A 256, I 5461.3, Mn 1.8E6 lb-in, Vn 5.0E4 lb; bottom: 12,
  // 144, 1728, 1.0E6, 3.0E4.
  const std::string top = line_after(e, "ELASTIC SECTIONS", 2);
  EXPECT_EQ(top.substr(0, 12), "      1  TOP");
  expect_numbers(top, {1, 16.0, 256.0, 5461.3, 1800.0, 50.0});
  const std::string bottom = line_after(e, "ELASTIC SECTIONS", 3);
  EXPECT_EQ(bottom.substr(0, 12), "         BOT");
  expect_numbers(bottom, {12.0, 144.0, 1728.0, 1000.0, 30.0});
  // The nonlinear section 2 (type 3): D 36, A 1017.9, I 0 (not a user EI),
  // the set its curves take (one user set before it: 2), Mn 2.0E7, Vn 4.0E5.
  expect_numbers(line_after(e, "NONLINEAR SECTIONS", 2), {2, 36.0, 1017.9, 0.0, 2, 20000.0, 400.0});

  // TABLE J: one set of two curves; axial loads 0 and 1.0E5 lb (100 kips);
  // moments 1.0E6 .. 2.5E6 lb-in in kip-in, curvatures as given.
  // (TABLE G and J1 print a "NUM OF SETS :" line of their own, further in.)
  EXPECT_NE(std::find(e.lines.begin(), e.lines.end(), "     NUM OF SETS :  1 "), e.lines.end());
  EXPECT_EQ(line_after(e, "CURVE SET", 0), "     CURVE SET  1     NUM OF CURVES  2 ");
  EXPECT_EQ(line_after(e, "CURVE  1        AXIAL LOAD", 0), "     CURVE  1        AXIAL LOAD  0.000E+00 KIPS ");
  EXPECT_EQ(line_after(e, "CURVE  2        AXIAL LOAD", 0), "     CURVE  2        AXIAL LOAD  0.100E+03 KIPS ");
  EXPECT_NE(line_after(e, "CURVE  1        AXIAL LOAD", 2).find("RADIAN/IN"), std::string::npos);
  expect_numbers(line_after(e, "CURVE  1        AXIAL LOAD", 3), {1, 1000.0, 1.0e-4});
  expect_numbers(line_after(e, "CURVE  1        AXIAL LOAD", 4), {2, 2000.0, 5.0e-4});
  expect_numbers(line_after(e, "CURVE  2        AXIAL LOAD", 3), {1, 1500.0, 1.0e-4});
  expect_numbers(line_after(e, "CURVE  2        AXIAL LOAD", 4), {2, 2500.0, 5.0e-4});
  // The curves of the nonlinear section follow TABLE J.
  EXPECT_LT(e.text.find("* TABLE J *"), e.text.find("INTERNALLY GENERATED MOMENT CURVATURE"));
}

// The block of nonlinear section 2 of all-sections-2d (type 3, three bars of
// 0.79 in2 in record 7, two strands of 0.153 in2 in record 10): a concrete
// shaft shows its bars and not its strands; given type 4, the same records
// show the strands and not the bars. In SI (general option 1 set to 2) the
// same numbers are read as mm2 and printed back in mm2.
TEST(EchoAllSections2D, NonlinearSectionsShowTheirBarsOrStrands) {
  struct Case {
    int units;
    const char* area_unit;
  };
  for (const Case c : {Case{1, "IN**2"}, Case{2, "MM**2"}}) {
    SCOPED_TRACE(c.units);
    std::string in = torva_test::fixture_text("input/all-sections-2d.inp");
    replace_once(in, "1 2 2 1 1 1 1 3 1 1 1 7", std::to_string(c.units) + " 2 2 1 1 1 1 3 1 1 1 7");
    const Echo shaft = echo_of(in);
    const std::string rebars = line_after(shaft, " NUMBER REBARS       : ", 0);
    EXPECT_EQ(rebars, blanks(5) + " NUMBER REBARS       : " + blanks(12) + "3 ");
    const std::string area = line_after(shaft, " AREA REINFORCEMENT  : ", 0);
    expect_numbers(area, {0.79});
    EXPECT_NE(area.find(c.area_unit), std::string::npos) << area;
    // The two bar lines come together, just before the modulus.
    EXPECT_EQ(line_after(shaft, " NUMBER REBARS       : ", 1), area);
    EXPECT_NE(line_after(shaft, " NUMBER REBARS       : ", 2).find(" EQ. YOUNG MODULUS   : "), std::string::npos);
    EXPECT_EQ(shaft.text.find("STRAND"), std::string::npos);

    replace_once(in, "\n3 36.0 0.0 3.0", "\n4 36.0 0.0 3.0");
    const Echo prestressed = echo_of(in);
    EXPECT_NE(prestressed.text.find(" ROUND PRESTRESSED PILE     "), std::string::npos);
    EXPECT_EQ(line_after(prestressed, " NUMBER STRANDS      : ", 0),
              blanks(5) + " NUMBER STRANDS      : " + blanks(12) + "2 ");
    const std::string strand = line_after(prestressed, " NUMBER STRANDS      : ", 1);
    EXPECT_EQ(strand.substr(0, 28), blanks(5) + " AREA STRAND         : ");
    expect_numbers(strand, {0.153});
    EXPECT_NE(strand.find(c.area_unit), std::string::npos) << strand;
    EXPECT_EQ(prestressed.text.find("REBARS"), std::string::npos);
    EXPECT_EQ(prestressed.text.find("REINFORCEMENT"), std::string::npos);
  }
}

// ---- 3-D ------------------------------------------------------------------

// piles-3d-rotated (SI) with the axial-factor column switched on.
TEST(Echo3D, TableDShowsConnectionsCurvesCoordinatesAndAnglesInDegrees) {
  std::string in = torva_test::fixture_text("input/piles-3d-rotated.inp");
  replace_once(in, "2 3 0 0 0 0 0 0 0 0 0", "2 3 0 0 0 0 0 0 0 1 0");
  const Echo e = echo_of(in);
  const std::string heading = "  GROUP  CONNECTY   CONNECTZ   PILE PROP ";
  // Group 1: CONNECTY 1, CONNECTZ 2, set 1, p-y set 0, L-S and T-R curves 0
  // taking generated curve 1, no reduction set, factor 1.0; group 2 RES RES,
  // factor 0.9.
  EXPECT_EQ(line_after(e, heading, 1), blanks(7) + "1" + blanks(7) + "PIN" + blanks(8) + "FIX" + blanks(9) + "1" +
                                           blanks(10) + "0" + blanks(10) + "1 G" + blanks(8) + "1 G" + blanks(8) + "0" +
                                           blanks(10) + "1.0000 ");
  EXPECT_EQ(line_after(e, heading, 2).substr(0, 29), blanks(7) + "2" + blanks(7) + "RES" + blanks(8) + "RES");
  EXPECT_EQ(line_after(e, heading, 2).substr(83), blanks(10) + "0.9000 ");
  // Second table: X, Y, Z (m), ALPHA, BETA, THETA as given in degrees,
  // ground (m), springs (kN-m).
  const std::string coordinates = "    GROUP    CorX, M";
  expect_numbers(line_after(e, coordinates, 1), {1, 0.5, -1.5, -1.5, 0.0, 90.0, 0.0, 0.0, 1.0e5, 2.0e5});
  expect_numbers(line_after(e, coordinates, 2), {2, 1.0, 1.5, -1.5, 30.0, 80.0, 45.0, 0.2, 0.0, 0.0});
  expect_numbers(line_after(e, coordinates, 3), {3, 0.75, 0.0, 1.5, -60.0, 70.0, 90.0, 0.0, 0.0, 0.0});
  EXPECT_NE(line_after(e, coordinates, 0).find(" ALPHA,DEG"), std::string::npos);

  // TABLE E: set 1 with 1 section, 40 increments, a drilled shaft 20 m long;
  // the 1200-mm shaft: A 1130973 mm2, I 1.0179E11 mm4, GJ 2.18E6, Mn 2100, Vn 1500.
  expect_numbers(line_after(e, "PILE TYPE", 4), {1, 1, 40, 2, 20.0});
  expect_numbers(line_after(e, "ELASTIC SECTIONS", 2),
                 {1, 1200.0, 1.1310e6, 1.0179e11, 1.0179e11, 2.18e6, 2100.0, 1500.0});
}

// A section whose moments of inertia differ: Iz 1.0E11 mm4, Iy 5.0E10 mm4, each
// printed in its own column as given (single-shaft-unequal-inertias-3d.inp).
TEST(Echo3D, AnElasticSectionShowsItsIzAndItsIy) {
  const Echo e = echo_of(torva_test::fixture_text("input/single-shaft-unequal-inertias-3d.inp"));
  EXPECT_NE(line_after(e, "ELASTIC SECTIONS", 1).find("    Iz,MM**4    Iy,MM**4"), std::string::npos)
      << line_after(e, "ELASTIC SECTIONS", 1);
  expect_numbers(line_after(e, "ELASTIC SECTIONS", 2), {1, 1200.0, 1.1310e6, 1.0e11, 5.0e10, 2.1836e6, 2100.0, 1500.0});
}

// A curve number below 0 selects the generated curve it negates: group 4
// gives L-S and T-R curves -1 and is shown with generated curve 1 ("G"); group
// 2 gives user curves 1 and 2 ("U"). A nonlinear section with a user EI
// prints its inertias and takes no set.
TEST(EchoAllSections3D, CurveLettersAndUserEiSection) {
  const Echo e = echo_of(torva_test::fixture_text("input/all-sections-3d.inp"));
  const std::string heading = "  GROUP  CONNECTY   CONNECTZ   PILE PROP ";
  EXPECT_EQ(line_after(e, heading, 2).substr(50, 24), blanks(10) + "1 U" + blanks(8) + "2 U");
  EXPECT_EQ(line_after(e, heading, 4).substr(50, 24), blanks(10) + "1 G" + blanks(8) + "1 G");
  const std::vector<double> row = numbers_in(line_after(e, "NONLINEAR SECTIONS", 2));
  ASSERT_EQ(row.size(), 10u);
  EXPECT_NEAR(row[3], row[4], 1.0);  // Iz and Iy as given
  EXPECT_GT(row[3], 0.0);
  EXPECT_EQ(row[6], 0.0);  // EIz set
  EXPECT_EQ(row[7], 0.0);  // EIy set
}

}  // namespace
