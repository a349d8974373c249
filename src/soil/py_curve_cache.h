// The p-y curves of one pile solve, kept between its iterations.
//
// Everything a node's p-y curve needs but the deflection (the node's depth and
// width, the soil values looked up at it, the equivalent depth, the ultimate
// resistance and the other curve constants, the depth multipliers) is the same
// at every iteration of a laterally loaded pile solve. The first evaluation of
// the p-y response handed a PyPileCurves builds each layer's curves and keeps
// them here: per node, in the order the evaluation visited the nodes, a copy of
// the layer's model object holding the node's curve. The later evaluations of
// the same solve only evaluate p(y) on the kept curves (`run_py_frame`). The
// kept values are the ones the first evaluation computed, by the same
// expressions, so the results are the same to the last bit.
//
// A PyPileCurves belongs to one solve of one pile group, on the solving thread
// (it lives in the solver's BeamPile, on the stack): nothing is allocated and
// nothing is shared between threads. A layer is kept only when its first
// evaluation ran to the layer's end in solve mode without setting the status;
// the mode and option words of that evaluation are kept with it, and an
// evaluation under other words builds the layer again.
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
inline constexpr std::size_t PY_KEPT_MODEL_BYTES = 256;

// One evaluated node: the node, whether it lay in the soil, whether it was
// the cap-level pass, its depth multipliers and its layer's model object.
// The members are left uninitialised: a solve writes an entry before it reads it.
struct PyKeptNode {
  int i;
  bool in_soil;
  bool cap_pass;
  PyDepthFactors f;
  alignas(alignof(std::max_align_t)) unsigned char model[PY_KEPT_MODEL_BYTES];
};

// The kept nodes of one layer, entries from .. to - 1, and the model kind
// (any address that names the model's type) and words they were built with.
struct PyKeptLayer {
  const void* kind = nullptr;
  int from = 0;
  int to = 0;
  PyCallWords words;
};

class PyPileCurves {
 public:
  // The nodes a pile can evaluate: every node once, the first node twice with
  // the cap-level pass.
  static constexpr int NODE_ENTRIES = NODE_SLOTS + 1;

  PyKeptLayer& layer(int L) { return layers_[static_cast<std::size_t>(L - 1)]; }
  const PyKeptLayer& layer(int L) const { return layers_[static_cast<std::size_t>(L - 1)]; }
  PyKeptNode& node(int e) { return nodes_[static_cast<std::size_t>(e)]; }
  const PyKeptNode& node(int e) const { return nodes_[static_cast<std::size_t>(e)]; }
  // Entries used so far.
  int used() const { return used_; }
  void set_used(int n) { used_ = n; }
  // Drops every kept layer.
  void clear() {
    for (PyKeptLayer& l : layers_) l.kind = nullptr;
    used_ = 0;
  }

 private:
  std::array<PyKeptLayer, SOIL_LAYER_SLOTS> layers_{};
  std::array<PyKeptNode, NODE_ENTRIES> nodes_;
  int used_ = 0;
};

}  // namespace torva
