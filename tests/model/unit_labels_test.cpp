// The unit labels of every units system and the along-pile column headings
// built from them, in the 2-D and the 3-D form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/labels.h"
#include "model/unit_labels.h"

namespace torva {
namespace {

// The tests set the global records UNIT_LABELS and RESULT_COLUMN_HEADINGS and compare their texts,
// blanks included, with tables written out by hand. SET_UNIT_LABELS picks the pieces from a units
// code and a kips option. SET_COLUMN_HEADINGS takes only the analysis type, so the units reach the
// headings through the labels and the labels must be set first. Both records outlive a test, so
// the fixture clears them afterwards, and the two main tests first load another system or form so
// that leftover text shows up as a failure.
class UnitLabelsTest : public ::testing::Test {
 protected:
  // Runs after a failed expectation too, so the next test starts from blank records either way.
  void TearDown() override {
    UNIT_LABELS.clear();
    RESULT_COLUMN_HEADINGS.clear();
  }
};

// The pieces that depend on the units system.
struct SystemPieces {
  const char* length_long;
  const char* force_long;
  const char* length_short;
  const char* force_short;
  const char* stress;
  // The OUT_ pieces can differ from the plain ones: English has IN for LENGTH_LONG but FT here.
  const char* out_length_long;
  // A unit of its own: MM in SI, where both length pieces are M, and IN in English, where the
  // printed length is FT.
  const char* dimension_long;
  const char* out_length_short;
  const char* dimension_short;
  // This piece and the short one below are the only two that the kips option changes, as kEnglish
  // and kEnglishKips show.
  const char* out_force_long;
  const char* out_force_short;
};

struct UnitsCase {
  const char* what;
  // The sign selects the system: positive English (1 and 7 give the same labels), negative SI, 0
  // generic.
  int code;
  // Takes effect only as exactly 1 together with an English code; 2 leaves LBS in place, and SI
  // and generic ignore it.
  int kips;
  SystemPieces pieces;
};

const SystemPieces kEnglish = {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", " LBS", "LBS"};
const SystemPieces kEnglishKips = {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", "KIPS", "KIP"};
const SystemPieces kSi = {"  M", "  KN", " M", " KN", " KPA ", "  M", " MM", " M", "MM", "  KN", " KN"};
// Generic: the stress and printed-force pieces are our own texts.
const SystemPieces kGeneric = {"  L", "   F", " L", "F/L", "F/L^2", "  L", "  L", "  ", "  ", "   F", "  F"};

const UnitsCase kUnitsCases[] = {
    {"English", 1, 0, kEnglish},
    {"English, a larger code", 7, 0, kEnglish},
    {"English with kips", 1, 1, kEnglishKips},
    {"English, kips option 2", 1, 2, kEnglish},
    {"SI", -1, 0, kSi},
    {"SI with the kips option", -1, 1, kSi},
    {"generic", 0, 0, kGeneric},
    {"generic with the kips option", 0, 1, kGeneric},
};

TEST_F(UnitLabelsTest, EveryPieceOfEveryUnitsSystem) {
  for (const UnitsCase& c : kUnitsCases) {
    // Start from another system's labels: nothing of it may survive.
    SET_UNIT_LABELS(c.code < 0 ? 1 : -1, 1);
    // The call under test has to replace every piece of the other system. The SI cases, for
    // example, start from English with kips, so a forgotten force piece would still read KIPS.
    SET_UNIT_LABELS(c.code, c.kips);
    const UnitLabels& u = UNIT_LABELS;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(u.LENGTH_LONG, c.pieces.length_long);
    EXPECT_EQ(u.FORCE_LONG, c.pieces.force_long);
    EXPECT_EQ(u.LENGTH_SHORT, c.pieces.length_short);
    EXPECT_EQ(u.FORCE_SHORT, c.pieces.force_short);
    EXPECT_EQ(u.STRESS, c.pieces.stress);
    EXPECT_EQ(u.OUT_LENGTH_LONG, c.pieces.out_length_long);
    EXPECT_EQ(u.DIMENSION_LONG, c.pieces.dimension_long);
    EXPECT_EQ(u.OUT_LENGTH_SHORT, c.pieces.out_length_short);
    EXPECT_EQ(u.DIMENSION_SHORT, c.pieces.dimension_short);
    EXPECT_EQ(u.OUT_FORCE_LONG, c.pieces.out_force_long);
    EXPECT_EQ(u.OUT_FORCE_SHORT, c.pieces.out_force_short);
    // The same in every system.
    EXPECT_EQ(u.PER_SIGN, "/");
    EXPECT_EQ(u.TIMES_SIGN, "-");
    EXPECT_EQ(u.POWER_SIGN, "**");
    EXPECT_EQ(u.DIGIT_TWO, "2");
    // Padded with two blanks to three characters, unlike the other digits; the length test counts
    // on it.
    EXPECT_EQ(u.DIGIT_THREE, "3  ");
    EXPECT_EQ(u.DIGIT_FOUR, "4");
    EXPECT_EQ(u.RADIANS, "RAD");
    EXPECT_EQ(u.DEGREES, "DEG");
    EXPECT_EQ(u.CARET, "^");
    EXPECT_EQ(u.FREE_MARK, " ");
    EXPECT_EQ(u.PRESCRIBED_MARK, "*");
  }
}

// The length of every piece, as the reports' fields expect it; a cleared
// record holds blanks of those lengths.
TEST_F(UnitLabelsTest, PiecesKeepTheirLengths) {
  // Lists the sizes in a fixed order that must stay in step with the expected list below; a new
  // piece needs an entry at the same position in both.
  auto lengths = [](const UnitLabels& u) {
    return std::vector<std::size_t>{
        u.LENGTH_LONG.size(),    u.FORCE_LONG.size(),      u.LENGTH_SHORT.size(),     u.FORCE_SHORT.size(),
        u.PER_SIGN.size(),       u.TIMES_SIGN.size(),      u.POWER_SIGN.size(),       u.DIGIT_TWO.size(),
        u.DIGIT_THREE.size(),    u.DIGIT_FOUR.size(),      u.RADIANS.size(),          u.DEGREES.size(),
        u.CARET.size(),          u.STRESS.size(),          u.FREE_MARK.size(),        u.PRESCRIBED_MARK.size(),
        u.OUT_LENGTH_LONG.size(), u.DIMENSION_LONG.size(), u.OUT_LENGTH_SHORT.size(), u.DIMENSION_SHORT.size(),
        u.OUT_FORCE_LONG.size(), u.OUT_FORCE_SHORT.size()};
  };
  // By position: the first 3 is LENGTH_LONG, the 5 in fourteenth place is STRESS (" PSI "), the
  // last 3 is OUT_FORCE_SHORT.
  const std::vector<std::size_t> expected = {3, 4, 2, 3, 1, 1, 2, 1, 3, 1, 3, 3, 1, 5, 1, 1, 3, 3, 2, 2, 4, 3};
  for (const UnitsCase& c : kUnitsCases) {
    SET_UNIT_LABELS(c.code, c.kips);
    EXPECT_EQ(lengths(UNIT_LABELS), expected) << c.what;
  }
  UNIT_LABELS.clear();
  EXPECT_EQ(lengths(UNIT_LABELS), expected);
  EXPECT_EQ(UNIT_LABELS.OUT_FORCE_LONG, "    ");
}

// Lines 1 and 2 of the 25 columns in each form.
const char* const kLine1_3D[25] = {
    "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ",
    "  DISPL.  ", "  MOMENT  ", "  MOMENT  ", "  MOMENT  ", "   SHEAR  ", "   SHEAR  ", "   SHEAR  ",
    "SOIL REACT", "SOIL REACT", "SOIL REACT", " AXIAL F. ", "   TOTAL  ", "FLEX. RIG.", "FLEX. RIG.",
    "DIST. LOAD", "DIST. LOAD", " DEM./CAP.", " DEM./CAP."};
const char* const kLine2_3D[25] = {
    "   x-DIR  ", "   y-DIR  ", "   z-DIR  ", "  y-z-DIR ", "   X-DIR  ", "   Y-DIR  ", "   Z-DIR  ",
    "  Y-Z-DIR ", "   z-DIR  ", "   y-DIR  ", "  y-z-DIR ", "   y-DIR  ", "   z-DIR  ", "  y-z-DIR ",
    "   y-DIR  ", "   z-DIR  ", "  y-z-DIR ", "   x-DIR  ", "  STRESS  ", "   z-DIR  ", "   y-DIR  ",
    "   y-DIR  ", "   z-DIR  ", "  MOMENT  ", "   SHEAR  "};
const std::string kBlank10(10, ' ');
// Columns without a 2-D form hold ten blanks, not an empty string, because the comparison covers
// the full width.
const char* const kLine1_2D[25] = {
    "  DISPL.  ", "  DISPL.  ", "          ", "          ", "  DISPL.  ", "  DISPL.  ", "          ",
    "          ", "  BENDING ", "          ", "          ", "   SHEAR  ", "          ", "          ",
    "   SOIL   ", "          ", "          ", "   AXIAL  ", "   TOTAL  ", " FLEXURAL ", "          ",
    "DISTRIBUT.", "          ", " DEM./CAP.", " DEM./CAP."};
const char* const kLine2_2D[25] = {
    "   x-DIR  ", "   y-DIR  ", "          ", "          ", "   X-DIR  ", "   Y-DIR  ", "          ",
    "          ", "  MOMENT  ", "          ", "          ", "   FORCE  ", "          ", "          ",
    " REACTION ", "          ", "          ", "   FORCE  ", "  STRESS  ", " RIGIDITY ", "          ",
    "   LOAD   ", "          ", "  MOMENT  ", "   SHEAR  "};
const bool kIn2D[25] = {true,  true, false, false, true,  true, false, false, true, false, false, true, false,
                        false, true, false, false, true,  true, true,  false, true, false, true,  true};

// The unit line texts of one units system, by column group.
struct UnitTexts {
  const char* length;     // columns 1 to 8
  const char* moment;     // 9 to 11
  const char* force;      // 12 to 14, 18
  const char* per_length; // 15 to 17, 22, 23
  const char* stress;     // 19
  const char* rigidity;   // 20, 21
  const char* depth;      // the depth column, 10 characters
  // Six characters wide; like the wide depth text it takes the printed length, so English shows FT
  // while the displacement columns show IN.
  const char* depth_narrow;
};

std::vector<std::string> unit_line(const UnitTexts& t) {
  // Pads on the right to the column width: "    IN" becomes "    IN    ". A text longer than ten
  // characters would be cut without notice.
  auto p = [](const char* s) {
    std::string x(s);
    x.resize(10, ' ');
    return x;
  };
  std::vector<std::string> line(25);
  // k is the column number counted from 1, as in HEADING, hence k - 1 for the vector.
  for (int k = 1; k <= 8; ++k) line[k - 1] = p(t.length);
  for (int k = 9; k <= 11; ++k) line[k - 1] = p(t.moment);
  for (int k : {12, 13, 14, 18}) line[k - 1] = p(t.force);
  for (int k : {15, 16, 17, 22, 23}) line[k - 1] = p(t.per_length);
  line[18] = p(t.stress);
  line[19] = line[20] = p(t.rigidity);
  // Columns 24 and 25 (DEM./CAP.) carry no unit. Without this line they would stay empty strings
  // and not match the ten blanks expected.
  line[23] = line[24] = kBlank10;
  return line;
}

TEST_F(UnitLabelsTest, ColumnHeadingsOfEachUnitsSystemAndForm) {
  struct Case {
    const char* what;
    int code, kips;
    UnitTexts units;
  };
  // The texts agree with the printed short force joined to the short length: KIP and IN give
  // KIP-IN for the moment and KIP/IN**2 for the stress. The stress column therefore does not show
  // the STRESS piece, which is PSI in English.
  const Case cases[] = {
      {"English", 1, 0,
       {"    IN", "  LBS-IN", "    LBS", "  LBS/IN", " LBS/IN**2", " LBS-IN**2", "    FT    ", " x(FT)"}},
      {"English with kips", 1, 1,
       {"    IN", "  KIP-IN", "    KIP", "  KIP/IN", " KIP/IN**2", " KIP-IN**2", "    FT    ", " x(FT)"}},
      {"SI with the kips option", -1, 1,
       {"     M", "   KN- M", "     KN", "   KN/ M", "  KN/ M**2", "  KN- M**2", "     M    ", " x( M)"}},
      {"generic", 0, 0,
       {"     L", "    F- L", "      F", "    F/ L", "   F/ L**2", "   F- L**2", "          ", " x(  )"}},
  };
  for (const Case& c : cases) {
    // Only type 3 gives the 3-D form; 2 and 1 must both give the same 2-D headings.
    for (int analysis_type : {3, 2, 1}) {
      SCOPED_TRACE(std::string(c.what) + ", analysis type " + std::to_string(analysis_type));
      // Headings of the other form first: a 2-D table must not keep 3-D texts.
      SET_UNIT_LABELS(c.code, c.kips);
      SET_COLUMN_HEADINGS(analysis_type == 3 ? 2 : 3);
      SET_COLUMN_HEADINGS(analysis_type);
      const ResultColumnHeadings& h = RESULT_COLUMN_HEADINGS;
      const bool three_d = analysis_type == 3;
      const std::vector<std::string> units = unit_line(c.units);
      for (int k = 1; k <= 25; ++k) {
        // In 2-D the unit line must be blank under a dropped column as well, or a unit would stand
        // there without a heading.
        const bool filled = three_d || kIn2D[k - 1];
        EXPECT_EQ(h.HEADING(1, k), three_d ? kLine1_3D[k - 1] : kLine1_2D[k - 1]) << "column " << k;
        EXPECT_EQ(h.HEADING(2, k), three_d ? kLine2_3D[k - 1] : kLine2_2D[k - 1]) << "column " << k;
        EXPECT_EQ(h.HEADING(3, k), filled ? units[k - 1] : kBlank10) << "column " << k;
      }
      EXPECT_EQ(h.DEPTH_COLUMN(1), "     x    ");
      EXPECT_EQ(h.DEPTH_COLUMN(2), kBlank10);
      EXPECT_EQ(h.DEPTH_COLUMN(3), c.units.depth);
      // The depth columns have a fourth line, a rule of asterisks as wide as the column; HEADING
      // is checked for three lines only.
      EXPECT_EQ(h.DEPTH_COLUMN(4), "**********");
      EXPECT_EQ(h.DEPTH_COLUMN_NARROW(1), " PILE ");
      EXPECT_EQ(h.DEPTH_COLUMN_NARROW(2), "      ");
      EXPECT_EQ(h.DEPTH_COLUMN_NARROW(3), c.units.depth_narrow);
      EXPECT_EQ(h.DEPTH_COLUMN_NARROW(4), "******");
    }
  }
}

TEST_F(UnitLabelsTest, ClearedHeadingsAreBlank) {
  SET_UNIT_LABELS(1, 0);
  // The 3-D form puts text in all 25 columns, so the clear below has something to remove in each.
  SET_COLUMN_HEADINGS(3);
  RESULT_COLUMN_HEADINGS.clear();
  for (int line = 1; line <= 3; ++line)
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(RESULT_COLUMN_HEADINGS.HEADING(line, k), kBlank10);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(RESULT_COLUMN_HEADINGS.DEPTH_COLUMN(i), kBlank10);
    EXPECT_EQ(RESULT_COLUMN_HEADINGS.DEPTH_COLUMN_NARROW(i), "      ");
  }
}

}  // namespace
}  // namespace torva
