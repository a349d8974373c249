// The frame every p-y model is built on: the walk over the nodes of one soil
// layer on one pile, the width and the depths of each node, the equivalent
// depth of a deeper layer, the group and depth multipliers, the deflection
// floor, the layer's ultimate-resistance integral, and the three ways a curve
// is used (evaluated once at the node's deflection, printed, or stored for the
// curve data file).
//
// A model supplies what is its own through a small class (see PyModelDefaults
// for the members and their default behaviour) and calls run_py_frame with it;
// the model object lives for one call, on the calling thread, so the frame
// keeps no state but PILE_LAYER_PY_STATE and, in plot mode, PY_CURVE_OUTPUT.
//
// At node i of pile p in layer L:
//   X = NODE_DEPTH(i, p)     the vertical coordinate, the depth of the soil look-ups
//   s = NODE_DISTANCE(i, p)  the coordinate along the pile axis, for the width
//   z = X - GROUP_GROUND(p) - GROUP_HEAD_X(p)  the true depth below the ground
//   z'                       the depth of the ultimate-resistance formulas: z in
//                            layer 1, LAYER_EQ_DEPTH(p, L) - LAYER_TOP(L) + X below
//   b                        the width: the section diameter at s, CAP_WIDTH in
//                            the cap-level pass with CAP_OPTION 1 and for the
//                            embedded cap member
//   h                        the vertical node spacing at the layer's first node
// and the curve p(y) of the model is used as
//   Es = Pg p(y) / (y Yg) x Pd / Yd,  reaction = +-Pg p(y) x Pd
// with y the deflection relative to the soil movement, Pg, Yg the group
// multipliers (P_MULT, Y_MULT) and Pd, Yd the depth multipliers (TABLE J1);
// below DEFLECTION_TOLERANCE the modulus is the model's Es0, without multipliers.
#pragma once

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>

#include "core/shared_word.h"
#include "core/third_powers.h"
#include "model/solution_control.h"
#include "model/node_geometry.h"
#include "model/depth_reduction_factors.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/section_lookup.h"
#include "model/soil_tables.h"
#include "model/case_control.h"
#include "model/state.h"
#include "soil/py_curve_cache.h"
#include "soil/py_response.h"
#include "soil/py_state.h"

