/*
 * Carries one plate analysis from its names file to a final status. The names are read and
 * compared, the four output units opened, then run() reads the model, sizes the state, solves the
 * load steps and calls the hook; the outcome is written before the units are closed. Model and
 * state are the globals PLATE_MODEL and PLATE_STATE, cleared at entry, so two analyses cannot
 * overlap in time. Status and detail travel by reference through these steps.
 */
#include "plate/plate_analysis.h"

#include <cstring>

#include "core/record_reader.h"
#include "core/unit_table.h"
#include "plate/plate_elements.h"
#include "plate/plate_files.h"
#include "plate/plate_model_reader.h"
#include "plate/plate_solution.h"
#include "plate/plate_trace.h"
#include "torva/run_status.h"

namespace torva::plate {

namespace {

struct PlateFiles {
  std::string model, echo, step, log, trace;
};

// Leading blanks stay part of the name; a line of blanks becomes empty, which read_names refuses.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Finishes its tests before an output is opened, so a name equal to the model's is refused while
// the model file is still untouched.
bool read_names(const std::string& names_file, PlateFiles& f, int& status, std::string& detail) {
  RecordReader r;
  std::string why;
  if (!RecordReader::open(names_file, names_file, r, why)) {
    status = STATUS_PLATE_FILE;
    detail = "the plate names file \"" + names_file + "\" cannot be read: " + why;
    return false;
  }
  // Six slots, so that the index is the line number in the file; slot 0 stays empty.
  std::string line[6];
  for (int k = 1; k <= 5; ++k)
    if (!r.read_text(128, line[k])) {
      status = STATUS_PLATE_FILE;
      detail = names_file + ": line " + std::to_string(k) + " is missing (the file names five lines)";
      return false;
    }
  f = {trimmed(line[2]), trimmed(line[3]), trimmed(line[4]), trimmed(line[5]), ""};
  f.trace = f.log + ".trace";
  const std::string* names[] = {&f.model, &f.echo, &f.step, &f.log};
  for (int i = 0; i < 4; ++i) {
    if (names[i]->empty()) {
      status = STATUS_PLATE_FILE;
      detail = names_file + ": line " + std::to_string(i + 2) + " names no file";
      return false;
    }
    for (int j = 0; j < i; ++j)
      if (*names[i] == *names[j]) {
        status = STATUS_PLATE_FILE;
        detail = names_file + ": lines " + std::to_string(j + 2) + " and " + std::to_string(i + 2) +
                 " name the same file \"" + *names[i] + "\" (the model file is never written)";
        return false;
      }
  }
  return true;
}

// On a failure the units opened before it stay open; the caller runs close_outputs() in either
// case.
bool open_outputs(const PlateFiles& f, int& status, std::string& detail) {
  const std::pair<int, const std::string*> units[] = {
      {PLATE_ECHO_UNIT, &f.echo}, {PLATE_STEP_UNIT, &f.step}, {PLATE_LOG_UNIT, &f.log}, {PLATE_TRACE_UNIT, &f.trace}};
  for (const auto& [unit, name] : units)
    if (std::string why; !UNIT_TABLE.open_write(unit, *name, &why)) {
      status = STATUS_PLATE_FILE;
      detail = "the plate output file \"" + *name + "\" cannot be created: " + why;
      return false;
    }
  return true;
}

void close_outputs() {
  for (int unit : {PLATE_ECHO_UNIT, PLATE_STEP_UNIT, PLATE_LOG_UNIT, PLATE_TRACE_UNIT}) UNIT_TABLE.close(unit);
}

// The status and its message lines, with the detail, on the log and the echo.
void write_outcome(int status, const std::string& detail) {
  if (status == 0) {
    plate_write_all({PLATE_LOG_UNIT, PLATE_ECHO_UNIT}, "(/,' PLATE ANALYSIS COMPLETED')", {});
    return;
  }
  plate_write_all({PLATE_LOG_UNIT, PLATE_ECHO_UNIT}, "(/,' PLATE ANALYSIS ENDED WITH STATUS',I5)", {status});
  if (const RunStatusMessage* msg = find_run_status_message(status))
    for (const char* line : msg->lines)
      if (line != nullptr) plate_write_all({PLATE_LOG_UNIT, PLATE_ECHO_UNIT}, "(A)", {line});
  if (!detail.empty()) plate_write_all({PLATE_LOG_UNIT, PLATE_ECHO_UNIT}, "(4X,A)", {detail});
}

void run(PileSpringHook* hook, const PlateFiles& f, int& status, std::string& detail) {
  PlateModel& m = PLATE_MODEL;
  PlateState& s = PLATE_STATE;
  RecordReader r;
  std::string why;
  if (!RecordReader::open(f.model, f.model, r, why)) {
    status = STATUS_PLATE_FILE;
    detail = "the plate model file \"" + f.model + "\" cannot be read: " + why;
    return;
  }
  READ_PLATE_MODEL(r, m, status, detail);
  if (status != 0) return;
  // Tested before size_for, so a refused model costs no allocation of the element matrices.
  if (m.c.PILE_SWITCH > 0 && m.c.NCTSTI > 0 && hook == nullptr) {
    status = STATUS_PLATE_PILE_SPRING;
    detail = f.model + ": the model has pile points but no pile springs were given to the plate analysis";
    return;
  }
  // Needs the counts of the finished model, MFRON among them, so it cannot come before the read.
  s.size_for(m);
  solve_plate_steps(m, s, hook, true, status, detail);
  // The count of converged steps decides here, not the status: an analysis that fails at step 3
  // still traces its pile heads and calls the hook, one that fails at step 1 does neither.
  if (s.steps_converged > 0) trace_final_pile_heads(m, s);
  if (s.steps_converged > 0 && hook != nullptr) hook->converged(m, s);
  plate_write(PLATE_STEP_UNIT, "('END_STEP_DATA')", {});
}

}  // namespace

int RUN_CAP_PLATE_ANALYSIS(const std::string& names_file, PileSpringHook* hook, std::string& detail) {
  PLATE_MODEL.clear();
  PLATE_STATE.clear();
  detail.clear();
  int status = 0;
  PlateFiles files;
  if (!read_names(names_file, files, status, detail)) return status;
  if (open_outputs(files, status, detail)) {
    run(hook, files, status, detail);
    write_outcome(status, detail);
  }
  // Closed before write_failed() is asked, since buffered text may reach the disk no earlier than
  // the close.
  close_outputs();
  PLATE_STATE.clear();
  // A failed write replaces even status 0; an earlier failure status survives in the text of the
  // detail.
  if (UNIT_TABLE.write_failed()) {
    const UnitTable::WriteFailure w = UNIT_TABLE.write_failure();
    detail = "the plate file \"" + w.path + "\" cannot be written: " + std::strerror(w.error) +
             (status != 0 ? " (the plate analysis had ended with status " + std::to_string(status) + ")" : "");
    status = STATUS_FILE_NOT_WRITTEN;
  }
  return status;
}

}  // namespace torva::plate
