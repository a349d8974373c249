// The soil layer table and the soil profile curves the analysis reads, built
// by BUILD_SOIL_TABLES from the soil layers of the input, and the marks of the
// values the echo shows as estimates.
//
// Each layer L gives two curve points: 2L-1 at its top, 2L at its bottom, in
// input order. A property the layer's soil type does not use is stored as 0.
// Touching layers make a step (two points at one depth) at their boundary.
// The tables hold the input values only: estimates of e50, k, side friction
// and tip resistance are never written into them.
#pragma once

#include <array>
#include <atomic>
#include <limits>
#include <mutex>

#include "core/farray.h"

namespace torva {

constexpr int SOIL_LAYER_SLOTS = 40;   // layer slots of the working tables (20 in the input)
constexpr int SOIL_CURVE_POINTS = 80;  // curve points, two per layer slot

// The soil layers: count, soil type codes, top and bottom depths (X,
// positive downwards; LAYER_TOP(1) is the ground surface of the system), and
// the subgrade modulus and rock mass modulus curves on the profile depths.
struct SoilLayerTable {
  int NUM_SOIL_LAYERS = 0;
  FArray<int, SOIL_LAYER_SLOTS> SOIL_LAYER_TYPE;
  FArray<double, SOIL_LAYER_SLOTS + 1> LAYER_TOP;  // slot NUM_SOIL_LAYERS + 1: sentinel top set by the node geometry
  FArray<double, SOIL_LAYER_SLOTS> LAYER_BOTTOM;
  // First and last node of the embedded cap member in each layer (written by
  // the cap member's node geometry, not here).
  FArray<int, SOIL_LAYER_SLOTS> CAP_MEMBER_FIRST_NODE;
  FArray<int, SOIL_LAYER_SLOTS> CAP_MEMBER_LAST_NODE;
  FArray<double, SOIL_CURVE_POINTS> SUBGRADE_K;  // p-y subgrade modulus k (force per length cubed)
  FArray<double, SOIL_CURVE_POINTS> ROCK_ER;     // rock mass modulus (soil type 9)
  void clear() {
    NUM_SOIL_LAYERS = 0;
    SOIL_LAYER_TYPE.clear();
    LAYER_TOP.clear();
    LAYER_BOTTOM.clear();
    CAP_MEMBER_FIRST_NODE.clear();
    CAP_MEMBER_LAST_NODE.clear();
    SUBGRADE_K.clear();
    ROCK_ER.clear();
  }
};
inline SoilLayerTable SOIL_LAYER_TABLE;

// The soil properties as curves against depth (internal units): point k of
// every curve lies at PROFILE_DEPTH(k); the unit-weight curve has depths and
// a count of its own (equal to the profile's).
struct SoilProfileCurves {
  FArray<double, SOIL_CURVE_POINTS> UNIT_WEIGHT_CURVE;  // effective unit weight
  FArray<double, SOIL_CURVE_POINTS> PROFILE_DEPTH;
  FArray<double, SOIL_CURVE_POINTS> STRENGTH_CURVE;  // cohesion, rock strength, or maximum stress transfer
  FArray<double, SOIL_CURVE_POINTS> PHI_CURVE;       // friction angle, radians
  FArray<double, SOIL_CURVE_POINTS> E50_CURVE;       // strain at 50% stress; krm for weak rock
  FArray<double, SOIL_CURVE_POINTS> UNIT_WEIGHT_DEPTH;
  FArray<double, SOIL_CURVE_POINTS> TIP_RESISTANCE_CURVE;  // ultimate unit tip resistance
  FArray<double, SOIL_CURVE_POINTS> J_CURVE;               // J factor; RQD in percent for weak rock
  FArray<double, SOIL_CURVE_POINTS> SIDE_FRICTION_CURVE;   // ultimate unit side friction
  int PROFILE_POINTS = 0;
  int UNIT_WEIGHT_POINTS = 0;
  void clear() {
    UNIT_WEIGHT_CURVE.clear();
    PROFILE_DEPTH.clear();
    STRENGTH_CURVE.clear();
    PHI_CURVE.clear();
    E50_CURVE.clear();
    UNIT_WEIGHT_DEPTH.clear();
    TIP_RESISTANCE_CURVE.clear();
    J_CURVE.clear();
    SIDE_FRICTION_CURVE.clear();
    PROFILE_POINTS = 0;
    UNIT_WEIGHT_POINTS = 0;
  }
};
inline SoilProfileCurves SOIL_PROFILE_CURVES;

// What the soil table of the echo shows at each layer end (index (layer, end),
// end 1 top, 2 bottom) where the input leaves a value at 0 or below: the
// value to print and whether it carries a note letter. Only the rows the echo
// prints for the layer's soil type are marked; the others hold 0.
//   e50 row (soil types 1, 2, 3, 7, 10, 13, 14): E50_SHOWN, note " (E)" when E50_ESTIMATED.
//   k row (2, 4, 7, 8, 10, 14): K_STATIC_SHOWN with " (K)" when K_ESTIMATED;
//     K_CYCLIC_SHOWN with " (C)" when K_CYCLIC_ESTIMATED (not for sand, 4 and 8).
//   SIDE_ESTIMATED, TIP_ESTIMATED: the input side friction or tip resistance at
//     the end is below 1.0E-10, so the echo shows estimates there (marked only
//     when some pile group has a generated load-settlement curve).
struct SoilEstimateMarks {
  FArray2<double, SOIL_LAYER_SLOTS, 2> E50_SHOWN;
  FArray2<int, SOIL_LAYER_SLOTS, 2> E50_ESTIMATED;
  FArray2<double, SOIL_LAYER_SLOTS, 2> K_STATIC_SHOWN;
  FArray2<double, SOIL_LAYER_SLOTS, 2> K_CYCLIC_SHOWN;
  FArray2<int, SOIL_LAYER_SLOTS, 2> K_ESTIMATED;
  FArray2<int, SOIL_LAYER_SLOTS, 2> K_CYCLIC_ESTIMATED;
  FArray2<int, SOIL_LAYER_SLOTS, 2> SIDE_ESTIMATED;
  FArray2<int, SOIL_LAYER_SLOTS, 2> TIP_ESTIMATED;
  void clear() {
    E50_SHOWN.clear();
    E50_ESTIMATED.clear();
    K_STATIC_SHOWN.clear();
    K_CYCLIC_SHOWN.clear();
    K_ESTIMATED.clear();
    K_CYCLIC_ESTIMATED.clear();
    SIDE_ESTIMATED.clear();
    TIP_ESTIMATED.clear();
  }
};
inline SoilEstimateMarks SOIL_ESTIMATE_MARKS;

// Where a soil value stopped the analysis, for the detail of the end-of-run
// report (DESCRIBE_SOIL_STOP, input/input_checks.h), by the status it set:
// the lowest layer in which a p-y curve met a value that stops it (a weak
// rock of no strength, 21; a silt of no friction angle, 28 and 29; a sand of
// no friction angle, 30), 0 while none has; the deepest X (internal units) at
// which a soil value was looked up beyond the soil profile (22 to 27),
// -infinity while none was; and the lowest pile group whose tip gets no q-w
// curve (32 to 35), with the X of its tip. Written by the parallel pile
// evaluations, hence atomic (the tip under a lock, the group and its X
// together); the lowest layer or group and the deepest X are kept, so that the
// detail does not depend on the order in which the threads meet them.
struct SoilStopWords {
  static constexpr int kCodes = 36;  // the analysis statuses 0 to 35
  std::array<std::atomic<int>, kCodes> layer{};
  std::array<std::atomic<double>, kCodes> beyond_x{};
  std::mutex tip_lock;
  int tip_group = 0;
  double tip_x = 0.0;
  SoilStopWords() { clear(); }
  void clear() {
    for (auto& l : layer) l.store(0);
    for (auto& x : beyond_x) x.store(-std::numeric_limits<double>::infinity());
    const std::lock_guard<std::mutex> hold(tip_lock);
    tip_group = 0;
    tip_x = 0.0;
  }
  static bool known(int status) { return status >= 0 && status < kCodes; }
  void note_layer(int status, int L) {
    if (!known(status)) return;
    int lowest = layer[status].load();
    while ((lowest == 0 || L < lowest) && !layer[status].compare_exchange_weak(lowest, L)) {
    }
  }
  int layer_of(int status) const { return known(status) ? layer[status].load() : 0; }
  void note_beyond_x(int status, double x) {
    if (!known(status)) return;
    double deepest = beyond_x[status].load();
    while (x > deepest && !beyond_x[status].compare_exchange_weak(deepest, x)) {
    }
  }
  double beyond_x_of(int status) const {
    return known(status) ? beyond_x[status].load() : -std::numeric_limits<double>::infinity();
  }
  void note_tip(int group, double x) {
    const std::lock_guard<std::mutex> hold(tip_lock);
    if (tip_group != 0 && tip_group <= group) return;
    tip_group = group;
    tip_x = x;
  }
};
inline SoilStopWords SOIL_STOP_WORDS;

// Resets the soil layer table, the soil profile curves, the estimate marks
// and the words of a soil stop (the run driver calls it at the start of
// every run).
inline void clear_soil_tables() {
  SOIL_LAYER_TABLE.clear();
  SOIL_PROFILE_CURVES.clear();
  SOIL_ESTIMATE_MARKS.clear();
  SOIL_STOP_WORDS.clear();
}

// Whether the echo's soil table prints the e50 row, or the k row, for a soil type.
bool echo_shows_e50(int soil_type);
bool echo_shows_k(int soil_type);

}  // namespace torva
