// The names the host gives the files of a run: the input copy keeps its own
// name unless another file of the working folder has it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host.h"

namespace torva_host {
namespace {

TEST(HostNames, TheInputCopyNeverTakesTheNameOfAnotherFileOfTheFolder) {
  struct Case {
    const char* input;
    const char* copy;
  };
  const Case cases[] = {
      {"bent.inp", "bent.inp"},
      {"bent", "bent"},
      // Named as a report of its own stem: the engine would write over it.
      {"x.status", "x.input"},
      {"bent.results.txt", "bent.results.txt"},  // its stem is "bent.results"
      // The files of the folder that are no record of the names: the host
      // writes the one, locks the other.
      {"Names.dat", "Names.input"},
      {LOCK_FILE_NAME, "torva.input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::vector<std::string> records = names_records(c.input, "9.9");
    ASSERT_EQ(records.size(), 27u);
    EXPECT_EQ(records[4], c.copy);
    const std::set<std::string> files(records.begin() + 4, records.end());
    EXPECT_EQ(files.size(), 23u);
    EXPECT_EQ(files.count("Names.dat"), 0u);
    EXPECT_EQ(files.count(LOCK_FILE_NAME), 0u);
  }
}

}  // namespace
}  // namespace torva_host
