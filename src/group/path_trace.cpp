/*
 * Solves for the change of load factor that goes with each cap increment of a traced step, tells
 * whether a case can be traced, and writes the trace's notes. Iteration 1 must come first in a
 * step, since it sets the direction that later iterations stay normal to. Factor and increment
 * change together, so TCUR matches the movement.
 */
#include "group/path_trace.h"

#include <cmath>
#include <string>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/solution_control.h"

namespace torva {

void PathTrace::increment(int iter, int n, int n_dsp, double lever, double* du, const double* dq,
                          const double* previous) {
  // Cleared before any return, so that cut_applied_factor takes nothing back after a call that
  // changed no factor.
  applied_factor_ = 0.0;
  if (landing_) return;
  // Squared because both vectors of a product hold rotations: a lever of 2 weighs them by 4.
  const double w = lever > 0.0 ? lever * lever : 1.0;
  const auto dot = [&](const double* a, const double* b) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += (i < n_dsp ? 1.0 : w) * a[i] * b[i];
    return sum;
  };
  SolutionControl& sc = SOLUTION_CONTROL;
  double dt = 0.0;
  if (iter == 1) {
    const double size = std::sqrt(dot(dq, dq));
    if (!(size > 0.0) || !std::isfinite(size)) return;
    const double sign = dot(dq, previous) < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < n; ++i) along_[i] = sign * dq[i] / size;
    // The first traced step is as long as the tangent's movement over the
    // change of factor it started from.
    if (!(arc_ > 0.0)) arc_ = std::fabs(sc.TCUR - trace_base_) * size;
    // Solves along . (du + dt dq) = arc, where along . dq is sign * size: with du zero, arc 0.5
    // and size 2, dt is 0.25, or -0.25 on a falling path.
    dt = (arc_ - dot(along_.data(), du)) / (sign * size);
  } else {
    const double d = dot(along_.data(), dq);
    if (!(d != 0.0) || !std::isfinite(d)) return;
    dt = -dot(along_.data(), du) / d;
  }
  if (!std::isfinite(dt)) return;
  // At TCUR 0.95 a dt of 0.08 is cut to 0.05, and later iterations return early until begin_step.
  if (sc.TCUR + dt > 1.0) {
    dt = 1.0 - sc.TCUR;
    landing_ = true;
  }
  for (int i = 0; i < n; ++i) du[i] += dt * dq[i];
  sc.TCUR += dt;
  applied_factor_ = dt;
}

bool limit_traceable(bool point_case) {
  return !point_case && SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT == 0 && STIFFNESS_PASS_STATE.ESTIMATION_MODE == 0 &&
         STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG != 1;
}

void write_trace_start_note(double from) {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE LIMIT IS TRACED ON FROM ',F8.2,' % OF THE LOAD, ',"
                   "'THE LOAD FACTOR AN UNKNOWN')",
                   {100.0 * from});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

// Prints the factor itself, 0.85 as 0.8500, where the other notes print percent.
void write_traced_step_note(double tcur) { UNIT_TABLE.write(RUNTIME_FILE, "(5X,'TRACED TO TCUR ',F10.4)", {tcur}); }

void write_trace_end_note(double last, const std::string& why) {
  UNIT_TABLE.write(RUNTIME_FILE, "(/,5X,'** NOTE **  ','THE TRACE ENDS AT ',F8.2,' % OF THE LOAD: ',A)",
                   {100.0 * last, why});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void write_beyond_maximum_note(double peak, bool risen) {
  if (risen)
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(5X,'** NOTE **  ','THE PATH RISES AGAIN BEYOND ITS MAXIMUM AT ',F8.2,' % OF THE LOAD: ',"
                     "'THE TRACE GOES ON')",
                     {100.0 * peak});
  else
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(5X,'** NOTE **  ','BEYOND ITS MAXIMUM AT ',F8.2,' % OF THE LOAD THE PATH DOES NOT RISE AGAIN ',"
                     "'WITHIN A DIP OF THE MINIMUM INCREMENT: THE MAXIMUM IS THE LIMIT')",
                     {100.0 * peak});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

}  // namespace torva
