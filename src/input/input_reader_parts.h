// What the files of the input data file reader share: the reader of one input
// file with the position it reports on failure, the item makers of a read
// statement, the lines of the selecting numbers checked after the reading,
// and the readers of the sections, one file per part of the input data model
// they fill:
//   input_reader.cpp        the record-level helpers, the title, the general
//                           options, the pile cap, the curve-data options, the
//                           walk over the file and READ_INPUT_DATA
//   input_reader_loads.cpp  load cases, load combinations, distributed-load sets
//   input_reader_piles.cpp  pile arrangement, property sets, cross sections and
//                           their moment-curvature curves
//   input_reader_soil.cpp   soil layers, requested and user p-y curves, lists
//                           of generated curves, user load-settlement and
//                           torque-rotation curves, moment-curvature sets,
//                           reduction factors along depth, soil movement
//   input_checks.cpp        the range checks, and the values whose size
//                           tells another unit than the file declares
//                           (warned of)
//   input_warnings.cpp      the warnings of input that runs to its end but is
//                           most probably not what was meant
// Private to the reader: nothing outside these files includes it.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/farray.h"
#include "core/record_reader.h"
#include "input/input_stages.h"
#include "model/input_model.h"

namespace torva::input_reading {

inline ListItem I(int& v) { return ListItem::integer(v); }
inline ListItem R(double& v) { return ListItem::real(v); }
inline ListItem T(std::string& v) { return ListItem::text(v, INPUT_TEXT_LENGTH); }

inline std::string num(long v) { return std::to_string(v); }
// A real number as messages show it: up to ten significant digits.
inline std::string value_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}



// The reads of one input file with the position they report on failure: the
// section being read and the record within it.
class InputReader {
 public:
  InputReader(RecordReader& in, int& status, InputPositions& positions)
      : in_(in), status_(status), positions_(positions) {}
  // Where the records read so far stand.
  InputPositions& positions() { return positions_; }

  // Starts a part of the file that has no header line.
  void begin(const char* name) {
    section_ = name;
    record_.clear();
  }
  // Starts a section: its name in messages, and its header line, which is
  // echoed to the run-time log whatever it says.
  bool section(const char* name);
  // Names the record about to be read, e.g. "case 2, record h". Its values
  // are items 1, 2, ... in messages.
  void record(std::string name) {
    record_ = std::move(name);
    first_item_ = 1;
  }
  // The record just named numbers its first value as item `first` in
  // messages, as the input format numbers it (a soil value record holds
  // soil items 2 to 10).
  void number_items_from(int first) { first_item_ = first; }
  // The item number of the value at `position` (1-based) of the record.
  int item_at(int position) const { return position + first_item_ - 1; }
  // The section and record, as messages show them.
  std::string where() const { return record_.empty() ? section_ : section_ + ", " + record_; }
  // The line of the last record read.
  int line() const { return in_.line(); }

  // One list-directed read statement. Numbers left on its last record after
  // the values it reads are skipped, with a warning naming the record.
  bool read(std::initializer_list<ListItem> items) {
    return read(std::span<const ListItem>(items.begin(), items.size()));
  }
  bool read(std::span<const ListItem> items);
  // One whole line of 80 characters, blank padded.
  bool read_line(std::string& out) { return in_.read_text(INPUT_TEXT_LENGTH, out) || read_failed(); }

  // A count just read against the capacity of its table, e.g. "item 1,
  // 120 concentrated loads, at most 100": `n` is the count's place in the
  // table, which names its item in the last record read.
  bool count(const int& n, int capacity, const std::string& what);
  // "item k, " for the integer at `n` read as item k of the last record;
  // empty when the last record did not read it.
  std::string item_of(const int& n) const;

  // Ends the reading with `code` and a message naming the file, `at_line`
  // and `at`.
  bool fail(int code, int at_line, const std::string& at, const std::string& what);

  // The place of a record in messages: "bent.inp, line 47 (soil layers,
  // layer 2, soil type)".
  std::string place(int at_line, const std::string& at) const;

  // A warning block on the run-time log and the results file: the first line
  // after "** WARNING **", the others below it. The reading goes on.
  void warn(std::initializer_list<std::string> lines);

 private:
  // A failed read: the record reader says which line and item and what was
  // wrong; every one of its end-of-file messages begins with "end of file".
  bool read_failed();
  // The words a failure adds when a section header read so far names
  // another section than the one read under it: the sections out of order,
  // or one missing, which the reading meets only further on.
  std::string misplaced_header() const;

