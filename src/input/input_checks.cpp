// The range checks of the input data file: values that cannot describe a real
// pile, soil or load are refused before any analysis, with the line and the
// item where they stand and the range they must keep to.
//
// Three kinds of check, each in one place:
//   * single values of a record, checked as the record is read, against the
//     table of rules below (check_items): a range, and for a value that
//     divides or scales a floor, one refusal serving both and the floors of
//     a section's area, moments of inertia and GJ against its diameter;
//   * the sections of a property set, which must cover the pile from its head
//     to its tip (check_section_cover), and the cross sections the piles use,
//     checked once the whole file is read (check_pile_rows_and_sections);
// The details of the end-of-run report that name the lines of what stopped
// the analysis are in stop_details.cpp.
// A value of 0 that the input format gives a meaning (a moment of inertia
// taken from the diameter, 0 threads for automatic, a capacity of 0 for no
// ratio) is kept.
#include "input/input_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "input/input_reader_parts.h"
#include "model/input_model.h"
#include "model/node_geometry.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "model/table_builders.h"
#include "model/units.h"
#include "torva/run_status.h"

namespace torva {

namespace input_reading {

namespace {

// One rule: the value must be above `low` (or at least `low` when
// `inclusive`), and below `high` (or at most `high` when `high_inclusive`).
// Where the limits depend on the units system the file declares, `si` holds
// them in SI input units (`low` and `high` are then the English ones) and
// the message names the unit of each system.
struct Limits {
  double low, high;
};

// A value that divides or scales has a floor as well: within the range, one
// other than 0 must be at least `floor` in magnitude (`floor_si` in SI input
// units, where the rule names units). Below it, its quotients and products
// (1/E, 1/k, a ratio divided by the factor) leave the doubles or no longer
// say anything about a real pile; each floor lies orders of magnitude below
// any value a real pile, soil or load has in either units system, and below
// the same value typed in a larger unit (MPa for kPa, GPa, ksi, ksf), so that
// such a value is told of by its warning rather than refused. `why` says so
// in the message.
struct ValueRule {
  Checked what;
  const char* name;
  double low;
  bool inclusive;
  const char* allowed;  // the allowed range as the message says it; null: composed from the limits
  double high = std::numeric_limits<double>::infinity();
  bool high_inclusive = true;
  const char* unit_en = nullptr;  // with `si`: the units of the two systems
  const char* unit_si = nullptr;
  Limits si = {0.0, 0.0};
  double floor = 0.0;  // 0: no floor
  double floor_si = 0.0;
  const char* why = nullptr;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// `rule` with the floor `floor` (English or unitless) and `floor_si` (SI).
constexpr ValueRule floored(ValueRule rule, double floor, double floor_si, const char* why) {
  rule.floor = floor;
  rule.floor_si = floor_si;
  rule.why = why;
  return rule;
}

// A physical range in the input units of each system: English first, then SI.
constexpr ValueRule ranged(Checked what, const char* name, double low_en, bool inclusive, double high_en,
                           const char* unit_en, double low_si, double high_si, const char* unit_si) {
  return {what, name, low_en, inclusive, nullptr, high_en, true, unit_en, unit_si, {low_si, high_si}};
}

// The reasons of the floors, as the messages give them.
constexpr const char* kModulusFloor =
    "it lies orders of magnitude below any pile's or cap's material, even typed in GPa or ksi, and the pile's "
    "shortening and its curves divide by it";
constexpr const char* kSoilFloor =
    "it lies orders of magnitude below any soil's or rock's, even typed in a larger unit, and the soil's curves divide "
    "by it or by what it scales";
constexpr const char* kMultiplierFloor = "no group or depth reduces the soil that far, and the p-y curves divide by it";
constexpr const char* kCurveFloor =
    "no curve, target or movement of a real pile is that small, and the curves and stiffnesses divide by it";

// The rules of the single values, by kind. The ranges are wide enough for
// every real pile, soil and load (a pile of 1500 m, a caisson of 30 m, a load
// of 1E8 kips), and narrow enough that no value read prints as a field of
// asterisks in a report or makes the engine's products overflow.
constexpr ValueRule kRules[] = {
    {Checked::section_count, "sections", 1.0, true, "at least 1"},
    // The shortest: a stub of half a foot; the longest, far beyond any driven or drilled.
    ranged(Checked::pile_length, "pile length", 0.5, true, 5000.0, "ft", 0.15, 1500.0, "m"),
    // The identical piles a 2-D row stands for; the reduction for closely
    // spaced piles takes them pair by pair.
    {Checked::pile_count, "number of piles", 1.0, true, "at least 1 and at most 1000", 1000.0},
    {Checked::threads, "processors", 0.0, true, "0 (automatic) or above"},
    // The 2-D results print the cap's iterations in three digits.
    {Checked::cap_iterations, "maximum cap iterations", 0.0, true, "0 or above and at most 999", 999.0},
    // A pile solution closes at its second iteration at the earliest; the
    // warning of a pile that does not close prints the limit in five digits,
    // and a limit far beyond any that closes only prolongs a run that fails.
    {Checked::pile_iterations, "maximum pile iterations", 2.0, true, "at least 2 and at most 9999", 9999.0},
    // A relative tolerance: 1 accepts a change as large as the movement itself.
    {Checked::cap_tolerance, "cap tolerance", 0.0, true, "0 or above and at most 1", 1.0},
    ranged(Checked::pile_tolerance, "pile tolerance", 0.0, true, 12.0, "in", 0.0, 0.3, "m"),
    // Any increment above 1 is one step of the full load (above 100 with a
    // warning, read_increments_with_meaning).
    {Checked::load_increment, "load increment", MIN_INPUT_LOAD_INCREMENT, true,
     "at least 0.001 (1/increment load steps, at most 1000; above 1: the full load at once)"},
    // A minimum above 1 halves no step (with a warning).
    {Checked::minimum_increment, "minimum load increment", MIN_INPUT_MINIMUM_INCREMENT, true,
     "at least 1E-06 (above 1: no step is halved)"},
    ranged(Checked::alternative_tolerance, "alternative tolerance", 0.0, true, 12.0, "in", 0.0, 0.3, "m"),
    {Checked::rotation_tolerance, "alternative rotation tolerance", 0.0, true, "0 or above and at most 1 rad", 1.0},
    // The plate model of a flexible cap divides the cap into elements of
    // the cap's thickness and modulus.
    {Checked::mesh_divisions, "element divisions", 1.0, true, "at least 1 for a flexible cap"},
    // A cap of a thousand times concrete's modulus is a common way to model a rigid cap.
    floored(
        ranged(Checked::cap_modulus, "Young's modulus of the cap", 0.0, false, 1.0e15, "lb/in2", 0.0, 1.0e16, "kPa"),
        1.0e-4, 1.0e-4, kModulusFloor),
    // The plate's material matrices divide by 1 - nu^2 and 1 + nu.
    {Checked::poisson_ratio, "Poisson's ratio of the cap", -1.0, false, "above -1 and below 0.5", 0.5, false},
    // The plate's bending stiffness goes with the cube of its thickness.
    floored(ranged(Checked::plate_thickness, "cap thickness", 0.0, false, 5000.0, "ft", 0.0, 1500.0, "m"), 1.0e-3,
            1.0e-3, "no cap is thinner, and the plate's stiffness goes with the cube of its thickness"),
    {Checked::loading_type, "loading type", 0.0, true, "0 (cyclic) or 1 (static)", 1.0, true},
    // A pile at 90 degrees from the vertical lies flat: no pile.
    {Checked::batter_2d, "batter", -90.0, false, "above -90 and below 90 degrees from the vertical", 90.0, false},
    // BETA is the inclination from the horizontal: 90 vertical, 0 and 180 flat.
    {Checked::inclination_3d, "inclination BETA", 0.0, false, "above 0 and below 180 degrees from the horizontal",
     180.0, false},
    {Checked::angle, "angle", -360.0, true, "from -360 to 360 degrees", 360.0, true},
    {Checked::reduction_set, "reduction factor set", -kInf, true,
     "at most 100, the capacity of the sets (0 or below: none)", double(MAX_RFL_SETS), true},
    {Checked::pile_type, "pile type", 1.0, true, "1 (driven pile) or 2 (drilled shaft)", 2.0, true},
    // Soil values, in the units of soil values of each system.
    // The lightest soil under water weighs some 20 lb/ft3 or 2 kN/m3, 0.01
    // lb/in3 or 0.002 MN/m3 in the wrong unit.
    floored(ranged(Checked::unit_weight, "effective unit weight", 0.0, true, 500.0, "lb/ft3", 0.0, 80.0, "kN/m3"),
            1.0e-5, 1.0e-5, kSoilFloor),
    // The strength is lb/ft2 (lb/in2 for rock) or kPa: up to a strong rock's.
    // It has no floor: the soil models give the smallest strengths meanings
    // of their own (a weak rock below 1E-10 stops the run with status 21, a
    // clay tip whose capacity is below 1E-14 with 33).
    ranged(Checked::strength, "strength", 0.0, true, 1.0e8, "lb/ft2 (lb/in2 for rock)", 0.0, 1.0e6, "kPa"),
    {Checked::friction_angle, "friction angle", 0.0, true, "0 or above and below 90 degrees", 90.0, false},
    // The softest soil's k is some 5 lb/in3 or 1000 kN/m3; a weak rock's
    // mass modulus is some 1E4 lb/in2 or 1E5 kPa (0.1 in GPa).
    floored(ranged(Checked::subgrade_modulus, "subgrade modulus k", 0.0, true, 1.0e6, "lb/in3", 0.0, 3.0e8, "kN/m3"),
            1.0e-4, 1.0e-4, kSoilFloor),
    floored(ranged(Checked::rock_modulus, "rock mass modulus", 0.0, true, 1.0e9, "lb/in2", 0.0, 1.0e10, "kPa"), 1.0e-5,
            1.0e-5, kSoilFloor),
    // A strain at 50 % of the strength: 0.5 is already far beyond any soil.
    // It has no floor: a clay tip's strain below 1E-14 stops the generation
    // of its load-settlement or torque-rotation curve (status 32 or 34).
    {Checked::strain, "E50 (krm)", 0.0, true, "0 or above and at most 0.5", 0.5},
    {Checked::j_or_rqd, "J factor (RQD)", 0.0, true, "0 or above and at most 100", 100.0},
    // No floor either: a side friction or tip resistance below 1E-10 counts
    // as not given, and is estimated from the soil.
    ranged(Checked::unit_resistance, "unit resistance", 0.0, true, 1.0e8, "lb/ft2", 0.0, 5.0e6, "kPa"),
    // Pile rows.
    ranged(Checked::head_spring, "rotational head spring", 0.0, true, 1.0e30, "lb-in/rad", 0.0, 1.0e30, "kN-m/rad"),
    ranged(Checked::length, "length", 0.0, true, 5000.0, "ft", 0.0, 1500.0, "m"),
    // The cap's sizes: its width is the width of the p-y curves of an
    // embedded cap, its thickness the height of the passive pressure on it
    // and the plate's of a flexible cap; 0 is none given.
    floored(ranged(Checked::cap_size, "cap size", 0.0, true, 5000.0, "ft", 0.0, 1500.0, "m"), 1.0e-3, 1.0e-3,
            "no cap is that small, and an embedded cap's p-y curves and passive pressure divide by its width"),
    // The plate model's offsets are small lengths: in or m.
    {Checked::offset, "offset", -60000.0, true, nullptr, 60000.0, true, "in", "m", {-1500.0, 1500.0}},
    // No group or depth reduces the soil to a millionth of its resistance.
    floored({Checked::p_multiplier, "p-multiplier", 0.0, true, "0 or above and at most 100", 100.0}, 1.0e-6, 1.0e-6,
            kMultiplierFloor),
    // A y-multiplier divides the deflection at which the p-y curve is read.
    floored({Checked::y_multiplier, "y-multiplier", 0.0, false, "above 0 and at most 100", 100.0}, 1.0e-6, 1.0e-6,
            kMultiplierFloor),
    // The row's axial head force times the factor: a negative one turns the
    // pile's reaction against the load.
    {Checked::axial_factor, "axial load factor", 0.0, true, "0 or above and at most 100", 100.0},
    {Checked::coordinate, "coordinate", -5000.0, true, nullptr, 5000.0, true, "ft", "m", {-1500.0, 1500.0}},
    // The vertical coordinate of a pile head, at the cap: the curve-data file
    // prints the X of each plotted node in inches (F10.4), which holds
    // -9999.9999 to 99999.9999: a head within 800 ft of the origin and a pile
    // of at most 5000 ft below it fit.
    {Checked::head_x, "head X", -800.0, true, nullptr, 800.0, true, "ft", "m", {-250.0, 250.0}},
    // Cross sections, in section units.
    ranged(Checked::section_size, "section dimension", 0.0, true, 1200.0, "in", 0.0, 30000.0, "mm"),
    // The width of a section a pile uses, up to a caisson of 100 ft. The
    // smallest is far below any pile, so that a width typed in ft or m is
    // told of as such (input_checks' unit warnings) rather than refused.
    ranged(Checked::pile_width, "diameter", 0.01, true, 1200.0, "in", 0.25, 30000.0, "mm"),
    ranged(Checked::section_area, "area", 0.0, true, 1.0e7, "in2", 0.0, 1.0e10, "mm2"),
    ranged(Checked::section_inertia, "moment of inertia", 0.0, true, 1.0e13, "in4", 0.0, 5.0e18, "mm4"),
    floored(ranged(Checked::section_modulus, "modulus", 0.0, true, 1.0e10, "lb/in2", 0.0, 1.0e11, "kPa"), 1.0e-4,
            1.0e-4, kModulusFloor),
    ranged(Checked::torsional_rigidity, "torsional stiffness GJ", 0.0, true, 1.0e24, "lb-in2", 0.0, 1.0e18, "kN-m2"),
    // A capacity only divides a demand/capacity ratio and prints in exponent
    // form: a huge one ("never checked") is bounded only by the magnitude of
    // every real, and one below 0 gives no ratio, as 0 does (with a warning,
    // read_capacity_below_zero).
    {Checked::moment_capacity, "nominal moment capacity Mn", 0.0, true, "0 (no ratio) or above"},
    {Checked::shear_capacity, "nominal shear capacity Vn", 0.0, true, "0 (no ratio) or above"},
    // Loads.
    {Checked::force, "force", -1.0e12, true, nullptr, 1.0e12, true, "lb", "kN", {-5.0e9, 5.0e9}},
    {Checked::moment, "moment", -1.0e14, true, nullptr, 1.0e14, true, "lb-in", "kN-m", {-1.0e10, 1.0e10}},
    {Checked::load_factor, "factor", -1000.0, true, "from -1000 to 1000", 1000.0, true},
    // A demand/capacity ratio divides by the resistance factor times the
    // capacity; a factor of 0 gives no ratio, as a capacity of 0 does.
    // No design code's factor is below 0.1.
    floored({Checked::resistance_factor, "resistance factor", 0.0, true, "0 (no ratio) or above and at most 10", 10.0},
            1.0e-3, 1.0e-3, "no design code's factor is a hundredth of it, and the ratio divides by it"),
    {Checked::line_load, "load intensity", -1.0e10, true, nullptr, 1.0e10, true, "lb/in", "kN/m", {-2.0e9, 2.0e9}},
    // The displacements, rotations and curvatures of curves and targets
    // divide loads (the secant of a curve, a stiffness at a target): the
    // smallest a real curve or target gives is some 1E-5 in or 1E-6 m, 1E-6
    // rad, 1E-8 rad/in or 1E-6 rad/m.
    floored({Checked::displacement, "displacement", -1200.0, true, nullptr, 1200.0, true, "in", "m", {-30.0, 30.0}},
            1.0e-9, 1.0e-9, kCurveFloor),
    floored({Checked::rotation, "rotation", -10.0, true, "from -10 to 10 rad", 10.0, true, "rad", "rad", {-10.0, 10.0}},
            1.0e-12, 1.0e-12, kCurveFloor),
    floored({Checked::curvature, "curvature", -10.0, true, nullptr, 10.0, true, "rad/in", "rad/m", {-400.0, 400.0}},
            1.0e-12, 1.0e-12, kCurveFloor),
    {Checked::percent, "percentage", 0.0, true, "0 or above and at most 100", 100.0},
    // The curve-data file holds a curve at every plotted depth of every
    // pile group: a count far beyond the pile's own increments only makes
    // the file huge.
    {Checked::plot_increments, "plot increments", 1.0, true, "at least 1 and at most 1000", 1000.0},
};

const ValueRule& rule_of(Checked what) {
  for (const ValueRule& rule : kRules)
    if (rule.what == what) return rule;
  return kRules[0];
}

// The limits of `rule` in the units system the file declares; a file of
// neither system takes the wider of the two.
Limits limits_of(const ValueRule& rule) {
  if (rule.unit_en == nullptr) return {rule.low, rule.high};
  switch (GENERAL_OPTIONS.UNITS_SYSTEM) {
    case 1: return {rule.low, rule.high};
    case 2: return rule.si;
    default: return {std::min(rule.low, rule.si.low), std::max(rule.high, rule.si.high)};
  }
}

bool meets(const ValueRule& rule, double v) {
  const Limits l = limits_of(rule);
  const bool above = rule.inclusive ? v >= l.low : v > l.low;
  const bool below = rule.high_inclusive ? v <= l.high : v < l.high;
  return above && below;
}

// A limit as a message says it: 5000, 0.5, 1E+13.
std::string limit_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%G", v);
  return text;
}

// The allowed range as a message says it: "above 0 and at most 5000 ft".
std::string allowed_text(const ValueRule& rule) {
  if (rule.allowed != nullptr) return rule.allowed;
  const Limits l = limits_of(rule);
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  const std::string unit = system == 1 ? rule.unit_en : system == 2 ? rule.unit_si : "in the file's units";
  if (l.low == -l.high && rule.inclusive && rule.high_inclusive)
    return "from " + limit_text(l.low) + " to " + limit_text(l.high) + " " + unit;
  std::string text;
  if (l.low == 0.0 && rule.inclusive)
    text = "0 or above";
  else
    text = (rule.inclusive ? "at least " : "above ") + limit_text(l.low);
  return text + " and " + (rule.high_inclusive ? "at most " : "below ") + limit_text(l.high) + " " + unit;
}

bool refuse(InputReader& r, int line, const std::string& at, int item, const std::string& name, double value,
            const std::string& allowed) {
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                "item " + num(item) + ", " + name + " " + value_text(value) + ": it must be " + allowed);
}

// Whether `value` keeps to `floor`: 0 (which its range or its meaning
// decides on) or at least `floor` in magnitude.
bool keeps_floor(double value, double floor) { return value == 0.0 || std::fabs(value) >= floor; }

// The floor of `rule` in the units system the file declares (0: none); a
// file of neither system takes the lower of the two.
double floor_of(const ValueRule& rule) {
  if (rule.unit_en == nullptr) return rule.floor;
  switch (GENERAL_OPTIONS.UNITS_SYSTEM) {
    case 1: return rule.floor;
    case 2: return rule.floor_si;
    default: return std::min(rule.floor, rule.floor_si);
  }
}

// The floor of `rule` as a message says it: "0 or at least 0.0001 lb/in2:
// it lies ...".
std::string floor_text(const ValueRule& rule) {
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  std::string text = meets(rule, 0.0) ? "0 or at least " : "at least ";
  text += limit_text(floor_of(rule));
  if (rule.unit_en != nullptr)
    text += std::string(" ") + (system == 1 ? rule.unit_en : system == 2 ? rule.unit_si : "in the file's units");
  if (limits_of(rule).low < 0.0) text += " in magnitude";
  return text + ": " + rule.why;
}

}  // namespace

bool check_value(InputReader& r, int line, const std::string& at, const CheckedItem& c) {
  const ValueRule& rule = rule_of(c.what);
  const char* name = c.name != nullptr ? c.name : rule.name;
  if (!meets(rule, c.value)) return refuse(r, line, at, c.item, name, c.value, allowed_text(rule));
  if (keeps_floor(c.value, floor_of(rule))) return true;
  return refuse(r, line, at, c.item, name, c.value, floor_text(rule));
}

bool check_items(InputReader& r, std::initializer_list<CheckedItem> items) {
  for (const CheckedItem& c : items)
    if (!check_value(r, r.line(), r.where(), c)) return false;
  return true;
}

bool check_magnitudes(InputReader& r, std::span<const ListItem> items) {
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind() != ListItem::Kind::real) continue;
    const double v = *items[k].real_target();
    if (std::isfinite(v) && std::fabs(v) <= MAX_INPUT_MAGNITUDE) continue;
    return refuse(r, r.line(), r.where(), r.item_at(static_cast<int>(k) + 1), "value", v,
                  "finite and at most 1E+30 in magnitude");
  }
  return true;
}

