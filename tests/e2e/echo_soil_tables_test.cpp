// The soil and curve tables of the input echo (TABLES F to K) and the curve
// listing of the plot output file, on whole runs of two small fixtures:
// every number checked here is worked by hand from the input.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"

namespace {

using torva_test::numbers_in;
using torva_test::split_lines;

struct EchoRun {
  int status = -1;
  std::vector<std::string> echo, plot;
  std::string echo_text;
};

// A whole run; the echo is record 6 of the test "Names.dat", the plot output
// file record 9.
EchoRun run_echo(const std::string& input) {
  torva_test::ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  EchoRun r;
  r.status = ITORVA(TORVA_REQUEST_CODE);
  r.echo_text = torva_test::read_file(torva_test::names_file_name(6));
  r.echo = split_lines(r.echo_text);
  r.plot = split_lines(torva_test::read_file(torva_test::names_file_name(9)));
  return r;
}

const EchoRun& run_2d() {
  static const EchoRun r = run_echo(torva_test::fixture_text("input/echo-soil-2d.inp"));
  return r;
}
const EchoRun& run_3d() {
  static const EchoRun r = run_echo(torva_test::fixture_text("input/echo-soil-3d.inp"));
  return r;
}

std::size_t find_line(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return lines.size();
}

// The index of the row `label` of soil layer `layer` in TABLE F.
std::size_t layer_row(const std::vector<std::string>& echo, int layer, const std::string& label) {
  const std::string head = "         LAYER" + std::string(layer < 10 ? "  " : " ") + std::to_string(layer);
  std::size_t at = 0;
  while (at < echo.size() && echo[at] != head) ++at;
  return find_line(echo, "         " + label, at);
}

// One layer row (or its continuation): the two value columns and their notes.
struct Cells {
  double top, bottom;  // NAN: the column is empty
  std::string top_note, bottom_note;
};

// A row has 51 columns of label and unit, then top value (14) and note (4),
// bottom value (14) and note (4).
void expect_cells(const std::string& line, const Cells& want, double tolerance = 1.0e-5) {
  SCOPED_TRACE(line);
  auto column = [&](std::size_t from, std::size_t n) {
    return from < line.size() ? line.substr(from, n) : std::string();
  };
  auto trim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  };
  auto expect_value = [&](const std::string& field, double value) {
    if (std::isnan(value)) {
      EXPECT_EQ(trim(field), "");
      return;
    }
    ASSERT_FALSE(trim(field).empty());
    EXPECT_NEAR(std::stod(field), value, tolerance * std::max(1.0, std::fabs(value)));
  };
  expect_value(column(51, 14), want.top);
  EXPECT_EQ(trim(column(65, 4)), want.top_note);
  expect_value(column(69, 14), want.bottom);
  EXPECT_EQ(trim(column(83, 4)), want.bottom_note);
}

// ---------------------------------------------------------------------------
// TABLE F: the estimates and their letters.

struct RowCase {
  int layer;
  const char* label;
  int line_offset;  // 0 the row, 1 its continuation row
  Cells cells;
};