namespace torva {

// A node lies in the soil when it is at least this far below the ground surface.
inline constexpr double PY_IN_SOIL_DEPTH = sp(1.0e-6f);
// A stored equivalent depth below this counts as not computed.
inline constexpr double PY_EQ_DEPTH_SET = sp(1.0e-6f);

// The mode and option words of one call (PyCallWords, py_curve_cache.h), read
// once at its start.
PyCallWords py_call_words();

// The loading type of the analysis running (LOADING_TYPE): 1 static, 0 cyclic.
int py_loading_type();

// The depth multipliers of pile p at X (PyDepthFactors, py_curve_cache.h).
PyDepthFactors py_depth_factors(const PyCallWords& w, int pile, double x);

// The magnitude of the soil movement at node i, 0 without soil movement.
inline double py_movement(const PyCallWords& w, const PyNodeArray& move_y, const PyNodeArray& move_z, int i) {
  if (!w.moving) return 0.0;
  return std::sqrt(move_y(i) * move_y(i) + move_z(i) * move_z(i));
}

// The deflection of point k of a printed or plotted curve when the caller
// gives the deflections (PY_POINT_COUNT above 0).
double py_given_deflection(const PyCallWords& w, int k);

// The number of points of a printed or plotted curve.
int py_curve_point_count();

// Output of print mode, on the echo (unit 32) and the p-y plot file (unit 17).
// The point heading "Y, P" with the internal length and force per length.
void py_print_point_heading();
// The same labels under another heading layout of a model's own.
void py_print_point_heading(const char* format);
// The two heading layouts "Y" over "P" the models share.
inline constexpr const char* PY_HEADING_Y_P_AT_38 = "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)";
inline constexpr const char* PY_HEADING_Y_P_AT_37 = "(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)";
// One point row: 21 blanks, y and the force-converted p by WRITE_REAL_FIELD
// (20 wide, 5 digits) on the echo, and (y, p) on the plot file in plot_format.
void py_print_point_row(double y_out, double p_out, const char* plot_format);
// The line "EQ. DEPTH =" with the depth of the formulas, in the printed length.
void py_print_eq_depth(double zeq);
// The note that a deflection below the floor took the modulus es0.
void py_print_floor_warning(double es0);
// A model's warning block (a format without items), written to each unit in
// turn through PILE_MESSAGES: held for the pile group inside a pile
// evaluation, written at once outside one.
void py_write_warning(const char* format, std::initializer_list<int> units);
// The vertical coordinate of the printed node on the plot file.
void py_print_plot_depth(double x);

// The values the frame knows at a node, handed to the model's members.
struct PyNodeState {
  int pile = 0;
  int layer = 0;
  int prop_set = 0;
  int node = 0;
  int pass = 0;           // 1 the cap-level pass, 2 the pass over the layer
  bool cap_pass = false;  // pass 1 with CAP_OPTION 1: cap width, cap-level reaction
  double x = 0.0;         // vertical coordinate
  double s = 0.0;         // coordinate along the pile axis
  double z = 0.0;         // true depth below the ground surface
  double zeq = 0.0;       // depth of the formulas (z')
  double b = 0.0;         // width
  double h = 0.0;         // vertical node spacing of the layer
  double head_x = 0.0;    // GROUP_HEAD_X(p)
  double ground = 0.0;    // GROUP_GROUND(p), the ground below the head
  const PyCallWords* words = nullptr;
};

// The members a model class provides, with the frame's default behaviour.
// A model derives from PyModelDefaults<itself> and replaces what it does
// differently; the frame calls the members of the derived class (no virtual
// calls).
template <class Model>
struct PyModelDefaults {
  // The curve code the plot-mode call records.
  static constexpr int CURVE_CODE = 0;
  // The model runs the cap-level pass (CAP_OPTION above 0) and takes the cap
  // width there and for the embedded cap member.
  static constexpr bool CAP_LEVEL_PASS = true;
  // The model's formulas take the equivalent depth in a deeper layer.
  static constexpr bool USES_EQUIVALENT_DEPTH = true;
  // The record format of a point on the p-y plot file.
  static constexpr const char* PLOT_ROW_FORMAT = "(1P,2(1X,G15.8))";
  // Below DEFLECTION_TOLERANCE the modulus is es0() without multipliers. A
  // model without the floor takes p(y) / y at every y but 0, and its
  // initial_slope() at 0, both with the multipliers.
  static constexpr bool HAS_FLOOR = true;
  // Print mode writes the frame's point heading after the parameter block
  // (false: the model's parameter block holds its own).
  static constexpr bool FRAME_POINT_HEADING = true;
  // The cap-level pass stores its resistance in CAP_LEVEL_REACTION.
  static constexpr bool WRITES_CAP_LEVEL_REACTION = true;
  // Plot mode in stage 1 also writes the node's vertical coordinate to the
  // p-y plot file, as print mode does.
  static constexpr bool PLOT_MODE_DEPTH_RECORD = false;

