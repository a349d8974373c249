#include "run/driver.h"

#include <memory>
#include <omp.h>

#include <atomic>
#include <exception>
#include <new>

#include "axial/load_transfer_table.h"
#include "core/clock.h"
#include "core/unit_table.h"
#include "group/pile_reactions.h"
#include "input/input_checks.h"
#include "model/solution_control.h"
#include "lateral/node_inputs.h"
#include "lateral/pile_nodes.h"
#include "lateral/pile_results.h"
#include "reports/result_tables.h"
#include "model/case_control.h"
#include "model/curve_tables.h"
#include "model/distributed_loads.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/result_records.h"
#include "model/soil_tables.h"
#include "model/user_py_tables.h"
#include "soil/py_state.h"
#include "model/labels.h"
#include "run/finish_run.h"
#include "run/names_file.h"
#include "run/stages.h"
#include "model/state.h"
#include "torva/run_status.h"
#include "torva/torva.h"

namespace torva {

namespace {

std::atomic<bool> g_run_in_progress{false};

// Runs one stage; an exception that escapes it (memory exhausted, a fault of
// the engine) ends the run with the internal-error status instead of leaving
// the entry.
template <typename Stage>
void guarded(int& status, Stage&& stage) {
  try {
    stage();
  } catch (const std::exception& e) {
    status = STATUS_INTERNAL_ERROR;
    RUN_ERROR_DETAIL.text = e.what();
  } catch (...) {
    status = STATUS_INTERNAL_ERROR;
    RUN_ERROR_DETAIL.text = "unknown exception";
  }
}

}  // namespace

void CLEAR_RUN_TABLES() {
  UNIT_TABLE.close_all();
  UNIT_TABLE.clear_write_failure();
  HOST_PROTOCOL_STATE.clear();
  FILE_NAMES.clear();
  RUN_TIMERS.clear();
  RUN_CONTROL.clear();
  RUN_ERROR_DETAIL.clear();
  clear_input_model();
  clear_pile_tables();
  clear_soil_tables();
  USER_PY_CURVES.clear();
  SOLUTION_CONTROL.clear();
  PILE_REACTION_SLOTS.clear();
  clear_pile_node_tables();
  clear_case_control();
  clear_distributed_loads();
  clear_py_state();
  LOAD_TRANSFER_TABLE.clear();
  clear_curve_tables();
  clear_pile_results();
  RESULT_TABLE_WORK.clear();
  PILE_SOIL_MOVE_TABLE.clear();
  UNIT_LABELS.clear();
  RESULT_COLUMN_HEADINGS.clear();
}

void RUN_ANALYSIS(int& status) {
  status = 0;
  guarded(status, [] { CLEAR_RUN_TABLES(); });

  RUN_TIMERS.TIME_START = wall_clock();
  RUN_TIMERS.TIME_TOTAL = wall_clock();
  RUN_TIMERS.TIME_CASE_BASE = 0.0;
  RUN_TIMERS.TIME_PARALLEL = 0.0;
  RUN_TIMERS.TIME_SERIAL = 0.0;
  RUN_TIMERS.TIME_PRINT = 0.0;

  // The status test between stages: a stage ran well when it set no status
  // and none of its writes failed.
  const auto go_on = [&status] { return !CHECK_FILE_WRITES(status) && status == 0; };

  if (go_on()) guarded(status, [&] { READ_NAMES_FILE(status); });
  // Where the records of the input stand, from the reading to the detail of
  // the end-of-run report.
  const auto positions = std::make_unique<InputPositions>();
  if (go_on()) guarded(status, [&] { READ_INPUT_DATA(status, *positions); });

  RUN_CONTROL.PROCESSOR_COUNT = omp_get_max_threads();
  RUN_CONTROL.THREADS_USED = 1;
  RUN_CONTROL.THREADS_USED_MAX = 1;

  if (go_on()) guarded(status, [&] { CONVERT_INPUT_UNITS(status); });
  if (go_on()) guarded(status, [&] { ECHO_INPUT_DATA(status); });
  if (go_on()) {
    int py_curve_print_option = RUN_CONTROL.PY_CURVE_STAGE;
    RUN_CONTROL.PY_CURVE_STAGE = 0;
    RUN_CONTROL.PASS_KIND = 0;
    guarded(status, [&] { RUN_CASES_AND_COMBOS(py_curve_print_option, status); });
    // A pile that the discretisation found below the soil profile (status
    // 13 or 3): the detail names its row and the deepest layer by their lines.
    guarded(status, [&] { DESCRIBE_PILE_BELOW_DEEPEST_LAYER(status, *positions); });
  }
  // A soil value that stopped the run, in the echo (a generated curve) or in
  // the analysis, or a section without torsional rigidity: the detail names
  // the layer or the section by its lines.
  guarded(status, [&] { DESCRIBE_SOIL_STOP(status, *positions); });
  guarded(status, [&] { DESCRIBE_SECTION_STOP(status, *positions); });
  // The kept p-y curves and the records of the piles' results serve the
  // analyses and their reports only. Handed back now, on the run's largest
  // team side by side, their pages cost a fraction of the time the end of
  // the process would spend freeing them alone (tens of MB each in a run of
  // thousands of pile groups). The next run starts from cleared tables
  // either way.
  guarded(status, [] {
    const int team = RUN_CONTROL.THREADS_USED_MAX;
    PILE_PY_CURVES.clear(team);
    PILE_RESULT_RECORDS.clear(team);
  });

  RUN_TIMERS.TIME_TOTAL = wall_clock() - RUN_TIMERS.TIME_TOTAL;

  guarded(status, [&] { FINISH_RUN(status); });
  // Whatever happened above, no unit outlives the run.
  UNIT_TABLE.close_all();
}

int32_t itorva_entry(int32_t request_code) noexcept {
  if (request_code != TORVA_REQUEST_CODE) return TORVA_REQUEST_REFUSED;
  bool expected = false;
  if (!g_run_in_progress.compare_exchange_strong(expected, true)) return STATUS_RUN_IN_PROGRESS;
  int status = 0;
  try {
    RUN_ANALYSIS(status);
  } catch (...) {
    status = STATUS_INTERNAL_ERROR;
  }
  g_run_in_progress.store(false);
  return status;
}

}  // namespace torva