// 2-D, English units, driven piles only, a generated load-settlement curve.
// Layer 1 soft clay 2 to 10 ft: c 288 and 432 psf (2 and 3 psi), E50 0 at the
// top, unit weight 40 pcf, side friction and tip resistance 0.
// Layer 2 stiff clay with free water 10 to 20 ft: c 1440 and 2880 psf (10 and
// 20 psi), k 0 at both ends. Layer 3 stiff clay without free water 20 to 40
// ft, c 20 and 30 psi, tip resistance 0; the pile tips (30 ft) lie in it.
const RowCase kRows2D[] = {
    // Soft clay below 500 psf: E50 0.02; the given bottom value stays.
    {1, "STRAIN AT 50% STRESS", 0, {0.02, 0.01, "(E)", ""}},
    // Side friction of driven piles alpha c; at the ground surface the depth is
    // taken as 1 inch: psi = 2 / (1 x 40/1728) = 86.4, alpha = 0.5 / 86.4^0.25 below
    // 0.5 in a soft clay (c < 3.47 psi) is raised to 1: 2 psi = 288 psf. The bottom
    // end lies on the boundary with layer 2, whose input side friction the
    // look-up reads there: no estimate, the input 0.
    {1, "ULTIMATE UNIT SIDE FRICTION", 0, {288.0, 0.0, "(P)", ""}},
    // Stiff clay moduli by the 1-ksf class of c: 10 psi class 2 (static 500,
    // cyclic 200 pci), 20 psi class 3 (1000, 400 pci).
    {2, "P-Y SUBGRADE MODULUS", 0, {500.0, 1000.0, "(K)", "(K)"}},
    {2, "P-Y SUBGRADE MODULUS", 1, {200.0, 400.0, "(C)", "(C)"}},
    // Given values print as given; layer 2 holds no pile tip.
    {2, "ULTIMATE UNIT SIDE FRICTION", 0, {432.0, 576.0, "", ""}},
    {2, "ULTIMATE UNIT TIP RESISTANCE", 0, {12960.0, 15552.0, "", ""}},
    // Tip resistance 9 c: 9 x 20 psi x 144 = 25920 psf, 9 x 30 x 144 = 38880 psf.
    {3, "ULTIMATE UNIT TIP RESISTANCE", 0, {25920.0, 38880.0, "(R)", "(R)"}},
};

// 3-D, SI, drilled shafts (groups 1, 2) and driven piles (3, 4), 20 m long.
// Layer 1 sand 0 to 4 m, 18 kN/m3; layer 2 stiff clay 4 to 12 m, c 75 and
// 110 kPa, 9 kN/m3; layer 3 sand 12 to 30 m, 10 kN/m3, phi 36 and 38 degrees;
// no side friction or tip resistance given.
const RowCase kRows3D[] = {
    // The given angles of the loose sand at its top and its bottom, each at its own end.
    {1, "FRICTION ANGLE", 0, {30.0, 32.0, "", ""}},
    // Top of the clay, z = 4 m, mean unit weight 18: psi = 75 / 72, alpha =
    // 0.5 / psi^0.25 = 0.494923, driven 37.1192 kPa; drilled 0.55 c = 41.25.
    {2, "ULTIMATE UNIT SIDE FRICTION", 0, {37.1192, 62.9285, "(P)", "(P)"}},
    {2, "ULTIMATE UNIT SIDE FRICTION", 1, {41.25, 60.5, "(S)", "(S)"}},
    // Bottom of the clay, z = 12 m, mean unit weight 12: psi = 110 / 144,
    // alpha = 0.5 / sqrt(psi) = 0.572078, 62.9285; drilled 0.55 x 110 = 60.5.
    // Top of the dense sand, z = 12: 12 x 12 x Nq(36 deg) = 42.0003, 6048.04.
    // Bottom of the dense sand: driven piles gamma z Nq with the mean unit
    // weight (18 x 4 + 9 x 8 + 10 x 18) / 30 = 10.8, z = 30, Nq(38 deg) = 46.0003:
    // 14904.1; drilled shafts at 36 degrees and more 3830 kPa.
    {3, "ULTIMATE UNIT TIP RESISTANCE", 0, {6048.04, 14904.1, "(R)", "(R)"}},
    {3, "ULTIMATE UNIT TIP RESISTANCE", 1, {3830.0, 3830.0, "(T)", "(T)"}},
    // No pile tip in layer 2: its tip resistance stays the input 0.
    {2, "ULTIMATE UNIT TIP RESISTANCE", 0, {0.0, 0.0, "", ""}},
};

TEST(EchoSoilTables, TableFShowsEstimatesWithTheirLetters) {
  const std::pair<const EchoRun*, std::vector<RowCase>> runs[] = {
      {&run_2d(), std::vector<RowCase>(std::begin(kRows2D), std::end(kRows2D))},
      {&run_3d(), std::vector<RowCase>(std::begin(kRows3D), std::end(kRows3D))},
  };
  for (const auto& [run, rows] : runs) {
    for (const RowCase& c : rows) {
      SCOPED_TRACE(std::string(c.label) + " of layer " + std::to_string(c.layer));
      const std::size_t at = layer_row(run->echo, c.layer, c.label);
      ASSERT_LT(at + c.line_offset, run->echo.size());
      const std::string& line = run->echo[at + c.line_offset];
      if (c.line_offset == 1) {
        EXPECT_EQ(line.substr(0, 51), std::string(51, ' '));
      }
      expect_cells(line, c.cells);
    }
  }
}

