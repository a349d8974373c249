#include "soil/py_user_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/pile_messages.h"
#include "model/files.h"
#include "model/table_ends.h"
#include "model/user_py_tables.h"
#include "soil/py_frame.h"

namespace torva {

namespace {

// The depth coordinate of the cap-level pass (CAP_OPTION 1), in head X.
constexpr double kCapLevel = sp(0.99f);

int curve_count(int s) {
  const UserPyCurves& u = USER_PY_CURVES;
  if (s < 1 || s > u.PY_SET_COUNT || s > MAX_USER_PY_SETS) return 0;
  return std::min(u.PY_CURVE_COUNT(s), MAX_USER_PY_CURVES);
}

double curve_depth(int s, int j) { return USER_PY_CURVES.PY_CURVE_DEPTH(j, s); }

// The resistance of curve j of set s at the deflection ya.
double resistance_on_curve(int s, int j, double ya) {
  const UserPyCurves& u = USER_PY_CURVES;
  const int np = std::min(u.PY_CURVE_POINTS(j, s), MAX_USER_PY_POINTS);
  if (np < 1) return 0.0;
  for (int k = 2; k <= np; ++k) {
    const double yk = u.PY_Y(k, j, s);
    if (yk < ya) continue;
    const double y0 = u.PY_Y(k - 1, j, s);
    if (ya == yk || yk == y0) return u.PY_P(k, j, s);
    // Measured from the point before, so that a deflection at the floor
    // (1.0E-14) keeps its digits: the secant modulus divides by it.
    return u.PY_P(k - 1, j, s) + (u.PY_P(k, j, s) - u.PY_P(k - 1, j, s)) * (ya - y0) / (yk - y0);
  }
  return u.PY_P(np, j, s);
}

// The last resistance of curve j, its ultimate resistance.
double ultimate_on_curve(int s, int j) {
  const UserPyCurves& u = USER_PY_CURVES;
  const int np = std::min(u.PY_CURVE_POINTS(j, s), MAX_USER_PY_POINTS);
  return np < 1 ? 0.0 : u.PY_P(np, j, s);
}

// The curve cursor of one pass down the pile: the deeper curve jc of the pair
// around a node, moving only forward. It starts at the second curve; a set of
// one curve serves the nodes at and above its depth with that curve alone.
class CurveCursor {
 public:
  explicit CurveCursor(int s) : s_(s), nc_(curve_count(s)) { restart(); }
  void restart() { jc_ = nc_ >= 2 ? 2 : 1; }
  // Moves to the pair around depth d; false when d lies below the last curve.
  bool locate(double d) {
    if (nc_ < 1) return false;
    while (jc_ <= nc_ && curve_depth(s_, jc_) < d) ++jc_;
    return jc_ <= nc_;
  }
  // The depth d of a node, on the deepest curve when it lies within the depth
  // tolerance below it (the tip of a pile whose curves end at its tip).
  double onto_curves(double d) const {
    return nc_ < 1 ? d : onto_table_end(d, curve_depth(s_, nc_), RUN_CONSTANTS.DEPTH_TOLERANCE);
  }
  int set() const { return s_; }
  int deeper() const { return jc_; }
  // The node lies on the deeper curve, or there is no curve above it.
  bool single(double d) const {
    return jc_ == 1 || curve_depth(s_, jc_) == d || curve_depth(s_, jc_) == curve_depth(s_, jc_ - 1);
  }

