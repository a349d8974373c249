// The files of a run: the unit number of every file, the record of "Names.dat"
// that names it, and the names read from "Names.dat".
#pragma once

#include <string>

#include "core/farray.h"

namespace torva {

// Unit numbers. A unit number names one file for the whole run.
constexpr int INPUT_DATA_FILE = 15;
constexpr int ECHO_FILE = 32;
constexpr int RESULTS_FILE = 16;
constexpr int SUMMARY_FILE = 18;
constexpr int PLOT_OUTPUT_FILE = 17;
constexpr int RUNTIME_FILE = 10;
constexpr int SOLUTION_STATUS_FILE = 19;
constexpr int RESULTS_PLOT_FILE = 14;
constexpr int STATUS_FILE = 21;
constexpr int CURVE_LISTING_FILE = 20;
constexpr int POINT_RESULTS_SCRATCH = 11;
constexpr int DOF_RESULTS_SCRATCH = 12;
constexpr int PILE_RESULTS_SCRATCH = 13;
constexpr int STOP_REQUEST_FILE = 22;
constexpr int EQUIV_STIFFNESS_FILE = 23;
constexpr int ORIGIN_STIFFNESS_FILE = 24;
constexpr int WARNINGS_SCRATCH = 25;
constexpr int DEBUG_TRACE_FILE = 26;
constexpr int LOAD_TRANSFER_FILE = 27;
constexpr int CURVE_DATA_FILE = 28;
constexpr int STIFFNESS_DEBUG_FILE = 29;
constexpr int CASE_SUMMARY_SCRATCH = 30;
constexpr int NAMES_FILE_UNIT = 31;
constexpr int MOMENT_CURVATURE_FILE = 33;

constexpr int NAMES_FILE_RECORDS = 27;
constexpr int FILE_NAME_LENGTH = 256;
constexpr int VERSION_TEXT_LENGTH = 12;
inline const char* const NAMES_FILE = "Names.dat";

// The record of "Names.dat" that names the file of a unit (0 for a unit with no record).
int names_record_of_unit(int unit);
// The unit of the file that record r (5..27) names.
int unit_of_names_record(int record);

// The records of "Names.dat" as read: record 1 the version text (12
// characters), records 2 to 4 not used by the engine, records 5 to 27 the file
// names (256 characters, blank-padded). Kept all run: several files are opened
// again by name later in the run.
struct FileNames {
  FArray<std::string, NAMES_FILE_RECORDS> record;
  // Record r's file name as the file system takes it (trailing blanks removed).
  std::string name(int r) const;
  // The name of the file of a unit.
  std::string of_unit(int unit) const { return name(names_record_of_unit(unit)); }
  void clear() { record.clear(); }
};
inline FileNames FILE_NAMES;

// The status test of the run's writes. When a write, flush or close of a
// report or work file has failed (the unit table keeps the first failure),
// the status becomes STATUS_FILE_NOT_WRITTEN and RUN_ERROR_DETAIL names the
// record of "Names.dat", the file and the system's reason. A failed write
// leaves reports that cannot be trusted, so it takes the place of any other
// status; the detail keeps the code (and its detail) it replaced, unless that
// was 0 or 4 (a stop request). True when the status is STATUS_FILE_NOT_WRITTEN.
bool CHECK_FILE_WRITES(int& status);

}  // namespace torva