  // Soil look-ups at the node; false when a look-up set the status.
  bool read_soil(const PyNodeState&, int&) { return true; }
  // Whether a deeper layer's top may take its true depth (the node is deep
  // enough for the equivalent depth not to matter); false: EQUIVALENT_DEPTH.
  bool layer_top_is_deep_enough(const PyNodeState&) const { return false; }
  // Computes LAYER_EQ_DEPTH(p, L) by EQUIVALENT_DEPTH with the model's values.
  void equivalent_depth(const PyNodeState&) const {}
  // The curve parameters at the node (z' known); false when a look-up set the status.
  bool build_curve(const PyNodeState&, int&) { return true; }
  // Adds the node's share to the layer's ultimate-resistance integral (the
  // frame rule: frame_integral_step).
  void accumulate_integral(const PyNodeState&, double&) const {}
  // The deflection the curve is evaluated at, from the one the frame found
  // (|y| or |y - m| in solve mode, the point's deflection otherwise).
  double evaluated_deflection(double y, const PyCallWords&, double /*yg*/) const { return y; }
  // Whether the deflection lies below the floor, where the modulus is es0()
  // without multipliers and the resistance floor_resistance(y).
  bool below_floor(double y, double tol) const { return y < tol; }
  // The curve, the modulus below the floor and the resistance taken there.
  double resistance(double) const { return 0.0; }
  double es0() const { return 0.0; }
  double initial_slope() const { return 0.0; }
  double floor_resistance(double y) const { return y * static_cast<const Model*>(this)->es0(); }
  // A model whose curve takes powers (a / b)^SINGLE_PRECISION_THIRD has the
  // two above also as resistance_with and floor_resistance_with, which take
  // each such power from `power` (a callable of a and b) and whose branches do
  // not depend on the value it returns, and sets BATCHED_THIRD_POWERS: the
  // evaluation of its kept curves then computes the powers of a layer's nodes
  // together (single_third_powers), to the same bits.
  static constexpr bool BATCHED_THIRD_POWERS = false;
  template <class Power>
  double resistance_with(double y, Power&) const {
    return static_cast<const Model*>(this)->resistance(y);
  }
  template <class Power>
  double floor_resistance_with(double y, Power&) const {
    return static_cast<const Model*>(this)->floor_resistance(y);
  }
  // Whether the cap-level reaction is stored below the floor too.
  bool cap_reaction_below_floor() const { return true; }
  // Whether print mode notes a deflection below the floor.
  bool floor_warning() const { return false; }
  // Deflection k of the 17 default points.
  double default_deflection(int) const { return 0.0; }
  // The parameter block of print mode (echo only).
  void print_parameters(const PyNodeState&) const {}
  // One point row of print mode on the echo and the p-y plot file.
  void print_point_row(double y_out, double p_out) const {
    py_print_point_row(y_out, p_out, Model::PLOT_ROW_FORMAT);
  }
};

// The frame's rule of the ultimate-resistance integral at a node: nothing at
// the first node of a deeper layer; otherwise h x quantity, and in layer 1,
// while the ground lies at or above the pile head and nothing is summed yet,
// first the soil between the ground and the head as a triangle, -0.5 pu ground.
inline void frame_integral_step(const PyNodeState& n, double& running, double pu, double quantity) {
  const int first = LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile);
  if (n.node == first && n.layer > 1) return;
  if (n.layer == 1 && n.ground <= 0.0 && running <= 0.0) running = -0.5 * pu * n.ground;
  running += n.h * quantity;
}

// The trapezoid average of a strength c over the nodes of a deeper layer that
// the call has evaluated so far, from the layer's first node down to the node:
// c itself at the first node.
class LayerTrapezoidAverage {
 public:
  double next(const PyNodeState& n, double c) {
    const PileNodeGeometry& g = PILE_NODE_GEOMETRY;
    const int first = LAYER_NODE_RANGE.LAYER_FIRST_NODE(n.layer, n.pile);
    if (n.node == first) {
      area_ = 0.0;
      c_prev_ = c;
      return c;
    }
    area_ += (c_prev_ + c) / 2.0 * (n.x - g.NODE_DEPTH(n.node - 1, n.pile));
    c_prev_ = c;
    return area_ / (n.x - g.NODE_DEPTH(first, n.pile));
  }

 private:
  double area_ = 0.0;
  double c_prev_ = 0.0;
};

// The true depth of the top of layer L below the ground surface at pile p.
inline double layer_top_true_depth(int L, int p) {
  return SOIL_LAYER_TABLE.LAYER_TOP(L) - GROUP_HEAD_COORDS.GROUP_HEAD_X(p) - PILE_GROUP_TABLE.GROUP_GROUND(p);
}

// Whether the evaluated deflection yk lies above the floor of m.
template <class Model>
[[gnu::always_inline]] inline bool py_above_floor(const Model& m, double yk, const PyCallWords& w) {
  return Model::HAS_FLOOR ? !m.below_floor(yk, w.tol) : true;
}

