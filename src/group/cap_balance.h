// Whether the cap is in balance where the displacement tests of a step pass,
// and the search for the balance along the last increment where it is not.
//
// The displacement tests measure how much the cap still moves, not how much
// force stands: where the p-y curves of piles at rest start with an infinite
// slope (clays), a cap freedom that the load does not drive (the sideways
// movement of a symmetric group under a vertical load) swings about zero at
// round-off size while the piles carry real force at each swing, the
// Newton tangent by differences (or assembled at the swing) being far
// flatter than the curves there. Each iterate passes the displacement tests,
// and the state reported would not balance the load. A step therefore
// converges only where, besides the displacement tests, the forces and
// moments on the cap balance the load to the balance tolerance.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "group/cap_convergence.h"

namespace torva {

// The balance tolerance relative to the load: the cap tolerance, not below
// BALANCE_TOLERANCE_FLOOR (a cap tolerance of 0 asks for the displacement
// floors alone; no force is ever balanced to 0 exactly).
constexpr double BALANCE_TOLERANCE_FLOOR = 1.0e-9;
double balance_tolerance();

// The out-of-balance of a residual r against a load (n components each:
// forces, then n / 2 moments; a 2-D cap: vertical force, horizontal force,
// moment; a 3-D cap: three forces, three moments), relative to the load:
// the forces against the largest force of the load (where it has none, its
// largest moment over the group's lever arm), the moments against the
// larger of the largest moment of the load and that force times the lever
// arm (a moment that moves the pile heads by as much). `measured` is false
// for a load of zero, against which nothing is measured.
struct BalanceMeasure {
  double force = 0.0, moment = 0.0;
  double force_scale = 0.0, moment_scale = 0.0;  // what the forces, the moments are measured against
  int forces = 0;                                // the force components
  bool measured = false;
  bool within(double tolerance) const { return !measured || (force <= tolerance && moment <= tolerance); }
  double worst() const { return measured ? std::max(force, moment) : 0.0; }
  // The relative size of component i (from 0) of a residual, ri.
  double component(int i, double ri) const {
    if (!measured) return 0.0;
    return std::fabs(ri) / (i < forces ? force_scale : moment_scale);
  }
};
BalanceMeasure balance_of(const double* r, const double* load, int n, double lever);

// How an evaluation of the cap's balance ended.
enum class BalanceAt { Balanced, Unbalanced, NotClosed, Abort };

// The balance m of the residual r against the load (balance_of) and how the
// evaluation ended: NotClosed where a pile did not close (`closed` false),
// otherwise Balanced within the balance tolerance or Unbalanced.
BalanceAt balance_verdict(const double* r, const double* load, int n, double lever, bool closed, BalanceMeasure& m);

// The evaluations one search for balance makes at most (each one evaluation
// of every pile, a seventh of an iteration of the 2-D solution).
constexpr int BALANCE_SEARCH_EVALUATIONS = 160;
// The sweeps over the freedoms that the search makes at most.
constexpr int BALANCE_SEARCH_SWEEPS = 3;

// The search for balance from the last increment d of an iteration (N
// components), which went from the state `start` (residual r_start) to the
// state it reached (residual r_end, out of balance). `at(u, r, m)` evaluates
// the state u into its residual r and balance m and says whether it is in
// balance. Where the p-y curves start with an infinite slope, no Newton
// increment settles a freedom that rests near no movement: the reaction
// there grows faster than any tangent predicts, and the iteration swings
// about the balance. The balance is bracketed instead, and closed in on by
// the Illinois form of the false position:
// 1. along the increment, where the work of the residual along d changes
//    sign between its two ends (the swing crossed the balance);
// 2. then, from the best state found, freedom by freedom, each out of
//    balance on its own, over the span of the last increment about it on
//    either side, where its own residual changes sign, the others held; in
//    sweeps over the freedoms, as a freedom's move unsettles the others.
// Ends Balanced with u the state in balance, otherwise Unbalanced (with u
// the best state found and m its balance) or, where a pile does not close
// or the run ends, NotClosed or Abort.
template <int N, class At>
BalanceAt search_balance(const double* start, const double* d, const double* r_start, const double* r_end,
                         BalanceMeasure m_end, At at, std::array<double, N>& u, BalanceMeasure& m) {
  const double tolerance = balance_tolerance();
  std::array<double, N> best{}, trial{}, r{}, r_best{};
  for (int i = 0; i < N; ++i) {
    best[i] = start[i] + d[i];
    r_best[i] = r_end[i];
  }
  BalanceMeasure m_best = m_end;
  int evaluations = 0;
  BalanceAt failed = BalanceAt::Unbalanced;
  // The residual at `trial`, the best kept; Balanced, Unbalanced, or the end.
  const auto evaluate = [&]() {
    ++evaluations;
    BalanceMeasure mt;
    const BalanceAt e = at(trial.data(), r.data(), mt);
    if (e == BalanceAt::Unbalanced && mt.worst() < m_best.worst()) {
      best = trial;
      r_best = r;
      m_best = mt;
    }
    if (e == BalanceAt::Balanced) {
      best = trial;
      m_best = mt;
    }
    return e;
  };
  // The Illinois iteration on g(s) = 0 between sa and sb (ga, gb of
  // opposite signs) for the state `place(s)`; the sign measure `sign(r)`.
  const auto illinois = [&](double sa, double sb, double ga, double gb, auto place, auto sign) {
    int kept = 0;  // the end kept by the last two evaluations: -1 the first, 1 the second
    while (evaluations < BALANCE_SEARCH_EVALUATIONS) {
      double sc = (sa * gb - sb * ga) / (gb - ga);
      if (!(sc > std::min(sa, sb) && sc < std::max(sa, sb))) sc = 0.5 * (sa + sb);
      if (!(sc > std::min(sa, sb) && sc < std::max(sa, sb))) return BalanceAt::Unbalanced;  // round-off
      place(sc);
      const BalanceAt e = evaluate();
      if (e != BalanceAt::Unbalanced) return e;
      const double gc = sign(r.data());
      if (gc * gb > 0.0) {
        sb = sc;
        gb = gc;
        if (kept == -1) ga *= 0.5;  // the first end kept twice: its weight halved
        kept = -1;
      } else {
        sa = sc;
        ga = gc;
        if (kept == 1) gb *= 0.5;
        kept = 1;
      }
    }
    return BalanceAt::Unbalanced;
  };
  const auto finish = [&](BalanceAt e) {
    u = best;
    m = m_best;
    return e;
  };

  // 1. Along the increment.
  const auto work = [&](const double* res) {
    double sum = 0.0;
    for (int i = 0; i < N; ++i) sum += d[i] * res[i];
    return sum;
  };
  const double g0 = work(r_start), g1 = work(r_end);
  if (g0 * g1 < 0.0) {
    const BalanceAt e = illinois(
        0.0, 1.0, g0, g1,
        [&](double t) {
          for (int i = 0; i < N; ++i) trial[i] = start[i] + t * d[i];
        },
        work);
    if (e == BalanceAt::Balanced || e == BalanceAt::Abort) return finish(e);
    if (e == BalanceAt::NotClosed) failed = e;
  }
  // 2. Freedom by freedom, from the best state.
  for (int sweep = 0; sweep < BALANCE_SEARCH_SWEEPS && failed == BalanceAt::Unbalanced; ++sweep) {
    bool moved = false;
    for (int i = 0; i < N && failed == BalanceAt::Unbalanced; ++i) {
      const double span = std::fabs(d[i]);
      if (!(span > 0.0) || m_best.component(i, r_best[i]) <= tolerance) continue;
      const std::array<double, N> centre = best;
      const double r_centre = r_best[i];
      const auto place = [&](double s) {
        trial = centre;
        trial[i] = s;
      };
      const auto own = [i](const double* res) { return res[i]; };
      // The side of the centre on which the freedom's residual changes sign.
      for (const double side : {-1.0, 1.0}) {
        if (evaluations >= BALANCE_SEARCH_EVALUATIONS) break;
        const double s_end = centre[i] + side * span;
        place(s_end);
        BalanceAt e = evaluate();
        if (e == BalanceAt::Balanced || e == BalanceAt::Abort) return finish(e);
        if (e == BalanceAt::NotClosed) {
          failed = e;
          break;
        }
        const double r_side = r[i];
        if (!(r_side * r_centre < 0.0)) continue;
        e = illinois(centre[i], s_end, r_centre, r_side, place, own);
        if (e == BalanceAt::Balanced || e == BalanceAt::Abort) return finish(e);
        if (e == BalanceAt::NotClosed) failed = e;
        moved = true;
        break;
      }
    }
    if (!moved) break;
  }
  return finish(failed);
}

// The notes on the run-time log: balance found about the last increment, or
// a converged displacement out of balance, on which the step iterates on
// (`iterates_on`) or which it takes as the start of the next step.
void write_balance_found_note(const BalanceMeasure& before, const BalanceMeasure& after);
void write_out_of_balance_note(const BalanceMeasure& m, bool iterates_on);

// How the balance of a step is tested (balance_test):
// - `tested`: at all: not in a case defined at a point (its prescribed
//   displacements are balanced by the constraint forces of its mixed
//   system), nor in a traced step below the full load (its load factor is
//   an unknown that moves with every increment);
// - `search`: with the search about the last increment (not in a traced
//   step, whose last increment changed the factor too);
// - `strict`: a step at the full load, whose state is reported as the
//   analysis completed, converges only in balance (not a half of the check
//   of a step against the load path, `checking`: the halves only tell
//   whether the path leads to the step's own state, which is kept as it
//   converged, in balance); a step below it that
//   passes the displacement tests but finds no balance is taken all the
//   same, from the best state found (with a note): it is the start of the
//   next step, whose iteration balances the load at its own factor, and a
//   step that cannot find the balance of a state the foundation holds only
//   with difficulty would otherwise end the stepping far below what the
//   foundation carries;
// - `beyond_limit`: the iteration is beyond the limit of its step.
struct BalanceTest {
  bool tested = true, search = true, strict = true, beyond_limit = false;
};
BalanceTest balance_test(bool point_case, bool tracing, bool checking, int iter);

// The end of an iteration whose displacement tests pass: Converged where the
// cap is in balance at U (u, N components of a cap vector Vec), or where the
// search for balance about the last increment `applied` from `evaluated`
// (where the iteration's residual `r_start` was evaluated) finds it, U then
// moved there (and dus, the step's total, and `applied` with it); otherwise,
// from the best state found, Converged below the full load and Next at it
// (Failed where the iteration is beyond the limit); Abort where the run
// ends. `at(u, r, m)` evaluates a state's residual and balance.
template <int N, class Vec, class At>
IterationEnd balance_holds(Vec& u, Vec& dus, Vec& applied, const Vec& evaluated, const Vec& r_start, BalanceTest test,
                           At at) {
  if (!test.tested) return IterationEnd::Converged;
  Vec r_end;
  BalanceMeasure at_end;
  const BalanceAt end = at(u, r_end, at_end);
  if (end == BalanceAt::Abort) return IterationEnd::Abort;
  if (end == BalanceAt::Balanced) return IterationEnd::Converged;
  if (end == BalanceAt::Unbalanced && test.search) {
    std::array<double, N> best{};
    BalanceMeasure found;
    const BalanceAt searched = search_balance<N>(
        &evaluated(1), &applied(1), &r_start(1), &r_end(1), at_end,
        [&at](const double* trial, double* r, BalanceMeasure& m) {
          Vec uv, rv;
          for (int i = 1; i <= N; ++i) uv(i) = trial[i - 1];
          const BalanceAt e = at(uv, rv, m);
          for (int i = 1; i <= N; ++i) r[i - 1] = rv(i);
          return e;
        },
        best, found);
    if (searched == BalanceAt::Abort) return IterationEnd::Abort;
    // The iteration goes on from the best state found, or ends at it.
    if (searched == BalanceAt::Balanced || found.worst() < at_end.worst()) {
      for (int i = 1; i <= N; ++i) {
        dus(i) += best[i - 1] - u(i);
        u(i) = best[i - 1];
        applied(i) = u(i) - evaluated(i);
      }
    }
    if (searched == BalanceAt::Balanced) {
      write_balance_found_note(at_end, found);
      return IterationEnd::Converged;
    }
  }
  write_out_of_balance_note(at_end, test.strict);
  if (!test.strict) return IterationEnd::Converged;
  return test.beyond_limit ? IterationEnd::Failed : IterationEnd::Next;
}

}  // namespace torva
