// The axial load transfer of a pile allocates nothing on the heap: its curves
// and its walk live on the caller's stack. Counted by replacing the global
// operator new of this test program (the count is per thread).
#include <gtest/gtest.h>

#include "axial/axial_load_transfer.h"
#include "axial/curve_build.h"
#include "axial/load_transfer_table.h"
#include "axial_test_setup.h"
#include "support/allocation_counter.h"

namespace torva {
namespace {

using axial_test::uniform;

class AxialTransferAllocation : public axial_test::AxialFiles {};

TEST_F(AxialTransferAllocation, SettlementsOfEitherSignAllocateNothing) {
  axial_test::build_soil({uniform(1, 0, 1000, {0, 0.04, 10, 0, 0, 0, 0.01, 0, 0, 0})});
  axial_test::build_pile(axial_test::Pile{});
  for (int half = 1; half <= 2; ++half) {
    int status = 0, n = 0;
    CurveBranch loads, moves;
    BUILD_LS_CURVE(1, half, 1, 1, status, n, loads, moves);
    ASSERT_EQ(status, 0);
  }
  PILE_GROUP_TABLE.GROUP_LS_CURVE(1) = -1;
  PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(1) = 1.0;
  for (double d : {0.3, -0.05, 1.0e-6}) {
    SolverVector movement, profile;
    double force = 0.0;
    int status = 0;
    const long before = torva_test::allocations();
    axial_force_by_load_transfer(1, d, force, movement, profile, status);
    EXPECT_EQ(torva_test::allocations() - before, 0) << d;
    EXPECT_EQ(status, 0);
    EXPECT_NE(force, 0.0) << d;
  }
}

}  // namespace
}  // namespace torva