TEST(EchoSoilTables, TableFNotesListTheLettersThatAppear) {
  const std::vector<std::string>& e2 = run_2d().echo;
  const std::size_t notes = find_line(e2, "  Notes :  Program estimated values for listed parameters");
  ASSERT_LT(notes + 6, e2.size());
  EXPECT_EQ(e2[notes + 1], "                if zero input values were entered:");
  EXPECT_EQ(e2[notes + 2], "                (E) STRAIN AT 50% STRESS");
  EXPECT_EQ(e2[notes + 3], "                (K) P-Y SUBGRADE MODULUS for Static Loading");
  EXPECT_EQ(e2[notes + 4], "                (C) P-Y SUBGRADE MODULUS for Cyclic Loading");
  EXPECT_EQ(e2[notes + 5], "                (P) ULTIMATE UNIT SIDE FRICTION for Driven Piles");
  EXPECT_EQ(e2[notes + 6], "                (R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles");
  EXPECT_EQ(find_line(e2, "(S) ULTIMATE"), e2.size());

  const std::vector<std::string>& e3 = run_3d().echo;
  const std::size_t n3 = find_line(e3, "  Notes :");
  ASSERT_LT(n3 + 5, e3.size());
  EXPECT_EQ(e3[n3 + 2], "                (P) ULTIMATE UNIT SIDE FRICTION for Driven Piles");
  EXPECT_EQ(e3[n3 + 3], "                (S) ULTIMATE UNIT SIDE FRICTION for Drilled Shafts");
  EXPECT_EQ(e3[n3 + 4], "                (R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles");
  EXPECT_EQ(e3[n3 + 5], "                (T) ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts");

  // The heading lines: ground surface, layer count, units of the rows.
  EXPECT_LT(find_line(e2, "         GROUND SURFACE          =      2.00000  FT "), e2.size());
  EXPECT_LT(find_line(e2, "         3 LAYER(S) OF SOIL"), e2.size());
  EXPECT_LT(find_line(e2, "         UNDRAINED COHESION, C         (LBS/FT**2)"), e2.size());
  EXPECT_LT(find_line(e3, "         P-Y SUBGRADE MODULUS          ( KN/ M**3)"), e3.size());
}

// The same 2-D input printed in kips and in the generic units of a third
// units code (scaled as English units, with the generic unit texts).
TEST(EchoSoilTables, TableFInKipsAndInGenericUnits) {
  const std::string options = "\n1 2 0 0 1 1 0 1 0 0 1 0 0 0 0 0 0 1 1 0 0\n";
  struct UnitsCase {
    const char* options;
    const char* k_row;
    Cells k;
    const char* cohesion_row;
    Cells cohesion;
  };
  const UnitsCase cases[] = {
      // 500 and 1000 lb/in3 are 0.5 and 1 kip/in3; 1440 and 2880 psf 1.44 and 2.88 ksf.
      {"\n1 2 0 0 1 1 0 1 0 0 1 0 0 0 0 0 1 1 1 0 0\n",
       "P-Y SUBGRADE MODULUS          (KIP/IN**3)",
       {0.5, 1.0, "(K)", "(K)"},
       "UNDRAINED COHESION, C         (KIP/FT**2)",
       {1.44, 2.88, "", ""}},
      {"\n3 2 0 0 1 1 0 1 0 0 1 0 0 0 0 0 0 1 1 0 0\n",
       "P-Y SUBGRADE MODULUS          (  F/ L**3)",
       {NAN, NAN, "", ""},
       "UNDRAINED COHESION, C         (  F/  **2)",
       {1440.0, 2880.0, "", ""}},
  };
  for (const UnitsCase& c : cases) {
    SCOPED_TRACE(c.options);
    std::string input = torva_test::fixture_text("input/echo-soil-2d.inp");
    const std::size_t at = input.find(options);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, options.size(), c.options);
    const EchoRun r = run_echo(input);
    const std::size_t k = layer_row(r.echo, 2, c.k_row);
    ASSERT_LT(k, r.echo.size());
    if (!std::isnan(c.k.top)) expect_cells(r.echo[k], c.k);
    const std::size_t coh = layer_row(r.echo, 2, c.cohesion_row);
    ASSERT_LT(coh, r.echo.size());
    expect_cells(r.echo[coh], c.cohesion);
  }
}

