// The input data file reader: one forward pass over the file, from the title
// to the last record the options call for, into the input data model.
//
// The file has no keywords: every count drives the records that follow it and
// every switch of the general options decides whether a section is present,
// so one wrong value shifts everything after it. The reader therefore stops at
// the first value it cannot use and says where it stood: a malformed value or
// an integer written as a real (110), the end of the file before the data is
// complete (111), a count above the capacity of its table (112), a number that
// selects a table entry outside the table, or a code outside its set (113).
// The message names the file, the line, the section and the record, and goes
// to RUN_ERROR_DETAIL for the end-of-run report. Numbers that select entries
// of a table read later in the file (a row's property set, a section's cross
// section, the pile groups and sets of a distributed-load item, the curve and
// set numbers of a row) are checked once the whole file is read, naming the
// line where they stood.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "core/record_reader.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/report_banners.h"
#include "model/input_stages.h"
#include "model/state.h"
#include "model/unit_labels.h"
#include "torva/run_status.h"

namespace torva {

void clear_input_model() {
  GENERAL_OPTIONS.clear();
  RUN_TITLE.clear();
  RUN_CONSTANTS.clear();
  PILE_CAP_DATA.clear();
  EMBEDDED_CAP_MEMBER.clear();
  FLEX_CAP_INPUT.clear();
  CURVE_DATA_STATE.clear();
  LOAD_CASE_TABLE.clear();
  LOAD_COMBINATION_TABLE.clear();
  ENVELOPE_CONTROL.clear();
  ENVELOPE_COLUMN_SWITCHES.clear();
  DIST_LOAD_SETS.clear();
  PILE_ARRANGEMENT_2D.clear();
  PILE_ARRANGEMENT_3D.clear();
  PILE_PROPERTY_INPUT.clear();
  CROSS_SECTION_INPUT.clear();
  SECTION_MOMENT_CURVATURE.clear();
  CLOSE_SPACING_FACTORS.clear();
  SOIL_LAYERS_INPUT.clear();
  PY_CURVE_REQUESTS.clear();
  USER_PY_CURVES_INPUT.clear();
  GENERATED_CURVE_LISTS.clear();
  USER_AXIAL_CURVES_INPUT.clear();
  USER_TR_CURVES_INPUT.clear();
  MOMENT_CURVATURE_SETS.clear();
  DEPTH_REDUCTION_FACTORS.clear();
  SOIL_MOVEMENT.clear();
}

namespace {

ListItem I(int& v) { return ListItem::integer(v); }
ListItem R(double& v) { return ListItem::real(v); }
ListItem T(std::string& v) { return ListItem::text(v, INPUT_TEXT_LENGTH); }

std::string num(long v) { return std::to_string(v); }

// The lines where the numbers that select entries of later tables stood.
struct SelectorLines {
  FArray2<int, MAX_DIST_ITEMS, MAX_LOAD_CASES> dist_item;       // (item, case)
  FArray<int, MAX_PILE_ROWS> row;                               // the integer record of a row
  FArray2<int, MAX_PROP_SECTIONS, MAX_PROP_SETS> prop_section;  // (section, set)
  int xs_count = 0;                                             // the cross-section count record
  void clear() {
    dist_item.clear();
    row.clear();
    prop_section.clear();
    xs_count = 0;
  }
};
SelectorLines g_selector_lines;

// The reads of one input file with the position they report on failure: the
// section being read and the record within it.
class InputReader {
 public:
  InputReader(RecordReader& in, int& status) : in_(in), status_(status) {}

  // Starts a part of the file that has no header line.
  void begin(const char* name) {
    section_ = name;
    record_.clear();
  }
  // Starts a section: its name in messages, and its header line, which is
  // echoed to the run-time log whatever it says.
  bool section(const char* name) {
    begin(name);
    record_ = "header";
    std::string text;
    if (!in_.read_text(INPUT_TEXT_LENGTH, text)) return read_failed();
    UNIT_TABLE.write(RUNTIME_FILE, "(5X,'READING ',A80)", {text});
    return true;
  }
  // Names the record about to be read, e.g. "case 2, record h".
  void record(std::string name) { record_ = std::move(name); }
  // The section and record, as messages show them.
  std::string where() const { return record_.empty() ? section_ : section_ + ", " + record_; }
  // The line of the last record read.
  int line() const { return in_.line(); }

  // One list-directed read statement.
  bool read(std::initializer_list<ListItem> items) {
    return read(std::span<const ListItem>(items.begin(), items.size()));
  }
  bool read(std::span<const ListItem> items) { return in_.read_list(items) || read_failed(); }
  // One whole line of 80 characters, blank padded.
  bool read_line(std::string& out) { return in_.read_text(INPUT_TEXT_LENGTH, out) || read_failed(); }

  // A count just read against the capacity of its table, e.g.
  // "120 concentrated loads, at most 100".
  bool count(int n, int capacity, const std::string& what) {
    if (n <= capacity) return true;
    return fail(STATUS_INPUT_OVER_CAPACITY, line(), where(), num(n) + " " + what + ", at most " + num(capacity));
  }

  // Ends the reading with `code` and a message naming the file, `at_line`
  // and `at`.
  bool fail(int code, int at_line, const std::string& at, const std::string& what) {
    status_ = code;
    RUN_ERROR_DETAIL.text = in_.display_name() + ", line " + num(at_line) + " (" + at + "): " + what;
    return false;
  }

 private:
  // A failed read: the record reader says which line and item and what was
  // wrong; every one of its end-of-file messages begins with "end of file".
  bool read_failed() {
    const ReadError& e = in_.error();
    status_ = e.what.rfind("end of file", 0) == 0 ? STATUS_INPUT_EARLY_END : STATUS_INPUT_MALFORMED_VALUE;
    std::string text = e.file + ", line " + num(e.line) + " (" + where() + ")";
    if (e.item > 0) text += ", item " + num(e.item);
    RUN_ERROR_DETAIL.text = text + ": " + e.what;
    return false;
  }

  RecordReader& in_;
  int& status_;
  std::string section_;
  std::string record_;
};

// A y-multiplier divides the deflection at which the p-y curve is read: it
// must be above 0.
bool check_y_multiplier(InputReader& r, double value, const char* what) {
  if (value > 0.0) return true;
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                std::string(what) + " " + text + ": it must be above 0");
}

// 25 along-pile column switches into column j of a (column, j) table.
template <typename Table>
bool read_column_switches(InputReader& r, Table& table, int j) {
  std::vector<ListItem> items;
  items.reserve(RESULT_COLUMNS);
  for (int k = 1; k <= RESULT_COLUMNS; ++k) items.push_back(I(table(k, j)));
  return r.read(items);
}

bool read_envelope_switches(InputReader& r, FArray<int, RESULT_COLUMNS>& switches) {
  std::vector<ListItem> items;
  items.reserve(RESULT_COLUMNS);
  for (int k = 1; k <= RESULT_COLUMNS; ++k) items.push_back(I(switches(k)));
  return r.read(items);
}

// The number of pile rows of the analysis type.
int pile_rows() {
  return GENERAL_OPTIONS.ANALYSIS_TYPE == 2 ? PILE_ARRANGEMENT_2D.ROW_COUNT_2D : PILE_ARRANGEMENT_3D.ROW_COUNT_3D;
}

// The two title lines, the first echoed to the run-time log.
bool read_title(InputReader& r) {
  r.begin("title");
  for (int k = 1; k <= 2; ++k) {
    r.record("line " + num(k));
    if (!r.read_line(RUN_TITLE.LINE(k))) return false;
  }
  const std::string& title = RUN_TITLE.LINE(1);
  std::vector<ff::Item> words;
  for (std::size_t w = 0; w < 20; ++w) words.emplace_back(std::string_view(title).substr(4 * w, 4));
  UNIT_TABLE.write(RUNTIME_FILE, "(/,12X,20A4,/,/)", words);
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'READING * TITLE AND VERSION')", {});
  return true;
}

