/*
 * Turns the state of a running solution into text: progress lines for the status file, warnings
 * for the report files and a closing outcome line. Nothing is stored here; case, pass and thread
 * numbers come from the model's global objects, which must be current before a call. Progress text
 * passes through ff::format and write_progress to WRITE_STATUS_MESSAGE, while warnings and
 * outcomes go to units of UNIT_TABLE. The pile-failure warnings are written from the failure
 * counts first, and the sum of those counts then sets how much of the scratch file is copied
 * behind them.
 */
#include "group/solution_records.h"

#include <string>
#include <utility>
#include <vector>

#include "core/fortran_format.h"
#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

// `status` is written only on failure, so the caller must give it a value first. The error detail
// names the Names.dat record that holds the file name, so that the user can find the entry to
// correct.
bool open_work_file(int unit, int& status) {
  std::string why;
  if (UNIT_TABLE.open_write(unit, FILE_NAMES.of_unit(unit), &why)) return true;
  status = STATUS_FILE_NOT_CREATED;
  RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(unit)) + ": \"" +
                          FILE_NAMES.of_unit(unit) + "\" cannot be created: " + why;
  return false;
}

namespace {

// A progress record, one status-file line per line of the formatted text.
void write_progress(const ff::Formatted& f) {
  // A text that could not be formatted is dropped silently: a progress record is no reason to stop
  // the run.
  if (!f.ok) return;
  std::vector<std::string> records;
  std::string::size_type start = 0;
  // The piece after the last line feed is kept even when it is empty: "A\nB\n" gives the three
  // records "A", "B" and "". There `start` equals the length of the text, which substr still
  // accepts.
  for (;;) {
    const std::string::size_type end = f.text.find('\n', start);
    records.push_back(f.text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  WRITE_STATUS_MESSAGE(records);
}

// The case and the processors that open every progress record.
constexpr const char* kProgressHead = "('- ANALYSIS FOR ',A,' ',I3,'/',I3,' (',I2,'/',I2,' proc.)',/,";

// The head opens the parenthesis of the format and ends in a comma, so `tail` must begin with a
// descriptor and bring the closing parenthesis.
std::string progress_format(const char* tail) { return std::string(kProgressHead) + tail; }

// With 7 passes, a PASS_DOF of 1 to 6 gives the longer form and 7 the plain one.
bool plain_progress() {
  const StiffnessPassState& ps = STIFFNESS_PASS_STATE;
  return ps.NUM_PASSES == 1 || ps.PASS_DOF == ps.NUM_PASSES;
}

}  // namespace

// A `kind` of 0 takes the name and count of the load cases; any other value takes those of the
// combinations.
void write_iteration_progress(int kind, int step, int iter, bool point_form) {
  const int count = kind == 0 ? LOAD_CASE_TABLE.NUM_LOAD_CASES : LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS;
  const char* what = kind == 0 ? "LOAD CASE" : "LOAD COMB";
  const StiffnessPassState& ps = STIFFNESS_PASS_STATE;
  const RunControl& rc = RUN_CONTROL;
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  const double tcur = SOLUTION_CONTROL.TCUR;
  if (plain_progress()) {
    // Values are matched to descriptors by position: the first five fill the head (A, I3, I3, I2,
    // I2) and the rest follow the order of the tail. A change to either format needs the same
    // change in its list.
    write_progress(ff::format(progress_format("' STEP:',I5,' TCUR:',F10.4,' ITERATION:',I5,/)"),
                              {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, step, tcur, iter}));
  } else if (point_form && STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG == 1) {
    write_progress(ff::format(
        progress_format("' POINT:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' ITERATION:',I5,/)"),
        {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step, tcur, iter}));
  } else {
    write_progress(ff::format(
        progress_format("' DOF:',I3,'/',I3,' STEP:',I5,' TCUR:',F10.4,' ITERATION:',I5,/)"),
        {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step, tcur, iter}));
  }
}

// Two choices, factor or none and plain or not, give four forms. `tcur` is read only in the
// branches that have found it non-null.
void write_step_progress(int kind, int step, const double* tcur) {
  const int count = kind == 0 ? LOAD_CASE_TABLE.NUM_LOAD_CASES : LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS;
  const char* what = kind == 0 ? "LOAD CASE" : "LOAD COMB";
  const StiffnessPassState& ps = STIFFNESS_PASS_STATE;
  const RunControl& rc = RUN_CONTROL;
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  const bool plain = plain_progress();
  if (tcur != nullptr && plain) {
    write_progress(ff::format(progress_format("' STEP:',I5,' TCUR:',F10.4,' COMPLETED',/)"),
                              {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, step, *tcur}));
  } else if (tcur != nullptr) {
    write_progress(ff::format(
        progress_format("' DOF:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' COMPLETED',/)"),
        {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step, *tcur}));
  } else if (plain) {
    write_progress(ff::format(progress_format("' STEP:',I5,' COMPLETED',/)"),
                              {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, step}));
  } else {
    write_progress(
        ff::format(progress_format("' DOF:',I3,'/',I3,' STEP:',I5,' COMPLETED',/)"),
                   {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step}));
  }
}

// A scratch file that cannot be opened is passed over without a message, since the warnings it
// would explain are already written by then.
void copy_warning_blocks(int blocks) {
  std::string why;
  if (!UNIT_TABLE.open_read(WARNINGS_SCRATCH, FILE_NAMES.of_unit(WARNINGS_SCRATCH), &why)) return;
  RecordReader* in = UNIT_TABLE.reader(WARNINGS_SCRATCH);
  std::string line;
  // Two blocks ask for six lines. A count of zero copies nothing, and a file that ends early ends
  // the copy with what it had.
  for (int k = 1; k <= 3 * blocks && in != nullptr; ++k) {
    if (!in->read_text(256, line)) break;
    for (int unit : {RESULTS_FILE, RUNTIME_FILE}) UNIT_TABLE.write(unit, "(A256)", {line});
  }
  UNIT_TABLE.close(WARNINGS_SCRATCH);
}

namespace {

// The warning of a foundation at its limit at `percent` of the load, on the
// results, summary and run-time files.
void write_limit_warning(double percent, const LimitVerdict& limit) {
  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE},
           "(/,5X,'** WARNING **  ','THE FOUNDATION CANNOT CARRY THE FULL LOAD: IT REACHES ITS LIMIT AT ',F7.2,"
           "' % OF THE LOAD')",
           {percent});
  if (!limit.groups.empty()) {
    std::string list;
    for (int g : limit.groups) {
      // The fixed width of six columns separates the numbers, so groups 3 and 12 join as "     3
      // 12" and go out as one text value.
      const ff::Formatted f = ff::format("(I6)", {g});
      list += f.text;
    }
    write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE},
             "(5X,15X,'PILE GROUPS AT THE END OF THEIR AXIAL OR TORSIONAL CURVES:',A)", {list});
  }
  // The line that says why, of the verdict's ending.
  const std::pair<bool, const char*> reasons[] = {
      {limit.ran_away,
       "(5X,15X,'BEYOND IT THE STIFFNESS OF THE FOUNDATION COLLAPSES: THE PILES GIVE WAY IN THE SOIL')"},
      {limit.held, "(5X,15X,'BEYOND IT THE PILES HELD AT THE ENDS OF THEIR CURVES LEAVE THE CAP NO STIFFNESS')"},
      {limit.cycled, "(5X,15X,'BEYOND IT THE SOFTENING FOUNDATION FINDS NO EQUILIBRIUM: THE ITERATION CYCLES')"},
      {limit.spent, "(5X,15X,'BEYOND IT THE SOFTENING FOUNDATION HAS NO STIFFNESS LEFT: ITS TANGENT IS SINGULAR')"},
      {limit.unclosed, "(5X,15X,'BEYOND IT THE SOFTENING FOUNDATION MOVES PILES WHERE THEIR SOLUTIONS DO NOT CLOSE')"},
      {limit.far, "(5X,15X,'BEYOND IT THE FOUNDATION FINDS EQUILIBRIUM ONLY FAR FROM ITS LOAD PATH')"},
  };
  // The flags are tested independently: each one set adds its own line, and with none set the
  // warning gives no reason.
  for (const auto& [given, line] : reasons)
    if (given) write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, line);
  UNIT_TABLE.flush(RUNTIME_FILE);
}

}  // namespace

