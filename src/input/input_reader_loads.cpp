// The input data file reader, loads: the load cases with their concentrated
// loads, distributed-load items, stiffness lists and prescribed point values,
// the load combinations with their component cases, and the distributed-load
// sets (input_model_loads.h).
#include <cmath>
#include <string>
#include <vector>

#include "core/farray.h"
#include "model/input_model.h"
#include "input/input_reader_parts.h"
#include "torva/run_status.h"

namespace torva::input_reading {

namespace {

// 25 along-pile column switches into column j of a (column, j) table.
template <typename Table>
bool read_column_switches(InputReader& r, Table& table, int j) {
  std::vector<ListItem> items;
  items.reserve(RESULT_COLUMNS);
  for (int k = 1; k <= RESULT_COLUMNS; ++k) items.push_back(I(table(k, j)));
  return r.read(items);
}

bool read_envelope_switches(InputReader& r, FArray<int, RESULT_COLUMNS>& switches) {
  std::vector<ListItem> items;
  items.reserve(RESULT_COLUMNS);
  for (int k = 1; k <= RESULT_COLUMNS; ++k) items.push_back(I(switches(k)));
  return r.read(items);
}

// The truncation of a real to an integer, or `fallback` when the value is
// too large to be a freedom or a count.
long whole_part(double v, long fallback) { return std::fabs(v) < 1.0e9 ? static_cast<long>(v) : fallback; }

// A case's stiffness estimation needs a list that fits its mode: load levels
// alone (at most 10) for modes 1 to 10; for a mode above 10 at least one
// point factor followed by twelve parameters: the method 0 (one solution per
// point) or 1 (iterations towards a target deflection), and a target freedom
// that is one of the cap's (0, none, only with method 0). A target-deflection
// point needs at least two iterations: its first trial only starts the
// iteration and yields no stiffness.
bool check_stiffness_list(InputReader& r, int i, int count_line, const FArray<int, MAX_STIFFNESS_ENTRIES>& lines) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  const int mode = t.CASE_STIFFNESS_MODE(i);
  const int n = t.CASE_NUM_STIFFNESS(i);
  const std::string at = "load cases, case " + num(i) + ", record j";
  if (mode >= 1 && mode <= 10 && n > 10) {
    return r.fail(
        STATUS_INPUT_OUT_OF_RANGE, count_line, at,
        "item 1, stiffness estimation mode " + num(mode) + " takes at most 10 load levels, " + num(n) +
            " entries are given");
  }
  if (mode > 10) {
    if (n < 13) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, count_line, at,
                    "item 1, stiffness estimation mode " + num(mode) +
                        " needs the point factors and twelve parameters (at least 13 entries), " + num(n) +
                        " entries are given");
    }
    const int m = n - 12;
    const auto at_entry = [&](int entry) { return "load cases, case " + num(i) + ", stiffness entry " + num(entry); };
    const long method = whole_part(t.CASE_STIFFNESS_LIST(m + 1, i), 99);
    if (method != 0 && method != 1) {
      return r.fail(
          STATUS_INPUT_OUT_OF_RANGE, lines(m + 1), at_entry(m + 1),
          "method " + num(method) +
              " of the stiffness estimation: 0 (based on the total load) or 1 (based on a target deflection)");
    }
    const int entry = m + 2;
    const long dof = whole_part(t.CASE_STIFFNESS_LIST(entry, i), 99);
    const bool valid =
        (GENERAL_OPTIONS.ANALYSIS_TYPE == 3 ? dof <= 6 : (dof <= 3 || dof == 6)) && (method == 1 ? dof >= 1 : dof >= 0);
    if (!valid) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, lines(entry), at_entry(entry),
                    "target degree of freedom " + num(dof) + " of the stiffness estimation: the cap has " +
                        (GENERAL_OPTIONS.ANALYSIS_TYPE == 3 ? "6" : "3") + " degrees of freedom" +
                        (dof == 0 ? ", and a target deflection needs one of them" : ""));
    }
    const long iterations = whole_part(t.CASE_STIFFNESS_LIST(m + 10, i), 0);
    if (method == 1 && iterations < 2) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, lines(m + 10), at_entry(m + 10),
                    num(iterations) + " iterations towards the target deflection: at least 2 are needed");
    }
  }
  // The values of the entries: the load levels or point factors, then the
  // targets and the tolerance of an estimation by points.
  const int factors = mode > 10 ? n - 12 : n;
  for (int k = 1; k <= n; ++k) {
    const double v = t.CASE_STIFFNESS_LIST(k, i);
    const int p = k - factors;  // the parameter's place among the twelve
    Checked what = Checked::load_factor;
    const char* name = mode > 10 ? "point factor" : "load level";
    if (p >= 3 && p <= 5) {
      what = Checked::displacement;
      name = "target displacement";
    } else if (p >= 6 && p <= 8) {
      what = Checked::rotation;
      name = "target rotation";
    } else if (p == 9) {
      what = Checked::percent;
      name = "tolerance (%)";
    } else if (p > 0) {
      continue;  // the method, the freedom, the count and the flags: read by their meaning above
    }
    const std::string at = "load cases, case " + num(i) + ", stiffness entry " + num(k);
    if (!check_value(r, lines(k), at, {1, v, what, name})) return false;
  }
  return true;
}

