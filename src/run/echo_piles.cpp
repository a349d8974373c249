// The echo of the pile tables on the echo file: TABLE D (pile groups), TABLE E
// (property sets, sections, cross sections and their properties) and TABLE J
// (moment-curvature sets). Every routine prints from the tables its builder
// has just filled; the cross sections are printed as the input gives them,
// before the builder's default inertia.
//
// Every number goes through the line writers or a quoted edit descriptor. An
// integer wider than its field is printed in full in a field widened to hold
// it, never as asterisks, so that a generated curve number of 1000 or a count
// above 99 still reads right (the row then runs a few columns longer).
#include "run/echo_pile_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/fortran_format.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/pile_tables.h"
#include "model/units.h"

namespace torva {

namespace {

// ---- pieces of a row ------------------------------------------------------

void blanks(int n) { WRITE_BLANKS(ECHO_FILE, n); }
void text(std::string_view t) { WRITE_TEXT_RAW(ECHO_FILE, t); }
void end_line() { END_REPORT_LINE(ECHO_FILE); }
// A whole line of text (may hold '/' edit descriptors for empty lines).
void format_line(std::string_view fmt) { UNIT_TABLE.write(ECHO_FILE, fmt, {}); }
void text_line(std::string_view t) { UNIT_TABLE.write(ECHO_FILE, "(A)", {t}); }
void empty_line() { text_line(""); }

int digit_count(long long n) { return static_cast<int>(std::to_string(n).size()); }

// n in w characters (Iw), widened to hold every digit.
void put_int(int w, int n) { WRITE_INT_FIELD(ECHO_FILE, std::max(w, digit_count(n)), n); }

// x in w characters with about d significant digits (the real field writer).
void put_real(int w, int d, double x) { WRITE_REAL_FIELD(ECHO_FILE, w, d, x); }

// x as Fw.d, widened to hold every digit of a value too large for the field.
void put_fixed(int w, int d, double x) {
  if (std::isfinite(x)) {
    const int needed = std::snprintf(nullptr, 0, "%.*f", d, x);
    w = std::max(w, needed);
  }
  char fmt[32];
  std::snprintf(fmt, sizeof fmt, "(F%d.%d,\\)", w, d);
  UNIT_TABLE.write(ECHO_FILE, fmt, {x});
}

// x as Ew.d (never too wide for its field).
void put_exponent(int w, int d, double x) {
  char fmt[32];
  std::snprintf(fmt, sizeof fmt, "(E%d.%d,\\)", w, d);
  UNIT_TABLE.write(ECHO_FILE, fmt, {x});
}

// `t` right-justified in w characters; a longer text is kept whole.
std::string right(std::string_view t, std::size_t w) {
  return t.size() >= w ? std::string(t) : std::string(w - t.size(), ' ') + std::string(t);
}

// ---- unit texts -----------------------------------------------------------

const UnitLabels& labels() { return UNIT_LABELS; }
// The printed force times the internal length (moments, springs).
std::string force_length() { return labels().OUT_FORCE_SHORT + labels().TIMES_SIGN + labels().LENGTH_SHORT; }
// The printed force per internal length squared (moduli).
std::string force_per_area() {
  const UnitLabels& u = labels();
  return u.OUT_FORCE_SHORT + u.PER_SIGN + u.LENGTH_SHORT + u.POWER_SIGN + u.DIGIT_TWO;
}
// The printed force times the internal length squared (torsional rigidity).
std::string force_area() {
  const UnitLabels& u = labels();
  return u.OUT_FORCE_SHORT + u.TIMES_SIGN + u.LENGTH_SHORT + u.POWER_SIGN + u.DIGIT_TWO;
}
std::string dimension_squared() { return labels().DIMENSION_SHORT + labels().POWER_SIGN + labels().DIGIT_TWO; }
std::string dimension_fourth() { return labels().DIMENSION_SHORT + labels().POWER_SIGN + labels().DIGIT_FOUR; }

// ---- TABLE D --------------------------------------------------------------

// The text of a head connection code; a code outside 1 to 3 prints as its
// number, so that nothing the input gave is hidden.
std::string connection_text(int code) {
  switch (code) {
    case 1: return "PIN";
    case 2: return "FIX";
    case 3: return "RES";
    default: return right(std::to_string(code), 3);
  }
}

// A load-settlement or torque-rotation curve: a user curve (above 0) as its
// number and "U"; a curve to be generated (0) as the generated curve it takes
// and "G". A negative number already selects the generated curve whose number
// it negates, so it too is shown as that curve and "G", not as a user curve.
void put_curve(int curve, int generated) {
  put_int(5, curve > 0 ? curve : (curve == 0 ? generated : -curve));
  blanks(1);
  text(curve > 0 ? "U" : "G");
}

bool with_axial_factor() { return GENERAL_OPTIONS.AXIAL_FACTOR_SWITCH != 0; }

void put_axial_factor(int g) {
  if (!with_axial_factor()) return;
  blanks(6);
  put_fixed(10, 4, PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(g));
}

void table_d_groups_3d() {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  text_line(std::string("  GROUP  CONNECTY   CONNECTZ   PILE PROP ") + " P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET " +
            (with_axial_factor() ? " FACT.AX.LD" : ""));
  for (int g = 1; g <= t.NPILES; ++g) {
    blanks(3);
    put_int(5, g);
    blanks(7);
    text(connection_text(GROUP_HEAD_CONNECTION.CONNECTY(g)));
    blanks(8);
    text(connection_text(GROUP_HEAD_CONNECTION.CONNECTZ(g)));
    blanks(5);
    put_int(5, t.GROUP_PROP(g));
    blanks(6);
    put_int(5, t.GROUP_PY_SET(g));
    blanks(6);
    put_curve(t.GROUP_LS_CURVE(g), t.GROUP_LS_SOURCE(g));
    blanks(4);
    put_curve(t.GROUP_TR_CURVE(g), t.GROUP_TR_SOURCE(g));
    blanks(4);
    put_int(5, t.GROUP_RFL_SET(g));
    put_axial_factor(g);
    end_line();
  }
}

// The angles are printed in degrees, as the rows give them: the table holds
// them in radians once its builder is done.
void table_d_coordinates_3d() {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const PileArrangement3D& rows = PILE_ARRANGEMENT_3D;
  const UnitLabels& u = labels();
  empty_line();
  std::string h = "    GROUP";
  for (const char* c : {"CorX,", "CorY,", "CorZ,"}) h += right(c + u.OUT_LENGTH_SHORT, 11);
  for (const char* c : {" ALPHA,", "  BETA,", " THETA,"}) h += right(c + u.DEGREES, 11);
  h += right("GROUND," + u.OUT_LENGTH_SHORT, 11);
  for (const char* c : {"SPz,", "SPy,"}) h += right(c + force_length(), 11);
  text_line(h);
  for (int g = 1; g <= t.NPILES; ++g) {
    blanks(4);
    put_int(4, g);
    blanks(1);
    const double values[] = {CONVERT_LENGTH_OUT(t.GROUP_X(g)),
                             CONVERT_LENGTH_OUT(t.GROUP_Y(g)),
                             CONVERT_LENGTH_OUT(t.GROUP_Z(g)),
                             rows.ROW_ALPHA(g),
                             rows.ROW_BETA(g),
                             rows.ROW_THETA(g),
                             CONVERT_LENGTH_OUT(t.GROUP_GROUND(g)),
                             CONVERT_FORCE_OUT(t.GROUP_SPRING_Z(g)),
                             CONVERT_FORCE_OUT(t.GROUP_SPRING_Y(g))};
    for (double v : values) {
      blanks(1);
      put_real(10, 3, v);
    }
    end_line();
  }
}

void table_d_groups_2d() {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  text_line(std::string("     GROUP   CONNECT   NO OF PILE   PILE PROP ") + "   P-Y CURVE    L-S CURVE    R-F-L SET" +
            (with_axial_factor() ? "   FACT. AXIAL LOAD" : ""));
  for (int g = 1; g <= t.NPILES; ++g) {
    blanks(5);
    put_int(5, g);
    blanks(7);
    text(connection_text(GROUP_HEAD_CONNECTION.CONNECTY(g)));
    blanks(5);
    put_int(5, static_cast<int>(t.GROUP_PILE_COUNT(g)));
    blanks(8);
    put_int(5, t.GROUP_PROP(g));
    blanks(7);
    put_int(5, t.GROUP_PY_SET(g));
    blanks(7);
    put_curve(t.GROUP_LS_CURVE(g), t.GROUP_LS_SOURCE(g));
    blanks(7);
    put_int(5, t.GROUP_RFL_SET(g));
    put_axial_factor(g);
    end_line();
  }
}

// The slope is the tangent of the batter angle, which the table holds in radians.
void table_d_coordinates_2d() {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const UnitLabels& u = labels();
  empty_line();
  std::string h = "     GROUP   ";
  h += right("VERT," + u.OUT_LENGTH_SHORT, 13);
  h += right("HOR," + u.OUT_LENGTH_SHORT, 13);
  h += right("SLOPE," + u.LENGTH_SHORT + u.PER_SIGN + u.LENGTH_SHORT, 13);
  h += right("GROUND," + u.OUT_LENGTH_SHORT, 13);
  h += right(" SPRING," + force_length(), 13);
  h += right("SPACING," + u.OUT_LENGTH_SHORT, 13);
  text_line(h);
  for (int g = 1; g <= t.NPILES; ++g) {
    blanks(5);
    put_int(5, g);
    blanks(3);
    const double values[] = {CONVERT_LENGTH_OUT(GROUP_HEAD_COORDS.GROUP_HEAD_X(g)),
                             CONVERT_LENGTH_OUT(GROUP_HEAD_COORDS.GROUP_HEAD_Y(g)),
                             std::tan(t.GROUP_ALPHA(g)),
                             CONVERT_LENGTH_OUT(t.GROUP_GROUND(g)),
                             CONVERT_FORCE_OUT(t.GROUP_SPRING_Z(g)),
                             CONVERT_LENGTH_OUT(t.GROUP_SPACING_2D(g))};
    for (double v : values) put_real(13, 5, v);
    end_line();
  }
}

// ---- TABLE E --------------------------------------------------------------

const CrossSectionInput& sections() { return CROSS_SECTION_INPUT; }
bool three_d() { return GENERAL_OPTIONS.ANALYSIS_TYPE != 2; }

void table_e_property_sets() {
  const PilePropertySets& sets = PILE_PROPERTY_SETS;
  format_line("(/,/,5X,'* TABLE E *   PILE GEOMETRY AND PROPERTIES ',/)");
  format_line("(5X,'PILE TYPE = 1 - DRIVEN PILE',/,15X,'= 2 - DRILLED SHAFT',/)");
  text_line("     PROP   SECTS   INC     PILE TYPE" + right("LENGTH," + labels().OUT_LENGTH_LONG, 18));
  for (int p = 1; p <= PILE_PROPERTY_INPUT.PROP_COUNT; ++p) {
    blanks(5);
    put_int(5, p);
    put_int(7, sets.NUM_SECTIONS(p));
    put_int(8, sets.NUM_INCREMENTS(p));
    put_int(11, sets.PILE_TYPE(p));
    blanks(3);
    put_real(16, 4, CONVERT_LENGTH_OUT(sets.PILE_LENGTH(p)));
    end_line();
  }
}

void table_e_sections() {
  format_line("(/,5X,'* PILE SECTIONS *',/)");
  const std::string& l = labels().OUT_LENGTH_SHORT;
  text_line("     PROP    SECT" + right("FROM," + l, 16) + right("TO," + l, 15) + "  CROSS SECT");
  for (int p = 1; p <= PILE_PROPERTY_INPUT.PROP_COUNT; ++p) {
    for (int s = 1; s <= PILE_PROPERTY_SETS.NUM_SECTIONS(p); ++s) {
      blanks(5);
      put_int(5, p);
      put_int(8, s);
      blanks(1);
      put_real(14, 5, CONVERT_LENGTH_OUT(PILE_SECTION_TABLE.FROM(p, s)));
      put_real(15, 5, CONVERT_LENGTH_OUT(PILE_SECTION_TABLE.TO(p, s)));
      put_int(8, SECTION_LINK_TABLE.SECTION_NO(p, s));
      end_line();
    }
  }
}

// One line of a cross-section block: the label, then the value (and, for a
// tapered section, the bottom value) with its unit.
void value_line(std::string_view label, double top, double bottom, bool tapered, std::string_view unit) {
  blanks(5);
  text(label);
  put_real(13, 5, top);
  if (tapered) {
    blanks(8);
    put_real(13, 5, bottom);
  }
  blanks(1);
  text(unit);
  end_line();
}

// Value v of XS_VALUES of section i as a section dimension, top and bottom.
void dimension_line(std::string_view label, int i, int v) {
  const CrossSectionInput& x = sections();
  value_line(label, CONVERT_DIMENSION_OUT(x.XS_VALUES(v, i)), CONVERT_DIMENSION_OUT(x.XS_VALUES(v + XS_END_VALUES, i)),
             x.XS_TAPERED(i) != 0, labels().DIMENSION_SHORT);
}

void modulus_line(std::string_view label, int i, int v) {
  const CrossSectionInput& x = sections();
  value_line(label, CONVERT_FORCE_OUT(x.XS_VALUES(v, i)), CONVERT_FORCE_OUT(x.XS_VALUES(v + XS_END_VALUES, i)),
             x.XS_TAPERED(i) != 0, force_per_area());
}

void name_lines(int i, std::string_view name) {
  empty_line();
  blanks(5);
  text("CROSS SECTION       : ");
  put_int(5, i);
  end_line();
  blanks(5);
  text("SECTION NAME        : ");
  std::string n(name.substr(0, std::min<std::size_t>(name.size(), 32)));
  text(n);
  end_line();
}

std::string_view elastic_shape_text(int i) {
  const CrossSectionInput& x = sections();
  switch (x.XS_SHAPE_CODE(i)) {
    case 0: return " GENERAL SECTION  ";
    case 1: return " CIRCULAR PIPE    ";
    case 2: return " RECTANGULAR PIPE ";
    case 3: return " I SECTION        ";
    case 4: return " H SECTION        ";
    default: break;
  }
  switch (x.XS_STEEL_TYPE(i)) {
    case 0: return " AISC SECTION (W) ";
    case 1: return " AISC SECTION (M) ";
    case 2: return " AISC SECTION (S) ";
    case 3: return " AISC SECTION (HP)";
    case 11: return " AISC SECTION (HSS) ";
    case 12: return " AISC SECTION (PIPE)";
    default: return " AISC SECTION       ";
  }
}

void elastic_block(int i) {
  const CrossSectionInput& x = sections();
  const int shape = x.XS_SHAPE_CODE(i);
  const bool standard = shape >= 5;
  const int steel = x.XS_STEEL_TYPE(i);
  const bool steel_shape = standard && (steel <= 3 || steel == 11);
  const bool steel_pipe = standard && steel == 12;
  name_lines(i, x.XS_NAME(i));
  blanks(5);
  text(" TYPE                : ");
  text(" ELASTIC");
  end_line();
  blanks(5);
  text(" CROSS SECTION TYPE  :");
  text(elastic_shape_text(i));
  end_line();
  if (standard) {
    blanks(5);
    text(" AISC SECTION NAME   : ");
    text(x.XS_STANDARD_NAME(i).substr(0, 32));
    end_line();
  }
  if (x.XS_TAPERED(i) != 0) {
    blanks(5);
    text(" TAPERED SECTION       ");
    text("         TOP                  BOTTOM");
    end_line();
  }
  const bool external = shape == 1 || (standard && x.XS_STANDARD(i) != 0);
  dimension_line(external ? " EXTERNAL DIAMETER   : " : " EQUIVALENT DIAMETER : ", i, 1);
  if (shape == 1 || steel_pipe) dimension_line(" INTERNAL DIAMETER   : ", i, 2);
  if (shape == 2 || shape == 3 || shape == 4 || steel_shape) {
    dimension_line(" EXTERNAL WIDTH      : ", i, 3);
    dimension_line(" EXTERNAL DEPTH      : ", i, 4);
  }
  if (shape == 2) {
    dimension_line(" INTERNAL WIDTH      : ", i, 5);
    dimension_line(" INTERNAL DEPTH      : ", i, 6);
  }
  if (shape == 3 || shape == 4 || steel_shape) {
    dimension_line(" FLANGE THICKNESS    : ", i, 7);
    dimension_line(" WEB THICKNESS       : ", i, 8);
  }
  // The wall thickness of a standard pipe is kept as the input gives it.
  if (steel_pipe)
    value_line(" THICKNESS           : ", x.XS_THICKNESS(i), x.XS_THICKNESS(i), x.XS_TAPERED(i) != 0,
               labels().DIMENSION_SHORT);
  modulus_line(" YOUNG MODULUS       : ", i, 17);
  if (three_d() && shape != 0) modulus_line(" SHEAR MODULUS       : ", i, 9);
}

std::string_view nonlinear_type_text(int i) {
  const CrossSectionInput& x = sections();
  switch (x.XS_NL_TYPE(i)) {
    case 1: return " RECTANGULAR CONCRETE PILE  ";
    case 2: return " ROUND CONCRETE SHAFT       ";
    case 3: return " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)";
    case 4: return " ROUND PRESTRESSED PILE     ";
    case 5: return " SQUARE PRESTRESSED PILE    ";
    case 6: return " OCTOGONAL PRESTRESSED PILE ";
    case 7: return " STEEL PIPE PILE            ";
    case 8: return x.XS_SHAPE_CODE(i) == 4 ? " STEEL H SECTION PILE       " : " STEEL I SECTION PILE       ";
    case 9: return " STEEL AISC SECTION PILE    ";
    case 10: return " USER DEFINED EI            ";
    default: return "";
  }
}

// A count line of a nonlinear cross section: the label and the integer in the
// value column, without a unit.
void count_line(std::string_view label, int n) {
  blanks(5);
  text(label);
  put_int(13, n);
  end_line();
}

// An area line of a nonlinear cross section: value v of XS_NL_VALUES.
void nonlinear_area_line(std::string_view label, int i, int v) {
  value_line(label, CONVERT_AREA_OUT(sections().XS_NL_VALUES(v, i)), 0.0, false, dimension_squared());
}

// The reinforcement of a concrete pile (types 1 to 3) that has bars: record 7
// gives their number (integer 9) and their area (value 17, the one area of
// that record).
void rebar_lines(int i) {
  const CrossSectionInput& x = sections();
  const int type = x.XS_NL_TYPE(i);
  if (type < 1 || type > 3 || x.XS_NL_INTS(9, i) <= 0) return;
  count_line(" NUMBER REBARS       : ", x.XS_NL_INTS(9, i));
  nonlinear_area_line(" AREA REINFORCEMENT  : ", i, 17);
}

// The strands of a prestressed pile (types 4 to 6) that has them: record 10
// gives their number (integer 21) and their area (value 26, the one area of
// that record, laid out as the bar record 7).
void strand_lines(int i) {
  const CrossSectionInput& x = sections();
  const int type = x.XS_NL_TYPE(i);
  if (type < 4 || type > 6 || x.XS_NL_INTS(21, i) <= 0) return;
  count_line(" NUMBER STRANDS      : ", x.XS_NL_INTS(21, i));
  nonlinear_area_line(" AREA STRAND         : ", i, 26);
}

// A nonlinear cross section: its names, its type and the values the analysis
// reads of it (the diameter and the modulus); the rectangular pile adds its
// width and depth, the concrete piles the number and area of their bars or
// strands. The other descriptive values are not shown: the input does not
// tell which of them holds which material property.
void nonlinear_block(int i) {
  const CrossSectionInput& x = sections();
  const int type = x.XS_NL_TYPE(i);
  name_lines(i, x.XS_NAME(i));
  blanks(5);
  text(" TYPE                : ");
  text(" NONLINEAR");
  end_line();
  blanks(5);
  text(" CROSS SECTION TYPE  :");
  text(nonlinear_type_text(i));
  end_line();
  const std::string& dim = labels().DIMENSION_SHORT;
  dimension_line(" EQUIVALENT DIAMETER : ", i, 1);
  if (type == 1) {
    value_line(" EXTERNAL WIDTH      : ", CONVERT_DIMENSION_OUT(x.XS_NL_VALUES(1, i)), 0.0, false, dim);
    value_line(" EXTERNAL DEPTH      : ", CONVERT_DIMENSION_OUT(x.XS_NL_VALUES(2, i)), 0.0, false, dim);
  }
  rebar_lines(i);
  strand_lines(i);
  if (type >= 1 && type <= 6)
    modulus_line(" EQ. YOUNG MODULUS   : ", i, 17);
  else
    modulus_line(" YOUNG MODULUS       : ", i, 17);
}

void table_e_cross_sections() {
  format_line("(/,5X,'* PILE CROSS SECTIONS *')");
  for (int i = 1; i <= sections().XS_COUNT; ++i) {
    if (sections().XS_NONLINEAR(i) == 0)
      elastic_block(i);
    else
      nonlinear_block(i);
  }
}

// One end of an elastic section in the properties table: `base` 0 for the
// top values, XS_END_VALUES for the bottom ones.
void elastic_property_values(int i, int base, int w, int d) {
  const CrossSectionInput& x = sections();
  auto v = [&](int k) { return x.XS_VALUES(base + k, i); };
  put_real(w, d, CONVERT_DIMENSION_OUT(v(1)));
  put_real(w, d, CONVERT_AREA_OUT(v(10)));
  put_real(w, d, CONVERT_INERTIA_OUT(v(11)));
  if (three_d()) {
    put_real(w, d, CONVERT_INERTIA_OUT(v(12)));
    blanks(1);
    put_real(w, d, CONVERT_FORCE_OUT(v(14)));
  }
  put_real(w, d, CONVERT_FORCE_OUT(v(15)));
  put_real(w, d, CONVERT_FORCE_OUT(v(16)));
}

void elastic_properties() {
  const UnitLabels& u = labels();
  text_line("         ELASTIC SECTIONS         ");
  const std::size_t w = three_d() ? 12 : 14;
  std::string h = "  SECT      ";
  h += right("DIAM," + u.DIMENSION_SHORT, w) + right("AREA," + dimension_squared(), w);
  if (three_d()) {
    h += right(" Iz," + dimension_fourth(), w) + right(" Iy," + dimension_fourth(), w);
    h += " " + right(" GJ," + force_area(), w);
  } else {
    h += right("  I," + dimension_fourth(), w);
  }
  h += right(" Mn," + force_length(), w) + right(" Vn," + u.OUT_FORCE_SHORT, w);
  text_line(h);
  for (int i = 1; i <= sections().XS_COUNT; ++i) {
    if (sections().XS_NONLINEAR(i) != 0) continue;
    const bool tapered = sections().XS_TAPERED(i) != 0;
    blanks(2);
    put_int(5, i);
    blanks(1);
    if (tapered) {
      blanks(1);
      text("TOP");
    } else {
      blanks(4);
    }
    elastic_property_values(i, 0, static_cast<int>(w), three_d() ? 4 : 5);
    end_line();
    if (tapered) {
      blanks(9);
      text("BOT");
      elastic_property_values(i, XS_END_VALUES, static_cast<int>(w), three_d() ? 4 : 5);
      end_line();
    }
  }
}

// The set columns show the moment-curvature sets the section's curves were
// given (0 for a section of type 10, and about y in 2-D).
void nonlinear_properties() {
  const UnitLabels& u = labels();
  const CrossSectionInput& x = sections();
  text_line("         NONLINEAR SECTIONS       ");
  if (three_d()) {
    text_line("  SECT   " + right("DIAM," + u.DIMENSION_SHORT, 11) + right("AREA," + dimension_squared(), 11) +
              right(" Iz," + dimension_fourth(), 11) + right(" Iy," + dimension_fourth(), 11) + "  " +
              right(" GJ," + force_area(), 11) + "  " + " EIz IND " + " EIy IND " + right(" Mn," + force_length(), 11) +
              right(" Vn," + u.OUT_FORCE_SHORT, 11));
  } else {
    text_line("     SECT      " + right("DIAM," + u.DIMENSION_SHORT, 14) + right("AREA," + dimension_squared(), 14) +
              right("  I," + dimension_fourth(), 14) + "  " + " EI INDEX " + right(" Mn," + force_length(), 12) +
              right(" Vn," + u.OUT_FORCE_SHORT, 14));
  }
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    if (x.XS_NONLINEAR(i) == 0) continue;
    const bool user_ei = x.XS_NL_TYPE(i) == 10;
    const double iz = user_ei ? CONVERT_INERTIA_OUT(x.XS_VALUES(11, i)) : 0.0;
    const double iy = user_ei ? CONVERT_INERTIA_OUT(x.XS_VALUES(12, i)) : 0.0;
    const int set_z = CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Z(i);
    const int set_y = CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Y(i);
    if (three_d()) {
      blanks(2);
      put_int(5, i);
      blanks(1);
      put_real(11, 4, CONVERT_DIMENSION_OUT(x.XS_VALUES(1, i)));
      put_real(11, 4, CONVERT_AREA_OUT(x.XS_VALUES(10, i)));
      put_real(11, 4, iz);
      put_real(11, 4, iy);
      blanks(2);
      put_real(11, 4, CONVERT_FORCE_OUT(x.XS_VALUES(14, i)));
      blanks(2);
      put_int(5, set_z);
      blanks(4);
      put_int(5, set_y);
      blanks(4);
      put_real(11, 4, CONVERT_FORCE_OUT(x.XS_VALUES(15, i)));
      put_real(11, 4, CONVERT_FORCE_OUT(x.XS_VALUES(16, i)));
    } else {
      blanks(5);
      put_int(5, i);
      blanks(6);
      put_real(14, 5, CONVERT_DIMENSION_OUT(x.XS_VALUES(1, i)));
      put_real(14, 5, CONVERT_AREA_OUT(x.XS_VALUES(10, i)));
      put_real(14, 5, iz);
      blanks(5);
      put_int(5, set_z);
      put_real(14, 5, CONVERT_FORCE_OUT(x.XS_VALUES(15, i)));
      put_real(14, 5, CONVERT_FORCE_OUT(x.XS_VALUES(16, i)));
    }
    end_line();
  }
}

void table_e_properties() {
  format_line("(/,5X,'* PILE CROSS SECTIONS PROPERTIES *',/)");
  const CrossSectionInput& x = sections();
  bool elastic = false;
  bool nonlinear = false;
  for (int i = 1; i <= x.XS_COUNT; ++i) (x.XS_NONLINEAR(i) == 0 ? elastic : nonlinear) = true;
  if (elastic) elastic_properties();
  if (elastic && nonlinear) empty_line();
  if (nonlinear) nonlinear_properties();
}

// ---- TABLE J --------------------------------------------------------------

void moment_curvature_curve(int m, int c) {
  const McCurveTable& t = MC_CURVE_TABLE;
  const UnitLabels& u = labels();
  empty_line();
  blanks(5);
  text("CURVE");
  put_int(3, c);
  text("        AXIAL LOAD ");
  put_exponent(10, 3, CONVERT_FORCE_OUT(t.AXIAL_LOAD(m, c)));
  blanks(1);
  text(u.OUT_FORCE_LONG);
  end_line();
  text_line("          POINT" + right("MOMENT", 23) + right("CURVATURE", 21));
  text_line("               " + right(force_length(), 23) + right("RADIAN" + u.PER_SIGN + u.LENGTH_SHORT, 21));
  for (int q = 1; q <= t.POINT_COUNT(m, c); ++q) {
    blanks(10);
    put_int(5, q);
    blanks(11);
    put_real(12, 5, CONVERT_FORCE_OUT(t.MC_MOMENT(m, c, q)));
    blanks(9);
    put_real(12, 5, t.MC_CURVATURE(m, c, q));
    end_line();
  }
}

}  // namespace

