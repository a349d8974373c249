// The input data model, loads: load cases with their concentrated loads,
// distributed-load items, stiffness lists and prescribed point values; load
// combinations; the envelope options; the distributed-load sets.
// Unit classes as in input_model.h.
#pragma once

#include "core/farray.h"
#include "model/input_model_general.h"

namespace torva {

constexpr int MAX_LOAD_CASES = 100;
constexpr int MAX_LOAD_COMBOS = 100;
constexpr int MAX_CONC_LOADS = 100;        // concentrated loads per case
constexpr int MAX_DIST_ITEMS = 100;        // distributed-load items per case
constexpr int MAX_STIFFNESS_ENTRIES = 25;  // entries of a case's stiffness list
constexpr int MAX_COMBO_CASES = 100;       // component cases per combination
constexpr int RESULT_COLUMNS = 25;         // along-pile result columns, one switch each
constexpr int CONC_LOAD_VALUES = 9;        // values of a concentrated load
constexpr int CAP_FREEDOMS = 6;            // degrees of freedom of a point where values are prescribed
constexpr int MAX_DIST_SETS = 2500;
constexpr int MAX_DIST_SET_POINTS = 101;

// One distributed-load item of a load case.
struct DistLoadItem {
  int ITEM_NUMBER = 0;    // read, not used
  int AXIS_FLAG = 0;      // 0 pile axes, 1 global axes
  int INI_PILE = 0;       // first pile group
  int END_PILE = 0;       // last pile group (0: the first one)
  int INC_PILE = 0;       // step between pile groups (0: first and last; below 0: counted down)
  int SET_Y = 0;          // distributed-load set along Y (below 1: none)
  double FACTOR_Y = 0.0;  // INTERNAL
  int SET_Z = 0;          // distributed-load set along Z (3-D)
  double FACTOR_Z = 0.0;  // INTERNAL
};

// The prescribed point values of a load case (POINT_CASE_FLAG 1). The six
// freedoms are stored in the order DOF 1 (vertical X), DOF 2 (horizontal Y),
// DOF 6 (rotation about Z), DOF 3 (horizontal Z), DOF 5 (rotation about Y),
// DOF 4 (rotation about X), so that a 2-D case uses the first three.
struct CasePointValues {
  FArray<int, CAP_FREEDOMS> DOF_FLAG;         // 0 the displacement is given, 1 the load
  FArray<double, CAP_FREEDOMS> DISPLACEMENT;  // INTERNAL  length or radians
  FArray<double, CAP_FREEDOMS> LOAD;          // INTERNAL  force or moment
  FArray<double, 3> COORDS;                   // LENGTH  X, Y, Z of the point (in 2-D only X and Y are converted)
};

// The load cases.
struct LoadCaseTable {
  int NUM_LOAD_CASES = 0;
  FArray<std::string, MAX_LOAD_CASES> CASE_NAME;  // 80 characters as read
  FArray<int, MAX_LOAD_CASES> CASE_LOAD_TYPE;     // load type code (named by LOAD_TYPE_NAME)
  FArray<int, MAX_LOAD_CASES> CASE_SKIP;          // 1: not analysed
  FArray<int, MAX_LOAD_CASES> CASE_THREADS;       // threads requested, 0 automatic
  FArray<int, MAX_LOAD_CASES> CASE_LOADING_TYPE;  // 0 cyclic, 1 static
  FArray<int, MAX_LOAD_CASES> CASE_CYCLES;
  FArray<int, MAX_LOAD_CASES> CASE_CAP_MAX_ITER;
  FArray<int, MAX_LOAD_CASES> CASE_PILE_MAX_ITER;
  FArray<double, MAX_LOAD_CASES> CASE_CAP_TOL;         // INTERNAL (relative)
  FArray<double, MAX_LOAD_CASES> CASE_PILE_TOL;        // INTERNAL length
  FArray<double, MAX_LOAD_CASES> CASE_LOAD_INCREMENT;  // INTERNAL
  FArray<double, MAX_LOAD_CASES> CASE_MIN_INCREMENT;   // INTERNAL
  FArray<double, MAX_LOAD_CASES> CASE_SCALE_FACTOR;    // INTERNAL
  FArray<int, MAX_LOAD_CASES> CASE_ALT_TOL_SWITCH;
  FArray<double, MAX_LOAD_CASES> CASE_ALT_TOL_DEFLECTION;  // INTERNAL length
  FArray<double, MAX_LOAD_CASES> CASE_ALT_TOL_ROTATION;    // INTERNAL radians
  FArray<int, MAX_LOAD_CASES> CASE_AXIAL_VARIATION;
  FArray<int, MAX_LOAD_CASES> CASE_PREVIOUS_EI;
  FArray<int, MAX_LOAD_CASES> CASE_PRINT_OPTION;  // 0 cap, 1 also pile heads, 2 also along the piles
  FArray<int, MAX_LOAD_CASES> CASE_PRINT_EVERY;
  FArray2<int, RESULT_COLUMNS, MAX_LOAD_CASES> CASE_COLUMN_SWITCHES;  // (column, case)
  FArray<int, MAX_LOAD_CASES> CASE_STIFFNESS_MODE;  // <= 0 ordinary, 1..10 by load levels, > 10 by target deflection
  FArray<int, MAX_LOAD_CASES> CASE_STIFFNESS_REPORT;
  FArray<int, MAX_LOAD_CASES> CASE_STIFFNESS_ARG;
  FArray<int, MAX_LOAD_CASES> CASE_DIST_AXIAL_AT_HEAD;
  FArray<int, MAX_LOAD_CASES> CASE_NUM_CONC;
  // (value, load, case): values 1-6 vertical force, horizontal force Y, moment
  // about Z, horizontal force Z, moment about Y, moment about X (INTERNAL);
  // values 7-9 the point X, Y, Z (LENGTH; in 2-D only X and Y are converted).
  FArray3<double, CONC_LOAD_VALUES, MAX_CONC_LOADS, MAX_LOAD_CASES> CASE_CONC_LOADS;
  FArray<int, MAX_LOAD_CASES> CASE_NUM_DIST;
  FArray2<DistLoadItem, MAX_DIST_ITEMS, MAX_LOAD_CASES> CASE_DIST_ITEMS;  // (item, case)
  FArray<int, MAX_LOAD_CASES> CASE_NUM_STIFFNESS;
  FArray2<double, MAX_STIFFNESS_ENTRIES, MAX_LOAD_CASES> CASE_STIFFNESS_LIST;  // (entry, case), INTERNAL
  FArray<int, MAX_LOAD_CASES> POINT_CASE_FLAG;                                 // 1: the case is defined at a point
  FArray<CasePointValues, MAX_LOAD_CASES> CASE_POINT_SPEC;