// ---------------------------------------------------------------------------
// TABLES H and I and their listing on the plot output file.

// The rows of a curve block: the lines after "CURVE  c ... NUM OF POINTS n"
// and its column heading.
std::vector<std::vector<double>> curve_rows(const std::vector<std::string>& lines, std::size_t block) {
  std::vector<std::vector<double>> rows;
  const std::vector<double> head = numbers_in(lines[block]);
  const int n = static_cast<int>(head.at(1));
  for (int i = 0; i < n; ++i) rows.push_back(numbers_in(lines.at(block + 3 + i)));
  return rows;
}

TEST(EchoSoilTables, TableHListsTheUserCurveAsGiven) {
  const std::vector<std::string>& e = run_2d().echo;
  const std::size_t user = find_line(e, "     USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES");
  ASSERT_LT(user, e.size());
  EXPECT_EQ(e[user + 2], "       NUM OF CURVES  1");
  const std::size_t block = find_line(e, "        CURVE  1          NUM OF POINTS  3", user);
  ASSERT_LT(block, e.size());
  EXPECT_EQ(e[block + 2], "       DISPLACEMENT, IN       AXIAL LOAD,LBS");
  // The input points (load, displacement): (-1000, -0.5), (0, 0), (5000, 1).
  const std::vector<std::vector<double>> want = {{-0.5, -1000.0}, {0.0, 0.0}, {1.0, 5000.0}};
  EXPECT_EQ(curve_rows(e, block), want);
}

// The generated curves: 19 points, the origin in the middle, each branch
// growing away from it; the plot file lists the same points, load first.
void expect_generated_curves(const EchoRun& run, const std::string& echo_title, const std::string& plot_title) {
  SCOPED_TRACE(echo_title);
  const std::vector<std::string>& e = run.echo;
  const std::size_t title = find_line(e, echo_title);
  ASSERT_LT(title, e.size());
  EXPECT_EQ(e[title + 2], "       NUM OF CURVES  1");
  const std::size_t block = find_line(e, "        CURVE  1          NUM OF POINTS 19", title);
  ASSERT_LT(block, e.size());
  const std::vector<std::vector<double>> rows = curve_rows(e, block);
  ASSERT_EQ(rows.size(), 19u);
  EXPECT_EQ(rows[9], (std::vector<double>{0.0, 0.0}));
  for (int i = 1; i < 19; ++i) {
    EXPECT_GT(rows[i][0], rows[i - 1][0]) << i;
    if (i <= 9) {
      EXPECT_LT(rows[i - 1][1], 0.0) << i;
    } else {
      EXPECT_GT(rows[i][1], 0.0) << i;
    }
  }

  const std::vector<std::string>& p = run.plot;
  const std::size_t listing = find_line(p, plot_title);
  ASSERT_LT(listing + 21, p.size());
  EXPECT_EQ(p[listing + 1], "         1");
  EXPECT_EQ(p[listing + 2], "         1    1   19 ");
  for (int i = 0; i < 19; ++i) {
    const std::vector<double> row = numbers_in(p[listing + 3 + i]);
    ASSERT_EQ(row.size(), 3u) << p[listing + 3 + i];
    EXPECT_EQ(row[0], i + 1);
    // Load then displacement, to eight digits where the echo shows five.
    EXPECT_NEAR(row[1], rows[i][1], 1.0e-4 * std::max(1.0e-12, std::fabs(rows[i][1])) + 1e-12) << i;
    EXPECT_NEAR(row[2], rows[i][0], 1.0e-4 * std::fabs(rows[i][0]) + 1e-12) << i;
  }
}

