// The input echo's heading with the general settings, TABLE B (pile cap) and
// TABLE C (load cases, envelopes, combinations, distributed-load sets).
//
// Every line is built piece by piece with the line writers and ended by
// END_REPORT_LINE. Numbers of a fixed format (I, F, G) go through
// fixed_field(): a value wider than its field is written in full in a field
// widened to hold it, with one blank before it, never as asterisks.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/farray.h"
#include "core/fortran_format.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/load_vectors.h"
#include "model/state.h"
#include "model/units.h"
#include "run/echo_tables.h"
#include "run/main_loop.h"

namespace torva {

namespace {

// Writes the opening part of the input echo: the run heading, the pile cap table and the load
// table. Small writers append pieces to the open line of the echo file, and end_line closes it, so
// a function that begins a line has to end it before the next one starts. The code also prepares
// shared state: it replaces the cap width, fills empty stiffness level lists and sets the
// stiffness level count. The controls of a case or combination are first copied into CASE_CONTROL
// and printed from there, so each block overwrites the one before it.
constexpr int E = ECHO_FILE;

// ---- pieces of a line ----------------------------------------------------

void text(std::string_view s) { WRITE_TEXT_RAW(E, s); }
void end_line() { END_REPORT_LINE(E); }
void line(std::string_view s) {
  text(s);
  end_line();
}
void empty_lines(int n) {
  for (int i = 0; i < n; ++i) end_line();
}
void real(int w, int d, double x) { WRITE_REAL_FIELD(E, w, d, x); }
void blanks(int n) { WRITE_BLANKS(E, n); }

// A value written with one edit descriptor (e.g. "I5", "F10.0", "1PG12.4").
// When the field overflows, the value is written again with the same
// descriptor widened until it fits, behind one blank.
std::string fixed_field(const std::string& descriptor, ff::Item item) {
  ff::Formatted f = ff::format("(" + descriptor + ")", {item});
  // An asterisk in the text is the sign of overflow, as a Fortran edit descriptor fills a field
  // that is too narrow with asterisks.
  if (f.text.find('*') == std::string::npos) return f.text;
  // Split the descriptor into its letter part, width and the rest.
  std::size_t at = descriptor.find_first_of("IFGEifge");
  // For "1PG12.4" the letter found is the G at index 2, so the digits end at index 5 and the
  // pieces are "1PG", 12 and ".4". For "I5" nothing follows the digits, and digits_end is npos.
  std::size_t digits_end = descriptor.find_first_not_of("0123456789", at + 1);
  const std::string head = descriptor.substr(0, at + 1);
  const std::string tail = digits_end == std::string::npos ? "" : descriptor.substr(digits_end);
  // With digits_end at npos the subtraction still gives a huge count, and substr then takes
  // everything to the end of the descriptor, so "I5" yields 5.
  int w = std::stoi(descriptor.substr(at + 1, digits_end - at - 1));
  // Widths are tried one by one from w + 1 to w + 40, so the first that fits is the narrowest. The
  // decimals in the tail stay as they were.
  for (int wider = w + 1; wider <= w + 40; ++wider) {
    f = ff::format("(" + head + std::to_string(wider) + tail + ")", {item});
    if (f.text.find('*') == std::string::npos) return " " + f.text;
  }
  return f.text;
}
// Writes n right-justified in w characters. int_field(5, 123456) overflows I5, fits I6 and comes
// out as a blank and six digits: seven characters, which pushes the rest of the line two columns
// to the right.
void int_field(int w, long long n) {
  // Appended rather than prepended: GCC 12 warns falsely (-Wrestrict) on "I" + string at -O2.
  std::string descriptor = "I";
  descriptor += std::to_string(w);
  text(fixed_field(descriptor, ff::Item(n)));
}
void g_field(const char* descriptor, double x) { text(fixed_field(descriptor, ff::Item(x))); }

// A unit piece without its padding blanks.
std::string trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  // An all-blank label has to leave here, because substr throws when its start position is npos.
  if (a == std::string_view::npos) return "";
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}
// A text right-justified in w characters (cut to its first w when longer).
std::string right(std::string_view s, std::size_t w) {
  // Cutting to w first keeps w - t.size() from going below zero, which would wrap around in
  // unsigned arithmetic and ask for an enormous string.
  std::string t(s.substr(0, w));
  return std::string(w - t.size(), ' ') + t;
}
// A text cut or blank-padded to w characters.
std::string padded(std::string_view s, std::size_t w) {
  std::string t(s.substr(0, w));
  t.resize(w, ' ');
  return t;
}

// A label blank-padded to at least w characters, never cut: a unit label
// ("KIP-IN") may make it longer.
std::string label(std::string_view s, std::size_t w) {
  std::string t(s);
  if (t.size() < w) t.resize(w, ' ');
  return t;
}

const UnitLabels& L() { return UNIT_LABELS; }
// Unlike the helpers below, this label keeps its padding blanks. The cap dimensions and the point
// locations print it as it is, while callers that right-justify it or put it in parentheses trim
// it first.
std::string out_length() { return L().OUT_LENGTH_SHORT; }
std::string force() { return trim(L().OUT_FORCE_LONG); }
std::string internal_length() { return trim(L().LENGTH_SHORT); }
// The moment unit joins the output force to the internal length, because moments are printed
// through CONVERT_FORCE_OUT alone and their length part is not converted.
std::string force_length() { return trim(L().OUT_FORCE_SHORT) + trim(L().TIMES_SIGN) + trim(L().LENGTH_SHORT); }

bool three_d() { return GENERAL_OPTIONS.ANALYSIS_TYPE == 3; }

// ---- heading -------------------------------------------------------------

void echo_heading() {
  const GeneralOptions& o = GENERAL_OPTIONS;
  RUN_TITLE.LEAD_WORD = "END ";
  empty_lines(6);
  line(std::string(16, ' ') + "*****     INPUT INFORMATION     *****");
  empty_lines(2);
  line("     " + padded(RUN_TITLE.LINE(1), INPUT_TEXT_LENGTH));
  empty_lines(1);
  text("     ANALYSIS TYPE = ");
  // The digit and the text after it join into one word: type 3 prints as "3D ANALYSIS".
  int_field(1, o.ANALYSIS_TYPE);
  line("D ANALYSIS");
  if (o.BATTER_DEPTH_SWITCH == 1) line("     ADJUST DEPTH FOR BATTER PILES");
  if (o.SOIL_CURVES_SWITCH == 1) {
    line("     GENERATE LOAD-DISP (AND T-R) CURVES BASED ON SOIL PROFILE");
    line("     EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES");
  }
  const char* system = o.UNITS_SYSTEM == 1 ? "ENGL" : o.UNITS_SYSTEM == 2 ? "METR" : o.UNITS_SYSTEM == 3 ? "OPEN" : "????";
  line(std::string("     UNITS SYSTEM  = ") + system);
}

// ---- TABLE B -------------------------------------------------------------

void cap_dimension(const char* name, double value) {
  text(std::string("     ") + name + out_length() + " ) = ");
  g_field("1PG12.4", CONVERT_LENGTH_OUT(value));
  end_line();
}

// The table is printed when a cap option is set or the dimensions add up to more than the small
// threshold, but the width assignments at the end run in every case. They come after the printing
// so that the table shows the width as read. The function must run once per input: a second call
// would store the replaced width in CAP_WIDTH_READ and, in 3-D, build a diagonal from a diagonal.
void echo_table_b() {
  const PileCapData& cap = PILE_CAP_DATA;
  const int option = GENERAL_OPTIONS.CAP_OPTION;
  const double sum = cap.CAP_LENGTH + cap.CAP_WIDTH + cap.CAP_THICKNESS;
  if (option > 0 || sum > sp(1.0e-10f)) {
    empty_lines(2);
    line("     * TABLE B *  PILE CAP OPTIONS");
    empty_lines(1);
    cap_dimension("LENGTH,YY    ( ", cap.CAP_LENGTH);
    cap_dimension("WIDTH, ZZ    ( ", cap.CAP_WIDTH);
    cap_dimension("THICKNESS,XX ( ", cap.CAP_THICKNESS);
    if (cap.CAP_EQ_DIAMETER > 0.0) cap_dimension("EQ. DIAMETER ( ", cap.CAP_EQ_DIAMETER);
    empty_lines(1);
    if (option > 0) {
      line("     * PILE CAP IS EMBEDDED AND PASSIVE EARTH");
      line("       RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED");
    } else {
      line("     * PILE CAP DIMENSIONS ARE NOT CONSIDERED");
      line("       FOR THE PILE GROUP ANALYSIS");
    }
    // The cap member's details are printed for option 2 alone; other positive options stop at the
    // passive resistance lines above.
    if (option == 2) {
      const EmbeddedCapMember& m = EMBEDDED_CAP_MEMBER;
      if (m.CAP_PASSIVE_METHOD == 0) {
        line("     - USING EQUIVALENT LATERAL LOAD");
      } else {
        line("     - USING EQUIVALENT LATERAL SPRING");
        text("       INCREMENTS = ");
        int_field(5, m.CAP_MEMBER_INCREMENTS);
        end_line();
      }
      if (m.CAP_SOIL_MODEL == 0) {
        line("     - USE SOIL MODEL FROM SOIL DATA");
      } else if (m.CAP_SOIL_MODEL == 1) {
        line("     - USE FHD MODEL BASED ON SOIL PARAMETERS");
      } else {
        line("     - USE FHD MODEL, PARAMETERS:    ");
        // The parameters below are printed without conversion, so their units are built from the
        // internal force and length labels and not from the output ones. With KIP, / and IN the
        // three units read KIP/IN/IN, KIP/IN and IN.
        const std::string f = trim(L().FORCE_SHORT), l = internal_length(), per = trim(L().PER_SIGN);
        const std::string units[3] = {f + per + l + per + l, f + per + l, l};
        const char* names[3] = {"  K50    (", "  F ULT  (", "  Y MAX  ("};
        for (int k = 0; k < 3; ++k) {
          text(std::string("     ") + names[k] + padded(units[k], 10) + ") = ");
          g_field("1PG12.4", m.FHD_PARAMETERS(k + 1));
          end_line();
        }
      }
    }
  }
  // The width the cap member and the passive resistance use.
  PileCapData& c = PILE_CAP_DATA;
  // Saves the width as read before the next two lines can replace it.
  c.CAP_WIDTH_READ = c.CAP_WIDTH;
  // In 3-D the width becomes the diagonal of the cap in plan: a length of 3 and a width of 4 give
  // 5.
  if (three_d()) c.CAP_WIDTH = std::sqrt(c.CAP_LENGTH * c.CAP_LENGTH + c.CAP_WIDTH * c.CAP_WIDTH);
  // Has to follow the diagonal, since a given equivalent diameter takes precedence over it, in 2-D
  // as in 3-D, as long as a cap option is set.
  if (option > 0 && c.CAP_EQ_DIAMETER > 0.0) c.CAP_WIDTH = c.CAP_EQ_DIAMETER;
}

// ---- TABLE C, one load case ---------------------------------------------

void concentrated_loads(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  empty_lines(1);
  line("     * CONCENTRATED LOADS *");
  if (three_d()) {
    line("     NL  VERT.LOAD HR.LOAD Y HR.LOAD Z  MOMENT X  MOMENT Y  MOMENT Z   COORD X   COORD Y   COORD Z");
    std::string units = "       ";
    // The units line starts with 7 blanks, matching the 2 + 4 + 1 characters ahead of the values
    // in a row, and every unit is 10 wide like the number fields below it.
    for (int k = 0; k < 3; ++k) units += right(force(), 10);
    for (int k = 0; k < 3; ++k) units += right(force_length(), 10);
    for (int k = 0; k < 3; ++k) units += right(trim(out_length()), 10);
    line(units);
    // Stored: vertical, Y, moment Z, Z, moment Y, moment X; printed X to Z.
    constexpr int order[6] = {1, 2, 4, 6, 5, 3};
    for (int k = 1; k <= t.CASE_NUM_CONC(c); ++k) {
      blanks(2);
      int_field(4, k);
      blanks(1);
      // The third printed load, HR.LOAD Z, is stored entry 4, and the fourth, MOMENT X, is entry
      // 6. Moments are scaled like forces, which agrees with the unit from force_length().
      for (int v : order) real(10, 2, CONVERT_FORCE_OUT(t.CASE_CONC_LOADS(v, k, c)));
      for (int v = 7; v <= 9; ++v) real(10, 2, CONVERT_LENGTH_OUT(t.CASE_CONC_LOADS(v, k, c)));
      end_line();
    }
  } else {
    line("       NL     VERT.LOAD     HOR.LOAD      MOMENT      COORD X      COORD Y");
    line("          " + right(force(), 13) + right(force(), 13) + right(force_length(), 13) +
         right(trim(out_length()), 13) + right(trim(out_length()), 13));
    for (int k = 1; k <= t.CASE_NUM_CONC(c); ++k) {
      blanks(5);
      int_field(4, k);
      blanks(1);
      // The first three stored entries are already the vertical load, the Y load and the moment
      // about Z, so 2-D needs no reordering. Entries 7 and 8 are the X and Y coordinates.
      for (int v = 1; v <= 3; ++v) real(13, 5, CONVERT_FORCE_OUT(t.CASE_CONC_LOADS(v, k, c)));
      for (int v = 7; v <= 8; ++v) real(13, 5, CONVERT_LENGTH_OUT(t.CASE_CONC_LOADS(v, k, c)));
      end_line();
    }
  }
}

// Prints three components of a load at the origin, chosen by position. This vector follows the
// cap's degrees of freedom (forces X, Y, Z, then moments X, Y, Z), unlike the stored concentrated
// loads, so 3-D takes 1 to 6 in sequence and 2-D takes 1, 2 and 6.
void origin_values(const CapVector& load, int a, int b, int d) {
  blanks(8);
  for (int k : {a, b, d}) real(18, 5, CONVERT_FORCE_OUT(load(k)));
  end_line();
}

void equivalent_load(int c) {
  CapVector load;
  CASE_LOAD_AT_ORIGIN(c, load);
  empty_lines(1);
  line("     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  const std::string f = force(), fl = force_length();
  if (three_d()) {
    // The titles are cut to their first 18 characters. " VER.LOAD X," uses 12 of them, so a unit
    // label longer than 6 characters loses its end here.
    line("        " + right(" VER.LOAD X," + f, 18) + right("HOR.LOAD Y," + f, 18) + right("HOR.LOAD Z," + f, 18));
    origin_values(load, 1, 2, 3);
    line("        " + right(" MOMENT X," + fl, 18) + right(" MOMENT Y," + fl, 18) + right(" MOMENT Z," + fl, 18));
    origin_values(load, 4, 5, 6);
  } else {
    line("        " + right(" VER.LOAD X," + f, 18) + right(" HOR.LOAD Y," + f, 18) + right(" MOMENT," + fl, 18));
    origin_values(load, 1, 2, 6);
  }
}

void point_values(int c) {
  const CasePointValues& p = LOAD_CASE_TABLE.CASE_POINT_SPEC(c);
  empty_lines(1);
  line("     * SPECIFIED DISPLACEMENTS/LOADS *");
  const std::string len = internal_length(), f = force(), fl = force_length();
  if (three_d()) {
    // Stored order: DOF 1, 2, 6, 3, 5, 4.
    constexpr int stored[7] = {0, 1, 2, 4, 6, 5, 3};
    const std::string disp[7] = {"", "VERT. DISP," + len, "HOR.DISP Y," + len, "HOR.DISP Z," + len,
                                 "ROTATION X,RAD", "ROTATION Y,RAD", "ROTATION Z,RAD"};
    const std::string load[7] = {"", "VERT. LOAD," + f, "HOR.LOAD Y," + f, "HOR.LOAD Z," + f,
                                 "  MOMENT X," + fl, "  MOMENT Y," + fl, "  MOMENT Z," + fl};
    for (int d = 1; d <= 6; ++d) {
      // Translates the printed freedom to its stored position: DOF 3 reads position 4, DOF 4 reads
      // 6 and DOF 6 reads 3. The flag, the displacement and the load all use the stored position;
      // the titles use the printed one.
      const int s = stored[d];
      text("     - DOF " + std::to_string(d) + " , ");
      // Flag 0 means the displacement is specified, any other value the load. Displacements are
      // printed unconverted under the internal length label, while loads are converted to output
      // units.
      if (p.DOF_FLAG(s) == 0) {
        text(label(disp[d], 16));
        real(13, 5, p.DISPLACEMENT(s));
      } else {
        text(label(load[d], 16));
        real(13, 5, CONVERT_FORCE_OUT(p.LOAD(s)));
      }
      end_line();
    }
  } else {
    const std::string disp[4] = {"", "VERT. DISP," + len, "HOR. DISP.," + len, " ROTATION, RAD"};
    const std::string load[4] = {"", "VERT. LOAD," + f, "HOR. LOAD ," + f, " MOMENT Z, " + fl};
    for (int d = 1; d <= 3; ++d) {
      text("     - DOF " + std::to_string(d) + " , ");
      // In 2-D the stored and printed orders agree, so d is used directly; the third freedom is
      // the rotation about Z or its moment.
      if (p.DOF_FLAG(d) == 0) {
        text(label(disp[d], 16));
        real(13, 5, p.DISPLACEMENT(d));
      } else {
        text(label(load[d], 16));
        real(13, 5, CONVERT_FORCE_OUT(p.LOAD(d)));
      }
      end_line();
    }
  }
  const char* coords[3] = {"  COORD. X,", "  COORD. Y,", "  COORD. Z,"};
  for (int k = 1; k <= (three_d() ? 3 : 2); ++k) {
    text(std::string("     - LOCATION") + coords[k - 1] + out_length() + "   ");
    real(13, 5, CONVERT_LENGTH_OUT(p.COORDS(k)));
    end_line();
  }
}

void distributed_items(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  empty_lines(1);
  line("     * DISTRIBUTED LOADS *");
  line(three_d() ? "  NL    AXIS    INI_PILE  END_PILE  INC_PILE    SET_Y    FACTOR_Y     SET_Z    FACTOR_Z"
                 : "  NL    AXIS    INI_PILE  END_PILE  INC_PILE    SET_Y    FACTOR_Y");
  bool global = false;
  for (int k = 1; k <= t.CASE_NUM_DIST(c); ++k) {
    const DistLoadItem& d = t.CASE_DIST_ITEMS(k, c);
    // Remembers whether at least one item uses the global axes; the closing note needs this as
    // well as the case's axial-at-head switch.
    global = global || d.AXIS_FLAG == 1;
    blanks(5);
    int_field(4, k);
    blanks(3);
    text(d.AXIS_FLAG == 1 ? "GLOBAL" : "LOCAL ");
    for (int pile : {d.INI_PILE, d.END_PILE, d.INC_PILE}) {
      int_field(8, pile);
      blanks(2);
    }
    blanks(6);
    int_field(8, d.SET_Y);
    real(14, 4, d.FACTOR_Y);
    if (three_d()) {
      int_field(8, d.SET_Z);
      real(14, 4, d.FACTOR_Z);
    }
    end_line();
  }
  if (global && t.CASE_DIST_AXIAL_AT_HEAD(c) == 1)
    line("     NOTE: FOR GLOBAL LOADING, AXIAL COMPONENT IS CONSIDERED AS CONCENTRATED LOAD AT PILE HEAD");
}

void level_rows(int c, int count) {
  for (int k = 1; k <= count; ++k) {
    blanks(5);
    int_field(4, k);
    blanks(4);
    real(13, 5, LOAD_CASE_TABLE.CASE_STIFFNESS_LIST(k, c));
    end_line();
  }
}

// The ten load levels a stiffness estimation by load levels takes when its
// list is empty: 0.1 and log10(k) for k = 2 to 10.
void store_default_levels(int c) {
  // The defaults go into the load case table itself, so whatever reads this case later finds ten
  // levels and not an empty list.
  LoadCaseTable& t = LOAD_CASE_TABLE;
  t.CASE_STIFFNESS_LIST(1, c) = sp(0.1f);
  // log10(2) is 0.301, log10(5) is 0.699 and log10(10) is 1, so the steps shrink towards the full
  // level. The first entry is set separately because log10(1) would give a level of zero.
  for (int k = 2; k <= 10; ++k) t.CASE_STIFFNESS_LIST(k, c) = std::log10(static_cast<double>(k));
  t.CASE_NUM_STIFFNESS(c) = 10;
}

void stiffness_data(int c) {
  LoadCaseTable& t = LOAD_CASE_TABLE;
  const int mode = t.CASE_STIFFNESS_MODE(c);
  // Set for every echoed case, including those with mode 0, so after the loop it holds the mode of
  // the last case.
  RUN_CONSTANTS.FLEX_CAP_CASE = mode;
  if (mode > 0) {
    if (t.CASE_NUM_STIFFNESS(c) == 0) store_default_levels(c);
    // Read after the defaults are stored, so that an empty list counts as 10 here.
    const int n = t.CASE_NUM_STIFFNESS(c);
    empty_lines(1);
    line("     * DATA FOR FOUNDATION STIFFNESS *");
    if (n <= 10) {
      line("     COMPUTED FOR EQUIVALENT ");
      line("     CONCENTRATED LOAD AT ORIGIN");
      line("     * FOUNDATION STIFFNESS LOAD LEVELS *");
      line("  NL       LOAD LEVEL");
      level_rows(c, n);
    } else {
      // The input reader accepts a list above 10 entries only with at least
      // one level ahead of the twelve parameters.
      const auto entry = [&](int from_end) { return t.CASE_STIFFNESS_LIST(n - from_end, c); };
      // The last twelve entries are parameters, addressed from the end of the list. With n = 15
      // the levels are entries 1 to 3, the method is 4, the freedom 5, the targets 6 to 11, the
      // tolerance 12, the iterations 13 and the axial load switch 14.
      const int method = static_cast<int>(entry(11));
      const int dof = static_cast<int>(entry(10));
      if (entry(1) == 1.0) line("     - CONSIDER AXIAL LOADS IN PILES");
      if (method == 0) {
        line("     - BASED ON TOTAL APPLIED LOAD  ");
      } else {
        line("     - BASED ON TARGET DEFLECTION   ");
        const std::string len = internal_length();
        // Targets X, Y, Z displacement then rotation, at entries n-9 to n-4.
        const std::string names[7] = {"",
                                      "  DISPLACEMENT X = ",
                                      "  DISPLACEMENT Y = ",
                                      "  DISPLACEMENT Z = ",
                                      "  ROTATION X     = ",
                                      "  ROTATION Y     = ",
                                      "  ROTATION Z     = "};
        // In 2-D the third freedom (given as 3 or 6) is the rotation about
        // Z; its target stands in the third target entry, as the main loop reads it.
        const int slot = (!three_d() && dof == 6) ? 3 : dof;
        // The slot picks the target value and the name picks its title. In 2-D a freedom of 3 or 6
        // gives slot 3 with name 6, so the third target prints as ROTATION Z; in 3-D the two are
        // equal.
        const int name = (!three_d() && slot == 3) ? 6 : slot;
        // A freedom outside 1 to 6 has no target entry, so the target line is left out.
        if (slot >= 1 && slot <= 6) {
          text("     " + names[name]);
          real(13, 5, entry(10 - slot));
          if (name <= 3) text(" " + len);
          end_line();
        }
      }
      text("       TOLERANCE (%)  = ");
      real(12, 4, entry(3));
      end_line();
      text("       ITERATIONS     = ");
      const double iterations = entry(2);
      // Converting a double beyond the range of long long is undefined, so the limit lies just
      // below 2^63, about 9.22e18. Larger values and NaN, for which the comparison is false, print
      // as 0.
      int_field(5, std::fabs(iterations) < 9.0e18 ? static_cast<long long>(iterations) : 0);
      end_line();
      if (method == 0) {
        line("     * FOUNDATION STIFFNESS LOAD LEVELS *");
        line("  NL       LOAD LEVEL");
      } else {
        line("     * FOUNDATION STIFFNESS DISPLACEMENT LEVELS *");
        line("  NL       DISP. LEVEL");
      }
      level_rows(c, n - 12);
    }
  }
  // This is the full length of the list, parameters included: 15 in the example of three levels
  // and twelve parameters.
  STIFFNESS_PASS_STATE.STIFFNESS_LEVEL_COUNT = t.CASE_NUM_STIFFNESS(c);
}

// The solution parameters of one case or combination, as the main loop sets
// them before its analysis.
struct Controls {
  // The members are filled by position from the brace lists in echo_load_case and
  // echo_combination. Changing their order means changing both lists, since two swapped members of
  // the same type would still compile.
  int cycles, print_option, print_every, cap_iter, threads, pile_iter;
  double cap_tol, pile_tol, increment, min_increment;
  int loading_type, alt_switch;
  double alt_deflection, alt_rotation;
  int axial_variation, previous_ei;
};

// Makes these values the current controls. echo_controls and print_option_text read CASE_CONTROL
// and take no controls as arguments, so this copy has to come before them.
void copy_controls(const Controls& k) {
  CaseControl& cc = CASE_CONTROL;
  cc.NO_OF_CYCLES = static_cast<double>(k.cycles);
  cc.PRINT_OPTION = k.print_option;
  cc.PRINT_EVERY_NODES = k.print_every;
  cc.CAP_MAX_ITERATIONS = k.cap_iter;
  cc.THREAD_LIMIT = k.threads;
  cc.PILE_MAX_ITERATIONS = k.pile_iter;
  cc.CAP_TOLERANCE = k.cap_tol;
  cc.PILE_TOLERANCE = k.pile_tol;
  cc.LOAD_INCREMENT = k.increment;
  cc.MIN_LOAD_INCREMENT = k.min_increment;
  cc.LOADING_TYPE = k.loading_type;
  cc.ALT_TOL_SWITCH = k.alt_switch;
  cc.ALT_TOL_DEFLECTION = k.alt_deflection;
  cc.ALT_TOL_ROTATION = k.alt_rotation;
  cc.AXIAL_VARIATION_SWITCH = k.axial_variation;
  cc.EI_PREVIOUS_ITERATION_SWITCH = k.previous_ei;
  RUN_CONTROL.THREADS_USED = 1;
}

// The print option's text; `every_blank` is the blank before "NODE(S)".
void print_option_text(bool every_blank) {
  const CaseControl& cc = CASE_CONTROL;
  if (cc.PRINT_OPTION == 0) {
    line("     PRINT RESULTS ONLY AT PILE CAP");
  } else if (cc.PRINT_OPTION == 1) {
    line("     PRINT RESULTS AT PILE CAP AND PILE HEADS");
  } else {
    line("     PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES");
  }
  // The node step belongs to option 2 exactly, whereas the last text above also serves any other
  // value besides 0 and 1.
  if (cc.PRINT_OPTION == 2) {
    text("     PRINT RESULTS EVERY ");
    int_field(5, cc.PRINT_EVERY_NODES);
    line(every_blank ? " NODE(S)" : "NODE(S)");
  }
}

void control_value(const char* name, double value, const std::string& unit = "") {
  text(std::string("     ") + name + " ");
  g_field("1PG12.5", value);
  if (!unit.empty()) text(" " + unit);
  end_line();
}

void echo_controls(bool every_blank) {
  const CaseControl& cc = CASE_CONTROL;
  const std::string len = L().LENGTH_LONG;
  empty_lines(1);
  // The number of cycles is shown for cyclic loading alone; a type other than 0 or 1 prints no
  // loading line.
  if (cc.LOADING_TYPE == 0) {
    line("     * THE LOADING IS CYCLIC *");
    text("     NO. OF CYCLES =");
    g_field("F10.0", cc.NO_OF_CYCLES);
    end_line();
  } else if (cc.LOADING_TYPE == 1) {
    line("     * THE LOADING IS STATIC *");
  }
  empty_lines(1);
  line("     * CONTROL PARAMETERS *");
  control_value("TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ", cc.CAP_TOLERANCE);
  if (cc.ALT_TOL_SWITCH != 0) {
    control_value("ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION", cc.ALT_TOL_DEFLECTION, len);
    control_value("ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION  ", cc.ALT_TOL_ROTATION);
  }
  control_value("TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ", cc.PILE_TOLERANCE, len);
  text("     MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =");
  int_field(9, cc.CAP_MAX_ITERATIONS);
  end_line();
  text("     MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =");
  int_field(9, cc.PILE_MAX_ITERATIONS);
  end_line();
  control_value("FACTOR TO APPLY THE LOAD IN INCREMENTS", cc.LOAD_INCREMENT);
  control_value("MINIMUM FACTOR FOR LOAD INCREMENTS    ", cc.MIN_LOAD_INCREMENT);
  if (cc.AXIAL_VARIATION_SWITCH > 0) {
    line("     INCLUDE VARIATION OF AXIAL LOAD AT PILES");
    line("     * NOT FOR USER DEFINED LOAD SETTL. CURVE");
  }
  if (cc.EI_PREVIOUS_ITERATION_SWITCH > 0) line("     USE EI FROM PREVIOUS ITERATION          ");
  empty_lines(1);
  print_option_text(every_blank);
}

void echo_envelope(const char* title, int level, int step, bool every_blank) {
  // The envelope's level and step replace those of the last echoed case or combination, because
  // print_option_text takes them from CASE_CONTROL. The other controls stay as they were.
  CASE_CONTROL.PRINT_OPTION = level;
  CASE_CONTROL.PRINT_EVERY_NODES = step;
  empty_lines(1);
  line(title);
  print_option_text(every_blank);
}

void echo_load_case(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  empty_lines(1);
  text("     LOAD CASE    : ");
  int_field(5, c);
  end_line();
  line("     CASE NAME    : " + padded(t.CASE_NAME(c), INPUT_TEXT_LENGTH));
  std::string type_name;
  LOAD_TYPE_NAME(t.CASE_LOAD_TYPE(c), type_name);
  line("     LOAD TYPE    : " + type_name);
  text("     SCALE FACTOR : ");
  real(12, 4, t.CASE_SCALE_FACTOR(c));
  end_line();
  // A skipped case gets this note but is still echoed in full, and its stiffness data and controls
  // are still stored.
  if (t.CASE_SKIP(c) == 1) line("     NOTE: LOAD CASE WILL NOT BE ANALYZED");
  if (t.CASE_NUM_CONC(c) > 0) concentrated_loads(c);
  equivalent_load(c);
  if (t.POINT_CASE_FLAG(c) == 1) point_values(c);
  if (t.CASE_NUM_DIST(c) > 0) distributed_items(c);
  stiffness_data(c);
  copy_controls({t.CASE_CYCLES(c), t.CASE_PRINT_OPTION(c), t.CASE_PRINT_EVERY(c), t.CASE_CAP_MAX_ITER(c),
                 t.CASE_THREADS(c), t.CASE_PILE_MAX_ITER(c), t.CASE_CAP_TOL(c), t.CASE_PILE_TOL(c),
                 t.CASE_LOAD_INCREMENT(c), t.CASE_MIN_INCREMENT(c), t.CASE_LOADING_TYPE(c), t.CASE_ALT_TOL_SWITCH(c),
                 t.CASE_ALT_TOL_DEFLECTION(c), t.CASE_ALT_TOL_ROTATION(c), t.CASE_AXIAL_VARIATION(c),
                 t.CASE_PREVIOUS_EI(c)});
  echo_controls(true);
}

void echo_combination(int k) {
  const LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  empty_lines(1);
  text("     LOAD COMB. : ");
  int_field(5, k);
  end_line();
  line("     COMB. NAME : " + padded(t.COMBO_NAME(k), INPUT_TEXT_LENGTH));
  if (t.COMBO_SKIP(k) == 1) line("     NOTE: LOAD COMB. WILL NOT BE ANALYZED");
  text("     BENDING RF : ");
  g_field("1PG12.5", t.COMBO_BENDING_RF(k));
  end_line();
  text("     SHEAR RF   : ");
  g_field("1PG12.5", t.COMBO_SHEAR_RF(k));
  end_line();
  empty_lines(1);
  line("  NL     LOAD NUMBER         LOAD NAME                  LOAD FACTOR");
  for (int j = 1; j <= t.COMBO_NUM_CASES(k); ++j) {
    const int c = t.COMBO_CASE(j, k);
    blanks(5);
    int_field(4, j);
    int_field(10, c);
    blanks(10);
    // A combination may name a case number outside the table. The check keeps such a number from
    // being used as an index, and the name column is then filled with 26 blanks.
    const bool known = c >= 1 && c <= LOAD_CASE_TABLE.NUM_LOAD_CASES;
    text(padded(known ? std::string_view(LOAD_CASE_TABLE.CASE_NAME(c)) : std::string_view(), 26));
    blanks(5);
    real(12, 5, t.COMBO_FACTOR(j, k));
    end_line();
  }
  copy_controls({t.COMBO_CYCLES(k), t.COMBO_PRINT_OPTION(k), t.COMBO_PRINT_EVERY(k), t.COMBO_CAP_MAX_ITER(k),
                 t.COMBO_THREADS(k), t.COMBO_PILE_MAX_ITER(k), t.COMBO_CAP_TOL(k), t.COMBO_PILE_TOL(k),
                 t.COMBO_LOAD_INCREMENT(k), t.COMBO_MIN_INCREMENT(k), t.COMBO_LOADING_TYPE(k),
                 t.COMBO_ALT_TOL_SWITCH(k), t.COMBO_ALT_TOL_DEFLECTION(k), t.COMBO_ALT_TOL_ROTATION(k),
                 t.COMBO_AXIAL_VARIATION(k), t.COMBO_PREVIOUS_EI(k)});
  echo_controls(false);
}

void echo_distributed_sets() {
  const DistLoadSets& s = DIST_LOAD_SETS;
  empty_lines(1);
  line("     ** SETS OF DISTRIBUTED LOAD **");
  text("     NUMBER OF SETS :");
  int_field(5, s.DIST_SET_COUNT);
  end_line();
  // The load is a force per internal length, scaled like a force.
  const std::string load_unit = force() + trim(L().PER_SIGN) + internal_length();
  for (int k = 1; k <= s.DIST_SET_COUNT; ++k) {
    empty_lines(1);
    text("     DIST. LOAD SET : ");
    int_field(5, k);
    end_line();
    line("  NL           DEPTH         LOAD ");
    // Built in place: GCC 12 warns falsely (-Wrestrict) on "(" + string at -O2.
    std::string depth_unit = trim(out_length());
    depth_unit.insert(depth_unit.begin(), '(');
    depth_unit += ')';
    line("             " + right(depth_unit, 8) + right("(" + load_unit + ")", 14));
    for (int p = 1; p <= s.DIST_SET_POINTS(k); ++p) {
      blanks(5);
      int_field(4, p);
      blanks(4);
      real(12, 4, CONVERT_LENGTH_OUT(s.DIST_SET_DEPTH(p, k)));
      blanks(2);
      real(12, 4, CONVERT_FORCE_OUT(s.DIST_SET_LOAD(p, k)));
      end_line();
    }
  }
}

// Load cases come first, then their envelope, then the combinations and their envelope. Each
// envelope overwrites the print controls left by the block before it, so CASE_CONTROL ends up with
// the values of the last block echoed.
void echo_table_c() {
  const EnvelopeControl& env = ENVELOPE_CONTROL;
  const int cases = LOAD_CASE_TABLE.NUM_LOAD_CASES;
  empty_lines(2);
  line("     * TABLE C *  LOAD AND CONTROL PARAMETERS");
  if (cases > 0) {
    empty_lines(1);
    line("     ** LOAD CASES **");
    text("     NUMBER OF LOAD CASES :");
    int_field(5, cases);
    end_line();
  }
  for (int c = 1; c <= cases; ++c) echo_load_case(c);
  if (env.CASE_ENVELOPE_SWITCH > 0)
    echo_envelope("     ** LOAD CASES ENVELOPES **", env.CASE_ENVELOPE_LEVEL, env.CASE_ENVELOPE_STEP, true);

  const int combos = LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS;
  if (combos > 0) {
    empty_lines(1);
    line("     ** LOAD COMBINATIONS **");
    text("     NUMBER OF LOAD COMB. :");
    int_field(5, combos);
    end_line();
  }
  for (int k = 1; k <= combos; ++k) echo_combination(k);
  if (env.COMBO_ENVELOPE_SWITCH > 0)
    echo_envelope("     ** LOAD COMBINATION ENVELOPES **", env.COMBO_ENVELOPE_LEVEL, env.COMBO_ENVELOPE_STEP, false);
  if (DIST_LOAD_SETS.DIST_SET_COUNT > 0) echo_distributed_sets();
}

}  // namespace

// The status is left untouched here; the run driver checks for failed file writes between its
// stages.
void ECHO_HEADING_AND_TABLES_B_C(int& /*status*/) {
  echo_heading();
  echo_table_b();
  echo_table_c();
}

}  // namespace torva
