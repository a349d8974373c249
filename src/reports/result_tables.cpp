#include "reports/result_tables.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/parallel_items.h"
#include "core/unit_table.h"
#include "model/thread_control.h"
#include "reports/envelopes.h"
#include "reports/pile_top_summary.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "model/units.h"

namespace torva {

namespace {

double F(double x) { return CONVERT_FORCE_OUT(x); }
double L(double x) { return CONVERT_LENGTH_OUT(x); }

// Columns 9 to 23 hold forces, moments, stresses and force-based values: they
// are printed through the force scaler.
bool force_column(int c) { return c >= 9 && c <= 23; }
double printed_column_value(int c, double v) { return force_column(c) ? F(v) : v; }

const ResultRecord& record_of(int extreme) {
  if (extreme == 1) return ENVELOPE_MIN;
  if (extreme == 2) return ENVELOPE_MAX;
  return PILE_RESULTS;
}

// The pile-top values of the work in the order the tables print them:
// displacements (3 or 6), forces (3 or 6), and the stress.
struct TopValues {
  int m = 3;  // values per kind: 3 in 2-D, 6 in 3-D
  const FArray<double, TOP_RESULT_VALUES>& v;
  double stress;
  double disp(int k) const { return v(k); }
  double force(int k) const { return v(m + k); }
};
TopValues global_top(const ResultTableWork& w, bool three_d) {
  const int m = three_d ? 6 : 3;
  return {m, w.top_global, w.top_global(2 * m + 1)};
}
TopValues local_top(const ResultTableWork& w, bool three_d) {
  const int m = three_d ? 6 : 3;
  return {m, w.top_local, w.top_global(2 * m + 1)};
}

// ---------------------------------------------------------------- headings

// "LOAD CASE ENV : 1" / "CASE NAME     : MINIMUM ENVELOPE" and their kin.
struct EnvelopeTitle {
  const char* w;
  const char* v;
  const char* d;
  const char* t;
};
EnvelopeTitle envelope_title(int kind, int extreme) {
  EnvelopeTitle e{};
  e.w = kind == 1 ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ";
  e.v = kind == 1 ? "CASE NAME     : " : "COMB. NAME     : ";
  e.d = extreme == 1 ? "1" : "2";
  e.t = extreme == 1 ? "MINIMUM ENVELOPE" : "MAXIMUM ENVELOPE";
  return e;
}

constexpr const char* kTableLTitle = "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')";
constexpr const char* kOriginLoadTitle = "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')";
constexpr const char* kOriginDispTitle = "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')";
constexpr const char* kTableMTitle = "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')";
constexpr const char* kEffectsTitle = "(/,/,8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ',/)";

// A value line of the cap table of an envelope.
void cap_value_line(int unit, int lead, int width, int digits, std::initializer_list<double> values) {
  WRITE_BLANKS(unit, lead);
  for (double v : values) WRITE_REAL_FIELD(unit, width, digits, v);
  END_REPORT_LINE(unit);
}

// TABLE L of an envelope on one unit. The summary file of a 3-D analysis has
// lines of its own width.
void envelope_cap_table(int unit, bool three_d, const FArray<double, CAP_RESULT_VALUES>& cv) {
  const UnitLabels& u = UNIT_LABELS;
  const bool narrow = three_d && unit == SUMMARY_FILE;
  const int lead = narrow ? 5 : 8;
  const int width = narrow ? 19 : 18;
  const int digits = narrow ? 4 : 5;
  auto line = [&](double a, double b, double c) { cap_value_line(unit, lead, width, digits, {a, b, c}); };
  UNIT_TABLE.write(unit, kTableLTitle, {});
  UNIT_TABLE.write(unit, kOriginLoadTitle, {});
  if (three_d) {
    UNIT_TABLE.write(unit, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
                     {u.OUT_FORCE_LONG, u.OUT_FORCE_LONG, u.OUT_FORCE_LONG});
    line(F(cv(1)), F(cv(2)), F(cv(3)));
    UNIT_TABLE.write(unit, "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
                     {u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.TIMES_SIGN,
                      u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT});
    line(F(cv(4)), F(cv(5)), F(cv(6)));
    UNIT_TABLE.write(unit, kOriginDispTitle, {});
    UNIT_TABLE.write(unit, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
                     {u.LENGTH_SHORT, u.LENGTH_SHORT, u.LENGTH_SHORT});
    line(cv(7), cv(8), cv(9));
    UNIT_TABLE.write(unit, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
                     {u.RADIANS, u.RADIANS, u.RADIANS});
    line(cv(10), cv(11), cv(12));
  } else {
    UNIT_TABLE.write(unit, "(/,13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)",
                     {u.OUT_FORCE_LONG, u.OUT_FORCE_LONG, u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT});
    line(F(cv(1)), F(cv(2)), F(cv(3)));
    UNIT_TABLE.write(unit, kOriginDispTitle, {});
    UNIT_TABLE.write(unit, "(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,4X,'ROTATION,',A3)",
                     {u.LENGTH_SHORT, u.LENGTH_SHORT, u.RADIANS});
    line(cv(7), cv(8), cv(9));
  }
}

// The cap values of an envelope on the plotting file, in internal units.
void envelope_cap_plot(bool three_d, const FArray<double, CAP_RESULT_VALUES>& cv) {
  const int n = three_d ? 6 : 3;
  auto row = [&](int first) {
    for (int k = first; k < first + n; ++k) {
      WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, cv(k));
      WRITE_BLANKS(RESULTS_PLOT_FILE, 5);
    }
    END_REPORT_LINE(RESULTS_PLOT_FILE);
  };
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')", {});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')", {});
  row(1);
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')", {});
  row(7);
}

