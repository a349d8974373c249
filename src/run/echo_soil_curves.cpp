// The soil and curve tables of the input echo: TABLES F, G, H, I, J1, J2, K
// and the list of requested p-y curves (see run/echo_soil_tables.h).
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "axial/curve_build.h"
#include "core/constants.h"
#include "core/fortran_format.h"
#include "core/unit_table.h"
#include "model/curve_tables.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/load_vectors.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "model/units.h"
#include "model/user_py_tables.h"
#include "run/echo_soil_tables.h"

namespace torva {

namespace {

// ---------------------------------------------------------------------------
// Fields that widen instead of overflowing.

// The width a formatted field of `w` columns needs for its text: w when the
// text fits, otherwise the first wider width whose text holds no asterisk.
template <typename Render>
int fitting_width(int w, Render render) {
  // Widths w to w+23 are tried in turn. An asterisk in the rendered text is how a Fortran field
  // reports overflow, so the first text without one fits.
  for (int width = w; width < w + 24; ++width)
    if (render(width).find('*') == std::string::npos) return width;
  // With none of the 24 widths fitting, the requested width comes back unchanged, so callers get a
  // usable width in that case too.
  return w;
}

// An integer as Iw writes it, in a wider field when it has more digits.
std::string int_text(int w, int n) {
  // I0 gives the bare digits, with a minus sign counted as a character. For w = 3, 7 becomes two
  // blanks and "7", while 1234 comes back as four characters and pushes the rest of the line
  // right.
  std::string text = ff::format("(I0)", {n}).text;
  // The size test must come before the subtraction: w - text.size() is unsigned and would wrap to
  // a huge count for a text longer than w.
  return text.size() >= static_cast<std::size_t>(w) ? text : std::string(w - text.size(), ' ') + text;
}

// Same widening rule as int_text, but written straight into the open line of the unit rather than
// returned as text.
void put_int(int unit, int w, int n) {
  const int digits = static_cast<int>(ff::format("(I0)", {n}).text.size());
  WRITE_INT_FIELD(unit, digits > w ? digits : w, n);
}

// Used only to measure the width in put_real. Zero, negative zero and magnitudes below 1e-50 are
// measured as plain 0.0. A NaN fails both comparisons and passes through.
double shown(double x) { return (x == 0.0 || std::fabs(x) < 1.0e-50) ? 0.0 : x; }

// R(w,d): a real in w columns with d significant digits, widened when needed.
void put_real(int unit, int w, int d, double x) {
  // Only finite values are measured. NaN and infinities skip the search and go to the writer with
  // the requested width. The format is rebuilt for each width tried, because real_field_format
  // takes the width as well as the value.
  if (std::isfinite(x))
    w = fitting_width(w, [&](int width) { return ff::format(real_field_format(width, d, x), {shown(x)}).text; });
  WRITE_REAL_FIELD(unit, w, d, x);
}

// Fw.d as text, widened when needed.
std::string fixed_text(int w, int d, double x) {
  // One lambda both measures and produces the text, so the string returned is exactly one that was
  // tested. With w = 10 and d = 3, 12.75 gives "12.750" behind four blanks.
  auto render = [&](int width) {
    return ff::format("(F" + std::to_string(width) + "." + std::to_string(d) + ")", {x}).text;
  };
  return render(fitting_width(w, render));
}

// For formats that carry no data items. A format ending in $ leaves the line open, so the field
// written next continues on the same line.
void line(int unit, const char* fmt) { UNIT_TABLE.write(unit, fmt, {}); }

// ---------------------------------------------------------------------------
// Unit pieces.

const std::string& large_length2() { return UNIT_LABELS.OUT_LENGTH_SHORT; }
// In these label helpers the digit is the number of columns the label gets in the formats below:
// the 2 forms go with A2, the 3 forms with A3 and force4 with A4.
const std::string& large_length3() { return UNIT_LABELS.OUT_LENGTH_LONG; }
// The small length labels belong to values whose length part is printed as stored. The large ones
// go with values that pass through as_length, per_area or per_volume.
const std::string& small_length2() { return UNIT_LABELS.LENGTH_SHORT; }
const std::string& small_length3() { return UNIT_LABELS.LENGTH_LONG; }
const std::string& force3() { return UNIT_LABELS.OUT_FORCE_SHORT; }
const std::string& force4() { return UNIT_LABELS.FORCE_LONG; }

// "(force/length**n) ": 12 characters.
std::string per_power(const std::string& length2, char power) {
  // The total is 1+3+1+2+2+1+2 = 12 characters, which holds only while the force label has 3
  // characters and the length label 2. Another label length would shift the number columns of
  // TABLE F.
  return "(" + force3() + "/" + length2 + "**" + power + ") ";
}

double as_length(double x) { return CONVERT_LENGTH_OUT(x); }
// Two conversions are chained: the first handles the stress, the second the force. A value printed
// this way needs a unit built from large_length2.
double per_area(double x) { return CONVERT_FORCE_OUT(CONVERT_STRESS_OUT(x)); }
double per_volume(double x) { return CONVERT_FORCE_OUT(CONVERT_UNIT_WT_OUT(x)); }
// Converts the force part alone and leaves the length part as stored, so rows using it must carry
// a unit built from small_length2. Pairing it with large_length2 would print a number that doesn't
// match its unit.
double force_only(double x) { return CONVERT_FORCE_OUT(x); }

// ---------------------------------------------------------------------------
// TABLE F.

const char* soil_type_text(int type, int layer) {
  // An unlisted type gives nullptr, and ECHO_TABLE_F then leaves the description line out. The
  // layer number matters only for type 12.
  switch (type) {
    case 1: return "THE SOIL IS A SOFT CLAY";
    case 2: return "THE SOIL IS A STIFF CLAY WITH FREE WATER";
    case 3: return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER";
    case 4: return "THE SOIL IS A SAND";
    case 5: return "THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER";
    case 6: return "THE LAYER IS A VUGGY LIMESTONE";
    case 7: return "THE SOIL IS A SILT";
    case 8: return "THE SOIL IS A SAND USING API CRITERIA";
    case 9: return "THE LAYER IS A WEAK ROCK";
    case 10: return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER, USING INITIAL K VALUE";
    case 11: return "THE SOIL IS A LIQUEFIED SAND";
    case 12: {
      const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
      // Layer values sit in pairs: layer n has its top at 2n-1 and its bottom at 2n, so layer 3
      // uses slots 5 and 6. A positive strength at either end is enough to announce a maximum
      // stress transfer. layer_rows repeats this test to decide on the matching row, so the two
      // must change together.
      return p.STRENGTH_CURVE(2 * layer - 1) > 0.0 || p.STRENGTH_CURVE(2 * layer) > 0.0
                 ? "THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS TRANSFER"
                 : "THE SOIL IS AN ELASTIC SUBGRADE";
    }
    case 13: return "THE SOIL IS A SOFT CLAY WITH USER DEFINED J";
    case 14: return "THE SOIL IS A MOD. SOFT CLAY WITH INITIAL K VALUE";
    default: return nullptr;
  }
}

// The note letters in the order of the notes block.
enum Note { NONE = -1, E, K, C, P, S, R, T, NOTE_COUNT };
// Indexed by Note, so the order must follow the enum. Each text is 4 characters, the same width as
// the blanks note_slot writes when there is no note.
constexpr const char* kNoteText[NOTE_COUNT] = {" (E)", " (K)", " (C)", " (P)", " (S)", " (R)", " (T)"};
// Also indexed by Note. These are complete formats that ECHO_TABLE_F passes to line() after the
// last layer, for the letters that were used.
constexpr const char* kNoteLine[NOTE_COUNT] = {
    "(5X,'           (E) STRAIN AT 50% STRESS')",
    "(5X,'           (K) P-Y SUBGRADE MODULUS for Static Loading')",
    "(5X,'           (C) P-Y SUBGRADE MODULUS for Cyclic Loading')",
    "(5X,'           (P) ULTIMATE UNIT SIDE FRICTION for ','Driven Piles')",
    "(5X,'           (S) ULTIMATE UNIT SIDE FRICTION for ','Drilled Shafts')",
    "(5X,'           (R) ULTIMATE UNIT TIP RESISTANCE for ','Driven Piles')",
    "(5X,'           (T) ULTIMATE UNIT TIP RESISTANCE for ','Drilled Shafts')",
};

// One value of a layer row and its note.
struct Cell {
  // Already converted to output units when the cell is filled; the writer prints it as it stands.
  double value = 0.0;
  Note note = NONE;
};

// Writes the rows of TABLE F and remembers which note letters appeared. One writer must serve all
// layers, since the notes block at the end of the table is chosen from what it has collected.
struct TableFWriter {
  bool used[NOTE_COUNT] = {};

