// The plate solve of a flexible cap: a simply supported square plate of
// 16 x 16 eight-node elements (833 nodes, 4998 equations) under a uniform
// load, one load step of full Newton iterations (element matrices, loads,
// frontal solution, twice), without reports.
#include <benchmark/benchmark.h>

#include <string>

#include "plate/plate_checks.h"
#include "plate/plate_files.h"
#include "plate/plate_mesh.h"
#include "plate/plate_solution.h"

namespace {

using namespace torva::plate;

void BM_PlateSolve16x16(benchmark::State& state) {
  const int nx = 16;
  PlateModel m;
  build_rect_mesh(m, 8, nx, nx, 10.0, 10.0, {3.0E7, 0.2, 0.5}, 2);
  for (int j = 0; j <= 2 * nx; ++j)
    for (int i = 0; i <= 2 * nx; ++i) {
      const int n = rect_mesh_node(m, nx, i, j);
      if (n == 0 || (i != 0 && j != 0 && i != 2 * nx && j != 2 * nx)) continue;
      PlateRestraint r;
      r.node = n;
      r.code = {1, 1, 1, 0, 0, 0};
      m.restraints.push_back(r);
    }
  for (int e = 1; e <= m.c.NELEM; ++e) m.dist_loads.push_back({e, {0, 0, 10.0, 0, 0, 0}});
  m.c.NVFIX = static_cast<int>(m.restraints.size());
  m.c.NDLOD = m.c.NELEM;
  m.c.DT = 1.0, m.c.TINI = 0.0, m.c.TEND = 1.0, m.c.DTMIN = 0.1, m.c.MAXITER = 10;
  PLATE_STANDARD_ERROR = false;
  int status = 0;
  std::string detail;
  prepare_plate_model(m, status, detail);
  if (status != 0) {
    state.SkipWithError(detail.c_str());
    return;
  }
  PlateState s;
  for (auto _ : state) {
    s.clear();
    s.size_for(m);
    solve_plate_steps(m, s, nullptr, false, status, detail);
    if (status != 0) {
      state.SkipWithError(detail.c_str());
      return;
    }
    benchmark::DoNotOptimize(s.ASDIS.data());
  }
  state.counters["equations"] = m.c.NPOIN * 6;
  state.counters["front"] = m.c.MFRON;
}
BENCHMARK(BM_PlateSolve16x16)->Unit(benchmark::kMillisecond);

}  // namespace