// The general options, the predefined movement, the curve data
// file, the unit labels and the column headings.
bool read_general_options(InputReader& r, int& status) {
  GeneralOptions& o = GENERAL_OPTIONS;
  if (!r.section("general options")) return false;
  r.record("");
  int item12 = 0;
  if (!r.read({I(o.UNITS_SYSTEM), I(o.ANALYSIS_TYPE), I(o.CAP_OPTION), I(o.FLEX_CAP_OPTION), I(o.USER_PY_SWITCH),
               I(o.USER_LS_CURVES_SWITCH), I(o.USER_TR_SWITCH), I(o.CLOSE_SPACING_OPTION), I(o.MC_SET_COUNT),
               I(o.AXIAL_FACTOR_SWITCH), I(RUN_CONTROL.PY_CURVE_STAGE), I(item12), I(o.AVERAGE_DIAMETER_OPTION),
               I(o.BATTER_DEPTH_SWITCH), I(o.SOIL_CURVES_SWITCH), I(o.CURVE_END_MODE), I(o.FORCE_UNIT_SWITCH),
               I(o.DEPTH_FACTOR_SWITCH), I(o.SOIL_MOVEMENT_SWITCH), I(o.CURVE_DATA_SWITCH),
               I(o.CURVE_DATA_UNFORMATTED)}))
    return false;
  if (o.ANALYSIS_TYPE != 2 && o.ANALYSIS_TYPE != 3) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  "analysis type " + num(o.ANALYSIS_TYPE) + ": it must be 2 (two-dimensional) or 3 (three-dimensional)");
  }
  if (o.CLOSE_SPACING_OPTION < 0 || o.CLOSE_SPACING_OPTION > 4) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  "reduction factor option " + num(o.CLOSE_SPACING_OPTION) + " for closely spaced piles: it must be 0 to 4");
  }
  // Item 11 asks for the printed p-y curves and becomes the stage word of the
  // p-y models while they print: a value other than 0 and 1 would leave them
  // without a ground depth or a width for their curves.
  if (RUN_CONTROL.PY_CURVE_STAGE != 0 && RUN_CONTROL.PY_CURVE_STAGE != 1) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  "item 11, printed p-y curves " + num(RUN_CONTROL.PY_CURVE_STAGE) + ": it must be 0 (none) or 1");
  }

  CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y = 1.0;
  CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Z = 1.0;
  if (o.CLOSE_SPACING_OPTION == 3 || o.CLOSE_SPACING_OPTION == 4) {
    r.record("predefined movement");
    if (!r.read({R(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y), R(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Z)})) return false;
  }

  // The curve data file is opened in every run, emptied like every file the
  // run writes: as text, or for unformatted records by option 21.
  CURVE_DATA_STATE.CURVE_DATA_CODE = 19;
  const std::string curve_file = FILE_NAMES.of_unit(CURVE_DATA_FILE);
  const bool opened = o.CURVE_DATA_UNFORMATTED == 0 ? UNIT_TABLE.open_write(CURVE_DATA_FILE, curve_file)
                                                    : UNIT_TABLE.open_write_unformatted(CURVE_DATA_FILE, curve_file);
  if (!opened) {
    status = STATUS_FILE_NOT_CREATED;
    RUN_ERROR_DETAIL.text = "Names.dat, record " + num(names_record_of_unit(CURVE_DATA_FILE)) + ": \"" + curve_file +
                            "\" cannot be created: " + std::strerror(errno);
    return false;
  }
  CURVE_DATA_STATE.CURVE_DATA_FILE_UNFORMATTED = o.CURVE_DATA_UNFORMATTED != 0;

  SET_UNIT_LABELS(o.UNITS_SYSTEM == 2 ? -1 : (o.UNITS_SYSTEM == 1 ? 1 : 0), o.FORCE_UNIT_SWITCH);
  SET_COLUMN_HEADINGS(o.ANALYSIS_TYPE);
  RUN_CONSTANTS.FLEX_CAP_CASE = 1;
  return true;
}

// The pile cap, its discarded block, the embedded-cap options and the
// flexible cap.
bool read_pile_cap(InputReader& r) {
  PileCapData& c = PILE_CAP_DATA;
  if (!r.section("pile cap")) return false;
  r.record("cap record");
  if (!r.read({R(c.CAP_LENGTH), R(c.CAP_WIDTH), R(c.CAP_THICKNESS), R(c.CAP_EQ_DIAMETER), R(c.CAP_SPARE_VALUE),
               I(c.CAP_EXTRA_SWITCH)}))
    return false;
  if (c.CAP_EXTRA_SWITCH == 1) {
    // A block of values that nothing uses: a count of groups, then per group
    // a count and that many records of one value.
    int groups = 0;
    r.record("discarded block");
    if (!r.read({I(groups)})) return false;
    for (int g = 1; g <= groups; ++g) {
      int values = 0;
      r.record("discarded block, group " + num(g));
      if (!r.read({I(values)})) return false;
      for (int v = 1; v <= values; ++v) {
        double value = 0.0;
        if (!r.read({R(value)})) return false;
      }
    }
  }
  EMBEDDED_CAP_MEMBER.CAP_PASSIVE_METHOD = 0;
  if (GENERAL_OPTIONS.CAP_OPTION > 1) {
    EmbeddedCapMember& e = EMBEDDED_CAP_MEMBER;
    r.record("embedded-cap options");
    if (!r.read({I(e.CAP_PASSIVE_METHOD), I(e.CAP_SOIL_MODEL), I(e.CAP_MEMBER_INCREMENTS), R(e.FHD_PARAMETERS(1)),
                 R(e.FHD_PARAMETERS(2)), R(e.FHD_PARAMETERS(3))}))
      return false;
  }
  if (GENERAL_OPTIONS.FLEX_CAP_OPTION > 0) {
    FlexCapInput& f = FLEX_CAP_INPUT;
    r.record("flexible cap");
    if (!r.read({R(f.FLEX_CAP_X_OFFSET), R(f.FLEX_CAP_Y_OFFSET), I(f.FLEX_CAP_NX), I(f.FLEX_CAP_NY),
                 R(f.FLEX_CAP_YOUNG), R(f.FLEX_CAP_POISSON)}))
      return false;
    f.FLEX_CAP_SPARE = 0.0;
  }
  return true;
}

// The truncation of a real to an integer, or `fallback` when the value is
// too large to be a freedom or a count.
long whole_part(double v, long fallback) { return std::fabs(v) < 1.0e9 ? static_cast<long>(v) : fallback; }

// A case's stiffness estimation needs a list that fits its mode: load levels
// alone (at most 10) for modes 1 to 10; for a mode above 10 at least one
// point factor followed by twelve parameters: the method 0 (one solution per
// point) or 1 (iterations towards a target deflection), and a target freedom
// that is one of the cap's (0, none, only with method 0). A target-deflection
// point needs at least two iterations: its first trial only starts the
// iteration and yields no stiffness.
bool check_stiffness_list(InputReader& r, int i, int count_line, const FArray<int, MAX_STIFFNESS_ENTRIES>& lines) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  const int mode = t.CASE_STIFFNESS_MODE(i);
  const int n = t.CASE_NUM_STIFFNESS(i);
  const std::string at = "load cases, case " + num(i) + ", record j";
  if (mode >= 1 && mode <= 10 && n > 10) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, count_line, at,
                  "stiffness estimation mode " + num(mode) + " takes at most 10 load levels, " + num(n) +
                      " entries are given");
  }
  if (mode > 10) {
    if (n < 13) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, count_line, at,
                    "stiffness estimation mode " + num(mode) +
                        " needs the point factors and twelve parameters (at least 13 entries), " + num(n) +
                        " entries are given");
    }
    const int m = n - 12;
    const auto at_entry = [&](int entry) { return "load cases, case " + num(i) + ", stiffness entry " + num(entry); };
    const long method = whole_part(t.CASE_STIFFNESS_LIST(m + 1, i), 99);
    if (method != 0 && method != 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, lines(m + 1), at_entry(m + 1),
                    "method " + num(method) +
                        " of the stiffness estimation: 0 (based on the total load) or 1 (based on a target deflection)");
    }
    const int entry = m + 2;
    const long dof = whole_part(t.CASE_STIFFNESS_LIST(entry, i), 99);
    const bool valid = (GENERAL_OPTIONS.ANALYSIS_TYPE == 3 ? dof <= 6 : (dof <= 3 || dof == 6)) &&
                       (method == 1 ? dof >= 1 : dof >= 0);
    if (!valid) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, lines(entry), at_entry(entry),
                    "target degree of freedom " + num(dof) + " of the stiffness estimation: the cap has " +
                        (GENERAL_OPTIONS.ANALYSIS_TYPE == 3 ? "6" : "3") + " degrees of freedom" +
                        (dof == 0 ? ", and a target deflection needs one of them" : ""));
    }
    const long iterations = whole_part(t.CASE_STIFFNESS_LIST(m + 10, i), 0);
    if (method == 1 && iterations < 2) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, lines(m + 10), at_entry(m + 10),
                    num(iterations) + " iterations towards the target deflection: at least 2 are needed");
    }
  }
  return true;
}

// A cyclic load case or combination (loading type 0) needs at least one load
// cycle: the cyclic p-y curves take the logarithm of the number of cycles.
bool check_cycles(InputReader& r, int loading_type, int cycles) {
  if (loading_type != 0 || cycles >= 1) return true;
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                "item 5, " + num(cycles) + " load cycles: cyclic loading (item 4 = 0) needs at least 1 cycle");
}

