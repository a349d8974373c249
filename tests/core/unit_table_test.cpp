// The unit table: records continued across writes, records ended on close,
// emptied output files, untouched input files, binary records.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

// A report named by a pipe is refused at once, with or without a reader on
// it: with none the open would wait for one, and a reader gone would end the
// process. A device is taken as a file is; a missing folder says why.
TEST(UnitTable, APipeIsRefusedAtOnceADeviceIsTaken) {
  ScratchDir dir;
  UnitTable units;
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::string why;
  EXPECT_FALSE(units.open_write(7, "pipe", &why));
  EXPECT_EQ(why, "a pipe or a socket, not a file or a device");
  const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  why.clear();
  EXPECT_FALSE(units.open_write_unformatted(7, "pipe", &why));
  EXPECT_EQ(why, "a pipe or a socket, not a file or a device");
  ::close(reader);
  EXPECT_FALSE(units.is_open(7));

  EXPECT_TRUE(units.open_write(7, "/dev/null"));
  units.write_record(7, "taken");
  units.close(7);
  EXPECT_FALSE(units.write_failed());

  why.clear();
  EXPECT_FALSE(units.open_write(8, "no-such-folder/out.txt", &why));
  EXPECT_EQ(why, std::strerror(ENOENT));
}

// /dev/full takes every open and refuses every write with ENOSPC, as a full
// disk does: the failure shows when the stream hands its buffer to the system
// (a flush, a close, or a write larger than the buffer).
TEST(UnitTable, FirstWriteFailureIsKeptAndHaltsLaterWrites) {
  ScratchDir dir;
  UnitTable units;
  ASSERT_TRUE(units.open_write(16, "/dev/full"));
  ASSERT_TRUE(units.open_write(18, "/dev/full"));
  ASSERT_TRUE(units.open_write(10, "log.txt"));
  units.write_record(16, "held in the stream's buffer");
  units.write_record(18, "held too");
  units.write_record(10, "before");
  EXPECT_FALSE(units.write_failed());

  units.flush(16);
  ASSERT_TRUE(units.write_failed());
  UnitTable::WriteFailure f = units.write_failure();
  EXPECT_EQ(f.unit, 16);
  EXPECT_EQ(f.path, "/dev/full");
  EXPECT_EQ(f.error, ENOSPC);
  EXPECT_TRUE(units.unit_failed(16));
  EXPECT_FALSE(units.unit_failed(10));

  // Every later write of the run is skipped, on any unit; a later failure
  // (closing unit 18 writes what its stream holds) does not replace the first.
  units.write_record(10, "skipped");
  units.write_list(10, {"skipped"});
  units.close(18);
  EXPECT_TRUE(units.unit_failed(18));
  EXPECT_EQ(units.write_failure().unit, 16);

  // The end-of-run report resumes the units that have not failed.
  units.resume_writes();
  units.write_record(16, "still skipped: the unit failed");
  units.write_record(10, "after");
  units.close(16);
  units.close(10);
  EXPECT_EQ(read_file("log.txt"), "before\nafter\n");
  EXPECT_EQ(units.write_failure().unit, 16);

  // The start of a run forgets the failure.
  units.clear_write_failure();
  EXPECT_FALSE(units.write_failed());
  EXPECT_FALSE(units.unit_failed(16));
  EXPECT_EQ(units.write_failure().unit, 0);
}

// Each way a unit hands its bytes to the system is checked: a formatted
// record larger than the stream's buffer, an unformatted record, a flush,
// and the close that ends a record left open.
TEST(UnitTable, EveryWayOfWritingReportsItsFailure) {
  const std::string large(1 << 17, 'x');
  struct Case {
    const char* what;
    bool unformatted;
    void (*write)(UnitTable&, const std::string&);
  };
  const Case cases[] = {
      {"formatted record", false, [](UnitTable& u, const std::string& text) { u.write(7, "(A)", {text}); }},
      {"text record", false, [](UnitTable& u, const std::string& text) { u.write_text(7, text, false); }},
      {"unformatted record", true,
       [](UnitTable& u, const std::string& text) {
         std::vector<UnitTable::Binary> items(text.size() / 8, UnitTable::Binary(1.0));
         u.write_unformatted(7, items);
       }},
      {"flush", false,
       [](UnitTable& u, const std::string&) {
         u.write_record(7, "x");
         u.flush(7);
       }},
      {"close of an open record", false,
       [](UnitTable& u, const std::string&) {
         u.write(7, "(A,\\)", {"open"});
         u.close(7);
       }},
  };
  for (const Case& c : cases) {
    UnitTable units;
    ASSERT_TRUE(c.unformatted ? units.open_write_unformatted(7, "/dev/full") : units.open_write(7, "/dev/full"));
    c.write(units, large);
    EXPECT_TRUE(units.write_failed()) << c.what;
    EXPECT_EQ(units.write_failure().unit, 7) << c.what;
    EXPECT_EQ(units.write_failure().error, ENOSPC) << c.what;
  }
}