  // Fills 4 columns with or without a note, which keeps the bottom value aligned under its
  // heading. Writing a letter is also what marks it as used, so a letter printed by other means
  // would be missing from the notes block.
  void note_slot(Note note) {
    if (note == NONE) {
      WRITE_BLANKS(ECHO_FILE, 4);
      return;
    }
    WRITE_TEXT_RAW(ECHO_FILE, kNoteText[note]);
    used[note] = true;
  }

  // 8X, the label in 31 characters, the 12-character unit, top and bottom.
  void row(const char* label, const std::string& unit, Cell top, Cell bottom) {
    std::string text = " ";
    text += label;
    // Pads a short label and would cut one longer than 30 characters, because the leading blank
    // takes one of the 31 columns.
    text.resize(31, ' ');
    // The 8 blanks, 31 label columns and 12 unit columns add up to 51, the indent continuation()
    // uses to put its values under the same columns.
    WRITE_BLANKS(ECHO_FILE, 8);
    WRITE_TEXT_RAW(ECHO_FILE, text);
    WRITE_TEXT_RAW(ECHO_FILE, unit);
    put_real(ECHO_FILE, 14, 5, top.value);
    note_slot(top.note);
    put_real(ECHO_FILE, 14, 5, bottom.value);
    // The bottom note ends the line, so without a note nothing is written and no trailing blanks
    // are left.
    if (bottom.note != NONE) note_slot(bottom.note);
    END_REPORT_LINE(ECHO_FILE);
  }

