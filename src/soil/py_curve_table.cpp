/*
 * Prints the requested p-y curves one after another. The requests are first sorted by status
 * against pile, cap and ground. Then, for each request, the pile group is reduced to one node at
 * the wanted depth, a block with the curve's data or the reason for refusal is written, and for an
 * accepted curve the p-y response is run. Data passes mostly through shared tables: the status
 * links sorting and printing, and the node and layer tables carry the placement to the response.
 * Placement has to come before the block, which needs the layer it returns.
 */
#include "soil/py_curve_table.h"

#include <string>

#include "core/unit_table.h"
#include "model/node_geometry.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "model/units.h"
#include "soil/py_response.h"
#include "soil/py_state.h"

namespace torva {

namespace {

// Why a requested curve is or is not generated (REQUEST_STATUS).
enum RequestStatus {
  GENERATE = 0,
  CAP_LEVEL = 1,          // the first request at the pile cap level
  CAP_LEVEL_AGAIN = 2,    // a later one: only one curve at the cap level is printed
  AT_OR_ABOVE_GROUND = 3,
  BELOW_TIP = 4,
  ABOVE_CAP_TOP = 5,
  ABOVE_PILE_TOP = 6,
};

// The tests in order, a later one overriding an earlier one; then the cap
// level among the requests still to be generated, in list order.
void classify_requests() {
  PyCurveRequests& q = PY_CURVE_REQUESTS;
  const int cap_option = GENERAL_OPTIONS.CAP_OPTION;
  const double cap_thickness = PILE_CAP_DATA.CAP_THICKNESS;
  for (int k = 1; k <= q.REQUEST_COUNT; ++k) {
    const int g = q.REQUEST_GROUP(k);
    const double x = q.REQUEST_DEPTH(k);
    const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(g);
    int status = GENERATE;
    // GROUP_GROUND is measured from the pile head, so the ground lies at head_x + GROUP_GROUND:
    // with a head at 2 and a ground value of 3, a request at 5 is refused. The small tolerance
    // also refuses a depth that rounding has put just below the ground.
    if (x - PILE_GROUP_TABLE.GROUP_GROUND(g) - head_x <= sp(1.0e-6f)) status = AT_OR_ABOVE_GROUND;
    if (x > head_x + PILE_PROPERTY_SETS.PILE_LENGTH(PILE_GROUP_TABLE.GROUP_PROP(g))) status = BELOW_TIP;
    if (cap_option >= 1 && x <= head_x - cap_thickness) status = ABOVE_CAP_TOP;
    // The cap option makes this test and the one before it exclusive. Either replaces an earlier
    // status, so a request above both the ground and the pile top is reported as above the pile
    // top.
    if (cap_option < 1 && x <= head_x) status = ABOVE_PILE_TOP;
    q.REQUEST_STATUS(k) = status;
  }
  // The flag is shared by the requests of every group, so the whole table has at most one
  // CAP_LEVEL. With cap option 1, heads at 2, cap thickness 1 and ground values of -2 (ground at
  // 0), requests at 1.5 and then 1.8 become CAP_LEVEL and CAP_LEVEL_AGAIN, even for different
  // groups.
  bool cap_curve_taken = false;
  for (int k = 1; k <= q.REQUEST_COUNT; ++k) {
    if (q.REQUEST_STATUS(k) != GENERATE || cap_option <= 0) continue;
    const double x = q.REQUEST_DEPTH(k);
    const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(q.REQUEST_GROUP(k));
    // Equality at the cap top cannot occur here, since such a request already holds ABOVE_CAP_TOP.
    // A depth at the head itself counts as cap level.
    if (head_x - cap_thickness <= x && x <= head_x) {
      q.REQUEST_STATUS(k) = cap_curve_taken ? CAP_LEVEL_AGAIN : CAP_LEVEL;
      cap_curve_taken = true;
    }
  }
}

// The block of a curve that is not generated, with the depth it is compared with.
void write_refusal(const char* fmt, int k, int g, double x, double limit) {
  // A format passed here must take six values in this order: curve, group, depth, unit, limit,
  // unit. The tests compare unconverted values; conversion is for printing only.
  const std::string& l = UNIT_LABELS.OUT_LENGTH_SHORT;
  UNIT_TABLE.write(ECHO_FILE, fmt, {k, g, CONVERT_LENGTH_OUT(x), l, CONVERT_LENGTH_OUT(limit), l});
}

// The opening parenthesis stays unclosed, so the text given to refusal_format has to close it. The
// two I5 fields use up the curve and group numbers before that text's own fields.
constexpr const char* kHead = "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'PILE GROUP NUMBER         =',I5,/,/,9X,";

std::string refusal_format(const char* rest) { return std::string(kHead) + rest; }

// Writes the block of curve k; true when the curve is to be generated.
bool write_curve_block(int k, int generating_layer) {
  const PyCurveRequests& q = PY_CURVE_REQUESTS;
  const SoilLayerTable& soil = SOIL_LAYER_TABLE;
  const int g = q.REQUEST_GROUP(k);
  const double x = q.REQUEST_DEPTH(k);
  const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(g);
  const std::string& l = UNIT_LABELS.OUT_LENGTH_SHORT;
  switch (q.REQUEST_STATUS(k)) {
    case CAP_LEVEL_AGAIN:
      UNIT_TABLE.write(ECHO_FILE,
                       "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,/,"
                       "9X,'CURVE NOT GENERATED SINCE ONLY ONE CURVE ',/,9X,'AT PILE CAP LEVEL CAN BE PRINTED ')",
                       {k, CONVERT_LENGTH_OUT(x), l});
      return false;
    case AT_OR_ABOVE_GROUND:
      write_refusal(refusal_format("'CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ',F10.2,1X,A2,',',/,9X,"
                                   "'IS ABOVE OR EQUAL TO THE SOIL GROUND ','FOR REQUIRED PILE, ',F10.2,1X,A2)")
                        .c_str(),
                    k, g, x, PILE_GROUP_TABLE.GROUP_GROUND(g) + head_x);
      return false;
    case BELOW_TIP:
      write_refusal(refusal_format("'CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ',F10.2,1X,A2,',',/,9X,"
                                   "'IS BELOW TIP OF REQUIRED PILE, ',F10.2,1X,A2)")
                        .c_str(),
                    k, g, x, head_x + PILE_PROPERTY_SETS.PILE_LENGTH(PILE_GROUP_TABLE.GROUP_PROP(g)));
      return false;
    case ABOVE_CAP_TOP:
      write_refusal(refusal_format("'CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ',F10.2,1X,A2,',',/,9X,"
                                   "'IS ABOVE TOP OF PILE CAP, ',F10.2,1X,A2)")
                        .c_str(),
                    k, g, x, head_x - PILE_CAP_DATA.CAP_THICKNESS);
      return false;
    case ABOVE_PILE_TOP:
      write_refusal(refusal_format("'CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ',F10.2,1X,A2,',',/,9X,"
                                   "'IS ABOVE TOP OF REQUIRED PILE, ',F10.2,1X,A2)")
                        .c_str(),
                    k, g, x, head_x);
      return false;
    default:
      break;
  }

  // Statuses 0 and 1: the soil and the pile group may still refuse the curve.
  const int layers = soil.NUM_SOIL_LAYERS;
  if (x <= soil.LAYER_TOP(1)) {
    write_refusal(refusal_format("'CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ',F10.2,1X,A2,',',/,9X,"
                                 "'IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ',F10.2,1X,A2)")
                      .c_str(),
                  k, g, x, soil.LAYER_TOP(1));
    return false;
  }
  // Passing this test also proves that generating_layer is at least 1: a depth above the deepest
  // bottom is always given a layer by place_one_node_pile. The layer type look-up further down
  // relies on that and must stay after it.
  if (layers < 1 || x >= soil.LAYER_BOTTOM(layers)) {
    write_refusal(refusal_format("'CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ',F10.2,1X,A2,',',/,9X,"
                                 "'IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ',F10.2,1X,A2)")
                      .c_str(),
                  k, g, x, layers < 1 ? soil.LAYER_TOP(1) : soil.LAYER_BOTTOM(layers));
    return false;
  }
  const int py_set = PILE_GROUP_TABLE.GROUP_PY_SET(g);
  if (py_set >= 1) {
    UNIT_TABLE.write(ECHO_FILE,
                     refusal_format("'CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE',/,9X,"
                                    "'IS SET FOR THIS PILE (',I3,')')"),
                     {k, g, py_set});
    return false;
  }
  if (soil.SOIL_LAYER_TYPE(generating_layer) == 5) {
    UNIT_TABLE.write(ECHO_FILE,
                     refusal_format("'CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ',F10.2,1X,A2,',',/,9X,"
                                    "'IS WITHIN LAYER ',I3,', WHICH IS SET AS USER DEFINED P-Y CURVES')"),
                     {k, g, CONVERT_LENGTH_OUT(x), l, generating_layer});
    return false;
  }

  const int points = q.REQUEST_POINT_COUNT(k);
  if (q.REQUEST_STATUS(k) == CAP_LEVEL) {
    UNIT_TABLE.write(ECHO_FILE,
                     "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,/,"
                     "9X,'NUMBER OF POINTS ON CURVE =',I5)",
                     {k, CONVERT_LENGTH_OUT(x), l, points});
  } else {
    UNIT_TABLE.write(ECHO_FILE,
                     refusal_format("'DEPTH BELOW ORIGIN        =',F10.2,1X,A2,/,/,9X,'NUMBER OF POINTS ON CURVE =',I5)"),
                     {k, g, CONVERT_LENGTH_OUT(x), l, points});
  }
  return true;
}

}  // namespace

int place_one_node_pile(int g, double x) {
  PileNodeGeometry& nodes = PILE_NODE_GEOMETRY;
  LayerNodeRange& ranges = LAYER_NODE_RANGE;
  const SoilLayerTable& soil = SOIL_LAYER_TABLE;
  const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(g);
  // Both steps are read before the nodes are overwritten. The new nodes keep the same spacing, so
  // a later request for this group can derive its steps from them again.
  const double vertical_step = nodes.NODE_DEPTH(2, g) - nodes.NODE_DEPTH(1, g);
  const double axial_step = nodes.NODE_DISTANCE(2, g) - nodes.NODE_DISTANCE(1, g);
  // The section look-ups read the width along the axis: node 1 moves there too.
  const double ratio = vertical_step > 0.0 && axial_step > 0.0 ? axial_step / vertical_step : 1.0;
  nodes.NODE_DEPTH(2, g) = vertical_step + x;
  nodes.NODE_DEPTH(1, g) = x;
  // With the head at 2, a vertical step of 4 and an axial step of 5, the ratio is 1.25. A request
  // at 10 puts node 1 at distance 2 + 8 * 1.25 = 12 and node 2 at 17, with depths 10 and 14.
  nodes.NODE_DISTANCE(1, g) = head_x + (x - head_x) * ratio;
  nodes.NODE_DISTANCE(2, g) = nodes.NODE_DISTANCE(1, g) + axial_step;

  const int layers = soil.NUM_SOIL_LAYERS;
  if (layers >= 1) ranges.LAYER_LAST_NODE(layers, g) = 1;
  int holder = 0;
  for (int L = 1; L <= layers; ++L) {
    // The strict comparison gives a depth on a boundary to the layer below: with bottoms at 5, 10
    // and 20, a depth of 10 goes to layer 3.
    if (holder == 0 && x < soil.LAYER_BOTTOM(L)) {
      holder = L;
      ranges.LAYER_FIRST_NODE(L, g) = 1;
      ranges.LAYER_LAST_NODE(L, g) = 1;
    } else {
      // Only the first node is reset here. The last node of a layer without the node may still
      // hold an earlier value, so a first node of 0 is what marks it as empty.
      ranges.LAYER_FIRST_NODE(L, g) = 0;
    }
  }
  return holder;
}

void WRITE_GENERATED_PY_CURVES(int& status) {
  PyCurveRequests& q = PY_CURVE_REQUESTS;
  SOIL_LAYER_TABLE.NUM_SOIL_LAYERS = SOIL_LAYERS_INPUT.LAYER_COUNT;
  RUN_CONTROL.PY_PRINT_FLAG = 1;
  classify_requests();

  const int count = q.REQUEST_COUNT;
  UNIT_TABLE.write(ECHO_FILE, "(/,/,5X,'* GENERATED P-Y CURVES *',/,/,5X,'NUMBER OF CURVES  :',I5)", {count});
  UNIT_TABLE.write(PLOT_OUTPUT_FILE, "(5X,'* GENERATED P-Y CURVES *',/,5X,I5)", {count});

  PyNodeArray y, es, move_y, move_z, move_force, reaction;
  for (int k = 1; k <= count; ++k) {
    const int g = q.REQUEST_GROUP(k);
    PyCurveOutput& out = PY_CURVE_OUTPUT;
    out.PY_POINT_COUNT = q.REQUEST_POINT_COUNT(k);
    out.PY_CURVE_INDEX = k;
    // The curve is generated by the model of the layer that holds the node,
    // and the criterion line names that model.
    const int layer = place_one_node_pile(g, q.REQUEST_DEPTH(k));
    const bool generate = write_curve_block(k, layer);
    // A refused curve still gets its line, with 0 points, so the number of these lines agrees with
    // the count written at the top of the plot file.
    UNIT_TABLE.write(PLOT_OUTPUT_FILE, "(I5,I5,I5)", {k, g, generate ? out.PY_POINT_COUNT : 0});
    if (!generate) continue;

    const char* criterion = py_criterion_text(SOIL_LAYER_TABLE.SOIL_LAYER_TYPE(layer));
    if (*criterion != '\0')
      UNIT_TABLE.write(ECHO_FILE, "(/,9X,'P-Y CURVE COMPUTED USING ',A)", {criterion});
    // The arrays are reused from curve to curve, so they are cleared to keep one curve's values
    // out of the next call.
    y.clear();
    es.clear();
    move_y.clear();
    move_z.clear();
    move_force.clear();
    reaction.clear();
    int curve_status = 0;
    PY_SOIL_RESPONSE(PILE_GROUP_TABLE.GROUP_PROP(g), curve_status, g, g, y, es, move_y, move_z, move_force,
                     reaction);
    // The first nonzero status is kept, including one the caller passed in; later ones do not
    // replace it.
    if (curve_status != 0 && status == 0) status = curve_status;
  }
}

}  // namespace torva
