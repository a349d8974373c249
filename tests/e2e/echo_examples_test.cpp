// The echoes of the shipped examples: every table of the echo is there, no
// field is filled with asterisks and no NUL byte is written.
#include <gtest/gtest.h>

#include <string>

#include "whole_run.h"

namespace {

TEST(EchoExamples, EveryTableWithoutOverflowedFieldOrNul) {
  for (const char* example : {"two-pile-bent.inp", "group-3d-si.inp", "stiffness-2d.inp", "flexible-cap-3d-si.inp"}) {
    SCOPED_TRACE(example);
    torva_test::ScratchDir dir;
    torva_test::write_names_file();
    torva_test::write_file(torva_test::names_file_name(5),
                           torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/" + example));
    ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
    const std::string echo = torva_test::read_file(torva_test::names_file_name(6));
    for (const char* table : {"* TABLE B *", "* TABLE C *", "* TABLE D *", "* TABLE E *", "* TABLE F *"})
      EXPECT_NE(echo.find(table), std::string::npos) << table;
    EXPECT_EQ(echo.find('\0'), std::string::npos);
    // Two asterisks are a unit's power sign ("**3") or the frame of a heading
    // ("** LOAD CASES **"); three or more are an overflowed field, but for the
    // framed title and the warning headings.
    for (const std::string& line : torva_test::split_lines(echo)) {
      if (line.find("INPUT INFORMATION") != std::string::npos || line.find("WARNING") != std::string::npos) continue;
      EXPECT_EQ(line.find("***"), std::string::npos) << line;
    }
  }
}

}  // namespace
