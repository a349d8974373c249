// The p-y curves kept for a pile between its evaluations.
//
// Everything a node's p-y curve needs but the deflection (the node's depth and
// width, the soil values looked up at it, the equivalent depth, the ultimate
// resistance and the other curve constants, the depth multipliers) is the same
// at every iteration of a laterally loaded pile solve, and at every solve of
// the pile while the words the curves were built under stay the same. A call
// of the p-y response handed a PyPileCurves builds each layer's curves and
// keeps them here: per node, in the order the call visited the nodes, a copy
// of the layer's model object holding the node's curve. A later call finds
// them and only evaluates p(y) on them (`run_py_frame`). The kept values are
// the ones the building call computed, by the same expressions, so the
// results are the same to the last bit.
//
// A kept layer records what its curves were built from beyond the soil and
// section tables of the run (which a run builds once, before any pile is
// evaluated): the mode and option words of the call, the property set, the
// layer's node range and the coordinates of its first and last nodes (those
// between follow from them and the property set: nothing may move a node of a
// pile between its solves; the generated-curve table, which places a group's
// nodes 1 and 2 itself, runs only after the analyses), the pile head and ground, the
// cap width and thickness, the number of load cycles and pi; and what the
// building call left in PILE_LAYER_PY_STATE (equivalent depth, its loading
// type, the layer's resistance integral). A call that finds any of them
// changed builds the layer again.
//
// The curves of pile group p live in PILE_PY_CURVES (py_state.h), cleared with
// the run's tables; only the thread evaluating pile group p touches its slot.
// Nothing is allocated.
#pragma once

#include <array>
#include <cstddef>

#include "model/node_geometry.h"
#include "model/soil_tables.h"

namespace torva {

// The mode and option words of one call of the p-y response, read once at its start.
struct PyCallWords {
  int stage = 0;               // PY_CURVE_STAGE
  bool print = false;          // PY_PRINT_FLAG 1: print or plot mode
  bool plot = false;           // PY_PLOT_FLAG 1 (with print): plot mode
  int cap_option = 0;          // CAP_OPTION
  int loading = 1;             // LOADING_TYPE: 1 static, 0 cyclic
  bool depth_factors = false;  // DEPTH_FACTOR_SWITCH 1
  bool moving = false;         // soil movement is given (SOIL_MOVE_POINT_COUNT above 0)
  double tol = 0.0;            // DEFLECTION_TOLERANCE
  bool solve() const { return !print; }
  bool print_only() const { return print && !plot; }
  bool operator==(const PyCallWords&) const = default;
};

// The depth multipliers of pile p at X: Pd = Yd = 1 and apply false unless the
// switch is on and the pile names a set.
struct PyDepthFactors {
  double pd = 1.0;
  double yd = 1.0;
  bool apply = false;
};

// Room for the model object of one kept node (the largest model's size is
// checked against it where a model is kept).
inline constexpr std::size_t PY_KEPT_MODEL_BYTES = 240;

// One kept node, followed in the store by its layer's model object: the node,
// whether it lay in the soil, whether it was the cap-level pass, and its depth
// multipliers.
struct PyKeptNode {
  PyDepthFactors f;
  int i;
  bool in_soil;
  bool cap_pass;
};

// The kept nodes of one layer (bytes from .. to - 1 of the store, one entry
// of `stride` bytes per node), the model kind (an address that names the
// model's type) and what they were built from.
struct PyKeptLayer {
  const void* kind = nullptr;
  std::size_t from = 0, to = 0, stride = 0;
  PyCallWords words;
  int prop_set = 0, first = 0, last = 0, eq_loading = 0;
  double head_x = 0.0, ground = 0.0, cap_width = 0.0, cap_thickness = 0.0, cycles = 0.0, pi = 0.0;
  double depth_first = 0.0, depth_last = 0.0, distance_first = 0.0, distance_last = 0.0;
  double eq_depth = 0.0, pu_integral = 0.0;
};

// The kept curves of one pile group. All bytes zero: nothing kept.
class PyPileCurves {
 public:
  // Room for every node of a pile once and the first node twice (the cap-level pass).
  static constexpr std::size_t STORE_BYTES = (NODE_SLOTS + 1) * (sizeof(PyKeptNode) + PY_KEPT_MODEL_BYTES);

  PyKeptLayer& layer(int L) { return layers_[static_cast<std::size_t>(L - 1)]; }
  const PyKeptLayer& layer(int L) const { return layers_[static_cast<std::size_t>(L - 1)]; }
  unsigned char* at(std::size_t offset) { return store_ + offset; }
  const unsigned char* at(std::size_t offset) const { return store_ + offset; }
  // Bytes of the store used so far.
  std::size_t used() const { return used_; }
  void set_used(std::size_t n) { used_ = n; }
  // Drops every kept layer.
  void clear() {
    for (PyKeptLayer& l : layers_) l.kind = nullptr;
    used_ = 0;
  }

 private:
  std::array<PyKeptLayer, SOIL_LAYER_SLOTS> layers_;
  std::size_t used_ = 0;
  alignas(8) unsigned char store_[STORE_BYTES];
};

}  // namespace torva
