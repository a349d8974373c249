// The details of the end-of-run report that name the input lines of what
// stopped the analysis, written once the run has ended, where the lines are
// known: a pile found below the soil profile (status 13 or 3), a soil value
// that stopped a p-y, side or tip curve, or a look-up beyond the soil profile
// (statuses 21 to 35), and a section without torsional rigidity (131). The
// subsystems that stop note what they met in their stop words
// (PILE_BELOW_DEEPEST_LAYER, SOIL_STOP_WORDS, SECTION_STOP_WORDS); each detail
// is one line, "<file>, line N (<section, record>): ...", as the refusals of
// the reading are.
#include <cmath>
#include <string>
#include <vector>

#include "input/input_checks.h"
#include "input/input_reader_parts.h"
#include "model/input_model.h"
#include "model/node_geometry.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "model/units.h"
#include "torva/run_status.h"

namespace torva {

using input_reading::num;
using input_reading::value_text;

namespace {

// The depth of the tip of pile group g as the node geometry reaches it: the
// head depth plus the increments one by one, each vertical when the batter
// depth switch is 1.
double node_tip_depth(int g) {
  const PilePropertySets& sets = PILE_PROPERTY_SETS;
  const int s = PILE_GROUP_TABLE.GROUP_PROP(g);
  const int n = sets.NUM_INCREMENTS(s);
  const double h = sets.PILE_LENGTH(s) / n;
  const double v = GENERAL_OPTIONS.BATTER_DEPTH_SWITCH == 1 ? h * std::cos(PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(g)) : h;
  double x = GENERAL_OPTIONS.ANALYSIS_TYPE == 2 ? GROUP_HEAD_COORDS.GROUP_HEAD_X(g) : PILE_GROUP_TABLE.GROUP_X(g);
  for (int j = 2; j <= n + 1; ++j) x += v;
  return x;
}

// The detail of pile group g, whose tip lies at `tip`, below the soil.
std::string below_soil_detail(int g, double tip, const InputPositions& positions) {
  using input_reading::num;
  using input_reading::value_text;
  const SoilLayerTable& soil = SOIL_LAYER_TABLE;
  const int layers = soil.NUM_SOIL_LAYERS;
  const char* unit = units_are_si() ? " m" : " ft";
  std::string what = "pile group " + num(g) + " (property set " + num(PILE_GROUP_TABLE.GROUP_PROP(g)) +
                     "): its tip lies at X = " + value_text(CONVERT_LENGTH_OUT(tip)) + unit;
  if (layers < 1) {
    what += ", and no soil layer is given";
  } else {
    what += ", below the bottom of the deepest soil layer, layer " + num(layers) + " (line " +
            num(positions.layer_depths(layers)) +
            "), at X = " + value_text(CONVERT_LENGTH_OUT(soil.LAYER_BOTTOM(layers))) + unit +
            ": the soil layers must reach below every pile tip";
  }
  return positions.file + ", line " + num(positions.row(g)) + " (pile arrangement, row " + num(g) + "): " + what;
}

}  // namespace

namespace {

// The place of a record in a detail: "run.inp, line 63 (soil layers, layer 1)".
std::string place(const InputPositions& positions, int line, const std::string& at) {
  return positions.file + ", line " + num(line) + " (" + at + ")";
}

// The length unit of the file, as a detail writes it after a value.
const char* length_unit() { return units_are_si() ? " m" : " ft"; }

// The name of a soil type as a detail says it.
std::string soil_type_text(int type) {
  static constexpr const char* kNames[] = {"soft clay",
                                           "stiff clay with free water",
                                           "stiff clay without free water",
                                           "sand",
                                           "user-defined p-y curves",
                                           "vuggy limestone",
                                           "silt",
                                           "sand, API criteria",
                                           "weak rock",
                                           "stiff clay without free water, with initial k",
                                           "liquefied sand",
                                           "elastic subgrade",
                                           "soft clay with user J",
                                           "modified soft clay with initial k"};
  return "soil type " + num(type) + " (" + (type >= 1 && type <= 14 ? kNames[type - 1] : "taken as soft clay") + ")";
}

bool rock_type(int type) { return type == 6 || type == 9; }

// The name of soil item `item` of a layer of soil type `type`.
std::string soil_item_name(int item, int type) {
  switch (item) {
    case 2: return "effective unit weight";
    case 3:
      return rock_type(type)          ? "uniaxial compressive strength"
             : type == 12             ? "maximum stress transfer"
             : type == 4 || type == 8 ? "strength"
             : type == 7              ? "cohesion"
                                      : "undrained shear strength";
    case 4: return "friction angle";
    case 7: return type == 9 ? "krm" : "strain at 50 % stress E50";
    case 9: return "ultimate unit side friction";
    case 10: return "ultimate unit tip resistance";
    default: return "value";
  }
}

// Soil item `item` of layer L at end `end` (1 top, 2 bottom) in the units of
// the file: the reading stores the unit weight, the strength of a soil other
// than rock, and the side friction and tip resistance in internal units.
double soil_item_value(int L, int end, int item) {
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  const double v = s.LAYER_VALUES(L, end, item);
  if (item == 2) return CONVERT_UNIT_WT_OUT(v);
  if ((item == 3 && !rock_type(s.LAYER_SOIL_TYPE(L))) || item == 9 || item == 10) return CONVERT_STRESS_OUT(v);
  return v;
}

// Soil item `item` of layer L at both ends: "its friction angle (item 4) is 0
// at the top and 36 at the bottom (lines 63 and 64)".
std::string layer_item_text(int L, int item, const InputPositions& positions) {
  const int type = SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(L);
  std::string lines;
  const int top = positions.layer_values(1, L), bottom = positions.layer_values(2, L);
  if (top > 0 && bottom > 0)
    lines = " (lines " + num(top) + " and " + num(bottom) + ")";
  else if (top > 0)
    lines = " (line " + num(top) + "; the bottom values are not given)";
  return "its " + soil_item_name(item, type) + " (item " + num(item) + ") is " +
         value_text(soil_item_value(L, 1, item)) + " at the top and " + value_text(soil_item_value(L, 2, item)) +
         " at the bottom" + lines;
}

// The line of the value record of layer L whose `item` is not above `floor`
// (internal units): the top values, unless the value there is above it and
// the bottom values are given; the soil type record when no value record is
// given.
int layer_value_line(int L, int item, const InputPositions& positions, double floor = 0.0) {
  const int end = SOIL_LAYERS_INPUT.LAYER_VALUES(L, 1, item) > floor && positions.layer_values(2, L) > 0 ? 2 : 1;
  return positions.layer_values(end, L) > 0 ? positions.layer_values(end, L) : positions.layer_type(L);
}

// The one shape of every soil detail: the place of layer L's record, what was
// met (`lead`, may be empty), the layer with its soil type and the items that
// stopped it at both ends, and what the soil needs:
// "run.inp, line 63 (soil layers, layer 1): layer 1, soil type 4 (sand): its
// friction angle (item 4) is 0 at the top and 0 at the bottom (lines 63 and
// 64): the sand p-y curve needs ...".
std::string layer_detail(const InputPositions& positions, int L, int line, const std::string& record,
                         const std::string& lead, const std::vector<int>& items, const std::string& need) {
  std::string text = place(positions, line, "soil layers, layer " + num(L) + record) + ": " + lead + "layer " + num(L) +
                     ", " + soil_type_text(SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(L)) + ": ";
  bool first = true;
  for (int item : items) {
    text += (first ? "" : ", and ") + layer_item_text(L, item, positions);
    first = false;
  }
  return text + ": " + need;
}

// A p-y curve that met a soil value that stops it at a node of a layer.
struct NodeStop {
  int status;
  int item;  // the soil item that stopped it
  const char* need;
};
constexpr NodeStop kNodeStops[] = {
    {STATUS_WEAK_ROCK_ZERO_STRENGTH, 3,
     "the weak rock p-y curve needs a uniaxial compressive strength above 0 at every node of the layer below its top"},
    {STATUS_SILT_ZERO_FRICTION_ANGLE, 4,
     "the silt p-y curve needs a friction angle above 0 at every node of the layer below its top"},
    {STATUS_SILT_SLOPE_ABOVE_FRICTION, 4,
     "the silt p-y curve needs a friction angle above the slope of the ground, 0 (level ground), at every node of "
     "the layer"},
    {STATUS_SAND_ZERO_FRICTION_ANGLE, 4,
     "the sand p-y curve needs a friction angle above 0 at every node of the layer"},
};

// A soil value looked up beyond the soil profile: its name and the items of
// the deepest layer that stand for it (0: the strength of its soil type).
struct BeyondStop {
  int status;
  const char* value;
  int item;
};
constexpr BeyondStop kBeyondStops[] = {
    {STATUS_BEYOND_UNIT_WEIGHT_CURVE, "unit weight", 2},
    {STATUS_BEYOND_COHESION_CURVE, "strength", 0},
    {STATUS_BEYOND_FRICTION_ANGLE_CURVE, "friction angle", 4},
    {STATUS_BEYOND_SIDE_FRICTION_CURVE, "side friction", 9},
    {STATUS_BEYOND_TIP_RESISTANCE_CURVE, "tip resistance", 10},
    {STATUS_BEYOND_AXIAL_FRICTION_ANGLE_CURVE, "friction angle", 4},
};

// The tip of a driven pile in clay without a q-w curve: the items that give
// it, and what it needs.
struct TipStop {
  int status;
  int items[2];  // the second 0: none
  const char* need;
};
// The tip curves refuse an E50 or a tip capacity below 1.0E-14.
constexpr double kTipFloor = 1.0e-14;
constexpr const char* kTipE50 =
    "the q-w curve of a driven pile with its tip in clay needs an E50 of at least 1E-14 at the tip, given (item 7) "
    "or, where it is 0 or below, taken from a strength above 0 (item 3)";
constexpr const char* kTipCapacity =
    "the q-w curve of a driven pile with its tip in clay needs a tip capacity above 0, from a strength above 0 "
    "(item 3) or a given tip resistance (item 10)";
// The torque-rotation curve takes its tip capacity from the strength alone.
constexpr const char* kTorqueTipCapacity =
    "the torque-rotation curve of a driven pile with its tip in clay needs a tip capacity above 0, from a strength "
    "above 0 (item 3)";
constexpr TipStop kTipStops[] = {
    {STATUS_LS_CURVE_ZERO_E50, {7, 3}, kTipE50},
    {STATUS_LS_CURVE_ZERO_COHESION, {3, 10}, kTipCapacity},
    {STATUS_TORQUE_CURVE_ZERO_E50, {7, 3}, kTipE50},
    {STATUS_TORQUE_CURVE_ZERO_COHESION, {3, 0}, kTorqueTipCapacity},
};

// The deepest layer whose top lies at or above X (internal units), as a node
// at X belongs to it; 0 when X lies above the first layer.
int layer_at(double x) {
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  int at = 0;
  for (int L = 1; L <= s.LAYER_COUNT; ++L)
    if (s.LAYER_VALUES(L, 1, 1) <= x) at = L;
  return at;
}

std::string node_stop_detail(const NodeStop& stop, const InputPositions& positions) {
  const int L = SOIL_STOP_WORDS.layer_of(stop.status);
  if (L < 1 || L > SOIL_LAYERS_INPUT.LAYER_COUNT) return {};
  return layer_detail(positions, L, layer_value_line(L, stop.item, positions), "", "", {stop.item}, stop.need);
}

std::string beyond_stop_detail(const BeyondStop& stop, const InputPositions& positions) {
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  const int layers = s.LAYER_COUNT;
  const double x = SOIL_STOP_WORDS.beyond_x_of(stop.status);
  if (!std::isfinite(x) || layers < 1) return {};
  const double bottom = s.LAYER_VALUES(layers, 2, 1);
  std::string lead =
      std::string("the ") + stop.value + " is looked up at X = " + value_text(CONVERT_LENGTH_OUT(x)) + length_unit();
  lead += x > bottom
              ? ", below the bottom of the deepest soil layer, layer " + num(layers) +
                    ", at X = " + value_text(CONVERT_LENGTH_OUT(bottom)) + length_unit()
              : ", outside the soil layers, from X = " + value_text(CONVERT_LENGTH_OUT(s.LAYER_VALUES(1, 1, 1))) +
                    length_unit() + " to X = " + value_text(CONVERT_LENGTH_OUT(bottom)) + length_unit();
  const int type = s.LAYER_SOIL_TYPE(layers);
  // What stands for the strength: the friction angle of a sand, the
  // cohesion and the friction angle of a silt, item 3 of the others.
  std::vector<int> items = {stop.item};
  if (stop.item == 0) items = type == 4 || type == 8 ? std::vector<int>{4} : type == 7 ? std::vector<int>{3, 4} : std::vector<int>{3};
  return layer_detail(positions, layers, positions.layer_depths(layers), ", depths", lead + "; ", items,
                      "the soil layers must reach below every pile tip");
}

std::string tip_stop_detail(const TipStop& stop, const InputPositions& positions) {
  const SoilStopWords& w = SOIL_STOP_WORDS;
  const int g = w.tip_group;
  const int L = layer_at(w.tip_x);
  if (g < 1 || g > PILE_GROUP_TABLE.NPILES || L < 1) return {};
  const std::string lead = "pile group " + num(g) + " (property set " + num(PILE_GROUP_TABLE.GROUP_PROP(g)) +
                           "): its tip lies at X = " + value_text(CONVERT_LENGTH_OUT(w.tip_x)) + length_unit() +
                           ", in layer " + num(L) + "; ";
  const int line = layer_value_line(L, stop.items[0], positions, kTipFloor);
  if (stop.items[1] == 0) return layer_detail(positions, L, line, "", lead, {stop.items[0]}, stop.need);
  return layer_detail(positions, L, line, "", lead, {stop.items[0], stop.items[1]}, stop.need);
}

}  // namespace

void DESCRIBE_SOIL_STOP(int status, const InputPositions& positions) {
  if (!RUN_ERROR_DETAIL.text.empty()) return;
  std::string detail;
  for (const NodeStop& s : kNodeStops)
    if (s.status == status) detail = node_stop_detail(s, positions);
  for (const BeyondStop& s : kBeyondStops)
    if (s.status == status) detail = beyond_stop_detail(s, positions);
  for (const TipStop& s : kTipStops)
    if (s.status == status) detail = tip_stop_detail(s, positions);
  if (!detail.empty()) RUN_ERROR_DETAIL.text = detail;
}

void DESCRIBE_SECTION_STOP(int status, const InputPositions& positions) {
  if (status != STATUS_ZERO_TORSIONAL_RIGIDITY || !RUN_ERROR_DETAIL.text.empty()) return;
  const SectionStopWords& w = SECTION_STOP_WORDS;
  if (w.curve == 0 || w.set < 1 || w.set > PILE_PROPERTY_INPUT.PROP_COUNT || w.section < 1 ||
      w.section > PILE_PROPERTY_INPUT.PROP_NUM_SECTIONS(w.set))
    return;
  const int xs = PILE_PROPERTY_INPUT.PROP_SECTION_XS(w.section, w.set);
  if (xs < 1 || xs > CROSS_SECTION_INPUT.XS_COUNT) return;
  const bool nonlinear = CROSS_SECTION_INPUT.XS_NONLINEAR(xs) != 0;
  const int end = nonlinear ? 1 : w.end;
  // GJ is value 14 of an end, item 6 of an elastic section's properties
  // record and item 5 of a nonlinear section's one record of properties.
  const double gj = CROSS_SECTION_INPUT.XS_VALUES(14 + (end - 1) * XS_END_VALUES, xs);
  const int line = positions.xs_record(2 * (end - 1) + (nonlinear ? 1 : 2), xs);
  const std::string at = "cross sections, section " + num(xs) +
                         (nonlinear  ? ", properties"
                          : end == 1 ? ", top properties"
                                     : ", bottom properties");
  RUN_ERROR_DETAIL.text = place(positions, line, at) + ": item " + num(nonlinear ? 5 : 6) +
                          ", torsional stiffness GJ " + value_text(gj) + ": generated torque-rotation curve " +
                          num(w.curve) + " of pile group " + num(w.group) + " (property set " + num(w.set) +
                          ", section " + num(w.section) + ", line " + num(positions.prop_section(w.section, w.set)) +
                          ") needs a GJ above 1.0E-6 at the top and the bottom of every section of the pile";
}

void DESCRIBE_PILE_BELOW_DEEPEST_LAYER(int status, const InputPositions& positions) {
  if (status != STATUS_PILE_BELOW_DEEPEST_LAYER_2D && status != STATUS_PILE_BELOW_DEEPEST_LAYER_3D) return;
  if (!RUN_ERROR_DETAIL.text.empty()) return;
  const int g = PILE_BELOW_DEEPEST_LAYER.load();
  if (g < 1 || g > PILE_GROUP_TABLE.NPILES) return;
  RUN_ERROR_DETAIL.text = below_soil_detail(g, node_tip_depth(g), positions);
}

}  // namespace torva