// The resistance of m at yk, on the curve above the floor and the floor's
// resistance below it, with the third powers taken from `power`.
template <class Model, class Power>
[[gnu::always_inline]] inline double py_point_resistance(const Model& m, double yk, bool above_floor, Power& power) {
  return above_floor ? m.resistance_with(yk, power) : m.floor_resistance_with(yk, power);
}

// The third power of a quotient, (a / b)^SINGLE_PRECISION_THIRD, as the curve
// formulas take it, one call each.
struct PyDirectThirdPower {
  double operator()(double a, double b) const { return single_third_power(a, b); }
};

// One point of the curve of m at the evaluated deflection yk: the resistance
// pk and the modulus es with the multipliers, the modulus es0 without them
// below the floor. Returns whether yk lies above the floor.
template <class Model, class Power = PyDirectThirdPower>
[[gnu::always_inline]] inline bool py_curve_point(const Model& m, double yk, const PyCallWords& w,
                                                  const PyDepthFactors& f, double pg, double yg, double& pk,
                                                  double& es, Power power = Power{}) {
  const bool above_floor = py_above_floor(m, yk, w);
  pk = py_point_resistance(m, yk, above_floor, power);
  if (above_floor) {
    // pg p / y / yg; a multiplier of 1 changes no bit, and its operation is left out.
    es = yk != 0.0 ? pk : m.initial_slope();
    if (pg != 1.0) es = pg * es;
    if (yk != 0.0) es = es / yk;
    if (yg != 1.0) es = es / yg;
    if (f.apply) es = es * f.pd / f.yd;
  } else {
    es = m.es0();
  }
  return above_floor;
}

// The deflection a solve-mode call evaluates the curve of m at, at node i
// with the movement magnitude mv there.
template <class Model>
[[gnu::always_inline]] inline double py_solve_deflection(const Model& m, const PyModelArgs& a, const PyCallWords& w,
                                                         int i, double mv, double yg) {
  double yk = std::fabs(a.y(i));
  if (w.stage == 0 && w.moving) yk = std::fabs(a.y(i) - mv);
  return m.evaluated_deflection(yk, w, yg);
}

// What a call leaves at node i from the point (yk, pk, es): the modulus, the
// cap-level reaction, the movement force and the signed reaction.
template <class Model>
[[gnu::always_inline]] inline void py_store_point(const Model& m, const PyModelArgs& a, const PyCallWords& w, int i,
                                                  bool cap_pass, const PyDepthFactors& f, double pg, double mv,
                                                  bool above_floor, double pk, double es) {
  a.es(i) = es;
  if (Model::WRITES_CAP_LEVEL_REACTION && cap_pass && (above_floor || m.cap_reaction_below_floor()))
    PILE_LAYER_PY_STATE.CAP_LEVEL_REACTION(a.pile) = pk;
  if (w.stage == 0 && w.moving) a.move_force(i) = es * mv;
  double r = pg != 1.0 ? pg * pk : pk;
  if (f.apply) r *= f.pd;
  a.reaction(i) = a.y(i) <= mv ? r : -r;
}

// The address that names model type Model in a kept layer.
template <class Model>
const void* py_model_kind() {
  static const char kind = 0;
  return &kind;
}

// The bytes of one kept node of model Model: the node, then the model object.
template <class Model>
constexpr std::size_t py_kept_stride() {
  static_assert(std::is_trivially_copyable_v<Model> && std::is_trivially_destructible_v<Model>,
                "a kept model is copied bytewise");
  static_assert(sizeof(Model) <= PY_KEPT_MODEL_BYTES && alignof(Model) <= 8, "a kept model fits its room");
  static_assert(sizeof(PyKeptNode) % 8 == 0);
  return sizeof(PyKeptNode) + (sizeof(Model) + 7) / 8 * 8;
}