void write_solution_outcome(double last, const LimitVerdict* limit) {
  // A factor short of 1 by no more than the tolerance counts as the full load: at a tolerance of
  // 1.0E-5, 0.999995 is complete. `limit` is not looked at in that case.
  if (last - 1.0 >= -RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    1 ANALYSIS COMPLETED");
    return;
  }
  // The fraction reached, never shown as the whole load: a factor just below
  // 1 prints its last hundredth cut, not rounded up to 100.00.
  double percent = 100.0 * last;
  // Only the top is held down: 99.997 becomes 99.99, while 87.456 still prints rounded as 87.46.
  if (percent > 99.99) percent = 99.99;
  write_to({RESULTS_FILE, SUMMARY_FILE},
           "(/,5X,'** WARNING **  ','  TORVA COULD NOT GET SOLUTION FOR 100% OF THE "
           "LOAD',/,5X,"
           "'               ','  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)",
           {percent});
  if (limit != nullptr && limit->at_limit) {
    write_limit_warning(percent, *limit);
    UNIT_TABLE.write(SOLUTION_STATUS_FILE,
                     "('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT')", {percent});
    return;
  }
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, "('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD')", {percent});
}

void write_no_solution_outcome(int last_status) {
  const char* line = last_status == 1   ? "    6 NO CONVERGENCE ON PILES   "
                     : last_status == 2 ? "    7 SINGULAR STIFFNESS MATRIX "
                                        : "    3 NO CONVERGENCE ON PILE CAP";
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, line);
}

