/*
 * Prepares what the generated load-settlement and torque-rotation curves are computed from: t-z
 * curves at depth points down the soil layers, the pile stiffness along its length and the q-w
 * curve of the tip. check_generated_curve_pile comes first, because the other functions index the
 * global input tables without testing set or group. place_depth_points must run before
 * build_depth_point_curves, which fills one t-z slot per point for side_friction_at to
 * interpolate. axial_tip_values settles the soil code, e50 and capacity that build_tip_curve turns
 * into a shape. Failures travel through `status`, and results go into structures the caller owns.
 */
#include "axial/pile_load_transfer.h"

#include <string>

#include "axial/unit_side_tip.h"
#include "core/pile_messages.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/soil_lookup.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "soil/soil_defaults.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// In inches and ascending. None is 0, since qw_force_at expects a movement above 0, and the order
// of the load-transfer table rests on the ascent.
constexpr float kTipMovements[GENERATED_BRANCH_POINTS] = {1.0e-4f, 0.001f, 0.005f, 0.01f, 0.05f,
                                                          0.1f,    0.5f,   1.0f,   2.0f};

// Both texts end in a blank because refuse appends the curve number directly.
const char* curve_text(GeneratedCurve kind) {
  return kind == GeneratedCurve::LOAD_SETTLEMENT ? "generated load-settlement curve "
                                                 : "generated torque-rotation curve ";
}

// The result is always false, so a check can set status and detail and leave in one return
// statement. The detail reads, for example, "generated load-settlement curve 2 (pile group 1,
// property set 3): no soil layer".
bool refuse(int& status, int code, GeneratedCurve kind, int curve, int group, int set, const std::string& why) {
  status = code;
  RUN_ERROR_DETAIL.text = curve_text(kind) + std::to_string(curve) + " (pile group " + std::to_string(group) +
                          ", property set " + std::to_string(set) + "): " + why;
  return false;
}

}  // namespace

// i counts from 1 and is not checked against the table. The caller converts the inches to its own
// units.
double assumed_tip_movement_inches(int i) { return sp(kTipMovements[i - 1]); }