// What a kept layer records of the call that builds it (py_curve_cache.h):
// everything but the kind and the entries.
inline PyKeptLayer py_layer_origin(int prop_set, int p, int L, const PyCallWords& w, int first, int last) {
  const PileLayerPyState& st = PILE_LAYER_PY_STATE;
  PyKeptLayer k;
  k.words = w;
  k.prop_set = prop_set;
  k.first = first;
  k.last = last;
  k.head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(p);
  k.ground = PILE_GROUP_TABLE.GROUP_GROUND(p);
  k.cap_width = PILE_CAP_DATA.CAP_WIDTH;
  k.cap_thickness = PILE_CAP_DATA.CAP_THICKNESS;
  k.cycles = load_shared_word(CASE_CONTROL.NO_OF_CYCLES);
  k.pi = load_shared_word(RUN_CONSTANTS.PI_VALUE);
  // A layer may hold no node of a short pile: its first node is then the one
  // below it, and its last the one above its first (at least 0).
  const auto depth = [p](int j) { return j >= 1 ? PILE_NODE_GEOMETRY.NODE_DEPTH(j, p) : 0.0; };
  const auto distance = [p](int j) { return j >= 1 ? PILE_NODE_GEOMETRY.NODE_DISTANCE(j, p) : 0.0; };
  k.depth_first = depth(first);
  k.depth_last = depth(last);
  k.distance_first = distance(first);
  k.distance_last = distance(last);
  k.eq_depth = st.LAYER_EQ_DEPTH(p, L);
  k.eq_loading = st.LAYER_EQ_DEPTH_LOADING(p, L);
  k.pu_integral = st.LAYER_PU_INTEGRAL(p, L);
  return k;
}
inline PyKeptLayer py_layer_origin(const PyModelArgs& a, const PyCallWords& w, int first, int last) {
  return py_layer_origin(a.prop_set, a.pile, a.layer, w, first, last);
}

// Whether a kept layer was built from what the call has now.
inline bool py_same_origin(const PyKeptLayer& k, const PyKeptLayer& now) {
  return k.words == now.words && k.prop_set == now.prop_set && k.first == now.first && k.last == now.last &&
         k.head_x == now.head_x && k.ground == now.ground && k.cap_width == now.cap_width &&
         k.cap_thickness == now.cap_thickness && k.cycles == now.cycles && k.pi == now.pi &&
         k.depth_first == now.depth_first && k.depth_last == now.depth_last && k.distance_first == now.distance_first &&
         k.distance_last == now.distance_last && k.eq_depth == now.eq_depth && k.eq_loading == now.eq_loading &&
         k.pu_integral == now.pu_integral;
}

