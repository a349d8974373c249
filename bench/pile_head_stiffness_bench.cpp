// The linear head stiffness of one pile on its equivalent springs, the work
// the stiffness at the cap origin does per pile group and point of an
// estimation: 100 increments (the capacity), condensed from the tip up, in
// 2-D (3 x 3) and 3-D (6 x 6). A group of 2500 pile groups takes 2500 times
// this per point, spread over the threads.
#include <benchmark/benchmark.h>

#include "stiffness/pile_head_stiffness.h"

namespace {

torva::PileSpringModel long_pile() {
  torva::PileSpringModel m;
  m.n = 100;
  m.h = 7.2;
  m.axial_spring = 2.0e5;
  m.torsion_spring = 1.0e8;
  m.axial_force = 1.0e5;
  m.axial_terms = 1;
  for (int j = 1; j <= m.n + 1; ++j) {
    m.eiz(j) = m.eiy(j) = 1.7e10;
    m.springs(j) = j == 1 || j == m.n + 1 ? 28800.0 : 57600.0;
  }
  return m;
}

void BM_PileHeadStiffness2D(benchmark::State& state) {
  const torva::PileSpringModel m = long_pile();
  torva::Mat3 k;
  for (auto _ : state) {
    torva::pile_head_stiffness_2d(m, k);
    benchmark::DoNotOptimize(k);
  }
}
BENCHMARK(BM_PileHeadStiffness2D);

void BM_PileHeadStiffness3D(benchmark::State& state) {
  const torva::PileSpringModel m = long_pile();
  torva::Mat6 k;
  for (auto _ : state) {
    torva::pile_head_stiffness_3d(m, k);
    benchmark::DoNotOptimize(k);
  }
}
BENCHMARK(BM_PileHeadStiffness3D);

}  // namespace
