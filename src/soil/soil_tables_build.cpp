// The soil layer table and the soil profile curves, from the soil layers of
// the input (already in internal units), and the marks of the values the
// echo's soil table shows as estimates.
#include "soil/soil_tables_build.h"

#include "core/constants.h"
#include "model/soil_tables.h"

#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_lookup.h"
#include "soil/soil_defaults.h"

namespace torva {

namespace {

// Items of a layer end in the input rows.
constexpr int ITEM_DEPTH = 1;
constexpr int ITEM_UNIT_WEIGHT = 2;
constexpr int ITEM_STRENGTH = 3;
constexpr int ITEM_PHI = 4;
constexpr int ITEM_K = 5;
constexpr int ITEM_ER = 6;
constexpr int ITEM_E50 = 7;
constexpr int ITEM_J = 8;
constexpr int ITEM_SIDE_FRICTION = 9;
constexpr int ITEM_TIP_RESISTANCE = 10;

// The strain at 50% stress of a vuggy limestone, whatever the input gives.
constexpr double kVuggyLimestoneE50 = sp(0.0005f);

// The properties of the input a soil type keeps in its curves; the others are
// stored as 0. Unit weight, side friction and tip resistance are always kept.
enum class SoilProperty { STRENGTH, PHI, E50, J, K, ER };
bool soil_type_keeps(int soil_type, SoilProperty property) {
  using P = SoilProperty;
  switch (soil_type) {
    case 1: return property == P::STRENGTH || property == P::E50;
    case 2: return property == P::STRENGTH || property == P::E50 || property == P::K;
    case 3: return property == P::STRENGTH || property == P::E50;
    case 4: return property == P::PHI || property == P::K;
    case 5: return false;
    case 6: return property == P::STRENGTH;  // its e50 is a constant of its own
    case 7: return property == P::STRENGTH || property == P::E50 || property == P::K || property == P::PHI;
    case 8: return property == P::PHI || property == P::K;
    case 9: return property == P::STRENGTH || property == P::E50 || property == P::J || property == P::ER;
    case 10: return property == P::STRENGTH || property == P::E50 || property == P::K;
    case 11: return false;
    case 12: return true;
    case 13: return property == P::STRENGTH || property == P::E50 || property == P::J;
    case 14: return property == P::STRENGTH || property == P::E50 || property == P::J || property == P::K;
    default: return true;  // an unknown code keeps every property
  }
}

// The echo's marks of e50 and k at both ends of every layer.
void mark_e50_and_k() {
  const SoilLayerTable& t = SOIL_LAYER_TABLE;
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  SoilEstimateMarks& m = SOIL_ESTIMATE_MARKS;
  const int units = GENERAL_OPTIONS.UNITS_SYSTEM;
  for (int L = 1; L <= t.NUM_SOIL_LAYERS; ++L) {
    const int type = t.SOIL_LAYER_TYPE(L);
    for (int end = 1; end <= 2; ++end) {
      const int k = 2 * L - 2 + end;
      const double c = p.STRENGTH_CURVE(k);
      if (echo_shows_e50(type)) {
        int estimated = 0;
        LAYER_E50_OR_DEFAULT(c, p.E50_CURVE(k), m.E50_SHOWN(L, end), units, type, estimated);
        m.E50_ESTIMATED(L, end) = estimated;
      }
      if (echo_shows_k(type)) {
        int estimated = 0;
        int two_values = 0;
        LAYER_K_OR_DEFAULT(c, p.PHI_CURVE(k), p.UNIT_WEIGHT_CURVE(k), t.SUBGRADE_K(k), m.K_STATIC_SHOWN(L, end),
                           m.K_CYCLIC_SHOWN(L, end), units, type, estimated, two_values);
        m.K_ESTIMATED(L, end) = estimated;
        m.K_CYCLIC_ESTIMATED(L, end) = estimated == 1 && two_values == 1 && type != 4 && type != 8 ? 1 : 0;
      }
    }
  }
}

}  // namespace

bool echo_shows_e50(int soil_type) {
  switch (soil_type) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 10:
    case 13:
    case 14: return true;
    default: return false;
  }
}

bool echo_shows_k(int soil_type) {
  switch (soil_type) {
    case 2:
    case 4:
    case 7:
    case 8:
    case 10:
    case 14: return true;
    default: return false;
  }
}

