// The main loop over load cases and load combinations (RUN_CASES_AND_COMBOS,
// declared with the other stages in run/stages.h), the names of the load
// types, and the loop's test seams.
#pragma once

#include <functional>
#include <string>

#include "model/load_vectors.h"

namespace torva {

// The name of a load-type code, blank-padded to 32 characters ("Special, Sp"
// for a code outside 0 to 11).
void LOAD_TYPE_NAME(int code, std::string& name);

// Test seams of the main loop. Each, when set, is called at its point of the
// loop; a run of the engine leaves them empty.
struct MainLoopHooks {
  // In place of the group solution, when set (tests of the loop alone).
  std::function<void(int kind, int& status)> solution;
  // Right after every group solution, with its kind (0 case, 1 combination),
  // the load handed to it and the status it returned (which it may change).
  std::function<void(int kind, const CapVector& load, int& status)> after_solution;
  // Right after every equivalent stiffness at the origin, with its status.
  std::function<void(int& status)> after_equivalent_stiffness;
  // After the end-of-analysis lines and the timing block of every load case
  // or combination analysed, before the stop request is read.
  std::function<void()> after_analysis;
  void clear() { *this = MainLoopHooks{}; }
};
inline MainLoopHooks MAIN_LOOP_HOOKS;

}  // namespace torva
