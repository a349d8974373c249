// The distributed loads along the piles of the current analysis: the load
// items of a load case (or of every case of a combination) turned into load
// intensities at the nodes of every pile group, and, for loads given in global
// axes, the part along the pile axis integrated into an axial resultant per
// pile group (which ADD_PILE_LOAD_RESULTANT adds to the cap load).
//
// The main loop rebuilds the tables before every group solution; the pile
// solvers read them (node k of a pile at distance (k - 1) h from its head).
// No routine here sets a status; they run on the main thread.
#pragma once

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

// Node slots of the distributed loads: a pile has at most MAX_PILE_INCREMENTS + 1 nodes.
constexpr int DL_NODE_SLOTS = MAX_PILE_INCREMENTS + 1;

// Indexed (pile group g, node k).
struct DistLoadNodes {
  FArray2<double, PILE_GROUP_SLOTS, DL_NODE_SLOTS> DL_NODE_DEPTH;  // distance of node k from the pile head
  FArray2<double, PILE_GROUP_SLOTS, DL_NODE_SLOTS>
      DL_LOAD_Y;  // load intensity along the pile's Y, summed over the items
  FArray2<double, PILE_GROUP_SLOTS, DL_NODE_SLOTS> DL_LOAD_Z;  // the same along Z (3-D)
  FArray<double, PILE_GROUP_SLOTS> DL_RESULTANT;  // axial resultant of the group's global-axis loads (force)
  FArray<int, PILE_GROUP_SLOTS> DL_FLAG;          // 0 no item reached the group; otherwise its number of nodes
  void clear() {
    DL_NODE_DEPTH.clear();
    DL_LOAD_Y.clear();
    DL_LOAD_Z.clear();
    DL_RESULTANT.clear();
    DL_FLAG.clear();
  }
};
inline DistLoadNodes DIST_LOAD_NODES;

struct CurrentLoadState {
  int DIST_LOAD_FLAG = 0;  // 1 when an axial resultant was formed for the current analysis
  void clear() { *this = CurrentLoadState{}; }
};
inline CurrentLoadState CURRENT_LOAD_STATE;

// Clears the loads of pile groups 1 to NPILES (DL_RESULTANT, DL_FLAG, and the
// node loads of all node slots); leaves DL_NODE_DEPTH and DIST_LOAD_FLAG.
void CLEAR_PILE_LOADS();

// The distributed loads of load case c, times its scale factor.
void BUILD_CASE_PILE_LOADS(int c);

// The distributed loads of combination k: every component case's loads times
// its scale factor and the component's factor, summed.
void BUILD_COMB_PILE_LOADS(int k);

// Adds the distributed loads of load case c, times f, to the node tables.
void DISTRIBUTE_PILE_LOADS(int c, double f);

// The intensity of distributed-load set `set` at distance d from the pile
// head: linear between the set's points, the end value within 1.0E-8 of
// either end, 0 outside the set, for a set number below 1 or above the sets
// given, and for a set of fewer than two points.
double DIST_LOAD_AT_DISTANCE(int set, double d);

// Resets the tables of this header (at the start of every run).
inline void clear_distributed_loads() {
  DIST_LOAD_NODES.clear();
  CURRENT_LOAD_STATE.clear();
}

}  // namespace torva