// The order of the tests matters: set is verified before it indexes the property sets, and the
// section count before it indexes the sections. status is left alone when everything passes.
bool check_generated_curve_pile(GeneratedCurve kind, int set, int group, int curve, int& status) {
  const auto fail = [&](int code, const std::string& why) {
    return refuse(status, code, kind, curve, group, set, why);
  };
  if (group < 1 || group > PILE_GROUP_TABLE.NPILES) {
    return fail(STATUS_GENERATED_CURVE_PILE_DATA, "no such pile group");
  }
  // The curve number keys the curve's row of the load-transfer table.
  if (curve < 1 || curve > MAX_GENERATED_LS_CURVES) return fail(STATUS_INTERNAL_ERROR, "no such generated curve");
  if (set < 1 || set > SECTION_SET_SLOTS) return fail(STATUS_GENERATED_CURVE_PILE_DATA, "no such property set");
  const PilePropertySets& p = PILE_PROPERTY_SETS;
  const int type = p.PILE_TYPE(set);
  // Another type would select no t-z or q-w shape, and the curve slots would stay unfilled.
  if (type != 1 && type != 2) {
    return fail(STATUS_GENERATED_CURVE_PILE_DATA,
                "pile type " + std::to_string(type) + " (1 driven pile or 2 drilled shaft are known)");
  }
  const int m = p.NUM_SECTIONS(set);
  if (m < 1 || m > MAX_PROP_SECTIONS) {
    return fail(STATUS_GENERATED_CURVE_PILE_DATA,
                std::to_string(m) + " sections (1 to " + std::to_string(MAX_PROP_SECTIONS) + " are needed)");
  }
  // The increments divide the pile length and index arrays of MAX_PILE_INCREMENTS entries.
  if (p.NUM_INCREMENTS(set) < 1 || p.NUM_INCREMENTS(set) > MAX_PILE_INCREMENTS) {
    return fail(STATUS_GENERATED_CURVE_PILE_DATA, std::to_string(p.NUM_INCREMENTS(set)) + " increments");
  }
  // Written as a negated comparison so that a NaN is refused as well; the diameter and EA tests
  // below do the same.
  if (!(p.PILE_LENGTH(set) > 0.0)) return fail(STATUS_GENERATED_CURVE_PILE_DATA, "the pile length is not above 0");
  if (!(PILE_SECTION_TABLE.TOP(set, 1).DIAM > 0.0)) {
    return fail(STATUS_GENERATED_CURVE_PILE_DATA, "the diameter at the top of section 1 is not above 0");
  }
  const int layers = SOIL_LAYER_TABLE.NUM_SOIL_LAYERS;
  if (layers < 1) return fail(STATUS_GENERATED_CURVE_PILE_DATA, "no soil layer");
  // Each layer takes three slots and the ground two. With 90 slots, 29 layers need 89 and pass,
  // while 30 would need 92.
  if (3 * layers + 2 > TZ_CURVE_SLOTS) {
    return fail(STATUS_INPUT_OVER_CAPACITY, std::to_string(layers) + " soil layers, at most " +
                                                std::to_string((TZ_CURVE_SLOTS - 2) / 3) + " for a generated curve");
  }
  // Only the axial curve needs these: the top diameter of the last section scales the q-w curve of
  // a driven clay tip. EA is tested at the listed ends only, which is enough because a linear
  // interpolation between positive values stays positive.
  if (kind == GeneratedCurve::LOAD_SETTLEMENT) {
    if (!(PILE_SECTION_TABLE.TOP(set, m).DIAM > 0.0)) {
      return fail(STATUS_GENERATED_CURVE_PILE_DATA, "the diameter at the top of the last section is not above 0");
    }
    StiffnessList ea;
    build_stiffness_list(set, false, ea);
    for (int e = 1; e <= ea.count; ++e) {
      if (!(ea.value(e) > 0.0)) {
        // Odd entries are section tops and even ones bottoms: entries 5 and 6 both give section 3.
        return fail(STATUS_GENERATED_CURVE_PILE_DATA, "EA is not above 0 at the " +
                                                          std::string(e % 2 == 1 ? "top" : "bottom") +
                                                          " of section " + std::to_string((e + 1) / 2));
      }
    }
  }
  return true;
}

// The result is on the same vertical coordinate as the layer boundaries, not a depth below the
// pile head.
double ground_depth_at_pile(int group) {
  return GROUP_HEAD_COORDS.GROUP_HEAD_X(group) + PILE_GROUP_TABLE.GROUP_GROUND(group);
}

// Moves the first and last point of a layer off its boundaries, so that soil look-ups there fall
// inside the layer. Both values are a tenth of an inch.
double depth_point_offset() { return GENERAL_OPTIONS.UNITS_SYSTEM == 2 ? sp(0.00254f) : sp(0.1f); }

// The batter angle is in radians and counts only when the switch is 1; otherwise the full length
// is taken as vertical.
double vertical_pile_length(int set, int group) {
  const double length = PILE_PROPERTY_SETS.PILE_LENGTH(set);
  return GENERAL_OPTIONS.BATTER_DEPTH_SWITCH == 1 ? length * std::cos(PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(group))
                                                  : length;
}

// The comparison is strict, so a tip exactly on a boundary belongs to the layer below it: with
// bottoms at 5 and 12, a tip at 5 takes the second layer. A tip below all layers takes the last
// one, so at least one layer must exist.
int tip_soil_code(double x_tip) {
  const SoilLayerTable& s = SOIL_LAYER_TABLE;
  for (int j = 1; j <= s.NUM_SOIL_LAYERS; ++j) {
    if (s.LAYER_BOTTOM(j) > x_tip) return s.SOIL_LAYER_TYPE(j);
  }
  return s.SOIL_LAYER_TYPE(s.NUM_SOIL_LAYERS);
}