// Records a to k of one load case: controls, name, type, print options,
// column switches, then the counted lists (records h, i, j are always
// present) and the prescribed point values.
bool read_load_case(InputReader& r, int i) {
  LoadCaseTable& t = LOAD_CASE_TABLE;
  const std::string c = "case " + num(i) + ", ";
  int unused = 0;

  r.record(c + "record a");
  if (!r.read({I(unused), I(unused), I(t.CASE_THREADS(i)), I(t.CASE_LOADING_TYPE(i)), I(t.CASE_CYCLES(i)),
               I(t.CASE_CAP_MAX_ITER(i)), I(t.CASE_PILE_MAX_ITER(i))}))
    return false;
  if (!check_cycles(r, t.CASE_LOADING_TYPE(i), t.CASE_CYCLES(i))) return false;
  r.record(c + "record b");
  if (!r.read({R(t.CASE_CAP_TOL(i)), R(t.CASE_PILE_TOL(i)), R(t.CASE_LOAD_INCREMENT(i)), R(t.CASE_MIN_INCREMENT(i))}))
    return false;
  r.record(c + "record c, the name");
  if (!r.read_line(t.CASE_NAME(i))) return false;
  r.record(c + "record d");
  if (!r.read({I(t.CASE_LOAD_TYPE(i)), I(t.CASE_STIFFNESS_MODE(i)), I(t.CASE_STIFFNESS_REPORT(i)),
               I(t.CASE_STIFFNESS_ARG(i)), I(unused), I(unused), I(t.CASE_DIST_AXIAL_AT_HEAD(i)),
               I(t.POINT_CASE_FLAG(i))}))
    return false;
  r.record(c + "record e");
  if (!r.read({I(t.CASE_PRINT_OPTION(i)), I(t.CASE_PRINT_EVERY(i)), R(t.CASE_SCALE_FACTOR(i)),
               I(t.CASE_ALT_TOL_SWITCH(i)), R(t.CASE_ALT_TOL_DEFLECTION(i)), R(t.CASE_ALT_TOL_ROTATION(i)),
               I(t.CASE_AXIAL_VARIATION(i)), I(t.CASE_SKIP(i)), I(t.CASE_PREVIOUS_EI(i))}))
    return false;
  r.record(c + "record f");
  if (!r.read({I(unused)})) return false;
  r.record(c + "record g");
  if (!read_column_switches(r, t.CASE_COLUMN_SWITCHES, i)) return false;

  r.record(c + "record h");
  if (!r.read({I(t.CASE_NUM_CONC(i))})) return false;
  if (!r.count(t.CASE_NUM_CONC(i), MAX_CONC_LOADS, "concentrated loads")) return false;
  for (int k = 1; k <= t.CASE_NUM_CONC(i); ++k) {
    r.record(c + "concentrated load " + num(k));
    std::vector<ListItem> items;
    for (int v = 1; v <= CONC_LOAD_VALUES; ++v) items.push_back(R(t.CASE_CONC_LOADS(v, k, i)));
    if (!r.read(items)) return false;
  }

  r.record(c + "record i");
  if (!r.read({I(t.CASE_NUM_DIST(i))})) return false;
  if (!r.count(t.CASE_NUM_DIST(i), MAX_DIST_ITEMS, "distributed-load items")) return false;
  for (int k = 1; k <= t.CASE_NUM_DIST(i); ++k) {
    DistLoadItem& d = t.CASE_DIST_ITEMS(k, i);
    r.record(c + "distributed-load item " + num(k));
    if (!r.read({I(d.ITEM_NUMBER), I(d.AXIS_FLAG), I(d.INI_PILE), I(d.END_PILE), I(d.INC_PILE), I(d.SET_Y),
                 R(d.FACTOR_Y), I(d.SET_Z), R(d.FACTOR_Z)}))
      return false;
    if (d.AXIS_FLAG != 0 && d.AXIS_FLAG != 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "axis flag " + num(d.AXIS_FLAG) + ": it must be 0 (pile axes) or 1 (global axes)");
    }
    // A step of 0 stands for "every group from first to last"; a negative
    // step would walk out of the range of pile groups.
    if (d.INC_PILE < 0) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "pile group step " + num(d.INC_PILE) + ": the step must not be negative");
    }
    g_selector_lines.dist_item(k, i) = r.line();
  }

  r.record(c + "record j");
  if (!r.read({I(t.CASE_NUM_STIFFNESS(i))})) return false;
  const int count_line = r.line();
  if (!r.count(t.CASE_NUM_STIFFNESS(i), MAX_STIFFNESS_ENTRIES, "stiffness entries")) return false;
  FArray<int, MAX_STIFFNESS_ENTRIES> entry_lines;
  for (int k = 1; k <= t.CASE_NUM_STIFFNESS(i); ++k) {
    r.record(c + "stiffness entry " + num(k));
    if (!r.read({R(t.CASE_STIFFNESS_LIST(k, i))})) return false;
    entry_lines(k) = r.line();
  }
  if (!check_stiffness_list(r, i, count_line, entry_lines)) return false;

  if (t.POINT_CASE_FLAG(i) == 1) {
    CasePointValues& p = t.CASE_POINT_SPEC(i);
    r.record(c + "record k, freedom flags");
    if (!r.read({I(p.DOF_FLAG(1)), I(p.DOF_FLAG(2)), I(p.DOF_FLAG(3)), I(p.DOF_FLAG(4)), I(p.DOF_FLAG(5)),
                 I(p.DOF_FLAG(6))}))
      return false;
    for (int half = 0; half < 2; ++half) {
      const int k = 3 * half;
      r.record(c + "record k, freedoms " + (half == 0 ? "1, 2, 6" : "3, 5, 4"));
      if (!r.read({R(p.DISPLACEMENT(k + 1)), R(p.LOAD(k + 1)), R(p.DISPLACEMENT(k + 2)), R(p.LOAD(k + 2)),
                   R(p.DISPLACEMENT(k + 3)), R(p.LOAD(k + 3))}))
        return false;
    }
    r.record(c + "record k, point");
    if (!r.read({R(p.COORDS(1)), R(p.COORDS(2)), R(p.COORDS(3))})) return false;
  }
  return true;
}

bool read_load_cases(InputReader& r) {
  LoadCaseTable& t = LOAD_CASE_TABLE;
  EnvelopeControl& env = ENVELOPE_CONTROL;
  if (!r.section("load cases")) return false;
  r.record("count record");
  int unused = 0;
  if (!r.read({I(t.NUM_LOAD_CASES), I(env.CASE_ENVELOPE_SWITCH), I(env.CASE_ENVELOPE_LEVEL),
               I(env.CASE_ENVELOPE_STEP), I(unused)}))
    return false;
  if (!r.count(t.NUM_LOAD_CASES, MAX_LOAD_CASES, "load cases")) return false;
  if (env.CASE_ENVELOPE_SWITCH > 0) {
    r.record("envelope column switches");
    if (!read_envelope_switches(r, ENVELOPE_COLUMN_SWITCHES.CASES)) return false;
  }
  for (int i = 1; i <= t.NUM_LOAD_CASES; ++i)
    if (!read_load_case(r, i)) return false;
  return true;
}

