// The state of the lateral soil response: what the p-y models keep per pile
// group and soil layer between calls, the words of the end-of-run p-y output
// (the table of generated p-y curves and the curve data file), and the node
// arrays the p-y response exchanges with its callers.
//
// Thread use. In solve mode the p-y response runs inside the parallel loops
// over pile groups; a call for pile group p writes only the slots (p) and
// (p, .) of PILE_LAYER_PY_STATE, so calls for different piles never touch the
// same slot. PY_CURVE_OUTPUT is written only in print and plot mode, which run
// on the main thread after the analyses. EMBEDDED_CAP_MEMBER_FLAG is per
// thread: the group solution raises it around its own call for the cap member,
// and piles evaluated on other threads at the same time never see it.
#pragma once

#include <array>
#include <cstddef>
#include <new>

#include "core/farray.h"
#include "core/thread_pages.h"
#include "model/node_geometry.h"
#include "model/input_model.h"
#include "model/soil_tables.h"
#include "soil/py_curve_cache.h"

namespace torva {

// A node array of the p-y response: node j of the pile (1 the head, n + 1 the
// tip) at index j.
using PyNodeArray = FArray<double, NODE_SLOTS>;

// Per pile group p (1 to NPILES, NPILES + 1 the embedded cap member) and soil
// layer L:
//   PILE_GROUND_DEPTH(p)      during a call of the p-y response the absolute
//                             depth of the ground surface at the pile,
//                             GROUP_GROUND(p) + GROUP_HEAD_X(p); on return that
//                             depth less NODE_DEPTH(1, p), the depth of the
//                             ground below node 1
//   CAP_LEVEL_REACTION(p)     the soil reaction at node 1 computed with the cap
//                             width in the cap-level pass (CAP_OPTION 1)
//   LAYER_EQ_DEPTH(p, L)      the equivalent depth of the top of layer L below
//                             the ground surface at pile p; below 1.0E-6 while
//                             not computed
//   LAYER_EQ_DEPTH_LOADING(p, L) the loading type (LOADING_TYPE) the stored
//                             equivalent depth was computed for: the resistance
//                             of the layers above depends on it, so a case of
//                             another loading type computes it again
//   LAYER_PU_INTEGRAL(p, L)   the ultimate resistance of layer L summed over
//                             its nodes times the vertical node spacing, which
//                             the equivalent depth of the deeper layers consumes
struct PileLayerPyState {
  FArray<double, PILE_GROUP_SLOTS> PILE_GROUND_DEPTH;
  FArray<double, PILE_GROUP_SLOTS> CAP_LEVEL_REACTION;
  FArray2<double, PILE_GROUP_SLOTS, SOIL_LAYER_SLOTS> LAYER_EQ_DEPTH;
  FArray2<int, PILE_GROUP_SLOTS, SOIL_LAYER_SLOTS> LAYER_EQ_DEPTH_LOADING;
  FArray2<double, PILE_GROUP_SLOTS, SOIL_LAYER_SLOTS> LAYER_PU_INTEGRAL;
  void clear() {
    PILE_GROUND_DEPTH.clear();
    CAP_LEVEL_REACTION.clear();
    LAYER_EQ_DEPTH.clear();
    LAYER_EQ_DEPTH_LOADING.clear();
    LAYER_PU_INTEGRAL.clear();
  }
};
inline PileLayerPyState PILE_LAYER_PY_STATE;

// The p-y curves kept per pile group p (1 to NPILES) between its solves
// (py_curve_cache.h). A pile group's curves are made at its first solve of a
// run, on the solving thread, from that thread's own pages (ThreadPages): the
// pile groups take memory only once they have been solved, and only for the
// part of their room their curves use (about 15 to 30 KB each). clear() hands
// the memory back.
class PilePyCurves {
 public:
  PilePyCurves() : pages_(ThreadPages::runs_for(PILE_GROUP_SLOTS, sizeof(PyPileCurves))) {}
  // The kept curves of pile group p, nothing kept at the first call of a run;
  // nullptr should the room be used up (the solve then builds its curves at
  // every call, to the same numbers), which a team no larger than the
  // machine's processors never does. Only the thread solving pile group p
  // may call it.
  PyPileCurves* of(int p) {
    TORVA_INDEX_CHECK(p >= 1 && p <= PILE_GROUP_SLOTS, p, PILE_GROUP_SLOTS);
    PyPileCurves*& c = made_[static_cast<std::size_t>(p - 1)];
    if (c == nullptr) {
      // Constructing writes the layer records first, so their pages never
      // start as the shared zero page (thread_pages.h).
      void* block = pages_.take(sizeof(PyPileCurves));
      if (block != nullptr) c = ::new (block) PyPileCurves;
    }
    return c;
  }
  // Drops every kept curve; the memory goes back on `threads` threads side by side.
  void clear(int threads = 1) {
    pages_.zero(threads);
    made_.fill(nullptr);
  }