TEST(EchoSoilTables, GeneratedCurvesAndTheirPlotListing) {
  expect_generated_curves(run_2d(), "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY",
                          "     * AXIAL LOAD-DISPLACEMENT CURVES *");
  EXPECT_EQ(find_line(run_2d().echo, "* TABLE I *"), run_2d().echo.size());  // 2-D: no TABLE I
  expect_generated_curves(run_3d(), "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY",
                          "     * AXIAL LOAD-DISPLACEMENT CURVES *");
  expect_generated_curves(run_3d(), "     TORQUE-ROTATION CURVES GENERATED INTERNALLY",
                          "     * TORQUE-ROTATION CURVES *");
  EXPECT_LT(find_line(run_3d().echo, "         ROT. ANGLE,Rad.     TORS.MOMEN, KN- M"), run_3d().echo.size());
}

// ---------------------------------------------------------------------------
// TABLE K.

// The p-factors of the rows of a block; `last_title` is the line above the
// blank line, the column heading and the empty line that precede the rows.
std::vector<double> factor_column(const std::vector<std::string>& e, std::size_t last_title, int groups) {
  std::vector<double> p;
  for (int g = 1; g <= groups; ++g) {
    const std::vector<double> row = numbers_in(e.at(last_title + 3 + g));
    EXPECT_EQ(row.size(), 3u);
    EXPECT_EQ(row.at(0), g);
    EXPECT_EQ(row.at(2), 1.0);  // y-factor
    p.push_back(row.at(1));
  }
  return p;
}

void expect_factors(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 6.0e-5) << i;
}

TEST(EchoSoilTables, TableKFactorsOfClosePiles) {
  // 2-D: two single 14-in piles 4 ft apart in line along the load (positive):
  // s/D = 48/14 = 3.4286; the trailing pile 0.48 (s/D)^0.38 = 0.7666, the
  // leading one 0.7 (s/D)^0.26 = 0.9643.
  const std::vector<std::string>& e2 = run_2d().echo;
  EXPECT_LT(find_line(e2, "       PILE DIAMETER =     14.000  IN"), e2.size());
  const std::size_t k2 = find_line(e2, "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS");
  ASSERT_LT(k2, e2.size());
  expect_factors(factor_column(e2, k2, 2), {0.7666, 0.9643});

  // 3-D, option 3, movement (+Y, -Z): four 1.2-m shafts on a 3.6-m square,
  // s/D = 3. Each pile has a neighbour beside it, 0.64 x 3^0.34 = 0.9298, one
  // in line, trailing 0.48 x 3^0.38 = 0.7287 or leading 0.7 x 3^0.26 = 0.9314,
  // and one on the diagonal (rho = 4.243, 45 degrees): trailing
  // sqrt(sin^2 + (0.48 rho^0.38 cos)^2) = 0.9195, leading 1. Products: trailing
  // 0.6230, leading 0.8661.
  const std::vector<std::string>& e3 = run_3d().echo;
  EXPECT_LT(find_line(e3, "       PILE DIAMETER =      1.200   M"), e3.size());
  const std::size_t y = find_line(e3, "PILE GROUPS ALONG Y-DIRECTION");
  const std::size_t z = find_line(e3, "PILE GROUPS ALONG Z-DIRECTION");
  ASSERT_LT(z, e3.size());
  EXPECT_EQ(e3[y + 1], "       ESTIMATED BASED ON DEFINED MOVEMENT IN THE Y-DIRECTION OF (+)");
  EXPECT_EQ(e3[z + 1], "       ESTIMATED BASED ON DEFINED MOVEMENT IN THE Z-DIRECTION OF (-)");
  // Groups at (Y, Z) = (-1.8, -1.8), (1.8, -1.8), (-1.8, 1.8), (1.8, 1.8).
  expect_factors(factor_column(e3, y + 1, 4), {0.6230, 0.8661, 0.6230, 0.8661});
  expect_factors(factor_column(e3, z + 1, 4), {0.8661, 0.8661, 0.6230, 0.6230});
}

