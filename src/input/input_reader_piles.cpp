// The input data file reader, piles: the pile arrangement in its 2-D or 3-D
// form, the pile property sets with their sections, the elastic and nonlinear
// cross sections, and the moment-curvature curves of the cross sections
// (input_model_piles.h).
#include <string>
#include <vector>

#include "model/input_model.h"
#include "input/input_reader_parts.h"
#include "torva/run_status.h"

namespace torva::input_reading {

namespace {

// The kind of value v (1 to 18) of a cross section's values at one end: the
// dimensions 1 to 8, then G, the area, Iz, Iy, a value not used, GJ, Mn, Vn,
// E and a value not used.
bool check_section_values(InputReader& r, const CrossSectionInput& x, int i, int base, int first, int last,
                          int item_of_first) {
  // Both tables are indexed by v - 1 and must stay in step with each other and with the layout of
  // XS_VALUES. Places 13 and 18 hold values not used: their null name makes the loop skip them, so
  // the kind entered there is only a filler.
  static constexpr Checked kKinds[] = {
      Checked::section_size,     Checked::section_size,      Checked::section_size,    Checked::section_size,
      Checked::section_size,     Checked::section_size,      Checked::section_size,    Checked::section_size,
      Checked::section_modulus,  Checked::section_area,      Checked::section_inertia, Checked::section_inertia,
      Checked::load_factor,      Checked::torsional_rigidity, Checked::moment_capacity, Checked::shear_capacity,
      Checked::section_modulus,  Checked::load_factor};
  static constexpr const char* kNames[] = {"diameter",          "internal diameter",    "external width",
                                           "external depth",    "internal width",       "internal depth",
                                           "flange thickness",  "web thickness",        "shear modulus G",
                                           "area",              "moment of inertia Iz", "moment of inertia Iy",
                                           nullptr,             "torsional stiffness GJ", "nominal moment capacity Mn",
                                           "nominal shear capacity Vn", "Young's modulus E", nullptr};
  for (int v = first; v <= last; ++v) {
    if (kNames[v - 1] == nullptr) continue;  // not used
    // The item number counts from the first value of the record, not from v. For a properties
    // record, first is 9 and item_of_first is 1, so Iy (v = 12) is reported as item 4.
    const int item = item_of_first + v - first;
    if (v == 15 || v == 16) {  // Mn, Vn: below 0 no ratio, as 0
      read_capacity_below_zero(r, item, x.XS_VALUES(base + v, i), kNames[v - 1], v == 15 ? "moment" : "shear");
      // A negative capacity is accepted with its warning and left in the table as read, so it must
      // not go on to the range check, which could end the reading.
      if (x.XS_VALUES(base + v, i) < 0.0) continue;
    }
    if (!check_items(r, {{item_of_first + v - first, x.XS_VALUES(base + v, i), kKinds[v - 1], kNames[v - 1]}}))
      return false;
  }
  return true;
}

// One elastic section after its first two records: the top values, the
// bottom values when it is tapered, the steel section record and its name.
bool read_elastic_section(InputReader& r, int i, const std::string& sec) {
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  // The first pass reads the top values into places 1 to XS_END_VALUES, the second the bottom
  // values into the places after them; base is the shift between the two.
  for (int end = 0; end < 2; ++end) {
    const int base = end * XS_END_VALUES;
    // XS_TAPERED is known only once the top properties record has been read, so it can be tested
    // only on the second pass. A section of constant size has no bottom records in the file: its
    // top values are copied down, and both ends are filled in either case.
    if (end == 1 && x.XS_TAPERED(i) == 0) {
      for (int v = 1; v <= XS_END_VALUES; ++v) x.XS_VALUES(v + XS_END_VALUES, i) = x.XS_VALUES(v, i);
      break;
    }
    const char* which = end == 0 ? "top" : "bottom";
    r.record(sec + ", " + which + " dimensions");
    std::vector<ListItem> items;
    for (int v = 1; v <= 8; ++v) items.push_back(R(x.XS_VALUES(base + v, i)));
    if (!r.read(items)) return false;
    // The four line slots of a section are 1 top dimensions, 2 top properties, 3 bottom dimensions
    // and 4 bottom properties. With end = 1, this gives slot 3 here and slot 4 after the
    // properties record.
    r.positions().xs_record(2 * end + 1, i) = r.line();
    if (!check_section_values(r, x, i, base, 1, 8, 1)) return false;
    r.record(sec + ", " + which + " properties");
    items.clear();
    for (int v = 9; v <= XS_END_VALUES; ++v) items.push_back(R(x.XS_VALUES(base + v, i)));
    // The taper flag stands only on the top properties record, after its last value. Asking for it
    // on the bottom record too would make the read look for one number more than that record is
    // meant to hold.
    if (end == 0) items.push_back(I(x.XS_TAPERED(i)));
    if (!r.read(items)) return false;
    r.positions().xs_record(2 * end + 2, i) = r.line();
    if (!check_section_values(r, x, i, base, 9, XS_END_VALUES, 1)) return false;
  }
  // Without a taper no bottom records were read, so slots 3 and 4 take the lines of the top
  // records. A message about a bottom value then points to the line its number was copied from.
  if (x.XS_TAPERED(i) == 0) {
    r.positions().xs_record(3, i) = r.positions().xs_record(1, i);
    r.positions().xs_record(4, i) = r.positions().xs_record(2, i);
  }
  int unused = 0;
  r.record(sec + ", steel section record");
  // The two items not kept still have to be read, because a list-directed read assigns by
  // position: without the first one, the wall thickness would no longer be item 3.
  if (!r.read({I(x.XS_STEEL_TYPE(i)), I(unused), R(x.XS_THICKNESS(i)), I(x.XS_STANDARD(i)), I(unused)})) return false;
  if (!check_items(r, {{3, x.XS_THICKNESS(i), Checked::section_size, "wall thickness"}})) return false;
  r.record(sec + ", standard section name");
  return r.read({T(x.XS_STANDARD_NAME(i))});
}

// One nonlinear section after its first two records: the eight values that
// enter the analysis, then the material groups with their bars, strands and
// list.
bool read_nonlinear_section(InputReader& r, int i, const std::string& sec) {
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  // V and N make the list item that reads straight into real value v or integer k of this section.
  // Their numbers run on across records 4 to 14 (V 1 to 35, N 1 to 32), so a place in the table
  // does not show the item number: V(11) is item 1 of record 5.
  auto V = [&x, i](int v) { return R(x.XS_NL_VALUES(v, i)); };
  auto N = [&x, i](int k) { return I(x.XS_NL_INTS(k, i)); };

  r.record(sec + ", properties");
  // The places in XS_VALUES of the eight values on this record, in file order: diameter, area, Iz,
  // Iy, GJ, Mn, Vn and E. The places left out, such as the shear modulus G, keep the 0 that
  // read_cross_sections stored before the reading.
  static constexpr int kGiven[] = {1, 10, 11, 12, 14, 15, 16, 17};
  std::vector<ListItem> items;
  for (int v : kGiven) items.push_back(R(x.XS_VALUES(v, i)));
  if (!r.read(items)) return false;
  // A nonlinear section has no taper: the bottom end gets the same eight values, and all four line
  // slots get the line of this one record.
  for (int v : kGiven) x.XS_VALUES(v + XS_END_VALUES, i) = x.XS_VALUES(v, i);
  for (int k = 1; k <= 4; ++k) r.positions().xs_record(k, i) = r.line();
  // The eight values are not consecutive in the table, so each is checked in a call of its own
  // with first equal to last, and its item number is passed directly. For k = 4 the value is 14
  // (GJ), reported as item 5.
  for (int k = 0; k < 8; ++k)
    if (!check_section_values(r, x, i, 0, kGiven[k], kGiven[k], k + 1)) return false;

  r.record(sec + ", record 4");
  if (!r.read({I(x.XS_NL_TYPE(i)), V(1), V(2), V(3), V(4), V(5), V(6), V(7), V(8), V(9), V(10)})) return false;
  // XS_NL_TYPE is item 1 of this record, so V(1) and V(2) are items 2 and 3.
  if (!check_items(r, {{2, x.XS_NL_VALUES(1, i), Checked::section_size, "width"},
                       {3, x.XS_NL_VALUES(2, i), Checked::section_size, "depth"}}))
    return false;
  r.record(sec + ", record 5");
  if (!r.read({V(11), V(12), V(13), V(14), V(15), V(16), N(1), N(2), N(3), N(4)})) return false;
  r.record(sec + ", record 6, the name");
  if (!r.read({T(x.XS_NL_NAME(i))})) return false;

  r.record(sec + ", record 7");
  if (!r.read({N(5), N(6), N(7), N(8), N(9), V(17), V(18), V(19), V(20), V(21), N(10)})) return false;
  if (!check_items(r, {{6, x.XS_NL_VALUES(17, i), Checked::section_area, "bar area"}})) return false;
  // The bar count, item 5 of record 7, sizes the loop after record 8. It is checked as soon as it
  // is read, because XS_REBAR has room for MAX_XS_BARS bars and a larger count would write past
  // them.
  if (!r.count(x.XS_NL_INTS(9, i), MAX_XS_BARS, "bars")) return false;
  r.record(sec + ", record 8");
  if (!r.read({N(11), N(12), N(13), N(14), N(15), N(16), V(22), V(23), V(24), V(25)})) return false;
  // Each bar has a record of its own with two values. With a count of 0 the loop reads nothing,
  // and the strand group follows directly.
  for (int b = 1; b <= x.XS_NL_INTS(9, i); ++b) {
    r.record(sec + ", bar " + num(b));
    if (!r.read({R(x.XS_REBAR(1, b, i)), R(x.XS_REBAR(2, b, i))})) return false;
  }

  r.record(sec + ", record 10");
  if (!r.read({N(17), N(18), N(19), N(20), N(21), V(26), V(27), V(28), V(29), V(30)})) return false;
  if (!check_items(r, {{6, x.XS_NL_VALUES(26, i), Checked::section_area, "strand area"}})) return false;
  // The same guard as for the bars: N(21) is item 5 of record 10, and the strand records that
  // follow are read by this count.
  if (!r.count(x.XS_NL_INTS(21, i), MAX_XS_STRANDS, "strands")) return false;
  for (int s = 1; s <= x.XS_NL_INTS(21, i); ++s) {
    r.record(sec + ", strand " + num(s));
    if (!r.read({R(x.XS_STRANDS(1, s, i)), R(x.XS_STRANDS(2, s, i))})) return false;
  }

  r.record(sec + ", record 12");
  if (!r.read({N(22), N(23), N(24), V(31), V(32)})) return false;
  // Here the count is the first item of its record. The list has one value per record, so a wrong
  // count would shift every later read of the section.
  if (!r.count(x.XS_NL_INTS(22, i), MAX_XS_LIST, "list entries")) return false;
  for (int e = 1; e <= x.XS_NL_INTS(22, i); ++e) {
    r.record(sec + ", list entry " + num(e));
    if (!r.read({R(x.XS_NL_LIST(e, i))})) return false;
  }

  r.record(sec + ", record 14");
  // The last record of a nonlinear section. It must be read to its end even where its values are
  // not needed, since the next read starts on the record after it.
  return r.read({N(25), N(26), N(27), N(28), N(29), N(30), N(31), N(32), V(33), V(34), V(35)});
}

// One list (bending about z or y) of one cross section's moment-curvature curves.
bool read_section_curve_list(InputReader& r, SectionCurveList& l, int i, const std::string& list) {
  int unused = 0;
  r.record(list);
  if (!r.read({I(l.TAG(i)), I(l.CURVE_COUNT(i))})) return false;
  // The curve count is checked before the loop that uses it as an index into AXIAL_LOAD,
  // FURTHER_VALUE and POINT_COUNT, and the point count is checked in the same way before MOMENT
  // and CURVATURE are filled.
  if (!r.count(l.CURVE_COUNT(i), MAX_MC_CURVES, "curves")) return false;
  for (int c = 1; c <= l.CURVE_COUNT(i); ++c) {
    const std::string curve = list + ", curve " + num(c);
    r.record(curve + ", axial load");
    if (!r.read({R(l.AXIAL_LOAD(c, i))})) return false;
    if (!check_items(r, {{1, l.AXIAL_LOAD(c, i), Checked::force, "axial load"}})) return false;
    r.record(curve + ", further value");
    if (!r.read({R(l.FURTHER_VALUE(c, i))})) return false;
    r.record(curve + ", point count");
    // The first number of this record is read only to reach the second one, the point count. It is
    // not kept or compared with anything.
    if (!r.read({I(unused), I(l.POINT_COUNT(c, i))})) return false;
    if (!r.count(l.POINT_COUNT(c, i), MAX_MC_POINTS, "points")) return false;
    // Each point is one record with the moment first and the curvature second. Values are checked
    // point by point, so a failure names the very point and line.
    for (int j = 1; j <= l.POINT_COUNT(c, i); ++j) {
      r.record(curve + ", point " + num(j));
      if (!r.read({R(l.MOMENT(j, c, i)), R(l.CURVATURE(j, c, i))})) return false;
      if (!check_items(r, {{1, l.MOMENT(j, c, i), Checked::moment}, {2, l.CURVATURE(j, c, i), Checked::curvature}}))
        return false;
    }
  }
  return true;
}

}  // namespace

// The pile rows, in the 2-D or the 3-D form.
bool read_arrangement(InputReader& r) {
  if (!r.section("pile arrangement")) return false;
  r.record("count record");
  // The analysis type selects both the record layout and the table that is filled: 2 reads the
  // rows into PILE_ARRANGEMENT_2D, any other value into PILE_ARRANGEMENT_3D. The general options
  // must therefore have been read before.
  if (GENERAL_OPTIONS.ANALYSIS_TYPE == 2) {
    PileArrangement2D& a = PILE_ARRANGEMENT_2D;
    if (!r.read({I(a.ROW_COUNT_2D)})) return false;
    if (!r.count(a.ROW_COUNT_2D, MAX_PILE_ROWS, "pile rows")) return false;
    for (int k = 1; k <= a.ROW_COUNT_2D; ++k) {
      const std::string row = "row " + num(k);
      r.record(row + ", integers");
      if (!r.read({I(a.ROW_CONNECT(k)), I(a.ROW_PILE_COUNT(k)), I(a.ROW_PROP(k)), I(a.ROW_PY_SET(k)),
                   I(a.ROW_LS_CURVE(k)), I(a.ROW_RFL_SET(k)), I(a.ROW_LS_SOURCE(k))}))
        return false;
      // The line is stored at once, because r.line() moves on with the next read. The property
      // set, p-y set and curve numbers of this record are not checked here, and the stored line
      // lets a later check name the record.
      r.positions().row(k) = r.line();
      // The code is changed in place where it is not 1, 2 or 3: a 7 is stored as 3, a head held by
      // the row's rotational spring. This and the checks below name items of the record just read,
      // so they must come before the next r.record.
      read_connection_code(r, 1, a.ROW_CONNECT(k));
      if (!check_items(r, {{2, double(a.ROW_PILE_COUNT(k)), Checked::pile_count},
                           {6, double(a.ROW_RFL_SET(k)), Checked::reduction_set}}))
        return false;
      // The set number is passed by value: one below 0 gets a warning but stays negative in the
      // table, so code using it must take any value below 0 as no set.
      read_reduction_set_below_zero(r, 6, a.ROW_RFL_SET(k));
      r.record(row + ", springs and factors");
      if (!r.read({R(a.ROW_SPRING(k)), R(a.ROW_SPACING(k)), R(a.ROW_P_MULT(k)), R(a.ROW_Y_MULT(k)),
                   R(a.ROW_AXIAL_FACTOR(k))}))
        return false;
      if (!check_items(r, {{1, a.ROW_SPRING(k), Checked::head_spring},
                           {2, a.ROW_SPACING(k), Checked::length, "pile spacing"},
                           {3, a.ROW_P_MULT(k), Checked::p_multiplier},
                           {4, a.ROW_Y_MULT(k), Checked::y_multiplier},
                           {5, a.ROW_AXIAL_FACTOR(k), Checked::axial_factor}}))
        return false;
      r.record(row + ", position");
      if (!r.read({R(a.ROW_VERT(k)), R(a.ROW_HOR(k)), R(a.ROW_SLOPE(k)), R(a.ROW_GROUND(k))})) return false;
      // The position record has its own line slot, apart from the one of the integers record, so
      // that head coordinates and selecting numbers can each be traced to their own line.
      r.positions().row_position(k) = r.line();
      if (!check_items(r, {{1, a.ROW_VERT(k), Checked::head_x},
                           {2, a.ROW_HOR(k), Checked::coordinate, "head Y"},
                           {3, a.ROW_SLOPE(k), Checked::batter_2d},
                           {4, a.ROW_GROUND(k), Checked::coordinate, "ground offset"}}))
        return false;
    }
  } else {
    PileArrangement3D& a = PILE_ARRANGEMENT_3D;
    if (!r.read({I(a.ROW_COUNT_3D)})) return false;
    if (!r.count(a.ROW_COUNT_3D, MAX_PILE_ROWS, "pile rows")) return false;
    // Takes item 8 of each row's integers record, which is not kept. It has to be read so that
    // ROW_LS_SOURCE and ROW_TR_SOURCE are filled from items 9 and 10.
    int unused = 0;
    for (int k = 1; k <= a.ROW_COUNT_3D; ++k) {
      const std::string row = "row " + num(k);
      r.record(row + ", integers");
      if (!r.read({I(a.ROW_CONNECT_Y(k)), I(a.ROW_CONNECT_Z(k)), I(a.ROW_PROP(k)), I(a.ROW_PY_SET(k)),
                   I(a.ROW_LS_CURVE(k)), I(a.ROW_TR_CURVE(k)), I(a.ROW_RFL_SET(k)), I(unused), I(a.ROW_LS_SOURCE(k)),
                   I(a.ROW_TR_SOURCE(k))}))
        return false;
      r.positions().row(k) = r.line();
      // A 3-D head has one connection code for each direction, and each is brought to 1, 2 or 3 on
      // its own: a head may be fixed in one direction and pinned in the other.
      read_connection_code(r, 1, a.ROW_CONNECT_Y(k));
      read_connection_code(r, 2, a.ROW_CONNECT_Z(k));
      if (!check_items(r, {{7, double(a.ROW_RFL_SET(k)), Checked::reduction_set}}))
        return false;
      read_reduction_set_below_zero(r, 7, a.ROW_RFL_SET(k));
      r.record(row + ", springs and factors");
      // The springs come Z first and then Y, the reverse of the connection codes on the integers
      // record. The multipliers are grouped by direction, p and y along Y before p and y along Z.
      // Changing this order would swap directions without any read failing.
      if (!r.read({R(a.ROW_SPRING_Z(k)), R(a.ROW_SPRING_Y(k)), R(a.ROW_P_MULT_Y(k)), R(a.ROW_Y_MULT_Y(k)),
                   R(a.ROW_P_MULT_Z(k)), R(a.ROW_Y_MULT_Z(k)), R(a.ROW_AXIAL_FACTOR(k))}))
        return false;
      if (!check_items(r, {{1, a.ROW_SPRING_Z(k), Checked::head_spring, "rotational head spring SPz"},
                           {2, a.ROW_SPRING_Y(k), Checked::head_spring, "rotational head spring SPy"},
                           {3, a.ROW_P_MULT_Y(k), Checked::p_multiplier, "p-multiplier along Y"},
                           {4, a.ROW_Y_MULT_Y(k), Checked::y_multiplier, "y-multiplier along Y"},
                           {5, a.ROW_P_MULT_Z(k), Checked::p_multiplier, "p-multiplier along Z"},
                           {6, a.ROW_Y_MULT_Z(k), Checked::y_multiplier, "y-multiplier along Z"},
                           {7, a.ROW_AXIAL_FACTOR(k), Checked::axial_factor}}))
        return false;
      r.record(row + ", position");
      if (!r.read({R(a.ROW_X(k)), R(a.ROW_Y(k)), R(a.ROW_Z(k)), R(a.ROW_ALPHA(k)), R(a.ROW_BETA(k)), R(a.ROW_THETA(k)),
                   R(a.ROW_GROUND(k))}))
        return false;
      r.positions().row_position(k) = r.line();
      if (!check_items(r, {{1, a.ROW_X(k), Checked::head_x},
                           {2, a.ROW_Y(k), Checked::coordinate, "head Y"},
                           {3, a.ROW_Z(k), Checked::coordinate, "head Z"},
                           {4, a.ROW_ALPHA(k), Checked::angle, "ALPHA"},
                           {5, a.ROW_BETA(k), Checked::inclination_3d},
                           {6, a.ROW_THETA(k), Checked::angle, "THETA"},
                           {7, a.ROW_GROUND(k), Checked::coordinate, "ground offset"}}))
        return false;
      // The head is compared with the plate only when a flexible cap is in use, and only after its
      // coordinates have passed their range checks.
      if (GENERAL_OPTIONS.FLEX_CAP_OPTION > 0 && !check_head_on_flexible_cap(r, k)) return false;
    }
  }
  return true;
}

// The pile property sets with their sections.
bool read_properties(InputReader& r) {
  PilePropertyInput& p = PILE_PROPERTY_INPUT;
  if (!r.section("pile properties")) return false;
  r.record("count record");
  if (!r.read({I(p.PROP_COUNT)})) return false;
  if (!r.count(p.PROP_COUNT, MAX_PROP_SETS, "property sets")) return false;
  int unused = 0;
  for (int j = 1; j <= p.PROP_COUNT; ++j) {
    const std::string set = "set " + num(j);
    r.record(set + ", sections record");
    if (!r.read({I(unused), I(p.PROP_NUM_SECTIONS(j))})) return false;
    // The capacity is checked first and the allowed range of the section count after it. Both come
    // before the section loop, which indexes the tables by this count.
    if (!r.count(p.PROP_NUM_SECTIONS(j), MAX_PROP_SECTIONS, "sections")) return false;
    if (!check_items(r, {{2, double(p.PROP_NUM_SECTIONS(j)), Checked::section_count}})) return false;
    r.record(set + ", pile record");
    if (!r.read({I(p.PROP_INCREMENTS(j)), R(p.PROP_LENGTH(j)), I(p.PROP_PILE_TYPE(j))})) return false;
    if (!r.count(p.PROP_INCREMENTS(j), MAX_PILE_INCREMENTS, "increments")) return false;
    // A count of 0 increments is within the capacity, so it needs this test of its own. item_of
    // finds the item by the address of the integer, so it must be given the table element itself
    // and not a copy; here it yields "item 1, ".
    if (p.PROP_INCREMENTS(j) < 1) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    r.item_of(p.PROP_INCREMENTS(j)) + num(p.PROP_INCREMENTS(j)) + " increments: a pile needs at least 1");
    }
    if (!check_items(r, {{2, p.PROP_LENGTH(j), Checked::pile_length},
                         {3, double(p.PROP_PILE_TYPE(j)), Checked::pile_type}}))
      return false;
    for (int s = 1; s <= p.PROP_NUM_SECTIONS(j); ++s) {
      r.record(set + ", section " + num(s));
      if (!r.read({R(p.PROP_SECTION_FROM(s, j)), R(p.PROP_SECTION_TO(s, j)), I(p.PROP_SECTION_XS(s, j))})) return false;
      if (!check_items(r, {{1, p.PROP_SECTION_FROM(s, j), Checked::coordinate, "from"},
                           {2, p.PROP_SECTION_TO(s, j), Checked::coordinate, "to"}}))
        return false;
      // Each section keeps its own line, because the cover check runs after the loop, when
      // r.line() gives only the line of the last section.
      r.positions().prop_section(s, j) = r.line();
    }
    // This needs the pile length and all sections of the set, so it stands after the loop. For a
    // pile of length 60, sections 0 to 20 and 20 to 60 pass; 0 to 20 and 25 to 60 do not, since
    // the second does not start where the first ends.
    if (!check_section_cover(r, j)) return false;
  }
  return true;
}