// The headings of an envelope on the report files. The load-case summary
// work file gets the heading too, so that the envelope's summary tables are
// not read as part of the last analysis before them.
void envelope_headings(const EnvelopeTitle& e) {
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,/,/,5X,A,A,/,5X,A,A)", {e.w, e.d, e.v, e.t});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(A,A)", {e.w, e.d});
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, "(A,A,/,6X,A)", {e.w, e.d, e.t});
  UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/,5X,A,A,/,5X,A,A)", {e.w, e.d, e.v, e.t});
}

// An envelope that no analysis of its series entered (every case skipped or
// none solved, no combinations): its records hold nothing but the zeros of
// the reset, so no table is printed, only a note saying so.
void empty_envelope_note() {
  write_to({RESULTS_FILE, SUMMARY_FILE, CASE_SUMMARY_SCRATCH},
           "(/,5X,'NOTE: NO ANALYSIS CONTRIBUTED TO THIS ENVELOPE; NO TABLE IS PRINTED')");
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* NO ANALYSIS CONTRIBUTED TO THIS ENVELOPE *')", {});
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    9 NO ANALYSIS CONTRIBUTED TO THE ENVELOPE");
}

// ------------------------------------------------------ item 0: plotting

// One line of pile-top values on the plotting file.
void plot_top_line(const TopValues& t) {
  const int u = RESULTS_PLOT_FILE;
  WRITE_BLANKS(u, 5);
  for (int k = 1; k <= t.m; ++k) {
    WRITE_REAL_FIELD(u, 15, 8, t.disp(k));
    WRITE_BLANKS(u, 2);
  }
  WRITE_BLANKS(u, 5);
  for (int k = 1; k <= t.m; ++k) {
    WRITE_REAL_FIELD(u, 15, 8, t.force(k));
    WRITE_BLANKS(u, 2);
  }
  WRITE_REAL_FIELD(u, 15, 8, t.stress);
  END_REPORT_LINE(u);
}

// The rows of the plotting block: the flags of the columns an analysis can
// show (the input switches play no part), then every node with the values of
// those columns, in internal units.
void WRITE_PILE_DATA_ROWS(int last_slot, int user_ls_only, int axial_variation, int combo, int analysis_type,
                          double h, const PileProfiles& columns) {
  const int u = RESULTS_PLOT_FILE;
  ColumnMask flags;
  flags.fill(1);
  drop_unavailable_columns(flags, user_ls_only, axial_variation, combo, analysis_type);
  std::vector<ff::Item> items;
  items.reserve(PROFILE_COLUMNS + 1);
  items.emplace_back(PROFILE_COLUMNS);
  for (int c = 1; c <= PROFILE_COLUMNS; ++c) items.emplace_back(flags(c));
  UNIT_TABLE.write(u, "(I10,30I5)", items);
  for (int j = 4; j <= last_slot; ++j) {
    items.clear();
    items.emplace_back(static_cast<double>(j - 4) * h);
    for (int c = 1; c <= PROFILE_COLUMNS; ++c) {
      if (flags(c) == 0) continue;
      const double v = columns(j, c);
      items.emplace_back(std::fabs(v) < 1.0e-50 ? 0.0 : v);
    }
    UNIT_TABLE.write(u, "(6X,1P,26G16.8)", items);
  }
}