// Fills depths and soil codes only; the curves follow in build_depth_point_curves. For ground at 0
// and one layer down to 10 m, the layer's points lie at 0.00254, 5.00127 and 9.99746.
void place_depth_points(int group, bool ground_points, PileDepthCurves& c) {
  const SoilLayerTable& s = SOIL_LAYER_TABLE;
  const double x_g = ground_depth_at_pile(group);
  const double delta = depth_point_offset();
  int k = 0;
  if (ground_points) {
    // The two points share one depth, yet side_friction_at never divides by their zero distance: a
    // depth above them ends at the first point, and one below them pairs the second with the first
    // layer point.
    for (int i = 0; i < 2; ++i) {
      ++k;
      c.depth(k) = x_g;
      c.soil_type(k) = s.SOIL_LAYER_TYPE(1);
    }
  }
  for (int j = 1; j <= s.NUM_SOIL_LAYERS; ++j) {
    // The first layer starts at the ground surface of this pile, whatever its LAYER_TOP says.
    const double top = (j == 1 ? x_g : s.LAYER_TOP(j)) + delta;
    const double bottom = s.LAYER_BOTTOM(j);
    const double at[3] = {top, (top + bottom) * 0.5, bottom - delta};
    for (double x : at) {
      ++k;
      c.depth(k) = x;
      c.soil_type(k) = s.SOIL_LAYER_TYPE(j);
    }
  }
  c.count = k;
}

// Stops at the first failing look-up, leaving the slots from that point on unbuilt.
void build_depth_point_curves(int set, int group, double d, int near_ground_points, PileDepthCurves& c,
                              int& status) {
  const int pile_type = PILE_PROPERTY_SETS.PILE_TYPE(set);
  const double x_g = ground_depth_at_pile(group);
  for (int k = 1; k <= c.count; ++k) {
    const double x = c.depth(k);
    double tmax = SIDE_FRICTION_AT_DEPTH(x, status);
    if (status != 0) return;
    // A friction this small counts as not given and is estimated from the soil. At the ground
    // surface z is passed as 1.0 instead of 0, while below_ground keeps the true depth.
    if (tmax < sp(1.0e-10f)) {
      const double below_ground = x - x_g;
      const double z = below_ground < sp(1.0e-10f) ? 1.0 : below_ground;
      double driven = 0.0;
      double drilled = 0.0;
      estimate_side_friction(c.soil_type(k), x, z, below_ground, tmax, driven, drilled, status);
      if (status != 0) return;
      tmax = pile_type == 1 ? driven : drilled;
    }
    // Overrides input and estimate alike, so the friction climbs from almost nothing at the ground
    // to the value of the first layer point.
    if (k <= near_ground_points) tmax = sp(1.0e-6f);
    c.tmax(k) = tmax;
    const double phi = SOIL_PHI_AXIAL_AT_DEPTH(x, status);
    if (status != 0) return;
    c.phi_deg(k) = phi * 180.0 / sp(3.1416f);
    // tmax and phi_deg of the slot must be set by now, since the shape is chosen and scaled from
    // them. The driven sand shape may raise a vanishing c.tmax(k) and write it back.
    BUILD_TZ_SHAPE(select_tz_shape(pile_type, c.soil_type(k), c.phi_deg(k)), k, d, c.t, c.z, c.tmax, c.phi_deg);
  }
}

// Both neighbouring curves are read at the same movement, then interpolated by depth: 20 at depth
// 3 and 40 at depth 5 give 25 at 3.5. Above the first point the friction is 0; below the last
// point that point's curve holds. The depths must not descend.
double side_friction_at(const PileDepthCurves& c, double depth, double movement) {
  for (int k = 1; k <= c.count; ++k) {
    if (c.depth(k) > depth) {
      if (k == 1) return 0.0;
      const double above = tz_value_at(c.t, c.z, k - 1, movement);
      const double below = tz_value_at(c.t, c.z, k, movement);
      return above + (below - above) * (depth - c.depth(k - 1)) / (c.depth(k) - c.depth(k - 1));
    }
    if (c.depth(k) == depth || k == c.count) return tz_value_at(c.t, c.z, k, movement);
  }
  return 0.0;
}