// Reads the count, clears the tables of that many sections, then reads each section in its elastic
// or nonlinear form. Both forms share the first two records, which is why these are read here.
bool read_cross_sections(InputReader& r) {
  CrossSectionInput& x = CROSS_SECTION_INPUT;
  if (!r.section("cross sections")) return false;
  r.record("count record");
  if (!r.read({I(x.XS_COUNT)})) return false;
  if (!r.count(x.XS_COUNT, MAX_CROSS_SECTIONS, "cross sections")) return false;
  r.positions().xs_count = r.line();
  // All sections are cleared before any is read, because neither form fills every table: an
  // elastic section sets no bars, strands or list, and a nonlinear one gives only eight of the
  // values of each end. What is not read stays 0 instead of keeping an earlier content.
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    for (int v = 1; v <= XS_VALUE_COUNT; ++v) x.XS_VALUES(v, i) = 0.0;
    for (int v = 1; v <= XS_NL_VALUE_COUNT; ++v) x.XS_NL_VALUES(v, i) = 0.0;
    for (int k = 1; k <= XS_NL_INT_COUNT; ++k) x.XS_NL_INTS(k, i) = 0;
    for (int b = 1; b <= MAX_XS_BARS; ++b) x.XS_REBAR(1, b, i) = x.XS_REBAR(2, b, i) = 0.0;
    for (int s = 1; s <= MAX_XS_STRANDS; ++s) x.XS_STRANDS(1, s, i) = x.XS_STRANDS(2, s, i) = 0.0;
    for (int e = 1; e <= MAX_XS_LIST; ++e) x.XS_NL_LIST(e, i) = 0.0;
  }
  int unused = 0;
  for (int i = 1; i <= x.XS_COUNT; ++i) {
    const std::string sec = "section " + num(i);
    r.record(sec + ", record 1");
    if (!r.read({I(unused), I(unused), I(x.XS_SHAPE_CODE(i)), I(x.XS_NONLINEAR(i))})) return false;
    r.record(sec + ", record 2, the name");
    if (!r.read({T(x.XS_NAME(i))})) return false;
    // XS_NONLINEAR, just read from record 1, decides which records follow. The two forms differ in
    // number and layout of records, so a wrong flag makes the reader take the following lines for
    // something else.
    const bool ok = x.XS_NONLINEAR(i) == 0 ? read_elastic_section(r, i, sec) : read_nonlinear_section(r, i, sec);
    if (!ok) return false;
  }
  return true;
}