  // 51X, then the top column (18 blanks when it has nothing) and the bottom
  // value when it has one.
  void continuation(const Cell* top, const Cell* bottom) {
    WRITE_BLANKS(ECHO_FILE, 51);
    if (top) {
      put_real(ECHO_FILE, 14, 5, top->value);
      note_slot(top->note);
    } else {
      // Stands in for the 14 columns of the value and the 4 of its note, so that the bottom value
      // stays in its own column.
      WRITE_BLANKS(ECHO_FILE, 18);
    }
    if (bottom) {
      put_real(ECHO_FILE, 14, 5, bottom->value);
      note_slot(bottom->note);
    }
    END_REPORT_LINE(ECHO_FILE);
  }
};

// The pile types of the system and whether estimates are wanted.
struct EstimateConditions {
  // driven and drilled can both be true when the groups use different pile types. wanted is set as
  // soon as one group has no load-settlement curve number assigned.
  bool driven = false;
  bool drilled = false;
  bool wanted = false;
};

EstimateConditions estimate_conditions() {
  EstimateConditions e;
  const PileGroupTable& g = PILE_GROUP_TABLE;
  for (int p = 1; p <= g.NPILES; ++p) {
    // The pile type belongs to the property set, so it is reached through the set number of the
    // group. Types other than 1 and 2 set neither flag.
    const int type = PILE_PROPERTY_SETS.PILE_TYPE(g.GROUP_PROP(p));
    e.driven = e.driven || type == 1;
    e.drilled = e.drilled || type == 2;
    e.wanted = e.wanted || g.GROUP_LS_CURVE(p) == 0;
  }
  return e;
}

// Some pile group's tip (its head X plus its pile length) lies in layer L,
// boundaries included.
bool layer_holds_a_tip(int L) {
  const PileGroupTable& g = PILE_GROUP_TABLE;
  for (int p = 1; p <= g.NPILES; ++p) {
    // A tip exactly on a shared boundary counts for both layers. With a head at X = 0 and a length
    // of 600, layers 0 to 600 and 600 to 900 both return true.
    const double tip = g.GROUP_X(p) + PILE_PROPERTY_SETS.PILE_LENGTH(g.GROUP_PROP(p));
    if (tip >= SOIL_LAYER_TABLE.LAYER_TOP(L) && tip <= SOIL_LAYER_TABLE.LAYER_BOTTOM(L)) return true;
  }
  return false;
}

// The side friction or tip resistance row: the input values, or at a flagged
// end the estimate for driven piles (P/R) when driven piles are present, else
// for drilled shafts (S/T); with both pile types present a continuation row
// holds the drilled-shaft estimates.
void estimate_row(TableFWriter& f, const char* label, const EstimateConditions& e, const double input[2],
                  const int flag[2], const double driven[2], const double drilled[2], Note driven_note,
                  Note drilled_note) {
  // The input and both estimates go through per_area, so one unit built from large_length2 fits
  // the main row and the continuation row.
  const std::string unit = per_power(large_length2(), '2');
  Cell cell[2];
  bool any = false;
  for (int end = 0; end < 2; ++end) {
    cell[end].value = per_area(input[end]);
    // An end that isn't flagged keeps its input value without a note, even when the other end is
    // estimated.
    if (!flag[end]) continue;
    any = true;
    // Without driven piles the drilled-shaft estimate is taken, and that includes a system whose
    // piles are of neither type.
    cell[end] = e.driven ? Cell{per_area(driven[end]), driven_note} : Cell{per_area(drilled[end]), drilled_note};
  }
  f.row(label, unit, cell[0], cell[1]);
  // The second row is needed only when both pile types are present and at least one end was
  // estimated. With flags {1, 0} for side friction, the main row shows the driven top value with
  // (P) and the input at the bottom; the continuation shows the drilled top value with (S) and
  // nothing after it.
  if (!any || !(e.driven && e.drilled)) return;
  const Cell shaft[2] = {{per_area(drilled[0]), drilled_note}, {per_area(drilled[1]), drilled_note}};
  f.continuation(flag[0] ? &shaft[0] : nullptr, flag[1] ? &shaft[1] : nullptr);
}

// The rows of layer L. False with the status set by an estimate's look-up.
bool layer_rows(TableFWriter& f, int L, const EstimateConditions& e, int& status) {
  const SoilLayerTable& t = SOIL_LAYER_TABLE;
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  const SoilEstimateMarks& m = SOIL_ESTIMATE_MARKS;
  const int type = t.SOIL_LAYER_TYPE(L);
  // The profile arrays hold two slots per layer, top then bottom. The marks in SOIL_ESTIMATE_MARKS
  // are indexed by layer and end (1 or 2) instead, so the two index styles must not be mixed.
  const int top = 2 * L - 1;
  const int bot = 2 * L;
  auto plain = [](double a, double b) { return std::pair<Cell, Cell>{{a, NONE}, {b, NONE}}; };
  auto put = [&](const char* label, const std::string& unit, std::pair<Cell, Cell> v) {
    f.row(label, unit, v.first, v.second);
  };
  // The lists passed to this test decide which rows a soil type gets. A new soil type must be
  // added to the lists it belongs to, and to soil_type_text, or its rows are left out without any
  // message.
  auto is = [type](std::initializer_list<int> types) {
    for (int x : types)
      if (x == type) return true;
    return false;
  };
  const std::string blank12(12, ' ');

  put("X COORDINATE", "       (" + large_length2() + ") ",
      plain(as_length(t.LAYER_TOP(L)), as_length(t.LAYER_BOTTOM(L))));
  put("EFFECTIVE UNIT WEIGHT", per_power(large_length2(), '3'),
      plain(per_volume(p.UNIT_WEIGHT_CURVE(top)), per_volume(p.UNIT_WEIGHT_CURVE(bot))));
  if (is({1, 2, 3, 7, 10, 13, 14}))
    put("UNDRAINED COHESION, C", per_power(large_length2(), '2'),
        plain(per_area(p.STRENGTH_CURVE(top)), per_area(p.STRENGTH_CURVE(bot))));
  if (is({6, 9}))
    put("UNIAXIAL COMPRESSIVE STRENGTH", per_power(small_length2(), '2'),
        plain(force_only(p.STRENGTH_CURVE(top)), force_only(p.STRENGTH_CURVE(bot))));
  // Angles are stored in radians and printed in degrees: 0.5236 becomes about 30.
  if (is({4, 7, 8}))
    put("FRICTION ANGLE", "  (DEGREES) ", plain(p.PHI_CURVE(top) * 180.0 / PI, p.PHI_CURVE(bot) * 180.0 / PI));
  if (echo_shows_k(type)) {
    Cell k[2], cyclic[2];
    for (int end = 1; end <= 2; ++end) {
      // The letter is attached only where the mark says the system supplied the value; an entered
      // modulus prints without one.
      k[end - 1] = {force_only(m.K_STATIC_SHOWN(L, end)), m.K_ESTIMATED(L, end) ? K : NONE};
      // The cyclic cells carry (C) from the start, because they are printed only at ends whose
      // cyclic value is marked as estimated.
      cyclic[end - 1] = {force_only(m.K_CYCLIC_SHOWN(L, end)), C};
    }
    f.row("P-Y SUBGRADE MODULUS", per_power(small_length2(), '3'), k[0], k[1]);
    const bool top_c = m.K_CYCLIC_ESTIMATED(L, 1) != 0;
    const bool bot_c = m.K_CYCLIC_ESTIMATED(L, 2) != 0;
    // Types 4 and 8 get no cyclic line even when a mark is set. For the others, an end without a
    // mark is passed as nullptr and left blank.
    if (type != 4 && type != 8 && (top_c || bot_c))
      f.continuation(top_c ? &cyclic[0] : nullptr, bot_c ? &cyclic[1] : nullptr);
  }
  if (echo_shows_e50(type)) {
    Cell e50[2];
    // The strain has no unit and is printed without conversion; blank12 fills the unit columns to
    // keep the values in place.
    for (int end = 1; end <= 2; ++end) e50[end - 1] = {m.E50_SHOWN(L, end), m.E50_ESTIMATED(L, end) ? E : NONE};
    f.row("STRAIN AT 50% STRESS", blank12, e50[0], e50[1]);
  }
  if (type == 9) {
    put("YOUNG MODULUS,ER", per_power(small_length2(), '2'),
        plain(force_only(t.ROCK_ER(top)), force_only(t.ROCK_ER(bot))));
    // For type 9 the E50 and J slots of the profile carry KRM and RQD, so these arrays can't be
    // read without knowing the layer type.
    put("KRM", blank12, plain(p.E50_CURVE(top), p.E50_CURVE(bot)));
    put("RQD", "        (%) ", plain(p.J_CURVE(top), p.J_CURVE(bot)));
  }
  if (type == 12) {
    // The same condition as in soil_type_text, so the row appears exactly when the description
    // mentions maximum stress transfer.
    if (p.STRENGTH_CURVE(top) > 0.0 || p.STRENGTH_CURVE(bot) > 0.0)
      put("MAXIMUM STRESS TRANSFER", per_power(large_length2(), '2'),
          plain(per_area(p.STRENGTH_CURVE(top)), per_area(p.STRENGTH_CURVE(bot))));
    put("ELASTIC SUBGRADE MODULUS", per_power(small_length2(), '3'),
        plain(force_only(t.SUBGRADE_K(top)), force_only(t.SUBGRADE_K(bot))));
  }
  if (is({13, 14})) put("J FACTOR", blank12, plain(p.J_CURVE(top), p.J_CURVE(bot)));

  // Side friction and tip resistance, with the estimates of both pile types.
  int side_flag[2] = {0, 0}, tip_flag[2] = {0, 0};
  // The flags and estimates start at zero. When no estimates are wanted the look-up is skipped,
  // and both rows below print the input values.
  double side_driven[2] = {0, 0}, side_drilled[2] = {0, 0}, tip_driven[2] = {0, 0}, tip_drilled[2] = {0, 0};
  if (e.wanted) {
    for (int end = 0; end < 2; ++end) {
      // The look-up works at one X at a time, so it is called for the top and then for the bottom
      // of the layer.
      const double x = end == 0 ? t.LAYER_TOP(L) : t.LAYER_BOTTOM(L);
      ESTIMATE_UNIT_SIDE_TIP(type, x, side_flag[end], side_driven[end], side_drilled[end], tip_flag[end],
                             tip_driven[end], tip_drilled[end], status);
      // Stops before the friction and tip rows. The rows of this layer written so far stay in the
      // echo, and the caller ends the table.
      if (status != 0) return false;
    }
  }
  const double side_input[2] = {p.SIDE_FRICTION_CURVE(top), p.SIDE_FRICTION_CURVE(bot)};
  estimate_row(f, "ULTIMATE UNIT SIDE FRICTION", e, side_input, side_flag, side_driven, side_drilled, P, S);
  const double tip_input[2] = {p.TIP_RESISTANCE_CURVE(top), p.TIP_RESISTANCE_CURVE(bot)};
  // Tip estimates are shown only in a layer where some pile ends. Elsewhere these zero flags make
  // estimate_row print the input, even if the look-up flagged the end.
  const int no_flag[2] = {0, 0};
  estimate_row(f, "ULTIMATE UNIT TIP RESISTANCE", e, tip_input, layer_holds_a_tip(L) ? tip_flag : no_flag, tip_driven,
               tip_drilled, R, T);
  return true;
}

// ---------------------------------------------------------------------------
// TABLES H and I.

// A curve family: block per curve on the echo, and for generated curves the
// listing on the plot output file. `heading` is the block's column heading.
template <typename Family>
void curve_blocks(const Family& family, const std::string& heading, bool listing, double (*second)(double)) {
  // Works for load-displacement and torque-rotation curves alike: the family needs COUNT, POINTS,
  // DISP and LOAD, with curves and points numbered from 1. The function passed as second converts
  // the load column for the echo.
  for (int c = 1; c <= family.COUNT; ++c) {
    const int n = family.POINTS(c);
    UNIT_TABLE.write(ECHO_FILE, "(/,8X,'CURVE',A,10X,'NUM OF POINTS',A,/)", {int_text(3, c), int_text(3, n)});
    UNIT_TABLE.write(ECHO_FILE, "(A)", {heading});
    for (int i = 1; i <= n; ++i) {
      WRITE_BLANKS(ECHO_FILE, 10);
      put_real(ECHO_FILE, 12, 5, family.DISP(i, c));
      WRITE_BLANKS(ECHO_FILE, 9);
      put_real(ECHO_FILE, 12, 5, second(family.LOAD(i, c)));
      END_REPORT_LINE(ECHO_FILE);
    }
    // User curves are called with listing false and stop here, so they don't reach the plot output
    // file.
    if (!listing) continue;
    WRITE_BLANKS(PLOT_OUTPUT_FILE, 5);
    // The header of a listed curve holds the curve number twice and then the number of points. A
    // reader of the file depends on this order.
    put_int(PLOT_OUTPUT_FILE, 5, c);
    put_int(PLOT_OUTPUT_FILE, 5, c);
    put_int(PLOT_OUTPUT_FILE, 5, n);
    END_REPORT_LINE(PLOT_OUTPUT_FILE);
    for (int i = 1; i <= n; ++i) {
      WRITE_BLANKS(PLOT_OUTPUT_FILE, 10);
      put_int(PLOT_OUTPUT_FILE, 5, i);
      WRITE_BLANKS(PLOT_OUTPUT_FILE, 11);
      // The listing differs from the echo: the load comes before the displacement, is written
      // without conversion, and both have 8 significant digits instead of 5.
      put_real(PLOT_OUTPUT_FILE, 15, 8, family.LOAD(i, c));
      WRITE_BLANKS(PLOT_OUTPUT_FILE, 9);
      put_real(PLOT_OUTPUT_FILE, 15, 8, family.DISP(i, c));
      END_REPORT_LINE(PLOT_OUTPUT_FILE);
    }
  }
}

double convert_force(double x) { return CONVERT_FORCE_OUT(x); }

// Prints the user curves and then the generated ones; the two parts are independent, so both, one
// or neither may appear. User curves need the switch as well as a count above zero, while
// generated curves need only the count.
template <typename Curves>
void curve_table(const Curves& curves, bool user_switch, const char* user_title, const char* generated_title,
                 const char* plot_title, const std::string& heading) {
  if (user_switch && curves.USER.COUNT > 0) {
    line(ECHO_FILE, user_title);
    UNIT_TABLE.write(ECHO_FILE, "(/,7X,'NUM OF CURVES',A)", {int_text(3, curves.USER.COUNT)});
    curve_blocks(curves.USER, heading, false, convert_force);
  }
  if (curves.GENERATED.COUNT > 0) {
    line(ECHO_FILE, generated_title);
    UNIT_TABLE.write(ECHO_FILE, "(/,7X,'NUM OF CURVES',A)", {int_text(3, curves.GENERATED.COUNT)});
    line(PLOT_OUTPUT_FILE, plot_title);
    // The count goes out before the curve blocks, so the listing begins with its title and the
    // number of curves that follow.
    UNIT_TABLE.write(PLOT_OUTPUT_FILE, "(5X,A)", {int_text(5, curves.GENERATED.COUNT)});
    curve_blocks(curves.GENERATED, heading, true, convert_force);
  }
}

// ---------------------------------------------------------------------------
// TABLE K.

void factor_rows(const FArray<double, PILE_GROUP_SLOTS>& p_mult, const FArray<double, PILE_GROUP_SLOTS>& y_mult) {
  // One row per pile group, with the group number as index into both arrays. The caller chooses
  // the pair: a single one in 2-D, or the Y and Z pairs in 3-D.
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g) {
    WRITE_BLANKS(ECHO_FILE, 12);
    put_int(ECHO_FILE, 5, g);
    WRITE_BLANKS(ECHO_FILE, 5);
    put_real(ECHO_FILE, 12, 4, p_mult(g));
    WRITE_BLANKS(ECHO_FILE, 1);
    put_real(ECHO_FILE, 12, 4, y_mult(g));
    END_REPORT_LINE(ECHO_FILE);
  }
}

// Not a complete format: it closes a parenthesis it doesn't open. Callers must put a text in front
// that starts with "(" and ends with a comma.
constexpr const char* kFactorColumns =
    "7X,'                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";

// A zero component counts as positive and prints (+).
const char* sign_text(double component) { return component < 0.0 ? "(-)" : "(+)"; }

}  // namespace

