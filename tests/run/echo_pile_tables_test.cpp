// The echo of the pile group table with numbers wider than their fields: they
// are printed in full in a widened field, never as asterisks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/files.h"
#include "run/echo_pile_tables.h"
#include "run/pile_test_input.h"

namespace torva {
namespace {

using torva_test::read_lines;
using torva_test::ScratchDir;

// The lines TABLE D writes for the 2-D fixture small-2d after `change` has
// altered its pile group table.
template <class Change>
std::vector<std::string> table_d_lines(Change change) {
  const pile_test::Loaded loaded = pile_test::load_input(pile_test::input_fixture("small-2d.inp"));
  EXPECT_EQ(loaded.status, 0) << loaded.detail;
  change();
  EXPECT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, "table-d.txt"));
  int status = 0;
  ECHO_TABLE_D(status);
  EXPECT_EQ(status, 0);
  UNIT_TABLE.close_all();
  return read_lines("table-d.txt");
}

TEST(EchoTableD, NumbersWiderThanTheirFieldsArePrintedInFull) {
  ScratchDir dir;
  const std::vector<std::string> lines = table_d_lines([] {
    GENERAL_OPTIONS.AXIAL_FACTOR_SWITCH = 1;
    PILE_GROUP_TABLE.GROUP_LS_SOURCE(1) = 123456;  // L-S CURVE 0: the generated curve is printed
    PILE_GROUP_TABLE.GROUP_PY_SET(2) = 1000000;
    PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(2) = 123456.5;  // 11 characters in F10.4
    GROUP_HEAD_CONNECTION.CONNECTY(2) = 7;              // no text: printed as its number
  });
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    if (line.rfind("         1", 0) == 0 || line.rfind("         2", 0) == 0) rows.push_back(line);
  ASSERT_EQ(rows.size(), 4u);  // two rows in each of the two tables
  EXPECT_NE(rows[0].find(" 123456 G"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("       " + std::string("  7")), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find(" 1000000 "), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find(" 123456.5000 "), std::string::npos) << rows[1];
  for (const std::string& row : rows) EXPECT_EQ(row.find('*'), std::string::npos) << row;
}

}  // namespace
}  // namespace torva
