#include "run/names_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/fortran_format.h"
#include "core/record_reader.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// Widths of the fixed-format records of "Names.dat".
int record_width(int r) { return (r == 1 || r == 4) ? VERSION_TEXT_LENGTH : FILE_NAME_LENGTH; }

bool read_names_records(int& status) {
  RecordReader names(NAMES_FILE, std::string());
  std::string why;
  if (!RecordReader::open(NAMES_FILE, NAMES_FILE, names, why)) {
    status = STATUS_NAMES_FILE_MISSING;
    RUN_ERROR_DETAIL.text = std::string("Names.dat: ") + why;
    return false;
  }
  for (int r = 1; r <= NAMES_FILE_RECORDS; ++r) {
    if (!names.read_text(static_cast<std::size_t>(record_width(r)), FILE_NAMES.record(r))) {
      status = STATUS_NAMES_FILE_SHORT;
      RUN_ERROR_DETAIL.text = "Names.dat holds " + std::to_string(r - 1) + " records, 27 are needed";
      return false;
    }
  }
  return true;
}

// Every file of records 5 to 27 must have a name of its own: two units on one
// file would interleave their records.
bool check_names(int& status) {
  namespace fs = std::filesystem;
  for (int r = 5; r <= NAMES_FILE_RECORDS; ++r) {
    const std::string name = FILE_NAMES.name(r);
    if (name.find_first_not_of(' ') == std::string::npos) {
      status = STATUS_FILE_NAME_INVALID;
      RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(r) + ": the file name is blank";
      return false;
    }
    const fs::path here = fs::absolute(fs::path(name)).lexically_normal();
    for (int q = 5; q < r; ++q) {
      if (fs::absolute(fs::path(FILE_NAMES.name(q))).lexically_normal() == here) {
        status = STATUS_FILE_NAME_INVALID;
        RUN_ERROR_DETAIL.text = "Names.dat, records " + std::to_string(q) + " and " + std::to_string(r) +
                                " name the same file \"" + name + "\"";
        return false;
      }
    }
  }
  return true;
}

bool open_report(int unit, int& status) {
  const std::string name = FILE_NAMES.of_unit(unit);
  std::string why;
  if (UNIT_TABLE.open_write(unit, name, &why)) return true;
  status = STATUS_FILE_NOT_CREATED;
  RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(unit)) + ": \"" + name +
                          "\" cannot be created: " + why;
  return false;
}

}  // namespace

void READ_NAMES_FILE(int& status) {
  RUN_CONTROL.METHOD = 2;
  RUN_CONTROL.CAP_TRANSFORM_SWITCH = 1;

  if (!read_names_records(status)) return;
  if (!check_names(status)) return;

  // The report files of the whole run. The run-time log comes first so that a
  // file that cannot be created can still be reported there. The input data
  // file and the moment-curvature file are only read: their readers connect them.
  for (int unit : {RUNTIME_FILE, ECHO_FILE, RESULTS_FILE, SUMMARY_FILE, PLOT_OUTPUT_FILE, SOLUTION_STATUS_FILE,
                   RESULTS_PLOT_FILE, CURVE_LISTING_FILE})
    if (!open_report(unit, status)) return;

  WRITE_STATUS_MESSAGE({ff::list_directed({"- ANALYSIS STARTED"}), ""});

  for (int unit : {DEBUG_TRACE_FILE, LOAD_TRANSFER_FILE, STIFFNESS_DEBUG_FILE, CASE_SUMMARY_SCRATCH})
    if (!open_report(unit, status)) return;

  // The moment-curvature file is only read, when nonlinear sections ask for
  // it; a missing one is created empty, as every file the run names, and an
  // existing one is left as it is (opened for append, nothing written).
  std::string why;
  if (std::FILE* f = open_output_stream(FILE_NAMES.of_unit(MOMENT_CURVATURE_FILE), true, why)) std::fclose(f);

  if (STOP_REQUESTED()) status = STATUS_STOPPED_BY_USER;
}

}  // namespace torva
