// The mathematical constants against the standard library's values, so that a
// slip in a digit cannot hide behind the tests that compare with them.
#include <gtest/gtest.h>

#include <numbers>

#include "core/constants.h"

namespace torva {
namespace {

TEST(Constants, PiIsTheNearestDouble) {
  EXPECT_EQ(PI, std::numbers::pi);
  EXPECT_EQ(HALF_PI, 1.5707963267948966);
  EXPECT_EQ(2.0 * HALF_PI, PI);
}

}  // namespace
}  // namespace torva