void ECHO_TABLE_D(int& /*status*/) {
  format_line("(/,/,5X,'* TABLE D *   ARRANGEMENT OF PILE GROUPS',/)");
  if (three_d()) {
    table_d_groups_3d();
    table_d_coordinates_3d();
  } else {
    table_d_groups_2d();
    table_d_coordinates_2d();
  }
}

void ECHO_TABLE_E(int& /*status*/) {
  table_e_property_sets();
  table_e_sections();
  table_e_cross_sections();
  table_e_properties();
}

void ECHO_TABLE_J(int& /*status*/) {
  if (GENERAL_OPTIONS.MC_SET_COUNT <= 0) return;
  const McCurveTable& t = MC_CURVE_TABLE;
  format_line("(/,/,5X,'* TABLE J *   MOMENT CURVATURE SETS    ')");
  if (t.MC_SETS_PRINTED <= 0) return;
  format_line("(/,5X,'  USER DEFINED MOMENT CURVATURE')");
  blanks(5);
  text("NUM OF SETS :");
  put_int(3, t.MC_SETS_PRINTED);
  end_line();
  for (int m = 1; m <= t.MC_SETS_PRINTED; ++m) {
    empty_line();
    blanks(5);
    text("CURVE SET");
    put_int(3, m);
    blanks(5);
    text("NUM OF CURVES");
    put_int(3, t.CURVE_COUNT(m));
    end_line();
    for (int c = 1; c <= t.CURVE_COUNT(m); ++c) moment_curvature_curve(m, c);
  }
}

}  // namespace torva
