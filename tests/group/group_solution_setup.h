// The start of a test of a group solution: the run tables cleared, the report
// files of the solution opened in the scratch folder under the names of
// "Names.dat", English units, and one load case in one step with the cap
// tolerance 1.0E-5 and at most 100 iterations.
#pragma once

#include <gtest/gtest.h>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/result_records.h"
#include "model/state.h"
#include "model/unit_labels.h"
#include "run/driver.h"
#include "support/test_support.h"

namespace torva::group_test {

// `analysis_type` 2 or 3; a failed open is a test failure.
inline void start_group_solution(int analysis_type) {
  CLEAR_RUN_TABLES();
  for (int r = 5; r <= NAMES_FILE_RECORDS; ++r) FILE_NAMES.record(r) = torva_test::names_file_name(r);
  for (int unit : {RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE, SOLUTION_STATUS_FILE, RESULTS_PLOT_FILE, DEBUG_TRACE_FILE,
                   CASE_SUMMARY_SCRATCH, EQUIV_STIFFNESS_FILE})
    ASSERT_TRUE(UNIT_TABLE.open_write(unit, FILE_NAMES.of_unit(unit)));
  GENERAL_OPTIONS.UNITS_SYSTEM = 1;
  GENERAL_OPTIONS.ANALYSIS_TYPE = analysis_type;
  SET_UNIT_LABELS(1, 0);
  RUN_CONSTANTS.DEFLECTION_TOLERANCE = 1.0e-14;
  CaseControl& cc = CASE_CONTROL;
  cc.CAP_TOLERANCE = 1.0e-5;
  cc.LOAD_INCREMENT = 1.0;
  cc.MIN_LOAD_INCREMENT = 0.01;
  cc.CAP_MAX_ITERATIONS = 100;
  cc.PRINT_OPTION = 0;
  LOAD_CASE_TABLE.NUM_LOAD_CASES = 1;
  CURRENT_ANALYSIS.CURRENT_CASE_INDEX = 1;
  ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
}

}  // namespace torva::group_test