  RecordReader& in_;
  int& status_;
  InputPositions& positions_;
  std::string section_;
  std::string record_;
  int first_item_ = 1;                     // the item number of the record's first value
  std::vector<const int*> last_integers_;  // the integer targets of the last record, by item; null for others
  struct Header {
    std::string section;  // the section read under it
    std::string text;     // the header line as it stands
    int line = 0;
  };
  std::vector<Header> headers_;
};

// The number of pile rows of the analysis type.
int pile_rows();

// input_checks.cpp: the values of a record against the rules of their kind,
// and the checks that need several records.
enum class Checked {
  section_count,
  pile_length,
  pile_count,
  threads,
  cap_iterations,
  pile_iterations,
  cap_tolerance,
  pile_tolerance,
  load_increment,
  minimum_increment,
  alternative_tolerance,
  rotation_tolerance,
  mesh_divisions,
  cap_modulus,
  poisson_ratio,
  plate_thickness,
  loading_type,
  batter_2d,
  inclination_3d,
  angle,
  reduction_set,
  pile_type,
  unit_weight,
  strength,
  friction_angle,
  subgrade_modulus,
  rock_modulus,
  strain,
  j_or_rqd,
  unit_resistance,
  head_spring,
  length,
  cap_size,
  offset,
  resistance_factor,
  p_multiplier,
  y_multiplier,
  axial_factor,
  coordinate,
  section_size,
  pile_width,
  section_area,
  section_inertia,
  section_modulus,
  torsional_rigidity,
  moment_capacity,
  shear_capacity,
  force,
  moment,
  load_factor,
  line_load,
  displacement,
  rotation,
  curvature,
  percent,
  plot_increments,
  head_x,
};
struct CheckedItem {
  int item;  // 1-based position in the record just read
  double value;
  Checked what;
  const char* name = nullptr;  // the value's name in the message; null: the name of its kind
};
// Each value of the record just read against the rule of its kind, in the
// order given; the first one outside its range ends the reading with 113 and
// a message naming the line, the item, the value and the allowed range.
bool check_items(InputReader& r, std::initializer_list<CheckedItem> items);
// One value of the record at `line`, `at`, against the rule of its kind.
bool check_value(InputReader& r, int line, const std::string& at, const CheckedItem& c);
// Every real number of the record just read is finite and at most
// MAX_INPUT_MAGNITUDE in magnitude: a larger one (1D308) describes no pile,
// soil or load and would overflow the tables built from it. The first one
// beyond ends the reading with 113, naming the line and the item.
bool check_magnitudes(InputReader& r, std::span<const ListItem> items);
// A warning, the reading going on, when soil item `item` (2: the unit
// weight) of the value record just read lies orders of magnitude outside its
// range for the declared units system.
void warn_implausible_soil_value(InputReader& r, int item, double value);
// Quantities whose size tells their units, checked by their callers with
// the values around them: the undrained shear strength of a clay and the
// friction angle (in degrees in both units systems).
enum class Sized { clay_strength, friction_angle };
// Whether `value` lies within the range of `what` for the declared units
// system; 0, and any value under a generic units system, count as within.
bool plausible_size(Sized what, double value);
// The warning of warn_implausible_soil_value for `value` of `what`, at item
// `item` of the record at `line`, named `at`.
void warn_implausible_size(InputReader& r, int line, const std::string& at, int item, Sized what, double value);
// The head of 3-D pile row `row`, just read, on the plate of a flexible cap
// (its length along Y and width along Z, moved by the flexible cap's
// offsets): a head beyond the plate has no element to rest on.
bool check_head_on_flexible_cap(InputReader& r, int row);
// The `count` values of the value record `end` (1 top, 2 bottom) of soil
// layer `layer` of soil type `type`, just read (the soil items 2 to 10 from
// the record's first position), each against the range of its kind. A value
// below 0 to which the soil models give the meaning of 0 (the defaults of E50
// and k, the estimated side friction and tip resistance, no limit of an
// elastic subgrade, no cohesion of a clay) is kept, with a warning.
bool check_soil_values(InputReader& r, int layer, int type, int end, int count);
// A head connection code other than 1 (pinned) and 2 (fixed) is a head
// restrained by the row's rotational spring: a code other than 3 is stored
// as 3, with a warning naming item `item` of the record just read.
void read_connection_code(InputReader& r, int item, int& code);
// A units code other than 1 (English) and 2 (SI) is the generic system: a
// code other than 3 is stored as 3, with a warning naming item 1 of the
// general options.
void read_units_code(InputReader& r, int& code);
// A count below 0 means what 0 means (`meaning`): it is stored as 0, so that
// the reports print the count the run uses, with a warning naming item
// `item` of the record just read.
void read_count_below_zero(InputReader& r, int item, int& count, const std::string& name,
                           const std::string& meaning);