// Each section adds a top and a bottom entry. The bottom of one section and the top of the next
// share a distance, which lets the stiffness jump there.
void build_stiffness_list(int set, bool torsional, StiffnessList& list) {
  const PileSectionTable& s = PILE_SECTION_TABLE;
  const SectionLinkTable& link = SECTION_LINK_TABLE;
  const int m = PILE_PROPERTY_SETS.NUM_SECTIONS(set);
  list.count = 0;
  for (int k = 1; k <= m && 2 * k <= STIFFNESS_LIST_SLOTS; ++k) {
    list.distance(2 * k - 1) = k == 1 ? 0.0 : s.TO(set, k - 1);
    list.distance(2 * k) = s.TO(set, k);
    if (torsional) {
      list.value(2 * k - 1) = s.TOP(set, k).GJ;
      list.value(2 * k) = s.BOTTOM(set, k).GJ;
    } else {
      list.value(2 * k - 1) = s.TOP(set, k).AREA * link.SECTION_E(set, k);
      list.value(2 * k) = s.BOTTOM(set, k).AREA * link.SECTION_E_BOTTOM(set, k);
    }
    list.count = 2 * k;
  }
}

double stiffness_at(const StiffnessList& list, double s) {
  for (int e = 2; e <= list.count; ++e) {
    // At a distance shared by two sections the earlier entry matches first, so the upper section's
    // bottom value is returned.
    if (!(list.distance(e) < s)) {
      const double span = list.distance(e) - list.distance(e - 1);
      if (!(span > 0.0)) return list.value(e);
      return list.value(e - 1) + (list.value(e) - list.value(e - 1)) * (s - list.distance(e - 1)) / span;
    }
  }
  // Beyond the bottom of the last section: its bottom value.
  return list.count >= 1 ? list.value(list.count) : 0.0;
}

// a_tip scales the capacity, so the caller decides how much tip takes part. tip.x is set before
// any look-up can fail; the other fields are filled only on success.
void axial_tip_values(int set, int group, double a_tip, bool e50_by_soil_type, AxialTip& tip, int& status) {
  constexpr double absent = sp(1.0e-10f);  // an input or estimate below this is not there
  const int units = GENERAL_OPTIONS.UNITS_SYSTEM;
  const double x_h = GROUP_HEAD_COORDS.GROUP_HEAD_X(group);
  const double l_v = vertical_pile_length(set, group);
  const double x_t = x_h + l_v;
  const double z_t = l_v - PILE_GROUP_TABLE.GROUP_GROUND(group) + x_h;
  int code = tip_soil_code(x_t);
  tip.x = x_t;

  double e50 = SOIL_E50_AT_DEPTH(x_t);
  const double c = SOIL_STRENGTH_AT_DEPTH(x_t, status);
  if (status != 0) return;
  // An e50 not above 0 counts as not given. The default by soil type sees the code of the layer,
  // before the replacement by 3 further down.
  if (e50 <= 0.0) {
    if (e50_by_soil_type) {
      DEFAULT_E50_BY_SOIL_TYPE(c, e50, code, units);
    } else {
      DEFAULT_E50_AXIAL(c, e50, units);
    }
  }
  double qmax = TIP_RESISTANCE_AT_DEPTH(x_t, status) * a_tip;
  if (status != 0) return;
  const double phi = SOIL_PHI_AT_DEPTH(x_t, status);
  if (status != 0) return;
  // Strength without friction (phi in radians) is treated as clay whatever the layer's code. Both
  // the capacity and the shape chosen later follow the new code.
  if (c > sp(0.1f) && phi < sp(1.0e-4f)) code = 3;

  if (code < 4 || code == 10 || code == 13 || code == 14) {
    // An input resistance has priority. Otherwise a strength of 50 on an area of 0.5 gives 9 * 50
    // * 0.5 = 225.
    if (qmax < absent) qmax = 9.0 * c * a_tip;
  } else if (code == 4 || code == 7 || code == 8) {
    const double nq = bearing_factor_nq(phi);
    // Read even when the capacity is given, so a failing look-up ends the work in either case.
    const double gamma = AVG_UNIT_WEIGHT_TO_DEPTH(x_t, status);
    if (status != 0) return;
    if (qmax < absent) {
      if (PILE_PROPERTY_SETS.PILE_TYPE(set) == 1) {
        qmax = nq * z_t * a_tip * gamma;
      } else {
        const int band = drilled_sand_tip_band(phi);
        double q = 0.0;
        if (band == 0) {
          // This is a force as it stands, not multiplied by the tip area.
          qmax = sp(0.1f);
        } else if (drilled_sand_tip_value(band, q)) {
          qmax = q * a_tip;
        }
      }
      // Code 7 adds the share of its strength to the friction estimate, but never to an input
      // capacity.
      if (code == 7) qmax += 9.0 * c * a_tip;
    }
  } else if (code == 5 || code == 6 || code == 9 || code == 11) {
    qmax = TIP_RESISTANCE_AT_DEPTH(x_t, status) * a_tip;
    if (status != 0) return;
    if (qmax < absent) qmax = 9.0 * c * a_tip;
  }
  // Code 12 and codes above 14 keep the input.
  tip.code = code;
  tip.e50 = e50;
  tip.qmax = qmax;
  tip.phi = phi;
}