namespace {

// A value that the input reads with a meaning of its own: the run goes on
// with it, and a warning names the line, the item and what it is taken to
// mean.
void warn_meaning(InputReader& r, const std::string& title, int item, const std::string& name, double value,
                  const std::string& meaning) {
  r.warn({title, r.place(r.line(), r.where()) + ": item " + num(item) + ", " + name + " " + value_text(value) + ": " +
                     meaning});
}

// Soil types whose p-y curve is built on the undrained shear strength (item 3):
// the soft clays (1, 13, 14), the stiff clays (2, 3, 10), and any code outside
// 1 to 14, which is taken as soft clay.
bool clay_or_taken_as_clay(int type) {
  return type == 1 || type == 2 || type == 3 || type == 10 || type == 13 || type == 14 || type < 1 || type > 14;
}

}  // namespace

namespace {

// A code of 1, 2 or 3 stays; any other means what 3 means, and is stored as
// 3 with a warning whose title names the code as `title` does and whose
// place names item `item` as `name` and says its `meaning`.
void take_other_code_as_3(InputReader& r, int item, int& code, const char* title, const char* name,
                          const char* meaning) {
  if (code == 1 || code == 2 || code == 3) return;
  warn_meaning(r, std::string("INPUT DATA FILE: ") + title + " " + num(code) + " IS TAKEN AS 3", item, name, code,
               meaning);
  code = 3;
}

}  // namespace

