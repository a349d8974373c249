// The input data file reader: one forward pass over the file, from the title
// to the last record the options call for, into the input data model.
//
// The file has no keywords: every count drives the records that follow it and
// every switch of the general options decides whether a section is present,
// so one wrong value shifts everything after it. The reader therefore stops at
// the first value it cannot use and says where it stood: a malformed value or
// an integer written as a real (110), the end of the file before the data is
// complete (111), a count above the capacity of its table (112), a number that
// selects a table entry outside the table, a code outside its set, or a value
// that no real pile, soil or load has (113, the rules of input_checks.cpp).
// The message names the file, the line, the section and the record, and goes
// to RUN_ERROR_DETAIL for the end-of-run report. Numbers that select entries
// of a table read later in the file (a row's property set, a section's cross
// section, the pile groups and sets of a distributed-load item, the curve and
// set numbers of a row) are checked once the whole file is read, naming the
// line where they stood.
//
// What reads but is most probably a typing fault does not stop the reading: it
// gets a warning block on the run-time log and the results file, which are
// open by then, and the run goes on as the file says. Such are numbers left
// on a record after the values its statement reads (a thousands comma splits
// "800,000.0" into two values), a soil type code outside 1 to 14 and a clay
// layer without undrained strength (input_reader_soil.cpp), values whose size
// tells another unit than the file declares (input_checks.cpp), and load
// cases without load, piles in the same ground and ground lines away from the
// top of the soil (input_warnings.cpp).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/record_reader.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "input/input_reader_parts.h"
#include "input/input_stages.h"
#include "model/report_banners.h"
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

namespace input_reading {


bool InputReader::section(const char* name) {
  begin(name);
  record_ = "header";
  std::string text;
  if (!in_.read_text(INPUT_TEXT_LENGTH, text)) return read_failed();
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'READING ',A80)", {text});
  headers_.push_back({name, text, in_.line()});
  return true;
}

namespace {

// The words by which a header names a section, the most particular first
// (a header of the moment-curvature curves of cross sections also holds
// "CROSS SECTION").
struct SectionWords {
  const char* words;
  const char* section;
};
constexpr SectionWords kSectionWords[] = {
    {"MOMENT-CURVATURE CURVES", "cross-section moment-curvature curves"},
    {"MOMENT-CURVATURE SETS", "moment-curvature sets"},
    {"GENERATED LOAD", "generated load-settlement curves"},
    {"GENERATED TORQUE", "generated torque-rotation curves"},
    {"USER LOAD", "user load-settlement curves"},
    {"USER TORQUE", "user torque-rotation curves"},
    {"USER P-Y", "user p-y curves"},
    {"REQUESTED", "requested p-y curves"},
    {"REDUCTION FACTOR", "reduction factors along depth"},
    {"SOIL MOVEMENT", "soil movement"},
    {"CURVE DATA", "curve-data options"},
    {"GENERAL OPTION", "general options"},
    {"PILE CAP", "pile cap"},
    {"LOAD CASE", "load cases"},
    {"COMBINATION", "load combinations"},
    {"DISTRIBUTED", "distributed-load sets"},
    {"ARRANGEMENT", "pile arrangement"},
    {"GEOMETRY", "pile properties"},
    {"CROSS SECTION", "cross sections"},
    {"SOIL LAYER", "soil layers"},
};

// The section a header names by its words, or null.
const char* section_named(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (const SectionWords& w : kSectionWords)
    if (text.find(w.words) != std::string::npos) return w.section;
  return nullptr;
}

}  // namespace

std::string InputReader::misplaced_header() const {
  for (const Header& h : headers_) {
    const char* named = section_named(h.text);
    if (named == nullptr || h.section == named) continue;
    std::string text = h.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return "; the header at line " + num(h.line) + ", \"" + text + "\", names the " + named + ", but the " +
           h.section + " were read under it: a section may be missing or out of order";
  }
  return {};
}

std::string InputReader::item_of(const int& n) const {
  for (std::size_t k = 0; k < last_integers_.size(); ++k)
    if (last_integers_[k] == &n) return "item " + num(item_at(static_cast<int>(k) + 1)) + ", ";
  return {};
}

