// The nodes of a pile: its cut into equal increments along the axis, the two
// coordinates of every node and the soil layer each node lies in.
//
// SET_PILE_NODES_2D and SET_PILE_NODES_3D run inside the parallel pile
// evaluations of the group solutions, once per pile group and evaluation, just
// before the laterally loaded pile solver. Each call rewrites only its own
// pile group's columns of the tables below. Two words are shared by every pile:
// INCREMENT_LENGTH of the property set and the sentinel layer top
// LAYER_TOP(NUM_SOIL_LAYERS + 1); every call would store the same value into
// them, so a call stores only when the word does not hold that value yet
// (atomically), and after the first evaluation nobody writes them again.
//
// Node j = 1 is the pile head, node n + 1 the tip (n = NUM_INCREMENTS of the
// group's property set, 1 to MAX_PILE_INCREMENTS). The solvers add fictitious
// nodes of their own beyond both ends; these tables hold the real nodes only.
#pragma once

#include "core/farray.h"
#include "run/input_model.h"
#include "run/soil_tables.h"

namespace torva {

// Node slots per pile group (the solvers' grid: n + 7 positions at most).
constexpr int NODE_SLOTS = 107;
// Layer slots of the node ranges: every soil layer slot and the slot after the
// deepest layer, which the walk down the pile may reach.
constexpr int LAYER_RANGE_SLOTS = SOIL_LAYER_SLOTS + 1;

// Coordinates of the nodes, indexed (node j, pile group p). Both start at the
// head coordinate X of the group (X grows downwards):
//   NODE_DEPTH(j, p)    the vertical coordinate, the depth of the soil look-ups:
//                       the head X plus (j - 1) vertical steps (one increment,
//                       times the cosine of the batter when BATTER_DEPTH_SWITCH is 1)
//   NODE_DISTANCE(j, p) the coordinate along the pile axis: the head X plus
//                       (j - 1) increments; the section look-ups take the
//                       distance below the head from it.
struct PileNodeGeometry {
  FArray2<double, NODE_SLOTS, PILE_GROUP_SLOTS> NODE_DEPTH;
  FArray2<double, NODE_SLOTS, PILE_GROUP_SLOTS> NODE_DISTANCE;
  void clear() {
    NODE_DEPTH.clear();
    NODE_DISTANCE.clear();
  }
};
inline PileNodeGeometry PILE_NODE_GEOMETRY;

// The nodes of every pile in every soil layer, indexed (layer l, pile group p):
//   LAYER_FIRST_NODE(l, p) the first node in layer l; 0 when the pile does not
//                          reach the layer; n + 1 (with last = n + 1) for the
//                          first layer below the tip
//   LAYER_LAST_NODE(l, p)  the last node in layer l (n + 1 for the layer that
//                          holds the tip and for the layers below it)
// Nodes above the ground surface (LAYER_TOP(1)) belong to no layer. A pile
// with user p-y curves has every range 0: those curves do not use layers.
struct LayerNodeRange {
  FArray2<int, LAYER_RANGE_SLOTS, PILE_GROUP_SLOTS> LAYER_FIRST_NODE;
  FArray2<int, LAYER_RANGE_SLOTS, PILE_GROUP_SLOTS> LAYER_LAST_NODE;
  void clear() {
    LAYER_FIRST_NODE.clear();
    LAYER_LAST_NODE.clear();
  }
};
inline LayerNodeRange LAYER_NODE_RANGE;

// The nodes of pile group p for the two-dimensional analysis (head coordinate
// GROUP_HEAD_X). A node below the bottom of the deepest soil layer stops the
// walk: the fatal-error block goes to the results file and the run-time log
// (through PILE_MESSAGES) and the status becomes 13. The status is otherwise
// left as it is.
void SET_PILE_NODES_2D(int p, int& status);

// The same for the three-dimensional analysis (head coordinate GROUP_X); a node
// below the deepest layer sets status 3. The status is never reset: a code set
// before the call (by this pile's axial or torsional head force, or by another
// pile sharing the word) is kept.
void SET_PILE_NODES_3D(int p, int& status);

// Resets the node tables (at the start of every run).
void clear_pile_node_tables();

}  // namespace torva