void plot_block(const ResultTableWork& w, bool three_d, int combo) {
  const int u = RESULTS_PLOT_FILE;
  UNIT_TABLE.write(u, "('* PILE GROUP *',I6)", {w.pile});
  UNIT_TABLE.write(u, "(7X,'* PILE TOP DISP. AND REACT. GLOBAL')", {});
  plot_top_line(global_top(w, three_d));
  UNIT_TABLE.write(u, "(7X,'* PILE TOP DISP. AND REACT. LOCAL')", {});
  plot_top_line(local_top(w, three_d));
  UNIT_TABLE.write(u, "(8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')", {});
  WRITE_PILE_DATA_ROWS(w.last_slot, w.USER_LS_ONLY, CASE_CONTROL.AXIAL_VARIATION_SWITCH, combo,
                       three_d ? 3 : 2, w.h, w.columns);
}

// ------------------------------------------- item 1: work file and TABLE M

// Records R1 to R4 of the pile group: displacements, then forces and stress
// (converted), in cap axes and in pile axes.
void top_records(const TopValues& t, int pile) {
  const int u = PILE_RESULTS_SCRATCH;
  std::vector<ff::Item> items;
  items.reserve(8);
  items.emplace_back(pile);
  for (int k = 1; k <= t.m; ++k) items.emplace_back(t.disp(k));
  UNIT_TABLE.write(u, "(5X,I6,6X,1P,6(G12.5,2X))", items);
  items.erase(items.begin() + 1, items.end());
  for (int k = 1; k <= t.m; ++k) items.emplace_back(F(t.force(k)));
  items.emplace_back(F(t.stress));
  UNIT_TABLE.write(u, "(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)", items);
}

constexpr const char* kGlobalAxesTitle =
    "(/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,'---------------------------------------',/)";
constexpr const char* kLocalAxesTitle =
    "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,'---------------------------------------',/)";

// One line of pile-top values of TABLE M: `lead` blanks, the given values
// in `width` characters, 4 digits.
void table_m_line(int lead, int width, std::initializer_list<double> values) {
  const int u = RESULTS_FILE;
  WRITE_BLANKS(u, lead);
  for (double v : values) WRITE_REAL_FIELD(u, width, 4, v);
  END_REPORT_LINE(u);
}

void stress_heading_3d() {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(RESULTS_FILE, "(/,5X,'STR,',A3,A1,A2,A2,A1)",
                   {u.OUT_FORCE_SHORT, u.PER_SIGN, u.LENGTH_SHORT, u.POWER_SIGN, u.DIGIT_TWO});
}

// The pile-top block of TABLE M in one axis system of a 3-D analysis.
void top_block_3d(const TopValues& t, bool global) {
  const UnitLabels& u = UNIT_LABELS;
  const std::string& l = u.LENGTH_SHORT;
  const std::string& r = u.RADIANS;
  const std::string& f = u.OUT_FORCE_SHORT;
  const std::string& x = u.TIMES_SIGN;
  UNIT_TABLE.write(RESULTS_FILE,
                   global ? "(/,5X,' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',"
                            "A3,3X,'ROT. Z,',A3,2X)"
                          : "(/,5X,' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',"
                            "A3,3X,'ROT. z,',A3,2X)",
                   {l, l, l, r, r, r});
  table_m_line(3, 13, {t.disp(1), t.disp(2), t.disp(3), t.disp(4), t.disp(5), t.disp(6)});
  UNIT_TABLE.write(RESULTS_FILE,
                   global ? "(/,5X,' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,2X,'MOM X,',A3,A1,A2,1X,'MOM Y,',"
                            "A3,A1,A2,1X,'MOM Z,',A3,A1,A2)"
                          : "(/,5X,'  AXIAL,',A3,3X,'LAT. y,',A3,3X,'LAT. z,',A3,2X,'MOM x,',A3,A1,A2,1X,'MOM y,',"
                            "A3,A1,A2,1X,'MOM z,',A3,A1,A2)",
                   {f, f, f, f, x, l, f, x, l, f, x, l});
  table_m_line(3, 13,
               {F(t.force(1)), F(t.force(2)), F(t.force(3)), F(t.force(4)), F(t.force(5)), F(t.force(6))});
  stress_heading_3d();
  table_m_line(3, 13, {F(t.stress)});
}

