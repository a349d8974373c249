// The run-status codes of the TORVA engine and their end-of-run messages.
//
// The engine writes the message lines of the final status to the run-time log
// (each line as a list-directed record, i.e. after one more leading blank); a
// host may use the same table to say how a run ended. Header-only, so a host
// that loads the engine library needs nothing else from it.
//
// Codes 0 to 35 are the analysis statuses. Codes from 100 up are the engine's
// own answers to a run that could not be carried out as asked (a missing or
// short names file, a file that cannot be created or written, an input data
// file that cannot be read); they are never 1, which means a refused request.
#pragma once

#include <cstdint>

namespace torva {

enum RunStatusCode : int32_t {
  STATUS_COMPLETED = 0,
  STATUS_REQUEST_REFUSED = 1,
  STATUS_PILE_BELOW_DEEPEST_LAYER_3D = 3,
  STATUS_STOPPED_BY_USER = 4,
  STATUS_PILE_BELOW_DEEPEST_LAYER_2D = 13,
  STATUS_WEAK_ROCK_ZERO_STRENGTH = 21,
  STATUS_BEYOND_UNIT_WEIGHT_CURVE = 22,
  STATUS_BEYOND_COHESION_CURVE = 23,
  STATUS_BEYOND_FRICTION_ANGLE_CURVE = 24,
  STATUS_BEYOND_SIDE_FRICTION_CURVE = 25,
  STATUS_BEYOND_TIP_RESISTANCE_CURVE = 26,
  STATUS_BEYOND_AXIAL_FRICTION_ANGLE_CURVE = 27,
  STATUS_SILT_ZERO_FRICTION_ANGLE = 28,
  STATUS_SILT_SLOPE_ABOVE_FRICTION = 29,
  STATUS_SAND_ZERO_FRICTION_ANGLE = 30,
  STATUS_LS_CURVE_ZERO_E50 = 32,
  STATUS_LS_CURVE_ZERO_COHESION = 33,
  STATUS_TORQUE_CURVE_ZERO_E50 = 34,
  STATUS_TORQUE_CURVE_ZERO_COHESION = 35,