void read_connection_code(InputReader& r, int item, int& code) {
  take_other_code_as_3(r, item, code, "HEAD CONNECTION CODE", "head connection code",
                       "1 is a pinned head, 2 a fixed head, 3 and any other code a head restrained by the row's "
                       "rotational spring, which this row is taken to be");
}

void read_units_code(InputReader& r, int& code) {
  take_other_code_as_3(r, 1, code, "UNITS CODE", "units system",
                       "1 is the English system, 2 SI, 3 and any other code the generic system, in the units of the "
                       "file itself, which this file is taken to use");
}

void read_count_below_zero(InputReader& r, int item, int& count, const std::string& name,
                           const std::string& meaning) {
  if (count >= 0) return;
  warn_meaning(r, "INPUT DATA FILE: A COUNT BELOW 0 IS READ AS 0", item, name, count, meaning);
  count = 0;
}

void read_capacity_below_zero(InputReader& r, int item, double value, const char* name, const char* demand) {
  if (!(value < 0.0)) return;
  warn_meaning(
      r, "INPUT DATA FILE: A CAPACITY BELOW 0 GIVES NO DEMAND/CAPACITY RATIO", item, name, value,
      std::string("0 or below: no capacity, the ") + demand + " demand/capacity ratio is not computed and prints as 0");
}