bool InputReader::count(const int& n, int capacity, const std::string& what) {
  if (n <= capacity) return true;
  return fail(STATUS_INPUT_OVER_CAPACITY, line(), where(),
              item_of(n) + num(n) + " " + what + ", at most " + num(capacity));
}

bool InputReader::fail(int code, int at_line, const std::string& at, const std::string& what) {
  status_ = code;
  RUN_ERROR_DETAIL.text = place(at_line, at) + ": " + what + misplaced_header();
  return false;
}

namespace {

// The first number of `text` written with thousands commas ("400,000.0": one
// to three digits, then groups of a comma and three digits), which a list
// read takes as two values; empty when there is none.
std::string thousands_comma_number(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto separator = [](char c) { return c == ' ' || c == '\t' || c == '/'; };
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (start > 0 && !(separator(text[start - 1]) || text[start - 1] == '-' || text[start - 1] == '+')) continue;
    std::size_t i = start;
    while (i < text.size() && digit(text[i]) && i - start < 4) ++i;
    const std::size_t lead = i - start;
    if (lead < 1 || lead > 3) continue;
    int groups = 0;
    while (i + 3 < text.size() + 0 && text[i] == ',' && digit(text[i + 1]) && digit(text[i + 2]) && digit(text[i + 3]) &&
           (i + 4 == text.size() || !digit(text[i + 4]))) {
      i += 4;
      ++groups;
    }
    if (groups == 0) continue;
    // A decimal part may follow; then the number must end.
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && digit(text[i])) ++i;
    }
    if (i == text.size() || separator(text[i])) return std::string(text.substr(start, i - start));
  }
  return {};
}

}  // namespace

bool InputReader::read(std::span<const ListItem> items) {
  const int before = in_.line();
  if (!in_.read_list(items)) return read_failed();
  last_integers_.clear();
  for (const ListItem& item : items) last_integers_.push_back(item.integer_target());
  if (!check_magnitudes(*this, items)) return false;
  for (int at = before + 1; at <= in_.line(); ++at) {
    const std::string number = thousands_comma_number(in_.record_text(at));
    if (number.empty()) continue;
    warn({"INPUT DATA FILE: A NUMBER WRITTEN WITH A THOUSANDS COMMA, WHICH SEPARATES TWO VALUES",
          place(at, where()) + ": \"" + number + "\" is read as " + std::to_string(std::count(number.begin(), number.end(), ',') + 1) +
              " values; write it without the comma"});
    break;
  }
  const Leftover& extra = in_.leftover();
  if (extra.count > 0) {
    warn({"INPUT DATA FILE: A RECORD HOLDS MORE VALUES THAN ITS STATEMENT READS; THE REST ARE SKIPPED",
          place(extra.line, where()) + ": " + extra.what(first_item_)});
  }
  return true;
}

std::string InputReader::place(int at_line, const std::string& at) const {
  return in_.display_name() + ", line " + num(at_line) + " (" + at + ")";
}

void InputReader::warn(std::initializer_list<std::string> lines) {
  for (const int unit : {RUNTIME_FILE, RESULTS_FILE}) {
    bool first = true;
    for (const std::string& text : lines) {
      UNIT_TABLE.write(unit, first ? "(/,5X,'** WARNING **  ',A)" : "(5X,15X,A)", {text});
      first = false;
    }
  }
}

bool InputReader::read_failed() {
  const ReadError& e = in_.error();
  status_ = e.what.rfind("end of file", 0) == 0 ? STATUS_INPUT_EARLY_END : STATUS_INPUT_MALFORMED_VALUE;
  std::string text = e.file + ", line " + num(e.line) + " (" + where() + ")";
  if (e.item > 0) text += ", item " + num(item_at(e.item));
  RUN_ERROR_DETAIL.text = text + ": " + e.what + misplaced_header();
  return false;
}

// The number of pile rows of the analysis type.
int pile_rows() {
  return GENERAL_OPTIONS.ANALYSIS_TYPE == 2 ? PILE_ARRANGEMENT_2D.ROW_COUNT_2D : PILE_ARRANGEMENT_3D.ROW_COUNT_3D;
}