TEST(EchoSoilTables, TableKSaysWhenTheFactorsAreComputedDuringTheSolution) {
  // Option 2 (the factors follow the cap movement): the rows show the
  // multipliers of the input, which the table must not pass off as factors.
  std::string input = torva_test::fixture_text("input/echo-soil-2d.inp");
  const std::size_t options = input.find("GENERAL OPTIONS\n");
  ASSERT_NE(options, std::string::npos);
  const std::size_t record = options + 16;
  std::string line = input.substr(record, input.find('\n', record) - record);
  std::istringstream words(line);
  std::vector<std::string> w;
  for (std::string x; words >> x;) w.push_back(x);
  ASSERT_GE(w.size(), 8u);
  ASSERT_NE(w[7], "0") << "the fixture asks for closely spaced piles";
  w[7] = "2";
  std::string edited;
  for (const std::string& x : w) edited += (edited.empty() ? "" : " ") + x;
  input.replace(record, line.size(), edited);
  const EchoRun r = run_echo(input);
  const std::size_t k = find_line(r.echo, "* TABLE K *");
  ASSERT_LT(k, r.echo.size());
  EXPECT_EQ(r.echo.at(k + 2),
            "       THE FACTORS FOLLOW THE MOVEMENT OF THE CAP AND ARE COMPUTED DURING THE SOLUTION:");
  // Options that the echo computes keep their table as it was.
  EXPECT_EQ(find_line(run_2d().echo, "COMPUTED DURING THE SOLUTION"), run_2d().echo.size());
}

// ---------------------------------------------------------------------------
// The smaller tables, and fields that would overflow.

TEST(EchoSoilTables, RequestsJ1J2AndAWideNumberInTableG) {
  const std::vector<std::string>& e = run_2d().echo;
  const std::size_t req = find_line(e, "      NUMBER OF CURVES TO PRINT :     1");
  ASSERT_LT(req + 3, e.size());
  EXPECT_EQ(e[req + 2], "       CURVE NUMBER     PILE GROUP         DEPTH (FT)   ");
  EXPECT_EQ(numbers_in(e[req + 3]), (std::vector<double>{1.0, 1.0, 12.5}));

  const std::size_t j1 = find_line(e, "          SET  1          NUM OF POINTS  2");
  ASSERT_LT(j1 + 4, e.size());
  EXPECT_EQ(e[j1 + 2], "                 DEPTH,FT          P-FACTOR             Y-FACTOR   ");
  EXPECT_EQ(numbers_in(e[j1 + 3]), (std::vector<double>{6.0, 0.5, 1.0}));
  EXPECT_EQ(numbers_in(e[j1 + 4]), (std::vector<double>{30.0, 1.0, 1.0}));

  const std::size_t j2 = find_line(e, "            POINT         DEPTH             MOVE Y-DIR");
  ASSERT_LT(j2 + 3, e.size());
  EXPECT_EQ(e[j2 + 1], "                            FT                  IN");
  EXPECT_EQ(numbers_in(e[j2 + 2]), (std::vector<double>{1.0, 6.0, 0.5}));

  // A depth of -0.00125 ft needs 12 columns in the 10 of its field: printed
  // in full in a wider field.
  EXPECT_LT(find_line(e, "        CURVE       1      DISTANCE FROM ORIGIN (X-COORD.)   -1.25000E-03 FT"), e.size());
}

}  // namespace

namespace {

// The layer of TABLE F that examples/README.md shows is what a run of the 2-D
// example writes to its echo.
TEST(EchoSoilTables, ExampleReadmeShowsTheSoilTableOfARun) {
  const EchoRun r = run_echo(torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/two-pile-bent.inp"));
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> readme =
      split_lines(torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/README.md"));
  // The indented block of the README from its "LAYER  1" line.
  std::size_t at = 0;
  while (at < readme.size() && readme[at] != "             LAYER  1") ++at;
  ASSERT_LT(at, readme.size());
  std::vector<std::string> shown;
  for (std::size_t i = at; i < readme.size() && readme[i].rfind("    ", 0) == 0; ++i)
    shown.push_back(readme[i].substr(4));
  ASSERT_GE(shown.size(), 8u);
  // The same lines in the echo, trailing blanks aside.
  std::vector<std::string> echo = r.echo;
  for (std::string& l : echo) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
  }
  const std::size_t from = find_line(echo, shown[0]);
  ASSERT_LT(from + shown.size(), echo.size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(echo[from + i], shown[i]) << i;
}

}  // namespace
