// The input data file reader, soil and curves: the soil layers, the requested
// p-y curves, the user p-y curves, the lists of generated load-settlement and
// torque-rotation curves, the user load-settlement and torque-rotation curves,
// the user moment-curvature sets, the reduction factors along depth and the
// soil movement (input_model_soil.h).
#include <cstdio>
#include <string>
#include <vector>

#include "core/farray.h"
#include "model/input_model.h"
#include "input/input_reader_parts.h"
#include "torva/run_status.h"

namespace torva::input_reading {

namespace {

// A pile group number just read against the rows of the arrangement.
bool check_group(InputReader& r, const int& group, const char* what) {
  if (group >= 1 && group <= pile_rows()) return true;
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                r.item_of(group) + std::string(what) + " " + num(group) + " does not exist: " + num(pile_rows()) +
                    " pile groups are given");
}

// Soil types whose p-y curve is built on the undrained shear strength (item 3):
// the soft clays (1, 13, 14) and the stiff clays (2, 3, 10).
bool clay_type(int type) { return type == 1 || type == 2 || type == 3 || type == 10 || type == 13 || type == 14; }

// A clay layer (or a code taken as soft clay) whose undrained strength is not
// above 0 at its top or bottom: its p-y curve has no cohesive resistance there.
// The run goes on with the values as given. `lines` are the lines of the top
// and bottom value records (0: the record was not given, the value is 0).
void warn_clay_strength(InputReader& r, int layer, int type, const int (&lines)[2]) {
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  const double top = s.LAYER_VALUES(layer, 1, 3);
  const double bottom = s.LAYER_VALUES(layer, 2, 3);
  if (top > 0.0 && bottom > 0.0) return;
  std::string where;
  if (top <= 0.0) where = value_text(top) + " AT THE TOP";
  if (bottom <= 0.0) where += (where.empty() ? "" : " AND ") + value_text(bottom) + " AT THE BOTTOM";
  const bool taken = type >= 1 && type <= 14;
  std::string first = "SOIL LAYER " + num(layer) + ", SOIL TYPE " + num(type) + (taken ? "" : " (TAKEN AS SOFT CLAY)") +
                      ": THE UNDRAINED SHEAR STRENGTH (ITEM 3) IS " + where;
  std::string records;
  const char* ends[2] = {"top values", "bottom values"};
  for (int end = 0; end < 2; ++end) {
    const double value = end == 0 ? top : bottom;
    if (value > 0.0) continue;
    if (!records.empty()) records += "; ";
    records += lines[end] > 0 ? r.place(lines[end], "soil layers, layer " + num(layer) + ", " + ends[end])
                              : std::string("item 3 of the ") + ends[end] + " of layer " + num(layer) + " is not given";
  }
  r.warn({first, "THE CLAY P-Y CURVE NEEDS A STRENGTH ABOVE 0: THE RUN GOES ON WITH THE VALUE GIVEN", records});
}

}  // namespace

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
    r.positions().layer_type(L) = r.line();
    const int type = s.LAYER_SOIL_TYPE(L);
    // The p-y response takes any other code as soft clay (type 1).
    if (type < 1 || type > 14) {
      r.warn({"SOIL LAYER " + num(L) + ": SOIL TYPE " + num(type) + " IS NOT A CODE OF 1 TO 14",
              "THE LAYER IS TAKEN AS A SOFT CLAY (SOIL TYPE 1)", r.place(r.line(), r.where())});
    }
    // A layer of user p-y curves reads the curve sets of the input.
    if (s.LAYER_SOIL_TYPE(L) == 5 && GENERAL_OPTIONS.USER_PY_SWITCH != 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "soil type 5 (user p-y curves) needs the user p-y curves section (general option 5 = 1)");
    }
    r.record(layer + ", depths");
    if (!r.read({R(s.LAYER_VALUES(L, 1, 1)), R(s.LAYER_VALUES(L, 2, 1))})) return false;
    r.positions().layer_depths(L) = r.line();
    if (!check_items(r, {{1, s.LAYER_VALUES(L, 1, 1), Checked::coordinate, "top X"},
                         {2, s.LAYER_VALUES(L, 2, 1), Checked::coordinate, "bottom X"}}))
      return false;
    // A layer of no thickness gives two curve points at one depth with
    // nothing between them to interpolate: the soil look-ups would divide by 0.
    // Layers out of order or overlapping make the profile curves run backwards,
    // which the look-ups would read silently as some other soil.
    const double top = s.LAYER_VALUES(L, 1, 1);
    const double bottom = s.LAYER_VALUES(L, 2, 1);
    if (top == bottom) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "items 1 and 2: the top and the bottom of the layer are both at " + value_text(top) +
                        ": a soil layer needs a thickness");
    }
    if (bottom < top) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "items 1 and 2: the bottom " + value_text(bottom) + " lies above the top " + value_text(top) +
                        ": depths grow downwards");
    }
    if (L > 1 && top < s.LAYER_VALUES(L - 1, 2, 1)) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "item 1: the top " + value_text(top) + " lies above the bottom " +
                        value_text(s.LAYER_VALUES(L - 1, 2, 1)) + " of layer " + num(L - 1) +
                        ": layers are given from the top down and do not overlap");
    }
    r.record(layer + ", reading control");
    if (!r.read({I(s.LAYER_VALUE_RECORDS(L)), I(s.LAYER_VALUES_PER_RECORD(L))})) return false;
    if (!r.count(s.LAYER_VALUE_RECORDS(L), MAX_LAYER_VALUE_RECORDS, "value records")) return false;
    if (!r.count(s.LAYER_VALUES_PER_RECORD(L), MAX_LAYER_VALUES_PER_RECORD, "values per record")) return false;
    int value_lines[2] = {0, 0};
    for (int end = 1; end <= s.LAYER_VALUE_RECORDS(L); ++end) {
      r.record(layer + (end == 1 ? ", top values" : ", bottom values"));
      r.number_items_from(2);  // the record holds soil items 2 to 10 (or 11)
      std::vector<ListItem> items;
      for (int k = 1; k <= s.LAYER_VALUES_PER_RECORD(L); ++k) items.push_back(R(s.LAYER_VALUES(L, end, k + 1)));
      if (!r.read(items)) return false;
      r.positions().layer_values(end, L) = r.line();
      if (!check_soil_values(r, L, type, end, s.LAYER_VALUES_PER_RECORD(L))) return false;
      warn_implausible_soil_value(r, 2, s.LAYER_VALUES(L, end, 2));
      // The strength is item 3, the second value of the record.
      if (s.LAYER_VALUES_PER_RECORD(L) >= 2) value_lines[end - 1] = r.line();
    }
    if (clay_type(type) || type < 1 || type > 14) warn_clay_strength(r, L, type, value_lines);
    warn_soil_layer_sizes(r, L, value_lines);
  }
  return true;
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
    if (!check_items(r, {{2, q.REQUEST_DEPTH(k), Checked::coordinate, "depth"}})) return false;
    if (!check_group(r, q.REQUEST_GROUP(k), "pile group")) return false;
    r.record(req + ", point count");
    if (!r.read({I(q.REQUEST_POINT_COUNT(k))})) return false;
    read_count_below_zero(r, 1, q.REQUEST_POINT_COUNT(k), "deflection count",
                          "0 or below: no deflections follow, the curve takes the p-y model's own points");
    if (!r.count(q.REQUEST_POINT_COUNT(k), MAX_REQUEST_POINTS, "deflections")) return false;
    if (q.REQUEST_POINT_COUNT(k) > 0) {
      r.record(req + ", deflections");
      std::vector<ListItem> items;
      for (int j = 1; j <= q.REQUEST_POINT_COUNT(k); ++j) items.push_back(R(q.REQUEST_DEFLECTIONS(j, k)));
      if (!r.read(items)) return false;
      for (int j = 1; j <= q.REQUEST_POINT_COUNT(k); ++j)
        if (!check_items(r, {{j, q.REQUEST_DEFLECTIONS(j, k), Checked::displacement, "deflection"}})) return false;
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
      if (!check_items(r, {{1, u.PY_INPUT_DEPTH(c, s), Checked::coordinate, "depth"}})) return false;
      r.record(curve + ", point count");
      if (!r.read({I(u.PY_INPUT_POINTS(c, s))})) return false;
      if (!r.count(u.PY_INPUT_POINTS(c, s), MAX_USER_PY_POINTS, "points")) return false;
      for (int j = 1; j <= u.PY_INPUT_POINTS(c, s); ++j) {
        r.record(curve + ", point " + num(j));
        if (!r.read({R(u.PY_INPUT_P(j, c, s)), R(u.PY_INPUT_Y(j, c, s))})) return false;
        if (!check_items(r, {{1, u.PY_INPUT_P(j, c, s), Checked::line_load, "p"},
                             {2, u.PY_INPUT_Y(j, c, s), Checked::displacement, "y"}}))
          return false;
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
                      FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES>& second, bool torsion) {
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
      if (!check_items(r, {{1, first(j, c), torsion ? Checked::moment : Checked::force, torsion ? "torque" : "load"},
                           {2, second(j, c), torsion ? Checked::rotation : Checked::displacement}}))
        return false;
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
      if (!check_items(r, {{1, m.MC_INPUT_AXIAL_LOAD(c, s), Checked::force, "axial load"}})) return false;
      r.record(curve + ", point count");
      if (!r.read({I(unused), I(m.MC_INPUT_POINTS(c, s))})) return false;
      if (!r.count(m.MC_INPUT_POINTS(c, s), MAX_MC_POINTS, "points")) return false;
      for (int j = 1; j <= m.MC_INPUT_POINTS(c, s); ++j) {
        r.record(curve + ", point " + num(j));
        if (!r.read({R(m.MC_INPUT_MOMENT(j, c, s)), R(m.MC_INPUT_CURVATURE(j, c, s))})) return false;
        if (!check_items(r, {{1, m.MC_INPUT_MOMENT(j, c, s), Checked::moment},
                             {2, m.MC_INPUT_CURVATURE(j, c, s), Checked::curvature}}))
          return false;
      }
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
      if (!check_items(r, {{1, f.RFL_DEPTH(s, k), Checked::coordinate, "depth"},
                           {2, f.RFL_P_FACTOR(s, k), Checked::p_multiplier, "p-factor"},
                           {3, f.RFL_Y_FACTOR(s, k), Checked::y_multiplier, "y-factor"}}))
        return false;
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
    if (!check_items(r, {{1, m.MOVE_DEPTH(k), Checked::coordinate, "depth"},
                         {2, m.MOVE_Y(k), Checked::displacement, "movement Y"},
                         {3, m.MOVE_Z(k), Checked::displacement, "movement Z"}}))
      return false;
  }
  for (int k = 1; k <= m.SOIL_MOVE_POINT_COUNT; ++k) {
    m.MOVE_Y_INPUT(k) = m.MOVE_Y(k);
    m.MOVE_Z_INPUT(k) = m.MOVE_Z(k);
  }
  return true;
}

}  // namespace torva::input_reading