namespace {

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
  if (!r.read({I(o.UNITS_SYSTEM),
               I(o.ANALYSIS_TYPE),
               I(o.CAP_OPTION),
               I(o.FLEX_CAP_OPTION),
               I(o.USER_PY_SWITCH),
               I(o.USER_LS_CURVES_SWITCH),
               I(o.USER_TR_SWITCH),
               I(o.CLOSE_SPACING_OPTION),
               I(o.MC_SET_COUNT),
               I(o.AXIAL_FACTOR_SWITCH),
               I(RUN_CONTROL.PY_CURVE_STAGE),
               I(item12),
               I(o.AVERAGE_DIAMETER_OPTION),
               I(o.BATTER_DEPTH_SWITCH),
               I(o.SOIL_CURVES_SWITCH),
               I(o.CURVE_END_MODE),
               I(o.FORCE_UNIT_SWITCH),
               I(o.DEPTH_FACTOR_SWITCH),
               I(o.SOIL_MOVEMENT_SWITCH),
               I(o.CURVE_DATA_SWITCH),
               I(o.CURVE_DATA_UNFORMATTED)}))
    return false;
  read_units_code(r, o.UNITS_SYSTEM);
  if (o.ANALYSIS_TYPE != 2 && o.ANALYSIS_TYPE != 3) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  r.item_of(o.ANALYSIS_TYPE) + "analysis type " + num(o.ANALYSIS_TYPE) +
                      ": it must be 2 (two-dimensional) or 3 (three-dimensional)");
  }
  if (o.CLOSE_SPACING_OPTION < 0 || o.CLOSE_SPACING_OPTION > 4) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  r.item_of(o.CLOSE_SPACING_OPTION) + "reduction factor option " + num(o.CLOSE_SPACING_OPTION) +
                      " for closely spaced piles: it must be 0 to 4");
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
    // The components of a direction: only their ratio counts.
    if (!check_items(r, {{1, CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y, Checked::load_factor, "movement along Y"},
                         {2, CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Z, Checked::load_factor, "movement along Z"}}))
      return false;
  }

  // The curve data file is opened in every run, emptied like every file the
  // run writes: as text, or for unformatted records by option 21.
  CURVE_DATA_STATE.CURVE_DATA_CODE = 19;
  const std::string curve_file = FILE_NAMES.of_unit(CURVE_DATA_FILE);
  std::string why;
  const bool opened = o.CURVE_DATA_UNFORMATTED == 0
                          ? UNIT_TABLE.open_write(CURVE_DATA_FILE, curve_file, &why)
                          : UNIT_TABLE.open_write_unformatted(CURVE_DATA_FILE, curve_file, &why);
  if (!opened) {
    status = STATUS_FILE_NOT_CREATED;
    RUN_ERROR_DETAIL.text = "Names.dat, record " + num(names_record_of_unit(CURVE_DATA_FILE)) + ": \"" + curve_file +
                            "\" cannot be created: " + why;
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
  r.positions().cap = r.line();
  if (!check_items(r, {{1, c.CAP_LENGTH, Checked::cap_size, "cap length"},
                       {2, c.CAP_WIDTH, Checked::cap_size, "cap width"},
                       {3, c.CAP_THICKNESS, Checked::cap_size, "cap thickness"},
                       {4, c.CAP_EQ_DIAMETER, Checked::cap_size, "equivalent diameter"}}))
    return false;
  if (GENERAL_OPTIONS.FLEX_CAP_OPTION > 0 && !check_items(r, {{3, c.CAP_THICKNESS, Checked::plate_thickness}}))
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
    if (!check_items(r, {{4, e.FHD_PARAMETERS(1), Checked::line_load, "K50"},
                         {5, e.FHD_PARAMETERS(2), Checked::line_load, "F ult"},
                         {6, e.FHD_PARAMETERS(3), Checked::displacement, "Y max"}}))
      return false;
    // The cap as a member (3-D only): its nodes take pile node slots, and it
    // needs a length.
    const bool member = e.CAP_PASSIVE_METHOD != 0 && GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
    if (member && (e.CAP_MEMBER_INCREMENTS < 1 || e.CAP_MEMBER_INCREMENTS > MAX_PILE_INCREMENTS)) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "item 3, " + num(e.CAP_MEMBER_INCREMENTS) + " increments of the cap member (item 1, method " +
                        num(e.CAP_PASSIVE_METHOD) + "): it needs 1 to " + num(MAX_PILE_INCREMENTS));
    }
    if (member && !(PILE_CAP_DATA.CAP_THICKNESS > 0.0)) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "item 1, method " + num(e.CAP_PASSIVE_METHOD) +
                        ": the cap as a member needs a thickness (item 3 of the cap record) above 0");
    }
  }
  if (GENERAL_OPTIONS.FLEX_CAP_OPTION > 0) {
    FlexCapInput& f = FLEX_CAP_INPUT;
    r.record("flexible cap");
    if (!r.read({R(f.FLEX_CAP_X_OFFSET), R(f.FLEX_CAP_Y_OFFSET), I(f.FLEX_CAP_NX), I(f.FLEX_CAP_NY),
                 R(f.FLEX_CAP_YOUNG), R(f.FLEX_CAP_POISSON)}))
      return false;
    if (!check_items(r, {{3, double(f.FLEX_CAP_NX), Checked::mesh_divisions},
                         {4, double(f.FLEX_CAP_NY), Checked::mesh_divisions},
                         {5, f.FLEX_CAP_YOUNG, Checked::cap_modulus},
                         {6, f.FLEX_CAP_POISSON, Checked::poisson_ratio},
                         {1, f.FLEX_CAP_X_OFFSET, Checked::offset, "x offset"},
                         {2, f.FLEX_CAP_Y_OFFSET, Checked::offset, "y offset"}}))
      return false;
    f.FLEX_CAP_SPARE = 0.0;
    if (GENERAL_OPTIONS.ANALYSIS_TYPE == 2) {
      // The plate model of a flexible cap is three-dimensional: a 2-D analysis
      // solves its cap as rigid, and says so once.
      const std::vector<std::string> lines = {
          "GENERAL OPTION 4 ASKS FOR A FLEXIBLE CAP, WHICH ONLY A THREE-DIMENSIONAL ANALYSIS SOLVES:",
          "THIS TWO-DIMENSIONAL ANALYSIS SOLVES THE CAP AS RIGID", r.place(r.line(), r.where())};
      r.warn({lines[0], lines[1], lines[2]});
      bool first = true;
      for (const std::string& text : lines) {
        UNIT_TABLE.write(ECHO_FILE, first ? "(/,5X,'** WARNING **  ',A)" : "(5X,15X,A)", {text});
        first = false;
      }
    }
  }
  return true;
}