// The shapes scale with the diameter at the top of section 1, except driven clay, which takes the
// top of the last section. Shape NONE leaves qw as the caller passed it.
void build_tip_curve(int set, int group, double a_tip, QwCurve& qw, int& status) {
  constexpr double zero = sp(1.0e-14f);  // a driven clay tip refuses an e50 or a capacity below this
  AxialTip tip;
  axial_tip_values(set, group, a_tip, true, tip, status);
  if (status != 0) return;
  const PileSectionTable& sections = PILE_SECTION_TABLE;
  const double d = sections.TOP(set, 1).DIAM;
  switch (select_qw_shape(PILE_PROPERTY_SETS.PILE_TYPE(set), tip.code)) {
    case QwShape::DRIVEN_SAND:
      QW_DRIVEN_SAND(tip.qmax, d, tip.phi * 180.0 / sp(3.1416f), qw);
      break;
    case QwShape::DRILLED_SAND:
      QW_DRILLED_SAND(tip.qmax, d, qw);
      break;
    case QwShape::DRILLED_CLAY:
      QW_DRILLED_CLAY(tip.qmax, d, qw);
      break;
    case QwShape::API:
      QW_API(tip.qmax, d, qw);
      break;
    case QwShape::DRIVEN_CLAY:
      // The curve scales with e50 and Qmax: neither may be 0.
      if (tip.e50 < zero) {
        write_tip_warning("THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
        status = STATUS_LS_CURVE_ZERO_E50;
        SOIL_STOP_WORDS.note_tip(group, tip.x);
        return;
      }
      // Where Qmax was estimated as 9 c A, a capacity of 0 means a strength of 0, hence the
      // wording of the message. With e50 missing too, only e50 is reported.
      if (tip.qmax < zero) {
        write_tip_warning("THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
        status = STATUS_LS_CURVE_ZERO_COHESION;
        SOIL_STOP_WORDS.note_tip(group, tip.x);
        return;
      }
      QW_DRIVEN_CLAY(tip.qmax, sections.TOP(set, PILE_PROPERTY_SETS.NUM_SECTIONS(set)).DIAM, tip.e50, qw);
      break;
    case QwShape::NONE:
      break;
  }
}

// Only writes the text, to both files; setting the status is left to the caller.
void write_tip_warning(const char* text) {
  for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
    PILE_MESSAGES.write(unit, "(/,29X,'**** WARNING ****',/,5X,A)", {text});
  }
}

// Does not touch any status: the curve stays in use with the last trial. A count of 0 writes
// nothing.
void write_unsettled_warning(int unsettled, int curve, const char* curve_name) {
  if (unsettled == 0) return;
  for (int unit : {RESULTS_FILE, RUNTIME_FILE}) {
    PILE_MESSAGES.write(unit,
                        "(/,29X,'**** WARNING ****',/,5X,'THE MOVEMENT AT MID-SEGMENT DID NOT SETTLE WITHIN',I4,"
                        "' TRIALS',/,5X,'IN',I6,' SEGMENTS OF ',A,I5,'; THE LAST TRIAL IS USED')",
                        {MID_SEGMENT_TRIALS, unsettled, curve_name, curve});
  }
}

}  // namespace torva