// A cyclic load case or combination (loading type 0) needs at least one load
// cycle: the cyclic p-y curves take the logarithm of the number of cycles.
bool check_cycles(InputReader& r, int loading_type, int cycles) {
  if (loading_type != 0 || cycles >= 1) return true;
  return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                "item 5, " + num(cycles) + " load cycles: cyclic loading (item 4 = 0) needs at least 1 cycle");
}

// Record a of a load case or combination: processors, cap and pile iterations.
bool check_solution_controls(InputReader& r, int threads, int cap_iterations, int pile_iterations) {
  return check_items(r, {{3, double(threads), Checked::threads},
                         {6, double(cap_iterations), Checked::cap_iterations},
                         {7, double(pile_iterations), Checked::pile_iterations}});
}

// Record b of a load case or combination: both tolerances and both increments.
bool check_tolerances_and_increments(InputReader& r, double cap_tol, double pile_tol, double increment,
                                     double minimum) {
  if (!check_items(r, {{1, cap_tol, Checked::cap_tolerance},
                       {2, pile_tol, Checked::pile_tolerance},
                       {3, increment, Checked::load_increment},
                       {4, minimum, Checked::minimum_increment}}))
    return false;
  read_increments_with_meaning(r, increment, minimum);
  return true;
}

// Records a to k of one load case: controls, name, type, print options,
// column switches, then the counted lists (records h, i, j are always
// present) and the prescribed point values.
bool read_load_case(InputReader& r, int i) {
  LoadCaseTable& t = LOAD_CASE_TABLE;
  const std::string c = "case " + num(i) + ", ";
  int unused = 0;

  r.record(c + "record a");
  if (!r.read({I(unused), I(unused), I(t.CASE_THREADS(i)), I(t.CASE_LOADING_TYPE(i)), I(t.CASE_CYCLES(i)),
               I(t.CASE_CAP_MAX_ITER(i)), I(t.CASE_PILE_MAX_ITER(i))}))
    return false;
  if (!check_items(r, {{4, double(t.CASE_LOADING_TYPE(i)), Checked::loading_type}})) return false;
  if (!check_cycles(r, t.CASE_LOADING_TYPE(i), t.CASE_CYCLES(i))) return false;
  if (!check_solution_controls(r, t.CASE_THREADS(i), t.CASE_CAP_MAX_ITER(i), t.CASE_PILE_MAX_ITER(i))) return false;
  r.record(c + "record b");
  if (!r.read({R(t.CASE_CAP_TOL(i)), R(t.CASE_PILE_TOL(i)), R(t.CASE_LOAD_INCREMENT(i)), R(t.CASE_MIN_INCREMENT(i))}))
    return false;
  if (!check_tolerances_and_increments(r, t.CASE_CAP_TOL(i), t.CASE_PILE_TOL(i), t.CASE_LOAD_INCREMENT(i),
                                       t.CASE_MIN_INCREMENT(i)))
    return false;
  r.record(c + "record c, the name");
  if (!r.read_line(t.CASE_NAME(i))) return false;
  r.record(c + "record d");
  if (!r.read({I(t.CASE_LOAD_TYPE(i)), I(t.CASE_STIFFNESS_MODE(i)), I(t.CASE_STIFFNESS_REPORT(i)),
               I(t.CASE_STIFFNESS_ARG(i)), I(unused), I(unused), I(t.CASE_DIST_AXIAL_AT_HEAD(i)),
               I(t.POINT_CASE_FLAG(i))}))
    return false;
  r.record(c + "record e");
  if (!r.read({I(t.CASE_PRINT_OPTION(i)), I(t.CASE_PRINT_EVERY(i)), R(t.CASE_SCALE_FACTOR(i)),
               I(t.CASE_ALT_TOL_SWITCH(i)), R(t.CASE_ALT_TOL_DEFLECTION(i)), R(t.CASE_ALT_TOL_ROTATION(i)),
               I(t.CASE_AXIAL_VARIATION(i)), I(t.CASE_SKIP(i)), I(t.CASE_PREVIOUS_EI(i))}))
    return false;
  r.positions().case_record_e(i) = r.line();
  if (!check_items(r, {{3, t.CASE_SCALE_FACTOR(i), Checked::load_factor, "scale factor"}})) return false;
  if (t.CASE_ALT_TOL_SWITCH(i) == 1 &&
      !check_items(r, {{5, t.CASE_ALT_TOL_DEFLECTION(i), Checked::alternative_tolerance},
                       {6, t.CASE_ALT_TOL_ROTATION(i), Checked::rotation_tolerance}}))
    return false;
  r.record(c + "record f");
  if (!r.read({I(unused)})) return false;
  r.record(c + "record g");
  if (!read_column_switches(r, t.CASE_COLUMN_SWITCHES, i)) return false;

  r.record(c + "record h");
  if (!r.read({I(t.CASE_NUM_CONC(i))})) return false;
  r.positions().case_count_h(i) = r.line();
  if (!r.count(t.CASE_NUM_CONC(i), MAX_CONC_LOADS, "concentrated loads")) return false;
  for (int k = 1; k <= t.CASE_NUM_CONC(i); ++k) {
    r.record(c + "concentrated load " + num(k));
    std::vector<ListItem> items;
    for (int v = 1; v <= CONC_LOAD_VALUES; ++v) items.push_back(R(t.CASE_CONC_LOADS(v, k, i)));
    if (!r.read(items)) return false;
    if (k == 1) r.positions().case_loads(i) = r.line();
    const auto v = [&t, i](int value, int load) { return t.CASE_CONC_LOADS(value, load, i); };
    if (!check_items(r, {{1, v(1, k), Checked::force, "FX"},
                         {2, v(2, k), Checked::force, "FY"},
                         {3, v(3, k), Checked::moment, "MZ"},
                         {4, v(4, k), Checked::force, "FZ"},
                         {5, v(5, k), Checked::moment, "MY"},
                         {6, v(6, k), Checked::moment, "MX"},
                         {7, v(7, k), Checked::coordinate, "X"},
                         {8, v(8, k), Checked::coordinate, "Y"},
                         {9, v(9, k), Checked::coordinate, "Z"}}))
      return false;
  }

  r.record(c + "record i");
  if (!r.read({I(t.CASE_NUM_DIST(i))})) return false;
  if (!r.count(t.CASE_NUM_DIST(i), MAX_DIST_ITEMS, "distributed-load items")) return false;
  for (int k = 1; k <= t.CASE_NUM_DIST(i); ++k) {
    DistLoadItem& d = t.CASE_DIST_ITEMS(k, i);
    r.record(c + "distributed-load item " + num(k));
    if (!r.read({I(d.ITEM_NUMBER), I(d.AXIS_FLAG), I(d.INI_PILE), I(d.END_PILE), I(d.INC_PILE), I(d.SET_Y),
                 R(d.FACTOR_Y), I(d.SET_Z), R(d.FACTOR_Z)}))
      return false;
    if (!check_items(r, {{7, d.FACTOR_Y, Checked::load_factor}, {9, d.FACTOR_Z, Checked::load_factor}})) return false;
    if (d.AXIS_FLAG != 0 && d.AXIS_FLAG != 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    r.item_of(d.AXIS_FLAG) + "axis flag " + num(d.AXIS_FLAG) +
                        ": it must be 0 (pile axes) or 1 (global axes)");
    }
    // A step of 0 stands for "first and last only"; one below 0 counts the
    // groups down from the lower of first and last; none beyond the capacity
    // of the pile groups reaches a second one. A set below 1 is none.
    read_group_step_with_meaning(r, 5, d);
    read_dist_set_below_zero(r, 6, d.SET_Y, "Y");
    if (GENERAL_OPTIONS.ANALYSIS_TYPE == 3) read_dist_set_below_zero(r, 8, d.SET_Z, "Z");
    r.positions().dist_item(k, i) = r.line();
  }

  r.record(c + "record j");
  if (!r.read({I(t.CASE_NUM_STIFFNESS(i))})) return false;
  const int count_line = r.line();
  if (!r.count(t.CASE_NUM_STIFFNESS(i), MAX_STIFFNESS_ENTRIES, "stiffness entries")) return false;
  FArray<int, MAX_STIFFNESS_ENTRIES> entry_lines;
  for (int k = 1; k <= t.CASE_NUM_STIFFNESS(i); ++k) {
    r.record(c + "stiffness entry " + num(k));
    if (!r.read({R(t.CASE_STIFFNESS_LIST(k, i))})) return false;
    entry_lines(k) = r.line();
  }
  if (!check_stiffness_list(r, i, count_line, entry_lines)) return false;

  if (t.POINT_CASE_FLAG(i) == 1) {
    CasePointValues& p = t.CASE_POINT_SPEC(i);
    r.record(c + "record k, freedom flags");
    if (!r.read({I(p.DOF_FLAG(1)), I(p.DOF_FLAG(2)), I(p.DOF_FLAG(3)), I(p.DOF_FLAG(4)), I(p.DOF_FLAG(5)),
                 I(p.DOF_FLAG(6))}))
      return false;
    for (int half = 0; half < 2; ++half) {
      const int k = 3 * half;
      r.record(c + "record k, freedoms " + (half == 0 ? "1, 2, 6" : "3, 5, 4"));
      if (!r.read({R(p.DISPLACEMENT(k + 1)), R(p.LOAD(k + 1)), R(p.DISPLACEMENT(k + 2)), R(p.LOAD(k + 2)),
                   R(p.DISPLACEMENT(k + 3)), R(p.LOAD(k + 3))}))
        return false;
      if (half == 0) r.positions().case_point(i) = r.line();
      // Stored as vertical, horizontal Y, about Z, then horizontal Z, about Y, about X.
      const bool turn = half == 0;  // the third freedom of the first record turns, the last two of the second
      if (!check_items(r, {{1, p.DISPLACEMENT(k + 1), Checked::displacement},
                           {2, p.LOAD(k + 1), Checked::force, "load"},
                           {3, p.DISPLACEMENT(k + 2), turn ? Checked::displacement : Checked::rotation},
                           {4, p.LOAD(k + 2), turn ? Checked::force : Checked::moment, "load"},
                           {5, p.DISPLACEMENT(k + 3), Checked::rotation},
                           {6, p.LOAD(k + 3), Checked::moment, "load"}}))
        return false;
    }
    r.record(c + "record k, point");
    if (!r.read({R(p.COORDS(1)), R(p.COORDS(2)), R(p.COORDS(3))})) return false;
    if (!check_items(r, {{1, p.COORDS(1), Checked::coordinate, "X"},
                         {2, p.COORDS(2), Checked::coordinate, "Y"},
                         {3, p.COORDS(3), Checked::coordinate, "Z"}}))
      return false;
  }
  return true;
}

}  // namespace