void read_increments_with_meaning(InputReader& r, double increment, double minimum) {
  if (increment > MAX_PLAIN_LOAD_INCREMENT) {
    warn_meaning(r, "INPUT DATA FILE: A LOAD INCREMENT ABOVE 100 IS ONE STEP OF THE FULL LOAD", 3, "load increment",
                 increment, "above 1: the full load is applied at once, in one step");
  }
  if (minimum > 1.0) {
    warn_meaning(r, "INPUT DATA FILE: A MINIMUM LOAD INCREMENT ABOVE 1 HALVES NO STEP", 4, "minimum load increment",
                 minimum,
                 "above 1: no load increment reaches it, so a load step that fails is not retried with half the "
                 "increment");
  }
}

void read_group_step_with_meaning(InputReader& r, int item, DistLoadItem& d) {
  const int first = d.INI_PILE, last = d.END_PILE == 0 ? first : d.END_PILE;
  const int lo = std::min(first, last);
  if (d.INC_PILE > MAX_PILE_ROWS) {
    warn_meaning(r, "INPUT DATA FILE: A PILE GROUP STEP ABOVE " + num(MAX_PILE_ROWS) + " LOADS ONE PILE GROUP", item,
                 "pile group step", d.INC_PILE,
                 "above " + num(MAX_PILE_ROWS) + ", the capacity of the pile groups, no step reaches a second group: " +
                     "the item loads pile group " + num(lo) + " alone; the step is stored as " + num(MAX_PILE_ROWS));
    d.INC_PILE = MAX_PILE_ROWS;
    return;
  }
  if (d.INC_PILE >= 0) return;
  // The groups lo, lo + step, ... while at least 1 (and at most the higher
  // of first and last, which a step below 0 never passes).
  const bool beyond = d.INC_PILE < -MAX_PILE_ROWS;
  const int step = beyond ? MAX_PILE_ROWS : -d.INC_PILE;
  std::string groups;
  int named = 0;
  for (int g = lo; g >= 1 && named < 5; g -= step, ++named) groups += (named == 0 ? "" : ", ") + num(g);
  const int lowest = lo >= 1 ? lo - (lo - 1) / step * step : lo;
  const int count = lo >= 1 ? (lo - 1) / step + 1 : 0;
  if (count > 5) groups += ", ... " + num(lowest);
  std::string meaning = "below 0: the pile groups are counted down by " + num(step) +
                        " from the lower of the first and last, " + num(lo) +
                        ", while they are 1 or above: the item loads pile group" + (count == 1 ? " " : "s ") + groups;
  if (last != first) meaning += " (not pile group " + num(std::max(first, last)) + ")";
  if (beyond) meaning += "; the step is stored as -" + num(MAX_PILE_ROWS);
  warn_meaning(r, "INPUT DATA FILE: A PILE GROUP STEP BELOW 0 COUNTS THE PILE GROUPS DOWN", item, "pile group step",
               d.INC_PILE, meaning);
  if (beyond) d.INC_PILE = -MAX_PILE_ROWS;
}

void read_dist_set_below_zero(InputReader& r, int item, int set, const char* direction) {
  if (set >= 0) return;
  warn_meaning(r, "INPUT DATA FILE: A DISTRIBUTED-LOAD SET BELOW 0 IS READ AS 0", item, std::string(direction) + " set",
               set, std::string("0 or below: no distributed load along ") + direction + " from this item");
}

void read_reduction_set_below_zero(InputReader& r, int item, int set) {
  if (set >= 0) return;
  warn_meaning(r, "INPUT DATA FILE: A REDUCTION-FACTOR SET BELOW 0 IS READ AS 0", item, "reduction factor set", set,
               "0 or below: no reduction factors along depth for the row");
}