// Evaluates the kept curves of a layer at the deflections of the call: what
// the building call did at each node, without building the curves again.
//
// A model with BATCHED_THIRD_POWERS is walked twice: the first walk notes the
// argument of every third power its points take, single_third_powers computes
// them together, and the second walk takes them in the same order (the same
// deflections take the same branches of the curve).
template <class Model>
void py_evaluate_kept(const PyPileCurves& curves, const PyKeptLayer& kept, const PyModelArgs& a, const PyCallWords& w,
                      double pg, double yg) {
  // The walk over the layer's kept nodes: the node, and its model in the soil.
  const auto each_node = [&](auto&& visit) {
    for (std::size_t e = kept.from; e < kept.to; e += kept.stride) {
      const PyKeptNode& nd = *std::launder(reinterpret_cast<const PyKeptNode*>(curves.at(e)));
      visit(nd, nd.in_soil ? std::launder(reinterpret_cast<const Model*>(curves.at(e + sizeof(PyKeptNode)))) : nullptr);
    }
  };

  // The powers of a model with BATCHED_THIRD_POWERS: noted by the first walk,
  // taken in the same order by the second. A layer keeps at most one entry a
  // node and the cap-level entry, each taking at most one power.
  struct Batch {
    double numerator[NODE_SLOTS];
    double denominator[NODE_SLOTS];
    double power[NODE_SLOTS];
    int count = 0;
    int taken = 0;
    bool full = false;  // more powers than room: every power by its own call
  };
  Batch batch;
  if constexpr (Model::BATCHED_THIRD_POWERS) {
    auto note = [&batch](double a, double b) {
      if (batch.count < NODE_SLOTS) {
        batch.numerator[batch.count] = a;
        batch.denominator[batch.count++] = b;
      } else {
        batch.full = true;
      }
      return 1.0;
    };
    each_node([&](const PyKeptNode& nd, const Model* m) {
      if (m == nullptr) return;
      const double yk = py_solve_deflection(*m, a, w, nd.i, py_movement(w, a.move_y, a.move_z, nd.i), yg);
      py_point_resistance(*m, yk, py_above_floor(*m, yk, w), note);
    });
    if (!batch.full) single_third_powers(batch.numerator, batch.denominator, batch.power, batch.count);
  }
  auto take = [&batch](double a, double b) {
    if (batch.full) return PyDirectThirdPower{}(a, b);
    TORVA_INDEX_CHECK(batch.taken < batch.count, batch.taken + 1, batch.count);
    return batch.power[batch.taken++];
  };

  // The second walk. The usual case, without soil movement and with
  // multipliers of 1 (kUsual), is a walk of its own in which the tests of
  // them fold away (a multiplier of 1 changes no bit).
  const auto evaluate = [&](auto usual) {
    constexpr bool kUsual = decltype(usual)::value;
    PyCallWords still = w;
    still.moving = false;
    const PyCallWords& words = kUsual ? still : w;
    const double p_mult = kUsual ? 1.0 : pg;
    const double y_mult = kUsual ? 1.0 : yg;
    each_node([&](const PyKeptNode& nd, const Model* m) {
      a.es(nd.i) = 0.0;
      if (m == nullptr) return;
      const double mv = py_movement(words, a.move_y, a.move_z, nd.i);
      const double yk = py_solve_deflection(*m, a, words, nd.i, mv, y_mult);
      double pk = 0.0;
      double es = 0.0;
      bool above_floor = false;
      if constexpr (Model::BATCHED_THIRD_POWERS)
        above_floor = py_curve_point(*m, yk, words, nd.f, p_mult, y_mult, pk, es, take);
      else
        above_floor = py_curve_point(*m, yk, words, nd.f, p_mult, y_mult, pk, es);
      py_store_point(*m, a, words, nd.i, nd.cap_pass, nd.f, p_mult, mv, above_floor, pk, es);
    });
  };
  if (!w.moving && pg == 1.0 && yg == 1.0)
    evaluate(std::true_type{});
  else
    evaluate(std::false_type{});
  // Both walks took the same powers.
  TORVA_INDEX_CHECK(batch.full || batch.taken == batch.count, batch.taken, batch.count);
}

// Keeps node i of the layer being built (with model m when the node lies
// in the soil); false when the store has no room left.
template <class Model>
bool py_keep_node(PyPileCurves& curves, int i, bool in_soil, bool cap_pass, const PyDepthFactors& f, const Model& m) {
  constexpr std::size_t stride = py_kept_stride<Model>();
  const std::size_t e = curves.used();
  if (e + stride > PyPileCurves::STORE_BYTES) return false;
  PyKeptNode* nd = ::new (static_cast<void*>(curves.at(e))) PyKeptNode;
  nd->f = f;
  nd->i = i;
  nd->in_soil = in_soil;
  nd->cap_pass = cap_pass;
  if (in_soil) ::new (static_cast<void*>(curves.at(e + sizeof(PyKeptNode)))) Model(m);
  curves.set_used(e + stride);
  return true;
}

