// A pile solve that closes allocates nothing on the heap: its work arrays live
// on the caller's stack. Counted by replacing the global operator new of this
// test program (the count is per thread).
#include <gtest/gtest.h>

#include "llp_test_pile.h"
#include "support/allocation_counter.h"

namespace torva {
namespace {

using llp_test::LlpTest;

TEST_F(LlpTest, SolvesAllocateNothing) {
  llp_test::build_layer(1, 0.0, 3000.0, 0.0, 0.0, 3.0, 0.02, 0.01);
  py_test::build_piles(1, 100, 12.0, llp_test::kB);
  llp_test::set_section(llp_test::Section{});
  llp_test::set_head(1, 2);
  for (int analysis : {2, 3}) {
    GENERAL_OPTIONS.ANALYSIS_TYPE = analysis;
    for (int pass : {0, 1, 2}) {
      RUN_CONTROL.PASS_KIND = pass;
      const long before = torva_test::allocations();
      int status = 0;
      if (analysis == 2) {
        status = llp_test::solve_2d(1, 0.5, 0.0).status;
      } else {
        status = llp_test::solve_3d(1, 0.4, 0.0, 0.3, 0.0).status;
      }
      EXPECT_EQ(torva_test::allocations() - before, 0) << analysis << " " << pass;
      EXPECT_EQ(status, 0);
    }
  }
  EXPECT_EQ(SOLUTION_CONTROL.GROUP_STATUS.load(), 0);
}

}  // namespace
}  // namespace torva
