/*
 * Each reading calls its replaceable source when one is set and otherwise asks OpenMP or the C
 * library; the sources are plain globals without a lock.
 */
#include "core/clock.h"

#include <omp.h>

#include <ctime>

namespace torva {
namespace {
// Set only by tests between runs, never while a run is in progress.
std::function<double()> g_wall_clock_source;
std::function<LocalDateTime()> g_date_source;
}  // namespace

double wall_clock() { return g_wall_clock_source ? g_wall_clock_source() : omp_get_wtime(); }

LocalDateTime local_date_time() {
  if (g_date_source) return g_date_source();
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

void set_wall_clock_source(std::function<double()> source) { g_wall_clock_source = std::move(source); }
void set_local_date_time_source(std::function<LocalDateTime()> source) { g_date_source = std::move(source); }

}  // namespace torva