// The load combinations: as a load case up to its name, then the reduction
// factors and the component cases.
bool read_load_combinations(InputReader& r) {
  LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  EnvelopeControl& env = ENVELOPE_CONTROL;
  if (!r.section("load combinations")) return false;
  r.record("count record");
  int unused = 0;
  if (!r.read({I(t.NUM_LOAD_COMBOS), I(env.COMBO_ENVELOPE_SWITCH), I(env.COMBO_ENVELOPE_LEVEL),
               I(env.COMBO_ENVELOPE_STEP), I(unused)}))
    return false;
  if (!r.count(t.NUM_LOAD_COMBOS, MAX_LOAD_COMBOS, "load combinations")) return false;
  if (env.COMBO_ENVELOPE_SWITCH > 0) {
    r.record("envelope column switches");
    if (!read_envelope_switches(r, ENVELOPE_COLUMN_SWITCHES.COMBOS)) return false;
  }
  for (int i = 1; i <= t.NUM_LOAD_COMBOS; ++i) {
    const std::string c = "combination " + num(i) + ", ";
    r.record(c + "record a");
    if (!r.read({I(unused), I(unused), I(t.COMBO_THREADS(i)), I(t.COMBO_LOADING_TYPE(i)), I(t.COMBO_CYCLES(i)),
                 I(t.COMBO_CAP_MAX_ITER(i)), I(t.COMBO_PILE_MAX_ITER(i))}))
      return false;
    if (!check_cycles(r, t.COMBO_LOADING_TYPE(i), t.COMBO_CYCLES(i))) return false;
    r.record(c + "record b");
    if (!r.read({R(t.COMBO_CAP_TOL(i)), R(t.COMBO_PILE_TOL(i)), R(t.COMBO_LOAD_INCREMENT(i)),
                 R(t.COMBO_MIN_INCREMENT(i))}))
      return false;
    r.record(c + "record c, the name");
    if (!r.read_line(t.COMBO_NAME(i))) return false;
    r.record(c + "record d");
    if (!r.read({R(t.COMBO_BENDING_RF(i)), R(t.COMBO_SHEAR_RF(i)), I(t.COMBO_NUM_CASES(i))})) return false;
    if (!r.count(t.COMBO_NUM_CASES(i), MAX_COMBO_CASES, "component load cases")) return false;
    r.record(c + "record e");
    if (!r.read({I(t.COMBO_PRINT_OPTION(i)), I(t.COMBO_PRINT_EVERY(i)), I(t.COMBO_ALT_TOL_SWITCH(i)),
                 R(t.COMBO_ALT_TOL_DEFLECTION(i)), R(t.COMBO_ALT_TOL_ROTATION(i)), I(t.COMBO_AXIAL_VARIATION(i)),
                 I(t.COMBO_SKIP(i)), I(t.COMBO_PREVIOUS_EI(i))}))
      return false;
    r.record(c + "record f");
    if (!r.read({I(unused)})) return false;
    r.record(c + "record g");
    if (!read_column_switches(r, t.COMBO_COLUMN_SWITCHES, i)) return false;
    r.record(c + "record h");
    if (!r.read({I(unused)})) return false;
    for (int k = 1; k <= t.COMBO_NUM_CASES(i); ++k) {
      r.record(c + "component " + num(k));
      if (!r.read({I(t.COMBO_CASE(k, i)), R(t.COMBO_FACTOR(k, i))})) return false;
      const int n = t.COMBO_CASE(k, i);
      if (n < 1 || n > LOAD_CASE_TABLE.NUM_LOAD_CASES) {
        return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                      "load case " + num(n) + " does not exist: " + num(LOAD_CASE_TABLE.NUM_LOAD_CASES) +
                          " load cases are given");
      }
    }
  }
  return true;
}

// The distributed-load sets.
bool read_dist_sets(InputReader& r) {
  DistLoadSets& s = DIST_LOAD_SETS;
  if (!r.section("distributed-load sets")) return false;
  r.record("count record");
  if (!r.read({I(s.DIST_SET_COUNT)})) return false;
  if (!r.count(s.DIST_SET_COUNT, MAX_DIST_SETS, "distributed-load sets")) return false;
  for (int j = 1; j <= s.DIST_SET_COUNT; ++j) {
    r.record("set " + num(j));
    if (!r.read({I(s.DIST_SET_POINTS(j))})) return false;
    if (!r.count(s.DIST_SET_POINTS(j), MAX_DIST_SET_POINTS, "points")) return false;
    for (int k = 1; k <= s.DIST_SET_POINTS(j); ++k) {
      r.record("set " + num(j) + ", point " + num(k));
      if (!r.read({R(s.DIST_SET_DEPTH(k, j)), R(s.DIST_SET_LOAD(k, j))})) return false;
    }
  }
  return true;
}

// The pile rows, in the 2-D or the 3-D form.
bool read_arrangement(InputReader& r) {
  if (!r.section("pile arrangement")) return false;
  r.record("count record");
  if (GENERAL_OPTIONS.ANALYSIS_TYPE == 2) {
    PileArrangement2D& a = PILE_ARRANGEMENT_2D;
    if (!r.read({I(a.ROW_COUNT_2D)})) return false;
    if (!r.count(a.ROW_COUNT_2D, MAX_PILE_ROWS, "pile rows")) return false;
    for (int k = 1; k <= a.ROW_COUNT_2D; ++k) {
      const std::string row = "row " + num(k);
      r.record(row + ", integers");
      if (!r.read({I(a.ROW_CONNECT(k)), I(a.ROW_PILE_COUNT(k)), I(a.ROW_PROP(k)), I(a.ROW_PY_SET(k)),
                   I(a.ROW_LS_CURVE(k)), I(a.ROW_RFL_SET(k)), I(a.ROW_LS_SOURCE(k))}))
        return false;
      g_selector_lines.row(k) = r.line();
      r.record(row + ", springs and factors");
      if (!r.read({R(a.ROW_SPRING(k)), R(a.ROW_SPACING(k)), R(a.ROW_P_MULT(k)), R(a.ROW_Y_MULT(k)),
                   R(a.ROW_AXIAL_FACTOR(k))}))
        return false;
      if (!check_y_multiplier(r, a.ROW_Y_MULT(k), "item 4: y-multiplier")) return false;
      r.record(row + ", position");
      if (!r.read({R(a.ROW_VERT(k)), R(a.ROW_HOR(k)), R(a.ROW_SLOPE(k)), R(a.ROW_GROUND(k))})) return false;
    }
  } else {
    PileArrangement3D& a = PILE_ARRANGEMENT_3D;
    if (!r.read({I(a.ROW_COUNT_3D)})) return false;
    if (!r.count(a.ROW_COUNT_3D, MAX_PILE_ROWS, "pile rows")) return false;
    int unused = 0;
    for (int k = 1; k <= a.ROW_COUNT_3D; ++k) {
      const std::string row = "row " + num(k);
      r.record(row + ", integers");
      if (!r.read({I(a.ROW_CONNECT_Y(k)), I(a.ROW_CONNECT_Z(k)), I(a.ROW_PROP(k)), I(a.ROW_PY_SET(k)),
                   I(a.ROW_LS_CURVE(k)), I(a.ROW_TR_CURVE(k)), I(a.ROW_RFL_SET(k)), I(unused), I(a.ROW_LS_SOURCE(k)),
                   I(a.ROW_TR_SOURCE(k))}))
        return false;
      g_selector_lines.row(k) = r.line();
      r.record(row + ", springs and factors");
      if (!r.read({R(a.ROW_SPRING_Z(k)), R(a.ROW_SPRING_Y(k)), R(a.ROW_P_MULT_Y(k)), R(a.ROW_Y_MULT_Y(k)),
                   R(a.ROW_P_MULT_Z(k)), R(a.ROW_Y_MULT_Z(k)), R(a.ROW_AXIAL_FACTOR(k))}))
        return false;
      if (!check_y_multiplier(r, a.ROW_Y_MULT_Y(k), "item 4: y-multiplier along Y")) return false;
      if (!check_y_multiplier(r, a.ROW_Y_MULT_Z(k), "item 6: y-multiplier along Z")) return false;
      r.record(row + ", position");
      if (!r.read({R(a.ROW_X(k)), R(a.ROW_Y(k)), R(a.ROW_Z(k)), R(a.ROW_ALPHA(k)), R(a.ROW_BETA(k)),
                   R(a.ROW_THETA(k)), R(a.ROW_GROUND(k))}))
        return false;
    }
  }
  return true;
}

// The pile property sets with their sections.
bool read_properties(InputReader& r) {
  PilePropertyInput& p = PILE_PROPERTY_INPUT;
  if (!r.section("pile properties")) return false;
  r.record("count record");
  if (!r.read({I(p.PROP_COUNT)})) return false;
  if (!r.count(p.PROP_COUNT, MAX_PROP_SETS, "property sets")) return false;
  int unused = 0;
  for (int j = 1; j <= p.PROP_COUNT; ++j) {
    const std::string set = "set " + num(j);
    r.record(set + ", sections record");
    if (!r.read({I(unused), I(p.PROP_NUM_SECTIONS(j))})) return false;
    if (!r.count(p.PROP_NUM_SECTIONS(j), MAX_PROP_SECTIONS, "sections")) return false;
    r.record(set + ", pile record");
    if (!r.read({I(p.PROP_INCREMENTS(j)), R(p.PROP_LENGTH(j)), I(p.PROP_PILE_TYPE(j))})) return false;
    if (!r.count(p.PROP_INCREMENTS(j), MAX_PILE_INCREMENTS, "increments")) return false;
    if (p.PROP_INCREMENTS(j) < 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    num(p.PROP_INCREMENTS(j)) + " increments: a pile needs at least 1");
    }
    for (int s = 1; s <= p.PROP_NUM_SECTIONS(j); ++s) {
      r.record(set + ", section " + num(s));
      if (!r.read({R(p.PROP_SECTION_FROM(s, j)), R(p.PROP_SECTION_TO(s, j)), I(p.PROP_SECTION_XS(s, j))})) return false;
      g_selector_lines.prop_section(s, j) = r.line();
    }
  }
  return true;
}

