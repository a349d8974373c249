// Report line writers: the fixed/scientific rule of WRITE_REAL_FIELD and of
// the line-buffer variant, the fields, blanks and texts, and line ends.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/unit_table.h"
#include "model/line_writers.h"
#include "support/test_support.h"

namespace torva {
namespace {

constexpr int kUnit = 40;

// Runs `write` on a fresh unit and returns the lines of the file.
template <typename Write>
std::vector<std::string> lines_written(Write write) {
  torva_test::ScratchDir dir;
  EXPECT_TRUE(UNIT_TABLE.open_write(kUnit, "out.txt"));
  write();
  UNIT_TABLE.close(kUnit);
  return torva_test::read_lines("out.txt");
}

TEST(WriteRealField, FixedOrScientificByMagnitude) {
  struct Case {
    int w, d;
    double x;
    const char* format;
    const char* field;
  };
  const Case cases[] = {
      {10, 4, 3.14159, "(   1F10.04,\\)", "    3.1416"},
      {10, 4, 31415.9, "(1P,1E10.04,\\)", "3.1416E+04"},
      {10, 4, 0.0101, "(   1F10.06,\\)", "  0.010100"},
      {10, 4, 0.05, "(   1F10.06,\\)", "  0.050000"},
      {10, 4, 0.5, "(   1F10.04,\\)", "    0.5000"},
      {10, 4, 5.0, "(   1F10.04,\\)", "    5.0000"},
      {10, 4, 50.0, "(   1F10.03,\\)", "    50.000"},
      {10, 4, 500.0, "(   1F10.02,\\)", "    500.00"},
      {10, 4, -5000.0, "(   1F10.01,\\)", "   -5000.0"},
      {10, 4, 9999.9, "(   1F10.01,\\)", "    9999.9"},
      {10, 4, 10000.0, "(1P,1E10.04,\\)", "1.0000E+04"},
      {10, 4, 0.005, "(1P,1E10.04,\\)", "5.0000E-03"},
      {10, 4, 0.00999, "(1P,1E10.04,\\)", "9.9900E-03"},
      {12, 4, -0.00999, "(1P,1E12.04,\\)", " -9.9900E-03"},
      // Zero, negative zero and magnitudes below 1e-50 print as a plain 0.
      {10, 4, 0.0, "(   1F10.04,\\)", "    0.0000"},
      {10, 4, -0.0, "(   1F10.04,\\)", "    0.0000"},
      {10, 4, 1.0e-60, "(   1F10.04,\\)", "    0.0000"},
      {10, 4, -1.0e-51, "(   1F10.04,\\)", "    0.0000"},
      // The limits are single-precision powers of ten: 0.1 is below the float
      // nearest 0.1, so with d = 2 it is outside the fixed range.
      {10, 2, 0.1, "(1P,1E10.02,\\)", "  1.00E-01"},
      {10, 2, 0.1000001, "(   1F10.02,\\)", "      0.10"},
      {10, 2, 99.99, "(   1F10.01,\\)", "     100.0"},
      {10, 2, 100.0, "(1P,1E10.02,\\)", "  1.00E+02"},
      // A fixed value wider than its field prints as asterisks.
      {6, 4, -99.99, "(   1F06.03,\\)", "******"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(real_field_format(c.w, c.d, c.x), c.format) << c.x;
    std::vector<std::string> lines = lines_written([&] {
      WRITE_REAL_FIELD(kUnit, c.w, c.d, c.x);
      END_REPORT_LINE(kUnit);
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(c.field) + " ") << c.x;
  }
}

TEST(WriteRealField, RowBuiltPieceByPiece) {
  std::vector<std::string> lines = lines_written([] {
    WRITE_BLANKS(kUnit, 3);
    WRITE_INT_FIELD(kUnit, 5, 42);
    WRITE_REAL_FIELD(kUnit, 10, 4, 2.5);
    WRITE_TEXT10(kUnit, "FEET");
    WRITE_TEXT6(kUnit, "LONGER THAN SIX");
    WRITE_TEXT1(kUnit, "/");
    WRITE_TEXT2(kUnit, "IN");
    WRITE_TEXT3(kUnit, "LBS");
    WRITE_BLANKS(kUnit, 0);
    WRITE_BLANKS(kUnit, -2);
    WRITE_TEXT_TRIMMED(kUnit, "TRIMMED TEXT" + std::string(244, ' '));
    END_REPORT_LINE(kUnit);
    END_REPORT_LINE(kUnit);
    WRITE_TEXT_TRIMMED(kUnit, std::string(256, ' '));
    END_REPORT_LINE(kUnit);
  });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "      42    2.5000 FEET        LONGER /INLBSTRIMMED TEXT ");
  EXPECT_EQ(lines[1], " ");
  EXPECT_EQ(lines[2], " ");
}

TEST(PutRealInLine, BufferRuleHasTheHigherLowerLimit) {
  struct Case {
    int w, d;
    double x;
    const char* field;
  };
  const Case cases[] = {
      {10, 4, 0.5, "    0.5000"},
      {10, 4, 0.1, "1.0000E-01"},   // fixed on a unit, scientific in a buffer
      {10, 4, 0.05, "5.0000E-02"},
      {10, 4, 123.456, "    123.46"},
      {10, 4, 0.0, "    0.0000"},
  };
  for (const Case& c : cases) {
    std::string line(30, '.');
    int column = 3;
    PUT_REAL_IN_LINE(line, c.w, c.d, c.x, column);
    EXPECT_EQ(column, 13);
    EXPECT_EQ(line, ".." + std::string(c.field) + std::string(18, '.')) << c.x;
  }
}

// A NaN or an infinity never prints as a number: both writers fill the field
// with asterisks, the line goes on after it.
TEST(RealFieldWriters, ValuesThatAreNotFiniteFillTheFieldWithAsterisks) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double x : values) {
    std::vector<std::string> lines = lines_written([&] {
      WRITE_REAL_FIELD(kUnit, 10, 4, x);
      WRITE_REAL_FIELD(kUnit, 8, 2, 1.5);
      END_REPORT_LINE(kUnit);
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "**********    1.50 ") << x;

    std::string line(16, '.');
    int column = 3;
    PUT_REAL_IN_LINE(line, 12, 4, x, column);
    EXPECT_EQ(column, 15);
    EXPECT_EQ(line, ".." + std::string(12, '*') + "..") << x;
  }
}

TEST(PutBlanksInLine, ForwardWritesBackwardOnlyMovesTheColumn) {
  std::string line = "abcdefgh";
  int column = 3;
  PUT_BLANKS_IN_LINE(line, 2, column);
  EXPECT_EQ(line, "ab  efgh");
  EXPECT_EQ(column, 5);
  PUT_BLANKS_IN_LINE(line, -3, column);
  EXPECT_EQ(line, "ab  efgh");
  EXPECT_EQ(column, 2);
  PUT_BLANKS_IN_LINE(line, 0, column);
  EXPECT_EQ(column, 2);
}

}  // namespace
}  // namespace torva
