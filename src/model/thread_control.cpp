#include "model/thread_control.h"

#include <omp.h>

#include <algorithm>

#include "core/processor_load.h"
#include "model/case_control.h"
#include "model/input_model_piles.h"
#include "model/pile_tables.h"
#include "model/state.h"

namespace torva {

int thread_count_rule(int limit, int processors, int items, int mode) {
  int n = processors;
  if (limit != 0) {
    n = std::min(n, limit);
  } else if (n > 3) {
    n -= 2;
  } else if (n > 1) {
    n -= 1;
  }
  n = std::min(n, items);
  if (mode == 1) n = std::min(n, 2);
  // A negative count asked for, or no pile group: one thread.
  return std::max(n, 1);
}

namespace {

int set_thread_count(int limit, int& used, int& used_max, int items, int mode) {
  // The processors that other work keeps busy are left out of the team.
  const int n = thread_count_rule(limit, available_processors(omp_get_num_procs()), items, mode);
  used = std::max(used, n);
  used_max = std::max(used_max, n);
  return n;
}

}  // namespace

int SET_THREAD_COUNT_2D(int limit, int& used, int& used_max, int items, int mode) {
  return set_thread_count(limit, used, used_max, items, mode);
}

int SET_THREAD_COUNT_3D(int limit, int& used, int& used_max, int items, int mode) {
  return set_thread_count(limit, used, used_max, items, mode);
}

int loop_pile_nodes(int items) {
  const PileGroupTable& g = PILE_GROUP_TABLE;
  const PilePropertySets& sets = PILE_PROPERTY_SETS;
  long nodes = 0;
  for (int k = 1; k <= items; ++k) {
    const int p = k <= PILE_GROUP_SLOTS ? g.GROUP_PROP(k) : 0;
    const int increments =
        p >= 1 && p <= SECTION_SET_SLOTS && sets.NUM_INCREMENTS(p) > 0 ? sets.NUM_INCREMENTS(p) : MAX_PILE_INCREMENTS;
    nodes += increments + 1;
  }
  return static_cast<int>(std::min<long>(nodes, 1L << 30));
}

int pile_loop_team(bool three_d, int items) {
  RunControl& rc = RUN_CONTROL;
  const int limit = CASE_CONTROL.THREAD_LIMIT;
  const int team_items =
      limit != 0 ? items : std::min(items, std::max(1, loop_pile_nodes(items) / MIN_PILE_NODES_PER_THREAD));
  return three_d ? SET_THREAD_COUNT_3D(limit, rc.THREADS_USED, rc.THREADS_USED_MAX, team_items, 0)
                 : SET_THREAD_COUNT_2D(limit, rc.THREADS_USED, rc.THREADS_USED_MAX, team_items, 0);
}

}  // namespace torva
