// The unit table: records continued across writes, records ended on close,
// emptied output files, untouched input files, binary records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/unit_table.h"
#include "support/test_support.h"

namespace torva {
namespace {

using torva_test::read_file;
using torva_test::ScratchDir;
using torva_test::write_file;

TEST(UnitTable, OpenRecordContinuesAndIsEndedOnClose) {
  ScratchDir dir;
  UnitTable units;
  write_file("out.txt", "OLD CONTENT\n");
  ASSERT_TRUE(units.open_write(7, "out.txt"));
  EXPECT_EQ(read_file("out.txt"), "");  // emptied when opened
  units.write(7, "(A,\\)", {"AB"});
  units.write(7, "(I3)", {5});
  units.write(7, "(A,\\)", {"left open"});
  units.close(7);
  EXPECT_EQ(read_file("out.txt"), "AB  5\nleft open\n");
}

TEST(UnitTable, WritesToUnconnectedUnitsAreDropped) {
  ScratchDir dir;
  UnitTable units;
  EXPECT_FALSE(units.write(8, "(A)", {"x"}));
  units.write_record(8, "x");
  units.write_list(8, {"x"});
  EXPECT_FALSE(units.is_open(8));
  EXPECT_FALSE(units.open_write(0, "zero.txt"));
  EXPECT_FALSE(units.open_write(100, "hundred.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(UnitTable, ReadUnitNeverCreatesOrChangesItsFile) {
  ScratchDir dir;
  UnitTable units;
  std::string why;
  EXPECT_FALSE(units.open_read(9, "missing.txt", &why));
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
  EXPECT_FALSE(why.empty());
  write_file("in.txt", "1 2\nHEADER\n");
  ASSERT_TRUE(units.open_read(9, "in.txt"));
  int a = 0, b = 0;
  ASSERT_TRUE(units.reader(9)->read_list({ListItem::integer(a), ListItem::integer(b)}));
  std::string header;
  ASSERT_TRUE(units.reader(9)->read_text(80, header));
  EXPECT_EQ(a + b, 3);
  EXPECT_EQ(header.substr(0, 7), "HEADER ");
  units.write(9, "(A)", {"must not land in an input file"});
  units.close(9);
  EXPECT_EQ(read_file("in.txt"), "1 2\nHEADER\n");
}

TEST(UnitTable, UnformattedRecordsCarryTheirLengthBeforeAndAfter) {
  ScratchDir dir;
  UnitTable units;
  ASSERT_TRUE(units.open_write_unformatted(28, "curves.bin"));
  units.write_unformatted(28, {19, 2.5});
  units.write(28, "(A)", {"text is not written into a binary file"});
  units.close(28);
  const std::string bytes = read_file("curves.bin");
  ASSERT_EQ(bytes.size(), 4u + 12u + 4u);
  std::int32_t head = 0, tail = 0, code = 0;
  double value = 0.0;
  std::memcpy(&head, bytes.data(), 4);
  std::memcpy(&code, bytes.data() + 4, 4);
  std::memcpy(&value, bytes.data() + 8, 8);
  std::memcpy(&tail, bytes.data() + 16, 4);
  EXPECT_EQ(head, 12);
  EXPECT_EQ(tail, 12);
  EXPECT_EQ(code, 19);
  EXPECT_EQ(value, 2.5);
}

}  // namespace
}  // namespace torva