// One elastic section after its first two records: the top values, the
// bottom values when it is tapered, the steel section record and its name.
bool read_elastic_section(InputReader& r, int i, const std::string& sec) {
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  for (int end = 0; end < 2; ++end) {
    const int base = end * XS_END_VALUES;
    if (end == 1 && x.XS_TAPERED(i) == 0) {
      for (int v = 1; v <= XS_END_VALUES; ++v) x.XS_VALUES(v + XS_END_VALUES, i) = x.XS_VALUES(v, i);
      break;
    }
    const char* which = end == 0 ? "top" : "bottom";
    r.record(sec + ", " + which + " dimensions");
    std::vector<ListItem> items;
    for (int v = 1; v <= 8; ++v) items.push_back(R(x.XS_VALUES(base + v, i)));
    if (!r.read(items)) return false;
    r.record(sec + ", " + which + " properties");
    items.clear();
    for (int v = 9; v <= XS_END_VALUES; ++v) items.push_back(R(x.XS_VALUES(base + v, i)));
    if (end == 0) items.push_back(I(x.XS_TAPERED(i)));
    if (!r.read(items)) return false;
  }
  int unused = 0;
  r.record(sec + ", steel section record");
  if (!r.read({I(x.XS_STEEL_TYPE(i)), I(unused), R(x.XS_THICKNESS(i)), I(x.XS_STANDARD(i)), I(unused)})) return false;
  r.record(sec + ", standard section name");
  return r.read({T(x.XS_STANDARD_NAME(i))});
}

// One nonlinear section after its first two records: the eight values that
// enter the analysis, then the material groups with their bars, strands and
// list.
bool read_nonlinear_section(InputReader& r, int i, const std::string& sec) {
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  auto V = [&x, i](int v) { return R(x.XS_NL_VALUES(v, i)); };
  auto N = [&x, i](int k) { return I(x.XS_NL_INTS(k, i)); };

  r.record(sec + ", properties");
  static constexpr int kGiven[] = {1, 10, 11, 12, 14, 15, 16, 17};
  std::vector<ListItem> items;
  for (int v : kGiven) items.push_back(R(x.XS_VALUES(v, i)));
  if (!r.read(items)) return false;
  for (int v : kGiven) x.XS_VALUES(v + XS_END_VALUES, i) = x.XS_VALUES(v, i);

  r.record(sec + ", record 4");
  if (!r.read({I(x.XS_NL_TYPE(i)), V(1), V(2), V(3), V(4), V(5), V(6), V(7), V(8), V(9), V(10)})) return false;
  r.record(sec + ", record 5");
  if (!r.read({V(11), V(12), V(13), V(14), V(15), V(16), N(1), N(2), N(3), N(4)})) return false;
  r.record(sec + ", record 6, the name");
  if (!r.read({T(x.XS_NL_NAME(i))})) return false;

  r.record(sec + ", record 7");
  if (!r.read({N(5), N(6), N(7), N(8), N(9), V(17), V(18), V(19), V(20), V(21), N(10)})) return false;
  if (!r.count(x.XS_NL_INTS(9, i), MAX_XS_BARS, "bars")) return false;
  r.record(sec + ", record 8");
  if (!r.read({N(11), N(12), N(13), N(14), N(15), N(16), V(22), V(23), V(24), V(25)})) return false;
  for (int b = 1; b <= x.XS_NL_INTS(9, i); ++b) {
    r.record(sec + ", bar " + num(b));
    if (!r.read({R(x.XS_REBAR(1, b, i)), R(x.XS_REBAR(2, b, i))})) return false;
  }

  r.record(sec + ", record 10");
  if (!r.read({N(17), N(18), N(19), N(20), N(21), V(26), V(27), V(28), V(29), V(30)})) return false;
  if (!r.count(x.XS_NL_INTS(21, i), MAX_XS_STRANDS, "strands")) return false;
  for (int s = 1; s <= x.XS_NL_INTS(21, i); ++s) {
    r.record(sec + ", strand " + num(s));
    if (!r.read({R(x.XS_STRANDS(1, s, i)), R(x.XS_STRANDS(2, s, i))})) return false;
  }

  r.record(sec + ", record 12");
  if (!r.read({N(22), N(23), N(24), V(31), V(32)})) return false;
  if (!r.count(x.XS_NL_INTS(22, i), MAX_XS_LIST, "list entries")) return false;
  for (int e = 1; e <= x.XS_NL_INTS(22, i); ++e) {
    r.record(sec + ", list entry " + num(e));
    if (!r.read({R(x.XS_NL_LIST(e, i))})) return false;
  }

  r.record(sec + ", record 14");
  return r.read({N(25), N(26), N(27), N(28), N(29), N(30), N(31), N(32), V(33), V(34), V(35)});
}

bool read_cross_sections(InputReader& r) {
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  if (!r.section("cross sections")) return false;
  r.record("count record");
  if (!r.read({I(x.XS_COUNT)})) return false;
  if (!r.count(x.XS_COUNT, MAX_CROSS_SECTIONS, "cross sections")) return false;
  g_selector_lines.xs_count = r.line();
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    for (int v = 1; v <= XS_VALUE_COUNT; ++v) x.XS_VALUES(v, i) = 0.0;
    for (int v = 1; v <= XS_NL_VALUE_COUNT; ++v) x.XS_NL_VALUES(v, i) = 0.0;
    for (int k = 1; k <= XS_NL_INT_COUNT; ++k) x.XS_NL_INTS(k, i) = 0;
    for (int b = 1; b <= MAX_XS_BARS; ++b) x.XS_REBAR(1, b, i) = x.XS_REBAR(2, b, i) = 0.0;
    for (int s = 1; s <= MAX_XS_STRANDS; ++s) x.XS_STRANDS(1, s, i) = x.XS_STRANDS(2, s, i) = 0.0;
    for (int e = 1; e <= MAX_XS_LIST; ++e) x.XS_NL_LIST(e, i) = 0.0;
  }
  int unused = 0;
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    const std::string sec = "section " + num(i);
    r.record(sec + ", record 1");
    if (!r.read({I(unused), I(unused), I(x.XS_SHAPE_CODE(i)), I(x.XS_NONLINEAR(i))})) return false;
    r.record(sec + ", record 2, the name");
    if (!r.read({T(x.XS_NAME(i))})) return false;
    const bool ok = x.XS_NONLINEAR(i) == 0 ? read_elastic_section(r, i, sec) : read_nonlinear_section(r, i, sec);
    if (!ok) return false;
  }
  return true;
}

// The soil layers: per layer its type, depths and value records.
bool read_soil_layers(InputReader& r) {
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  if (!r.section("soil layers")) return false;
  r.record("count record");
  if (!r.read({I(s.LAYER_COUNT)})) return false;
  if (!r.count(s.LAYER_COUNT, MAX_SOIL_LAYERS, "soil layers")) return false;
  int unused = 0;
  for (int L = 1; L <= s.LAYER_COUNT; ++L) {
    const std::string layer = "layer " + num(L);
    r.record(layer + ", soil type");
    if (!r.read({I(unused), I(s.LAYER_SOIL_TYPE(L))})) return false;
    // A layer of user p-y curves reads the curve sets of the input.
    if (s.LAYER_SOIL_TYPE(L) == 5 && GENERAL_OPTIONS.USER_PY_SWITCH != 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "soil type 5 (user p-y curves) needs the user p-y curves section (general option 5 = 1)");
    }
    r.record(layer + ", depths");
    if (!r.read({R(s.LAYER_VALUES(L, 1, 1)), R(s.LAYER_VALUES(L, 2, 1))})) return false;
    // A layer of no thickness gives two curve points at one depth with
    // nothing between them to interpolate: the soil look-ups would divide by 0.
    // Layers out of order or overlapping make the profile curves run backwards,
    // which the look-ups would read silently as some other soil.
    const double top = s.LAYER_VALUES(L, 1, 1);
    const double bottom = s.LAYER_VALUES(L, 2, 1);
    auto depth_text = [](double d) {
      char text[32];
      std::snprintf(text, sizeof text, "%.10g", d);
      return std::string(text);
    };
    if (top == bottom) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "items 1 and 2: the top and the bottom of the layer are both at " + depth_text(top) +
                        ": a soil layer needs a thickness");
    }
    if (bottom < top) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "items 1 and 2: the bottom " + depth_text(bottom) + " lies above the top " + depth_text(top) +
                        ": depths grow downwards");
    }
    if (L > 1 && top < s.LAYER_VALUES(L - 1, 2, 1)) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "item 1: the top " + depth_text(top) + " lies above the bottom " +
                        depth_text(s.LAYER_VALUES(L - 1, 2, 1)) + " of layer " + num(L - 1) +
                        ": layers are given from the top down and do not overlap");
    }
    r.record(layer + ", reading control");
    if (!r.read({I(s.LAYER_VALUE_RECORDS(L)), I(s.LAYER_VALUES_PER_RECORD(L))})) return false;
    if (!r.count(s.LAYER_VALUE_RECORDS(L), MAX_LAYER_VALUE_RECORDS, "value records")) return false;
    if (!r.count(s.LAYER_VALUES_PER_RECORD(L), MAX_LAYER_VALUES_PER_RECORD, "values per record")) return false;
    for (int end = 1; end <= s.LAYER_VALUE_RECORDS(L); ++end) {
      r.record(layer + (end == 1 ? ", top values" : ", bottom values"));
      std::vector<ListItem> items;
      for (int k = 1; k <= s.LAYER_VALUES_PER_RECORD(L); ++k) items.push_back(R(s.LAYER_VALUES(L, end, k + 1)));
      if (!r.read(items)) return false;
    }
  }
  return true;
}