bool check_soil_values(InputReader& r, int layer, int type, int end, int count) {
  // Soil items 2 to 10: their kind, their name, and what a value of 0 or
  // below is taken to mean where the soil models give it a meaning (null:
  // none, and a value below 0 is refused).
  struct SoilItem {
    Checked what;
    const char* name;
    const char* meaning;
  };
  static constexpr const char* kDefaultE50 =
      "0 or below: the default strain of the soil type, which the echo prints with (E)";
  static constexpr const char* kEstimated = "0 or below: estimated from the soil, as for 0";
  const SoilItem items[9] = {
      {Checked::unit_weight, "effective unit weight", nullptr},
      {Checked::strength, "strength",
       type == 12 ? "0 or below: the elastic subgrade's reaction has no limit"
       : clay_or_taken_as_clay(type) ? "0 or below: the clay has no cohesive resistance (pu = 0)"
                                     : nullptr},
      {Checked::friction_angle, "friction angle", nullptr},
      {Checked::subgrade_modulus, "subgrade modulus k",
       "0 or below: the default subgrade modulus of the soil type, which the echo prints with its note"},
      {Checked::rock_modulus, "rock mass modulus", nullptr},
      // The weak rock takes krm as given: it has no default.
      {Checked::strain, "E50 (krm)", type == 9 ? nullptr : kDefaultE50},
      {Checked::j_or_rqd, "J factor (RQD)", nullptr},
      {Checked::unit_resistance, "unit side friction", kEstimated},
      {Checked::unit_resistance, "unit tip resistance", kEstimated},
  };
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  for (int k = 1; k <= count && k <= 9; ++k) {
    const SoilItem& item = items[k - 1];
    const double v = s.LAYER_VALUES(layer, end, k + 1);  // soil item k + 1 stands at place k of the record
    if (v < 0.0 && item.meaning != nullptr) {
      // A clay's strength of 0 or below has its own warning, after the layer.
      if (item.what != Checked::strength || type == 12)
        warn_meaning(r, "INPUT DATA FILE: A SOIL VALUE BELOW 0 IS READ AS 0 OR BELOW", k + 1, item.name, v,
                     item.meaning);
      continue;
    }
    if (!check_items(r, {{k + 1, v, item.what, item.name}})) return false;
  }
  return true;
}

bool check_head_on_flexible_cap(InputReader& r, int row) {
  const PileArrangement3D& a = PILE_ARRANGEMENT_3D;
  const PileCapData& c = PILE_CAP_DATA;
  const FlexCapInput& f = FLEX_CAP_INPUT;
  // The plate covers the cap's length along Y and its width along Z, moved
  // by the two offsets, which are small lengths (in or m): the file's
  // lengths are ft or m.
  const double small = units_are_si() ? 1.0 : 12.0;
  const double y0 = f.FLEX_CAP_X_OFFSET / small - 0.5 * c.CAP_LENGTH, y1 = y0 + c.CAP_LENGTH;
  const double z1 = 0.5 * c.CAP_WIDTH - f.FLEX_CAP_Y_OFFSET / small, z0 = z1 - c.CAP_WIDTH;
  const double tol = 1.0e-9 * (std::fabs(c.CAP_LENGTH) + std::fabs(c.CAP_WIDTH));
  const double y = a.ROW_Y(row), z = a.ROW_Z(row);
  if (y >= y0 - tol && y <= y1 + tol && z >= z0 - tol && z <= z1 + tol) return true;
  const char* unit = units_are_si() ? " m" : " ft";
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                "items 2 and 3, pile head at Y = " + value_text(y) + ", Z = " + value_text(z) + unit +
                    ": outside the flexible cap, which covers Y = " + value_text(y0) + " to " + value_text(y1) +
                    " and Z = " + value_text(z0) + " to " + value_text(z1) + unit + " (line " +
                    num(r.positions().cap) + "): a flexible cap must hold every pile head");
}

bool check_section_cover(InputReader& r, int set) {
  const PilePropertyInput& p = PILE_PROPERTY_INPUT;
  const int n = p.PROP_NUM_SECTIONS(set);
  const double length = p.PROP_LENGTH(set);
  const std::string at_set = "pile properties, set " + num(set);
  const double tol = SECTION_COVER_TOLERANCE * length;
  for (int s = 1; s <= n; ++s) {
    const int line = r.positions().prop_section(s, set);
    const std::string at = at_set + ", section " + num(s);
    const double from = p.PROP_SECTION_FROM(s, set);
    const double to = p.PROP_SECTION_TO(s, set);
    if (!(to - from > tol)) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                    "item 2, to " + value_text(to) + ": a section ends below its top " + value_text(from));
    }
    if (s == 1 && std::fabs(from) > tol) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                    "item 1, from " + value_text(from) + ": the first section starts at the pile head, 0");
    }
    if (s > 1) {
      const double above = p.PROP_SECTION_TO(s - 1, set);
      if (std::fabs(from - above) > tol) {
        return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                      "item 1, from " + value_text(from) + ": section " + num(s - 1) + " ends at " + value_text(above) +
                          (from > above ? ", which leaves a gap" : ", which makes an overlap") +
                          ": each section starts where the one above ends");
      }
    }
    if (s == n && to < length - tol) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, line, at,
                    "item 2, to " + value_text(to) + ": the last section reaches the pile tip, at the pile length " +
                        value_text(length));
    }
  }
  return true;
}

namespace {

// The values of a cross section that a pile uses. Item positions follow the
// records: an elastic section gives the diameter as item 1 of its dimensions
// record and the area, Iz, Iy and E as items 2, 3, 4 and 9 of its properties
// record; a nonlinear one all of them in its record 3 (items 1, 2, 3, 4, 8).
struct SectionValue {
  const char* name;
  int value;          // index into XS_VALUES at the top (+ XS_END_VALUES at the bottom)
  int item_elastic;   // item in the elastic record
  int record_offset;  // 1 the dimensions record, 2 the properties record
  int item_nonlinear;
  bool positive;  // above 0; otherwise not below 0 (0 takes 0.0491 D^4)
};

constexpr SectionValue kSectionValues[] = {
    {"diameter", 1, 1, 1, 1, true},
    {"area", 10, 2, 2, 2, true},
    {"moment of inertia Iz", 11, 3, 2, 3, false},
    {"moment of inertia Iy", 12, 4, 2, 4, false},
    {"Young's modulus E", 17, 9, 2, 8, true},
};

bool check_cross_section(InputReader& r, int i) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  const bool nonlinear = x.XS_NONLINEAR(i) != 0;
  // A nonlinear section other than type 10 takes its bending stiffness from
  // its moment-curvature curves when they act (option 9 above 0).
  const bool curves_act = nonlinear && x.XS_NL_TYPE(i) != 10 && GENERAL_OPTIONS.MC_SET_COUNT > 0;
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  for (int end = 0; end < (nonlinear ? 1 : 2); ++end) {
    for (const SectionValue& v : kSectionValues) {
      if (v.value == 12 && !three_d) continue;  // Iy bends the pile only in 3-D
      if (v.value == 17 && curves_act) continue;
      const double value = x.XS_VALUES(v.value + end * XS_END_VALUES, i);
      const int record = 2 * end + (nonlinear ? 1 : v.record_offset);
      const std::string at = "cross sections, section " + num(i) +
                             (nonlinear ? std::string(", properties")
                                        : std::string(end == 0 ? ", top " : ", bottom ") +
                                              (v.record_offset == 1 ? "dimensions" : "properties"));
      const int item = nonlinear ? v.item_nonlinear : v.item_elastic;
      // The width of the p-y curves and the perimeter of the side friction.
      if (v.value == 1 && value > 0.0) {
        if (!check_value(r, r.positions().xs_record(record, i), at, {item, value, Checked::pile_width}))
          return false;
        continue;
      }
      if (v.positive ? value > 0.0 : value >= 0.0) continue;
      return refuse(r, r.positions().xs_record(record, i), at, nonlinear ? v.item_nonlinear : v.item_elastic, v.name,
                    value, v.positive ? "above 0 for a section a pile uses" : "0 (estimated) or above");
    }
  }
  return true;
}

}  // namespace