// ---------------------------------------------------------------------------

void ECHO_TABLE_F(int& status) {
  const SoilLayerTable& t = SOIL_LAYER_TABLE;
  line(ECHO_FILE, "(/,/,/,5X,'* TABLE F *   SOIL DATA')");
  // Leaves after the title and one message, with the status untouched.
  if (t.NUM_SOIL_LAYERS <= 0) {
    line(ECHO_FILE, "(/,5X,'  NO SOIL LAYERS DEFINED')");
    return;
  }
  line(ECHO_FILE, "(/,/,5X,'SOILS INFORMATION')");
  // The $ keeps the line open, so the value and its unit follow on the same line until
  // END_REPORT_LINE. The ground surface shown is the top of layer 1.
  line(ECHO_FILE, "(/,8X,' GROUND SURFACE          =',$)");
  put_real(ECHO_FILE, 13, 5, as_length(t.LAYER_TOP(1)));
  WRITE_TEXT_RAW(ECHO_FILE, " " + large_length3());
  END_REPORT_LINE(ECHO_FILE);
  UNIT_TABLE.write(ECHO_FILE, "(/,9X,I0,' LAYER(S) OF SOIL')", {t.NUM_SOIL_LAYERS});

  // The pile groups are the same for all layers, so they are scanned once. The writer is also
  // created outside the loop, so that its used marks add up over the layers.
  const EstimateConditions e = estimate_conditions();
  TableFWriter f;
  for (int L = 1; L <= t.NUM_SOIL_LAYERS; ++L) {
    UNIT_TABLE.write(ECHO_FILE, "(/,9X,'LAYER',A)", {int_text(3, L)});
    if (const char* text = soil_type_text(t.SOIL_LAYER_TYPE(L), L)) UNIT_TABLE.write(ECHO_FILE, "(9X,A)", {text});
    line(ECHO_FILE, "(9X,'                              ',15X,' TOP OF LAYER    BOTTOM OF LAYER ')");
    // A failed look-up ends the table at once, without the notes block; the status is already set
    // for the caller.
    if (!layer_rows(f, L, e, status)) return;
  }

  bool any = false;
  for (bool u : f.used) any = any || u;
  if (!any) return;
  line(ECHO_FILE,
       "(/,5X,'  Notes :  Program estimated values for listed parameters',/,5X,'           if zero input values were "
       "entered:')");
  // Follows the enum order, not the order in which the letters first appeared.
  for (int n = 0; n < NOTE_COUNT; ++n)
    if (f.used[n]) line(ECHO_FILE, kNoteLine[n]);
}

