#include "model/unit_labels.h"

#include <string>
#include <string_view>

namespace torva {

namespace {

// The pieces that depend on the units system, in the order of UnitLabels.
struct UnitsSystemLabels {
  const char* length_long;
  const char* force_long;
  const char* length_short;
  const char* force_short;
  const char* stress;
  const char* out_length_long;
  const char* dimension_long;
  const char* out_length_short;
  const char* dimension_short;
  const char* out_force_long;
  const char* out_force_short;
};

// clang-format off: one units system a line, its labels in column order.
constexpr UnitsSystemLabels kEnglish = {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", " LBS", "LBS"};
constexpr UnitsSystemLabels kEnglishKips = {" IN", " LBS", "IN", "LBS",  " PSI ", " FT",
                                            " IN", "FT",   "IN", "KIPS", "KIP"};
constexpr UnitsSystemLabels kSi = {"  M", "  KN", " M", " KN", " KPA ", "  M", " MM", " M", "MM", "  KN", " KN"};
// Generic units: F a force, L a length. The short internal force is the first
// three characters of "F/L^2"; the stress reads "F/L^2" and the printed forces
// "F", so that no piece of a generic run is left without a text.
constexpr UnitsSystemLabels kGeneric = {"  L", "   F", " L", "F/L", "F/L^2", "  L", "  L", "  ", "  ", "   F", "  F"};
// clang-format on

// A heading text: `text` left-aligned and blank-padded (or cut) to `width`.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

// What the unit line of a result column spells.
enum class ColumnUnit { None, Length, Moment, Force, ForcePerLength, Stress, Rigidity };

struct ColumnHeading {
  const char* line1;  // nullptr: the column stays blank in this form
  const char* line2;
  ColumnUnit unit;
};

// clang-format off: a heading a line, numbered by column.
constexpr ColumnHeading kColumns3D[RESULT_COLUMN_COUNT] = {
    {"  DISPL.  ", "   x-DIR  ", ColumnUnit::Length},          // 1
    {"  DISPL.  ", "   y-DIR  ", ColumnUnit::Length},          // 2
    {"  DISPL.  ", "   z-DIR  ", ColumnUnit::Length},          // 3
    {"  DISPL.  ", "  y-z-DIR ", ColumnUnit::Length},          // 4
    {"  DISPL.  ", "   X-DIR  ", ColumnUnit::Length},          // 5
    {"  DISPL.  ", "   Y-DIR  ", ColumnUnit::Length},          // 6
    {"  DISPL.  ", "   Z-DIR  ", ColumnUnit::Length},          // 7
    {"  DISPL.  ", "  Y-Z-DIR ", ColumnUnit::Length},          // 8
    {"  MOMENT  ", "   z-DIR  ", ColumnUnit::Moment},          // 9
    {"  MOMENT  ", "   y-DIR  ", ColumnUnit::Moment},          // 10
    {"  MOMENT  ", "  y-z-DIR ", ColumnUnit::Moment},          // 11
    {"   SHEAR  ", "   y-DIR  ", ColumnUnit::Force},           // 12
    {"   SHEAR  ", "   z-DIR  ", ColumnUnit::Force},           // 13
    {"   SHEAR  ", "  y-z-DIR ", ColumnUnit::Force},           // 14
    {"SOIL REACT", "   y-DIR  ", ColumnUnit::ForcePerLength},  // 15
    {"SOIL REACT", "   z-DIR  ", ColumnUnit::ForcePerLength},  // 16
    {"SOIL REACT", "  y-z-DIR ", ColumnUnit::ForcePerLength},  // 17
    {" AXIAL F. ", "   x-DIR  ", ColumnUnit::Force},           // 18
    {"   TOTAL  ", "  STRESS  ", ColumnUnit::Stress},          // 19
    {"FLEX. RIG.", "   z-DIR  ", ColumnUnit::Rigidity},        // 20
    {"FLEX. RIG.", "   y-DIR  ", ColumnUnit::Rigidity},        // 21
    {"DIST. LOAD", "   y-DIR  ", ColumnUnit::ForcePerLength},  // 22
    {"DIST. LOAD", "   z-DIR  ", ColumnUnit::ForcePerLength},  // 23
    {" DEM./CAP.", "  MOMENT  ", ColumnUnit::None},            // 24
    {" DEM./CAP.", "   SHEAR  ", ColumnUnit::None},            // 25
};

// The 2-D form leaves the columns of the second bending plane blank.
constexpr ColumnHeading kBlank = {nullptr, nullptr, ColumnUnit::None};
constexpr ColumnHeading kColumns2D[RESULT_COLUMN_COUNT] = {
    {"  DISPL.  ", "   x-DIR  ", ColumnUnit::Length},          // 1
    {"  DISPL.  ", "   y-DIR  ", ColumnUnit::Length},          // 2
    kBlank,                                                    // 3
    kBlank,                                                    // 4
    {"  DISPL.  ", "   X-DIR  ", ColumnUnit::Length},          // 5
    {"  DISPL.  ", "   Y-DIR  ", ColumnUnit::Length},          // 6
    kBlank,                                                    // 7
    kBlank,                                                    // 8
    {"  BENDING ", "  MOMENT  ", ColumnUnit::Moment},          // 9
    kBlank,                                                    // 10
    kBlank,                                                    // 11
    {"   SHEAR  ", "   FORCE  ", ColumnUnit::Force},           // 12
    kBlank,                                                    // 13
    kBlank,                                                    // 14
    {"   SOIL   ", " REACTION ", ColumnUnit::ForcePerLength},  // 15
    kBlank,                                                    // 16
    kBlank,                                                    // 17
    {"   AXIAL  ", "   FORCE  ", ColumnUnit::Force},           // 18
    {"   TOTAL  ", "  STRESS  ", ColumnUnit::Stress},          // 19
    {" FLEXURAL ", " RIGIDITY ", ColumnUnit::Rigidity},        // 20
    kBlank,                                                    // 21
    {"DISTRIBUT.", "   LOAD   ", ColumnUnit::ForcePerLength},  // 22
    kBlank,                                                    // 23
    {" DEM./CAP.", "  MOMENT  ", ColumnUnit::None},            // 24
    {" DEM./CAP.", "   SHEAR  ", ColumnUnit::None},            // 25
};
// clang-format on

// The unit line of a column, spelled from the printed force and the internal length.
std::string unit_line(ColumnUnit unit) {
  const UnitLabels& u = UNIT_LABELS;
  const std::string& f = u.OUT_FORCE_SHORT;
  const std::string& l = u.LENGTH_SHORT;
  switch (unit) {
    case ColumnUnit::Length: return "    " + l;
    case ColumnUnit::Moment: return "  " + f + u.TIMES_SIGN + l;
    case ColumnUnit::Force: return "    " + f;
    case ColumnUnit::ForcePerLength: return "  " + f + u.PER_SIGN + l;
    case ColumnUnit::Stress: return " " + f + u.PER_SIGN + l + u.POWER_SIGN + u.DIGIT_TWO;
    case ColumnUnit::Rigidity: return " " + f + u.TIMES_SIGN + l + u.POWER_SIGN + u.DIGIT_TWO;
    case ColumnUnit::None: break;
  }
  return {};
}

}  // namespace

void SET_UNIT_LABELS(int code, int force_unit_switch) {
  UnitLabels& u = UNIT_LABELS;
  // Whole strings moved in: GCC 12 warns falsely (-Wrestrict) on a literal copied into a string at -O2.
  using namespace std::string_literals;
  u.PER_SIGN = "/"s;
  u.TIMES_SIGN = "-"s;
  u.POWER_SIGN = "**"s;
  u.DIGIT_TWO = "2"s;
  u.DIGIT_THREE = "3  "s;
  u.DIGIT_FOUR = "4"s;
  u.RADIANS = "RAD"s;
  u.DEGREES = "DEG"s;
  u.CARET = "^"s;
  u.FREE_MARK = " "s;
  u.PRESCRIBED_MARK = "*"s;

  const UnitsSystemLabels& s = code < 0   ? kSi
                               : code > 0 ? (force_unit_switch == 1 ? kEnglishKips : kEnglish)
                                          : kGeneric;
  u.LENGTH_LONG = s.length_long;
  u.FORCE_LONG = s.force_long;
  u.LENGTH_SHORT = s.length_short;
  u.FORCE_SHORT = s.force_short;
  u.STRESS = s.stress;
  u.OUT_LENGTH_LONG = s.out_length_long;
  u.DIMENSION_LONG = s.dimension_long;
  u.OUT_LENGTH_SHORT = s.out_length_short;
  u.DIMENSION_SHORT = s.dimension_short;
  u.OUT_FORCE_LONG = s.out_force_long;
  u.OUT_FORCE_SHORT = s.out_force_short;
}

void SET_COLUMN_HEADINGS(int analysis_type) {
  ResultColumnHeadings& h = RESULT_COLUMN_HEADINGS;
  const UnitLabels& u = UNIT_LABELS;
  using H = ResultColumnHeadings;
  h.clear();

  h.DEPTH_COLUMN(H::LINE_1) = "     x    ";
  h.DEPTH_COLUMN(H::LINE_2) = padded("", HEADING_TEXT_CHARS);
  h.DEPTH_COLUMN(H::UNIT_LINE) = "    " + u.OUT_LENGTH_SHORT + "    ";
  h.DEPTH_COLUMN(H::RULE) = "**********";
  h.DEPTH_COLUMN_NARROW(H::LINE_1) = " PILE ";
  h.DEPTH_COLUMN_NARROW(H::LINE_2) = padded("", NARROW_HEADING_TEXT_CHARS);
  // The narrow form heads the tables of extremes along the piles, whose
  // location rows are printed depths: the unit is the printed depth unit.
  h.DEPTH_COLUMN_NARROW(H::UNIT_LINE) = " x(" + u.OUT_LENGTH_SHORT + ")";
  h.DEPTH_COLUMN_NARROW(H::RULE) = "******";

  const ColumnHeading* columns = analysis_type == 3 ? kColumns3D : kColumns2D;
  for (int k = 1; k <= RESULT_COLUMN_COUNT; ++k) {
    const ColumnHeading& c = columns[k - 1];
    if (c.line1 == nullptr) continue;
    h.HEADING(H::LINE_1, k) = padded(c.line1, HEADING_TEXT_CHARS);
    h.HEADING(H::LINE_2, k) = padded(c.line2, HEADING_TEXT_CHARS);
    h.HEADING(H::UNIT_LINE, k) = padded(unit_line(c.unit), HEADING_TEXT_CHARS);
  }
}

}  // namespace torva