  // The engine's own codes.
  STATUS_NAMES_FILE_MISSING = 101,
  STATUS_NAMES_FILE_SHORT = 102,
  STATUS_FILE_NOT_CREATED = 103,
  STATUS_FILE_NAME_INVALID = 104,
  STATUS_INPUT_FILE_UNREADABLE = 105,
  STATUS_FILE_NOT_WRITTEN = 106,  // a write, flush or close of a report or work file failed
  STATUS_INPUT_MALFORMED_VALUE = 110,
  STATUS_INPUT_EARLY_END = 111,
  STATUS_INPUT_OVER_CAPACITY = 112,
  STATUS_INPUT_OUT_OF_RANGE = 113,   // a table selector, a code outside its set or a value outside its range
  STATUS_INPUT_CR_LINE_ENDS = 114,   // the input data file's lines end in a carriage return alone
  STATUS_INTERNAL_ERROR = 120,
  STATUS_RUN_IN_PROGRESS = 121,
  STATUS_GENERATED_CURVE_PILE_DATA = 130,  // a pile property set that cannot carry a generated curve
  STATUS_ZERO_TORSIONAL_RIGIDITY = 131,    // a section of a pile with a generated torque-rotation curve has no GJ
  STATUS_GENERATED_CURVE_NOT_BUILT = 132,  // a pile group selects a generated curve that was never built
  STATUS_3D_SOLUTION_NOT_AVAILABLE = 140,  // a 3-D analysis with an option its solution does not treat
  STATUS_PASSIVE_LOAD_NEEDS_CAP_OPTION_1 = 142,     // 3-D equivalent lateral load with embedded-cap option above 1
  STATUS_CAP_MEMBER_SOIL_MODEL_NOT_AVAILABLE = 143,  // a 3-D cap member on the FHD soil model
  STATUS_EQV_STIFFNESS_FILE_UNREADABLE = 150,       // the equivalent-stiffness file ends early or is malformed
  STATUS_ESTIMATION_WORK_FILE_UNREADABLE = 151,     // a work file of a stiffness estimation cannot be read back
  STATUS_PLATE_FILE = 160,             // the plate names or model file cannot be read, or an output not created
  STATUS_PLATE_MODEL_MALFORMED = 161,  // a value of the plate model file is malformed, or the file ends early
  STATUS_PLATE_MODEL_RANGE = 162,      // a plate control number, count or number outside its range or capacity
  STATUS_PLATE_MESH_CHECK = 163,       // the plate mesh or its restraints fail their checks
  STATUS_PLATE_ELEMENT_AREA = 164,     // a plate element of zero or negative area
  STATUS_PLATE_PIVOT = 165,            // a zero pivot, a front too small or a solution that is not a number
  STATUS_PLATE_MIN_INCREMENT = 166,    // the plate load increment fell below the minimum before the full load
  STATUS_PLATE_PILE_SPRING = 167,      // a pile spring of the plate model reported a failure
  STATUS_FLEX_CAP_PLATE_FAILED = 170,  // the plate analysis of a flexible cap ended without a solution
  STATUS_FLEX_CAP_MODEL_FILES = 171,   // the plate model files of a flexible cap cannot be written
};

struct RunStatusMessage {
  int32_t code;
  const char* lines[3];  // up to three message lines, unused ones null
};

// The message lines of every known code, each with its own leading blanks.
inline constexpr RunStatusMessage RUN_STATUS_MESSAGES[] = {
    {0, {"    ANALYSIS COMPLETED", nullptr, nullptr}},
    {3, {"    * ERROR IN ANALYSIS *", "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE"}},
    {4, {"     *** ANALYSIS STOPPED BY USER ***", nullptr, nullptr}},
    {13, {"    * ERROR IN ANALYSIS *", "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE2D"}},
    {21, {"    * ERROR IN ANALYSIS *", "    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO", nullptr}},
    {22, {"    * ERROR IN ANALYSIS *", "    CURRENT DEPTH IS BEYOND THE EXTENT", "    OF INPUT CURVE FOR UNIT WEIGHT"}},
    {23, {"    * ERROR IN ANALYSIS *", "    CURRENT DEPTH IS BEYOND THE EXTENT", "    OF INPUT CURVE FOR COHESION"}},
    {24, {"    * ERROR IN ANALYSIS *", "    CURRENT DEPTH IS BEYOND THE EXTENT", "    OF INPUT CURVE FOR FRICTION ANGLE"}},
    {25, {"    * ERROR IN ANALYSIS *", "    CURRENT DEPTH IS BEYOND THE EXTENT", "    OF INPUT CURVE FOR SIDE FRICTION"}},
    {26, {"    * ERROR IN ANALYSIS *", "    CURRENT DEPTH IS BEYOND THE EXTENT", "    OF INPUT CURVE FOR TIP RESISTANCE"}},
    {27, {"    * ERROR IN ANALYSIS *", "    CURRENT DEPTH IS BEYOND THE EXTENT", "    OF INPUT CURVE FOR FRICTION ANGLE"}},
    {28, {"    * ERROR IN ANALYSIS *", "    SILT, THE FRICTION ANGLE IS ZERO", nullptr}},
    {29, {"    * ERROR IN ANALYSIS *", "    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE", nullptr}},
    {30, {"    * ERROR IN ANALYSIS *", "    SAND, THE FRICTION ANGLE IS ZERO", nullptr}},
    {32, {"    * ERROR IN ANALYSIS *", "     LS CURVE, E50 VALUE IS ZERO", nullptr}},
    {33, {"    * ERROR IN ANALYSIS *", "      LS CURVE, COHESION VALUE IS ZERO", nullptr}},
    {34, {"    * ERROR IN ANALYSIS *", "     TORQUE CURVE, E50 VALUE IS ZERO", nullptr}},
    {35, {"    * ERROR IN ANALYSIS *", "     TORQUE CURVE, COHESION VALUE IS ZERO", nullptr}},
    {101, {"    * ERROR IN ANALYSIS *", "    THE NAMES FILE Names.dat IS MISSING", nullptr}},
    {102, {"    * ERROR IN ANALYSIS *", "    THE NAMES FILE Names.dat HOLDS FEWER THAN 27 RECORDS", nullptr}},
    {103, {"    * ERROR IN ANALYSIS *", "    A FILE NAMED IN Names.dat CANNOT BE CREATED", nullptr}},
    {104, {"    * ERROR IN ANALYSIS *", "    A FILE NAME IN Names.dat IS BLANK OR NAMES THE SAME FILE TWICE", nullptr}},
    {105, {"    * ERROR IN ANALYSIS *", "    THE INPUT DATA FILE CANNOT BE READ", nullptr}},
    {106, {"    * ERROR IN ANALYSIS *", "    A REPORT OR WORK FILE CANNOT BE WRITTEN", nullptr}},
    {110, {"    * ERROR IN ANALYSIS *", "    INPUT DATA FILE: A VALUE IS MALFORMED", nullptr}},
    {111, {"    * ERROR IN ANALYSIS *", "    INPUT DATA FILE: THE FILE ENDS BEFORE ITS DATA IS COMPLETE", nullptr}},
    {112, {"    * ERROR IN ANALYSIS *", "    INPUT DATA FILE: A COUNT EXCEEDS THE CAPACITY OF ITS TABLE", nullptr}},
    {113, {"    * ERROR IN ANALYSIS *", "    INPUT DATA FILE: A VALUE IS OUTSIDE ITS ALLOWED RANGE", nullptr}},
    {114, {"    * ERROR IN ANALYSIS *", "    INPUT DATA FILE: ITS LINES END IN CR ALONE, NOT IN LF OR CR LF", nullptr}},
    {120, {"    * ERROR IN ANALYSIS *", "    INTERNAL ERROR OF THE ENGINE", nullptr}},
    {121, {"    * ERROR IN ANALYSIS *", "    ANOTHER RUN IS IN PROGRESS IN THIS PROCESS", nullptr}},
    {130, {"    * ERROR IN ANALYSIS *", "    A GENERATED LOAD-SETTLEMENT OR TORQUE-ROTATION CURVE",
           "    CANNOT BE BUILT FOR THE PILE PROPERTY SET"}},
    {131, {"    * ERROR IN ANALYSIS *", "    GJ (TORSIONAL RIGIDITY) OF A PILE SECTION IS ZERO", nullptr}},
    {132, {"    * ERROR IN ANALYSIS *", "    A PILE GROUP SELECTS A GENERATED CURVE THAT WAS NOT BUILT", nullptr}},
    {140, {"    * ERROR IN ANALYSIS *", "    THE THREE-DIMENSIONAL GROUP SOLUTION DOES NOT TREAT AN OPTION OF THIS INPUT",
           nullptr}},
    {142, {"    * ERROR IN ANALYSIS *", "    THE PASSIVE RESISTANCE OF AN EMBEDDED CAP AS AN EQUIVALENT LATERAL LOAD",
           "    NEEDS THE EMBEDDED-CAP OPTION 1"}},
    {143, {"    * ERROR IN ANALYSIS *", "    THE FHD SOIL MODEL OF AN EMBEDDED CAP MEMBER IS NOT AVAILABLE", nullptr}},
    {150, {"    * ERROR IN ANALYSIS *", "    THE EQUIVALENT-STIFFNESS FILE CANNOT BE READ BACK", nullptr}},
    {151, {"    * ERROR IN ANALYSIS *", "    A WORK FILE OF THE STIFFNESS ESTIMATION CANNOT BE READ BACK", nullptr}},
    {160, {"    * ERROR IN ANALYSIS *", "    PLATE MODEL: A FILE CANNOT BE READ OR CREATED", nullptr}},
    {161, {"    * ERROR IN ANALYSIS *", "    PLATE MODEL FILE: A VALUE IS MALFORMED OR THE FILE ENDS EARLY", nullptr}},
    {162, {"    * ERROR IN ANALYSIS *", "    PLATE MODEL: A VALUE IS OUTSIDE ITS ALLOWED RANGE", nullptr}},
    {163, {"    * ERROR IN ANALYSIS *", "    PLATE MODEL: THE MESH OR THE RESTRAINTS FAIL THEIR CHECKS", nullptr}},
    {164, {"    * ERROR IN ANALYSIS *", "    PLATE MODEL: AN ELEMENT HAS ZERO OR NEGATIVE AREA", nullptr}},
    {165, {"    * ERROR IN ANALYSIS *", "    PLATE SOLUTION: ZERO PIVOT OR A VALUE THAT IS NOT A NUMBER", nullptr}},
    {166, {"    * ERROR IN ANALYSIS *", "    PLATE SOLUTION: REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED", nullptr}},
    {167, {"    * ERROR IN ANALYSIS *", "    PLATE SOLUTION: A PILE SPRING REPORTED A FAILURE", nullptr}},
    {170, {"    * ERROR IN ANALYSIS *", "    FLEXIBLE CAP: THE PLATE ANALYSIS ENDED WITHOUT A SOLUTION", nullptr}},
    {171, {"    * ERROR IN ANALYSIS *", "    FLEXIBLE CAP: THE PLATE MODEL FILES CANNOT BE WRITTEN", nullptr}},
};

// The message of a code, or nullptr for a code outside the table.
inline const RunStatusMessage* find_run_status_message(int32_t code) {
  for (const auto& m : RUN_STATUS_MESSAGES)
    if (m.code == code) return &m;
  return nullptr;
}

}  // namespace torva