void ECHO_PY_REQUESTS(int& /*status*/) {
  if (RUN_CONTROL.PY_CURVE_STAGE != 1) return;
  const PyCurveRequests& r = PY_CURVE_REQUESTS;
  line(ECHO_FILE, "(/,/,5X,'* DATA TO PRINT GENERATED P-Y CURVES *')");
  // The title is already printed at this point, so a run with the print option on but no requests
  // shows the title alone.
  if (r.REQUEST_COUNT <= 0) return;
  UNIT_TABLE.write(ECHO_FILE, "(/,5X,' NUMBER OF CURVES TO PRINT : ',A)", {int_text(5, r.REQUEST_COUNT)});
  UNIT_TABLE.write(ECHO_FILE, "(/,5X,'  CURVE NUMBER  ','   PILE GROUP   ','      DEPTH (',A2,')   ')",
                   {large_length2()});
  for (int k = 1; k <= r.REQUEST_COUNT; ++k) {
    WRITE_BLANKS(ECHO_FILE, 5);
    put_int(ECHO_FILE, 8, k);
    WRITE_BLANKS(ECHO_FILE, 8);
    put_int(ECHO_FILE, 8, r.REQUEST_GROUP(k));
    WRITE_BLANKS(ECHO_FILE, 10);
    // The depth is converted to match the large_length2 label in the heading.
    put_real(ECHO_FILE, 14, 5, as_length(r.REQUEST_DEPTH(k)));
    END_REPORT_LINE(ECHO_FILE);
  }
}

