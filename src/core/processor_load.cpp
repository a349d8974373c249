#include "core/processor_load.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace torva {

namespace {

// The next unsigned number of `text` from `at` on (blanks skipped); false
// when none starts there.
bool next_number(std::string_view text, std::size_t& at, double& value) {
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
  value = 0.0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') value = value * 10.0 + (text[at++] - '0');
  return true;
}

bool following_load() {
  const char* v = std::getenv("TORVA_THREADS_FOLLOW_LOAD");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

// The processors this process may run on (empty: unknown, take all).
std::vector<int> allowed_processors() {
  std::vector<int> cpus;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool take_sample(const std::vector<int>& allowed, LoadSample& s) {
  std::ifstream in("/proc/stat");
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!parse_processor_times(text, allowed, s.times)) return false;
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return false;
  const long ticks = sysconf(_SC_CLK_TCK);
  s.own = (static_cast<double>(t.tv_sec) + 1.0e-9 * static_cast<double>(t.tv_nsec)) *
          static_cast<double>(ticks > 0 ? ticks : 100);
  s.when = seconds_now();
  return true;
}

struct EngineLoad {
  std::mutex mutex;
  ProcessorLoad load;
  std::vector<int> allowed;
  bool started = false;
};
// The engine's estimate; the processors it may run on are read at the first
// use, under the estimate's lock.
EngineLoad& engine_load() {
  static EngineLoad e;
  return e;
}
void read_allowed_once(EngineLoad& e) {
  if (e.started) return;
  e.allowed = allowed_processors();
  e.started = true;
}

}  // namespace

bool parse_processor_times(std::string_view stat, const std::vector<int>& allowed, ProcessorTimes& out) {
  out = ProcessorTimes{};
  std::size_t line = 0;
  while (line < stat.size()) {
    std::size_t end = stat.find('\n', line);
    if (end == std::string_view::npos) end = stat.size();
    const std::string_view l = stat.substr(line, end - line);
    line = end + 1;
    if (l.substr(0, 14) == "procs_running ") {
      std::size_t at = 14;
      double n = 0.0;
      if (next_number(l, at, n)) out.running = static_cast<int>(n);
      continue;
    }
    // "cpuN user nice system idle iowait irq softirq steal guest guest_nice";
    // the guest times are part of user and nice already.
    if (l.size() < 4 || l.substr(0, 3) != "cpu" || l[3] < '0' || l[3] > '9') continue;
    std::size_t at = 3;
    double n = 0.0;
    if (!next_number(l, at, n)) continue;
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), static_cast<int>(n)) == allowed.end()) continue;
    double field[8] = {};
    int fields = 0;
    while (fields < 8 && next_number(l, at, field[fields])) ++fields;
    if (fields < 4) continue;
    for (int k = 0; k < fields; ++k) out.total += field[k];
    out.idle += field[3] + (fields > 4 ? field[4] : 0.0);
    ++out.processors;
  }
  return out.processors > 0;
}

bool ProcessorLoad::due(double when) const { return !estimated_ || when - last_.when >= kInterval; }

int ProcessorLoad::busy_elsewhere(const LoadSample& now) {
  if (!due(now.when)) return busy_;
  const int processors = now.times.processors;
  const bool interval = have_last_ && now.times.processors == last_.times.processors &&
                        now.when - last_.when >= (estimated_ ? kInterval : kFirstInterval) &&
                        now.times.total > last_.times.total;
  if (interval) {
    const double total = now.times.total - last_.times.total;
    const double per_processor = total / processors;
    const double not_idle = total - (now.times.idle - last_.times.idle);
    const double others = (not_idle - (now.own - last_.own)) / per_processor;
    busy_ = std::clamp(static_cast<int>(std::floor(others - 0.5)), 0, processors);
    estimated_ = true;
    last_ = now;
    return busy_;
  }
  if (estimated_) return busy_;
  // Before the counters' first estimate: the tasks ready to run now, less
  // the one asking; the first sample stays the base of that estimate.
  busy_ = std::clamp(now.times.running - 1, 0, processors);
  if (!have_last_) {
    last_ = now;
    have_last_ = true;
  }
  return busy_;
}

void start_processor_load() {
  EngineLoad& e = engine_load();
  std::lock_guard<std::mutex> lock(e.mutex);
  e.load.reset();
  read_allowed_once(e);
  LoadSample s;
  if (following_load() && take_sample(e.allowed, s)) e.load.busy_elsewhere(s);
}

int available_processors(int processors) {
  if (processors <= 1 || !following_load()) return std::max(processors, 1);
  EngineLoad& e = engine_load();
  std::lock_guard<std::mutex> lock(e.mutex);
  read_allowed_once(e);
  // The counters are read only when a sample is due (reading them costs
  // about as much as a small pile loop).
  if (e.load.due(seconds_now())) {
    LoadSample s;
    if (take_sample(e.allowed, s)) e.load.busy_elsewhere(s);
  }
  return std::max(processors - e.load.busy(), 1);
}

}  // namespace torva
