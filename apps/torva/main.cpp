#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host.h"

namespace {

// The engine's parallel loops run many short OpenMP regions, one or more per
// iteration of a group solution. By default the runtime's idle workers spin
// for a while at the end of each region; on a machine busy with other work
// they take processor time from the threads that compute, and a run on many
// threads becomes many times slower than on one. With the passive wait policy
// they sleep. The runtime reads its environment once, when it is loaded; the
// host loads the engine library, which brings the runtime, only after it has
// set the passive policy (and not with the program, which would have meant
// starting the program again, about 2 ms). A policy the user sets is kept.
void ask_for_sleeping_workers() {
  if (std::getenv("OMP_WAIT_POLICY") == nullptr) setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  torva_host::Options options;
  std::string error;
  if (!torva_host::parse_arguments(args, options, error)) {
    std::cerr << "torva: " << error << "\n\n" << torva_host::usage();
    return 2;
  }
  if (options.help) {
    std::cout << torva_host::usage();
    return 0;
  }
  if (options.version) {
    std::cout << "torva " << TORVA_VERSION_TEXT << "\n";
    return 0;
  }
  ask_for_sleeping_workers();
  const torva_host::EngineEntry entry = torva_host::load_engine(error);
  if (entry == nullptr) {
    std::cerr << "torva: " << error << "\n";
    return 2;
  }
  return torva_host::run(options, entry);
}