// The pile-top block of TABLE M in one axis system of a 2-D analysis.
void top_block_2d(const TopValues& t, bool global) {
  const UnitLabels& u = UNIT_LABELS;
  const std::string& l = u.LENGTH_SHORT;
  const std::string& f = u.OUT_FORCE_SHORT;
  UNIT_TABLE.write(RESULTS_FILE,
                   global ? "(8X,'DISP.X,',A2,3X,'DISP.Y,',A2,5X,'SLOPE',5X,'FOR.X,',A3,3X,'FOR.Y,',A3,3X,'BM,',"
                            "A3,A1,A2,3X,'STRESS,',A3,A1,A2,A2,A1,/)"
                          : "(8X,'DISP.x,',A2,3X,'DISP.y,',A2,5X,'SLOPE',5X,'AXIAL,',A3,4X,'LAT,',A3,4X,'BM,',"
                            "A3,A1,A2,3X,'STRESS,',A3,A1,A2,A2,A1,/)",
                   {l, l, f, f, f, u.TIMES_SIGN, l, f, u.PER_SIGN, l, u.POWER_SIGN, u.DIGIT_TWO});
  const int unit = RESULTS_FILE;
  WRITE_BLANKS(unit, 6);
  for (int k = 1; k <= 3; ++k) WRITE_REAL_FIELD(unit, 12, 4, t.disp(k));
  for (int k = 1; k <= 3; ++k) WRITE_REAL_FIELD(unit, 12, 4, F(t.force(k)));
  WRITE_BLANKS(unit, 4);
  WRITE_REAL_FIELD(unit, 12, 4, F(t.stress));
  END_REPORT_LINE(unit);
}

void pile_top_block(const ResultTableWork& w, bool three_d, int pile) {
  UNIT_TABLE.write(RESULTS_FILE, "(/,/,7X,'* PILE GROUP *',I6)", {pile});
  UNIT_TABLE.write(RESULTS_FILE, "(/,/,8X,'* PILE TOP DISPLACEMENTS AND REACTIONS *',/)", {});
  UNIT_TABLE.write(RESULTS_FILE, kGlobalAxesTitle, {});
  if (three_d)
    top_block_3d(global_top(w, true), true);
  else
    top_block_2d(global_top(w, false), true);
  UNIT_TABLE.write(RESULTS_FILE, kLocalAxesTitle, {});
  if (three_d)
    top_block_3d(local_top(w, true), false);
  else
    top_block_2d(local_top(w, false), false);
}

// The rows of the along-pile table: the head, then every k-th node (k the
// node step, at most the number of increments; k <= 0 the head alone).
void WRITE_PILE_TABLE_ROWS(const ColumnMask& mask, int last_slot, int step, double h, const PileProfiles& columns) {
  if (last_slot < 4) return;
  const int k = std::min(step, last_slot - 4);
  std::string line;
  line.reserve(500);
  for (int j = 4, printed = 4; j <= last_slot; ++j) {
    if (j != 4 && (k <= 0 || j != printed + k)) continue;
    printed = j;
    line.assign(500, ' ');
    int col = 1;
    PUT_BLANKS_IN_LINE(line, 1, col);
    PUT_REAL_IN_LINE(line, 12, 4, L(static_cast<double>(j - 4) * h), col);
    for (int c = 1; c <= PROFILE_COLUMNS; ++c)
      if (mask(c) > 0) PUT_REAL_IN_LINE(line, 12, 4, printed_column_value(c, columns(j, c)), col);
    UNIT_TABLE.write_record(RESULTS_FILE, std::string_view(line).substr(0, static_cast<std::size_t>(col)));
  }
}