// A pile group number just read against the rows of the arrangement.
bool check_group(InputReader& r, int group, const char* what) {
  if (group >= 1 && group <= pile_rows()) return true;
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                std::string(what) + " " + num(group) + " does not exist: " + num(pile_rows()) + " pile groups are given");
}

// The p-y curves to print at the end of the run.
bool read_py_requests(InputReader& r) {
  PyCurveRequests& q = PY_CURVE_REQUESTS;
  if (!r.section("requested p-y curves")) return false;
  r.record("count record");
  if (!r.read({I(q.REQUEST_COUNT)})) return false;
  if (!r.count(q.REQUEST_COUNT, MAX_PY_REQUESTS, "requested p-y curves")) return false;
  for (int k = 1; k <= q.REQUEST_COUNT; ++k) {
    const std::string req = "request " + num(k);
    r.record(req + ", pile group and depth");
    if (!r.read({I(q.REQUEST_GROUP(k)), R(q.REQUEST_DEPTH(k))})) return false;
    if (!check_group(r, q.REQUEST_GROUP(k), "pile group")) return false;
    r.record(req + ", point count");
    if (!r.read({I(q.REQUEST_POINT_COUNT(k))})) return false;
    if (!r.count(q.REQUEST_POINT_COUNT(k), MAX_REQUEST_POINTS, "deflections")) return false;
    if (q.REQUEST_POINT_COUNT(k) > 0) {
      r.record(req + ", deflections");
      std::vector<ListItem> items;
      for (int j = 1; j <= q.REQUEST_POINT_COUNT(k); ++j) items.push_back(R(q.REQUEST_DEFLECTIONS(j, k)));
      if (!r.read(items)) return false;
    }
  }
  return true;
}

// The user p-y curves.
bool read_user_py(InputReader& r) {
  UserPyCurvesInput& u = USER_PY_CURVES_INPUT;
  if (!r.section("user p-y curves")) return false;
  r.record("count record");
  if (!r.read({I(u.PY_INPUT_SET_COUNT)})) return false;
  if (!r.count(u.PY_INPUT_SET_COUNT, MAX_USER_PY_SETS, "p-y curve sets")) return false;
  for (int s = 1; s <= u.PY_INPUT_SET_COUNT; ++s) {
    const std::string set = "set " + num(s);
    r.record(set);
    if (!r.read({I(u.PY_INPUT_SET_TAG(s)), I(u.PY_INPUT_CURVES(s))})) return false;
    if (!r.count(u.PY_INPUT_CURVES(s), MAX_USER_PY_CURVES, "curves")) return false;
    for (int c = 1; c <= u.PY_INPUT_CURVES(s); ++c) {
      const std::string curve = set + ", curve " + num(c);
      r.record(curve + ", depth");
      if (!r.read({R(u.PY_INPUT_DEPTH(c, s))})) return false;
      r.record(curve + ", point count");
      if (!r.read({I(u.PY_INPUT_POINTS(c, s))})) return false;
      if (!r.count(u.PY_INPUT_POINTS(c, s), MAX_USER_PY_POINTS, "points")) return false;
      for (int j = 1; j <= u.PY_INPUT_POINTS(c, s); ++j) {
        r.record(curve + ", point " + num(j));
        if (!r.read({R(u.PY_INPUT_P(j, c, s)), R(u.PY_INPUT_Y(j, c, s))})) return false;
      }
    }
  }
  return true;
}

// One list of pile groups whose curves are generated.
bool read_generated_list(InputReader& r, const char* name, int& count, FArray<int, MAX_GENERATED_LS_CURVES>& groups,
                         int capacity, const char* what) {
  if (!r.section(name)) return false;
  r.record("count record");
  if (!r.read({I(count)})) return false;
  if (!r.count(count, capacity, what)) return false;
  for (int c = 1; c <= count; ++c) {
    r.record("curve " + num(c));
    if (!r.read({I(groups(c))})) return false;
    if (!check_group(r, groups(c), "pile group")) return false;
  }
  return true;
}

// User load-settlement or torque-rotation curves of two values per point.
bool read_user_curves(InputReader& r, const char* name, int& count, FArray<int, MAX_USER_AXIAL_CURVES>& tags,
                      FArray<int, MAX_USER_AXIAL_CURVES>& points,
                      FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES>& first,
                      FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES>& second) {
  if (!r.section(name)) return false;
  r.record("count record");
  if (!r.read({I(count)})) return false;
  if (!r.count(count, MAX_USER_AXIAL_CURVES, "curves")) return false;
  for (int c = 1; c <= count; ++c) {
    const std::string curve = "curve " + num(c);
    r.record(curve);
    if (!r.read({I(tags(c)), I(points(c))})) return false;
    if (!r.count(points(c), MAX_USER_CURVE_POINTS, "points")) return false;
    for (int j = 1; j <= points(c); ++j) {
      r.record(curve + ", point " + num(j));
      if (!r.read({R(first(j, c)), R(second(j, c))})) return false;
    }
  }
  return true;
}

// The user moment-curvature sets.
bool read_mc_sets(InputReader& r) {
  MomentCurvatureSets& m = MOMENT_CURVATURE_SETS;
  if (!r.section("moment-curvature sets")) return false;
  r.record("count record");
  if (!r.read({I(m.MC_INPUT_SET_COUNT)})) return false;
  if (!r.count(m.MC_INPUT_SET_COUNT, MAX_MC_SETS, "moment-curvature sets")) return false;
  int unused = 0;
  for (int s = 1; s <= m.MC_INPUT_SET_COUNT; ++s) {
    const std::string set = "set " + num(s);
    r.record(set);
    if (!r.read({I(m.MC_INPUT_SET_TAG(s)), I(m.MC_INPUT_CURVES(s))})) return false;
    if (!r.count(m.MC_INPUT_CURVES(s), MAX_MC_CURVES, "curves")) return false;
    for (int c = 1; c <= m.MC_INPUT_CURVES(s); ++c) {
      const std::string curve = set + ", curve " + num(c);
      r.record(curve + ", axial load");
      if (!r.read({R(m.MC_INPUT_AXIAL_LOAD(c, s))})) return false;
      r.record(curve + ", point count");
      if (!r.read({I(unused), I(m.MC_INPUT_POINTS(c, s))})) return false;
      if (!r.count(m.MC_INPUT_POINTS(c, s), MAX_MC_POINTS, "points")) return false;
      for (int j = 1; j <= m.MC_INPUT_POINTS(c, s); ++j) {
        r.record(curve + ", point " + num(j));
        if (!r.read({R(m.MC_INPUT_MOMENT(j, c, s)), R(m.MC_INPUT_CURVATURE(j, c, s))})) return false;
      }
    }
  }
  return true;
}

// One list (bending about z or y) of one cross section's moment-curvature curves.
bool read_section_curve_list(InputReader& r, SectionCurveList& l, int i, const std::string& list) {
  int unused = 0;
  r.record(list);
  if (!r.read({I(l.TAG(i)), I(l.CURVE_COUNT(i))})) return false;
  if (!r.count(l.CURVE_COUNT(i), MAX_MC_CURVES, "curves")) return false;
  for (int c = 1; c <= l.CURVE_COUNT(i); ++c) {
    const std::string curve = list + ", curve " + num(c);
    r.record(curve + ", axial load");
    if (!r.read({R(l.AXIAL_LOAD(c, i))})) return false;
    r.record(curve + ", further value");
    if (!r.read({R(l.FURTHER_VALUE(c, i))})) return false;
    r.record(curve + ", point count");
    if (!r.read({I(unused), I(l.POINT_COUNT(c, i))})) return false;
    if (!r.count(l.POINT_COUNT(c, i), MAX_MC_POINTS, "points")) return false;
    for (int j = 1; j <= l.POINT_COUNT(c, i); ++j) {
      r.record(curve + ", point " + num(j));
      if (!r.read({R(l.MOMENT(j, c, i)), R(l.CURVATURE(j, c, i))})) return false;
    }
  }
  return true;
}