// Runs the frame over the nodes of layer a.layer on pile a.pile with model m.
// With a.curves, a solve-mode call of stage 0 evaluates the layer's kept
// curves when they were built under the same words, and otherwise builds and
// keeps them (when it runs to the end of the layer without a status).
template <class Model>
void run_py_frame(const PyModelArgs& a, Model& m) {
  const PyCallWords w = py_call_words();
  const int p = a.pile;
  const int L = a.layer;
  const PileNodeGeometry& nodes = PILE_NODE_GEOMETRY;
  const int first = LAYER_NODE_RANGE.LAYER_FIRST_NODE(L, p);
  const int last = LAYER_NODE_RANGE.LAYER_LAST_NODE(L, p);
  if (first < 1) return;
  const double head_x = GROUP_HEAD_COORDS.GROUP_HEAD_X(p);
  const double ground = PILE_GROUP_TABLE.GROUP_GROUND(p);
  const double cap_thickness = PILE_CAP_DATA.CAP_THICKNESS;
  PileLayerPyState& st = PILE_LAYER_PY_STATE;
  PyCurveOutput& out = PY_CURVE_OUTPUT;

  // Stage bookkeeping: the absolute ground depth, and whose multipliers apply.
  int g = a.mult_group;
  if (w.stage == 0 || w.stage == 1) st.PILE_GROUND_DEPTH(p) = ground + head_x;
  if (w.stage == 0) g = p;
  const double pg = CLOSE_SPACING_FACTORS.P_MULT(g);
  const double yg = CLOSE_SPACING_FACTORS.Y_MULT(g);

  // Keeping: the curves the call builds are kept from byte `from` of the store on.
  PyPileCurves* keeping = nullptr;
  std::size_t from = 0;
  if (a.curves != nullptr && w.solve() && w.stage == 0 && EMBEDDED_CAP_MEMBER_FLAG == 0 && L <= SOIL_LAYER_SLOTS) {
    PyKeptLayer& kept = a.curves->layer(L);
    if (kept.kind == py_model_kind<Model>() && py_same_origin(kept, py_layer_origin(a, w, first, last))) {
      py_evaluate_kept<Model>(*a.curves, kept, a, w, pg, yg);
      return;
    }
    kept.kind = nullptr;
    // A store without room for the layer starts again: the other layers are built again at their next call.
    if (a.curves->used() + static_cast<std::size_t>(last - first + 2) * py_kept_stride<Model>() >
        PyPileCurves::STORE_BYTES)
      a.curves->clear();
    keeping = a.curves;
    from = keeping->used();
  }

  PyNodeState n;
  n.pile = p;
  n.layer = L;
  n.prop_set = a.prop_set;
  n.head_x = head_x;
  n.ground = ground;
  n.h = nodes.NODE_DEPTH(first + 1, p) - nodes.NODE_DEPTH(first, p);
  n.words = &w;

  double running = 0.0;
  const bool cap_level_pass = Model::CAP_LEVEL_PASS && w.cap_option > 0 && first == 1;
  for (int pass = Model::CAP_LEVEL_PASS ? 1 : 2; pass <= 2; ++pass) {
    if (pass == 1 && !cap_level_pass) continue;
    const int to = pass == 1 ? first : last;
    for (int i = first; i <= to; ++i) {
      if (i == first) {
        running = 0.0;
        st.LAYER_PU_INTEGRAL(p, L) = 0.0;
      }
      const double x = nodes.NODE_DEPTH(i, p);
      const PyDepthFactors f = py_depth_factors(w, p, x);
      a.es(i) = 0.0;
      const double z = x - ground - head_x;
      if (w.plot) out.PLOT_CURVE_STATE = PlotCurveState{Model::CURVE_CODE, z >= PY_IN_SOIL_DEPTH ? 1 : 0, z};
      if (z < PY_IN_SOIL_DEPTH) {
        if (keeping != nullptr && !py_keep_node(*keeping, i, false, false, f, m)) keeping = nullptr;
        continue;
      }

      // The cap zone, from the top of the cap down to the pile head. In print
      // mode pass 1 prints only a node in it, and pass 2 leaves out the node
      // pass 1 has printed.
      const bool in_cap = head_x - cap_thickness <= x && x <= head_x;
      if (pass == 1 && w.print && !in_cap) break;
      if (pass == 2 && w.print && cap_level_pass && in_cap) continue;

      n.node = i;
      n.pass = pass;
      n.cap_pass = pass == 1 && w.cap_option == 1;
      n.x = x;
      n.s = nodes.NODE_DISTANCE(i, p);
      n.z = z;
      n.b = SECTION_DIAM_AT_DEPTH(p, a.prop_set, n.s);
      if (Model::CAP_LEVEL_PASS && (n.cap_pass || EMBEDDED_CAP_MEMBER_FLAG == 1)) n.b = PILE_CAP_DATA.CAP_WIDTH;

      const bool status_clear = a.status == 0;
      if (!m.read_soil(n, a.status)) {
        // The layer whose soil value stopped the curve (a rock without
        // strength, a silt or sand without friction angle), not one read
        // after the status was set.
        if (status_clear && a.status != 0) SOIL_STOP_WORDS.note_layer(a.status, L);
        return;
      }

      // The depth of the formulas.
      n.zeq = z;
      if (Model::USES_EQUIVALENT_DEPTH && L > 1) {
        const bool stale = st.LAYER_EQ_DEPTH(p, L) < PY_EQ_DEPTH_SET || st.LAYER_EQ_DEPTH_LOADING(p, L) != w.loading;
        if (i == first && w.stage == 0 && stale) {
          if (SOIL_LAYER_TABLE.SOIL_LAYER_TYPE(L - 1) == SOIL_LAYER_TABLE.SOIL_LAYER_TYPE(L) ||
              m.layer_top_is_deep_enough(n)) {
            st.LAYER_EQ_DEPTH(p, L) = layer_top_true_depth(L, p);
          } else {
            m.equivalent_depth(n);
          }
          st.LAYER_EQ_DEPTH_LOADING(p, L) = w.loading;
        }
        n.zeq = st.LAYER_EQ_DEPTH(p, L) - SOIL_LAYER_TABLE.LAYER_TOP(L) + x;
      }

      if (!m.build_curve(n, a.status)) return;

      m.accumulate_integral(n, running);
      st.LAYER_PU_INTEGRAL(p, L) = running;

      if (w.print_only()) {
        m.print_parameters(n);
        py_print_plot_depth(x);
        if (Model::FRAME_POINT_HEADING) py_print_point_heading();
      } else if (Model::PLOT_MODE_DEPTH_RECORD && w.plot && w.stage == 1) {
        py_print_plot_depth(x);
      }

      const double mv = py_movement(w, a.move_y, a.move_z, i);
      if (w.solve()) {
        const double yk = py_solve_deflection(m, a, w, i, mv, yg);
        double pk = 0.0;
        double es = 0.0;
        const bool above_floor = py_curve_point(m, yk, w, f, pg, yg, pk, es);
        py_store_point(m, a, w, i, n.cap_pass, f, pg, mv, above_floor, pk, es);
        if (keeping != nullptr && !py_keep_node(*keeping, i, true, n.cap_pass, f, m)) keeping = nullptr;
        continue;
      }
      for (int k = 1; k <= py_curve_point_count(); ++k) {
        double yk = out.PY_POINT_COUNT == 0 ? m.default_deflection(k) : py_given_deflection(w, k);
        if (w.stage == 0 && w.moving) yk = std::fabs(a.y(i) - mv);
        yk = m.evaluated_deflection(yk, w, yg);

        double pk = 0.0;
        double es = 0.0;
        const bool above_floor = py_curve_point(m, yk, w, f, pg, yg, pk, es);
        py_store_point(m, a, w, i, n.cap_pass, f, pg, mv, above_floor, pk, es);

        double y_out = yk;
        double p_out = pk;
        if (!n.cap_pass) {
          y_out = yk * yg;
          p_out = pg * pk;
          if (f.apply) {
            y_out *= f.yd;
            p_out *= f.pd;
          }
        }
        if (w.plot) {
          out.PLOT_Y_POINTS(k) = y_out;
          out.PLOT_P_POINTS(k) = p_out;
        } else {
          m.print_point_row(y_out, p_out);
          if (m.floor_warning() && k >= 2 && y_out < w.tol) py_print_floor_warning(m.es0());
        }
      }
    }
  }
  if (keeping != nullptr) {
    PyKeptLayer k = py_layer_origin(a, w, first, last);
    k.kind = py_model_kind<Model>();
    k.from = from;
    k.to = keeping->used();
    k.stride = py_kept_stride<Model>();
    keeping->layer(L) = k;
  }
}

}  // namespace torva
