#include "soil/py_response.h"

#include "model/node_geometry.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "soil/py_frame.h"

namespace torva {

namespace {

using PyModel = void (*)(const PyModelArgs&);

// The model of a soil type code; a code outside 1 to 14 is soft clay.
PyModel model_of(int soil_type) {
  switch (soil_type) {
    case 2: return PY_STIFF_CLAY_FREE_WATER;
    case 3: return PY_STIFF_CLAY_NO_WATER;
    case 4: return PY_SAND;
    case 5: return PY_USER_CURVES_LAYER;
    case 6: return PY_VUGGY_LIMESTONE;
    case 7: return PY_SILT;
    case 8: return PY_API_SAND;
    case 9: return PY_WEAK_ROCK;
    case 10: return PY_STIFF_CLAY_NO_WATER_K;
    case 11: return PY_LIQUEFIED_SAND;
    case 12: return PY_ELASTIC_SUBGRADE;
    case 13: return PY_SOFT_CLAY_USER_J;
    case 14: return PY_MOD_SOFT_CLAY_K;
    default: return PY_SOFT_CLAY;
  }
}

// Visits (L, first, last) for each layer PY_SOIL_RESPONSE hands a model:
// every layer that holds a node of pile p (n increments), less, in solve mode
// (stage 0), one that holds nothing but the tip node, which adds nothing.
template <class Visit>
void each_response_layer(int p, int n, int stage, Visit&& visit) {
  const LayerNodeRange& ranges = LAYER_NODE_RANGE;
  for (int L = 1; L <= SOIL_LAYER_TABLE.NUM_SOIL_LAYERS; ++L) {
    const int first = ranges.LAYER_FIRST_NODE(L, p);
    const int last = ranges.LAYER_LAST_NODE(L, p);
    if (first == 0) continue;
    if (stage == 0 && first == n + 1 && last == n + 1) continue;
    visit(L, first, last);
  }
}

}  // namespace

const char* py_criterion_text(int soil_type) {
  switch (soil_type) {
    case 1: return "SOFT CLAY CRITERIA";
    case 2: return "STIFF CLAY WITH FREE WATER CRITERIA";
    case 3: return "STIFF CLAY WITHOUT FREE WATER CRITERIA";
    case 4: return "SAND CRITERIA";
    case 6: return "VUGGY LIMESTONE CRITERIA";
    case 7: return "SILT CRITERIA";
    case 8: return "API SAND CRITERIA";
    case 9: return "WEAK ROCK CRITERIA";
    case 10: return "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE";
    case 11: return "LIQUIFIED SAND CRITERIA";
    case 12: return "ELASTIC SUBGRADE CRITERIA";
    case 13: return "SOFT CLAY WITH USER DEFINED J CRITERIA";
    case 14: return "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA";
    default: return "";
  }
}

bool py_response_kept(int prop_set, int pile, const PyPileCurves* curves) {
  const PyCallWords w = py_call_words();
  if (curves == nullptr || !w.solve() || w.stage != 0 || EMBEDDED_CAP_MEMBER_FLAG != 0) return false;
  const int p = pile;
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(p));
  // The test the frame makes before it evaluates kept curves, for every layer
  // the response would hand a model. Only the frame's models keep curves, and
  // the kept kind of a layer is always its own model's (a layer's type does
  // not change within a run, and the store is cleared with the run's tables).
  bool kept_all = true;
  each_response_layer(p, n, w.stage, [&](int L, int first, int last) {
    if (!kept_all || first < 1) return;
    if (SOIL_LAYER_TABLE.SOIL_LAYER_TYPE(L) == 5 || L > SOIL_LAYER_SLOTS) {
      kept_all = false;
      return;
    }
    const PyKeptLayer& kept = curves->layer(L);
    kept_all = kept.kind != nullptr && py_same_origin(kept, py_layer_origin(prop_set, p, L, w, first, last));
  });
  return kept_all;
}

void PY_SOIL_RESPONSE(int prop_set, int& status, int pile, int mult_group, const PyNodeArray& y, PyNodeArray& es,
                      const PyNodeArray& move_y, const PyNodeArray& move_z, PyNodeArray& move_force,
                      PyNodeArray& reaction, PyPileCurves* curves) {
  const int p = pile;
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(p));
  const int stage = RUN_CONTROL.PY_CURVE_STAGE;
  const double ground_depth = PILE_GROUP_TABLE.GROUP_GROUND(p) + GROUP_HEAD_COORDS.GROUP_HEAD_X(p);
  PileLayerPyState& st = PILE_LAYER_PY_STATE;
  if (stage == 0 || stage == 1) st.PILE_GROUND_DEPTH(p) = ground_depth;

  // Every node's modulus is written on every call: a node that no layer holds
  // (above the soil profile, or in a layer whose model stopped at a failed
  // look-up) has none, whatever an earlier pile or iteration left there.
  for (int k = 1; k <= n + 1; ++k) es(k) = 0.0;

  // The status is not tested between layers: a later model returns at its
  // first look-up that takes the status.
  each_response_layer(p, n, stage, [&](int L, int, int) {
    const PyModelArgs args{prop_set, L, status, p, mult_group, y, es, move_y, move_z, move_force, reaction, curves};
    model_of(SOIL_LAYER_TABLE.SOIL_LAYER_TYPE(L))(args);
  });
  if (status != 0) return;

  // The ground line: no node above it has a modulus.
  const double g = (stage == 0 || stage == 1) ? ground_depth : st.PILE_GROUND_DEPTH(p);
  if (stage == 0 || stage == 1) st.PILE_GROUND_DEPTH(p) = g;
  // Written as a choice rather than a conditional store, so that it runs in
  // vector lanes (a node at or below the line keeps its modulus bit for bit).
  const double* depth = &PILE_NODE_GEOMETRY.NODE_DEPTH(1, p);
  double* modulus = &es(1);
  for (int k = 0; k <= n; ++k) modulus[k] = depth[k] < g ? 0.0 : modulus[k];
  st.PILE_GROUND_DEPTH(p) = g - PILE_NODE_GEOMETRY.NODE_DEPTH(1, p);
}

}  // namespace torva