bool read_section_mc(InputReader& r) {
  SectionMomentCurvature& m = SECTION_MOMENT_CURVATURE;
  if (!r.section("cross-section moment-curvature curves")) return false;
  r.record("count record");
  if (!r.read({I(m.XS_MC_COUNT)})) return false;
  if (!r.count(m.XS_MC_COUNT, MAX_CROSS_SECTIONS, "cross sections")) return false;
  if (m.XS_MC_COUNT > CROSS_SECTION_INPUT.XS_COUNT) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  "curves for " + num(m.XS_MC_COUNT) + " cross sections: " + num(CROSS_SECTION_INPUT.XS_COUNT) +
                      " cross sections are given");
  }
  // Every nonlinear cross section other than type 10 is given moment-curvature
  // sets, which are filled from these lists: the count must reach the last one.
  for (int i = (m.XS_MC_COUNT > 0 ? m.XS_MC_COUNT : 0) + 1; i <= CROSS_SECTION_INPUT.XS_COUNT; ++i) {
    if (CROSS_SECTION_INPUT.XS_NONLINEAR(i) == 1 && CROSS_SECTION_INPUT.XS_NL_TYPE(i) != 10) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "curves for " + num(m.XS_MC_COUNT) + " cross sections: cross section " + num(i) +
                        " is nonlinear (type " + num(CROSS_SECTION_INPUT.XS_NL_TYPE(i)) +
                        ") and needs its moment-curvature curves");
    }
  }
  for (int i = 1; i <= m.XS_MC_COUNT; ++i) {
    const std::string sec = "section " + num(i);
    if (!read_section_curve_list(r, m.XS_MC_Z, i, sec + ", z list")) return false;
    if (GENERAL_OPTIONS.ANALYSIS_TYPE == 3) {
      if (!read_section_curve_list(r, m.XS_MC_Y, i, sec + ", y list")) return false;
    } else {
      m.XS_MC_Y.TAG(i) = 0;
      m.XS_MC_Y.CURVE_COUNT(i) = 0;
    }
  }
  return true;
}

// The reduction factors along depth.
bool read_depth_factors(InputReader& r) {
  DepthReductionFactors& f = DEPTH_REDUCTION_FACTORS;
  if (!r.section("reduction factors along depth")) return false;
  r.record("count record");
  if (!r.read({I(f.RFL_SET_COUNT)})) return false;
  if (!r.count(f.RFL_SET_COUNT, MAX_RFL_SETS, "sets")) return false;
  for (int s = 1; s <= f.RFL_SET_COUNT; ++s) {
    r.record("set " + num(s));
    if (!r.read({I(f.RFL_SET_NUMBER(s)), I(f.RFL_POINT_COUNT(s))})) return false;
    if (!r.count(f.RFL_POINT_COUNT(s), MAX_RFL_POINTS, "points")) return false;
    for (int k = 1; k <= f.RFL_POINT_COUNT(s); ++k) {
      r.record("set " + num(s) + ", point " + num(k));
      if (!r.read({R(f.RFL_DEPTH(s, k)), R(f.RFL_P_FACTOR(s, k)), R(f.RFL_Y_FACTOR(s, k))})) return false;
      if (!check_y_multiplier(r, f.RFL_Y_FACTOR(s, k), "item 3: y-factor")) return false;
    }
  }
  return true;
}

// The soil movement profile, kept also as the input movements.
bool read_soil_movement(InputReader& r) {
  SoilMovement& m = SOIL_MOVEMENT;
  if (!r.section("soil movement")) return false;
  r.record("count record");
  if (!r.read({I(m.SOIL_MOVE_POINT_COUNT)})) return false;
  if (!r.count(m.SOIL_MOVE_POINT_COUNT, MAX_SOIL_MOVE_POINTS, "points")) return false;
  for (int k = 1; k <= m.SOIL_MOVE_POINT_COUNT; ++k) {
    r.record("point " + num(k));
    if (!r.read({R(m.MOVE_DEPTH(k)), R(m.MOVE_Y(k)), R(m.MOVE_Z(k))})) return false;
  }
  for (int k = 1; k <= m.SOIL_MOVE_POINT_COUNT; ++k) {
    m.MOVE_Y_INPUT(k) = m.MOVE_Y(k);
    m.MOVE_Z_INPUT(k) = m.MOVE_Z(k);
  }
  return true;
}

// The curve-data options and their two lists.
bool read_curve_data_options(InputReader& r) {
  CurveDataState& d = CURVE_DATA_STATE;
  if (!r.section("curve-data options")) return false;
  r.record("options record");
  if (!r.read({I(d.PLOT_INCREMENTS), I(d.PLOT_POINTS_SWITCH), I(d.PLOT_LIST2_SWITCH)})) return false;
  if (d.PLOT_INCREMENTS < 1) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  num(d.PLOT_INCREMENTS) + " plot increments: a pile needs at least 1");
  }
  if (d.PLOT_POINTS_SWITCH == 1) {
    r.record("deflection count");
    if (!r.read({I(d.PLOT_POINT_COUNT)})) return false;
    if (!r.count(d.PLOT_POINT_COUNT, MAX_PLOT_DEFLECTIONS, "deflections")) return false;
    for (int k = 1; k <= d.PLOT_POINT_COUNT; ++k) {
      r.record("deflection " + num(k));
      if (!r.read({R(d.PLOT_DEFLECTIONS(k))})) return false;
    }
  }
  if (d.PLOT_LIST2_SWITCH == 1) {
    r.record("second list count");
    if (!r.read({I(d.PLOT_LIST2_COUNT)})) return false;
    if (!r.count(d.PLOT_LIST2_COUNT, MAX_PLOT_LIST2, "values")) return false;
    for (int k = 1; k <= d.PLOT_LIST2_COUNT; ++k) {
      r.record("second list, value " + num(k));
      if (!r.read({R(d.PLOT_LIST2(k))})) return false;
    }
  }
  return true;
}

// A selecting number checked after the reading against lo..count; `what`
// names the number, `given` says what the file holds, e.g. "3 pile groups
// are given".
bool check_selector(InputReader& r, int line, const std::string& at, int value, int lo, int count,
                    const std::string& what, const std::string& given) {
  if (value >= lo && value <= count) return true;
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at, what + " " + num(value) + " does not exist: " + given);
}

// A row's curve number: above 0 a user curve, 0 the generated curve named by
// its source number, below 0 the generated curve whose number it negates.
bool check_row_curve(InputReader& r, int line, const std::string& at, int curve, int source, int user_count,
                     int generated_count, const std::string& kind) {
  if (curve > 0) {
    return check_selector(r, line, at, curve, 1, user_count, "user " + kind + " curve",
                          num(user_count) + " user " + kind + " curves are given");
  }
  return check_selector(r, line, at, curve == 0 ? source : -curve, 1, generated_count, "generated " + kind + " curve",
                        "the list of generated " + kind + " curves holds " + num(generated_count));
}

