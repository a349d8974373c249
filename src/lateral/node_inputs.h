// The per-node inputs of the laterally loaded pile solvers: the flexural
// rigidity of every node from the moment-curvature data of its section, the
// distributed lateral load at the nodes, and the free-field soil movement at
// the nodes in the pile's two lateral directions.
//
// All of it runs inside the parallel pile evaluations of the group solutions,
// one pile group per call; a call reads the shared input tables and writes only
// the arrays it is given and the pile group's own slots of
// PILE_SOIL_MOVE_TABLE.
//
// Two node layouts: the node-numbered arrays (distributed loads, soil
// movements, the cleared work arrays) hold node j at index j (1 the head,
// n + 1 the tip); the grid arrays (deflection and rigidity) hold node j at
// index j + 3, with fictitious nodes beyond both ends (SolverVector).
#pragma once

#include "core/farray.h"
#include "lateral/llp_solver.h"
#include "model/input_model.h"
#include "soil/py_state.h"

namespace torva {

// The soil movement of every pile group at the movement points, turned into
// the pile's lateral directions, indexed (pile group p, movement point k).
// Rebuilt at the start of every solver call of the pile.
//   MOVE_POINT_DEPTH  depth coordinate X of the point (the global vertical
//                     coordinate of the soil movement input, the frame of
//                     NODE_DEPTH)
//   MOVE_PILE_Y       movement along the pile's local y
//   MOVE_PILE_Z       movement along the pile's local z (0 in 2-D)
struct PileSoilMoveTable {
  FArray2<double, PILE_GROUP_SLOTS, MAX_SOIL_MOVE_POINTS> MOVE_POINT_DEPTH;
  FArray2<double, PILE_GROUP_SLOTS, MAX_SOIL_MOVE_POINTS> MOVE_PILE_Y;
  FArray2<double, PILE_GROUP_SLOTS, MAX_SOIL_MOVE_POINTS> MOVE_PILE_Z;
  void clear() {
    MOVE_POINT_DEPTH.clear();
    MOVE_PILE_Y.clear();
    MOVE_PILE_Z.clear();
  }
};
inline PileSoilMoveTable PILE_SOIL_MOVE_TABLE;

// Replaces the rigidity of every node (grid positions 4 .. n + 4) whose section
// has a moment-curvature set for bending about z by the secant rigidity of its
// set at the node's curvature (from the deflections y, grid positions 3 .. n + 5)
// and the axial force P, interpolated between the curves of the two axial
// loads that bracket P. Other positions keep their values.
void NODE_EIZ_BY_CURVATURE(int p, double axial_force, SolverVector& ei, const SolverVector& y);
// The same with the sets for bending about y.
void NODE_EIY_BY_CURVATURE(int p, double axial_force, SolverVector& ei, const SolverVector& y);

// The distributed load of pile group p along its local y (z) at nodes 1 .. n + 1,
// interpolated along the pile in the group's table of DIST_LOAD_NODES; 0 outside
// the table. A node within DEPTH_TOLERANCE of an end point of the table lies on
// it: a load given down to the tip reaches the tip node. The property set is
// not used.
void NODE_DIST_LOAD_Y(int set, int p, PyNodeArray& load);
void NODE_DIST_LOAD_Z(int set, int p, PyNodeArray& load);

// Stores pi into PI_VALUE and fills the pile group's slots of
// PILE_SOIL_MOVE_TABLE from the current soil movement (MOVE_Y, MOVE_Z, already
// at the load factor of the step), turned into the pile's lateral directions.
void BUILD_SOIL_MOVE_TABLE(int p);

// The soil movement along the pile's local y (z) at nodes 1 .. n + 1: 0 above
// the pile's ground line and outside the movement points, otherwise linear in
// depth between the points of PILE_SOIL_MOVE_TABLE. A node within
// DEPTH_TOLERANCE of the ground line or of an end point lies on it: a movement
// given down to the tip reaches the tip node.
void NODE_SOIL_MOVE_Y(int p, PyNodeArray& move);
void NODE_SOIL_MOVE_Z(int p, PyNodeArray& move);

// Sets entries 1 .. n + 1 of a node-numbered work array of pile group p to 0.
void CLEAR_NODE_ARRAY(int p, PyNodeArray& a);
void CLEAR_NODE_ARRAY_2(int p, PyNodeArray& a);
void CLEAR_NODE_ARRAY_3(int p, PyNodeArray& a);

}  // namespace torva
