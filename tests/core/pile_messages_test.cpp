// Lines written inside parallel pile evaluations reach the file whole and in
// pile group order, whatever the thread count.
#include <gtest/gtest.h>
#include <omp.h>

#include <string>
#include <vector>

#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "support/test_support.h"

namespace torva {
namespace {

// Sends grouped writes through the shared PILE_MESSAGES into a scratch log.txt and compares the
// lines read back. Both tests keep one order: open the unit, size with reset, write under a
// PileGroupScope, flush, close, then read.
constexpr int kUnit = 41;

std::vector<std::string> run_with_threads(int threads) {
  torva_test::ScratchDir dir;
  EXPECT_TRUE(UNIT_TABLE.open_write(kUnit, "log.txt"));
  const int groups = 40;
  PILE_MESSAGES.write_list(kUnit, {"BEFORE THE LOOP"});  // serial: written at once
  PILE_MESSAGES.reset(groups);
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
  for (int g = 1; g <= groups; ++g) {
    // The write call takes no group number, so this scope has to be alive around it.
    PileGroupScope scope(g);
    for (int k = 1; k <= g % 3 + 1; ++k) PILE_MESSAGES.write(kUnit, "(A,I3,A,I2)", {"GROUP", g, " LINE", k});
  }
  EXPECT_FALSE(PILE_MESSAGES.empty());
  PILE_MESSAGES.flush();
  EXPECT_TRUE(PILE_MESSAGES.empty());
  UNIT_TABLE.close(kUnit);
  return torva_test::read_lines("log.txt");
}

TEST(PileMessages, HeldPerGroupAndWrittenInGroupOrder) {
  const std::vector<std::string> one = run_with_threads(1);
  // The serial line, then 2, 3, 1 lines in turn from g % 3 + 1: 13 rounds of 6 make 78, and group
  // 40 adds 2.
  ASSERT_EQ(one.size(), 1u + 80u);
  // The leading blank comes from the list-directed write.
  EXPECT_EQ(one[0], " BEFORE THE LOOP");
  EXPECT_EQ(one[1], "GROUP  1 LINE 1");
  EXPECT_EQ(one[2], "GROUP  1 LINE 2");
  EXPECT_EQ(one.back(), "GROUP 40 LINE 2");
  EXPECT_EQ(run_with_threads(4), one);
  EXPECT_EQ(run_with_threads(8), one);
}

TEST(PileMessages, MakeRoomKeepsWhatIsHeldAndGrows) {
  torva_test::ScratchDir dir;
  ASSERT_TRUE(UNIT_TABLE.open_write(kUnit, "log.txt"));
  PILE_MESSAGES.reset(2);
  {
    PileGroupScope scope(2);
    PILE_MESSAGES.write(kUnit, "(A)", {"HELD FOR GROUP 2"});
  }
  PILE_MESSAGES.make_room(1);  // smaller: nothing dropped
  PILE_MESSAGES.make_room(5);  // larger: room for group 5
  {
    PileGroupScope scope(5);
    PILE_MESSAGES.write(kUnit, "(A)", {"HELD FOR GROUP 5"});
  }
  PILE_MESSAGES.flush();
  UNIT_TABLE.close(kUnit);
  // Group 2's line was held before both make_room calls, so it has to survive them.
  EXPECT_EQ(torva_test::read_lines("log.txt"), (std::vector<std::string>{"HELD FOR GROUP 2", "HELD FOR GROUP 5"}));
}

}  // namespace
}  // namespace torva
