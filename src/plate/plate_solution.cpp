#include "plate/plate_solution.h"

#include <algorithm>
#include <cmath>

#include "core/farray.h"
#include "core/unit_table.h"
#include "plate/frontal_solver.h"
#include "plate/plate_elements.h"
#include "plate/plate_files.h"
#include "plate/plate_loads.h"
#include "plate/plate_results.h"
#include "plate/plate_trace.h"

namespace torva::plate {

double plate_tolerance() { return sp(1.0E-4f); }
double plate_zero_norm() { return sp(1.0E-10f); }

namespace {

struct IterationNorms {
  double rhs = 0, rrhs = 0, d = 0, r = 0, u = 0, ru = 0, err1 = 0, err2 = 0;
};

bool converged(const IterationNorms& n) {
  const double tol = plate_tolerance(), zero = plate_zero_norm();
  const bool translations = n.err1 <= tol || n.d <= zero || n.u <= zero || n.rhs <= zero;
  const bool rotations = n.err2 <= tol || n.r <= zero || n.ru <= zero || n.rrhs <= zero;
  return translations && rotations;
}

void write_iteration(int iter, const IterationNorms& n) {
  plate_write_all({PLATE_LOG_UNIT, PLATE_TRACE_UNIT},
                  "('ITER =',I5,' ERR1 =',E11.4,' D = ',E11.4,' U =',E11.4,' RHS = ',E11.4,/,'      ',5X,"
                  "' ERR2 =',E11.4,' R = ',E11.4,' RU=',E11.4,' RRHS= ',E11.4)",
                  {iter, n.err1, n.d, n.u, n.rhs, n.err2, n.r, n.ru, n.rrhs});
}

// One Newton iteration of the current step at load factor `factor`.
void iterate(const PlateModel& m, PlateState& s, PileSpringHook* hook, double factor, PlateTable<int>& code,
             PlateTable<double>& prescribed, IterationNorms& n, int& status, std::string& detail) {
  const int nvar = m.c.NPOIN * NDOFN;
  std::fill(s.element_force.begin(), s.element_force.end(), 0.0);
  FILL_VECTOR(s.DSDIS, nvar, 0.0);
  BUILD_ELEMENT_STIFFNESS(m, s, hook, status, detail);
  if (status != 0) return;
  BUILD_LOAD_VECTORS(m, s, factor, status, detail);
  if (status != 0) return;
  FILL_VECTOR(s.residual, nvar, 0.0);
  ASSEMBLE_ELEMENT_VECTORS(m, s.element_force, s.residual);
  PLATE_DOF_NORMS(s.residual, n.rhs, n.rrhs, nvar);
  // A prescribed value is reached in the first iteration of a step and held:
  // the increment is what the freedom still lacks of value x load factor.
  for (const PlateRestraint& r : m.restraints)
    for (int d = 0; d < NDOFN; ++d) {
      const int v = (r.node - 1) * NDOFN + d + 1;
      prescribed(v) = code(v) == 1 ? r.value[static_cast<std::size_t>(d)] * factor - (s.ASDIS(v) + s.TSDIS(v)) : 0.0;
    }
  SOLVE_FRONTAL(m, s, prescribed, status, detail);
  if (status != 0) return;
  trace_node_values(m, "DSDIS", s.DSDIS);
  ADD_VECTOR(s.TSDIS, s.DSDIS, nvar);
  trace_node_values(m, "TSDIS", s.TSDIS);
  trace_node_values(m, "ASDIS + TSDIS", s.ASDIS, &s.TSDIS);
  PLATE_DOF_NORMS(s.DSDIS, n.d, n.r, nvar);
  PLATE_DOF_NORMS(s.TSDIS, n.u, n.ru, nvar);
  n.err1 = n.u != 0.0 ? n.d / n.u : n.d;
  n.err2 = n.ru != 0.0 ? n.r / n.ru : n.r;
  // An iteration that runs away overflows its norms before any variable
  // does: it ends as a solution that is not a number would, before a norm
  // that is not a number reaches the log.
  for (double v : {n.rhs, n.rrhs, n.d, n.r, n.u, n.ru, n.err1, n.err2}) {
    if (std::isfinite(v)) continue;
    status = STATUS_PLATE_PIVOT;
    detail = "the norms of the iteration are not finite numbers: the solution runs away";
    return;
  }
}

}  // namespace

void solve_plate_steps(const PlateModel& m, PlateState& s, PileSpringHook* hook, bool reports, int& status,
                       std::string& detail) {
  const PlateControl& c = m.c;
  const int nvar = c.NPOIN * NDOFN;
  PlateTable<int> code;
  fixity_codes(m, code);
  PlateTable<double> prescribed;
  prescribed.resize(nvar, 0.0);

  // A first increment beyond the end of the range is one step to the end
  // (the step lines print the increment of that step, not the larger one
  // given).
  s.DTCUR = c.TEND > c.TINI && c.DT > c.TEND - c.TINI ? c.TEND - c.TINI : c.DT;
  s.TCUR = std::min(c.TINI + c.DT, c.TEND);
  s.STEP = 1;
  s.steps_converged = 0;
  s.converged_level = c.TINI;
  int halvings = 0;
  while (s.TCUR <= c.TEND && s.STEP <= MAX_PLATE_STEPS) {
    s.ITER = 0;
    plate_write_all({PLATE_LOG_UNIT, PLATE_TRACE_UNIT}, "(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)",
                    {s.STEP, s.TCUR, s.DTCUR});
    FILL_VECTOR(s.TSDIS, nvar, 0.0);
    const double factor = plate_load_factor(c, s.TCUR);
    bool done = false;
    while (true) {
      IterationNorms n;
      UNIT_TABLE.write_list(PLATE_TRACE_UNIT, {"ITER = ", s.ITER, s.STEP});
      s.spring_trial_failed = false;
      iterate(m, s, hook, factor, code, prescribed, n, status, detail);
      if (status == STATUS_PLATE_PILE_SPRING && s.spring_trial_failed) {
        // A pile that cannot answer at this trial fails the step, as a pile
        // that does not close fails a step of the rigid cap.
        plate_write_all({PLATE_LOG_UNIT}, "(' THE STEP FAILS: ',A)", {detail});
        s.spring_failure = detail;
        status = 0;
        detail.clear();
        break;
      }
      if (status != 0) return;
      ++s.ITER;
      write_iteration(s.ITER, n);
      if (s.ITER == 1) continue;
      if (converged(n)) {
        done = true;
        break;
      }
      if (s.ITER > c.MAXITER) break;
    }
    if (done) {
      ADD_VECTOR(s.ASDIS, s.TSDIS, nvar);
      ++s.steps_converged;
      s.converged_level = s.TCUR;
      if (reports) {
        WRITE_PLATE_DISP(m, s);
        WRITE_PLATE_STRESSES(m, s);
      }
      const double before = s.TCUR;
      s.TCUR += s.DTCUR;
      if (s.TCUR > c.TEND && before < c.TEND) s.TCUR = c.TEND;
      ++s.STEP;
      continue;
    }
    // The first failed step is tried again at the same level when the springs
    // can answer more finely.
    if (hook != nullptr && hook->refine()) {
      plate_write_all({PLATE_LOG_UNIT, PLATE_TRACE_UNIT},
                      "(' THE STEP IS TRIED AGAIN WITH THE PILE SPRINGS SOLVED FINER')", {});
      continue;
    }
    // Retry from the last converged level with half the increment tried
    // (a step cut down to land on TEND tried less than DTCUR).
    s.DTCUR = 0.5 * std::min(s.DTCUR, s.TCUR - s.converged_level);
    ++halvings;
    if (s.DTCUR < c.DTMIN || halvings > MAX_PLATE_HALVINGS) {
      plate_write_all({PLATE_LOG_UNIT}, "('error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED')", {});
      status = STATUS_PLATE_MIN_INCREMENT;
      detail = "step " + std::to_string(s.STEP) +
               " did not converge down to the minimum increment; the results stand at " + "the load level " +
               std::to_string(s.converged_level) + " of the range " + std::to_string(c.TINI) + " to " +
               std::to_string(c.TEND) + (s.spring_failure.empty() ? "" : " (last failure: " + s.spring_failure + ")");
      return;
    }
    s.TCUR = s.converged_level + s.DTCUR;
  }
  if (s.STEP > MAX_PLATE_STEPS && s.converged_level < c.TEND) {
    status = STATUS_PLATE_MIN_INCREMENT;
    detail = "the load stepping stopped after " + std::to_string(MAX_PLATE_STEPS) + " steps at the load level " +
             std::to_string(s.converged_level);
  }
}

}  // namespace torva::plate