// The numbers that select entries of tables read after them, in file order.
bool check_selectors(InputReader& r) {
  const int rows = pile_rows();
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  for (int i = 1; i <= t.NUM_LOAD_CASES; ++i) {
    for (int k = 1; k <= t.CASE_NUM_DIST(i); ++k) {
      const DistLoadItem& d = t.CASE_DIST_ITEMS(k, i);
      const int line = g_selector_lines.dist_item(k, i);
      const std::string at = "load cases, case " + num(i) + ", distributed-load item " + num(k);
      const int sets = DIST_LOAD_SETS.DIST_SET_COUNT;
      const std::string groups_given = num(rows) + " pile groups are given";
      const std::string sets_given = num(sets) + " distributed-load sets are given";
      // A set number below 1 means no load in that direction; the Z set is used only in 3-D.
      if (!check_selector(r, line, at, d.INI_PILE, 1, rows, "first pile group", groups_given) ||
          !check_selector(r, line, at, d.END_PILE, 0, rows, "last pile group", groups_given) ||
          !check_selector(r, line, at, d.SET_Y < 1 ? 0 : d.SET_Y, 0, sets, "distributed-load set", sets_given) ||
          (three_d &&
           !check_selector(r, line, at, d.SET_Z < 1 ? 0 : d.SET_Z, 0, sets, "distributed-load set", sets_given)))
        return false;
    }
  }

  const GeneralOptions& o = GENERAL_OPTIONS;
  const int prop_count = PILE_PROPERTY_INPUT.PROP_COUNT;
  // Without user p-y curves a set number is still looked up, by the layers of
  // user curves, in a table of MAX_USER_PY_SETS sets.
  const bool user_py = o.USER_PY_SWITCH == 1;
  const int py_sets = user_py ? USER_PY_CURVES_INPUT.PY_INPUT_SET_COUNT : MAX_USER_PY_SETS;
  const std::string py_given = user_py ? num(py_sets) + " user p-y curve sets are given"
                                       : "the table of user p-y curves has " + num(py_sets) + " sets";
  for (int k = 1; k <= rows; ++k) {
    const int line = g_selector_lines.row(k);
    const std::string at = "pile arrangement, row " + num(k) + ", integers";
    const int prop = three_d ? PILE_ARRANGEMENT_3D.ROW_PROP(k) : PILE_ARRANGEMENT_2D.ROW_PROP(k);
    const int py_set = three_d ? PILE_ARRANGEMENT_3D.ROW_PY_SET(k) : PILE_ARRANGEMENT_2D.ROW_PY_SET(k);
    const int ls_curve = three_d ? PILE_ARRANGEMENT_3D.ROW_LS_CURVE(k) : PILE_ARRANGEMENT_2D.ROW_LS_CURVE(k);
    const int ls_source = three_d ? PILE_ARRANGEMENT_3D.ROW_LS_SOURCE(k) : PILE_ARRANGEMENT_2D.ROW_LS_SOURCE(k);
    const int rfl_set = three_d ? PILE_ARRANGEMENT_3D.ROW_RFL_SET(k) : PILE_ARRANGEMENT_2D.ROW_RFL_SET(k);
    if (!check_selector(r, line, at, prop, 1, prop_count, "property set", num(prop_count) + " property sets are given"))
      return false;
    // A negative p-y set selects the set of its magnitude for layers of user curves.
    if (!check_selector(r, line, at, py_set < 0 ? -py_set : py_set, 0, py_sets, "p-y curve set", py_given))
      return false;
    // A layer of user p-y curves takes its curves from the set of each pile group.
    if (py_set == 0) {
      for (int L = 1; L <= SOIL_LAYERS_INPUT.LAYER_COUNT; ++L) {
        if (SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(L) != 5) continue;
        return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                      "p-y curve set 0: soil layer " + num(L) +
                          " has soil type 5 (user p-y curves), which needs a set for every pile group "
                          "(a negative number names the set for such layers)");
      }
    }
    if (!check_row_curve(r, line, at, ls_curve, ls_source, USER_AXIAL_CURVES_INPUT.LS_CURVE_COUNT,
                         GENERATED_CURVE_LISTS.LS_LIST_COUNT, "load-settlement"))
      return false;
    if (three_d && !check_row_curve(r, line, at, PILE_ARRANGEMENT_3D.ROW_TR_CURVE(k),
                                    PILE_ARRANGEMENT_3D.ROW_TR_SOURCE(k), USER_TR_CURVES_INPUT.TR_CURVE_COUNT,
                                    GENERATED_CURVE_LISTS.TR_LIST_COUNT, "torque-rotation"))
      return false;
    // Sets at or below 0 mean no reduction; the sets are used only under their switch.
    if (o.DEPTH_FACTOR_SWITCH == 1 &&
        !check_selector(r, line, at, rfl_set < 0 ? 0 : rfl_set, 0, DEPTH_REDUCTION_FACTORS.RFL_SET_COUNT,
                        "reduction factor set",
                        num(DEPTH_REDUCTION_FACTORS.RFL_SET_COUNT) + " sets of reduction factors are given"))
      return false;
  }

  const PilePropertyInput& p = PILE_PROPERTY_INPUT;
  for (int j = 1; j <= p.PROP_COUNT; ++j) {
    for (int s = 1; s <= p.PROP_NUM_SECTIONS(j); ++s) {
      if (!check_selector(r, g_selector_lines.prop_section(s, j),
                          "pile properties, set " + num(j) + ", section " + num(s), p.PROP_SECTION_XS(s, j), 1,
                          CROSS_SECTION_INPUT.XS_COUNT, "cross section",
                          num(CROSS_SECTION_INPUT.XS_COUNT) + " cross sections are given"))
        return false;
    }
  }

  // The user sets and one set per nonlinear section and bending plane share
  // the one table of moment-curvature sets.
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  int section_sets = 0;
  for (int i = 1; i <= x.XS_COUNT; ++i)
    if (x.XS_NONLINEAR(i) == 1 && x.XS_NL_TYPE(i) != 10) section_sets += three_d ? 2 : 1;
  const int user_sets = MOMENT_CURVATURE_SETS.MC_INPUT_SET_COUNT;
  if (user_sets + section_sets > MAX_MC_SETS) {
    return r.fail(STATUS_INPUT_OVER_CAPACITY, g_selector_lines.xs_count, "cross sections, count record",
                  num(user_sets) + " user moment-curvature sets and " + num(section_sets) +
                      " for the nonlinear cross sections make " + num(user_sets + section_sets) + ", at most " +
                      num(MAX_MC_SETS));
  }
  return true;
}

// Every section in file order, each optional one under its switch, then the
// numbers that select entries of tables read after them.
bool read_file(InputReader& r, int& status) {
  const GeneralOptions& o = GENERAL_OPTIONS;
  if (!read_title(r)) return false;
  if (!read_general_options(r, status)) return false;
  if (!read_pile_cap(r)) return false;
  if (!read_load_cases(r)) return false;
  if (!read_load_combinations(r)) return false;
  if (!read_dist_sets(r)) return false;
  if (!read_arrangement(r)) return false;
  if (!read_properties(r)) return false;
  if (!read_cross_sections(r)) return false;
  if (!read_soil_layers(r)) return false;
  if (RUN_CONTROL.PY_CURVE_STAGE == 1 && !read_py_requests(r)) return false;
  if (o.USER_PY_SWITCH == 1 && !read_user_py(r)) return false;
  GeneratedCurveLists& g = GENERATED_CURVE_LISTS;
  if (!read_generated_list(r, "generated load-settlement curves", g.LS_LIST_COUNT, g.LS_LIST_GROUP,
                           MAX_GENERATED_LS_CURVES, "generated load-settlement curves"))
    return false;
  if (o.ANALYSIS_TYPE == 3 && !read_generated_list(r, "generated torque-rotation curves", g.TR_LIST_COUNT,
                                                    g.TR_LIST_GROUP, MAX_GENERATED_TR_CURVES,
                                                    "generated torque-rotation curves"))
    return false;
  UserAxialCurvesInput& ls = USER_AXIAL_CURVES_INPUT;
  if (o.USER_LS_CURVES_SWITCH == 1 && !read_user_curves(r, "user load-settlement curves", ls.LS_CURVE_COUNT,
                                                         ls.LS_CURVE_TAG, ls.LS_POINT_COUNT, ls.LS_LOAD,
                                                         ls.LS_DISPLACEMENT))
    return false;
  UserTrCurvesInput& tr = USER_TR_CURVES_INPUT;
  if (o.USER_TR_SWITCH == 1 && !read_user_curves(r, "user torque-rotation curves", tr.TR_CURVE_COUNT,
                                                  tr.TR_CURVE_TAG, tr.TR_POINT_COUNT, tr.TR_TORQUE, tr.TR_ROTATION))
    return false;
  if (o.MC_SET_COUNT > 0 && !read_mc_sets(r)) return false;
  if (CROSS_SECTION_INPUT.XS_COUNT > 0 && !read_section_mc(r)) return false;
  if (o.DEPTH_FACTOR_SWITCH == 1 && !read_depth_factors(r)) return false;
  SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT = 0;
  if (o.SOIL_MOVEMENT_SWITCH == 1 && !read_soil_movement(r)) return false;
  if (o.CURVE_DATA_SWITCH == 1 && !read_curve_data_options(r)) return false;
  return check_selectors(r);
}

// The constants of every run.
void set_run_constants() {
  RUN_CONSTANTS.PI_VALUE = sp(3.14159f);
  RUN_CONSTANTS.DEPTH_TOLERANCE = 1.0e-5;
  RUN_CONSTANTS.POINT_TOLERANCE = 1.0e-6;
  RUN_CONSTANTS.DEFLECTION_TOLERANCE = 1.0e-14;
  RUN_TITLE.LEAD_WORD = "END ";
  CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  f.P_MULT.fill(1.0);
  f.Y_MULT.fill(1.0);
  f.P_MULT_Y.fill(1.0);
  f.Y_MULT_Y.fill(1.0);
  f.P_MULT_Z.fill(1.0);
  f.Y_MULT_Z.fill(1.0);
}

}  // namespace

// Writes the report banners and the date block, then reads the input data
// file. The file is never created or changed: a missing or unreadable input
// ends the run with its own status.
void READ_INPUT_DATA(int& status) {
  WRITE_REPORT_BANNERS();
  WRITE_TIME_AND_DATE();
  UNIT_TABLE.write_record(RESULTS_PLOT_FILE, "");

  set_run_constants();

  const std::string name = FILE_NAMES.of_unit(INPUT_DATA_FILE);
  std::string why;
  if (!UNIT_TABLE.open_read(INPUT_DATA_FILE, name, &why)) {
    status = STATUS_INPUT_FILE_UNREADABLE;
    RUN_ERROR_DETAIL.text = "input data file \"" + name + "\": " + why;
    return;
  }
  g_selector_lines.clear();
  InputReader r(*UNIT_TABLE.reader(INPUT_DATA_FILE), status);
  if (!read_file(r, status)) return;
  status = 0;
}

}  // namespace torva
