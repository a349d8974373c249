// The reduction factors for closely spaced piles that the 3-D group solution
// forms at the start of every iteration when they follow the cap movement
// (options 1 and 2): the factors along Y and along Z of every pile from every
// other pile, and their combination for the direction of the movement. Square
// groups of n x n single piles at three diameters, so that every pile has
// neighbours within the eight diameters where the pairwise rule applies; the
// cost grows with the square of the pile count.
#include <benchmark/benchmark.h>

#include "group/reduction_factors.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

namespace {

using namespace torva;

void square_group(int side) {
  clear_input_model();
  clear_pile_tables();
  GENERAL_OPTIONS.ANALYSIS_TYPE = 3;
  GENERAL_OPTIONS.CLOSE_SPACING_OPTION = 2;
  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = side * side;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const int g = i * side + j + 1;
      t.GROUP_Y(g) = 72.0 * i;
      t.GROUP_Z(g) = 72.0 * j;
      t.GROUP_PILE_COUNT(g) = 1.0;
      t.GROUP_PROP(g) = 1;
    }
  PILE_SECTION_TABLE.TOP(1, 1).DIAM = 24.0;
}

void BM_CloseSpacingFactors3D(benchmark::State& state) {
  square_group(static_cast<int>(state.range(0)));
  Vec6 u, load;
  u(2) = 0.3;
  u(3) = 0.1;
  for (auto _ : state) {
    UPDATE_CLOSE_SPACING_FACTORS_3D(u, load);
    benchmark::DoNotOptimize(CLOSE_SPACING_FACTORS.P_MULT(1));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_CloseSpacingFactors3D)->Arg(10)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
