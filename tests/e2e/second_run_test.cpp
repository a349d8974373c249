// Each run starts from cleared tables: a run that follows larger runs in the
// same process (more pile groups, more load cases, the other dimension)
// writes exactly the files it writes as the first run of a process.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "whole_run.h"

namespace {

// Every file a run writes (records 6 to 26 of "Names.dat"), without the lines
// that carry the date or a time measured by the clock.
std::map<int, std::string> run_files(const std::string& input, int& status) {
  torva_test::ScratchDir dir;
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  status = ITORVA(TORVA_REQUEST_CODE);
  std::map<int, std::string> files;
  for (int r = 6; r <= 26; ++r) {
    std::string kept;
    for (const std::string& line : torva_test::split_lines(torva_test::read_file(torva_test::names_file_name(r)))) {
      const bool clock = line.find("     Date:  ") != std::string::npos || line.find(" processing :") != std::string::npos ||
                         line.find("Execution Time") != std::string::npos ||
                         line.find("Number Processors") != std::string::npos;
      if (!clock) kept += line + "\n";
    }
    files[r] = kept;
  }
  return files;
}

std::string example_text(const std::string& name) {
  return torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/" + name);
}

TEST(SecondRun, FewerPileGroupsReportNothingOfTheLargerRunsBefore) {
  const std::string small = example_text("two-pile-bent.inp");
  int status = -1;
  const std::map<int, std::string> first = run_files(small, status);
  ASSERT_EQ(status, 0);
  ASSERT_NE(first.at(7).find("TABLE L"), std::string::npos);

  // Ten pile groups in 2-D, then four shafts in 3-D, both completing.
  run_files(torva_test::fixture_text("input/group-2d-threads.inp"), status);
  ASSERT_EQ(status, 0);
  run_files(example_text("group-3d-si.inp"), status);
  ASSERT_EQ(status, 0);

  const std::map<int, std::string> again = run_files(small, status);
  ASSERT_EQ(status, 0);
  for (const auto& [record, text] : first) EXPECT_EQ(again.at(record), text) << "record " << record;
}

}  // namespace