bool read_load_cases(InputReader& r) {
  LoadCaseTable& t = LOAD_CASE_TABLE;
  EnvelopeControl& env = ENVELOPE_CONTROL;
  if (!r.section("load cases")) return false;
  r.record("count record");
  int unused = 0;
  if (!r.read({I(t.NUM_LOAD_CASES), I(env.CASE_ENVELOPE_SWITCH), I(env.CASE_ENVELOPE_LEVEL), I(env.CASE_ENVELOPE_STEP),
               I(unused)}))
    return false;
  if (!r.count(t.NUM_LOAD_CASES, MAX_LOAD_CASES, "load cases")) return false;
  if (env.CASE_ENVELOPE_SWITCH > 0) {
    r.record("envelope column switches");
    if (!read_envelope_switches(r, ENVELOPE_COLUMN_SWITCHES.CASES)) return false;
  }
  for (int i = 1; i <= t.NUM_LOAD_CASES; ++i)
    if (!read_load_case(r, i)) return false;
  return true;
}

// The load combinations: as a load case up to its name, then the reduction
// factors and the component cases.
bool read_load_combinations(InputReader& r) {
  LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  EnvelopeControl& env = ENVELOPE_CONTROL;
  if (!r.section("load combinations")) return false;
  r.record("count record");
  int unused = 0;
  if (!r.read({I(t.NUM_LOAD_COMBOS), I(env.COMBO_ENVELOPE_SWITCH), I(env.COMBO_ENVELOPE_LEVEL),
               I(env.COMBO_ENVELOPE_STEP), I(unused)}))
    return false;
  if (!r.count(t.NUM_LOAD_COMBOS, MAX_LOAD_COMBOS, "load combinations")) return false;
  if (env.COMBO_ENVELOPE_SWITCH > 0) {
    r.record("envelope column switches");
    if (!read_envelope_switches(r, ENVELOPE_COLUMN_SWITCHES.COMBOS)) return false;
  }
  for (int i = 1; i <= t.NUM_LOAD_COMBOS; ++i) {
    const std::string c = "combination " + num(i) + ", ";
    r.record(c + "record a");
    if (!r.read({I(unused), I(unused), I(t.COMBO_THREADS(i)), I(t.COMBO_LOADING_TYPE(i)), I(t.COMBO_CYCLES(i)),
                 I(t.COMBO_CAP_MAX_ITER(i)), I(t.COMBO_PILE_MAX_ITER(i))}))
      return false;
    if (!check_items(r, {{4, double(t.COMBO_LOADING_TYPE(i)), Checked::loading_type}})) return false;
    if (!check_cycles(r, t.COMBO_LOADING_TYPE(i), t.COMBO_CYCLES(i))) return false;
    if (!check_solution_controls(r, t.COMBO_THREADS(i), t.COMBO_CAP_MAX_ITER(i), t.COMBO_PILE_MAX_ITER(i)))
      return false;
    r.record(c + "record b");
    if (!r.read(
            {R(t.COMBO_CAP_TOL(i)), R(t.COMBO_PILE_TOL(i)), R(t.COMBO_LOAD_INCREMENT(i)), R(t.COMBO_MIN_INCREMENT(i))}))
      return false;
    if (!check_tolerances_and_increments(r, t.COMBO_CAP_TOL(i), t.COMBO_PILE_TOL(i), t.COMBO_LOAD_INCREMENT(i),
                                         t.COMBO_MIN_INCREMENT(i)))
      return false;
    r.record(c + "record c, the name");
    if (!r.read_line(t.COMBO_NAME(i))) return false;
    r.record(c + "record d");
    if (!r.read({R(t.COMBO_BENDING_RF(i)), R(t.COMBO_SHEAR_RF(i)), I(t.COMBO_NUM_CASES(i))})) return false;
    r.positions().combo_count(i) = r.line();
    if (!check_items(r, {{1, t.COMBO_BENDING_RF(i), Checked::resistance_factor, "bending resistance factor"},
                         {2, t.COMBO_SHEAR_RF(i), Checked::resistance_factor, "shear resistance factor"}}))
      return false;
    if (!r.count(t.COMBO_NUM_CASES(i), MAX_COMBO_CASES, "component load cases")) return false;
    r.record(c + "record e");
    if (!r.read({I(t.COMBO_PRINT_OPTION(i)), I(t.COMBO_PRINT_EVERY(i)), I(t.COMBO_ALT_TOL_SWITCH(i)),
                 R(t.COMBO_ALT_TOL_DEFLECTION(i)), R(t.COMBO_ALT_TOL_ROTATION(i)), I(t.COMBO_AXIAL_VARIATION(i)),
                 I(t.COMBO_SKIP(i)), I(t.COMBO_PREVIOUS_EI(i))}))
      return false;
    if (t.COMBO_ALT_TOL_SWITCH(i) == 1 &&
        !check_items(r, {{4, t.COMBO_ALT_TOL_DEFLECTION(i), Checked::alternative_tolerance},
                         {5, t.COMBO_ALT_TOL_ROTATION(i), Checked::rotation_tolerance}}))
      return false;
    r.record(c + "record f");
    if (!r.read({I(unused)})) return false;
    r.record(c + "record g");
    if (!read_column_switches(r, t.COMBO_COLUMN_SWITCHES, i)) return false;
    r.record(c + "record h");
    if (!r.read({I(unused)})) return false;
    for (int k = 1; k <= t.COMBO_NUM_CASES(i); ++k) {
      r.record(c + "component " + num(k));
      if (!r.read({I(t.COMBO_CASE(k, i)), R(t.COMBO_FACTOR(k, i))})) return false;
      if (k == 1) r.positions().combo_first(i) = r.line();
      if (!check_items(r, {{2, t.COMBO_FACTOR(k, i), Checked::load_factor}})) return false;
      const int n = t.COMBO_CASE(k, i);
      if (n < 1 || n > LOAD_CASE_TABLE.NUM_LOAD_CASES) {
        return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                      r.item_of(t.COMBO_CASE(k, i)) + "load case " + num(n) + " does not exist: " +
                          num(LOAD_CASE_TABLE.NUM_LOAD_CASES) + " load cases are given");
      }
    }
  }
  return true;
}