// The writes of one item of a loop, each way a unit takes text: a record
// left open and continued, formatted records, a list-directed record, a
// text record, and a binary record on its own unit.
void write_item(UnitTable& units, int item) {
  units.write(7, "(A,I2,\\)", {"item", item});
  units.write(7, "(F6.2)", {item * 1.5});
  units.write_list(8, {item, "list"});
  units.write_text(8, "two\nrecords", false);
  units.write(8, "(A,\\)", {"left open"});
  units.write_unformatted(9, {item, 0.25 * item});
}

// What items write inside captures, replayed in item order, is what they
// write one after the other, byte for byte; nothing reaches a file before
// the replay, and a thread without a capture of its own writes as before.
TEST(UnitCapture, ReplayedItemsWriteWhatDirectWritesWould) {
  ScratchDir dir;
  std::string direct[3], replayed[3];
  for (bool capture : {false, true}) {
    UnitTable units;
    ASSERT_TRUE(units.open_write(7, "a.txt"));
    ASSERT_TRUE(units.open_write(8, "b.txt"));
    ASSERT_TRUE(units.open_write_unformatted(9, "c.bin"));
    units.write_record(7, "before");
    if (capture) {
      std::vector<UnitCapture> text(3);
      // The items captured out of order, on threads of their own.
      std::vector<std::thread> threads;
      for (int item : {3, 1, 2})
        threads.emplace_back([&units, &text, item] {
          UnitTable::Capturing capturing(text[static_cast<std::size_t>(item - 1)]);
          write_item(units, item);
        });
      for (std::thread& t : threads) t.join();
      units.write_record(10, "not captured");  // unit 10 is not connected: dropped as ever
      units.flush(7);
      EXPECT_EQ(read_file("a.txt"), "before\n");
      for (const UnitCapture& t : text) units.replay(t);
    } else {
      for (int item = 1; item <= 3; ++item) write_item(units, item);
    }
    units.write_record(7, "after");
    units.close_all();
    std::string* out = capture ? replayed : direct;
    out[0] = read_file("a.txt");
    out[1] = read_file("b.txt");
    out[2] = read_file("c.bin");
  }
  EXPECT_EQ(direct[0], "before\nitem 1  1.50\nitem 2  3.00\nitem 3  4.50\nafter\n");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(replayed[k], direct[k]) << k;
  // The record left open by the last item is ended when its unit closes.
  EXPECT_EQ(direct[1].substr(direct[1].size() - 10), "left open\n");
}

// A capture that is cleared holds nothing; a replay onto a failing file is
// a failed write of the run, as the direct write would have been.
TEST(UnitCapture, ClearedCapturesAreEmptyAndReplayFailuresAreKept) {
  ScratchDir dir;
  UnitTable units;
  ASSERT_TRUE(units.open_write(7, "/dev/full"));
  UnitCapture text;
  {
    UnitTable::Capturing capturing(text);
    units.write_record(7, "dropped by the clear");
  }
  text.clear();
  {
    UnitTable::Capturing capturing(text);
    units.write(7, "(A)", {std::string(1 << 17, 'x')});
  }
  EXPECT_FALSE(units.write_failed());
  units.replay(text);
  EXPECT_TRUE(units.write_failed());
  EXPECT_EQ(units.write_failure().unit, 7);
  EXPECT_EQ(units.write_failure().error, ENOSPC);
}

// A capture that lets one unit through: that unit's records reach its file
// at once (a work file the captured code reads back), the others are held,
// and nothing of them reaches a file unless replayed.
TEST(UnitCapture, TheUnitLetThroughIsWrittenAtOnce) {
  ScratchDir dir;
  UnitTable units;
  ASSERT_TRUE(units.open_write(7, "work.txt"));
  ASSERT_TRUE(units.open_write(8, "report.txt"));
  UnitCapture held;
  held.let_through(7);
  {
    UnitTable::Capturing capturing(held);
    units.write_record(7, "warning block");
    units.write_record(8, "trace line");
  }
  units.close(7);
  units.close(8);
  EXPECT_EQ(read_file("work.txt"), "warning block\n");
  EXPECT_EQ(read_file("report.txt"), "");
}

}  // namespace
}  // namespace torva