namespace {

// A quantity whose size tells its units: the range it keeps for a real pile,
// soil or load in each units system, and the units a value outside the range
// of the system the file declares looks like, with the factor that turns such
// a value into the declared units.
struct UnitGuess {
  double factor;
  const char* unit;
};
struct Plausible {
  const char* name;
  const char* unit_en;
  double lo_en, hi_en;
  const char* unit_si;
  double lo_si, hi_si;
  std::initializer_list<UnitGuess> guesses_en, guesses_si;
};

const Plausible kModulus{"Young's modulus E", "lb/in2", 1.0e5, 1.0e8, "kPa", 1.0e6, 1.0e9,
                         {{1000.0, "kips per square inch (ksi)"}, {1.0 / 6.894757, "kPa"}},
                         {{1000.0, "MPa"}, {1.0e6, "GPa"}, {6.894757, "lb/in2 (psi)"}}};
const Plausible kDiameter{"diameter", "in", 2.0, 250.0, "mm", 50.0, 6000.0,
                          {{12.0, "ft"}, {39.37008, "m"}, {1.0 / 25.4, "mm"}},
                          {{25.4, "in"}, {1000.0, "m"}, {304.8, "ft"}}};
const Plausible kUnitWeight{"effective unit weight", "lb/ft3", 20.0, 160.0, "kN/m3", 2.0, 26.0,
                            {{6.365880, "kN/m3"}}, {{1.0 / 6.365880, "lb/ft3"}}};
// A clay's undrained shear strength from the softest mud to a hard clay; a
// strength in ksf (MPa) gives a thousandth of it.
const Plausible kClayStrength{"undrained shear strength",
                              "lb/ft2",
                              10.0,
                              40000.0,
                              "kPa",
                              0.5,
                              2000.0,
                              {{1000.0, "kips per square foot (ksf)"}},
                              {{1000.0, "MPa"}, {0.04788026, "lb/ft2"}, {0.001, "Pa"}}};
// A friction angle is given in degrees in both systems: no soil has one
// below 1.6 degrees, which is what an angle in radians gives.
const Plausible kFrictionAngle{
    "friction angle", "degrees", 1.6, 90.0, "degrees", 1.6, 90.0, {{57.29578, "radians"}}, {{57.29578, "radians"}}};

// Warns, without stopping the reading, when `v` (not 0) lies outside the
// range of its quantity for the declared units system (English or SI).
void warn_implausible(InputReader& r, int line, const std::string& at, int item, const Plausible& q, double v) {
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  if (v == 0.0 || (system != 1 && system != 2)) return;
  const bool si = system == 2;
  const double lo = si ? q.lo_si : q.lo_en, hi = si ? q.hi_si : q.hi_en;
  const double a = std::fabs(v);
  if (a >= lo && a <= hi) return;
  std::string looks;
  for (const UnitGuess& g : si ? q.guesses_si : q.guesses_en) {
    const double converted = a * g.factor;
    if (converted >= lo && converted <= hi) {
      looks = g.unit;
      break;
    }
  }
  const std::string declared =
      std::string_view(q.unit_en) == q.unit_si
          ? std::string("it is given in ") + q.unit_si + " in both units systems"
          : std::string("the file declares ") +
                (si ? "SI units (general option 1 is 2)" : "English units (general option 1 is 1)") +
                ", in which it is " + (si ? q.unit_si : q.unit_en);
  r.warn({"INPUT DATA FILE: A VALUE LOOKS LIKE ANOTHER UNIT THAN THE FILE DECLARES",
          r.place(line, at) + ": item " + num(item) + ", " + q.name + " " + value_text(v) + ": " + declared +
              " and lies between " + value_text(lo) + " and " + value_text(hi) +
              (looks.empty() ? std::string() : "; it looks like " + looks)});
}

// The sizes of the used sections and the vertical loads of the cases against
// the piles that carry them.
void warn_implausible_sections_and_loads(InputReader& r, const FArray<int, MAX_CROSS_SECTIONS>& used) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    if (used(i) == 0) continue;
    const bool nonlinear = x.XS_NONLINEAR(i) != 0;
    const std::string at = "cross sections, section " + num(i);
    warn_implausible(r, r.positions().xs_record(1, i), at + (nonlinear ? ", properties" : ", top dimensions"), 1,
                     kDiameter, x.XS_VALUES(1, i));
    if (!nonlinear || x.XS_NL_TYPE(i) == 10)
      warn_implausible(r, r.positions().xs_record(nonlinear ? 1 : 2, i),
                       at + (nonlinear ? ", properties" : ", top properties"), nonlinear ? 8 : 9, kModulus,
                       x.XS_VALUES(17, i));
  }
  // The vertical load of a case against the axial stiffness of all piles
  // times a strain of 1/1000: a load below a thousandth of that is what
  // loads typed in kips (or MN) instead of lb (or kN) give.
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  if (system != 1 && system != 2) return;
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  double stiffness = 0.0;
  for (int k = 1; k <= pile_rows(); ++k) {
    const int set = three_d ? PILE_ARRANGEMENT_3D.ROW_PROP(k) : PILE_ARRANGEMENT_2D.ROW_PROP(k);
    const int xs = PILE_PROPERTY_INPUT.PROP_SECTION_XS(1, set);
    if (xs < 1 || xs > x.XS_COUNT) return;
    const double area = x.XS_VALUES(10, xs) * (system == 2 ? 1.0e-6 : 1.0);  // mm2 to m2 in SI
    const double piles = three_d ? 1.0 : double(PILE_ARRANGEMENT_2D.ROW_PILE_COUNT(k));
    stiffness += piles * x.XS_VALUES(17, xs) * area;
  }
  const double carried = 1.0e-3 * stiffness;
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  for (int c = 1; c <= t.NUM_LOAD_CASES; ++c) {
    double vertical = 0.0;
    for (int j = 1; j <= t.CASE_NUM_CONC(c); ++j) vertical += t.CASE_CONC_LOADS(1, j, c);
    if (vertical == 0.0 || !(carried > 0.0) || std::fabs(vertical) >= 1.0e-3 * carried) continue;
    r.warn({"INPUT DATA FILE: A VALUE LOOKS LIKE ANOTHER UNIT THAN THE FILE DECLARES",
            r.place(r.positions().case_loads(c), "load cases, case " + num(c) + ", concentrated loads") +
                ": a vertical load of " + value_text(vertical) + (system == 2 ? " kN" : " lb") +
                " on piles whose axial stiffness carries " + value_text(carried) + (system == 2 ? " kN" : " lb") +
                " at a strain of 1/1000; it looks like " + (system == 2 ? "MN" : "kips") +
                " (forces are given in " + (system == 2 ? "kN" : "lb") + ")"});
  }
}

}  // namespace

