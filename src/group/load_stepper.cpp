#include "group/load_stepper.h"

#include <algorithm>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/solution_control.h"
#include "model/state.h"

namespace torva {

void no_positive_increment() {
  // A first increment that is not positive could never reach the full load:
  // no stepping, the reports are those of the factor 0 at U = 0.
  write_to({RESULTS_FILE, RUNTIME_FILE},
           "(/,/,5X,'** WARNING **  ','THE FIRST LOAD INCREMENT IS NOT POSITIVE: NO LOAD STEP IS MADE')");
  UNIT_TABLE.flush(RUNTIME_FILE);
  SOLUTION_CONTROL.TCUR = 1.0;
}

void scale_soil_movement() {
  const double tcur = SOLUTION_CONTROL.TCUR;
  SoilMovement& sm = SOIL_MOVEMENT;
  for (int k = 1; k <= sm.SOIL_MOVE_POINT_COUNT && k <= MAX_SOIL_MOVE_POINTS; ++k) {
    sm.MOVE_Y(k) = tcur * sm.MOVE_Y_INPUT(k);
    sm.MOVE_Z(k) = tcur * sm.MOVE_Z_INPUT(k);
  }
}

LoadStepper::LoadStepper(double load_increment) {
  dtcur = load_increment > 1.0 ? 1.0 : load_increment;
  factor_ = dtcur;
  first_increment_ = dtcur;
}

bool LoadStepper::begin_step() {
  if (!(factor_ <= 1.0)) return false;
  if (++attempts_ > MAX_LOAD_STEP_ATTEMPTS) {
    write_to({RESULTS_FILE, RUNTIME_FILE}, "(/,/,5X,'** WARNING **  ','LOAD STEPPING STOPPED AFTER',I7,' STEPS')",
             {MAX_LOAD_STEP_ATTEMPTS});
    UNIT_TABLE.flush(RUNTIME_FILE);
    return false;
  }
  SolutionControl& sc = SOLUTION_CONTROL;
  sc.TCUR = factor_;
  trace_.begin_step();
  if (trace_.tracing()) dtcur = factor_ - last;
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)", {step, sc.TCUR, dtcur});
  UNIT_TABLE.flush(RUNTIME_FILE);
  return true;
}

void LoadStepper::converged(int iterations) {
  const double tcur = SOLUTION_CONTROL.TCUR;
  last = tcur;
  converged_iterations = iterations;
  outcome = 1;
  // In the retry, the increment grows again after two converged steps in a row.
  if (rescue_ && ++converged_in_row_ >= 2 && dtcur < first_increment_) {
    dtcur = std::min(2.0 * dtcur, first_increment_);
    converged_in_row_ = 0;
  }
  double next = tcur + dtcur;
  clipped_ = false;
  if (next > 1.0 && tcur - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    next = 1.0;
    clipped_ = true;
  }
  const double tiny = RUN_CONSTANTS.DEFLECTION_TOLERANCE;
  if (!(tcur < failed_at_ - tiny)) {
    failed_at_ = 2.0;
  } else if (next > failed_at_ - tiny && !retried_) {
    // A factor that failed is tried again once from a state nearer to it.
    retried_ = true;
  } else if (next > failed_at_ - tiny) {
    // A factor that failed from a nearer state as well lies within the step:
    // the step goes half way to it, and tries it again only from within the
    // smallest increment of it.
    const double gap = failed_at_ - tcur;
    dtcur = 0.5 * gap >= CASE_CONTROL.MIN_LOAD_INCREMENT ? 0.5 * gap : gap;
    next = tcur + dtcur;
    clipped_ = false;
  }
  ++step;
  factor_ = next;
}

void LoadStepper::failed(bool singular) {
  const double tcur = SOLUTION_CONTROL.TCUR;
  if (!leapt_ && tcur < failed_at_ - RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    failed_at_ = tcur;
    retried_ = false;
  }
  converged_in_row_ = 0;
  ++halvings_;
  outcome = -1;
  double next = 0.0;
  if (clipped_) {
    dtcur = 0.5 * (tcur - last);
    next = last + dtcur;
  } else {
    dtcur *= 0.5;
    next = tcur - dtcur;
  }
  clipped_ = false;
  const bool ends = leapt_ || !(dtcur >= CASE_CONTROL.MIN_LOAD_INCREMENT && halvings_ <= MAX_STEP_HALVINGS);
  // A step that failed at the full load has tried the rest of it from the
  // last converged state.
  if (!(tcur - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE)) rest_failed_from_ = last;
  const bool rest_tried = rest_failed_from_ == last;
  if (ends && rescue_ && !leapt_ && !rest_tried && last - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    // The springs of the piles hold no memory of the path, so the full load
    // has the same solution whatever the steps to it: where the path cannot
    // be followed further in small steps, the rest of the load is tried once
    // in one step from the last converged state.
    leapt_ = true;
    dtcur = 1.0 - last;
    factor_ = 1.0;
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(/,5X,'** NOTE **  ','NO SMALLER STEP CONVERGES BEYOND ',F8.2,' % OF THE LOAD: ',"
                     "'THE REST IS TRIED IN ONE STEP')",
                     {100.0 * last});
    UNIT_TABLE.flush(RUNTIME_FILE);
    return;
  }
  if (ends) {
    if (halvings_ > MAX_STEP_HALVINGS) {
      write_to({RESULTS_FILE, RUNTIME_FILE},
               "(/,5X,'** NOTE **  ','THE LOAD INCREMENT WAS HALVED',I3,' "
               "TIMES: THE STEPPING ENDS')",
               {MAX_STEP_HALVINGS});
    }
    if (!singular) {
      write_to({RESULTS_FILE, RUNTIME_FILE},
               "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE "
               "AFTER,',I5,2X,'ITERATIONS')",
               {CASE_CONTROL.CAP_MAX_ITERATIONS});
      UNIT_TABLE.flush(RUNTIME_FILE);
    }
    next = sp(1.1f);
  }
  factor_ = next;
}

}  // namespace torva
