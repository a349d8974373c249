#include "lateral/pile_nodes.h"

#include <cmath>

#include "core/pile_messages.h"
#include "core/shared_word.h"
#include "model/files.h"
#include "model/labels.h"
#include "model/pile_tables.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// The fatal-error block of pile group p, which reaches below the deepest
// layer; a pile group of the input (not the embedded cap member, slot
// NPILES + 1) is recorded for the detail of the end-of-run report.
void write_below_deepest_layer(int p, double pile_length) {
  constexpr const char* kFormat =
      "(///5X,'**** FATAL ERROR ****'/5X,'THE PILE LENGTH, ',E10.2,'(',A3,'), EXTENDS BELOW THE'/"
      "5X,'BOTTOM OF THE DEEPEST LAYER.')";
  for (int unit : {RESULTS_FILE, RUNTIME_FILE})
    PILE_MESSAGES.write(unit, kFormat, {pile_length, UNIT_LABELS.LENGTH_LONG});
  if (p < 1 || p > PILE_GROUP_TABLE.NPILES) return;
  int lowest = PILE_BELOW_DEEPEST_LAYER.load();
  while ((lowest == 0 || p < lowest) && !PILE_BELOW_DEEPEST_LAYER.compare_exchange_weak(lowest, p)) {
  }
}

// The rules shared by the two analyses; head_x is the head coordinate of the
// pile group and fail_code the status of a pile below the deepest layer.
void set_pile_nodes(int p, int& status, double head_x, int fail_code) {
  PileNodeGeometry& g = PILE_NODE_GEOMETRY;
  LayerNodeRange& r = LAYER_NODE_RANGE;
  SoilLayerTable& soil = SOIL_LAYER_TABLE;
  PilePropertySets& sets = PILE_PROPERTY_SETS;

  const int s = PILE_GROUP_TABLE.GROUP_PROP(p);
  const int n = sets.NUM_INCREMENTS(s);
  const int layers = soil.NUM_SOIL_LAYERS;

  for (int l = 1; l <= layers; ++l) {
    r.LAYER_FIRST_NODE(l, p) = 0;
    r.LAYER_LAST_NODE(l, p) = 0;
  }

  const double h = sets.PILE_LENGTH(s) / n;
  store_shared_word(sets.INCREMENT_LENGTH(s), h);
  const double v = GENERAL_OPTIONS.BATTER_DEPTH_SWITCH == 1 ? h * std::cos(PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(p)) : h;

  g.NODE_DEPTH(1, p) = head_x;
  g.NODE_DISTANCE(1, p) = head_x;

  // User p-y curves do not use the soil layers: the nodes need no layer and
  // may reach below the soil profile.
  if (GENERAL_OPTIONS.USER_PY_SWITCH == 1 && PILE_GROUP_TABLE.GROUP_PY_SET(p) > 0) {
    for (int j = 2; j <= n + 1; ++j) {
      g.NODE_DISTANCE(j, p) = g.NODE_DISTANCE(j - 1, p) + h;
      g.NODE_DEPTH(j, p) = g.NODE_DEPTH(j - 1, p) + v;
    }
    return;
  }

  // Without any soil layer every node below the head lies below the profile.
  if (layers < 1) {
    write_below_deepest_layer(p, sets.PILE_LENGTH(s));
    status = fail_code;
    return;
  }

  const double deepest = soil.LAYER_BOTTOM(layers);
  store_shared_word(soil.LAYER_TOP(layers + 1), deepest);

  // Walk down the pile; a node enters at most one layer, the next one whose
  // top lies at or above it.
  int l = 1;
  for (int j = 1; j <= n + 1; ++j) {
    if (j >= 2) {
      g.NODE_DISTANCE(j, p) = g.NODE_DISTANCE(j - 1, p) + h;
      g.NODE_DEPTH(j, p) = g.NODE_DEPTH(j - 1, p) + v;
      // A node on the bottom of the deepest layer within the point tolerance
      // (the sum of the increments may round past it) is in the soil.
      if (g.NODE_DEPTH(j, p) - deepest > RUN_CONSTANTS.POINT_TOLERANCE) {
        write_below_deepest_layer(p, sets.PILE_LENGTH(s));
        status = fail_code;
        return;
      }
    }
    if (l <= layers && soil.LAYER_TOP(l) <= g.NODE_DEPTH(j, p)) {
      r.LAYER_FIRST_NODE(l, p) = j;
      ++l;
    }
  }
  // The first layer the pile did not enter (the slot after the deepest layer
  // when it entered them all) starts at the tip.
  r.LAYER_FIRST_NODE(l, p) = n + 1;

  for (int k = 1; k <= layers; ++k) r.LAYER_LAST_NODE(k, p) = r.LAYER_FIRST_NODE(k + 1, p) - 1;
  const double tip = g.NODE_DEPTH(n + 1, p);
  for (int k = 1; k <= layers; ++k)
    if (soil.LAYER_BOTTOM(k) >= tip) r.LAYER_LAST_NODE(k, p) = n + 1;
  r.LAYER_LAST_NODE(layers, p) = n + 1;
}

}  // namespace

void SET_PILE_NODES_2D(int p, int& status) {
  set_pile_nodes(p, status, GROUP_HEAD_COORDS.GROUP_HEAD_X(p), STATUS_PILE_BELOW_DEEPEST_LAYER_2D);
}

void SET_PILE_NODES_3D(int p, int& status) {
  set_pile_nodes(p, status, PILE_GROUP_TABLE.GROUP_X(p), STATUS_PILE_BELOW_DEEPEST_LAYER_3D);
}

}  // namespace torva