// Records R5 to R8: the smallest and the largest value of every column over
// the pile's nodes and the distance from the head where each occurs (a tie
// keeps the node nearer the head).
void WRITE_PILE_EXTREMES(int pile, int last_slot, double h, const PileProfiles& columns) {
  FArray<double, PROFILE_COLUMNS> low, high, at_low, at_high;
  for (int j = 4; j <= last_slot; ++j) {
    const double x = static_cast<double>(j - 4) * h;
    for (int c = 1; c <= PROFILE_COLUMNS; ++c) {
      const double v = columns(j, c);
      if (j == 4 || v < low(c)) {
        low(c) = v;
        at_low(c) = j == 4 ? 0.0 : x;
      }
      if (j == 4 || v > high(c)) {
        high(c) = v;
        at_high(c) = j == 4 ? 0.0 : x;
      }
    }
  }
  const int u = PILE_RESULTS_SCRATCH;
  const std::string& depth = UNIT_LABELS.OUT_LENGTH_SHORT;
  std::vector<ff::Item> items;
  items.reserve(PROFILE_COLUMNS + 1);
  auto values = [&](const FArray<double, PROFILE_COLUMNS>& v) {
    items.clear();
    items.emplace_back(pile);
    for (int c = 1; c <= PROFILE_COLUMNS; ++c) items.emplace_back(printed_column_value(c, v(c)));
    UNIT_TABLE.write(u, "(1X,I8,2X,25(2X,E12.5))", items);
  };
  auto places = [&](const FArray<double, PROFILE_COLUMNS>& x) {
    items.clear();
    items.emplace_back(depth);
    for (int c = 1; c <= PROFILE_COLUMNS; ++c) items.emplace_back(L(x(c)));
    UNIT_TABLE.write(u, "(1X,4X,'x(',A2,')',1X,25(3X,F11.4))", items);
  };
  values(low);
  places(at_low);
  values(high);
  places(at_high);
}

// The print level and node step of the tables being written.
int print_level(int kind) {
  const EnvelopeControl& e = ENVELOPE_CONTROL;
  return kind == 0 ? e.OUTPUT_LEVEL : kind == 1 ? e.CASE_ENVELOPE_LEVEL : e.COMBO_ENVELOPE_LEVEL;
}
int node_step(int kind) {
  const EnvelopeControl& e = ENVELOPE_CONTROL;
  return kind == 0 ? e.OUTPUT_STEP : kind == 1 ? e.CASE_ENVELOPE_STEP : e.COMBO_ENVELOPE_STEP;
}

void table_block(ResultTableWork& w, bool three_d, int kind) {
  top_records(global_top(w, three_d), w.pile);
  top_records(local_top(w, three_d), w.pile);
  const int level = print_level(kind);
  if (level > 0) pile_top_block(w, three_d, w.pile);
  if (level > 1) {
    UNIT_TABLE.write(RESULTS_FILE, kEffectsTitle, {});
    BUILD_COLUMN_MASK(kind == 0 ? 0 : 1, w.USER_LS_ONLY, CASE_CONTROL.AXIAL_VARIATION_SWITCH, three_d ? 3 : 2,
                      w.COLUMN_MASK);
    WRITE_COLUMN_HEADINGS(0, w.COLUMN_MASK);
    WRITE_PILE_TABLE_ROWS(w.COLUMN_MASK, w.last_slot, node_step(kind), w.h, w.columns);
  }
  WRITE_PILE_EXTREMES(w.pile, w.last_slot, w.h, w.columns);
}

// ------------------------------------------------------------ one pile group

// The values of pile group p from the record of the tables.
void gather_pile(int p, const ResultRecord& r, ResultTableWork& w) {
  w.pile = p;
  for (int k = 1; k <= TOP_RESULT_VALUES; ++k) {
    w.top_global(k) = r.TOP_GLOBAL(p, k);
    w.top_local(k) = r.TOP_LOCAL(p, k);
  }
  // A pile group without a property set (never so after the input checks)
  // has no node to report.
  const int set = PILE_GROUP_TABLE.GROUP_PROP(p);
  const bool has_set = set >= 1 && set <= SECTION_SET_SLOTS;
  w.h = has_set ? PILE_PROPERTY_SETS.INCREMENT_LENGTH(set) : 0.0;
  // The node slots hold at most SOLVER_GRID_SLOTS nodes; the input checks
  // keep every pile within them.
  w.last_slot = has_set ? std::clamp(PILE_PROPERTY_SETS.NUM_INCREMENTS(set) + 4, 3, SOLVER_GRID_SLOTS) : 3;
  w.ls_curve = PILE_GROUP_TABLE.GROUP_LS_CURVE(p);
  w.columns.clear();
  for (int c = 1; c <= PROFILE_COLUMNS; ++c)
    for (int j = 4; j <= w.last_slot; ++j) w.columns(j, c) = r.ALONG_PILE(p, j, c);
}