// The distributed-load sets.
bool read_dist_sets(InputReader& r) {
  DistLoadSets& s = DIST_LOAD_SETS;
  if (!r.section("distributed-load sets")) return false;
  r.record("count record");
  if (!r.read({I(s.DIST_SET_COUNT)})) return false;
  if (!r.count(s.DIST_SET_COUNT, MAX_DIST_SETS, "distributed-load sets")) return false;
  for (int j = 1; j <= s.DIST_SET_COUNT; ++j) {
    r.record("set " + num(j));
    if (!r.read({I(s.DIST_SET_POINTS(j))})) return false;
    if (!r.count(s.DIST_SET_POINTS(j), MAX_DIST_SET_POINTS, "points")) return false;
    for (int k = 1; k <= s.DIST_SET_POINTS(j); ++k) {
      r.record("set " + num(j) + ", point " + num(k));
      if (!r.read({R(s.DIST_SET_DEPTH(k, j)), R(s.DIST_SET_LOAD(k, j))})) return false;
      if (!check_items(r, {{1, s.DIST_SET_DEPTH(k, j), Checked::coordinate, "distance"},
                           {2, s.DIST_SET_LOAD(k, j), Checked::line_load}}))
        return false;
    }
  }
  return true;
}

}  // namespace torva::input_reading