void ECHO_TABLE_G(int& /*status*/) {
  const UserPyCurves& u = USER_PY_CURVES;
  // Both the switch and at least one set are required; otherwise not even the title appears.
  if (GENERAL_OPTIONS.USER_PY_SWITCH != 1 || u.PY_SET_COUNT <= 0) return;
  line(ECHO_FILE, "(/,/,/,5X,'* TABLE G *   INPUT P-Y CURVES')");
  UNIT_TABLE.write(ECHO_FILE, "(/,7X,'NUM OF SETS :',A)", {int_text(3, u.PY_SET_COUNT)});
  for (int s = 1; s <= u.PY_SET_COUNT; ++s) {
    UNIT_TABLE.write(ECHO_FILE, "(/,/,7X,'SET',A,10X,'NUM OF CURVES',A,/)",
                     {int_text(3, s), int_text(3, u.PY_CURVE_COUNT(s))});
    for (int c = 1; c <= u.PY_CURVE_COUNT(s); ++c) {
      // The curve number, the caption and the distance continue this open line. The unit written
      // with A3 below has no $, so it is what ends the line.
      line(ECHO_FILE, "(/,8X,'CURVE',$)");
      put_int(ECHO_FILE, 8, c);
      WRITE_BLANKS(ECHO_FILE, 6);
      line(ECHO_FILE, "('DISTANCE FROM ORIGIN (X-COORD.)',$)");
      WRITE_BLANKS(ECHO_FILE, 3);
      put_real(ECHO_FILE, 10, 5, as_length(u.PY_CURVE_DEPTH(c, s)));
      UNIT_TABLE.write(ECHO_FILE, "(A3)", {large_length3()});
      UNIT_TABLE.write(ECHO_FILE, "(12X,'POINT',13X,'P',A4,17X,'Y',A3)", {force4(), small_length3()});
      for (int j = 1; j <= u.PY_CURVE_POINTS(c, s); ++j) {
        WRITE_BLANKS(ECHO_FILE, 10);
        put_int(ECHO_FILE, 5, j);
        WRITE_BLANKS(ECHO_FILE, 11);
        // P and Y are printed as stored, under the labels force4 and small_length3; only the
        // distance above is converted. The indices run point, curve, set.
        put_real(ECHO_FILE, 12, 5, u.PY_P(j, c, s));
        WRITE_BLANKS(ECHO_FILE, 9);
        put_real(ECHO_FILE, 12, 5, u.PY_Y(j, c, s));
        END_REPORT_LINE(ECHO_FILE);
      }
    }
  }
}