namespace {

// "SOME PILES MAY FAIL IN ...!" with its explanation, and the short form.
void pile_failure_warning(const char* how, const char* estimated, const char* defined) {
  // `estimated` and `defined` are two halves of one sentence, printed on successive lines; the
  // run-time file gets only the headline.
  UNIT_TABLE.write(RESULTS_FILE, "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN ',A,'!',/,5X,15X,A,/,5X,15X,A)",
                   {how, estimated, defined});
  // The curve-end mode changes the wording of the run-time file alone; the results file reads the
  // same in both modes.
  if (GENERAL_OPTIONS.CURVE_END_MODE == 1)
    UNIT_TABLE.write(RUNTIME_FILE, "(/,5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN ',A,'!')", {how});
  else
    UNIT_TABLE.write(RUNTIME_FILE, "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN ',A,'!')", {how});
}

}  // namespace

int write_pile_failure_warnings_3d() {
  SolutionControl& sc = SOLUTION_CONTROL;
  if (sc.BEARING_FAILURES > 0) {
    pile_failure_warning("BEARING", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
                         "MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE");
    sc.raise_group_status(3);
  }
  if (sc.PULLOUT_FAILURES > 0) {
    pile_failure_warning("PULL OUT", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
                         "MINIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE");
    sc.raise_group_status(3);
  }
  if (sc.TORSION_FAILURES > 0) {
    pile_failure_warning("TORSION", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
                         "THAN MAXIMUM/MINIMUM ROTATION DEFINED IN TORQUE-ROTATION CURVE");
    sc.raise_group_status(3);
  }
  // One block is expected per counted failure: counts of 2, 0 and 1 make 3 blocks, or nine lines
  // to copy. With all counts zero nothing is written and 0 is returned.
  const int blocks = sc.BEARING_FAILURES + sc.PULLOUT_FAILURES + sc.TORSION_FAILURES;
  if (blocks > 0) copy_warning_blocks(blocks);
  return blocks;
}

}  // namespace torva