 private:
  int s_;
  int nc_;
  int jc_ = 1;
};

// What the pair of curves gives at a node.
struct UserNodeResponse {
  double es = 0.0;        // secant modulus, interpolated by depth
  double p_deeper = 0.0;  // resistance of the deeper curve (the reaction's)
  double p_depth = 0.0;   // resistance interpolated by depth, without multipliers
  double p_ult = 0.0;     // last resistance interpolated by depth
};

UserNodeResponse respond(const CurveCursor& c, double d, double ya, double pg, double yg, const PyDepthFactors& f) {
  const int s = c.set();
  int jc = c.deeper();
  // A node on a curve takes that curve alone: the deeper one of the pair, or
  // the upper one (the first curve of the set, which the cursor passes by).
  bool alone = c.single(d);
  if (!alone && curve_depth(s, jc - 1) == d) {
    --jc;
    alone = true;
  }
  auto modulus = [&](double p) {
    double es = pg * p / (ya * yg);
    if (f.apply) es = es * f.pd / f.yd;
    return es;
  };
  UserNodeResponse r;
  r.p_deeper = resistance_on_curve(s, jc, ya);
  r.es = modulus(r.p_deeper);
  r.p_depth = r.p_deeper;
  r.p_ult = ultimate_on_curve(s, jc);
  if (!alone) {
    const double upper = resistance_on_curve(s, jc - 1, ya);
    const double w = (curve_depth(s, jc) - d) / (curve_depth(s, jc) - curve_depth(s, jc - 1));
    r.es = r.es - (r.es - modulus(upper)) * w;
    r.p_depth = r.p_depth - (r.p_depth - upper) * w;
    r.p_ult = r.p_ult - (r.p_ult - ultimate_on_curve(s, jc - 1)) * w;
  }
  // Above the first curve the interpolation is extended; a soil without
  // stiffness there is the most it can mean.
  r.es = std::max(r.es, 0.0);
  r.p_depth = std::max(r.p_depth, 0.0);
  return r;
}

double deflection_at_floor(double y) { return std::max(y, RUN_CONSTANTS.DEFLECTION_TOLERANCE); }

// The curve a plot-mode call stores for a node of a user-curve layer: at the
// plotted deflections, or at 17 points from 0 to the last deflection of the
// deeper curve; resistances interpolated by depth, with the multipliers.
void store_plot_curve(const PyCallWords& w, const CurveCursor& c, double d, double z, double pg, double yg,
                      const PyDepthFactors& f) {
  PyCurveOutput& out = PY_CURVE_OUTPUT;
  out.PLOT_CURVE_STATE = PlotCurveState{5, z >= PY_IN_SOIL_DEPTH ? 1 : 0, z};
  const int s = c.set();
  const int jc = c.deeper();
  const int np = std::min(USER_PY_CURVES.PY_CURVE_POINTS(jc, s), MAX_USER_PY_POINTS);
  const double y_last = np >= 1 ? USER_PY_CURVES.PY_Y(np, jc, s) : 0.0;
  for (int k = 1; k <= py_curve_point_count(); ++k) {
    const double yk =
        out.PY_POINT_COUNT > 0 ? py_given_deflection(w, k) : y_last * (k - 1) / (PY_DEFAULT_POINT_COUNT - 1);
    const UserNodeResponse r = respond(c, d, deflection_at_floor(yk), pg, yg, f);
    out.PLOT_Y_POINTS(k) = yk * yg * (f.apply ? f.yd : 1.0);
    out.PLOT_P_POINTS(k) = pg * r.p_depth * (f.apply ? f.pd : 1.0);
  }
}

}  // namespace

void PY_USER_CURVES_PILE(int pile, const PyNodeArray& y, PyNodeArray& es, const PyNodeArray& move_y,
                         const PyNodeArray& move_z, PyNodeArray& move_force, PyNodeArray& reaction) {
  const PyCallWords w = py_call_words();
  const int p = pile;
  const int prop = PILE_GROUP_TABLE.GROUP_PROP(p);
  const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(p);
  // The ground below node 1, as the p-y response leaves it: the group solution
  // averages it over piles of both kinds.
  if (w.stage == 0 || w.stage == 1)
    PILE_LAYER_PY_STATE.PILE_GROUND_DEPTH(p) =
        PILE_GROUP_TABLE.GROUP_GROUND(p) + head_x - PILE_NODE_GEOMETRY.NODE_DEPTH(1, p);
  const double h = PILE_PROPERTY_SETS.INCREMENT_LENGTH(prop);
  const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(prop);
  const double pg = CLOSE_SPACING_FACTORS.P_MULT(p);
  const double yg = CLOSE_SPACING_FACTORS.Y_MULT(p);
  CurveCursor cursor(std::abs(PILE_GROUP_TABLE.GROUP_PY_SET(p)));

  for (int i = 4; i <= n + 4; ++i) es(i) = 0.0;
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 1 && w.cap_option < 1) continue;
    cursor.restart();
    const int to = pass == 1 ? std::min(5, n + 4) : n + 4;
    for (int i = 4; i <= to; ++i) {
      const int j = i - 3;  // the node
      const bool cap_pass = pass == 1 && w.cap_option == 1;
      const double d = cursor.onto_curves(cap_pass ? kCapLevel * head_x : (i - 4) * h + head_x);
      const PyDepthFactors f = py_depth_factors(w, p, (i - 4) * h);
      es(i) = 0.0;
      if (d < 0.0) continue;
      if (!cursor.locate(d)) {
        PILE_MESSAGES.write(RESULTS_FILE, "(/,/,'  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE')", {});
        SOLUTION_CONTROL.raise_group_status(1);
        return;
      }
      const double mv = py_movement(w, move_y, move_z, j);
      const double ya = deflection_at_floor(cap_pass ? SOLUTION_CONTROL.CAP_HOR_MOVEMENT : std::fabs(y(i) - mv));
      const UserNodeResponse r = respond(cursor, d, ya, pg, yg, f);
      es(i) = r.es;
      double reaction_size = pg * r.p_deeper;
      if (f.apply) reaction_size *= f.pd;
      reaction(j) = y(i) <= mv ? reaction_size : -reaction_size;
      if (w.stage == 0 && w.moving) move_force(j) = r.es * mv;
      if (cap_pass) PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(p) = r.p_depth;
    }
  }
}

