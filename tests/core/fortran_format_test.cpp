#include "core/fortran_format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using torva::ff::Formatted;
using torva::ff::Item;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One formatted WRITE and what gfortran 12 wrote for it (see
// scripts/dev/gen_fortran_format_reference.sh). fmt "*" is a list-directed
// write; out == nullptr means gfortran rejected the write.
struct Row {
  std::string_view fmt;
  std::vector<Item> items;
  const char* out;
};

const std::vector<Row>& reference_rows() {
  static const std::vector<Row> rows = {
#include "fortran_format_reference.inc"
  };
  return rows;
}

// The bytes a write puts in the file: each closed record ends with a newline.
std::string as_written(const Formatted& f) { return f.left_open ? f.text : f.text + "\n"; }

std::string run_row(const Row& row) {
  if (row.fmt == "*") return torva::ff::list_directed(std::span<const Item>(row.items)) + "\n";
  const Formatted f = torva::ff::format(row.fmt, std::span<const Item>(row.items));
  return f.ok ? as_written(f) : "error: " + f.error;
}

TEST(FortranFormat, MatchesGfortranReferenceTable) {
  const auto& rows = reference_rows();
  ASSERT_FALSE(rows.empty());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    SCOPED_TRACE("row " + std::to_string(k + 1) + ": " + std::string(row.fmt));
    if (row.out == nullptr) {
      const Formatted f = torva::ff::format(row.fmt, std::span<const Item>(row.items));
      EXPECT_FALSE(f.ok) << "accepted, wrote [" << f.text << "]";
      EXPECT_FALSE(f.error.empty());
      EXPECT_FALSE(f.left_open);
    } else {
      EXPECT_EQ(run_row(row), row.out);
    }
  }
}

// gfortran has no '\' descriptor, so the table has its rows produced with '$':
// the two marks must behave the same in every position.
TEST(FortranFormat, BackslashAndDollarAreTheSameMark) {
  const char* formats[] = {"(A,\\)", "(A\\)", "(A,/,\\,A)", "(A,\\,/,A)", "(A,1H ,\\)", "(2(A,\\))", "(A,A,A,\\)"};
  for (std::string fmt : formats) {
    std::string dollar = fmt;
    for (char& c : dollar)
      if (c == '\\') c = '$';
    const Formatted a = torva::ff::format(fmt, {"a", "b"});
    const Formatted b = torva::ff::format(dollar, {"a", "b"});
    SCOPED_TRACE(fmt);
    EXPECT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.left_open, b.left_open);
  }
}

// Successive writes to one unit: an open record is continued by the next
// write, as the report writers use "(1H ,\)" followed by value fields. The
// expected bytes are those gfortran leaves in the file for the same writes.
TEST(FortranFormat, OpenRecordIsContinuedByTheNextWrite) {
  std::string file;
  auto write = [&file](const Formatted& f) {
    ASSERT_TRUE(f.ok) << f.error;
    file += as_written(f);
  };
  write(torva::ff::format("(1H ,\\)", {}));
  write(torva::ff::format("(    I05,\\)", {42}));
  write(torva::ff::format("(   1F10.04,\\)", {-2.5}));
  write(torva::ff::format("(1P,1E10.04,\\)", {31415.9}));
  write(torva::ff::format("(1H )", {}));
  write(torva::ff::format("(A10 ,\\)", {"NEXT"}));
  write(torva::ff::format("(A1 ,\\)", {"*"}));
  EXPECT_EQ(file, "    42   -2.50003.1416E+04 \n      NEXT*");
}

// Malformed formats and impossible requests come back as ok == false with a
// message, never as an exception, and without writing past the fault.
TEST(FortranFormat, ReportsMalformedFormatsWithoutThrowing) {
  const char* formats[] = {
      "",        "   ",        "(",           "(A",          "A)",        "(A))",        "(A,'x)",
      "(3'x')",  "(2H)",       "(I)",         "(F10.)",      "(E10.3E)",  "(E10.3E0)",   "(G0.3)",
      "(A0)",    "(0I3)",      "(P,F8.2)",    "(-I3)",       "(1PX2)",    "(2$)",        "(I999999)",
      "(%)",     "(F8.2,,,Z)", "(I3.)",       "(I2.3)",
  };
  for (const char* fmt : formats) {
    SCOPED_TRACE(fmt);
    Formatted f;
    EXPECT_NO_THROW(f = torva::ff::format(fmt, {1.0}));
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.error.empty());
    EXPECT_TRUE(f.text.empty());
  }
}

// Formats are kept once parsed: a format written again, after more other
// formats than are kept, writes what it wrote the first time, with other
// items too; a malformed format fails every time.
TEST(FortranFormat, KeptFormatsWriteAsFreshOnes) {
  EXPECT_EQ(torva::ff::format("(I6,F8.3)", {12, 2.5}).text, "    12   2.500");
  for (int w = 1; w <= 5000; ++w) {
    const Formatted f = torva::ff::format("(I" + std::to_string(w) + ")", {7});
    ASSERT_TRUE(f.ok) << w;
    ASSERT_EQ(f.text, std::string(static_cast<std::size_t>(w - 1), ' ') + "7") << w;
  }
  EXPECT_EQ(torva::ff::format("(I6,F8.3)", {12, 2.5}).text, "    12   2.500");
  EXPECT_EQ(torva::ff::format("(I6,F8.3)", {-3, 0.125}).text, "    -3   0.125");
  for (int k = 0; k < 2; ++k) EXPECT_FALSE(torva::ff::format("(F10.)", {1.0}).ok) << k;
}

TEST(FortranFormat, MismatchKeepsTheRecordsWrittenBeforeIt) {
  const Formatted f = torva::ff::format("(A,/,I5)", {"head", 2.5});
  EXPECT_FALSE(f.ok);
  EXPECT_EQ(f.text, "head\n");
  EXPECT_NE(f.error.find("item 2"), std::string::npos) << f.error;
}

// Nested repeats of a group without data descriptors never run out of items;
// the formatter must give up instead of looping for hours.
TEST(FortranFormat, StopsRunawayRepeats) {
  const auto start = std::chrono::steady_clock::now();
  const Formatted f = torva::ff::format("(30000(30000(30000(1X))))", {1});
  EXPECT_FALSE(f.ok);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Two report files are written from two threads at once: the formatter must
// not share any state between calls.
TEST(FortranFormat, GivesTheSameOutputFromConcurrentThreads) {
  const auto& rows = reference_rows();
  std::vector<std::string> expected;
  for (const Row& row : rows) expected.push_back(run_row(row));

  constexpr int kThreads = 4;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int pass = 0; pass < 20; ++pass)
        for (std::size_t k = 0; k < rows.size(); ++k) {
          const std::size_t i = (k * 7 + static_cast<std::size_t>(t) * 13) % rows.size();
          if (run_row(rows[i]) != expected[i]) ++mismatches[t];
        }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