// The blocks of every pile group: the plotting block, the work-file records
// and TABLE M. The pile groups are formatted side by side, each into text of
// its own, a batch at a time (the batch bounds the memory the text takes),
// and their text is written in pile order, so that the files are those of
// pile groups written one by one, whatever the thread count. A batch's text
// is written by one thread beside the loop that formats the next batch (the
// two use different buffers), the last batch's after its loop. An exception of
// a pile group is thrown again once the text of the groups before it has
// been written, as a run written group by group would have stopped there.
void pile_blocks(bool three_d, int kind, const ResultRecord& r) {
  const int groups = PILE_GROUP_TABLE.NPILES;
  const int team = pile_loop_team(three_d, groups);
  const int combo = CURRENT_ANALYSIS.CURRENT_COMBO;
  const int user_ls_only = RESULT_TABLE_WORK.USER_LS_ONLY;
  // Small batches: the text of two batches is all the memory the blocks
  // take, and after the first two every batch writes into the memory of the
  // one before last (fresh memory costs a page fault per page).
  constexpr int kBatch = 64;
  const std::size_t batch = static_cast<std::size_t>(std::clamp(groups, 0, kBatch));
  struct Batch {
    std::vector<UnitCapture> text;
    std::vector<std::exception_ptr> failure;
    int count = 0;
    // Writes the text in pile order up to the first pile group that failed;
    // that group's exception, or none.
    std::exception_ptr write() const {
      for (int i = 0; i < count; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        if (failure[slot]) return failure[slot];
        UNIT_TABLE.replay(text[slot]);
      }
      return nullptr;
    }
  };
  Batch batches[2];
  for (Batch& b : batches) {
    b.text.resize(batch);
    b.failure.resize(batch);
  }
  // One work area per thread, not per pile group: each holds a pile group's
  // full along-pile table.
  std::vector<ResultTableWork> works(static_cast<std::size_t>(std::max(team, 1)));
  const double t0 = omp_get_wtime();
  auto stop = [&](const std::exception_ptr& failure) {
    RUN_TIMERS.TIME_PRINT += omp_get_wtime() - t0;
    std::rethrow_exception(failure);
  };
  const Batch* unwritten = nullptr;
  int next = 0;
  for (int first = 1; first <= groups; first += kBatch, next ^= 1) {
    Batch& b = batches[next];
    b.count = std::min(kBatch, groups - first + 1);
    const Batch* previous = unwritten;
    std::exception_ptr previous_failure;
    auto write_previous = [&] {
      if (previous != nullptr) previous_failure = previous->write();
    };
    parallel_items_beside(team, b.count, [&](int i) {
      const std::size_t slot = static_cast<std::size_t>(i - 1);
      b.text[slot].clear();
      b.failure[slot] = nullptr;
      try {
        ResultTableWork& w = works[static_cast<std::size_t>(omp_get_thread_num()) % works.size()];
        w.USER_LS_ONLY = user_ls_only;
        gather_pile(first + static_cast<int>(slot), r, w);
        UnitTable::Capturing capturing(b.text[slot]);
        plot_block(w, three_d, combo);
        table_block(w, three_d, kind);
      } catch (...) {
        b.failure[slot] = std::current_exception();
      }
    }, write_previous);
    if (previous_failure) stop(previous_failure);
    unwritten = &b;
  }
  if (unwritten != nullptr) {
    if (const std::exception_ptr f = unwritten->write()) stop(f);
  }
  RUN_TIMERS.TIME_PRINT += omp_get_wtime() - t0;
}