  void clear() {
    NUM_LOAD_CASES = 0;
    blank_texts(CASE_NAME);
    CASE_LOAD_TYPE.clear();
    CASE_SKIP.clear();
    CASE_THREADS.clear();
    CASE_LOADING_TYPE.clear();
    CASE_CYCLES.clear();
    CASE_CAP_MAX_ITER.clear();
    CASE_PILE_MAX_ITER.clear();
    CASE_CAP_TOL.clear();
    CASE_PILE_TOL.clear();
    CASE_LOAD_INCREMENT.clear();
    CASE_MIN_INCREMENT.clear();
    CASE_SCALE_FACTOR.clear();
    CASE_ALT_TOL_SWITCH.clear();
    CASE_ALT_TOL_DEFLECTION.clear();
    CASE_ALT_TOL_ROTATION.clear();
    CASE_AXIAL_VARIATION.clear();
    CASE_PREVIOUS_EI.clear();
    CASE_PRINT_OPTION.clear();
    CASE_PRINT_EVERY.clear();
    CASE_COLUMN_SWITCHES.clear();
    CASE_STIFFNESS_MODE.clear();
    CASE_STIFFNESS_REPORT.clear();
    CASE_STIFFNESS_ARG.clear();
    CASE_DIST_AXIAL_AT_HEAD.clear();
    CASE_NUM_CONC.clear();
    CASE_CONC_LOADS.clear();
    CASE_NUM_DIST.clear();
    CASE_DIST_ITEMS.clear();
    CASE_NUM_STIFFNESS.clear();
    CASE_STIFFNESS_LIST.clear();
    POINT_CASE_FLAG.clear();
    CASE_POINT_SPEC.clear();
  }
};
inline LoadCaseTable LOAD_CASE_TABLE;

// The load combinations: the control fields of a load case under COMBO
// names, the reduction factors and the component cases.
struct LoadCombinationTable {
  int NUM_LOAD_COMBOS = 0;
  FArray<std::string, MAX_LOAD_COMBOS> COMBO_NAME;  // 80 characters as read
  FArray<int, MAX_LOAD_COMBOS> COMBO_SKIP;
  FArray<int, MAX_LOAD_COMBOS> COMBO_THREADS;
  FArray<int, MAX_LOAD_COMBOS> COMBO_LOADING_TYPE;
  FArray<int, MAX_LOAD_COMBOS> COMBO_CYCLES;
  FArray<int, MAX_LOAD_COMBOS> COMBO_CAP_MAX_ITER;
  FArray<int, MAX_LOAD_COMBOS> COMBO_PILE_MAX_ITER;
  FArray<double, MAX_LOAD_COMBOS> COMBO_CAP_TOL;         // INTERNAL
  FArray<double, MAX_LOAD_COMBOS> COMBO_PILE_TOL;        // INTERNAL length
  FArray<double, MAX_LOAD_COMBOS> COMBO_LOAD_INCREMENT;  // INTERNAL
  FArray<double, MAX_LOAD_COMBOS> COMBO_MIN_INCREMENT;   // INTERNAL
  FArray<int, MAX_LOAD_COMBOS> COMBO_ALT_TOL_SWITCH;
  FArray<double, MAX_LOAD_COMBOS> COMBO_ALT_TOL_DEFLECTION;  // INTERNAL length
  FArray<double, MAX_LOAD_COMBOS> COMBO_ALT_TOL_ROTATION;    // INTERNAL radians
  FArray<int, MAX_LOAD_COMBOS> COMBO_AXIAL_VARIATION;
  FArray<int, MAX_LOAD_COMBOS> COMBO_PREVIOUS_EI;
  FArray<int, MAX_LOAD_COMBOS> COMBO_PRINT_OPTION;
  FArray<int, MAX_LOAD_COMBOS> COMBO_PRINT_EVERY;
  FArray2<int, RESULT_COLUMNS, MAX_LOAD_COMBOS> COMBO_COLUMN_SWITCHES;  // (column, combination)
  FArray<double, MAX_LOAD_COMBOS> COMBO_BENDING_RF;                     // INTERNAL
  FArray<double, MAX_LOAD_COMBOS> COMBO_SHEAR_RF;                       // INTERNAL
  FArray<int, MAX_LOAD_COMBOS> COMBO_NUM_CASES;
  FArray2<int, MAX_COMBO_CASES, MAX_LOAD_COMBOS> COMBO_CASE;       // (component, combination): a load case number
  FArray2<double, MAX_COMBO_CASES, MAX_LOAD_COMBOS> COMBO_FACTOR;  // (component, combination), INTERNAL