namespace {

// The area, the moments of inertia and the torsional stiffness GJ of a
// section that a pile uses, against its diameter D (value 1: the width of
// the p-y curves, the external diameter of a pipe, the width of an H pile
// across the axis it bends about). A user may give either side of a
// rectangular section as its width, so both are taken. Real piles keep to:
//   area A / D^2
//     pipe of D/t = 120 (thin-walled): pi t (D - t) / D^2 = pi / 120 x 119 / 120 = 0.026
//     H pile (HP shapes, D the flange width or the depth): 0.10 to 0.17
//     barrette 1:4, D its larger side: D x D/4 / D^2 = 0.25
//     solid round pi / 4 = 0.785; solid square 1
//     barrette 1:4, D its smaller side: 4 D x D / D^2 = 4
//   moment of inertia I / D^4 (Iz and Iy)
//     barrette 1:4, D its larger side, weak axis: D (D/4)^3 / 12 = 1 / 768 = 0.0013
//     pipe of D/t = 120: pi / 64 (1 - (118/120)^4) = 0.0032
//     H pile, weak axis: 0.006; strong axis: 0.02
//     solid round pi / 64 = 0.049; solid square 1 / 12 = 0.083
//     barrette 1:4, D its smaller side, strong axis: D (4 D)^3 / 12 = 5.33
//   GJ / (E D^4), with G / E from 0.35 to 0.5 (Poisson's ratio 0 to 0.43)
//     H pile, J = sum b t^3 / 3 (HP310X79: 4.0E5 mm4 / 306^4 = 4.6E-5): 1.6E-5
//     pipe of D/t = 120, J = 2 I = 0.0064: 0.0022
//     barrette 1:4, D its smaller side, J = 0.281 x 4 D x D^3 = 1.12 D^4: 0.56
// A value outside these by a factor of 2.5 or more is warned of: an area in
// ft2 where an English file expects in2 is 1/144 of the real one (a solid
// square gives 0.0069, below the lowest 0.01), an inertia in ft4 1/20736 (the
// strong barrette gives 2.6E-4, below 5E-4), one in m2 or m4 where an SI file
// expects mm2 or mm4 1E-6 or 1E-12. Below the floor, some ten times below
// the thinnest real section given in the largest unit of those (0.026 x 1E-6,
// 0.0013 x 1E-12, 1.6E-5 x 1E-6), no section of that width and no unit
// explains the value: it is refused. Above, nothing refuses: the ranges of
// the values (kRules) keep every product finite.
struct SectionScale {
  int power;         // of the diameter
  double floor;      // refused below floor x D^power
  double low, high;  // warned of outside low to high x D^power
  const char* unit_en;
  const char* unit_si;
  std::initializer_list<UnitGuess> guesses_en, guesses_si;
};

const SectionScale kAreaScale{2,
                              1.0e-9,
                              0.01,
                              10.0,
                              "in2",
                              "mm2",
                              {{144.0, "ft2"}, {1.0 / 645.16, "mm2"}, {1.0 / 6.4516, "cm2"}},
                              {{1.0e6, "m2"}, {100.0, "cm2"}, {645.16, "in2"}}};
const SectionScale kInertiaScale{4,
                                 1.0e-16,
                                 5.0e-4,
                                 20.0,
                                 "in4",
                                 "mm4",
                                 {{20736.0, "ft4"}, {1.0 / 416231.4, "mm4"}, {1.0 / 41.62314, "cm4"}},
                                 {{1.0e12, "m4"}, {1.0e4, "cm4"}, {416231.4, "in4"}}};
// GJ is taken against E D^4 (D in m in SI, where GJ is in kN-m2 and E in kPa).
const SectionScale kTorsionScale{4,
                                 1.0e-12,
                                 2.0e-6,
                                 2.0,
                                 "lb-in2",
                                 "kN-m2",
                                 {{1000.0, "kip-in2"}, {144.0, "lb-ft2"}},
                                 {{1000.0, "MN-m2"}, {1.0e-3, "N-m2"}}};

// The place of one value of a section at one end, as the checks name it.
struct SectionPlace {
  int line;
  std::string at;
  int item;
};

// Value `name` against its scale: refused below the floor, warned of (`warn`)
// outside the range of real piles. `size` is D^power, or E D^4 for GJ;
// `of` says what the bounds are times, for the message.
bool check_scale(InputReader& r, const SectionPlace& p, const char* name, const SectionScale& s, double value,
                 double size, const std::string& of, bool warn) {
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  const std::string unit = system == 1 ? s.unit_en : system == 2 ? s.unit_si : "in the file's units";
  const std::string given = "item " + num(p.item) + ", " + name + " " + value_text(value);
  if (!keeps_floor(value, s.floor * size)) {
    return refuse(r, p.line, p.at, p.item, name, value,
                  "at least " + limit_text(s.floor * size) + " " + unit + " (" + limit_text(s.floor) + " times " + of +
                      "): no section of that width has less");
  }
  if (!warn || (system != 1 && system != 2)) return true;
  const double lo = s.low * size, hi = s.high * size;
  if (value >= lo && value <= hi) return true;
  std::string looks;
  for (const UnitGuess& g : system == 2 ? s.guesses_si : s.guesses_en) {
    const double converted = value * g.factor;
    if (converted >= lo && converted <= hi) {
      looks = g.unit;
      break;
    }
  }
  r.warn({"INPUT DATA FILE: A SECTION VALUE IS OUT OF SCALE WITH THE SECTION'S DIAMETER",
          r.place(p.line, p.at) + ": " + given + ": the file declares " +
              (system == 2 ? "SI units (general option 1 is 2)" : "English units (general option 1 is 1)") +
              ", in which it is " + unit + "; a real pile of that diameter has one between " + limit_text(lo) +
              " and " + limit_text(hi) + " " + unit + " (" + limit_text(s.low) + " to " + limit_text(s.high) +
              " times " + of + ")" + (looks.empty() ? std::string() : "; it looks like " + looks)});
  return true;
}

// A moment of inertia other than 0 that the section table takes as not
// given (below NO_INERTIA_BELOW in internal units) and replaces by that of a
// solid round section of diameter `d`: a warning says so, with the value the
// section takes, in the units of the file.
void warn_inertia_replaced(InputReader& r, const SectionPlace& p, const char* name, double value, double d,
                           const std::string& diameter) {
  if (value == 0.0 || !(CONVERT_INERTIA_IN(value) < NO_INERTIA_BELOW)) return;
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  const std::string unit = system == 1 ? " in4" : system == 2 ? " mm4" : " in the file's units";
  const std::string below = system == 2 ? limit_text(NO_INERTIA_BELOW) + " m4 (" +
                                              limit_text(NO_INERTIA_BELOW / CONVERT_INERTIA_IN(1.0)) + " mm4)"
                                        : limit_text(NO_INERTIA_BELOW) + unit;
  r.warn({"INPUT DATA FILE: A MOMENT OF INERTIA BELOW 1E-10 IS REPLACED BY 0.0491 D^4",
          r.place(p.line, p.at) + ": item " + num(p.item) + ", " + name + " " + value_text(value) + ": below " + below +
              " a moment of inertia counts as not given, and the section takes 0.0491 D^4 of a solid round " +
              "section of " + diameter + ": " + limit_text(ROUND_INERTIA_FACTOR * (d * d) * (d * d)) + unit});
}

bool in_usual_range(const Plausible& q, double v) {
  const double a = std::fabs(v);
  return GENERAL_OPTIONS.UNITS_SYSTEM == 2 ? a >= q.lo_si && a <= q.hi_si : a >= q.lo_en && a <= q.hi_en;
}

// The area, Iz, Iy (3-D) and GJ (3-D, when above 0) of section i at each of
// its ends, against the diameter at that end. With `warn` false, only the
// floors are checked; with it true, the values out of scale are warned of,
// but not where the diameter itself (or, for GJ, E) is out of its usual
// range, which its own warning tells of.
bool check_section_scales(InputReader& r, int i, bool warn) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  const bool nonlinear = x.XS_NONLINEAR(i) != 0;
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  // SI sections give D in mm and GJ in kN-m2.
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  const double to_metres = system == 2 ? 1.0e-3 : 1.0;
  const char* d_unit = system == 1 ? " in" : system == 2 ? " mm" : "";
  struct Value {
    int value;  // index into XS_VALUES at the top
    int item_elastic, item_nonlinear;
    const char* name;
    const SectionScale& scale;
  };
  const Value values[] = {
      {10, 2, 2, "area", kAreaScale},
      {11, 3, 3, "moment of inertia Iz", kInertiaScale},
      {12, 4, 4, "moment of inertia Iy", kInertiaScale},
      {14, 6, 5, "torsional stiffness GJ", kTorsionScale},
  };
  // A uniform section repeats its top values at the bottom.
  const int ends = nonlinear || x.XS_TAPERED(i) == 0 ? 1 : 2;
  for (int end = 0; end < ends; ++end) {
    const int shift = end * XS_END_VALUES;
    const double d = x.XS_VALUES(1 + shift, i);
    const double e = x.XS_VALUES(17 + shift, i);
    const int d_line = r.positions().xs_record(2 * end + 1, i);
    const int line = r.positions().xs_record(2 * end + (nonlinear ? 1 : 2), i);
    const std::string at = "cross sections, section " + num(i) +
                           (nonlinear  ? std::string(", properties")
                            : end == 0 ? ", top properties"
                                       : ", bottom properties");
    const std::string diameter = "the diameter " + value_text(d) + d_unit + ", line " + num(d_line);
    const bool usual_d = in_usual_range(kDiameter, d);
    for (const Value& v : values) {
      if (v.value == 12 && !three_d) continue;                  // Iy bends the pile only in 3-D
      if (v.value == 14 && (!three_d || !(e > 0.0))) continue;  // GJ twists it only in 3-D
      const double value = x.XS_VALUES(v.value + shift, i);
      if (value == 0.0) continue;  // a moment of inertia of 0 is taken as 0.0491 D^4; no GJ given
      const SectionPlace place{line, at, nonlinear ? v.item_nonlinear : v.item_elastic};
      const bool torsion = v.value == 14;
      const double dm = torsion ? d * to_metres : d;
      const double size = torsion ? e * dm * dm * dm * dm : std::pow(d, v.scale.power);
      const std::string of = torsion ? "E " + value_text(e) + " times the fourth power of " + diameter
                                     : (v.scale.power == 2 ? "the square of " : "the fourth power of ") + diameter;
      const bool warn_here = warn && usual_d && (!torsion || in_usual_range(kModulus, e));
      if (!check_scale(r, place, v.name, v.scale, value, size, of, warn_here)) return false;
      if (warn && (v.value == 11 || v.value == 12)) warn_inertia_replaced(r, place, v.name, value, d, diameter);
    }
  }
  return true;
}

}  // namespace

