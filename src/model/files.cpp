/*
 * Translates between unit numbers and records of "Names.dat" through one constant table, and turns
 * a failed write into the run's status and detail text. CHECK_FILE_WRITES searches the table
 * backwards, from unit to record, to say which record named the failed file. FileNames::of_unit
 * makes the same search before it asks for the trimmed name, so a unit without a record ends as
 * record 0 and an empty name.
 */
#include "model/files.h"

#include <cstring>

#include "core/unit_table.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {
// unit -> record of "Names.dat", for records 5 to 27 in order.
constexpr int kUnitOfRecord[NAMES_FILE_RECORDS + 1] = {0,
                                                       0,
                                                       0,
                                                       0,
                                                       0,  // records 0 (unused) to 4
                                                       INPUT_DATA_FILE,
                                                       ECHO_FILE,
                                                       RESULTS_FILE,
                                                       SUMMARY_FILE,
                                                       PLOT_OUTPUT_FILE,  // 5-9
                                                       RUNTIME_FILE,
                                                       SOLUTION_STATUS_FILE,
                                                       RESULTS_PLOT_FILE,
                                                       STATUS_FILE,
                                                       CURVE_LISTING_FILE,  // 10-14
                                                       POINT_RESULTS_SCRATCH,
                                                       DOF_RESULTS_SCRATCH,
                                                       PILE_RESULTS_SCRATCH,
                                                       STOP_REQUEST_FILE,  // 15-18
                                                       EQUIV_STIFFNESS_FILE,
                                                       ORIGIN_STIFFNESS_FILE,
                                                       WARNINGS_SCRATCH,
                                                       DEBUG_TRACE_FILE,  // 19-22
                                                       LOAD_TRANSFER_FILE,
                                                       CURVE_DATA_FILE,
                                                       STIFFNESS_DEBUG_FILE,
                                                       CASE_SUMMARY_SCRATCH,    // 23-26
                                                       MOMENT_CURVATURE_FILE};  // 27
}  // namespace

int unit_of_names_record(int record) {
  if (record < 5 || record > NAMES_FILE_RECORDS) return 0;
  return kUnitOfRecord[record];
}

int names_record_of_unit(int unit) {
  // The search starts at 5 because the entries before it hold 0: from 1 on, unit 0 would match
  // record 1. Unit 15 stands at index 5 and gives 5; unit 31 is not in the table and gives 0.
  for (int r = 5; r <= NAMES_FILE_RECORDS; ++r)
    if (kUnitOfRecord[r] == unit) return r;
  return 0;
}

bool CHECK_FILE_WRITES(int& status) {
  // A later call stops here, so the detail already built is not wrapped a second time as the
  // status it replaced.
  if (status == STATUS_FILE_NOT_WRITTEN) return true;
  if (!UNIT_TABLE.write_failed()) return false;
  const UnitTable::WriteFailure f = UNIT_TABLE.write_failure();
  const int record = names_record_of_unit(f.unit);
  std::string detail =
      record > 0 ? "Names.dat, record " + std::to_string(record) + ": " : "unit " + std::to_string(f.unit) + ": ";
  detail += "\"" + f.path + "\" cannot be written: " + std::strerror(f.error);
  // The new text grows in a local string because the old RUN_ERROR_DETAIL.text is still read here;
  // it is overwritten only once complete.
  if (status != 0 && status != STATUS_STOPPED_BY_USER) {
    detail += " (the run had ended with status " + std::to_string(status);
    if (!RUN_ERROR_DETAIL.text.empty()) detail += ": " + RUN_ERROR_DETAIL.text;
    detail += ")";
  }
  status = STATUS_FILE_NOT_WRITTEN;
  RUN_ERROR_DETAIL.text = detail;
  return true;
}

std::string FileNames::name(int r) const {
  // Record 0 must give an empty name: WRITE_STATUS_MESSAGE and STOP_REQUESTED return early on an
  // empty path.
  if (r < 1 || r > NAMES_FILE_RECORDS) return {};
  // Trimming works on a copy, so the stored record keeps its padding; an all-blank record comes
  // out empty.
  std::string s = record(r);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace torva
