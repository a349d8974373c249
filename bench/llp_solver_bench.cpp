// One laterally loaded pile solve, 2-D and 3-D: a 24 in pile of 100 increments
// in soft clay, fixed head, displaced 0.5 in at the head (internal English units);
// and the p-y step of its iterations alone: the p-y response of its 101 nodes
// at a deflected shape, on the curves the solve keeps (its steady state, the
// curves built once outside the timed loop) and with every curve built at the
// call.
#include <benchmark/benchmark.h>

#include "core/constants.h"
#include "model/solution_control.h"
#include "lateral/llp_solver.h"
#include "lateral/pile_nodes.h"
#include "lateral/pile_results.h"
#include "model/case_control.h"
#include "model/table_builders.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "model/unit_labels.h"
#include "model/user_py_tables.h"
#include "soil/py_response.h"
#include "soil/py_state.h"
#include "soil/soil_tables_build.h"

namespace {

using namespace torva;

// The tables of one pile group in soft clay, as the input echo would leave them.
bool build_soft_clay_pile(int analysis_type) {
  clear_input_model();
  clear_pile_tables();
  clear_soil_tables();
  clear_pile_node_tables();
  clear_py_state();
  clear_case_control();
  USER_PY_CURVES.clear();
  RUN_CONTROL.clear();
  SOLUTION_CONTROL.clear();
  GeneralOptions& o = GENERAL_OPTIONS;
  o.UNITS_SYSTEM = 1;
  o.ANALYSIS_TYPE = analysis_type;
  SET_UNIT_LABELS(1, 0);
  RUN_CONSTANTS.DEFLECTION_TOLERANCE = 1.0e-14;
  RUN_CONSTANTS.POINT_TOLERANCE = 1.0e-6;
  RUN_CONSTANTS.DEPTH_TOLERANCE = 1.0e-5;
  CLOSE_SPACING_FACTORS.P_MULT.fill(1.0);
  CLOSE_SPACING_FACTORS.Y_MULT.fill(1.0);
  CaseControl& c = CASE_CONTROL;
  c.LOADING_TYPE = 1;
  c.NO_OF_CYCLES = 1.0;
  c.PILE_TOLERANCE = 1.0e-5;
  c.PILE_MAX_ITERATIONS = 100;

  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  s.LAYER_COUNT = 1;
  s.LAYER_SOIL_TYPE(1) = 1;
  for (int end = 1; end <= 2; ++end) {
    s.LAYER_VALUES(1, end, 1) = end == 1 ? 0.0 : 2400.0;
    s.LAYER_VALUES(1, end, 2) = 0.02;                    // lb/in3
    s.LAYER_VALUES(1, end, 3) = end == 1 ? 2.0 : 10.0;   // lb/in2
    s.LAYER_VALUES(1, end, 7) = 0.01;
  }
  int status = 0;
  BUILD_SOIL_TABLES(status);
  if (status != 0) return false;

  PileGroupTable& t = PILE_GROUP_TABLE;
  t.NPILES = 1;
  t.GROUP_PROP(1) = 1;
  t.GROUP_PILE_COUNT(1) = 1.0;
  t.GROUP_BETA(1) = HALF_PI;
  GROUP_HEAD_CONNECTION.CONNECTY(1) = 2;
  GROUP_HEAD_CONNECTION.CONNECTZ(1) = 2;
  PilePropertySets& sets = PILE_PROPERTY_SETS;
  sets.NUM_INCREMENTS(1) = 100;
  sets.PILE_LENGTH(1) = 1200.0;
  sets.NUM_SECTIONS(1) = 1;
  PileSectionTable& sec = PILE_SECTION_TABLE;
  sec.TO(1, 1) = 1200.0;
  for (SectionEnd* e : {&sec.TOP(1, 1), &sec.BOTTOM(1, 1)}) {
    e->EIZ = e->EIY = 2.0e10;
    e->DIAM = 24.0;
    e->IZ = e->IY = 7000.0;
    e->AREA = 100.0;
  }
  sec.FROM(1, 2) = sp(1.2f) * 1200.0;
  sec.TOP(1, 2).EIZ = sec.TOP(1, 2).EIY = 2.0e10;
  if (analysis_type == 2)
    SET_PILE_NODES_2D(1, status);
  else
    SET_PILE_NODES_3D(1, status);
  return status == 0;
}

void BM_SolveLlp2D(benchmark::State& state) {
  if (!build_soft_clay_pile(2)) {
    state.SkipWithError("set-up failed");
    return;
  }
  HeadTriple head;
  Matrix3 to_cap;
  SolverVector ad, af;
  for (auto _ : state) {
    double v = 0.0, m = 0.0;
    int status = 0;
    SOLVE_LLP_2D(1, 0.5, 0.0, 0.0, v, m, status, head, to_cap, ad, af);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(m);
    if (status != 0) state.SkipWithError("the solve set a status");
  }
  if (SOLUTION_CONTROL.GROUP_STATUS.load() != 0) state.SkipWithError("the pile did not close");
}
BENCHMARK(BM_SolveLlp2D)->Unit(benchmark::kMicrosecond);

void BM_SolveLlp3D(benchmark::State& state) {
  if (!build_soft_clay_pile(3)) {
    state.SkipWithError("set-up failed");
    return;
  }
  HeadSix head;
  Matrix6 to_cap;
  SolverVector ad, af;
  for (auto _ : state) {
    double vy = 0.0, vz = 0.0, my = 0.0, mz = 0.0;
    int status = 0;
    SOLVE_LLP_3D(1, 0.4, 0.0, 0.3, 0.0, 0.0, 0.0, vy, vz, my, mz, status, head, to_cap, ad, af);
    benchmark::DoNotOptimize(vy);
    benchmark::DoNotOptimize(vz);
    if (status != 0) state.SkipWithError("the solve set a status");
  }
  if (SOLUTION_CONTROL.GROUP_STATUS.load() != 0) state.SkipWithError("the pile did not close");
}
BENCHMARK(BM_SolveLlp3D)->Unit(benchmark::kMicrosecond);

// The p-y step: state.range(0) 1 evaluates kept curves, 0 builds them at every call.
void BM_PyStep(benchmark::State& state) {
  if (!build_soft_clay_pile(2)) {
    state.SkipWithError("set-up failed");
    return;
  }
  const bool kept = state.range(0) == 1;
  PyNodeArray y, es, none, move_force, reaction;
  for (int j = 1; j <= 101; ++j) {
    const double r = 1.0 - (j - 1) / 100.0;
    y(j) = 0.5 * r * r * r - 0.02 * r;
  }
  PyPileCurves curves;
  curves.clear();
  int status = 0;
  PY_SOIL_RESPONSE(1, status, 1, 1, y, es, none, none, move_force, reaction, kept ? &curves : nullptr);
  for (auto _ : state) {
    PY_SOIL_RESPONSE(1, status, 1, 1, y, es, none, none, move_force, reaction, kept ? &curves : nullptr);
    benchmark::DoNotOptimize(es);
  }
  if (status != 0) state.SkipWithError("the p-y response set a status");
}
BENCHMARK(BM_PyStep)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