// Values of the record just read to which the input format gives a meaning,
// kept with a warning that names the item and what the value is taken to
// mean: a capacity (Mn, Vn) below 0 gives no `demand` ratio ("moment",
// "shear"), as 0 does;
void read_capacity_below_zero(InputReader& r, int item, double value, const char* name, const char* demand);
// a first load increment above MAX_PLAIN_LOAD_INCREMENT is one step of the
// full load, as any above 1 is, and a minimum increment above 1 halves no
// step (items 3 and 4 of record b of a load case or combination);
void read_increments_with_meaning(InputReader& r, double increment, double minimum);
// a pile group step (item `item`) of a distributed-load item below 0 counts
// the groups down from the lower of its first and last group (that group and
// those below it, a step apart, down to group 1); a step beyond the capacity
// of the pile groups, either way, reaches no second group: the item loads the
// lower of its first and last group alone, and the step is stored as the
// capacity (or its negative), which means the same and fits the echo's field;
void read_group_step_with_meaning(InputReader& r, int item, DistLoadItem& d);
// a distributed-load set (item `item`, `direction` "Y" or "Z") below 0 is
// none, as 0 is;
void read_dist_set_below_zero(InputReader& r, int item, int set, const char* direction);
// a reduction-factor set below 0 is none, as 0 is.
void read_reduction_set_below_zero(InputReader& r, int item, int set);
// The sections of property set `set`, just read: each ending
// below its top, the first at the pile head, each next one where the one above
// ends, the last at or below the pile tip (within SECTION_COVER_TOLERANCE of
// the pile length).
bool check_section_cover(InputReader& r, int set);
// After the reading, once the selecting numbers are known to exist: the p-y
// set of a row needs the user p-y curves, and the cross sections the piles
// use need a diameter, an area and a modulus above 0 and moments of inertia
// not below 0.
bool check_pile_rows_and_sections(InputReader& r);

// input_warnings.cpp: input that reads and runs but is most probably not
// what was meant; each gets a warning block and the run goes on as the file
// says.
// The undrained shear strength of a clay layer and the friction angle of a
// sand or silt layer `layer`, just read, against their usual sizes: a layer
// whose larger value at its two ends is out of range gets a warning for each
// end out of range (one small value beside a usual one is a profile that
// starts near 0). `lines` are the lines of its top and bottom value records
// (0: not given).
void warn_soil_layer_sizes(InputReader& r, int layer, const int (&lines)[2]);
// Once the whole file is read: load cases and combinations whose every load
// is zero, two piles at one head position with one direction, ground lines
// of pile rows away from the top of the soil layers, 3-D piles flatter than
// 1H:1V (BETA below 45 or above 135 degrees), and a flexible cap (3-D)
// thicker than its smaller plan side.
void warn_input_mistakes(InputReader& r);

// input_reader_loads.cpp
bool read_load_cases(InputReader& r);
bool read_load_combinations(InputReader& r);
bool read_dist_sets(InputReader& r);

// input_reader_piles.cpp
bool read_arrangement(InputReader& r);
bool read_properties(InputReader& r);
bool read_cross_sections(InputReader& r);
bool read_section_mc(InputReader& r);

// input_reader_soil.cpp
bool read_soil_layers(InputReader& r);
bool read_py_requests(InputReader& r);
bool read_user_py(InputReader& r);
bool read_generated_list(InputReader& r, const char* name, int& count, FArray<int, MAX_GENERATED_LS_CURVES>& groups,
                         int capacity, const char* what);
bool read_user_curves(InputReader& r, const char* name, int& count, FArray<int, MAX_USER_AXIAL_CURVES>& tags,
                      FArray<int, MAX_USER_AXIAL_CURVES>& points,
                      FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES>& first,
                      FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES>& second, bool torsion);
bool read_mc_sets(InputReader& r);
bool read_depth_factors(InputReader& r);
bool read_soil_movement(InputReader& r);

}  // namespace torva::input_reading
