// The node tables of the piles: the depth and the distance along the axis of
// every node of every pile group, and the nodes of every pile in every soil
// layer. SET_PILE_NODES_2D and SET_PILE_NODES_3D (lateral/pile_nodes.h) fill
// them inside the pile evaluations; the p-y models, the solvers and the
// reports read them.
#pragma once

#include <atomic>

#include "core/farray.h"
#include "model/input_model.h"
#include "model/soil_tables.h"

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

// The lowest pile group (1 .. NPILES) whose nodes the pile discretisation
// found below the bottom of the deepest soil layer (status 13 or 3) during the
// run, 0 while none has: the end-of-run report names it in its detail
// (DESCRIBE_PILE_BELOW_DEEPEST_LAYER). Written by the parallel pile
// evaluations, hence atomic; the lowest is kept so that the pile group named
// does not depend on the order in which the threads meet the failing piles.
inline std::atomic<int> PILE_BELOW_DEEPEST_LAYER{0};

// Resets the node tables (at the start of every run).
inline void clear_pile_node_tables() {
  PILE_NODE_GEOMETRY.clear();
  LAYER_NODE_RANGE.clear();
  PILE_BELOW_DEEPEST_LAYER.store(0);
}

}  // namespace torva
