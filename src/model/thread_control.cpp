/*
 * Sizes the OpenMP team for loops over pile groups: the case's thread limit goes through the 2-D
 * or 3-D entry into one shared routine, which applies the rule and records the largest team so
 * far.
 */
#include "model/thread_control.h"

#include <omp.h>

#include <algorithm>

#include "model/case_control.h"
#include "model/state.h"

namespace torva {

int thread_count_rule(int limit, int processors, int items, int mode) {
  int n = processors;
  if (limit != 0) {
    // An explicit limit skips the reduction below: on 8 processors a limit of 8 gives 8, no limit
    // gives 6.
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
  const int n = thread_count_rule(limit, omp_get_num_procs(), items, mode);
  // Plain ints that only rise here, so call this outside the parallel region, from one thread.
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

int pile_loop_team(bool three_d, int items) {
  RunControl& rc = RUN_CONTROL;
  const int limit = CASE_CONTROL.THREAD_LIMIT;
  return three_d ? SET_THREAD_COUNT_3D(limit, rc.THREADS_USED, rc.THREADS_USED_MAX, items, 0)
                 : SET_THREAD_COUNT_2D(limit, rc.THREADS_USED, rc.THREADS_USED_MAX, items, 0);
}

}  // namespace torva