void ECHO_TABLE_H(int& /*status*/) {
  // Printed unconditionally, so the title appears even when curve_table finds nothing to list.
  line(ECHO_FILE, "(/,/,/,5X,'* TABLE H *   AXIAL LOAD VS DISPLACEMENT ')");
  const std::string heading =
      ff::format("(7X,'DISPLACEMENT,',A3,7X,'AXIAL LOAD,',A3)", {small_length3(), force3()}).text;
  curve_table(AXIAL_LOAD_DISP_CURVES, GENERAL_OPTIONS.USER_LS_CURVES_SWITCH == 1,
              "(/,5X,'USER DEFINED',' AXIAL LOAD-DISPLACEMENT CURVES')",
              "(/,5X,'AXIAL LOAD-DISPLACEMENT CURVES',' GENERATED INTERNALLY ')",
              "(5X,'* AXIAL LOAD-DISPLACEMENT CURVES *')", heading);
}

void ECHO_TABLE_I(int& /*status*/) {
  // Torque-rotation curves are echoed only for analysis type 3; for other types the table is left
  // out entirely.
  if (GENERAL_OPTIONS.ANALYSIS_TYPE != 3) return;
  line(ECHO_FILE, "(/,/,/,5X,'* TABLE I *   TORS. MOM. VS ANGLE ROT. ')");
  const std::string heading =
      ff::format("(9X,'ROT. ANGLE,','Rad.',5X,'TORS.MOMEN,',A3,A1,A2)", {force3(), std::string("-"), small_length2()})
          .text;
  // The loads here are torques. curve_table converts only their force part, which fits the
  // heading's force label joined to small_length2. Rotations are printed unconverted, in radians.
  curve_table(TORQUE_ROTATION_CURVES, GENERAL_OPTIONS.USER_TR_SWITCH == 1,
              "(/,5X,'USER DEFINED TORQUE-ROTATION CURVE')", "(/,5X,'TORQUE-ROTATION CURVES',' GENERATED INTERNALLY ')",
              "(5X,'* TORQUE-ROTATION CURVES *')", heading);
}

void ECHO_TABLE_J1(int& /*status*/) {
  if (GENERAL_OPTIONS.DEPTH_FACTOR_SWITCH != 1) return;
  const DepthReductionFactors& r = DEPTH_REDUCTION_FACTORS;
  line(ECHO_FILE, "(/,/,/,5X,'* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ')");
  // With the switch on but no sets, the title stands alone.
  if (r.RFL_SET_COUNT <= 0) return;
  UNIT_TABLE.write(ECHO_FILE, "(/,7X,'NUM OF SETS :',A)", {int_text(3, r.RFL_SET_COUNT)});
  for (int s = 1; s <= r.RFL_SET_COUNT; ++s) {
    UNIT_TABLE.write(ECHO_FILE, "(/,8X,'  SET',A,10X,'NUM OF POINTS',A,/)",
                     {int_text(3, s), int_text(3, r.RFL_POINT_COUNT(s))});
    UNIT_TABLE.write(ECHO_FILE, "(12X,'     DEPTH,',A2,10X,'P-FACTOR   ',10X,'Y-FACTOR   ')", {large_length2()});
    for (int k = 1; k <= r.RFL_POINT_COUNT(s); ++k) {
      WRITE_BLANKS(ECHO_FILE, 11);
      // Only the depth is converted; the two factors are plain multipliers. The indices run set,
      // then point, unlike the p-y arrays of TABLE G.
      put_real(ECHO_FILE, 12, 5, as_length(r.RFL_DEPTH(s, k)));
      WRITE_BLANKS(ECHO_FILE, 9);
      put_real(ECHO_FILE, 12, 5, r.RFL_P_FACTOR(s, k));
      WRITE_BLANKS(ECHO_FILE, 9);
      put_real(ECHO_FILE, 12, 5, r.RFL_Y_FACTOR(s, k));
      END_REPORT_LINE(ECHO_FILE);
    }
  }
}

void ECHO_TABLE_J2(int& /*status*/) {
  if (GENERAL_OPTIONS.SOIL_MOVEMENT_SWITCH != 1) return;
  const SoilMovement& m = SOIL_MOVEMENT;
  // Decides both the heading and the row layout, so the Z column appears in both or in neither.
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  line(ECHO_FILE, "(/,/,/,5X,'* TABLE J2 *  SOIL MOVEMENT DATA       ')");
  if (three_d)
    UNIT_TABLE.write(ECHO_FILE,
                     "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',13X,'MOVE Z-DIR',/,12X,'     ',9X,2X,A2,18X,A2,18X,A2)",
                     {large_length2(), small_length2(), small_length2()});
  else
    UNIT_TABLE.write(ECHO_FILE, "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',/,12X,'     ',9X,2X,A2,18X,A2)",
                     {large_length2(), small_length2()});
  // The movements as read (the group solution later scales MOVE_Y and MOVE_Z).
  for (int k = 1; k <= m.SOIL_MOVE_POINT_COUNT; ++k) {
    WRITE_BLANKS(ECHO_FILE, 10);
    put_int(ECHO_FILE, 5, k);
    WRITE_BLANKS(ECHO_FILE, 11);
    put_real(ECHO_FILE, 12, 5, as_length(m.MOVE_DEPTH(k)));
    WRITE_BLANKS(ECHO_FILE, 9);
    // Printed without conversion, under the small_length2 label of the heading.
    put_real(ECHO_FILE, 12, 5, m.MOVE_Y_INPUT(k));
    if (three_d) {
      WRITE_BLANKS(ECHO_FILE, 9);
      put_real(ECHO_FILE, 12, 5, m.MOVE_Z_INPUT(k));
    }
    END_REPORT_LINE(ECHO_FILE);
  }
}