namespace {

// Some pile group asks for a generated load-settlement curve (its L-S curve
// is still 0 here: the curve tables later renumber it).
bool some_group_has_generated_ls_curve() {
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g)
    if (PILE_GROUP_TABLE.GROUP_LS_CURVE(g) == 0) return true;
  return false;
}

// The echo's marks of side friction and tip resistance: the ends where the
// input leaves them below 1.0E-10. The look-ups may find a depth beyond
// their curves (layers out of order) and set the status.
void mark_side_tip_estimates(int& status) {
  const SoilLayerTable& t = SOIL_LAYER_TABLE;
  SoilEstimateMarks& m = SOIL_ESTIMATE_MARKS;
  for (int L = 1; L <= t.NUM_SOIL_LAYERS; ++L) {
    for (int end = 1; end <= 2; ++end) {
      const double x = end == 1 ? t.LAYER_TOP(L) : t.LAYER_BOTTOM(L);
      const double fs = SIDE_FRICTION_AT_DEPTH(x, status);
      if (status != 0) return;
      m.SIDE_ESTIMATED(L, end) = fs < sp(1.0e-10f) ? 1 : 0;
      const double qt = TIP_RESISTANCE_AT_DEPTH(x, status);
      if (status != 0) return;
      m.TIP_ESTIMATED(L, end) = qt < sp(1.0e-10f) ? 1 : 0;
    }
  }
}

}  // namespace

void BUILD_SOIL_TABLES(int& status) {
  const SoilLayersInput& in = SOIL_LAYERS_INPUT;
  SoilLayerTable& t = SOIL_LAYER_TABLE;
  SoilProfileCurves& p = SOIL_PROFILE_CURVES;

  t.NUM_SOIL_LAYERS = in.LAYER_COUNT;
  for (int L = 1; L <= t.NUM_SOIL_LAYERS; ++L) {
    t.SOIL_LAYER_TYPE(L) = in.LAYER_SOIL_TYPE(L);
    t.LAYER_TOP(L) = in.LAYER_VALUES(L, 1, ITEM_DEPTH);
    t.LAYER_BOTTOM(L) = in.LAYER_VALUES(L, 2, ITEM_DEPTH);
  }
  p.PROFILE_POINTS = 2 * t.NUM_SOIL_LAYERS;
  p.UNIT_WEIGHT_POINTS = 2 * t.NUM_SOIL_LAYERS;

  for (int L = 1; L <= t.NUM_SOIL_LAYERS; ++L) {
    const int type = t.SOIL_LAYER_TYPE(L);
    // A property the soil type does not use is stored as 0.
    const auto kept = [&in, type, L](SoilProperty property, int end, int item) {
      return soil_type_keeps(type, property) ? in.LAYER_VALUES(L, end, item) : 0.0;
    };
    for (int end = 1; end <= 2; ++end) {
      const int k = 2 * L - 2 + end;
      const double depth = end == 1 ? t.LAYER_TOP(L) : t.LAYER_BOTTOM(L);
      p.PROFILE_DEPTH(k) = depth;
      p.UNIT_WEIGHT_DEPTH(k) = depth;
      p.UNIT_WEIGHT_CURVE(k) = in.LAYER_VALUES(L, end, ITEM_UNIT_WEIGHT);
      p.SIDE_FRICTION_CURVE(k) = in.LAYER_VALUES(L, end, ITEM_SIDE_FRICTION);
      p.TIP_RESISTANCE_CURVE(k) = in.LAYER_VALUES(L, end, ITEM_TIP_RESISTANCE);
      p.STRENGTH_CURVE(k) = kept(SoilProperty::STRENGTH, end, ITEM_STRENGTH);
      p.PHI_CURVE(k) = kept(SoilProperty::PHI, end, ITEM_PHI) * PI / 180.0;
      p.E50_CURVE(k) = type == 6 ? kVuggyLimestoneE50 : kept(SoilProperty::E50, end, ITEM_E50);
      p.J_CURVE(k) = kept(SoilProperty::J, end, ITEM_J);
      t.SUBGRADE_K(k) = kept(SoilProperty::K, end, ITEM_K);
      t.ROCK_ER(k) = kept(SoilProperty::ER, end, ITEM_ER);
    }
  }

  mark_e50_and_k();
  // Side friction and tip resistance are estimated only for the generated
  // load-settlement curves: marked when some pile group uses one.
  if (t.NUM_SOIL_LAYERS > 0 && some_group_has_generated_ls_curve()) mark_side_tip_estimates(status);
}

}  // namespace torva
