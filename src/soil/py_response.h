// The p-y response of a pile: the secant modulus and the soil reaction of every
// node's p-y curve at the node's deflection, by the model of the soil layer
// that holds the node.
//
// One routine serves three modes, selected by the mode words of RUN_CONTROL
// (not by arguments):
//   solve  PY_CURVE_STAGE 0, PY_PRINT_FLAG 0: every iteration of the laterally
//          loaded pile solvers and of the embedded cap member, inside the
//          parallel loops over pile groups; one evaluation per node
//   print  PY_PRINT_FLAG 1, PY_PLOT_FLAG 0: the table of generated p-y curves
//          on a one-node pile; the model prints its curve to the echo and the
//          p-y plot file
//   plot   PY_PRINT_FLAG 1, PY_PLOT_FLAG 1: the curve data file on a one-node
//          pile; the model leaves its points in PY_CURVE_OUTPUT
// Print and plot mode run on the main thread only.
#pragma once

#include "soil/py_curve_cache.h"
#include "soil/py_state.h"

namespace torva {

// The arguments of every p-y model routine: those of PY_SOIL_RESPONSE with
// the soil layer L inserted second. Node arrays are indexed by node, 1 (the
// pile head) to n + 1 (the tip).
//   prop_set     the pile's property set (GROUP_PROP of the pile group)
//   layer        the soil layer whose nodes the model evaluates
//   status       the run status; a soil look-up beyond its input curve sets it
//   pile         the pile group p whose nodes, layer ranges and ground are used
//   mult_group   the group whose P_MULT and Y_MULT apply outside solve mode (in
//                solve mode the pile's own)
//   y            the lateral deflection of each node (in two planes the resultant)
//   es           out: the secant modulus of each node (force per length squared)
//   move_y, move_z  the soil movement of each node (move_z 0 in two dimensions)
//   move_force   out: the modulus times the movement magnitude (solve mode with
//                soil movement only)
//   reaction     out: the soil reaction p of each node, signed against the
//                deflection relative to the soil movement
//   curves       the curves kept by the pile solve that calls, or null (every
//                call builds its curves)
struct PyModelArgs {
  int prop_set;
  int layer;
  int& status;
  int pile;
  int mult_group;
  const PyNodeArray& y;
  PyNodeArray& es;
  const PyNodeArray& move_y;
  const PyNodeArray& move_z;
  PyNodeArray& move_force;
  PyNodeArray& reaction;
  PyPileCurves* curves = nullptr;
};

// The p-y response of pile group p (1 to NPILES; NPILES + 1 the embedded cap
// member). Every node's modulus is written on every call (0 for a node above
// the ground line or in no layer); the reaction and the movement force of a
// node that no model evaluates keep what the caller put there. A soil look-up
// beyond its input curve sets the status; the caller tests it. A solve that
// evaluates the same pile again and again passes its `curves`: the curves are
// built at the first call and only evaluated at the next (py_curve_cache.h).
void PY_SOIL_RESPONSE(int prop_set, int& status, int pile, int mult_group, const PyNodeArray& y, PyNodeArray& es,
                      const PyNodeArray& move_y, const PyNodeArray& move_z, PyNodeArray& move_force,
                      PyNodeArray& reaction, PyPileCurves* curves = nullptr);

// Whether PY_SOIL_RESPONSE of pile group p with `curves` would, called now,
// only evaluate curves it keeps: every layer that holds a node of the pile
// has its curves kept, built under the words and tables of now. Such a call
// writes no text, sets no status and changes no word but the pile's ground
// depth, which it sets to the same value at every call; its results depend on
// the deflections alone. False when in doubt (a layer of user curves, no
// store, print or plot mode, a stage other than 0).
bool py_response_kept(int prop_set, int pile, const PyPileCurves* curves);

// The models, one per soil type code (PY_SOIL_RESPONSE dispatches by the code
// of the layer; a code outside 1 to 14 is soft clay).
void PY_SOFT_CLAY(const PyModelArgs& a);               // 1 and any other code
void PY_STIFF_CLAY_FREE_WATER(const PyModelArgs& a);   // 2
void PY_STIFF_CLAY_NO_WATER(const PyModelArgs& a);     // 3
void PY_SAND(const PyModelArgs& a);                    // 4
void PY_USER_CURVES_LAYER(const PyModelArgs& a);       // 5 (reports through GROUP_STATUS, never the status)
void PY_VUGGY_LIMESTONE(const PyModelArgs& a);         // 6
void PY_SILT(const PyModelArgs& a);                    // 7
void PY_API_SAND(const PyModelArgs& a);                // 8
void PY_WEAK_ROCK(const PyModelArgs& a);               // 9
void PY_STIFF_CLAY_NO_WATER_K(const PyModelArgs& a);   // 10
void PY_LIQUEFIED_SAND(const PyModelArgs& a);          // 11
void PY_ELASTIC_SUBGRADE(const PyModelArgs& a);        // 12
void PY_SOFT_CLAY_USER_J(const PyModelArgs& a);        // 13
void PY_MOD_SOFT_CLAY_K(const PyModelArgs& a);         // 14

// The line the table of generated p-y curves prints before a curve of the soil
// type code ("SOFT CLAY CRITERIA", ...); empty for code 5 and for a code
// outside 1 to 14.
const char* py_criterion_text(int soil_type);

}  // namespace torva
