// The input data model, general part: the length of the texts of the file,
// the general options, the run title, the constants the reader sets, the pile
// cap and the curve-data options. The other parts of the model build on it.
// Unit classes as in input_model.h.
#pragma once

#include <cstddef>
#include <string>

#include "core/farray.h"

namespace torva {

// Length of the title lines, header lines and names of the file.
constexpr std::size_t INPUT_TEXT_LENGTH = 80;

// Sets every text of a table to `length` blanks.
template <std::size_t N>
void blank_texts(FArray<std::string, N>& texts, std::size_t length = INPUT_TEXT_LENGTH) {
  for (long i = 1; i <= static_cast<long>(N); ++i) texts(i).assign(length, ' ');
}

// The 21 integers of the general options record, in file order. Item 11, the
// request for printed p-y curves, is the word RUN_CONTROL.PY_CURVE_STAGE
// (model/state.h), which the driver hands to the main loop; item 12 is read
// and not kept.
struct GeneralOptions {
  int UNITS_SYSTEM = 0;           // 1 English, 2 SI, any other value generic units converted as English
  int ANALYSIS_TYPE = 0;          // 2 two-dimensional (3 cap freedoms), 3 three-dimensional (6)
  int CAP_OPTION = 0;             // > 0 embedded cap with passive resistance; > 1 its options record follows
  int FLEX_CAP_OPTION = 0;        // > 0 flexible cap (its record follows the cap record); 2 model files only
  int USER_PY_SWITCH = 0;         // 1: user p-y curves section
  int USER_LS_CURVES_SWITCH = 0;  // 1: user load-settlement curves section
  int USER_TR_SWITCH = 0;         // 1: user torque-rotation curves section
  int CLOSE_SPACING_OPTION =
      0;                 // 0 to 4: reduction factors for closely spaced groups (3, 4: predefined movement record)
  int MC_SET_COUNT = 0;  // > 0: moment-curvature sets section, and the lateral solutions use them
  int AXIAL_FACTOR_SWITCH = 0;      // not 0: the echo shows the axial load factor column
  int AVERAGE_DIAMETER_OPTION = 0;  // 1: spacing ratio from the mean diameter of the two piles
  int BATTER_DEPTH_SWITCH = 0;      // 1: node depths of battered piles are vertical depths
  int SOIL_CURVES_SWITCH = 0;       // 1: the echo notes that axial curves are generated from the soil
  int CURVE_END_MODE = 0;           // 1: beyond the last point of a user curve the force is held
  int FORCE_UNIT_SWITCH = 0;        // with English units, 1 prints forces in kips
  int DEPTH_FACTOR_SWITCH = 0;      // 1: reduction factors along depth section, applied to the p-y curves
  int SOIL_MOVEMENT_SWITCH = 0;     // 1: soil movement section
  int CURVE_DATA_SWITCH = 0;        // 1: curve-data options section; the curve data file is written
  int CURVE_DATA_UNFORMATTED = 0;   // 0 curve data file formatted, otherwise unformatted
  void clear() { *this = GeneralOptions{}; }
};
inline GeneralOptions GENERAL_OPTIONS;

// The run title: a leading word the reader sets to "END ", then two lines of
// 80 characters (20 words of four characters each) as read. Line 1 is the
// title the reports print; line 2 is kept.
struct RunTitle {
  std::string LEAD_WORD;        // 4 characters
  FArray<std::string, 2> LINE;  // 80 characters each, blank padded
  void clear() {
    LEAD_WORD.assign(4, ' ');
    blank_texts(LINE);
  }
};
inline RunTitle RUN_TITLE;

// Constants the reader sets at the start of every run.
struct RunConstants {
  double PI_VALUE = 0.0;              // sp(3.14159f) from the reader; later stages store the double pi
  double DEFLECTION_TOLERANCE = 0.0;  // 1.0E-14
  double POINT_TOLERANCE = 0.0;       // 1.0E-6
  double DEPTH_TOLERANCE = 0.0;       // 1.0E-5
  int FLEX_CAP_CASE = 0;  // 1 from the reader; the echo and the main loop store a case's stiffness mode here
  void clear() { *this = RunConstants{}; }
};
inline RunConstants RUN_CONSTANTS;

// The pile cap record.
struct PileCapData {
  double CAP_LENGTH = 0.0;       // LENGTH  "LENGTH,YY"
  double CAP_WIDTH = 0.0;        // LENGTH  "WIDTH, ZZ"; the echo rewrites it
  double CAP_WIDTH_READ = 0.0;   // LENGTH  "WIDTH, ZZ" as read (converted): the flexible cap's width
  double CAP_THICKNESS = 0.0;    // LENGTH  "THICKNESS,XX": passive zone depth, plate thickness, cap member length
  double CAP_EQ_DIAMETER = 0.0;  // LENGTH  "EQ. DIAMETER"
  double CAP_SPARE_VALUE = 0.0;  // INTERNAL  fifth value of the record, not used
  int CAP_EXTRA_SWITCH = 0;      // 1: a block of values read and discarded follows the cap record
  void clear() { *this = PileCapData{}; }
};
inline PileCapData PILE_CAP_DATA;

// Options of an embedded cap (CAP_OPTION above 1).
struct EmbeddedCapMember {
  int CAP_PASSIVE_METHOD = 0;     // 0 equivalent lateral load, otherwise equivalent lateral spring (cap as a member)
  int CAP_SOIL_MODEL = 0;         // 0 soil data, 1 FHD model from soil parameters, other FHD with the parameters below
  int CAP_MEMBER_INCREMENTS = 0;  // increments of the cap member
  FArray<double, 3> FHD_PARAMETERS;  // INTERNAL  K50, F ULT, Y MAX
  void clear() {
    CAP_PASSIVE_METHOD = 0;
    CAP_SOIL_MODEL = 0;
    CAP_MEMBER_INCREMENTS = 0;
    FHD_PARAMETERS.clear();
  }
};
inline EmbeddedCapMember EMBEDDED_CAP_MEMBER;

// The flexible cap record (FLEX_CAP_OPTION above 0), read by the plate model.
struct FlexCapInput {
  double FLEX_CAP_X_OFFSET = 0.0;  // INTERNAL
  double FLEX_CAP_Y_OFFSET = 0.0;  // INTERNAL
  int FLEX_CAP_NX = 0;             // mesh divisions
  int FLEX_CAP_NY = 0;
  double FLEX_CAP_YOUNG = 0.0;    // INTERNAL  Young's modulus of the plate
  double FLEX_CAP_POISSON = 0.0;  // INTERNAL  Poisson's ratio of the plate
  double FLEX_CAP_SPARE = 0.0;    // set to 0.0 by the reader, not used
  void clear() { *this = FlexCapInput{}; }
};
inline FlexCapInput FLEX_CAP_INPUT;

// Capacities of the curve-data option lists.
constexpr int MAX_PLOT_DEFLECTIONS = 25;
constexpr int MAX_PLOT_LIST2 = 50;

// The curve-data options (CURVE_DATA_SWITCH 1) and the state of the curve data file.
struct CurveDataState {
  int CURVE_DATA_CODE = 0;                   // 19, set by the reader; written into records of the curve data file
  bool CURVE_DATA_FILE_UNFORMATTED = false;  // the file was opened for unformatted records (option 21 not 0)
  int PLOT_INCREMENTS = 0;                   // plot increments along each pile
  int PLOT_POINTS_SWITCH = 0;                // 1: the deflections of the plotted p-y points are given
  int PLOT_LIST2_SWITCH = 0;                 // 1: a second list follows (read, used by nothing)
  int PLOT_POINT_COUNT = 0;                  // at most MAX_PLOT_DEFLECTIONS
  FArray<double, MAX_PLOT_DEFLECTIONS> PLOT_DEFLECTIONS;  // INTERNAL length
  int PLOT_LIST2_COUNT = 0;                               // at most MAX_PLOT_LIST2
  FArray<double, MAX_PLOT_LIST2> PLOT_LIST2;              // INTERNAL
  void clear() {
    CURVE_DATA_CODE = 0;
    CURVE_DATA_FILE_UNFORMATTED = false;
    PLOT_INCREMENTS = 0;
    PLOT_POINTS_SWITCH = 0;
    PLOT_LIST2_SWITCH = 0;
    PLOT_POINT_COUNT = 0;
    PLOT_DEFLECTIONS.clear();
    PLOT_LIST2_COUNT = 0;
    PLOT_LIST2.clear();
  }
};
inline CurveDataState CURVE_DATA_STATE;

}  // namespace torva
