// The trace of the load path on a test solver whose steps converge at the
// factor they begin at, in a set number of iterations, or fail, or land below
// the factor they started from: how far each traced step reaches and why the
// trace ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "group/cap_convergence.h"
#include "group/path_trace.h"
#include "model/case_control.h"
#include "model/solution_control.h"
#include "model/state.h"

namespace torva {
namespace {

// What a traced step of the test solver does.
struct StepPlan {
  IterationEnd end = IterationEnd::Converged;
  int iterations = 3;
  double lands_below = 0.0;  // the step converges this far below its start
};

// A solver whose step k follows plan[k] (the last plan repeats), each moving
// the cap by a thousandth of a pile width. With `along` set, its one
// iteration asks the trace for the change of factor of a cap whose increment
// per unit of factor is 1 and whose own increment is 0: the factor moves on
// by the arc.
struct TestSolver {
  std::vector<StepPlan> plan;
  PathTrace* along = nullptr;
  std::size_t step = 0;
  double start = 0.0;
  const StepPlan& now() const { return plan[std::min(step, plan.size() - 1)]; }
  IterationEnd iterate() {
    const StepPlan& p = now();
    if (along != nullptr) {
      double du = 0.0;
      const double dq = 1.0, previous = 1.0;
      along->increment(1, 1, 1, 0.0, &du, &dq, &previous);
    }
    if (p.lands_below > 0.0) SOLUTION_CONTROL.TCUR = start - p.lands_below;
    return p.end;
  }
  int iterations() const { return now().iterations; }
  double step_movement() const { return 1.0e-3; }
  double width() const { return 1.0; }
  double path_movement() const { return 0.1; }
};

// The operations on the stepping: each step begins at a factor (recorded),
// at most `steps` of them; dropped and taken steps move the plan on.
struct TestOps {
  TestSolver& s;
  int steps;
  std::vector<double> begun, taken_at;
  int dropped = 0, taken = 0;
  bool begin(double factor) {
    if (static_cast<int>(begun.size()) >= steps) return false;
    begun.push_back(factor);
    SOLUTION_CONTROL.TCUR = factor;
    return true;
  }
  void start(double base) { s.start = base; }
  void drop() {
    ++dropped;
    ++s.step;
  }
  void take(int) {
    ++taken;
    taken_at.push_back(SOLUTION_CONTROL.TCUR);
    ++s.step;
  }
};

class PathTraceSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    RUN_CONSTANTS.DEFLECTION_TOLERANCE = 1.0e-14;
    CASE_CONTROL.MIN_LOAD_INCREMENT = 1.0e-3;
    SOLUTION_CONTROL.TCUR = 0.0;
  }
  // A trace from the factor 0.5, its first step 0.01 above, with room for
  // `steps` steps; `base` receives the factor reached.
  static TraceEnd trace(TestSolver& s, TestOps& ops, double& base) {
    base = 0.5;
    PathTrace t;
    return t.trace(s, base, 0.01, 1.0e9, TRACE_FAILURES, ops);
  }
};

TEST_F(PathTraceSteps, TheStepGrowsAfterAnEasyStepUpToTheLastEasyIteration) {
  // From 0.5 with a first step of 0.01: each step begins `guess` above the
  // last factor taken, and its iteration moves the factor on by the arc,
  // which the first step sets to 0.01 as well; a step easy enough lets both
  // of the next grow TRACE_GROWTH times, one iteration more keeps them.
  struct Case {
    int iterations;
    bool grows;
  };
  const Case cases[] = {{1, true}, {TRACE_EASY_ITERATIONS, true}, {TRACE_EASY_ITERATIONS + 1, false}};
  for (const Case& c : cases) {
    PathTrace t;
    TestSolver s{{StepPlan{IterationEnd::Converged, c.iterations, 0.0}}, &t};
    TestOps ops{s, 4, {}, {}};
    double base = 0.5;
    EXPECT_EQ(t.trace(s, base, 0.01, 1.0e9, TRACE_FAILURES, ops), TraceEnd::Spent) << c.iterations;
    ASSERT_EQ(ops.begun.size(), 4u) << c.iterations;
    ASSERT_EQ(ops.taken_at.size(), 4u) << c.iterations;
    double factor = 0.5, step = 0.01;
    for (std::size_t k = 0; k < ops.begun.size(); ++k) {
      EXPECT_NEAR(ops.begun[k], factor + step, 1e-12) << c.iterations << " iterations, step " << k + 1;
      factor += 2.0 * step;
      EXPECT_NEAR(ops.taken_at[k], factor, 1e-12) << c.iterations << " iterations, step " << k + 1;
      if (c.grows) step *= TRACE_GROWTH;
    }
    EXPECT_NEAR(base, factor, 1e-12) << "the trace stands at the last step taken";
  }
}

TEST_F(PathTraceSteps, AFailedStepIsTriedAgainHalfAsLongThenTheTraceEnds) {
  // The first step fails: the next begins 0.005 above 0.5; it fails too,
  // more than TRACE_FAILURES allow, and the factor stays where it was.
  static_assert(TRACE_FAILURES == 1, "the plan below fails twice");
  TestSolver s{{StepPlan{IterationEnd::Failed, 30, 0.0}}};
  TestOps ops{s, 10, {}, {}};
  double base = 0.0;
  EXPECT_EQ(trace(s, ops, base), TraceEnd::Failed);
  ASSERT_EQ(ops.begun.size(), 2u);
  EXPECT_NEAR(ops.begun[0], 0.51, 1e-12);
  EXPECT_NEAR(ops.begun[1], 0.505, 1e-12);
  EXPECT_EQ(ops.dropped, 2);
  EXPECT_EQ(ops.taken, 0);
  EXPECT_EQ(base, 0.5);
}

TEST_F(PathTraceSteps, AStepThatConvergesBelowItsStartPassedTheMaximum) {
  // Every step lands 0.001 below where it started: the path has turned back.
  // It is looked for again in a step a quarter as long, which lands below
  // too, and the trace ends at the factor it started from.
  static_assert(TRACE_REFINEMENTS == 1, "the plan below refines once");
  TestSolver s{{StepPlan{IterationEnd::Converged, 3, 0.001}}};
  TestOps ops{s, 10, {}, {}};
  double base = 0.0;
  EXPECT_EQ(trace(s, ops, base), TraceEnd::Maximum);
  ASSERT_EQ(ops.begun.size(), 2u);
  EXPECT_NEAR(ops.begun[1] - 0.5, 0.25 * 0.01, 1e-12);
  EXPECT_EQ(ops.taken, 0);
  EXPECT_EQ(base, 0.5);
  EXPECT_EQ(PathTrace::end_reason(TraceEnd::Maximum), "THE PATH TURNS BACK");
}

TEST_F(PathTraceSteps, AStepThatReachesTheFullLoadEndsTheTrace) {
  // From 0.5, steps of 0.01 growing by half after each easy step reach 1.0
  // within TRACE_STEPS steps: the last begins at the full load, not beyond.
  TestSolver s{{StepPlan{IterationEnd::Converged, 1, 0.0}}};
  TestOps ops{s, TRACE_STEPS, {}, {}};
  double base = 0.0;
  EXPECT_EQ(trace(s, ops, base), TraceEnd::Reached);
  ASSERT_FALSE(ops.begun.empty());
  EXPECT_EQ(ops.begun.back(), 1.0);
  EXPECT_EQ(base, 1.0);
}

}  // namespace
}  // namespace torva