void warn_implausible_soil_value(InputReader& r, int item, double value) {
  if (item == 2) warn_implausible(r, r.line(), r.where(), 2, kUnitWeight, value);
}

namespace {
const Plausible& plausible_of(Sized what) { return what == Sized::clay_strength ? kClayStrength : kFrictionAngle; }
}  // namespace

bool plausible_size(Sized what, double value) {
  const Plausible& q = plausible_of(what);
  const int system = GENERAL_OPTIONS.UNITS_SYSTEM;
  if (value == 0.0 || (system != 1 && system != 2)) return true;
  const double a = std::fabs(value);
  return system == 2 ? a >= q.lo_si && a <= q.hi_si : a >= q.lo_en && a <= q.hi_en;
}

void warn_implausible_size(InputReader& r, int line, const std::string& at, int item, Sized what, double value) {
  warn_implausible(r, line, at, item, plausible_of(what), value);
}

bool check_pile_rows_and_sections(InputReader& r) {
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  const int rows = pile_rows();
  FArray<int, MAX_CROSS_SECTIONS> used;
  for (int k = 1; k <= rows; ++k) {
    const int py_set = three_d ? PILE_ARRANGEMENT_3D.ROW_PY_SET(k) : PILE_ARRANGEMENT_2D.ROW_PY_SET(k);
    if (py_set != 0 && GENERAL_OPTIONS.USER_PY_SWITCH != 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.positions().row(k),
                    "pile arrangement, row " + num(k) + ", integers",
                    "item 4, p-y curve set " + num(py_set) +
                        " does not exist: no user p-y curves are given (general option 5 is not 1)");
    }
    const int set = three_d ? PILE_ARRANGEMENT_3D.ROW_PROP(k) : PILE_ARRANGEMENT_2D.ROW_PROP(k);
    for (int s = 1; s <= PILE_PROPERTY_INPUT.PROP_NUM_SECTIONS(set); ++s)
      used(PILE_PROPERTY_INPUT.PROP_SECTION_XS(s, set)) = 1;
  }
  for (int i = 1; i <= CROSS_SECTION_INPUT.XS_COUNT; ++i)
    if (used(i) != 0 && !check_cross_section(r, i)) return false;
  for (int i = 1; i <= CROSS_SECTION_INPUT.XS_COUNT; ++i)
    if (used(i) != 0 && !check_section_scales(r, i, false)) return false;
  warn_implausible_sections_and_loads(r, used);
  for (int i = 1; i <= CROSS_SECTION_INPUT.XS_COUNT; ++i)
    if (used(i) != 0) check_section_scales(r, i, true);
  return true;
}

}  // namespace input_reading

}  // namespace torva