void PY_USER_CURVES_LAYER(const PyModelArgs& a) {
  const PyCallWords w = py_call_words();
  const int p = a.pile;
  const int L = a.layer;
  const int first = LAYER_NODE_RANGE.LAYER_FIRST_NODE(L, p);
  const int last = LAYER_NODE_RANGE.LAYER_LAST_NODE(L, p);
  if (first < 1) return;
  const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(p);
  const double ground = PILE_GROUP_TABLE.GROUP_GROUND(p);
  PileLayerPyState& st = PILE_LAYER_PY_STATE;
  if (w.stage == 0 || w.stage == 1) st.PILE_GROUND_DEPTH(p) = ground + head_x;
  const double h = PILE_PROPERTY_SETS.INCREMENT_LENGTH(PILE_GROUP_TABLE.GROUP_PROP(p));
  const double pg = CLOSE_SPACING_FACTORS.P_MULT(a.mult_group);
  const double yg = CLOSE_SPACING_FACTORS.Y_MULT(a.mult_group);
  CurveCursor cursor(std::abs(PILE_GROUP_TABLE.GROUP_PY_SET(p)));

  double running = 0.0;
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 1 && (w.cap_option < 1 || first != 1)) continue;
    cursor.restart();
    const int to = pass == 1 ? first : last;
    for (int i = first; i <= to; ++i) {
      if (i == first) {
        running = 0.0;
        st.LAYER_PU_INTEGRAL(p, L) = 0.0;
      }
      const bool cap_pass = pass == 1 && w.cap_option == 1;
      const double x = PILE_NODE_GEOMETRY.NODE_DEPTH(i, p);
      const double d = cursor.onto_curves(cap_pass ? kCapLevel * head_x : x);
      const PyDepthFactors f = py_depth_factors(w, p, d);
      a.es(i) = 0.0;
      if (!cursor.locate(d)) {
        PILE_MESSAGES.write(ECHO_FILE, "(/,/,'     P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE')", {});
        st.LAYER_PU_INTEGRAL(p, L) = running;
        SOLUTION_CONTROL.raise_group_status(1);
        return;
      }
      const double mv = py_movement(w, a.move_y, a.move_z, i);
      const double ya =
          deflection_at_floor(cap_pass ? SOLUTION_CONTROL.CAP_HOR_MOVEMENT : std::fabs(a.y(i) - mv));
      const UserNodeResponse r = respond(cursor, d, ya, pg, yg, f);
      a.es(i) = r.es;
      double reaction_size = pg * r.p_deeper;
      if (f.apply) reaction_size *= f.pd;
      a.reaction(i) = a.y(i) <= mv ? reaction_size : -reaction_size;
      if (w.stage == 0 && w.moving) a.move_force(i) = r.es * mv;
      if (cap_pass) st.CAP_LEVEL_REACTION(p) = r.p_depth;
      running += h * r.p_ult;
      st.LAYER_PU_INTEGRAL(p, L) = running;
      if (w.plot && !cap_pass) store_plot_curve(w, cursor, d, x - ground - head_x, pg, yg, f);
    }
  }
}

}  // namespace torva