 private:
  static_assert(sizeof(PyPileCurves) <= ThreadPages::RUN_BYTES, "a pile group's curves fit a run");

  ThreadPages pages_;
  std::array<PyPileCurves*, PILE_GROUP_SLOTS> made_{};
};
inline PilePyCurves PILE_PY_CURVES;

// Room for the points of one printed or plotted curve: the user's requested
// deflections, the plotted deflections, or the 17 default points of a model.
constexpr int PY_CURVE_POINT_SLOTS = 25;
static_assert(MAX_REQUEST_POINTS <= PY_CURVE_POINT_SLOTS && MAX_PLOT_DEFLECTIONS <= PY_CURVE_POINT_SLOTS,
              "every requested or plotted deflection needs a slot");
// The points of a curve when no deflections are given.
constexpr int PY_DEFAULT_POINT_COUNT = 17;

// What the model stores about the curve of a plot-mode call.
struct PlotCurveState {
  int CURVE_CODE = 0;  // the model's curve code (1 the soft-clay family, 6 elastic subgrade, ...)
  int IN_SOIL = 0;     // 1 when the node lies at least 1.0E-6 below the ground surface
  double DEPTH = 0.0;  // depth of the node below the ground surface
};

// The end-of-run p-y output: the words its callers set before they call the
// p-y response in print or plot mode, and the points a plot-mode call leaves.
//   PY_POINT_COUNT  points of the curve: 0 the model's 17 default deflections,
//                   otherwise the requested (print) or plotted (plot) ones
//   PY_CURVE_INDEX  the requested curve whose deflections print mode reads
//                   (REQUEST_DEFLECTIONS(k, PY_CURVE_INDEX))
//   PLOT_Y_POINTS, PLOT_P_POINTS  the curve of the last plot-mode call,
//                   deflection and resistance with the multipliers applied
struct PyCurveOutput {
  int PY_POINT_COUNT = 0;
  int PY_CURVE_INDEX = 0;
  FArray<double, PY_CURVE_POINT_SLOTS> PLOT_Y_POINTS;
  FArray<double, PY_CURVE_POINT_SLOTS> PLOT_P_POINTS;
  PlotCurveState PLOT_CURVE_STATE;
  void clear() {
    PY_POINT_COUNT = 0;
    PY_CURVE_INDEX = 0;
    PLOT_Y_POINTS.clear();
    PLOT_P_POINTS.clear();
    PLOT_CURVE_STATE = PlotCurveState{};
  }
};
inline PyCurveOutput PY_CURVE_OUTPUT;

// 1 while the group solution evaluates the embedded cap as a member: every node
// then takes CAP_WIDTH as its width. Set by the caller just before its call of
// the p-y response and back to 0 after it, on the calling thread only.
inline thread_local int EMBEDDED_CAP_MEMBER_FLAG = 0;

// Resets the tables of this header (at the start of every run).
inline void clear_py_state() {
  PILE_LAYER_PY_STATE.clear();
  PILE_PY_CURVES.clear();
  PY_CURVE_OUTPUT.clear();
}

}  // namespace torva