  void clear() {
    NUM_LOAD_COMBOS = 0;
    blank_texts(COMBO_NAME);
    COMBO_SKIP.clear();
    COMBO_THREADS.clear();
    COMBO_LOADING_TYPE.clear();
    COMBO_CYCLES.clear();
    COMBO_CAP_MAX_ITER.clear();
    COMBO_PILE_MAX_ITER.clear();
    COMBO_CAP_TOL.clear();
    COMBO_PILE_TOL.clear();
    COMBO_LOAD_INCREMENT.clear();
    COMBO_MIN_INCREMENT.clear();
    COMBO_ALT_TOL_SWITCH.clear();
    COMBO_ALT_TOL_DEFLECTION.clear();
    COMBO_ALT_TOL_ROTATION.clear();
    COMBO_AXIAL_VARIATION.clear();
    COMBO_PREVIOUS_EI.clear();
    COMBO_PRINT_OPTION.clear();
    COMBO_PRINT_EVERY.clear();
    COMBO_COLUMN_SWITCHES.clear();
    COMBO_BENDING_RF.clear();
    COMBO_SHEAR_RF.clear();
    COMBO_NUM_CASES.clear();
    COMBO_CASE.clear();
    COMBO_FACTOR.clear();
  }
};
inline LoadCombinationTable LOAD_COMBINATION_TABLE;

// The envelope words. The reader fills words 2 to 7 from the load-case and
// combination count records; the main loop and the group solutions keep the
// analysis count and the print level and node step of the analysis reported.
struct EnvelopeControl {
  int ENVELOPE_COUNT = 0;         // 1 + analyses of the current series in the envelopes
  int CASE_ENVELOPE_SWITCH = 0;   // > 0: load-case envelopes formed and printed
  int COMBO_ENVELOPE_SWITCH = 0;  // > 0: combination envelopes formed and printed
  int CASE_ENVELOPE_LEVEL = 0;    // 0 cap only, 1 with pile heads, 2 also along the piles
  int COMBO_ENVELOPE_LEVEL = 0;
  int CASE_ENVELOPE_STEP = 0;  // node step of the along-pile envelope table
  int COMBO_ENVELOPE_STEP = 0;
  int OUTPUT_LEVEL = 0;  // print level of the analysis being reported
  int OUTPUT_STEP = 0;   // node step of the analysis being reported
  // 1 while the current series forms its along-pile envelopes, 0 while they
  // would never be printed (the series' envelope switch is 0) and are left
  // as they are: for 2500 pile groups they are 100 MB of memory.
  int ALONG_PILE_ENVELOPES = 1;
  void clear() { *this = EnvelopeControl{}; }
};
inline EnvelopeControl ENVELOPE_CONTROL;

// The along-pile column switches of the two envelopes (read only when the
// envelope switch is above 0).
struct EnvelopeColumnSwitches {
  FArray<int, RESULT_COLUMNS> CASES;   // load-case envelopes
  FArray<int, RESULT_COLUMNS> COMBOS;  // combination envelopes
  void clear() {
    CASES.clear();
    COMBOS.clear();
  }
};
inline EnvelopeColumnSwitches ENVELOPE_COLUMN_SWITCHES;

// The distributed-load sets: per set its points (distance along the pile
// from its head, load intensity) in increasing distance.
struct DistLoadSets {
  int DIST_SET_COUNT = 0;
  FArray<int, MAX_DIST_SETS> DIST_SET_POINTS;
  FArray2<double, MAX_DIST_SET_POINTS, MAX_DIST_SETS> DIST_SET_DEPTH;  // (point, set), LENGTH
  FArray2<double, MAX_DIST_SET_POINTS, MAX_DIST_SETS> DIST_SET_LOAD;   // (point, set), INTERNAL force per length
  void clear() {
    DIST_SET_COUNT = 0;
    DIST_SET_POINTS.clear();
    DIST_SET_DEPTH.clear();
    DIST_SET_LOAD.clear();
  }
};
inline DistLoadSets DIST_LOAD_SETS;

}  // namespace torva