// Must run after read_cross_sections, since it compares its count with XS_COUNT and looks at the
// kind and type of each section.
bool read_section_mc(InputReader& r) {
  SectionMomentCurvature& m = SECTION_MOMENT_CURVATURE;
  if (!r.section("cross-section moment-curvature curves")) return false;
  r.record("count record");
  if (!r.read({I(m.XS_MC_COUNT)})) return false;
  if (!r.count(m.XS_MC_COUNT, MAX_CROSS_SECTIONS, "cross sections")) return false;
  // List i belongs to cross section i, so more lists than cross sections would leave some without
  // an owner. Fewer are allowed, subject to the test below.
  if (m.XS_MC_COUNT > CROSS_SECTION_INPUT.XS_COUNT) {
    return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                  "curves for " + num(m.XS_MC_COUNT) + " cross sections: " + num(CROSS_SECTION_INPUT.XS_COUNT) +
                      " cross sections are given");
  }
  // Every nonlinear cross section other than type 10 is given moment-curvature
  // sets, which are filled from these lists: the count must reach the last one.
  for (int i = (m.XS_MC_COUNT > 0 ? m.XS_MC_COUNT : 0) + 1; i <= CROSS_SECTION_INPUT.XS_COUNT; ++i) {
    // Only the sections after the last one with curves are looked at. With 5 cross sections and a
    // count of 3, these are 4 and 5: if 5 is nonlinear of type 2, the reading ends here, while an
    // elastic one or one of type 10 passes. A count below 0 is taken as 0, so the search starts at
    // section 1.
    if (CROSS_SECTION_INPUT.XS_NONLINEAR(i) == 1 && CROSS_SECTION_INPUT.XS_NL_TYPE(i) != 10) {
      return r.fail(STATUS_INPUT_OUT_OF_RANGE, r.line(), r.where(),
                    "curves for " + num(m.XS_MC_COUNT) + " cross sections: cross section " + num(i) +
                        " is nonlinear (type " + num(CROSS_SECTION_INPUT.XS_NL_TYPE(i)) +
                        ") and needs its moment-curvature curves");
    }
  }
  // Lists are matched to cross sections by their order in the file, and the tag read with each is
  // only stored. An elastic section that comes before the last one with curves therefore still
  // needs its list in the file, which may have 0 curves.
  for (int i = 1; i <= m.XS_MC_COUNT; ++i) {
    const std::string sec = "section " + num(i);
    if (!read_section_curve_list(r, m.XS_MC_Z, i, sec + ", z list")) return false;
    if (GENERAL_OPTIONS.ANALYSIS_TYPE == 3) {
      if (!read_section_curve_list(r, m.XS_MC_Y, i, sec + ", y list")) return false;
    } else {
      // Outside a 3-D analysis the file has no y list. Setting the curve count to 0 marks it as
      // empty, so that code going through the y curves finds none.
      m.XS_MC_Y.TAG(i) = 0;
      m.XS_MC_Y.CURVE_COUNT(i) = 0;
    }
  }
  return true;
}

}  // namespace torva::input_reading