void ECHO_TABLE_K(int& /*status*/) {
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  // Option 0 prints nothing. In 3-D only options 1 to 4 are accepted; in 2-D any other non-zero
  // option still prints the single pair of factors.
  if (option == 0 || (three_d && (option < 1 || option > 4))) return;
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  const bool average = GENERAL_OPTIONS.AVERAGE_DIAMETER_OPTION != 0;
  line(ECHO_FILE, "(/,/,/,5X,'* TABLE K *   REDUCTION FACTORS        ')");
  if (option == 2 || option == 4) {
    // These factors follow the movement of the cap: the rows below are the
    // multipliers of the input, not a reduction the analysis applies.
    line(ECHO_FILE,
         "(/,7X,'THE FACTORS FOLLOW THE MOVEMENT OF THE CAP AND ARE COMPUTED DURING THE SOLUTION:',/,7X,"
         "'THEY ARE PRINTED WITH THE RESULTS OF EACH ANALYSIS; BELOW, THE MULTIPLIERS OF THE INPUT')");
  }

  // The diameter of the first section of the first pile group's property set.
  const double d = PILE_GROUP_TABLE.NPILES > 0 ? PILE_SECTION_TABLE.TOP(PILE_GROUP_TABLE.GROUP_PROP(1), 1).DIAM : 0.0;
  // At most one of these lines is printed, and options 2 and 4 get none. Option 1 converts the
  // diameter and uses the dimension label, while option 3 prints it as stored with small_length3,
  // so each value must stay with its own label.
  if (option == 1 && three_d && average)
    line(ECHO_FILE, "(/,7X,'AVERAGE DIAMETER IS USED TO GET RATIO S/B')");
  else if (option == 1 && !average)
    UNIT_TABLE.write(ECHO_FILE, "(/,7X,'PILE DIAMETER = ',A,1X,A3)",
                     {fixed_text(10, 3, CONVERT_DIMENSION_OUT(d)), UNIT_LABELS.DIMENSION_LONG});
  else if (option == 3 && three_d && !average)
    UNIT_TABLE.write(ECHO_FILE, "(/,7X,'PILE DIAMETER = ',A,1X,A3)", {fixed_text(10, 3, d), small_length3()});

  // A 2-D analysis has one factor pair per group, with no direction or sense, so it is finished
  // here whatever the option.
  if (!three_d) {
    line(ECHO_FILE,
         (std::string("(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',/,") + kFactorColumns).c_str());
    factor_rows(f.P_MULT, f.Y_MULT);
    return;
  }
  if (option == 1 || option == 3) {
    // The sense of the movement each factor was computed for.
    double along_y = f.PREDEFINED_MOVE_Y, along_z = f.PREDEFINED_MOVE_Z;
    // Option 1 takes the sense from the force components of load case 1 at the origin, 2 for Y and
    // 3 for Z. Option 3 keeps the predefined movements set above. Only the sign is used: a Y-force
    // of -50 prints (-).
    if (option == 1) {
      CapVector load;
      CASE_LOAD_AT_ORIGIN(1, load);
      along_y = load(2);
      along_z = load(3);
    }
    const std::string lead = option == 1 ? "ESTIMATED ASSUMING MOVEMENT IN" : "ESTIMATED BASED ON DEFINED MOVEMENT IN";
    const std::string y_dir = option == 1 ? "THE DIRECTION OF Y-FORCE " : "THE Y-DIRECTION OF ";
    const std::string z_dir = option == 1 ? "THE DIRECTION OF Z-FORCE " : "THE Z-DIRECTION OF ";
    // Expects four texts in this order: direction, lead, direction phrase and the 3-character
    // sign. The same format serves the Y and Z blocks.
    const std::string fmt =
        std::string("(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,A,/,7X,A,1X,A,A3,/,") + kFactorColumns;
    UNIT_TABLE.write(ECHO_FILE, fmt, {"ALONG Y-DIRECTION", lead, y_dir, sign_text(along_y)});
    factor_rows(f.P_MULT_Y, f.Y_MULT_Y);
    UNIT_TABLE.write(ECHO_FILE, fmt, {"ALONG Z-DIRECTION", lead, z_dir, sign_text(along_z)});
    factor_rows(f.P_MULT_Z, f.Y_MULT_Z);
    return;
  }
  // Reached only in 3-D with options 2 and 4. No sense is printed, since these factors follow the
  // cap movement during the solution, so the format takes just the direction.
  const std::string fmt =
      std::string("(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,A,/,") + kFactorColumns;
  UNIT_TABLE.write(ECHO_FILE, fmt, {"ALONG Y-DIRECTION"});
  factor_rows(f.P_MULT_Y, f.Y_MULT_Y);
  UNIT_TABLE.write(ECHO_FILE, fmt, {"ALONG Z-DIRECTION"});
  factor_rows(f.P_MULT_Z, f.Y_MULT_Z);
}

}  // namespace torva
