// Input that reads and runs to its end but is most probably not what was
// meant: a load case or combination whose every load is zero, two piles that
// stand in the same ground, a ground line of a pile row away from the top of
// the soil layers, a 3-D pile flatter than 1H:1V, a flexible cap thicker than
// it is wide, and a clay strength or a friction angle whose size belongs to
// another unit. Each gets a warning block on the run-time log and the
// results file (InputReader::warn), which the command-line host shows with
// the others, and the run goes on as the file says. The thresholds are wide:
// no real soil, pile group or load warns.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "input/input_reader_parts.h"
#include "model/input_model.h"

namespace torva::input_reading {

namespace {

// The length unit of the file, as messages write it after a value.
std::string length_unit() {
  switch (GENERAL_OPTIONS.UNITS_SYSTEM) {
    case 1: return " ft";
    case 2: return " m";
    default: return "";
  }
}

bool three_d() { return GENERAL_OPTIONS.ANALYSIS_TYPE == 3; }

// The warning blocks of one kind named one by one; those beyond are counted
// in one block at the end.
constexpr int kNamedAtMost = 10;

// ---------------------------------------------------------------------------
// Loads that are all zero.

// Whether distributed-load set `set` holds a load other than 0 that the set
// interpolation can give (a set below 1, or of fewer than two points, gives
// 0 everywhere).
bool set_loads(int set) {
  const DistLoadSets& s = DIST_LOAD_SETS;
  if (set < 1 || set > s.DIST_SET_COUNT || set > MAX_DIST_SETS) return false;
  const int points = std::min(s.DIST_SET_POINTS(set), MAX_DIST_SET_POINTS);
  if (points < 2) return false;
  for (int k = 1; k <= points; ++k)
    if (s.DIST_SET_LOAD(k, set) != 0.0) return true;
  return false;
}

// Whether a distributed-load item of case c loads a pile: a set with a load
// and a factor other than 0 along Y, or along Z in 3-D.
bool distributed_loads(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  for (int k = 1; k <= t.CASE_NUM_DIST(c); ++k) {
    const DistLoadItem& d = t.CASE_DIST_ITEMS(k, c);
    if (d.FACTOR_Y != 0.0 && set_loads(d.SET_Y)) return true;
    if (three_d() && d.FACTOR_Z != 0.0 && set_loads(d.SET_Z)) return true;
  }
  return false;
}

// The components of a concentrated load that act: vertical force, horizontal
// force and moment in 2-D; the three forces and three moments in 3-D. Its
// coordinates move it to the cap origin and load nothing by themselves.
int load_components() { return three_d() ? 6 : 3; }

bool concentrated_loads(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  for (int j = 1; j <= t.CASE_NUM_CONC(c); ++j)
    for (int v = 1; v <= load_components(); ++v)
      if (t.CASE_CONC_LOADS(v, j, c) != 0.0) return true;
  return false;
}

// Whether the point values of a case defined at a point prescribe anything
// other than 0 on a freedom of the cap: the displacement of a freedom whose
// flag is 0, the load of one whose flag is 1, both for any other flag.
bool point_values(int c) {
  const CasePointValues& p = LOAD_CASE_TABLE.CASE_POINT_SPEC(c);
  for (int k = 1; k <= load_components(); ++k) {
    const int flag = p.DOF_FLAG(k);
    if (flag != 1 && p.DISPLACEMENT(k) != 0.0) return true;
    if (flag != 0 && p.LOAD(k) != 0.0) return true;
  }
  return false;
}

// A soil movement loads every case and combination through the soil.
bool soil_moves() {
  if (GENERAL_OPTIONS.SOIL_MOVEMENT_SWITCH != 1) return false;
  const SoilMovement& m = SOIL_MOVEMENT;
  for (int k = 1; k <= std::min(m.SOIL_MOVE_POINT_COUNT, MAX_SOIL_MOVE_POINTS); ++k)
    if (m.MOVE_Y_INPUT(k) != 0.0 || (three_d() && m.MOVE_Z_INPUT(k) != 0.0)) return true;
  return false;
}

// Whether load case c, alone, loads the foundation: at the cap (its
// concentrated loads, or its point values when it is defined at a point) or
// along the piles, times its scale factor.
bool case_loads(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  if (t.CASE_SCALE_FACTOR(c) == 0.0) return false;
  const bool at_cap = t.POINT_CASE_FLAG(c) == 1 ? point_values(c) : concentrated_loads(c);
  return at_cap || distributed_loads(c);
}

// What a combination takes of case c: its concentrated loads (not the point
// values of a case defined at a point) and its distributed loads, times its
// scale factor.
bool case_loads_in_combination(int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  if (t.CASE_SCALE_FACTOR(c) == 0.0) return false;
  return (t.POINT_CASE_FLAG(c) != 1 && concentrated_loads(c)) || distributed_loads(c);
}

const char* kWithoutLoad =
    "IT IS ANALYSED WITHOUT LOAD: ITS RESULTS ARE THOSE OF THE UNLOADED FOUNDATION. THE RUN GOES ON";

// The place and the words that say why case c has no load.
std::string why_case_has_no_load(InputReader& r, int c) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  const InputPositions& at = r.positions();
  const std::string cs = "load cases, case " + num(c);
  const int items = t.CASE_NUM_DIST(c);
  const std::string distributed =
      items == 0
          ? "no distributed load"
          : num(items) + (items == 1 ? " distributed-load item that loads" : " distributed-load items that load") +
                " nothing (a set below 1 or of zero loads, or a factor of 0)";
  if (t.CASE_SCALE_FACTOR(c) == 0.0) {
    return r.place(at.case_record_e(c), cs + ", record e") +
           ": item 3, scale factor 0, multiplies every load of the case";
  }
  if (t.POINT_CASE_FLAG(c) == 1) {
    return r.place(at.case_point(c), cs + ", record k, freedoms 1, 2, 6") +
           ": the displacements and loads prescribed at the point are 0, and it has " + distributed;
  }
  const int n = t.CASE_NUM_CONC(c);
  if (n == 0)
    return r.place(at.case_count_h(c), cs + ", record h") + ": it has no concentrated load and " + distributed;
  return r.place(at.case_loads(c), cs + ", concentrated loads") + ": the forces and moments (items 1 to " +
         num(load_components()) + ") of its " + num(n) +
         (n == 1 ? " concentrated load are" : " concentrated loads are") + " 0, and it has " + distributed;
}

void warn_zero_loads(InputReader& r) {
  if (soil_moves()) return;
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  for (int c = 1; c <= t.NUM_LOAD_CASES; ++c) {
    if (t.CASE_SKIP(c) == 1 || case_loads(c)) continue;
    r.warn({"LOAD CASE " + num(c) + ": EVERY LOAD IS ZERO", kWithoutLoad, why_case_has_no_load(r, c)});
  }
  const LoadCombinationTable& k = LOAD_COMBINATION_TABLE;
  for (int i = 1; i <= k.NUM_LOAD_COMBOS; ++i) {
    if (k.COMBO_SKIP(i) == 1) continue;
    const int n = k.COMBO_NUM_CASES(i);
    const std::string at = "load combinations, combination " + num(i);
    std::string why;
    if (n <= 0) {
      why = r.place(r.positions().combo_count(i), at + ", record d") + ": item 3, it has no component load case";
    } else {
      bool loaded = false;
      std::string parts;
      for (int j = 1; j <= n && !loaded; ++j) {
        const int c = k.COMBO_CASE(j, i);
        const double factor = k.COMBO_FACTOR(j, i);
        loaded = factor != 0.0 && case_loads_in_combination(c);
        if (j > 5) continue;
        parts += (j == 1 ? "" : "; ") + std::string("case ") + num(c);
        if (factor == 0.0)
          parts += " with factor 0";
        else if (t.POINT_CASE_FLAG(c) == 1 && case_loads(c))
          parts += ", defined at a point, whose point values a combination does not take";
        else
          parts += ", which has no load";
      }
      if (loaded) continue;
      if (n > 5) parts += "; and " + num(n - 5) + " more";
      why = r.place(r.positions().combo_first(i), at + ", component 1") + ": its components load nothing: " + parts;
    }
    r.warn({"LOAD COMBINATION " + num(i) + ": EVERY LOAD IS ZERO", kWithoutLoad, why});
  }
}

// ---------------------------------------------------------------------------
// Piles in the same ground.

struct Head {
  double x, y, z;         // head coordinates, file units
  double ax, ay, az;      // unit vector of the pile axis
  double angle1, angle2;  // ALPHA, BETA in 3-D; the batter in 2-D
};

Head head_of(int k) {
  constexpr double kDegree = 3.141592653589793 / 180.0;
  if (three_d()) {
    const PileArrangement3D& a = PILE_ARRANGEMENT_3D;
    const double alpha = a.ROW_ALPHA(k) * kDegree, beta = a.ROW_BETA(k) * kDegree;
    return {a.ROW_X(k),
            a.ROW_Y(k),
            a.ROW_Z(k),
            std::sin(beta),
            std::cos(beta) * std::cos(alpha),
            std::cos(beta) * std::sin(alpha),
            a.ROW_ALPHA(k),
            a.ROW_BETA(k)};
  }
  const PileArrangement2D& a = PILE_ARRANGEMENT_2D;
  const double slope = a.ROW_SLOPE(k) * kDegree;
  return {a.ROW_VERT(k), a.ROW_HOR(k), 0.0, std::cos(slope), std::sin(slope), 0.0, a.ROW_SLOPE(k), 0.0};
}

// Heads closer than this (1/8 in, 3 mm) stand at one place; axes closer
// than 1/1000 (0.06 degrees) point one way.
double same_place() { return GENERAL_OPTIONS.UNITS_SYSTEM == 2 ? 0.003 : 0.01; }
constexpr double kSameDirection = 1.0e-3;

bool same_ground(const Head& a, const Head& b) {
  const double d = same_place();
  return std::fabs(a.x - b.x) <= d && std::fabs(a.y - b.y) <= d && std::fabs(a.z - b.z) <= d &&
         std::fabs(a.ax - b.ax) <= kSameDirection && std::fabs(a.ay - b.ay) <= kSameDirection &&
         std::fabs(a.az - b.az) <= kSameDirection;
}

void warn_coincident_piles(InputReader& r) {
  const int rows = pile_rows();
  std::vector<Head> heads;
  heads.reserve(rows > 0 ? rows : 0);
  for (int k = 1; k <= rows; ++k) heads.push_back(head_of(k));
  int pairs = 0;
  for (int k = 2; k <= rows; ++k) {
    const Head& h = heads[k - 1];
    int j = 1;
    while (j < k && !same_ground(heads[j - 1], h)) ++j;
    if (j == k) continue;
    if (++pairs > kNamedAtMost) continue;
    const std::string unit = length_unit();
    const std::string where = three_d() ? "X, Y, Z = " + value_text(h.x) + ", " + value_text(h.y) + ", " +
                                              value_text(h.z) + unit + ", ALPHA " + value_text(h.angle1) + ", BETA " +
                                              value_text(h.angle2) + " degrees"
                                        : "VERT, HOR = " + value_text(h.x) + ", " + value_text(h.y) + unit +
                                              ", batter " + value_text(h.angle1) + " degrees";
    std::string text = r.place(r.positions().row_position(k), "pile arrangement, row " + num(k) + ", position") + ": " +
                       where + ", as row " + num(j) + " (line " + num(r.positions().row_position(j)) + ")";
    if (!three_d()) text += "; piles side by side out of the plane are one row with their number of piles";
    r.warn(
        {"PILE GROUPS " + num(j) + " AND " + num(k) + " STAND AT THE SAME HEAD POSITION WITH THE SAME " +
             (three_d() ? "DIRECTION" : "BATTER"),
         "TWO PILES CANNOT STAND IN THE SAME GROUND: EACH IS ANALYSED WITH THE WHOLE SOIL AROUND IT. THE RUN GOES ON",
         text});
  }
  if (pairs > kNamedAtMost) {
    r.warn({"PILE ARRANGEMENT: " + num(pairs - kNamedAtMost) +
                " MORE PILE GROUPS STAND AT THE HEAD POSITION OF AN EARLIER ONE WITH THE SAME DIRECTION",
            "THE FIRST " + num(kNamedAtMost) + " ARE NAMED ABOVE"});
  }
}

// ---------------------------------------------------------------------------
// Ground lines away from the top of the soil.

// A ground line within this (0.1 ft, 0.03 m) of the top of the soil agrees
// with it: the input format suggests a ground line 0.01 ft above a head at
// the ground.
double ground_tolerance() { return GENERAL_OPTIONS.UNITS_SYSTEM == 2 ? 0.03 : 0.1; }

// The ground line of a row, its head X plus its ground offset, is where its
// soil begins: no node above it has a p-y spring, and the p-y curves and the
// side friction count depth from it. It should be the top of soil layer 1.
// A ground line above the top of the soil makes the soil deeper, so stiffer,
// than the layers give; one below it, beside a head that stands above the
// soil, leaves the pile without the soil between them. A head at or below
// the top of the soil (a cap at or in the ground) may have its ground line
// at or below the head on purpose, to leave out the soil above the head:
// that is not warned of.
void warn_ground_lines(InputReader& r) {
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  if (s.LAYER_COUNT < 1) return;
  const double soil_top = s.LAYER_VALUES(1, 1, 1);
  const double tol = ground_tolerance();
  const std::string unit = length_unit();
  const int rows = pile_rows();
  int off = 0;
  for (int k = 1; k <= rows; ++k) {
    const double head = three_d() ? PILE_ARRANGEMENT_3D.ROW_X(k) : PILE_ARRANGEMENT_2D.ROW_VERT(k);
    const double ground = three_d() ? PILE_ARRANGEMENT_3D.ROW_GROUND(k) : PILE_ARRANGEMENT_2D.ROW_GROUND(k);
    const double line = head + ground;
    const bool above = line < soil_top - tol;
    const bool below = line > soil_top + tol && head < soil_top - tol;
    if (!above && !below) continue;
    if (++off > kNamedAtMost) continue;
    r.warn({"PILE GROUP " + num(k) + ": ITS GROUND LINE, AT X = " + value_text(line) + unit +
                ", IS NOT THE TOP OF THE SOIL LAYERS, AT X = " + value_text(soil_top) + unit,
            above ? "THE SOIL COUNTS ITS DEPTH FROM THE GROUND LINE (HEAD X + GROUND), ABOVE THE SOIL: IT IS TAKEN AS "
                    "DEEPER, AND STIFFER, THAN THE LAYERS GIVE. THE RUN GOES ON"
                  : "THE PILE GETS NO SOIL ABOVE ITS GROUND LINE (HEAD X + GROUND): IT STANDS FREE IN THE TOP OF THE "
                    "SOIL LAYERS. THE RUN GOES ON",
            r.place(r.positions().row_position(k), "pile arrangement, row " + num(k) + ", position") + ": item " +
                (three_d() ? "7" : "4") + ", ground " + value_text(ground) + unit + " below the head at X = " +
                value_text(head) + unit + "; the first soil layer starts at X = " + value_text(soil_top) + unit +
                " (line " + num(r.positions().layer_depths(1)) + ")"});
  }
  if (off > kNamedAtMost) {
    r.warn({"PILE ARRANGEMENT: THE GROUND LINE OF " + num(off - kNamedAtMost) +
                " MORE PILE GROUPS IS NOT THE TOP OF THE SOIL LAYERS",
            "THE FIRST " + num(kNamedAtMost) + " ARE NAMED ABOVE"});
  }
}

// ---------------------------------------------------------------------------
// A 3-D pile flatter than 1H:1V.

// BETA is measured from the horizontal (90: a vertical pile). A BETA below 45
// or above 135 degrees lays a pile flatter than 1H:1V, which no foundation
// pile stands at: most probably a batter typed from the vertical, as the 2-D
// batter is (7.125 for a pile of 1H:8V, whose BETA is 82.875).
constexpr double kSteepestFlatBeta = 45.0;

void warn_flat_piles(InputReader& r) {
  if (!three_d()) return;
  const PileArrangement3D& a = PILE_ARRANGEMENT_3D;
  int flat = 0;
  for (int k = 1; k <= pile_rows(); ++k) {
    const double beta = a.ROW_BETA(k);
    if (beta >= kSteepestFlatBeta && beta <= 180.0 - kSteepestFlatBeta) continue;
    if (++flat > kNamedAtMost) continue;
    const double from_vertical = std::fabs(90.0 - beta);
    r.warn({"PILE GROUP " + num(k) + ": BETA " + value_text(beta) + " DEGREES LAYS THE PILE FLATTER THAN 1H:1V, " +
                value_text(from_vertical) + " DEGREES FROM THE VERTICAL",
            "THE PILE IS ANALYSED AS GIVEN. THE RUN GOES ON",
            r.place(r.positions().row_position(k), "pile arrangement, row " + num(k) + ", position") +
                ": item 5, BETA " + value_text(beta) +
                " degrees: BETA is measured from the horizontal (90: a vertical pile); a batter of b "
                "degrees from the vertical is a BETA of 90 - b"});
  }
  if (flat > kNamedAtMost) {
    r.warn({"PILE ARRANGEMENT: " + num(flat - kNamedAtMost) + " MORE PILE GROUPS LIE FLATTER THAN 1H:1V",
            "THE FIRST " + num(kNamedAtMost) + " ARE NAMED ABOVE"});
  }
}

// ---------------------------------------------------------------------------
// A flexible cap thicker than it is wide.

// The plate of a flexible cap (3-D) bends with the cube of its thickness: a
// plate thicker than its smaller plan side is a block that acts rigid. A
// thickness typed in mm in an SI file (in inches in an English one) is such a
// block.
void warn_thick_flexible_cap(InputReader& r) {
  if (!three_d() || GENERAL_OPTIONS.FLEX_CAP_OPTION <= 0) return;
  const PileCapData& c = PILE_CAP_DATA;
  const bool width_smaller = c.CAP_WIDTH < c.CAP_LENGTH;
  const double side = width_smaller ? c.CAP_WIDTH : c.CAP_LENGTH;
  if (!(c.CAP_THICKNESS > side)) return;
  const std::string unit = length_unit();
  const char* typed = GENERAL_OPTIONS.UNITS_SYSTEM == 2   ? "; a thickness typed in mm is 1000 times the one meant"
                      : GENERAL_OPTIONS.UNITS_SYSTEM == 1 ? "; a thickness typed in inches is 12 times the one meant"
                                                          : "";
  r.warn({"INPUT DATA FILE: A FLEXIBLE CAP IS THICKER THAN ITS SMALLER PLAN SIDE",
          "THE PLATE OF THE CAP IS ANALYSED AS GIVEN AND ACTS NEARLY RIGID. THE RUN GOES ON",
          r.place(r.positions().cap, "pile cap, cap record") + ": item 3, cap thickness " +
              value_text(c.CAP_THICKNESS) + unit + ", above the " +
              (width_smaller ? "width (item 2), " : "length (item 1), ") + value_text(side) + unit + typed});
}

// Soil types whose p-y curve is built on the undrained shear strength (item
// 3): the soft clays (1, 13, 14) and the stiff clays (2, 3, 10); a code
// outside 1 to 14 is taken as a soft clay.
bool clay_type(int type) {
  return type == 1 || type == 2 || type == 3 || type == 10 || type == 13 || type == 14 || type < 1 || type > 14;
}
// Soil types whose p-y curve and axial rules take the friction angle (item
// 4): the sands (4, 8) and the silt (7). Other types keep the angle as a
// switch (a layer of user p-y curves selects the t-z curve of a clay below 1
// degree) or not at all.
bool sand_type(int type) { return type == 4 || type == 7 || type == 8; }

// Soil item `item` of layer `layer`, which stands at `position` of its value
// records, against the usual size of `what`.
void warn_layer_item(InputReader& r, int layer, const int (&lines)[2], int item, int position, Sized what) {
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  if (s.LAYER_VALUES_PER_RECORD(layer) < position) return;
  const double top = lines[0] > 0 ? s.LAYER_VALUES(layer, 1, item) : 0.0;
  const double bottom = lines[1] > 0 ? s.LAYER_VALUES(layer, 2, item) : 0.0;
  if (plausible_size(what, std::fabs(top) >= std::fabs(bottom) ? top : bottom)) return;
  const char* ends[2] = {", top values", ", bottom values"};
  for (int end = 0; end < 2; ++end) {
    const double value = end == 0 ? top : bottom;
    if (lines[end] <= 0 || plausible_size(what, value)) continue;
    warn_implausible_size(r, lines[end], "soil layers, layer " + num(layer) + ends[end], item, what, value);
  }
}

}  // namespace

void warn_soil_layer_sizes(InputReader& r, int layer, const int (&lines)[2]) {
  const int type = SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(layer);
  // The strength is item 3, the second value of a record; the friction angle
  // item 4, the third.
  if (clay_type(type)) warn_layer_item(r, layer, lines, 3, 2, Sized::clay_strength);
  if (sand_type(type)) warn_layer_item(r, layer, lines, 4, 3, Sized::friction_angle);
}

void warn_input_mistakes(InputReader& r) {
  warn_zero_loads(r);
  warn_coincident_piles(r);
  warn_ground_lines(r);
  warn_flat_piles(r);
  warn_thick_flexible_cap(r);
}

}  // namespace torva::input_reading
