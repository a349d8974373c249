// The p-y response of one pile evaluated on many threads at once, as the
// parallel pile loops of the group solutions run it: sixteen identical pile
// groups, each evaluated for a few iterations on eight threads, give the same
// moduli, reactions, equivalent depths and layer integrals, bit for bit, as
// one pile on one thread. One profile has a layer under a layer of another
// soil type (the equivalent depth and the layer integrals are written per
// pile) and an elastic layer at the bottom; the other runs every model but the
// user curves, one layer each, under static and cyclic loading (the models
// that set the shared words of load cycles and pi among them).
#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "py_test_pile.h"

namespace torva {
namespace {

using py_test::build_piles;
using py_test::build_soil;
using py_test::PyArrays;
using py_test::PyTest;
using py_test::solve_pile;

constexpr int kPiles = 16;
constexpr int kIterations = 3;
constexpr int kNodes = 61;

// The deflections of iteration `it`: a curved line from the head to the tip.
void deflections(int it, PyNodeArray& y) {
  for (int j = 1; j <= kNodes; ++j) {
    const double r = 1.0 - (j - 1) / 60.0;
    y(j) = (0.4 + 0.3 * it) * r * r - 0.02 * it;
  }
}

struct Result {
  std::vector<double> es, reaction, eq_depth, integral;
};

Result evaluate(int p, int it) {
  PyArrays a;
  deflections(it, a.y);
  EXPECT_EQ(solve_pile(p, a), 0);
  Result r;
  for (int j = 1; j <= kNodes; ++j) {
    r.es.push_back(a.es(j));
    r.reaction.push_back(a.reaction(j));
  }
  for (int L = 1; L <= SOIL_LAYER_TABLE.NUM_SOIL_LAYERS; ++L) {
    r.eq_depth.push_back(PILE_LAYER_PY_STATE.LAYER_EQ_DEPTH(p, L));
    r.integral.push_back(PILE_LAYER_PY_STATE.LAYER_PU_INTEGRAL(p, L));
  }
  return r;
}

// Evaluates pile 1 on one thread, then piles 1 to kPiles on eight, and
// compares every pile's numbers with those of the first evaluation.
void expect_same_on_many_threads() {
  std::vector<Result> reference;
  for (int it = 0; it < kIterations; ++it) reference.push_back(evaluate(1, it));

  PILE_LAYER_PY_STATE.clear();
  std::vector<std::vector<Result>> parallel(kPiles + 1);
#pragma omp parallel for num_threads(8) schedule(static, 1)
  for (int p = 1; p <= kPiles; ++p) {
    for (int it = 0; it < kIterations; ++it) parallel[p].push_back(evaluate(p, it));
  }

  for (int p = 1; p <= kPiles; ++p) {
    for (int it = 0; it < kIterations; ++it) {
      EXPECT_EQ(parallel[p][it].es, reference[it].es) << "pile " << p << " iteration " << it;
      EXPECT_EQ(parallel[p][it].reaction, reference[it].reaction) << "pile " << p << " iteration " << it;
      EXPECT_EQ(parallel[p][it].eq_depth, reference[it].eq_depth) << "pile " << p;
      EXPECT_EQ(parallel[p][it].integral, reference[it].integral) << "pile " << p;
    }
  }
}

class PyThreads : public PyTest {};

TEST_F(PyThreads, SameNumbersOnManyThreadsAsOnOne) {
  const double gamma = 60.0 / 1728.0;
  build_soil({{13, 0.0, 60.0, gamma, 20.0, 0.0, 0.01, 0.5},
              {1, 60.0, 480.0, gamma, 5.0, 0.0, 0.0, 0.0},
              {12, 480.0, 1200.0, gamma, 0.0, 150.0, 0.0, 0.0}});
  build_piles(kPiles, 60, 12.0, 24.0);

  ASSERT_GT(evaluate(1, 0).eq_depth[1], 60.0);
  expect_same_on_many_threads();
}

TEST_F(PyThreads, EveryModelOnManyThreads) {
  py_test::build_every_model_soil();
  build_piles(kPiles, 60, 12.0, 24.0);
  for (int loading : {1, 0}) {
    CASE_CONTROL.LOADING_TYPE = loading;
    CASE_CONTROL.NO_OF_CYCLES = 10.0;
    PILE_LAYER_PY_STATE.clear();
    expect_same_on_many_threads();
    // Every node in the soil has a modulus.
    const Result r = evaluate(1, 1);
    for (int j = 2; j <= kNodes; ++j) EXPECT_GT(r.es[j - 1], 0.0) << "loading " << loading << " node " << j;
  }
}

}  // namespace
}  // namespace torva
