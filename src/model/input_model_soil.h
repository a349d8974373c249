// The input data model, soil and curves: the soil layers, the requested p-y
// curves, the user p-y, load-settlement and torque-rotation curves, the lists
// of generated curves, the moment-curvature sets, the reduction factors along
// depth and the soil movement.
// Unit classes as in input_model.h.
#pragma once

#include "core/farray.h"
#include "model/input_model_general.h"
#include "model/input_model_piles.h"

namespace torva {

constexpr int MAX_SOIL_LAYERS = 20;
constexpr int LAYER_ITEMS = 11;                               // items of a layer end
constexpr int MAX_LAYER_VALUE_RECORDS = 2;                    // record 1 the top, record 2 the bottom
constexpr int MAX_LAYER_VALUES_PER_RECORD = LAYER_ITEMS - 1;  // items 2 to 11
constexpr int MAX_PY_REQUESTS = 50;
constexpr int MAX_REQUEST_POINTS = 25;
constexpr int MAX_USER_PY_SETS = 50;
constexpr int MAX_USER_PY_CURVES = 20;
constexpr int MAX_USER_PY_POINTS = 50;
constexpr int MAX_GENERATED_LS_CURVES = 2501;
constexpr int MAX_GENERATED_TR_CURVES = 2501;  // as many as the generated load-settlement curves
constexpr int MAX_USER_AXIAL_CURVES = 50;      // user load-settlement and torque-rotation curves
constexpr int MAX_USER_CURVE_POINTS = 50;
constexpr int MAX_MC_SETS = 150;  // user sets and the sets of nonlinear sections together
constexpr int MAX_RFL_SETS = 100;
constexpr int MAX_RFL_POINTS = 50;
constexpr int MAX_SOIL_MOVE_POINTS = 25;

// The soil layers. LAYER_VALUES(layer, end, item), end 1 top, 2 bottom:
// 1 depth (LENGTH, downwards); 2 effective unit weight (UNIT WEIGHT);
// 3 strength: undrained cohesion, uniaxial compressive strength for soil
// types 6 and 9, maximum stress transfer for type 12 (STRESS, but INTERNAL
// for types 6 and 9); 4 friction angle, degrees; 5 p-y subgrade modulus k;
// 6 rock mass modulus (type 9); 7 strain at 50% stress, or krm (type 9);
// 8 J factor, or RQD in percent (type 9) (4 to 8 INTERNAL); 9 ultimate unit
// side friction, 10 ultimate unit tip resistance (STRESS); 11 not used.
struct SoilLayersInput {
  int LAYER_COUNT = 0;
  FArray<int, MAX_SOIL_LAYERS> LAYER_SOIL_TYPE;  // 1 to 14 (other codes act as soft clay)
  FArray3<double, MAX_SOIL_LAYERS, 2, LAYER_ITEMS> LAYER_VALUES;
  FArray<int, MAX_SOIL_LAYERS> LAYER_VALUE_RECORDS;      // 0 to 2
  FArray<int, MAX_SOIL_LAYERS> LAYER_VALUES_PER_RECORD;  // 0 to 10 (normally 9 or 10)
  void clear() {
    LAYER_COUNT = 0;
    LAYER_SOIL_TYPE.clear();
    LAYER_VALUES.clear();
    LAYER_VALUE_RECORDS.clear();
    LAYER_VALUES_PER_RECORD.clear();
  }
};
inline SoilLayersInput SOIL_LAYERS_INPUT;

// The p-y curves to print at the end of the run (PY_CURVE_STAGE 1).
struct PyCurveRequests {
  int REQUEST_COUNT = 0;
  FArray<int, MAX_PY_REQUESTS> REQUEST_GROUP;        // pile group
  FArray<double, MAX_PY_REQUESTS> REQUEST_DEPTH;     // LENGTH  X of the curve (plane 0 of the deflection table)
  FArray<int, MAX_PY_REQUESTS> REQUEST_POINT_COUNT;  // 0: the model's default deflections
  FArray2<double, MAX_REQUEST_POINTS, MAX_PY_REQUESTS> REQUEST_DEFLECTIONS;  // (point, request), INTERNAL length
  FArray<int, MAX_PY_REQUESTS> REQUEST_STATUS;  // set by the table of generated p-y curves, not read
  void clear() {
    REQUEST_COUNT = 0;
    REQUEST_GROUP.clear();
    REQUEST_DEPTH.clear();
    REQUEST_POINT_COUNT.clear();
    REQUEST_DEFLECTIONS.clear();
    REQUEST_STATUS.clear();
  }
};
inline PyCurveRequests PY_CURVE_REQUESTS;

// The user p-y curves (USER_PY_SWITCH 1), per set and curve; per point first
// the resistance p, then the deflection y.
struct UserPyCurvesInput {
  int PY_INPUT_SET_COUNT = 0;
  FArray<int, MAX_USER_PY_SETS> PY_INPUT_SET_TAG;  // integer of the set's record, kept and not used
  FArray<int, MAX_USER_PY_SETS> PY_INPUT_CURVES;
  FArray2<double, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_INPUT_DEPTH;  // (curve, set), LENGTH (point 0 of the p list)
  FArray2<int, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_INPUT_POINTS;    // (curve, set)
  FArray3<double, MAX_USER_PY_POINTS, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_INPUT_P;  // INTERNAL force per length
  FArray3<double, MAX_USER_PY_POINTS, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> PY_INPUT_Y;  // INTERNAL length
  void clear() {
    PY_INPUT_SET_COUNT = 0;
    PY_INPUT_SET_TAG.clear();
    PY_INPUT_CURVES.clear();
    PY_INPUT_DEPTH.clear();
    PY_INPUT_POINTS.clear();
    PY_INPUT_P.clear();
    PY_INPUT_Y.clear();
  }
};
inline UserPyCurvesInput USER_PY_CURVES_INPUT;

// The pile groups for which load-settlement curves (and in 3-D torque-rotation
// curves) are generated from the soil: entry c is the group of generated curve c.
struct GeneratedCurveLists {
  int LS_LIST_COUNT = 0;
  FArray<int, MAX_GENERATED_LS_CURVES> LS_LIST_GROUP;
  int TR_LIST_COUNT = 0;
  FArray<int, MAX_GENERATED_TR_CURVES> TR_LIST_GROUP;
  void clear() {
    LS_LIST_COUNT = 0;
    LS_LIST_GROUP.clear();
    TR_LIST_COUNT = 0;
    TR_LIST_GROUP.clear();
  }
};
inline GeneratedCurveLists GENERATED_CURVE_LISTS;

// The user load-settlement curves (USER_LS_CURVES_SWITCH 1): per point the
// axial load, then the displacement.
struct UserAxialCurvesInput {
  int LS_CURVE_COUNT = 0;
  FArray<int, MAX_USER_AXIAL_CURVES> LS_CURVE_TAG;  // integer of the curve's record, kept and not used
  FArray<int, MAX_USER_AXIAL_CURVES> LS_POINT_COUNT;
  FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES> LS_LOAD;          // (point, curve), INTERNAL force
  FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES> LS_DISPLACEMENT;  // (point, curve), INTERNAL length
  void clear() {
    LS_CURVE_COUNT = 0;
    LS_CURVE_TAG.clear();
    LS_POINT_COUNT.clear();
    LS_LOAD.clear();
    LS_DISPLACEMENT.clear();
  }
};
inline UserAxialCurvesInput USER_AXIAL_CURVES_INPUT;

// The user torque-rotation curves (USER_TR_SWITCH 1), the input part of the
// torque-rotation curve tables: per point the torque, then the rotation.
struct UserTrCurvesInput {
  int TR_CURVE_COUNT = 0;
  FArray<int, MAX_USER_AXIAL_CURVES> TR_CURVE_TAG;  // integer of the curve's record, kept and not used
  FArray<int, MAX_USER_AXIAL_CURVES> TR_POINT_COUNT;
  FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES> TR_TORQUE;    // (point, curve), INTERNAL moment
  FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES> TR_ROTATION;  // (point, curve), INTERNAL radians
  void clear() {
    TR_CURVE_COUNT = 0;
    TR_CURVE_TAG.clear();
    TR_POINT_COUNT.clear();
    TR_TORQUE.clear();
    TR_ROTATION.clear();
  }
};
inline UserTrCurvesInput USER_TR_CURVES_INPUT;

// The user moment-curvature sets (MC_SET_COUNT above 0), indexed (curve, set)
// and (point, curve, set).
struct MomentCurvatureSets {
  int MC_INPUT_SET_COUNT = 0;
  FArray<int, MAX_MC_SETS> MC_INPUT_SET_TAG;  // integer of the set's record, kept and not used
  FArray<int, MAX_MC_SETS> MC_INPUT_CURVES;
  FArray2<double, MAX_MC_CURVES, MAX_MC_SETS> MC_INPUT_AXIAL_LOAD;  // INTERNAL (slot 0 of the curve's moment list)
  FArray2<int, MAX_MC_CURVES, MAX_MC_SETS> MC_INPUT_POINTS;
  FArray3<double, MAX_MC_POINTS, MAX_MC_CURVES, MAX_MC_SETS> MC_INPUT_MOMENT;     // INTERNAL
  FArray3<double, MAX_MC_POINTS, MAX_MC_CURVES, MAX_MC_SETS> MC_INPUT_CURVATURE;  // INTERNAL
  void clear() {
    MC_INPUT_SET_COUNT = 0;
    MC_INPUT_SET_TAG.clear();
    MC_INPUT_CURVES.clear();
    MC_INPUT_AXIAL_LOAD.clear();
    MC_INPUT_POINTS.clear();
    MC_INPUT_MOMENT.clear();
    MC_INPUT_CURVATURE.clear();
  }
};
inline MomentCurvatureSets MOMENT_CURVATURE_SETS;

// The reduction factors along depth (DEPTH_FACTOR_SWITCH 1), indexed (set)
// and (set, point).
struct DepthReductionFactors {
  int RFL_SET_COUNT = 0;
  FArray<int, MAX_RFL_SETS> RFL_SET_NUMBER;  // kept, not used (sets are numbered by their order)
  FArray<int, MAX_RFL_SETS> RFL_POINT_COUNT;
  FArray2<double, MAX_RFL_SETS, MAX_RFL_POINTS> RFL_DEPTH;     // LENGTH
  FArray2<double, MAX_RFL_SETS, MAX_RFL_POINTS> RFL_P_FACTOR;  // INTERNAL
  FArray2<double, MAX_RFL_SETS, MAX_RFL_POINTS> RFL_Y_FACTOR;  // INTERNAL
  void clear() {
    RFL_SET_COUNT = 0;
    RFL_SET_NUMBER.clear();
    RFL_POINT_COUNT.clear();
    RFL_DEPTH.clear();
    RFL_P_FACTOR.clear();
    RFL_Y_FACTOR.clear();
  }
};
inline DepthReductionFactors DEPTH_REDUCTION_FACTORS;

// The soil movement profile (SOIL_MOVEMENT_SWITCH 1). The reader stores the
// input movements in both pairs; the group solutions set MOVE_Y and MOVE_Z to
// TCUR times the input movements at every load step.
struct SoilMovement {
  int SOIL_MOVE_POINT_COUNT = 0;                      // 0: no soil movement
  FArray<double, MAX_SOIL_MOVE_POINTS> MOVE_DEPTH;    // LENGTH  X of the point
  FArray<double, MAX_SOIL_MOVE_POINTS> MOVE_Y;        // INTERNAL length, current load step
  FArray<double, MAX_SOIL_MOVE_POINTS> MOVE_Z;        // INTERNAL length, current load step
  FArray<double, MAX_SOIL_MOVE_POINTS> MOVE_Y_INPUT;  // INTERNAL length, as read
  FArray<double, MAX_SOIL_MOVE_POINTS> MOVE_Z_INPUT;  // INTERNAL length, as read
  double TCUR = 0.0;                                  // current load factor of the group solution
  void clear() {
    SOIL_MOVE_POINT_COUNT = 0;
    MOVE_DEPTH.clear();
    MOVE_Y.clear();
    MOVE_Z.clear();
    MOVE_Y_INPUT.clear();
    MOVE_Z_INPUT.clear();
    TCUR = 0.0;
  }
};
inline SoilMovement SOIL_MOVEMENT;

}  // namespace torva
