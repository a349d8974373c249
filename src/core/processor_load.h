// How many processors the engine's parallel loops may use on a machine that
// other work shares, when the user asks the engine to follow the load.
//
// By default the team sizes follow the thread-count rule alone: with the
// passive wait policy the sleeping workers share the processors fairly with
// other work, and a large run on 8 threads beside 8 busy processes was 2.7
// times faster than on the one thread the load-following choice left it.
// With TORVA_THREADS_FOLLOW_LOAD=1 in the environment, before a loop the
// engine asks how many processors other work kept busy lately and leaves
// them out of its team.
//
// The estimate comes from the system's processor-time counters (/proc/stat):
// between two samples, the time the processors this process may run on were
// not idle, less the processor time of this process itself, is the work of
// others; in whole processors, rounded down (a processor busy only part of
// the time is still counted free, so a passing daemon costs no thread). The
// counters tick at 10 ms; the run's start takes the first sample, the first
// estimate follows after 10 ms (before it, the number of tasks ready to run
// stands in) and later ones every 100 ms (ProcessorLoad). Where the counters
// cannot be read every processor counts free.
#pragma once

#include <string_view>
#include <vector>

namespace torva {

// The processor-time counters of a set of processors, in clock ticks.
struct ProcessorTimes {
  double total = 0.0;  // every state
  double idle = 0.0;   // idle and waiting for input or output
  int processors = 0;  // processors summed
  int running = 0;     // tasks running or ready to run on the whole system at the sample
};

// Sums the per-processor lines ("cpuN ...") of /proc/stat text over the
// processors listed in `allowed` (all of them when it is empty), and reads
// the tasks ready to run ("procs_running"). False when no listed processor
// has a line.
bool parse_processor_times(std::string_view stat, const std::vector<int>& allowed, ProcessorTimes& out);

// One sample: the counters, the process's own processor time in ticks, and
// the time of the sample in seconds.
struct LoadSample {
  ProcessorTimes times;
  double own = 0.0;
  double when = 0.0;
};

// The estimate kept between samples.
class ProcessorLoad {
 public:
  // The first estimate from the counters comes 10 ms (the counters' tick)
  // after the run's first sample, later ones every 100 ms, where the ticks'
  // rounding is small beside the interval. Until the first one, the tasks
  // ready to run at the sample, less the one that asks, stand for the busy
  // processors, so that even the first loops of a short run follow the load.
  static constexpr double kFirstInterval = 0.01;
  static constexpr double kInterval = 0.1;

  // Whether a sample taken at time `when` would be used.
  bool due(double when) const;
  // Takes the sample `now` when due and returns the processors that other
  // work keeps busy: from the counters since the previous sample, in whole
  // processors less half a processor for the ticks' rounding, or, before
  // the counters' first estimate, from the tasks ready to run.
  int busy_elsewhere(const LoadSample& now);
  int busy() const { return busy_; }
  void reset() { *this = ProcessorLoad{}; }

 private:
  LoadSample last_;
  bool have_last_ = false;
  bool estimated_ = false;
  int busy_ = 0;
};

// The processors of `processors` that the engine may use now: all of them
// unless following the load is switched on (TORVA_THREADS_FOLLOW_LOAD set and
// neither empty nor 0); then those that other work did not keep busy since
// the last sample, at least 1 (all where the counters cannot be read).
int available_processors(int processors);

// Takes the first sample of a run (the run's start), forgetting the estimate
// of an earlier run.
void start_processor_load();

}  // namespace torva