// The curve-data options and their two lists.
bool read_curve_data_options(InputReader& r) {
  CurveDataState& d = CURVE_DATA_STATE;
  if (!r.section("curve-data options")) return false;
  r.record("options record");
  if (!r.read({I(d.PLOT_INCREMENTS), I(d.PLOT_POINTS_SWITCH), I(d.PLOT_LIST2_SWITCH)})) return false;
  if (!check_items(r, {{1, double(d.PLOT_INCREMENTS), Checked::plot_increments}})) return false;
  if (d.PLOT_POINTS_SWITCH == 1) {
    r.record("deflection count");
    if (!r.read({I(d.PLOT_POINT_COUNT)})) return false;
    if (!r.count(d.PLOT_POINT_COUNT, MAX_PLOT_DEFLECTIONS, "deflections")) return false;
    for (int k = 1; k <= d.PLOT_POINT_COUNT; ++k) {
      r.record("deflection " + num(k));
      if (!r.read({R(d.PLOT_DEFLECTIONS(k))})) return false;
      if (!check_items(r, {{1, d.PLOT_DEFLECTIONS(k), Checked::displacement, "deflection"}})) return false;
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

// A selecting number, item `item` of its record, checked after the reading
// against lo..count; `what` names the number, `given` says what the file
// holds, e.g. "3 pile groups are given".
bool check_selector(InputReader& r, int line, const std::string& at, int item, int value, int lo, int count,
                    const std::string& what, const std::string& given) {
  if (value >= lo && value <= count) return true;
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                "item " + num(item) + ", " + what + " " + num(value) + " does not exist: " + given);
}

// A row's curve number, item `item` (its generated curve number item
// `source_item`): above 0 a user curve, 0 the generated curve named by its
// source number, below 0 the generated curve whose number it negates.
bool check_row_curve(InputReader& r, int line, const std::string& at, int item, int source_item, int curve, int source,
                     int user_count, int generated_count, const std::string& kind) {
  if (curve > 0) {
    return check_selector(r, line, at, item, curve, 1, user_count, "user " + kind + " curve",
                          num(user_count) + " user " + kind + " curves are given");
  }
  return check_selector(r, line, at, curve == 0 ? source_item : item, curve == 0 ? source : -curve, 1, generated_count,
                        "generated " + kind + " curve",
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
      const int line = r.positions().dist_item(k, i);
      const std::string at = "load cases, case " + num(i) + ", distributed-load item " + num(k);
      const int sets = DIST_LOAD_SETS.DIST_SET_COUNT;
      const std::string groups_given = num(rows) + " pile groups are given";
      const std::string sets_given = num(sets) + " distributed-load sets are given";
      // A set number below 1 means no load in that direction; the Z set is used only in 3-D.
      if (!check_selector(r, line, at, 3, d.INI_PILE, 1, rows, "first pile group", groups_given) ||
          !check_selector(r, line, at, 4, d.END_PILE, 0, rows, "last pile group", groups_given) ||
          !check_selector(r, line, at, 6, d.SET_Y < 1 ? 0 : d.SET_Y, 0, sets, "distributed-load set", sets_given) ||
          (three_d &&
           !check_selector(r, line, at, 8, d.SET_Z < 1 ? 0 : d.SET_Z, 0, sets, "distributed-load set", sets_given)))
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
    const int line = r.positions().row(k);
    const std::string at = "pile arrangement, row " + num(k) + ", integers";
    const int prop = three_d ? PILE_ARRANGEMENT_3D.ROW_PROP(k) : PILE_ARRANGEMENT_2D.ROW_PROP(k);
    const int py_set = three_d ? PILE_ARRANGEMENT_3D.ROW_PY_SET(k) : PILE_ARRANGEMENT_2D.ROW_PY_SET(k);
    const int ls_curve = three_d ? PILE_ARRANGEMENT_3D.ROW_LS_CURVE(k) : PILE_ARRANGEMENT_2D.ROW_LS_CURVE(k);
    const int ls_source = three_d ? PILE_ARRANGEMENT_3D.ROW_LS_SOURCE(k) : PILE_ARRANGEMENT_2D.ROW_LS_SOURCE(k);
    const int rfl_set = three_d ? PILE_ARRANGEMENT_3D.ROW_RFL_SET(k) : PILE_ARRANGEMENT_2D.ROW_RFL_SET(k);
    if (!check_selector(r, line, at, 3, prop, 1, prop_count, "property set",
                        num(prop_count) + " property sets are given"))
      return false;
    // A negative p-y set selects the set of its magnitude for layers of user curves.
    if (!check_selector(r, line, at, 4, py_set < 0 ? -py_set : py_set, 0, py_sets, "p-y curve set", py_given))
      return false;
    // A layer of user p-y curves takes its curves from the set of each pile group.
    if (py_set == 0) {
      for (int L = 1; L <= SOIL_LAYERS_INPUT.LAYER_COUNT; ++L) {
        if (SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(L) != 5) continue;
        return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                      "item 4, p-y curve set 0: soil layer " + num(L) +
                          " has soil type 5 (user p-y curves), which needs a set for every pile group "
                          "(a negative number names the set for such layers)");
      }
    }
    if (!check_row_curve(r, line, at, 5, three_d ? 9 : 7, ls_curve, ls_source, USER_AXIAL_CURVES_INPUT.LS_CURVE_COUNT,
                         GENERATED_CURVE_LISTS.LS_LIST_COUNT, "load-settlement"))
      return false;
    if (three_d &&
        !check_row_curve(r, line, at, 6, 10, PILE_ARRANGEMENT_3D.ROW_TR_CURVE(k), PILE_ARRANGEMENT_3D.ROW_TR_SOURCE(k),
                         USER_TR_CURVES_INPUT.TR_CURVE_COUNT, GENERATED_CURVE_LISTS.TR_LIST_COUNT, "torque-rotation"))
      return false;
    // Sets at or below 0 mean no reduction; the sets are used only under their switch.
    if (o.DEPTH_FACTOR_SWITCH == 1 &&
        !check_selector(r, line, at, three_d ? 7 : 6, rfl_set < 0 ? 0 : rfl_set, 0,
                        DEPTH_REDUCTION_FACTORS.RFL_SET_COUNT, "reduction factor set",
                        num(DEPTH_REDUCTION_FACTORS.RFL_SET_COUNT) + " sets of reduction factors are given"))
      return false;
  }

  const PilePropertyInput& p = PILE_PROPERTY_INPUT;
  for (int j = 1; j <= p.PROP_COUNT; ++j) {
    for (int s = 1; s <= p.PROP_NUM_SECTIONS(j); ++s) {
      if (!check_selector(r, r.positions().prop_section(s, j), "pile properties, set " + num(j) + ", section " + num(s),
                          3, p.PROP_SECTION_XS(s, j), 1, CROSS_SECTION_INPUT.XS_COUNT, "cross section",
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
    return r.fail(STATUS_INPUT_OVER_CAPACITY, r.positions().xs_count, "cross sections, count record",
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
  if (o.ANALYSIS_TYPE == 3 &&
      !read_generated_list(r, "generated torque-rotation curves", g.TR_LIST_COUNT, g.TR_LIST_GROUP,
                           MAX_GENERATED_TR_CURVES, "generated torque-rotation curves"))
    return false;
  UserAxialCurvesInput& ls = USER_AXIAL_CURVES_INPUT;
  if (o.USER_LS_CURVES_SWITCH == 1 &&
      !read_user_curves(r, "user load-settlement curves", ls.LS_CURVE_COUNT, ls.LS_CURVE_TAG, ls.LS_POINT_COUNT,
                        ls.LS_LOAD, ls.LS_DISPLACEMENT, false))
    return false;
  UserTrCurvesInput& tr = USER_TR_CURVES_INPUT;
  if (o.USER_TR_SWITCH == 1 && !read_user_curves(r, "user torque-rotation curves", tr.TR_CURVE_COUNT, tr.TR_CURVE_TAG,
                                                 tr.TR_POINT_COUNT, tr.TR_TORQUE, tr.TR_ROTATION, true))
    return false;
  if (o.MC_SET_COUNT > 0 && !read_mc_sets(r)) return false;
  if (CROSS_SECTION_INPUT.XS_COUNT > 0 && !read_section_mc(r)) return false;
  if (o.DEPTH_FACTOR_SWITCH == 1 && !read_depth_factors(r)) return false;
  SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT = 0;
  if (o.SOIL_MOVEMENT_SWITCH == 1 && !read_soil_movement(r)) return false;
  if (o.CURVE_DATA_SWITCH == 1 && !read_curve_data_options(r)) return false;
  if (!check_selectors(r) || !check_pile_rows_and_sections(r)) return false;
  warn_input_mistakes(r);
  return true;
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

}  // namespace input_reading

// Writes the report banners and the date block, then reads the input data
// file. The file is never created or changed: a missing or unreadable input
// ends the run with its own status.
void READ_INPUT_DATA(int& status) {
  InputPositions positions;
  READ_INPUT_DATA(status, positions);
}

void READ_INPUT_DATA(int& status, InputPositions& positions) {
  WRITE_REPORT_BANNERS();
  WRITE_TIME_AND_DATE();
  UNIT_TABLE.write_record(RESULTS_PLOT_FILE, "");

  input_reading::set_run_constants();

  const std::string name = FILE_NAMES.of_unit(INPUT_DATA_FILE);
  std::string why;
  if (!UNIT_TABLE.open_read(INPUT_DATA_FILE, name, &why)) {
    status = STATUS_INPUT_FILE_UNREADABLE;
    RUN_ERROR_DETAIL.text = "input data file \"" + name + "\": " + why;
    return;
  }
  // Lines that end in CR alone would be read as one record: refuse the file.
  if (const int line = UNIT_TABLE.reader(INPUT_DATA_FILE)->cr_only_line(); line > 0) {
    status = STATUS_INPUT_CR_LINE_ENDS;
    RUN_ERROR_DETAIL.text = "input data file \"" + name + "\", line " + std::to_string(line) +
                            ": the line ends in CR alone (CR-only line ends); save the file with LF or CR LF line ends";
    return;
  }
  positions.clear();
  positions.file = UNIT_TABLE.reader(INPUT_DATA_FILE)->display_name();
  input_reading::InputReader r(*UNIT_TABLE.reader(INPUT_DATA_FILE), status, positions);
  if (!input_reading::read_file(r, status)) return;
  status = 0;
}

}  // namespace torva