void write_results(bool three_d, int kind, int extreme) {
  ResultTableWork& w = RESULT_TABLE_WORK;
  w.USER_LS_ONLY = user_load_settlement_only();
  const ResultRecord& r = record_of(extreme);

  if (extreme > 0) {
    const EnvelopeTitle e = envelope_title(kind, extreme);
    envelope_headings(e);
    if (!envelopes_hold_an_analysis() || (kind == 2 && LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS < 1)) {
      empty_envelope_note();
      return;
    }
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    1 CALCULATED AND PRINTED");
    envelope_cap_table(RESULTS_FILE, three_d, r.CAP_VALUES);
    envelope_cap_table(SUMMARY_FILE, three_d, r.CAP_VALUES);
    write_to({RESULTS_FILE, SUMMARY_FILE}, kTableMTitle);
    UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')", {});
    envelope_cap_plot(three_d, r.CAP_VALUES);
  }

  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')", {});
  UNIT_TABLE.open_write(PILE_RESULTS_SCRATCH, FILE_NAMES.of_unit(PILE_RESULTS_SCRATCH));
  pile_blocks(three_d, kind, r);
  UNIT_TABLE.close(PILE_RESULTS_SCRATCH);

  const int kind_flag = kind == 0 ? 0 : 1;
  const int analysis_type = three_d ? 3 : 2;
  BUILD_COLUMN_MASK(kind_flag, w.USER_LS_ONLY, CASE_CONTROL.AXIAL_VARIATION_SWITCH, analysis_type, w.COLUMN_MASK);
  if (three_d)
    WRITE_PILE_TOP_SUMMARY_3D(PILE_GROUP_TABLE.NPILES, w.COLUMN_MASK);
  else
    WRITE_PILE_TOP_SUMMARY_2D(PILE_GROUP_TABLE.NPILES, w.COLUMN_MASK);
}

}  // namespace

int user_load_settlement_only() {
  for (int p = 1; p <= PILE_GROUP_TABLE.NPILES; ++p)
    if (PILE_GROUP_TABLE.GROUP_LS_CURVE(p) <= 0) return -1;
  return 1;
}

void drop_unavailable_columns(ColumnMask& mask, int user_ls_only, int axial_variation, int combo, int analysis_type) {
  if (analysis_type == 2)
    for (int c : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23}) mask(c) = 0;
  if (user_ls_only > 0 || axial_variation == 0)
    for (int c : {1, 5, 6, 7, 8, 18}) mask(c) = 0;
  if (combo == 0) mask(24) = mask(25) = 0;
}

void BUILD_COLUMN_MASK(int kind_flag, int user_ls_only, int axial_variation, int analysis_type, ColumnMask& mask) {
  const int combo = CURRENT_ANALYSIS.CURRENT_COMBO;
  const int index = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  for (int c = 1; c <= PROFILE_COLUMNS; ++c) {
    int v = 0;
    if (kind_flag == 0) {
      if (combo == 0 && index >= 1 && index <= MAX_LOAD_CASES)
        v = LOAD_CASE_TABLE.CASE_COLUMN_SWITCHES(c, index);
      else if (combo != 0 && index >= 1 && index <= MAX_LOAD_COMBOS)
        v = LOAD_COMBINATION_TABLE.COMBO_COLUMN_SWITCHES(c, index);
    } else {
      v = combo == 0 ? ENVELOPE_COLUMN_SWITCHES.CASES(c) : ENVELOPE_COLUMN_SWITCHES.COMBOS(c);
    }
    mask(c) = v > 0 ? 1 : 0;
  }
  drop_unavailable_columns(mask, user_ls_only, axial_variation, combo, analysis_type);
}

void WRITE_COLUMN_HEADINGS(int unit_flag, const ColumnMask& mask) {
  const int u = unit_flag == 1 ? SUMMARY_FILE : unit_flag == 2 ? CASE_SUMMARY_SCRATCH : RESULTS_FILE;
  const bool wide = unit_flag != 1 && unit_flag != 2;
  const ResultColumnHeadings& h = RESULT_COLUMN_HEADINGS;
  END_REPORT_LINE(u);
  for (int line = 1; line <= 4; ++line) {
    if (wide) {
      WRITE_BLANKS(u, 2);
      WRITE_TEXT10(u, h.DEPTH_COLUMN(line));
    } else {
      WRITE_BLANKS(u, 3);
      WRITE_TEXT6(u, h.DEPTH_COLUMN_NARROW(line));
    }
    for (int c = 1; c <= PROFILE_COLUMNS; ++c)
      if (mask(c) > 0) WRITE_TEXT10(u, line <= 3 ? std::string_view(h.HEADING(line, c)) : "**********");
    END_REPORT_LINE(u);
  }
}

void WRITE_RESULTS_2D(int kind, int extreme) { write_results(false, kind, extreme); }
void WRITE_RESULTS_3D(int kind, int extreme) { write_results(true, kind, extreme); }

}  // namespace torva
